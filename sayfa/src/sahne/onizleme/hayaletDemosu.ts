// The ghost stage preview's local writer: answers each report at once with the club, three people
// walking small circles, a musician on stage and two more ghosts, one keeping beside the viewer.
import type { Yazici } from '../hayalet/hayaletModeli';

export const ONIZLEME_HAYALETI = { oda: 'onizleme', kimlik: 'misafir-0123456789ab', anahtar: '' };

const CEMBERLER = [
  { id: 'dans-1', x: 6, y: 9, faz: 0 },
  { id: 'dans-2', x: 12, y: 11, faz: 2.1 },
  { id: 'dans-3', x: 18, y: 8, faz: 4.2 },
];

const r2 = (v: number) => Math.round(v * 100) / 100;

export function onizlemeYazicisi(saat: () => number = () => performance.now()): Yazici {
  return async (rapor) => {
    const t = saat() / 1000;
    const k = CEMBERLER.map((c) => {
      const a = t * 0.9 + c.faz;
      return [c.id, r2(c.x + 0.9 * Math.cos(a)), r2(c.y + 0.9 * Math.sin(a)), Math.sin(a) > 0 ? 'sol' : 'sag', ''];
    });
    k.push(['sahnedeki', 12, 1.8, 'on', '']);
    const h = [
      ['yanimdaki', r2(rapor.x + 1.2), r2(rapor.y), rapor.yon, ''],
      ['gezgin', r2(4 + 1.5 * Math.sin(t / 3)), 13, 'on', ''],
    ];
    return { mk: 'kulup', n: 3, k, h };
  };
}
