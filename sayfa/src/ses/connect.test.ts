import { describe, expect, test, vi } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import type { ConnectDurumu, ConnectSeridi } from './sesYoluTercihleri';
import {
  degerGirisiKonumu,
  dengeMetni,
  desibelMetniCoz,
  dinlemeDurumu,
  dinlemeKanallariOku,
  dinlemeKanallariYaz,
  dinlemeYazimlari,
  efektSeridiSec,
  faderMetni,
  kazancMetni,
  kazancMetniCoz,
  Toplayici,
} from './connect';

describe('typed fader values', () => {
  test.each<[string, number | null]>([
    ['%80', 0.8],
    ['80%', 0.8],
    ['+2', 10 ** (2 / 20)],
    ['-3,5', 10 ** (-3.5 / 20)],
    ['-6 dB', 10 ** (-6 / 20)],
    ['-70', 0],
    ['-inf', 0],
    ['Sessiz', 0],
    ['%300', 2],
    ['+20', 2],
    ['abc', null],
    ['', null],
    ['1,2,3', null],
  ])('gain %j', (metin, g) => (g == null ? expect(kazancMetniCoz(metin)).toBeNull() : expect(kazancMetniCoz(metin)).toBeCloseTo(g, 9)));

  test.each<[string, number | null]>([
    ['-inf', -60],
    ['-3,56', -3.6],
    ['+20', 12],
    ['%50', -6],
    ['x', null],
  ])('fader dB %j', (metin, db) => expect(desibelMetniCoz(metin)).toBe(db));

  test.each([
    [0, '-inf'],
    [0.0001, '-inf'],
    [1, '0'],
    [0.99999, '0'],
    [2, '6'],
    [0.5, '-6'],
  ])('gain %j written as %j', (g, metin) => expect(kazancMetni(g)).toBe(metin));

  test.each([
    [-59.5, '-∞'],
    [0, '0.0 dB'],
    [3.25, '+3.3 dB'],
    [-12, '-12.0 dB'],
  ])('fader %j shows %j', (db, metin) => expect(faderMetni(db)).toBe(metin));

  test.each([
    [0.005, 'Orta'],
    [-0.5, 'L 50%'],
    [1, 'R 100%'],
  ])('balance %j shows %j', (d, metin) => expect(dengeMetni(d)).toBe(metin));

  test.each([
    [500, 400, 1280, 720, { left: 412, top: 330 }],
    [10, 10, 1280, 720, { left: 8, top: 8 }],
    [1279, 719, 1280, 720, { left: 1096, top: 630 }],
  ])('popover at (%j, %j)', (x, y, w, h, konum) => expect(degerGirisiKonumu(x, y, w, h)).toEqual(konum));
});

const serit = (kimlik: string, s: Partial<ConnectSeridi> = {}): ConnectSeridi => ({ kimlik, quvana: true, ...s });
const durum = (seritler: ConnectSeridi[], yetenekler: string[] = [], ek: Partial<ConnectDurumu> = {}): ConnectDurumu => ({ asama: 'bagli', seritler, yetenekler, ...ek });

describe('edited strip and listen list', () => {
  test.each([
    ['s2', 's2'],
    ['s1', 's2'], // no longer sent here
    [null, 's2'],
  ])('stored %j edits %j', (kayitli, beklenen) => expect(efektSeridiSec(durum([serit('s1', { quvana: false }), serit('s2'), serit('s3')]), kayitli)).toBe(beklenen));

  test('a stored listen list drops malformed ids; covering every sent strip stores it as absent', () => {
    const depo = bellekDeposu({ quvana_connect_dinleme_kanallari: '["s1","x1","s123","s12"]' });
    expect(dinlemeKanallariOku(depo)).toEqual(['s1', 's12']);
    dinlemeKanallariYaz(depo, ['s1', 's2'], ['s1', 's2']);
    expect(depo.oku('quvana_connect_dinleme_kanallari')).toBeNull();
    dinlemeKanallariYaz(depo, ['s2'], ['s1', 's2']);
    expect(depo.oku('quvana_connect_dinleme_kanallari')).toBe('["s2"]');
  });
});

describe('listening to oneself through the mixer', () => {
  test('version 1 with output A2: turning on sends a1 false and a2 true to the chosen strips', () => {
    const d = durum([serit('s1', { a1: true }), serit('s2'), serit('s3', { quvana: false, a2: true })], ['dinleme']);
    const din = dinlemeDurumu(d, ['s1'], 'A2');
    expect(din.acik).toBe(false);
    expect(dinlemeYazimlari(d, din, true)).toEqual([{ serit: 's1', alanlar: { a1: false, a2: true } }]);
  });

  test('version 2 sets dinle on the chosen sent strips only, and reads the reported output', () => {
    const d = durum([serit('s1', { dinle: true }), serit('s2'), serit('s3', { quvana: false, dinle: true })], ['dinleme2'], { dinleme_cikis: 'ikisi' });
    const din = dinlemeDurumu(d, null, 'A1');
    expect([din.surum2, din.cikis, din.acik]).toEqual([true, 'ikisi', false]);
    expect(dinlemeYazimlari(d, din, true)).toEqual([
      { serit: 's2', alanlar: { dinle: true } },
      { serit: 's3', alanlar: { dinle: false } },
    ]);
    expect(dinlemeYazimlari(d, din, false)).toEqual([
      { serit: 's1', alanlar: { dinle: false } },
      { serit: 's3', alanlar: { dinle: false } },
    ]);
  });

  test.each<[string, ConnectDurumu | null, boolean | null]>([
    ['not connected', { asama: 'bekleniyor' }, null],
    ['no listening capability', durum([serit('s1')]), null],
    ['nothing chosen', durum([serit('s1')], ['dinleme2']), null],
  ])('state is unknown: %s', (_ad, d, acik) => expect(dinlemeDurumu(d, _ad === 'nothing chosen' ? [] : null, 'A1').acik).toBe(acik));
});

test('ten fader moves within the batch window produce one write with the last values', () => {
  vi.useFakeTimers();
  const giden: unknown[] = [];
  const t = new Toplayici<{ seviye_db: number; denge: number }>((a) => giden.push(a), 80);
  for (let i = 0; i < 10; i++) {
    t.ekle({ seviye_db: -i });
    vi.advanceTimersByTime(5);
  }
  t.ekle({ denge: 0.5 });
  vi.advanceTimersByTime(80);
  expect(giden).toEqual([{ seviye_db: -9, denge: 0.5 }]);
  vi.useRealTimers();
});
