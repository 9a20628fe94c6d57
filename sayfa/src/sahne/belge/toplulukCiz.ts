// The community screen's markup: the cover with name, kind, purpose and counters, then the
// channel list under its group headings.
import { kacis, kirp } from '../mod/metin';
import type { ToplulukEkrani } from './topluluk';
import { yuzHtml } from './odaCiz';

const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;
type K = Record<string, unknown>;
const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) && x > 0 ? Math.floor(x) : 0);

export function toplulukHtml(e: ToplulukEkrani, t: K, bagliOda: string | null): string {
  const ad = kirp(t.ad, 40) || 'Topluluk';
  const ust = `${t.sahip === true ? 'Senin topluluğun' : 'Topluluk'}${kirp(t.tur, 24) ? ` · ${kacis(kirp(t.tur, 24))}` : ''}`;
  const canli = sayi(t.canli);
  let baslik: string | null = null;
  const satirlar = e.tkSatirlar.map((s, i) => {
    const h = s.baslik !== baslik && s.baslik ? `<h3 class="tk-obek">${kacis(s.baslik)}</h3>` : '';
    baslik = s.baslik;
    let durum = 'sohbet';
    if (s.tur === 'voice') {
      const n = s.kisiler.length;
      durum = n || s.dinleyici
        ? `${s.kisiler.slice(0, 5).map((k) => yuzHtml({ ad: String(k.ad ?? ''), avatar: String(k.avatar ?? ''), ben: false }, 'od-yuz kucuk')).join('')} ${n} kişi${s.dinleyici ? ` · ${s.dinleyici} dinleyen` : ''}${bagliOda === s.id ? ' · bağlısın' : ''}`
        : 'boş oda';
    }
    const dolu = s.tur === 'voice' && s.kisiler.length > 0;
    return `${h}<button class="tk-satir${i === e.tkSecim ? ' secili' : ''}${dolu ? ' dolu' : ''}" data-tk-satir="${i}"><span class="tk-no">${String(i + 1).padStart(2, '0')}</span><span class="tk-tur">${s.tur === 'voice' ? '♪' : '#'}</span><b>${kacis(kirp(s.ad, 40))}</b><span class="tk-durum">${durum}</span></button>`;
  });
  const s = e.satir();
  const aIpucu = !s ? '—' : s.tur === 'voice' ? (bagliOda === s.id ? 'Odaya dön' : 'Katıl') : 'Sohbeti aç';
  const x = s?.tur === 'voice' && bagliOda !== s.id ? `<span>${tus('X')} Dinle</span>` : '';
  const yazi = e.tkSatirlar.filter((r) => r.tur === 'text').length;
  return `<div class="od-arka" aria-hidden="true">${kacis(ad)}</div>
<header class="tk-kapak"><small>${ust}</small><h2>${kacis(ad)}</h2><p>${kacis(kirp(t.amac, 90))}</p>
<div class="od-sayaclar"><span>${sayi(t.uye)} üye</span>${canli ? `<span>${canli} canlı oda</span>` : ''}<span>${yazi} yazı · ${e.tkSatirlar.length - yazi} ses kanalı</span></div></header>
<div class="tk-liste">${satirlar.join('') || '<p class="bos">Bu toplulukta görebildiğin kanal yok.</p>'}</div>
<span class="sb-ipucu"><span>${tus('A')} ${aIpucu}</span>${x}<span>${tus('B')} Geri</span></span>`;
}
