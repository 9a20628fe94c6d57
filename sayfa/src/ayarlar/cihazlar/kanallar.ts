// Channel routing choices of the device tab: stereo pairs and mono singles with their labels,
// the option a stored left/right combination selects, and the buffer warning.

export type Yon = 'giris' | 'cikis';

const ON_EK: Record<Yon, string> = { giris: 'Giriş', cikis: 'Çıkış' };

// A trailing side marker: "… Left", "…_R", "… (sağ)" and the like.
const UZUN_YAN = /[\s_.:-]*(left|right|links|rechts)\s*$/i;
const KISA_YAN = /[\s_.:\-(]+(sol|sağ|sag|l|r)\)?\s*$/i;

export function yanIsaretiniAt(ad: string): string {
  const u = ad.replace(UZUN_YAN, '');
  if (u !== ad) return u;
  return ad.replace(KISA_YAN, '');
}

const adlarGecerli = (adlar: readonly string[] | undefined, kanal: number): adlar is readonly string[] =>
  !!adlar && adlar.length === kanal;

export function ciftEtiketi(yon: Yon, sol: number, kanal: number, adlar?: readonly string[]): string {
  let ana: string;
  if (adlarGecerli(adlar, kanal)) {
    const a = adlar[sol];
    const b = adlar[sol + 1];
    const ka = yanIsaretiniAt(a);
    ana = ka && ka === yanIsaretiniAt(b) && ka !== a ? ka : `${a} + ${b}`;
  } else {
    ana = `${ON_EK[yon]} ${sol + 1}–${sol + 2}`;
  }
  return ana + ' (Stereo)';
}

export function kanalAdi(yon: Yon, i: number, kanal: number, adlar?: readonly string[]): string {
  return adlarGecerli(adlar, kanal) && adlar[i] ? adlar[i] : `${ON_EK[yon]} ${i + 1}`;
}

export interface KanalSecenegi {
  deger: string; // "left,right"
  etiket: string;
  grup: 'stereo' | 'mono' | 'ozel';
}

export const secenekDegeri = (sol: number, sag: number) => `${sol},${sag}`;

export function kanalSecenekleri(yon: Yon, kanal: number, adlar?: readonly string[]): KanalSecenegi[] {
  const s: KanalSecenegi[] = [];
  for (let i = 0; i + 1 < kanal; i += 2) s.push({ deger: secenekDegeri(i, i + 1), etiket: ciftEtiketi(yon, i, kanal, adlar), grup: 'stereo' });
  for (let i = 0; i < kanal; i++) s.push({ deger: secenekDegeri(i, i), etiket: kanalAdi(yon, i, kanal, adlar) + ' (Mono)', grup: 'mono' });
  return s;
}

// The options with the current combination added when no option is it.
export function kanalSecimi(yon: Yon, kanal: number, adlar: readonly string[] | undefined, sol: number, sag: number) {
  const secenekler = kanalSecenekleri(yon, kanal, adlar);
  const deger = secenekDegeri(sol, sag);
  if (!secenekler.some((o) => o.deger === deger)) {
    secenekler.push({ deger, etiket: `Özel: sol ${sol + 1}, sağ ${sag + 1}`, grup: 'ozel' });
  }
  return { secenekler, deger };
}

export const GRUP_BASLIKLARI = { stereo: 'Stereo (iki kanal, tek kaynak)', mono: 'Mono (tek kanal, iki kulağa)' } as const;

export function tamponUyarisi(secilen: number, enKucuk: number, paylasimli: boolean): string | null {
  if (secilen === 0 || secilen >= enKucuk) return null;
  return `Seçili cihaz ${enKucuk} kareden küçüğünü kabul etmiyor; ${secilen} yerine ${enKucuk} kullanılacak.` +
    (paylasimli ? ' Daha düşüğü için ASIO gerekir.' : '');
}
