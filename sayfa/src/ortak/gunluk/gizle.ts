// Redaction: everything that leaves the machine, and every message before its signature is taken,
// passes through here first. Ids are replaced by salted hashes so that repeats stay recognisable.

export const GIZLI_ANAHTARLAR = [
  'userName', 'userUsername', 'username', 'userAvatar', 'avatar', 'displayName', 'fullName', 'email', 'photoURL',
  'ad', 'adSoyad', 'soyad', 'isim', 'name', 'nick', 'nickname', 'kullaniciAdi', 'metin', 'text', 'message', 'mesaj',
  'content', 'icerik', 'channelName', 'kanalAdi', 'kanalAd', 'toplulukAdi', 'odaAdi', 'roomName', 'sender',
  'gonderen', 'yazan', 'title', 'baslik', 'description', 'aciklama', 'bio', 'phone', 'telefon',
];

// 32-bit FNV-1a over UTF-16 code units of salt + text, as 8 hex digits.
export function tuzluOzet(tuz: string, metin: string): string {
  let h = 2166136261;
  const s = tuz + metin;
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  return h.toString(16).padStart(8, '0');
}

const anahtarlar = GIZLI_ANAHTARLAR.join('|');
const KACISLI_JSON = new RegExp(`(\\\\"(?:${anahtarlar})\\\\"\\s*:\\s*)\\\\"(?:[^"\\\\]|\\\\[^"])*\\\\"`, 'gi');
const JSON_ALANI = new RegExp(`"(${anahtarlar})"\\s*:\\s*"(?:[^"\\\\]|\\\\.)*"`, 'gi');
const BETIK_ALANI = new RegExp(`(^|[{,\\s])(['"]?)(${anahtarlar})\\2\\s*:\\s*'(?:[^'\\\\]|\\\\.)*'`, 'gi');
const YETKI = /\b(Bearer|Basic)\s+[A-Za-z0-9\-._~+/]+=*/g;
const SORGU = /\b(token|access_token|id_token|refresh_token|apikey|api_key|key|secret|password|parola|sifre|auth|bilet|user|mail)=[^&\s"'#]*/gi;
const EPOSTA = /[A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9.-]+\.[A-Za-z]{2,}/g;
const WIN_EV = /([A-Za-z]:\\+Users\\+)[^\\\s"']+/g;
const UNIX_EV = /(\/(?:Users|home)\/)[^/\s"']+/g;
const ADRES = /\b([a-z][a-z0-9+.-]*:\/\/[^\s?#"'<>]*)[?#][^\s"'<>]*/gi;
const CAGRI = /\/g\/[A-Za-z0-9]{3,}/g;
const JWT = /\beyJ[A-Za-z0-9_-]{5,}\.[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}/g;
const UZUN = /[A-Za-z0-9_\-+]{40,}={0,2}/g;
const IPV4 = /\b(?:\d{1,3}\.){3}\d{1,3}\b/g;
const IPV6 = /\b(?:[0-9A-Fa-f]{1,4}:){2,6}[0-9A-Fa-f]{1,4}\b/g;
const IPV6_KISA = /(?:[0-9A-Fa-f]{0,4}:){1,7}:(?:[0-9A-Fa-f]{0,4}:?){0,7}/g;
const ODA = /\bcustom-\d{10,}(?:-ch-\d{10,}|-[a-z]+)?/g;
const KELIME_28 = /\b[A-Za-z0-9]{28}\b/g;
const KELIME_20 = /\b[A-Za-z0-9]{20}\b/g;

export function gizle(metin: string, tuz: string): string {
  let s = metin;
  s = s.replace(KACISLI_JSON, '$1\\"[gizli]\\"');
  s = s.replace(JSON_ALANI, '"$1":"[gizli]"');
  s = s.replace(BETIK_ALANI, "$1$2$3$2:'[gizli]'");
  s = s.replace(YETKI, '$1 [jeton]');
  s = s.replace(SORGU, (t) => `${t.slice(0, t.indexOf('='))}=[gizli]`);
  if (s.includes('@')) s = s.replace(EPOSTA, '[e-posta]');
  s = s.replace(WIN_EV, '$1[k]');
  s = s.replace(UNIX_EV, '$1[k]');
  s = s.replace(ADRES, '$1?[..]');
  s = s.replace(CAGRI, '/g/[kod]');
  s = s.replace(JWT, '[jeton]');
  s = s.replace(UZUN, (t) => (/\d/.test(t) && /[A-Za-z]/.test(t) ? '[anahtar]' : t));
  s = s.replace(IPV4, '[ip]');
  s = s.replace(IPV6, '[ip]');
  s = s.replace(IPV6_KISA, (t) => (t.length >= 4 && /\d/.test(t) ? '[ip]' : t));
  s = s.replace(ODA, (t) => `oda:${tuzluOzet(tuz, t)}`);
  s = s.replace(KELIME_28, (t) => (/\d/.test(t) && /[A-Za-z]/.test(t) ? `u:${tuzluOzet(tuz, t)}` : t));
  s = s.replace(KELIME_20, (t) =>
    /\d/.test(t) && /[a-z]/.test(t) && /[A-Z]/.test(t) ? `b:${tuzluOzet(tuz, t)}` : t,
  );
  return s;
}

// Secrets only (tokens, passwords, keys): what the local log files must never hold in the clear.
export function sirlariGizle(metin: string): string {
  return metin
    .replace(YETKI, '$1 [jeton]')
    .replace(SORGU, (t) => `${t.slice(0, t.indexOf('='))}=[gizli]`)
    .replace(JWT, '[jeton]')
    .replace(UZUN, (t) => (/\d/.test(t) && /[A-Za-z]/.test(t) ? '[anahtar]' : t));
}

// Signature of a message: the same kind of line gives the same text whatever its numbers and ids.
export function imza(alan: string, mesaj: string): string {
  const s = mesaj
    .replace(/\bpeer_[a-z0-9]+/g, 'peer_#')
    .replace(/\b(?:oda|u|b):[0-9a-f]{8}\b/g, '#')
    .replace(/0x[0-9a-fA-F]+/g, '#')
    .replace(/\d+(?:[.,]\d+)?/g, '#')
    .replace(/"[^"]{24,}"/g, '"#"')
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, 140);
  return `${alan}|${s}`;
}
