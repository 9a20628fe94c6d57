// The visit's measurements while connected: levels and clipping for the views, the WebRTC
// buffer targets, per-peer measurements, the findings and the connection summary, the own
// input and output delays, and the round trip the page is told about.
import { BACKEND_KEY } from '../ses/monitor';
import { readOpusPtime } from '../ses/opus';
import type { EsDurumu } from '../ses/udpTasiyici';
import { JITTER_ANAHTARI } from '../ses/sesTercihleri';
import { udpOlcumu } from './gecikmePaneli';
import { gecikmeDokumu } from './gecikmeDokumu';
import { OdaTeshisTiki } from './odaTeshisTiki';
import { odaGidisDonusu } from './odaGirdileri';
import type { OzetGonderici } from './olcumOzeti';
import type { EsOlcumu, EsSonucu } from './teshis';
import { siteBulucu, webrtcOlcumu, type TamponSayaci } from './webrtcOlcumu';
import { yolOlcumu } from './yankiBaglantisi';
import {
  GECIKME_ARALIGI_MS,
  gecikmeYayini,
  kendiGecikmesi,
  jitterEkle,
  JITTER_DEGISTI_OLAYI,
  KirpmaIsaretleri,
  seviyeAraligi,
  seviyelerDegisti,
  TAMPON_ARALIGI_MS,
  TAMPON_OTOMATIK,
  tamponDegisir,
  tamponHedefi,
  tamponKipi,
  tepedenSeviye,
  yerelSeviyeDegisti,
} from './odaOlcumleri';
import type { OdaDurumu } from './odaTurleri';
import type { OdaCekirdegi, Ziyaret } from './odaZiyareti';

const GIDIS_DONUS_ARALIGI_MS = 5000;

export interface OlcumOrtami extends Omit<OdaCekirdegi, 'z'> {
  z: Ziyaret;
  ozetGonderici: OzetGonderici | null;
  // peers the user muted locally (their findings say so)
  susturulanlar(): Set<string>;
  esYayini(id: string): Record<string, unknown>;
}

export class OlcumDongusu {
  private readonly jitterler = new Map<string, number[]>();
  private readonly tamponlar = new Map<string, number>();
  private readonly webrtcOlcumleri = new Map<string, EsOlcumu>();
  private readonly webrtcSayaclari = new Map<string, TamponSayaci>();
  private readonly webrtcAltlari = new Map<string, Record<string, number>>();
  private readonly kirpma = new KirpmaIsaretleri();
  private olcumTiki = 0;
  private teshisTiki: OdaTeshisTiki | null = null;
  private gecikmeImzasi = '';

  constructor(private readonly a: OlcumOrtami) {}

  baslat(): void {
    const { o, z } = this.a;
    this.tekrarla(() => this.seviyeleriOku(), seviyeAraligi(o.performanceOptimized === true));
    this.tekrarla(() => this.tamponlariAyarla(), TAMPON_ARALIGI_MS);
    this.tekrarla(() => this.esleriOlc(), TAMPON_ARALIGI_MS);
    this.ozetiBaslat();
    this.tekrarla(() => this.gecikmeParcalari(), GECIKME_ARALIGI_MS);
    if (o.gecikmeBildir) this.tekrarla(() => this.gidisDonusuBildir(), GIDIS_DONUS_ARALIGI_MS);
    if (typeof window !== 'undefined') {
      const degisti = () => void this.tamponlariAyarla(true);
      window.addEventListener(JITTER_DEGISTI_OLAYI, degisti);
      z.birakilacaklar.push(() => window.removeEventListener(JITTER_DEGISTI_OLAYI, degisti));
    }
  }

  // The summary's last upload.
  bitir(): void {
    void this.teshisTiki?.bitir();
    this.teshisTiki = null;
  }

  esiUnut(id: string): void {
    this.jitterler.delete(id);
    this.tamponlar.delete(id);
    for (const m of [this.webrtcOlcumleri, this.webrtcSayaclari, this.webrtcAltlari]) m.delete(id);
  }

  private tekrarla(f: () => void | Promise<void>, ms: number): void {
    const { z } = this.a;
    const tur = async () => {
      if (z.bitti || !this.a.durum().isConnected) return;
      await f();
      z.zamanla(() => void tur(), ms);
    };
    z.zamanla(() => void tur(), ms);
  }

  private async gidisDonusuBildir(): Promise<void> {
    const ilk = this.a.z.ag.baglantilar.values().next().value;
    const webrtc = ilk ? await yolOlcumu(ilk.pc, () => null).catch(() => null) : null;
    const ms = odaGidisDonusu(webrtc ? webrtc.rttMs : null, Object.values(this.a.z.udpDurumlari));
    if (ms !== null && this.a.durum().isConnected) this.a.o.gecikmeBildir?.(ms);
  }

  private seviyeleriOku(): void {
    const { z } = this.a;
    const d = this.a.durum();
    const g = z.graf;
    const simdi = this.a.simdi();
    const yerel = d.isMuted ? 0 : (g?.localLevel?.() ?? 0);
    const degisim: Partial<OdaDurumu> = {};
    if (yerelSeviyeDegisti(d.localVolume, yerel)) degisim.localVolume = yerel;
    const esler: Record<string, number> = { ...(g?.peerLevels?.() ?? {}) };
    for (const id of z.tasiyiciEsleri) esler[id] = d.isDeafened ? 0 : tepedenSeviye(z.udpSeviyeleri[id] ?? 0);
    if (seviyelerDegisti(d.peerVolumes, esler)) degisim.peerVolumes = esler;
    if (!d.isMuted && g?.localClip?.()) this.kirpma.isaretle('ben', simdi);
    for (const id of g?.peerClips?.() ?? []) this.kirpma.isaretle(id, simdi);
    const kirpanlar = this.kirpma.aktif(simdi);
    if (kirpanlar.join() !== d.kirpanlar.join()) degisim.kirpanlar = kirpanlar;
    if (Object.keys(degisim).length) this.a.yay(degisim);
  }

  // The own input and output delays; the input part and the packet length go to the own record,
  // so the others can explain their latency.
  private async gecikmeParcalari(): Promise<void> {
    const { o, z } = this.a;
    let k: ReturnType<typeof kendiGecikmesi> = { giris: null, cikis: null };
    if (z.tasiyiciTuru === 'motor') {
      const m = await o.motorGecikmesi?.().catch(() => null);
      if (m) k = kendiGecikmesi({ yol: 'motor', ...m });
    } else {
      const t = z.graf?.tekYonGecikme?.();
      if (t) k = kendiGecikmesi({ yol: 'tarayici', girisMs: t.girisMs, cikisMs: t.cikisMs, hiz: t.hiz ?? 0 });
    }
    if (JSON.stringify(k) !== JSON.stringify(this.a.durum().kendiGecikmesi)) this.a.yay({ kendiGecikmesi: k });
    const alanlar = gecikmeYayini(k.giris, readOpusPtime((x) => o.depo.oku(x)));
    const imza = JSON.stringify(alanlar);
    if (imza === this.gecikmeImzasi) return;
    this.gecikmeImzasi = imza;
    const yaz = (son: boolean) =>
      z.zamanla(async () => {
        if (z.bitti || imza !== this.gecikmeImzasi || !z.kendiKaydim) return;
        try {
          await this.a.odaRef(`voice_peers/${this.a.peerId}`).update(alanlar);
          Object.assign(z.kendiKaydim, alanlar);
        } catch (e) {
          if (son) this.a.log('>>> [gecikme] giris tarafi yayinlanamadi (Firebase kurali?):', e);
          else yaz(true);
        }
      }, son ? 5000 : 2000);
    yaz(false);
  }

  // Every 2 s each WebRTC peer's receivers get a buffer target from its recent jitter; a manual
  // target goes to all receivers at once.
  private async tamponlariAyarla(hemen = false): Promise<void> {
    const { o, z } = this.a;
    const kip = tamponKipi(o.depo.oku(JITTER_ANAHTARI), o.depo.oku(TAMPON_OTOMATIK));
    for (const [id, b] of z.ag.baglantilar) {
      const alicilar = b.pc.getReceivers().filter((r) => r.track?.kind === 'audio');
      let hedef: number | null = null;
      if (kip.tur === 'elle') hedef = kip.ms;
      else if (kip.tur === 'otomatik' && !hemen) {
        const rapor = await b.pc.getStats().catch(() => null);
        rapor?.forEach((x: { type?: string; kind?: string; jitter?: number }) => {
          if (x.type === 'inbound-rtp' && x.kind === 'audio' && typeof x.jitter === 'number')
            this.jitterler.set(id, jitterEkle(this.jitterler.get(id) ?? [], x.jitter * 1000));
        });
        hedef = tamponHedefi(this.jitterler.get(id) ?? []);
      }
      if (hedef === null || (kip.tur === 'otomatik' && !tamponDegisir(hedef, this.tamponlar.get(id)))) continue;
      if (kip.tur === 'elle' && this.tamponlar.get(id) === hedef) continue;
      for (const r of alicilar) (r as RTCRtpReceiver & { jitterBufferTarget?: number | null }).jitterBufferTarget = hedef;
      this.tamponlar.set(id, hedef);
    }
  }

  // Every 2 s each WebRTC peer's statistics become its measurement; for peers measured over UDP
  // they are read every fifth time only, for the per-path round trips.
  private async esleriOlc(): Promise<void> {
    const { o, z } = this.a;
    const tik = this.olcumTiki++;
    const siteBul = o.aktarmalar ? siteBulucu(o.aktarmalar.siteler) : () => null;
    for (const [id, b] of [...z.ag.baglantilar]) {
      const udp = udpOlcumu(z.udpDurumlari[id]) !== null;
      if (!b.pc || (udp && tik % 5 !== 0)) continue;
      const r = await b.pc.getStats().catch(() => null);
      if (!r || z.ag.baglantilar.get(id) !== b) continue;
      const { olcum, sayac } = webrtcOlcumu(r.values() as Iterable<Record<string, unknown>>, this.webrtcSayaclari.get(id), siteBul);
      if (udp) {
        this.webrtcOlcumleri.delete(id);
        if (olcum?.alt) this.webrtcAltlari.set(id, olcum.alt);
        continue;
      }
      if (sayac) this.webrtcSayaclari.set(id, sayac);
      if (olcum) this.webrtcOlcumleri.set(id, olcum);
      else this.webrtcOlcumleri.delete(id);
    }
    if (this.a.durum().isConnected) this.teshisTikla();
  }

  // The visit's connection summary: one collector per visit, uploaded every ten minutes and
  // once when leaving.
  private ozetiBaslat(): void {
    const { o, z } = this.a;
    const motor = z.tasiyiciTuru === 'motor';
    const bilgi = {
      platform: o.platform,
      ses: o.platform === 'vst' ? 'vst' : motor ? (o.depo.oku(BACKEND_KEY) === 'asio' ? 'motor-asio' : 'motor-wasapi') : 'tarayici',
      udp: !!z.tasiyici,
      surum: '',
    };
    void o.surum?.().then((s) => void (s && (bilgi.surum = s))).catch(() => undefined);
    const g = this.a.ozetGonderici;
    void this.teshisTiki?.bitir();
    this.teshisTiki = new OdaTeshisTiki(bilgi, (satir) => this.a.log(satir),
      g ? { gonderici: g, sunucuRtt: () => o.aktarmalar?.yayinlanacakOlcum() ?? {} } : null);
  }

  // The tick's measurements to the findings, the summary and the views.
  private teshisTikla(): void {
    const d = this.a.durum();
    this.teshisTiki?.tik(this.a.simdi(), {
      esler: d.peers.map((e) => e.id),
      durum: (id) => this.a.z.udpDurumlari[id],
      webrtc: (id) => this.webrtcOlcumuOku(id),
      alt: (id) => this.webrtcAltlari.get(id),
      susturulanlar: this.a.susturulanlar(),
      ad: (id) => d.peers.find((e) => e.id === id)?.userName ?? id,
      dokum: (id, x) => gecikmeDokumu(x, this.a.esYayini(id), this.a.durum().kendiGecikmesi.cikis),
    });
  }

  // The findings per peer of the last tick.
  get teshisSonuclari(): Record<string, EsSonucu> {
    return this.teshisTiki?.sonuclar ?? {};
  }

  udpDurumuOku(id: string): EsDurumu | undefined {
    return this.a.z.udpDurumlari[id];
  }

  webrtcOlcumuOku(id: string): EsOlcumu | null {
    return this.webrtcOlcumleri.get(id) ?? null;
  }

  // Over UDP when the engine has a measurement (with the per-path round trips of the WebRTC
  // connection), else over WebRTC.
  esOlcumu(id: string): EsOlcumu | null {
    const u = udpOlcumu(this.a.z.udpDurumlari[id]);
    const alt = this.webrtcAltlari.get(id);
    if (u) return alt ? { ...u, alt } : u;
    return this.webrtcOlcumuOku(id);
  }
}
