// The stand-alone lesson-call page as the site serves it: the built page in quvana-sunucu's
// site folder, opened at /gorusme, /g/<code> and the preview address in Debian's Chromium.
// The teacher signs in on the page and gets the personal link; the student opens it; broken
// links say so. No media server runs here, so starting and joining end at "sfu-yok".
// None of these addresses loads the main application's entry script or styles.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, expect, inject, test } from 'vitest';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';
import { ekranGoruntusu, hesapAc, KOKEN } from './ekran_rigi';
import { chromiumAc, DIST } from './rig';
import { RIG_ARKASI } from './rig_sayfasi';

const SURE = 180_000;
// Only quvana-sunucu is needed; without it every test skips.
const sayfaTesti = test.skipIf(!sunucuVar);
const SFU_YOK = 'Görüşme sunucusu şu an kapalı. Biraz sonra tekrar dene.';

let sunucu: TestSunucusu;
let tarayici: Browser;
// The main application's entry script and sheets, as its index.html names them.
let anaDosyalar: string[] = [];

beforeAll(async () => {
  if (!sunucuVar) return;
  sunucu = await sunucuBaslat([], [`--site=${inject('rigSayfasi') || DIST}`]);
  const port = new URL(sunucu.adres).port;
  // The page's origin and its backend address both go to this server.
  tarayici = await chromiumAc([
    `--host-resolver-rules=MAP localhost:1420 127.0.0.1:${port}, MAP 127.0.0.1:${new URL(RIG_ARKASI).port} 127.0.0.1:${port}`,
  ]);
  const ana = await (await fetch(`${sunucu.adres}/index.html`)).text();
  anaDosyalar = [...ana.matchAll(/<script type="module"[^>]*src="([^"]+)"|<link rel="stylesheet"[^>]*href="([^"]+)"/g)].map((m) => m[1] ?? m[2]);
}, SURE);
afterAll(async () => {
  await tarayici?.close();
  await sunucu?.kapat();
});

interface Acilan {
  sayfa: Page;
  istekler: string[];
}

async function ac(yol: string, genislik = 1000, yukseklik = 720): Promise<Acilan> {
  const baglam = await tarayici.newContext({ viewport: { width: genislik, height: yukseklik } });
  const sayfa = await baglam.newPage();
  const istekler: string[] = [];
  sayfa.on('request', (i) => istekler.push(new URL(i.url()).pathname));
  const y = await sayfa.goto(KOKEN + yol);
  expect(y?.status(), yol).toBe(200);
  return { sayfa, istekler };
}

// The call page's own, never the app's; the address stays as it was typed.
async function kendiSayfasi({ sayfa, istekler }: Acilan, yol: string): Promise<void> {
  expect(anaDosyalar.length).toBeGreaterThan(0);
  expect(istekler.filter((i) => anaDosyalar.includes(i))).toEqual([]);
  expect(istekler.some((i) => /^\/assets\/gorusme-[^/]+\.js$/.test(i))).toBe(true);
  expect(await sayfa.title()).toBe('Quvana Görüşme');
  expect(await sayfa.locator('meta[name="robots"]').getAttribute('content')).toContain('noindex');
  expect(new URL(sayfa.url()).pathname + new URL(sayfa.url()).search).toBe(yol);
}

sayfaTesti(
  'teacher signs in at /gorusme and starts; the student opens /g/<code> and joins',
  async () => {
    await hesapAc({ sunucu }, 'ogretmen@ornek.com', { fullName: '  Ayşe   Yılmaz ' });
    const o = await ac('/gorusme');
    await o.sayfa.getByText('Görüşme Başlat').waitFor({ timeout: 30_000 });
    await o.sayfa.getByText('Kişisel görüşme bağlantın Quvana hesabına bağlı. Devam etmek için giriş yap.').waitFor();
    await o.sayfa.getByPlaceholder('ornek@eposta.com').waitFor();
    expect(await o.sayfa.getByRole('button', { name: 'Kapat' }).count()).toBe(0);
    await ekranGoruntusu(o.sayfa, 'gorusme-sayfasi-giris');
    await kendiSayfasi(o, '/gorusme');

    await o.sayfa.getByPlaceholder('ornek@eposta.com').fill('ogretmen@ornek.com');
    await o.sayfa.getByPlaceholder('Şifre').fill('gizli-sifre-1');
    await o.sayfa.getByRole('button', { name: 'Devam Et' }).click();
    const kodu = o.sayfa.locator('[data-kod]');
    await kodu.waitFor({ timeout: 30_000 });
    const kod = await kodu.innerText();
    expect(kod).toMatch(/^[A-HJ-NP-Za-km-z2-9]{10}$/);
    expect(await o.sayfa.locator('[data-baglanti]').getAttribute('data-baglanti')).toMatch(new RegExp(`/g/${kod}$`));
    await ekranGoruntusu(o.sayfa, 'gorusme-sayfasi-ogretmen');
    await o.sayfa.getByRole('button', { name: 'Görüşmeyi başlat' }).click();
    await o.sayfa.getByRole('alert').filter({ hasText: SFU_YOK }).waitFor({ timeout: 30_000 });
    await kendiSayfasi(o, '/gorusme');

    // The name the link shows comes from the teacher's profile, cleaned.
    const s = await ac(`/g/${kod}`, 480, 800);
    await s.sayfa.getByText('Ayşe Yılmaz seni görüşmeye çağırıyor').waitFor({ timeout: 30_000 });
    await s.sayfa.getByPlaceholder('Adını yaz').fill('Can Demir');
    await ekranGoruntusu(s.sayfa, 'gorusme-sayfasi-ogrenci');
    await s.sayfa.getByRole('button', { name: 'Katıl' }).click();
    await s.sayfa.getByRole('alert').filter({ hasText: SFU_YOK }).waitFor({ timeout: 30_000 });
    await ekranGoruntusu(s.sayfa, 'gorusme-sayfasi-ogrenci-sfu-yok');
    await kendiSayfasi(s, `/g/${kod}`);

    // The query form of the same link, with a trailing slash on the path form.
    const q = await ac(`/gorusme?gorusme=${kod}`);
    await q.sayfa.getByText('Ayşe Yılmaz seni görüşmeye çağırıyor').waitFor({ timeout: 30_000 });
    const e = await ac(`/g/${kod}/`);
    await e.sayfa.getByText('Ayşe Yılmaz seni görüşmeye çağırıyor').waitFor({ timeout: 30_000 });
    for (const a of [o, s, q, e]) await a.sayfa.context().close();
  },
  SURE,
);

sayfaTesti(
  'broken links: a malformed code, a bad query code, and a well-formed code nobody owns',
  async () => {
    for (const [yol, tekrar] of [
      ['/g/bad', true],
      ['/g/ABCDEFGHI1', true],
      ['/gorusme?gorusme=bad', true],
      ['/g/ABCDEFGHJK', false],
    ] as const) {
      const a = await ac(yol);
      await a.sayfa.getByText('Bu Bağlantı Çalışmıyor').waitFor({ timeout: 30_000 });
      await a.sayfa.getByText('Öğretmenin bağlantıyı yenilemiş olabilir. Ondan yeni bağlantıyı iste.').waitFor();
      // The page's own screen offers a reload; the student flow's (the gateway said "yok") does not.
      expect(await a.sayfa.getByRole('button', { name: 'Tekrar dene' }).count(), yol).toBe(tekrar ? 1 : 0);
      await kendiSayfasi(a, yol);
      if (yol === '/g/bad') {
        await ekranGoruntusu(a.sayfa, 'gorusme-sayfasi-gecersiz');
        await a.sayfa.getByRole('button', { name: 'Tekrar dene' }).click();
        await a.sayfa.waitForLoadState('load');
        await a.sayfa.getByText('Bu Bağlantı Çalışmıyor').waitFor();
      }
      await a.sayfa.context().close();
    }
  },
  SURE,
);

sayfaTesti(
  'the preview draws the screens with made-up people; an unknown state lists them all',
  async () => {
    const durumlar: [string, string[]][] = [
      ['bekleme', ['Öğretmen seni içeri alacak', 'Can Demir adıyla bekliyorsun', 'Vazgeç']],
      ['bekleme-gelmedi', ['Öğretmen henüz gelmedi']],
      ['bekleme-reddedildi', ['Öğretmen Seni Şimdilik İçeri Almadı', 'Ayrıl']],
      ['giris-bos', ['Öğretmenin seni tanısın diye adını yaz.']],
      ['uygulamada', ['Quvana Uygulamasında Açıldı', 'Tarayıcıda devam et', 'Uygulamada tekrar aç']],
      ['gorusme-5', ['Ayşe Yılmaz ile Görüşme', 'Can Demir (sen)', 'Zeynep Şahin']],
      ['ogretmen-bekleyen', ['Bekleme Odası', 'Selin Koç katılmak istiyor', 'Emre Polat katılmak istiyor']],
      ['ogretmen-reddedilen', ['Reddedilenler (2)']],
      ['sohbet', ['Merhaba Can, bugün ikinci etüde geçelim.', 'Tamam, hazırım.']],
      ['yeniden', ['Bağlantı koptu, yeniden bağlanıyor…']],
      ['ayrildi', ['Görüşmeden ayrıldın. Bu pencereyi kapatabilirsin.']],
      ['ogretmen-bitti', ['Görüşme 42 dakika sürdü. Bağlantın aynı kalıyor, öğrencilerin bir dahaki derste de onu kullanır.']],
    ];
    for (const [durum, metinler] of durumlar) {
      const yol = `/gorusme?gorusme-onizleme=${durum}`;
      const a = await ac(yol, 1100, 720);
      for (const m of metinler) await a.sayfa.getByText(m).first().waitFor({ timeout: 30_000 });
      await kendiSayfasi(a, yol);
      if (['bekleme', 'gorusme-5', 'ogretmen-bekleyen', 'sohbet'].includes(durum)) await ekranGoruntusu(a.sayfa, `gorusme-onizleme-${durum}`);
      await a.sayfa.context().close();
    }
    const l = await ac('/gorusme?gorusme-onizleme=yok-boyle');
    await l.sayfa.getByText('Önizleme Durumları').waitFor({ timeout: 30_000 });
    expect(await l.sayfa.locator('a[href^="?gorusme-onizleme="]').count()).toBe(25);
    await ekranGoruntusu(l.sayfa, 'gorusme-onizleme-durumlar');
    await l.sayfa.locator('a[href="?gorusme-onizleme=ogretmen-baslat"]').click();
    await l.sayfa.getByText('Kişisel Görüşme Bağlantın').waitFor({ timeout: 30_000 });
    await l.sayfa.context().close();
  },
  SURE,
);
