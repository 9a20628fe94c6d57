// The worker's relay client in plain Node: a scripted relay session, scripted codecs and
// worklet ports; an engine peer is played by the frame code itself.
import { describe, expect, test } from 'vitest';
import { Acici, Aktarma, Muhurleyici, Tur, aktarmaTuru, aktarmaYaz, anahtarMetni, hexYaz, sesOku, sesYaz, yoklaOku, yoklaYaz } from './cerceve';
import { RelayAudioClient, type IstemciOrtami, type Port } from './istemci';
import { relayAdresiCoz, type DatagramOturumu } from './oturum';

const RELAY = 'ws://127.0.0.1:3479/aktarici';
const BILET = 'a1b2c3';
const ES_KIMLIGI = new Uint8Array([9, 8, 7, 6, 5, 4, 3, 2]);

function port(): Port & { giden: unknown[] } {
  const giden: unknown[] = [];
  return { giden, onmessage: null, postMessage: (m) => giden.push(m) };
}

// A client wired to fakes; `zaman` moves its clock and runs due timers.
function kur(o: { destekli?: number[] } = {}) {
  let simdi = 1000;
  const zamanlayicilar: { f: () => void; t: number; iptal?: boolean }[] = [];
  const yanitlar: Record<string, unknown>[] = [];
  const loglar: string[] = [];
  const oturumlar: {
    adres: string;
    giden: Uint8Array[];
    gelen?: (d: Uint8Array) => void;
    ac: () => void;
    reddet: () => void;
    kapat: (n?: string) => void;
    kapali: boolean;
  }[] = [];
  const kodlanan: { pcm: Float32Array; cikti: (v: Uint8Array, s: number | null) => void }[] = [];
  const cozulen: { veri: number[]; cikti: (k: Float32Array[]) => void }[] = [];
  const ortam: IstemciOrtami = {
    simdi: () => simdi,
    rastgele: (b) => b.fill(0x11),
    yanitla: (m) => yanitlar.push(m),
    log: (...a) => loglar.push(a.join(' ')),
    uyar: (...a) => loglar.push(a.join(' ')),
    zamanla: (f, ms) => {
      const z = { f, t: simdi + ms };
      zamanlayicilar.push(z);
      return z;
    },
    iptal: (z) => ((z as { iptal?: boolean }).iptal = true),
    oturumAc(r) {
      let ac!: () => void;
      let reddet!: (e: Error) => void;
      let kapat!: (n?: string) => void;
      const kayit = {
        adres: r.adres,
        giden: [] as Uint8Array[],
        gelen: undefined as ((d: Uint8Array) => void) | undefined,
        ac: () => ac(),
        reddet: () => reddet(new Error('yok')),
        kapat: (n?: string) => kapat(n),
        kapali: false,
      };
      oturumlar.push(kayit);
      const o: DatagramOturumu = {
        acildi: new Promise<void>((a, r) => ((ac = a), (reddet = r))),
        kapandi: new Promise<string | undefined>((k) => (kapat = k)),
        gonder: (d) => kayit.giden.push(d),
        okumayaBasla: (f) => (kayit.gelen = f),
        kapat: () => (kayit.kapali = true),
      };
      return o;
    },
    kodlayiciDestekli: async (a) => (o.destekli ?? [240, 480, 960]).includes(Math.round((a.opus.frameDuration * 48) / 1000)),
    kodlayiciYap: (_a, cikti) => ({ durum: 'configured', kuyruk: 0, kodla: (pcm) => kodlanan.push({ pcm, cikti }), kapat: () => undefined }),
    cozucuYap: (_k, cikti) => ({ durum: 'configured', kuyruk: 0, coz: (veri) => cozulen.push({ veri: Array.from(veri), cikti }), kapat: () => undefined }),
  };
  const istemci = new RelayAudioClient(ortam);
  const [mik, cal] = [port(), port()];
  let no = 0;
  const iste = (type: string, ek: Record<string, unknown> = {}) => {
    istemci.mesaj({ id: ++no, type, ...ek });
    return yanitlar.at(-1)!;
  };
  const bekle = () => new Promise((r) => setTimeout(r, 0));
  const zaman = (ms: number) => {
    const son = simdi + ms;
    for (;;) {
      const z = zamanlayicilar.filter((x) => !x.iptal && x.t <= son).sort((a, b) => a.t - b.t)[0];
      if (!z) break;
      z.iptal = true;
      simdi = z.t;
      z.f();
    }
    simdi = son;
  };
  return { istemci, ortam, oturumlar, kodlanan, cozulen, loglar, mik, cal, iste, bekle, zaman };
}

// A client registered and confirmed with its encoder, with one engine peer `es`.
async function hazirla(o: Parameters<typeof kur>[0] = {}) {
  const k = kur(o);
  k.iste('portlar', { mik: k.mik, cal: k.cal });
  k.iste('udp_aktarici', { aktaricilar: [{ adres: RELAY, bilet: BILET }] });
  k.oturumlar[0].ac();
  await k.bekle();
  k.oturumlar[0].gelen!(aktarmaYaz(Aktarma.TAMAM));
  const anahtar = new Uint8Array(32).fill(5);
  const muhur = new Muhurleyici(anahtar, 77);
  k.iste('udp_esler', { esler: [{ kimlik: 'motor', anahtar: anahtarMetni(anahtar), aktarma: hexYaz(ES_KIMLIGI) }] });
  await k.bekle();
  // what the engine sends through the relay, as the relay hands it over
  const gonder = (acik: Uint8Array) => k.oturumlar[0].gelen!(aktarmaYaz(Aktarma.GELEN, muhur.paketle(acik)));
  const ses = (sira: number, ek: Record<string, unknown> = {}) =>
    sesYaz({ sira, kanal: 1, ornek: 480, bayrak: 0, bpm: 0, ppq: 0, yedek: new Uint8Array(), asil: new Uint8Array([0xf8, sira & 0xff]), ...ek })!;
  // the engine's side of all the client sent it
  const esinAldiklari = () => {
    const esAcici = new Acici(new Uint8Array(32).fill(0x11));
    return k.oturumlar[0].giden
      .filter((d) => aktarmaTuru(d) === Aktarma.ILET && hexYaz(d.subarray(5, 13)) === hexYaz(ES_KIMLIGI))
      .map((d) => esAcici.ac(d.subarray(13)))
      .flatMap((r) => (r.sonuc === 'cozuldu' ? [r.acik] : []));
  };
  return { ...k, muhur, gonder, ses, esinAldiklari };
}

describe('relay client', () => {
  test('registration: KAYIT at once, the cookie answered, ready once confirmed and an encoder exists', async () => {
    const k = kur();
    k.iste('udp_aktarici', { aktaricilar: [{ adres: 'udp://x:1', bilet: BILET }, { adres: RELAY + '#ozet=zz', bilet: BILET }] });
    expect(k.oturumlar.map((o) => o.adres)).toEqual([RELAY]);
    const o = k.oturumlar[0];
    o.ac();
    await k.bekle();
    expect(k.loglar).toContain('>>> [web-akis] kopru acik (127.0.0.1:3479)');
    expect(hexYaz(o.giden[0])).toBe(hexYaz(aktarmaYaz(Aktarma.KAYIT, k.istemci.kimlik, new Uint8Array([0xa1, 0xb2, 0xc3]))));
    const cerez = new Uint8Array(16).fill(0xcc);
    o.gelen!(aktarmaYaz(Aktarma.CEREZ, cerez));
    expect(hexYaz(o.giden[1])).toBe(hexYaz(aktarmaYaz(Aktarma.ONAY, k.istemci.kimlik, cerez)));
    o.gelen!(aktarmaYaz(Aktarma.TAMAM));
    // confirmed, but no encoder yet
    expect(k.iste('udp_bilgi')).toMatchObject({ hazir: false, port: 9, public_ip: null, tel: 2, aktarma: '1111111111111111' });
    k.iste('portlar', { mik: k.mik, cal: k.cal });
    await k.bekle();
    expect(k.iste('udp_bilgi').hazir).toBe(true);
    // the confirmation lasts 16 s; the register is renewed every 5 s
    k.zaman(15_900);
    expect(o.giden.filter((d) => d[4] === Aktarma.KAYIT)).toHaveLength(4);
    k.zaman(200);
    expect(k.iste('udp_bilgi').hazir).toBe(false);
  });

  test('reconnects wait 1, 2, 4, 8, then 10 s; an opened session starts the count again', async () => {
    const k = kur();
    k.iste('udp_aktarici', { aktaricilar: [{ adres: RELAY, bilet: BILET }] });
    const bekleyis = async (son: (o: (typeof k.oturumlar)[0]) => void) => {
      const o = k.oturumlar.at(-1)!;
      son(o);
      await k.bekle();
      await k.bekle();
      let ms = 0;
      while (k.oturumlar.at(-1) === o && ms < 60_000) {
        k.zaman(500);
        ms += 500;
      }
      return ms;
    };
    const araliklar: number[] = [];
    for (let i = 0; i < 6; i++) araliklar.push(await bekleyis((o) => o.reddet()));
    expect(araliklar).toEqual([1000, 2000, 4000, 8000, 10_000, 10_000]);
    const acilip = await bekleyis((o) => (o.ac(), void Promise.resolve().then(() => o.kapat('gitti'))));
    expect(acilip).toBe(1000);
    expect(k.loglar).toContain('>>> [web-akis] kopru kapandi: gitti');
    expect(k.loglar.filter((l) => l.startsWith('>>> [web-akis] kopruye baglanilamadi:'))).toHaveLength(6);
  });

  test('the receive table: order, redundancy, loss, lateness and replay', async () => {
    const k = await hazirla();
    const oynanan = () =>
      k.cal.giden.flatMap((m) => {
        const x = m as { k?: string; d?: Float32Array };
        return x.k === 'motor' && x.d ? [`sessiz${x.d.length / 2}`] : [];
      });
    const cozulecek = () => k.cozulen.map((c) => c.veri[1]);
    // sequences 0, 1; 3 with redundancy (2 concealed); 5 without (1 frame of silence); 11 (5 lost,
    // no silence); 10 late; 11 again (replayed frame)
    k.gonder(k.ses(0));
    k.gonder(k.ses(1));
    k.gonder(k.ses(3, { yedek: new Uint8Array([0xf8, 2]) }));
    const kopya = k.muhur.paketle(k.ses(5));
    k.oturumlar[0].gelen!(aktarmaYaz(Aktarma.GELEN, kopya));
    k.gonder(k.ses(11));
    k.gonder(k.ses(10));
    k.oturumlar[0].gelen!(aktarmaYaz(Aktarma.GELEN, kopya));
    expect(cozulecek()).toEqual([0, 1, 2, 3, 5, 11]);
    const d = (k.iste('udp_durum').esler as Record<string, unknown>[])[0];
    expect(d).toMatchObject({ kimlik: 'motor', alinan: 6, kayip: 1 + 1 + 5, gizlenen: 1, cerceve_ms: 10, aktarmada: true, yerel: false });
    // the silence waits behind the frames still being decoded, in order
    expect(oynanan()).toEqual([]);
    k.cozulen.forEach((c) => c.cikti([new Float32Array(480)]));
    expect(oynanan()).toEqual(['sessiz480', 'sessiz480', 'sessiz480', 'sessiz480', 'sessiz480', 'sessiz480', 'sessiz480']);
  });

  test('pings are answered through the relay; pongs give the round trip', async () => {
    const k = await hazirla();
    k.gonder(yoklaYaz({ tur: Tur.YOKLA, kimlik: 7, zamanUs: 123n }));
    expect(k.esinAldiklari().map((a) => yoklaOku(a))).toContainEqual({ tur: Tur.YANIT, kimlik: 7, zamanUs: 123n });
    k.zaman(250); // the first round of pings
    const ping = k.esinAldiklari().map((a) => yoklaOku(a)).find((y) => y?.tur === Tur.YOKLA)!;
    k.zaman(30);
    k.gonder(yoklaYaz({ ...ping, tur: Tur.YANIT }));
    expect((k.iste('udp_durum').esler as Record<string, unknown>[])[0].rtt_ms).toBe(30);
  });

  test('silence counts from any frame of the peer; only audio counts as received', async () => {
    const k = await hazirla();
    const durum = () => (k.iste('udp_durum').esler as Record<string, unknown>[])[0];
    expect(durum()).toMatchObject({ alinan: 0, sessizlik_ms: null });
    k.gonder(k.ses(0));
    k.zaman(2000); // muted: no more audio
    expect(durum()).toMatchObject({ alinan: 1, sessizlik_ms: 2000 });
    k.gonder(yoklaYaz({ tur: Tur.YOKLA, kimlik: 8, zamanUs: 1n })); // its keep-alive
    k.zaman(100);
    expect(durum()).toMatchObject({ alinan: 1, sessizlik_ms: 100 });
  });

  test('sending: right-sized frames while on, one sealed frame per peer with the previous as redundancy', async () => {
    const k = await hazirla();
    const kare = (n: number) => (k.mik.onmessage as (e: MessageEvent) => void)({ data: new Float32Array(n) } as MessageEvent);
    kare(480);
    expect(k.kodlanan).toHaveLength(0); // sending is off at start
    k.iste('udp_gonder', { acik: true });
    kare(480);
    kare(240);
    expect(k.kodlanan).toHaveLength(1);
    k.kodlanan[0].cikti(new Uint8Array([0xf8, 1]), 10_000);
    k.kodlanan[0].cikti(new Uint8Array([0xf8, 2]), null);
    k.kodlanan[0].cikti(new Uint8Array(701), 10_000); // too long to send, still the next one's redundancy
    k.kodlanan[0].cikti(new Uint8Array([0xf8, 4]), 10_000);
    const sesler = k.esinAldiklari().flatMap((a) => sesOku(a) ?? []);
    expect(sesler.map((s) => [s.sira, s.kanal, s.ornek, hexYaz(s.yedek), hexYaz(s.asil)])).toEqual([
      [0, 1, 480, '', 'f801'],
      [1, 1, 480, 'f801', 'f802'],
      [3, 1, 480, '', 'f804'],
    ]);
    expect((k.iste('web_sayac').sayac as Record<string, number>).mikBoyuTutmadi).toBe(1);
  });

  test.each<[string, number[], number, number | null]>([
    ['the wanted size', [240, 480, 960], 480, 480],
    ['480 missing: 960', [960], 960, 960],
    ['none', [], 480, null],
  ])('encoder for %s', async (_ad, destekli, kare, mikKaresi) => {
    const k = kur({ destekli });
    k.iste('portlar', { mik: k.mik, cal: k.cal });
    for (let i = 0; i < 5; i++) await k.bekle();
    expect(k.iste('web_sayac').sayac).toMatchObject({ kare, kodlayiciKare: mikKaresi ?? 0 });
    expect(k.mik.giden.at(-1)).toEqual({ kare: mikKaresi ?? 480 });
    if (mikKaresi === null) expect(k.loglar).toContain('>>> [web-akis] Opus kodlayici yok; bu tarayicida ses gonderilemiyor.');
  });

  test('switching from profile 0 to 1 rebuilds the rings and moves the encoder to 240 samples', async () => {
    const k = await hazirla();
    k.iste('udp_kip', { kip: 0 });
    k.iste('udp_kip', { kip: 1 });
    for (let i = 0; i < 5; i++) await k.bekle();
    expect(k.cal.giden.filter((m) => (m as { secenek?: unknown }).secenek)).toEqual([
      { secenek: { hedefMs: 20, enAzMs: 8, enCokMs: 200 } },
      { secenek: { hedefMs: 10, enAzMs: 4, enCokMs: 120 } },
    ]);
    expect(k.iste('web_sayac').sayac).toMatchObject({ kare: 240, kodlayiciKare: 240 });
    expect(k.mik.giden.at(-1)).toEqual({ kare: 240 });
  });

  test('a peer left out of the list loses its decoding and ring; an unchanged one keeps its state', async () => {
    const k = await hazirla();
    k.gonder(k.ses(0));
    const anahtar = anahtarMetni(new Uint8Array(32).fill(5));
    k.iste('udp_esler', { esler: [{ kimlik: 'motor', anahtar, aktarma: null }, { kimlik: 'kotu', anahtar: 'abc' }] });
    expect((k.iste('udp_durum').esler as Record<string, unknown>[]).map((e) => [e.kimlik, e.alinan])).toEqual([['motor', 1]]);
    k.iste('udp_esler', { esler: [] });
    expect(k.cal.giden).toContainEqual({ sil: 'motor' });
  });

  test.each<[string, string, boolean]>([
    ['a certificate hash', 'https://r:4433/wt#ozet=' + 'ab'.repeat(32), true],
    ['a malformed hash', 'https://r:4433/wt#ozet=' + 'AB'.repeat(32), false],
    ['no fragment', 'https://r:4433/wt', false],
  ])('relay address with %s', (_ad, metin, ozetli) => {
    const r = relayAdresiCoz(metin);
    expect(r.adres).toBe('https://r:4433/wt');
    expect(r.ozet?.length ?? 0).toBe(ozetli ? 32 : 0);
  });

  test('requests without an id are ignored; unknown ones answered as such', () => {
    const k = kur();
    k.istemci.mesaj({ type: 'udp_bilgi' });
    expect(k.iste('ne')).toMatchObject({ type: 'bilinmeyen' });
  });
});
