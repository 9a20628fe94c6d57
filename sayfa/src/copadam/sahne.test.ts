// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { karakterCanlandir } from './canlandirici';
import { ekYollar } from './ekler';
import { iskeletKur, notrPoz } from './figur';
import { figurYollari } from './murekkep';
import { sahneCiz, sahneKur, yuzeyCerceveleri, type SahneGirdisi } from './sahne';
import { kareSiniri } from './zamanlama';

const girdi = (kare: number, x = 100): SahneGirdisi => {
  const s = iskeletKur(notrPoz());
  return { x, y: 400, olcek: 0.65, donusDerece: 0, yollar: figurYollari(s, kare), parcalar: ekYollar(s, { calgi: 'gitar', tasima: 'sirtta' }, kare), renk: 'currentColor', tutulabilir: false };
};

describe('scene', () => {
  test('a second identical frame writes nothing; a moved figure writes only its placement', () => {
    const kap = document.createElement('div');
    const s = sahneKur(kap);
    expect(kap.querySelectorAll('path').length).toBe(3 * 2 + 16 + 10 + 1 + 16);
    sahneCiz(s, girdi(3));
    const ilk = s.yazimSayisi;
    expect(s.yer.getAttribute('transform')).toBe('translate(65.00 149.50) scale(0.6500)');
    expect(s.donus.hasAttribute('transform')).toBe(false);
    sahneCiz(s, girdi(3));
    expect(s.yazimSayisi).toBe(ilk);
    sahneCiz(s, girdi(3, 120));
    expect(s.yazimSayisi).toBe(ilk + 1);
    // the next ink frame rewrites the strokes
    sahneCiz(s, girdi(4, 120));
    expect(s.yazimSayisi).toBeGreaterThan(ilk + 10);
    // the back pieces hold the guitar, the front pieces stay empty
    expect(s.arka.filter((p) => p.getAttribute('d')).length).toBe(3);
    expect(s.on.every((p) => p.getAttribute('d') === '')).toBe(true);
  });

  test('the nearest surface is outlined and fades in', () => {
    const s = sahneKur(document.createElement('div'));
    const kutular = [{ sol: 40, sag: 200, ust: 300, alt: 330, engel: false }];
    for (let i = 0; i < 10; i++) yuzeyCerceveleri(s, { kutular, taban: 600, genislik: 900, merkez: { x: 160, y: 215 }, olcek: 1, dt: 0.05 });
    const dolu = s.yuvalar.filter((y) => y.anahtar);
    expect(dolu.map((y) => y.anahtar)).toEqual(['k100,300,260,330']);
    expect(dolu[0].g.getAttribute('opacity')).toBe('1.00');
  });
});

describe('animator', () => {
  afterEach(() => vi.unstubAllGlobals());

  test('a frozen figure without boiling ink writes nothing after its first frame', () => {
    const kareler: FrameRequestCallback[] = [];
    vi.stubGlobal('requestAnimationFrame', (f: FrameRequestCallback) => kareler.push(f));
    vi.stubGlobal('cancelAnimationFrame', () => {});
    const kap = document.createElement('div');
    document.body.appendChild(kap);
    const a = karakterCanlandir({ kap, canlilik: 0, kaynama: false, tohum: 5 });
    const svg = kap.querySelector('svg')!;
    let degisim = 0;
    const gozcu = new MutationObserver((k) => (degisim += k.length));
    gozcu.observe(svg, { attributes: true, subtree: true });
    let t = 0;
    const adim = () => kareler.shift()!((t += 40));
    adim();
    adim();
    return Promise.resolve().then(() => {
      const sonra = degisim;
      for (let i = 0; i < 10; i++) adim();
      return Promise.resolve().then(() => {
        expect(degisim).toBe(sonra);
        a.dur();
        expect(kap.querySelector('svg')).toBeNull();
        gozcu.disconnect();
      });
    });
  });

  test('gestures are refused when unknown or while held', () => {
    vi.stubGlobal('requestAnimationFrame', () => 1);
    vi.stubGlobal('cancelAnimationFrame', () => {});
    const kap = document.createElement('div');
    const a = karakterCanlandir({ kap, tohum: 5 });
    expect(a.emote('yok')).toBe(false);
    expect(a.emote('toString')).toBe(false);
    expect(a.emote('selam')).toBe(true);
    expect(a.canli().durum).toBe('emote');
    a.canli().durum = 'tutuldu';
    expect(a.emote('selam')).toBe(false);
    expect(a.ruh().ad).toMatch(/^[a-z]+$/);
    a.dur();
  });
});

test('in light mode the frame limiter lets a frame through only after the interval', () => {
  document.documentElement.classList.add('hafif-mod');
  const sinir = kareSiniri(30);
  // 1000 / 30 - 1.5 = 31.83 ms
  expect([0, 10, 31.8, 31.9, 40, 63.7, 63.8].map(sinir)).toEqual([true, false, false, true, false, false, true]);
  document.documentElement.classList.remove('hafif-mod');
  expect(sinir(63.9)).toBe(true);
});
