// @vitest-environment jsdom
// The concert channel's room side over the in-memory backend with the repo's rules: the sound
// technician's record sets the musicians' mix, the listener switch follows the stage, and
// leaving the channel puts every peer back to neutral playback.
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, expect, test, vi } from 'vitest';
import { bellekArkasi, testUygulamasi } from '../sahte';
import { UygulamaSaglayici } from '../uygulama';
import type { OdaDurumu, SesOdasi } from '../oda/sesOdasi';
import { dinleyiciDurumu } from '../ana/sesKatilimi';
import { useKonserKanali, type KonserKanaliGirdisi } from './KonserKanali';

const kapanacak: (() => void)[] = [];
afterEach(() => {
  kapanacak.splice(0).forEach((f) => f());
  dinleyiciDurumu.ayarla(false);
});

async function gelene(kosul: () => boolean) {
  for (let i = 0; i < 100 && !kosul(); i++) await act(() => new Promise((r) => setTimeout(r, 20)));
}

test('the technician\'s mix reaches the musicians\' playback; leaving resets it; the listener switch follows the stage', async () => {
  const istemci = bellekArkasi();
  const u = testUygulamasi({ arka: istemci() });
  const [mus, ses] = [istemci(), istemci()];
  kapanacak.push(() => u.arka.kapat(), () => mus.kapat(), () => ses.kapat());
  const org = (await u.arka.auth.createUserWithEmailAndPassword('org@ornek.com', 'gizli-parola-1')).uid;
  const musUid = (await mus.auth.createUserWithEmailAndPassword('mus@ornek.com', 'gizli-parola-1')).uid;
  const sesUid = (await ses.auth.createUserWithEmailAndPassword('ses@ornek.com', 'gizli-parola-1')).uid;
  await u.arka.belgeler.doc('communities/t').set({ name: 'T', ownerId: org, admins: [], members: [org, musUid, sesUid], channels: [] });
  await u.arka.belgeler.doc('communities/t/sahneEtkinligi/k').set({ aktif: true, roller: { muzisyen: [musUid], sesci: [sesUid] } });
  // a player record sits under the writer's own voice-room peer
  await ses.db.ref('rooms/k/voice_peers/p-ses').set({ accountId: sesUid });
  await ses.db.ref('rooms/k/game_positions/p-ses').set({ accountId: sesUid, at: Date.now(), miks: `3|1|100|${musUid}:50:20:0:1`, telsiz: false });

  const oda = {
    setPeerSpatial: vi.fn(), clearPeerSpatial: vi.fn(), setPeerTelsiz: vi.fn(), dinleyiciAyarla: vi.fn(),
    toggleCamera: vi.fn(), toggleScreenShare: vi.fn(), peerGains: {}, locallyMutedPeers: {},
  };
  const d = {
    peers: [{ id: 'p-mus', accountId: musUid, userName: 'Mus' }, { id: 'p-ses', accountId: sesUid, userName: 'Ses' }],
    peerVolumes: {}, localVolume: 0, isMuted: false, cameraEnabled: false, screenShareEnabled: false,
  } as unknown as OdaDurumu;
  const girdi = (etkin: boolean): KonserKanaliGirdisi => ({
    u, oda: oda as unknown as SesOdasi, d, etkin, topluluk: { id: 't', ownerId: org, admins: [] }, odaId: 'k', uid: org, ben: null,
    sahneGorunumu: false, mobil: false, kontroller: () => undefined,
  });
  const wrapper = ({ children }: { children: ReactNode }) => <UygulamaSaglayici deger={u}>{children}</UygulamaSaglayici>;
  const h = renderHook((p: { etkin: boolean }) => useKonserKanali(girdi(p.etkin)), { wrapper, initialProps: { etkin: true } });
  kapanacak.unshift(() => h.unmount());

  await gelene(() => oda.setPeerSpatial.mock.calls.length > 0);
  expect(oda.setPeerSpatial).toHaveBeenLastCalledWith('p-mus', 0.5, 0.2, 1);
  // the technician is no musician: the audience does not hear them in the concert
  expect(oda.setPeerSpatial.mock.calls.some((c) => c[0] === 'p-ses')).toBe(false);
  expect(oda.dinleyiciAyarla).toHaveBeenLastCalledWith(true);
  expect(dinleyiciDurumu.oku()).toBe(true);

  // the organiser goes on stage: the switch turns off, and a musician hears musicians in full
  await u.arka.belgeler.doc('communities/t/sahneEtkinligi/k').update({ roller: { muzisyen: [musUid, org], sesci: [sesUid] } });
  await gelene(() => oda.dinleyiciAyarla.mock.lastCall?.[0] === false);
  await gelene(() => oda.setPeerSpatial.mock.lastCall?.[1] === 1);
  expect(oda.setPeerSpatial).toHaveBeenLastCalledWith('p-mus', 1, 0, 1);

  h.rerender({ etkin: false });
  expect(oda.clearPeerSpatial).toHaveBeenCalledWith('p-mus');
  expect(oda.setPeerTelsiz).toHaveBeenLastCalledWith('p-mus', false);
});
