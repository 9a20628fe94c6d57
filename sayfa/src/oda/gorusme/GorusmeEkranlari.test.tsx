// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { bellekKatilimci, BellekOdasi } from './bellekOdasi';
import { OgrenciAkisi, OgretmenAkisi } from './GorusmeEkranlari';
import { GorusmeOdasi } from './gorusmeOdasi';

afterEach(cleanup);

async function odada(ben = bellekKatilimci('konuk-1', 'Can', 'konuk', true)) {
  const bellek = new BellekOdasi(ben);
  bellek.kisiler = [bellekKatilimci('ogretmen-a', 'Ayşe', 'ogretmen', true)];
  const oda = new GorusmeOdasi(ben.ad, async () => () => bellek);
  await oda.baglan('wss://m', 'b');
  return { bellek, oda };
}

const ogrenci = (oda: GorusmeOdasi) => <OgrenciAkisi kod="ABCDEFGHJK" baslangic={{ evre: 'gorusmede', ogretmen: 'Ayşe', oda }} />;
const ogretmen = (oda: GorusmeOdasi) => <OgretmenAkisi ad="Ayşe" baslangic={{ evre: 'gorusmede', kod: 'ABCDEFGHJK', oda }} />;

test.each([
  ['student', ogrenci],
  ['teacher', ogretmen],
])('%s: closing the screen and leaving the page each leave the call', async (_, ekran) => {
  const ilk = await odada();
  const r = render(ekran(ilk.oda));
  expect(r.getByText('Mesajlar kaydedilmez; görüşme bitince silinir.')).toBeTruthy();
  r.unmount();
  await act(async () => undefined);
  expect([ilk.bellek.baglanti, ilk.oda.anlik().bitis]).toEqual([null, 'ayrildi']);

  const ikinci = await odada();
  render(ekran(ikinci.oda));
  await act(async () => void window.dispatchEvent(new Event('pagehide')));
  expect([ikinci.bellek.baglanti, ikinci.oda.anlik().bitis]).toEqual([null, 'ayrildi']);
});
