// The mutation run over the page's files that guard users and their data (`make mutation`;
// not part of `make test`). Reports go to ../build/mutasyon; the sandboxes to
// ../build/stryker-tmp, where scripts/mutasyon.sh links the folders the tests read beside
// the page (testdata/, quvana-sunucu/), so their relative paths resolve from a sandbox too.
export const KORUYAN_DOSYALAR = [
  // room membership and signalling
  'src/oda/odaKurallari.ts',
  'src/oda/kayitYollari.ts',
  // the rule evaluator's community, conversation and rank part
  'src/arka/kurallar.ts:181-302',
  // invites and join codes
  'src/ana/davetler.ts',
  // chat sending and moderation
  'src/ana/sohbet/mesaj.ts',
  'src/topluluk/moderasyon.ts',
  // community permissions
  'src/ana/izinler.ts',
  // effect values
  'src/ses/efektZinciri.ts',
  // the DAW model and its file readers
  'src/daw/model.ts',
  'src/daw/klipler.ts',
  'src/daw/gecerlilik.ts',
  'src/daw/projeDosyasi.ts',
  'src/daw/wav.ts',
  // lyrics
  'src/karaoke/sozModeli.ts',
  // the cropper
  'src/profil/kirpici.ts',
  // sign-in rules
  'src/giris/kullaniciAdi.ts',
  'src/giris/dogrulama.ts',
  'src/giris/yasak.ts',
  'src/giris/kilit.ts',
];

// QUVANA_MUTASYON=src/a.ts,src/b.ts narrows a run to some of them.
const secilen = process.env.QUVANA_MUTASYON?.split(',').filter(Boolean);

/** @type {import('@stryker-mutator/api/core').PartialStrykerOptions} */
export default {
  testRunner: 'vitest',
  vitest: { configFile: 'vitest.mutasyon.config.ts' },
  coverageAnalysis: 'perTest',
  // A module-level constant (a table of labels, a limit) is run against every test that
  // imports its file, the whole page's import check among them: hours on a shared machine.
  // The rules that use those constants are mutated and tested all the same.
  ignoreStatic: true,
  mutate: secilen?.length ? secilen : KORUYAN_DOSYALAR,
  // three test processes: the machine is shared with builds and other suites
  concurrency: 3,
  timeoutMS: 30_000,
  tempDirName: '../build/stryker-tmp',
  ignorePatterns: ['dist', 'tests/tarayici', '*.tsbuildinfo'],
  reporters: ['clear-text', 'progress', 'html', 'json'],
  htmlReporter: { fileName: '../build/mutasyon/sayfa.html' },
  jsonReporter: { fileName: '../build/mutasyon/sayfa.json' },
  clearTextReporter: { allowEmojis: false, logTests: false, reportScoreTable: true },
  thresholds: { high: 100, low: 0, break: null },
};
