// Applies the stage plan to one room visit: the concert client, the own publications and flags,
// which peers keep their direct WebRTC connection, and which server tracks play in their place.
import type { Kayit } from './odaKurallari';
import { aktifZincirUyesi, ciftKaydi, konserPlani, konserSesSinifi, type ZincirKatilimcisi } from './konserPlani';
import { konserGirdileri } from './konserGirdileri';
import type { SesTuru } from './sfuBilet';

// The concert client as the plan uses it (SesIstemcisi of kind "konser").
export interface KonserIstemcisi {
  readonly bagli: boolean;
  readonly salonVar: boolean;
  baglan(): Promise<boolean>;
  yayinda(tur: SesTuru): boolean;
  yayinla(tur: SesTuru, iz: MediaStreamTrack): Promise<boolean>;
  yayiniBirak(tur: SesTuru): Promise<void>;
  abonelikAyarla(l: { es: string; tur: SesTuru }[]): void;
  sustur(evet: boolean): Promise<void>;
  kapat(): void;
}

export interface KonserOlaylari {
  iz(peerId: string, tur: SesTuru, iz: MediaStreamTrack | null): void;
  koptu(): void;
  degisti(): void;
}

// What the room lends the router.
export interface YonlendirilenOda {
  readonly peerId: string;
  kendiKaydi(): Kayit | null;
  /** Accepted other participants. */
  esler(): { id: string; kayit: Kayit }[];
  susturuldu(): boolean;
  mikrofonIzi(): MediaStreamTrack | null;
  /** Writes fields into the own participant record; rejects on failure. */
  kaydaYaz(alanlar: Kayit): Promise<void>;
  dogrudanAc(id: string): void;
  dogrudanKapat(id: string): void;
  sesBagla(id: string, iz: MediaStreamTrack): void;
  sesCoz(id: string): void;
  gunluk(...a: unknown[]): void;
}

export const YAYIN_TEKRAR_MS = 3000;
const canli = (t: MediaStreamTrack | undefined): t is MediaStreamTrack => !!t && t.readyState === 'live';

export class KonserYonlendirici {
  private istemci: KonserIstemcisi | null = null;
  private baglaniyor = false;
  readonly dislanan = new Set<string>();
  private izler = new Map<string, MediaStreamTrack>();
  private bagliIzler = new Map<string, MediaStreamTrack>();
  private surenYayin = new Set<SesTuru>();
  private yayinBekle = new Map<SesTuru, number>();
  private zaman: ReturnType<typeof setTimeout> | null = null;
  private bitti = false;

  constructor(
    private readonly r: YonlendirilenOda,
    private readonly istemciYap: ((o: KonserOlaylari) => KonserIstemcisi) | null,
    private readonly simdi: () => number = Date.now,
  ) {}

  /** Peers the engine's UDP path leaves out: excluded ones, and chain singers for a non-musician on stage. */
  udpDisi(): Set<string> {
    const d = new Set(this.dislanan);
    const { sahne } = konserGirdileri();
    if (sahne.aktif && !sahne.roller(this.hesap(this.r.kendiKaydi())).includes('muzisyen'))
      for (const e of this.r.esler()) if (typeof e.kayit.zincir === 'string' && e.kayit.zincir) d.add(e.id);
    return d;
  }

  private hesap(k: Kayit | null): string | null {
    return typeof k?.accountId === 'string' ? k.accountId : null;
  }

  private zincirKisisi(id: string, k: Kayit): ZincirKatilimcisi {
    return {
      id, accountId: this.hesap(k), dinleyici: k.dinleyici === true, isMuted: k.isMuted === true,
      zincir: typeof k.zincir === 'string' && k.zincir ? k.zincir : null,
    };
  }

  planla(): void {
    if (this.bitti) return;
    const g = konserGirdileri();
    if (!g.sahne.aktif && !this.dislanan.size && !this.istemci) return;
    const kendiKayit = this.r.kendiKaydi();
    if (!kendiKayit) return;
    const simdi = this.simdi();
    const roller = g.sahne.roller;
    const kendi = ciftKaydi(kendiKayit, roller);
    const esler = this.r.esler();
    const ustumde = esler.some(
      (e) => e.kayit.zincir === this.r.peerId && aktifZincirUyesi(this.zincirKisisi(e.id, e.kayit), roller(this.hesap(e.kayit)).includes('muzisyen')),
    );
    const ist = this.istemci;
    const plan = konserPlani({
      sahne: g.sahne, kendi, muzisyenGonderebilir: g.muzisyenGonderebilir, yakinlar: g.yakinlar, bagli: !!ist?.bagli,
      ustumdeSoyleyenVar: ustumde, muzisyenYayiniCanli: ist?.yayinda('muzisyen') ?? false, salonVar: ist?.salonVar ?? false,
      salonCanli: canli(this.izler.get('karistirici:salon')),
      esler: esler.map((e) => ({ id: e.id, cift: ciftKaydi(e.kayit, roller), kabul: true })), simdi,
    });

    // the client and its connection
    if (plan.baglan && !this.istemci && this.istemciYap) {
      this.istemci = this.istemciYap({
        iz: (es, tur, iz) => {
          if (iz) this.izler.set(`${es}:${tur}`, iz);
          else this.izler.delete(`${es}:${tur}`);
          this.planla();
        },
        koptu: () => {
          this.r.gunluk('>>> [konser] SFU koptu; orguye donuluyor');
          this.izler.clear();
          this.planla();
        },
        degisti: () => this.planla(),
      });
    }
    const c = this.istemci;
    if (c && plan.baglan) {
      void c.sustur(this.r.susturuldu());
      if (!c.bagli && !this.baglaniyor) {
        this.baglaniyor = true;
        void c.baglan().finally(() => {
          this.baglaniyor = false;
          if (c.bagli) this.planla();
        });
      }
    }

    // publications
    if (c?.bagli)
      for (const tur of ['muzisyen', 'yakin'] as const) {
        if (plan.yayinla[tur]) {
          if (c.yayinda(tur) || this.surenYayin.has(tur) || simdi < (this.yayinBekle.get(tur) ?? 0)) continue;
          const iz = this.r.mikrofonIzi();
          if (!iz) {
            this.yayinBekle.set(tur, simdi + YAYIN_TEKRAR_MS);
            continue;
          }
          this.surenYayin.add(tur);
          void c.yayinla(tur, iz).then((tamam) => {
            this.surenYayin.delete(tur);
            if (!tamam) this.yayinBekle.set(tur, this.simdi() + YAYIN_TEKRAR_MS);
            this.planla();
          });
        } else if (c.yayinda(tur)) void c.yayiniBirak(tur);
      }

    // own flags, written only when they differ
    const bayrak = plan.baglan ? plan.bayraklar : { konserSfu: null, konserYayin: null };
    if ((kendiKayit.konserSfu ?? null) !== bayrak.konserSfu || (kendiKayit.konserYayin ?? null) !== bayrak.konserYayin)
      void this.r.kaydaYaz(bayrak).catch((e) => this.r.gunluk('>>> [konser] bayrak yazilamadi:', e));

    // direct connections
    for (const id of plan.dogrudan)
      if (this.dislanan.delete(id)) {
        this.coz(id);
        this.r.dogrudanAc(id);
      }
    for (const id of plan.dusen)
      if (!this.dislanan.has(id)) {
        this.dislanan.add(id);
        this.r.dogrudanKapat(id);
      }
    const varolan = new Set(esler.map((e) => e.id));
    for (const id of [...this.dislanan])
      if (!varolan.has(id)) {
        this.dislanan.delete(id);
        this.coz(id);
      }
    c?.abonelikAyarla(plan.abonelikler.map((a) => ({ es: a.kimlik, tur: a.tur })));

    // the hall mix, then the excluded peers' server tracks in place of their WebRTC audio
    const salon = this.izler.get('karistirici:salon');
    if (canli(salon)) {
      if (this.bagla('karistirici', salon)) this.r.gunluk('>>> [konser] salon karisimi caliyor (karistirici)');
    } else this.coz('karistirici');
    for (const e of esler) {
      if (!this.dislanan.has(e.id)) continue;
      const gonderen = konserSesSinifi(roller(this.hesap(e.kayit))) === 'gonderen';
      const iz = this.izler.get(`${e.id}:${gonderen ? 'muzisyen' : 'yakin'}`);
      if (gonderen && canli(salon)) this.coz(e.id);
      else if (canli(iz)) this.bagla(e.id, iz);
      else this.coz(e.id);
    }

    if (!plan.baglan && this.istemci) {
      this.istemci.kapat();
      this.istemci = null;
      this.izler.clear();
      this.surenYayin.clear();
    }

    if (this.zaman) clearTimeout(this.zaman);
    this.zaman = null;
    if (g.sahne.aktif && plan.yenidenPlan !== null) this.zaman = setTimeout(() => this.planla(), Math.max(0, plan.yenidenPlan - simdi));
  }

  // once per track
  private bagla(id: string, iz: MediaStreamTrack): boolean {
    if (this.bagliIzler.get(id) === iz) return false;
    this.bagliIzler.set(id, iz);
    this.r.sesBagla(id, iz);
    return true;
  }

  private coz(id: string): void {
    if (!this.bagliIzler.delete(id)) return;
    this.r.sesCoz(id);
  }

  birak(): void {
    this.bitti = true;
    if (this.zaman) clearTimeout(this.zaman);
    this.istemci?.kapat();
    this.istemci = null;
    this.izler.clear();
    this.bagliIzler.clear();
    this.dislanan.clear();
  }
}
