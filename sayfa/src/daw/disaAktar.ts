// Export: which files a choice makes, how each is rendered, cut, levelled and named, and the summary.
import { dosyaIndir } from '../ortak/kit/indir';
import { projeSonu } from './klipler';
import type { Iz, Proje } from './model';
import { donguGecerliMi, type Dongu } from './planlayici';
import { disaAktarimWavi, type Derinlik } from './wav';
import { etkinEklentiler } from './zincir';

export type Kapsam = 'miks' | 'izler';

export interface DisaAktarmaSecenekleri {
  kapsam: Kapsam;
  derinlik: Derinlik;
  yalnizcaDongu: boolean;
  normalize: boolean;
}

export const VARSAYILAN_SECENEKLER: DisaAktarmaSecenekleri = { kapsam: 'miks', derinlik: 24, yalnizcaDongu: false, normalize: false };

export const DERINLIKLER: { derinlik: Derinlik; ad: string; aciklama: string }[] = [
  { derinlik: 16, ad: '16 bit', aciklama: 'CD ölçüsü; en küçük dosya, her yerde açılır.' },
  { derinlik: 24, ad: '24 bit', aciklama: 'Stüdyo standardı. Karar veremiyorsan bu.' },
  { derinlik: 32, ad: '32 bit float', aciklama: 'Hiç kırpmaz; başka bir DAW’da işlenecekse.' },
];

export const BOS_PROJE = 'Karıştırılacak bir şey yok.';
export const SONRAKI_DOSYA_MS = 350;

export interface Hedef {
  proje: Proje;
  iz?: Iz;
}

export function hedefler(p: Proje, kapsam: Kapsam): Hedef[] {
  if (kapsam === 'miks') return [{ proje: p }];
  return p.izler.map((iz) => {
    const tek = { ...iz, sessiz: false, yalniz: false };
    return { iz, proje: { ...p, izler: [tek], klipler: p.klipler.filter((k) => k.izId === iz.id) } };
  });
}

// A target with a sounding plug-in needs the shell's engine to render it.
export const motordaIslenirMi = (h: Hedef) => h.proje.izler.some((iz) => etkinEklentiler(iz).length > 0);

export function adParcasi(ad: string): string {
  const temiz = ad
    .replace(/[\\/:*?"<>| -]/g, '-')
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, 60);
  return temiz || 'mix';
}

export function aktarimAdi(projeAdi: string, izAdi: string | undefined, bolum: boolean, derinlik: Derinlik): string {
  const parcalar = [adParcasi(projeAdi), izAdi !== undefined ? adParcasi(izAdi) : 'miks'];
  if (bolum) parcalar.push('bolum');
  parcalar.push(`${derinlik}bit`);
  return parcalar.join('-') + '.wav';
}

export interface Islenen {
  kanallar: Float32Array[];
  ornekHizi: number;
}

export function donguyeKes(s: Islenen, d: Dongu): Islenen {
  const n = Math.min(...s.kanallar.map((k) => k.length));
  const a = Math.min(n, Math.max(0, Math.round(d.bas * s.ornekHizi)));
  const b = Math.max(a, Math.min(n, Math.round(d.son * s.ornekHizi)));
  return { ...s, kanallar: s.kanallar.map((k) => k.slice(a, b)) };
}

export function normalle(s: Islenen): Islenen {
  let tepe = 0;
  for (const k of s.kanallar) for (const x of k) tepe = Math.max(tepe, Math.abs(x));
  if (!(tepe > 0)) return s;
  const carpan = 0.98 / tepe;
  return { ...s, kanallar: s.kanallar.map((k) => k.map((x) => x * carpan)) };
}

export interface DisaAktarmaOrtami {
  karistir: (p: Proje) => Promise<Islenen | null>;
  // Present on the desktop host: the shell's engine renders targets with plug-ins.
  motordaKaristir?: (p: Proje) => Promise<Islenen | null>;
  indir?: (veri: Uint8Array<ArrayBuffer>, ad: string) => void;
  bekle?: (ms: number) => Promise<void>;
  ilerleme?: (metin: string) => void;
}

export interface Ozet {
  tur: 'hata' | 'basari';
  metin: string;
  aciklama?: string;
}

export function ozet(dosya: number, atlanan: number): Ozet {
  if (dosya === 0) return { tur: 'hata', metin: 'Aktarılacak ses bulunamadı.' };
  if (atlanan > 0) return { tur: 'basari', metin: `${dosya} dosya indirildi.`, aciklama: `${atlanan} kanal boş olduğu için atlandı.` };
  return { tur: 'basari', metin: dosya === 1 ? 'Dışa aktarıldı.' : `${dosya} dosya indirildi.` };
}

// Renders and downloads every target; a failing target throws and stops the rest.
export async function disaAktar(p: Proje, dongu: Dongu | null, sec: DisaAktarmaSecenekleri, o: DisaAktarmaOrtami): Promise<Ozet> {
  const indir = o.indir ?? ((veri, ad) => dosyaIndir(veri, ad, '.wav', 'audio/wav'));
  const bekle = o.bekle ?? ((ms) => new Promise<void>((ok) => setTimeout(ok, ms)));
  const liste = hedefler(p, sec.kapsam);
  const bolum = sec.yalnizcaDongu && donguGecerliMi(dongu) ? dongu : null;
  let dosya = 0;
  let atlanan = 0;
  for (const [i, h] of liste.entries()) {
    o.ilerleme?.(`${i + 1}/${liste.length}` + (h.iz ? ` · ${h.iz.ad}` : ''));
    if (projeSonu(h.proje) <= 0) {
      atlanan++;
      continue;
    }
    const isle = o.motordaKaristir && motordaIslenirMi(h) ? o.motordaKaristir : o.karistir;
    let ses = await isle(h.proje);
    if (!ses) {
      atlanan++;
      continue;
    }
    if (bolum) ses = donguyeKes(ses, bolum);
    if (sec.normalize) ses = normalle(ses);
    if (dosya > 0) await bekle(SONRAKI_DOSYA_MS);
    indir(disaAktarimWavi(ses.kanallar, ses.ornekHizi, sec.derinlik), aktarimAdi(p.ad, h.iz?.ad, !!bolum, sec.derinlik));
    dosya++;
  }
  return ozet(dosya, atlanan);
}

export const disaAktarmaEngeli = (p: Proje): string | null => (projeSonu(p) > 0 ? null : BOS_PROJE);

// The offline mixdown of the playback engine as an export renderer.
export function tampondanKaristir(motor: { karistir: (p: Proje, ekSure?: number) => Promise<AudioBuffer | null> }) {
  return async (p: Proje): Promise<Islenen | null> => {
    const t = await motor.karistir(p, 0);
    return t ? { kanallar: Array.from({ length: t.numberOfChannels }, (_, c) => t.getChannelData(c)), ornekHizi: t.sampleRate } : null;
  };
}
