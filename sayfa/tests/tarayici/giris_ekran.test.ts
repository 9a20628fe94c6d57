// Sign-in end to end in Chromium against a real quvana-sunucu, which also serves the built
// page (so the desktop sign-in's browser page comes from the server, as in `make run`),
// and the real loopback listener of the shell, run on its own.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { chromium, type Browser, type Page } from 'playwright-core';
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { CHROMIUM } from './rig';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';
import { ekranGoruntusu } from './ekran_rigi';
import { sayfaDerle } from './rig_sayfasi';

const DERLEME = process.env.QUVANA_BUILD ?? resolve(__dirname, '../../../build/test');
const DINLEYICI = join(DERLEME, 'ortak', 'yerel-giris-dinleyici');
const SIFRE = 'gizli-sifre-1';

let sunucu: TestSunucusu;
let tarayici: Browser;
let site: string;
const dinleyiciler: ChildProcess[] = [];

// The shell's loopback listener for one pairing value: its port, and a promise of its exit.
function dinleyiciBaslat(durum: string): Promise<{ port: number; bitti: Promise<number | null> }> {
  const p = spawn(DINLEYICI, [durum], { stdio: ['ignore', 'pipe', 'inherit'] });
  dinleyiciler.push(p);
  const bitti = new Promise<number | null>((r) => p.once('exit', r));
  return new Promise((coz, red) => {
    let c = '';
    p.stdout!.on('data', (d) => {
      c += String(d);
      const m = /^port (\d+)/m.exec(c);
      if (m) coz({ port: Number(m[1]), bitti });
      else if (c.includes('hata ')) red(c.trim().slice(5));
    });
  });
}

type Kabuk = Record<string, (a: unknown) => unknown>;

async function ac(yol: string, kabuk?: Kabuk): Promise<Page> {
  const baglam = await tarayici.newContext({ viewport: { width: 1280, height: 760 } });
  const sayfa = await baglam.newPage();
  if (kabuk) {
    await sayfa.exposeFunction('__sahteKabuk', async (k: string, a: unknown) => {
      if (k in kabuk) return await kabuk[k](a);
      if (k.startsWith('plugin:window|')) return null;
      throw new Error('Bilinmeyen komut: ' + k);
    });
    await sayfa.addInitScript(() => {
      const w = window as unknown as Record<string, unknown>;
      w.__QUVANA_KOPRU__ = {
        invoke: (k: string, a: unknown) => (w.__sahteKabuk as (k: string, a: unknown) => Promise<unknown>)(k, a),
        listen: async () => () => undefined,
      };
    });
  }
  await sayfa.goto(sunucu.adres + yol);
  return sayfa;
}

// Verification links mailed to the address, oldest first.
function dogrulamaBaglantilari(eposta: string): string[] {
  const klasor = join(sunucu.veri, 'posta');
  if (!existsSync(klasor)) return [];
  return readdirSync(klasor)
    .sort()
    .map((ad) => readFileSync(join(klasor, ad), 'utf8'))
    .filter((m) => m.includes(eposta))
    .map((m) => /(http\S+\/hesap\/dogrula\?kod=[0-9a-f]+)/.exec(m)?.[1])
    .filter((b): b is string => !!b);
}
// A web visitor meets the landing page first; its top bar opens the sign-in dialog.
async function tanitimdanGiris(sayfa: Page): Promise<void> {
  await sayfa.locator('[data-tanitim] header').getByRole('button', { name: 'Giriş Yap' }).click();
}

const dogrulamaBaglantisi = (eposta: string): string | null => dogrulamaBaglantilari(eposta)[0] ?? null;

async function hesapAc(eposta: string): Promise<void> {
  const y = await fetch(`${sunucu.adres}/hesap/kayit`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: eposta, password: SIFRE }),
  });
  expect(y.status).toBe(200);
  await sunucu.test('dogrula', { email: eposta });
}

describe.skipIf(!sunucuVar || !existsSync(DINLEYICI))('giriş', () => {
  beforeAll(async () => {
    site = mkdtempSync(join(tmpdir(), 'quvana-site-'));
    sunucu = await sunucuBaslat([], [`--site=${site}`]);
    await sayfaDerle(sunucu.adres, site);
    tarayici = await chromium.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
    });
  }, 240_000);
  afterAll(async () => {
    for (const p of dinleyiciler) if (p.exitCode === null) p.kill();
    await tarayici?.close();
    await sunucu?.kapat();
    if (site) rmSync(site, { recursive: true, force: true });
  });

  test('a new user registers, follows the verification link, accepts the terms and is signed in; a restart keeps it', async () => {
    const eposta = 'yeni.muzisyen@ornek.com';
    const sayfa = await ac('/');
    await tanitimdanGiris(sayfa);
    await sayfa.getByRole('heading', { name: 'Giriş Yap' }).waitFor();
    await ekranGoruntusu(sayfa, 'giris');

    // Wrong password of an unknown account.
    await sayfa.getByLabel('E-posta').fill(eposta);
    await sayfa.getByLabel('Şifre', { exact: true }).fill('yanlis-sifre');
    await sayfa.getByRole('button', { name: 'Devam Et' }).click();
    await sayfa.locator('[data-giris-hatasi]').getByText('E-posta veya şifre hatalı.', { exact: false }).waitFor();

    await sayfa.getByRole('button', { name: 'Kaydol' }).click();
    await sayfa.getByRole('heading', { name: 'Hesap Oluştur' }).waitFor();
    const ad = sayfa.getByLabel('Kullanıcı Adı');
    await ad.pressSequentially('Ab C');
    await expect(ad.inputValue()).resolves.toBe('abc');
    await sayfa.getByLabel('Görünen İsim').fill('Yeni Müzisyen Deniz');
    await sayfa.getByLabel('Şifre', { exact: true }).fill(SIFRE);
    await sayfa.getByRole('button', { name: 'Devam Et' }).click();
    await sayfa.getByText('Kullanıcı adı en az 4 karakter olmalı.').waitFor();
    await ad.fill('deniz.calar');
    await ekranGoruntusu(sayfa, 'kayit');
    // The address's last key and the click on the button leave together: the account gets the whole address.
    const devam = await sayfa.getByRole('button', { name: 'Devam Et' }).boundingBox();
    await sayfa.getByLabel('E-posta').fill(eposta.slice(0, -1));
    await Promise.all([sayfa.keyboard.press(eposta.slice(-1)), sayfa.mouse.click(devam!.x + devam!.width / 2, devam!.y + devam!.height / 2)]);

    await sayfa.getByRole('heading', { name: 'E-posta Adresini Doğrula' }).waitFor({ timeout: 30_000 });
    await sayfa.getByText(`${eposta} adresine bir doğrulama bağlantısı gönderdik`, { exact: false }).waitFor();
    await sayfa.getByRole('button', { name: /Tekrar gönder \(\d+\)/ }).waitFor();
    await ekranGoruntusu(sayfa, 'dogrulama');

    let baglanti: string | null = null;
    await expect.poll(() => (baglanti = dogrulamaBaglantisi(eposta)), { timeout: 30_000 }).not.toBeNull();
    // One sign-up, one e-mail: the verification screen waits for its resend button.
    await sayfa.waitForTimeout(1500);
    expect(dogrulamaBaglantilari(eposta)).toHaveLength(1);
    const posta = await (await tarayici.newContext()).newPage();
    await posta.goto(baglanti!);
    await posta.getByText('E-posta adresin doğrulandı').waitFor();

    // The screen notices on its own within its 5-second check and reloads.
    const konsol: string[] = [];
    sayfa.on('console', (m) => konsol.push(m.text()));
    await sayfa.getByRole('heading', { name: 'Devam Etmeden Önce' }).waitFor({ timeout: 60_000 }).catch(async (e) => {
      throw new Error(String(e) + '\n' + (await sayfa.locator('body').innerText()) + '\n' + konsol.join('\n'));
    });
    await sayfa.getByText('Aydınlatma Metni ve Kullanım Koşulları için geçerlidir.').waitFor();
    await ekranGoruntusu(sayfa, 'sozlesme');
    await sayfa.getByRole('button', { name: 'Okudum, Kabul Ediyorum' }).click();
    await sayfa.locator('[data-ana-ekran]').waitFor({ timeout: 30_000 });

    await sayfa.reload();
    await sayfa.locator('[data-ana-ekran]').waitFor({ timeout: 30_000 });
    await expect(sayfa.getByRole('heading', { name: 'Devam Etmeden Önce' }).count()).resolves.toBe(0);

    // The same address again, from another browser.
    const ikinci = await ac('/');
    await tanitimdanGiris(ikinci);
    await ikinci.getByRole('button', { name: 'Kaydol' }).click();
    await ikinci.getByLabel('Kullanıcı Adı').fill('baska.biri');
    await ikinci.getByLabel('Görünen İsim').fill('Başka');
    await ikinci.getByLabel('E-posta').fill(eposta);
    await ikinci.getByLabel('Şifre', { exact: true }).fill(SIFRE);
    await ikinci.getByRole('button', { name: 'Devam Et' }).click();
    await ikinci.locator('[data-giris-hatasi]').getByText('Bu e-posta adresi zaten kullanımda.').waitFor();
  }, 180_000);

  test('desktop sign-in: the app polls the listener, the browser page posts the form, the listener closes', async () => {
    const eposta = 'masaustu@ornek.com';
    await hesapAc(eposta);
    const acilan: string[] = [];
    let dinleyici: Awaited<ReturnType<typeof dinleyiciBaslat>> | null = null;
    const uygulama = await ac('/', {
      yerel_giris_baslat: async (a) => {
        dinleyici = await dinleyiciBaslat((a as { durum: string }).durum);
        return dinleyici.port;
      },
      'plugin:opener|open_url': (a) => void acilan.push((a as { url: string }).url),
      get_capture_engine_info: () => {
        throw 'motor yok';
      },
    });
    await uygulama.getByRole('button', { name: 'Google ile Giriş Yap' }).click();
    await uygulama.getByRole('heading', { name: 'Yetkilendirme Bekleniyor' }).waitFor();
    await ekranGoruntusu(uygulama, 'giris-bekleme');
    await expect.poll(() => acilan.length).toBe(1);
    expect(acilan[0]).toMatch(new RegExp(`^${sunucu.adres}/\\?masaustu_giris=1#giris=\\d+\\.[0-9a-f]{64}$`));

    const tarayiciSayfasi = await (await tarayici.newContext()).newPage();
    await tarayiciSayfasi.goto(acilan[0]);
    await tarayiciSayfasi.getByRole('heading', { name: 'Uygulamaya Giriş Yap' }).waitFor();
    await ekranGoruntusu(tarayiciSayfasi, 'masaustu-giris');
    await tarayiciSayfasi.getByLabel('E-posta').fill(eposta);
    await tarayiciSayfasi.getByLabel('Şifre').fill(SIFRE);
    await tarayiciSayfasi.getByRole('button', { name: 'Google ile Devam Et' }).click();
    await tarayiciSayfasi.getByRole('heading', { name: 'Giriş tamamlandı' }).waitFor({ timeout: 30_000 });
    await ekranGoruntusu(tarayiciSayfasi, 'masaustu-giris-tamam');

    // Signed in: the terms stand before the main screen of this new account.
    await uygulama.getByRole('heading', { name: 'Devam Etmeden Önce' }).waitFor({ timeout: 30_000 });
    await expect(dinleyici!.bitti).resolves.toBe(0);
  }, 120_000);

  test('a wrong pairing value gets 403 and signs nobody in; cancelling the wait leaves no error', async () => {
    const eposta = 'yanlis.eslesme@ornek.com';
    await hesapAc(eposta);
    const acilan: string[] = [];
    const uygulama = await ac('/', {
      yerel_giris_baslat: async (a) => (await dinleyiciBaslat((a as { durum: string }).durum)).port,
      'plugin:opener|open_url': (a) => void acilan.push((a as { url: string }).url),
      get_capture_engine_info: () => {
        throw 'motor yok';
      },
    });
    const hatalar: string[] = [];
    uygulama.on('console', (m) => m.type() === 'error' && hatalar.push(m.text()));
    await uygulama.getByRole('button', { name: 'Google ile Giriş Yap' }).click();
    await expect.poll(() => acilan.length).toBe(1);
    const baska = acilan[0].replace(/\.[0-9a-f]{64}$/, '.' + 'f'.repeat(64));
    const tarayiciSayfasi = await (await tarayici.newContext()).newPage();
    await tarayiciSayfasi.goto(baska);
    await tarayiciSayfasi.getByLabel('E-posta').fill(eposta);
    await tarayiciSayfasi.getByLabel('Şifre').fill(SIFRE);
    const cevap = tarayiciSayfasi.waitForResponse((r) => r.url().endsWith('/giris') && !r.url().includes('/hesap/'));
    await tarayiciSayfasi.getByRole('button', { name: 'Google ile Devam Et' }).click();
    expect((await cevap).status()).toBe(403);
    await tarayiciSayfasi.getByRole('heading', { name: 'Giriş eşleşmedi' }).waitFor();

    // Still waiting, nobody signed in; then the user gives up.
    await uygulama.waitForTimeout(1500);
    await uygulama.getByRole('heading', { name: 'Yetkilendirme Bekleniyor' }).waitFor();
    await uygulama.getByRole('button', { name: 'Geri / İptal Et' }).click();
    await uygulama.getByRole('heading', { name: 'Giriş Yap' }).waitFor();
    await expect(uygulama.locator('[data-giris-hatasi]').count()).resolves.toBe(0);
    await expect(uygulama.locator('[data-sonner-toast]').count()).resolves.toBe(0);
    await uygulama.waitForTimeout(1500);
    await expect(uygulama.locator('[data-giris-hatasi]').count()).resolves.toBe(0);
    expect(hatalar.filter((h) => h.includes('[giris]'))).toEqual([]);
    await expect(uygulama.evaluate(() => localStorage.getItem('quvana_arka_oturum'))).resolves.toBeNull();
  }, 120_000);

  test('every other sign-in screen, as a user sees it', async () => {
    for (const ad of ['kilit', 'kilit-sahnesi']) {
      const s = await ac(`/?ekran=${ad}`);
      await s.locator(`[data-gelistirme-ekrani="${ad}"]`).waitFor({ timeout: 30_000 });
      if (ad === 'kilit') {
        await s.getByRole('heading', { name: 'Hesabın askıya alındı' }).waitFor();
        await s.getByText('Tekrarlanan taciz ve spam.').waitFor();
      } else {
        await s.getByText('Ne yaptığının farkında mısın?').waitFor({ timeout: 10_000 });
      }
      await ekranGoruntusu(s, ad);
    }
  }, 120_000);
});
