// The room's two-second measurement tick: every peer's measurement goes to the findings, the
// visit's summary and the views; every 15th tick writes the latency line, and a peer's findings
// are logged when they change. The summary goes up every ten minutes and once at the end.
import type { EsDurumu } from '../ses/udpTasiyici';
import { udpOlcumu } from './gecikmePaneli';
import type { GecikmeDokumu } from './gecikmeDokumu';
import { gecikmeGunlukSatiri } from './gecikmeDokumu';
import { GONDERME_ARASI_MS, OzetToplayici, type OzetBilgisi, type OzetGonderici } from './olcumOzeti';
import { bulguGunlukMetni, Teshis, type EsOlcumu, type EsSonucu, type UdpDurumu } from './teshis';

export const GUNLUK_TIKI = 15;
const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : 0);

// A peer not heard over UDP is measured over WebRTC, when it is.
export function teshisGirdisi(
  kayitlar: Record<string, EsDurumu | undefined>,
  webrtc: (id: string) => EsOlcumu | null = () => null,
): { olcumler: Record<string, EsOlcumu>; durumlar: UdpDurumu[] } {
  const olcumler: Record<string, EsOlcumu> = {};
  const durumlar: UdpDurumu[] = [];
  for (const [id, r] of Object.entries(kayitlar)) {
    const o = (r ? udpOlcumu(r) : null) ?? webrtc(id);
    if (o) olcumler[id] = o;
    if (!r) continue;
    durumlar.push({ kimlik: id, aktarici: typeof r.aktarici === 'string' ? r.aktarici : null, alinan: sayi(r.alinan), sessizlik_ms: sayi(r.sessizlik_ms) });
  }
  return { olcumler, durumlar };
}

export interface TikGirdisi {
  esler: readonly string[];
  durum(id: string): EsDurumu | undefined;
  // the peer's measurement over WebRTC (with the per-path round trips when heard over UDP)
  webrtc(id: string): EsOlcumu | null;
  alt(id: string): Record<string, number> | undefined;
  susturulanlar: ReadonlySet<string>;
  ad(id: string): string;
  dokum(id: string, o: EsOlcumu): GecikmeDokumu | null;
}

export class OdaTeshisTiki {
  private readonly teshis = new Teshis();
  readonly toplayici: OzetToplayici;
  private tikler = 0;
  private imzalar = new Map<string, string>();
  private zamanlayici: ReturnType<typeof setInterval> | null = null;
  sonuclar: Record<string, EsSonucu> = {};

  constructor(
    bilgi: OzetBilgisi,
    private readonly log: (satir: string) => void,
    // the uploader and the own published relay measurement; without one nothing goes up
    private readonly gonderim: { gonderici: OzetGonderici; sunucuRtt(): Record<string, number> } | null = null,
    private readonly simdi: () => number = Date.now,
  ) {
    this.toplayici = new OzetToplayici(bilgi, simdi());
    if (!gonderim) return;
    void gonderim.gonderici.jetonYenile().catch(() => undefined);
    this.zamanlayici = setInterval(() => void this.gonder(false), GONDERME_ARASI_MS);
  }

  private gonder(ayrilirken: boolean): Promise<boolean> {
    if (!this.gonderim) return Promise.resolve(false);
    return this.gonderim.gonderici.gonder(this.ozet(this.simdi()), this.gonderim.sunucuRtt(), ayrilirken);
  }

  // The visit ends: the timer stops and the summary goes up once more.
  bitir(): Promise<boolean> {
    if (this.zamanlayici) clearInterval(this.zamanlayici);
    this.zamanlayici = null;
    return this.gonder(true);
  }

  tik(simdi: number, g: TikGirdisi): Record<string, EsSonucu> {
    const { olcumler, durumlar } = teshisGirdisi(Object.fromEntries(g.esler.map((id) => [id, g.durum(id)])), g.webrtc);
    for (const [id, o] of Object.entries(olcumler)) {
      const alt = o.yol === 'udp' ? g.alt(id) : undefined;
      if (alt) olcumler[id] = { ...o, alt };
    }
    const dokumler = Object.fromEntries(Object.entries(olcumler).map(([id, o]) => [id, g.dokum(id, o)]));
    const udpBeklenenler = new Set(durumlar.map((d) => d.kimlik));
    this.teshis.durumEkle(simdi, durumlar, g.susturulanlar);
    this.teshis.olcumEkle(simdi, olcumler, { esler: g.esler, susturulanlar: g.susturulanlar, udpBeklenenler });
    this.toplayici.tikEkle(olcumler, dokumler, udpBeklenenler);
    this.sonuclar = this.teshis.sonuclar(simdi, durumlar.length > 0);
    if (++this.tikler % GUNLUK_TIKI === 0 && Object.keys(olcumler).length) this.log(gecikmeGunlukSatiri(olcumler, dokumler));
    for (const [id, s] of Object.entries(this.sonuclar)) {
      const imza = JSON.stringify([s.bulgular.map((b) => b.tur), s.udp?.durum ?? null, s.temizNotu]);
      if (this.imzalar.get(id) === imza) continue;
      this.imzalar.set(id, imza);
      this.log('>>> [teshis] ' + bulguGunlukMetni(id, g.ad(id), s));
    }
    for (const id of [...this.imzalar.keys()]) if (!(id in this.sonuclar)) this.imzalar.delete(id);
    return this.sonuclar;
  }

  ozet(simdi: number): Record<string, unknown> | null {
    return this.toplayici.ozet(simdi, this.teshis.sayaclar());
  }
}
