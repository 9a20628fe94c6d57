import { defineConfig } from 'vitest/config';
import birim from './vitest.config';

// The mutation run's tests: the model tests of the areas whose files it mutates (and the shared
// rule tables), without the component tests and the page-wide import check, which would run
// a React tree or every module for each mutant.
export default defineConfig({
  ...birim,
  test: {
    ...birim.test,
    include: ['oda', 'arka', 'ana', 'ana/sohbet', 'topluluk', 'ses', 'daw', 'karaoke', 'profil', 'giris'].map((d) => `src/${d}/*.test.ts`),
  },
});
