import { defineConfig } from 'vitest/config';

// Browser tests: Node drives Debian's Chromium against the built page or local servers.
export default defineConfig({
  test: {
    include: ['tests/tarayici/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
