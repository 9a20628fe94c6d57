import { expect, test } from 'vitest';
import { ToplulukEkrani } from './topluluk';

const T = {
  id: 'c1', ad: 'Caz', renk: ['#6fd3c1', '#12303a'],
  obekler: [
    { baslik: null, kanallar: [{ id: 'y1', ad: 'genel', tur: 'text' }] },
    { baslik: 'Odalar', kanallar: [{ id: 's1', ad: 'Prova', tur: 'voice', kisiler: [{ ad: 'Bora' }], dinleyici: 1 }, { id: 's2', ad: 'Boş', tur: 'voice' }] },
  ],
};

function kur() {
  const giden: Record<string, unknown>[] = [];
  const olan: string[] = [];
  let t: Record<string, unknown> | null = T;
  let bagli: string | null = null;
  const e = new ToplulukEkrani({
    post: (t, a) => void giden.push({ t, ...a }), tik: () => undefined, titret: () => undefined,
    carp: () => void olan.push('carp'), akor: () => undefined, bildir: (m) => void olan.push(m),
    topluluk: (id) => (t && id === t.id ? t : null), bagliOda: () => bagli,
    ac: () => void olan.push('ac'), kapat: () => void olan.push('kapat'), kapatHepsi: () => void olan.push('hepsi'), ciz: () => undefined,
    odaAc: (id, bekle) => void olan.push(`oda ${id} ${bekle}`), sohbetAc: (id, ad) => void olan.push(`sohbet ${id} ${ad}`),
  });
  return { e, giden, olan, koy: (x: typeof t) => (t = x), bagla: (id: string | null) => (bagli = id) };
}

test('rows in display order; a text row opens its chat, a voice row joins or returns, X listens', () => {
  const { e, giden, olan, bagla } = kur();
  e.ac('yok');
  expect(olan.at(-1)).toBe('Topluluk bulunamadı');
  e.ac('c1');
  expect(e.tkSatirlar.map((s) => [s.id, s.baslik])).toEqual([['y1', null], ['s1', 'Odalar'], ['s2', 'Odalar']]);
  e.komut('A');
  expect(olan.at(-1)).toBe('sohbet y1 #genel');
  e.komut('X');
  expect(olan.at(-1)).toBe('carp');
  e.komut('asagi');
  e.komut('A');
  expect(giden.at(-1)).toEqual({ t: 'sahne-eylem', tur: 'katil', id: 's1', dinleyici: false });
  expect(olan.at(-1)).toBe('oda s1 true');
  bagla('s1');
  e.komut('A');
  expect(olan.at(-1)).toBe('oda s1 false');
  e.komut('asagi');
  e.komut('X');
  expect(giden.at(-1)).toEqual({ t: 'sahne-eylem', tur: 'katil', id: 's2', dinleyici: true });
  e.komut('asagi');
  expect(olan.at(-1)).toBe('carp');
});

test('the selection stays on its channel across redraws; a community gone closes everything', () => {
  const { e, olan, koy } = kur();
  e.ac('c1');
  e.komut('asagi');
  koy({ ...T, obekler: [{ baslik: null, kanallar: [{ id: 'y0', ad: 'yeni', tur: 'text' }] }, ...T.obekler] });
  e.yenile();
  expect(e.satir()?.id).toBe('s1');
  koy(null);
  expect(e.yenile()).toBe(false);
  expect(olan.slice(-2)).toEqual(['hepsi', 'Bu topluluğa artık erişimin yok']);
});
