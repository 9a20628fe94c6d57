import { fileURLToPath } from 'node:url';
import { defineConfig, loadEnv } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { siteEklentisi } from './site/eklenti';

// The development server runs on the port the shell loads in development mode.
export default defineConfig(({ mode }) => ({
  // The static site (guide, documents, legal pages, service files) is written beside the app.
  plugins: [react(), tailwindcss(), siteEklentisi(loadEnv(mode, process.cwd(), 'VITE_'))],
  server: { port: 1420, strictPort: true, host: '127.0.0.1' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    // The notification window and the stand-alone lesson-call page load pages of their own.
    rollupOptions: {
      input: {
        index: fileURLToPath(new URL('./index.html', import.meta.url)),
        bildirim: fileURLToPath(new URL('./bildirim.html', import.meta.url)),
        gorusme: fileURLToPath(new URL('./gorusme.html', import.meta.url)),
      },
    },
  },
}));
