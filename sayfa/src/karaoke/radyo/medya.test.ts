import { describe, expect, test } from 'vitest';
import {
  calDurDegistir, kanalaYaz, kanalMedyasi, kaymaDuzelt, konumaAtla, konumHesapla, medyaOku, parcaBaslat, parcaBitti,
  transpozeOku, transpozeYaz, zamanMetni, type MedyaDurumu, type SiraOgesi,
} from './medya';
import { calmaListesiMi, linkBasligi, linkDenetle, linkTuru, ozelAdresMi, parlaklikFrekansi } from './link';

const T = 1_000_000;
const durum = (o: Partial<MedyaDurumu> = {}): MedyaDurumu => ({
  platform: 'ses', trackId: 'https://r.example.com/a.mp3', duration: 100, startedAt: T, isPlaying: true, lastPosition: 0, ...o,
});
const oge = (id: string, o: Partial<SiraOgesi> = {}): SiraOgesi => ({ id, title: id.toUpperCase(), artist: 'x', thumbnail: '', platform: 'youtube', duration: 60, ...o });

describe('reading the stored record', () => {
  test.each([
    [null, null],
    [{ trackId: '' }, null],
    [[{ trackId: 'a' }], null],
    [{ trackId: 'a' }, { platform: 'youtube', trackId: 'a', duration: 0, startedAt: 0, isPlaying: false, lastPosition: 0 }],
    [
      { trackId: 'a', platform: 'ses', trackTitle: 3, trackArtist: 'B', duration: -5, startedAt: 'x', isPlaying: 'true', lastPosition: 12, transpoze: 2.6 },
      { platform: 'ses', trackId: 'a', trackArtist: 'B', duration: 0, startedAt: 0, isPlaying: false, lastPosition: 12, transpoze: 3 },
    ],
    [{ trackId: 'a', isPlaying: true, transpoze: 0 }, { platform: 'youtube', trackId: 'a', duration: 0, startedAt: 0, isPlaying: true, lastPosition: 0 }],
  ])('%j', (v, beklenen) => expect(medyaOku(v)).toEqual(beklenen));

  test.each([[13, 12], [-40, -12], [2.4, 2], ['3', 0], [NaN, 0], [Infinity, 0]])('transpozeOku(%j) = %d', (v, t) => expect(transpozeOku(v)).toBe(t));

  test('a transposition of 0 removes the field', () => {
    expect(transpozeYaz(durum(), 5).transpoze).toBe(5);
    expect('transpoze' in transpozeYaz(durum({ transpoze: 5 }), 0)).toBe(false);
  });
});

describe('position and transitions', () => {
  test.each([
    ['playing', durum(), T + 30_000, 30],
    ['playing, before its start', durum(), T - 5_000, 0],
    ['playing past the end', durum(), T + 500_000, 100],
    ['live, no end', durum({ duration: 0 }), T + 500_000, 500],
    ['paused', durum({ isPlaying: false, lastPosition: 42 }), T + 999_000, 42],
  ])('%s', (_, d, simdi, sn) => expect(konumHesapla(d, simdi)).toBe(sn));

  test('resuming at 30 s then pausing 10 s later stores 40', () => {
    const devam = calDurDegistir(durum({ isPlaying: false, lastPosition: 30 }), T);
    expect(devam).toMatchObject({ isPlaying: true, startedAt: T - 30_000 });
    expect(calDurDegistir(devam, T + 10_000)).toMatchObject({ isPlaying: false, lastPosition: 40 });
  });

  test.each([
    ['playing', durum(), 20, { startedAt: T + 5_000 - 20_000 }],
    ['playing, beyond the end', durum(), 500, { startedAt: T + 5_000 - 100_000 }],
    ['paused, negative', durum({ isPlaying: false }), -3, { lastPosition: 0 }],
    ['paused, live', durum({ isPlaying: false, duration: 0 }), 500, { lastPosition: 500 }],
  ])('seek: %s', (_, d, sn, beklenen) => expect(konumaAtla(d, sn, T + 5_000)).toMatchObject(beklenen));

  test('starting an item', () => {
    expect(parcaBaslat(oge('v1', { thumbnail: 'k.jpg', duration: 0 }), T)).toEqual({
      platform: 'youtube', trackId: 'v1', trackTitle: 'V1', trackArtist: 'x', trackThumb: 'k.jpg', duration: 0, startedAt: T, isPlaying: true, lastPosition: 0,
    });
  });

  test.each([
    ['next item starts and leaves the queue', durum(), [oge('a'), oge('b')], durum(), { calar: { trackId: 'a', startedAt: T + 1 }, sira: [oge('b')] }],
    ['no queue: paused at the end', durum(), [], durum(), { calar: { isPlaying: false, lastPosition: 100 }, sira: [] }],
    ['live without queue: paused where it was', durum({ duration: 0 }), [], durum({ duration: 0 }), { calar: { isPlaying: false, lastPosition: 0.001 } }],
    ['another page already moved on', durum({ startedAt: T + 7 }), [oge('a')], durum(), null],
    ['already paused', durum({ isPlaying: false }), [oge('a')], durum(), null],
    ['another track', durum({ trackId: 'z' }), [], durum(), null],
    ['nothing current', null, [oge('a')], durum(), null],
  ])('end: %s', (_, simdiki, sira, biten, beklenen) => {
    const g = parcaBitti(simdiki, sira, biten, T + 1);
    if (beklenen === null) expect(g).toBeNull();
    else expect(g).toMatchObject(beklenen);
  });

  test.each([
    [10, 13, 13], [10, 12, null], [10, 7.9, 7.9], [NaN, 5, null], [5, Infinity, null],
  ])('kaymaDuzelt(%d, %d) = %j', (g, b, s) => expect(kaymaDuzelt(g, b)).toBe(s));

  test.each([[0, '00:00'], [65.9, '01:05'], [3600, '60:00'], [-1, '00:00']])('zamanMetni(%d)', (s, m) => expect(zamanMetni(s)).toBe(m));
});

describe('the channel entry', () => {
  const belge = { channels: [{ id: 'k1', name: 'Oda', mediaPlayer: { trackId: 'a' }, mediaQueue: [{ id: 'q' }, { title: 'kimliksiz' }] }, { id: 'k2' }] };
  test('read', () => {
    expect(kanalMedyasi(belge, 'k1')).toMatchObject({ var: true, calar: { trackId: 'a' }, sira: [{ id: 'q', platform: 'youtube', duration: 0 }] });
    expect(kanalMedyasi(belge, 'k2')).toEqual({ var: true, calar: null, sira: [] });
    expect(kanalMedyasi(belge, 'yok').var).toBe(false);
  });
  test('write keeps the other channels and, without a queue, the stored one', () => {
    const l = kanalaYaz(belge.channels, 'k1', { calar: null }) as Record<string, unknown>[];
    expect(l[0]).toMatchObject({ id: 'k1', name: 'Oda', mediaPlayer: null, mediaQueue: belge.channels[0].mediaQueue });
    expect(l[1]).toEqual({ id: 'k2' });
    expect((kanalaYaz(belge.channels, 'k2', { calar: null, sira: [] }) as Record<string, unknown>[])[1]).toEqual({ id: 'k2', mediaPlayer: null, mediaQueue: [] });
    expect(kanalaYaz(belge.channels, 'yok', { calar: null })).toBeNull();
    expect(kanalaYaz(undefined, 'k1', { calar: null })).toBeNull();
  });
});

describe('links', () => {
  test.each([
    ['https://radyo.example.com/canli', 'https://radyo.example.com/canli'],
    ['  http://Radyo.Example.com:8000/a b.mp3  ', 'http://radyo.example.com:8000/a%20b.mp3'],
    ['https://192.168.1.10/a.mp3', null],
    ['https://muzik.local/a.mp3', null],
    ['https://x.internal/a.mp3', null],
    ['http://127.0.0.1:8000/a.mp3', null],
    ['http://0x7f.1/a.mp3', null],
    ['http://172.20.0.1/a.mp3', null],
    ['http://172.32.0.1/a.mp3', 'http://172.32.0.1/a.mp3'],
    ['http://100.100.1.1/a.mp3', null],
    ['http://[fd00::1]/a.mp3', null],
    ['http://[::ffff:192.168.0.1]/a.mp3', null],
    ['http://224.0.0.1/a.mp3', null],
    ['http://255.255.255.255/a.mp3', null],
    ['https://radyo.example.com/liste.M3U', null],
    ['https://radyo.example.com/liste.pls?x=1', null],
    ['https://ad:sifre@radyo.example.com/a.mp3', null],
    ['ftp://radyo.example.com/a.mp3', null],
    ['radyo.example.com/a.mp3', null],
    ['http://intranet/a.mp3', null],
    ['', null],
    ['https://radyo.example.com/' + 'a'.repeat(990), null],
  ])('linkDenetle(%j)', (m, b) => expect(linkDenetle(m)).toBe(b));

  test.each([
    ['localhost', true], ['a.localhost', true], ['LOCALHOST', true], ['[::1]', true], ['fe80::1', true], ['fc00::', true],
    ['fc.example.com', false], ['169.254.1.1', true], ['169.253.1.1', false], ['100.63.0.1', false], ['8.8.8.8', false],
    ['[::]', true], ['0:0:0:0:0:0:0:1', true], ['[::ffff:127.0.0.1]', true], ['::ffff:7f00:1', true], ['::ffff:c0a8:101', true],
    ['::ffff:808:808', false], ['ff02::1', true], ['febf::1', true], ['fec0::1', false], ['2001:db8::1', false],
    ['224.0.0.251', true], ['239.255.255.250', true], ['255.255.255.255', true], ['240.0.0.1', false], ['1:2:3:4:5:6:7:8:9', false],
  ])('ozelAdresMi(%j) = %s', (h, b) => expect(ozelAdresMi(h)).toBe(b));

  test.each([
    ['https://r.example.com/muzik/Gece_Yarisi--Canli.mp3', 'Gece Yarisi Canli'],
    ['https://r.example.com/%C5%9Eark%C4%B1%20Bir.ogg', 'Şarkı Bir'],
    ['https://www.r.example.com/stream', 'r.example.com'],
    ['https://r.example.com/LIVE/', 'r.example.com'],
    ['https://r.example.com/;', 'r.example.com'],
    ['https://r.example.com/ab.mp3', 'r.example.com'],
    ['https://r.example.com/%E0%A4%A', '%E0%A4%A'],
    ['https://r.example.com/' + 'x'.repeat(100), 'x'.repeat(80)],
    ['yok', 'Ses Bağlantısı'],
  ])('linkBasligi(%j)', (a, b) => expect(linkBasligi(a)).toBe(b));

  test.each([[0, 90], [1, 24000], [0.995, 24000], [NaN, 24000], [-1, 90]])('parlaklikFrekansi(%d, 24000)', (p, f) => expect(parlaklikFrekansi(p, 24000)).toBe(f));
  test('half brightness is about 1273 Hz', () => expect(parlaklikFrekansi(0.5, 24000)).toBeCloseTo(1273, 0));

  test.each([
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ', 'youtube'],
    ['https://youtu.be/dQw4w9WgXcQ', 'youtube'],
    ['https://radyo.example.com/canli', 'ses'],
    ['https://radyo.example.com/a.m3u8', 'gecersiz'],
  ])('linkTuru(%j)', (m, t) => expect(linkTuru(m)).toBe(t));
  test('playlist files are told apart', () => {
    expect(calmaListesiMi(' https://r.example.com/x.xspf ')).toBe(true);
    expect(calmaListesiMi('https://r.example.com/x.mp3')).toBe(false);
  });
});
