// Sample layouts the playback worklet takes: interleaved stereo f32.

// Planar mono or stereo to interleaved stereo (mono copied to both sides).
export function stereo(k: Float32Array[]): Float32Array {
  const L = k[0];
  const R = k.length > 1 ? k[1] : k[0];
  const v = new Float32Array(2 * L.length);
  for (let i = 0; i < L.length; i++) {
    v[2 * i] = L[i];
    v[2 * i + 1] = R[i];
  }
  return v;
}

// Raw PCM: interleaved s16 little-endian, mono or stereo, to interleaved stereo f32.
export function hamdanStereo(b: Uint8Array, kanal: number): Float32Array {
  const n = Math.floor(b.length / (2 * kanal));
  const g = new DataView(b.buffer, b.byteOffset, b.byteLength);
  const v = new Float32Array(2 * n);
  for (let i = 0; i < n; i++) {
    const l = g.getInt16(2 * i * kanal, true) / 32768;
    v[2 * i] = l;
    v[2 * i + 1] = kanal > 1 ? g.getInt16(2 * (i * kanal + 1), true) / 32768 : l;
  }
  return v;
}
