// The `yenilikler` chunk: the release history and which of it a user is shown after an update.
import { SON_GORULEN_SURUM_ANAHTARI } from '../ortak/kit/StartAtLoginNotice';
import { YENILIKLER, type Yenilik } from './surumGecmisi';

export { YENILIKLER, type Yenilik };
export const SON_GORULEN_ANAHTARI = SON_GORULEN_SURUM_ANAHTARI;
export const EN_COK_GIRDI = 3;

function parca(s: string | undefined): number {
  const n = Number.parseInt(s ?? '', 10);
  return Number.isFinite(n) ? n : 0;
}

export function surumKarsilastir(a: string, b: string): number {
  const x = a.split('.');
  const y = b.split('.');
  for (let i = 0; i < Math.max(x.length, y.length); i++) {
    const f = parca(x[i]) - parca(y[i]);
    if (f !== 0) return f;
  }
  return 0;
}

export function gosterilecekYenilikler(
  sonGorulen: string | null,
  mevcut: string,
  ilkGosterim: boolean,
  liste: readonly Yenilik[] = YENILIKLER,
): Yenilik[] {
  if (!mevcut) return [];
  const adaylar = liste
    .filter((g) => surumKarsilastir(g.surum, mevcut) <= 0)
    .sort((a, b) => surumKarsilastir(b.surum, a.surum));
  if (sonGorulen === null) return ilkGosterim && adaylar.length ? [adaylar[0]!] : [];
  return adaylar.filter((g) => surumKarsilastir(g.surum, sonGorulen) > 0).slice(0, EN_COK_GIRDI);
}
