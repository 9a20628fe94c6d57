// The 3 x 5 pixel font of the mixer's labels. Turkish letters are drawn as their plain base
// letters, the dotted capital I as plain I.
const G: Record<string, string> = {
  A: '010101111101101', B: '110101110101110', C: '011100100100011', D: '110101101101110', E: '111100110100111',
  F: '111100110100100', G: '011100101101011', H: '101101111101101', I: '111010010010111', J: '001001001101010',
  K: '101101110101101', L: '100100100100111', M: '101111111101101', N: '110101101101101', O: '010101101101010',
  P: '110101110100100', Q: '010101101110011', R: '110101110101101', S: '011100010001110', T: '111010010010010',
  U: '101101101101111', V: '101101101101010', W: '101101111111101', X: '101101010101101', Y: '101101010010010',
  Z: '111001010100111', '0': '111101101101111', '1': '010110010010111', '2': '110001010100111', '3': '110001010001110',
  '4': '101101111001001', '5': '111100110001110', '6': '011100111101111', '7': '111001010010010', '8': '111101111101111',
  '9': '111101111001110', '-': '000000111000000', '+': '000010111010000', '.': '000000000000010', ' ': '000000000000000',
};

const TABAN: Record<string, string> = { 'İ': 'I', 'Ş': 'S', 'Ç': 'C', 'Ğ': 'G', 'Ö': 'O', 'Ü': 'U' };

// Upper case with Turkish rules, then the plain letters the font has.
export const kucukHarfler = (metin: string): string =>
  [...metin.replace(/i/g, 'İ').replace(/ı/g, 'I').toUpperCase()].map((c) => TABAN[c] ?? c).join('');

export const kucukGenislik = (metin: string): number => (metin.length ? 4 * [...metin].length - 1 : 0);

export function kucukPikseller(metin: string): [number, number][] {
  const out: [number, number][] = [];
  [...kucukHarfler(metin)].forEach((c, n) => {
    const g = G[c] ?? G[' '];
    for (let i = 0; i < 15; i++) if (g[i] === '1') out.push([n * 4 + (i % 3), Math.floor(i / 3)]);
  });
  return out;
}
