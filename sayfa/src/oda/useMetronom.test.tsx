// @vitest-environment jsdom
// The hook over the in-memory backend with the repo's rules: the record it writes, the
// clock it samples, the external output it feeds and the error a refused write leaves.
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, expect, test, vi } from 'vitest';
import { testUygulamasi } from '../sahte';
import { UygulamaSaglayici } from '../uygulama';
import { DIS_CIKIS_KAPALI, type DisCikisDurumu } from './metronom';
import { YAZMA_HATASI, useMetronom, type MetronomGirdisi } from './useMetronom';

const kapanacak: (() => void)[] = [];
afterEach(() => kapanacak.splice(0).forEach((f) => f()));

async function kur(girdi: Partial<MetronomGirdisi>, oturum = true) {
  const u = testUygulamasi();
  kapanacak.push(() => u.arka.kapat());
  const uid = oturum ? (await u.arka.auth.createUserWithEmailAndPassword('ali@ornek.com', 'gizli-parola-1')).uid : 'ali';
  // only people registered in the room may write its metronome
  if (oturum) {
    await u.arka.db.ref('rooms/oda1/voice_peers/es-ali').set({ accountId: uid });
    await u.arka.db.ref(`rooms/oda1/ses_hesaplari/${uid}`).set('es-ali');
  }
  const wrapper = ({ children }: { children: ReactNode }) => <UygulamaSaglayici deger={u}>{children}</UygulamaSaglayici>;
  const h = renderHook(
    (g: Partial<MetronomGirdisi>) =>
      useMetronom({ odaId: 'oda1', benimId: uid, metronomGirisi: () => null, esGecikmesiOlc: () => null, esler: [], ...g }),
    { wrapper, initialProps: girdi },
  );
  kapanacak.push(() => h.unmount());
  return { u, uid, h };
}

test('start, then follow a leader: the record, the shift and the external output', async () => {
  const dis = vi.fn<(d: DisCikisDurumu) => void>();
  const { u, uid, h } = await kur({
    disCikis: dis,
    esler: [{ id: 'es-ayse', accountId: 'ayse' }],
    esGecikmesiOlc: (id) => (id === 'es-ayse' ? { rttMs: 60, tamponMs: 30 } : null),
  });
  await waitFor(() => expect(h.result.current.saatBelirsizligi).not.toBeNull());
  expect(h.result.current.sesVar).toBe(true);

  act(() => h.result.current.baslat(120, 4));
  await waitFor(() => expect(h.result.current.kayit?.acik).toBe(true));
  const kayit = (await u.arka.db.ref('rooms/oda1/metronom').get()).val() as Record<string, unknown>;
  expect(kayit).toMatchObject({ acik: true, bpm: 120, olcu: 4, mod: 'ayni', lider: '', degistiren: uid });
  await waitFor(() => expect(dis).toHaveBeenLastCalledWith(expect.objectContaining({ acik: true, bpm: 120, kayma: 0 })));

  act(() => h.result.current.modAyarla('lider', 'ayse'));
  await waitFor(() => expect(h.result.current.liderGecikmesi).toBe(80));
  expect(h.result.current.kayma).toBe(80);
  await waitFor(() => expect(dis).toHaveBeenLastCalledWith(expect.objectContaining({ acik: true, kayma: 80 })));

  act(() => h.result.current.yerelAyarla({ sessiz: true, inceAyar: 5 }));
  await waitFor(() => expect(dis).toHaveBeenLastCalledWith(expect.objectContaining({ acik: false, kayma: 85 })));
  expect(JSON.parse(u.depo.oku('quvana_metronom_yerel')!)).toEqual({ ses: 0.8, sessiz: true, inceAyar: 5 });

  h.rerender({ disCikis: undefined });
  expect(dis).toHaveBeenLastCalledWith(DIS_CIKIS_KAPALI);
});

test('a refused write leaves the error text; without an audio path no click can sound', async () => {
  const { h } = await kur({}, false);
  expect(h.result.current.sesVar).toBe(false);
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  act(() => h.result.current.baslat(100, 3));
  await waitFor(() => expect(h.result.current.hata).toBe(YAZMA_HATASI));
  expect(uyari.mock.calls.some((c) => String(c[0]).startsWith('>>> [metronom] yazilamadi'))).toBe(true);
  uyari.mockRestore();
});
