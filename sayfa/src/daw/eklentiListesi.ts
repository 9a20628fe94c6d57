// The installed VST3 list as the shell's scan reports it, and the helpers that classify, name,
// search and group its entries.

export interface EklentiKunyesi {
  yol: string;
  ad: string;
  uretici: string;
  surum: string;
  kategori: string;
  uid: string;
  ses_girisi: number;
  ses_cikisi: number;
  midi_var: boolean;
  arayuz_var: boolean;
}

export interface AtlananEklenti {
  yol: string;
  sebep: string;
  ayrinti: string;
}

export interface TaramaSonucu {
  bicim: number;
  tarih: number;
  sure_ms: number;
  eklentiler: EklentiKunyesi[];
  atlananlar: AtlananEklenti[];
  hata: string | null;
}

export const efektMi = (e: Pick<EklentiKunyesi, 'ses_girisi' | 'ses_cikisi'>) => e.ses_girisi > 0 && e.ses_cikisi > 0;
export const calgiMi = (e: Pick<EklentiKunyesi, 'ses_girisi' | 'ses_cikisi'>) => e.ses_girisi === 0 && e.ses_cikisi > 0;

const KATEGORILER: Record<string, string> = {
  fx: 'Efekt',
  instrument: 'Çalgı',
  synth: 'Synth',
  eq: 'EQ',
  dynamics: 'Dinamik',
  reverb: 'Reverb',
  delay: 'Delay',
  distortion: 'Distortion',
  filter: 'Filtre',
  vocals: 'Vokal',
  guitar: 'Gitar',
  network: 'Ağ',
  tools: 'Araç',
  mastering: 'Mastering',
  analyzer: 'Analiz',
  generator: 'Üretici',
  modulation: 'Modülasyon',
  'pitch shift': 'Perde',
  sampler: 'Sampler',
  drum: 'Davul',
  external: 'Harici',
};

export function kategoriMetni(kategori: string): string {
  const gorulen = new Set<string>();
  const parcalar: string[] = [];
  for (const ham of kategori.split('|')) {
    const p = ham.trim();
    const anahtar = p.toLowerCase();
    if (!p || gorulen.has(anahtar)) continue;
    gorulen.add(anahtar);
    parcalar.push(KATEGORILER[anahtar] ?? p);
  }
  return parcalar.join(' · ');
}

export function eklentiAra<T extends Pick<EklentiKunyesi, 'ad' | 'uretici' | 'kategori'>>(liste: T[], sorgu: string): T[] {
  const q = sorgu.trim().toLowerCase();
  if (!q) return liste;
  return liste.filter((e) => [e.ad, e.uretici, e.kategori].some((x) => x.toLowerCase().includes(q)));
}

const siralama = new Intl.Collator('tr');

export function ureticiyeGoreGrupla<T extends Pick<EklentiKunyesi, 'ad' | 'uretici'>>(liste: T[]): { uretici: string; eklentiler: T[] }[] {
  const gruplar = new Map<string, T[]>();
  for (const e of liste) {
    const u = e.uretici.trim() || 'Bilinmeyen';
    gruplar.set(u, [...(gruplar.get(u) ?? []), e]);
  }
  return [...gruplar]
    .map(([uretici, eklentiler]) => ({ uretici, eklentiler: eklentiler.sort((a, b) => siralama.compare(a.ad, b.ad)) }))
    .sort((a, b) => siralama.compare(a.uretici, b.uretici));
}

export function atlamaSebebi(sebep: string): string {
  if (sebep === 'cokme') return 'Açılırken çöktü';
  if (sebep === 'zaman_asimi') return 'Zamanında yanıt vermedi';
  return 'Okunamadı';
}

export function dosyaAdi(yol: string): string {
  const parcalar = yol.split(/[\\/]/).filter(Boolean);
  return parcalar.length ? parcalar[parcalar.length - 1] : yol;
}

// The editor's installed list: the cache's entries; null when no scan has been made.
export async function kuruluEklentiler(invoke: (komut: string) => Promise<unknown>): Promise<EklentiKunyesi[] | null> {
  try {
    const r = (await invoke('vst3_onbellek')) as TaramaSonucu | null;
    return r ? r.eklentiler : null;
  } catch (e) {
    console.warn('>>> [daw] eklenti onbellegi okunamadi:', e);
    return null;
  }
}
