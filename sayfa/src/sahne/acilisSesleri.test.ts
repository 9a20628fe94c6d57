import { expect, test } from 'vitest';
import { acilisSesleri } from './acilisSesleri';
import { muzikAdresleri } from './mod/mesajlar';

test('over http the page sends its own addresses', async () => {
  expect(await acilisSesleri('http://127.0.0.1:1420/?ekran=ana')).toEqual([
    'http://127.0.0.1:1420/sfx/sahne-acilis.opus',
    'http://127.0.0.1:1420/sfx/sahne-acilis.m4a',
  ]);
});

test('in the desktop window the files go as audio data the document accepts; a missing file is left out', async () => {
  const bayt = new Uint8Array(70_000).map((_, i) => i % 251);
  const getir = (async (a: string) =>
    a.endsWith('.opus') ? new Response(bayt) : new Response('yok', { status: 404 })) as unknown as typeof fetch;
  const l = await acilisSesleri('qvapp://localhost/index.html', getir);
  expect(l).toHaveLength(1);
  expect(l[0].startsWith('data:audio/ogg;base64,')).toBe(true);
  expect(Buffer.from(l[0].split(',')[1], 'base64')).toEqual(Buffer.from(bayt));
  expect(muzikAdresleri(l)).toEqual(l);
});

test.each<[string, boolean]>([
  ['data:audio/ogg;base64,T2dnUw==', true],
  ['data:audio/mp4;codecs=mp4a.40.2;base64,AAAA', true],
  ['data:text/html;base64,PHNjcmlwdD4=', false],
  ['data:audio/ogg;base64,T2dn Uw==', false],
  ['data:audio/ogg,raw', false],
  ['data:audio/ogg;base64,' + 'A'.repeat(2_000_000), false],
])('audio data address %#', (a, kabul) => expect(muzikAdresleri([a])).toEqual(kabul ? [a] : []));
