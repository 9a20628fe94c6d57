// The community screen: its channel rows in display order, the selection that stays on the
// same channel across redraws, and what confirming or listening to a row does.
import type { EkranOrtami } from './ekranOrtami';

type K = Record<string, unknown>;
export interface KanalSatiri { id: string; ad: string; tur: 'text' | 'voice'; kisiler: K[]; dinleyici: number; baslik: string | null }

export interface ToplulukOrtami extends EkranOrtami {
  topluluk(id: string): K | null; // from the data record
  bagliOda(): string | null; // the connected room
  ac(): void;
  kapat(): void;
  kapatHepsi(): void;
  ciz(): void;
  odaAc(id: string, bekle: boolean): void;
  sohbetAc(id: string, ad: string, renk: [string, string]): void;
}

export function kanalSatirlari(t: K | null): KanalSatiri[] {
  const obekler = t && Array.isArray(t.obekler) ? (t.obekler as K[]) : [];
  return obekler.flatMap((o) =>
    (Array.isArray(o.kanallar) ? (o.kanallar as K[]) : [])
      .filter((k) => typeof k.id === 'string' && (k.tur === 'text' || k.tur === 'voice'))
      .map((k) => ({
        id: k.id as string, ad: typeof k.ad === 'string' ? k.ad : '', tur: k.tur as 'text' | 'voice',
        kisiler: Array.isArray(k.kisiler) ? (k.kisiler as K[]) : [], dinleyici: typeof k.dinleyici === 'number' ? k.dinleyici : 0,
        baslik: typeof o.baslik === 'string' ? o.baslik : null,
      })),
  );
}

export class ToplulukEkrani {
  tkId: string | null = null;
  tkSecim = 0;
  tkSatirlar: KanalSatiri[] = [];

  constructor(private o: ToplulukOrtami) {}

  ac(id: string): void {
    if (!this.o.topluluk(id)) return this.o.bildir('Topluluk bulunamadı');
    if (id !== this.tkId) this.tkSecim = 0;
    this.tkId = id;
    this.tkSatirlar = [];
    this.yenile();
    this.o.ac();
  }

  // After every data record while open: the selection follows its channel id.
  yenile(): boolean {
    const t = this.tkId ? this.o.topluluk(this.tkId) : null;
    if (!t) {
      this.o.kapatHepsi();
      this.o.bildir('Bu topluluğa artık erişimin yok');
      return false;
    }
    const onceki = this.tkSatirlar[this.tkSecim]?.id;
    this.tkSatirlar = kanalSatirlari(t);
    const i = this.tkSatirlar.findIndex((s) => s.id === onceki);
    this.tkSecim = i >= 0 ? i : Math.min(this.tkSecim, Math.max(0, this.tkSatirlar.length - 1));
    this.o.ciz();
    return true;
  }

  satir(): KanalSatiri | undefined {
    return this.tkSatirlar[this.tkSecim];
  }

  komut(k: string): void {
    if (k === 'B') return this.o.kapat();
    if (k === 'yukari' || k === 'asagi') {
      const j = this.tkSecim + (k === 'asagi' ? 1 : -1);
      if (j < 0 || j >= this.tkSatirlar.length) return this.o.carp();
      this.tkSecim = j;
      this.o.tik(740);
      return this.o.ciz();
    }
    if (k === 'A') return this.onayla();
    if (k === 'X') return this.dinle();
    this.o.carp();
  }

  onayla(): void {
    const s = this.satir();
    if (!s) return this.o.carp();
    if (s.tur === 'voice') {
      if (this.o.bagliOda() === s.id) return this.o.odaAc(s.id, false);
      this.o.akor();
      this.o.post('sahne-eylem', { tur: 'katil', id: s.id, dinleyici: false });
      this.o.titret(0.7, 90);
      return this.o.odaAc(s.id, true);
    }
    const t = this.o.topluluk(this.tkId!);
    const renk = Array.isArray(t?.renk) ? (t.renk as [string, string]) : (['#f5a524', '#7a2e12'] as [string, string]);
    this.o.sohbetAc(s.id, `#${s.ad}`, renk);
  }

  dinle(): void {
    const s = this.satir();
    if (!s || s.tur !== 'voice' || this.o.bagliOda() === s.id) return this.o.carp();
    this.o.post('sahne-eylem', { tur: 'katil', id: s.id, dinleyici: true });
    this.o.tik(440);
    this.o.odaAc(s.id, true);
  }

  // A click on a row confirms it when selected, else selects it.
  tikla(i: number): void {
    if (i === this.tkSecim) return this.onayla();
    this.tkSecim = i;
    this.o.tik(740);
    this.o.ciz();
  }
}
