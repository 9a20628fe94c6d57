// Concert badges on a profile: `users/{uid}/rozetler/{id}`, removed ids kept in `gizliRozetler`.
import { YETKI_YOK, arrayUnion, type Arka } from '../arka';

export const ROL_ADLARI: Record<string, string> = {
  duzenleyen: 'Düzenleyen',
  muzisyen: 'Müzisyen',
  sesci: 'Ses Teknisyeni',
  isikci: 'Işık Teknisyeni',
  biletci: 'Bilet Kontrolü',
  barmen: 'Barmen',
  guvenlik: 'Güvenlik',
  juri: 'Jüri',
  dinleyici: 'Dinleyici',
};
export const rolAdi = (rol: string) => ROL_ADLARI[rol] ?? rol;

export interface ProfilRozeti {
  id: string;
  ad: string;
  topluluk: string;
  toplulukId: string;
  kanal: string;
  tarih: number;
  rol: string;
  muzisyenler?: string[];
  mekan?: string;
  kisi?: number;
}

const ROZET_KIMLIGI = /^r[a-z0-9]{8,40}$/;
const metin = (v: unknown, sinir: number) => (typeof v === 'string' ? v.trim().slice(0, sinir) : '');

export function profilRozetiOku(id: string, ham: unknown): ProfilRozeti | null {
  if (!ROZET_KIMLIGI.test(id) || !ham || typeof ham !== 'object') return null;
  const h = ham as Record<string, unknown>;
  if (typeof h.rol !== 'string' || !(h.rol in ROL_ADLARI)) return null;
  if (typeof h.tarih !== 'number' || !Number.isFinite(h.tarih)) return null;
  const r: ProfilRozeti = {
    id,
    ad: metin(h.ad, 60) || 'Konser',
    topluluk: metin(h.topluluk, 60) || 'Topluluk',
    toplulukId: typeof h.toplulukId === 'string' ? h.toplulukId : '',
    kanal: typeof h.kanal === 'string' ? h.kanal : '',
    tarih: Math.floor(h.tarih),
    rol: h.rol,
  };
  const m = Array.isArray(h.muzisyenler)
    ? h.muzisyenler.map((x) => metin(x, 40)).filter(Boolean).slice(0, 12)
    : [];
  if (m.length) r.muzisyenler = m;
  const mekan = metin(h.mekan, 30);
  if (mekan) r.mekan = mekan;
  if (typeof h.kisi === 'number' && Number.isInteger(h.kisi) && h.kisi > 0) r.kisi = h.kisi;
  return r;
}

export const rozetleriSirala = (l: ProfilRozeti[]) => [...l].sort((a, b) => b.tarih - a.tarih);

export function rozetSade<T extends Partial<ProfilRozeti>>(r: T): Omit<T, 'muzisyenler' | 'mekan' | 'kisi'> {
  const { muzisyenler: _m, mekan: _y, kisi: _k, ...sade } = r;
  return sade;
}

export async function rozetleriOku(arka: Arka, uid: string): Promise<ProfilRozeti[]> {
  try {
    const s = await arka.belgeler.collection(`users/${uid}/rozetler`).get();
    return rozetleriSirala(s.docs.map((d) => profilRozetiOku(d.id, d.data())).filter((r): r is ProfilRozeti => !!r));
  } catch (e) {
    console.warn('>>> [rozet] okunamadi:', e);
    return [];
  }
}

/** Copies a badge into the profile once; a badge its holder removed is not given again. */
export async function rozetVer(arka: Arka, uid: string, rozet: ProfilRozeti): Promise<boolean> {
  const ref = arka.belgeler.doc(`users/${uid}/rozetler/${rozet.id}`);
  if ((await ref.get()).exists()) return false;
  const p = await arka.belgeler.doc(`users/${uid}`).get();
  const gizli = p.exists() ? (p.data() as { gizliRozetler?: unknown }).gizliRozetler : undefined;
  if (Array.isArray(gizli) && gizli.includes(rozet.id)) return false;
  const { id: _id, ...kayit } = rozet;
  try {
    await ref.set(kayit);
  } catch (e) {
    if ((e as { code?: string })?.code !== YETKI_YOK) throw e;
    await ref.set(rozetSade(kayit));
  }
  return true;
}

export async function rozetKaldir(arka: Arka, uid: string, id: string): Promise<void> {
  await arka.belgeler.doc(`users/${uid}`).set({ gizliRozetler: arrayUnion(id) }, { merge: true });
  await arka.belgeler.doc(`users/${uid}/rozetler/${id}`).delete();
}

const uzunTarih = (ms: number) => new Date(ms).toLocaleDateString('tr-TR', { day: 'numeric', month: 'long', year: 'numeric' });
const tamTarih = (ms: number) =>
  new Date(ms).toLocaleString('tr-TR', { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric', hour: '2-digit', minute: '2-digit' });

export const rozetAltSatiri = (r: ProfilRozeti) => `${r.topluluk} · ${uzunTarih(r.tarih)}`;

/** The lines of a badge's tooltip. */
export function rozetIpucu(r: ProfilRozeti): { ad: string; yer: string; zaman: string; katilim: string; kisi: string; sahne: string | null } {
  return {
    ad: r.ad,
    yer: r.topluluk + (r.mekan ? ` · ${r.mekan}` : ''),
    zaman: tamTarih(r.tarih),
    katilim: `Katılım: ${rolAdi(r.rol)}`,
    kisi: r.kisi ? ` · ${r.kisi} kişiydiniz` : '',
    sahne: r.muzisyenler?.length ? r.muzisyenler.join(', ') : null,
  };
}
