// Playback on the desktop shell's DAW engine. The page keeps the project, decodes the sources
// for waveforms and pushes both to the shell; the engine plays, and its status, polled every
// 25 ms, moves the playhead and feeds the meters.
import { aralikla, CalmaMotoru, type CalmaSecenekleri } from './calmaMotoru';
import type { Islenen } from './disaAktar';
import {
  etkinEfektVar,
  kuyrukKirp,
  notalariSaniyeyeCevir,
  sesKaynaklari,
  zincirUyarisi,
  type DawDurumu,
  type KabukDawIstemcisi,
} from './kabukDaw';
import { projeSonu } from './klipler';
import type { Proje, ProjeNotasi } from './model';
import type { Dongu } from './planlayici';
import { ZAMANLAYICI_MS } from './planlayici';
import { wav32Yaz } from './wav';

export interface KabukCalmaSecenekleri extends CalmaSecenekleri {
  simdi?: () => number;
}

const KUYRUK_SANIYESI = 2;
const VARSAYILAN_HIZ = 48000;

const uyar = (metin: string) => (e: unknown) => console.warn(metin, e);

export class KabukCalmaMotoru extends CalmaMotoru {
  motorHizi = VARSAYILAN_HIZ;
  sonDurum: DawDurumu | null = null;
  private izTepeleri = new Map<string, number>();
  private durumIstegi = false;
  private bekleyenDur: Promise<unknown> | null = null;
  private zincirUyarildi = false;
  private baslamaAni = 0;
  private yoklamayiDurdur: (() => void) | null = null;
  private readonly simdi: () => number;

  constructor(
    readonly istemci: KabukDawIstemcisi,
    secenek: KabukCalmaSecenekleri = {},
  ) {
    super(secenek);
    this.simdi = secenek.simdi ?? (() => performance.now());
  }

  // Sources -------------------------------------------------------------------------------------

  override async sesYukle(kaynakId: string, veri: Uint8Array): Promise<boolean> {
    const tamam = await super.sesYukle(kaynakId, veri);
    if (tamam) await this.kaynakGonder(kaynakId).catch((e) => console.warn('>>> [daw] kaynak motora gonderilemedi:', kaynakId, e));
    return tamam;
  }

  private async kaynakGonder(id: string): Promise<void> {
    if (this.istemci.yukluMu(id)) return;
    const t = this.sesler.get(id);
    if (!t) throw new Error('ses cozulmedi');
    const kanallar = Array.from({ length: t.numberOfChannels }, (_, c) => t.getChannelData(c));
    await this.istemci.kaynakGonder(id, wav32Yaz(kanallar, t.sampleRate));
  }

  // Uploads what the project plays and is not in the engine yet; says how many failed.
  private async eksikleriGonder(p: Proje): Promise<void> {
    let hatali = 0;
    for (const id of sesKaynaklari(p)) {
      if (this.istemci.yukluMu(id)) continue;
      try {
        await this.kaynakGonder(id);
      } catch (e) {
        console.warn('>>> [daw] kaynak motora gonderilemedi:', id, e);
        hatali++;
      }
    }
    if (hatali) this.onHata?.(`${hatali} sesin motora aktarılamadı; o klipler sessiz çalacak.`);
  }

  private async durmayiBekle(): Promise<void> {
    const d = this.bekleyenDur;
    if (d) await d;
  }

  // Transport -----------------------------------------------------------------------------------

  override basla(p: Proje, konum?: number): Promise<void> {
    const bas = Math.max(0, konum ?? this.konum());
    this.durdur();
    return this.motordaBasla(p, bas);
  }

  private async motordaBasla(p: Proje, bas: number): Promise<void> {
    await this.durmayiBekle();
    this.proje = p;
    this.kanallariEsle();
    this.calmaBasi = bas;
    const hiz = (this.motorHizi = this.ornekHizi());
    await this.eksikleriGonder(p);
    await this.istemci.projeGonder(p, hiz, this.metronomMu);
    await this.istemci.seviyeAyarla(this.anaSeviye);
    await this.istemci.cal(bas, this.dongu(), hiz);
    this.calisiyorMu = true;
    this.zincirUyarildi = false;
    this.baslamaAni = this.simdi();
    this.yoklamayiDurdur = (this.secenek.zamanlayici ?? aralikla)(() => void this.yokla(), ZAMANLAYICI_MS);
  }

  async yokla(): Promise<void> {
    if (this.durumIstegi) return;
    this.durumIstegi = true;
    try {
      const d = await this.istemci.durum();
      if (!this.calisiyorMu) return;
      this.sonDurum = d;
      this.zinciriDenetle(d);
      this.izTepeleri = new Map(d.kanallar ?? []);
      const t = (Number(d.konum) || 0) / this.motorHizi;
      this.calmaBasi = t;
      this.onKonum?.(t);
      const son = projeSonu(this.proje);
      if (!this.dongu() && son > 0 && t >= son) {
        this.durdur();
        this.calmaBasi = son;
        this.onKonum?.(son);
        this.onBitti?.();
      }
    } catch (e) {
      console.warn('>>> [daw] durum okunamadi:', e);
    } finally {
      this.durumIstegi = false;
    }
  }

  private zinciriDenetle(d: DawDurumu): void {
    if (this.zincirUyarildi) return;
    const uyari = zincirUyarisi(d, this.simdi() - this.baslamaAni, etkinEfektVar(this.proje));
    if (!uyari) return;
    this.zincirUyarildi = true;
    this.onHata?.(uyari);
  }

  override konum(): number {
    return this.calmaBasi;
  }

  override durdur(): void {
    this.yoklamayiDurdur?.();
    this.yoklamayiDurdur = null;
    if (this.calisiyorMu) {
      const istek = this.istemci
        .dur()
        .catch(uyar('>>> [daw] durdurma gonderilemedi:'))
        .finally(() => {
          if (this.bekleyenDur === istek) this.bekleyenDur = null;
        });
      this.bekleyenDur = istek;
    }
    this.calisiyorMu = false;
    this.sonDurum = null;
    this.izTepeleri.clear();
  }

  override konumAyarla(t: number): void {
    this.calmaBasi = Math.max(0, t);
    this.onKonum?.(this.calmaBasi);
    if (this.calisiyorMu) this.istemci.konumAyarla(this.calmaBasi, this.motorHizi).catch(uyar('>>> [daw] konum gonderilemedi:'));
  }

  override donguAyarla(d: Dongu | null): void {
    super.donguAyarla(d);
    if (this.calisiyorMu) this.istemci.cal(this.konum(), this.dongu(), this.motorHizi).catch(uyar('>>> [daw] dongu gonderilemedi:'));
  }

  override metronomAyarla(acik: boolean): void {
    super.metronomAyarla(acik);
    this.projeyiGonder();
  }

  override seviyeAyarla(v: number): void {
    super.seviyeAyarla(v);
    this.istemci.seviyeAyarla(this.anaSeviye).catch(uyar('>>> [daw] ana seviye gonderilemedi:'));
  }

  override projeGuncelle(p: Proje): void {
    this.proje = p;
    this.kanallariEsle();
    this.projeyiGonder();
    this.istemci.budama(sesKaynaklari(p)).catch(uyar('>>> [daw] kaynak budama gonderilemedi:'));
  }

  private projeyiGonder(): void {
    this.istemci.projeGonder(this.proje, this.motorHizi, this.metronomMu).catch(uyar('>>> [daw] proje motora gonderilemedi:'));
  }

  override anaTepe = () => this.sonDurum?.tepe ?? 0;

  override kanalTepesi(izId: string): number {
    return this.izTepeleri.get(izId) ?? 0;
  }

  // Monitoring and MIDI -------------------------------------------------------------------------

  // The engine needs the project (the tracks' chains, levels and pans) before it can monitor.
  async izle(ciftler: [string, string][], cihaz: string): Promise<string> {
    if (ciftler.length) await this.projeVeSeviye();
    return this.istemci.izle(ciftler, cihaz, this.motorHizi);
  }

  async midiGiris(cihaz: string | null, izId: string | null): Promise<void> {
    if (cihaz) await this.projeVeSeviye();
    await this.istemci.midiGiris(cihaz, izId, this.motorHizi);
  }

  midiCihazlari(): Promise<string[]> {
    return this.istemci.midiCihazlari();
  }

  async midiKayit(acik: boolean): Promise<ProjeNotasi[]> {
    return notalariSaniyeyeCevir(await this.istemci.midiKayit(acik), this.motorHizi);
  }

  hamIste(acik: boolean): Promise<unknown> {
    return this.istemci.hamIste(acik);
  }

  private async projeVeSeviye(): Promise<void> {
    await this.istemci.projeGonder(this.proje, this.motorHizi, this.metronomMu);
    await this.istemci.seviyeAyarla(this.anaSeviye);
  }

  // Native mixdown (projects with plug-ins) -------------------------------------------------------

  async motordaKaristir(p: Proje): Promise<Islenen | null> {
    const son = projeSonu(p);
    if (son <= 0) return null;
    if (this.calisiyorMu) this.durdur();
    await this.durmayiBekle();
    const hiz = this.ornekHizi();
    await this.eksikleriGonder(p);
    const [sol, sag] = await this.istemci.aktar(p, hiz, 0, son + KUYRUK_SANIYESI);
    const n = kuyrukKirp(sol, sag, Math.ceil(son * hiz));
    return { kanallar: [sol.subarray(0, n), sag.subarray(0, n)], ornekHizi: hiz };
  }

  override kapat(): void {
    this.istemci.izle([], '', this.motorHizi).catch(uyar('>>> [daw] izleme kapatilamadi:'));
    this.istemci.midiGiris(null, null, this.motorHizi).catch(() => undefined);
    super.kapat();
    this.istemci.unut();
  }
}
