// The visit's UDP transport: choosing and subscribing to it, its peers, the engine joining or
// leaving mid-visit, and duplicate audio (a peer that hears us well over UDP gets our WebRTC
// copy silenced; when the transport's status stops, the copies come back).
import type { EsDurumu } from '../ses/udpTasiyici';
import type { OdaKarisimi } from './odaKarisimi';
import type { OdaKaydi } from './odaKaydi';
import { UDP_DURUM_ZAMAN_ASIMI_MS, kayitMi, udpBagliMi, udpEsi, udpYeterListesi, type Kayit } from './odaKurallari';
import type { OdaCekirdegi, Ziyaret } from './odaZiyareti';
import { tasiyiciSec } from './tasiyiciSecimi';

export interface TasiyiciOrtami extends OdaCekirdegi {
  digerleri(): string[];
  kayit(id: string): Kayit | null;
  dinleyici(): boolean;
  karisim: OdaKarisimi;
  kayitci: OdaKaydi;
  esleriYay(): void;
}

export class OdaTasiyicisi {
  constructor(private readonly a: TasiyiciOrtami) {}

  async kur(z: Ziyaret): Promise<void> {
    const s = await tasiyiciSec(this.a.o, (...a) => this.a.log(...a));
    if (z.bitti) return;
    z.gizli = s.gizli;
    const t = s.tasiyici;
    if (t) {
      z.tasiyici = t;
      z.tasiyiciTuru = s.tur;
      z.birakilacaklar.push(t.onUdpDurumu((e) => this.udpDurumu(e)));
      z.birakilacaklar.push(t.onSeviye((x) => (z.udpSeviyeleri = x)));
      // a transport whose status stops arriving gives the WebRTC copies back
      const denetim = setInterval(() => this.kopyalariDenetle(), 2000);
      z.birakilacaklar.push(() => clearInterval(denetim));
      await t.gonder(!(this.a.durum().isMuted || this.a.dinleyici()));
    }
    if (s.gunluk) this.a.log(s.gunluk);
  }

  // The transport's peers: the accepted ones with a usable address, minus those the stage plan
  // keeps off UDP.
  esleriKur(): void {
    const z = this.a.z();
    const t = z.tasiyici;
    if (!t || !this.a.durum().isConnected) return;
    const kendi = t.advertisedAddress;
    const disari = z.konser?.udpDisi() ?? new Set<string>();
    const esler = this.a.digerleri().filter((id) => !disari.has(id)).flatMap((id) => {
      const e = udpEsi(id, this.a.kayit(id)!, kayitMi(z.udpAdresleri[id]) ?? null, kendi);
      return e ? [e] : [];
    });
    const imza = JSON.stringify(esler);
    if (imza === z.tasiyiciImzasi) return;
    z.tasiyiciImzasi = imza;
    z.tasiyiciEsleri = new Set(esler.map((e) => e.kimlik));
    z.graf?.setUdpPeers(z.tasiyiciEsleri);
    void t.setPeers(esler).then(() => this.a.karisim.yenile(true));
  }

  // --- duplicate audio ------------------------------------------------------------------
  private udpDurumu(e: EsDurumu[]): void {
    const z = this.a.z();
    z.sonUdpDurumu = this.a.simdi();
    z.udpDurumlari = Object.fromEntries(e.filter((x) => typeof x.kimlik === 'string').map((x) => [x.kimlik!, x]));
    const durum = e.filter((x): x is EsDurumu & { kimlik: string; alinan: number } => typeof x.kimlik === 'string' && typeof x.alinan === 'number');
    const sessizler = new Set(this.a.digerleri().filter((id) => this.a.kayit(id)?.isMuted === true || this.a.kayit(id)?.dinleyici === true));
    const bagli = new Set(durum.filter((x) => udpBagliMi(x as never, sessizler.has(x.kimlik))).map((x) => x.kimlik));
    const degisti = bagli.size !== z.udpBagli.size || [...bagli].some((x) => !z.udpBagli.has(x));
    z.udpBagli = bagli;
    const liste = udpYeterListesi(this.a.simdi(), durum as never, z.ilkDuyulma, z.udpYeter, sessizler, new Set(this.a.karisim.model.telsizler()));
    this.udpYeterYaz(liste);
    if (degisti) this.a.esleriYay();
  }

  private udpYeterYaz(liste: string[]): void {
    if (liste.join() === this.a.z().udpYeter.join()) return;
    this.a.z().udpYeter = liste;
    this.a.log(`>>> [kopya] UDP'den yeterince duyduklarim: ${liste.length ? liste.join(', ') : 'yok'}`);
    void this.a.kayitci.guncelle({ udpYeter: liste.length ? Object.fromEntries(liste.map((x) => [x, 1])) : null });
  }

  // The other side hears us over UDP: our WebRTC audio to it goes quiet, else it comes back.
  kopyalariDenetle(): void {
    const z = this.a.z();
    if (z.tasiyici && z.sonUdpDurumu && this.a.simdi() - z.sonUdpDurumu > UDP_DURUM_ZAMAN_ASIMI_MS && z.udpYeter.length) {
      this.a.log(">>> [kopya] UDP durumu gelmiyor; WebRTC kopyalari geri isteniyor.");
      z.ilkDuyulma.clear();
      this.udpYeterYaz([]);
    }
    for (const [id, b] of z.ag.baglantilar) {
      const yeter = kayitMi(this.a.kayit(id)?.udpYeter);
      const sustur = !!yeter && yeter[this.a.peerId] === 1 && b.durum === 'connected';
      if (sustur === b.susturuldu || !b.sesGonderici) continue;
      b.susturuldu = sustur;
      b.sesGonderici.replaceTrack(sustur ? null : b.sesIzi).catch((e) => {
        this.a.log('>>> [kopya] iz degistirilemedi:', e);
        b.susturuldu = !sustur;
        z.zamanla(() => this.kopyalariDenetle(), 1000);
      });
    }
  }

  // --- the audio path switched while in the room ---
  async yukselt(): Promise<boolean> {
    const z = this.a.z();
    if (!this.a.durum().isConnected || z.tasiyici) return !!z.tasiyici;
    await this.kur(z);
    if (!z.tasiyici) return false;
    z.kendiKaydim = { ...z.kendiKaydim, ...(this.a.uid() ? { udp_ayri: 1, udp_ip: '0.0.0.0', udp_port: 9, udp_anahtar: 'ayri-dal', udp_tel: 3 } : {}) };
    await this.a.kayitci.yaz().catch((e) => this.a.log('>>> [motor-udp] kayit yazilamadi:', e));
    this.a.log('>>> [motor-udp] Ses Motoru sonradan acildi; ses artik dogrudan UDP ile (motor)');
    this.a.yay({ tasiyici: 'motor' });
    this.a.esleriYay();
    return true;
  }

  async birak(): Promise<void> {
    const z = this.a.z();
    const t = z.tasiyici;
    if (!t) return;
    z.tasiyici = null;
    await t.disconnectPeer();
    z.tasiyiciEsleri = new Set();
    z.tasiyiciImzasi = '';
    z.graf?.setUdpPeers([]);
    if (z.udpKaydim && z.oda) {
      await this.a.odaRef(`udp_adres/${this.a.peerId}`).remove().catch(() => undefined);
      z.udpKaydim = null;
      await this.a.kayitci.kopuncaKur().catch(() => undefined);
    }
    this.a.log('>>> [motor-udp] Ses Motoru kapandi; ses tarayici yoluna dondu');
    this.a.yay({ tasiyici: null });
    this.a.esleriYay();
  }
}
