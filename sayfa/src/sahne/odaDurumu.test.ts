import { expect, test } from 'vitest';
import { odaDurumuKur, odaKomutuDenetle, odaSeviyeleri, type OdaKaydi } from './odaDurumu';

const es = (id: string, e: Record<string, unknown> = {}) => ({ id, userName: `Kişi ${id}`, connectionState: 'connected', ...e });
const ben = { ad: 'Ayşe', enstruman: 'Gitar', sessiz: false, sagir: false, dinleyici: false };

test('no record without a state or while neither connected nor connecting; stages give text and progress', () => {
  expect(odaDurumuKur(null)).toBeNull();
  expect(odaDurumuKur({ bagli: false, asama: '' })).toBeNull();
  expect(odaDurumuKur({ bagli: false, asama: 'sunucu', odaId: 'k1' })).toMatchObject({
    asama: 'Bağlantı sunucusu alınıyor', ilerleme: 0.6, bagli: false, odaId: 'k1',
  });
  expect(odaDurumuKur({ bagli: true, asama: 'ses', odaId: 'k1' })).toMatchObject({ asama: '', ilerleme: 1 });
  // Connecting, the own entry shows as connecting.
  expect(odaDurumuKur({ bagli: false, asama: 'oturum', ben })!.kisiler[0]).toMatchObject({ id: 'ben', baglanti: 'baglaniyor', ad: 'Ayşe' });
});

test('peers: bad, own and repeated ids are skipped, listeners split off, connection states read', () => {
  const k = odaDurumuKur({
    bagli: true, odaId: 'k1', ben,
    esler: [
      es('p1', { connectionState: 'failed', isMuted: true, instrument: '(yok)' }), es('p1'), es('ben'), es('kötü id'),
      es('p2', { dinleyici: true, userName: '' }), es('p3', { connectionState: 'new', isDeafened: true }), 'x',
    ],
  })!;
  expect(k.kisiler.map((x) => [x.id, x.baglanti, x.sessiz, x.sagir, x.enstruman])).toEqual([
    ['ben', 'bagli', false, false, 'Gitar'], ['p1', 'koptu', true, false, ''], ['p3', 'baglaniyor', false, true, ''],
  ]);
  expect(k.dinleyiciler).toEqual([{ id: 'p2', ad: 'Müzisyen', avatar: '', ben: false }]);
});

test('as a listener the user is the first listener and counts as muted', () => {
  const k = odaDurumuKur({ bagli: true, odaId: 'k1', ben: { ...ben, dinleyici: true }, esler: [es('p1', { dinleyici: true })] })!;
  expect(k.kisiler).toEqual([]);
  expect(k.dinleyiciler.map((d) => d.id)).toEqual(['ben', 'p1']);
  expect(k).toMatchObject({ dinleyiciyim: true, sessizim: true });
});

test('40 peers: 32 people listed with the own entry, listeners counting towards them', () => {
  const esler = Array.from({ length: 40 }, (_, i) => es(`p${i}`, { dinleyici: i % 4 === 0 }));
  const k = odaDurumuKur({ bagli: true, odaId: 'k1', ben, esler })!;
  expect(k.kisiler.length + k.dinleyiciler.length).toBe(32);
  expect(k.dinleyiciler.length).toBe(8);
});

test('levels: own level 0 while muted, clamped and rounded to hundredths, clipping only for the unmuted', () => {
  const ham = {
    bagli: true, odaId: 'k1', ben: { ...ben, sessiz: true }, benimSeviyem: 80,
    esler: [es('p1'), es('p2', { isMuted: true }), es('p3')],
    seviyeler: { p1: 123.4, p2: 50, p3: 'x' }, kirpanlar: ['ben', 'p1', 'p2'],
  };
  const oda = odaDurumuKur(ham)!;
  expect(odaSeviyeleri(ham, oda)).toEqual({ odaId: 'k1', seviyeler: { ben: 0, p1: 1, p2: 0.5, p3: 0 }, kirpilanlar: ['p1'] });
  const acik = { ...ham, ben, seviyeler: { p1: 33.333 } };
  expect(odaSeviyeleri(acik, odaDurumuKur(acik)!).seviyeler).toMatchObject({ ben: 0.8, p1: 0.33 });
});

const kayit = (o: Partial<OdaKaydi>): OdaKaydi => ({ ...odaDurumuKur({ bagli: true, odaId: 'k1', ben })!, ...o });
test.each<[string, unknown, Partial<OdaKaydi>, string | null]>([
  ['mikrofon', 'k1', {}, 'mikrofon'],
  ['mikrofon', 'k2', {}, null],
  ['mikrofon', 'k1', { dinleyiciyim: true }, null],
  ['sahneye-cik', 'k1', {}, null],
  ['sahneye-cik', 'k1', { dinleyiciyim: true }, 'sahneye-cik'],
  ['kulaklik', 'k1', { bagli: false }, null],
  ['ayril', 'k1', { bagli: false }, 'ayril'],
  ['kamera', 'k1', {}, null],
  ['kamera', 'k1', { yayinVar: true }, 'kamera'],
  ['ekran', 'k1', { yayinVar: true }, 'ekran'],
  ['sil', 'k1', {}, null],
])('room command %s for room %s', (tur, odaId, o, beklenen) => {
  expect(odaKomutuDenetle(tur, odaId, kayit(o))).toBe(beklenen);
  expect(odaKomutuDenetle(tur, odaId, null)).toBeNull();
});
