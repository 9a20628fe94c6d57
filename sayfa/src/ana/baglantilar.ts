// The app's own links (community invite, voice-room invitation, channel, QR join), how a
// message's links are recognised, and the window events a click on one of them sends.
import { adresler } from '../arka';

export const KATIL_ANAHTARI = 'katil';
export const DAVET_OLAYI = 'quvana-davet';
export const SES_DAVETI_OLAYI = 'quvana-ses-daveti';
export const KANALA_GIT_OLAYI = 'quvana-kanala-git';

const ortam = (import.meta.env ?? {}) as Record<string, string | undefined>;
const taban = () => adresler.site.replace(/\/+$/, '');

// The site's own host names: the site's host and a configured list (VITE_QUVANA_SITE_ADLARI).
export function kendiHostlar(): string[] {
  const l = (ortam.VITE_QUVANA_SITE_ADLARI ?? '').split(',').map((x) => x.trim().toLowerCase()).filter(Boolean);
  try {
    l.push(new URL(adresler.site).hostname.toLowerCase());
  } catch {
    // a malformed setting leaves only the configured names
  }
  return [...new Set(l)];
}

const KIMLIK = /^[A-Za-z0-9_-]{1,128}$/;
const e = encodeURIComponent;

export const davetLinki = (kod: string) => `${taban()}/?davet=${e(kod)}`;
export const sesLinki = (oda: string, topluluk?: string | null) =>
  `${taban()}/?ses=${e(oda)}${topluluk && topluluk !== 'home' ? `&t=${e(topluluk)}` : ''}`;
export const kanalLinki = (kanal: string, topluluk: string) => `${taban()}/?kanal=${e(kanal)}&t=${e(topluluk)}`;
export const karekodLinki = (topluluk: string) => `${taban()}/?${KATIL_ANAHTARI}=${e(topluluk)}`;

function kendiAdres(url: string, hostlar = kendiHostlar()): URL | null {
  try {
    const u = new URL(url);
    if (u.protocol !== 'http:' && u.protocol !== 'https:') return null;
    return hostlar.includes(u.hostname.toLowerCase()) ? u : null;
  } catch {
    return null;
  }
}

export function kendiDavetLinki(url: string, hostlar?: string[]): string | null {
  const d = kendiAdres(url, hostlar)?.searchParams.get('davet')?.trim();
  return d && d.length <= 40 && !/[\s/]/.test(d) ? d : null;
}

export function kendiSesLinki(url: string, hostlar?: string[]): { oda: string; topluluk: string } | null {
  const u = kendiAdres(url, hostlar);
  const oda = u?.searchParams.get('ses');
  const t = u?.searchParams.get('t') ?? 'home';
  return oda && KIMLIK.test(oda) && KIMLIK.test(t) ? { oda, topluluk: t } : null;
}

export function kendiKanalLinki(url: string, hostlar?: string[]): { kanal: string; topluluk: string } | null {
  const u = kendiAdres(url, hostlar);
  const kanal = u?.searchParams.get('kanal');
  const t = u?.searchParams.get('t');
  return kanal && t && t !== 'home' && KIMLIK.test(kanal) && KIMLIK.test(t) ? { kanal, topluluk: t } : null;
}

const URL_DESENI = /https?:\/\/[^\s<>"']+/gi;

// The cards a chat message shows: at most two invites and two voice rooms (one per room).
export function mesajKartlari(metin: string, hostlar?: string[]): { davetler: string[]; sesler: { oda: string; topluluk: string }[] } {
  const davetler: string[] = [];
  const sesler: { oda: string; topluluk: string }[] = [];
  for (const ham of metin.match(URL_DESENI) ?? []) {
    const url = ham.replace(/[.,;:!?)\]]+$/, ''); // sentence punctuation after a link
    const d = kendiDavetLinki(url, hostlar);
    if (d && !davetler.includes(d) && davetler.length < 2) davetler.push(d);
    const s = kendiSesLinki(url, hostlar);
    if (s && !sesler.some((x) => x.oda === s.oda) && sesler.length < 2) sesler.push(s);
  }
  return { davetler, sesler };
}

// A click on a link in chat: an own invite, voice or channel link becomes the app's event
// (true: handled, do not open it).
export function kendiBaglantiyiAc(url: string, hedef: Pick<Window, 'dispatchEvent'> = window): boolean {
  const olay = kendiBaglantiOlayi(url);
  if (olay) hedef.dispatchEvent(olay);
  return olay !== null;
}

function kendiBaglantiOlayi(url: string): CustomEvent | null {
  const d = kendiDavetLinki(url);
  if (d) return new CustomEvent(DAVET_OLAYI, { detail: d });
  const s = kendiSesLinki(url);
  if (s) return new CustomEvent(SES_DAVETI_OLAYI, { detail: { oda: s.oda, topluluk: s.topluluk, kanalAdi: null } });
  const k = kendiKanalLinki(url);
  return k ? new CustomEvent(KANALA_GIT_OLAYI, { detail: k }) : null;
}
