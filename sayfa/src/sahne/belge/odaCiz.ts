// The voice-room screen's markup (header, counters, connecting panel, people on stage, the
// listeners' corner, the console) and the sound box of the home view.
import { adRengi, ilkler, kacis } from '../mod/metin';
import type { OdaBilgisi, OdaEkrani } from './oda';
import type { OdaKaydi as Oda, OdaKisisi } from '../mod/odaKaydi';

const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;
const AMBER = '#f5a524';
const adres = (a: string) => (/^(https:\/\/|data:image\/)/.test(a) ? a : '');

export function yuzHtml(k: { ad: string; avatar: string; ben: boolean }, sinif = 'od-yuz'): string {
  const a = adres(k.avatar);
  const renk = k.ben ? AMBER : adRengi(k.ad);
  return `<span class="${sinif}" style="background:${renk}">${a ? `<img src="${kacis(a)}" alt="">` : kacis(ilkler(k.ad))}</span>`;
}

// Elapsed time as m:ss, or h:mm:ss from an hour on.
export function sureYazi(ms: number): string {
  const s = Math.max(0, Math.floor(ms / 1000));
  const iki = (n: number) => String(n).padStart(2, '0');
  const h = Math.floor(s / 3600);
  return h > 0 ? `${h}:${iki(Math.floor(s / 60) % 60)}:${iki(s % 60)}` : `${Math.floor(s / 60)}:${iki(s % 60)}`;
}

function rozet(k: OdaKisisi): string {
  if (k.baglanti === 'koptu') return '<em class="od-rozet koptu">BAĞLANTI YOK</em>';
  if (k.baglanti === 'baglaniyor') return '<em class="od-rozet">BAĞLANIYOR</em>';
  if (k.sagir) return '<em class="od-rozet">SESLER KAPALI</em>';
  if (k.sessiz) return '<em class="od-rozet">SESSİZ</em>';
  return '';
}

const BARLAR = [0.45, 0.85, 1, 0.75, 0.5];

export function kisilerHtml(kisiler: OdaKisisi[]): string {
  if (!kisiler.length) return '<p class="bos">Sahnede kimse yok. Dinleyenler köşede.</p>';
  return kisiler
    .map((k, i) => {
      const alt = [k.enstruman ?? '', k.ben ? 'Sen' : ''].filter(Boolean).map(kacis).join(' · ');
      const sinif = ['od-kisi', k.ben ? 'ben' : '', k.sessiz ? 'sessiz' : '', k.baglanti === 'koptu' ? 'koptu' : '', k.baglanti === 'baglaniyor' ? 'baglaniyor' : '']
        .filter(Boolean).join(' ');
      return `<div class="${sinif}" data-od-kisi="${kacis(k.id)}" style="--s:0;animation-delay:${Math.min(i, 12) * 60}ms">
<span class="od-hale"></span>${yuzHtml({ ad: k.ad, avatar: k.avatar, ben: k.ben })}
<b>${kacis(k.ad)}</b><small>${alt}</small>${rozet(k)}
<span class="od-metre">${BARLAR.map((b) => `<i style="--k:${b}"></i>`).join('')}</span></div>`;
    })
    .join('');
}

export function konsolHtml(e: OdaEkrani): string {
  const a = e.gosterilen();
  const secim = e.secim();
  const dugmeler = e.dugmeler()
    .map((d, i) => `<button class="od-dugme ${d.durum}${i === secim ? ' secili' : ''}${d.id === 'ayril' && e.onayliyor() ? ' onay' : ''}" data-od-dugme="${d.id}" title="${kacis(`${d.ad} — ${d.ipucu}`)}" aria-label="${kacis(d.ad)}"><span class="od-ikon od-ikon-${d.id}"></span><b>${kacis(d.ad)}</b></button>`)
    .join('');
  const x = a?.bagli ? `<span>${tus('X')} ${a.dinleyiciyim ? 'Sahneye çık' : 'Mikrofon'}</span>` : '';
  return `${dugmeler}<span class="od-ipucu">${x}<span>${tus('B')} Geri</span></span>`;
}

export function odaSayaclari(a: Oda | null, b: OdaBilgisi | null, simdi: number): string {
  const l: string[] = [];
  if (b?.bpm) l.push(`<span class="od-bpm"><i class="od-vurus" style="animation-duration:${(60 / b.bpm).toFixed(3)}s"></i>${b.bpm} BPM</span>`);
  if (b?.ton) l.push(`<span>${kacis(b.ton)}</span>`);
  if (a?.bagli && b?.baslangic) l.push(`<span class="od-sure">${sureYazi(simdi - b.baslangic)}</span>`);
  if (a?.bagli) l.push(`<span>${a.kisiler.length} sahnede</span>`);
  return l.join('');
}

function dinleyenler(a: Oda): string {
  if (!a.bagli || !a.dinleyiciler.length) return '';
  const yuzler = a.dinleyiciler.slice(0, 5).map((k) => yuzHtml(k, 'od-yuz kucuk')).join('');
  return `<div class="od-dinleyenler"><span class="od-kulak" aria-hidden="true">◖</span>${yuzler}<span>${a.dinleyiciler.length} dinleyen${a.dinleyiciyim ? ' · sen de' : ''}</span></div>`;
}

export const ODA_ISKELETI = `<div class="od-arka" aria-hidden="true"></div><header class="od-baslik"></header>
<div class="od-baglaniyor"></div><div class="od-sahne" aria-label="Sahnedekiler"></div><div class="od-dinleyen-yeri"></div><div class="od-konsol"></div>`;

// The screen's parts but the people's tiles, which are redrawn only when their list changes.
export function odaParcalari(e: OdaEkrani, b: OdaBilgisi | null, simdi: number) {
  const a = e.gosterilen();
  const ad = b?.ad || a?.odaAdi || 'Ses odası';
  const ust = `${a?.bagli ? '<em class="od-canli">CANLI</em>' : ''}<span>${kacis(b?.topluluk || 'Ses odası')}</span>`;
  return {
    bagli: a?.bagli === true,
    arka: kacis(ad),
    baslik: `<div class="od-ust">${ust}</div><h2>${kacis(ad)}</h2><div class="od-sayaclar">${odaSayaclari(a, b, simdi)}</div>`,
    baglaniyor: `<span class="od-plak"></span><p>${kacis(a ? a.asama || 'Bağlanılıyor' : 'Bağlanılıyor')}</p>
<span class="od-ilerleme"><i style="width:${Math.round(Math.min(1, Math.max(0, a?.ilerleme ?? 0)) * 100)}%"></i></span>`,
    dinleyenler: a ? dinleyenler(a) : '',
    konsol: konsolHtml(e),
  };
}

let odImza = '';

// Draws the room screen into `el`: all of it, only the console, or only the counters.
export function odaEkraniCiz(el: HTMLElement, e: OdaEkrani, b: OdaBilgisi | null, ne: 'ekran' | 'konsol' | 'sayac', simdi: number): void {
  if (!el.querySelector('.od-sahne')) {
    el.innerHTML = ODA_ISKELETI;
    odImza = '';
  }
  const bul = (s: string) => el.querySelector<HTMLElement>(s)!;
  if (ne === 'sayac') {
    bul('.od-sayaclar').innerHTML = odaSayaclari(e.gosterilen(), b, simdi);
    return;
  }
  const p = odaParcalari(e, b, simdi);
  bul('.od-konsol').innerHTML = p.konsol;
  if (ne !== 'ekran') return;
  el.style.setProperty('--k1', b?.renk[0] ?? AMBER);
  el.style.setProperty('--k2', b?.renk[1] ?? '#7a2e12');
  bul('.od-arka').innerHTML = p.arka;
  bul('.od-baslik').innerHTML = p.baslik;
  const bag = bul('.od-baglaniyor');
  bag.hidden = p.bagli;
  bag.innerHTML = p.bagli ? '' : p.baglaniyor;
  const sahne = bul('.od-sahne');
  sahne.hidden = !p.bagli;
  const kisiler = p.bagli ? e.gosterilen()!.kisiler : [];
  const imza = JSON.stringify(kisiler);
  if (imza !== odImza) sahne.innerHTML = kisilerHtml(kisiler);
  odImza = imza;
  bul('.od-dinleyen-yeri').innerHTML = p.dinleyenler;
}

// Shown while the last record is connected.
export function sesKutusuHtml(e: OdaEkrani, b: OdaBilgisi | null): string {
  const a = e.ODA;
  if (!a?.bagli) return '';
  const durum = a.dinleyiciyim ? 'dinliyorsun' : a.sessizim ? 'mikrofon kapalı' : `${a.kisiler.length} kişi sahnede`;
  const foto = adres(b?.foto ?? '');
  return `<span class="sk-plak">${foto ? `<img src="${kacis(foto)}" alt="">` : ''}</span>
<span class="sk-yazi"><small><i class="sk-nokta"></i>Sestesin</small><b>${kacis(b?.ad || a.odaAdi || 'Ses odası')}</b>
<small class="sk-durum${a.sessizim && !a.dinleyiciyim ? ' kor' : ''}">${durum}</small></span>
<span class="sk-metre" style="--s:${e.skSeviye.toFixed(2)}">${[0.6, 1, 0.8, 0.5].map((k) => `<i style="--k:${k}"></i>`).join('')}</span>
<span class="sk-git">${tus('G')} Odaya git</span>`;
}
