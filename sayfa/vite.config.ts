import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { sahneBelgesi } from './araclar/sahneBelgesi';

// The development server runs on the port the shell loads in development mode.
export default defineConfig({
  plugins: [react(), tailwindcss(), sahneBelgesi()],
  server: { port: 1420, strictPort: true, host: '127.0.0.1' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    // The notification window loads a page of its own.
    rollupOptions: {
      input: {
        index: fileURLToPath(new URL('./index.html', import.meta.url)),
        bildirim: fileURLToPath(new URL('./bildirim.html', import.meta.url)),
      },
    },
  },
});
