import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import {
  EngineUdpTransport,
  ESKI_SURUM_UYARISI,
  PhoneUdpTransport,
  YENI_SURUM_UYARISI,
  mobilSesTercihi,
  mobilSesUygun,
  seviyeSuz,
  type KomutFonksiyonu,
} from './udpTasiyici';

// A scripted engine: replies by command name (a function may throw); `giden` lists what was sent.
function sahne(yanitlar: Record<string, unknown> = {}) {
  const giden: Record<string, unknown>[] = [];
  const komut = (async (type: string, arg: Record<string, unknown>) => {
    giden.push({ type, ...arg });
    const y = yanitlar[type];
    if (typeof y === 'function') return (y as () => unknown)();
    return y ?? { type: type + '_tamam' };
  }) as KomutFonksiyonu;
  const uyarilar: string[] = [];
  const t = new EngineUdpTransport({ komut, uyari: (m) => uyarilar.push(m), gecikmeKodu: () => 1, uyarlanir: () => false });
  return { t, giden, uyarilar, adlar: () => giden.map((g) => g.type) };
}

const es = (kimlik: string, ek: Record<string, unknown> = {}) => ({ kimlik, ip: '10.0.0.1', port: 4000, anahtar: 'k'.repeat(44), tel: 2, ...ek });

describe('engine-UDP transport', () => {
  test.each<[string, Record<string, unknown> | (() => never), boolean]>([
    ['ready', { hazir: true, anahtar: 'abc', port: 5000 }, true],
    ['port 0', { hazir: true, anahtar: 'abc', port: 0 }, false],
    ['empty key', { hazir: true, anahtar: '', port: 5000 }, false],
    ['not ready', { hazir: false, anahtar: 'abc', port: 5000 }, false],
    ['no engine', () => { throw 'Ses motoru bagli degil'; }, false],
  ])('tazele: %s', async (_ad, yanit, hazir) => {
    const { t } = sahne({ udp_bilgi: typeof yanit === 'function' ? yanit : { type: 'udp_bilgi', ...yanit } });
    expect(await t.tazele()).toBe(hazir);
  });

  test.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['nothing known', {}, { ip: null, port: 0, lanIp: null, lanPort: 0, anahtar: '', tel: 2, aktarma: '' }],
    [
      'behind NAT with a public address',
      { port: 5000, public_ip: '1.2.3.4', public_port: 6000, local_ip: '192.168.1.5', anahtar: 'K', tel: 2, aktarma: 'ab' },
      { ip: '1.2.3.4', port: 6000, lanIp: '192.168.1.5', lanPort: 5000, anahtar: 'K', tel: 2, aktarma: 'ab' },
    ],
    [
      'a public address without its port is not advertised',
      { port: 5000, public_ip: '1.2.3.4', public_port: 0, local_ip: null, anahtar: 'K' },
      { ip: null, port: 5000, lanIp: null, lanPort: 5000, anahtar: 'K', tel: 2, aktarma: '' },
    ],
  ])('advertised address: %s', async (_ad, bilgi, beklenen) => {
    const { t } = sahne({ udp_bilgi: { type: 'udp_bilgi', hazir: true, ...bilgi } });
    await t.tazele();
    expect(t.advertisedAddress).toEqual(beklenen);
  });

  test('peers without an address or key are never sent; other wire versions warn once per peer', async () => {
    const { t, giden, uyarilar } = sahne();
    const liste = [es('a'), es('b', { anahtar: '' }), es('c', { port: 0 }), es('d', { tel: 1 }), es('e', { tel: 3 }), es('f', { tel: undefined })];
    await t.setPeers(liste);
    await t.setPeers(liste);
    expect(uyarilar).toEqual([ESKI_SURUM_UYARISI, YENI_SURUM_UYARISI, ESKI_SURUM_UYARISI]);
    const esler = giden.filter((g) => g.type === 'udp_esler').map((g) => (g.esler as { kimlik: string }[]).map((e) => e.kimlik));
    expect(esler).toEqual([['a'], ['a']]);
    expect(giden.find((g) => g.type === 'udp_esler')).toEqual({
      type: 'udp_esler',
      esler: [{ kimlik: 'a', ip: '10.0.0.1', port: 4000, anahtar: 'k'.repeat(44), aktarma: null }],
    });
  });

  test('setPeers sends the stored relays first, then the peers, the playout mode and adaptive packets', async () => {
    const { t, giden, adlar } = sahne({ udp_aktarici: () => Promise.reject(new Error('yok')) });
    await t.aktariciAyarla([{ adres: '127.0.0.1:3478', bilet: 'ab' }, { adres: '127.0.0.1:3479', bilet: 'cd' }], true);
    giden.length = 0;
    await t.setPeers([es('a')]);
    expect(adlar()).toEqual(['udp_aktarici', 'udp_esler', 'udp_kip', 'udp_uyarlanir']);
    expect(giden[0]).toMatchObject({ adres: '127.0.0.1:3478', bilet: 'ab', gizli: true });
    expect(giden[2]).toMatchObject({ kip: 1 });
    expect(giden[3]).toMatchObject({ acik: false });
  });

  test('gonder sends a change once; after a failed send the next call sends again', async () => {
    let basarisiz = true;
    const { t, adlar } = sahne({
      udp_gonder: () => {
        if (basarisiz) throw 'zaman asimi';
        return { type: 'udp_gonder_tamam', acik: true };
      },
    });
    await t.gonder(true);
    basarisiz = false;
    await t.gonder(true);
    await t.gonder(true);
    expect(adlar()).toEqual(['udp_gonder', 'udp_gonder']);
  });

  test('a level map keeps only finite numbers at or above 0; a list is no map', () => {
    expect(seviyeSuz({ a: 0.5, b: -1, c: 'x', d: 0, e: Infinity })).toEqual({ a: 0.5, d: 0 });
    expect(seviyeSuz([0.5])).toBeNull();
    expect(seviyeSuz(null)).toBeNull();
  });

  describe('polls', () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    test('run while peers and listeners exist; an empty list stops both and the status listeners get one empty list', async () => {
      const { t, adlar } = sahne({
        udp_durum: { type: 'udp_durum', esler: [{ kimlik: 'a', alinan: 5 }] },
        udp_seviye: { type: 'udp_seviye', s: { a: 0.5, b: -1, c: 'x' } },
      });
      const durumlar: unknown[] = [];
      const seviyeler: unknown[] = [];
      t.onUdpDurumu((e) => durumlar.push(e));
      t.onSeviye((s) => seviyeler.push(s));
      await vi.advanceTimersByTimeAsync(2000);
      expect(adlar()).toEqual([]); // no peers, no polls
      await t.setPeers([es('a')]);
      await vi.advanceTimersByTimeAsync(1000);
      expect(durumlar).toEqual([[{ kimlik: 'a', alinan: 5 }]]);
      expect(seviyeler.length).toBeGreaterThanOrEqual(10);
      expect(seviyeler[0]).toEqual({ a: 0.5 });
      await t.disconnectPeer();
      const sayi = adlar().length;
      await vi.advanceTimersByTimeAsync(3000);
      expect(adlar().length).toBe(sayi);
      expect(durumlar.at(-1)).toEqual([]);
      expect(durumlar).toHaveLength(2);
    });

    test('the level poll gives up after five failures in a row and comes back after a refresh and a change', async () => {
      const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
      const { t, adlar } = sahne({
        udp_seviye: () => { throw 'zaman asimi'; },
        udp_bilgi: { type: 'udp_bilgi', hazir: true, anahtar: 'K', port: 5000 },
      });
      const birak = t.onSeviye(() => undefined);
      await t.setPeers([es('a')]);
      await vi.advanceTimersByTimeAsync(2000);
      expect(adlar().filter((a) => a === 'udp_seviye')).toHaveLength(5);
      expect(log).toHaveBeenCalledWith('>>> [udp] motor es seviyesi bildirmiyor (eski surum?); halkalar WebRTC kopyasindan.');
      await t.tazele();
      birak();
      t.onSeviye(() => undefined);
      await vi.advanceTimersByTimeAsync(100);
      expect(adlar().filter((a) => a === 'udp_seviye')).toHaveLength(6);
      log.mockRestore();
    });

    test('at most one level request is in flight', async () => {
      const { t, adlar } = sahne({ udp_seviye: () => new Promise(() => undefined) });
      t.onSeviye(() => undefined);
      await t.setPeers([es('a')]);
      await vi.advanceTimersByTimeAsync(1000);
      expect(adlar().filter((a) => a === 'udp_seviye')).toHaveLength(1);
    });
  });
});

describe('phone transport', () => {
  function telefon(yanitlar: Record<string, unknown>) {
    const istekler: Record<string, unknown>[] = [];
    const t = new PhoneUdpTransport({
      kabuk: async (komut, arg) => {
        expect(komut).toBe('mobil_ses');
        const istek = arg.istek as { type: string };
        istekler.push(istek);
        const y = yanitlar[istek.type];
        return typeof y === 'function' ? (y as () => unknown)() : (y ?? {});
      },
      bekle: async () => undefined,
      uyari: () => undefined,
    });
    return { t, istekler, turler: () => istekler.map((i) => i.type) };
  }
  beforeEach(() => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });
  afterEach(() => vi.restoreAllMocks());

  test('without the native core baslat returns false after one request and stops the core', async () => {
    const { t, turler } = telefon({ ses_baslat: { basladi: true, destek: false } });
    expect(await t.baslat()).toBe(false);
    expect(turler()).toEqual(['ses_baslat', 'ses_durdur']);
    expect(console.warn).toHaveBeenCalledWith('>>> [mobil-ses] bu cihazda yerel ses yolu yok (Android 8+ gerekir)');
  });

  test('baslat waits for a ready endpoint, keeps the status and dumps the core’s log', async () => {
    let deneme = 0;
    const { t, turler } = telefon({
      ses_baslat: { basladi: true, destek: true },
      udp_bilgi: () => ({ type: 'udp_bilgi', hazir: ++deneme >= 3, anahtar: 'K', port: 7000 }),
      ses_durum: { durum: { calisiyor: true, giris_ms: 4.25, cikis_ms: 8, hiz: 48000, hizli_yol: true } },
      ses_gunluk: { satirlar: ['satir 1'] },
    });
    expect(await t.baslat()).toBe(true);
    expect(turler()).toEqual(['ses_baslat', 'udp_bilgi', 'udp_bilgi', 'udp_bilgi', 'ses_durum', 'ses_gunluk']);
    expect(console.log).toHaveBeenCalledWith('>>> [mobil-ses] acik: 48000 Hz, giris 4.3 ms, cikis 8.0 ms, hizli yol true');
    expect(console.log).toHaveBeenCalledWith('>>> [mobil-ses]', 'satir 1');
    expect(t.ucGecikmesi).toEqual({ girisMs: 4.25, cikisMs: 8 });
    await t.kapat();
    expect(t.ucGecikmesi).toBeNull();
  });

  test('an endpoint that never gets ready: the core’s error, the log, then stop', async () => {
    const { t, turler } = telefon({
      ses_baslat: { basladi: true, destek: true },
      udp_bilgi: { type: 'udp_bilgi', hazir: false },
      ses_durum: { durum: { calisiyor: false, hata: '' } },
    });
    expect(await t.baslat()).toBe(false);
    expect(turler().filter((x) => x === 'udp_bilgi')).toHaveLength(25);
    expect(turler().slice(-3)).toEqual(['ses_durum', 'ses_gunluk', 'ses_durdur']);
    expect(console.warn).toHaveBeenCalledWith('>>> [mobil-ses] acilamadi:', 'UDP ucu hazir olmadi');
  });

  test('a "hata" reply fails the command with its text', async () => {
    const { t } = telefon({ ses_baslat: { type: 'hata', hata: '' } });
    expect(await t.baslat()).toBe(false);
    expect(console.warn).toHaveBeenCalledWith('>>> [mobil-ses] acilamadi:', 'mobil ses hatasi');
  });

  test('dropping every peer sends the empty list, dumps the log and stops the core', async () => {
    const { t, turler } = telefon({});
    await t.disconnectPeer();
    expect(turler()).toEqual(['udp_esler', 'udp_kip', 'udp_uyarlanir', 'ses_gunluk', 'ses_durdur']);
  });

  test.each<[string, string, boolean]>([
    ['mobile', 'Mozilla/5.0 (Linux; ANDROID 13)', true],
    ['mobile', 'Mozilla/5.0 (iPhone)', false],
    ['desktop', 'Android', false],
  ])('phone core on %s, %s: %s', (tur, ua, beklenen) => expect(mobilSesUygun(tur, ua)).toBe(beklenen));

  test.each<[string | null | Error, boolean]>([[null, true], ['false', false], ['true', true], [new Error('erisim yok'), true]])(
    'stored phone preference %s → %s',
    (deger, beklenen) => {
      expect(mobilSesTercihi(() => { if (deger instanceof Error) throw deger; return deger; })).toBe(beklenen);
    },
  );
});
