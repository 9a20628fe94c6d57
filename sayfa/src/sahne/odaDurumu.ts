// The voice room as the stage document sees it: the view record built from the main screen's raw
// room state, the level message, and which room commands the current record allows.
import { ASAMA_METINLERI, ASAMALAR, type AnaAsama } from '../oda/odaKurallari';
import { enstrumanYazi, kirp, resimAdresi } from './mod/metin';
import type { Baglanti, OdaDinleyicisi, OdaKaydi, SahnedeKisi } from './mod/odaKaydi';

export type { OdaKaydi };

type Alan = Record<string, unknown>;
const nesne = (v: unknown): v is Alan => !!v && typeof v === 'object' && !Array.isArray(v);

export const EN_COK_KISI = 32;
const ES_ID = /^[A-Za-z0-9_-]{1,64}$/;

const asamaMi = (a: unknown): a is AnaAsama => (ASAMALAR as unknown[]).includes(a);

function baglantisi(d: unknown): Baglanti {
  if (d === 'connected') return 'bagli';
  return d === 'failed' || d === 'disconnected' ? 'koptu' : 'baglaniyor';
}

// Null without a state, and for a state that is neither connected nor on its way.
export function odaDurumuKur(ham: unknown): OdaKaydi | null {
  if (!nesne(ham)) return null;
  const bagli = ham.bagli === true;
  if (!bagli && !asamaMi(ham.asama)) return null;
  const ben = nesne(ham.ben) ? ham.ben : {};
  const dinleyiciyim = ben.dinleyici === true;
  const sessizim = ben.sessiz === true || dinleyiciyim;
  const kisiler: SahnedeKisi[] = [];
  const dinleyiciler: OdaDinleyicisi[] = [];
  const benAd = kirp(ben.ad, 40) || 'Sen';
  const avatar = resimAdresi(ben.avatar);
  if (dinleyiciyim) dinleyiciler.push({ id: 'ben', ad: benAd, avatar, ben: true });
  else
    kisiler.push({
      id: 'ben', ad: benAd, avatar, enstruman: enstrumanYazi(ben.enstruman, 24), sessiz: sessizim, sagir: ben.sagir === true,
      ben: true, baglanti: bagli ? 'bagli' : 'baglaniyor',
    });
  const alinan = new Set(['ben']);
  for (const e of Array.isArray(ham.esler) ? ham.esler : []) {
    if (kisiler.length + dinleyiciler.length >= EN_COK_KISI) break;
    if (!nesne(e) || typeof e.id !== 'string' || !ES_ID.test(e.id) || alinan.has(e.id)) continue;
    alinan.add(e.id);
    const ad = kirp(e.userName, 40) || 'Müzisyen';
    const resim = resimAdresi(e.userAvatar);
    if (e.dinleyici === true) dinleyiciler.push({ id: e.id, ad, avatar: resim, ben: false });
    else
      kisiler.push({
        id: e.id, ad, avatar: resim, enstruman: enstrumanYazi(e.instrument, 24), sessiz: e.isMuted === true,
        sagir: e.isDeafened === true, ben: false, baglanti: baglantisi(e.connectionState),
      });
  }
  return {
    odaId: typeof ham.odaId === 'string' && ham.odaId ? ham.odaId : null,
    odaAdi: kirp(ham.odaAdi, 60),
    bagli,
    asama: bagli ? '' : asamaMi(ham.asama) ? ASAMA_METINLERI[ham.asama] : 'Bağlanılıyor',
    ilerleme: bagli ? 1 : asamaMi(ham.asama) ? (ASAMALAR.indexOf(ham.asama) + 1) / 5 : 0,
    dinleyiciyim,
    sessizim,
    sagirim: ben.sagir === true,
    kameram: ben.kamera === true,
    ekranim: ben.ekran === true,
    yayinVar: ben.yayinVar === true,
    kisiler,
    dinleyiciler,
  };
}

const seviye = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? Math.round(Math.min(100, Math.max(0, x))) / 100 : 0);

// Levels of the people on stage (0..1) and who of them clips; the own level is 0 while muted.
export function odaSeviyeleri(ham: unknown, oda: OdaKaydi): { odaId: string | null; seviyeler: Record<string, number>; kirpilanlar: string[] } {
  const h = nesne(ham) ? ham : {};
  const es = nesne(h.seviyeler) ? h.seviyeler : {};
  const kirpan = Array.isArray(h.kirpanlar) ? h.kirpanlar : [];
  const seviyeler: Record<string, number> = {};
  const kirpilanlar: string[] = [];
  for (const k of oda.kisiler) {
    seviyeler[k.id] = k.ben ? (k.sessiz ? 0 : seviye(h.benimSeviyem)) : seviye(Object.hasOwn(es, k.id) ? es[k.id] : 0);
    if (!k.sessiz && kirpan.includes(k.id)) kirpilanlar.push(k.id);
  }
  return { odaId: oda.odaId, seviyeler, kirpilanlar };
}

export const ODA_KOMUTLARI = ['mikrofon', 'kulaklik', 'ayril', 'sahneye-cik', 'normalde-ac', 'kamera', 'ekran'] as const;
export type OdaKomutu = (typeof ODA_KOMUTLARI)[number];

// A command the current record allows; null for anything else.
export function odaKomutuDenetle(tur: unknown, odaId: unknown, oda: OdaKaydi | null): OdaKomutu | null {
  if (!oda || !(ODA_KOMUTLARI as readonly unknown[]).includes(tur) || odaId !== oda.odaId) return null;
  const k = tur as OdaKomutu;
  if (!oda.bagli) return k === 'ayril' ? k : null;
  if (k === 'sahneye-cik' && !oda.dinleyiciyim) return null;
  if (k === 'mikrofon' && oda.dinleyiciyim) return null;
  if ((k === 'kamera' || k === 'ekran') && !oda.yayinVar) return null;
  return k;
}
