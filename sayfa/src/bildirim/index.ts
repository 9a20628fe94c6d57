// What the feature screens use of notifications: the sender, the group-message sound,
// the preferences, the click hook, the in-page stack and the taskbar badge.
import { kuruluUygulama } from '../uygulama';
import { yerelDepo, type AyarDeposu } from '../ortak/depo';
import { invoke } from '../platform/kopru';
import { hostKind } from '../platform/ortam';
import { BildirimGondericisi, type BildirimIstegi } from './gonderici';
import { rozetKur } from './rozet';
import { dosyaCal, sipCal } from './ses';
import { tercihleriOku as oku, tercihleriYaz as yaz, type BildirimTercihleri } from './tercihler';

export type { BildirimIstegi } from './gonderici';
export type { BildirimTercihleri } from './tercihler';
export type { BildirimKarti } from './yigin';
export { VARSAYILAN_TERCIHLER } from './tercihler';
export { SayfaIciYigin } from './SayfaIciYigin';

const depo = (): AyarDeposu => kuruluUygulama()?.depo ?? yerelDepo;
const masaustu = () => hostKind === 'desktop';

let gondericiNesnesi: BildirimGondericisi | null = null;
function gondericiAl(): BildirimGondericisi {
  gondericiNesnesi ??= new BildirimGondericisi({
    get depo() {
      return depo();
    },
    invoke: masaustu() ? (k, a) => invoke(k, a) : null,
    simdi: () => Date.now(),
    sesCal: dosyaCal,
    sip: sipCal,
    pencere: window,
    belge: typeof document === 'undefined' ? null : document,
    gunluk: (...p) => console.log(...p),
  });
  return gondericiNesnesi;
}

export function bildirimGonder(istek: BildirimIstegi): boolean {
  return gondericiAl().gonder(istek);
}

export function grupMesajSesi(): void {
  gondericiAl().grupMesajSesi();
}

// A card's click: its stored action runs once.
export function bildirimTiklandi(id: string): void {
  gondericiAl().tiklandi(id);
}

export function tercihleriOku(): BildirimTercihleri {
  return oku(depo());
}

export function tercihleriYaz(t: BildirimTercihleri): void {
  yaz(depo(), t);
}

type KancaliPencere = Window & { __qvBildirimTiklandi?: (id: unknown) => void };

// The shell calls window.__qvBildirimTiklandi(id) when a card of the notification window is clicked.
export function tiklamaKancasiKur(): () => void {
  if (!masaustu()) return () => {};
  const w = window as KancaliPencere;
  const kanca = (id: unknown) => {
    if (typeof id === 'string') bildirimTiklandi(id);
  };
  w.__qvBildirimTiklandi = kanca;
  return () => {
    if (w.__qvBildirimTiklandi === kanca) delete w.__qvBildirimTiklandi;
  };
}

// Linux has no overlay icon on a taskbar button: the badge draws nothing here.
export const gorevCubuguRozeti = rozetKur(null);
