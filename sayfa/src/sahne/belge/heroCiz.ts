// The hero's markup from its content: badge and over-title, the title letter by letter,
// counters, people chips and the two buttons.
import { kacis } from '../mod/metin';
import type { HeroIcerik } from './hero';
import { yuz } from './kartCiz';

const tus = (b: string) => `<kbd class="tus" data-tus="${b}"></kbd>`;

export const heroIskeleti = () => `<section class="hero">
  <canvas class="plak-tuval" aria-hidden="true"></canvas>
  <div class="h-ic">
    <div class="h-ust"><span class="h-rozet" hidden></span><span class="h-ustbaslik"></span></div>
    <h1 class="h-baslik"></h1>
    <div class="h-sayaclar"></div>
    <div class="h-kisiler"></div>
    <div class="h-dugmeler"><button data-hero="0">${tus('A')}<span></span></button><button data-hero="1" hidden>${tus('X')}<span>Dinle</span></button></div>
  </div>
</section>`;

export function heroCiz(hero: HTMLElement, h: HeroIcerik, azHareket: boolean): void {
  const rozet = hero.querySelector<HTMLElement>('.h-rozet')!;
  rozet.hidden = h.rozet === null;
  rozet.textContent = h.rozet ?? '';
  hero.querySelector('.h-ustbaslik')!.textContent = h.ustBaslik;
  const baslik = hero.querySelector<HTMLElement>('.h-baslik')!;
  if (baslik.getAttribute('aria-label') !== h.baslik) {
    baslik.setAttribute('aria-label', h.baslik);
    baslik.innerHTML = Array.from(h.baslik)
      .map((c, i) => `<span aria-hidden="true" style="animation-delay:${azHareket ? 0 : i * 28}ms">${c === ' ' ? '&nbsp;' : kacis(c)}</span>`)
      .join('');
  }
  hero.querySelector('.h-sayaclar')!.innerHTML = h.sayaclar
    .map((s) => `<span class="h-sayac${s.sure ? ' h-sure' : ''}">${s.vurus ? '<i class="vurus"></i>' : ''}${kacis(s.metin)}</span>`)
    .join('');
  hero.querySelector('.h-kisiler')!.innerHTML =
    h.kisiler.map((k) => `<span class="h-cip">${yuz(k.ad, k.avatar)}<b>${kacis(k.ad)}</b>${k.yazi ? `<small>${kacis(k.yazi)}</small>` : ''}</span>`).join('') +
    (h.fazla ? `<span class="h-cip h-fazla">+${h.fazla}</span>` : '');
  const ana = hero.querySelector<HTMLButtonElement>('[data-hero="0"]')!;
  ana.querySelector('span')!.textContent = h.eylem.metin;
  ana.classList.toggle('pasif', h.eylem.pasif);
  ana.setAttribute('aria-disabled', String(h.eylem.pasif));
  hero.querySelector<HTMLElement>('[data-hero="1"]')!.hidden = !h.dinle;
  hero.style.setProperty('--k1', h.renk[0]);
  hero.style.setProperty('--k2', h.renk[1]);
}
