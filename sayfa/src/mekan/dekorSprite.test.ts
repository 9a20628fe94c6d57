import { createHash } from 'node:crypto';
import { describe, expect, test } from 'vitest';
import { hexRgb } from '../ortak/piksel/renk';
import { M } from './boya/ortak';
import { dekorIzgarasi, dekorSprite, onGorunum, type DekorSprite } from './dekorSprite';
import { dekorKatalogu, dekorTurleri, donukBoyut, isikHexleri } from './katalog';

const YONLER = [0, 1, 2, 3] as const;

function aynala(s: DekorSprite): Uint8ClampedArray {
  const m = new Uint8ClampedArray(s.piksel.length);
  for (let y = 0; y < s.h; y++)
    for (let x = 0; x < s.w; x++) m.set(s.piksel.subarray((y * s.w + x) * 4, (y * s.w + x) * 4 + 4), (y * s.w + s.w - 1 - x) * 4);
  return m;
}
const ayni = (a: Uint8ClampedArray, b: Uint8ClampedArray) => Buffer.from(a).equals(Buffer.from(b));
const hex = (d: Uint8ClampedArray, i: number) => ((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]).toString(16).padStart(6, '0');

describe.each(dekorTurleri)('%s', (tur) => {
  const k = dekorKatalogu[tur];

  test('sizes of every view, mirror is a flip, two runs give the same bytes', () => {
    for (const yon of YONLER) {
      const b = donukBoyut(tur, yon);
      const s = dekorSprite(tur, false, yon);
      expect([s.w, s.h]).toEqual([b.en + 2, b.derin + b.yuk + 2]);
      expect(s.piksel.length).toBe(s.w * s.h * 4);
      expect(ayni(dekorSprite(tur, true, yon).piksel, aynala(s))).toBe(true);
      expect(ayni(dekorSprite(tur, false, yon).piksel, s.piksel)).toBe(true);
    }
  });

  test('the front view stays inside its columns and stands on its base row', () => {
    const g = onGorunum(tur);
    let alt = -1;
    for (let y = 0; y < g.h; y++)
      for (let x = 0; x < g.w; x++) {
        if (g.al(x, y) === null) continue;
        expect(x >= 1 && x <= k.en && y >= 1 && y <= k.derin + k.yuk, `${x},${y}`).toBe(true);
        alt = Math.max(alt, y);
      }
    // The disco ball hangs from the ceiling.
    if (tur !== 'diskoTopu') expect(alt).toBe(k.derin + k.yuk);
  });

  test('pieces with lights, screens or flames have glowing pixels in the named colours', () => {
    const s = dekorSprite(tur);
    let isik = 0;
    for (let i = 0; i < s.piksel.length; i += 4) if (s.piksel[i + 3] && isikHexleri.has(hex(s.piksel, i))) isik++;
    if (k.isik || k.ekran || k.alev || ['lambader', 'sehpa', 'yuvarlakMasa', 'amfi', 'amfiYigini', 'klavye'].includes(tur)) expect(isik).toBeGreaterThan(0);
  });
});

describe('derived views', () => {
  test('a back view is the mirror image of the front darkened to 0.62', () => {
    const on = onGorunum('kitaplik');
    const arka = dekorIzgarasi('kitaplik', 2);
    const x = 10;
    const y = 20;
    const [r] = hexRgb(on.al(x, y)!);
    expect(hexRgb(arka.al(x, y)!)[0]).toBe(Math.round(r * 0.62));
    const s = dekorSprite('kitaplik', false, 2);
    const i = (y * s.w + (s.w - 1 - x)) * 4;
    expect(s.piksel[i]).toBe(Math.round(r * 0.62));
  });

  test('side views shade the right part only', () => {
    const on = onGorunum('koltuk');
    const yan = dekorIzgarasi('koltuk', 1);
    const kaynak = (l: number, d: number) => on.al(Math.floor((l * on.w) / yan.w), Math.floor((d * on.h) / yan.h));
    const d = on.h - 8;
    for (const l of [3, yan.w - 3]) {
      const [r] = hexRgb(kaynak(l, Math.floor((d * yan.h) / on.h))!);
      expect(hexRgb(yan.al(l, Math.floor((d * yan.h) / on.h))!)[0]).toBe(l < 0.55 * yan.w ? r : Math.round(r * 0.78));
    }
  });

  test('the side view of an amplifier is a dark cabinet with a strip plate, not its grille', () => {
    const g = dekorIzgarasi('amfi', 1);
    const renkler = new Set(g.p.filter((c): c is string => c !== null));
    for (const c of [M.siyahMetal[0], M.siyahMetal[1], M.siyahMetal[3], M.griMetal[1]]) expect(renkler.has(c)).toBe(true);
    expect(renkler.has(M.griMetal[0])).toBe(false);
    const arka = new Set(dekorIzgarasi('amfi', 2).p);
    expect(arka.has(M.krom[0])).toBe(true);
  });
});

// sha-256 over the four views of each kind. A change to a painter changes these on purpose:
// look at the contact sheet (?dekor), then freeze the new values.
const DONMUS: Record<string, string> = {
  davul: 'c78f062d873d4e77', klavye: '0fbf791a76f716b5', mikrofon: '029bd220aabe7f77',
  amfi: 'bd2297e5f833d738', monitor: '0f5b5dc3f4e72782', hoparlor: 'd97b3616146e32bc',
  gitar: '48a7954d2a0b9073', koltuk: '71d2a8fdbda9f74b', berjer: 'e030a2ea74a34309',
  sehpa: '857c602852d270a9', lambader: 'c754b64a4cbf0cc3', bitki: '52839c508f495a57',
  bitkiKucuk: '811977add4ffe660', tabure: 'fdaa4b4d6e1707b8', yuvarlakMasa: '087ac0bcdc98c95e',
  kitaplik: '20db1dfd16ace84c', pikap: 'cd4ec37d2bfc9ca5', sovale: 'faba790710e8204d',
  karatahta: 'cb9a4d89b466d78c', gitarKutusu: '904c336607b4e3bc', bilardo: '5db5f2f3e5ac6b4f',
  kasa: '46d4725f46047284', amfiYigini: 'd0ede34de0a65f19', pedal: '24a9f802962d4b88',
  askilik: '183fe4f840de3e69', kordon: '4dddd8dd7c402532', sandalye: '5e47c84546f544e7',
  sandalyeArka: 'ac90c495eff84203', sandalyeYan: '18ff868aacb54745', barSandalyesi: 'a830bbad321fc682',
  separe: '27411b9cf04de7c8', separeArka: 'c181e2a129f2b140', locaKoltuk: 'eb582923986f4036',
  koltukYesil: '322d79038a00b657', berjerYesil: 'f81c86bf57b470e7', puf: 'ac1e97df8fcc9a3a',
  bank: '7ba68dce07885303', piyano: 'f0222379cccfc223', kuyrukluPiyano: '0afd8fa3ed573633',
  hoparlorKulesi: '19cb7c844d5560f5', ekranKulesi: 'ad172d0d3b7d150c', ekranKucuk: 'e07574d8b62be70e',
  subwoofer: '495c0ce4c2bc3928', subYigini: '873545fa1c10f14d', bariyer: '1ea193af13496bcc',
  isikKulesi: 'ec2e70f10757bf96', djMasasi: 'e7a66c2e6e7b4f6e', sisMakinesi: '3e9c7c24547a4081',
  kamera: '158b1b59147b4b32', gitarStandi: '38d46e74a026a1a6', notaSehpasi: '3b8246f5a3876e7f',
  monitorKulesi: '5ba0187a8df10533', sokakLambasi: 'd7e6312c4359cc52', tarayici: 'b82aa2ee4cc56b5b',
  radyo: '9f1e8c20ed354189', jukebox: 'ab3d6632d26c9aa8', arcade: '1d4b815b58050fda',
  langirt: '135733077c942ffc', yuksekMasa: '323f861efbbdc19a', fici: 'ac6f7638fdb46c58',
  vipMasa: '0b8f7054603bdafc', kasaYigini: '69b31ffea76d39cb', kutuYigini: '25f00c83c469ec31',
  plakKutusu: '41fe36d77ce57631', copKutusu: 'c48e6f9f62cdc549', yanginSondurucu: 'a4861cf59d068f2c',
  icecekDolabi: 'f92b64b8cd451ab2', portmanto: '8cd588114014725a', menuPanosu: '923093e4d3700d21',
  kedi: '37ab517a4592cd4f', palmiye: '36054212945b84aa', mumluk: 'a9e358f0d2fa626e',
  kitapYigini: '015ed5063f4f30f4', yemekStandi: '0243057fed4d77ce', icecekStandi: 'c6a93308e85ba07d',
  merchStandi: 'ad30b483fd6ef8f5', turnike: '2b2b1c2a5a5ca9c4', bilgiPanosu: 'aac638b7c04fadd7',
  aynaMasa: '1bfea457c677528e', ikramMasasi: '16621918f17c1c0d', diskoTopu: '3fb20318d6d24588',
  saksiSirasi: '2d06776834ea8edc', kampAtesi: 'd9b34764342bfbd6', kutuk: 'd067dff6bcb33538',
  kutukArka: '269c2453b59beb36', kutukTabure: 'e33a153c0d1982ff', odunYigini: 'fcf54ffef4f48cd1',
  cadir: '24a4f57805e8a684', camAgaci: 'eb66f9b0803fb08e', kampFeneri: '522b46c4a03c6081',
  palmAgaci: 'ffdc409f3a00556b', kaya: 'e444cf306a8bcee7', kayik: 'f54f49e8949554be',
  efektMasasi: '1e2d21dfb8f28ccb', hediyeMasasi: '301a56eae53938a2', isikKonsolu: 'dd637dafb7dba95c',
};

test('every kind draws its frozen pixels', () => {
  const hashler = Object.fromEntries(
    dekorTurleri.map((t) => {
      const h = createHash('sha256');
      for (const yon of YONLER) h.update(dekorSprite(t, false, yon).piksel);
      return [t, h.digest('hex').slice(0, 16)];
    }),
  );
  expect(hashler).toEqual(DONMUS);
});
