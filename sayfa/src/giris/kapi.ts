// Which screen stands before the main screen, decided from plain state on every render,
// and the two address flags read at start: quick registration and the terms preview.

export type Kapi =
  | 'onizleme' // terms preview for a signed-out visitor
  | 'hizli' // quick registration for a concert, in landing mode
  | 'tanitim' // the landing page, in landing mode
  | 'giris' // the sign-in dialog
  | 'dogrulama'
  | 'hesapYukleniyor'
  | 'kilit'
  | 'sozlesme'
  | 'acilis' // the start-up splash
  | 'ana';

export interface KapiDurumu {
  kullanici: 'yukleniyor' | 'yok' | 'var';
  // the sign-in dialog is open; it stays until it closes, even after the sign-in
  formAcik: boolean;
  onizleme: boolean;
  tanitim: boolean;
  hizli: boolean;
  dogrulama: boolean;
  hesap: 'yukleniyor' | 'yasak' | 'sozlesme' | 'hazir';
  acilisBitti: boolean;
}

export function kapiSec(d: KapiDurumu): Kapi {
  const girisli = d.kullanici === 'var';
  if (!girisli && d.onizleme) return 'onizleme';
  if (d.tanitim && (!girisli || d.formAcik)) return d.hizli ? 'hizli' : 'tanitim';
  if (girisli && d.formAcik) return 'giris';
  if (girisli && d.dogrulama) return 'dogrulama';
  if (girisli && d.hesap === 'yukleniyor') return d.acilisBitti ? 'hesapYukleniyor' : 'acilis';
  if (girisli && d.hesap === 'yasak') return 'kilit';
  if (girisli && d.hesap === 'sozlesme') return 'sozlesme';
  if (!d.acilisBitti) return 'acilis';
  return girisli ? 'ana' : 'giris';
}

export const HIZLI_KAYIT = 'quvana_hizli_kayit';

// The address with one query parameter removed, hash kept.
export function sorgusuz(yol: string, arama: string, hash: string, anahtar: string): string {
  const q = new URLSearchParams(arama);
  q.delete(anahtar);
  const s = q.toString();
  return yol + (s ? `?${s}` : '') + hash;
}

// `?hizli=1` starts a quick registration: remembered for the tab, dropped from the address.
// Answers the address to replace the current one with, or null when there is no flag.
export function hizliKayitBayragi(konum: Pick<Location, 'pathname' | 'search' | 'hash'>, oturum: Pick<Storage, 'setItem'>): string | null {
  if (new URLSearchParams(konum.search).get('hizli') !== '1') return null;
  oturum.setItem(HIZLI_KAYIT, '1');
  return sorgusuz(konum.pathname, konum.search, konum.hash, 'hizli');
}

export const sozlesmeOnizlemesi = (arama: string) => new URLSearchParams(arama).get('sozlesme') === 'onizleme';

// Splash label: the audio bridge while the session loads, then the update check.
export const acilisEtiketi = (yukleniyor: boolean) => (yukleniyor ? 'Ses köprüsü yükleniyor…' : 'Güncellemeler denetleniyor…');

// The splash ends by itself this long after loading has ended.
export const ACILIS_EN_GEC_MS = 2000;
