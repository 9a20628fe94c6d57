import { readFileSync } from 'node:fs';
import { defineConfig } from 'vitest/config';

// The engines these suites start ask only this machine about the network.
const yerelAg = Object.fromEntries(
  readFileSync(new URL('../scripts/yerel-ag.env', import.meta.url), 'utf8')
    .split('\n')
    .filter((satir) => /^[A-Z_]+=/.test(satir))
    .map((satir) => [satir.slice(0, satir.indexOf('=')), satir.slice(satir.indexOf('=') + 1)]),
);

// Browser tests: Node drives Debian's Chromium against the built page or local servers.
export default defineConfig({
  test: {
    include: ['tests/tarayici/**/*.test.ts'],
    environment: 'node',
    env: yerelAg,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    // Real audio, engines and Chromium on a shared machine: a test that misses a deadline once gets one more run.
    retry: 1,
  },
});
