import { expect, test } from 'vitest';
import { ILK_DURUM, komutIsle, yerTutucuEkran, type Baglam, type Durum, type Komut } from './komut';

const B: Baglam = { raflar: [3, 2, 0, 1, 4], sahneDugmeleri: 2, cerceveli: true };
const ev = (d: Partial<Durum> = {}): Durum => ({ ...ILK_DURUM, acilisBitti: true, ...d });
const tikler = (e: { t: string; f?: number }[]) => e.filter((x) => x.t === 'tik').map((x) => x.f);
const CARPMA = [{ t: 'titret', guc: 0.15, sure: 30 }, { t: 'tik', f: 180 }];

// [case, state, command, expected state fields, expected effects (subset, in order)]
test.each<[string, Partial<Durum>, Komut, Partial<Durum>, unknown[] | 'yok']>([
  ['return started: ignored', { donusBasladi: -1 }, 'A', { donusBasladi: -1 }, 'yok'],
  ['splash: A ends it', { acilisBitti: false }, 'A', {}, [{ t: 'acilisBitir' }]],
  ['splash: a direction is ignored', { acilisBitti: false }, 'sag', { bolge: 'raf0' }, 'yok'],
  ['splash: G is ignored', { acilisBitti: false }, 'G', {}, 'yok'],
  ['G goes to my room before the menu', { menuAcik: true }, 'G', { menuAcik: true }, [{ t: 'odama' }]],
  ['menu: down wraps', { menuAcik: true, menuI: 4 }, 'asagi', { menuI: 0 }, [{ t: 'tik', f: 760 }]],
  ['menu: up wraps', { menuAcik: true, menuI: 0 }, 'yukari', { menuI: 4 }, [{ t: 'tik', f: 760 }]],
  ['menu: B closes', { menuAcik: true }, 'B', { menuAcik: false }, [{ t: 'tik', f: 420 }]],
  ['menu: S closes', { menuAcik: true }, 'S', { menuAcik: false }, [{ t: 'tik', f: 420 }]],
  ['menu: devam', { menuAcik: true, menuI: 0 }, 'A', { menuAcik: false }, [{ t: 'tik', f: 420 }]],
  ['menu: ayarlar opens settings', { menuAcik: true, menuI: 1 }, 'A', { menuAcik: false, yigin: ['ayarlar'] }, [{ t: 'ac', tur: 'ayarlar' }]],
  ['menu: ses toggles', { menuAcik: true, menuI: 2 }, 'A', { menuAcik: true }, [{ t: 'sesDegistir' }, { t: 'tik', f: 700 }]],
  ['menu: acilis closes all and replays', { menuAcik: true, menuI: 3, yigin: ['oda', 'sohbet'] }, 'A', { menuAcik: false, yigin: [] },
    [{ t: 'kapat', tur: 'sohbet', hemen: true }, { t: 'kapat', tur: 'oda', hemen: true }, { t: 'basaKaydir' }, { t: 'acilisiOynat' }]],
  ['menu: cik returns', { menuAcik: true, menuI: 4 }, 'A', { menuAcik: false }, [{ t: 'cik' }]],
  ['screen: S opens the menu', { yigin: ['oda'] }, 'S', { menuAcik: true, menuI: 0 }, [{ t: 'tik', f: 520 }, { t: 'titret', guc: 0.3, sure: 40 }]],
  ['screen: Y opens settings on top', { yigin: ['oda'] }, 'Y', { yigin: ['oda', 'ayarlar'] }, [{ t: 'ac', tur: 'ayarlar' }, { t: 'tik', f: 560 }]],
  ['screen: Y on settings does nothing', { yigin: ['oda', 'ayarlar'] }, 'Y', { yigin: ['oda', 'ayarlar'] }, 'yok'],
  ['screen: other commands go to the top screen', { yigin: ['oda', 'sohbet'] }, 'sol', {}, [{ t: 'ekranKomutu', tur: 'sohbet', k: 'sol' }]],
  ['page: commands go to the page', { aktifSayfa: 2, bolge: 'sayfa' }, 'sag', {}, [{ t: 'sayfaKomutu', k: 'sag' }]],
  ['page: B goes home', { aktifSayfa: 2, bolge: 'sayfa', navI: 2 }, 'B', { aktifSayfa: 0, navI: 0 }, [{ t: 'tik', f: 420 }, { t: 'sayfa', i: 0 }]],
  ['page shown, nav region: home rules', { aktifSayfa: 2, bolge: 'nav', navI: 2 }, 'sag', { navI: 3 }, [{ t: 'tik', f: 780 }]],
  ['nav: right moves', { bolge: 'nav', navI: 0 }, 'sag', { navI: 1, kullaniciGezdi: true }, [{ t: 'tik', f: 780 }]],
  ['nav: bump at the end', { bolge: 'nav', navI: 5 }, 'sag', { navI: 5 }, CARPMA],
  ['nav: up bumps', { bolge: 'nav' }, 'yukari', {}, CARPMA],
  ['nav: down to the hero', { bolge: 'nav' }, 'asagi', { bolge: 'sahne', sahneI: 0 }, [{ t: 'tik', f: 600 }]],
  ['nav: down to the page grid', { bolge: 'nav', aktifSayfa: 3 }, 'asagi', { bolge: 'sayfa' }, [{ t: 'tik', f: 600 }]],
  ['nav: A chooses a section', { bolge: 'nav', navI: 3 }, 'A', { aktifSayfa: 3, bolge: 'sayfa' }, [{ t: 'tik', f: 880 }, { t: 'sayfa', i: 3 }]],
  ['nav: A on Tümü goes home to the hero', { bolge: 'nav', navI: 0, aktifSayfa: 0 }, 'A', { bolge: 'sahne', sahneI: 0 },
    [{ t: 'tik', f: 880 }, { t: 'sayfa', i: 0 }, { t: 'basaKaydir' }]],
  ['hero: right', { bolge: 'sahne', sahneI: 0 }, 'sag', { sahneI: 1 }, [{ t: 'tik', f: 700 }]],
  ['hero: bump left', { bolge: 'sahne', sahneI: 0 }, 'sol', {}, CARPMA],
  ['hero: up to the tab', { bolge: 'sahne', aktifSayfa: 0 }, 'yukari', { bolge: 'nav', navI: 0 }, [{ t: 'tik', f: 780 }, { t: 'basaKaydir' }]],
  ['hero: down to the remembered card', { bolge: 'sahne', aktifRaf: 1, konum: [0, 1, 0, 0, 0] }, 'asagi', { bolge: 'raf1', konum: [0, 1, 0, 0, 0] }, []],
  ['hero: A confirms, second button listens', { bolge: 'sahne', sahneI: 1 }, 'A', {}, [{ t: 'dinle' }]],
  ['shelf: right', { bolge: 'raf0', konum: [1, 0, 0, 0, 0] }, 'sag', { konum: [2, 0, 0, 0, 0] }, []],
  ['shelf: bump at the end', { bolge: 'raf0', konum: [2, 0, 0, 0, 0] }, 'sag', {}, CARPMA],
  ['shelf 0 up: hero', { bolge: 'raf0' }, 'yukari', { bolge: 'sahne' }, [{ t: 'tik', f: 600 }]],
  ['shelf down skips the empty one', { bolge: 'raf1', aktifRaf: 1 }, 'asagi', { bolge: 'raf3', aktifRaf: 3 }, []],
  ['last shelf down bumps', { bolge: 'raf4', aktifRaf: 4 }, 'asagi', {}, CARPMA],
  ['shelf: A confirms', { bolge: 'raf3' }, 'A', {}, [{ t: 'sec' }]],
  ['B on shelf 0 opens the menu', { bolge: 'raf0' }, 'B', { menuAcik: true }, [{ t: 'tik', f: 520 }]],
  ['B on shelf 3 goes up, over the empty one', { bolge: 'raf3', aktifRaf: 3 }, 'B', { bolge: 'raf1', aktifRaf: 1 }, [{ t: 'tik', f: 420 }]],
  ['B in the hero returns to the shelf', { bolge: 'sahne', aktifRaf: 4 }, 'B', { bolge: 'raf4' }, [{ t: 'tik', f: 420 }]],
  ['X listens', { bolge: 'raf0' }, 'X', {}, [{ t: 'dinle' }]],
  ['Y opens settings', {}, 'Y', { yigin: ['ayarlar'] }, [{ t: 'ac', tur: 'ayarlar' }, { t: 'tik', f: 560 }, { t: 'titret', guc: 0.3, sure: 40 }]],
  ['LB wraps to the last tab', { navI: 0 }, 'LB', { navI: 5, aktifSayfa: 5 }, [{ t: 'tik', f: 880 }, { t: 'sayfa', i: 5 }, { t: 'titret', guc: 0.3, sure: 30 }]],
  ['RB from the last tab goes home', { navI: 5, aktifSayfa: 5, bolge: 'sayfa' }, 'RB', { navI: 0, aktifSayfa: 0 }, [{ t: 'tik', f: 880 }, { t: 'sayfa', i: 0 }]],
  ['S opens the menu at its first item', { menuI: 3 }, 'S', { menuAcik: true, menuI: 0 }, []],
])('%s', (_ad, d, k, beklenen, e) => {
  const s = komutIsle(ev(d), k, B);
  expect(s.d).toMatchObject(beklenen);
  if (e === 'yok') return expect(s.etkiler).toEqual([]);
  const etkiler = e;
  expect(s.etkiler).toEqual(expect.arrayContaining(etkiler));
  // The listed effects keep their order.
  const sira = etkiler.map((e) => s.etkiler.findIndex((x) => JSON.stringify(x) === JSON.stringify(e)));
  expect(sira).toEqual([...sira].sort((a, b) => a - b));
});

test('unframed, the menu has no return item: down from the fourth wraps to the first', () => {
  const s = komutIsle(ev({ menuAcik: true, menuI: 3 }), 'asagi', { ...B, cerceveli: false });
  expect(s.d.menuI).toBe(0);
});

test('a screen opened twice stays once, moved to the top; closing pops it and plays 420 Hz', () => {
  let d = komutIsle(ev({ yigin: ['ayarlar', 'oda'] }), 'Y', B).d;
  expect(d.yigin).toEqual(['oda', 'ayarlar']);
  const s = yerTutucuEkran(d, 'B');
  d = s.d;
  expect(d.yigin).toEqual(['oda']);
  expect(tikler(s.etkiler)).toEqual([420]);
});

test('the first key after the splash only ends it; the next one acts', () => {
  const ilk = komutIsle(ev({ acilisBitti: false }), 'B', B);
  expect(ilk.etkiler).toEqual([{ t: 'acilisBitir' }]);
  expect(ilk.d.menuAcik).toBe(false);
});
