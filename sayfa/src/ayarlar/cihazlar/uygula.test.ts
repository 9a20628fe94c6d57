import { describe, expect, test } from 'vitest';
import type { MonitorAyari } from '../../motor/komutlar';
import { ayarUygula } from './uygula';

const ESKI: MonitorAyari = { backend: 'genel', input_id: 'default' };
const YENI: MonitorAyari = { backend: 'genel', input_id: 'usb-kart' };

describe('applying a device change', () => {
  test.each([
    ['accepted', [null], ESKI, { tur: 'tamam', mesaj: 'Ayar uygulandı — 12.3 ms', iyi: YENI }, 1],
    ['refused, the last good one runs again', ['no such device', null], ESKI,
      { tur: 'geri', mesaj: 'no such device — eski ayara dönüldü.', iyi: ESKI }, 2],
    ['refused with no message', ['', null], ESKI, { tur: 'geri', mesaj: 'Ayar uygulanamadı — eski ayara dönüldü.' }, 2],
    ['refused and nothing good known', ['no such device'], null,
      { tur: 'durdu', mesaj: 'no such device — motor durdu, ses kanalından modu yeniden seç.', iyi: null }, 1],
    ['refused, and the last good one too', ['x', 'y'], ESKI, { tur: 'durdu', mesaj: 'x — motor durdu, ses kanalından modu yeniden seç.' }, 2],
  ] as const)('%s', async (_ad, hatalar, sonIyi, beklenen, baslatma) => {
    const baslatilan: MonitorAyari[] = [];
    const s = await ayarUygula(
      {
        baslat: async (a) => {
          const h = hatalar[baslatilan.length];
          baslatilan.push(a);
          if (h !== null) throw h;
          return { running: true, latency_ms: 12.34 };
        },
        istatistik: async () => ({ running: false }),
      },
      YENI,
      sonIyi,
    );
    expect(s).toMatchObject(beklenen);
    expect(baslatilan).toHaveLength(baslatma);
    expect(baslatilan[0]).toBe(YENI);
  });
});
