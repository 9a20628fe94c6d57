import { expect, test } from 'vitest';
import {
  KENDIME, dilim, dilimSesi, fikirKaydi, katkiListesiMetni, katkiPaylari, konumEtiketi, sonHedef, sonrakiNo, yorumKaydi, yorumKonumu, yorumYardimi, yorumYeri,
  yuzdeMetni, zamanAtlamasiOzeti, type Surum,
} from './katki';

test.each([
  [null, KENDIME],
  [KENDIME, KENDIME],
  ['c1', 'c1'],
  ['eski', KENDIME],
])('the recorder opens on %s', (k, h) => expect(sonHedef(k, ['c1', 'c2'])).toBe(h));

test('the next version number follows the highest', () => {
  expect(sonrakiNo([])).toBe(1);
  expect(sonrakiNo([{ no: 2 }, { no: 7 }, { no: 'x' }, {}])).toBe(8);
});

test('an idea kept privately or dropped into a book', () => {
  const g = { uid: 'u', ad: 'Ali', avatar: '', baslik: '  ', saniye: 12.6, analiz: { bpm: 90, bpmConfidence: 0.1, key: 'A Majör', keyConfidence: 0.7 } };
  expect(fikirKaydi({ ...g, hedef: KENDIME }, '/f/a.webm', 5)).toEqual({ id: 'fikir_5', baslik: 'Fikir kaydı', url: '/f/a.webm', sure: '0:12', etiket: 'A Majör', at: 5 });
  expect(fikirKaydi({ ...g, hedef: 'c1', baslik: 'Riff' }, '/f/a.webm', 5)).toEqual({
    baslik: 'Riff', katman: 'Fikir / Taslak', ekleyenId: 'u', ekleyenAd: 'Ali', url: '/f/a.webm', sure: '0:12', not: 'A Majör', at: 5,
  });
  expect(fikirKaydi({ ...g, hedef: 'c1', analiz: null }, 'x', 5)).not.toHaveProperty('not');
});

const surum = (ekleyenId: string, katman: string, at: number, ekleyenAd = ekleyenId): Surum => ({ id: `${ekleyenId}${at}`, no: at, baslik: '', katman, ekleyenId, ekleyenAd, at });

test('two people on "Gitar", one of them also on "Söz": 25 % and 75 %', () => {
  const p = katkiPaylari([surum('a', 'Gitar', 1), surum('b', 'Gitar', 2), surum('a', ' Söz ', 3, 'Ayşe'), surum('', 'Gitar', 4), surum('c', ' ', 5)]);
  expect(p.map((x) => [x.id, x.ad, yuzdeMetni(x.pay), x.katmanlar, x.surum])).toEqual([
    ['a', 'Ayşe', '%75', ['Gitar', 'Söz'], 2],
    ['b', 'b', '%25', ['Gitar'], 1],
  ]);
});

test.each([
  [0.3333, '%33,3'],
  [0.5, '%50'],
  [0.0004, '%0'],
  [0, '%0'],
  [NaN, '%0'],
])('share %s prints %s', (p, m) => expect(yuzdeMetni(p)).toBe(m));

test('comments anchor to bar and beat with a tempo, else to seconds', () => {
  expect(yorumKonumu(2.5, { bpm: 120 })).toEqual({ olcu: 2, vurus: 2 });
  expect(yorumKonumu(0.2, { bpm: 120, ofset: 1 })).toEqual({ olcu: 1, vurus: 1 });
  expect(yorumKonumu(1.75, { bpm: 120, vurusSayisi: 3 })).toEqual({ olcu: 2, vurus: 1.5 });
  expect(yorumKonumu(3.46, {})).toEqual({ saniye: 3.5 });
  expect(konumEtiketi({ olcu: 2, vurus: 2.02 })).toBe('2. ölçü, 2. vuruş');
  expect(konumEtiketi({ olcu: 2, vurus: 1.5 })).toBe('2. ölçü, 1,5. vuruş');
});

test('the text export', () => {
  expect(katkiListesiMetni('', [])).toBe('Katkı listesi\n\nDeftere henüz sürüm eklenmedi.');
  const gun = new Date(2026, 11, 17, 10).getTime();
  expect(katkiListesiMetni('Demo', [surum('a', 'Gitar', gun, 'Ayşe'), surum('b', 'Söz', gun + 86_400_000, 'Bora')]).split('\n')).toEqual([
    'Demo — katkı listesi', '', 'Ayşe — Gitar (%50)', 'Bora — Söz (%50)', '', '2 sürüm, 2 katılımcı, 17.12.2026 – 18.12.2026', '',
    'Oranlar katman sayısına göre hesaplandı: her katman eşit ağırlıkta,', 'aynı katmana dokunanlar o katmanı paylaşıyor. Bu bir telif sözleşmesi değil.',
  ]);
});

test('a comment stored, shown and sought back to its place', () => {
  const s120 = { id: 'v1', bpm: 120 };
  const y = yorumKaydi(s120, 2.5, '  tam burada  ', { uid: 'u', ad: 'Ayşe' }, 9);
  expect(y).toEqual({ surumId: 'v1', metin: 'tam burada', yazanId: 'u', yazanAd: 'Ayşe', at: 9, olcu: 2, vurus: 2 });
  expect(yorumYeri(y, s120)).toEqual({ metin: '2.2', saniye: 2.5 });
  expect(yorumYeri({ olcu: 1, vurus: 2.5 }, { bpm: 60, vurusSayisi: 3, ofset: 1 })).toEqual({ metin: '1.2,5', saniye: 2.5 });
  expect(yorumYeri({ saniye: 75.3 }, {})).toEqual({ metin: '1:15', saniye: 75.3 });
  expect(yorumYardimi(2.5, s120)).toBe('2. ölçü, 2. vuruş — bu yorum ölçüye bağlanıyor, yeni sürüm farklı tempoda olsa da aynı yerde kalır.');
  expect(yorumYardimi(3.46, {})).toBe('0:03 — bu sürümün temposu bilinmediği için yorum saniyeye bağlanıyor; tempo değişirse kayabilir.');
  expect(yorumKaydi({ id: 'v2' }, 3.46, 'x'.repeat(250), { uid: 'u', ad: 'A' }, 1)).toMatchObject({ saniye: 3.5, metin: 'x'.repeat(200) });
});

test.each([
  [6, 8, 0, 6],
  [100, 8, 20, 8],
  [9, 8, 1, 8],
  [NaN, 8, 0, 8],
])('a %s-second version in %s-second slices starts at %s for %s s', (sure, uzunluk, baslangic, u) => expect(dilim(sure, uzunluk)).toEqual({ baslangic, uzunluk: u }));

test('slice volume and the time-lapse line', () => {
  expect([0, 0.175, 1, 7.7, 8].map((t) => dilimSesi(t, 8))).toEqual([0, 0.5, 1, 0.5, 0].map((v) => expect.closeTo(v, 6)));
  expect(zamanAtlamasiOzeti(3, 8)).toBe('3 sürüm, sürüm başına 8 saniye — yaklaşık 24 sn. Her dilim parçanın giriş kısmı geçildikten sonra başlıyor.');
  expect(zamanAtlamasiOzeti(9, 15)).toBe('9 sürüm, sürüm başına 15 saniye — yaklaşık 2 dk 15 sn. Her dilim parçanın giriş kısmı geçildikten sonra başlıyor.');
});
