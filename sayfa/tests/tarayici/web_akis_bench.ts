// One-way added latency of the browser audio path on loopback: a real engine on its scripted
// sound card clicks every 250 ms of the monotonic clock; a page in Chromium joins it through
// quvana-sunucu's relay (its browser face) and plays what it hears straight back.
//   engine -> page: from the engine's capture of a click to the page rendering it;
//   page -> engine: the engine's output of the click come back, less the way there.
// Run by `make bench` (scripts/bench.sh) through vite-node.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import type { Page } from 'playwright-core';

process.env.QUVANA_BUILD ??= resolve(__dirname, '../../../build/bench');
const { Motor, SAHTE_MOTOR_YOLU, bekle, yerelIsci } = await import('./baglanti_ortak');
const { sunucuBaslat } = await import('./arka_sunucu');
const { calinanBloklar, sesKosumuAc } = await import('./ses_kosumu');
const { MotorIstemcisi } = await import('../../src/motor/istemci');
const { EngineUdpTransport } = await import('../../src/ses/udpTasiyici');
const { aktarmaListesiniOku } = await import('../../src/oda/aktarma');

const ARALIK_MS = 250;
const OLCUM_MS = 15_000;

type Kosum = {
  yansitici(sunucu: string, jeton: string): Promise<{ nesil: number; adres: { anahtar: string; aktarma: string } }>;
  esler(e: unknown[]): Promise<void>;
  baslangiclar(): number[];
};
const kosum = <T, A = undefined>(s: Page, f: (g: Kosum, a: A) => Promise<T> | T, a?: A) =>
  s.evaluate(`(${f.toString()})(window.__webAkis, ${JSON.stringify(a ?? null)})`) as Promise<T>;

// The page's performance.now() minus this process's monotonic clock (ms): the reading of the
// quickest of a few round trips, taken at its middle.
async function sayfaFarki(s: Page): Promise<number> {
  let en = { rtt: Infinity, fark: 0 };
  for (let i = 0; i < 30; i++) {
    const t0 = Number(process.hrtime.bigint()) / 1e6;
    const p = await s.evaluate(() => performance.now());
    const t1 = Number(process.hrtime.bigint()) / 1e6;
    if (t1 - t0 < en.rtt) en = { rtt: t1 - t0, fark: p - (t0 + t1) / 2 };
  }
  return en.fark;
}

const ortanca = (v: number[]) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const kalan = (x: number) => ((x % ARALIK_MS) + ARALIK_MS) % ARALIK_MS;

// Onsets in the engine's recording after `sonra` (monotonic ms): a sample above 0.1 after
// 100 ms below it, at its block's time.
function motorBaslangiclari(dosya: string, sonra: number): number[] {
  const v: number[] = [];
  let sonYuksek = -Infinity;
  for (const k of calinanBloklar(dosya)) {
    k.ornekler.forEach((x, i) => {
      if (Math.abs(x) <= 0.1) return;
      const t = Number(k.bas) / 1e6 + (i * 1000) / 48000;
      if (t - sonYuksek > 100 && t > sonra) v.push(t);
      sonYuksek = t;
    });
  }
  return v;
}

const klasor = mkdtempSync(join(tmpdir(), 'quvana-web-akis-bench-'));
const kayit = join(klasor, 'motor.bin');
const motor = new Motor(SAHTE_MOTOR_YOLU, { QUVANA_SAHTE_TIK: '1', QUVANA_SAHTE_KAYIT: kayit });
const istemci = new MotorIstemcisi(() => yerelIsci());
const tasiyici = new EngineUdpTransport({ komut: (k, a, ms) => istemci.istek(k, a, ms), uyari: () => undefined, gecikmeKodu: () => 0, uyarlanir: () => true });
const sunucu = await sunucuBaslat();
const k = await sesKosumuAc();
try {
  await motor.baslat();
  await istemci.connect(motor.port, motor.jeton);
  await istemci.istek('start_monitor', { backend: 'genel', buffer_frames: 120, monitor_gain: 0 });
  if (!(await tasiyici.tazele())) throw new Error('motor UDP hazir degil');
  const hesap = await fetch(`${sunucu.adres}/hesap/kayit`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: `bench${Date.now()}@ornek.com`, password: 'gizli-sifre' }),
  });
  const jeton = ((await hesap.json()) as { idToken: string }).idToken;
  const sayfa = await k.sayfaAc(null);
  const { nesil, adres } = await kosum(sayfa, (g, a) => g.yansitici(a![0], a![1]), [sunucu.adres, jeton]);
  if (!nesil) throw new Error('sayfa aktariciya katilamadi');
  const m = tasiyici.advertisedAddress;
  const r = await fetch(`${sunucu.adres}/aktarma`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ jeton, aktarma: m.aktarma }),
  });
  await tasiyici.aktariciAyarla([aktarmaListesiniOku(await r.json())!.sunucular[0].udp!], true);
  await tasiyici.setPeers([{ kimlik: 'tarayici', ip: '127.0.0.1', port: 9, anahtar: adres.anahtar, tel: 2, aktarma: adres.aktarma }]);
  await tasiyici.gonder(true);
  await kosum(sayfa, (g, e) => g.esler(e!), [{ kimlik: 'motor', ip: '127.0.0.1', port: m.lanPort, anahtar: m.anahtar, tel: 2, aktarma: m.aktarma }]);

  // let both rings settle, then listen
  await bekle(3000);
  await kosum(sayfa, (g) => g.baslangiclar());
  const bas = Number(process.hrtime.bigint()) / 1e6;
  await bekle(OLCUM_MS);
  const fark = await sayfaFarki(sayfa);
  const gidis = (await kosum(sayfa, (g) => g.baslangiclar())).map((t) => kalan(t - fark));
  const donus = motorBaslangiclari(kayit, bas).map(kalan);
  const mp = ortanca(gidis);
  const tur = ortanca(donus);
  console.log(`web-akis engine -> page one-way through the relay: median ${mp.toFixed(1)} ms (${gidis.length} clicks)`);
  console.log(`web-akis page -> engine one-way through the relay: median ${(tur - mp).toFixed(1)} ms`);
  console.log(`web-akis round trip engine -> page -> engine: median ${tur.toFixed(1)} ms (${donus.length} clicks; figures modulo ${ARALIK_MS} ms)`);
  if (gidis.length < 10 || donus.length < 10) throw new Error('too few clicks heard');
} finally {
  await tasiyici.disconnectPeer().catch(() => undefined);
  istemci.close();
  await motor.kapat();
  await k.kapat();
  await sunucu.kapat();
  rmSync(klasor, { recursive: true, force: true });
}
