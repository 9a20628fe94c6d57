import { clsx, type ClassValue } from 'clsx';
import { twMerge } from 'tailwind-merge';

// Joins class values; of two conflicting utility classes the later one wins.
export function cn(...degerler: ClassValue[]): string {
  return twMerge(clsx(degerler));
}
