// The voice room in Chromium against a real quvana-sunucu: three pages hear each other over the
// WebRTC mesh signalled through the tree database (camera renegotiation, per-peer volume kept in
// the profile, leaving); two desktop clients, each a page with its own engine on the scripted
// sound card, hear each other through the engine's UDP path, directly and through the relay.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import type { Page } from 'playwright-core';
import WebSocket from 'ws';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { arkaOlustur } from '../../src/arka/index';
import { sunucuTasimasi } from '../../src/arka/sunucu';
import { Motor, SAHTE_MOTOR_YOLU, bekle, bosPort, sahteMotorVar } from './baglanti_ortak';
import { dinleKadar, sesKosumuAc, tonDosyasi, type SesKosumTarayicisi } from './ses_kosumu';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';

interface Durum {
  bagli: boolean;
  tasiyici: string | null;
  kameraSecimi: string;
  esler: { id: string; durum: string; volume: number; isMuted: boolean }[];
}
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Fn = (o: any, a: any) => unknown;
const oda = <T>(s: Page, f: Fn, a: unknown = null) => s.evaluate(`(${f.toString()})(window.__oda, ${JSON.stringify(a)})`) as Promise<T>;

async function olana<T>(f: () => Promise<T>, ne: string, ms = 45_000): Promise<T> {
  for (let bas = Date.now(); Date.now() - bas < ms; await bekle(200)) {
    const v = await f();
    if (v) return v;
  }
  throw new Error('olmadi: ' + ne);
}

let n = 0;
const eposta = (ad: string) => `${ad}${++n}-${Date.now()}@ornek.com`;

describe.skipIf(!sunucuVar)('voice room in Chromium', () => {
  const klasor = mkdtempSync(join(tmpdir(), 'quvana-oda-'));
  const ton = tonDosyasi(join(klasor, 'ton.wav'), 440, 0.5, 3);
  let s: TestSunucusu;
  let k: SesKosumTarayicisi;
  // the engines learn their outside address from the suite's STUN responder
  let stun = 0;

  beforeAll(async () => {
    stun = await bosPort();
    s = await sunucuBaslat([], [`--stun-port=${stun}`]);
    k = await sesKosumuAc(
      ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream', '--use-file-for-fake-audio-capture=' + ton],
      'oda_kosum',
      '__oda',
    );
  }, 120_000);
  afterAll(async () => {
    await k?.kapat();
    await s?.kapat();
    rmSync(klasor, { recursive: true, force: true });
  });

  test('three pages hear each other over the mesh; camera renegotiates; volume goes to the profile; leaving', async () => {
    const sayfalar = [await k.sayfaAc(null), await k.sayfaAc(null), await k.sayfaAc(null)];
    const kim: { uid: string; peerId: string; email: string }[] = [];
    for (const [i, p] of sayfalar.entries()) {
      const email = eposta('mesh');
      // the browser's own UDP path off: this case is about the mesh; the first page's chosen
      // camera has been unplugged since
      const ayarlar = { quvana_web_akis: '0', ...(i === 0 ? { quvana_selected_camera_id: 'cikarilan-kamera' } : {}) };
      kim.push({ ...(await oda<{ uid: string; peerId: string }>(p, (o, a) => o.kur(a), { sunucu: s.adres, email, ayarlar })), email });
    }
    for (const p of sayfalar) await oda(p, (o) => o.katil('oda-mesh'));
    // everybody connected to the two others, and audio energy arriving from both
    for (const [i, p] of sayfalar.entries()) {
      await olana(async () => {
        const d = await oda<Durum>(p, (o) => o.durum());
        return d.esler.length === 2 && d.esler.every((e) => e.durum === 'connected');
      }, `page ${i} connected`);
      await olana(async () => {
        const h = await oda<Record<string, number>>(p, (o) => o.duyulan());
        return kim.filter((_, j) => j !== i).every((x) => (h[x.peerId] ?? 0) > 0);
      }, `page ${i} hears both`);
      // the session's latency figures follow the room's WebRTC round trip (a few ms here, not the default 40)
      await olana(async () => (await oda<{ roundTrip: number }>(p, (o) => o.gecikme())).roundTrip < 40, `page ${i} round trip reported`);
    }
    expect((await oda<Durum>(sayfalar[0], (o) => o.durum())).tasiyici).toBeNull();

    // the first page's camera (the default one, its choice being gone) reaches the others by renegotiation
    await oda(sayfalar[0], (o) => o.kamera(true));
    expect((await oda<Durum>(sayfalar[0], (o) => o.durum())).kameraSecimi).toBe('default');
    for (const p of sayfalar.slice(1))
      await olana(async () => (await oda<string[]>(p, (o) => o.kameralar())).includes(kim[0].peerId), 'camera arrives');
    // sent to both at the camera's limits: its motion kept before its sharpness
    expect(await oda(sayfalar[0], (o) => o.kameraSinirlari())).toEqual([1, 2].map(() => ({ maxBitrate: 1_200_000, bozulma: 'maintain-framerate' })));

    // a volume and a local mute are kept in the listener's profile, by account
    await oda(sayfalar[0], (o, a) => o.kazanc(a, 1.5), kim[1].peerId);
    await oda(sayfalar[0], (o, a) => o.sustur(a, true), kim[2].peerId);
    const a0 = arkaOlustur(sunucuTasimasi({ http: s.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    await a0.auth.signInWithEmailAndPassword(kim[0].email, 'gizli-sifre-1');
    await olana(async () => (await a0.belgeler.doc(`users/${kim[0].uid}/peerSettings/${kim[2].uid}`).get()).data()?.isMuted === true, 'mute stored');
    expect((await a0.belgeler.doc(`users/${kim[0].uid}/peerSettings/${kim[1].uid}`).get()).data()).toEqual({ gain: 1.5 });
    const d0 = await oda<Durum>(sayfalar[0], (o) => o.durum());
    expect(d0.esler.find((e) => e.id === kim[1].peerId)?.volume).toBe(150);

    // leaving: the others lose the leaver at once, its records are gone
    await oda(sayfalar[2], (o) => o.ayril());
    for (const p of sayfalar.slice(0, 2))
      await olana(async () => (await oda<Durum>(p, (o) => o.durum())).esler.length === 1, 'leaver gone');
    expect((await a0.db.ref(`rooms/oda-mesh/voice_peers/${kim[2].peerId}`).get()).val()).toBeNull();
    expect((await a0.db.ref(`rooms/oda-mesh/ses_hesaplari/${kim[2].uid}`).get()).val()).toBeNull();
    a0.kapat();
    for (const p of sayfalar) await p.context().close();
  }, 180_000);

  describe.skipIf(!sahteMotorVar)('engine path', () => {
    let motorlar: Motor[] = [];
    const kayitlar = ['a', 'b'].map((ad) => join(klasor, ad + '.bin'));
    beforeAll(async () => {
      motorlar = ['a', 'b'].map(
        (ad) => new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1', QUVANA_SAHTE_KAYIT: join(klasor, ad + '.bin'), QUVANA_STUN_SUNUCULARI: `127.0.0.1:${stun}` }),
      );
      for (const m of motorlar) await m.baslat();
    }, 60_000);
    afterAll(async () => {
      for (const m of motorlar) await m.kapat();
    });

    // Here the engines learn no outside or LAN address (loopback only), so the published
    // record holds only the key and the relay id: the audio goes through quvana-sunucu's relay.
    test('two desktop clients hear each other through the relay; per-peer mute silences one side', async () => {
      const ek = { quvana_ip_gizle: '1' };
      const adresDenetimi = (adres: Record<string, unknown>) => {
        expect(adres).toMatchObject({ udp_ip: '0.0.0.0', udp_port: 9, udp_lan_port: 0 });
        expect(String(adres.udp_aktarma)).toMatch(/^[0-9a-f]{16}$/);
      };
      const ayarlar = { quvana_audio_mode: 'engine', quvana_wasapi_input_id: 'default', quvana_wasapi_output_id: 'default', ...ek };
      const sayfalar = [await k.sayfaAc(motorlar[0]), await k.sayfaAc(motorlar[1])];
      const kim: { uid: string; peerId: string }[] = [];
      for (const p of sayfalar) kim.push(await oda<{ uid: string; peerId: string }>(p, (o, a) => o.kur(a), { sunucu: s.adres, email: eposta('motor'), ayarlar }));
      const odaId = 'oda-motor-' + n;
      for (const p of sayfalar) await oda(p, (o, a) => o.katil(a), odaId);
      for (const p of sayfalar) {
        const d = await olana(async () => {
          const d = await oda<Durum>(p, (o) => o.durum());
          return d.esler.length === 1 && d.esler[0].durum === 'connected' ? d : null;
        }, 'heard over UDP').catch(async (e) => {
          throw new Error(`${e.message}\n${(await oda<string[]>(p, (o) => o.gunluk())).join('\n')}`);
        });
        expect(d?.tasiyici).toBe('motor');
        await olana(async () => (await oda<{ roundTrip: number }>(p, (o) => o.gecikme())).roundTrip < 40, 'round trip reported');
      }
      const a0 = arkaOlustur(sunucuTasimasi({ http: s.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
      // the address is readable only for those registered in the room: read it from the page
      const adres = await sayfalar[1].evaluate(
        ([id, es]) => (window as unknown as { __oda: { adres(o: string, e: string): Promise<unknown> } }).__oda.adres(id, es),
        [odaId, kim[0].peerId],
      ) as Record<string, unknown>;
      adresDenetimi(adres);
      a0.kapat();

      // the own latency parts: the first page has a measured round trip for its engine's
      // settings, the second only the engine's reported buffers
      await oda(sayfalar[0], (o, a) => o.olcumKaydet(a), 30);
      const kayitlar0: Record<string, unknown>[] = [];
      for (const [i, p] of sayfalar.entries()) {
        const tur = i === 0 ? 'olcum' : 'ayar';
        const r = await olana(async () => {
          const r = await oda<Record<string, unknown> | null>(p, (o, a) => o.kayit(a[0], a[1]), [odaId, kim[i].peerId]);
          return r?.giris_tur === tur ? r : null;
        }, 'own input delay published');
        kayitlar0.push(r!);
      }
      const [olcumlu, ayarli] = kayitlar0;
      const parcalar = await oda<{ giris: { ms: number }; cikis: { ms: number; tur: string } }>(sayfalar[0], (o) => o.kendiGecikmesi());
      expect(parcalar.cikis.tur).toBe('olcum');
      expect((olcumlu.giris_ms as number) + parcalar.cikis.ms).toBeCloseTo(30, 0);
      expect(ayarli.giris_ms).toEqual(expect.any(Number));
      expect(ayarli.paket_ms).toEqual(expect.any(Number));

      // each engine plays the other's clicks
      const [aDuyar, bDuyar] = await dinleKadar(kayitlar, ([a, b]) => a > 0.1 && b > 0.1, 20_000);
      expect(aDuyar).toBeGreaterThan(0.1);
      expect(bDuyar).toBeGreaterThan(0.1);
      // a mutes b for itself only
      await oda(sayfalar[0], (o, a) => o.sustur(a, true), kim[1].peerId);
      await bekle(600);
      const [aSonra, bSonra] = await dinleKadar(kayitlar, ([, b]) => b > 0.1, 20_000);
      expect(aSonra).toBeLessThan(0.02);
      expect(bSonra).toBeGreaterThan(0.1);
      for (const p of sayfalar) {
        await oda(p, (o) => o.ayril());
        await p.context().close();
      }
    }, 180_000);

    test('a desktop client and a browser page on its own UDP path hear each other through the relay', async () => {
      const ayarlar = { quvana_audio_mode: 'engine', quvana_wasapi_input_id: 'default', quvana_wasapi_output_id: 'default' };
      const masa = await k.sayfaAc(motorlar[0]);
      const web = await k.sayfaAc(null);
      await oda(masa, (o, a) => o.kur(a), { sunucu: s.adres, email: eposta('masa'), ayarlar });
      await oda(web, (o, a) => o.kur(a), { sunucu: s.adres, email: eposta('web'), ayarlar: {} });
      const odaId = 'oda-karma-' + n;
      for (const p of [masa, web]) await oda(p, (o, a) => o.katil(a), odaId);
      const turler = [];
      for (const p of [masa, web]) {
        const d = await olana(async () => {
          const d = await oda<Durum>(p, (o) => o.durum());
          return d.esler.length === 1 && d.esler[0].durum === 'connected' ? d : null;
        }, 'heard over UDP').catch(async (e) => {
          throw new Error(`${e.message}\n${(await oda<string[]>(p, (o) => o.gunluk())).join('\n')}`);
        });
        turler.push(d?.tasiyici);
      }
      expect(turler).toEqual(['motor', 'web']);
      // the engine plays the page's 440 Hz tone
      const [duyulan] = await dinleKadar([kayitlar[0]], ([a]) => a > 0.05, 20_000);
      expect(duyulan).toBeGreaterThan(0.05);
      // the desktop client mutes: its audio stops, its keep-alives go on, and the page keeps its
      // card connected well past the silence limit
      await oda(masa, (o) => o.mikrofon(true));
      await olana(async () => (await oda<Durum>(web, (o) => o.durum())).esler[0]?.isMuted, 'mute seen');
      let alinan = -1;
      let sabitten = 0;
      await olana(async () => {
        const [e] = await oda<{ alinan: number }[]>(web, (o) => o.webUdpDurumu());
        expect((await oda<Durum>(web, (o) => o.durum())).esler[0].durum).toBe('connected');
        if (e?.alinan !== alinan) [alinan, sabitten] = [e?.alinan ?? -1, Date.now()];
        return Date.now() - sabitten > 5000;
      }, 'no audio for 5 s', 60_000);
      for (const p of [masa, web]) {
        await oda(p, (o) => o.ayril());
        await p.context().close();
      }
    }, 180_000);
  });
});
