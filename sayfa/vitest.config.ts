import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// Unit tests: everything under src/ (jsdom where a test asks for it with a file comment).
export default defineConfig({
  plugins: [react()],
  test: {
    include: ['src/**/*.test.{ts,tsx}'],
    environment: 'node',
    passWithNoTests: true,
  },
});
