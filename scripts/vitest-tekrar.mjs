// Second chance for browser test files that failed both tries of a test.
//   node vitest-tekrar.mjs dosyalar REPORT          prints the failed files, one per line
//   node vitest-tekrar.mjs birlestir FIRST RERUN    puts RERUN's results of those files in FIRST
//   node vitest-tekrar.mjs topla OUT PART...        one report of the runs of disjoint file groups
// A test that failed twice in the state its first try left gets one run of its whole file
// in a fresh browser and a fresh backend; what that run says is what counts, and the
// output names every test that needed it.
import { readFileSync, writeFileSync } from 'node:fs';

const oku = (yol) => JSON.parse(readFileSync(yol, 'utf8'));
const [komut, ...yollar] = process.argv.slice(2);
const basarisizMi = (d) => d.status === 'failed' || d.assertionResults.some((t) => t.status === 'failed');

if (komut === 'dosyalar') {
  for (const d of oku(yollar[0]).testResults) if (basarisizMi(d)) console.log(d.name);
} else if (komut === 'topla') {
  const [cikti, ...parcalar] = yollar;
  const raporlar = parcalar.map(oku);
  const tum = { ...raporlar[0], testResults: raporlar.flatMap((r) => r.testResults) };
  for (const alan of ['numTotalTests', 'numPassedTests', 'numFailedTests', 'numPendingTests', 'numTodoTests',
    'numTotalTestSuites', 'numPassedTestSuites', 'numFailedTestSuites', 'numPendingTestSuites']) {
    tum[alan] = raporlar.reduce((t, r) => t + (r[alan] ?? 0), 0);
  }
  tum.success = raporlar.every((r) => r.success);
  writeFileSync(cikti, JSON.stringify(tum));
} else if (komut === 'birlestir') {
  const [ilkYol, tekrarYol] = yollar;
  const ilk = oku(ilkYol);
  const tekrar = oku(tekrarYol);
  const yeni = new Map(tekrar.testResults.map((d) => [d.name, d]));
  for (const d of ilk.testResults) {
    if (!basarisizMi(d)) continue;
    const sonra = yeni.get(d.name);
    for (const t of d.assertionResults.filter((t) => t.status === 'failed')) {
      const s = sonra?.assertionResults.find((x) => x.fullName === t.fullName);
      console.log(`  ${s?.status === 'passed' ? 'passed' : 'failed'} on its file's second run: ${d.name.replace(/.*\/sayfa\//, '')} › ${t.fullName}`);
    }
  }
  ilk.testResults = ilk.testResults.map((d) => yeni.get(d.name) ?? d);
  const tum = ilk.testResults.flatMap((d) => d.assertionResults);
  ilk.numPassedTests = tum.filter((t) => t.status === 'passed').length;
  ilk.numFailedTests = tum.filter((t) => t.status === 'failed').length;
  ilk.numPendingTests = tum.filter((t) => t.status === 'pending' || t.status === 'skipped').length;
  ilk.numTodoTests = tum.filter((t) => t.status === 'todo').length;
  ilk.numFailedTestSuites = ilk.testResults.filter(basarisizMi).length;
  ilk.success = ilk.numFailedTests === 0 && ilk.numFailedTestSuites === 0;
  writeFileSync(ilkYol, JSON.stringify(ilk));
  process.exit(ilk.success ? 0 : 1);
} else {
  console.error('usage: vitest-tekrar.mjs dosyalar REPORT | birlestir FIRST RERUN | topla OUT PART...');
  process.exit(2);
}
