import type { OyunOzellikleri } from './Bilardo';
export function NotaYagmuru(_: OyunOzellikleri) {
  return null;
}
