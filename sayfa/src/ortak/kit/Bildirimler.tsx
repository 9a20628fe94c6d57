// The page's notification toasts.
import { Toaster as Sonner } from 'sonner';

export function Toaster({ theme = 'system', telefon = false }: { theme?: 'light' | 'dark' | 'system'; telefon?: boolean }) {
  return (
    <Sonner
      theme={theme}
      duration={6000}
      closeButton
      expand={false}
      visibleToasts={3}
      gap={10}
      position="bottom-right"
      offset={telefon ? { bottom: 16, right: 12, left: 12 } : { bottom: 88, right: 24 }}
      mobileOffset={{ bottom: 16, right: 12, left: 12 }}
      toastOptions={{
        className: 'quvana-toast',
        style: { width: 356, maxWidth: 'calc(100vw - 24px)' },
        classNames: {
          title: 'text-[14px] font-semibold',
          description: 'text-[13px] leading-[17px]',
        },
      }}
    />
  );
}
