// The desktop shell's DAW engine and plug-in host from the page: the project as the shell's
// records, the command client with its uploaded-source bookkeeping, and the plug-in instances.
import { renkHex } from '../ortak/kit/tema';
import type { Argumanlar, CagriSecenekleri } from '../platform/kopru';
import { etkinGecisler } from './klipler';
import { notaKlibiMi, sayiMi, type Proje } from './model';
import { klipNotalari } from './notalar';
import { etkinEklentiler, etkinZincir } from './zincir';

export type Cagir = (komut: string, argumanlar?: Argumanlar, secenek?: CagriSecenekleri) => Promise<unknown>;

// Seconds to samples; 0 when either is not a positive finite number.
export const ornekSay = (x: number, hiz: number) => (sayiMi(x) && x > 0 && sayiMi(hiz) && hiz > 0 ? Math.round(x * hiz) : 0);

const kazanc = (g: number) => (sayiMi(g) ? Math.max(0, g) : 1);

export interface KabukKlibi {
  kaynak_id: string;
  baslangic: number;
  uzunluk: number;
  kaynak_ofset: number;
  kazanc: number;
  giris: number;
  cikis: number;
}

export interface KabukNotasi {
  bas: number;
  bit: number;
  perde: number;
  hiz: number;
}

export interface KabukKanali {
  id: string;
  klipler: KabukKlibi[];
  kazanc: number;
  pan: number;
  sessiz: boolean;
  yalniz: boolean;
  genislik: { deger: number; kenarlar: boolean; haas_ornek: number };
  notalar: KabukNotasi[];
}

export function kanallar(p: Proje, hiz: number): KabukKanali[] {
  const s = (x: number) => ornekSay(x, hiz);
  return p.izler.map((iz) => {
    const kendi = p.klipler.filter((k) => k.izId === iz.id);
    const klipler: KabukKlibi[] = [];
    for (const k of kendi) {
      if (notaKlibiMi(k)) continue;
      const bas = s(k.baslangic);
      const uzunluk = Math.max(0, s(k.baslangic + Math.max(0, k.uzunluk)) - bas);
      if (!uzunluk) continue;
      const g = etkinGecisler(k);
      klipler.push({
        kaynak_id: k.kaynakId,
        baslangic: bas,
        uzunluk,
        kaynak_ofset: s(k.kaynakOfset),
        kazanc: kazanc(k.kazanc),
        giris: Math.min(uzunluk, s(g.giris)),
        cikis: Math.min(uzunluk, s(g.cikis)),
      });
    }
    const notalar = kendi
      .filter(notaKlibiMi)
      .flatMap(klipNotalari)
      .map((n) => {
        const bas = s(n.bas);
        return { bas, bit: Math.max(bas + 1, s(n.bas + n.sure)), perde: n.perde, hiz: n.hiz };
      })
      .sort((a, b) => a.bas - b.bas || a.perde - b.perde);
    return {
      id: iz.id,
      klipler,
      kazanc: kazanc(iz.kazanc),
      pan: iz.pan ?? 0,
      sessiz: iz.sessiz,
      yalniz: iz.yalniz,
      genislik: { deger: iz.genislik ?? 1, kenarlar: iz.kenarlar ?? false, haas_ornek: s(0.015) },
      notalar,
    };
  });
}

// Instance ids each track runs: its instrument first, then its effects, bypassed ones left out.
export function zincirler(p: Proje): Record<string, string[]> {
  const r: Record<string, string[]> = {};
  for (const iz of p.izler) {
    const idler = etkinEklentiler(iz).map((e) => e.id);
    if (idler.length) r[iz.id] = idler;
  }
  return r;
}

export const yerelKarisimGerekli = (p: Proje) => Object.keys(zincirler(p)).length > 0;

// Some track runs an effect that is not bypassed.
export const etkinEfektVar = (p: Proje) => p.izler.some((iz) => (iz.eklentiler ?? []).some((e) => e.atlandi !== true));

// Audio sources the project's clips play (note clips have none).
export const sesKaynaklari = (p: Proje) => new Set(p.klipler.filter((k) => !notaKlibiMi(k)).map((k) => k.kaynakId));

const SESSIZ_KUYRUK = 0.00001;

// Frames of a native mixdown kept: the quiet tail is dropped, never below `enAz` frames.
export function kuyrukKirp(sol: Float32Array, sag: Float32Array, enAz: number): number {
  let n = Math.min(sol.length, sag.length);
  while (n > enAz && Math.abs(sol[n - 1]) < SESSIZ_KUYRUK && Math.abs(sag[n - 1]) < SESSIZ_KUYRUK) n--;
  return n;
}

// Captured notes in samples to seconds; an empty note lasts one sample.
export const notalariSaniyeyeCevir = (notalar: KabukNotasi[], hiz: number) => {
  const h = sayiMi(hiz) && hiz > 0 ? hiz : 48000;
  return notalar.map((n) => ({ bas: n.bas / h, sure: Math.max(1, n.bit - n.bas) / h, perde: n.perde, hiz: n.hiz }));
};

function stereoOku(veri: unknown): [Float32Array, Float32Array] {
  const b = veri instanceof ArrayBuffer ? new Uint8Array(veri) : ArrayBuffer.isView(veri) ? new Uint8Array(veri.buffer, veri.byteOffset, veri.byteLength) : new Uint8Array(0);
  const g = new DataView(b.buffer, b.byteOffset, b.byteLength);
  const n = Math.floor(b.byteLength / 8);
  const sol = new Float32Array(n);
  const sag = new Float32Array(n);
  for (let i = 0; i < n; i++) {
    sol[i] = g.getFloat32(i * 8, true);
    sag[i] = g.getFloat32(i * 8 + 4, true);
  }
  return [sol, sag];
}

export interface DawDurumu {
  konum: number;
  tepe: number;
  kanallar: [string, number][];
  zincir_hatasi?: string;
  zincir_blogu?: number;
}

export class KabukDawIstemcisi {
  readonly gonderilen = new Set<string>();

  constructor(private readonly cagir: Cagir) {}

  async kaynakGonder(id: string, wav: Uint8Array): Promise<void> {
    if (this.gonderilen.has(id)) return;
    await this.cagir('daw_kaynak_yukle', wav, { headers: { 'x-quvana-kaynak': id } });
    this.gonderilen.add(id);
  }

  async budama(kullanilan: Iterable<string>): Promise<void> {
    const yasayan = new Set(kullanilan);
    const olu = [...this.gonderilen].filter((id) => !yasayan.has(id));
    if (!olu.length) return;
    olu.forEach((id) => this.gonderilen.delete(id));
    await this.cagir('daw_kaynak_budama', { yasayanlar: [...yasayan] });
  }

  unut(): void {
    this.gonderilen.clear();
  }
  yukluMu(id: string): boolean {
    return this.gonderilen.has(id);
  }

  projeGonder(p: Proje, hiz: number, metronom: boolean) {
    return this.cagir('daw_proje', {
      kanallar: kanallar(p, hiz),
      zincirler: zincirler(p),
      metronom,
      bpm: p.bpm,
      vurusSayisi: p.vurusSayisi,
      ornekleme: Math.round(hiz),
    });
  }

  async aktar(p: Proje, hiz: number, bas: number, son: number): Promise<[Float32Array, Float32Array]> {
    const r = await this.cagir('daw_aktar', {
      kanallar: kanallar(p, hiz),
      zincirler: zincirler(p),
      bas: ornekSay(bas, hiz),
      son: ornekSay(son, hiz),
      ornekleme: Math.round(hiz),
    });
    return stereoOku(r);
  }

  cal(konum: number, dongu: { bas: number; son: number } | null, hiz: number) {
    return this.cagir('daw_cal', {
      konum: ornekSay(konum, hiz),
      dongu: dongu ? { bas: ornekSay(dongu.bas, hiz), son: ornekSay(dongu.son, hiz) } : null,
      ornekleme: Math.round(hiz),
    });
  }
  dur = () => this.cagir('daw_dur');
  konumAyarla = (konum: number, hiz: number) => this.cagir('daw_konum', { konum: ornekSay(konum, hiz) });
  seviyeAyarla = (seviye: number) => this.cagir('daw_seviye', { seviye });
  durum = async () => (await this.cagir('daw_durum')) as DawDurumu;
  izle = async (kanallar: [string, string][], cihaz: string, hiz: number) =>
    String(await this.cagir('daw_izle', { kanallar, cihaz, ornekleme: Math.round(hiz) }));
  hamIste = (acik: boolean) => this.cagir('daw_ham_iste', { acik });
  midiCihazlari = async () => ((await this.cagir('daw_midi_cihazlari')) as string[] | null) ?? [];
  midiGiris = (cihaz: string | null, kanal: string | null, hiz: number) =>
    this.cagir('daw_midi_giris', { cihaz, kanal, ornekleme: Math.round(hiz) });
  midiKayit = async (acik: boolean) => ((await this.cagir('daw_midi_kayit', { acik })) as KabukNotasi[] | null) ?? [];
}

// Once per run: the chain's own error, or no blocks through the chains 2 s after the start while
// an effect is active.
export function zincirUyarisi(d: Pick<DawDurumu, 'zincir_hatasi' | 'zincir_blogu'>, gecenMs: number, etkinEfektVar: boolean): string | null {
  if (d.zincir_hatasi) return 'Eklenti zinciri çalışmıyor: ' + d.zincir_hatasi;
  if (!((d.zincir_blogu ?? 0) > 0) && gecenMs >= 2000 && etkinEfektVar) return 'Ses eklenti zincirinden geçmiyor. Eklentiler açılmamış olabilir.';
  return null;
}

export interface EklentiReferansi {
  id: string;
  ad?: string;
}

// Plug-in instances in the shell, keyed by the chain entry's id.
export class EklentiOrnekleri {
  readonly acikOrnekler = new Map<string, unknown>();
  readonly ayarlar = new Map<string, string>();

  constructor(private readonly cagir: Cagir) {}

  async ac(ref: EklentiReferansi, yol: string, hiz: number, durum?: string | null): Promise<unknown> {
    if (this.acikOrnekler.has(ref.id)) return this.acikOrnekler.get(ref.id);
    const r = await this.cagir('vst3_ornek_ac', { ornekId: ref.id, yol, ornekleme: hiz, durumB64: durum ?? null });
    this.acikOrnekler.set(ref.id, r);
    await this.ayariTazele(ref.id);
    return r;
  }

  async kapat(id: string): Promise<void> {
    if (!this.acikOrnekler.has(id)) return;
    this.acikOrnekler.delete(id);
    this.ayarlar.delete(id);
    try {
      await this.cagir('vst3_ornek_kapat', { ornekId: id });
    } catch (e) {
      console.warn('>>> [vst3] ornek kapatilamadi:', e);
    }
  }

  // The window takes the page's primary and card colours; a colour that cannot be read is left out.
  async arayuzAc(id: string): Promise<void> {
    const a: Record<string, unknown> = { ornekId: id };
    for (const [alan, degisken] of [['kenar', '--primary'], ['baslik', '--card']] as const) {
      const hex = typeof document === 'undefined' ? null : renkHex(getComputedStyle(document.documentElement).getPropertyValue(degisken));
      if (hex) a[alan] = parseInt(hex.slice(1), 16);
    }
    await this.cagir('vst3_arayuz_ac', a);
  }

  async arayuzKapat(id: string): Promise<void> {
    try {
      await this.cagir('vst3_arayuz_kapat', { ornekId: id });
    } catch (e) {
      console.warn('>>> [vst3] arayuz kapatilamadi:', e);
    }
    await this.ayariTazele(id);
  }

  async ayariTazele(id: string): Promise<void> {
    if (!this.acikOrnekler.has(id)) return;
    try {
      this.ayarlar.set(id, String(await this.cagir('vst3_ornek_durumu', { ornekId: id })));
    } catch (e) {
      console.warn('>>> [vst3] ayar okunamadi:', e);
      this.ayarlar.delete(id);
    }
  }

  tumAyarlariTazele = () => Promise.all([...this.acikOrnekler.keys()].map((id) => this.ayariTazele(id)));

  async durumYaz(id: string, durum: string): Promise<boolean> {
    if (!this.acikOrnekler.has(id) || this.ayarlar.get(id) === durum) return false;
    await this.cagir('vst3_ornek_durum_yaz', { ornekId: id, durumB64: durum });
    await this.ayariTazele(id);
    return true;
  }

  async kanaliIsle(idler: string[], wav: Uint8Array): Promise<Uint8Array> {
    const kapali = idler.filter((id) => !this.acikOrnekler.has(id));
    if (kapali.length) throw new Error('Zincirdeki eklenti acik degil: ' + kapali.join(', '));
    const r = await this.cagir('vst3_kanal_isle', wav, { headers: { 'x-quvana-zincir': idler.join(',') } });
    return r instanceof Uint8Array ? r : new Uint8Array(r as ArrayBuffer);
  }

  async budama(p: Proje): Promise<void> {
    const kullanilan = new Set(p.izler.flatMap((iz) => etkinZincir(iz).map((e) => e.id)));
    await Promise.all([...this.acikOrnekler.keys()].filter((id) => !kullanilan.has(id)).map((id) => this.kapat(id)));
  }

  hepsiniKapat = () => Promise.all([...this.acikOrnekler.keys()].map((id) => this.kapat(id)));
  acikMi = (id: string) => this.acikOrnekler.has(id);
  kunye = (id: string) => this.acikOrnekler.get(id);
  ayar = (id: string) => this.ayarlar.get(id);
  ayarHaritasi = () => new Map(this.ayarlar);
}
