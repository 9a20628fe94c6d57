// The DAW bars' button looks.
import { cn, kucukDugme } from '../ortak/kit';

export const dugme = cn(kucukDugme, 'h-8 px-2.5');
export const ikonDugme = cn(kucukDugme, 'h-8 w-8 justify-center px-0');
export const acikDugme = 'border-primary/50 bg-primary/20 text-primary';
