// The text, people and presence rules in Chromium: the same cases must give the same
// answers there as in Node (collation and Turkish lower-casing come from each engine's ICU),
// and the mention input must insert at the caret in a real browser.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';
import react from '@vitejs/plugin-react';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { statikSunucu, tarayiciAc } from './rig';
import { yoklamalar, type YoklamaAdi } from './ortak_sayfa/yoklamalar';

let tarayici: Browser;
let sunucu: Awaited<ReturnType<typeof statikSunucu>>;
let sayfa: Page;
let cikti = '';

beforeAll(async () => {
  cikti = await mkdtemp(join(tmpdir(), 'quvana-ortak-'));
  await build({
    root: resolve(__dirname, 'ortak_sayfa'),
    configFile: false,
    mode: 'production',
    logLevel: 'warn',
    plugins: [react()],
    build: { outDir: cikti, emptyOutDir: true },
  });
  tarayici = await tarayiciAc();
  sunucu = await statikSunucu(cikti);
  sayfa = await tarayici.newPage();
  await sayfa.goto(sunucu.adres + '/');
  await sayfa.waitForFunction(() => 'ortak' in window);
});

afterAll(async () => {
  await tarayici?.close();
  await sunucu?.kapat();
  if (cikti) await rm(cikti, { recursive: true, force: true });
});

// Names are their own keys, except the two empty names.
const ADLAR = ['Zeynep', 'çağrı', 'Cem', 'ılgaz', 'İpek', 'irem', 'Oda 10', 'Oda 2', 'Ömer', 'ozan', 'Şule', 'sena', 'Ümit', 'umut', 'a.li', 'Ali'];
const ISIMLER = [...ADLAR.map((ad) => ({ ad, id: ad })), { ad: '', id: 'y' }, { ad: '  ', id: 'x' }];

const DURUMLAR: [YoklamaAdi, unknown[], unknown][] = [
  ['foldText', ['  İSTANBUL \t Şarkı  '], 'istanbul sarki'],
  ['searchFields', ['Ali Veli Can', 'a'], { searchName: 'ali veli can', searchTokens: ['ali veli can', 'ali', 'veli', 'can'] }],
  [
    'isimSirasi',
    [ISIMLER],
    ['Ali', 'a.li', 'Cem', 'çağrı', 'ılgaz', 'İpek', 'irem', 'Oda 2', 'Oda 10', 'ozan', 'Ömer', 'sena', 'Şule', 'umut', 'Ümit', 'Zeynep', 'x', 'y'],
  ],
  ['uniqueSorted', [['Gitar', 'bağlama', 'Bas', 'Gitar', 'çello', 'Cajon']], ['bağlama', 'Bas', 'Cajon', 'çello', 'Gitar']],
  ['mentionsEveryone', ['herkes dinlesin @herkes!'], true],
  ['mentionsEveryone', ['@herkesçi geldi'], false],
  ['mentionNames', ['@Ali @ŞULE.k @herkes @ali'], ['ali', 'şule.k']],
  ['oneriler', ['al'], ['alper', 'zeynep', 'ipek', 'kalem']],
  ['oneriler', [''], ['alper', 'cagri', 'ilgaz', 'ipek', 'kalem', 'zeynep', 'herkes', 'aktif', 'nbhajiuycybgvwbwtj']],
  ['oneriler', ['ıl'], ['ilgaz']], // "Ilgaz" lower-cased in Turkish is "ılgaz"
  ['oneriler', ['İP'], ['ipek']],
  ['typingText', [['Ali', 'Veli', 'Can']], [{ metin: 'Birkaç kişi yazıyor' }]],
  ['typingText', [['Ali', 'Ali']], [{ metin: 'Ali', vurgu: true }, { metin: ' yazıyor' }]],
  ['presenceOf', [{ baglanti: 'online', elle: 'away', profil: 'jamming' }], 'away'],
  ['presenceOf', [{ baglanti: 'online', profil: 'jamming', bosta: true }], 'jamming'],
  ['otomatikUzakta', ['{"acik":true,"dk":7}'], { acik: true, dk: 10 }],
];

describe('rules give the same answers in Chromium and Node', () => {
  test.each(DURUMLAR)('%s %j', async (ad, argumanlar, beklenen) => {
    const dugum = (yoklamalar[ad] as (...a: unknown[]) => unknown)(...argumanlar);
    const krom = await sayfa.evaluate(
      ([a, g]) => (window as unknown as { ortak: Record<string, (...x: unknown[]) => unknown> }).ortak[a](...g),
      [ad, argumanlar] as const,
    );
    expect(dugum).toEqual(beklenen);
    expect(krom).toEqual(beklenen);
  });
});

test('the mention input inserts the picked user name at the caret', async () => {
  const alan = sayfa.getByRole('combobox');
  await alan.fill('merhaba  dünya');
  await alan.press('Home');
  for (let i = 0; i < 8; i++) await alan.press('ArrowRight');
  await alan.pressSequentially('@al');
  const secenekler = sayfa.getByRole('option');
  await expect.poll(() => secenekler.locator('.etiket-onerisi-ikinci').allTextContents()).toEqual([
    '@alper',
    '@zeynep',
    '@ipek',
    '@kalem',
  ]);
  await alan.press('ArrowDown');
  await alan.press('Tab');
  await expect.poll(() => alan.inputValue()).toBe('merhaba @zeynep  dünya');
  await expect.poll(() => sayfa.getByRole('listbox').count()).toBe(0);
  await expect
    .poll(() => alan.evaluate((el: HTMLInputElement) => [document.activeElement === el, el.selectionStart]))
    .toEqual([true, 'merhaba @zeynep '.length]);
});
