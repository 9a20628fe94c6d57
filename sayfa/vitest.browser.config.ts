import { readFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { configDefaults, defineConfig } from 'vitest/config';

// The engines these suites start ask only this machine about the network.
const yerelAg = Object.fromEntries(
  readFileSync(new URL('../scripts/yerel-ag.env', import.meta.url), 'utf8')
    .split('\n')
    .filter((satir) => /^[A-Z_]+=/.test(satir))
    .map((satir) => [satir.slice(0, satir.indexOf('=')), satir.slice(satir.indexOf('=') + 1)]),
);

// Files that need the machine to themselves: a fixed port (the TURN relay) or real-time audio
// whose deadlines other suites' load would make them miss. The rest can share the machine.
export const YALNIZ_DOSYALAR = [
  'oda_aktarma', 'oda_baglanti', 'jam_oda_mikser_motor', 'ses_udp_motor', 'ses_monitor_motor',
  'oda_muzigi_ekran', 'ekran_paylasim_ekran', 'daw_kayit', 'daw_ham_kayit', 'web_akis', 'karaoke_video', 'oda_uyelik',
].map((ad) => `tests/tarayici/${ad}.test.ts`);

// QUVANA_TARAYICI_GRUBU: "paralel" runs the files that can share the machine side by side
// (QUVANA_TARAYICI_ISCI at a time, else half the cores but at least two), "yalniz" the others;
// unset, every file runs, one at a time.
const grup = process.env.QUVANA_TARAYICI_GRUBU;
const isci = Number(process.env.QUVANA_TARAYICI_ISCI) || Math.max(2, Math.floor(availableParallelism() / 2));

// Browser tests: Node drives Debian's Chromium against the built page or local servers.
export default defineConfig({
  test: {
    include: grup === 'yalniz' ? YALNIZ_DOSYALAR : ['tests/tarayici/**/*.test.ts'],
    exclude: grup === 'paralel' ? [...configDefaults.exclude, ...YALNIZ_DOSYALAR] : configDefaults.exclude,
    environment: 'node',
    env: yerelAg,
    // The screen rigs' page, built once for the run.
    globalSetup: ['tests/tarayici/kurulum.ts'],
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: grup === 'paralel',
    maxWorkers: grup === 'paralel' ? isci : 1,
    minWorkers: 1,
    // Real audio, engines and Chromium on a shared machine: a test that misses a deadline once gets one more run.
    retry: 1,
  },
});
