// First load: the JavaScript the page ships before its first screen (the entry and the chunks
// it preloads, gzipped as served), and the time from starting quvana-desktop to its window
// showing that screen, on a private display with nobody signed in (the sign-in screen).
// Run by `make bench` (scripts/bench.sh) through vite-node; the program comes from the bench
// tree (QUVANA_BUILD; default build/test), the built page from sayfa/dist.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { bekle } from './arka_sunucu';

const OLCUM = 5;
const DIST = resolve(__dirname, '../../dist');
const MASAUSTU = join(process.env.QUVANA_BUILD ?? resolve(__dirname, '../../../build/test'), 'src/quvana-desktop');

// The scripts the page's HTML loads before anything renders.
function girisBoyutu(): { dosyalar: string[]; ham: number; gz: number } {
  const html = readFileSync(join(DIST, 'index.html'), 'utf8');
  const dosyalar = [...html.matchAll(/<script type="module"[^>]*src="([^"]+)"|<link rel="modulepreload"[^>]*href="([^"]+)"/g)].map(
    (m) => (m[1] ?? m[2]).replace(/^\//, ''),
  );
  let ham = 0;
  let gz = 0;
  for (const d of dosyalar) {
    const icerik = readFileSync(join(DIST, d));
    ham += icerik.length;
    gz += gzipSync(icerik, { level: 9 }).length;
  }
  return { dosyalar, ham, gz };
}

function ozelEkran(): { ad: string; surec: ChildProcess } {
  let n = 150;
  while (n < 250 && (existsSync(`/tmp/.X11-unix/X${n}`) || existsSync(`/tmp/.X${n}-lock`))) n++;
  const surec = spawn('Xvfb', [`:${n}`, '-screen', '0', '1600x900x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  return { ad: `:${n}`, surec };
}

// Whether a top-level window is showing on the (private) display: the app's main window.
function pencereAcik(ekran: string): boolean {
  const xw = (...a: string[]) => execFileSync('xwininfo', [...a, '-display', ekran], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    return [...xw('-root', '-children').matchAll(/^\s*(0x[0-9a-f]+)/gm)].some((m) => {
      const bilgi = xw('-id', m[1]);
      return /Map State: IsViewable/.test(bilgi) && Number(/Width: (\d+)/.exec(bilgi)?.[1] ?? 0) >= 300;
    });
  } catch {
    return false;
  }
}

async function birAcilis(ekran: string): Promise<{ ms: number; yedek: boolean }> {
  const gecici = mkdtempSync(join(tmpdir(), 'quvana-acilis-'));
  const calisma = join(gecici, 'run');
  mkdirSync(calisma, { mode: 0o700 });
  // The previous start's window must be gone, or it would be taken for this one's.
  for (let t = performance.now(); pencereAcik(ekran); await bekle(50))
    if (performance.now() - t > 10_000) throw new Error("the previous start's window stays on the display");
  const t0 = performance.now();
  const surec = spawn('dbus-run-session', ['--', MASAUSTU], {
    detached: true,
    stdio: 'ignore',
    env: {
      ...process.env,
      DISPLAY: ekran,
      HOME: gecici,
      LOCALAPPDATA: join(gecici, 'log'),
      XDG_RUNTIME_DIR: calisma,
      XDG_CONFIG_HOME: join(gecici, 'config'),
      XDG_DATA_HOME: join(gecici, 'data'),
      XDG_CACHE_HOME: join(gecici, 'cache'),
      // Xvfb has no GPU.
      WEBKIT_DISABLE_COMPOSITING_MODE: '1',
    },
  });
  try {
    for (;;) {
      if (surec.exitCode !== null) throw new Error(`quvana-desktop ended (${surec.exitCode}) before its window showed`);
      if (pencereAcik(ekran)) break;
      if (performance.now() - t0 > 60_000) throw new Error('no window within 60 s');
      await bekle(20);
    }
    const ms = performance.now() - t0;
    const gunluk = join(gecici, 'log/Quvana/QuvanaDesktop/debug.log');
    // The shell shows the window on its own after a while when the page never reports its first layout.
    const yedek = existsSync(gunluk) && readFileSync(gunluk, 'utf8').includes('yedek zamanlayiciyla');
    return { ms, yedek };
  } finally {
    const bitti = new Promise((r) => surec.once('exit', r));
    try {
      process.kill(-surec.pid!, 'SIGTERM');
    } catch {
      // already gone
    }
    await Promise.race([bitti, bekle(5000)]);
    rmSync(gecici, { recursive: true, force: true });
  }
}

if (!existsSync(join(DIST, 'index.html'))) {
  console.log('acilis bench: no built page (sayfa/dist); run `make page`');
  process.exit(1);
}
const g = girisBoyutu();
console.log(`entry before the first screen: ${(g.gz / 1024).toFixed(1)} KB gz (${(g.ham / 1024).toFixed(1)} KB), ${g.dosyalar.length} files: ${g.dosyalar.join(' ')}`);

if (!existsSync(MASAUSTU)) {
  console.log(`acilis bench: no quvana-desktop in the build tree (${MASAUSTU})`);
  process.exit(1);
}
const ekran = ozelEkran();
try {
  await bekle(500);
  const sureler: number[] = [];
  for (let i = 0; i < OLCUM; i++) {
    const a = await birAcilis(ekran.ad);
    if (a.yedek) throw new Error('the page never reported its first screen; the shell showed the window on its own');
    sureler.push(a.ms);
  }
  const sirali = [...sureler].sort((a, b) => a - b);
  console.log(
    `desktop window, start to first screen (sign-in), ${OLCUM} starts: median ${sirali[Math.floor(OLCUM / 2)].toFixed(0)} ms, ` +
      `min ${sirali[0].toFixed(0)} ms, max ${sirali[OLCUM - 1].toFixed(0)} ms`,
  );
} finally {
  ekran.surec.kill('SIGTERM');
}
