import { expect, test } from 'vitest';
import { gKatilimci, SahteGorusmeOdasi } from '../../sahte/gorusmeOdasi';
import { MUZIK_ISLEME, VARSAYILAN_ISLEME } from './gorusmeCekirdek';
import { GorusmeOdasi } from './gorusmeOdasi';

const iz = (kanal: number) =>
  ({ kind: 'audio', stop() {}, enabled: true, getSettings: () => ({ channelCount: kanal }) }) as unknown as MediaStreamTrack;

function kur(ben = gKatilimci('konuk-a', 'Can', 'bekleyen')) {
  const sahte = new SahteGorusmeOdasi(ben);
  const saat = { t: 1000 };
  const satirlar: string[] = [];
  const oda = new GorusmeOdasi('Can', async () => () => sahte, {
    simdi: () => saat.t,
    rastgele: () => 0.5,
    gunluk: (...p) => satirlar.push(p.join(' ')),
  });
  return { sahte, oda, saat, satirlar };
}

test('a waiting guest publishes once admitted, in the order me, teachers, guests', async () => {
  const { sahte, oda } = kur();
  sahte.kisiler = [gKatilimci('konuk-b', 'Ece', 'konuk', true), gKatilimci('ogretmen-u', 'Ayşe', 'ogretmen', true)];
  await oda.baglan('wss://m', 'b1');
  expect(sahte.baglanti).toEqual({ adres: 'wss://m', bilet: 'b1' });
  let a = oda.anlik();
  expect([a.evre, a.benimRolum, a.izinli, a.ogretmenVar]).toEqual(['bagli', 'bekleyen', false, true]);
  expect(a.kisiler.map((k) => k.ad)).toEqual(['Can', 'Ayşe', 'Ece']);
  const m = iz(1);
  await oda.yayinla(m, null, false, VARSAYILAN_ISLEME);
  expect(sahte.yayinlar).toEqual([]);
  sahte.benDegisti({ metadata: '{"rol":"konuk"}', yayinIzni: true });
  await expect.poll(() => sahte.yayinlar.length).toBe(1);
  expect(sahte.yayinlar[0].s).toMatchObject({ stereo: false, yedekli: true, enCokBit: 128_000 });
  await expect.poll(() => sahte.susturmalar).toEqual([['microphone', true]]);
  a = oda.anlik();
  expect([a.benimRolum, a.izinli]).toEqual(['konuk', true]);
});

test('teacher view lists the waiting and the refused', async () => {
  const { sahte, oda } = kur(gKatilimci('ogretmen-u', 'Ayşe', 'ogretmen', true));
  sahte.kisiler = [
    gKatilimci('konuk-1', 'Can', 'bekleyen'),
    gKatilimci('konuk-2', 'Ece', null),
    gKatilimci('konuk-3', 'Ali', 'reddedildi'),
  ];
  await oda.baglan('wss://m', 'b');
  const a = oda.anlik();
  expect(a.bekleyenler.map((k) => k.ad)).toEqual(['Can', 'Ece']);
  expect(a.reddedilenler.map((k) => k.ad)).toEqual(['Ali']);
  expect(a.kisiler.map((k) => k.ad)).toEqual(['Ayşe']);
});

test('music processing on a stereo microphone publishes stereo at 192 kbit/s', () => {
  expect(GorusmeOdasi.mikrofonSecenegi(MUZIK_ISLEME, iz(2))).toMatchObject({ stereo: true, enCokBit: 192_000, yedekli: false });
  expect(GorusmeOdasi.mikrofonSecenegi(MUZIK_ISLEME, iz(1))).toMatchObject({ stereo: false, enCokBit: 128_000 });
});

test('chat: three sends a second, only to teacher and guests; incoming bounded per sender', async () => {
  const { sahte, oda, saat } = kur(gKatilimci('konuk-a', 'Can', 'konuk', true));
  sahte.kisiler = [gKatilimci('ogretmen-u', 'Ayşe', 'ogretmen', true), gKatilimci('konuk-w', 'Bekleyen', 'bekleyen')];
  expect(await oda.mesajGonder('merhaba')).toBe('baglanti-yok');
  await oda.baglan('wss://m', 'b');
  const sonuclar = [];
  for (const m of ['1', '2', '3', '4', '  ']) sonuclar.push(await oda.mesajGonder(m));
  expect(sonuclar).toEqual(['tamam', 'tamam', 'tamam', 'sik', 'bos']);
  expect(sahte.gonderilen[0]).toEqual({ metin: '1', konu: 'sohbet', hedefler: ['ogretmen-u'] });
  saat.t += 1000;
  expect(await oda.mesajGonder('5')).toBe('tamam');
  for (let i = 0; i < 7; i++) sahte.yay({ tur: 'metin', kimden: 'ogretmen-u', konu: 'sohbet', metin: `g${i}` });
  sahte.yay({ tur: 'metin', kimden: 'konuk-w', konu: 'sohbet', metin: 'beklerken' });
  sahte.yay({ tur: 'metin', kimden: 'ogretmen-u', konu: 'baska', metin: 'x' });
  const gelen = oda.anlik().mesajlar.filter((m) => !m.id.startsWith('ben-'));
  expect(gelen.map((m) => m.metin)).toEqual(['g0', 'g1', 'g2', 'g3', 'g4']);
  expect(gelen[0].id).toBe('ogretmen-u-2000-iiii');
});

test.each([
  [{ metadata: '{"rol":"reddedildi"}' }, 4, 'reddedildi'],
  [{ metadata: '{"rol":"konuk"}', yayinIzni: true }, 4, 'cikarildi'],
  [{}, 5, 'bitti'],
  [{}, 2, 'baska-pencere'],
  [{}, undefined, 'koptu'],
])('end of the room %j %s', async (degisim, neden, bitis) => {
  const { sahte, oda } = kur();
  await oda.baglan('wss://m', 'b');
  sahte.benDegisti(degisim);
  sahte.yay({ tur: 'koptu', neden });
  expect(oda.anlik()).toMatchObject({ evre: 'kapandi', bitis });
});

test('a failed connect leaves the room unconnected', async () => {
  const { sahte, oda } = kur();
  sahte.baglanHatasi = new Error('kapali');
  await expect(oda.baglan('wss://m', 'b')).rejects.toThrow('kapali');
  expect(oda.anlik().evre).toBe('bagli-degil');
  await expect(new GorusmeOdasi('x').baglan('wss://m', 'b')).rejects.toThrow();
});
