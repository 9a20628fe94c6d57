// The chat screen's markup: header, the message flow (day dividers, author groups, replies,
// links) and the input row.
import { adRengi, ilkler, kacis } from '../mod/metin';
import type { SohbetEkrani, SohbetMesaji } from './sohbet';

const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;
export const GRUP_MS = 300_000;
const AYLAR = ['Ocak', 'Şubat', 'Mart', 'Nisan', 'Mayıs', 'Haziran', 'Temmuz', 'Ağustos', 'Eylül', 'Ekim', 'Kasım', 'Aralık'];
const LINK = /https?:\/\/[^\s<>"']+/g;
const adres = (a: string) => (/^(https:\/\/|data:image\/)/.test(a) ? a : '');

export function sohbetIskeleti(e: SohbetEkrani): string {
  const g = e.gorunum;
  const ikon = e.sbIstek?.tur === 'kanal' ? '#' : adres(g.avatar) ? `<img src="${kacis(adres(g.avatar))}" alt="">` : kacis(ilkler(g.ad));
  return `<header class="sb-baslik"><span class="sb-ikon" style="background:${adRengi(g.ad)}">${ikon}</span>
<div><small>${kacis(e.altBaslik)}</small><h2>${kacis(e.baslik)}</h2></div></header>
<div class="sb-akis" aria-live="polite"></div>
<div class="sb-satir"><input class="sb-girdi" maxlength="2000" placeholder="Mesaj yaz… (Enter gönderir, Esc geri)" aria-label="Mesaj">
<button class="sb-gonder" data-sb-gonder>Gönder</button></div>
<span class="sb-ipucu"><span>${tus('A')} Gönder</span><span>${tus('B')} Geri</span></span>`;
}

const gun = (t: number) => {
  const d = new Date(t);
  return `${d.getDate()} ${AYLAR[d.getMonth()]}`;
};
const saat = (t: number) => new Date(t).toLocaleTimeString('tr-TR', { hour: '2-digit', minute: '2-digit' });

// A file or invitation chip, a button with its verb when it can be opened.
const cip = (ic: string, oge: string, fiil: string) =>
  oge ? `<button class="sb-cip" data-sb-oge="${oge}">${ic} <em>${fiil}</em></button>` : `<span class="sb-cip">${ic}</span>`;

function govde(m: SohbetMesaji): string {
  const y = m.yanit ? `<q class="sb-yanit">↪ ${kacis(m.yanit.ad)}: ${kacis(m.yanit.metin)}</q>` : '';
  let ic: string;
  if (m.tur === 'resim' && m.dosya) ic = `<img class="sb-resim" src="${kacis(m.dosya)}" alt="" title="Büyüt">`;
  else if (m.tur === 'dosya' || m.tur === 'ses') ic = cip(`${m.tur === 'ses' ? '♪' : '▤'} ${kacis(m.metin || 'Dosya')}`, m.dosya ? 'dosya' : '', 'Aç');
  else if (m.tur === 'davet') ic = cip(`✉ ${kacis(m.metin || 'Davet')}`, m.davet ? 'davet' : '', m.davet === 'ses' ? 'Katıl' : 'Kabul et');
  else {
    let i = 0;
    ic = m.metin
      .split(LINK)
      .map((parca, j, l) => {
        const link = (m.metin.match(LINK) ?? [])[j];
        return kacis(parca) + (j < l.length - 1 && link ? `<a data-sb-link="${i++}">${kacis(link)}</a>` : '');
      })
      .join('');
  }
  return `<div class="sb-mesaj" data-sb-mesaj="${kacis(m.id)}">${y}${ic}${m.duzenlendi ? ' <small>(düzenlendi)</small>' : ''}</div>`;
}

// Groups: same author and own flag, each message within 5 minutes of the one before, same day.
export function akisHtml(e: SohbetEkrani): string {
  if (e.durum === 'hata') return '<p class="bos">Mesajlar okunamadı.</p>';
  if (e.durum === 'aciliyor') return '<p class="bos">Sohbet açılıyor…</p>';
  if (e.durum === 'bos') return '<p class="bos">Henüz mesaj yok. İlk sen yaz.</p>';
  const parcalar: string[] = [];
  let onceki: SohbetMesaji | null = null;
  let acik = false;
  for (const m of e.mesajlar) {
    const yeniGun = !onceki || gun(onceki.zaman) !== gun(m.zaman);
    if (yeniGun) parcalar.push(`<div class="sb-gun">${gun(m.zaman)}</div>`);
    const ayni = !yeniGun && onceki && onceki.ad === m.ad && onceki.benim === m.benim && m.zaman - onceki.zaman < GRUP_MS;
    if (!ayni) {
      if (acik) parcalar.push('</div></div>');
      const yuz = `<span class="sb-yuz" style="background:${m.benim ? '#f5a524' : adRengi(m.ad)}">${adres(m.avatar) ? `<img src="${kacis(adres(m.avatar))}" alt="">` : kacis(ilkler(m.ad))}</span>`;
      parcalar.push(`<div class="sb-grup${m.benim ? ' benim' : ''}">${yuz}<div><b>${m.benim ? 'Sen' : kacis(m.ad)}</b> <small>${saat(m.zaman)}</small>`);
      acik = true;
    }
    parcalar.push(govde(m));
    onceki = m;
  }
  if (acik) parcalar.push('</div></div>');
  return parcalar.join('');
}
