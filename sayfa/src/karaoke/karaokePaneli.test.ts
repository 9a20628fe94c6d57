import { describe, expect, it } from 'vitest';
import {
  aramaSonuclari, aramaSorgusu, baglantiTani, yakalanacakUygulama, bastanCal, carpanDegisti, dakikaSaniye, dugmeEtiketi, gonderSeviyesi, karaokeAyariOku, motorKaraokesiOku,
  projeDosyaAdi, uygulamaAdi, videoKimligi,
} from './karaokePaneli';

const depo = (v: string | null) => ({ oku: () => v });

describe('karaoke panel rules', () => {
  it.each([
    ['{"kulak": 9, "senkron": 1000}', { kulak: 1.5, gonder: 0.8, senkron: 400 }],
    ['{"kulak": -1, "gonder": "x", "senkron": -12.6}', { kulak: 0, gonder: 0.8, senkron: -13 }],
    ['[1]', { kulak: 0.8, gonder: 0.8, senkron: 0 }],
    ['bozuk', { kulak: 0.8, gonder: 0.8, senkron: 0 }],
    [null, { kulak: 0.8, gonder: 0.8, senkron: 0 }],
  ])('stored %s reads %j', (ham, a) => expect(karaokeAyariOku(depo(ham))).toEqual(a));

  it('sends the stored level times the stage multiplier', () => {
    expect(gonderSeviyesi(0.8, 0.5)).toBe(0.4);
    expect(gonderSeviyesi(0.7, 1 / 3)).toBe(0.233);
    expect(carpanDegisti(1, 1.004)).toBe(false);
    expect(carpanDegisti(1, 1.005)).toBe(true);
  });

  it.each([
    ['ayrılık', true, 'ayrılık karaoke'],
    ['Ayrılık KARAOKE', true, 'Ayrılık KARAOKE'],
    ['ayrılık', false, 'ayrılık'],
  ])('search %s (suffix %s) → %s', (m, ek, q) => expect(aramaSorgusu(m, ek)).toBe(q));

  it.each([
    ['spotify:album:4aawyAB9vmqN3uQ7FjRGTy', { tur: 'muzik', adres: 'https://open.spotify.com/album/4aawyAB9vmqN3uQ7FjRGTy' }],
    ['spotify:artist:4aawyAB9vmqN3uQ7FjRGTy', null],
    ['youtu.be/dQw4w9WgXcQ', { tur: 'video', adres: 'https://youtu.be/dQw4w9WgXcQ' }],
    ['http://m.youtube.com/watch?v=dQw4w9WgXcQ', { tur: 'video', adres: 'https://m.youtube.com/watch?v=dQw4w9WgXcQ' }],
    ['https://music.youtube.com/watch?v=x', { tur: 'video', adres: 'https://music.youtube.com/watch?v=x' }],
    ['https://open.spotify.com/track/abc', { tur: 'muzik', adres: 'https://open.spotify.com/track/abc' }],
    ['ftp://youtube.com/x', null],
    ['https://youtube.com.ornek.com/watch', null],
    ['bir şarkı adı', null],
  ])('link %s', (m, b) => expect(baglantiTani(m)).toEqual(b));

  it.each([
    ['https://youtu.be/dQw4w9WgXcQ?t=3', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/shorts/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/embed/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/live/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/watch?v=kisa', null],
    ['https://youtube.com/kanal', null],
  ])('video id of %s', (a, v) => expect(videoKimligi(a)).toBe(v));

  it.each([['chrome', 'Google Chrome'], ['Spotify', 'Spotify'], ['mpv', 'Mpv'], ['', 'Uygulama'], ['foobar2000', 'foobar2000']])(
    'application %s is shown as %s', (ad, g) => expect(uygulamaAdi(ad)).toBe(g));

  it.each([
    ['Ayrılık: Canlı?', false, 'sarki.flac', 'Ayrılık_ Canlı_.flac'],
    ['', true, 'sarki.flac', 'karaoke (vokalsiz).mp3'],
    ['a'.repeat(100), false, 'sarki', `${'a'.repeat(80)}.mp3`],
    ['x<>|y', false, null, 'x_y.mp3'],
  ])('workshop song %s (vocal-free %s) → %s', (p, v, d, ad) => expect(projeDosyaAdi(p, v, d)).toBe(ad));

  it('reads the engine state, restarts at the end, labels the button', () => {
    const d = motorKaraokesiOku({ kip: 'dosya', caliyor: false, konum_sn: 179.8, sure_sn: 180, ad: 'x.mp3', hata: '' });
    expect(d.hata).toBeNull();
    expect(bastanCal(d)).toBe(true);
    expect(bastanCal({ ...d, konum_sn: 179.7 })).toBe(false);
    expect(bastanCal({ ...d, caliyor: true })).toBe(false);
    expect(motorKaraokesiOku(null).kip).toBe('yok');
    expect(dugmeEtiketi({ ...d, caliyor: true, konum_sn: 75.9 }, false)).toBe('1:15');
    expect(dugmeEtiketi({ ...d, kip: 'uygulama', ad: 'Spotify' }, true)).toBe('Karaoke: Spotify');
    expect(dugmeEtiketi(d, true)).toBe('Karaoke');
    expect(dakikaSaniye(3599)).toBe('59:59');
  });
});

describe('search results and capture', () => {
  it('keeps entries with a valid id, thumbnails only from the image host over https', () => {
    expect(aramaSonuclari([
      { id: 'abcdefghijk', title: 'Şarkı', artist: 'Biri', thumbnail: 'https://i.ytimg.com/vi/x/default.jpg' },
      { id: 'abcdefghij_', thumbnail: 'http://i.ytimg.com/a.jpg' },
      { id: 'abcdefghij-', thumbnail: 'https://evil.example/i.ytimg.com.jpg' },
      { id: 'kisa' },
      null,
    ])).toEqual([
      { id: 'abcdefghijk', baslik: 'Şarkı', sanatci: 'Biri', kucukResim: 'https://i.ytimg.com/vi/x/default.jpg' },
      { id: 'abcdefghij_', baslik: '', sanatci: '', kucukResim: null },
      { id: 'abcdefghij-', baslik: '', sanatci: '', kucukResim: null },
    ]);
    expect(aramaSonuclari({ error: 'x' })).toEqual([]);
  });
  const u = (pid: number, ad: string, caliyor = true) => ({ pid, ad, caliyor });
  it.each([
    ['a new browser for a video link', [u(1, 'vlc')], [u(1, 'vlc'), u(2, 'spotify'), u(3, 'firefox')], 'video', 3],
    ['the music app for an album link', [], [u(4, 'vlc'), u(2, 'spotify')], 'muzik', 2],
    ['else the first new one', [u(1, 'vlc', false)], [u(1, 'vlc'), u(5, 'mpv')], 'video', 1],
    ['nothing new', [u(1, 'firefox')], [u(1, 'firefox'), u(6, 'chrome', false)], 'video', null],
  ] as const)('%s', (_, once, simdi, tur, pid) => {
    expect(yakalanacakUygulama(once, simdi, tur)?.pid ?? null).toBe(pid);
  });
});
