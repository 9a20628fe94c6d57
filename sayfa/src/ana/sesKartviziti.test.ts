import { describe, expect, test } from 'vitest';
import {
  kartvizitDosyaHatasi,
  kartvizitKaydi,
  kartvizitOku,
  kartvizitSureMetni,
  parcaEkle,
  parcaHatasi,
  parcaKaydi,
  parcaSureMetni,
} from './sesKartviziti';

const MB = 1024 * 1024;

describe('voice card', () => {
  test.each([
    [0, '0:00', '—'],
    [Number.NaN, '0:00', '—'],
    [-3, '0:00', '—'],
    [14.9, '0:14', '0:14'],
    [75, '1:15', '1:15'],
  ])('length %s reads %s on the card, %s on a track', (sn, kart, parca) => {
    expect(kartvizitSureMetni(sn)).toBe(kart);
    expect(parcaSureMetni(sn)).toBe(parca);
  });

  test.each([
    [MB, 16, null],
    [MB, 16.4, 'Kartvizit en fazla 15 saniye olabilir. Bu dosya 16 saniye.'],
    [MB, 40.6, 'Kartvizit en fazla 15 saniye olabilir. Bu dosya 41 saniye.'],
    [5 * MB + 1, 3, 'Dosya 5 MB sınırını aşıyor.'],
    [5 * MB, null, null],
  ])('a file of %d bytes and %s s: %s', (boyut, sure, hata) => expect(kartvizitDosyaHatasi(boyut, sure)).toBe(hata));

  test('a recording stopped in its first second is stored without a length', () => {
    expect(kartvizitKaydi('https://x/a.webm', 0, 7)).toEqual({ url: 'https://x/a.webm', at: 7 });
    expect(kartvizitKaydi('https://x/a.webm', 15, 7)).toEqual({ url: 'https://x/a.webm', sure: '0:15', at: 7 });
    expect(kartvizitOku({ url: '', at: 1 })).toBeNull();
    expect(kartvizitOku({ url: 'u', sure: 3 })).toEqual({ url: 'u', at: 0 });
  });
});

describe('tracks', () => {
  const dosya = (name: string, type: string, size = MB) => ({ name, type, size });
  test.each([
    [0, dosya('Demo.MP3', 'audio/mpeg'), null],
    [0, dosya('kayit.mp3', 'application/octet-stream'), null],
    [0, dosya('kayit.wav', 'audio/MP3'), null],
    [0, dosya('kayit.wav', 'audio/wav'), 'Yalnızca MP3 dosyası eklenebilir.'],
    [0, dosya('b.mp3', 'audio/mpeg', 10.26 * MB), 'Dosya 10 MB sınırını aşıyor.|Seçtiğin dosya 10.3 MB.'],
    [10, dosya('c.mp3', 'audio/mpeg'), 'En fazla 10 parça ekleyebilirsin.'],
  ])('with %d tracks, %j', (n, f, beklenen) => {
    const h = parcaHatasi(n, f);
    if (beklenen === null) expect(h).toBeNull();
    else expect(beklenen.includes('|') ? h!.join('|') : h![0]).toBe(beklenen);
  });

  test('a track record: title without .mp3, Turkish date, id form', () => {
    const p = parcaKaydi('Demo.MP3', 0, 'https://x/d.mp3', Date.UTC(2026, 2, 5, 12), 0.5);
    expect(p).toMatchObject({ title: 'Demo', duration: '—', date: '05.03.2026', likes: 0, url: 'https://x/d.mp3' });
    expect(p.id).toMatch(/^draft-\d+-[a-z0-9]{5}$/);
    expect(parcaKaydi('a.mp3.mp3', 61, 'u', 1).title).toBe('a.mp3');
  });

  test('adding a track whose id exists replaces that element', () => {
    const a = { id: 'a', title: 'eski' };
    const yeni = parcaKaydi('yeni.mp3', 1, 'u', 1);
    const liste = parcaEkle([a, { id: yeni.id, title: 'x' }, 'bozuk'], yeni);
    expect(liste).toEqual([a, 'bozuk', yeni]);
    expect(parcaEkle(undefined, yeni)).toEqual([yeni]);
  });
});
