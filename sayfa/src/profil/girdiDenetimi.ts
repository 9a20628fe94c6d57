// Free entries of the profile's option fields: the local rules (links, numbers, gibberish,
// swear words, entries of another field, near-misses of the catalogue), then the gateway.
import { gateBase } from '../arka/adresler';
import { aktifKullanici } from '../ortak/uzak/oturum';
import { DAW_SECENEKLERI, ENSTRUMANLAR, KULAKLIKLAR, MIKROFONLAR, SES_KARTLARI, UZMANLIKLAR, YETENEKLER, YOK } from '../ortak/model/katalog';

export type DenetimAlani = 'enstruman' | 'daw' | 'ses_karti' | 'kulaklik' | 'mikrofon' | 'uzmanlik' | 'yetenek';
export const ALANLAR: readonly DenetimAlani[] = ['enstruman', 'daw', 'ses_karti', 'kulaklik', 'mikrofon', 'uzmanlik', 'yetenek'];

export const ALAN_ADLARI: Record<DenetimAlani, string> = {
  enstruman: 'enstrüman',
  daw: 'DAW',
  ses_karti: 'ses kartı',
  kulaklik: 'kulaklık',
  mikrofon: 'mikrofon',
  uzmanlik: 'uzmanlık alanı',
  yetenek: 'yetenek',
};

export type AlanListeleri = Record<DenetimAlani, readonly string[]>;
const yoksuz = (v: readonly string[]) => v.filter((x) => x !== YOK);
export const ALAN_LISTELERI: AlanListeleri = {
  enstruman: ENSTRUMANLAR,
  daw: yoksuz(DAW_SECENEKLERI),
  ses_karti: yoksuz(SES_KARTLARI),
  kulaklik: yoksuz(KULAKLIKLAR),
  mikrofon: yoksuz(MIKROFONLAR),
  uzmanlik: UZMANLIKLAR,
  yetenek: YETENEKLER,
};

// Words that name a kind of thing, in the order they are tried.
export const ALAN_ANAHTAR_KELIMELERI: ReadonlyArray<[DenetimAlani, readonly string[]]> = [
  ['mikrofon', ['mikrofon', 'mikrofonu', 'mic', 'mikrofonum']],
  ['kulaklik', ['kulaklik', 'kulakligi', 'headphone', 'headphones', 'monitor', 'hoparlor']],
  ['ses_karti', ['ses karti', 'ses kartim', 'audio interface', 'interface', 'arabirim', 'arabirimi']],
  ['daw', ['daw', 'program', 'yazilim']],
  ['enstruman', ['gitar', 'davul', 'piyano', 'keman', 'baglama', 'saz', 'bas gitar', 'flut', 'klarnet', 'saksafon']],
];

// Normalised, matched as whole words.
export const YASAK_KELIMELER: ReadonlySet<string> = new Set([
  'amk', 'aq', 'orospu', 'pic', 'sikerim', 'yarrak', 'gavat', 'fuck', 'shit', 'bitch', 'nigger',
]);

export const GIRDI_SINIRI = 60;
export const LISTE_SINIRI = 60;

export interface Karar {
  karar: 'uygun' | 'red';
  sebep?: string;
  deger?: string;
  listeden?: boolean;
  duzeltildi?: boolean;
}

export function normallestir(metin: string): string {
  return metin
    .toLocaleLowerCase('tr')
    .replace(/ı/g, 'i')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9]+/g, ' ')
    .trim();
}

const kelimeler = (n: string) => (n ? n.split(' ') : []);
const topla = (metin: string) => metin.replace(/\s+/g, ' ').trim();

export function secenekSirala(secenekler: readonly string[], sorgu: string): string[] {
  if (!sorgu.trim()) return [...secenekler];
  const n = normallestir(sorgu);
  if (!n) {
    const q = sorgu.trim().toLocaleLowerCase('tr');
    return secenekler.filter((s) => s.toLocaleLowerCase('tr').includes(q));
  }
  const bas: string[] = [];
  const ic: string[] = [];
  for (const s of secenekler) {
    const m = normallestir(s);
    if (m.startsWith(n) || kelimeler(m).some((k) => k.startsWith(n))) bas.push(s);
    else if (m.includes(n)) ic.push(s);
  }
  return [...bas, ...ic];
}

export function tamEslesme(liste: readonly string[], metin: string): string | undefined {
  const n = normallestir(metin);
  return n ? liste.find((s) => normallestir(s) === n) : undefined;
}

function levenshtein(a: string, b: string): number {
  let onceki = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    const satir = [i];
    for (let j = 1; j <= b.length; j++)
      satir[j] = Math.min(onceki[j] + 1, satir[j - 1] + 1, onceki[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
    onceki = satir;
  }
  return onceki[b.length];
}

const rakamlar = (s: string) => s.replace(/[^0-9]/g, '');

// The one catalogue entry a small typo away; none when two entries are as close.
export function yakinEslesme(liste: readonly string[], metin: string): string | undefined {
  const n = normallestir(metin);
  if (n.length < 4) return undefined;
  const tolerans = n.length >= 7 ? 2 : 1;
  const nr = rakamlar(n);
  let en: string | undefined;
  let enUzaklik = Infinity;
  let esit = false;
  for (const s of liste) {
    const m = normallestir(s);
    const k = kelimeler(m);
    const adaylar = [m, ...k.slice(1).map((_, i) => k.slice(0, i + 1).join(' '))];
    for (const a of adaylar) {
      if (a.length < 4 || rakamlar(a) !== nr || (n.startsWith(a) && n.length > a.length)) continue;
      const d = levenshtein(n, a);
      if (d > tolerans) continue;
      if (d < enUzaklik) {
        enUzaklik = d;
        en = s;
        esit = false;
      } else if (d === enUzaklik && en !== s) esit = true;
    }
  }
  return esit ? undefined : en;
}

const red = (sebep: string): Karar => ({ karar: 'red', sebep });
const yanlisAlan = (o: DenetimAlani, alan: DenetimAlani) => red(`Bu bir ${ALAN_ADLARI[o]}, ${ALAN_ADLARI[alan]} değil.`);
const KISI_ALANLARI = new Set<DenetimAlani>(['enstruman', 'uzmanlik', 'yetenek']);
const ANAHTARLI = new Set<DenetimAlani>(['daw', 'ses_karti', 'kulaklik', 'mikrofon']);
const anahtarVar = (n: string, a: string) => ` ${n} `.includes(` ${a} `);

// Title case unless the text already holds capitals; words with digits stay as typed.
function basHarfli(r: string): string {
  if (r.toLocaleLowerCase('tr') !== r) return r;
  return r
    .split(' ')
    .map((k) => (/[0-9]/.test(k) || !k ? k : k.charAt(0).toLocaleUpperCase('tr') + k.slice(1)))
    .join(' ');
}

export function yerelDenetim(alan: DenetimAlani, metin: string, listeler: AlanListeleri): Karar {
  const r = topla(metin);
  if (!r) return red('Bir ad yaz.');
  const uzunluk = [...r].length;
  if (uzunluk < 2) return red('Çok kısa.');
  if (uzunluk > GIRDI_SINIRI) return red(`En fazla ${GIRDI_SINIRI} karakter.`);
  if (/https?:|www\.|\.(com|net|org|tr)\b|@/i.test(r)) return red('Bağlantı ya da e-posta yazılamaz.');
  if ((r.match(/[0-9]/g) ?? []).length >= 7) return red('Telefon ya da numara yazılamaz.');
  if (!/\p{L}/u.test(r)) return red('Anlamlı bir ad yaz.');
  if (/(.)\1{3,}/u.test(r)) return red('Anlamsız görünüyor.');
  const kendi = tamEslesme(listeler[alan], r);
  if (kendi) return { karar: 'uygun', deger: kendi, listeden: true };
  const n = normallestir(r);
  const harfler = n.replace(/[^a-z]/g, '');
  if (harfler.length > 5 && !/[aeiouy]/.test(harfler)) return red('Anlamsız görünüyor.');
  const k = kelimeler(n);
  if (k.some((w) => /^(qwer|asdf|zxcv|sdfg|dfgh)/.test(w))) return red('Anlamsız görünüyor.');
  if (k.some((w) => YASAK_KELIMELER.has(w))) return red('Bu ifade kullanılamaz.');
  for (const o of ALANLAR) {
    if (o === alan || (KISI_ALANLARI.has(o) && KISI_ALANLARI.has(alan))) continue;
    if (tamEslesme(listeler[o], r)) return yanlisAlan(o, alan);
  }
  if (ANAHTARLI.has(alan) && k.length <= 2) {
    const kendiAnahtarlari = ALAN_ANAHTAR_KELIMELERI.find(([a]) => a === alan)?.[1] ?? [];
    if (!kendiAnahtarlari.some((a) => anahtarVar(n, a)))
      for (const [o, anahtarlar] of ALAN_ANAHTAR_KELIMELERI)
        if (o !== alan && anahtarlar.some((a) => anahtarVar(n, a))) return yanlisAlan(o, alan);
  }
  const yakin = yakinEslesme(listeler[alan], r);
  if (yakin) return { karar: 'uygun', deger: yakin, listeden: true };
  return { karar: 'uygun', deger: basHarfli(r), listeden: false };
}

// Process-wide: the gateway has no such route (404), and the fallback was reported once.
let sunucuYok = false;
let uyariVerildi = false;
export function denetimDurumunuSifirla() {
  sunucuYok = false;
  uyariVerildi = false;
}

export async function sunucuyaSor(alan: DenetimAlani, metin: string): Promise<Record<string, unknown> | undefined> {
  const kapi = gateBase();
  const k = aktifKullanici();
  if (!kapi || !k || sunucuYok) return undefined;
  const iptal = new AbortController();
  const z = setTimeout(() => iptal.abort(), 6000);
  try {
    const jeton = await k.idJetonu();
    const y = await fetch(`${kapi}/denetim/girdi`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ jeton, alan, metin }),
      signal: iptal.signal,
    });
    if (y.status === 404) {
      sunucuYok = true;
      return undefined;
    }
    if (!y.ok) return undefined;
    const j: unknown = await y.json();
    return j && typeof j === 'object' ? (j as Record<string, unknown>) : undefined;
  } catch (e) {
    if (!uyariVerildi) {
      uyariVerildi = true;
      console.warn('>>> [girdi denetimi] sunucuya sorulamadi, yerel suzgec kullaniliyor:', e);
    }
    return undefined;
  } finally {
    clearTimeout(z);
  }
}

export async function girdiDenetle(
  alan: DenetimAlani,
  metin: string,
  sor: typeof sunucuyaSor = sunucuyaSor,
): Promise<Karar> {
  const n = topla(metin);
  const v = yerelDenetim(alan, n, ALAN_LISTELERI);
  if (v.karar === 'red') return v;
  if (v.listeden) return { ...v, duzeltildi: v.deger !== n };
  const y = await sor(alan, n);
  if (y?.karar === 'red')
    return red(typeof y.sebep === 'string' && y.sebep.trim() ? y.sebep : 'Bu alana uygun görünmüyor.');
  if (y?.karar === 'uygun' && typeof y.deger === 'string' && y.deger.trim()) {
    const katalog = tamEslesme(ALAN_LISTELERI[alan], y.deger);
    const deger = katalog ?? y.deger.trim();
    return { karar: 'uygun', deger, listeden: !!katalog, duzeltildi: deger !== n };
  }
  return { ...v, duzeltildi: v.deger !== n };
}
