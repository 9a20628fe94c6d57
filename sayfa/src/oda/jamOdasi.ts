// The jam room's own rules as plain functions: which view shows, the tools row, the session
// clock, and the room chat's records, grouping, links and menu placement.
import { tarihMetni } from '../ana/sohbet/mesaj';

export type JamGorunumu = 'grid' | 'mixer' | 'daw' | 'sahne';
export const JAM_GORUNUMLERI: readonly JamGorunumu[] = ['grid', 'mixer', 'daw', 'sahne'];

export const ARACLAR_ANAHTARI = 'quvana_oda_araclari';
export const ekranSesiAnahtari = (es: string) => `quvana_screen_vol_${es}`;

export function gorunumEtiketi(g: JamGorunumu, o: { konser?: boolean; kisa?: boolean; sahneVar?: boolean } = {}): string {
  switch (g) {
    case 'grid':
      return o.konser ? 'Konser' : 'Ses Kanalı';
    case 'mixer':
      return o.kisa ? 'Kontroller' : 'Mikser';
    case 'daw':
      return 'DAW Kanvası';
    case 'sahne':
      return 'Sahne Odası';
  }
}
export const MIKSER_ACIKLAMASI = 'Kendi kulak miksin, efektlerin ve ses ayarların';

export interface GorunumDurumu {
  secilen: JamGorunumu;
  konser: boolean;
  sahneVar: boolean;
  // in a concert: whether the user is on the event's stage list
  sahnede: boolean;
  // on a phone: the mobile panel that is open ("mixer", "daw", or another)
  mobilPanel?: string | null;
}

// The first view: the showcase's, else the stage room in a concert that has one, else the grid.
export function ilkGorunum(o: { vitrin?: JamGorunumu | null; konser: boolean; sahneVar: boolean }): JamGorunumu {
  return o.vitrin ?? (o.konser && o.sahneVar ? 'sahne' : 'grid');
}

// The view actually shown: a phone's panel picks mixer or DAW (anything else is the grid);
// outside a concert there is no stage view;
// in a concert the DAW is not offered, nor the mixer to those not on stage.
export function etkinGorunum(d: GorunumDurumu): JamGorunumu {
  let g = d.secilen;
  if (d.mobilPanel !== undefined) g = d.mobilPanel === 'mixer' || d.mobilPanel === 'daw' ? d.mobilPanel : 'grid';
  if (d.konser) {
    if (g === 'daw') return 'grid';
    if (g === 'mixer' && !d.sahnede) return 'grid';
    if (g === 'sahne' && !d.sahneVar) return 'grid';
    return g;
  }
  return g === 'sahne' ? 'grid' : g;
}

// The stage tab reads "Yakında" while no stage room exists.
export function gorunumKullanilabilir(g: JamGorunumu, d: Omit<GorunumDurumu, 'secilen'>): boolean {
  if (g === 'sahne') return d.konser && d.sahneVar;
  if (g === 'daw') return !d.konser;
  if (g === 'mixer') return !d.konser || d.sahnede;
  return true;
}

export type Arac = 'sure' | 'bpm' | 'metronom' | 'ton' | 'karaoke' | 'analiz' | 'akort' | 'geriAl';

// The tools of the row: none on phones or while the row is closed; karaoke only on the
// desktop, not for listeners and not in the stage view.
export function aracSatiri(o: { telefon: boolean; acik: boolean; masaustu: boolean; dinleyici: boolean; gorunum: JamGorunumu }): Arac[] {
  if (o.telefon || !o.acik) return [];
  const c: Arac[] = ['sure', 'bpm', 'metronom', 'ton'];
  if (o.masaustu && !o.dinleyici && o.gorunum !== 'sahne') c.push('karaoke');
  c.push('analiz', 'akort', 'geriAl');
  return c;
}

// Time in the room: "MM:SS", or "S:MM:SS" from an hour on.
export function oturumSuresi(ms: number): string {
  const t = Math.max(0, Math.floor(ms / 1000));
  const s = Math.floor(t / 3600);
  const d = Math.floor((t % 3600) / 60);
  const sn = t % 60;
  const iki = (n: number) => String(n).padStart(2, '0');
  return s > 0 ? `${s}:${iki(d)}:${iki(sn)}` : `${iki(d)}:${iki(sn)}`;
}

// The session starts at the earliest join time among the players, else when the screen opened.
export function oturumBaslangici(zamanlar: readonly (number | undefined)[], acilis: number): number {
  const l = zamanlar.filter((z): z is number => typeof z === 'number' && z > 0);
  return l.length ? Math.min(...l) : acilis;
}

// --- listeners and the viewer ----------------------------------------------------------------

// The line shown to a listener, and the button it offers: the stage room in a concert that has
// one (unless already there), "Sahneye çık" outside concerts when the room can put them on stage.
export function dinleyiciSatiri(o: { konser: boolean; sahneVar: boolean; gorunum: JamGorunumu; sahneyeCikabilir: boolean }): {
  metin: string;
  dugme: 'sahneOdasi' | 'sahneyeCik' | null;
} {
  if (o.konser) {
    return { metin: 'Seyircisin · burada konuşamazsın', dugme: o.sahneVar && o.gorunum !== 'sahne' ? 'sahneOdasi' : null };
  }
  return { metin: 'Dinleyicisin · mikrofonun kapalı', dugme: o.sahneyeCikabilir ? 'sahneyeCik' : null };
}

export const dinleyenlerBasligi = (adlar: readonly string[]) => `Dinleyenler: ${adlar.join(', ')}`;

export type IzlenenTur = 'kamera' | 'ekran';
export const KAPATTI_SURESI = 3200;
export const kapattiMetni = (ad: string, tur: IzlenenTur) => `${ad} ${tur === 'kamera' ? 'kamerasını' : 'ekranını'} kapattı`;

// Whether the full-screen viewer must close: the own stream switched off, a peer's stream gone,
// or its track ended. A peer's closing is announced; the own is not.
export function izleyiciKapanmali(o: { ben: boolean; acik: boolean; akisVar: boolean; izBitti: boolean }): 'kal' | 'kapat' | 'duyur' {
  if (o.acik && o.akisVar && !o.izBitti) return 'kal';
  return o.ben ? 'kapat' : 'duyur';
}

// --- room chat ------------------------------------------------------------------------------

export const ODA_TEPKILERI = ['👍', '🔥', '😂', '🎸', '❤️', '👏'] as const;
export const ODA_SOHBET_SINIRI = 100;
export const BASLIK_ARASI_MS = 5 * 60_000;

export interface OdaMesaji {
  id: string;
  userId: string;
  userName: string;
  userAvatar: string;
  content: string;
  timestamp: number;
  type: 'system' | 'text';
  reactions: Record<string, Record<string, string>>;
  editedAt?: number;
}

export const odaSohbetYolu = (topluluk: string, kanal: string) => `voice_chat/${topluluk}/${kanal}/messages`;

export function odaMesajiOku(id: string, v: unknown, simdi: number): OdaMesaji {
  const r = (v && typeof v === 'object' ? v : {}) as Record<string, unknown>;
  const metin = (x: unknown) => (typeof x === 'string' ? x : '');
  const tepkiler: OdaMesaji['reactions'] = {};
  if (r.reactions && typeof r.reactions === 'object') {
    for (const [e, kisiler] of Object.entries(r.reactions as Record<string, unknown>)) {
      if (!kisiler || typeof kisiler !== 'object') continue;
      const k: Record<string, string> = {};
      for (const [u, ad] of Object.entries(kisiler as Record<string, unknown>)) if (ad) k[u] = metin(ad) || u;
      if (Object.keys(k).length) tepkiler[e] = k;
    }
  }
  const m: OdaMesaji = {
    id,
    userId: metin(r.userId),
    userName: metin(r.userName) || 'Bilinmeyen',
    userAvatar: metin(r.userAvatar),
    content: metin(r.content),
    timestamp: typeof r.timestamp === 'number' ? r.timestamp : simdi,
    type: r.type === 'system' ? 'system' : 'text',
    reactions: tepkiler,
  };
  if (typeof r.editedAt === 'number') m.editedAt = r.editedAt;
  return m;
}

export type OdaSohbetOgesi =
  | { tur: 'tarih'; anahtar: string; metin: string }
  | { tur: 'mesaj'; anahtar: string; m: OdaMesaji; baslik: boolean };

const gunAnahtari = (t: number) => {
  const d = new Date(t);
  return `${d.getFullYear()}-${d.getMonth()}-${d.getDate()}`;
};

// Date separators; a message shows its header when its author differs from the group's first
// message or more than five minutes passed since that one; system messages stand alone.
export function odaSohbetDuzeni(mesajlar: readonly OdaMesaji[], simdi: number): OdaSohbetOgesi[] {
  const c: OdaSohbetOgesi[] = [];
  let gun = '';
  let ilk: OdaMesaji | null = null;
  for (const m of [...mesajlar].sort((a, b) => a.timestamp - b.timestamp)) {
    const g = gunAnahtari(m.timestamp);
    if (g !== gun) {
      c.push({ tur: 'tarih', anahtar: 't' + g, metin: tarihMetni(m.timestamp, simdi) });
      gun = g;
      ilk = null;
    }
    if (m.type === 'system') {
      c.push({ tur: 'mesaj', anahtar: m.id, m, baslik: true });
      ilk = null;
      continue;
    }
    const baslik = !ilk || ilk.userId !== m.userId || m.timestamp - ilk.timestamp > BASLIK_ARASI_MS;
    if (baslik) ilk = m;
    c.push({ tur: 'mesaj', anahtar: m.id, m, baslik });
  }
  return c;
}

export type MetinParcasi = { tur: 'metin'; metin: string } | { tur: 'baglanti'; metin: string; adres: string };

const SONDAKI = /[.,;:!?'"»]$/;
const KAPANIS: Record<string, string> = { ')': '(', ']': '[', '}': '{' };

// A word's link with trailing punctuation and unbalanced closing brackets taken off (up to
// five passes); what was taken off stays text.
export function baglantiTemizle(s: string): { baglanti: string; kalan: string } {
  let b = s;
  for (let i = 0; i < 5; i++) {
    const once = b;
    while (SONDAKI.test(b)) b = b.slice(0, -1);
    const son = b.slice(-1);
    const acan = KAPANIS[son];
    if (acan && b.split(son).length > b.split(acan).length) b = b.slice(0, -1);
    if (b === once) break;
  }
  return { baglanti: b, kalan: s.slice(b.length) };
}

// Words starting with http://, https:// or "www." become links ("www." ones open over https).
export function mesajParcalari(text: string): MetinParcasi[] {
  const c: MetinParcasi[] = [];
  const ekle = (m: string) => {
    if (!m) return;
    const son = c[c.length - 1];
    if (son?.tur === 'metin') son.metin += m;
    else c.push({ tur: 'metin', metin: m });
  };
  for (const kelime of text.split(/(\s+)/)) {
    if (/^(https?:\/\/|www\.)/i.test(kelime)) {
      const { baglanti, kalan } = baglantiTemizle(kelime);
      if (/^(https?:\/\/|www\.)./i.test(baglanti)) {
        c.push({ tur: 'baglanti', metin: baglanti, adres: /^www\./i.test(baglanti) ? `https://${baglanti}` : baglanti });
        ekle(kalan);
        continue;
      }
    }
    ekle(kelime);
  }
  return c;
}

// The message menu's place: 10 px inside the window, its width (240) and height (260) kept in.
export function menuKonumu(x: number, y: number, gen: number, yuk: number): { left: number; top: number } {
  return {
    left: Math.max(10, Math.min(x, gen - 240 - 10)),
    top: Math.max(10, Math.min(y, yuk - 260 - 10)),
  };
}

export type SilmeYolu = 'kendi' | 'yetkili' | null;

// Own messages go directly; others' only for admins, through the moderated deletion.
export function silmeYolu(m: Pick<OdaMesaji, 'userId'>, uid: string | null, yonetici: boolean): SilmeYolu {
  if (uid && m.userId === uid) return 'kendi';
  return yonetici ? 'yetkili' : null;
}

export const YETKILI_SILME_METNI: Record<'tamam' | 'yok' | 'yetki' | 'hata', string | null> = {
  tamam: null,
  yok: null,
  yetki: 'Bu mesajı silme yetkin yok.',
  hata: 'Mesaj silinemedi.',
};

// An edit is written only when the trimmed text is non-empty and differs.
export function duzenlemeMetni(eski: string, yeni: string): string | null {
  const t = yeni.trim();
  return t && t !== eski ? t : null;
}

export const sabitlemeMetni = (ad: string, adres: string) => `📌 Proje kanala sabitlendi: ${ad}\n${adres}`;

// Scrolling: follow new messages when they are the user's own or the view is near the bottom.
export const ALTA_YAKIN = 280;
export const ALTA_IN_SINIRI = 160;
