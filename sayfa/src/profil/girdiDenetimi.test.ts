import { describe, expect, test, vi } from 'vitest';
import { ALAN_LISTELERI, girdiDenetle, normallestir, secenekSirala, yakinEslesme, yerelDenetim, type DenetimAlani } from './girdiDenetimi';
import { UZMANLIKLAR } from '../ortak/model/katalog';

test.each([
  ['  Çello  ', 'cello'],
  ['IŞIK', 'isik'],
  ['Rode NT1-A', 'rode nt1 a'],
  ['Elgato Wave:3', 'elgato wave 3'],
  ['!!!', ''],
])('normallestir(%j) = %j', (g, b) => expect(normallestir(g)).toBe(b));

describe('search ranking', () => {
  const s = ['Bas Gitar', 'Gitar', 'Akustik Gitar', 'Bağlama', 'Mix & Mastering'];
  test.each([
    ['  ', s],
    ['git', ['Bas Gitar', 'Gitar', 'Akustik Gitar']],
    ['itar', ['Bas Gitar', 'Gitar', 'Akustik Gitar']],
    ['bag', ['Bağlama']],
    ['&', ['Mix & Mastering']],
  ])('%j', (q, b) => expect(secenekSirala(s, q)).toEqual(b));
  test('word starts come before inner matches', () => {
    expect(secenekSirala(['Mastering', 'Sampler / MPC', 'Ses Tasarımcısı'], 'mp')).toEqual(['Sampler / MPC']);
    expect(secenekSirala(['Basmak', 'Abas'], 'bas')).toEqual(['Basmak', 'Abas']);
    expect(secenekSirala(['Abas', 'Basmak'], 'bas')).toEqual(['Basmak', 'Abas']);
  });
});

test.each([
  ['daw', 'Ablton Live', 'Ableton Live'],
  ['daw', 'Cubace', 'Cubase'],
  ['mikrofon', 'Rode NT1A', 'Rode NT1-A'],
  ['ses_karti', 'Focusrite Scarlet 2i2', undefined], // as close to two entries
  ['daw', 'Abl', undefined],
] as const)('near match in %s: %j -> %j', (alan, g, b) => expect(yakinEslesme(ALAN_LISTELERI[alan], g)).toBe(b));

describe('local rules', () => {
  const red = (sebep: string) => ({ karar: 'red', sebep });
  test.each<[DenetimAlani, string, object]>([
    ['daw', '   ', red('Bir ad yaz.')],
    ['daw', 'x', red('Çok kısa.')],
    ['daw', 'a'.repeat(30) + ' ' + 'b'.repeat(30), red('En fazla 60 karakter.')],
    ['daw', 'benim.com', red('Bağlantı ya da e-posta yazılamaz.')],
    ['daw', 'www.ornek', red('Bağlantı ya da e-posta yazılamaz.')],
    ['daw', 'ben@ev', red('Bağlantı ya da e-posta yazılamaz.')],
    ['daw', 'HTTPS://x', red('Bağlantı ya da e-posta yazılamaz.')],
    ['daw', '0532 123 45 67', red('Telefon ya da numara yazılamaz.')],
    ['daw', '12-34', red('Anlamlı bir ad yaz.')],
    ['daw', 'aaaa', red('Anlamsız görünüyor.')],
    ['daw', 'bcdfgh', red('Anlamsız görünüyor.')],
    ['daw', 'qwerty', red('Anlamsız görünüyor.')],
    ['daw', 'bu shit', red('Bu ifade kullanılamaz.')],
    ['daw', 'Mix', red('Bu bir enstrüman, DAW değil.')],
    ['ses_karti', 'Shure SM58', red('Bu bir mikrofon, ses kartı değil.')],
    ['ses_karti', 'mikrofon shure', red('Bu bir mikrofon, ses kartı değil.')],
    ['mikrofon', 'eski arabirim', red('Bu bir ses kartı, mikrofon değil.')],
    ['kulaklik', 'gitar', red('Bu bir enstrüman, kulaklık değil.')],
    ['uzmanlik', 'Mix', { karar: 'uygun', deger: 'Mix', listeden: true }],
    ['daw', 'cubase', { karar: 'uygun', deger: 'Cubase', listeden: true }],
    ['daw', 'Cubace', { karar: 'uygun', deger: 'Cubase', listeden: true }],
    ['mikrofon', 'Rode NT1A', { karar: 'uygun', deger: 'Rode NT1-A', listeden: true }],
    ['ses_karti', 'Focusrite Scarlet 2i2', { karar: 'uygun', deger: 'Focusrite Scarlet 2i2', listeden: false }],
    ['daw', 'x y', { karar: 'uygun', deger: 'X Y', listeden: false }],
    ['daw', 'şarkı yapıcı 2', { karar: 'uygun', deger: 'Şarkı Yapıcı 2', listeden: false }],
    ['daw', 'ıslak pro', { karar: 'uygun', deger: 'Islak Pro', listeden: false }],
  ])('%s: %j', (alan, g, b) => expect(yerelDenetim(alan, g, ALAN_LISTELERI)).toEqual(b));
});

describe('whole check', () => {
  test('a catalogue entry needs no gateway and says when it was corrected', async () => {
    const sor = vi.fn();
    expect(await girdiDenetle('daw', '  Ablton   Live ', sor)).toEqual({ karar: 'uygun', deger: 'Ableton Live', listeden: true, duzeltildi: true });
    expect(await girdiDenetle('daw', 'Cubase', sor)).toMatchObject({ deger: 'Cubase', duzeltildi: false });
    expect(await girdiDenetle('daw', 'aaaa', sor)).toEqual({ karar: 'red', sebep: 'Anlamsız görünüyor.' });
    expect(sor).not.toHaveBeenCalled();
  });
  test.each([
    [undefined, { karar: 'uygun', deger: 'X Y', listeden: false, duzeltildi: true }],
    [{ karar: 'red' }, { karar: 'red', sebep: 'Bu alana uygun görünmüyor.' }],
    [{ karar: 'red', sebep: 'Olmaz.' }, { karar: 'red', sebep: 'Olmaz.' }],
    [{ karar: 'uygun', deger: ' reaper ' }, { karar: 'uygun', deger: 'Reaper', listeden: true, duzeltildi: true }],
    [{ karar: 'uygun', deger: ' x y ' }, { karar: 'uygun', deger: 'x y', listeden: false, duzeltildi: false }],
    [{ karar: 'uygun', deger: ' ' }, { karar: 'uygun', deger: 'X Y', listeden: false, duzeltildi: true }],
  ])('gateway answer %j', async (y, b) => {
    expect(await girdiDenetle('daw', 'x y', async () => y)).toEqual(b);
  });
});

test('the expertise list offers "Mix" itself', () => expect(UZMANLIKLAR).toContain('Mix'));
