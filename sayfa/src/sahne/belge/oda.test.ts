import { expect, test } from 'vitest';
import { odaBilgisi, OdaEkrani } from './oda';
import type { OdaKaydi as Oda, SahnedeKisi } from '../mod/odaKaydi';

const ben: SahnedeKisi = { id: 'ben', ad: 'Ayşe', avatar: '', ben: true, enstruman: '', sessiz: false, sagir: false, baglanti: 'bagli' };
const ODA: Oda = {
  odaId: 'k1', odaAdi: 'Prova', bagli: true, asama: '', ilerleme: 1, dinleyiciyim: false, sessizim: false, sagirim: false,
  kameram: false, ekranim: false, yayinVar: false, kisiler: [ben, { ...ben, id: 'p1', ad: 'Bora', ben: false }], dinleyiciler: [],
};

function kur() {
  const giden: Record<string, unknown>[] = [];
  const olan: string[] = [];
  let saat = 0;
  let yer: 'ustte' | 'yiginda' | 'yok' = 'yok';
  const seviyeler: unknown[] = [];
  const e = new OdaEkrani({
    post: (t, a) => void giden.push({ t, ...a }),
    tik: (f) => void olan.push(`tik ${f}`),
    titret: () => undefined,
    carp: () => void olan.push('carp'),
    akor: () => void olan.push('akor'),
    bildir: (t) => void olan.push(t),
    simdi: () => saat,
    ekranda: () => yer,
    ac: () => void (yer = 'ustte'),
    kapat: () => {
      yer = 'yok';
      olan.push('kapat');
    },
    efektAc: () => {
      yer = 'yiginda';
      olan.push('efekt');
    },
    menuKapat: () => undefined,
    ciz: () => undefined,
    seviyeCiz: (s, k) => void seviyeler.push([s, k]),
  });
  return { e, giden, olan, seviyeler, ileri: (ms: number) => (saat += ms), yer: (y: typeof yer) => (yer = y) };
}

const adlar = (e: OdaEkrani) => e.dugmeler().map((d) => d.ad);

test('console: on stage, as a listener, with sharing, and while connecting', () => {
  const { e } = kur();
  e.geldi(ODA);
  e.ac('k1', false);
  expect(adlar(e)).toEqual(['Mikrofon açık', 'Duyuyorsun', 'Efektler', 'Normal modda aç', 'Ayrıl']);
  e.geldi({ ...ODA, dinleyiciyim: true, sessizim: true, sagirim: true, yayinVar: true, kameram: true });
  expect(adlar(e)).toEqual(['Sahneye çık', 'Sesler kapalı', 'Kamera açık', 'Ekran paylaş', 'Efektler', 'Normal modda aç', 'Ayrıl']);
  e.geldi({ ...ODA, bagli: false, asama: 'Kanala kaydolunuyor', odaId: null });
  // A record without a room id is shown only while waiting.
  expect(e.gosterilen()).toBeNull();
  e.ac('k1', true);
  expect(adlar(e)).toEqual(['Vazgeç']);
});

test('listener: X goes on stage with the chord and the toast', () => {
  const { e, giden, olan } = kur();
  e.geldi({ ...ODA, dinleyiciyim: true, sessizim: true });
  e.ac('k1', false);
  e.komut('X');
  expect(giden).toEqual([{ t: 'sahne-oda-komut', tur: 'sahneye-cik', odaId: 'k1' }]);
  expect(olan.slice(-2)).toEqual(['akor', 'Sahnedesin']);
});

test('"ayril" once then nothing for 3 s: the confirmation lapses; twice within the time leaves', () => {
  const { e, giden, olan, ileri } = kur();
  e.geldi(ODA);
  e.ac('k1', false);
  e.tikla('ayril');
  expect(olan.at(-1)).toBe('Ayrılmak için tekrar bas');
  expect(adlar(e).at(-1)).toBe('Emin misin?');
  ileri(3000);
  e.saniye();
  expect(adlar(e).at(-1)).toBe('Ayrıl');
  e.komut('A');
  ileri(2999);
  e.komut('A');
  expect(giden).toEqual([{ t: 'sahne-oda-komut', tur: 'ayril', odaId: 'k1' }]);
  expect(olan.slice(-3)).toEqual(['kapat', 'Odadan ayrıldın', 'tik 240']);
});

test('a join that never connects closes after 25 s with "Odaya bağlanılamadı"; a connecting record keeps the wait', () => {
  const { e, olan, ileri } = kur();
  e.ac('k1', true);
  ileri(25_001);
  e.geldi({ ...ODA, bagli: false, asama: 'Ses açılıyor', odaId: null });
  e.saniye();
  expect(e.odBekleyen).toBe('k1');
  e.geldi(null);
  e.saniye();
  expect(olan.slice(-2)).toEqual(['kapat', 'Odaya bağlanılamadı']);
});

test('the connected record ends the wait; a record without the room afterwards closes with "Odadan ayrıldın"', () => {
  const { e, olan } = kur();
  e.ac('k1', true);
  e.geldi(ODA);
  expect(e.odBekleyen).toBeNull();
  e.geldi({ ...ODA, odaId: 'k2' });
  expect(olan.slice(-2)).toEqual(['kapat', 'Odadan ayrıldın']);
});

test('buttons that need a connection bump while connecting; the effects button opens the board', () => {
  const { e, olan, giden } = kur();
  e.ac('k1', true);
  e.geldi({ ...ODA, bagli: false, odaId: null });
  e.bas('kulaklik');
  expect(olan.at(-1)).toBe('carp');
  e.geldi(ODA);
  e.tikla('efektler');
  expect(olan.at(-1)).toBe('efekt');
  e.tikla('kulaklik');
  expect(giden.at(-1)).toEqual({ t: 'sahne-oda-komut', tur: 'kulaklik', odaId: 'k1' });
  expect(olan.at(-1)).toBe('tik 420');
});

test('G: bumps outside a room; with the effects screen on top it opens the room screen above it', () => {
  const { e, olan, yer } = kur();
  e.git();
  expect(olan.slice(-2)).toEqual(['carp', 'Bir ses kanalında değilsin']);
  e.geldi(ODA);
  yer('yiginda');
  e.git();
  expect(e.odEkranId).toBe('k1');
  expect(e.odBekleyen).toBeNull();
});

test('levels: the sound box smooths the loudest, tiles get theirs only for the room shown', () => {
  const { e, seviyeler } = kur();
  e.geldi(ODA);
  e.seviye({ odaId: 'k1', seviyeler: { ben: 0.5, p1: 2 }, kirpilanlar: ['p1'] });
  expect(e.skSeviye).toBeCloseTo(0.4);
  expect(seviyeler).toEqual([]);
  e.ac('k1', false);
  e.seviye({ odaId: 'k1', seviyeler: { ben: 'x', p1: 0.25 }, kirpilanlar: ['p1', 3] });
  expect(seviyeler).toEqual([[{ ben: 0, p1: 0.25 }, ['p1']]]);
  e.seviye({ odaId: 'k2', seviyeler: { p1: 1 } });
  expect(seviyeler).toHaveLength(1);
});

test('room info: the live room first, else the voice channel of a community', () => {
  const veri = {
    odalar: [{ id: 'k1', ad: 'Prova', topluluk: 'Caz', renk: ['#6fd3c1', '#12303a'], bpm: 96, ton: 'Am', baslangic: 500 }],
    topluluklar: [{ id: 'c1', ad: 'Caz', renk: ['#c38bff', '#2a1440'], obekler: [{ kanallar: [{ id: 'k2', ad: 'Boş oda', tur: 'voice' }] }] }],
  };
  expect(odaBilgisi(veri, 'k1')).toMatchObject({ ad: 'Prova', bpm: 96, ton: 'Am', baslangic: 500, renk: ['#6fd3c1', '#12303a'] });
  expect(odaBilgisi(veri, 'k2')).toMatchObject({ ad: 'Boş oda', topluluk: 'Caz', bpm: null, renk: ['#c38bff', '#2a1440'] });
  expect(odaBilgisi(veri, 'yok')).toBeNull();
});
