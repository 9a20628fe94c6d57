// Voice room membership against a real quvana-sunucu, from Node: the records a visit writes
// and removes, the grace period of a dropped participant, the take-over by a second device,
// superseded joins and the disconnect hook when a page dies. The transports are stand-ins
// that report what the room hands them.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import WebSocket from 'ws';
import { arkaOlustur, type Arka } from '../../src/arka/index';
import { sunucuTasimasi } from '../../src/arka/sunucu';
import { bellekDeposu } from '../../src/ortak/depo';
import { SesOdasi, type YeniCihaz } from '../../src/oda/sesOdasi';
import type { UdpEsi, UdpTasiyici, IlanAdresi } from '../../src/ses/udpTasiyici';
import { bekle, olana, sunucuBaslat, sunucuVar, SUNUCU_PROGRAMI, type TestSunucusu } from './arka_sunucu';


class SahteTasiyici implements UdpTasiyici {
  esler: UdpEsi[] = [];
  gonderim: boolean[] = [];
  constructor(readonly advertisedAddress: IlanAdresi) {}
  tazele = async () => true;
  setPeers = async (e: UdpEsi[]) => void (this.esler = e);
  aktariciAyarla = async () => undefined;
  uyarlanirAyarla = async () => undefined;
  kipAyarla = async () => undefined;
  setPeerOutput = async () => undefined;
  gonder = async (a: boolean) => void this.gonderim.push(a);
  disconnectPeer = async () => void (this.esler = []);
  onUdpDurumu = () => () => undefined;
  onSeviye = () => () => undefined;
}

const adres = (port: number): IlanAdresi => ({ ip: '127.0.0.1', port, lanIp: null, lanPort: port, anahtar: 'k'.repeat(64), tel: 2, aktarma: '' });

describe.skipIf(!sunucuVar)(`voice room membership (${SUNUCU_PROGRAMI})`, () => {
  let s: TestSunucusu;
  const acik: Arka[] = [];
  let n = 0;
  const arka = () => {
    const a = arkaOlustur(sunucuTasimasi({ http: s.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    acik.push(a);
    return a;
  };
  async function hesap(): Promise<{ a: Arka; uid: string; email: string }> {
    const a = arka();
    const email = `oda${++n}-${Date.now()}@ornek.com`;
    const k = await a.auth.createUserWithEmailAndPassword(email, 'gizli-sifre-1');
    return { a, uid: k.uid, email };
  }
  function oda(a: Arka, ad: string, o: { tasiyici?: UdpTasiyici; yeniCihaz?: (k: YeniCihaz) => void; gunluk?: string[] } = {}) {
    const uid = a.auth.currentUser?.uid ?? null;
    return new SesOdasi({
      db: a.db,
      belgeler: a.belgeler,
      depo: bellekDeposu(),
      kullanici: () => ({ uid, userName: ad, userUsername: ad.toLowerCase(), userAvatar: '' }),
      platform: 'desktop',
      tasiyiciAl: async () => o.tasiyici ?? null,
      gunluk: (...x) => o.gunluk?.push(x.map(String).join(' ')),
      yeniCihaz: o.yeniCihaz,
      // a grace a dropped socket can come back within even on a loaded machine
      sureler: { aski: 6000, ozKontrol: 500 },
    });
  }
  const oku = async (a: Arka, yol: string) => (await a.db.ref(yol).get()).val();

  beforeAll(async () => {
    s = await sunucuBaslat();
  });
  afterAll(async () => {
    acik.forEach((a) => a.kapat());
    await s?.kapat();
  });

  test('joining writes the records, each side learns the other and its address; leaving removes every record', async () => {
    const x = await hesap();
    const y = await hesap();
    const ox = oda(x.a, 'Ali', { tasiyici: new SahteTasiyici(adres(4001)) });
    const ty = new SahteTasiyici(adres(4002));
    const oy = oda(y.a, 'Veli', { tasiyici: ty });
    await ox.connect('oda-a', 'Prova', 'topluluk1');
    await ox.connect('oda-a', 'Prova', 'topluluk1'); // the same room again: nothing
    await oy.connect('oda-a', 'Prova', 'topluluk1');
    expect(await oku(x.a, `active_voice_sessions/${x.uid}`)).toMatchObject({ peerId: ox.peerId, roomId: 'oda-a', channelName: 'Prova', communityId: 'topluluk1' });
    const kayit = await oku(x.a, `rooms/oda-a/voice_peers/${ox.peerId}`);
    expect(kayit).toMatchObject({ id: ox.peerId, accountId: x.uid, userName: 'Ali', instrument: 'Gitar', isMuted: false, platform: 'desktop', webrtc: false, sfu: 1 });
    // the address lives in its own branch; the record carries the decoy
    expect(kayit).toMatchObject({ udp_ayri: 1, udp_ip: '0.0.0.0', udp_port: 9, udp_anahtar: 'ayri-dal', udp_tel: 3 });
    expect(await oku(y.a, `rooms/oda-a/udp_adres/${ox.peerId}`)).toMatchObject({ accountId: x.uid, udp_ip: '127.0.0.1', udp_port: 4001, udp_tel: 2 });
    expect(await oku(y.a, `rooms/oda-a/ses_hesaplari`)).toEqual({ [x.uid]: ox.peerId, [y.uid]: oy.peerId });

    await olana(() => ox.durum.peers.length === 1 && oy.durum.peers.length === 1, 'both see each other');
    expect(ox.durum.peers[0]).toMatchObject({ id: oy.peerId, accountId: y.uid, userName: 'Veli', platform: 'desktop', volume: 80 });
    await olana(() => ty.esler.length === 1, 'the transport has the peer');
    expect(ty.esler[0]).toMatchObject({ kimlik: ox.peerId, ip: '127.0.0.1', port: 4001, tel: 2 });

    // muting goes to the record and stops the transport's sending
    oy.setMuted(true);
    await olana(async () => (await oku(x.a, `rooms/oda-a/voice_peers/${oy.peerId}/isMuted`)) === true, 'mute written');
    expect(ty.gonderim.at(-1)).toBe(false);
    await olana(() => ox.durum.peers[0]?.isMuted, 'the other side sees the mute');

    await oy.disconnect();
    for (const yol of [`voice_peers/${oy.peerId}`, `udp_adres/${oy.peerId}`, `ses_hesaplari/${y.uid}`])
      expect(await oku(x.a, `rooms/oda-a/${yol}`)).toBeNull();
    expect(await oku(y.a, `active_voice_sessions/${y.uid}`)).toBeNull();
    expect(oy.durum).toMatchObject({ isConnected: false, connectedRoomId: null, peers: [] });
    await olana(() => ox.durum.peers.length === 0, 'the leaver is gone at once (it said it was leaving)');
    await ox.disconnect();
    expect(await oku(x.a, 'rooms/oda-a/voice_peers')).toBeNull();
  });

  test('a short drop keeps the participant; a long one ends it', async () => {
    const x = await hesap();
    const y = await hesap();
    const gx: string[] = [];
    const tx = new SahteTasiyici(adres(4011));
    const ox = oda(x.a, 'Ali', { tasiyici: tx, gunluk: gx });
    const gy: string[] = [];
    const oy = oda(y.a, 'Veli', { tasiyici: new SahteTasiyici(adres(4012)), gunluk: gy });
    await ox.connect('oda-b');
    await oy.connect('oda-b');
    // joined, and y's address known to x (what makes a vanished record worth waiting for)
    await olana(() => ox.durum.peers.length === 1 && tx.esler.length === 1, 'joined');

    // the server drops y's socket: its records go with the hook, the facade reconnects and the
    // room writes them back with the same join time
    await s.test('dusur', { baglanti: y.a.db.baglanti });
    await olana(() => gx.some((l) => l.includes(`${oy.peerId} kaydi silindi; 6 sn askida`)), 'held');
    expect(ox.durum.peers.map((p) => p.id)).toEqual([oy.peerId]);
    await olana(() => gx.some((l) => l.includes(`${oy.peerId} kisa bir kopmadan dondu; baglanti korundu`)), 'came back');
    expect(gy.some((l) => l.includes('sunucu baglantisi geri geldi; oda kaydi yeniden yaziliyor'))).toBe(true);
    await olana(async () => (await oku(x.a, `rooms/oda-b/ses_hesaplari/${y.uid}`)) === oy.peerId, "registered again " + gy.join("\n"));

    // offline past the grace period: the participant is gone
    y.a.db.goOffline();
    await olana(() => gx.filter((l) => l.includes(`${oy.peerId} kaydi silindi`)).length === 2, 'held again');
    await olana(() => ox.durum.peers.length === 0, 'gone after the grace period');
    for (const yol of [`voice_peers/${oy.peerId}`, `udp_adres/${oy.peerId}`, `ses_hesaplari/${y.uid}`])
      expect(await oku(x.a, `rooms/oda-b/${yol}`)).toBeNull();
    y.a.db.goOnline();
    await olana(() => ox.durum.peers.length === 1, 'back as a new visit');
    await oy.disconnect();
    await ox.disconnect();
  });

  test('a page that dies: the hook removes its record, registration, address, session and signal pairs', async () => {
    const x = await hesap();
    const y = await hesap();
    const ox = oda(x.a, 'Ali');
    const oy = oda(y.a, 'Veli', { tasiyici: new SahteTasiyici(adres(4021)) });
    await ox.connect('oda-c');
    await oy.connect('oda-c');
    await olana(() => oy.durum.peers.length === 1, 'joined');
    // a signal pair of y and x, as the mesh writes it; nobody else may read it
    await y.a.db.ref(`rooms/oda-c/signals/${oy.peerId}_to_${ox.peerId}/offer`).set({ type: 'offer', sdp: 'v=0', timestamp: 1 });
    expect(await oku(x.a, `rooms/oda-c/signals/${oy.peerId}_to_${ox.peerId}/offer`)).toMatchObject({ sdp: 'v=0' });
    const z = await hesap();
    await expect(oku(z.a, `rooms/oda-c/signals/${oy.peerId}_to_${ox.peerId}`)).rejects.toThrow();

    y.a.db.goOffline();
    await olana(async () => (await oku(x.a, `rooms/oda-c/voice_peers/${oy.peerId}`)) === null, 'record removed');
    expect(await oku(x.a, `rooms/oda-c/ses_hesaplari/${y.uid}`)).toBeNull();
    expect(await oku(x.a, `rooms/oda-c/udp_adres/${oy.peerId}`)).toBeNull();
    expect(await oku(x.a, `rooms/oda-c/signals/${oy.peerId}_to_${ox.peerId}`)).toBeNull();
    y.a.db.goOnline();
    await olana(async () => (await oku(y.a, `active_voice_sessions/${y.uid}`)) !== undefined, 'online');
    await oy.disconnect();
    await ox.disconnect();
  });

  test('the same account on a second device ends the first visit and tells it where it was', async () => {
    const x = await hesap();
    const ikinci = arka();
    await ikinci.auth.signInWithEmailAndPassword(x.email, 'gizli-sifre-1');
    const atilan: YeniCihaz[] = [];
    const g1: string[] = [];
    const o1 = oda(x.a, 'Ali', { yeniCihaz: (k) => atilan.push(k), gunluk: g1 });
    const o2 = oda(ikinci, 'Ali');
    await o1.connect('oda-d', 'Sahne', 'topluluk2');
    await o2.connect('oda-d', 'Sahne', 'topluluk2');
    await olana(() => atilan.length === 1, 'kicked');
    expect(atilan[0]).toEqual({ roomId: 'oda-d', channelName: 'Sahne', communityId: 'topluluk2' });
    expect(g1).toContain('>>> Session kicked by new device connection!');
    expect(o1.durum.isConnected).toBe(false);
    // the second device keeps its session, registration and record
    expect(await oku(ikinci, `active_voice_sessions/${x.uid}`)).toMatchObject({ peerId: o2.peerId });
    expect(await oku(ikinci, `rooms/oda-d/ses_hesaplari/${x.uid}`)).toBe(o2.peerId);
    expect(Object.keys((await oku(ikinci, 'rooms/oda-d/voice_peers')) as object)).toEqual([o2.peerId]);
    await o2.disconnect();
  });

  test('a join superseded by another leaves nothing behind; the membership list filters and re-admits', async () => {
    const x = await hesap();
    const y = await hesap();
    const gx: string[] = [];
    const ox = oda(x.a, 'Ali', { gunluk: gx });
    const ilk = ox.connect('oda-e1');
    await bekle(0);
    await ox.connect('oda-e2');
    await ilk;
    expect(gx).toContain('>>> Connection attempt superseded. Aborting.');
    expect(await oku(x.a, 'rooms/oda-e1/voice_peers')).toBeNull();
    expect(await oku(x.a, `active_voice_sessions/${x.uid}`)).toMatchObject({ roomId: 'oda-e2' });

    ox.odaBaglaminiAyarla({ communityId: 't1', izinliler: [x.uid] });
    const oy = oda(y.a, 'Veli');
    await oy.connect('oda-e2');
    await olana(() => gx.some((l) => l.startsWith('>>> [oda] uye olmayan es reddedildi:')), 'rejected');
    expect(ox.durum.peers).toEqual([]);
    ox.odaBaglaminiAyarla({ communityId: 't1', izinliler: [x.uid, y.uid] });
    await olana(() => ox.durum.peers.length === 1, 're-admitted');
    await oy.disconnect();
    await ox.disconnect();
  });
});
