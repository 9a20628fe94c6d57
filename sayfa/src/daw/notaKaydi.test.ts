import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import { KLAVYE_YOK, MIDI_CIHAZ_ANAHTARI, NotaKaydi, kayitKarari, klavyeAc } from './notaKaydi';
import type { Proje, ProjeNotasi } from './model';

beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => undefined));
afterEach(() => vi.restoreAllMocks());

const VST3 = 'VST3 eklentileri yalnizca Windows surumunde destekleniyor.';
const proje: Proje = { ad: 'P', bpm: 120, vurusSayisi: 4, izler: [{ id: 'k', ad: 'Synth', kazanc: 1, sessiz: false, yalniz: false, renk: '#fff', tur: 'calgi' }], klipler: [] };

test.each([
  ['nothing armed', { sesKaydediyor: false, notaKaydediyor: false, klavyeVar: false, sesIzi: 0 }, { nota: false, kendiCalmasi: false, ses: true }],
  ['keyboard alone plays for its notes', { sesKaydediyor: false, notaKaydediyor: false, klavyeVar: true, sesIzi: 0 }, { nota: true, kendiCalmasi: true, ses: false }],
  ['keyboard with audio tracks', { sesKaydediyor: false, notaKaydediyor: false, klavyeVar: true, sesIzi: 2 }, { nota: true, kendiCalmasi: false, ses: true }],
  ['both recording stop notes first', { sesKaydediyor: true, notaKaydediyor: true, klavyeVar: true, sesIzi: 1 }, { bitir: ['nota', 'ses'] }],
])('record control: %s', (_ad, o, beklenen) => expect(kayitKarari(o)).toEqual(beklenen));

test.each([
  ['this platform: no device list', () => Promise.reject(VST3), undefined, { hata: KLAVYE_YOK }, undefined],
  ['the stored device when listed', async () => ['A', 'B'], 'B', { cihaz: 'B' }, 'B'],
  ['else the first, then stored', async () => ['A', 'B'], 'C', { cihaz: 'A' }, 'A'],
])('arming the keyboard, %s', async (_ad, cihazlar, kayitli, beklenen, sonraKayitli) => {
  const depo = bellekDeposu(kayitli ? { [MIDI_CIHAZ_ANAHTARI]: kayitli } : {});
  const midiGiris = vi.fn(async () => undefined);
  expect(await klavyeAc({ midiCihazlari: cihazlar, midiGiris }, depo, 'k')).toEqual(beklenen);
  expect(depo.oku(MIDI_CIHAZ_ANAHTARI) ?? undefined).toBe(sonraKayitli);
  if ('cihaz' in beklenen) expect(midiGiris).toHaveBeenCalledWith(beklenen.cihaz, 'k');
});

test('a keyboard that does not open says why', async () => {
  const r = await klavyeAc({ midiCihazlari: async () => ['A'], midiGiris: () => Promise.reject(new Error('mesgul')) }, bellekDeposu(), 'k');
  expect(r).toEqual({ hata: 'MIDI klavye açılamadı: mesgul' });
});

function motor(notalar: ProjeNotasi[] | Error, konum = 2) {
  return {
    midiKayit: vi.fn(async (acik: boolean) => {
      if (notalar instanceof Error && !acik) throw notalar;
      return acik || notalar instanceof Error ? [] : notalar;
    }),
    konum: () => konum,
    basla: vi.fn(async () => undefined),
    durdur: vi.fn(),
  };
}

test('notes recorded alone: playback starts and stops with them, the clip starts where recording did', async () => {
  const m = motor([
    { bas: 2.5, sure: 0.25, perde: 60, hiz: 100 },
    { bas: 1, sure: 0.5, perde: 62, hiz: 90 }, // ended before the start: left out
  ]);
  const k = new NotaKaydi(m);
  expect(await k.baslat(proje, true)).toBeNull();
  expect(m.basla).toHaveBeenCalledWith(proje, 2);
  const r = await k.bitir(proje, 'k', () => 'n1');
  expect(m.durdur).toHaveBeenCalledOnce();
  expect(r.bildirim).toEqual({ tur: 'basari', metin: '1 nota kaydedildi.' });
  expect(r.proje.klipler[0]).toMatchObject({ id: 'n1', izId: 'k', baslangic: 2, ad: 'Kayıt', notalar: [{ bas: 0.5, perde: 60 }] });
});

test.each([
  ['no notes came', [], 'MIDI kaydı boş: klavyeden nota gelmedi.'],
  ['the notes could not be read', new Error('x'), 'MIDI kaydı boş: klavyeden nota gelmedi.'],
  ['every note ended before the start', [{ bas: 0, sure: 1, perde: 60, hiz: 100 }], 'MIDI kaydı boş.'],
])('an empty take: %s', async (_ad, notalar, metin) => {
  const k = new NotaKaydi(motor(notalar));
  await k.baslat(proje, false);
  const r = await k.bitir(proje, 'k', () => 'n1');
  expect([r.klipId, r.bildirim]).toEqual([null, { tur: 'uyari', metin }]);
});

test('on this platform note capture does not start', async () => {
  const k = new NotaKaydi({ ...motor([]), midiKayit: () => Promise.reject(VST3) });
  expect(await k.baslat(proje, true)).toEqual({ tur: 'hata', metin: 'MIDI kaydı başlatılamadı.' });
  expect(k.kaydediyor).toBe(false);
});
