import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { sahneBelgesi } from './araclar/sahneBelgesi';

// Unit tests: everything under src/ (jsdom where a test asks for it with a file comment).
export default defineConfig({
  plugins: [react(), sahneBelgesi()],
  test: {
    include: ['src/**/*.test.{ts,tsx}', 'site/**/*.test.ts'],
    environment: 'node',
    passWithNoTests: true,
    // A few unit tests run real tools (ffprobe, soxi) or the TypeScript loader; a busy
    // two-core machine must slow them down, never fail them.
    testTimeout: 30_000,
  },
});
