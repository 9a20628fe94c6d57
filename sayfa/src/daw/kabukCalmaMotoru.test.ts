import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { klip } from './deneme';
import { KabukCalmaMotoru } from './kabukCalmaMotoru';
import { KabukDawIstemcisi } from './kabukDaw';
import type { Proje } from './model';

const VST3 = 'VST3 eklentileri yalnizca Windows surumunde destekleniyor.';

const proje = (alanlar: Partial<Proje> = {}): Proje => ({
  ad: 'P',
  bpm: 120,
  vurusSayisi: 4,
  izler: [{ id: 'a', ad: 'A', kazanc: 1, sessiz: false, yalniz: false, renk: '#fff' }],
  klipler: [klip('k1', { izId: 'a', kaynakId: 's1', baslangic: 0, uzunluk: 2 }), klip('k2', { izId: 'a', kaynakId: 's2', baslangic: 2, uzunluk: 1 })],
  ...alanlar,
});

const tampon = (n = 8) => ({ numberOfChannels: 1, sampleRate: 48000, duration: n / 48000, getChannelData: () => new Float32Array(n) }) as unknown as AudioBuffer;

// A shell whose answers the test scripts per command; every call is kept.
function kur(cevap: (komut: string, arg: unknown) => unknown = () => null) {
  const giden: [string, unknown][] = [];
  const cagir = vi.fn(async (komut: string, arg?: unknown) => {
    giden.push([komut, arg]);
    return cevap(komut, arg);
  });
  let tik: (() => void) | null = null;
  let saat = 0;
  const motor = new KabukCalmaMotoru(new KabukDawIstemcisi(cagir), {
    zamanlayici: (is) => {
      tik = is;
      return () => (tik = null);
    },
    simdi: () => saat,
  });
  motor.sesler.set('s1', tampon());
  motor.sesler.set('s2', tampon());
  const hatalar: string[] = [];
  motor.onHata = (m) => hatalar.push(m);
  const adlar = () => giden.map(([k]) => k);
  return {
    motor,
    giden,
    adlar,
    hatalar,
    tikla: async () => {
      tik?.();
      await new Promise((ok) => setTimeout(ok, 0));
    },
    zamanlayiciVar: () => tik !== null,
    ilerle: (ms: number) => (saat += ms),
  };
}

beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => undefined));
afterEach(() => vi.restoreAllMocks());

test('on this platform play reports the failed uploads, then fails and stays stopped', async () => {
  const x = kur(() => {
    throw VST3;
  });
  await expect(x.motor.basla(proje(), 0)).rejects.toBe(VST3);
  expect(x.hatalar).toEqual(['2 sesin motora aktarılamadı; o klipler sessiz çalacak.']);
  expect(x.motor.calisiyor()).toBe(false);
  expect(x.zamanlayiciVar()).toBe(false);
  expect(x.adlar()).toEqual(['daw_kaynak_yukle', 'daw_kaynak_yukle', 'daw_proje']);
});

describe('a run on a working engine', () => {
  let durum: Record<string, unknown>;
  let x: ReturnType<typeof kur>;
  beforeEach(async () => {
    durum = { konum: 0, tepe: 0.5, kanallar: [['a', 0.25]], zincir_blogu: 0 };
    x = kur((k) => (k === 'daw_durum' ? durum : null));
    await x.motor.basla(proje(), 0.5);
  });

  test('uploads the sources once, pushes project, level and play, then polls', async () => {
    expect(x.adlar()).toEqual(['daw_kaynak_yukle', 'daw_kaynak_yukle', 'daw_proje', 'daw_seviye', 'daw_cal']);
    expect(x.giden[4][1]).toEqual({ konum: 24000, dongu: null, ornekleme: 48000 });
    const konumlar: number[] = [];
    x.motor.onKonum = (t) => konumlar.push(t);
    durum.konum = 96000;
    await x.tikla();
    expect(konumlar).toEqual([2]);
    expect([x.motor.anaTepe(), x.motor.kanalTepesi('a'), x.motor.kanalTepesi('b')]).toEqual([0.5, 0.25, 0]);
    x.motor.durdur();
    expect(x.adlar().at(-1)).toBe('daw_dur');
    expect([x.motor.anaTepe(), x.motor.kanalTepesi('a')]).toEqual([0, 0]);
    await x.motor.basla(proje());
    expect(x.adlar().filter((k) => k === 'daw_kaynak_yukle')).toHaveLength(2);
  });

  test('reaching the end stops at the end and says so', async () => {
    const bitti = vi.fn();
    x.motor.onBitti = bitti;
    durum.konum = 3.2 * 48000;
    await x.tikla();
    expect(bitti).toHaveBeenCalledOnce();
    expect(x.motor.konum()).toBe(3);
    expect(x.motor.calisiyor()).toBe(false);
    expect(x.adlar().at(-1)).toBe('daw_dur');
  });

  test('the chain warning waits 2 s with an active effect and comes once per run', async () => {
    x.motor.projeGuncelle(proje({ izler: [{ ...proje().izler[0], eklentiler: [{ id: 'e1', uid: 'U', ad: 'E', yol: '/e' }] }] }));
    await x.tikla();
    x.ilerle(1999);
    await x.tikla();
    expect(x.hatalar).toEqual([]);
    x.ilerle(1);
    await x.tikla();
    await x.tikla();
    expect(x.hatalar).toEqual(['Ses eklenti zincirinden geçmiyor. Eklentiler açılmamış olabilir.']);
    await x.motor.basla(x.motor.proje);
    durum.zincir_hatasi = 'e1 coktu';
    await x.tikla();
    expect(x.hatalar.at(-1)).toBe('Eklenti zinciri çalışmıyor: e1 coktu');
  });

  test('seek and loop go to the engine while playing; seeking while stopped sends nothing', async () => {
    x.motor.konumAyarla(1);
    x.motor.donguAyarla({ bas: 1, son: 2 });
    await x.tikla();
    expect(x.giden.filter(([k]) => k === 'daw_konum' || k === 'daw_cal').slice(1)).toEqual([
      ['daw_konum', { konum: 48000 }],
      ['daw_cal', { konum: 48000, dongu: { bas: 48000, son: 96000 }, ornekleme: 48000 }],
    ]);
    x.motor.durdur();
    const n = x.giden.length;
    x.motor.konumAyarla(2);
    expect(x.giden.length).toBe(n);
    expect(x.motor.konum()).toBe(2);
  });
});

test('a start waits for the stop request still on its way', async () => {
  let birak = () => {};
  const x = kur((k) => (k === 'daw_dur' ? new Promise<void>((ok) => (birak = ok)) : null));
  await x.motor.basla(proje(), 0);
  x.motor.durdur();
  const baslama = x.motor.basla(proje(), 0);
  await new Promise((ok) => setTimeout(ok, 0));
  expect(x.adlar().at(-1)).toBe('daw_dur');
  birak();
  await baslama;
  expect(x.adlar().slice(-3)).toEqual(['daw_proje', 'daw_seviye', 'daw_cal']);
});

test('each edit pushes the whole project; pruning only when a source stopped being used', async () => {
  const x = kur();
  await x.motor.basla(proje(), 0);
  x.motor.durdur();
  x.motor.projeGuncelle(proje({ ad: 'bir' }));
  x.motor.projeGuncelle(proje({ ad: 'iki', klipler: proje().klipler.slice(0, 1) }));
  await new Promise((ok) => setTimeout(ok, 0));
  expect(x.giden.slice(6).map(([k]) => k)).toEqual(['daw_proje', 'daw_proje', 'daw_kaynak_budama']);
  expect(x.giden.at(-1)![1]).toEqual({ yasayanlar: ['s1'] });
});

test('monitoring sends project and level first; closing turns monitoring and MIDI input off', async () => {
  const x = kur((k) => (k === 'daw_izle' ? 'motor|default|' : null));
  await expect(x.motor.izle([['a', 'stereo']], 'Mikrofon')).resolves.toBe('motor|default|');
  expect(x.adlar()).toEqual(['daw_proje', 'daw_seviye', 'daw_izle']);
  await x.motor.izle([], '');
  expect(x.adlar().slice(3)).toEqual(['daw_izle']);
  x.motor.kapat();
  expect(x.giden.slice(-2)).toEqual([
    ['daw_izle', { kanallar: [], cihaz: '', ornekleme: 48000 }],
    ['daw_midi_giris', { cihaz: null, kanal: null, ornekleme: 48000 }],
  ]);
});

test('captured notes come back in seconds; an empty note lasts one sample', async () => {
  const x = kur((k) => (k === 'daw_midi_kayit' ? [{ bas: 48000, bit: 48000, perde: 60, hiz: 100 }, { bas: 0, bit: 24000, perde: 62, hiz: 90 }] : null));
  expect(await x.motor.midiKayit(false)).toEqual([
    { bas: 1, sure: 1 / 48000, perde: 60, hiz: 100 },
    { bas: 0, sure: 0.5, perde: 62, hiz: 90 },
  ]);
});

test('the native mixdown drops the quiet tail but keeps the whole project', async () => {
  // 3 s project at 48 kHz; the engine renders 5 s, sound until 4 s then near-silence
  const n = 5 * 48000;
  const f = new Float32Array(2 * n);
  for (let i = 0; i < 4 * 48000; i++) f[2 * i] = 0.1;
  for (let i = 4 * 48000; i < n; i++) f[2 * i + 1] = 0.000005;
  const x = kur((k) => (k === 'daw_aktar' ? new Uint8Array(f.buffer) : null));
  const r = await x.motor.motordaKaristir(proje());
  expect(x.giden.at(-1)).toEqual(['daw_aktar', expect.objectContaining({ bas: 0, son: 5 * 48000 })]);
  expect(r!.kanallar[0].length).toBe(4 * 48000);
  const sessiz = kur((k) => (k === 'daw_aktar' ? new Uint8Array(new Float32Array(2 * n).buffer) : null));
  expect((await sessiz.motor.motordaKaristir(proje()))!.kanallar[1].length).toBe(3 * 48000);
});
