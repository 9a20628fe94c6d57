// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { ciktiCiz, ortuYakinligi, saydamMi, surguKonumu, surguYakinligi, tekerYakinligi, yakinlikSinirla, type Kadraj, type Sekil } from './kirpici';

test.each([
  [640, 1280, 0.5],
  [320, 160, 2],
  [2000, 1000, 0.32],
])('cover zoom of %ix%i is %f', (g, y, z) => expect(ortuYakinligi(g, y)).toBeCloseTo(z));

test.each([
  [0.32, 100, 0.5], // below the range: the first change lands in it
  [0.5, 100, 0.5],
  [1, -500, 1.5],
  [3.9, -500, 4],
])('wheel from %f by %i gives %f', (z, d, b) => expect(tekerYakinligi(z, d)).toBeCloseTo(b));

test('the slider maps 0..100 onto 0.5..4 and back', () => {
  expect(surguYakinligi(0)).toBe(0.5);
  expect(surguYakinligi(100)).toBe(4);
  expect(surguKonumu(2.25)).toBeCloseTo(50);
  expect(surguKonumu(surguYakinligi(37.5))).toBeCloseTo(37.5);
  expect(yakinlikSinirla(9)).toBe(4);
});

// The drawing, on a recording canvas: jsdom has no 2D context of its own.
type Cagri = [string, ...unknown[]];

function kaydediciKur(pikseller?: Uint8ClampedArray) {
  const tuvaller: { en: number; boy: number; cagrilar: Cagri[] }[] = [];
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (this: HTMLCanvasElement, tur: string) {
    if (tur !== '2d') return null;
    const kayit = { en: this.width, boy: this.height, cagrilar: [] as Cagri[] };
    tuvaller.push(kayit);
    return new Proxy({} as CanvasRenderingContext2D, {
      get: (_h, ad: string) =>
        ad === 'getImageData' ? () => ({ data: pikseller ?? new Uint8ClampedArray(64 * 64 * 4).fill(255) })
        : (...a: unknown[]) => void kayit.cagrilar.push([ad, ...a]),
    }) as never;
  });
  vi.spyOn(HTMLCanvasElement.prototype, 'toDataURL').mockImplementation(function (this: HTMLCanvasElement, tur?: string, kalite?: unknown) {
    return `${this.width}x${this.height} ${tur} ${kalite ?? ''}`.trim();
  });
  return tuvaller;
}

afterEach(() => vi.restoreAllMocks());

const resim = (en: number, boy: number) => ({ naturalWidth: en, naturalHeight: boy }) as HTMLImageElement;

test.each([
  // 640x320 at zoom 1 into 512 px: the preview's 320 px scale by 1.6, the picture centred
  ['circle', 512, { x: 0, y: 0, yakinlik: 1 }, resim(640, 320), ['drawImage', expect.anything(), -256, 0, 1024, 512], ['arc', 256, 256, 256, 0, Math.PI * 2]],
  // moved and zoomed into 160 px (half the preview)
  ['squircle', 160, { x: 10, y: -20, yakinlik: 2 }, resim(100, 50), ['drawImage', expect.anything(), 35, 45, 100, 50], ['moveTo', 48, 0]],
  ['circle', 320, { x: -40, y: 0, yakinlik: 0.5 }, resim(400, 400), ['drawImage', expect.anything(), 20, 60, 200, 200], ['arc', 160, 160, 160, 0, Math.PI * 2]],
] as [Sekil, number, Kadraj, HTMLImageElement, Cagri, Cagri][])('the %s output of %i px: mask, clip and the framed picture', (sekil, boyut, k, r, cizim, maske) => {
  const tuvaller = kaydediciKur();
  const url = ciktiCiz(r, k, sekil, boyut, false);
  expect(url).toBe(`${boyut}x${boyut} image/jpeg 0.88`);
  expect(tuvaller).toHaveLength(1);
  const c = tuvaller[0].cagrilar;
  expect(c).toContainEqual(maske);
  expect(c).toContainEqual(cizim);
  // the clip comes after the mask's path and before the picture
  const ad = c.map((x) => x[0]);
  expect(ad.indexOf('clip')).toBeGreaterThan(ad.indexOf('closePath'));
  expect(ad.indexOf('clip')).toBeLessThan(ad.indexOf('drawImage'));
});

test('a transparent picture keeps its transparency as PNG', () => {
  kaydediciKur();
  expect(ciktiCiz(resim(10, 10), { x: 0, y: 0, yakinlik: 1 }, 'circle', 256, true)).toBe('256x256 image/png');
});

test('the squircle mask: corners of 30 % of the side, four quadratic curves', () => {
  const tuvaller = kaydediciKur();
  ciktiCiz(resim(10, 10), { x: 0, y: 0, yakinlik: 1 }, 'squircle', 100, false);
  const c = tuvaller[0].cagrilar;
  expect(c.filter((x) => x[0] === 'quadraticCurveTo')).toEqual([
    ['quadraticCurveTo', 100, 0, 100, 30],
    ['quadraticCurveTo', 100, 100, 70, 100],
    ['quadraticCurveTo', 0, 100, 0, 70],
    ['quadraticCurveTo', 0, 0, 30, 0],
  ]);
  expect(c.filter((x) => x[0] === 'lineTo')).toEqual([['lineTo', 70, 0], ['lineTo', 100, 70], ['lineTo', 30, 100], ['lineTo', 0, 30]]);
});

test.each([
  ['every pixel opaque', 255, 255, false],
  ['one pixel at 249', 249, 255, true],
  ['one pixel at 250', 250, 255, false],
  ['the last pixel at 0', 255, 0, true],
])('saydamMi: %s', (_ad, ilk, son, beklenen) => {
  const p = new Uint8ClampedArray(64 * 64 * 4).fill(255);
  p[3] = ilk;
  p[p.length - 1] = son;
  const tuvaller = kaydediciKur(p);
  expect(saydamMi({} as CanvasImageSource)).toBe(beklenen);
  expect(tuvaller[0]).toMatchObject({ en: 64, boy: 64 });
});

test('saydamMi: no context, or a picture that cannot be read, counts as opaque', () => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  expect(saydamMi({} as CanvasImageSource)).toBe(false);
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(() => {
    throw new Error('tainted');
  });
  expect(saydamMi({} as CanvasImageSource)).toBe(false);
});
