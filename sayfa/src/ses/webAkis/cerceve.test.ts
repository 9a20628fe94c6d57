// The page's frames against the golden vectors the engine's tests read too.
import { readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import {
  Acici,
  Aktarma,
  Muhurleyici,
  aktarmaTuru,
  aktarmaYaz,
  anahtarMetni,
  anahtarOku,
  hexOku,
  hexYaz,
  sesOku,
  sesYaz,
  yetenekOku,
  yoklaOku,
  yoklaYaz,
} from './cerceve';

const altin = JSON.parse(readFileSync(new URL('../../../../testdata/akis/qvn2_altin.json', import.meta.url), 'utf8'));
const h = (s: string) => hexOku(s, Infinity)!;

interface AltinCerceve {
  ad: string;
  anahtar: string;
  anahtar_metni: string;
  onek: number;
  sayac: string;
  acik: string;
  cerceve: string;
}
const cerceveler = altin.cerceveler as AltinCerceve[];

describe('peer frames', () => {
  test.each(cerceveler.map((c) => [c.ad, c] as const))('%s: sealed and opened byte for byte', (_ad, c) => {
    const m = new Muhurleyici(h(c.anahtar), c.onek, BigInt(c.sayac));
    expect(hexYaz(m.paketle(h(c.acik)))).toBe(c.cerceve);
    const r = new Acici(h(c.anahtar)).ac(h(c.cerceve));
    expect(r.sonuc).toBe('cozuldu');
    if (r.sonuc === 'cozuldu') expect(hexYaz(r.acik)).toBe(c.acik);
    expect(anahtarMetni(h(c.anahtar))).toBe(c.anahtar_metni);
    expect(hexYaz(anahtarOku('  ' + c.anahtar_metni + '\n')!)).toBe(c.anahtar);
  });

  test('sealing advances the counter: the same plaintext twice gives two frames', () => {
    const m = new Muhurleyici(new Uint8Array(32), 1);
    const [a, b] = [m.paketle(new Uint8Array([2])), m.paketle(new Uint8Array([2]))];
    expect(hexYaz(a)).not.toBe(hexYaz(b));
    expect(m.sayac).toBe(2n);
  });

  const c = cerceveler[1];
  const bozulmus = (i: number) => {
    const b = h(c.cerceve);
    b[i] ^= 1;
    return b;
  };
  test.each<[string, Uint8Array, string]>([
    ['three bytes', new Uint8Array([0x51, 0x56, 0x4e]), 'eski'],
    ['another protocol', new TextEncoder().encode('GET / HTTP/1.1'), 'eski'],
    ['an older version', new Uint8Array([0x51, 0x56, 0x4e, 0x31, ...new Uint8Array(40)]), 'eski'],
    ['a newer version', new Uint8Array([0x51, 0x56, 0x4e, 0x33, ...new Uint8Array(40)]), 'yeni'],
    ['20 bytes with the magic', h(c.cerceve).slice(0, 20), 'bozuk'],
    ['another key', new Muhurleyici(new Uint8Array(32).fill(7), 1).paketle(new Uint8Array([1])), 'bozuk'],
    ['sender id altered', bozulmus(5), 'bozuk'],
    ['counter altered', bozulmus(9), 'bozuk'],
    ['ciphertext altered', bozulmus(20), 'bozuk'],
  ])('%s: %s', (_ad, cerceve, sonuc) => {
    expect(new Acici(h(c.anahtar)).ac(cerceve).sonuc).toBe(sonuc);
  });

  test('the replay window', () => {
    const anahtar = new Uint8Array(32).fill(3);
    const frame = (n: number) => new Muhurleyici(anahtar, 5, BigInt(n)).paketle(new Uint8Array());
    const a = new Acici(anahtar);
    const sirayla = (sayaclar: number[]) => sayaclar.map((n) => a.ac(frame(n)).sonuc);
    expect(sirayla([10, 12, 11, 11])).toEqual(['cozuldu', 'cozuldu', 'cozuldu', 'tekrar']);
    expect(sirayla([100, 36, 37, 37])).toEqual(['cozuldu', 'tekrar', 'cozuldu', 'tekrar']);
    // a jump of 64 or more forgets everything but the new counter
    expect(sirayla([200, 199, 137, 136])).toEqual(['cozuldu', 'cozuldu', 'cozuldu', 'tekrar']);
    // a frame that does not authenticate leaves the window alone
    const b = new Acici(anahtar);
    expect(b.ac(new Muhurleyici(new Uint8Array(32), 5, 50n).paketle(new Uint8Array())).sonuc).toBe('bozuk');
    expect(b.bos).toBe(true);
  });
});

describe('plaintext messages', () => {
  test.each((altin.mesajlar as Record<string, unknown>[]).map((m) => [m.tur as string, m] as const))('%s', (_t, m) => {
    const bayt = h(m.bayt as string);
    if (m.tur === 'ses') {
      const s = {
        sira: m.sira as number,
        kanal: m.kanal as number,
        ornek: m.ornek as number,
        bayrak: m.bayrak as number,
        bpm: m.bpm as number,
        ppq: m.ppq as number,
        yedek: h(m.yedek as string),
        asil: h(m.asil as string),
      };
      expect(hexYaz(sesYaz(s)!)).toBe(m.bayt);
      const o = sesOku(bayt)!;
      expect({ ...o, yedek: hexYaz(o.yedek), asil: hexYaz(o.asil) }).toEqual({ ...s, yedek: m.yedek, asil: m.asil });
    } else if (m.tur === 'yetenek') {
      expect(yetenekOku(bayt)).toEqual({ yetenek: m.yetenek, istek: m.istek });
    } else {
      const y = { tur: m.tur === 'yokla' ? 1 : 2, kimlik: m.kimlik as number, zamanUs: BigInt(m.zamanUs as string) } as const;
      expect(hexYaz(yoklaYaz(y))).toBe(m.bayt);
      expect(yoklaOku(bayt)).toEqual(y);
    }
  });

  const ses = (ek: Record<string, unknown>) =>
    sesYaz({ sira: 1, kanal: 1, ornek: 480, bayrak: 0, bpm: 0, ppq: 0, yedek: new Uint8Array(), asil: new Uint8Array([0xf8]), ...ek });
  test.each<[string, Uint8Array | null, boolean]>([
    ['both parts of 700 bytes', ses({ yedek: new Uint8Array(700), asil: new Uint8Array(700) }), true],
    ['a frame of 360 samples', ses({ ornek: 360 }), false],
    ['three channels', ses({ kanal: 3 }), false],
  ])('audio message with %s', (_ad, b, gecerli) => {
    expect(sesOku(b!) !== null).toBe(gecerli);
  });

  test('a part over 700 bytes or an empty part 2 is not written', () => {
    expect(ses({ yedek: new Uint8Array(701) })).toBeNull();
    expect(ses({ asil: new Uint8Array() })).toBeNull();
  });
});

describe('relay frames', () => {
  const a = altin.aktarma as { kimlik: string; cerceveler: Record<string, string>[]; motor: Record<string, string> };
  const kimlik = h(a.kimlik);
  const yazilan: Record<string, (c: Record<string, string>) => Uint8Array> = {
    KAYIT: (c) => aktarmaYaz(Aktarma.KAYIT, kimlik, h(c.bilet)),
    ONAY: (c) => aktarmaYaz(Aktarma.ONAY, kimlik, h(c.cerez)),
    ILET: (c) => aktarmaYaz(Aktarma.ILET, kimlik, h(c.cerceve)),
    CEREZ: (c) => aktarmaYaz(Aktarma.CEREZ, h(c.bayt).subarray(5)),
    TAMAM: () => aktarmaYaz(Aktarma.TAMAM),
    GELEN: (c) => aktarmaYaz(Aktarma.GELEN, h(c.cerceve)),
  };
  test.each(a.cerceveler.map((c) => [c.ad, c] as const))('%s', (ad, c) => {
    expect(hexYaz(yazilan[ad](c))).toBe(c.bayt);
    expect(aktarmaTuru(h(c.bayt))).toBe(h(c.bayt)[4]);
  });

  test('an engine’s forwarded audio frame, as the engine wrote it, is rebuilt and opened', () => {
    const m = a.motor;
    const s = sesOku(h(m.acik))!;
    const muhur = new Muhurleyici(h(m.anahtar), Number(m.onek), BigInt(m.sayac));
    expect(hexYaz(aktarmaYaz(Aktarma.ILET, h(m.hedef), muhur.paketle(sesYaz(s)!)))).toBe(m.bayt);
    const r = new Acici(h(m.anahtar)).ac(h(m.bayt).subarray(13));
    expect(r.sonuc === 'cozuldu' && hexYaz(r.acik)).toBe(m.acik);
  });

  test.each<[string, number[], number | null]>([
    ['four bytes', [0x51, 0x56, 0x41, 0x31], null],
    ['a peer frame', [0x51, 0x56, 0x4e, 0x32, 1], null],
    ['an unknown type', [0x51, 0x56, 0x41, 0x31, 200], 200],
  ])('type of %s', (_ad, b, tur) => expect(aktarmaTuru(new Uint8Array(b))).toBe(tur));

  test.each<[string, number[] | null]>([
    [' 0aFf \n', [0x0a, 0xff]],
    ['abc', null],
    ['zz', null],
    ['', []],
    ['a'.repeat(514), null],
  ])('hex text %j', (t, b) => {
    const r = hexOku(t);
    expect(r === null ? null : Array.from(r)).toEqual(b);
  });
});
