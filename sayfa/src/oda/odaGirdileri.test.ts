import { describe, expect, it } from 'vitest';
import { gecikmeGuncelle, odaGidisDonusu, odaKapisi, sahneModuAdimi, sahneYonu, VARSAYILAN_GECIKME, type SahneModuIzi } from './odaGirdileri';
import { gecikmeRakamlari, grafiIzle, odaGrafAyarlari, odaKapisiAl } from './sesOturumu';
import { bellekDeposu } from '../ortak/depo';
import { EFEKT_OLAYI } from '../ses/efektZinciri';

describe('odaKapisi', () => {
  const acik = { enabled: true, threshold: -60 };
  const kapali = { enabled: false, threshold: -60 };
  it.each([
    ['phone browser, stored gate off', 'web', true, false, kapali, { enabled: true, threshold: -48 }, true],
    ['phone browser, stored gate on keeps its threshold', 'web', true, false, acik, acik, true],
    ['phone browser on the stage', 'web', true, true, kapali, kapali, false],
    ['desktop browser', 'web', false, false, kapali, kapali, null],
    ['desktop shell', 'desktop', false, false, acik, acik, null],
    ['phone app', 'mobile', true, false, kapali, kapali, null],
  ] as const)('%s', (_, host, telefon, sahnede, kayitli, kapi, gurultuZorla) => {
    expect(odaKapisi({ host, telefon, sahnede }, kayitli)).toEqual({ kapi, gurultuZorla });
  });
});

describe('odaGidisDonusu', () => {
  it.each([
    ['the WebRTC connection first, rounded', 23.6, [{ kimlik: 'a', rtt_ms: 80 }], 24],
    ['a WebRTC round trip of 0 counts', 0, [{ kimlik: 'a', rtt_ms: 80 }], 0],
    ['without WebRTC: the first UDP peer that has one', null, [{ kimlik: 'a' }, { kimlik: 'b', rtt_ms: 0 }, { kimlik: 'c', rtt_ms: 31.4 }], 31],
    ['nothing measured', null, [{ kimlik: 'a', rtt_ms: 'x' }], null],
    ['a broken WebRTC figure falls back to UDP', Number.NaN, [{ kimlik: 'a', rtt_ms: 12 }], 12],
  ] as const)('%s', (_, webrtc, udp, beklenen) => {
    expect(odaGidisDonusu(webrtc, udp)).toBe(beklenen);
  });

  it('the session keeps the figures from each report and tells its listeners', () => {
    const gorulen: number[] = [];
    const birak = gecikmeRakamlari.dinle((g) => gorulen.push(g.roundTrip));
    const once = gecikmeRakamlari.oku();
    gecikmeRakamlari.olcum(once.roundTrip + 20);
    gecikmeRakamlari.olcum(Number.NaN);
    birak();
    gecikmeRakamlari.olcum(5);
    expect(gorulen).toEqual([once.roundTrip + 20]);
    expect(gecikmeRakamlari.oku()).toMatchObject({ roundTrip: 5, local: 3, remote: 3, jitter: 10 });
  });
});

describe('gecikmeGuncelle', () => {
  it('starts from the defaults', () => {
    expect(VARSAYILAN_GECIKME).toEqual({ local: 12, remote: 28, roundTrip: 40, jitter: 3, packetLoss: 0.05, connectionType: 'p2p' });
  });
  it.each([
    ['first measurement against the default 40', 45, 45, 23, 3],
    ['odd r rounds half up', 41, 41, 21, 1],
    ['same as before: jitter at least 1', 40, 40, 20, 1],
    ['a big jump: jitter at most 10', 300, 300, 150, 10],
  ])('%s', (_, r, roundTrip, yarim, jitter) => {
    expect(gecikmeGuncelle(VARSAYILAN_GECIKME, r)).toEqual({ ...VARSAYILAN_GECIKME, roundTrip, local: yarim, remote: yarim, jitter });
  });
  it('follows the previous measurement, not the default', () => {
    const a = gecikmeGuncelle(VARSAYILAN_GECIKME, 100);
    expect(gecikmeGuncelle(a, 110).jitter).toBe(5);
  });
  it.each([NaN, -1, Infinity])('ignores %s', (r) => {
    expect(gecikmeGuncelle(VARSAYILAN_GECIKME, r)).toBe(VARSAYILAN_GECIKME);
  });
});

describe('sahneModuAdimi', () => {
  const bos: SahneModuIzi = { acik: false, acilanlar: new Set() };
  it('opens once per concert and closes when the connection is lost', () => {
    const adimlar: [string | null, string | null, 'ac' | 'kapat' | null][] = [
      ['konser1', null, null],
      ['konser1', 'baska', null],
      ['konser1', 'konser1', 'ac'],
      ['konser1', 'konser1', null],
      ['konser1', null, 'kapat'],
      ['konser1', 'konser1', null],
      [null, 'konser1', null],
      ['konser2', 'konser2', 'ac'],
    ];
    let iz = bos;
    for (const [izlenenKonserOdasi, bagliOda, eylem] of adimlar) {
      const s = sahneModuAdimi(iz, { izlenenKonserOdasi, bagliOda });
      expect([izlenenKonserOdasi, bagliOda, s.eylem]).toEqual([izlenenKonserOdasi, bagliOda, eylem]);
      iz = s.iz;
    }
    expect([...iz.acilanlar]).toEqual(['konser1', 'konser2']);
  });
  it.each([
    ['ac', null, 'yatay'],
    ['ac', 'dikey', 'yatay'],
    ['kapat', 'dikey', 'dikey'],
    ['kapat', null, 'serbest'],
  ] as const)('orientation on %s with %s stored', (eylem, kayitli, y) => {
    expect(sahneYonu(eylem, kayitli)).toBe(y);
  });
});

describe('odaKapisiAl', () => {
  it('reads the stored gate from the effect table and forces it on for a phone in the browser', () => {
    const depo = bellekDeposu({ quvana_efekt_v1: JSON.stringify({ gate_acik: true, gate_esik_db: -40 }) });
    const masaustu = { userAgent: 'Mozilla/5.0 (X11; Linux x86_64)', maxTouchPoints: 0 };
    const telefon = { userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8)', maxTouchPoints: 5 };
    expect(odaKapisiAl(depo, masaustu)).toEqual({ kapi: { enabled: true, threshold: -40 }, gurultuZorla: null });
    expect(odaKapisiAl(bellekDeposu(), telefon)).toEqual({ kapi: { enabled: true, threshold: -48 }, gurultuZorla: true });
  });

  it('carries the attenuation kept with the older gate, clamped to 0..1', () => {
    const kapi = (reduction: unknown) =>
      odaKapisiAl(bellekDeposu({ quvana_noisegate_settings: JSON.stringify({ reduction }) }), { userAgent: 'X11', maxTouchPoints: 0 }).kapi.reduction;
    expect([kapi(0.3), kapi(4), kapi('0.3')]).toEqual([0.3, 1, undefined]);
  });
});

describe('odaGrafAyarlari', () => {
  const masaustu = { userAgent: 'Mozilla/5.0 (X11; Linux x86_64)', maxTouchPoints: 0 };
  const telefon = { userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8)', maxTouchPoints: 5 };

  it('starts the graph with the stored input channel, gain, compressor, echo and noise choices', () => {
    const kayitli = bellekDeposu({
      quvana_input_mode: 'mono-right', quvana_mic_gain: '9', quvana_compressor_enabled: 'true',
      quvana_echo_cancel: 'false', quvana_noise_reduction: 'true',
      quvana_efekt_v1: JSON.stringify({ dly_acik: true, dly_ms: 250, rev_acik: true }),
    });
    const a = odaGrafAyarlari(kayitli, masaustu);
    expect(a.baslangic).toMatchObject({ channelMode: 'mono-right', micGain: 4, compressor: true, capture: { echoCancellation: false, noiseSuppression: true } });
    expect([a.delay.enabled, a.delay.time, a.reverb.enabled]).toEqual([true, 0.25, true]);
    // nothing stored: stereo, unity gain, echo cancellation on, noise suppression off
    expect(odaGrafAyarlari(bellekDeposu(), masaustu).baslangic).toMatchObject({
      channelMode: 'stereo', micGain: 1, compressor: false, capture: { echoCancellation: true, noiseSuppression: false },
    });
    // a phone in the browser suppresses noise whatever is stored
    expect(odaGrafAyarlari(bellekDeposu({ quvana_noise_reduction: 'false' }), telefon).baslangic.capture.noiseSuppression).toBe(true);
  });

  it('hands each setting written while in the room to the graph', () => {
    const g = globalThis as { window?: EventTarget };
    const onceki = g.window;
    const pencere = new EventTarget();
    g.window = pencere;
    try {
        const cagrilar: [string, unknown][] = [];
      const kaydet = (ad: string) => (...a: unknown[]) => void cagrilar.push([ad, a.length > 1 ? a : a[0]]);
      const graf = {
        setNoiseGate: kaydet('kapi'), setDelay: kaydet('delay'), setReverb: kaydet('reverb'), setChannelMode: kaydet('kanal'),
        setMicGain: kaydet('kazanc'), setCompressor: kaydet('komp'),
        setCaptureProcessing: (...a: unknown[]) => (cagrilar.push(['yakalama', a]), Promise.resolve()),
      };
      const depo = bellekDeposu();
      const birak = grafiIzle(graf, depo);
      expect(cagrilar.map(([ad]) => ad)).toEqual(['kapi', 'delay', 'reverb']);
      cagrilar.length = 0;
      depo.yaz('quvana_input_mode', 'mono-left');
      depo.yaz('quvana_mic_gain', '2');
      depo.yaz('quvana_compressor_enabled', 'true');
      depo.yaz('quvana_noise_reduction', 'true');
      depo.yaz('quvana_baska', '1');
      expect(cagrilar).toEqual([['kanal', 'mono-left'], ['kazanc', 2], ['komp', true], ['yakalama', [true, true]]]);
      cagrilar.length = 0;
      pencere.dispatchEvent(new Event(EFEKT_OLAYI));
      expect(cagrilar.map(([ad]) => ad)).toEqual(['kapi', 'delay', 'reverb']);
      birak();
      cagrilar.length = 0;
      depo.yaz('quvana_mic_gain', '3');
      pencere.dispatchEvent(new Event(EFEKT_OLAYI));
      expect(cagrilar).toEqual([]);
    } finally {
      g.window = onceki;
    }
  });
});
