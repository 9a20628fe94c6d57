import { describe, expect, test } from 'vitest';
import { detectHostKind, hostKindOku, type OrtamBilgisi } from './ortam';

const masaustuUA = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)';
const temel: OrtamBilgisi = { protocol: 'qvapp:', userAgent: masaustuUA, icKopru: false, genelApi: false };

describe('detectHostKind', () => {
  test.each([
    ['plain browser', {}, 'web'],
    ['shell bridge present', { icKopru: true }, 'desktop'],
    ['only the public API object', { genelApi: true }, 'desktop'],
    ['shell on Android', { icKopru: true, userAgent: 'Mozilla/5.0 (Linux; Android 14)' }, 'mobile'],
    ['shell on iPad, any case', { genelApi: true, userAgent: 'Mozilla/5.0 (IPAD; CPU OS 17_0)' }, 'mobile'],
    ['Android browser without a shell', { userAgent: 'Mozilla/5.0 (Linux; Android 14)' }, 'web'],
    ['plug-in host scheme wins over the bridge', { protocol: 'quvana:', icKopru: true }, 'vst'],
    ['QUVANA_ENV vst', { quvanaEnv: 'vst', protocol: 'http:' }, 'vst'],
    ['other QUVANA_ENV values are ignored', { quvanaEnv: 'desktop' }, 'web'],
  ] as const)('%s', (_ad, degisiklik, beklenen) => {
    expect(detectHostKind({ ...temel, ...degisiklik })).toBe(beklenen);
  });
});

test.each([
  ['vst', 'vst'],
  ['desktop', 'desktop'],
  ['mobile', 'mobile'],
  ['web', 'web'],
  ['Desktop', 'bot'],
  ['', 'bot'],
  [null, 'bot'],
  [3, 'bot'],
])('a stored host kind %j reads as %s', (deger, beklenen) => {
  expect(hostKindOku(deger)).toBe(beklenen);
});
