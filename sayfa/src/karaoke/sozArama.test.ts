import { describe, expect, it, vi } from 'vitest';
import { aramaAdresi, aramaSorgusu, otomatikSecim, sonucSatiri, sonuclariSirala, sonucuUygula, sozleriAra, type SozSonucu } from './sozArama';

describe('search query from a file name', () => {
  it.each([
    ['03. Artist - Song (Official Video).mp3', { sorgu: 'Artist Song', sanatci: 'Artist', sarki: 'Song' }],
    ['Barış Manço – Gül Pembe [HD].flac', { sorgu: 'Barış Manço Gül Pembe', sanatci: 'Barış Manço', sarki: 'Gül Pembe' }],
    ['my_song_lyrics.wav', { sorgu: 'my song', sarki: 'my song' }],
    ['12) Band—Track {live} 4K Audio.m4a', { sorgu: 'Band—Track', sarki: 'Band—Track' }],
    ['Band — Track video.opus', { sorgu: 'Band Track', sanatci: 'Band', sarki: 'Track' }],
    ['- Just A Title -', { sorgu: 'Just A Title', sarki: 'Just A Title' }],
    ['1999 - Prince.mp3', { sorgu: '1999 Prince', sanatci: '1999', sarki: 'Prince' }],
    ['Radio-Head - Creep', { sorgu: 'Radio-Head Creep', sanatci: 'Radio-Head', sarki: 'Creep' }],
  ])('%s', (ad, beklenen) => expect(aramaSorgusu(ad)).toEqual(beklenen));
});

it('asks with artist and track, or with q, percent-encoded', () => {
  expect(aramaAdresi({ sanatci: 'A & B', sarki: 'Şarkı' }, 'http://x')).toBe('http://x/api/search?artist_name=A%20%26%20B&track_name=%C5%9Eark%C4%B1');
  expect(aramaAdresi({ sorgu: 'a b' }, 'http://x')).toBe('http://x/api/search?q=a%20b');
});

const kayit = (id: number, duration: number | undefined, synced: boolean, extra: object = {}) => ({
  id,
  trackName: `T${id}`,
  artistName: 'A',
  duration,
  plainLyrics: 'bir iki',
  syncedLyrics: synced ? '[00:01.00]bir iki' : null,
  ...extra,
});

describe('results', () => {
  it('keeps usable entries, synced first, then the nearest duration, entries without one last', () => {
    const s = sonuclariSirala(
      [
        kayit(1, 200, false),
        kayit(2, undefined, true),
        kayit(3, 190, true),
        kayit(4, 201.26, true),
        { id: 'x', plainLyrics: 'a' },
        { id: 5, plainLyrics: ' ', syncedLyrics: '' },
        null,
      ],
      200,
    );
    expect(s.map((x) => [x.id, x.fark])).toEqual([
      [4, 1.3],
      [3, -10],
      [2, 0],
      [1, 0],
    ]);
    expect(sonuclariSirala({ nope: 1 }, 1)).toEqual([]);
  });

  it.each([
    [2.5, 200, true],
    [3.5, 200, false],
    [-3, 200, true],
    [1, undefined, false],
  ])('a synced result %f s off a song of %s s is picked automatically: %s', (fark, sure, secilir) => {
    const s = sonuclariSirala([kayit(1, 200 + fark, true)], sure);
    expect(otomatikSecim(s, sure) !== null).toBe(secilir);
  });

  it('does not pick an unsynced result or one without a duration', () => {
    expect(otomatikSecim(sonuclariSirala([kayit(1, 200, false)], 200), 200)).toBeNull();
    expect(otomatikSecim(sonuclariSirala([kayit(1, undefined, true)], 200), 200)).toBeNull();
  });

  it.each([
    [kayit(1, 203.5, true), 200, 'A · 3:24 · zamanlı · +4 sn'],
    [kayit(1, 196, false), 200, 'A · 3:16 · zamansız · \u22124 sn'],
    [kayit(1, 202, true), 200, 'A · 3:22 · zamanlı · süre tutuyor'],
    [kayit(1, undefined, true), 200, 'A · zamanlı'],
    [kayit(1, 61, true), undefined, 'A · 1:01 · zamanlı'],
  ])('row %#', (k, sure, ayrinti) => {
    const [s] = sonuclariSirala([k], sure);
    expect(sonucSatiri(s!, sure)).toEqual({ baslik: 'T1', ayrinti });
  });
});

describe('applying a result', () => {
  const s = (fark: number, synced = true): SozSonucu => ({ ...kayit(1, 200 + fark, synced), fark, syncedLyrics: synced ? '[00:01.00]Bir iki\n[00:05.00]üç' : null });
  it('turns synced lyrics into timed lines with the notice', () => {
    const u = sonucuUygula(s(1), 200, true);
    expect(u.metin).toBe('Bir iki\nüç');
    expect(u.satirlar.map((x) => x.bas)).toEqual([1, 5]);
    expect(u.bildirim).toEqual({
      baslik: 'Zamanlı sözler internetten bulundu ve yerleştirildi (A – T1).',
      ayrinti: 'Satırlar yerinde; kelimeleri elle ya da "Otomatik yerleştir" ile inceltebilirsin.',
    });
  });
  it.each([
    [4.4, 'Bu kaydın süresi şarkından 4 sn uzun; satırlar kayabilir. "Tüm Sözleri Kaydır" ile düzelt.'],
    [-6, 'Bu kaydın süresi şarkından 6 sn kısa; satırlar kayabilir. "Tüm Sözleri Kaydır" ile düzelt.'],
  ])('warns when %f s off', (fark, ayrinti) => {
    expect(sonucuUygula(s(fark), 200, false).bildirim).toEqual({ baslik: 'Zamanlı sözler yerleştirildi.', ayrinti });
  });
  it('without synced lyrics gives untimed lines and no notice', () => {
    const u = sonucuUygula(s(0, false), 200, false);
    expect(u).toEqual({ metin: 'bir iki', satirlar: [expect.objectContaining({ bit: 0 })] });
  });
});

it('searches again with the query alone when artist and track find nothing; a failed answer throws', async () => {
  const getir = vi.fn(async (adres: string) =>
    new Response(JSON.stringify(adres.includes('q=') ? [kayit(7, 100, true)] : []), { status: 200 }),
  );
  const s = await sozleriAra(aramaSorgusu('Artist - Song.mp3'), 100, getir, 'http://x');
  expect(s.map((x) => x.id)).toEqual([7]);
  expect(getir.mock.calls.map((c) => c[0])).toEqual([
    'http://x/api/search?artist_name=Artist&track_name=Song',
    'http://x/api/search?q=Artist%20Song',
  ]);
  await expect(sozleriAra(aramaSorgusu('x'), 1, async () => new Response('', { status: 500 }), 'http://x')).rejects.toThrow();
});
