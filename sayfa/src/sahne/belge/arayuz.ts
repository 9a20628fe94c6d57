// The stage document's markup: header, hero, page area, shelves, hint bar, screens, menu,
// toast and splash; and drawing them from the dispatcher's state.
import { adRengi, ilkler, kacis } from '../mod/metin';
import { GLIFLER, type KumandaTuru } from './girdi';
import { heroIskeleti } from './heroCiz';
import { derinlik } from './raflar';
import { menuOgeleri, rafNo, SEKMELER, type Durum, type EkranTuru } from './komut';


const EKRANLAR: [EkranTuru, string][] = [['topluluk', 'Topluluk'], ['sohbet', 'Sohbet'], ['oda', 'Ses odası'], ['efekt', 'Efektler'], ['ayarlar', 'Ayarlar']];
const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;

export function iskelet(kok: HTMLElement): void {
  kok.innerHTML = `
<div class="isik"></div>
<div class="gorunum"><div class="ev">
  <header>
    <span class="marka">QUVANA</span>
    <nav>${tus('LB')}${SEKMELER.map((s, i) => `<button class="sekme" data-sekme="${i}">${s}</button>`).join('')}${tus('RB')}</nav>
    <button class="ayar-dugme" data-ayarlar>AYARLAR</button>
    <button class="sesdugme" data-ses aria-pressed="true">SES AÇIK</button>
    <div class="yuzler" hidden></div>
    <span class="saat"></span>
  </header>
  ${heroIskeleti()}
  <section class="sayfa" hidden></section>
  <div class="raflar"></div>
  <div class="ipucu">${[['A', 'Seç'], ['B', 'Geri'], ['X', 'Dinle'], ['S', 'Menü'], ['Y', 'Ayarlar']].map(([b, a]) => `<span>${tus(b)}${a}</span>`).join('')}</div>
</div></div>
${EKRANLAR.map(([t, ad]) => `<section class="ekran" data-ekran="${t}" aria-label="ekran-${t}" hidden><h2>${ad}</h2><p class="bos">Bu ekran yakında.</p><span>${tus('B')} Geri</span></section>`).join('')}
<button class="ses-kutusu" data-ses-kutusu aria-label="Bulunduğun ses odasına git" hidden></button>
<div class="menu-arka" hidden><div class="menu" role="dialog" aria-label="Menü"><h2>MENÜ</h2><div class="menu-ogeleri"></div></div></div>
<div class="acilis" role="dialog" aria-label="Quvana açılış ekranı">
  <canvas></canvas>
  <div class="logo-satiri" aria-label="QUVANA">QUVANA</div>
  <div class="a-slogan">Birlikte çal · Nerede olursan ol</div>
  <div class="a-istem">${tus('A')}<span class="istem-yazi">Başlamak için bir tuşa bas</span></div>
  <div class="a-alt"><span>Sahne modu</span><span>Kulaklık önerilir</span><span class="kumanda-durumu">Kumanda bekleniyor</span></div>
</div>
<div class="buyuk-resim" hidden></div>
<div class="bildiri" role="status" hidden></div>`;
}

export function glifleriCiz(kok: HTMLElement, tur: KumandaTuru, ad: string): void {
  kok.querySelectorAll<HTMLElement>('[data-tus]').forEach((k) => {
    const g = GLIFLER[k.dataset.tus!]?.[tur] ?? '';
    k.textContent = g;
    k.classList.toggle('genis', g.length > 1);
  });
  const klavye = tur === 'klavye';
  // A screen redrawn on its own has neither.
  const durum = kok.querySelector('.kumanda-durumu');
  const istem = kok.querySelector('.istem-yazi');
  if (durum) durum.textContent = klavye ? 'Kumanda bekleniyor' : `${ad} bağlı`;
  if (istem) istem.textContent = klavye ? 'Başlamak için bir tuşa bas' : 'Başlamak için bas';
}

export function yuzleriCiz(kok: HTMLElement, kisiler: { ad: string }[]): void {
  const y = kok.querySelector<HTMLElement>('.yuzler')!;
  y.hidden = kisiler.length === 0;
  y.setAttribute('aria-label', `${kisiler.length} arkadaş çevrimiçi`);
  y.innerHTML = kisiler.slice(0, 4).map((k) => `<span class="yuz" style="background:${adRengi(k.ad)}">${kacis(ilkler(k.ad))}<i></i></span>`).join('');
}

// Focus, tabs, hero, shelves, screens and menu from the state.
export function durumuCiz(kok: HTMLElement, d: Durum, cerceveli: boolean, sesAcik: boolean, azHareket: boolean): void {
  const odak = (el: HTMLElement | null) => {
    kok.querySelectorAll('.odak').forEach((e) => e !== el && e.classList.remove('odak'));
    if (!el) return (document.activeElement as HTMLElement | null)?.blur?.();
    el.classList.add('odak');
    el.focus({ preventScroll: true });
  };
  kok.querySelectorAll<HTMLElement>('[data-sekme]').forEach((s, i) => s.classList.toggle('secili', i === d.aktifSayfa));
  const r = rafNo(d.bolge);
  const hero = kok.querySelector<HTMLElement>('.hero')!;
  kok.querySelectorAll<HTMLElement>('.raf').forEach((s, i) => {
    const aktif = i === d.aktifRaf;
    s.classList.toggle('aktif', aktif);
    s.querySelectorAll<HTMLElement>('.kart[data-kart]').forEach((k, j) => {
      const secili = aktif && j === d.konum[i];
      k.classList.toggle('secili', secili);
      k.setAttribute('aria-selected', String(secili));
      const z = derinlik(j, d.konum[i], aktif);
      k.style.transform = `translateY(${-z.yukari}px) perspective(900px) rotateY(${z.donus}deg) translateZ(${-z.geri}px) scale(${z.olcek})`;
      k.style.opacity = String(z.opaklik);
    });
  });
  if (d.bolge === 'nav') odak(kok.querySelector(`[data-sekme="${d.navI}"]`));
  else if (d.bolge === 'sahne') {
    odak(kok.querySelector(`[data-hero="${d.sahneI}"]`));
    hero.scrollIntoView({ block: 'nearest', behavior: azHareket ? 'auto' : 'smooth' });
  } else if (r >= 0) {
    odak(null);
    kok.querySelector(`[data-raf="${r}"] .kart.secili`)?.scrollIntoView({ block: 'nearest', behavior: azHareket ? 'auto' : 'smooth' });
  } else odak(null);
  const ses = kok.querySelector<HTMLElement>('[data-ses]')!;
  ses.textContent = sesAcik ? 'SES AÇIK' : 'SES KAPALI';
  ses.setAttribute('aria-pressed', String(sesAcik));
  const menu = kok.querySelector<HTMLElement>('.menu-arka')!;
  menu.hidden = !d.menuAcik;
  menu.querySelector('.menu-ogeleri')!.innerHTML = menuOgeleri(cerceveli)
    .map((m, i) => {
      const not = { devam: 'B', ayarlar: 'Y', ses: sesAcik ? 'Açık' : 'Kapalı', acilis: 'tekrar', cik: 'uygulamaya geri dön' }[m.eylem];
      return `<button data-menu="${i}" class="${i === d.menuI ? 'secili' : ''}">${m.ad}<small>${not}</small></button>`;
    })
    .join('');
}

const gizleZamani = new Map<string, ReturnType<typeof setTimeout>>();

export function ekranlariCiz(kok: HTMLElement, yigin: EkranTuru[], kapanan: { tur: EkranTuru; hemen: boolean }[], azHareket: boolean): void {
  yigin.forEach((t, i) => {
    const el = kok.querySelector<HTMLElement>(`[data-ekran="${t}"]`)!;
    clearTimeout(gizleZamani.get(t));
    el.hidden = false;
    el.style.zIndex = String(20 + (yigin.length > 1 ? i : 0));
    requestAnimationFrame(() => el.classList.add('acik'));
  });
  for (const { tur, hemen } of kapanan) {
    if (yigin.includes(tur)) continue;
    const el = kok.querySelector<HTMLElement>(`[data-ekran="${tur}"]`)!;
    el.classList.remove('acik');
    if (hemen || azHareket) el.hidden = true;
    else gizleZamani.set(tur, setTimeout(() => (el.hidden = true), 380));
  }
  kok.querySelector('.ev')!.classList.toggle('arkada', yigin.length > 0);
}
