// The pedal board's markup: a cable behind a row of units, each with its LED, knobs, selector
// chips, name and foot switch; the sound-card unit's display; the hint row.
import { kacis } from '../mod/metin';
import { EF_ARALIK } from '../mod/efektler';
import { type Birim, type Kontrol, type PedalPanosu } from './pedal';

const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;
const OKLAR: Record<string, string> = { LB: tus('LB') + tus('RB'), yukari: '<kbd class="tus">↑↓</kbd>', sag: '<kbd class="tus">←→</kbd>' };

function dugmeCiz(p: PedalPanosu, c: Kontrol & { tur: 'dugme' }, secili: boolean, sikisik: boolean): string {
  const a = EF_ARALIK[c.anahtar];
  const v = Number(p.deger(c.anahtar));
  const oran = Number.isFinite(v) ? Math.min(1, Math.max(0, (v - a.alt) / (a.ust - a.alt))) : 0;
  const aci = -135 + 270 * oran;
  // The arc from -135° over the turned part of 270°, on a circle of radius 16 (length 100.5).
  const yay = (100.5 * 0.75 * oran).toFixed(1);
  return `<div class="ef-dugme${secili ? ' secili' : ''}${sikisik ? ' sikisik' : ''}" data-ef-dugme="${c.anahtar}">
<svg viewBox="0 0 40 40" aria-hidden="true"><circle cx="20" cy="20" r="16" class="yol" stroke-dasharray="75.4 100.5" transform="rotate(135 20 20)"/>
<circle cx="20" cy="20" r="16" class="yay" stroke-dasharray="${yay} 100.5" transform="rotate(135 20 20)"/>
<g transform="rotate(${aci.toFixed(1)} 20 20)"><circle cx="20" cy="20" r="11" class="kapak"/><line x1="20" y1="20" x2="20" y2="10" class="isaret"/></g></svg>
<b>${kacis(c.ad)}</b><small>${Number.isFinite(v) ? kacis(c.bicim(v)) : ''}</small></div>`;
}

function seciciCiz(p: PedalPanosu, c: Kontrol, secili: boolean): string {
  if (c.tur === 'dugme') return '';
  const simdiki = c.tur === 'yol' ? p.simdikiMod() : p.deger(c.anahtar);
  const taslak = c.tur === 'yol' ? p.efModTaslak : null;
  return `<div class="ef-secici${secili ? ' secili' : ''}"><b>${kacis(c.ad)}</b><span>${c.secenekler
    .map(([v, ad]) => `<button class="cip${v === simdiki ? ' yanik' : ''}${v === taslak ? ' nabiz' : ''}" data-ef-cip="${v}" data-ef-anahtar="${c.anahtar}">${ad}</button>`)
    .join('')}</span></div>`;
}

function kartEkrani(p: PedalPanosu): string {
  const e = p.EFEKT ?? {};
  const motor = e.motor === true;
  const gecis = e.gecis === true;
  let yazi: string;
  if (p.efSesIstek?.tur === 'yenile') yazi = 'YENİDEN KURULUYOR…';
  else if (p.efSesIstek || gecis) yazi = 'GEÇİLİYOR…';
  else if (motor) yazi = 'ASIO' + (typeof e.gecikme === 'number' ? ` · ${e.gecikme} ms` : '');
  else yazi = 'SİSTEM SESİ';
  const kesinti = motor && !gecis && typeof e.kesinti === 'number' && e.kesinti > 0 ? `<em class="uyari"> · ${e.kesinti} kesinti</em>` : '';
  const mod = p.efModTaslak ?? p.simdikiMod();
  const not = mod === 'engine' ? 'En düşük gecikme. Ses kartını kilitler, eko iptali yok.' : 'Cihazı paylaşır. Eko iptali ve gürültü bastırma çalışır.';
  return `<div class="ef-kart-ust"><b>QUVANA</b><small>ses kartı</small><i class="led${motor ? ' yesil' : ''}"></i></div>
<div class="ef-ekran"><small>SES YOLU</small><span>${yazi}${kesinti}</span></div><p class="ef-not">${not}</p>`;
}

function birimCiz(p: PedalPanosu, b: Birim, i: number, acilis: boolean): string {
  const secili = i === p.efPedal;
  const kart = b.anahtar === null;
  const acik = kart ? p.EFEKT?.motor === true : p.deger(b.anahtar!) === true;
  const sikisik = b.kontroller.length > 2;
  const kontroller = b.kontroller
    .map((c, j) => (c.tur === 'dugme' ? dugmeCiz(p, c, secili && p.efKontrol === j, sikisik) : seciciCiz(p, c, secili && p.efKontrol === j)))
    .join('');
  const ayak = kart
    ? `<button class="ef-ayak kart${p.efModTaslak && !p.geciliyor() ? ' vurgu' : ''}" data-ef-ayak ${p.geciliyor() ? 'disabled' : ''}>${p.kartDugmesi()}</button>`
    : `<button class="ef-ayak${p.basili === b.id ? ' basili' : ''}" data-ef-ayak aria-pressed="${acik}"></button>`;
  return `<div class="ef-birim${secili ? ' secili' : ''}${!kart && !acik ? ' sonuk' : ''}${secili && p.efKontrol === -1 ? ' birim-secili' : ''}" data-ef-birim="${i}"
 style="--renk:${b.renk};${acilis ? `animation-delay:${i * 45}ms` : ''}" aria-label="${kacis(b.ad)}">
${kart ? kartEkrani(p) : `<i class="led${acik ? ' kirmizi' : ''}"></i>`}
<div class="ef-kontroller">${kontroller}${b.metin ? `<p class="ef-not">${kacis(b.metin)}</p>` : ''}</div>
${kart ? '' : `<h3>${kacis(b.ad)}</h3><small>${kacis(b.alt)}</small>`}${ayak}</div>`;
}

export function ipucuYazilari(p: PedalPanosu): [string, string][] {
  const b = p.birim();
  const c = b?.kontroller[p.efKontrol];
  const sag = !c ? 'Pedal' : c.tur === 'dugme' ? 'Çevir' : c.tur === 'yol' ? 'Ses yolu' : 'Kanal';
  const a = !b ? '—' : b.anahtar === null ? p.kartDugmesi() : p.deger(b.anahtar) === true ? 'Kapat' : 'Aç';
  return [['LB', 'Pedal'], ['yukari', 'Düğme'], ['sag', sag], ['A', a], ['B', 'Geri']];
}

export function pedalHtml(p: PedalPanosu, acilis: boolean): string {
  if (!p.EFEKT) return `<div class="ef-bos">Efektler odaya bağlanınca açılır.</div>`;
  const not = p.EFEKT.motor === true
    ? '<p class="ef-motor-notu">ASIO açık: kendi sesini doğrudan ses kartından duyuyorsun. Delay, reverb ve kapıyı karşı taraf duyar, sen duymazsın.</p>'
    : '';
  return `<div class="ef-baslik"><small>Pedal panosu</small><h2>Efektler</h2>${not}</div>
<div class="ef-pano"><div class="ef-kablo"></div>${p.birimler().map((b, i) => birimCiz(p, b, i, acilis)).join('')}</div>
<div class="ef-ipucu">${ipucuYazilari(p).map(([t, a]) => `<span>${OKLAR[t] ?? tus(t)}${kacis(a)}</span>`).join('')}</div>`;
}
