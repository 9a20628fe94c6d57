// The whole static site as files of the built page folder: path (no leading "/") → text.
import { siteAyarlari, type SiteAyarlari } from './ayarlar';
import { BELGELER_KOLEKSIYONU } from './belgeler';
import { connectSayfasi } from './connect';
import { dizinSayfasi } from './dizin';
import { REHBER } from './rehber';
import { konuSayfasi } from './sablon';
import { destekSayfasi, enSayfasi, indirSayfasi, yasalSayfa, YONLENDIRMELER, yonlendirmeSayfasi } from './sayfalar';
import { DAGITIM_DOSYASI, dagitimTanimi, llmsFullTxt, llmsTxt, robotsTxt, siteHaritasi, yardimciDosyalar } from './servis';

export const KOLEKSIYONLAR = [REHBER, BELGELER_KOLEKSIYONU];

const dosyaYolu = (yol: string) => `${yol.slice(1)}index.html`;

export function siteDosyalari(a: SiteAyarlari = siteAyarlari({})): Map<string, string> {
  const out = new Map<string, string>();
  const tum = KOLEKSIYONLAR.flatMap((k) => k.konular);
  for (const k of KOLEKSIYONLAR) {
    out.set(dosyaYolu(k.yol), dizinSayfasi(a, k));
    for (const t of k.konular) out.set(dosyaYolu(t.yol), konuSayfasi(a, k, t, tum));
  }
  out.set('connect/index.html', connectSayfasi(a));
  out.set('indir/index.html', indirSayfasi(a));
  out.set('destek/index.html', destekSayfasi(a));
  out.set('en/index.html', enSayfasi(a));
  out.set('gizlilik/index.html', yasalSayfa(a, 'aydinlatma', 'Gizlilik Politikası'));
  out.set('kosullar/index.html', yasalSayfa(a, 'kosullar', 'Kullanım Koşulları'));
  for (const [yol, hedef] of YONLENDIRMELER) out.set(dosyaYolu(yol), yonlendirmeSayfasi(a, hedef));
  out.set('robots.txt', robotsTxt(a));
  out.set('sitemap.xml', siteHaritasi(a, KOLEKSIYONLAR));
  out.set('llms.txt', llmsTxt(a, REHBER, BELGELER_KOLEKSIYONU));
  out.set('llms-full.txt', llmsFullTxt(KOLEKSIYONLAR));
  out.set(DAGITIM_DOSYASI, dagitimTanimi());
  out.set('.assetsignore', `${DAGITIM_DOSYASI}\n.dev.vars\n`);
  for (const [yol, icerik] of Object.entries(yardimciDosyalar(a))) out.set(yol, icerik);
  return out;
}
