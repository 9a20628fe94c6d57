// The stage document's command dispatcher as a pure reducer: a state and a logical command
// give the next state and the effects (sounds, rumble, splash, screens) the document carries out.

export type Komut = 'yukari' | 'asagi' | 'sol' | 'sag' | 'A' | 'B' | 'X' | 'Y' | 'LB' | 'RB' | 'S' | 'G';
export type Bolge = 'nav' | 'sahne' | 'raf0' | 'raf1' | 'raf2' | 'raf3' | 'raf4' | 'sayfa';
export type EkranTuru = 'topluluk' | 'sohbet' | 'oda' | 'efekt' | 'ayarlar';
export type MenuEylemi = 'devam' | 'ayarlar' | 'ses' | 'acilis' | 'cik';

export interface Durum {
  acilisBitti: boolean;
  donusBasladi: number; // 0 no, -1 without animation, else its start time
  bolge: Bolge;
  navI: number;
  sahneI: number;
  aktifRaf: number;
  konum: number[];
  aktifSayfa: number;
  yigin: EkranTuru[];
  menuAcik: boolean;
  menuI: number;
  kullaniciGezdi: boolean;
}

// What the reducer reads from the document besides its state.
export interface Baglam {
  raflar: number[]; // card count per shelf
  sahneDugmeleri: number; // visible hero buttons
  cerceveli: boolean; // framed by the host (the menu can return to normal mode)
}

export type Etki =
  | { t: 'tik'; f: number }
  | { t: 'titret'; guc: number; sure: number }
  | { t: 'acilisBitir' }
  | { t: 'ac'; tur: EkranTuru }
  | { t: 'kapat'; tur: EkranTuru; hemen: boolean }
  | { t: 'sec' } // confirm the selected card
  | { t: 'dinle' } // listen to the selected room
  | { t: 'sayfa'; i: number } // section page i shown (0: home)
  | { t: 'sayfaKomutu'; k: Komut }
  | { t: 'ekranKomutu'; tur: EkranTuru; k: Komut }
  | { t: 'odama' }
  | { t: 'sesDegistir' }
  | { t: 'acilisiOynat' }
  | { t: 'cik' }
  | { t: 'basaKaydir' };

export const SEKMELER = ['Tümü', 'Odalar', 'Topluluklar', 'Kayıtlar', 'Arkadaşlar', 'Keşfet'];

export const ILK_DURUM: Durum = {
  acilisBitti: false, donusBasladi: 0, bolge: 'raf0', navI: 0, sahneI: 0, aktifRaf: 0, konum: [0, 0, 0, 0, 0],
  aktifSayfa: 0, yigin: [], menuAcik: false, menuI: 0, kullaniciGezdi: false,
};

export const MENU: { eylem: MenuEylemi; ad: string }[] = [
  { eylem: 'devam', ad: 'Devam et' },
  { eylem: 'ayarlar', ad: 'Ayarlar' },
  { eylem: 'ses', ad: 'Sesler' },
  { eylem: 'acilis', ad: 'Açılış ekranını oynat' },
  { eylem: 'cik', ad: 'Normal moda dön' },
];

export const menuOgeleri = (cerceveli: boolean) => (cerceveli ? MENU : MENU.filter((m) => m.eylem !== 'cik'));

type Sonuc = { d: Durum; etkiler: Etki[] };
const tik = (f: number): Etki => ({ t: 'tik', f });
const titret = (guc: number, sure: number): Etki => ({ t: 'titret', guc, sure });
const carpma = (d: Durum): Sonuc => ({ d, etkiler: [titret(0.15, 30), tik(180)] });
const raf = (r: number) => `raf${r}` as Bolge;
export const rafNo = (b: Bolge) => (b.startsWith('raf') ? Number(b.slice(3)) : -1);

export function ekranAc(d: Durum, tur: EkranTuru): Sonuc {
  if (d.yigin[d.yigin.length - 1] === tur) return { d, etkiler: [] };
  return { d: { ...d, yigin: [...d.yigin.filter((x) => x !== tur), tur] }, etkiler: [{ t: 'ac', tur }, tik(560), titret(0.3, 40)] };
}

export function ekranKapat(d: Durum, hemen = false): Sonuc {
  const tur = d.yigin[d.yigin.length - 1];
  if (!tur) return { d, etkiler: [] };
  return { d: { ...d, yigin: d.yigin.slice(0, -1) }, etkiler: [{ t: 'kapat', tur, hemen }, ...(hemen ? [] : [tik(420)])] };
}

// Takes a screen off the stack wherever it is.
export function ekranCikar(d: Durum, tur: EkranTuru): Sonuc {
  if (!d.yigin.includes(tur)) return { d, etkiler: [] };
  return { d: { ...d, yigin: d.yigin.filter((x) => x !== tur) }, etkiler: [{ t: 'kapat', tur, hemen: false }, tik(420)] };
}

export function ekranlariKapat(d: Durum): Sonuc {
  const etkiler: Etki[] = [...d.yigin].reverse().map((tur) => ({ t: 'kapat', tur, hemen: true }) as Etki);
  return { d: { ...d, yigin: [] }, etkiler };
}

function menuAc(d: Durum): Sonuc {
  return { d: { ...d, menuAcik: true, menuI: 0 }, etkiler: [tik(520), titret(0.3, 40)] };
}

function menuKapat(d: Durum): Sonuc {
  return { d: { ...d, menuAcik: false }, etkiler: [tik(420)] };
}

function menuEylemi(d: Durum, e: MenuEylemi): Sonuc {
  const kapali = { ...d, menuAcik: false };
  switch (e) {
    case 'devam':
      return menuKapat(d);
    case 'ayarlar': {
      if (d.yigin.includes('ayarlar') && d.yigin[d.yigin.length - 1] === 'ayarlar') return { d: kapali, etkiler: [] };
      return ekranAc(kapali, 'ayarlar');
    }
    case 'ses':
      return { d, etkiler: [{ t: 'sesDegistir' }, tik(700)] };
    case 'acilis': {
      const k = ekranlariKapat(kapali);
      return { d: k.d, etkiler: [...k.etkiler, { t: 'basaKaydir' }, { t: 'acilisiOynat' }] };
    }
    case 'cik':
      return { d: kapali, etkiler: [{ t: 'cik' }] };
  }
}

function menuKomutu(d: Durum, k: Komut, c: Baglam): Sonuc {
  const ogeler = menuOgeleri(c.cerceveli);
  if (k === 'yukari' || k === 'asagi') {
    const n = ogeler.length;
    return { d: { ...d, menuI: (d.menuI + (k === 'asagi' ? 1 : n - 1)) % n }, etkiler: [tik(760)] };
  }
  if (k === 'A') return menuEylemi(d, ogeler[Math.min(d.menuI, ogeler.length - 1)].eylem);
  if (k === 'B' || k === 'S') return menuKapat(d);
  return { d, etkiler: [] };
}

// The remembered card of shelf r, or null when the shelf is empty.
function rafaGit(d: Durum, r: number, c: Baglam, f: number | null): Sonuc | null {
  if (!(c.raflar[r] > 0)) return null;
  const konum = [...d.konum];
  konum[r] = Math.min(konum[r] ?? 0, c.raflar[r] - 1);
  return { d: { ...d, bolge: raf(r), aktifRaf: r, konum }, etkiler: f ? [tik(f)] : [] };
}

// The nearest non-empty shelf from r in steps of `yon`.
function doluRaf(c: Baglam, r: number, yon: 1 | -1): number {
  for (let i = r; i >= 0 && i < 5; i += yon) if (c.raflar[i] > 0) return i;
  return -1;
}

export function sekmeSec(d: Durum, i: number): Sonuc {
  if (i > 0) return { d: { ...d, navI: i, aktifSayfa: i, bolge: 'sayfa' }, etkiler: [tik(880), { t: 'sayfa', i }] };
  return { d: { ...d, navI: 0, aktifSayfa: 0, bolge: 'sahne', sahneI: 0 }, etkiler: [tik(880), { t: 'sayfa', i: 0 }, { t: 'basaKaydir' }] };
}

function yon(d0: Durum, k: Komut, c: Baglam): Sonuc {
  const d = { ...d0, kullaniciGezdi: true };
  const r = rafNo(d.bolge);
  if (d.bolge === 'nav') {
    if (k === 'sol' || k === 'sag') {
      const i = d.navI + (k === 'sag' ? 1 : -1);
      return i < 0 || i >= SEKMELER.length ? carpma(d) : { d: { ...d, navI: i }, etkiler: [tik(780)] };
    }
    if (k === 'asagi') return { d: { ...d, bolge: d.aktifSayfa > 0 ? 'sayfa' : 'sahne', sahneI: 0 }, etkiler: [tik(600)] };
    return carpma(d);
  }
  if (d.bolge === 'sahne') {
    if (k === 'sol' || k === 'sag') {
      const i = d.sahneI + (k === 'sag' ? 1 : -1);
      return i < 0 || i >= c.sahneDugmeleri ? carpma(d) : { d: { ...d, sahneI: i }, etkiler: [tik(700)] };
    }
    if (k === 'yukari') return { d: { ...d, bolge: 'nav', navI: d.aktifSayfa }, etkiler: [tik(780), { t: 'basaKaydir' }] };
    const r2 = doluRaf(c, d.aktifRaf, 1);
    return (r2 >= 0 && rafaGit(d, r2, c, 740)) || carpma(d);
  }
  if (r >= 0) {
    if (k === 'sol' || k === 'sag') {
      const i = d.konum[r] + (k === 'sag' ? 1 : -1);
      if (i < 0 || i >= c.raflar[r]) return carpma(d);
      const konum = [...d.konum];
      konum[r] = i;
      return { d: { ...d, konum }, etkiler: [tik(720)] };
    }
    if (k === 'yukari') {
      const u = doluRaf(c, r - 1, -1);
      return u >= 0 ? rafaGit(d, u, c, 740)! : { d: { ...d, bolge: 'sahne', sahneI: 0 }, etkiler: [tik(600)] };
    }
    const a = doluRaf(c, r + 1, 1);
    return a >= 0 ? rafaGit(d, a, c, 740)! : carpma(d);
  }
  return { d, etkiler: [] };
}

function ev(d: Durum, k: Komut, c: Baglam): Sonuc {
  const r = rafNo(d.bolge);
  switch (k) {
    case 'yukari':
    case 'asagi':
    case 'sol':
    case 'sag':
      return yon(d, k, c);
    case 'A':
      if (d.bolge === 'nav') return sekmeSec(d, d.navI);
      if (d.bolge === 'sahne') return { d, etkiler: [d.sahneI === 0 ? { t: 'sec' } : { t: 'dinle' }] };
      return r >= 0 ? { d, etkiler: [{ t: 'sec' }] } : { d, etkiler: [] };
    case 'B':
      if (d.aktifSayfa > 0) return { ...sekmeSec({ ...d }, 0), etkiler: [tik(420), { t: 'sayfa', i: 0 }] };
      if (d.bolge === 'nav' || d.bolge === 'sahne') {
        const g = doluRaf(c, d.aktifRaf, 1);
        return (g >= 0 && rafaGit(d, g, c, 420)) || { d: { ...d, bolge: 'sahne', sahneI: 0 }, etkiler: [tik(420)] };
      }
      if (r > 0) {
        const u = doluRaf(c, r - 1, -1);
        return u >= 0 ? rafaGit(d, u, c, 420)! : menuAc(d);
      }
      return menuAc(d);
    case 'X':
      return { d, etkiler: [{ t: 'dinle' }] };
    case 'Y':
      return ekranAc(d, 'ayarlar');
    case 'LB':
    case 'RB': {
      const i = (d.navI + (k === 'RB' ? 1 : SEKMELER.length - 1)) % SEKMELER.length;
      const s = sekmeSec(d, i);
      return { d: { ...s.d, bolge: i > 0 ? 'sayfa' : s.d.bolge }, etkiler: [...s.etkiler, titret(0.3, 30)] };
    }
    case 'S':
      return menuAc(d);
    default:
      return { d, etkiler: [] };
  }
}

// `komut`: the single entry for every logical command; first match wins.
export function komutIsle(d: Durum, k: Komut, c: Baglam): Sonuc {
  if (d.donusBasladi !== 0) return { d, etkiler: [] };
  if (!d.acilisBitti) return ['A', 'S', 'B', 'X', 'Y'].includes(k) ? { d, etkiler: [{ t: 'acilisBitir' }] } : { d, etkiler: [] };
  if (k === 'G') return { d, etkiler: [{ t: 'odama' }] };
  if (d.menuAcik) return menuKomutu(d, k, c);
  const ust = d.yigin[d.yigin.length - 1];
  if (ust) {
    if (k === 'S') return menuAc(d);
    if (k === 'Y') return ust === 'ayarlar' ? { d, etkiler: [] } : ekranAc(d, 'ayarlar');
    return { d, etkiler: [{ t: 'ekranKomutu', tur: ust, k }] };
  }
  if (d.aktifSayfa > 0 && d.bolge !== 'nav') {
    if (k === 'B' || k === 'S' || k === 'Y' || k === 'LB' || k === 'RB') return ev(d, k, c);
    return { d, etkiler: [{ t: 'sayfaKomutu', k }] };
  }
  return ev(d, k, c);
}

// Until the section pages and full screens have their own commands: "B" closes the screen,
// "yukari" leaves a page for the tabs, anything else bumps.
export function yerTutucuEkran(d: Durum, k: Komut): Sonuc {
  return k === 'B' ? ekranKapat(d) : carpma(d);
}

export function yerTutucuSayfa(d: Durum, k: Komut): Sonuc {
  return k === 'yukari' ? { d: { ...d, bolge: 'nav', navI: d.aktifSayfa }, etkiler: [tik(780)] } : carpma(d);
}
