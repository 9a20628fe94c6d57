// @vitest-environment jsdom
// The shared tuner's room side over the in-memory backend with the repo's rules: the others'
// list with its staleness on the local clock, and the own entry cleared on entering, on
// leaving and when the connection drops.
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, expect, test, vi } from 'vitest';
import { bellekArkasi, testUygulamasi } from '../sahte';
import { UygulamaSaglayici } from '../uygulama';
import { useOrtakAkort } from './useOrtakAkort';

const kapanacak: (() => void)[] = [];
afterEach(() => {
  kapanacak.splice(0).forEach((f) => f());
  vi.useRealTimers();
});

// waitFor polls with setInterval, which these tests fake; the backend answers on real timeouts
async function gelene(kosul: () => boolean) {
  for (let i = 0; i < 100 && !kosul(); i++) await act(() => new Promise((r) => setTimeout(r, 20)));
}

async function kur() {
  const istemci = bellekArkasi();
  const u = testUygulamasi({ arka: istemci() });
  const veli = istemci();
  kapanacak.push(() => u.arka.kapat(), () => veli.kapat());
  const ali = (await u.arka.auth.createUserWithEmailAndPassword('ali@ornek.com', 'gizli-parola-1')).uid;
  const veliUid = (await veli.auth.createUserWithEmailAndPassword('veli@ornek.com', 'gizli-parola-1')).uid;
  const wrapper = ({ children }: { children: ReactNode }) => <UygulamaSaglayici deger={u}>{children}</UygulamaSaglayici>;
  return { u, veli, ali, veliUid, wrapper };
}

test('an entry that stops changing leaves the list after 6 s of local time, though never deleted', async () => {
  const { u, veli, ali, veliUid, wrapper } = await kur();
  vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
  const yaz = (at: number) => veli.db.ref(`rooms/oda1/akort/${veliUid}`).set({ ad: 'Veli', nota: 'E', oktav: 2, sent: -3.5, hz: 82.2, at });
  await yaz(Date.now() - 1_000);
  const h = renderHook(() => useOrtakAkort({ odaId: 'oda1', uid: ali, ad: 'Ali', acik: true }), { wrapper });
  kapanacak.unshift(() => h.unmount());
  await gelene(() => h.result.current.esler.length > 0);
  expect(h.result.current.esler.map((e) => [e.ad, e.nota, e.oktav, e.sent])).toEqual([['Veli', 'E', 2, -3.5]]);

  // the age counts from the local first sighting, not from the writer's stamp
  act(() => void vi.advanceTimersByTime(5_900));
  expect(h.result.current.esler).toHaveLength(1);
  act(() => void vi.advanceTimersByTime(600));
  expect(h.result.current.esler).toHaveLength(0);
  expect((await u.arka.db.ref(`rooms/oda1/akort/${veliUid}`).get()).exists()).toBe(true);

  // a rewrite brings the player back
  await act(() => yaz(Date.now() - 1_000));
  await gelene(() => h.result.current.esler.length > 0);
  expect(h.result.current.esler).toHaveLength(1);
});

test('a first sighting already older than 6 s by the writer\'s clock is not listed', async () => {
  const { veli, ali, veliUid, wrapper } = await kur();
  await veli.db.ref(`rooms/oda1/akort/${veliUid}`).set({ ad: 'Veli', at: Date.now() - 7_000 });
  const h = renderHook(() => useOrtakAkort({ odaId: 'oda1', uid: ali, ad: 'Ali', acik: true }), { wrapper });
  kapanacak.unshift(() => h.unmount());
  await act(async () => void (await new Promise((r) => setTimeout(r, 100))));
  expect(h.result.current.esler).toEqual([]);
});

test('the own entry goes on entering, on leaving and when the connection drops', async () => {
  const { u, veli, ali, wrapper } = await kur();
  const kendi = (a = veli) => a.db.ref(`rooms/oda1/akort/${ali}`).get().then((s) => s.exists());
  // a leftover from an earlier visit
  await u.arka.db.ref(`rooms/oda1/akort/${ali}`).set({ ad: 'Ali', at: 1 });
  const h = renderHook((p: { odaId: string | null }) => useOrtakAkort({ odaId: p.odaId, uid: ali, ad: 'Ali', acik: false }), {
    wrapper,
    initialProps: { odaId: 'oda1' as string | null },
  });
  await waitFor(async () => expect(await kendi()).toBe(false));

  await u.arka.db.ref(`rooms/oda1/akort/${ali}`).set({ ad: 'Ali', at: 2 });
  h.rerender({ odaId: null });
  await waitFor(async () => expect(await kendi()).toBe(false));

  h.rerender({ odaId: 'oda1' });
  await waitFor(async () => expect(await kendi()).toBe(false));
  await u.arka.db.ref(`rooms/oda1/akort/${ali}`).set({ ad: 'Ali', at: 3 });
  expect(await kendi()).toBe(true);
  // the page's connection drops while in the room: the server removes it
  u.arka.kapat();
  await waitFor(async () => expect(await kendi()).toBe(false));
  h.unmount();
});
