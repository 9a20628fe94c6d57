import { describe, expect, test } from 'vitest';
import {
  aracSatiri,
  dinleyenlerBasligi,
  dinleyiciSatiri,
  izleyiciKapanmali,
  kapattiMetni,
  baglantiTemizle,
  duzenlemeMetni,
  etkinGorunum,
  gorunumEtiketi,
  gorunumKullanilabilir,
  menuKonumu,
  mesajParcalari,
  odaMesajiOku,
  odaSohbetDuzeni,
  oturumBaslangici,
  oturumSuresi,
  silmeYolu,
  type GorunumDurumu,
  type JamGorunumu,
  type OdaMesaji,
} from './jamOdasi';

const d = (o: Partial<GorunumDurumu>): GorunumDurumu => ({ secilen: 'grid', konser: false, sahneVar: false, sahnede: false, ...o });

describe('views', () => {
  test.each<[string, Partial<GorunumDurumu>, string]>([
    ['grid stays', {}, 'grid'],
    ['mixer outside a concert', { secilen: 'mixer' }, 'mixer'],
    ['daw outside a concert', { secilen: 'daw' }, 'daw'],
    ['stage outside a concert falls back', { secilen: 'sahne', sahneVar: true }, 'grid'],
    ['daw in a concert falls back', { secilen: 'daw', konser: true }, 'grid'],
    ['mixer in a concert for a listener falls back', { secilen: 'mixer', konser: true }, 'grid'],
    ['mixer in a concert for a performer', { secilen: 'mixer', konser: true, sahnede: true }, 'mixer'],
    ['stage in a concert with a stage room', { secilen: 'sahne', konser: true, sahneVar: true }, 'sahne'],
    ['stage in a concert without one', { secilen: 'sahne', konser: true }, 'grid'],
    ['phone panel mixer', { secilen: 'grid', mobilPanel: 'mixer' }, 'mixer'],
    ['phone panel daw', { secilen: 'grid', mobilPanel: 'daw' }, 'daw'],
    ['leaving the phone panels is the grid', { secilen: 'daw', mobilPanel: 'sohbet' }, 'grid'],
  ])('%s', (_, o, b) => expect(etkinGorunum(d(o))).toBe(b));

  test('labels and availability', () => {
    expect(gorunumEtiketi('grid', { konser: true })).toBe('Konser');
    expect(gorunumEtiketi('grid')).toBe('Ses Kanalı');
    expect(gorunumEtiketi('mixer', { kisa: true })).toBe('Kontroller');
    expect(gorunumKullanilabilir('sahne', { konser: false, sahneVar: false, sahnede: false })).toBe(false);
    expect(gorunumKullanilabilir('daw', { konser: false, sahneVar: false, sahnede: false })).toBe(true);
  });
});

describe('tools row', () => {
  const o = { telefon: false, acik: true, masaustu: true, dinleyici: false, gorunum: 'grid' as JamGorunumu };
  test.each<[string, Partial<typeof o>, string]>([
    ['desktop, open', {}, 'sure bpm metronom ton karaoke analiz akort geriAl'],
    ['closed', { acik: false }, ''],
    ['phone', { telefon: true }, ''],
    ['browser host: no karaoke', { masaustu: false }, 'sure bpm metronom ton analiz akort geriAl'],
    ['listener: no karaoke', { dinleyici: true }, 'sure bpm metronom ton analiz akort geriAl'],
    ['stage view: no karaoke', { gorunum: 'sahne' }, 'sure bpm metronom ton analiz akort geriAl'],
  ])('%s', (_, x, b) => expect(aracSatiri({ ...o, ...x }).join(' ')).toBe(b));

  test('session clock', () => {
    expect(oturumSuresi(65_400)).toBe('01:05');
    expect(oturumSuresi(3_725_000)).toBe('1:02:05');
    expect(oturumBaslangici([undefined, 5000, 3000, 0], 9000)).toBe(3000);
    expect(oturumBaslangici([], 9000)).toBe(9000);
  });
});

describe('listeners and the viewer', () => {
  const o = { konser: false, sahneVar: false, gorunum: 'grid' as JamGorunumu, sahneyeCikabilir: true };
  test.each<[string, Partial<typeof o>, string, string | null]>([
    ['voice room', {}, 'Dinleyicisin · mikrofonun kapalı', 'sahneyeCik'],
    ['voice room without the stage callback', { sahneyeCikabilir: false }, 'Dinleyicisin · mikrofonun kapalı', null],
    ['voice room ignores a stage room', { sahneVar: true }, 'Dinleyicisin · mikrofonun kapalı', 'sahneyeCik'],
    ['concert with a stage room', { konser: true, sahneVar: true }, 'Seyircisin · burada konuşamazsın', 'sahneOdasi'],
    ['concert, already in the stage view', { konser: true, sahneVar: true, gorunum: 'sahne' }, 'Seyircisin · burada konuşamazsın', null],
    ['concert without a stage room', { konser: true }, 'Seyircisin · burada konuşamazsın', null],
  ])('listener line: %s', (_, x, metin, dugme) => expect(dinleyiciSatiri({ ...o, ...x })).toEqual({ metin, dugme }));

  test.each<[string, { ben: boolean; acik: boolean; akisVar: boolean; izBitti: boolean }, string]>([
    ['peer still sharing', { ben: false, acik: true, akisVar: true, izBitti: false }, 'kal'],
    ['peer switched off', { ben: false, acik: false, akisVar: true, izBitti: false }, 'duyur'],
    ['peer stream gone', { ben: false, acik: true, akisVar: false, izBitti: false }, 'duyur'],
    ['peer track ended', { ben: false, acik: true, akisVar: true, izBitti: true }, 'duyur'],
    ['own switched off closes silently', { ben: true, acik: false, akisVar: true, izBitti: false }, 'kapat'],
  ])('viewer: %s', (_, x, b) => expect(izleyiciKapanmali(x)).toBe(b));

  test('texts', () => {
    expect(kapattiMetni('Ayşe', 'ekran')).toBe('Ayşe ekranını kapattı');
    expect(kapattiMetni('Bora', 'kamera')).toBe('Bora kamerasını kapattı');
    expect(dinleyenlerBasligi(['Ayşe', 'Bora'])).toBe('Dinleyenler: Ayşe, Bora');
  });
});

describe('room chat', () => {
  const simdi = new Date(2026, 11, 17, 12, 0).getTime();
  const m = (id: string, userId: string, dk: number, type: 'text' | 'system' = 'text'): OdaMesaji =>
    ({ id, userId, userName: userId, userAvatar: '', content: id, timestamp: simdi - dk * 60_000, type, reactions: {} });
  const basliklar = (l: OdaMesaji[]) =>
    odaSohbetDuzeni(l, simdi).map((x) => (x.tur === 'tarih' ? `[${x.metin}]` : `${x.m.id}${x.baslik ? '*' : ''}`)).join(' ');

  test('a message 4 minutes after the group start has no header, 6 minutes after has one', () => {
    expect(basliklar([m('a', 'ali', 10), m('b', 'ali', 6)])).toBe('[Bugün] a* b');
    expect(basliklar([m('a', 'ali', 10), m('b', 'ali', 4)])).toBe('[Bugün] a* b*');
    // measured from the group's first message, not the previous one
    expect(basliklar([m('a', 'ali', 10), m('b', 'ali', 7), m('c', 'ali', 4)])).toBe('[Bugün] a* b c*');
  });
  test('another author, a system message and the day change', () => {
    expect(basliklar([m('a', 'ali', 3), m('b', 'veli', 2), m('c', 'veli', 1)])).toBe('[Bugün] a* b* c');
    expect(basliklar([m('a', 'ali', 3), m('s', 'ali', 2, 'system'), m('c', 'ali', 1)])).toBe('[Bugün] a* s* c*');
    expect(basliklar([m('a', 'ali', 24 * 60 + 1), m('b', 'ali', 1)])).toBe('[Dün] a* [Bugün] b*');
  });
  test('reading a record fills the defaults', () => {
    expect(odaMesajiOku('x', { content: 'hi', reactions: { '👍': { u1: 'Ali', u2: null } } }, 42)).toEqual({
      id: 'x', userId: '', userName: 'Bilinmeyen', userAvatar: '', content: 'hi', timestamp: 42, type: 'text', reactions: { '👍': { u1: 'Ali' } },
    });
  });

  test.each<[string, string]>([
    ['https://a.com/x.', 'https://a.com/x'],
    ['https://a.com/x?!', 'https://a.com/x'],
    ['https://tr.wikipedia.org/wiki/Saz_(çalgı)', 'https://tr.wikipedia.org/wiki/Saz_(çalgı)'],
    ['https://a.com/x),', 'https://a.com/x'],
    ['www.a.com».', 'www.a.com'],
  ])('link %s', (g, b) => expect(baglantiTemizle(g).baglanti).toBe(b));

  test('links among words', () => {
    expect(mesajParcalari('bak www.quvana.app/a) ve http://x.io!')).toEqual([
      { tur: 'metin', metin: 'bak ' },
      { tur: 'baglanti', metin: 'www.quvana.app/a', adres: 'https://www.quvana.app/a' },
      { tur: 'metin', metin: ') ve ' },
      { tur: 'baglanti', metin: 'http://x.io', adres: 'http://x.io' },
      { tur: 'metin', metin: '!' },
    ]);
    expect(mesajParcalari('https:// boş')).toEqual([{ tur: 'metin', metin: 'https:// boş' }]);
  });

  test('menu place, delete path, edit', () => {
    expect(menuKonumu(5, 5, 1000, 800)).toEqual({ left: 10, top: 10 });
    expect(menuKonumu(990, 790, 1000, 800)).toEqual({ left: 750, top: 530 });
    expect(silmeYolu({ userId: 'a' }, 'a', false)).toBe('kendi');
    expect(silmeYolu({ userId: 'b' }, 'a', true)).toBe('yetkili');
    expect(silmeYolu({ userId: 'b' }, 'a', false)).toBe(null);
    expect(duzenlemeMetni('selam', ' selam ')).toBe(null);
    expect(duzenlemeMetni('selam', '  ')).toBe(null);
    expect(duzenlemeMetni('selam', 'selamlar ')).toBe('selamlar');
  });
});
