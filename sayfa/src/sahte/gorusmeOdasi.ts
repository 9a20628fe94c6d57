// The lesson-call room in memory, under the names the tests use.
export { BellekOdasi as SahteGorusmeOdasi, bellekKatilimci as gKatilimci } from '../oda/gorusme/bellekOdasi';
