// @vitest-environment jsdom
import { afterEach, expect, test, vi } from 'vitest';
import { mikserReddiYaz } from '../../copadam/karakterAyarlari';
import { MIKSER_SORUSU, mikserTeklifi, mikserTeklifiIzinli, type OdaMikseri } from './mikserTeklifi';

afterEach(() => localStorage.clear());

// levels 0..100 for -10, -15 and -24 dB
const db = (x: number) => 100 * 10 ** (x / 20);
function oda(seviyeler: Record<string, number>, kazanclar: Record<string, number> = {}, susturulan: string[] = []) {
  const ayarlanan: Record<string, number> = {};
  const m: OdaMikseri = {
    seviyeler: () => seviyeler, kazanclar: () => kazanclar, susturulanlar: () => susturulan,
    kazancAyarla: (id, g) => (ayarlanan[id] = g),
  };
  return { m, ayarlanan };
}
function dongu(m: OdaMikseri | null, izinli = () => true) {
  let t = 0;
  const sor = vi.fn((_metin: string, _evet: () => void, _hayir: () => void) => true);
  const duygu = vi.fn();
  const reddet = vi.fn();
  const adim = mikserTeklifi({ oda: () => m, izinli, simdi: () => t, sor, duygu, reddet });
  const saniye = (n: number) => {
    for (let i = 0; i < n; i++) {
      adim();
      t += 1000;
    }
  };
  return { saniye, sor, duygu, reddet };
}

test('the window: nothing before 40 s, then the question; yes applies every proposed gain', () => {
  const { m, ayarlanan } = oda({ a: db(-10), b: db(-15), c: db(-24) });
  const d = dongu(m);
  d.saniye(40);
  expect(d.sor).not.toHaveBeenCalled();
  d.saniye(1);
  expect(d.duygu).toHaveBeenCalledWith('sesDengesiz');
  expect(d.sor.mock.calls[0][0]).toBe(MIKSER_SORUSU);
  d.sor.mock.calls[0][1]();
  // the median -15 dB: a down by 5 dB, c up by 9 dB; b keeps its gain
  expect(ayarlanan).toEqual({ a: 0.56, c: 2 });
  expect(d.duygu).toHaveBeenLastCalledWith('teklifKabul');
});

test('no stores the refusal and says so; a window where the peers agree asks nothing', () => {
  const d = dongu(oda({ a: db(-10), b: db(-24) }).m);
  d.saniye(41);
  d.sor.mock.calls[0][2]();
  expect(d.reddet).toHaveBeenCalledOnce();
  expect(d.duygu).toHaveBeenLastCalledWith('teklifRed');
  const yakin = dongu(oda({ a: db(-10), b: db(-20) }).m);
  yakin.saniye(90);
  expect(yakin.sor).not.toHaveBeenCalled();
});

test('muted peers, too few samples and leaving the room restart or skip', () => {
  const sessiz = dongu(oda({ a: db(-10), b: db(-24) }, {}, ['b']).m);
  sessiz.saniye(41);
  expect(sessiz.sor).not.toHaveBeenCalled();
  // permission gone halfway: the window starts again when it comes back
  let izin = true;
  const d = dongu(oda({ a: db(-10), b: db(-24) }).m, () => izin);
  d.saniye(30);
  izin = false;
  d.saniye(5);
  izin = true;
  d.saniye(40);
  expect(d.sor).not.toHaveBeenCalled();
  d.saniye(1);
  expect(d.sor).toHaveBeenCalledOnce();
});

test('consent "evet", the mixer permission and no refusal today; the refusal lasts until the local date changes', () => {
  const bugun = new Date(2026, 11, 18, 23, 59);
  expect(mikserTeklifiIzinli(bugun)).toBe(false);
  localStorage.setItem('quvana_karakter_duygu_izni', 'evet');
  expect(mikserTeklifiIzinli(bugun)).toBe(true);
  mikserReddiYaz(bugun);
  expect(mikserTeklifiIzinli(bugun)).toBe(false);
  expect(mikserTeklifiIzinli(new Date(2026, 11, 19, 0, 1))).toBe(true);
  localStorage.setItem('quvana_karakter_mudahale', JSON.stringify({ imlec: true, dinleme: true, mikser: false }));
  expect(mikserTeklifiIzinli(new Date(2026, 11, 19, 0, 1))).toBe(false);
});
