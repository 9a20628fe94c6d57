// What confirming or listening to a card does: join or return to a room, open a community or a
// friend's chat, play or stop a track, and the discover card's two-press join.
import type { Arkadas, Kesif, Parca } from '../mod/veriKaydi';
import type { EkranOrtami } from './ekranOrtami';
import type { KartTuru, Oge } from './raflar';

export interface Oynatici {
  oynat(adres: string): Promise<void>;
  durdur(): void;
}

export interface KartEylemOrtami extends EkranOrtami {
  akorTon(ton: string | null): void;
  odaBagli(id: string): boolean;
  odaAc(id: string, bekle: boolean): void;
  toplulukAc(id: string): void;
  sohbetAc(a: Arkadas): void;
  oynatici: Oynatici;
  yenile(): void; // hero and page detail
  hizlan(ek: number): void; // the record's spin boost
}

export class KartEylemleri {
  calanId: string | null = null;
  topluOnay: string | null = null;
  bekleyenTopluluk: string | null = null;

  constructor(private o: KartEylemOrtami) {}

  // True when the confirmation went through; a missing card bumps.
  onayla(tur: KartTuru | undefined, oge: Oge | null): boolean {
    const o = this.o;
    if (!tur || !oge) {
      o.carp();
      return false;
    }
    let gecti = true;
    if (tur === 'oda') {
      if (o.odaBagli(oge.id)) o.odaAc(oge.id, false);
      else {
        o.akorTon((oge as { ton?: string | null }).ton ?? null);
        o.post('sahne-eylem', { tur: 'katil', id: oge.id, dinleyici: false });
        o.odaAc(oge.id, true);
      }
    } else if (tur === 'topluluk') o.toplulukAc(oge.id);
    else if (tur === 'parca') gecti = this.parca(oge as Parca);
    else if (tur === 'arkadas') o.sohbetAc(oge as Arkadas);
    else gecti = this.kesfet(oge as Kesif);
    if (gecti) {
      o.hizlan(3);
      o.titret(0.7, 90);
    }
    return gecti;
  }

  // Listening: only rooms the user is not in.
  dinle(tur: KartTuru | undefined, oge: Oge | null): void {
    const o = this.o;
    if (tur !== 'oda' || !oge || o.odaBagli(oge.id)) return o.carp();
    o.post('sahne-eylem', { tur: 'katil', id: oge.id, dinleyici: true });
    o.tik(440);
    o.titret(0.3, 40);
    o.odaAc(oge.id, true);
  }

  // Another card chosen: the discover join starts over.
  secimDegisti(): void {
    this.topluOnay = null;
  }

  private parca(p: Parca): boolean {
    const o = this.o;
    if (!p.ses) {
      o.carp();
      o.bildir('Bu parçanın ses dosyası yok');
      return false;
    }
    if (this.calanId === p.id) {
      o.oynatici.durdur();
      this.calanId = null;
      o.bildir('Durduruldu');
    } else {
      this.calanId = p.id;
      o.bildir(`${p.ad} çalıyor`);
      o.oynatici.oynat(p.ses).catch(() => this.calmadi());
    }
    o.yenile();
    return true;
  }

  // The player's end, or a failure while a track is marked playing.
  bitti(hata: boolean): void {
    if (this.calanId === null) return;
    this.calanId = null;
    if (hata) this.o.bildir('Parça çalınamadı');
    this.o.yenile();
  }

  private calmadi(): void {
    this.bitti(true);
  }

  private kesfet(k: Kesif): boolean {
    const o = this.o;
    if (this.topluOnay !== k.id) {
      this.topluOnay = k.id;
      o.bildir('Katılmak için tekrar bas');
      o.yenile();
      return false;
    }
    this.topluOnay = null;
    this.bekleyenTopluluk = k.id;
    o.bildir(`${k.ad} topluluğuna katılınıyor…`);
    o.post('sahne-eylem', { tur: 'topluluk', id: k.id });
    o.yenile();
    return true;
  }

  // After a data record: the pending join is done once the community is the user's.
  katilimTamam(topluluklar: { id: string }[]): string | null {
    const id = this.bekleyenTopluluk;
    if (!id || !topluluklar.some((t) => t.id === id)) return null;
    this.bekleyenTopluluk = null;
    return id;
  }
}
