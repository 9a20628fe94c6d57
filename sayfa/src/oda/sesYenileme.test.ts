import { afterEach, expect, test, vi } from 'vitest';
import { testUygulamasi } from '../sahte/uygulama';
import { mikrofonuKapat, refreshAudio, yenileyici, type YenilemeOrtami, type YenilemeSecenekleri } from './sesYenileme';

afterEach(() => vi.restoreAllMocks());

// An engine path whose monitor refuses `ret` times before it starts; what the refresh did, in order.
function ortam(ret: number, motor = true) {
  const olanlar: string[] = [];
  let n = 0;
  const o: YenilemeOrtami = {
    motorKipi: () => motor,
    izlemeyiBaslat: async () => {
      olanlar.push('baslat');
      if (n++ < ret) throw new Error('aygıt meşgul');
    },
    grafiYenile: async () => {
      olanlar.push('graf');
      if (!motor && ret) throw new Error('izin yok');
    },
    yukselt: async () => (olanlar.push('yukselt'), true),
    izlemeyiDurdur: async () => void olanlar.push('durdur'),
    standardaGec: async () => void olanlar.push('standart'),
    standardKaydet: () => void olanlar.push('kaydet'),
    hata: (m) => void olanlar.push('hata: ' + m),
    bekle: async (ms) => void olanlar.push('bekle ' + ms),
    log: (...a) => void olanlar.push(String(a[0])),
  };
  return { o, olanlar };
}

test.each<[string, number, YenilemeSecenekleri, boolean, string[]]>([
  ['works at once', 0, { attempts: 3 }, true, ['baslat', 'graf', '>>> Ses yenilendi (deneme 1):', 'yukselt']],
  ['works at the third try, pausing 400 and 800 ms', 2, { attempts: 3 }, true,
    ['baslat', 'bekle 400', 'baslat', 'bekle 800', 'baslat', 'graf', '>>> Ses yenilendi (deneme 3):', 'yukselt']],
  ['fails for good: the browser path is stored', 9, { attempts: 3 }, false,
    ['baslat', 'bekle 400', 'baslat', 'bekle 800', 'baslat', '>>> Ses yenilenemedi:', 'kaydet', 'durdur', 'standart', 'hata: Ses Motoru açılamadı, standart moda dönüldü. aygıt meşgul']],
  ['fails in this channel only', 9, { attempts: 5, gecici: true }, false,
    ['baslat', 'bekle 400', 'baslat', 'bekle 800', 'baslat', 'bekle 1600', 'baslat', 'bekle 3200', 'baslat', '>>> Ses yenilenemedi:', 'durdur', 'standart',
      'hata: Ses Motoru açılamadı, bu kanalda standart ses kullanılıyor. aygıt meşgul']],
  ['fails silently, at least one try', 9, { attempts: 0, silent: true }, false, ['baslat', '>>> Ses yenilenemedi:', 'kaydet', 'durdur', 'standart']],
])('engine path: %s', async (_, ret, s, sonuc, beklenen) => {
  const { o, olanlar } = ortam(ret);
  expect(await refreshAudio(o, s)).toBe(sonuc);
  expect(olanlar).toEqual(beklenen);
});

test.each<[number, YenilemeSecenekleri, string[]]>([
  [0, {}, ['graf']],
  [1, {}, ['graf', '>>> [ses] yenileme basarisiz:', 'hata: Mikrofon açılamadı: izin yok']],
  [1, { silent: true }, ['graf', '>>> [ses] yenileme basarisiz:']],
])('browser path, %i failures %j', async (ret, s, beklenen) => {
  const { o, olanlar } = ortam(ret, false);
  await refreshAudio(o, s);
  expect(olanlar).toEqual(beklenen);
});

test('requests made during a run become one more run, with the last options', async () => {
  const bitir: (() => void)[] = [];
  const calisanlar: YenilemeSecenekleri[] = [];
  const f = yenileyici(async (s) => {
    calisanlar.push(s);
    await new Promise<void>((ok) => bitir.push(ok));
    return true;
  });
  const ilk = f({ attempts: 1 });
  const ikinci = f({ attempts: 2 });
  const ucuncu = f({ attempts: 3 });
  expect(ikinci).toBe(ucuncu);
  bitir.shift()!();
  await ilk;
  await vi.waitFor(() => expect(bitir).toHaveLength(1));
  bitir.shift()!();
  expect(await ucuncu).toBe(true);
  expect(calisanlar).toEqual([{ attempts: 1 }, { attempts: 3 }]);
  // idle again: the next request runs at once
  const son = f({});
  bitir.shift()!();
  await son;
  expect(calisanlar).toHaveLength(3);
});

test.each([true, false])('closing the microphone gate with the monitor running: %s', async (calisiyor) => {
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  const u = testUygulamasi({ senaryo: { monitor_stats: { type: 'monitor_stats', stats: { running: calisiyor } }, stop_monitor: { type: 'monitor_stopped' } } });
  await u.motor.connect(7849);
  await mikrofonuKapat(u);
  expect(u.sahneMotoru.gelenler.map((k) => k.type)).toEqual(calisiyor ? ['monitor_stats', 'stop_monitor'] : ['monitor_stats']);
  expect(log).toHaveBeenCalledWith('>>> [ses] mikrofon kapatildi (kanal/arama yok).');
});

test('a gate opened again while closing keeps its monitor', async () => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  const u = testUygulamasi({ senaryo: { monitor_stats: { type: 'monitor_stats', stats: { running: true } }, stop_monitor: { type: 'monitor_stopped' } } });
  await u.motor.connect(7849);
  await mikrofonuKapat(u, () => false);
  expect(u.sahneMotoru.gelenler.map((k) => k.type)).toEqual(['monitor_stats']);
});

test('a room left during the tries stops them without a fallback', async () => {
  const { o, olanlar } = ortam(9);
  let odada = true;
  o.bekle = async (ms) => {
    olanlar.push('bekle ' + ms);
    odada = false;
  };
  expect(await refreshAudio(o, { attempts: 5, gecici: true, surmeli: () => odada })).toBe(false);
  expect(olanlar).toEqual(['baslat', 'bekle 400']);
});
