// One voice room visit: the records in the tree database, joining and leaving, reconnection,
// the grace period of a vanished record, the take-over by a second device and duplicate-audio
// suppression. The visit's state is one `Ziyaret`, dropped whole on leaving; the transport
// choice, the WebRTC mesh, the measurements and the per-peer mix are their own pieces.
import type { Anlik, Ref } from '../arka/agac';
import type { EsDurumu } from '../ses/udpTasiyici';
import { EFEKT_OLAYI, efektleriOku } from '../ses/efektZinciri';
import { konserGirdileri } from './konserGirdileri';
import { katilimSesleri } from './katilimSesleri';
import { OdaCihazlari, secimler } from './odaCihazlari';
import { EkranSesleri } from './ekranSesleri';
import type { EsOlcumu, EsSonucu } from './teshis';
import { OLCUM_KAPALI_ANAHTARI, OzetGonderici } from './olcumOzeti';
import { izlenenEkranlar } from './izlenenEkranlar';
import { EsAgi, gelenIzTuru } from './esAgi';
import { OlcumDongusu } from './olcumDongusu';
import { OdaKarisimi } from './odaKarisimi';
import { Ziyaret, type OdaCekirdegi } from './odaZiyareti';
import { sadeceUdpYeterDegisti } from './kayitYollari';
import { OdaKaydi } from './odaKaydi';
import { OdaYayinlari } from './odaYayinlari';
import { OdaTasiyicisi } from './odaTasiyicisi';
import { konserKur } from './odaKonseri';
import { bos, type EkranSecimi, type OdaDurumu, type OdaOrtami } from './odaTurleri';
import {
  ASKI_MS,
  OZ_KONTROL_MS,
  esKimligiYap,
  fxHarfleri,
  kaldirmaKarari,
  katilimciKaydi,
  kayitMi,
  kisaKopma,
  odaEsi,
  uyeMi,
  type Kayit,
  type OdaBaglami,
} from './odaKurallari';

export type { EkranSecimi, OdaDurumu, OdaGrafi, OdaKullanicisi, OdaOrtami, OdaSesleri, YeniCihaz } from './odaTurleri';

export class SesOdasi {
  readonly peerId = esKimligiYap();
  private d: OdaDurumu;
  private dinleyiciler = new Set<(d: OdaDurumu) => void>();
  private deneme = 0;
  private z: Ziyaret;
  private baglam: OdaBaglami | null = null;
  private reddedilenler = new Set<string>();
  private dinleyici = false;
  private konserKanali_ = false;
  private readonly ozetGonderici: OzetGonderici | null = null;
  private readonly karisim: OdaKarisimi;
  private readonly kayitci: OdaKaydi;
  private readonly yayinlar: OdaYayinlari;
  private readonly tasiyici: OdaTasiyicisi;
  private readonly cihazlar: OdaCihazlari;
  readonly ekranSesleri: EkranSesleri;

  private readonly c: OdaCekirdegi;

  constructor(private readonly o: OdaOrtami) {
    this.c = {
      o: this.o,
      peerId: this.peerId,
      z: () => this.z,
      durum: () => this.d,
      yay: (d) => this.yay(d),
      log: (...a) => this.log(...a),
      simdi: () => this.simdi(),
      uid: () => this.uid,
      odaRef: (yol) => this.odaRef(yol),
    };
    if (o.kapi) this.ozetGonderici = new OzetGonderici(o.kapi, () => o.depo.oku(OLCUM_KAPALI_ANAHTARI) === '1');
    this.ekranSesleri = new EkranSesleri({
      depo: o.depo,
      izlenenler: () => izlenenEkranlar().birlesim,
      motorYakaliyor: () => !!this.z.ekran && (o.ekranMotorda?.() ?? false),
      log: (...a) => this.log(...a),
    });
    izlenenEkranlar().abone(() => this.ekranSesleri.uygula());
    this.d = { ...bos(), localPeerId: this.peerId, ...secimler(o.depo) };
    this.z = this.ziyaret(null, 'home');
    this.cihazlar = new OdaCihazlari({
      depo: o.depo,
      medya: () => o.medya?.() ?? null,
      graf: () => this.z.graf,
      kameraYenile: async () => {
        await this.toggleCamera(false);
        await this.toggleCamera(true);
      },
      yay: (d) => this.yay(d),
      log: (...a) => this.log(...a),
    });
    this.karisim = new OdaKarisimi({
      o,
      uid: () => this.uid,
      kayit: (id) => this.kayit(id),
      digerleri: () => this.digerleri(),
      sagir: () => this.d.isDeafened,
      graf: () => this.z.graf,
      tasiyici: () => this.z.tasiyici,
      tasiyicida: (id) => this.z.tasiyiciEsleri.has(id) || this.z.ag.baglantilar.has(id),
      simdi: () => this.simdi(),
      log: (...a) => this.log(...a),
      esleriYay: () => this.esleriYay(),
    });
    this.kayitci = new OdaKaydi({
      ...this.c,
      ozKontrolMs: () => this.sure.ozKontrol,
    });
    this.tasiyici = new OdaTasiyicisi({
      ...this.c,
      digerleri: () => this.digerleri(),
      kayit: (id) => this.kayit(id),
      dinleyici: () => this.dinleyici,
      karisim: this.karisim,
      kayitci: this.kayitci,
      esleriYay: () => this.esleriYay(),
    });
    this.yayinlar = new OdaYayinlari({
      ...this.c,
      guncelle: (alanlar) => this.kayitci.guncelle(alanlar),
      ekranSesleri: this.ekranSesleri,
    });
  }

  // A visit's state with its mesh and measurements.
  private ziyaret(oda: string | null, topluluk: string): Ziyaret {
    const ortak = this.c;
    return new Ziyaret(oda, topluluk, (z) => ({
      ag: new EsAgi({
        ...ortak,
        z,
        kayit: (id) => this.kayit(id),
        akisBekleme: this.sure.akisBekleme,
        durumDegisti: (bagli) => {
          if (bagli) this.tasiyici.kopyalariDenetle();
          this.esleriYay();
        },
        izGeldi: (id, e) => this.izGeldi(id, e),
      }),
      olcum: new OlcumDongusu({
        ...ortak,
        z,
        ozetGonderici: this.ozetGonderici,
        susturulanlar: () => this.karisim.susturulanlar(),
        esYayini: (id) => this.esYayini(id),
      }),
    }));
  }

  // --- state for the views ----------------------------------------------------------
  get durum(): OdaDurumu {
    return this.d;
  }
  abone(f: (d: OdaDurumu) => void): () => void {
    this.dinleyiciler.add(f);
    return () => this.dinleyiciler.delete(f);
  }
  private yay(degisim: Partial<OdaDurumu>): void {
    if (degisim.baglantiAsamasi !== undefined && degisim.baglantiAsamasi !== this.d.baglantiAsamasi) degisim.asamaZamani = this.simdi();
    this.d = { ...this.d, ...degisim };
    for (const f of [...this.dinleyiciler]) f(this.d);
  }
  private log(...a: unknown[]): void {
    (this.o.gunluk ?? console.log)(...a);
  }
  private simdi(): number {
    return this.o.saat ? this.o.saat() : Date.now();
  }
  private get sure() {
    return { aski: ASKI_MS, ozKontrol: OZ_KONTROL_MS, akisBekleme: 100, ...this.o.sureler };
  }
  private odaRef(yol = ''): Ref {
    return this.o.db.ref(`rooms/${this.z.oda}${yol ? '/' + yol : ''}`);
  }
  private get uid(): string | null {
    return this.o.kullanici().uid;
  }

  // --- joining ----------------------------------------------------------------------
  async connect(roomId: string, channelName = 'Bilinmeyen Kanal', communityId = 'home'): Promise<void> {
    if (this.z.oda === roomId && (this.d.isConnected || this.d.baglantiAsamasi)) return;
    if (this.z.oda) await this.disconnect();
    const no = ++this.deneme;
    const gecti = () => {
      if (no === this.deneme) return false;
      this.log('>>> Connection attempt superseded. Aborting.');
      return true;
    };
    const z = (this.z = this.ziyaret(roomId, communityId));
    this.yay({ baglantiAsamasi: 'oturum', connectedRoomId: null, channelName, ayriliyor: false });
    this.o.sesler?.yukle();
    const uid = this.uid;
    const grafSozu = this.o.grafAl?.().catch((e) => {
      this.log('>>> [ses] mikrofon acilamadi:', e);
      return null;
    });

    if (uid) {
      const bas = this.simdi();
      try {
        await this.kayitci.oturumYaz(uid, roomId, channelName, communityId);
      } catch (e) {
        this.log('>>> [ses] aktif ses oturumu yazilamadi:', e);
      }
      if (this.simdi() - bas > 1500) this.log(`>>> [ses] aktif oturum kaydi yavas: ${this.simdi() - bas} ms`);
      if (gecti()) return this.kayitci.geriAl(roomId);
      z.birakilacaklar.push(
        this.o.db.ref(`active_voice_sessions/${uid}`).on('value', (a) => {
          const v = kayitMi(a.val());
          if (v && v.peerId !== this.peerId && this.z === z) void this.atildi(roomId, channelName, communityId);
        }),
      );
      await this.kayitci.olcumYayinla(uid);
    }

    // the microphone, at most 8 seconds
    z.graf = (await Promise.race([grafSozu, new Promise<null>((ok) => z.zamanla(() => ok(null), 8000))])) ?? null;
    if (gecti()) return this.kayitci.geriAl(roomId);
    // with the microphone granted the lists carry names
    this.cihazlar.baslat();
    void this.cihazlar.yenile();

    await this.tasiyici.kur(z);
    if (gecti()) return this.kayitci.geriAl(roomId);

    z.kendiKaydim = katilimciKaydi({
      ...this.o.kullanici(),
      peerId: this.peerId,
      uid,
      isMuted: this.d.isMuted,
      isDeafened: this.d.isDeafened,
      dinleyici: this.dinleyici,
      platform: this.o.platform,
      webrtc: !!this.o.rtc,
      udp: !!z.tasiyici && !!uid,
      zaman: this.simdi(),
      fx: fxHarfleri(efektleriOku(this.o.depo)),
    });
    this.yay({ baglantiAsamasi: 'kanal' });
    try {
      await this.kayitci.yaz();
    } catch (e) {
      this.log('>>> [ses] oda kaydi yazilamadi:', e);
    }
    if (gecti()) return this.kayitci.geriAl(roomId);

    // addresses are read only while registered: a refused listener listens again after the rewrite
    const adresleriDinle = () => {
      z.birakilacaklar.push(
        this.odaRef('udp_adres').on(
          'value',
          (a) => {
            z.udpAdresleri = (kayitMi(a.val()) as Record<string, Kayit>) ?? {};
            for (const id of Object.keys(z.udpAdresleri)) z.udpGorulen.add(id);
            this.tasiyici.esleriKur();
          },
          (e) => {
            this.log('>>> [ses] udp_adres okunamadi; ses kaydi yeniden yazilinca tekrar dinlenecek:', e.message);
            z.dinleyemeyenler.push(adresleriDinle);
          },
        ),
      );
    };
    adresleriDinle();
    // the own effect letters follow the effect switches
    if (typeof window !== 'undefined') {
      const efektler = () => {
        const fx = fxHarfleri(efektleriOku(this.o.depo));
        if (this.z === z && z.kendiKaydim && z.kendiKaydim.fx !== fx) void this.kayitci.guncelle({ fx });
      };
      window.addEventListener(EFEKT_OLAYI, efektler);
      z.birakilacaklar.push(() => window.removeEventListener(EFEKT_OLAYI, efektler));
    }
    konserKur(z, {
      ...this.c,
      digerleri: () => this.digerleri(),
      kayit: (id) => this.kayit(id),
      susturuldu: () => this.d.isMuted || this.dinleyici,
      esiKapat: (id, sessiz) => this.esiKapat(id, sessiz),
      tasiyiciEsleri: () => this.tasiyici.esleriKur(),
    });
    z.birakilacaklar.push(this.odaRef('voice_peers').on('value', (a) => this.katilimcilar(a)));
    let oncekiBagli: boolean | null = null;
    z.birakilacaklar.push(
      this.o.db.ref('.info/connected').on('value', (a) => {
        const bagli = a.val() === true;
        if (bagli && oncekiBagli === false && !z.ilkBaglanti) void this.kayitci.yenidenYaz('sunucu baglantisi geri geldi');
        if (bagli) z.ilkBaglanti = false;
        oncekiBagli = bagli;
      }),
    );
    if (typeof window !== 'undefined') {
      const kapaninca = () => void this.disconnect();
      window.addEventListener('pagehide', kapaninca);
      z.birakilacaklar.push(() => window.removeEventListener('pagehide', kapaninca));
    }
    this.yay({ baglantiAsamasi: null, isConnected: true, connectedRoomId: roomId, tasiyici: z.tasiyici ? z.tasiyiciTuru : null });
    this.log(`>>> Connected to voice room: ${roomId}`);
    this.esleriYay();
    z.olcum.baslat();
  }

  // The findings per peer of the last tick.
  teshisSonuclari(): Record<string, EsSonucu> {
    return this.z.olcum.teshisSonuclari;
  }

  // --- the participant list -----------------------------------------------------------
  private katilimcilar(a: Anlik): void {
    const z = this.z;
    const yeni = (kayitMi(a.val()) as Record<string, Kayit>) ?? {};
    const eski = z.kayitlar;
    const sadeceUdpYeter = sadeceUdpYeterDegisti(eski, yeni);
    z.kayitlar = yeni;
    if (this.o.sesler) {
      const uyeler = Object.fromEntries(Object.entries(yeni).filter(([, k]) => uyeMi(this.baglam, k.accountId)));
      for (const s of katilimSesleri(eski, uyeler, this.peerId, this.simdi(), this.d.isConnected, this.konserKanali)) {
        if (s === 'dinleyici') this.o.sesler.dinleyici();
        else this.o.sesler.katil();
      }
    }
    for (const id of Object.keys(eski)) {
      if (id === this.peerId || yeni[id]) continue;
      const karar = kaldirmaKarari(eski[id], z.ag.baglantilar.has(id), z.udpGorulen.has(id));
      if (karar === 'hemen') this.esiKapat(id);
      else if (!z.askida.has(id)) {
        this.log(`>>> [ses] ${id} kaydi silindi; ${Math.round(this.sure.aski / 1000)} sn askida (geri yazmayi bekliyor)`);
        const zaman = z.zamanla(() => {
          z.askida.delete(id);
          this.esiKapat(id);
          this.esleriYay();
        }, this.sure.aski);
        z.askida.set(id, { kayit: eski[id], zaman });
      }
    }
    for (const id of Object.keys(yeni)) {
      const a2 = z.askida.get(id);
      if (!a2) continue;
      z.zamanIptal(a2.zaman);
      z.askida.delete(id);
      if (kisaKopma(a2.kayit, yeni[id])) this.log(`>>> [ses] ${id} kisa bir kopmadan dondu; baglanti korundu`);
      else this.esiKapat(id);
    }
    if (this.d.isConnected && !yeni[this.peerId]) this.kayitci.ozKontrol();
    if (sadeceUdpYeter) {
      this.tasiyici.kopyalariDenetle();
      return;
    }
    z.konser?.planla();
    for (const id of this.digerleri()) {
      z.gorulenEsler.add(id);
      void z.ag.bagla(id);
    }
    void this.kayitci.kopuncaKur().catch(() => undefined);
    this.esleriYay();
  }

  // Accepted other participants, held ones included.
  private digerleri(): string[] {
    const c: string[] = [];
    const tum = { ...Object.fromEntries([...this.z.askida].map(([k, v]) => [k, v.kayit])), ...this.z.kayitlar };
    for (const [id, k] of Object.entries(tum)) {
      if (id === this.peerId) continue;
      if (!uyeMi(this.baglam, k.accountId)) {
        if (!this.reddedilenler.has(id)) {
          this.reddedilenler.add(id);
          this.log('>>> [oda] uye olmayan es reddedildi:', id);
        }
        continue;
      }
      c.push(id);
    }
    return c;
  }

  private kayit(id: string): Kayit | null {
    return this.z.kayitlar[id] ?? this.z.askida.get(id)?.kayit ?? null;
  }

  // The views' list and the transport's peers.
  private esleriYay(): void {
    const z = this.z;
    const idler = this.digerleri();
    const uygulanan = this.karisim.kisiAyarlari(idler.map((id) => ({ id, accountId: this.karisim.esHesabi(id) })));
    if (uygulanan) this.log(`>>> [kisi ayari] ${uygulanan} ese kayitli ses ayari uygulandi`);
    this.karisim.yenile();
    const peers = idler.map((id) => {
      const udp = z.tasiyiciEsleri.has(id) && z.udpBagli.has(id);
      return odaEsi(id, this.kayit(id)!, {
        kazanc: this.karisim.kazanc(id),
        denge: this.karisim.denge(id),
        durum: udp ? 'connected' : (z.ag.baglantilar.get(id)?.durum ?? 'connecting'),
      });
    });
    this.yay({ peers });
    this.tasiyici.esleriKur();
  }

  // --- a peer's media ---------------------------------------------------------------------
  private izGeldi(id: string, e: RTCTrackEvent): void {
    const akis = e.streams[0] ?? new MediaStream([e.track]);
    const tur = gelenIzTuru(this.kayit(id) ?? {}, { id: akis.id, video: akis.getVideoTracks().length > 0 }, e.track);
    if (tur === 'ekran' || tur === 'kamera') {
      const alan = tur === 'ekran' ? 'peerScreenStreams' : 'peerCameraStreams';
      this.yay({ [alan]: { ...this.d[alan], [id]: akis } } as Partial<OdaDurumu>);
      return;
    }
    if (tur === 'ekranSesi') return this.ekranSesleri.iz(id, e.track);
    this.z.graf?.attachRemote(id, akis);
    this.karisim.gonder(id);
  }

  private esiKapat(id: string, sessiz = false): void {
    const z = this.z;
    if (!sessiz && this.d.isConnected && !this.konserKanali && (z.ag.baglantilar.has(id) || z.gorulenEsler.has(id))) this.o.sesler?.ayril();
    z.udpGorulen.delete(id);
    z.olcum.esiUnut(id);
    z.ag.kapat(id);
    z.graf?.detachRemote(id);
    this.ekranSesleri.iz(id, null);
    const { [id]: _k, ...kameralar } = this.d.peerCameraStreams;
    const { [id]: _e, ...ekranlar } = this.d.peerScreenStreams;
    this.yay({ peerCameraStreams: kameralar, peerScreenStreams: ekranlar });
  }

  // --- the take-over by another device ----------------------------------------------------
  private async atildi(roomId: string, channelName: string, communityId: string): Promise<void> {
    this.log('>>> Session kicked by new device connection!');
    // the other device owns the session record now: do not remove it on the way out
    const uid = this.uid;
    if (uid) await this.o.db.ref(`active_voice_sessions/${uid}`).onDisconnect().cancel().catch(() => undefined);
    await this.disconnect(true);
    this.o.yeniCihaz?.({ roomId, channelName: channelName || 'Ses Kanalı', communityId: communityId || 'home' });
  }

  // --- leaving ---------------------------------------------------------------------------
  async disconnect(atilma = false): Promise<void> {
    const z = this.z;
    if (!z.oda) return;
    if (this.d.isConnected && !this.konserKanali) this.o.sesler?.ayril();
    this.deneme++;
    this.yay({ ayriliyor: true, baglantiAsamasi: null });
    z.birak();
    z.olcum.bitir();
    await this.kayitci.ayril(atilma);
    if (this.z === z) this.kapat();
    this.log('>>> Disconnected from voice room.');
  }

  // Everything local of the visit stopped; the next visit starts from a fresh state.
  private kapat(): void {
    const z = this.z;
    z.bitir();
    for (const id of [...z.ag.baglantilar.keys()]) this.esiKapat(id, true);
    for (const t of [...(z.kamera?.getTracks() ?? []), ...(z.ekran?.getTracks() ?? [])]) t.stop();
    if (z.ekran) this.o.ekranBirak?.();
    this.ekranSesleri.kapat();
    if (z.tasiyici) void z.tasiyici.disconnectPeer();
    this.o.grafBirak?.();
    this.z = this.ziyaret(null, 'home');
    // the devices outlive the visit
    const { mics, outputs, cameras, selectedMicId, selectedOutputId, selectedCameraId } = this.d;
    this.yay({ ...bos(), isMuted: this.d.isMuted, isDeafened: this.d.isDeafened, mics, outputs, cameras, selectedMicId, selectedOutputId, selectedCameraId });
  }

  // --- membership context and own flags ---------------------------------------------------
  odaBaglaminiAyarla(b: OdaBaglami | null): void {
    this.baglam = b;
    const onceki = [...this.reddedilenler];
    this.reddedilenler.clear();
    if (onceki.length && this.d.isConnected) {
      for (const id of this.digerleri()) void this.z.ag.bagla(id);
      this.esleriYay();
    }
  }

  // A concert channel keeps join and leave quiet.
  konserKanaliAyarla(k: boolean): void {
    this.konserKanali_ = k;
  }
  private get konserKanali(): boolean {
    return this.konserKanali_ || konserGirdileri().konserKanali;
  }

  dinleyiciAyarla(d: boolean): void {
    this.dinleyici = d;
    void this.susturmaYay();
  }

  setMuted(s: boolean): void {
    this.yay({ isMuted: s });
    void this.susturmaYay();
  }

  setDeafened(s: boolean): void {
    this.yay({ isDeafened: s });
    this.z.graf?.setDeafened(s);
    this.karisim.model.genel(this.karisim.model.ana, s);
    this.karisim.yenile();
    void this.kayitci.guncelle({ isDeafened: s });
  }

  private async susturmaYay(): Promise<void> {
    const s = this.d.isMuted || this.dinleyici;
    this.z.graf?.setMuted(s);
    await this.z.tasiyici?.gonder(!s);
    await this.kayitci.guncelle({ isMuted: s, dinleyici: this.dinleyici });
  }

  // --- per-peer mix and measurements ------------------------------------------------------
  setPeerGain(id: string, kazanc: number, kalici = true): void {
    this.karisim.setPeerGain(id, kazanc, kalici);
  }
  setPeerPan(id: string, denge: number): void {
    this.karisim.setPeerPan(id, denge);
  }
  setPeerMute(id: string, sessiz: boolean): void {
    this.karisim.setPeerMute(id, sessiz);
  }
  // A placement that overrides the stored gain and pan (concert mixes); cleared: neutral again.
  setPeerSpatial(id: string, kazanc: number, denge: number, parlak?: number): void {
    this.karisim.setPeerSpatial(id, kazanc, denge, parlak);
  }
  clearPeerSpatial(id: string): void {
    this.karisim.clearPeerSpatial(id);
  }
  setPeerTelsiz(id: string, acik: boolean): void {
    this.karisim.setPeerTelsiz(id, acik);
  }
  setMasterVolume(v: number): void {
    this.karisim.setMasterVolume(v);
  }
  get peerGains(): Record<string, number> {
    return this.karisim.ayarlar.kazanclar;
  }
  get peerPans(): Record<string, number> {
    return this.karisim.ayarlar.dengeler;
  }
  get locallyMutedPeers(): Record<string, boolean> {
    return this.karisim.ayarlar.susturulanlar;
  }
  get masterVolume(): number {
    return this.karisim.ayarlar.ana;
  }
  // The profile's peerSettings follow the account; returns the listener's end.
  profilAyarlariniIzle(): () => void {
    return this.karisim.profilAyarlariniIzle();
  }
  // The engine's last status of a peer on the UDP path, and the peer's own record (its
  // published input delay and packet length), for the latency breakdown.
  udpDurumuOku(id: string): EsDurumu | undefined {
    return this.z.olcum.udpDurumuOku(id);
  }
  // The peer's last measurement over WebRTC (null while heard over UDP or not yet measured).
  webrtcOlcumuOku(id: string): EsOlcumu | null {
    return this.z.olcum.webrtcOlcumuOku(id);
  }
  // The peer's measurement: over UDP when the engine has one, else over WebRTC.
  esOlcumu(id: string): EsOlcumu | null {
    return this.z.olcum.esOlcumu(id);
  }
  esYayini(id: string): Record<string, unknown> {
    return this.kayit(id) ?? {};
  }
  // The page's capture opened again with the stored settings.
  async yakalamayiYenile(): Promise<void> {
    await this.z.graf?.refresh?.();
  }
  // what the user hears from the room (the peers' mix and the own monitor)
  get dinlenenAkis(): MediaStream | null {
    return this.z.graf?.audibleStream ?? null;
  }
  // What this side sends (the local graph's outgoing stream), for recorders and the DAW.
  get yerelAkis(): MediaStream | null {
    return this.z.graf?.outgoingStream ?? null;
  }

  // --- the audio path switched while in the room -------------------------------------------
  tasiyiciYukselt(): Promise<boolean> {
    return this.tasiyici.yukselt();
  }
  tasiyiciBirak(): Promise<void> {
    return this.tasiyici.birak();
  }

  // --- camera and screen (renegotiated over the mesh) ----------------------------------------
  toggleCamera(ac: boolean): Promise<void> {
    return this.yayinlar.toggleCamera(ac);
  }
  toggleScreenShare(ac: boolean, secim?: EkranSecimi): Promise<void> {
    return this.yayinlar.toggleScreenShare(ac, secim);
  }

  // --- devices ------------------------------------------------------------------------------
  changeMic(id: string): Promise<void> {
    return this.cihazlar.changeMic(id);
  }
  changeOutput(id: string): void {
    this.cihazlar.changeOutput(id);
  }
  changeCamera(id: string): Promise<void> {
    return this.cihazlar.changeCamera(id, !!this.z.kamera);
  }
  cihazlariYenile(): Promise<void> {
    this.cihazlar.baslat();
    return this.cihazlar.yenile();
  }
}
