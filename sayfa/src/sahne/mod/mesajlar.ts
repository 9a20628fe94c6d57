// The message envelope between the stage view and its framed document: `quvana` holds the
// type, next to the message's own fields. Both sides post to "*" (the frame's origin is
// opaque) and accept only their counterpart's window.

export type Mesaj = { quvana: string } & Record<string, unknown>;

// Host -> document.
export const USTTEN = [
  'sahne-durum', 'sahne-ayarlar', 'sahne-ses', 'sahne-veri', 'sahne-oda', 'sahne-oda-seviye', 'sahne-efektler',
  'sahne-sohbet', 'sahne-gonderildi', 'sahne-oge-sonuc', 'sahne-ek-durum', 'sahne-ayar-sonuc', 'sahne-efekt-sonuc', 'sahne-don',
] as const;

// Document -> host.
export const BELGEDEN = [
  'sahne-hazir', 'sahne-hata', 'sahne-kapat', 'sahne-eylem', 'sahne-sohbet-ac', 'sahne-sohbet-kapat', 'sahne-gonder',
  'sahne-sohbet-oge', 'sahne-ek-iste', 'sahne-ayar', 'sahne-normalde', 'sahne-oda-komut', 'sahne-efekt',
] as const;

// The kinds of "sahne-eylem": join a room, join a discover community, and continue a friend's
// conversation in normal mode (the friends shelf sends it).
export const EYLEM_TURLERI = ['katil', 'topluluk', 'normalde-sohbet'] as const;

// The message when it comes from `kaynak` and carries a type of `turler`; otherwise null.
export function mesajOku(olay: { source: unknown; data: unknown }, kaynak: unknown, turler: readonly string[]): Mesaj | null {
  if (!kaynak || olay.source !== kaynak) return null;
  const d = olay.data;
  if (!d || typeof d !== 'object') return null;
  const t = (d as { quvana?: unknown }).quvana;
  return typeof t === 'string' && turler.includes(t) ? (d as Mesaj) : null;
}

// The splash music addresses are accepted only from the page's own sound folder over http(s)
// or the desktop app's own scheme, or as audio data: the desktop window's media player cannot
// load the app's scheme, and this frame's opaque origin cannot use the page's blob: addresses,
// so the desktop host sends the files' bytes.
const MUZIK = /^(https?|qvapp):\/\/[a-z0-9.-]+(:\d+)?\/sfx\/[a-z0-9.-]+\.(opus|ogg|m4a|mp3|webm)$/i;
const MUZIK_VERISI = /^data:audio\/(ogg|opus|mp4|x-m4a|mpeg|webm|aac)(;codecs=[a-z0-9.]+)?;base64,[a-z0-9+/]+=*$/i;
export const MUZIK_VERISI_EN_COK = 2_000_000;

export function muzikAdresleri(x: unknown): string[] {
  if (!Array.isArray(x)) return [];
  return x.filter(
    (a): a is string => typeof a === 'string' && (MUZIK.test(a) || (a.length <= MUZIK_VERISI_EN_COK && MUZIK_VERISI.test(a))),
  );
}
