// @vitest-environment jsdom
import { beforeEach, describe, expect, test } from 'vitest';
import { uclar } from '../../arka/adresler';
import {
  fotoDegradesi,
  renkHex,
  zeminDegradesi,
  zeminFotografiGecerli,
  zeminKaydet,
  zeminSecenegi,
  zeminUygula,
  zeminYukle,
  ZEMINLER,
} from './tema';

const FOTO = { url: 'https://x.test/a b(1).jpg', koyu: ['#1d2230', '#13161f', '#0b0c10'], vurgu: '45 95% 58%' };

describe('renkHex', () => {
  test.each([
    ['0 0% 90%', '#e6e6e6'],
    ['40 84% 58%', '#eeb23a'],
    ['320 100% 62%', '#ff3dbe'],
    ['0 100% 50%', '#ff0000'],
    ['120 100% 50%', '#00ff00'],
    ['240 100% 50%', '#0000ff'],
    ['-120 100% 50%', '#0000ff'],
    ['480 100% 50%', '#00ff00'],
    [' 185 100% 52% ', '#0aebff'],
    ['hsl(200, 100%, 6%)', '#00141f'],
  ])('%s → %s', (girdi, beklenen) => expect(renkHex(girdi)).toBe(beklenen));

  test.each(['', '40 84%', 'yok', '1.2.3 4 5'])('%j gives nothing', (girdi) => expect(renkHex(girdi)).toBeNull());
});

describe('background catalogue', () => {
  test.each([
    ['', 'tema'],
    [null, 'tema'],
    ['yok', 'yok'],
    ['gelecekten-gelen', 'tema'],
    ['murdum', 'murdum'],
  ])('zeminSecenegi(%j) is %s', (id, beklenen) => expect(zeminSecenegi(id).id).toBe(beklenen));

  test('a plain entry is one linear gradient through its three colours', () => {
    expect(zeminDegradesi(zeminSecenegi('gece-denizi'))).toBe('linear-gradient(165deg, #123b40 0%, #102536 55%, #151634 100%)');
  });

  test('spots come before the linear gradient, fading from b3 to 00 alpha', () => {
    const d = zeminDegradesi(zeminSecenegi('kozmik-toz'));
    expect(d.split(', radial').length).toBe(4);
    expect(d.startsWith('radial-gradient(circle at 18% 28%, #5a2a8cb3 0%, #5a2a8c00 55%), radial-gradient(circle at 72% 18%')).toBe(true);
    expect(d.endsWith(', linear-gradient(160deg, #140c24 0%, #0e0b1c 55%, #120a14 100%)')).toBe(true);
  });

  test('every entry has three hex colours and unique ids', () => {
    expect(new Set(ZEMINLER.map((z) => z.id)).size).toBe(ZEMINLER.length);
    for (const z of ZEMINLER) for (const r of z.renkler) expect(r).toMatch(/^#[0-9a-f]{6}$/);
  });
});

describe('photo record', () => {
  test.each([
    [FOTO, true],
    [{ ...FOTO, url: 'http://x.test/a.jpg' }, false],
    // the embedded default server on the loopback has no TLS
    [{ ...FOTO, url: 'http://127.0.0.1:7850/uploads/a.jpg' }, true],
    [{ ...FOTO, url: 'http://localhost/a.jpg' }, true],
    [{ ...FOTO, url: 'http://127.0.0.1.x.test/a.jpg' }, false],
    [{ ...FOTO, url: 'javascript:alert(1)' }, false],
    [{ ...FOTO, koyu: ['#1d2230', '#13161f'] }, false],
    [{ ...FOTO, koyu: ['#1d2230', '#13161f', 'red'] }, false],
    [{ ...FOTO, vurgu: '45 95 58' }, false],
    [{ ...FOTO, vurgu: '1234 95% 58%' }, false],
    [null, false],
  ])('%j valid: %s', (f, beklenen) => expect(zeminFotografiGecerli(f)).toBe(beklenen));

  test('the gradient darkens the photo and quotes a safe address', () => {
    expect(fotoDegradesi(FOTO)).toBe(
      'linear-gradient(160deg, rgb(29 34 48 / 0.7) 0%, rgb(19 22 31 / 0.78) 55%, rgb(11 12 16 / 0.86) 100%), '
      + 'url("https://x.test/a%20b%281%29.jpg")');
    expect(fotoDegradesi({ ...FOTO, url: 'https://x.test/")a' })).toContain('url("https://x.test/%22%29a")');
    // An uploaded file's address goes through the file host, like every stored file address.
    expect(fotoDegradesi({ ...FOTO, url: 'https://eski.test/uploads/z.jpg' })).toContain(`url("${uclar.dosyaVekili('uploads/z.jpg')}")`);
  });
});

describe('applying and storing', () => {
  beforeEach(() => {
    localStorage.clear();
    document.documentElement.removeAttribute('style');
    document.documentElement.removeAttribute('data-zemin-aktif');
  });
  const kok = document.documentElement;

  test('an invalid photo shows the theme background; a valid one the photo', () => {
    kok.style.setProperty('--primary', '1 2% 3%');
    zeminUygula('foto', { ...FOTO, url: 'http://x' }, kok);
    expect(kok.getAttribute('data-zemin-aktif')).toBe('tema');
    expect(kok.style.getPropertyValue('--primary')).toBe('');
    zeminUygula('foto', FOTO, kok);
    expect(kok.getAttribute('data-zemin-aktif')).toBe('foto');
    expect(kok.style.getPropertyValue('--zemin-degrade')).toContain('url("https://x.test/');
  });

  test.each([
    [null, null, 'tema'],
    ['lav-akisi', null, 'lav-akisi'],
    ['eski-bir-zemin', null, 'tema'],
    ['foto', FOTO, 'foto'],
    ['foto', null, 'tema'],
  ])('stored %j (photo %j) loads as %s', (id, foto, beklenen) => {
    if (id) zeminKaydet(id, foto);
    expect(zeminYukle(kok)).toBe(beklenen);
  });

  test('choosing another background keeps the stored photo', () => {
    zeminKaydet('foto', FOTO);
    zeminKaydet('murdum');
    zeminKaydet('foto');
    expect(zeminYukle(kok)).toBe('foto');
  });

  test('a broken stored photo falls back to the theme background', () => {
    localStorage.setItem('quvana_zemin', 'foto');
    localStorage.setItem('quvana_zemin_foto', '{bozuk');
    expect(zeminYukle(kok)).toBe('tema');
  });
});
