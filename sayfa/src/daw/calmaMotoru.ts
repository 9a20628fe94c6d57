// Plays a project on the browser's audio graph: schedules clips and clicks a little ahead of the
// audio clock, loops, applies gain, pan and width per track, meters, keeps the sources' bytes and
// peaks, and renders offline mixdowns. The timing decisions come from planlayici.ts.
import { duyulanIzler, genislikMatrisi, izMonoMu, izPani } from './izler';
import { etkinGecisler, projeSonu } from './klipler';
import { yeniProje, type Proje } from './model';
import { GenislikIslemcisi } from './genislikIslemcisi';
import {
  BASLAMA_GECIKMESI,
  bittiMi,
  donguGecerliMi,
  EN_COK_PENCERE,
  KAYMA_SABITI,
  konumHesapla,
  pencereyiPlanla,
  PLAN_PENCERESI,
  sesDuzeyi,
  TIK,
  zamanCizelgesiDegisti,
  zarf,
  ZAMANLAYICI_MS,
  zirveTablosu,
  type Dongu,
  type KlipCalisi,
  type Tik,
  type ZirveTablosu,
} from './planlayici';

const OLCER_PENCERESI = 256;

export interface IzYolu {
  giris: GainNode;
  olcer: AnalyserNode;
  genislik: GenislikIslemcisi;
}

interface Ses {
  kaynak: AudioBufferSourceNode;
  zarf: GainNode;
  seviye: GainNode;
  pan: StereoPannerNode | null;
  klipId: string;
  izId: string;
}

export type Zamanlayici = (is: () => void, ms: number) => () => void;

export interface CalmaSecenekleri {
  baglamYap?: () => BaseAudioContext;
  cevrimdisiYap?: (kanal: number, cerceve: number, hiz: number) => OfflineAudioContext;
  zamanlayici?: Zamanlayici;
}

export const aralikla: Zamanlayici = (is, ms) => {
  const id = setInterval(is, ms);
  return () => clearInterval(id);
};

const cevrimdisiMi = (c: BaseAudioContext): c is OfflineAudioContext => 'startRendering' in c;

function tepe(olcer: AnalyserNode, tampon: Float32Array<ArrayBuffer>): number {
  olcer.getFloatTimeDomainData(tampon);
  let en = 0;
  for (const x of tampon) en = Math.max(en, Math.abs(x));
  return en;
}

export class CalmaMotoru {
  ctx: BaseAudioContext | null = null;
  anaKazanc: GainNode | null = null;
  anaOlcer: AnalyserNode | null = null;
  readonly sesler = new Map<string, AudioBuffer>();
  readonly hamVeriler = new Map<string, Uint8Array>();
  readonly zirveler = new Map<string, ZirveTablosu>();
  readonly kanallar = new Map<string, IzYolu>();
  readonly calanlar = new Set<Ses>();
  proje: Proje = yeniProje(4);
  calmaBasi = 0;
  baslangicSaati = 0;
  mutlakSon = 0;
  calisiyorMu = false;
  metronomMu = false;
  donguBolgesi: Dongu | null = null;
  anaSeviye = 1;
  onKonum?: (t: number) => void;
  onBitti?: () => void;
  // While a take records the playhead runs on past the project's end.
  kayitta = false;
  onHata?: (mesaj: string) => void;

  private metronomKazanci: GainNode | null = null;
  private durdurZamanlayici: (() => void) | null = null;
  private readonly olcum = new Float32Array(OLCER_PENCERESI);
  protected readonly secenek: CalmaSecenekleri;

  constructor(secenek: CalmaSecenekleri = {}) {
    this.secenek = secenek;
  }

  private baglam(): BaseAudioContext {
    if (this.ctx) return this.ctx;
    const ctx = this.secenek.baglamYap ? this.secenek.baglamYap() : new AudioContext();
    this.ctx = ctx;
    this.anaKazanc = ctx.createGain();
    this.anaKazanc.gain.value = this.anaSeviye;
    this.anaOlcer = new AnalyserNode(ctx, { fftSize: OLCER_PENCERESI });
    this.anaKazanc.connect(this.anaOlcer).connect(ctx.destination);
    return ctx;
  }

  // Sources -------------------------------------------------------------------------------------

  async sesYukle(kaynakId: string, veri: Uint8Array): Promise<boolean> {
    if (this.sesler.has(kaynakId)) return true;
    const kopya = veri.slice();
    this.hamVeriler.set(kaynakId, kopya);
    try {
      const tampon = await this.baglam().decodeAudioData(kopya.slice().buffer);
      this.sesler.set(kaynakId, tampon);
      return true;
    } catch (e) {
      console.warn('>>> [daw] ses cozulemedi:', kaynakId, e);
      return false;
    }
  }

  yuklu = (kaynakId: string) => this.sesler.has(kaynakId);
  sesSuresi = (kaynakId: string) => this.sesler.get(kaynakId)?.duration ?? 0;
  hamVeri = (kaynakId: string) => this.hamVeriler.get(kaynakId);
  kaynakIdleri = () => [...this.sesler.keys()];

  zirveAl(kaynakId: string): ZirveTablosu | undefined {
    const hazir = this.zirveler.get(kaynakId);
    if (hazir) return hazir;
    const t = this.sesler.get(kaynakId);
    if (!t) return undefined;
    const tablo = zirveTablosu(
      Array.from({ length: t.numberOfChannels }, (_, c) => t.getChannelData(c)),
      t.sampleRate,
    );
    this.zirveler.set(kaynakId, tablo);
    return tablo;
  }

  izMono = (p: Proje, izId: string) => izMonoMu(p, izId, (id) => this.sesler.get(id)?.numberOfChannels === 1);

  ornekHizi(): number {
    const ilk = this.sesler.values().next().value;
    return ilk?.sampleRate ?? this.ctx?.sampleRate ?? 48000;
  }

  // Transport -----------------------------------------------------------------------------------

  // Resolves once playback runs; the desktop host's engine may refuse, and then it rejects.
  basla(p: Proje, konum?: number): Promise<void> {
    this.tarayicidaBasla(p, konum);
    return Promise.resolve();
  }

  private tarayicidaBasla(p: Proje, konum?: number): void {
    const basla = konum ?? this.konum();
    this.durdur();
    const ctx = this.baglam();
    if (!cevrimdisiMi(ctx) && ctx.state === 'suspended')
      (ctx as AudioContext).resume().catch((e) => console.warn('>>> [daw] ses baglami acilamadi:', e));
    this.proje = p;
    this.kanallariEsle();
    this.calmaBasi = Math.max(0, basla);
    this.baslangicSaati = ctx.currentTime + BASLAMA_GECIKMESI;
    this.mutlakSon = 0;
    this.calisiyorMu = true;
    this.doldur();
    this.durdurZamanlayici = (this.secenek.zamanlayici ?? aralikla)(() => this.tik(), ZAMANLAYICI_MS);
  }

  tik(): void {
    if (!this.calisiyorMu) return;
    const t = this.konum();
    this.onKonum?.(t);
    if (!this.kayitta && bittiMi(this.proje, t, this.donguBolgesi)) {
      const son = projeSonu(this.proje);
      this.durdur();
      this.calmaBasi = son;
      this.onKonum?.(son);
      this.onBitti?.();
      return;
    }
    this.doldur();
  }

  private calmaZamani(): number {
    return Math.max(0, (this.ctx?.currentTime ?? 0) - this.baslangicSaati);
  }

  konum(): number {
    if (!this.calisiyorMu) return this.calmaBasi;
    return konumHesapla(this.calmaBasi, this.calmaZamani(), this.donguBolgesi);
  }

  calisiyor = () => this.calisiyorMu;

  durdur(): void {
    this.durdurZamanlayici?.();
    this.durdurZamanlayici = null;
    if (this.calisiyorMu) this.calmaBasi = this.konum();
    this.calisiyorMu = false;
    this.sesleriDurdur(0, true);
  }

  basaSar(): void {
    this.durdur();
    this.konumAyarla(0);
  }

  konumAyarla(t: number): void {
    const hedef = Math.max(0, t);
    if (this.calisiyorMu) this.yenidenBasla(hedef);
    else {
      this.calmaBasi = hedef;
      this.onKonum?.(hedef);
    }
  }

  private yenidenBasla(hedef?: number): void {
    const ctx = this.baglam();
    const t = hedef ?? this.konum() + BASLAMA_GECIKMESI;
    this.sesleriDurdur(ctx.currentTime + BASLAMA_GECIKMESI, false);
    this.calmaBasi = t;
    this.baslangicSaati = ctx.currentTime + BASLAMA_GECIKMESI;
    this.mutlakSon = 0;
    this.doldur();
    this.onKonum?.(t);
  }

  private sesleriDurdur(ne: number, ayir: boolean): void {
    for (const s of this.calanlar) {
      try {
        s.kaynak.stop(ne);
      } catch {
        // never started or already stopped
      }
      if (ayir) this.sesiAyir(s);
    }
  }

  private sesiAyir(s: Ses): void {
    for (const d of [s.kaynak, s.zarf, s.seviye, s.pan]) d?.disconnect();
    this.calanlar.delete(s);
  }

  // Scheduling ----------------------------------------------------------------------------------

  private doldur(): void {
    const r = this.calmaZamani();
    for (let n = 0; n < EN_COK_PENCERE && this.mutlakSon < r + PLAN_PENCERESI; n++) {
      const a = this.mutlakSon;
      const b = a + PLAN_PENCERESI;
      for (const plan of pencereyiPlanla(this.proje, this.calmaBasi, this.donguBolgesi, a, b, this.metronomMu)) {
        for (const t of plan.tikler) this.tikla(t);
        for (const c of plan.klipler) this.klipCal(c);
      }
      this.mutlakSon = b;
    }
  }

  private tikla(t: Tik): void {
    try {
      const ctx = this.baglam();
      if (!this.metronomKazanci) {
        this.metronomKazanci = ctx.createGain();
        this.metronomKazanci.connect(ctx.destination);
      }
      const T = Math.max(ctx.currentTime, this.baslangicSaati + t.calma);
      const osc = ctx.createOscillator();
      osc.frequency.value = t.frekans;
      const g = ctx.createGain();
      g.gain.setValueAtTime(0, T);
      g.gain.linearRampToValueAtTime(t.tepe, T + TIK.yukselis);
      g.gain.exponentialRampToValueAtTime(TIK.taban, T + TIK.sonum);
      osc.connect(g).connect(this.metronomKazanci);
      osc.onended = () => {
        osc.disconnect();
        g.disconnect();
      };
      osc.start(T);
      osc.stop(T + TIK.dur);
    } catch (e) {
      console.warn('>>> [daw] metronom tiki zamanlanamadi:', e);
    }
  }

  private izYolu(izId: string): IzYolu {
    const var_ = this.kanallar.get(izId);
    if (var_) return var_;
    const ctx = this.baglam();
    const giris = ctx.createGain();
    const genislik = new GenislikIslemcisi(ctx);
    const olcer = new AnalyserNode(ctx, { fftSize: OLCER_PENCERESI });
    giris.connect(genislik.giris);
    genislik.cikis.connect(olcer).connect(this.anaKazanc!);
    const iz = this.proje.izler.find((i) => i.id === izId);
    genislik.ayarla(genislikMatrisi(iz ?? {}, this.izMono(this.proje, izId)));
    const yol = { giris, olcer, genislik };
    this.kanallar.set(izId, yol);
    return yol;
  }

  private klipCal(c: KlipCalisi): void {
    const tampon = this.sesler.get(c.klip.kaynakId);
    if (!tampon) return;
    try {
      const ctx = this.baglam();
      const bas = Math.max(ctx.currentTime, this.baslangicSaati + c.calma);
      const sure = Math.min(c.sure, tampon.duration - c.kaynakOfset);
      if (sure <= 0) return;
      const kaynak = ctx.createBufferSource();
      kaynak.buffer = tampon;
      const zarfKazanci = ctx.createGain();
      zarfiKur(zarfKazanci.gain, c.zarf, bas, 1);
      const seviye = ctx.createGain();
      seviye.gain.value = c.duyulur ? c.kazanc : 0;
      const pan = 'createStereoPanner' in ctx ? ctx.createStereoPanner() : null;
      if (pan) pan.pan.value = c.pan;
      kaynak.connect(zarfKazanci).connect(seviye);
      (pan ? seviye.connect(pan) : seviye).connect(this.izYolu(c.klip.izId).giris);
      const ses: Ses = { kaynak, zarf: zarfKazanci, seviye, pan, klipId: c.klip.id, izId: c.klip.izId };
      kaynak.onended = () => this.sesiAyir(ses);
      this.calanlar.add(ses);
      kaynak.start(bas, c.kaynakOfset, sure);
    } catch (e) {
      console.warn('>>> [daw] klip baslatilamadi:', c.klip.id, e);
    }
  }

  protected kanallariEsle(): void {
    const p = this.proje;
    const ids = new Set(p.izler.map((i) => i.id));
    for (const [id, yol] of this.kanallar) {
      if (ids.has(id)) continue;
      yol.giris.disconnect();
      yol.genislik.ayir();
      yol.olcer.disconnect();
      this.kanallar.delete(id);
    }
    for (const iz of p.izler) this.kanallar.get(iz.id)?.genislik.ayarla(genislikMatrisi(iz, this.izMono(p, iz.id)));
  }

  // Project changes and settings ----------------------------------------------------------------

  projeGuncelle(p: Proje): void {
    const eski = this.proje;
    this.proje = p;
    this.kanallariEsle();
    if (!this.calisiyorMu) return;
    if (zamanCizelgesiDegisti(eski, p)) {
      // The new run sounds 0.05 s from now, where the old one would have been by then.
      this.yenidenBasla();
      return;
    }
    const simdi = this.ctx!.currentTime;
    for (const s of this.calanlar) {
      try {
        const { kazanc, pan } = sesDuzeyi(p, s.klipId);
        s.seviye.gain.setTargetAtTime(kazanc, simdi, KAYMA_SABITI);
        s.pan?.pan.setTargetAtTime(pan, simdi, KAYMA_SABITI);
      } catch (e) {
        console.warn('>>> [daw] canli ayar uygulanamadi:', e);
      }
    }
  }

  seviyeAyarla(v: number): void {
    this.anaSeviye = Math.min(1, Math.max(0, Number.isFinite(v) ? v : 0));
    if (this.anaKazanc) this.anaKazanc.gain.setTargetAtTime(this.anaSeviye, this.ctx!.currentTime, KAYMA_SABITI);
  }

  metronomAyarla(acik: boolean): void {
    this.metronomMu = acik;
  }

  donguAyarla(d: Dongu | null): void {
    this.donguBolgesi = d;
  }

  dongu = () => (donguGecerliMi(this.donguBolgesi) ? this.donguBolgesi : null);
  metronom = () => this.metronomMu;

  anaTepe = () => (this.anaOlcer ? tepe(this.anaOlcer, this.olcum) : 0);

  kanalTepesi(izId: string): number {
    const yol = this.kanallar.get(izId);
    return yol ? tepe(yol.olcer, this.olcum) : 0;
  }

  // Offline mixdown -----------------------------------------------------------------------------

  async karistir(p: Proje, ekSure = 0): Promise<AudioBuffer | null> {
    const son = projeSonu(p);
    if (son <= 0) return null;
    const hiz = this.ornekHizi();
    const cerceve = Math.ceil((son + Math.max(0, ekSure)) * hiz);
    const ctx = this.secenek.cevrimdisiYap ? this.secenek.cevrimdisiYap(2, cerceve, hiz) : new OfflineAudioContext(2, cerceve, hiz);
    const izGirisleri = new Map<string, GainNode>();
    const izGirisi = (izId: string) => {
      let g = izGirisleri.get(izId);
      if (!g) {
        g = ctx.createGain();
        const genislik = new GenislikIslemcisi(ctx);
        genislik.ayarla(genislikMatrisi(p.izler.find((i) => i.id === izId) ?? {}, this.izMono(p, izId)));
        g.connect(genislik.giris);
        genislik.cikis.connect(ctx.destination);
        izGirisleri.set(izId, g);
      }
      return g;
    };
    const duyulan = duyulanIzler(p);
    const izler = new Map(p.izler.map((i) => [i.id, i]));
    for (const k of p.klipler) {
      const iz = izler.get(k.izId);
      const tampon = this.sesler.get(k.kaynakId);
      if (!iz || !duyulan.has(iz.id) || !tampon) continue;
      try {
        const sure = Math.min(k.uzunluk, tampon.duration - k.kaynakOfset);
        if (sure <= 0) continue;
        const kaynak = ctx.createBufferSource();
        kaynak.buffer = tampon;
        const kazanc = ctx.createGain();
        const { giris, cikis } = etkinGecisler(k);
        zarfiKur(kazanc.gain, zarf(0, k.uzunluk, giris, cikis), k.baslangic, iz.kazanc * k.kazanc);
        const pan = 'createStereoPanner' in ctx ? ctx.createStereoPanner() : null;
        if (pan) pan.pan.value = izPani(iz);
        kaynak.connect(kazanc);
        (pan ? kazanc.connect(pan) : kazanc).connect(izGirisi(iz.id));
        kaynak.start(k.baslangic, k.kaynakOfset, sure);
      } catch (e) {
        console.warn('>>> [daw] karistirmada klip atlandi:', k.id, e);
      }
    }
    return ctx.startRendering();
  }

  kapat(): void {
    this.durdur();
    this.sesler.clear();
    this.zirveler.clear();
    this.hamVeriler.clear();
    this.metronomKazanci?.disconnect();
    this.metronomKazanci = null;
    const ctx = this.ctx;
    this.ctx = null;
    this.kanallar.clear();
    if (ctx && !cevrimdisiMi(ctx)) (ctx as AudioContext).close().catch(() => {});
  }
}

function zarfiKur(p: AudioParam, noktalar: { ofset: number; deger: number }[], bas: number, carpan: number): void {
  p.setValueAtTime(noktalar[0].deger * carpan, bas);
  for (const n of noktalar.slice(1)) p.linearRampToValueAtTime(n.deger * carpan, bas + n.ofset);
}
