// Outside the application, a student on a Windows desktop browser is first sent to the
// desktop application through the deep link, once per code in a tab; when the window loses
// focus or hides soon after, the application took the link.
import { derinBaglanti } from './gorusmeCekirdek';

export const ACILIS_BEKLEMESI_MS = 1500;
export const denendiAnahtari = (kod: string) => `quvana_gorusme_uygulama_${kod}`;

export function uygulamaDenenmeli(ua: string, denendi: boolean): boolean {
  return !denendi && /Windows/.test(ua) && !/Firefox\//.test(ua) && !/Mobile|Android|Windows Phone/i.test(ua);
}

export interface AcilisOrtami {
  ua: string;
  oku(anahtar: string): string | null;
  yaz(anahtar: string, deger: string): void;
  git(adres: string): void;
  // Calls `f` when the window loses focus or hides; answers the release.
  ayrilinca(f: () => void): () => void;
  zamanla(f: () => void, ms: number): () => void;
}

const tarayicidaAcilis = (): AcilisOrtami => ({
  ua: navigator.userAgent,
  oku: (a) => {
    try {
      return sessionStorage.getItem(a);
    } catch {
      return null;
    }
  },
  yaz: (a, d) => {
    try {
      sessionStorage.setItem(a, d);
    } catch {
      // without storage the next load may try again
    }
  },
  git: (adres) => location.assign(adres),
  ayrilinca: (f) => {
    const gizlenince = () => document.hidden && f();
    window.addEventListener('blur', f);
    document.addEventListener('visibilitychange', gizlenince);
    return () => {
      window.removeEventListener('blur', f);
      document.removeEventListener('visibilitychange', gizlenince);
    };
  },
  zamanla: (f, ms) => {
    const z = setTimeout(f, ms);
    return () => clearTimeout(z);
  },
});

export function uygulamadaAc(kod: string, o: AcilisOrtami = tarayicidaAcilis()): Promise<boolean> {
  const anahtar = denendiAnahtari(kod);
  if (!uygulamaDenenmeli(o.ua, o.oku(anahtar) === '1')) return Promise.resolve(false);
  o.yaz(anahtar, '1');
  return new Promise((sonuc) => {
    let birak = () => {};
    let durdur = () => {};
    const bitir = (aldi: boolean) => {
      birak();
      durdur();
      sonuc(aldi);
    };
    birak = o.ayrilinca(() => bitir(true));
    durdur = o.zamanla(() => bitir(false), ACILIS_BEKLEMESI_MS);
    o.git(derinBaglanti(kod));
  });
}
