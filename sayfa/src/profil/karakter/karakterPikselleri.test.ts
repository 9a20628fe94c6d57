import { describe, expect, test } from 'vitest';
import { hexSayi, kenarRengi, rgbHex } from '../../ortak/piksel/renk';
import { alanSayilari, gorunumTohumdan, varsayilanGorunum, type Gorunum } from './gorunum';
import { hareketler } from './hareketler';
import { ifadeler } from './katalog';
import { ayakY, karakterPikselleri, kareSayilari, spriteBoy, spriteEn, type Durum, type SpriteIstegi } from './karakterPikselleri';
import { sacMaskeleri } from './sacMaskeleri';
import { SpriteOnbellegi, spriteAnahtari } from './onbellek';

// A sample that reaches every catalogue entry: the seed looks plus each option on the defaults.
const ORNEKLER: Gorunum[] = [
  ...Array.from({ length: 12 }, (_, i) => gorunumTohumdan(`ornek-${i}`)),
  ...(Object.keys(alanSayilari) as (keyof Gorunum)[]).flatMap((a) =>
    Array.from({ length: alanSayilari[a] }, (_, i) => ({ ...varsayilanGorunum, sac: a === 'sacRengi' ? 6 : varsayilanGorunum.sac, [a]: i })),
  ),
];
const DURUMLAR: Durum[] = ['bekle', 'yuru'];

const opak = (d: Uint8ClampedArray, x: number, y: number) => d[(y * spriteEn + x) * 4 + 3] === 255;
const KOMSU = [[0, -1], [0, 1], [-1, 0], [1, 0]] as const;
const kenarlar = new Map<number, number>();
const kenarSayisi = (c: number) => {
  let k = kenarlar.get(c);
  if (k === undefined) kenarlar.set(c, (k = hexSayi(kenarRengi(rgbHex(c >> 16, (c >> 8) & 255, c & 255)))));
  return k;
};
// Byte equality without a deep diff per element (thousands of sprites are compared).
const ayni = (a: Uint8ClampedArray, b: Uint8ClampedArray) => Buffer.from(a.buffer, a.byteOffset, a.length).equals(Buffer.from(b.buffer, b.byteOffset, b.length));

// Every pixel that touches transparency is the darkened copy of a neighbour that does not: the
// figure is wrapped in an outline exactly one pixel wide.
function tekPikselKenarli(d: Uint8ClampedArray): boolean {
  const renk = (x: number, y: number) => {
    const i = (y * spriteEn + x) * 4;
    return d[i + 3] === 0 ? -1 : (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
  };
  const icinde = (x: number, y: number) => x >= 0 && y >= 0 && x < spriteEn && y < spriteBoy;
  const bosaDegiyor = (x: number, y: number) => KOMSU.some(([dx, dy]) => icinde(x + dx, y + dy) && renk(x + dx, y + dy) < 0);
  for (let y = 0; y < spriteBoy; y++)
    for (let x = 0; x < spriteEn; x++) {
      const c = renk(x, y);
      if (c < 0 || !bosaDegiyor(x, y)) continue;
      const ic = KOMSU.some(([dx, dy]) => {
        if (!icinde(x + dx, y + dy)) return false;
        const k = renk(x + dx, y + dy);
        return k >= 0 && !bosaDegiyor(x + dx, y + dy) && kenarSayisi(k) === c;
      });
      if (!ic) return false;
    }
  return true;
}

function aynasi(d: Uint8ClampedArray): Uint8ClampedArray {
  const m = new Uint8ClampedArray(d.length);
  for (let y = 0; y < spriteBoy; y++)
    for (let x = 0; x < spriteEn; x++) m.set(d.subarray((y * spriteEn + x) * 4, (y * spriteEn + x) * 4 + 4), (y * spriteEn + spriteEn - 1 - x) * 4);
  return m;
}

describe('sprites', () => {
  test('every look, state and frame: 32 x 48 RGBA, fully opaque or transparent, outlined one pixel wide, left the mirror of right', () => {
    for (const gorunum of ORNEKLER)
      for (const durum of DURUMLAR)
        for (let kare = 0; kare < kareSayilari[durum]; kare++) {
          for (const yon of ['on', 'arka', 'sag'] as const) {
            const d = karakterPikselleri({ gorunum, yon, durum, kare });
            expect(d.length).toBe(spriteEn * spriteBoy * 4);
            expect(d.every((v, i) => i % 4 !== 3 || v === 0 || v === 255)).toBe(true);
            expect(tekPikselKenarli(d), JSON.stringify({ gorunum, yon, durum, kare })).toBe(true);
          }
          const sag = karakterPikselleri({ gorunum, yon: 'sag', durum, kare });
          expect(ayni(karakterPikselleri({ gorunum, yon: 'sol', durum, kare }), aynasi(sag))).toBe(true);
        }
  });

  test('expressions and sitting are mirrored too, and the same request draws the same pixels', () => {
    for (const gorunum of ORNEKLER.slice(0, 6)) {
      for (const ifade of ifadeler) {
        const sag = karakterPikselleri({ gorunum, yon: 'sag', durum: 'bekle', kare: 0, ifade });
        expect(karakterPikselleri({ gorunum, yon: 'sol', durum: 'bekle', kare: 0, ifade })).toEqual(aynasi(sag));
      }
      const otur = karakterPikselleri({ gorunum, yon: 'sag', durum: 'otur', kare: 1 });
      expect(karakterPikselleri({ gorunum, yon: 'sol', durum: 'otur', kare: 1 })).toEqual(aynasi(otur));
      expect(karakterPikselleri({ gorunum, yon: 'sag', durum: 'otur', kare: 1 })).toEqual(otur);
    }
  });

  test('a gesture sprite is the same whichever way the person faces, and outlined', () => {
    for (const gorunum of ORNEKLER.slice(0, 8))
      for (const h of hareketler)
        for (let kare = 0; kare < h.kare; kare++) {
          const istek: SpriteIstegi = { gorunum, yon: 'on', durum: 'bekle', kare, emote: h.ad };
          const on = karakterPikselleri(istek);
          for (const yon of ['arka', 'sag', 'sol'] as const) expect(ayni(karakterPikselleri({ ...istek, yon }), on), `${h.ad} ${kare} ${yon}`).toBe(true);
          expect(tekPikselKenarli(on), `${h.ad} ${kare}`).toBe(true);
        }
  });

  test('a standing figure stands on the anchor row', () => {
    for (const gorunum of ORNEKLER)
      for (const yon of ['on', 'arka', 'sag'] as const) {
        const d = karakterPikselleri({ gorunum, yon, durum: 'bekle', kare: 0 });
        const satirDolu = (y: number) => Array.from({ length: spriteEn }, (_, x) => opak(d, x, y)).some(Boolean);
        expect(satirDolu(ayakY)).toBe(true);
        expect(satirDolu(ayakY + 1)).toBe(false);
      }
  });

  test('a sitting figure is lowered five rows', () => {
    const d = karakterPikselleri({ gorunum: varsayilanGorunum, yon: 'on', durum: 'otur', kare: 0 });
    const duz = karakterPikselleri({ gorunum: varsayilanGorunum, yon: 'on', durum: 'bekle', kare: 0 });
    expect(d.subarray(0, 5 * spriteEn * 4).every((v) => v === 0)).toBe(true);
    expect(d.subarray(5 * spriteEn * 4, 30 * spriteEn * 4)).toEqual(duz.subarray(0, 25 * spriteEn * 4));
  });

  test('out-of-range fields draw as the first catalogue entry; odd frame numbers wrap', () => {
    const tasan: Gorunum = { ten: 6, yuz: -1, sac: 99, sacRengi: 1.5, ust: 8, alt: NaN, ayakkabi: 4, aksesuar: 7 };
    const sifir: Gorunum = { ten: 0, yuz: 0, sac: 0, sacRengi: 0, ust: 0, alt: 0, ayakkabi: 0, aksesuar: 0 };
    expect(karakterPikselleri({ gorunum: tasan, yon: 'on', durum: 'bekle', kare: 0 })).toEqual(karakterPikselleri({ gorunum: sifir, yon: 'on', durum: 'bekle', kare: 0 }));
    const g = varsayilanGorunum;
    expect(karakterPikselleri({ gorunum: g, yon: 'sag', durum: 'yuru', kare: -1 })).toEqual(karakterPikselleri({ gorunum: g, yon: 'sag', durum: 'yuru', kare: 3 }));
    expect(karakterPikselleri({ gorunum: g, yon: 'on', durum: 'yuru', kare: 6 })).toEqual(karakterPikselleri({ gorunum: g, yon: 'on', durum: 'yuru', kare: 2 }));
    const bilinmeyen = { gorunum: g, yon: 'sag', durum: 'bekle', kare: 0, emote: 'constructor' } as unknown as SpriteIstegi;
    expect(karakterPikselleri(bilinmeyen)).toEqual(karakterPikselleri({ gorunum: g, yon: 'sag', durum: 'bekle', kare: 0 }));
  });
});

describe('hair masks', () => {
  const boyut = (s: readonly string[]) => [s.length, Math.max(...s.map((r) => r.length))];
  test.each([
    ['dagnik', [12, 16], null, [14, 16], null, [15, 16]],
    ['kesim', [10, 16], null, [14, 16], null, [14, 16]],
    ['bob', [16, 16], [18, 16], [16, 16], null, [17, 16]],
    ['atKuyrugu', [11, 16], [14, 20], [12, 16], [16, 20], [22, 16]],
    ['orgu', [23, 16], null, [23, 16], null, [23, 16]],
    ['dalgali', [21, 16], [22, 16], [21, 16], null, [21, 16]],
    ['kivircik', [16, 16], [17, 16], [16, 16], null, [16, 16]],
    ['afro', [16, 20], null, [16, 20], null, [16, 20]],
  ] as const)('%s: rows and width of each view', (tur, on, onArka, yan, yanArka, sirt) => {
    const m = sacMaskeleri[tur];
    expect(boyut(m.on.on)).toEqual(on);
    expect(m.on.arka ? boyut(m.on.arka) : null).toEqual(onArka);
    expect(boyut(m.yan.on)).toEqual(yan);
    expect(m.yan.arka ? boyut(m.yan.arka) : null).toEqual(yanArka);
    expect(boyut(m.sirt)).toEqual(sirt);
    for (const s of [m.on.on, m.on.arka ?? [], m.yan.on, m.yan.arka ?? [], m.sirt])
      for (const r of s) {
        expect(r.length === 0 || r.length === s.find((x) => x.length)!.length).toBe(true);
        expect(r).toMatch(/^[.#+*]*$/);
      }
    if (m.on.arka && tur !== 'atKuyrugu') expect(m.on.arka.slice(0, 12).every((r) => r === '')).toBe(true);
  });
});

describe('sprite cache', () => {
  const istek = (i: number, ek: Partial<SpriteIstegi> = {}): SpriteIstegi => ({ gorunum: gorunumTohumdan(`k${i}`), yon: 'on', durum: 'bekle', kare: i, ...ek });

  test('an absent expression and "normal" share an entry; the drink point is part of the key', () => {
    let n = 0;
    const o = new SpriteOnbellegi(() => ++n);
    expect(o.al(istek(1))).toBe(1);
    expect(o.al(istek(1, { ifade: 'normal' }))).toBe(1);
    expect(o.al(istek(1, { el: [20, 30] }))).toBe(2);
    expect(o.al(istek(1, { el: [20, 31] }))).toBe(3);
    expect(o.al(istek(1, { emote: 'el' }))).toBe(4);
    expect(spriteAnahtari(istek(0, { gorunum: varsayilanGorunum, el: [3, 4] }))).toBe('p1:1.0.1.1.0.0.1.0|on|bekle|0|normal||3,4');
  });

  test('the 801st distinct request evicts the first inserted, even if it was just used', () => {
    let n = 0;
    const o = new SpriteOnbellegi(() => ++n);
    for (let i = 0; i < 800; i++) o.al(istek(i));
    expect(o.al(istek(0))).toBe(1);
    o.al(istek(800));
    expect(o.boyut).toBe(800);
    expect(o.varMi(istek(0))).toBe(false);
    expect(o.varMi(istek(1))).toBe(true);
    expect(o.al(istek(0))).toBe(802);
    expect(o.varMi(istek(1))).toBe(false);
  });
});
