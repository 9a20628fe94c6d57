// The deployment's settings for the site: host names, contact, outside platforms and the
// backend's web configuration. Build settings (VITE_QUVANA_*), like the app's addresses.
import { ILETISIM_EPOSTASI } from '../src/giris/sozlesmeMetinleri';

export interface SiteAyarlari {
  koken: string; // the site's origin, no trailing "/"
  indirmeSunucusu: string; // the maker's download server
  iletisim: string;
  magaza: string; // the store listing
  bagis: string; // the donation platform
  profiller: string[]; // two social profile links
  paylasimResmi: string; // the sharing picture, by address
  yil: number;
  firebase: Record<'apiKey' | 'authDomain' | 'databaseURL' | 'projectId' | 'storageBucket' | 'messagingSenderId' | 'appId', string>;
}

const sondanEgikSil = (s: string) => s.replace(/\/+$/, '');

export function siteAyarlari(ortam: Record<string, string | undefined>, yil = new Date().getUTCFullYear()): SiteAyarlari {
  const arka = sondanEgikSil(ortam.VITE_QUVANA_ARKA ?? 'http://127.0.0.1:7850');
  const koken = sondanEgikSil(ortam.VITE_QUVANA_SITE ?? arka);
  const e = (ad: string, varsayilan = '') => ortam[`VITE_QUVANA_${ad}`] ?? varsayilan;
  return {
    koken,
    indirmeSunucusu: sondanEgikSil(e('INDIRME_SUNUCUSU', arka)),
    iletisim: e('ILETISIM', ILETISIM_EPOSTASI),
    magaza: e('MAGAZA', 'https://apps.microsoft.com/'),
    bagis: e('BAGIS', `${koken}/destek/`),
    profiller: e('PROFILLER', 'https://github.com/quvana,https://www.instagram.com/quvana').split(',').map((s) => s.trim()).filter(Boolean),
    paylasimResmi: e('PAYLASIM_RESMI', `${koken}/logo-512.png`),
    yil,
    firebase: {
      apiKey: e('FIREBASE_API_KEY', 'yerel'),
      authDomain: e('FIREBASE_AUTH_DOMAIN', new URL(koken).host),
      databaseURL: e('FIREBASE_DATABASE_URL', arka),
      projectId: e('FIREBASE_PROJECT_ID', 'quvana'),
      storageBucket: e('FIREBASE_STORAGE_BUCKET', ''),
      messagingSenderId: e('FIREBASE_MESSAGING_SENDER_ID', ''),
      appId: e('FIREBASE_APP_ID', ''),
    },
  };
}
