// Thin wrappers around the accessible primitives; each marks its element with data-slot.
import * as AvatarP from '@radix-ui/react-avatar';
import * as ScrollAreaP from '@radix-ui/react-scroll-area';
import * as SliderP from '@radix-ui/react-slider';
import * as SwitchP from '@radix-ui/react-switch';
import * as TabsP from '@radix-ui/react-tabs';
import * as TooltipP from '@radix-ui/react-tooltip';
import type { ComponentProps } from 'react';
import { cn } from './cn';

export function Input({ className, ...p }: ComponentProps<'input'>) {
  return (
    <input
      data-slot="input"
      className={cn('h-9 w-full rounded-md border border-input bg-transparent px-3 text-sm outline-none', className)}
      {...p}
    />
  );
}

export function Switch({ className, ...p }: ComponentProps<typeof SwitchP.Root>) {
  return (
    <SwitchP.Root
      data-slot="switch"
      className={cn(
        'inline-flex h-5 w-9 shrink-0 items-center rounded-full bg-input data-[state=checked]:bg-primary',
        className,
      )}
      {...p}
    >
      <SwitchP.Thumb
        data-slot="switch-thumb"
        className="block size-4 translate-x-0.5 rounded-full bg-background transition-transform data-[state=checked]:translate-x-4"
      />
    </SwitchP.Root>
  );
}

export function Tabs(p: ComponentProps<typeof TabsP.Root>) {
  return <TabsP.Root data-slot="tabs" {...p} />;
}
export function TabsList({ className, ...p }: ComponentProps<typeof TabsP.List>) {
  return <TabsP.List data-slot="tabs-list" className={cn('inline-flex items-center gap-1', className)} {...p} />;
}
export function TabsTrigger({ className, ...p }: ComponentProps<typeof TabsP.Trigger>) {
  return <TabsP.Trigger data-slot="tabs-trigger" className={cn('px-3 py-1 text-sm', className)} {...p} />;
}
export function TabsContent(p: ComponentProps<typeof TabsP.Content>) {
  return <TabsP.Content data-slot="tabs-content" {...p} />;
}

// One thumb per value, else per default value, else two at the ends.
export function sliderThumbCount(value?: number[], defaultValue?: number[]): number {
  if (Array.isArray(value)) return value.length;
  if (Array.isArray(defaultValue)) return defaultValue.length;
  return 2;
}

export function Slider({ className, min = 0, max = 100, value, defaultValue, ...p }: ComponentProps<typeof SliderP.Root>) {
  const sayi = sliderThumbCount(value, defaultValue);
  return (
    <SliderP.Root
      data-slot="slider"
      min={min}
      max={max}
      value={value}
      defaultValue={value || defaultValue ? defaultValue : [min, max]}
      className={cn('relative flex w-full touch-none items-center select-none', className)}
      {...p}
    >
      <SliderP.Track data-slot="slider-track" className="relative h-1.5 w-full grow overflow-hidden rounded-full bg-muted">
        <SliderP.Range data-slot="slider-range" className="absolute h-full bg-primary" />
      </SliderP.Track>
      {Array.from({ length: sayi }, (_, i) => (
        <SliderP.Thumb
          key={i}
          data-slot="slider-thumb"
          className="block size-4 rounded-full border border-primary bg-background shadow-sm"
        />
      ))}
    </SliderP.Root>
  );
}

export function ScrollArea({ className, children, ...p }: ComponentProps<typeof ScrollAreaP.Root>) {
  return (
    <ScrollAreaP.Root data-slot="scroll-area" className={cn('relative overflow-hidden', className)} {...p}>
      <ScrollAreaP.Viewport data-slot="scroll-area-viewport" className="size-full rounded-[inherit]">
        {children}
      </ScrollAreaP.Viewport>
      <ScrollBar />
      <ScrollAreaP.Corner />
    </ScrollAreaP.Root>
  );
}

export function ScrollBar({ className, orientation = 'vertical', ...p }: ComponentProps<typeof ScrollAreaP.Scrollbar>) {
  return (
    <ScrollAreaP.Scrollbar
      data-slot="scroll-area-scrollbar"
      orientation={orientation}
      className={cn('flex touch-none p-px select-none', orientation === 'vertical' ? 'h-full w-2.5' : 'h-2.5 flex-col', className)}
      {...p}
    >
      <ScrollAreaP.Thumb data-slot="scroll-area-thumb" className="relative flex-1 rounded-full bg-border" />
    </ScrollAreaP.Scrollbar>
  );
}

export const TooltipProvider = TooltipP.Provider;
export const Tooltip = TooltipP.Root;
export const TooltipTrigger = TooltipP.Trigger;
export function TooltipContent({ className, sideOffset = 0, ...p }: ComponentProps<typeof TooltipP.Content>) {
  return (
    <TooltipP.Portal>
      <TooltipP.Content
        data-slot="tooltip-content"
        sideOffset={sideOffset}
        className={cn('z-50 rounded-md bg-foreground px-3 py-1.5 text-xs text-background', className)}
        {...p}
      />
    </TooltipP.Portal>
  );
}

export function Avatar({ className, ...p }: ComponentProps<typeof AvatarP.Root>) {
  return (
    <AvatarP.Root
      data-slot="avatar"
      className={cn('relative flex size-8 shrink-0 overflow-hidden rounded-full', className)}
      {...p}
    />
  );
}
export function AvatarImage({ className, ...p }: ComponentProps<typeof AvatarP.Image>) {
  return <AvatarP.Image data-slot="avatar-image" className={cn('aspect-square size-full', className)} {...p} />;
}
export function AvatarFallback({ className, ...p }: ComponentProps<typeof AvatarP.Fallback>) {
  return (
    <AvatarP.Fallback
      data-slot="avatar-fallback"
      className={cn('flex size-full items-center justify-center rounded-full bg-muted', className)}
      {...p}
    />
  );
}
