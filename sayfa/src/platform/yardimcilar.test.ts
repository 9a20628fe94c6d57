import { afterEach, describe, expect, test, vi } from 'vitest';
import { detectOs, indirmeBaglantisi, openExternalUrl, readAppVersion } from './yardimcilar';
import { kopruAyarla, type KabukKoprusu } from './kopru';

test.each([
  ['Mozilla/5.0 (Linux; Android 14; Pixel 8)', undefined, 'android'],
  ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', undefined, 'ios'],
  ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', '15.0.0', 'win11'],
  ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', '13.0.0', 'win11'],
  ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', '10.0.0', 'win10'],
  ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', null, 'win10'],
  ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', undefined, 'mac'],
  ['Mozilla/5.0 (X11; Linux x86_64)', undefined, 'linux'],
  ['curl/8.0', undefined, 'diger'],
])('detectOs(%s, %s) = %s', (ua, surum, beklenen) => {
  expect(detectOs(ua, surum)).toBe(beklenen);
});

test('the download link depends on Windows', () => {
  expect(indirmeBaglantisi('https://site', 'Mozilla/5.0 (Windows NT 10.0)')).toBe('https://site/downloads/Quvana-Kur.exe');
  expect(indirmeBaglantisi('https://site', 'Mozilla/5.0 (X11; Linux)')).toBe('https://site/indir/');
});

function sahteKopru(cevap: (k: string, a: unknown) => unknown): KabukKoprusu & { cagrilar: [string, unknown][] } {
  const cagrilar: [string, unknown][] = [];
  return {
    cagrilar,
    invoke: async (k, a) => {
      cagrilar.push([k, a]);
      return cevap(k, a);
    },
    listen: async () => () => undefined,
  };
}

describe('openExternalUrl', () => {
  afterEach(() => {
    kopruAyarla(null);
    vi.unstubAllGlobals();
  });

  test('a plug-in host without a message bridge falls through to the opener, then a new window', async () => {
    const ac = vi.fn();
    vi.stubGlobal('window', { open: ac });
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const k = sahteKopru(() => {
      throw 'opener yok';
    });
    kopruAyarla(k);
    await openExternalUrl('https://ornek.org/', 'vst');
    expect(k.cagrilar).toEqual([['plugin:opener|open_url', { url: 'https://ornek.org/' }]]);
    expect(ac).toHaveBeenCalledWith('https://ornek.org/', '_blank', 'noopener,noreferrer');
    expect(uyari.mock.calls.map((c) => c[0])).toEqual([
      '>>> [baglanti] eklenti koprusu kullanilamadi:',
      '>>> [baglanti] opener eklentisi kullanilamadi:',
    ]);
  });

  test('the plug-in host bridge gets the open_url message and nothing else runs', async () => {
    const gonder = vi.fn();
    vi.stubGlobal('ipc', { postMessage: gonder });
    const k = sahteKopru(() => null);
    kopruAyarla(k);
    await openExternalUrl('https://ornek.org/', 'vst');
    expect(JSON.parse(gonder.mock.calls[0][0])).toEqual({ type: 'open_url', url: 'https://ornek.org/' });
    expect(k.cagrilar).toEqual([]);
  });

  test('the desktop uses the shell opener; an empty address does nothing', async () => {
    const k = sahteKopru(() => null);
    kopruAyarla(k);
    await openExternalUrl('', 'desktop');
    await openExternalUrl('mailto:a@b.c', 'desktop');
    expect(k.cagrilar).toEqual([['plugin:opener|open_url', { url: 'mailto:a@b.c' }]]);
  });
});

describe('readAppVersion', () => {
  afterEach(() => {
    kopruAyarla(null);
    vi.unstubAllGlobals();
  });

  test('the desktop asks the shell', async () => {
    kopruAyarla(sahteKopru((k) => (k === 'plugin:app|version' ? '1.4.2' : null)));
    await expect(readAppVersion('desktop')).resolves.toBe('1.4.2');
  });

  test.each([
    [{ version_name: '2.0.1' }, '2.0.1'],
    [{ version: '2.0.1' }, null],
    [{ version_name: 201 }, null],
  ])('in the browser the manifest %j gives %j', async (manifest, beklenen) => {
    const getir = vi.fn(async () => new Response(JSON.stringify(manifest)));
    vi.stubGlobal('fetch', getir);
    await expect(readAppVersion('web')).resolves.toBe(beklenen);
    expect(getir).toHaveBeenCalledWith('/downloads/update.json', { cache: 'no-store' });
  });

  test('a failing shell falls back to the manifest', async () => {
    kopruAyarla(sahteKopru(() => Promise.reject('yok')));
    vi.stubGlobal('fetch', async () => new Response('{"version_name":"0.9"}'));
    await expect(readAppVersion('desktop')).resolves.toBe('0.9');
  });
});
