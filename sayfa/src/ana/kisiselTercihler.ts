// The user's private preferences about people and places: quick access, notes and nicknames,
// ignored people, timed mutes and notification choices. Pure rules over the record; the store
// that keeps it on this device and in the account is `kisiselDepo.ts`.

export type Secim = 'hepsi' | 'etiket' | 'hicbiri';
export type HizliErisimOgesi = { tur: 'kisi'; id: string } | { tur: 'kanal'; id: string; toplulukId: string };

export interface KisiselKayit {
  guncelleme: number;
  hizliErisim: HizliErisimOgesi[];
  notlar: Record<string, string>;
  takmaAdlar: Record<string, string>;
  yoksayilan: string[];
  susturulanKisiler: Record<string, number>; // until (ms); 0 = until lifted
  susturulanKanallar: Record<string, number>;
  susturulanTopluluklar: Record<string, number>;
  bildirimSecimi: Record<string, Secim>;
}

export const SINIR = { hizliErisim: 60, not: 500, takmaAd: 32, yoksayilan: 500, harita: 500 } as const;

export const SECIM_ADLARI: { ad: string; secim: Secim }[] = [
  { ad: 'Tüm Mesajlar', secim: 'hepsi' },
  { ad: 'Yalnızca Etiketler', secim: 'etiket' },
  { ad: 'Hiçbiri', secim: 'hicbiri' },
];
export const SURELER: { ad: string; dk: number | null }[] = [
  { ad: '15 Dakika', dk: 15 },
  { ad: '1 Saat', dk: 60 },
  { ad: '8 Saat', dk: 480 },
  { ad: '24 Saat', dk: 1440 },
  { ad: 'Ben Açana Kadar', dk: null },
];

export const bosKayit = (): KisiselKayit => ({
  guncelleme: 0,
  hizliErisim: [],
  notlar: {},
  takmaAdlar: {},
  yoksayilan: [],
  susturulanKisiler: {},
  susturulanKanallar: {},
  susturulanTopluluklar: {},
  bildirimSecimi: {},
});

const KIMLIK = /^[A-Za-z0-9_-]{1,160}$/;
export const gecerliKimlik = (v: unknown): v is string => typeof v === 'string' && KIMLIK.test(v);
const nesne = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);
const SECIMLER: readonly unknown[] = ['hepsi', 'etiket', 'hicbiri'];

function haritaOku<T>(v: unknown, deger: (x: unknown) => T | undefined): Record<string, T> {
  const r: Record<string, T> = {};
  if (!nesne(v)) return r;
  let n = 0;
  for (const [k, x] of Object.entries(v)) {
    if (n >= SINIR.harita) break;
    if (!gecerliKimlik(k)) continue;
    const d = deger(x);
    if (d === undefined) continue;
    r[k] = d;
    n++;
  }
  return r;
}
const metinDegeri = (sinir: number) => (x: unknown) => {
  if (typeof x !== 'string') return undefined;
  const t = x.trim().slice(0, sinir);
  return t || undefined;
};
const bitisDegeri = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) && x >= 0 ? Math.round(x) : undefined);

// Any value into a valid record; anything else gives the empty record.
export function kisiselOku(ham: unknown): KisiselKayit {
  if (!nesne(ham)) return bosKayit();
  const hizli: HizliErisimOgesi[] = [];
  for (const o of Array.isArray(ham.hizliErisim) ? ham.hizliErisim : []) {
    if (hizli.length >= SINIR.hizliErisim) break;
    if (!nesne(o) || !gecerliKimlik(o.id)) continue;
    if (hizli.some((h) => h.tur === o.tur && h.id === o.id)) continue;
    if (o.tur === 'kisi') hizli.push({ tur: 'kisi', id: o.id });
    else if (o.tur === 'kanal' && gecerliKimlik(o.toplulukId)) hizli.push({ tur: 'kanal', id: o.id, toplulukId: o.toplulukId });
  }
  const yoksayilan: string[] = [];
  for (const id of Array.isArray(ham.yoksayilan) ? ham.yoksayilan : [])
    if (yoksayilan.length < SINIR.yoksayilan && gecerliKimlik(id) && !yoksayilan.includes(id)) yoksayilan.push(id);
  return {
    guncelleme: typeof ham.guncelleme === 'number' && Number.isFinite(ham.guncelleme) ? ham.guncelleme : 0,
    hizliErisim: hizli,
    notlar: haritaOku(ham.notlar, metinDegeri(SINIR.not)),
    takmaAdlar: haritaOku(ham.takmaAdlar, metinDegeri(SINIR.takmaAd)),
    yoksayilan,
    susturulanKisiler: haritaOku(ham.susturulanKisiler, bitisDegeri),
    susturulanKanallar: haritaOku(ham.susturulanKanallar, bitisDegeri),
    susturulanTopluluklar: haritaOku(ham.susturulanTopluluklar, bitisDegeri),
    bildirimSecimi: haritaOku(ham.bildirimSecimi, (x) => (SECIMLER.includes(x) ? (x as Secim) : undefined)),
  };
}

// --- mutes ---------------------------------------------------------------------------------

export const susturmaBitisi = (dakika: number | null, simdi: number): number => (dakika === null ? 0 : simdi + dakika * 60_000);

export function susturulmus(harita: Readonly<Record<string, number>>, anahtar: string, simdi: number): boolean {
  const v = harita[anahtar];
  return v !== undefined && (v === 0 || v > simdi);
}

export function kalanSure(deger: number, simdi: number): string {
  if (deger === 0) return 'Süresiz';
  const dk = Math.max(1, Math.ceil((deger - simdi) / 60_000));
  if (dk < 60) return `${dk} dk`;
  const sa = Math.ceil(dk / 60);
  if (sa < 24) return `${sa} sa`;
  return `${Math.ceil(sa / 24)} gün`;
}

const MUTE_HARITALARI = ['susturulanKisiler', 'susturulanKanallar', 'susturulanTopluluklar'] as const;

// The same record when nothing expired.
export function suresiGecenleriAt(k: KisiselKayit, simdi: number): KisiselKayit {
  let r = k;
  for (const alan of MUTE_HARITALARI) {
    const gecen = Object.entries(k[alan]).filter(([, v]) => v !== 0 && v <= simdi);
    if (!gecen.length) continue;
    const h = { ...k[alan] };
    for (const [id] of gecen) delete h[id];
    r = { ...r, [alan]: h };
  }
  return r;
}

export type SusturmaAlani = (typeof MUTE_HARITALARI)[number];

// Mutes (dakika a duration, null no end) or lifts (false) one entry.
export function susturmaAyarla(k: KisiselKayit, alan: SusturmaAlani, id: string, dakika: number | null | false, simdi: number): KisiselKayit {
  const h = { ...k[alan] };
  if (dakika === false) delete h[id];
  else h[id] = susturmaBitisi(dakika, simdi);
  return { ...k, [alan]: h };
}

// --- notification choices ------------------------------------------------------------------

export function bildirimTercihi(k: Pick<KisiselKayit, 'bildirimSecimi'>, kanalId: string, toplulukId: string): Secim {
  return k.bildirimSecimi[kanalId] ?? k.bildirimSecimi[toplulukId] ?? 'etiket';
}

export function sessizKanal(k: KisiselKayit, kanalId: string, toplulukId: string, simdi: number): boolean {
  return (
    susturulmus(k.susturulanKanallar, kanalId, simdi) ||
    susturulmus(k.susturulanTopluluklar, toplulukId, simdi) ||
    bildirimTercihi(k, kanalId, toplulukId) === 'hicbiri'
  );
}

// null removes the entry's own choice (a channel then follows its community).
export function secimAyarla(k: KisiselKayit, id: string, secim: Secim | null): KisiselKayit {
  const h = { ...k.bildirimSecimi };
  if (secim === null) delete h[id];
  else h[id] = secim;
  return { ...k, bildirimSecimi: h };
}

// --- quick access, notes, ignored people ---------------------------------------------------

export const hizliErisimde = (k: KisiselKayit, tur: HizliErisimOgesi['tur'], id: string) => k.hizliErisim.some((h) => h.tur === tur && h.id === id);

export function hizliErisimDegistir(k: KisiselKayit, oge: HizliErisimOgesi): KisiselKayit {
  if (hizliErisimde(k, oge.tur, oge.id)) return { ...k, hizliErisim: k.hizliErisim.filter((h) => !(h.tur === oge.tur && h.id === oge.id)) };
  if (k.hizliErisim.length >= SINIR.hizliErisim) return k;
  return { ...k, hizliErisim: [...k.hizliErisim, oge] };
}

export interface HizliErisimGrubu {
  baslik: string;
  ogeler: HizliErisimOgesi[];
}

// People first, then one group per community in order of first appearance; channels of
// communities the user no longer has are left out (toplulukAdi gives undefined for them).
export function hizliErisimGruplari(liste: readonly HizliErisimOgesi[], toplulukAdi: (id: string) => string | undefined): HizliErisimGrubu[] {
  const r: HizliErisimGrubu[] = [];
  const kisiler = liste.filter((o) => o.tur === 'kisi');
  if (kisiler.length) r.push({ baslik: 'Kişiler', ogeler: kisiler });
  const gruplar = new Map<string, HizliErisimOgesi[]>();
  for (const o of liste) {
    if (o.tur !== 'kanal') continue;
    if (toplulukAdi(o.toplulukId) === undefined) continue;
    const g = gruplar.get(o.toplulukId) ?? [];
    g.push(o);
    gruplar.set(o.toplulukId, g);
  }
  for (const [id, ogeler] of gruplar) r.push({ baslik: toplulukAdi(id)!, ogeler });
  return r;
}

export function metinAyarla(harita: Readonly<Record<string, string>>, id: string, metin: string, sinir: number): Record<string, string> {
  const r = { ...harita };
  const t = metin.trim().slice(0, sinir);
  if (t) r[id] = t;
  else delete r[id];
  return r;
}

export function yoksayDegistir(k: KisiselKayit, id: string): KisiselKayit {
  if (k.yoksayilan.includes(id)) return { ...k, yoksayilan: k.yoksayilan.filter((x) => x !== id) };
  return { ...k, yoksayilan: [...k.yoksayilan, id].slice(-SINIR.yoksayilan) };
}

// The name the user sees for a person: their private nickname when they gave one.
export const gorunenAd = (k: Pick<KisiselKayit, 'takmaAdlar'>, id: string, ad: string) => k.takmaAdlar[id] || ad;
