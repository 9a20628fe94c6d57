// The command palette's forgiving Turkish-aware search.

export interface DawKomutu {
  id: string;
  ad: string;
  grup: string;
  anahtarlar: readonly string[];
  kisayol?: string;
  uygunMu: boolean;
  sebep?: string;
  calistir: () => void;
}

const HARFLER: Record<string, string> = {
  ı: 'i', I: 'i', İ: 'i', î: 'i', Î: 'i',
  ş: 's', Ş: 's', ğ: 'g', Ğ: 'g',
  ü: 'u', Ü: 'u', û: 'u', Û: 'u',
  ö: 'o', Ö: 'o', ç: 'c', Ç: 'c', â: 'a', Â: 'a',
};

// Soft and hard consonants fold together, so "bol" finds "böl" and "split" its keywords alike.
export function katla(metin: string): string {
  return [...metin]
    .map((c) => HARFLER[c] ?? c)
    .join('')
    .toLowerCase()
    .replace(/b/g, 'p')
    .replace(/d/g, 't')
    .replace(/g/g, 'k');
}

export const parcalar = (metin: string): string[] => katla(metin).match(/[a-z0-9]+/g) ?? [];

function parcaPuani(k: DawKomutu, parca: string): number {
  const ad = katla(k.ad);
  if (ad === parca) return 1000;
  if (ad.startsWith(parca)) return 500;
  const sozcukler = parcalar(k.ad);
  if (sozcukler.includes(parca)) return 400;
  if (sozcukler.some((s) => s.startsWith(parca))) return 300;
  if (ad.includes(parca)) return 150;
  for (const a of k.anahtarlar) {
    const ka = katla(a);
    if (ka === parca) return 200;
    if (ka.startsWith(parca)) return 120;
    if (ka.includes(parca)) return 60;
  }
  return katla(k.grup).includes(parca) ? 30 : 0;
}

export function komutPuani(k: DawKomutu, sorgu: string): number {
  let toplam = 0;
  for (const p of parcalar(sorgu)) {
    const puan = parcaPuani(k, p);
    if (!puan) return 0;
    toplam += puan;
  }
  return toplam;
}

const harman = new Intl.Collator('tr');

// Matching commands: available first, then higher score, then by name.
export function komutAra<K extends DawKomutu>(komutlar: readonly K[], sorgu: string): K[] {
  const bos = parcalar(sorgu).length === 0;
  return komutlar
    .map((k) => ({ k, puan: bos ? 0 : komutPuani(k, sorgu) }))
    .filter((x) => bos || x.puan > 0)
    .sort((a, b) => Number(b.k.uygunMu) - Number(a.k.uygunMu) || b.puan - a.puan || harman.compare(a.k.ad, b.k.ad))
    .map((x) => x.k);
}

// Groups in order of first appearance among the found commands.
export function gruplara<K extends DawKomutu>(komutlar: readonly K[]): { grup: string; komutlar: K[] }[] {
  const gruplar = new Map<string, K[]>();
  for (const k of komutlar) {
    const g = gruplar.get(k.grup);
    if (g) g.push(k);
    else gruplar.set(k.grup, [k]);
  }
  return [...gruplar].map(([grup, ks]) => ({ grup, komutlar: ks }));
}

export interface TusOlayi {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey?: boolean;
  target: EventTarget | null;
}

// Typing into a field, a text area or an editable element keeps its keys.
export function yaziAlaninda(hedef: EventTarget | null): boolean {
  if (!hedef || typeof (hedef as HTMLElement).tagName !== 'string') return false;
  const el = hedef as HTMLElement;
  const etiket = el.tagName.toUpperCase();
  return etiket === 'INPUT' || etiket === 'TEXTAREA' || etiket === 'SELECT' || el.isContentEditable === true;
}

// The command id a key runs, 'palet' for the palette, or null.
export function tusKomutu(e: TusOlayi, paletAcik: boolean, klipSecili: boolean): string | null {
  if (yaziAlaninda(e.target)) return null;
  const ctrl = e.ctrlKey || e.metaKey;
  const tus = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  if (ctrl && tus === 'k') return 'palet';
  if (paletAcik || e.altKey) return null;
  if (ctrl) {
    if (tus === 'z') return e.shiftKey ? 'duzen.ileri' : 'duzen.geri';
    if (tus === 'c') return klipSecili ? 'duzen.kopyala' : null;
    if (tus === 'x') return klipSecili ? 'duzen.kes' : null;
    const ctrlTuslari: Record<string, string> = {
      v: 'duzen.yapistir',
      d: 'klip.cogalt',
      t: 'iz.ekle',
      o: 'dosya.ekle',
      s: 'proje.indir',
      e: 'ses.disaAktar',
    };
    return ctrlTuslari[tus] ?? null;
  }
  if (tus === ' ') return 'calma.baslat';
  if (tus === 'Home') return 'calma.basaSar';
  if (tus === 'Delete' || tus === 'Backspace') return klipSecili ? 'klip.sil' : null;
  const tekTuslar: Record<string, string> = { r: 'kayit.degistir', '0': 'gorunum.sigdir', l: 'dongu.degistir', m: 'gorunum.metronom', s: 'klip.bol' };
  return tekTuslar[tus] ?? null;
}
