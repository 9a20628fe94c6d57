import { describe, expect, test } from 'vitest';
import { faderSeviyesi, faderY, mikserCiz, mikserGenisligi, R, type MikserGorunumu, type MikserKanali } from './mikser';
import { kucukHarfler, kucukPikseller } from './kucukYazi';

// A context that paints whole pixels into a grid, so the panel can be read back.
function izgara(w: number, h: number) {
  const p: string[] = new Array(w * h).fill('');
  const ctx = {
    fillStyle: '' as string | CanvasGradient | CanvasPattern,
    fillRect(x: number, y: number, rw: number, rh: number) {
      for (let j = y; j < y + rh; j++) for (let i = x; i < x + rw; i++) if (i >= 0 && j >= 0 && i < w && j < h) p[j * w + i] = ctx.fillStyle as string;
    },
  };
  return { ctx, al: (x: number, y: number) => p[y * w + x] };
}

const kanal = (uid: string, o: Partial<MikserKanali> = {}): MikserKanali => ({ uid, ad: uid, seviye: 100, pan: 0, sessiz: false, send: true, olcu: 1, ...o });
const gorunum = (kanallar: MikserKanali[], o: Partial<MikserGorunumu> = {}): MikserGorunumu => ({ kanallar, master: 100, send: true, telsiz: false, masterOlcu: 0.5, salonOlcu: 0.5, zaman: 0, ...o });

function ciz(g: MikserGorunumu) {
  const W = mikserGenisligi(g.kanallar.length);
  const iz = izgara(W, 178);
  return { ...iz, W, bolgeler: mikserCiz(iz.ctx, g) };
}

// The lit LED segments of strip p (segment 0 at the bottom).
const ledler = (al: (x: number, y: number) => string, p: number) => [...Array(10)].map((_, k) => al(10 + 30 * p + 15 - 2, 10 + 3 * (9 - k)) !== R.ledSonuk);

describe('mixer panel', () => {
  test.each([[0, 230], [2, 230], [4, 230], [5, 260], [8, 350], [12, 350]])('%i channels give a %i-pixel panel', (n, w) => expect(mikserGenisligi(n)).toBe(w));

  test('two musicians: two live strips with zones, two empty strips without', () => {
    const { bolgeler, W } = ciz(gorunum([kanal('a'), kanal('b')]));
    expect(W).toBe(230);
    const hedefli = bolgeler.filter((b) => b.hedef && b.hedef !== 'master');
    expect(hedefli.map((b) => `${b.tur}:${b.hedef}`)).toEqual(['pan:a', 'send:a', 'mute:a', 'fader:a', 'pan:b', 'send:b', 'mute:b', 'fader:b']);
    expect(bolgeler.find((b) => b.tur === 'fader' && b.hedef === 'b')).toEqual({ tur: 'fader', hedef: 'b', x: 45, y: 106, w: 20, h: 58, ust: 108, alt: 152 });
    const m = 10 + 120 + 4 + 15;
    expect(bolgeler.filter((b) => !b.hedef || b.hedef === 'master')).toEqual([
      { tur: 'fader', hedef: 'master', x: m - 10, y: 106, w: 20, h: 58, ust: 108, alt: 152 },
      { tur: 'send', x: m + 42 - 18, y: 58, w: 36, h: 18 },
      { tur: 'telsiz', x: m + 42 - 11, y: 111, w: 23, h: 23 },
    ]);
    for (const b of bolgeler) expect(b.x + b.w <= W && b.y + b.h <= 178).toBe(true);
  });

  test.each([[150, 108], [0, 152], [100, 123], [75, 130], [-20, 152], [400, 108]])('level %i puts the cap at y %i', (s, y) => expect(faderY(s)).toBe(y));

  test.each([[130, 75], [108, 150], [152, 0], [90, 150], [170, 0]])('pointer y %i maps to level %i', (y, s) => expect(faderSeviyesi(y)).toBe(s));

  test('the pointer mapping inverts the cap position', () => {
    for (let s = 0; s <= 150; s++) expect(Math.abs(faderSeviyesi(faderY(s)) - s)).toBeLessThanOrEqual(2);
  });

  test('a muted strip: unlit meter, unlit send though it sends, not counted under the hall button', () => {
    const { al, bolgeler } = ciz(gorunum([kanal('a', { olcu: 0.8 }), kanal('b', { sessiz: true }), kanal('c', { send: false, seviye: 50, olcu: 0.5 })]));
    expect(ledler(al, 0).filter(Boolean)).toHaveLength(8);
    expect(ledler(al, 1).some(Boolean)).toBe(false);
    expect(ledler(al, 2).filter(Boolean)).toHaveLength(3);
    const sendIci = (p: number) => al(10 + 30 * p + 15 - 8, 85);
    expect([sendIci(0), sendIci(1), sendIci(2)]).toEqual([R.mavi, R.koyuMavi, R.acik]);
    expect(al(10 + 30 + 15 - 8, 100)).toBe(R.yananKirmizi);
    expect(bolgeler.filter((b) => b.hedef === 'b')).toHaveLength(4);
    // "1 KANAL": only strip a sends unmuted.
    const s = 10 + 120 + 4 + 15 + 42;
    const kanal1 = izgara(mikserGenisligi(0), 178);
    mikserCiz(kanal1.ctx, gorunum([kanal('a'), kanal('b', { sessiz: true })]));
    const sayi = (iz: ReturnType<typeof izgara>) => [...Array(40)].map((_, i) => iz.al(s - 20 + i, 80 + 2)).join(',');
    const tek = izgara(mikserGenisligi(0), 178);
    mikserCiz(tek.ctx, gorunum([kanal('a')]));
    expect(sayi(kanal1)).toBe(sayi(tek));
  });

  test('the hall send off dims every strip send to dark blue and the screen goes flat', () => {
    const acik = ciz(gorunum([kanal('a')], { zaman: 300 }));
    const kapali = ciz(gorunum([kanal('a')], { send: false, zaman: 300 }));
    expect(kapali.al(10 + 15 - 8, 85)).toBe(R.koyuMavi);
    const s = 10 + 120 + 4 + 15 + 42;
    const dalga = (iz: typeof acik) => [...Array(36)].map((_, i) => [...Array(22)].findIndex((_, y) => iz.al(s - 18 + i, 8 + y) === R.ekranYazi));
    expect(new Set(dalga(kapali)).size).toBe(1);
    expect(new Set(dalga(acik)).size).toBeGreaterThan(1);
  });

  test('names: six letters, Turkish upper case, dotted capitals drawn as plain I', () => {
    expect(kucukHarfler('Gitarist'.slice(0, 6))).toBe('GITARI');
    expect(kucukPikseller('İ')).toEqual(kucukPikseller('I'));
    const a = ciz(gorunum([kanal('a', { ad: 'Gitarist' })]));
    const b = ciz(gorunum([kanal('a', { ad: 'GITARI' })]));
    const serit = (iz: typeof a) => [...Array(8 * 24)].map((_, i) => iz.al(13 + (i % 24), 47 + Math.floor(i / 24))).join();
    expect(serit(a)).toBe(serit(b));
  });
});
