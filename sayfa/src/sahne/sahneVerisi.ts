// The stage data record built from what the main screen publishes and the host's own
// subscriptions. Every field passes through the clamps of mod/metin.ts.
import { visibleChannels } from '../ortak/model/gorunurluk';
import { fileUrl } from '../ortak/uzak/dosya';
import { bpmOku, desenSec, enstrumanYazi, kirp, renkSec, resimAdresi, sesAdresi, yokMu } from './mod/metin';
import type { Arkadas, Kanal, Kisi, Oda, Parca, Topluluk, Veri } from './mod/veriKaydi';

export type { Veri };

export const BOS_VERI: Veri = { odalar: [], topluluklar: [], parcalar: [], arkadaslar: [], kesfet: [] };

export interface VeriGirdisi {
  kaynak: { benimId: string; bagliOdaId: string | null; topluluklar: unknown[]; arkadaslar: unknown[]; kesfet: unknown[] } | null;
  esler: Record<string, unknown[]>; // voice channel id -> peer entries
  muzik: Record<string, unknown>; // voice channel id -> { bpm, ton }
  parcalar: unknown[];
}

type Kayit = Record<string, unknown>;
const kayit = (x: unknown): Kayit => (x && typeof x === 'object' ? (x as Kayit) : {});
const yazi = (x: unknown) => (typeof x === 'string' ? x : '');
const liste = (x: unknown): unknown[] => (Array.isArray(x) ? x : []);
const resim = (x: unknown) => resimAdresi(x, fileUrl);

function kisi(e: Kayit): Kisi {
  return { ad: kirp(e.userName, 32) || 'Müzisyen', enstruman: enstrumanYazi(e.instrument, 24), avatar: resim(e.userAvatar) };
}

function uyeSayisi(c: Kayit): number {
  if (typeof c.memberCount === 'number' && Number.isFinite(c.memberCount)) return c.memberCount;
  return Array.isArray(c.members) ? c.members.length : 0;
}

const DURUMLAR: Record<string, string> = {
  jamming: 'Seste', listening: 'Dinliyor', online: 'Çevrimiçi', away: 'Uzakta', dnd: 'Rahatsız Etmeyin', offline: 'Çevrimdışı',
};
const DURUM_SIRASI = Object.keys(DURUMLAR);

function kesif(c: Kayit, id: string) {
  return { id, ad: kirp(c.name, 40) || 'Topluluk', uye: uyeSayisi(c), amac: kirp(c.purpose, 90), tur: kirp(c.type, 24),
    renk: renkSec(id), desen: desenSec(id), foto: resim(c.avatar) };
}

function baslangic(esler: Kayit[]): number | null {
  const z = esler.map((e) => e.timestamp).filter((t): t is number => typeof t === 'number' && t > 0);
  return z.length ? Math.min(...z) : null;
}

const karsilastir = new Intl.Collator('tr').compare;

export function sahneVerisiKur(g: VeriGirdisi): Veri {
  const k = g.kaynak;
  if (!k) return BOS_VERI;
  const odalar: Oda[] = [];
  const topluluklar: Topluluk[] = [];
  for (const ham of k.topluluklar) {
    const c = kayit(ham);
    const cid = yazi(c.id);
    if (!cid) continue;
    const sahip = c.ownerId === k.benimId;
    const yonetici = sahip || liste(c.admins).includes(k.benimId);
    const kanallar = liste(c.channels).map(kayit).filter((x) => typeof x.id === 'string') as (Kayit & { id: string })[];
    const gorunur = visibleChannels(kanallar, { id: k.benimId, sahip, yonetici });
    const kategoriler = gorunur.filter((x) => x.type === 'category');
    const obekler = [{ baslik: null as string | null, id: '', kanallar: [] as Kanal[] }, ...kategoriler.map((x) => ({ baslik: kirp(x.name, 40) || 'Kategori', id: x.id, kanallar: [] as Kanal[] }))];
    let canli = 0;
    const foto = resim(c.avatar);
    for (const x of gorunur) {
      if (x.type !== 'text' && x.type !== 'voice') continue;
      const ses = x.type === 'voice';
      const esler = ses ? liste(g.esler[x.id]).map(kayit) : [];
      const sahnede = esler.filter((e) => e.dinleyici !== true);
      const dinleyen = esler.filter((e) => e.dinleyici === true);
      const kanal: Kanal = { id: x.id, ad: kirp(x.name, 40) || (ses ? 'Ses kanalı' : 'kanal'), tur: x.type, kisiler: sahnede.slice(0, 12).map(kisi), dinleyici: dinleyen.length };
      (obekler.find((o) => o.id && o.id === x.categoryId) ?? obekler[0]).kanallar.push(kanal);
      if (!esler.length) continue;
      canli++;
      const m = kayit(g.muzik[x.id]);
      odalar.push({
        id: x.id, ad: kirp(x.name, 40) || 'Ses kanalı', topluluk: kirp(c.name, 40), toplulukId: cid, renk: renkSec(x.id), desen: desenSec(x.id), foto,
        kisiler: sahnede.map(kisi), dinleyiciler: dinleyen.map(kisi), baslangic: baslangic(esler),
        bpm: bpmOku(m.bpm), ton: kirp(m.ton, 20) || null, bagli: x.id === k.bagliOdaId,
      });
    }
    topluluklar.push({
      ...kesif(c, cid), obekler: obekler.filter((o) => o.kanallar.length).map(({ baslik, kanallar: kl }) => ({ baslik, kanallar: kl })), canli, sahip,
    });
  }
  topluluklar.sort((a, b) => b.canli - a.canli || karsilastir(a.ad, b.ad));
  odalar.sort((a, b) => Number(b.bagli) - Number(a.bagli) || b.kisiler.length - a.kisiler.length ||
    (a.baslangic ?? Infinity) - (b.baslangic ?? Infinity) || 0);

  const parcalar = g.parcalar.map(kayit).filter((p) => p.id !== undefined && p.id !== null).map((p): Parca => {
    const id = String(p.id);
    return { id, ad: kirp(p.title, 48) || 'Adsız parça', sure: kirp(p.duration, 12), tarih: kirp(p.date, 24),
      begeni: typeof p.likes === 'number' && p.likes > 0 ? Math.floor(p.likes) : 0, ses: sesAdresi(p.url, fileUrl), renk: renkSec(id), desen: desenSec(id) };
  });

  const arkadaslar = k.arkadaslar.map(kayit)
    .filter((a) => typeof a.id === 'string' && typeof a.status === 'string' && a.status in DURUMLAR)
    .map((a, i) => ({ a, i }))
    .sort((x, y) => DURUM_SIRASI.indexOf(x.a.status as string) - DURUM_SIRASI.indexOf(y.a.status as string) || x.i - y.i)
    .map(({ a }): Arkadas => {
      const id = a.id as string;
      const vitrin = liste(a.vitrin).map((v) => kirp(v, 48)).filter((v) => v && !yokMu(v));
      return { id, ad: kirp(a.name, 32) || 'Arkadaş', avatar: resim(a.avatar), durum: a.status as string, durumYazi: DURUMLAR[a.status as string],
        enstruman: kirp(vitrin.length ? vitrin.join(' · ') : enstrumanYazi(a.instrument, 48), 48), etkinlik: kirp(a.activity, 60), renk: renkSec(id) };
    });

  const kesfet = k.kesfet.map(kayit).filter((c) => typeof c.id === 'string' && c.id).map((c) => kesif(c, c.id as string));
  return { odalar, topluluklar, parcalar, arkadaslar, kesfet };
}
