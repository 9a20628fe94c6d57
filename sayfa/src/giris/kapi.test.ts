import { describe, expect, test } from 'vitest';
import { hizliKayitBayragi, kapiSec, sorgusuz, sozlesmeOnizlemesi, type KapiDurumu } from './kapi';

const taban: KapiDurumu = {
  kullanici: 'yok',
  formAcik: false,
  onizleme: false,
  tanitim: false,
  hizli: false,
  dogrulama: false,
  hesap: 'yukleniyor',
  acilisBitti: true,
};

describe('kapiSec', () => {
  test.each<[string, Partial<KapiDurumu>, string]>([
    ['signed-out desktop user after the splash', {}, 'giris'],
    ['splash while the session loads', { kullanici: 'yukleniyor', acilisBitti: false }, 'acilis'],
    ['web visitor sees the landing page even while loading', { kullanici: 'yukleniyor', tanitim: true, acilisBitti: false }, 'tanitim'],
    ['landing with the dialog open', { tanitim: true, formAcik: true }, 'tanitim'],
    ['quick registration replaces the landing page', { tanitim: true, hizli: true }, 'hizli'],
    ['terms preview beats the landing page', { tanitim: true, onizleme: true }, 'onizleme'],
    ['terms preview is for signed-out visitors only', { kullanici: 'var', onizleme: true, hesap: 'hazir' }, 'ana'],
    ['a sign-in from the landing keeps its dialog until it closes', { kullanici: 'var', tanitim: true, formAcik: true, dogrulama: true }, 'tanitim'],
    ['a signed-in user never sees the landing page', { kullanici: 'var', tanitim: true, hesap: 'hazir' }, 'ana'],
    ['verification before the account', { kullanici: 'var', dogrulama: true }, 'dogrulama'],
    ['account loading under the splash', { kullanici: 'var', acilisBitti: false }, 'acilis'],
    ['account loading after the splash', { kullanici: 'var' }, 'hesapYukleniyor'],
    ['ban', { kullanici: 'var', hesap: 'yasak' }, 'kilit'],
    ['terms', { kullanici: 'var', hesap: 'sozlesme' }, 'sozlesme'],
    ['main screen waits for the splash', { kullanici: 'var', hesap: 'hazir', acilisBitti: false }, 'acilis'],
    ['main screen', { kullanici: 'var', hesap: 'hazir' }, 'ana'],
  ])('%s', (_, d, beklenen) => expect(kapiSec({ ...taban, ...d })).toBe(beklenen));
});

test('quick registration flag is stored for the tab and dropped from the address, other parameters kept', () => {
  const kayit = new Map<string, string>();
  const oturum = { setItem: (k: string, v: string) => void kayit.set(k, v) };
  expect(hizliKayitBayragi({ pathname: '/', search: '?a=1&hizli=1', hash: '#x' }, oturum)).toBe('/?a=1#x');
  expect(kayit.get('quvana_hizli_kayit')).toBe('1');
  kayit.clear();
  for (const search of ['', '?hizli=0', '?hizli', '?hizli=1x'])
    expect(hizliKayitBayragi({ pathname: '/', search, hash: '' }, oturum)).toBeNull();
  expect(kayit.size).toBe(0);
});

test('terms preview flag and query removal', () => {
  expect(sozlesmeOnizlemesi('?sozlesme=onizleme')).toBe(true);
  expect(sozlesmeOnizlemesi('?sozlesme=1')).toBe(false);
  expect(sorgusuz('/p', '?sozlesme=onizleme', '', 'sozlesme')).toBe('/p');
});
