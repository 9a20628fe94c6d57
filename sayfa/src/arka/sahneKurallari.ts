// Stage events: who may cast a vote in the end-of-concert poll, judged from the event as it
// stood before the batch (as quvana-sunucu/src/kurallar/sahne.cpp does).
type Kayit = Record<string, unknown>;
const nesne = (v: unknown): v is Kayit => v !== null && typeof v === 'object' && !Array.isArray(v);
const alan = (b: unknown, a: string): unknown => (nesne(b) && b[a] !== undefined ? b[a] : null);
const listede = (l: unknown, uid: string) => Array.isArray(l) && l.includes(uid);

const EKIP_ROLLERI = ['duzenleyen', 'muzisyen', 'sesci', 'isikci', 'biletci', 'barmen', 'guvenlik', 'juri'];

/** An account id as the page writes it. */
export const kimlikGecerli = (v: unknown): boolean => typeof v === 'string' && /^[A-Za-z0-9_-]{1,128}$/.test(v);

/** The vote `oy` under key `anahtar` is the caller's vote in the event's open poll; `yonetici`
 *  whether the caller runs the community. */
export function oyHakki(etkinlik: unknown, yonetici: boolean, oy: unknown, anahtar: string, uid: string): boolean {
  const tur = alan(oy, 'tur');
  if (typeof tur !== 'string' || anahtar !== `${tur}_${uid}` || !oySahibi(anahtar, uid)) return false;
  const oylama = alan(etkinlik, 'oylama');
  if (alan(oylama, 'acik') !== true || alan(oylama, 'tur') !== tur) return false;
  const muzisyenler = alan(oylama, 'muzisyenler');
  if (!Array.isArray(muzisyenler) || !muzisyenler.length || muzisyenler.includes(uid)) return false;
  const puan = alan(oy, 'puan');
  if (typeof puan !== 'string' || puan.length !== muzisyenler.length || !/^[0-5]*$/.test(puan)) return false;
  const roller = alan(etkinlik, 'roller');
  if (alan(alan(etkinlik, 'kurallar'), 'puanlama') === 'juri') return listede(alan(roller, 'juri'), uid);
  if (alan(etkinlik, 'biletli') !== true || listede(alan(etkinlik, 'biletler'), uid) || yonetici) return true;
  return alan(etkinlik, 'aktif') === true && EKIP_ROLLERI.some((r) => listede(alan(roller, r), uid));
}

/** The vote key is the caller's: "{tur}_{uid}" with a poll id free of "_". */
export function oySahibi(anahtar: string, uid: string): boolean {
  const i = anahtar.indexOf('_');
  return uid !== '' && i > 0 && anahtar.slice(i + 1) === uid;
}

/** The caller may list and count the event's votes: a manager of the community or an organiser. */
export const oySayici = (etkinlik: unknown, yonetici: boolean, uid: string): boolean =>
  yonetici || listede(alan(alan(etkinlik, 'roller'), 'duzenleyen'), uid);
