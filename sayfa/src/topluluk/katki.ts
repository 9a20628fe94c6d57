// The contribution book of a project community (`communities/{cid}/katki`) and the idea
// recorder's two destinations: the private idea list or a new version in a book.
import { arrayUnion, type Arka } from '../arka';
import { ozelBelgeYolu } from '../giris/defter';
import { uploadFile } from '../ortak/uzak/dosya';
import { fikirEtiketi, sureMetni, type EskizSonucu } from '../ses/eskiz';

export const KENDIME = '#kendime';
export const SON_HEDEF_ANAHTARI = 'quvana_fikir_son_proje';
export const FIKIR_SURESI = 30;

// The stored last target, when it is still one of the user's.
export function sonHedef(kayitli: string | null, topluluklar: readonly string[]): string {
  return kayitli && (kayitli === KENDIME || topluluklar.includes(kayitli)) ? kayitli : KENDIME;
}

export const sonrakiNo = (surumler: readonly { no?: unknown }[]) =>
  surumler.reduce((en: number, s) => (typeof s.no === 'number' && s.no > en ? s.no : en), 0) + 1;

export interface FikirGonderimi {
  uid: string;
  ad: string;
  avatar: string;
  hedef: string;
  baslik: string;
  saniye: number;
  analiz: EskizSonucu | null;
}

// The personal idea entry or the book's version for an uploaded recording.
export function fikirKaydi(g: FikirGonderimi, url: string, simdi: number) {
  const etiket = fikirEtiketi(g.analiz);
  const baslik = g.baslik.trim().slice(0, 60);
  if (g.hedef === KENDIME) return { id: `fikir_${simdi}`, baslik: baslik || 'Fikir kaydı', url, sure: sureMetni(g.saniye), etiket, at: simdi };
  return {
    baslik: baslik || 'Fikir kaydı',
    katman: 'Fikir / Taslak',
    ekleyenId: g.uid,
    ekleyenAd: g.ad,
    ...(g.avatar ? { ekleyenAvatar: g.avatar } : {}),
    url,
    sure: sureMetni(g.saniye),
    ...(etiket ? { not: etiket } : {}),
    at: simdi,
  };
}

export async function fikriGonder(arka: Arka, g: FikirGonderimi, dosya: Blob, ilerleme: (n: number) => void): Promise<string> {
  const { url } = await uploadFile(dosya, ilerleme);
  const simdi = Date.now();
  const kayit = fikirKaydi(g, url, simdi);
  if (g.hedef === KENDIME) {
    await arka.belgeler.doc(ozelBelgeYolu(g.uid)).set({ fikirler: arrayUnion(kayit) }, { merge: true });
    return 'Fikir kaydın yalnızca sana kaydedildi.';
  }
  const defter = arka.belgeler.collection(`communities/${g.hedef}/katki`);
  const no = sonrakiNo((await defter.get()).docs.map((d) => d.data() ?? {}));
  await defter.doc().set({ no, ...kayit });
  return 'Fikir kaydı deftere düştü.';
}

export interface Surum {
  id: string;
  no: number;
  baslik: string;
  katman: string;
  ekleyenId: string;
  ekleyenAd: string;
  ekleyenAvatar?: string;
  url?: string;
  bpm?: number;
  sure?: string;
  not?: string;
  at: number;
  vurusSayisi?: number;
  ofset?: number;
}

export interface KatkiPayi {
  id: string;
  ad: string;
  avatar: string;
  pay: number;
  surum: number;
  katmanlar: string[];
  ilk: number;
  son: number;
}

// Every layer weighs the same; the people who touched a layer share it equally.
export function katkiPaylari(surumler: readonly Surum[]): KatkiPayi[] {
  const gecerli = surumler.filter((s) => s.ekleyenId && s.katman?.trim());
  const katmanKisileri = new Map<string, Set<string>>();
  for (const s of gecerli) {
    const k = s.katman.trim();
    if (!katmanKisileri.has(k)) katmanKisileri.set(k, new Set());
    katmanKisileri.get(k)!.add(s.ekleyenId);
  }
  const L = katmanKisileri.size;
  const kisiler = new Map<string, KatkiPayi & { sonAt: number }>();
  for (const s of gecerli) {
    const k = s.katman.trim();
    let p = kisiler.get(s.ekleyenId);
    if (!p) {
      p = { id: s.ekleyenId, ad: s.ekleyenAd, avatar: s.ekleyenAvatar ?? '', pay: 0, surum: 0, katmanlar: [], ilk: s.at, son: s.at, sonAt: -Infinity };
      kisiler.set(s.ekleyenId, p);
    }
    p.surum += 1;
    if (!p.katmanlar.includes(k)) {
      p.katmanlar.push(k);
      p.pay += 1 / L / katmanKisileri.get(k)!.size;
    }
    p.ilk = Math.min(p.ilk, s.at);
    p.son = Math.max(p.son, s.at);
    if (s.at >= p.sonAt) {
      p.sonAt = s.at;
      p.ad = s.ekleyenAd;
      p.avatar = s.ekleyenAvatar ?? '';
    }
  }
  const sirala = new Intl.Collator('tr').compare;
  return [...kisiler.values()]
    .map(({ sonAt: _, ...p }) => p)
    .sort((a, b) => b.pay - a.pay || a.ilk - b.ilk || sirala(a.ad, b.ad));
}

// "%50", "%33,3"; "%0" for nothing.
export function yuzdeMetni(pay: number): string {
  if (!Number.isFinite(pay) || pay <= 0) return '%0';
  const y = pay * 100;
  return Math.abs(y - Math.round(y)) < 0.05 ? `%${Math.round(y)}` : `%${y.toFixed(1).replace('.', ',')}`;
}

const tarih = (ms: number) => {
  const d = new Date(ms);
  return `${String(d.getDate()).padStart(2, '0')}.${String(d.getMonth() + 1).padStart(2, '0')}.${d.getFullYear()}`;
};

export function katkiListesiMetni(proje: string, surumler: readonly Surum[]): string {
  const s = [proje ? `${proje} — katkı listesi` : 'Katkı listesi', ''];
  if (!surumler.length) return [...s, 'Deftere henüz sürüm eklenmedi.'].join('\n');
  const paylar = katkiPaylari(surumler);
  for (const p of paylar) s.push(`${p.ad} — ${p.katmanlar.join(', ')} (${yuzdeMetni(p.pay)})`);
  const ilk = Math.min(...surumler.map((x) => x.at)), son = Math.max(...surumler.map((x) => x.at));
  const tarihler = tarih(ilk) === tarih(son) ? tarih(ilk) : `${tarih(ilk)} – ${tarih(son)}`;
  s.push('', `${surumler.length} sürüm, ${paylar.length} katılımcı, ${tarihler}`, '');
  s.push('Oranlar katman sayısına göre hesaplandı: her katman eşit ağırlıkta,', 'aynı katmana dokunanlar o katmanı paylaşıyor. Bu bir telif sözleşmesi değil.');
  return s.join('\n');
}

// Where a comment at time t of a version sits: bar and beat with a tempo, else seconds.
export function yorumKonumu(t: number, s: Pick<Surum, 'bpm' | 'vurusSayisi' | 'ofset'>): { olcu: number; vurus: number } | { saniye: number } {
  if (!s.bpm || s.bpm <= 0) return { saniye: Math.round(t * 10) / 10 };
  const n = s.vurusSayisi && s.vurusSayisi > 0 ? s.vurusSayisi : 4;
  const vuruslar = Math.max(0, t - (s.ofset ?? 0)) / (60 / s.bpm);
  return { olcu: Math.floor(vuruslar / n) + 1, vurus: Math.round(((vuruslar % n) + 1) * 100) / 100 };
}

export function konumEtiketi(k: { olcu: number; vurus: number }): string {
  const v = Math.abs(k.vurus - Math.round(k.vurus)) < 0.05 ? String(Math.round(k.vurus)) : k.vurus.toFixed(1).replace('.', ',');
  return `${k.olcu}. ölçü, ${v}. vuruş`;
}

export interface Yorum {
  id: string;
  surumId: string;
  metin: string;
  yazanId: string;
  yazanAd: string;
  at: number;
  olcu?: number;
  vurus?: number;
  saniye?: number;
}

const vurusMetni = (v: number) => (Math.abs(v - Math.round(v)) < 0.05 ? String(Math.round(v)) : v.toFixed(1).replace('.', ','));

// The comment's place as its button shows it ("2.2" or "0:03") and where the player seeks to.
export function yorumYeri(y: Pick<Yorum, 'olcu' | 'vurus' | 'saniye'>, s: Pick<Surum, 'bpm' | 'vurusSayisi' | 'ofset'>): { metin: string; saniye: number } {
  if (typeof y.olcu === 'number' && typeof y.vurus === 'number') {
    const n = s.vurusSayisi && s.vurusSayisi > 0 ? s.vurusSayisi : 4;
    const saniye = s.bpm && s.bpm > 0 ? (s.ofset ?? 0) + ((y.olcu - 1) * n + (y.vurus - 1)) * (60 / s.bpm) : 0;
    return { metin: `${y.olcu}.${vurusMetni(y.vurus)}`, saniye };
  }
  const t = typeof y.saniye === 'number' && y.saniye > 0 ? y.saniye : 0;
  return { metin: sureMetni(t), saniye: t };
}

// The line under the comment field for the player's time t.
export function yorumYardimi(t: number, s: Pick<Surum, 'bpm' | 'vurusSayisi' | 'ofset'>): string {
  const k = yorumKonumu(t, s);
  return 'olcu' in k
    ? `${konumEtiketi(k)} — bu yorum ölçüye bağlanıyor, yeni sürüm farklı tempoda olsa da aynı yerde kalır.`
    : `${sureMetni(t)} — bu sürümün temposu bilinmediği için yorum saniyeye bağlanıyor; tempo değişirse kayabilir.`;
}

export function yorumKaydi(s: Pick<Surum, 'id' | 'bpm' | 'vurusSayisi' | 'ofset'>, t: number, metin: string, yazan: { uid: string; ad: string }, simdi: number) {
  return { surumId: s.id, metin: metin.trim().slice(0, 200), yazanId: yazan.uid, yazanAd: yazan.ad, at: simdi, ...yorumKonumu(t, s) };
}

// --- time-lapse ------------------------------------------------------------------------------
export const DILIMLER = [5, 8, 15] as const;

// A slice of a version: past the intro (20 % in) when the version is longer than the slice.
export function dilim(sure: number, uzunluk: number): { baslangic: number; uzunluk: number } {
  if (!Number.isFinite(sure) || sure <= 0) return { baslangic: 0, uzunluk };
  const u = Math.min(uzunluk, sure);
  return { baslangic: sure > uzunluk ? Math.min(0.2 * sure, sure - uzunluk) : 0, uzunluk: u };
}

// Fades in over 0.35 s and out over the last 0.6 s of a slice.
export const dilimSesi = (gecen: number, uzunluk: number) => Math.max(0, Math.min(1, gecen / 0.35, (uzunluk - gecen) / 0.6));

export function zamanAtlamasiOzeti(n: number, saniye: number): string {
  const top = n * saniye;
  const dk = Math.floor(top / 60);
  return `${n} sürüm, sürüm başına ${saniye} saniye — yaklaşık ${dk ? `${dk} dk ` : ''}${top % 60} sn. Her dilim parçanın giriş kısmı geçildikten sonra başlıyor.`;
}
