// The facade's contract against a real quvana-sunucu, from Node.
import { test } from 'vitest';
import WebSocket from 'ws';
import { arkaOlustur } from '../../src/arka/index';
import { sunucuTasimasi } from '../../src/arka/sunucu';
import { sozlesme } from '../../src/arka/sozlesme';
import { sunucuBaslat, sunucuVar, SUNUCU_PROGRAMI } from './arka_sunucu';

if (!sunucuVar) {
  test.skip(`quvana-sunucu is not built (${SUNUCU_PROGRAMI})`, () => {});
} else {
  sozlesme('quvana-sunucu', async () => {
    const s = await sunucuBaslat();
    return {
      yeniArka: () =>
        arkaOlustur(sunucuTasimasi({ http: s.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket })),
      dogrula: async (email) => void (await s.test('dogrula', { email })),
      dusur: async (a) => void (await s.test('dusur', { baglanti: a.db.baglanti })),
      kapat: () => s.kapat(),
    };
  });
}
