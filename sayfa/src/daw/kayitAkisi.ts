// The editor's side of a recording: what stops a start, and how finished takes become clips and messages.
import { sureMetni } from './izgara';
import { kaydiYerlestir } from './kayitYerlesimi';
import type { Bildirim, Proje } from './model';

export function kayitBaslatmaEngeli(hazirlanan: number, hazirVar: boolean): string | null {
  if (!hazirlanan) return 'Önce en az bir kanalı kayda hazırla.';
  if (!hazirVar) return 'Ses gelmiyor. Mikrofon açık mı, kaynağı doğru mu seçtin?';
  return null;
}

// Playback for a take, from `bas` unless it already runs; the failure's message, or null.
export async function kayitIcinCal(m: { calisiyor(): boolean; basla(p: Proje, bas: number): Promise<unknown> }, p: Proje, bas: number): Promise<string | null> {
  try {
    if (!m.calisiyor()) await m.basla(p, bas);
    return null;
  } catch (e) {
    console.warn('>>> [daw] kayit icin calma baslatilamadi:', e);
    return 'Çalma başlatılamadı; kayıt da başlatılmadı.';
  }
}

export interface AlinanKayit {
  izId: string;
  kaynakId: string;
  sure: number;
  tepe: number;
  // the track's take start, when its first sample arrived
  baslangic?: number;
}

const SESSIZ = 0.0005;

export const kayitAdi = (izAdi: string | undefined, simdi: Date) =>
  `${izAdi || 'Kanal'} ${[simdi.getHours(), simdi.getMinutes(), simdi.getSeconds()].map((x) => String(x).padStart(2, '0')).join(':')}`;

export function kayitlariEkle(
  p: Proje,
  alinan: AlinanKayit[],
  o: { kayitBasi: number; telafiMs: number; yeniId: () => string; simdi?: Date; tavanaDegdi?: boolean },
): { proje: Proje; klipler: string[]; bildirimler: Bildirim[] } {
  if (!alinan.length) return { proje: p, klipler: [], bildirimler: [{ tur: 'uyari', metin: 'Kayıt boş çıktı; hiçbir ses gelmemiş.' }] };
  let proje = p;
  const klipler: string[] = [];
  let sessiz = 0;
  let enUzun = 0;
  for (const k of alinan) {
    const iz = proje.izler.find((x) => x.id === k.izId);
    const ad = kayitAdi(iz?.ad, o.simdi ?? new Date());
    const r = kaydiYerlestir(proje, { izId: k.izId, kaynakId: k.kaynakId, ad, baslangic: k.baslangic ?? o.kayitBasi, sure: k.sure }, o.telafiMs, o.yeniId);
    if (!r.klipId) continue;
    proje = r.proje;
    klipler.push(r.klipId);
    if (k.tepe < SESSIZ) sessiz++;
    enUzun = Math.max(enUzun, k.sure);
  }
  const bildirimler: Bildirim[] = [];
  if (!klipler.length) bildirimler.push({ tur: 'uyari', metin: 'Kayıt çok kısa; eklenmedi.' });
  else if (sessiz === klipler.length) bildirimler.push({ tur: 'uyari', metin: 'Kayıt sessiz çıktı — mikrofon kapalı ya da kaynak yanlış olabilir.' });
  else if (sessiz) bildirimler.push({ tur: 'uyari', metin: `${sessiz} kanal sessiz çıktı; kaynağını kontrol et.` });
  else if (klipler.length === 1) bildirimler.push({ tur: 'basari', metin: `${sureMetni(enUzun)} kaydedildi.` });
  else bildirimler.push({ tur: 'basari', metin: `${klipler.length} kanala ${sureMetni(enUzun)} kaydedildi.` });
  if (o.tavanaDegdi) bildirimler.push({ tur: 'uyari', metin: 'Bellek doldu; kaydın başı kesildi.' });
  return { proje, klipler, bildirimler };
}
