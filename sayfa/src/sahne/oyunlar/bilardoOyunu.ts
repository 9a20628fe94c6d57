// One billiards table as a game runs it: solo play, or a match over the table link where every
// client replays the same shots and only the shooter judges its own. No drawing here.
import { beyaziGeriKoy, hepsiDurgun, ilerlet, kalanToplar, konumlariOku, konumlariYaz, vur, yeniDizilis, type Top } from './bilardoFizik';
import { atisiDegerlendir, macSonucu, mesajdanMasa, mesajSec, mesajYap, rekorGuncelle, soloDinlenince, uygulanmali, type BilardoMesaji } from './bilardoMaci';
import { oturmaDuzeni, type Oturma } from './masaBaglantisi';
import type { MasaBaglantisi } from './masaKanali';
import { bantSesi, cepSesi, istakaSesi, topTiki, type Parca } from './oyunSesleri';

export interface BilardoMaci {
  id: string;
  s: number;
  skor: [number, number];
  sira: number;
  benimSiram: number;
  adlar: [string, string];
}

export interface BilardoSonu {
  baslik: string;
  satirlar: string[];
}

export class BilardoOyunu {
  toplar: Top[] = yeniDizilis();
  vurus = 0;
  faul = 0;
  mac: BilardoMaci | null = null;
  oturma: Oturma | null = null;
  /** The last line to show ("… ile maç başladı.", fouls). */
  duyuru = { metin: '', no: 0 };
  son: BilardoSonu | null = null;
  private birikim = 0;
  private soloAtis = false;
  private sonMesaj: BilardoMesaji | null = null;
  private uygulanan: { s: number; atisli: boolean } | null = null;
  private bekleyen: { atan: number; onceki: number } | null = null;

  constructor(
    private readonly baglanti: MasaBaglantisi | null,
    public rekor: number | null = null,
    private readonly ses: (p: Parca[]) => void = () => undefined,
    /** A cleared solo table: the shot count and whether it set the record. */
    private readonly temizlendi: (vurus: number, yeniRekor: boolean) => void = () => undefined,
  ) {}

  /** Takes the seat: the empty payload until there is something to say. */
  otur(): void {
    this.baglanti?.yaz({});
  }

  get durgun(): boolean {
    return hepsiDurgun(this.toplar);
  }

  get izleyici(): boolean {
    return !!this.mac && this.mac.benimSiram < 0;
  }

  /** Whether the local player may aim and shoot now. */
  get sirasi(): boolean {
    if (!this.durgun || kalanToplar(this.toplar) === 0 || this.son) return false;
    if (!this.mac) return true;
    return !this.bekleyen && this.mac.sira === this.mac.benimSiram;
  }

  yeniMasa(): void {
    if (this.mac) return;
    this.toplar = yeniDizilis();
    Object.assign(this, { vurus: 0, faul: 0, birikim: 0, soloAtis: false, son: null });
  }

  /** Whose shot is rolling, or -1. */
  get atan(): number {
    return this.bekleyen?.atan ?? -1;
  }

  private duyur(metin: string): void {
    this.duyuru = { metin, no: this.duyuru.no + 1 };
  }

  kapat(): void {
    this.baglanti?.yaz(null);
  }

  /** One frame of `kare` seconds. */
  kare(kare: number): void {
    if (this.baglanti) this.masayiOku(this.baglanti);
    if (!this.durgun) {
      const r = ilerlet(this.toplar, this.birikim, kare);
      this.birikim = r.birikim;
      if (r.sonuc.carpisma) this.ses(topTiki(r.sonuc.carpisma));
      if (r.sonuc.bant) this.ses(bantSesi(r.sonuc.bant));
      if (r.sonuc.cebeGiren.length) this.ses(cepSesi());
      if (!this.durgun) return;
    }
    if (this.mac) this.macDinlenince(this.mac);
    else if (this.soloAtis) this.soloDinlenince();
  }

  /** A release at `aci` with power `g`: false when nothing was shot. */
  atis(aci: number, g: number): boolean {
    if (!this.sirasi) return false;
    const deneme = this.toplar.map((t) => ({ ...t }));
    if (!vur(deneme, aci, g)) return false;
    this.ses(istakaSesi(g));
    if (!this.mac) {
      this.toplar = deneme;
      this.vurus += 1;
      this.soloAtis = true;
      return true;
    }
    const m = this.mac;
    this.yayinla(mesajYap(m.id, m.s + 1, konumlariYaz(this.toplar), m.skor, m.benimSiram, [aci, g]));
    return true;
  }

  private yayinla(mesaj: BilardoMesaji): void {
    this.sonMesaj = mesaj;
    this.baglanti?.yaz(mesaj);
    this.uygula(mesaj);
  }

  private masayiOku(b: MasaBaglantisi): void {
    const digerleri = b.masadakiler();
    const oturma = oturmaDuzeni({ uid: b.benUid, ad: b.benAd, kat: b.kat }, digerleri);
    this.oturma = oturma;
    const eskiId = this.mac?.id ?? '';
    if (oturma.macId !== eskiId) {
      if (oturma.macId) this.macBaslat(oturma);
      else {
        this.mac = null;
        this.bekleyen = null;
        this.son = null;
        this.duyur('Rakibin masadan kalktı; tek başına devam.');
      }
    }
    const m = this.mac;
    if (!m) return;
    const secilen = mesajSec([this.sonMesaj, ...digerleri.map((d) => d.paket.yuk)], m.id);
    if (secilen && uygulanmali(secilen, this.uygulanan, !!this.bekleyen)) this.uygula(secilen);
  }

  private macBaslat(o: Oturma): void {
    const [a, b] = o.oyuncular;
    this.mac = { id: o.macId, s: 0, skor: [0, 0], sira: 0, benimSiram: o.benimSiram, adlar: [a.ad || 'Rakip', b.ad || 'Rakip'] };
    this.toplar = konumlariOku(konumlariYaz(yeniDizilis())) ?? yeniDizilis();
    this.uygulanan = { s: 0, atisli: false };
    this.bekleyen = null;
    this.son = null;
    this.birikim = 0;
    const rakip = o.benimSiram === 0 ? b : a;
    this.duyur(o.benimSiram < 0 ? '' : `${rakip.ad || 'Rakip'} ile maç başladı.`);
  }

  private uygula(mesaj: BilardoMesaji): void {
    const m = this.mac;
    const once = konumlariOku(mesaj.t);
    const toplar = mesajdanMasa(mesaj);
    if (!m || !once || !toplar) return;
    if (mesaj.a && mesaj.r !== m.benimSiram) this.ses(istakaSesi(mesaj.a[1]));
    this.toplar = toplar;
    this.birikim = 0;
    m.s = mesaj.s;
    m.skor = [mesaj.k[0], mesaj.k[1]];
    m.sira = mesaj.r;
    this.uygulanan = { s: mesaj.s, atisli: !!mesaj.a };
    this.bekleyen = mesaj.a ? { atan: mesaj.r, onceki: kalanToplar(once) } : null;
  }

  private macDinlenince(m: BilardoMaci): void {
    const p = this.bekleyen;
    if (p && p.atan === m.benimSiram) {
      const karar = atisiDegerlendir(p.atan, p.onceki, this.toplar, m.skor);
      // The cue ball goes back before the positions are written: a text without it is unreadable.
      if (karar.faul) {
        beyaziGeriKoy(this.toplar);
        this.duyur('Faul: beyaz cebe girdi, sıra geçti.');
      }
      this.yayinla(mesajYap(m.id, m.s + 1, konumlariYaz(this.toplar), karar.skor, karar.sira));
    }
    if (!this.bekleyen && kalanToplar(this.toplar) === 0 && !this.son) this.son = this.macSonu(m);
  }

  private macSonu(m: BilardoMaci): BilardoSonu {
    const [a, b] = m.adlar;
    const sonuc = macSonucu(m.skor, m.benimSiram);
    const kazanan = m.skor[0] > m.skor[1] ? a : b;
    const baslik = sonuc === 'berabere' ? 'Berabere!' : sonuc === 'kazandin' ? 'Kazandın!' : `${kazanan} Kazandı`;
    return { baslik, satirlar: [`${a} ${m.skor[0]} – ${m.skor[1]} ${b}`, 'Yeni maç için ikiniz de masadan kalkıp yeniden oturun.'] };
  }

  private soloDinlenince(): void {
    this.soloAtis = false;
    const d = { toplar: this.toplar, vurus: this.vurus, faul: this.faul };
    const { faul, temiz } = soloDinlenince(d);
    this.vurus = d.vurus;
    this.faul = d.faul;
    if (faul) this.duyur('Faul: beyaz cebe girdi, +1 vuruş.');
    if (!temiz) return;
    const r = rekorGuncelle(this.rekor, this.vurus);
    this.rekor = r.rekor;
    this.temizlendi(this.vurus, r.yeni);
    this.son = { baslik: 'Masa Temiz!', satirlar: [`${this.vurus} vuruşta bitirdin${r.yeni ? ' · yeni rekor!' : ''}`] };
  }

  /** The table's state as one text, to compare clients. */
  ozet(): string {
    const m = this.mac;
    return `${konumlariYaz(this.toplar)}|${m ? `${m.s}|${m.skor.join('-')}|${m.sira}` : `solo|${this.vurus}`}`;
  }
}
