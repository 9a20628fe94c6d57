// The splash as the document runs it: its canvas, the logo's measure, the music element and the
// view's classes around the portal.
import { Acilis, AcilisMuzigi } from './acilis';
import { dalgaDurumu, dalgaYazi } from './dalga';
import { logoKur, type Logo } from './egriler';
import type { Sesler } from './sesler';

export interface AcilisBaglami {
  ses: Sesler;
  az(): boolean;
  post(tur: string): void;
  heroBaslat(): void;
  heroDurdur(): void;
}

export function acilisKur(kok: HTMLElement, o: AcilisBaglami): { acilis: Acilis; muzik: AcilisMuzigi } {
  const tuval = kok.querySelector<HTMLCanvasElement>('.acilis canvas')!;
  const x2 = tuval.getContext('2d')!;
  const acilisEl = kok.querySelector<HTMLElement>('.acilis')!;
  const gorunum = kok.querySelector<HTMLElement>('.gorunum')!;
  const dalga = dalgaDurumu();
  let logo: Logo | null = null;
  let olcu = { w: 0, h: 0, dpr: 1 };
  function olc(): void {
    const dpr = Math.min(1.5, devicePixelRatio || 1);
    olcu = { w: innerWidth, h: innerHeight, dpr };
    tuval.width = Math.round(olcu.w * dpr);
    tuval.height = Math.round(olcu.h * dpr);
    const r = kok.querySelector('.logo-satiri')!.getBoundingClientRect();
    logo = r.width > 0 ? logoKur({ x: r.x, y: r.y, w: r.width, h: r.height }) : null;
  }
  window.addEventListener('resize', () => (logo = null));
  void document.fonts?.ready.then(() => (logo = null));
  const muzik = new AcilisMuzigi(() => {
    const a = new Audio();
    return Object.assign(a, {
      kaynaklar: (l: string[]) => l.forEach((u) => a.appendChild(Object.assign(document.createElement('source'), { src: u }))),
      bosalt: () => {
        a.replaceChildren();
        a.removeAttribute('src');
        a.load();
      },
      // The element tries its sources in order; only the last one failing means none plays.
      hataDinle: (f: () => void) => a.lastElementChild?.addEventListener('error', f),
    });
  });
  const acilis = new Acilis({
    saat: () => performance.now() / 1000,
    kareIste: (f) => requestAnimationFrame(f),
    azHareket: o.az,
    ciz(t, e) {
      x2.setTransform(1, 0, 0, 1, 0, 0);
      x2.fillStyle = 'rgba(3,3,2,0.34)';
      x2.fillRect(0, 0, tuval.width, tuval.height);
      if (!logo || olcu.w !== innerWidth || olcu.h !== innerHeight) olc();
      x2.setTransform(olcu.dpr, 0, 0, olcu.dpr, 0, 0);
      return logo ? dalgaYazi(x2, logo, dalga, t, e, olcu.w, olcu.h) : { settle: 0, zoom: 0, opaklik: 1 };
    },
    temizle(opak) {
      x2.setTransform(1, 0, 0, 1, 0, 0);
      if (opak) {
        x2.fillStyle = '#030302';
        x2.fillRect(0, 0, tuval.width, tuval.height);
      } else x2.clearRect(0, 0, tuval.width, tuval.height);
    },
    siniflar: (s) => (acilisEl.className = ['acilis', ...s].join(' ')),
    goster(a) {
      acilisEl.hidden = !a;
      // No backdrop blurs behind the splash and the portal.
      if (a) gorunum.classList.add('sade');
    },
    opaklik: (v) => (acilisEl.style.opacity = v === null ? '' : String(v)),
    kaydirmaKilidi: (k) => document.body.classList.toggle('kilit', k),
    heroBaslat: o.heroBaslat,
    heroDurdur: o.heroDurdur,
    gorunumHazirla: () => {
      gorunum.style.willChange = 'transform';
      gorunum.classList.add('sade');
    },
    portalAc: () => gorunum.classList.add('giris'),
    gorunumCikis(acik) {
      if (logo) gorunum.style.transformOrigin = `${logo.cx}px ${logo.cy + scrollY}px`;
      gorunum.classList.toggle('sade', acik);
      gorunum.classList.toggle('cikiyor', acik);
    },
    gorunumSade: (ms) =>
      setTimeout(() => {
        gorunum.classList.remove('giris', 'sade');
        gorunum.style.willChange = '';
      }, ms),
    igneDusur: () => o.ses.igneDusur(),
    tik: (f) => o.ses.tik(f),
    titret: (g, s) => o.ses.titret(g, s),
    muzikBaslat: () => muzik.baslat({ bitti: acilis?.bitti ?? false, sesAcik: o.ses.ayar.sesAcik }),
    muzikSol: (ms) => muzik.birak(ms),
    kapatYolla: () => o.post('sahne-kapat'),
    logoVar: () => logo !== null,
    hata: (ne, e) => console.warn(`[${ne}] dalga cizilemedi:`, e),
  });
  return { acilis, muzik };
}
