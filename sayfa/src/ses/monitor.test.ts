// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import {
  arkaOku,
  cokluKanalDuzelt,
  gecikmeSonucu,
  gecikmeyiBol,
  hizKabulEdilmedi,
  hizYazi,
  kayitliAyarlaBaslat,
  kayitliMonitorAyari,
  MonitorDenetimi,
  monitorKomutu,
  olcumAnahtari,
  olculenGecikmeOku,
  olculenGecikmeYaz,
  surucuHatasiAciklama,
  type MonitorIstatistigi,
} from './monitor';

describe('stored preferences', () => {
  test.each([
    [null, 'genel'],
    ['genel', 'genel'],
    ['wasapi_exclusive', 'wasapi_shared'],
    ['wasapi_shared', 'wasapi_shared'],
    ['connect', 'connect'],
    ['asio', 'asio'],
    ['baska', 'genel'],
  ])('backend %j reads as %s', (kayit, beklenen) => {
    expect(arkaOku(bellekDeposu(kayit === null ? {} : { quvana_audio_backend: kayit }))).toBe(beklenen);
  });

  test('nothing stored: the engine’s own path on the default devices, hearing oneself off', () => {
    expect(monitorKomutu(kayitliMonitorAyari(bellekDeposu()), {}, bellekDeposu())).toEqual({
      type: 'start_monitor',
      backend: 'genel',
      input_id: '',
      output_id: '',
      buffer_frames: 0,
      sample_rate: 0,
      monitor_gain: 0,
      input_left: 0,
      input_right: 1,
      output_left: 0,
      output_right: 1,
      input_mix: [],
      gurultu: false,
      kucuk_dilim: true,
      ozel_kip: false,
      ozel_giris_kapali: false,
      ks: false,
    });
  });

  test('every stored choice reaches its field', () => {
    const depo = bellekDeposu({
      quvana_audio_backend: 'asio',
      quvana_audio_input_id: 'Kart',
      quvana_audio_output_id: 'Baska',
      quvana_audio_buffer: '128',
      quvana_asio_sample_rate: '96000',
      quvana_monitor_settings: JSON.stringify({ enabled: true, volume: 7 }),
      quvana_audio_routing: JSON.stringify({ inLeft: 2, inRight: 3, outLeft: 4, outRight: 'x' }),
      quvana_noise_reduction: 'true',
      quvana_wasapi_kucuk_dilim: 'false',
      quvana_coklu_kanal: JSON.stringify({ acik: true, girisler: [{ ad: 'Bas', giris: 2.4, pan: -3, seviye: 1.5 }] }),
    });
    expect(monitorKomutu(kayitliMonitorAyari(depo), { ozel: true, girisKapali: true }, depo)).toEqual({
      type: 'start_monitor',
      backend: 'asio',
      input_id: 'Kart',
      output_id: 'Kart',
      buffer_frames: 128,
      sample_rate: 96000,
      monitor_gain: 4,
      input_left: 2,
      input_right: 3,
      output_left: 4,
      output_right: 1,
      input_mix: [{ channel: 2, pan: -1, gain: 1.5 }],
      gurultu: true,
      kucuk_dilim: false,
      ozel_kip: true,
      ozel_giris_kapali: true,
      ks: false,
    });
    // the mix goes only with the asio path, the rate too; an unknown buffer reads as 0
    depo.yaz('quvana_audio_backend', 'genel');
    depo.yaz('quvana_wasapi_input_id', 'hw:1');
    depo.yaz('quvana_audio_buffer', '100');
    const k = monitorKomutu(kayitliMonitorAyari(depo), { kucukDilimKapali: true }, depo);
    expect(k).toMatchObject({ input_id: 'hw:1', output_id: '', input_mix: [], sample_rate: 0, buffer_frames: 0 });
  });

  test('the multi-input mix is trimmed and filled in', () => {
    expect(cokluKanalDuzelt(null)).toEqual({
      acik: false,
      girisler: [
        { ad: 'Vokal', giris: 0, pan: 0, seviye: 1 },
        { ad: 'Gitar', giris: 1, pan: 0, seviye: 1 },
      ],
    });
    const d = cokluKanalDuzelt({ acik: true, girisler: [{ ad: '  ' }, 5, { ad: 'x'.repeat(30), giris: 99, seviye: 9 }] });
    expect(d.acik).toBe(true);
    expect(d.girisler).toEqual([
      { ad: 'Giriş 1', giris: 0, pan: 0, seviye: 1 },
      { ad: 'x'.repeat(24), giris: 63, pan: 0, seviye: 2 },
    ]);
    expect(cokluKanalDuzelt({ acik: true, girisler: Array(20).fill({}) }).girisler).toHaveLength(16);
  });
});

describe('texts', () => {
  test.each([
    ['Cihaz mesgul', 'Cihazı şu an başka bir uygulama kullanıyor olabilir; o uygulama kapanınca yeniden dene.'],
    ['AYGIT MEŞGUL', 'Cihazı şu an başka bir uygulama kullanıyor olabilir; o uygulama kapanınca yeniden dene.'],
    ['surucu bulunamadi', 'Bu cihaz doğrudan sürücüyle açılamıyor (sürücüsü desteklemiyor).'],
    ['akis durdu', 'Ses akışı kesildi (cihaz çıkarılmış olabilir); yeniden açıldı.'],
    ['baska', 'Bu cihazda açılamadı; normal yolla çalışıyor.'],
  ])('driver error %j', (hata, metin) => expect(surucuHatasiAciklama(hata)).toBe(metin));

  test.each([
    [{ durum: 'suruyor' }, null, 'hata', 'Ölçüm tamamlanmadı. Ses motoru açık mı?'],
    [{ durum: 'bitti', duyulan: 0, ms: 10 }, null, 'hata', 'Tık girişte duyulmadı.'],
    [
      { durum: 'bitti', duyulan: 2, tur: 8, ms: 10, yayilim_ms: 1 },
      null,
      'uyari',
      'Ölçüm tutarsız: 8 tıktan 2 tanesi duyuldu, sonuçlar 1,0 ms oynuyor.',
    ],
    [{ durum: 'bitti', duyulan: 8, tur: 8, ms: 12.34, yayilim_ms: 0.5 }, null, 'gecerli', 'Gerçek gidiş-dönüş 12,3 ms.'],
    [
      { durum: 'bitti', duyulan: 8, tur: 8, ms: 15, yayilim_ms: 0.5 },
      10,
      'gecerli',
      "Gerçek gidiş-dönüş 15,0 ms. Ayardan hesaplanan 10,0 ms'ydi; sürücü ve donanım 5,0 ms daha ekliyor.",
    ],
    [
      { durum: 'bitti', duyulan: 8, tur: 8, ms: 8, yayilim_ms: 0.5 },
      10,
      'gecerli',
      "Ayardan hesaplanan 10,0 ms'ydi; gerçek değer 2,0 ms daha düşük.",
    ],
    [{ durum: 'bitti', duyulan: 8, tur: 8, ms: 10.4, yayilim_ms: 0.5 }, 10, 'gecerli', 'Ayardan hesaplananla uyuşuyor.'],
  ])('latency %j against %j', (o, h, tur, parca) => {
    const y = gecikmeSonucu(o, h);
    expect(y.tur).toBe(tur);
    expect(y.metin).toContain(parca);
  });

  test('a measurement is read back only for its own key and within 0..1000 ms', () => {
    const depo = bellekDeposu();
    const a = olcumAnahtari('genel', 'default', 'default', 256, 48000, false);
    expect(a).toBe('genel|default|default|256|48000|paylasimli');
    olculenGecikmeYaz(depo, a, 12.5);
    expect(olculenGecikmeOku(depo, a)).toBe(12.5);
    expect(olculenGecikmeOku(depo, a + 'x')).toBeNull();
    olculenGecikmeYaz(depo, a, 2000);
    expect(olculenGecikmeOku(depo, a)).toBeNull();
    expect(gecikmeyiBol(20, 3, 1)).toEqual({ giris: 15, cikis: 5 });
    expect(gecikmeyiBol(20, null, 0)).toEqual({ giris: 10, cikis: 10 });
  });

  test('rates in kHz with a decimal comma', () => {
    expect(hizYazi(44100)).toBe('44,1 kHz');
    expect(hizYazi(48000)).toBe('48 kHz');
    expect(hizKabulEdilmedi(96000, 48000)).toBe('Sürücü 96 kHz hızını kabul etmedi; kart 48 kHz ile çalışıyor.');
  });
});

describe('start and watchers', () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  // A scripted engine: each start answers with `basla(komut)`, statistics from the queue.
  function motorYap(basla: (k: Record<string, unknown>) => MonitorIstatistigi | string) {
    const baslatmalar: Record<string, unknown>[] = [];
    const istatistikler: MonitorIstatistigi[] = [];
    return {
      baslatmalar,
      istatistikler,
      startMonitor: vi.fn(async (k: Record<string, unknown>) => {
        baslatmalar.push(k);
        const s = basla(k);
        return typeof s === 'string' ? { type: 'monitor_error', error: s } : { type: 'monitor_started', stats: s };
      }),
      stopMonitor: vi.fn(async () => ({ type: 'monitor_stopped' })),
      monitorStats: vi.fn(async () => ({ type: 'monitor_stats', stats: istatistikler.shift() ?? { running: false } })),
      listAudioDevices: vi.fn(async () => ({ type: 'audio_devices', devices: [{ id: 'default' }, { id: 'hw:1' }] })),
    };
  }

  const sessiz = () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
  };

  test('a refused start throws the engine’s text, or the default text', async () => {
    const m = motorYap((k) => (k.backend === 'asio' ? 'ASIO yok' : ''));
    const d = new MonitorDenetimi(m as never, bellekDeposu());
    await expect(d.startMonitor({ backend: 'asio' })).rejects.toBe('ASIO yok');
    await expect(d.startMonitor({ backend: 'genel' })).rejects.toBe('Izleme baslatilamadi');
  });

  test('an exclusive mode that crackles three times ends in shared mode for that pair', async () => {
    vi.useFakeTimers();
    sessiz();
    const depo = bellekDeposu({ quvana_audio_backend: 'wasapi_shared', quvana_wasapi_ozel: 'true' });
    const m = motorYap((k) => ({ running: true, ozel: k.ozel_kip === true }));
    const olaylar: unknown[] = [];
    window.addEventListener('quvana-ozel-kip-basamak', (e) => olaylar.push((e as CustomEvent).detail));
    const d = new MonitorDenetimi(m as never, depo);
    await d.startMonitor({ backend: 'wasapi_shared', input_id: 'a', output_id: 'b' });
    for (let tur = 0; tur < 3; tur++) {
      m.istatistikler.push({ running: true, ozel: true, underruns: 0 }, { running: true, ozel: true, underruns: 4 });
      await vi.advanceTimersByTimeAsync(8600);
    }
    expect(JSON.parse(depo.oku('quvana_wasapi_ozel_durum')!)).toEqual({ 'a|b': 3 });
    expect(olaylar).toEqual([{ basamak: 1 }, { basamak: 2 }, { basamak: 3 }]);
    expect(m.baslatmalar.map((k) => [k.ozel_kip, k.ozel_giris_kapali, k.buffer_frames])).toEqual([
      [true, false, 240],
      [true, false, 480],
      [true, true, 240],
      [false, false, 0],
    ]);
    // the next start goes straight to shared mode, and the small-slice watcher takes over
    await d.startMonitor({ backend: 'wasapi_shared', input_id: 'a', output_id: 'b' });
    expect(m.baslatmalar.at(-1)).toMatchObject({ ozel_kip: false, kucuk_dilim: true });
  });

  test('the small slice is marked off only when both snapshots show a running shared stream', async () => {
    vi.useFakeTimers();
    sessiz();
    const depo = bellekDeposu();
    const m = motorYap(() => ({ running: true }));
    const d = new MonitorDenetimi(m as never, depo);
    await d.startMonitor({ backend: 'wasapi_shared' });
    m.istatistikler.push({ running: true, underruns: 0 }, { running: false, underruns: 9 });
    await vi.advanceTimersByTimeAsync(9000);
    expect(depo.oku('quvana_kucuk_dilim_kapali')).toBeNull();
    await d.startMonitor({ backend: 'wasapi_shared' });
    m.istatistikler.push({ running: true, underruns: 0, giris_kesinti: 1 }, { running: true, underruns: 2, giris_kesinti: 3 });
    await vi.advanceTimersByTimeAsync(9000);
    expect(JSON.parse(depo.oku('quvana_kucuk_dilim_kapali')!)).toEqual({ '|': true });
    expect(m.baslatmalar.at(-1)).toMatchObject({ kucuk_dilim: false });
    expect(console.warn).toHaveBeenCalledWith(
      '>>> [motor] kucuk dilimde cizirti (bosalma 2, giris kesintisi 2); bu cihazda kapatiliyor',
    );
  });

  test('a start while a watcher sleeps ends that watcher without a restart', async () => {
    vi.useFakeTimers();
    sessiz();
    const m = motorYap(() => ({ running: true }));
    const d = new MonitorDenetimi(m as never, bellekDeposu());
    await d.startMonitor({ backend: 'wasapi_shared' });
    await vi.advanceTimersByTimeAsync(1000);
    await d.startMonitor({ backend: 'genel' });
    await d.stopMonitor();
    m.istatistikler.push({ running: true, underruns: 0 }, { running: true, underruns: 50 });
    await vi.advanceTimersByTimeAsync(20000);
    expect(m.monitorStats).not.toHaveBeenCalled();
    expect(m.baslatmalar).toHaveLength(2);
  });

  test('a direct-driver start that the engine does not honour is remembered as "motor eski"', async () => {
    const depo = bellekDeposu({ quvana_ks_yolu: 'true' });
    const m = motorYap(() => ({ running: true, ks: false }));
    const d = new MonitorDenetimi(m as never, depo);
    await d.startMonitor({ backend: 'wasapi_shared', sample_rate: 44100 });
    expect(d.sonKsHatasi).toBe('motor eski');
    expect(m.baslatmalar[0]).toMatchObject({ ks: true, buffer_frames: 132 });
  });

  test('stored devices the path no longer lists fall back to the default', async () => {
    sessiz();
    const depo = bellekDeposu({ quvana_wasapi_input_id: 'gitti', quvana_wasapi_output_id: 'hw:1' });
    const m = motorYap(() => ({ running: true }));
    await kayitliAyarlaBaslat(m as never, depo);
    expect(m.baslatmalar[0]).toMatchObject({ backend: 'genel', input_id: '', output_id: 'hw:1' });
    expect(depo.oku('quvana_wasapi_input_id')).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('>>> [ses] kayitli giris cihazi bu surucude yok: "gitti" — varsayilana donuluyor');
  });
});
