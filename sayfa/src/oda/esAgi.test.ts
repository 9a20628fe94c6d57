import { expect, it, test } from 'vitest';
import { EsAgi, gelenIzTuru, type AgOrtami } from './esAgi';

const video = { id: 'v1', kind: 'video' };
const ses = { id: 'a1', kind: 'audio' };
it.each([
  ['video named as the screen track', { screenTrackId: 'v1', cameraEnabled: true }, { id: 's', video: true }, video, 'ekran'],
  ['video in the screen stream', { screenStreamId: 's' }, { id: 's', video: true }, video, 'ekran'],
  ['video named as the camera track while sharing', { cameraTrackId: 'v1', screenShareEnabled: true }, { id: 's', video: true }, video, 'kamera'],
  ['unnamed video, only the screen on', { screenShareEnabled: true }, { id: 'x', video: true }, video, 'ekran'],
  ['unnamed video, screen and camera on', { screenShareEnabled: true, cameraEnabled: true }, { id: 'x', video: true }, video, 'kamera'],
  ['unnamed video, nothing on', {}, { id: 'x', video: true }, video, 'kamera'],
  ['audio named as the screen sound', { screenAudioTrackId: 'a1' }, { id: 'x', video: false }, ses, 'ekranSesi'],
  ['audio in a stream with video', {}, { id: 'x', video: true }, ses, 'ekranSesi'],
  ['audio alone', { screenAudioTrackId: 'other' }, { id: 'x', video: false }, ses, 'ses'],
])('%s', (_ad, kayit, akis, iz, tur) => {
  expect(gelenIzTuru(kayit, akis, iz)).toBe(tur);
});

// The mesh's video senders and their limits, over a recording stand-in for the browser's
// connection (the signalling paths answer nothing).

interface Gonderici { track: { kind: string }; parametreler: RTCRtpSendParameters[]; getParameters(): RTCRtpSendParameters; setParameters(p: RTCRtpSendParameters): Promise<void> }

class SahteBaglanti {
  static hepsi: SahteBaglanti[] = [];
  gondericiler: Gonderici[] = [];
  signalingState = 'stable';
  constructor() {
    SahteBaglanti.hepsi.push(this);
  }
  addTrack(t: { kind: string }) {
    const g: Gonderici = {
      track: t,
      parametreler: [],
      getParameters: () => ({ transactionId: 't', encodings: [{ active: true }], codecs: [], headerExtensions: [], rtcp: {} }),
      setParameters: async (p) => void g.parametreler.push(p),
    };
    this.gondericiler.push(g);
    return g;
  }
  removeTrack() {}
  addTransceiver() {
    return { sender: this.addTrack({ kind: 'audio' }) };
  }
  createOffer = async () => ({ type: 'offer', sdp: '' });
  setLocalDescription = async () => {};
  close() {}
}

const akis = (...turler: string[]) => {
  const izler = turler.map((kind) => ({ kind }));
  return { id: 'a', getTracks: () => izler, getVideoTracks: () => izler.filter((t) => t.kind === 'video'), getAudioTracks: () => izler.filter((t) => t.kind === 'audio') } as unknown as MediaStream;
};

function ag(z: { kamera?: MediaStream | null; ekran?: MediaStream | null }) {
  SahteBaglanti.hepsi = [];
  const ref = { get: async () => ({ val: () => null }), on: () => () => {}, set: async () => {} };
  const ziyaret = { kamera: null, ekran: null, graf: null, kayitli: Promise.resolve(), bitti: false, konser: null, gizli: false, dinleyemeyenler: [], ...z };
  const a = {
    o: { rtc: SahteBaglanti },
    peerId: 'peer_a',
    z: ziyaret,
    kayit: () => ({ accountId: 'u2' }),
    akisBekleme: 0,
    durum: () => ({ isConnected: true }),
    yay: () => {},
    log: () => {},
    simdi: () => 1,
    uid: () => 'u1',
    odaRef: () => ref,
    durumDegisti: () => {},
    izGeldi: () => {},
  } as unknown as AgOrtami;
  return { ag: new EsAgi(a), ziyaret };
}

const videolar = (b: SahteBaglanti) => b.gondericiler.filter((g) => g.track.kind === 'video');
const sinir = (g: Gonderici) => ({ ...g.parametreler.at(-1)?.encodings[0], bozulma: g.parametreler.at(-1)?.degradationPreference });
const EKRAN = { active: true, maxBitrate: 8_000_000, maxFramerate: 60, bozulma: 'maintain-resolution' };
const KAMERA = { active: true, maxBitrate: 1_200_000, bozulma: 'maintain-framerate' };

test('a peer that joins while the screen and camera are on gets each with its own limits', async () => {
  const { ag: m } = ag({ kamera: akis('video'), ekran: akis('video', 'audio') });
  await m.bagla('peer_b');
  const [kamera, ekran] = videolar(SahteBaglanti.hepsi[0]);
  expect(sinir(kamera)).toEqual(KAMERA);
  expect(sinir(ekran)).toEqual(EKRAN);
});

test('a share or a camera turned on later reaches the connected peers with the same limits', async () => {
  const { ag: m } = ag({});
  await m.bagla('peer_b');
  await m.ekranKoy(akis('video', 'audio'));
  await m.kameraKoy(akis('video'));
  const [ekran, kamera] = videolar(SahteBaglanti.hepsi[0]);
  expect(sinir(ekran)).toEqual(EKRAN);
  expect(sinir(kamera)).toEqual(KAMERA);
});
