// The project board's rules: an ad's moderation state and who sees it, the order and filters
// of the list, the removal reason, and the project community an ad creates.
export interface Ilan {
  id: string;
  title: string;
  creator: string;
  creatorId: string;
  creatorAvatar: string;
  genre: string;
  instrumentsNeeded: string[];
  instrumentsFilled: string[];
  description: string;
  latencyLimit: number;
  datePosted: string;
  createdAt: number;
  communityId: string;
  durum: string | null;
  denetimNotu: string;
  applicants: Record<string, { name: string; instrument: string; at: number }>;
  decisions: Record<string, { status: string; at: number; sebep?: string }>;
}

// Ads from before moderation began count as approved.
export const DENETIM_BASLANGICI = Date.UTC(2026, 9, 6);

const metin = (v: unknown) => (typeof v === 'string' ? v : '');
// The tree database keeps a list as an object keyed by position.
const metinler = (v: unknown) =>
  (Array.isArray(v) ? v : v && typeof v === 'object' ? Object.keys(v).sort((a, b) => Number(a) - Number(b)).map((k) => (v as Record<string, unknown>)[k]) : []).filter(
    (x): x is string => typeof x === 'string',
  );
const nesne = (v: unknown) => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {});
const sayi = (v: unknown, d = 0) => (typeof v === 'number' && Number.isFinite(v) ? v : d);

export function ilanOku(id: string, v: unknown): Ilan {
  const o = nesne(v);
  return {
    id,
    title: metin(o.title),
    creator: metin(o.creator),
    creatorId: metin(o.creatorId),
    creatorAvatar: metin(o.creatorAvatar),
    genre: metin(o.genre),
    instrumentsNeeded: metinler(o.instrumentsNeeded),
    instrumentsFilled: metinler(o.instrumentsFilled),
    description: metin(o.description),
    latencyLimit: sayi(o.latencyLimit, 30),
    datePosted: metin(o.datePosted),
    createdAt: sayi(o.createdAt),
    communityId: metin(o.communityId),
    durum: o.durum === undefined || o.durum === null ? null : String(o.durum),
    denetimNotu: metin(o.denetimNotu),
    applicants: nesne(o.applicants) as Ilan['applicants'],
    decisions: nesne(o.decisions) as Ilan['decisions'],
  };
}

export function ilanDurumu(i: Pick<Ilan, 'durum' | 'createdAt'>): 'onayli' | 'bekliyor' {
  if (i.durum === 'onayli') return 'onayli';
  if (i.durum !== null) return 'bekliyor';
  return i.createdAt > DENETIM_BASLANGICI ? 'bekliyor' : 'onayli';
}

export const ilanGorunur = (i: Ilan, uid: string | null, yetkili: boolean) =>
  ilanDurumu(i) === 'onayli' || yetkili || (!!uid && i.creatorId === uid);

export function kaldirmaSebebi(m: string): string | null {
  const s = m.replace(/\s+/g, ' ').trim();
  return s.length >= 5 && s.length <= 300 ? s : null;
}

export const ilanSirasi = (l: readonly Ilan[]) => [...l.filter((i) => ilanDurumu(i) === 'bekliyor'), ...l.filter((i) => ilanDurumu(i) === 'onayli')];

export interface IlanSuzgeci {
  arama: string;
  tarz: string; // "Tümü" or a genre
  enstruman: string; // "Tümü" or an instrument
}

// Newest first (reverse key order), then visibility, order and the filters.
export function ilanListesi(ham: Record<string, unknown> | null, uid: string | null, yetkili: boolean, s: IlanSuzgeci): Ilan[] {
  // A node without a publisher is no ad (an application written to an unknown key).
  const l = Object.keys(ham ?? {}).sort().reverse().map((id) => ilanOku(id, ham![id])).filter((i) => i.creatorId);
  const ara = s.arama.trim().toLocaleLowerCase('tr');
  const enst = s.enstruman.toLocaleLowerCase('tr');
  return ilanSirasi(l.filter((i) => ilanGorunur(i, uid, yetkili))).filter(
    (i) =>
      (!ara || [i.title, i.description, i.creator].some((x) => x.toLocaleLowerCase('tr').includes(ara))) &&
      (s.tarz === 'Tümü' || i.genre === s.tarz) &&
      (s.enstruman === 'Tümü' || i.instrumentsNeeded.some((x) => x.toLocaleLowerCase('tr').includes(enst))),
  );
}

export function projeKisaAdi(baslik: string): string {
  const k = baslik.split(/\s+/).filter(Boolean).map((w) => w[0]).join('').slice(0, 3).toLocaleUpperCase('tr');
  return k || 'PRJ';
}

// The project community written together with the ad.
export function projeToplulugu(ilanId: string, baslik: string, aciklama: string, tarz: string, sahip: string): Record<string, unknown> {
  const cid = `proje-${ilanId}`;
  return {
    id: cid,
    name: baslik,
    shortName: projeKisaAdi(baslik),
    color: 'from-purple-500 to-indigo-600',
    ownerId: sahip,
    purpose: aciklama,
    type: tarz,
    channels: [
      { id: `${cid}-chat`, name: 'genel-sohbet', type: 'text' },
      { id: `${cid}-jam`, name: 'Prova Odası', type: 'voice' },
    ],
    members: [sahip],
    admins: [sahip],
    isDiscoverable: false,
    memberCount: 1,
    fromProjectAd: ilanId,
  };
}

export interface IlanFormu {
  baslik: string;
  tarz: string;
  gecikme: number;
  olanlar: string[];
  arananlar: string[];
  aciklama: string;
}

export const ilanFormuBos = (): IlanFormu => ({ baslik: '', tarz: 'Jazz', gecikme: 30, olanlar: [], arananlar: [], aciklama: '' });

// The form's first fault, or null.
export function ilanFormuHatasi(f: IlanFormu, girisli: boolean): string | null {
  if (!f.baslik.trim() || !f.aciklama.trim()) return 'Başlık ve açıklama gerekli.';
  if (!f.arananlar.length) return 'En az bir aranan enstrüman seç.';
  if (!girisli) return 'İlan vermek için giriş yapmalısın.';
  return null;
}

export interface IlanSahibi {
  uid: string;
  ad: string;
  avatar: string;
}

export function ilanKaydi(id: string, f: IlanFormu, sahip: IlanSahibi, simdi: number): Record<string, unknown> {
  return {
    title: f.baslik.trim(),
    creator: sahip.ad,
    creatorId: sahip.uid,
    creatorAvatar: sahip.avatar,
    genre: f.tarz,
    instrumentsNeeded: f.arananlar.filter((x) => !f.olanlar.includes(x)),
    instrumentsFilled: f.olanlar,
    description: f.aciklama.trim(),
    latencyLimit: Number.isFinite(f.gecikme) && f.gecikme > 0 ? f.gecikme : 30,
    datePosted: 'Bugün',
    createdAt: simdi,
    communityId: `proje-${id}`,
    durum: 'bekliyor',
  };
}

// The profile's instrument, unless it is the empty choice.
export const enstrumanAdi = (e: string | null | undefined) => (e && e !== '(Yok)' ? e : '');

export const basvuranAdi = (p: { fullName?: string | null; username?: string | null } | null) => p?.fullName || p?.username || 'Müzisyen';

const tirnakli = (m: string) => `"${m}"`;

export function basvuruBildirimi(i: Pick<Ilan, 'id' | 'title' | 'communityId'>, ben: { uid: string; ad: string; enstruman: string }) {
  return {
    kind: 'basvuru',
    title: 'Projene başvuru geldi',
    body: `${ben.ad}${ben.enstruman ? ` (${ben.enstruman})` : ''} — ${tirnakli(i.title)}`,
    refId: i.id,
    basvuranId: ben.uid,
    basvuranAdi: ben.ad,
    ilanBasligi: i.title,
    communityId: i.communityId,
  };
}

export const basvuruMesaji = (baslik: string, enstruman: string) =>
  `${tirnakli(baslik)} ilanına başvurdum.${enstruman ? ` Enstrümanım: ${enstruman}.` : ''}`;

export type Karar = 'approved' | 'rejected';

export interface KararGirdisi {
  sahipId: string;
  sahipAdi: string;
  sahipAvatar: string;
  ilanId: string;
  ilanBasligi: string;
  communityId: string;
  basvuranId: string;
  basvuranAdi: string;
  karar: Karar;
  sebep?: string;
}

// The decision record, the applicant's notification and the owner's message.
export function kararParcalari(g: KararGirdisi, simdi: number) {
  const sebep = g.karar === 'rejected' ? (g.sebep ?? '').trim() : '';
  const ek = sebep ? ` — ${sebep}` : '';
  return {
    kayit: { status: g.karar, at: simdi, ...(sebep ? { sebep } : {}) },
    bildirim: {
      kind: 'info',
      title: g.karar === 'approved' ? 'Başvurun kabul edildi' : 'Başvurun reddedildi',
      body: tirnakli(g.ilanBasligi) + ek,
      refId: g.ilanId,
    },
    mesaj:
      g.karar === 'approved'
        ? `${tirnakli(g.ilanBasligi)} projesine başvurun kabul edildi. Topluluğa eklendin.`
        : `${tirnakli(g.ilanBasligi)} projesine başvurun bu sefer olmadı.${ek}`,
  };
}

export const onayBildirimi = (baslik: string) => ({
  kind: 'info',
  title: 'İlanın yayında',
  body: `${tirnakli(baslik)} ilanın onaylandı ve panoda görünüyor.`,
});

export const kaldirmaBildirimi = (baslik: string, sebep: string) => ({
  kind: 'info',
  title: 'İlanın kaldırıldı',
  body: `${tirnakli(baslik)} ilanın Quvana ekibi tarafından kaldırıldı.\nSebep: ${sebep}`,
});

// What the card shows the viewer about applications.
export function basvuruDurumu(i: Pick<Ilan, 'applicants' | 'decisions'>, uid: string | null): 'yok' | 'bekliyor' | Karar {
  if (!uid || !i.applicants[uid]) return 'yok';
  const k = i.decisions[uid]?.status;
  return k === 'approved' || k === 'rejected' ? k : 'bekliyor';
}
