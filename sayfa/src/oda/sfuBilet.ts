// Tickets for the media server and the choice of the nearest server.
import { jsonOku, nesne, sureliIstek, type KapiOrtami } from './kapiOrtami';

export type SesTuru = 'muzisyen' | 'yakin' | 'salon' | 'ses';
export const SES_TURLERI: readonly SesTuru[] = ['muzisyen', 'yakin', 'salon', 'ses'];

// Sending presets of the named audio tracks.
export const SES_AYARLARI: Record<SesTuru, { dtx: boolean; yedekli: boolean; enCokBit: number; stereo: boolean }> = {
  muzisyen: { dtx: false, yedekli: false, enCokBit: 128_000, stereo: false },
  yakin: { dtx: true, yedekli: true, enCokBit: 32_000, stereo: false },
  salon: { dtx: false, yedekli: false, enCokBit: 128_000, stereo: true },
  ses: { dtx: false, yedekli: false, enCokBit: 96_000, stereo: false },
};

export const BILET_SURESI_MS = 4000;
export const BILET_ARASI_MS = 600_000;
export const OLCUM_SURESI_MS = 1500;
export const SECIM_ONBELLEGI_MS = 600_000;
const EN_COK_SUNUCU = 8;

export interface Bilet {
  adres: string;
  bilet: string;
  sunucular: string[];
}

export interface BiletIstegi {
  oda: string;
  es: string;
  sunucu?: string | null;
  tur?: string | null;
  topluluk?: string | null;
}

const ADRES = /^wss:\/\/[^\s/:?#]+(:\d{1,5})?(\/[^\s]*)?$/;
const SUNUCU = /^wss:\/\/[^\s/:?#]+(:\d{1,5})?$/;

export type BiletYaniti = { tur: 'tamam'; bilet: Bilet } | { tur: 'yok' } | { tur: 'hata'; neden: string };

// Reads the answer of the ticket address.
export function biletYanitiniOku(durum: number, govde: unknown): BiletYaniti {
  if (durum === 404) return { tur: 'yok' };
  if (durum !== 200) return { tur: 'hata', neden: `durum ${durum}` };
  const g = nesne(govde);
  if (typeof g.adres !== 'string' || !ADRES.test(g.adres) || typeof g.bilet !== 'string' || g.bilet.length <= 20)
    return { tur: 'hata', neden: 'yanit bicimi' };
  const liste = Array.isArray(g.sunucular)
    ? g.sunucular.filter((s): s is string => typeof s === 'string' && SUNUCU.test(s)).slice(0, EN_COK_SUNUCU)
    : [];
  return { tur: 'tamam', bilet: { adres: g.adres, bilet: g.bilet, sunucular: liste.length ? liste : [g.adres] } };
}

// One pause for every client: a 404 means no media server serves this installation.
let biletsizBitis = 0;
export const biletAraligiSifirla = () => {
  biletsizBitis = 0;
  secimOnbellegi = null;
};

export async function biletAl(o: KapiOrtami, i: BiletIstegi): Promise<Bilet | null> {
  const kapi = o.kapi();
  if (!kapi || o.simdi() < biletsizBitis) return null;
  const jeton = await o.jeton();
  if (!jeton) return null;
  const govde: Record<string, string> = { jeton, oda: i.oda, es: i.es };
  if (i.sunucu) govde.sunucu = i.sunucu;
  if (i.tur) govde.tur = i.tur;
  if (i.topluluk && i.tur === 'konser') govde.topluluk = i.topluluk;
  let y: BiletYaniti;
  try {
    const r = await sureliIstek(
      o,
      `${kapi}/sfu/bilet`,
      { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(govde) },
      BILET_SURESI_MS,
    );
    y = biletYanitiniOku(r.status, await jsonOku(r));
  } catch (e) {
    y = { tur: 'hata', neden: e instanceof Error ? e.message : String(e) };
  }
  if (y.tur === 'yok') {
    biletsizBitis = o.simdi() + BILET_ARASI_MS;
    return null;
  }
  if (y.tur === 'hata') {
    o.gunluk('>>> [sfu] bilet alinamadi:', y.neden);
    return null;
  }
  return y.bilet;
}

// The first reachable server stays the choice unless a later one is more than 10 ms faster.
export function enYakinSunucu(olcumler: [string, number | null][]): string | null {
  let secim: string | null = null;
  let enIyi = Infinity;
  for (const [adres, ms] of olcumler) {
    if (ms === null || !Number.isFinite(ms) || ms < 0) continue;
    if (secim === null || ms < enIyi - 10) {
      secim = adres;
      enIyi = ms;
    }
  }
  return secim;
}

let secimOnbellegi: { anahtar: string; zaman: number; secim: string | null } | null = null;

// Times the second of two plain requests to each server (the first warms the connection).
export async function sunucuOlc(o: KapiOrtami, adres: string): Promise<number | null> {
  const hedef = adres.replace(/^wss:/, 'https:') + '/';
  const istek = () => sureliIstek(o, hedef, { mode: 'no-cors', cache: 'no-store' }, OLCUM_SURESI_MS);
  try {
    await istek();
    const bas = performance.now();
    await istek();
    return performance.now() - bas;
  } catch {
    return null;
  }
}

export async function sunucuSec(
  o: KapiOrtami,
  adresler: string[],
  olc: (adres: string) => Promise<number | null> = (a) => sunucuOlc(o, a),
): Promise<string | null> {
  const anahtar = JSON.stringify(adresler);
  if (secimOnbellegi && secimOnbellegi.anahtar === anahtar && o.simdi() - secimOnbellegi.zaman < SECIM_ONBELLEGI_MS)
    return secimOnbellegi.secim;
  const olcumler = await Promise.all(adresler.map(async (a) => [a, await olc(a)] as [string, number | null]));
  const secim = enYakinSunucu(olcumler);
  o.gunluk(
    '>>> [sfu] sunucu olcumu:',
    olcumler.map(([a, ms]) => `${a} ${ms === null ? 'erisilemedi' : Math.round(ms) + ' ms'}`).join(', '),
    '=>',
    secim,
  );
  secimOnbellegi = { anahtar, zaman: o.simdi(), secim };
  return secim;
}

// The middle part of a dotted token as JSON, or null.
export function biletIcerigi(bilet: string): Record<string, unknown> | null {
  const orta = bilet.split('.')[1];
  if (!orta) return null;
  try {
    const b64 = orta.replace(/-/g, '+').replace(/_/g, '/');
    const ikili = atob(b64 + '='.repeat((4 - (b64.length % 4)) % 4));
    const metin = new TextDecoder().decode(Uint8Array.from(ikili, (c) => c.charCodeAt(0)));
    const v = JSON.parse(metin) as unknown;
    return v && typeof v === 'object' ? (v as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

// An audio ticket must name this room and kind: "{room}--{kind}".
export function sesBiletiUygun(bilet: string, oda: string, tur: string): boolean {
  const v = nesne(biletIcerigi(bilet)?.video);
  return v.room === `${oda}--${tur}`;
}
