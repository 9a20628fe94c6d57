// "İşleyip paylaş": a track rendered alone, sent through its plug-in chain in the shell and put
// back as an ordinary audio track right below it, which everyone hears without the plug-ins.
import type { Islenen } from './disaAktar';
import { sureMetni } from './izgara';
import type { Bildirim, Iz, Proje, ProjeKlibi } from './model';
import { notaKlibiMi } from './model';
import { wav16Baytlari, wav32Oku, wav32Yaz } from './wav';
import { etkinEfektler } from './zincir';

const ISLENMIS = '__islenmis';
const KUYRUK = 2;


export function islemeEngeli(masaustu: boolean, p: Proje, izId: string): string | null {
  if (!masaustu) return 'Efekt işleme yalnızca masaüstü uygulamasında var.';
  const iz = p.izler.find((i) => i.id === izId);
  if (!iz) return 'Kanal bulunamadı.';
  if (!(iz.eklentiler ?? []).length) return 'Bu kanalda efekt yok; işlenecek bir şey de yok.';
  if (!etkinEfektler(iz).length) return 'Zincirdeki efektlerin hepsi kapalı.';
  if (!p.klipler.some((k) => k.izId === izId && !notaKlibiMi(k))) return 'Bu kanalda ses yok.';
  return null;
}

// The track alone with neutral settings and no chain, for the offline mixdown.
export function tekBasinaIz(p: Proje, izId: string): Proje {
  const iz = p.izler.find((i) => i.id === izId)!;
  const { eklentiler: _e, calgi: _c, ...yalin } = iz;
  return {
    ...p,
    izler: [{ ...yalin, kazanc: 1, pan: 0, genislik: 1, kenarlar: false, sessiz: false, yalniz: false }],
    klipler: p.klipler.filter((k) => k.izId === izId && !notaKlibiMi(k)),
  };
}

// The processed track below its source (replacing an earlier one of it); the source is muted.
export function islenmisIzEkle(p: Proje, izId: string, kaynakId: string, sure: number): Proje {
  const iz = p.izler.find((i) => i.id === izId);
  if (!iz) return p;
  const id = izId + ISLENMIS;
  const ad = `${iz.ad} (işlenmiş)`;
  const yeni: Iz = { id, ad, kazanc: 1, sessiz: false, yalniz: false, renk: iz.renk, pan: 0 };
  const izler = p.izler.filter((i) => i.id !== id).flatMap((i) => (i.id === izId ? [{ ...i, sessiz: true }, yeni] : [i]));
  const klip: ProjeKlibi = { id: id + '__klip', izId: id, baslangic: 0, uzunluk: sure, kaynakOfset: 0, kaynakId, kaynakSuresi: sure, ad, kazanc: 1 };
  return { ...p, izler, klipler: [...p.klipler.filter((k) => k.izId !== id), klip] };
}

export interface IslemeOrtami {
  durdur(): void;
  karistir(p: Proje, ekSure: number): Promise<Islenen | null>;
  kanaliIsle(idler: string[], wav: Uint8Array): Promise<Uint8Array>;
  // the playback engine's sample rate
  hiz: number;
  yeniKaynakId(): string;
  sesYukle(id: string, wav: Uint8Array): Promise<boolean>;
  // publishes the result in a shared session where the user writes
  paylas?: (ad: string, wav: Uint8Array) => Promise<void>;
}

export interface IslemeSonucu {
  proje: Proje | null;
  bildirim: Bildirim;
  sureMs?: number;
}

export async function kanaliIsleVePaylas(p: Proje, izId: string, o: IslemeOrtami): Promise<IslemeSonucu> {
  const iz = p.izler.find((i) => i.id === izId)!;
  try {
    o.durdur();
    const isim = iz.ad || 'Kanal';
    const ses = await o.karistir(tekBasinaIz(p, izId), KUYRUK);
    if (!ses || !ses.kanallar[0]?.length) return { proje: null, bildirim: { tur: 'hata', metin: 'Kanal işlenemedi; zincirde açık efekt kalmamış olabilir.' } };
    const cevap = wav32Oku(await o.kanaliIsle(etkinEfektler(iz).map((e) => e.id), wav32Yaz(ses.kanallar, ses.ornekHizi)));
    if (!cevap.kanallar[0]?.length) throw new Error('İşlenmiş ses boş döndü.');
    if (cevap.ornekHizi !== o.hiz) throw new Error(`İşlenmiş ses ${cevap.ornekHizi} Hz döndü, ${o.hiz} Hz bekleniyordu.`);
    const wav = wav16Baytlari(cevap.kanallar, cevap.ornekHizi);
    const kaynakId = o.yeniKaynakId();
    if (!(await o.sesYukle(kaynakId, wav))) throw new Error('İşlenmiş ses çözülemedi.');
    const sure = cevap.kanallar[0].length / cevap.ornekHizi;
    const proje = islenmisIzEkle(p, izId, kaynakId, sure);
    if (!o.paylas) return { proje, bildirim: { tur: 'basari', metin: `${isim} işlendi (${sureMetni(sure)}).` } };
    try {
      await o.paylas(`${iz.ad} (işlenmiş)`, wav);
    } catch (e) {
      const m = e instanceof Error ? e.message : String(e);
      return { proje, bildirim: { tur: 'uyari', metin: `İşlendi ama paylaşılamadı (${m}). Kanal sende duyuluyor, diğerlerinde duyulmayacak.` }, sureMs: 10_000 };
    }
    return {
      proje,
      bildirim: { tur: 'basari', metin: `${isim} işlendi ve paylaşıldı (${sureMetni(sure)}). Efekt kimsede kurulu olmasa da duyulur.` },
      sureMs: 8_000,
    };
  } catch (e) {
    console.warn('>>> [daw] kanal islenip paylasilamadi:', izId, e);
    const m = e instanceof Error ? e.message : typeof e === 'string' ? e : '';
    return { proje: null, bildirim: { tur: 'hata', metin: m ? 'İşleme başarısız: ' + m : 'İşleme başarısız.' } };
  }
}
