// Invite links, join codes and joining: the codes, their validity texts, resolving a typed
// invitation and the batched join write the server's join-path rule checks.
import { arrayUnion, increment, OZETLER, serverTimestamp, YASAKLAR, YETKI_YOK, type Alanlar, type Arka } from '../arka';
import { yuzdeCoz } from '../ortak/model/kucuk';

export const DAVET_ALFABESI = 'ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789';
export const DAVET_KODU_UZUNLUGU = 10;
const GUN = 86_400_000;

export const SURE_SECENEKLERI: { ad: string; ms: number | null }[] = [
  { ad: '1 Saat', ms: 3_600_000 },
  { ad: '1 Gün', ms: GUN },
  { ad: '7 Gün', ms: 7 * GUN },
  { ad: 'Süresiz', ms: null },
];
export const SINIR_SECENEKLERI: { ad: string; sinir: number | null }[] = [
  { ad: '1 Kişi', sinir: 1 },
  { ad: '3 Kişi', sinir: 3 },
  { ad: '10 Kişi', sinir: 10 },
  { ad: '50 Kişi', sinir: 50 },
  { ad: 'Sınırsız', sinir: null },
];

// Bytes of 224 and above are dropped so that every character is equally likely.
export function davetKoduUret(rastgele: (n: Uint8Array) => Uint8Array = (n) => crypto.getRandomValues(n)): string {
  let kod = '';
  while (kod.length < DAVET_KODU_UZUNLUGU) {
    for (const b of rastgele(new Uint8Array(20))) {
      if (b < 224 && kod.length < DAVET_KODU_UZUNLUGU) kod += DAVET_ALFABESI[b % 56];
    }
  }
  return kod;
}

export function katilmaKoduNormalize(metin: string): string | null {
  const k = metin.trim().replace(/\s+/g, '-').toLocaleUpperCase('en');
  return /^[A-Z0-9-]{4,24}$/.test(k) ? k : null;
}

// The code in what a person typed: a bare code, or the `davet` value of a pasted link.
export function davetKoduCikar(metin: string): string | null {
  const m = metin.trim();
  if (!m || m.length > 300) return null;
  const i = Math.max(m.indexOf('?davet='), m.indexOf('&davet='));
  if (i >= 0) {
    const ham = m.slice(i + 7).split(/[&#\s]/)[0];
    return yuzdeCoz(ham) || null;
  }
  return /\s/.test(m) ? null : m;
}

export { davetLinki, KATIL_ANAHTARI } from './baglantilar';

export interface Davet {
  kod: string;
  toplulukId: string;
  olusturan: string;
  olusturma: number;
  bitis: number | null;
  sinir: number | null;
  kullanim: number;
}

const sayi = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
export function zamanMs(v: unknown): number | null {
  if (typeof v === 'number') return v;
  if (v && typeof v === 'object' && 'toMillis' in v && typeof (v as { toMillis: unknown }).toMillis === 'function')
    return (v as { toMillis(): number }).toMillis();
  return null;
}

export function davetOku(kod: string, v: Record<string, unknown>): Davet {
  return {
    kod,
    toplulukId: typeof v.toplulukId === 'string' ? v.toplulukId : '',
    olusturan: typeof v.olusturan === 'string' ? v.olusturan : '',
    olusturma: zamanMs(v.olusturma) ?? 0,
    bitis: zamanMs(v.bitis),
    sinir: sayi(v.sinir),
    kullanim: sayi(v.kullanim) ?? 0,
  };
}

export function davetGecerlilik(bitis: number | null, simdi: number, sinir: number | null, kullanim: number): { gecerli: boolean; metin: string } {
  if (sinir !== null && kullanim >= sinir) return { gecerli: false, metin: `${kullanim}/${sinir} kullanıldı, doldu` };
  const ek = sinir !== null ? ` · ${kullanim}/${sinir} kullanıldı` : '';
  if (bitis === null) return { gecerli: true, metin: 'Süresiz' + ek };
  const kalan = bitis - simdi;
  if (kalan <= 0) return { gecerli: false, metin: 'Süresi doldu' };
  const dk = Math.ceil(kalan / 60000);
  if (dk < 60) return { gecerli: true, metin: `${dk} dk kaldı${ek}` };
  const sa = Math.ceil(dk / 60);
  if (sa < 48) return { gecerli: true, metin: `${sa} saat kaldı${ek}` };
  return { gecerli: true, metin: `${Math.ceil(sa / 24)} gün kaldı${ek}` };
}

export function davetleriAyir(liste: readonly Davet[], simdi: number) {
  const gecerli: Davet[] = [];
  const olu: Davet[] = [];
  for (const d of liste) (davetGecerlilik(d.bitis, simdi, d.sinir, d.kullanim).gecerli ? gecerli : olu).push(d);
  return { gecerli, olu };
}

export const izinHatasi = (e: unknown) => (e as { code?: string } | null)?.code === YETKI_YOK;

export async function davetleriListele(arka: Arka, cid: string, uid: string, yalnizBenim: boolean): Promise<Davet[]> {
  let q = arka.belgeler.collection('davetler').where('toplulukId', '==', cid);
  if (yalnizBenim) q = q.where('olusturan', '==', uid);
  const s = await q.get();
  return s.docs.map((d) => davetOku(d.id, d.data() ?? {})).sort((a, b) => b.olusturma - a.olusturma);
}

export async function davetOlustur(arka: Arka, cid: string, uid: string, sureMs: number | null, sinir: number | null): Promise<Davet> {
  const kod = davetKoduUret();
  const bitis = sureMs === null ? null : Date.now() + sureMs;
  await arka.belgeler.doc(`davetler/${kod}`).set({
    toplulukId: cid,
    olusturan: uid,
    olusturma: serverTimestamp(),
    bitis,
    ...(sinir !== null ? { sinir, kullanim: 0 } : {}),
  });
  return { kod, toplulukId: cid, olusturan: uid, olusturma: Date.now(), bitis, sinir, kullanim: 0 };
}

// The caller's own long-lived unlimited link, else a new 7-day one.
export async function davetBulYaDaOlustur(arka: Arka, cid: string, uid: string): Promise<Davet> {
  try {
    const simdi = Date.now();
    const uygun = (await davetleriListele(arka, cid, uid, true))
      .filter((d) => d.sinir === null && d.bitis !== null && d.bitis - simdi >= GUN)
      .sort((a, b) => b.bitis! - a.bitis!);
    if (uygun.length) return uygun[0];
  } catch (e) {
    console.warn('>>> [davet] var olan baglantilar okunamadi, yenisi aciliyor:', e);
  }
  return davetOlustur(arka, cid, uid, 7 * GUN, null);
}

export async function katilmaKoduOku(arka: Arka, cid: string): Promise<string> {
  const s = await arka.belgeler.collection('katilmaKodlari').where('toplulukId', '==', cid).get();
  return s.docs[0]?.id ?? '';
}

export async function katilmaKoduYaz(arka: Arka, cid: string, uid: string, mevcut: string, girdi: string): Promise<'gecersiz' | 'kullaniliyor' | 'tamam'> {
  const yeni = girdi.trim() === '' ? '' : katilmaKoduNormalize(girdi);
  if (yeni === null) return 'gecersiz';
  if (yeni === mevcut) return 'tamam';
  if (yeni) {
    const r = arka.belgeler.doc(`katilmaKodlari/${yeni}`);
    if ((await r.get()).exists()) return 'kullaniliyor';
    try {
      await r.set({ toplulukId: cid, olusturan: uid });
    } catch (e) {
      if (izinHatasi(e)) return 'kullaniliyor';
      throw e;
    }
  }
  if (mevcut && mevcut !== yeni) {
    await arka.belgeler.doc(`katilmaKodlari/${mevcut}`).delete()
      .catch((e: unknown) => console.warn('>>> [davet] eski katilma kodu silinemedi:', e));
  }
  return 'tamam';
}

export type KatilmaYolu = { yol: 'kesfet' | 'davet' | 'kod' | 'kisisel'; anahtar?: string };
export type Cozum = { toplulukId: string; yol: KatilmaYolu } | { hata: 'suresi-doldu' | 'doldu' | 'bulunamadi'; toplulukId?: string };

export async function davetCoz(arka: Arka, metin: string, simdi = Date.now()): Promise<Cozum> {
  if (metin.length >= 8 && metin.length <= 40 && !metin.includes('/')) {
    const b = await arka.belgeler.doc(`davetler/${metin}`).get();
    if (b.exists()) {
      const d = davetOku(metin, b.data() ?? {});
      if (d.bitis !== null && d.bitis <= simdi) return { hata: 'suresi-doldu', toplulukId: d.toplulukId };
      if (d.sinir !== null && d.kullanim >= d.sinir) return { hata: 'doldu', toplulukId: d.toplulukId };
      return { toplulukId: d.toplulukId, yol: { yol: 'davet', anahtar: metin } };
    }
  }
  const kod = katilmaKoduNormalize(metin);
  if (kod) {
    const b = await arka.belgeler.doc(`katilmaKodlari/${kod}`).get();
    const cid = b.get('toplulukId');
    if (b.exists() && typeof cid === 'string') return { toplulukId: cid, yol: { yol: 'kod', anahtar: kod } };
  }
  return { hata: 'bulunamadi' };
}

// One batch: the invite's use count (the server counts every join through a link), the
// member list and the join record. A member's own record is written whole, with `onceki` (the
// community as read): refused with "degisti" when it changed meanwhile, so a member who joined
// then is not dropped. From outside the record is unread: the caller adds itself, and the count
// is the summary's plus one (the server refuses any other).
export type YeniUyeler = { liste: string[]; onceki?: Alanlar } | { sayi: number };
export async function katilimYaz(arka: Arka, cid: string, uid: string, uyeler: YeniUyeler, yol: KatilmaYolu): Promise<void> {
  const t = arka.belgeler.batch();
  if (yol.yol === 'davet' && yol.anahtar) {
    const d = arka.belgeler.doc(`davetler/${yol.anahtar}`);
    if ((await d.get()).exists()) t.update(d, { kullanim: increment(1) });
  }
  const ref = arka.belgeler.doc(`communities/${cid}`);
  if ('liste' in uyeler) t.update(ref, { members: uyeler.liste, memberCount: uyeler.liste.length }, uyeler.onceki);
  else t.update(ref, { members: arrayUnion(uid), memberCount: uyeler.sayi });
  t.set(arka.belgeler.doc(`communities/${cid}/katilimlar/${uid}`), { yol: yol.yol, anahtar: yol.anahtar ?? '', zaman: serverTimestamp() });
  await t.commit();
}

export type KatilmaSonucu = { tur: 'acildi' | 'katildi'; toplulukId: string; ad: string } | { tur: 'hata'; mesaj: string };

// Joining a community: the checks before the write and the text for each refusal.
export async function toplulugaKatil(arka: Arka, uid: string | null, cid: string, yol: KatilmaYolu = { yol: 'kesfet' }): Promise<KatilmaSonucu | null> {
  if (!uid) return { tur: 'hata', mesaj: 'Giriş yapmalısınız!' };
  try {
    for (let deneme = 0; deneme < 10; deneme++) {
      const s = await katilmayiDene(arka, uid, cid, yol);
      if (s !== 'degisti') return s;
    }
    return { tur: 'hata', mesaj: 'Topluluğa katılırken bir hata oluştu.' };
  } catch (e) {
    console.error('Error joining server:', e);
    return { tur: 'hata', mesaj: izinHatasi(e) ? 'Bu davet artık geçerli değil. Topluluktan yeni bir davet iste.' : 'Topluluğa katılırken bir hata oluştu.' };
  }
}

const YASAKLI = { tur: 'hata', mesaj: 'Bu topluluktan yasaklandınız. Giriş yapamazsınız.' } as const;

// The community record when the caller may read it (a member, a global administrator), else null.
async function kayitOku(arka: Arka, cid: string): Promise<Alanlar | null | 'yok'> {
  try {
    const b = await arka.belgeler.doc(`communities/${cid}`).get();
    return b.exists() ? (b.data() ?? {}) : 'yok';
  } catch (e) {
    if (izinHatasi(e)) return null;
    throw e;
  }
}

// Whether the account belongs to the community (only a member can read its record).
export async function uyeMi(arka: Arka, cid: string, uid: string): Promise<boolean> {
  const c = await kayitOku(arka, cid);
  return !!c && c !== 'yok' && (c.ownerId === uid || (Array.isArray(c.members) && c.members.includes(uid)));
}

// One read of the community, its checks and the write; "degisti" when the community changed
// between the two (read again and retry).
async function katilmayiDene(arka: Arka, uid: string, cid: string, yol: KatilmaYolu): Promise<KatilmaSonucu | null | 'degisti'> {
  const kayit = await kayitOku(arka, cid);
  if (kayit === 'yok') return null;
  const ozetRef = arka.belgeler.doc(`${OZETLER}/${cid}`);
  const [ozet, yasak] = kayit ? [null, null] : await Promise.all([ozetRef.get(), arka.belgeler.doc(`${YASAKLAR}/${uid}`).get()]);
  if (!kayit && !ozet?.exists()) return null;
  const c = kayit ?? ozet?.data() ?? {};
  const ad = typeof c.name === 'string' ? c.name : '';
  const uyeler = Array.isArray(c.members) ? (c.members as string[]) : [];
  // the record lists its bans; from outside, the caller's own ban list names the community
  const yasakListesi: unknown = yasak?.exists() ? yasak.get('topluluklar') : null;
  const yasakli = kayit
    ? !!c.bannedUsers && typeof c.bannedUsers === 'object' && uid in c.bannedUsers
    : Array.isArray(yasakListesi) && yasakListesi.includes(cid);
  if (yasakli) return YASAKLI;
  if (c.ownerId === uid || uyeler.includes(uid)) return { tur: 'acildi', toplulukId: cid, ad };
  if (yol.yol === 'kesfet' && c.discoverStatus !== 'approved') return { tur: 'hata', mesaj: 'Bu topluluğa katılmak için davet gerekiyor.' };
  if (yol.yol !== 'kesfet' && c.davetAyari === 'kapali') return { tur: 'hata', mesaj: 'Bu topluluk şu an yeni üye kabul etmiyor.' };
  const sayi = typeof c.memberCount === 'number' ? c.memberCount : 0;
  try {
    await katilimYaz(arka, cid, uid, kayit ? { liste: [...uyeler, uid], onceki: c } : { sayi: sayi + 1 }, yol);
  } catch (e) {
    if ((e as { code?: string } | null)?.code === 'degisti') return 'degisti';
    // someone else joined between the summary and the write: the count moved on
    if (!kayit && izinHatasi(e) && (await ozetRef.get()).get('memberCount') !== sayi) return 'degisti';
    throw e;
  }
  return { tur: 'katildi', toplulukId: cid, ad };
}

const COZUM_HATALARI = {
  'suresi-doldu': 'Bu davet bağlantısının süresi dolmuş.',
  doldu: 'Bu davetin kullanım sınırı dolmuş. Topluluktan yeni bir davet iste.',
  bulunamadi: 'Bu davet ya da kodla bir topluluk bulunamadı.',
};

// What a person typed into the join box (a link, an invite code or a join code).
export async function metinleKatil(arka: Arka, uid: string | null, metin: string, uyeOldugum: (cid: string) => string | null): Promise<KatilmaSonucu | null> {
  // a join code typed with blanks ("akustik ev") is not a link code, but still a join code
  const kod = davetKoduCikar(metin) ?? katilmaKoduNormalize(metin);
  if (kod === null) return { tur: 'hata', mesaj: 'Bir davet bağlantısı ya da topluluk kodu yaz.' };
  try {
    const c = await davetCoz(arka, kod);
    if ('hata' in c) {
      const ad = c.toplulukId ? uyeOldugum(c.toplulukId) : null;
      if (c.toplulukId && ad !== null) return { tur: 'acildi', toplulukId: c.toplulukId, ad };
      return { tur: 'hata', mesaj: COZUM_HATALARI[c.hata] };
    }
    return await toplulugaKatil(arka, uid, c.toplulukId, c.yol);
  } catch (e) {
    console.error('>>> [davet] cozulemedi:', e);
    return { tur: 'hata', mesaj: 'Davet kontrol edilirken hata oluştu.' };
  }
}
