import { expect, test } from 'vitest';
import { readAgc, readOpusDtx, readOpusPtime, rewriteOpusSdp, writeOpusPtime } from './opus';

const depo = (d: Record<string, string>) => (a: string) => d[a] ?? null;
const SDP = [
  'v=0',
  'o=- 1 2 IN IP4 127.0.0.1',
  'm=audio 9 UDP/TLS/RTP/SAVPF 111 0',
  'c=IN IP4 0.0.0.0',
  'a=rtpmap:111 OPUS/48000/2',
  'a=fmtp:111 minptime=10;useinbandfec=1',
  'a=ptime:20',
  'a=rtpmap:0 PCMU/8000',
  'a=maxptime:60',
  '',
].join('\r\n');
const PARAM = 'stereo=1;sprop-stereo=1;maxaveragebitrate=510000;maxplaybackrate=48000;useinbandfec=1';

test.each<[string, Record<string, string>, string]>([
  [
    'an existing fmtp line is replaced; packet-time lines move before the first attribute',
    {},
    ['v=0', 'o=- 1 2 IN IP4 127.0.0.1', 'm=audio 9 UDP/TLS/RTP/SAVPF 111 0', 'c=IN IP4 0.0.0.0', 'a=ptime:10', 'a=maxptime:20',
      'a=rtpmap:111 OPUS/48000/2', `a=fmtp:111 ${PARAM};usedtx=0;minptime=10`, 'a=rtpmap:0 PCMU/8000', ''].join('\r\n'),
  ],
  [
    '2.5 ms packets with DTX',
    { quvana_opus_ptime: '2.5', quvana_opus_dtx: 'true' },
    ['v=0', 'o=- 1 2 IN IP4 127.0.0.1', 'm=audio 9 UDP/TLS/RTP/SAVPF 111 0', 'c=IN IP4 0.0.0.0', 'a=ptime:2.5', 'a=maxptime:20',
      'a=rtpmap:111 OPUS/48000/2', `a=fmtp:111 ${PARAM};usedtx=1;minptime=2.5`, 'a=rtpmap:0 PCMU/8000', ''].join('\r\n'),
  ],
])('%s', (_ad, d, beklenen) => expect(rewriteOpusSdp(SDP, depo(d))).toBe(beklenen));

test('without an fmtp line one is added after the rtpmap; without Opus nothing changes', () => {
  const yok = SDP.replace('a=fmtp:111 minptime=10;useinbandfec=1\r\n', '');
  const y = rewriteOpusSdp(yok, depo({ quvana_opus_ptime: '20' })).split('\r\n');
  expect(y[y.indexOf('a=rtpmap:111 OPUS/48000/2') + 1]).toBe(`a=fmtp:111 ${PARAM};usedtx=0;minptime=20`);
  expect(y).toContain('a=maxptime:20');
  const opussuz = 'v=0\r\nm=audio 9 RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\na=ptime:20\r\n';
  expect(rewriteOpusSdp(opussuz, depo({}))).toBe(opussuz);
});

test.each<[string | undefined, number]>([['2.5', 2.5], ['5', 5], ['20', 20], ['40', 10], [undefined, 10], ['abc', 10]])(
  'stored packet time %s reads as %s',
  (v, b) => expect(readOpusPtime(depo(v ? { quvana_opus_ptime: v } : {}))).toBe(b),
);

test('switches are on only for the text "true"; storage errors are ignored', () => {
  expect([readAgc(depo({ quvana_agc: 'true' })), readAgc(depo({ quvana_agc: '1' })), readOpusDtx(depo({}))]).toEqual([true, false, false]);
  const patlayan = () => {
    throw new Error('kota');
  };
  expect(readAgc(patlayan)).toBe(false);
  expect(() => writeOpusPtime(5, patlayan)).not.toThrow();
});
