// The main page's notification sender: decides whether an event becomes a card
// (and a sound), makes the card and sends it to the desktop notification window,
// or to the in-page stack on other hosts and as the fallback. Keeps the click
// actions of recent cards.
import type { AyarDeposu } from '../ortak/depo';
import { bildirimKarari, rahatsizEtmeyinMi, tercihleriOku } from './tercihler';
import type { BildirimKarti } from './yigin';

export interface BildirimIstegi {
  tur: string;
  baslik: string;
  baglam?: string;
  govde: string;
  avatar?: string;
  ac?: () => void;
  dnd?: boolean;
}

// The window event that carries a card to the in-page stack.
export const SAYFA_OLAYI = 'quvana-bildirim';
export const KARAKTER_OLAYI = 'quvana-karakter-duygu';
export const MESAJ_SESI = '/sfx/message.mp3';
export const ICERIKSIZ_GOVDE = 'Yeni bir mesajın var.';
export const SIP_ARALIGI_MS = 1500;
// A card's click action is kept this long beyond the card's own time on screen.
export const EYLEM_PAYI_SN = 60;

export interface GondericiOrtami {
  depo: AyarDeposu;
  // Desktop host: the shell's notification window; else null.
  invoke: ((komut: string, argumanlar: Record<string, unknown>) => Promise<unknown>) | null;
  simdi(): number;
  sesCal(adres: string, seviye: number): void;
  sip(): void;
  // The page: its events, its theme attributes, its visibility.
  pencere: Pick<Window, 'dispatchEvent'>;
  belge: Pick<Document, 'documentElement' | 'hidden' | 'hasFocus'> | null;
  gunluk(...parcalar: unknown[]): void;
}

function karakterOlayi(tur: string): string {
  if (tur === 'dm' || tur === 'grup') return 'mesajGeldi';
  if (tur === 'arkadas') return 'arkadasGeldi';
  return 'bildirim';
}

export class BildirimGondericisi {
  private sayac = 0;
  private sonSip = -Infinity;
  private readonly eylemler = new Map<string, () => void>();

  constructor(private readonly o: GondericiOrtami) {}

  kartKimligi(): string {
    return 'b' + Math.floor(this.o.simdi()).toString(36) + (this.sayac++).toString(36);
  }

  private dnd(istek?: { dnd?: boolean }): boolean {
    return typeof istek?.dnd === 'boolean' ? istek.dnd : rahatsizEtmeyinMi(this.o.depo);
  }

  private sayfayaVer(kart: BildirimKarti): void {
    this.o.pencere.dispatchEvent(new CustomEvent(SAYFA_OLAYI, { detail: kart }));
  }

  // True when a card was sent (to the window or the page), false when the preferences suppress it.
  gonder(istek: BildirimIstegi): boolean {
    try {
      this.o.pencere.dispatchEvent(
        new CustomEvent(KARAKTER_OLAYI, { detail: { olay: karakterOlayi(istek.tur), siddet: 1 } }),
      );
    } catch {
      // the character is optional
    }
    const t = tercihleriOku(this.o.depo);
    const karar = bildirimKarari(t, istek.tur, this.dnd(istek));
    if (karar.ses) {
      try {
        this.o.sesCal(MESAJ_SESI, 0.5);
      } catch {
        // a sound that cannot play is dropped
      }
    }
    if (!karar.goster) return false;

    const id = this.kartKimligi();
    if (istek.ac) {
      this.eylemler.set(id, istek.ac);
      setTimeout(() => this.eylemler.delete(id), (t.sureSn + EYLEM_PAYI_SN) * 1000);
    }
    const kok = this.o.belge?.documentElement;
    const tema = kok?.getAttribute('data-theme') ?? undefined;
    const zemin = kok?.getAttribute('data-zemin-aktif');
    const kart: BildirimKarti = {
      id,
      tur: istek.tur,
      baslik: istek.baslik,
      ...(istek.baglam ? { baglam: istek.baglam } : {}),
      govde: t.icerik ? istek.govde : ICERIKSIZ_GOVDE,
      ...(istek.avatar ? { avatar: istek.avatar } : {}),
      ...(tema ? { tema } : {}),
      siyahBeyaz: zemin != null && zemin !== 'tema' && zemin !== 'yok',
      sureSn: t.sureSn,
      zaman: this.o.simdi(),
    };

    const invoke = this.o.invoke;
    if (!invoke) {
      this.sayfayaVer(kart);
      return true;
    }
    invoke('bildirim_gonder', { bildirim: kart }).then(
      (pencerede) => {
        const b = this.o.belge;
        this.o.gunluk(
          `>>> [bildirim] ${istek.tur}: yol=${pencerede === true ? 'pencere' : 'sayfa'} gizli=${Boolean(b?.hidden)} odak=${Boolean(b?.hasFocus())}`,
        );
        if (pencerede !== true) this.sayfayaVer(kart);
      },
      (e) => {
        this.o.gunluk('>>> [bildirim] pencereye gonderilemedi:', e);
        this.sayfayaVer(kart);
      },
    );
    return true;
  }

  // The short sound of a group message whose channel is already on screen; at most one per 1.5 s.
  grupMesajSesi(): void {
    if (!bildirimKarari(tercihleriOku(this.o.depo), 'grup', this.dnd()).ses) return;
    const simdi = this.o.simdi();
    if (simdi - this.sonSip < SIP_ARALIGI_MS) return;
    this.sonSip = simdi;
    try {
      this.o.sip();
    } catch {
      // dropped
    }
  }

  // Runs the action stored with a card, once.
  tiklandi(id: string): void {
    const ac = this.eylemler.get(id);
    this.eylemler.delete(id);
    ac?.();
  }
}
