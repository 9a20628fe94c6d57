import { expect, test } from 'vitest';
import type { Arkadas, Oda, Parca } from '../mod/veriKaydi';
import { heroIcerigi, sureYaz } from './hero';

const SIMDI = Date.UTC(2026, 0, 2, 12, 0);
const kisi = (ad: string) => ({ ad, enstruman: 'Bas', avatar: '' });
const oda = (o: Partial<Oda> = {}): Oda => ({
  id: 'r1', ad: 'Prova', topluluk: 'Kuzey', toplulukId: 't1', renk: ['#112233', '#445566'], desen: 'daire', foto: '',
  kisiler: [], dinleyiciler: [], baslangic: null, bpm: null, ton: null, bagli: false, ...o,
});
const g = (raf: number, oge: unknown, ek = {}) => heroIcerigi({ raf, oge: oge as never, veriVar: true, bagliOdaId: null, calanId: null, topluOnay: null, simdi: SIMDI, ...ek });

test.each([
  [null, ''],
  [SIMDI - 25 * 3600_000, ''],
  [SIMDI - 75 * 60_000, '1 sa 15 dk'],
  [SIMDI - 59 * 60_000, '59 dk'],
  [SIMDI + 60_000, '0 dk'],
])('time since start %s', (b, beklenen) => expect(sureYaz(b, SIMDI)).toBe(beklenen));

test('a room of seven: five chips, "+2", counters, badge and listen button', () => {
  const h = g(0, oda({ kisiler: 'ABCDEFG'.split('').map(kisi), dinleyiciler: [kisi('Z')], bpm: 120, ton: 'La minör', baslangic: SIMDI - 75 * 60_000 }));
  expect(h.kisiler.map((k) => k.ad)).toEqual(['A', 'B', 'C', 'D', 'E']);
  expect(h.fazla).toBe(2);
  expect(h.sayaclar.map((s) => s.metin)).toEqual(['120 BPM', 'La minör', '1 sa 15 dk', '7 kişi', '1 dinleyici']);
  expect([h.rozet, h.eylem.metin, h.dinle, h.etiket, h.bpm]).toEqual(['CANLI', 'Odaya katıl', true, '120 BPM', 120]);
  const bagli = g(0, oda(), { bagliOdaId: 'r1' });
  expect([bagli.rozet, bagli.eylem.metin, bagli.dinle, bagli.etiket, bagli.bpm]).toEqual(['BAĞLISIN', 'Odaya dön', false, 'CANLI', 90]);
});

test('a track without audio is disabled; a playing one offers to stop', () => {
  const p: Parca = { id: 'p1', ad: 'Gece', sure: '3:10', tarih: '', begeni: 2, ses: '', renk: ['#112233', '#445566'], desen: 'cizgi' };
  expect(g(2, p).eylem).toEqual({ metin: 'Ses dosyası yok', pasif: true });
  expect(g(2, p).sayaclar.map((s) => s.metin)).toEqual(['3:10 uzunluk', '2 beğeni']);
  const calan = g(2, { ...p, ses: 'https://x/y.mp3' }, { calanId: 'p1' });
  expect([calan.eylem.metin, calan.etiket]).toEqual(['Durdur', 'ÇALIYOR']);
});

test('a friend shows the status in Turkish upper case', () => {
  const a: Arkadas = { id: 'a1', ad: 'Ece', avatar: '', durum: 'online', durumYazi: 'Çevrimiçi', enstruman: 'Davul', etkinlik: '', renk: ['#112233', '#445566'] };
  expect(g(3, a).rozet).toBe('ÇEVRİMİÇİ');
});

test('no card: before data it waits, after data it shows the shelf\'s empty texts; bad colours fall back', () => {
  const once = heroIcerigi({ raf: 1, oge: null, veriVar: false, bagliOdaId: null, calanId: null, topluOnay: null, simdi: SIMDI });
  expect([once.baslik, once.sayaclar[0].metin, once.eylem]).toEqual(['Quvana', 'Sahne verisi bekleniyor', { metin: 'Yükleniyor', pasif: true }]);
  const sonra = g(1, null);
  expect([sonra.ustBaslik, sonra.baslik, sonra.eylem.metin]).toEqual(['Toplulukların', 'Henüz topluluğun yok', '—']);
  expect(g(0, oda({ renk: ['red', '#445566'] })).renk).toEqual(['#f5a524', '#7a2e12']);
});

test('a discover card waiting for the second press asks to confirm', () => {
  const k = { id: 'k1', ad: 'Caz', uye: 4, amac: '', tur: '', renk: ['#112233', '#445566'], desen: 'dalga', foto: '' };
  expect(g(4, k).eylem.metin).toBe('Topluluğa katıl');
  expect(g(4, k, { topluOnay: 'k1' }).eylem.metin).toBe('Onayla: katıl');
  expect(g(4, k).ustBaslik).toBe('Topluluk');
});
