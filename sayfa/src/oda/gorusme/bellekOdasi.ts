// A lesson-call room in memory: the caller sets the participants and their rights and
// fires the room's events; publications, mutes and sent texts are recorded. The tests and
// the designers' preview page run the screens on it.
import type { GKatilimci, GOlay, GorusmeMedyaOdasi, GYayinSecenegi } from './gorusmeOdasi';

export function bellekKatilimci(kimlik: string, ad: string, rol: string | null, yayin = false): GKatilimci {
  return {
    kimlik,
    ad,
    metadata: rol ? JSON.stringify({ rol }) : '',
    yayinIzni: yayin,
    aboneIzni: true,
    mikrofon: true,
    kamera: false,
    konusuyor: false,
    kameraIzi: null,
    ekranIzi: null,
  };
}

export class BellekOdasi implements GorusmeMedyaOdasi {
  baglanti: { adres: string; bilet: string } | null = null;
  baglanHatasi: Error | null = null;
  aboneOlundu = 0;
  readonly yayinlar: { iz: MediaStreamTrack; s: GYayinSecenegi }[] = [];
  readonly susturmalar: [string, boolean][] = [];
  readonly gonderilen: { metin: string; konu: string; hedefler: string[] }[] = [];
  kisiler: GKatilimci[] = [];
  private dinleyiciler = new Set<(o: GOlay) => void>();

  constructor(public benim: GKatilimci) {}

  yay(o: GOlay): void {
    for (const d of [...this.dinleyiciler]) d(o);
  }
  // Changes the own record (role, rights) and tells the room.
  benDegisti(d: Partial<GKatilimci>): void {
    this.benim = { ...this.benim, ...d };
    this.yay({ tur: 'degisti' });
  }
  async baglan(adres: string, bilet: string): Promise<void> {
    if (this.baglanHatasi) throw this.baglanHatasi;
    this.baglanti = { adres, bilet };
  }
  async ayril(): Promise<void> {
    this.baglanti = null;
    this.yay({ tur: 'koptu', neden: 1 });
  }
  ben(): GKatilimci {
    return this.benim;
  }
  uzaklar(): GKatilimci[] {
    return this.kisiler;
  }
  dinle(f: (o: GOlay) => void): () => void {
    this.dinleyiciler.add(f);
    return () => this.dinleyiciler.delete(f);
  }
  herseyeAboneOl(): void {
    this.aboneOlundu++;
  }
  async metinGonder(metin: string, s: { konu: string; hedefler: string[] }): Promise<void> {
    this.gonderilen.push({ metin, ...s });
  }
  async yayinla(iz: MediaStreamTrack, s: GYayinSecenegi): Promise<void> {
    this.yayinlar.push({ iz, s });
  }
  async yayiniKaldir(iz: MediaStreamTrack): Promise<void> {
    const i = this.yayinlar.findIndex((y) => y.iz === iz);
    if (i >= 0) this.yayinlar.splice(i, 1);
  }
  async sustur(kaynak: 'microphone' | 'camera', evet: boolean): Promise<void> {
    this.susturmalar.push([kaynak, evet]);
  }
}
