import { afterEach, describe, expect, test, vi } from 'vitest';
import type { SpotifyDurumu } from './birlikteDinleme';
import { bekleme, IZIN_YOK_METNI, OTURUM_BITTI_METNI, SpotifyYayini, yayinDongusuBaslat, yazilmali, type ServisYaniti } from './spotifyYayini';

const calan = (progress_ms: number, ad = 'Şarkı', is_playing = true) => ({
  is_playing,
  progress_ms,
  item: { name: ad, duration_ms: 200_000, artists: [{ name: 'A' }, { name: 'B' }], album: { images: [{ url: 'k.jpg' }] }, external_urls: { spotify: 'https://acik.example/t/1' } },
});

// A scripted service and profile; `zaman` moves by hand.
function kur(yanitlar: ServisYaniti[], o: { kayitli?: SpotifyDurumu | null; tazelenir?: boolean } = {}) {
  const s = {
    zaman: 1_000_000,
    kayitli: o.kayitli ?? null,
    okuma: 0,
    yazilanlar: [] as (SpotifyDurumu | null)[],
    calmiyor: [] as number[],
    hatalar: [] as string[],
    silindi: false,
    sorular: 0,
  };
  const y = new SpotifyYayini({
    jetonu: async () => (s.silindi ? null : 'j'),
    tazele: async () => (o.tazelenir ? 'j2' : null),
    sor: async () => {
      s.sorular++;
      return yanitlar.shift() ?? { durum: 204 };
    },
    durumOku: async () => {
      s.okuma++;
      return s.kayitli;
    },
    durumYaz: async (d) => {
      s.yazilanlar.push(d);
      s.kayitli = d;
    },
    calmiyorYaz: async (t) => void s.calmiyor.push(t),
    jetonSil: () => void (s.silindi = true),
    hata: (m) => void s.hatalar.push(m),
    simdi: () => s.zaman,
  });
  return { s, y };
}

describe('writing the status', () => {
  const kayitli = (t: number): SpotifyDurumu => ({ isConnected: true, isPlaying: true, trackName: 'Şarkı', artistName: 'A, B', progressMs: 50_000, updatedAt: t });
  test.each([
    ['9 s drift kept', 50_000 + 5_000 + 9_000, false],
    ['11 s drift written', 50_000 + 5_000 + 11_000, true],
    ['11 s behind written', 50_000 + 5_000 - 11_000, true],
  ])('%s', (_, rapor, yaz) => {
    const t = 1_000_000;
    expect(yazilmali(kayitli(t), { trackName: 'Şarkı', artistName: 'A, B', isPlaying: true, progressMs: rapor }, t + 5_000)).toBe(yaz);
  });
  test.each([
    ['another track', { trackName: 'Öteki' }],
    ['paused', { isPlaying: false }],
    ['another artist', { artistName: 'C' }],
  ])('%s is written', (_, fark) => {
    expect(yazilmali(kayitli(0), { trackName: 'Şarkı', artistName: 'A, B', isPlaying: true, progressMs: 50_000, ...fark }, 0)).toBe(true);
  });

  test('first answer writes the whole status; the profile is read once per 5 minutes', async () => {
    const { s, y } = kur([{ durum: 200, govde: calan(1000) }, { durum: 200, govde: calan(6000) }, { durum: 200, govde: calan(300_000 + 11_000) }]);
    await y.adim();
    expect(s.yazilanlar).toEqual([
      { isConnected: true, isPlaying: true, trackName: 'Şarkı', artistName: 'A, B', albumArt: 'k.jpg', trackUrl: 'https://acik.example/t/1', progressMs: 1000, durationMs: 200_000, updatedAt: 1_000_000 },
    ]);
    s.zaman += 5000;
    await y.adim();
    expect(s.yazilanlar.length).toBe(1);
    s.zaman += 300_000;
    await y.adim();
    expect(s.okuma).toBe(2);
  });

  test('nothing playing: the stored playing flag is cleared once', async () => {
    const { s, y } = kur([{ durum: 204 }, { durum: 204 }], { kayitli: { isPlaying: true, trackName: 'x' } });
    await y.adim();
    await y.adim();
    expect(s.calmiyor).toEqual([1_000_000]);
  });
});

describe('refusals and limits', () => {
  test('two 403 answers show the long error once and back off 600 s', async () => {
    const { s, y } = kur([{ durum: 403, metin: 'nope' }, { durum: 403, metin: 'nope' }]);
    await y.adim();
    s.zaman += 599_000;
    await y.adim();
    expect(s.sorular).toBe(1);
    s.zaman += 1_000;
    await y.adim();
    expect(s.sorular).toBe(2);
    expect(s.hatalar).toEqual([IZIN_YOK_METNI]);
  });

  test.each([
    ['429 with Retry-After 7', { durum: 429, retryAfter: '7' }, 7_000],
    ['429 without a number', { durum: 429, retryAfter: 'sonra' }, 30_000],
    ['500', { durum: 500 }, 60_000],
  ])('%s backs off', async (_, yanit, ms) => {
    const { s, y } = kur([yanit, { durum: 204 }]);
    await y.adim();
    s.zaman += ms - 1;
    await y.adim();
    expect(s.sorular).toBe(1);
    s.zaman += 1;
    await y.adim();
    expect(s.sorular).toBe(2);
  });

  test.each([
    [true, false, []],
    [false, true, [OTURUM_BITTI_METNI]],
  ])('401, refresh works: %s', async (tazelenir, silindi, hatalar) => {
    const { s, y } = kur([{ durum: 401 }], { tazelenir });
    await y.adim();
    expect(s.silindi).toBe(silindi);
    expect(s.hatalar).toEqual(hatalar);
    if (silindi) expect(s.yazilanlar).toEqual([null]);
  });

  test.each([
    ['7', 7],
    [null, 30],
    ['', 30],
    ['x', 30],
  ])('Retry-After %s', (v, sn) => expect(bekleme(v)).toBe(sn));
});

describe('loop', () => {
  afterEach(() => vi.useRealTimers());
  test('runs at once, then every 5 s, and stops', async () => {
    vi.useFakeTimers();
    const adim = vi.fn(async () => undefined);
    const dur = yayinDongusuBaslat({ adim });
    expect(adim).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(adim).toHaveBeenCalledTimes(3);
    dur();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(adim).toHaveBeenCalledTimes(3);
  });
});
