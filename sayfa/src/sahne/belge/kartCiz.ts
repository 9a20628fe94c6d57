// Card markup: room and community sleeves with their covers, the track cassette, the friend
// portrait and the empty card; and the large forms the page detail shows.
import type { Arkadas, Kesif, Parca, Topluluk } from '../mod/veriKaydi';
import { kacis } from '../mod/metin';
import { yuzHtml } from './odaCiz';
import type { KartTuru, Oge } from './raflar';
import type { SayfaOdasi } from './sayfalar';
import { renkGecerli } from './veri';

const adres = (a: string) => (/^(https:\/\/|data:image\/)/.test(a) ? a : '');

// The cover: a pattern (a picture sits over it as a round label, see `kapak`) in the pair's colours ending in a gradient to the black of the stage.
export function desen(tur: string, [a, b]: [string, string], foto: string): string {
  const son = `linear-gradient(160deg,${b},#070605)`;
  const katmanlar: string[] = [];
  if (tur === 'daire' && foto) katmanlar.push(`repeating-radial-gradient(circle at 63% 57%,#ffffff0c 0 1px,transparent 1px 4px)`, `radial-gradient(circle at 63% 57%,${a}55,transparent 60%)`);
  else if (tur === 'daire') katmanlar.push(`radial-gradient(circle at 68% 32%,${a} 0 16%,transparent 16.5%)`, `repeating-radial-gradient(circle at 68% 32%,${a}33 0 1px,transparent 1px 9px)`);
  else if (tur === 'dalga') katmanlar.push(`repeating-linear-gradient(115deg,#ffffff14 0 6px,transparent 6px 18px)`, `radial-gradient(circle at 0% 100%,${a}88,transparent 60%)`);
  else katmanlar.push(`repeating-linear-gradient(90deg,${a} 0 5px,transparent 5px 12px) 0 64%/100% 28% no-repeat`, `radial-gradient(circle at 100% 0%,${a}77,transparent 60%)`);
  return [...katmanlar, son].join(',');
}

const pill = (t: string) => `<span class="k-pill">${kacis(t)}</span>`;
const alt = (p: unknown[]) => `<small>${kacis(p.filter(Boolean).map(String).join(' · '))}</small>`;
export const kapakFoto = (foto: string) => (adres(foto) ? `<img class="k-foto" src="${kacis(adres(foto))}" alt="" referrerpolicy="no-referrer">` : '');
const kapak = (tur: string, r: [string, string], foto: string, ad: string, p: string) =>
  `<div class="k-kapak" style='background:${desen(tur, r, foto)}'>${kapakFoto(foto)}<b>${kacis(ad)}</b>${p}</div><i class="k-plak"></i>`;

export function kartHtml(tur: KartTuru, o: Oge, i: number, sayfada: boolean): string {
  const r = renkGecerli((o as { renk?: unknown }).renk);
  const stil = `--k1:${r[0]};--k2:${r[1]}`;
  const bas = (sinif: string, ic: string, ad: string) =>
    `<button class="kart ${sinif}" role="option" aria-selected="false" tabindex="-1" data-kart="${i}" style="${stil}" aria-label="${kacis(ad)}">${ic}</button>`;
  if (tur === 'oda') {
    const o2 = o as unknown as SayfaOdasi & { dinleyiciler?: unknown[] };
    const n = o2.kisiler.length;
    const p = pill(sayfada && n === 0 ? 'boş oda' : `${n} kişi`);
    return bas(`k-oda${sayfada && n === 0 ? ' bos-oda' : ''}`, kapak(o2.desen, r, o2.foto, o2.ad, p) + `<span class="k-ad">${kacis(o2.ad)}</span>` + alt([o2.topluluk, o2.bpm && `${o2.bpm} BPM`, o2.bagli && 'bağlısın']), o2.ad);
  }
  if (tur === 'topluluk' || tur === 'kesfet') {
    const t = o as Topluluk & Kesif;
    const p = tur === 'topluluk' && t.canli ? `${t.canli} canlı oda` : `${t.uye} üye`;
    const a = tur === 'kesfet' ? [t.tur || 'topluluk'] : [t.tur, `${t.uye} üye`];
    return bas('k-topluluk', kapak(t.desen, r, t.foto, t.ad, pill(p)) + `<span class="k-ad">${kacis(t.ad)}</span>` + alt(a), t.ad);
  }
  if (tur === 'parca') {
    const p = o as Parca;
    const kaset = `<div class="k-kaset"><span class="k-etiket">${kacis(p.ad)} <em>${kacis(p.sure || '—')}</em></span><i class="k-makara"></i><i class="k-makara"></i></div>`;
    const a = p.tarih || p.begeni ? [p.tarih, p.begeni && `♥ ${p.begeni}`] : ['profil parçası'];
    return bas('k-parca', kaset + `<span class="k-ad">${kacis(p.ad)}</span>` + alt(a), p.ad);
  }
  const a = o as Arkadas;
  return bas(`k-arkadas d-${a.durum}`, `<div class="k-portre">${yuz(a.ad, a.avatar)}<i class="k-nokta"></i></div><span class="k-ad">${kacis(a.ad)}</span>` + alt([a.durumYazi, a.enstruman]), a.ad);
}

export const yuz = (ad: string, avatar: string) => yuzHtml({ ad, avatar, ben: false }, 'k-yuz');

export const bosKartHtml = (baslik: string, ipucu: string) =>
  `<div class="kart k-bos" role="option" aria-selected="false"><div class="k-kutu">${kacis(ipucu)}</div><span class="k-ad">${kacis(baslik)}</span></div>`;

// The row of cards of a shelf or page, with the friends page's divider.
export function kartlarHtml(tur: KartTuru, ogeler: Oge[], sayfada: boolean, ayrac = -1): string {
  return ogeler.map((o, i) => (i === ayrac ? '<div class="k-ayrac">Çevrimdışı</div>' : '') + kartHtml(tur, o, i, sayfada)).join('');
}
