import { expect, test } from 'vitest';
import { hamdanStereo, stereo } from './pcm';

const s16 = (...v: number[]) => new Uint8Array(new Int16Array(v).buffer);

test.each([
  ['mono to both sides', s16(16384, -32768), 1, [0.5, 0.5, -1, -1]],
  ['stereo kept apart', s16(16384, -16384, 8192, 0), 2, [0.5, -0.5, 0.25, 0]],
  ['a trailing half sample is dropped', new Uint8Array([...s16(16384, -16384), 7]), 2, [0.5, -0.5]],
  ['a short mono buffer gives nothing', new Uint8Array([1]), 1, []],
])('raw PCM: %s', (_, b, kanal, beklenen) => {
  expect([...hamdanStereo(b, kanal)]).toEqual(beklenen);
});

test('raw PCM read from the middle of a larger buffer', () => {
  const tum = new Uint8Array([9, ...s16(16384, -16384)]);
  expect([...hamdanStereo(tum.subarray(1), 1)]).toEqual([0.5, 0.5, -0.5, -0.5]);
});

test('decoded planar channels interleave; mono copies to both sides', () => {
  expect([...stereo([new Float32Array([1, 2])])]).toEqual([1, 1, 2, 2]);
  expect([...stereo([new Float32Array([1, 2]), new Float32Array([3, 4])])]).toEqual([1, 3, 2, 4]);
});
