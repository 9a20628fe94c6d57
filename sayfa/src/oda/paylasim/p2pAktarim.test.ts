import { describe, expect, test } from 'vitest';
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';
import { DOSYA_SONU, devamAnahtari, dosyaBilgisiOku, dosyaOzeti, gondericiKonumu, iceAyari, kanalIletisiOku, parcalariKes } from './p2pAktarim';

describe('file sharing transfer rules', () => {
  test.each([
    [0, 100, 0],
    [40, 100, 40],
    [99, 100, 99],
    [100, 100, 0], // at or past the end: from the start (the receiver then cuts what it holds)
    [150, 100, 0],
    [-5, 100, 0],
    [NaN, 100, 0],
    ['12', 100, 0],
    [undefined, 100, 0],
    [0, 0, 0],
  ])('start offset %j of %j bytes serves from %j', (o, boyut, b) => expect(gondericiKonumu(o, boyut)).toBe(b));

  test('channel messages', () => {
    const b = new Uint8Array([1, 2, 3]);
    expect(kanalIletisiOku(JSON.stringify({ type: 'start', offset: 7 }))).toEqual({ tur: 'start', offset: 7 });
    expect(kanalIletisiOku(JSON.stringify({ type: 'start' }))).toEqual({ tur: 'start', offset: undefined });
    expect(kanalIletisiOku(JSON.stringify({ type: 'offset', offset: 16384 }))).toEqual({ tur: 'offset', offset: 16384 });
    expect(kanalIletisiOku(JSON.stringify({ type: 'offset', offset: -1 })).tur).toBe('bilinmeyen');
    expect(kanalIletisiOku(JSON.stringify({ type: 'offset', offset: 1.5 })).tur).toBe('bilinmeyen');
    expect(kanalIletisiOku(JSON.stringify({ type: 'sha256', sha256: 'ab' }))).toEqual({ tur: 'ozet', sha256: 'ab' });
    expect(kanalIletisiOku(JSON.stringify({ type: 'tamam' }))).toEqual({ tur: 'tamam' });
    expect(kanalIletisiOku(DOSYA_SONU)).toEqual({ tur: 'son' });
    expect(kanalIletisiOku('bir metin').tur).toBe('bilinmeyen');
    expect(kanalIletisiOku(b.buffer)).toEqual({ tur: 'parca', veri: b });
  });

  test('cutting the held chunks to the offset the sender serves from', () => {
    const p = [new Uint8Array([1, 2, 3]), new Uint8Array([4, 5]), new Uint8Array([6])];
    const duz = (l: Uint8Array[]) => l.flatMap((x) => [...x]);
    expect(duz(parcalariKes(p, 6))).toEqual([1, 2, 3, 4, 5, 6]);
    expect(duz(parcalariKes(p, 9))).toEqual([1, 2, 3, 4, 5, 6]);
    expect(duz(parcalariKes(p, 4))).toEqual([1, 2, 3, 4]);
    expect(duz(parcalariKes(p, 3))).toEqual([1, 2, 3]);
    expect(parcalariKes(p, 0)).toEqual([]);
  });

  test('the resume memory is per room and file; file records are checked', () => {
    expect(devamAnahtari('abcdefghjkmn', { name: 'a.wav', size: 3 })).toBe('abcdefghjkmn:a.wav:3');
    expect(devamAnahtari('abcdefghjkmn', { name: 'a.wav', size: 3 })).not.toBe(devamAnahtari('pqrstuvwxyz2', { name: 'a.wav', size: 3 }));
    expect(dosyaBilgisiOku({ name: 'a.wav', size: 3, type: 'audio/wav' })).toEqual({ name: 'a.wav', size: 3, type: 'audio/wav' });
    expect(dosyaBilgisiOku({ name: 'a', size: 3 })).toEqual({ name: 'a', size: 3, type: '' });
    for (const k of [null, { size: -1 }, { size: 1.5 }, { size: '3' }]) expect(dosyaBilgisiOku(k)).toBeNull();
  });

  test('ICE servers: a stored override with iceServers, else the built-in ones', () => {
    const varsayilan = () => [{ urls: 'stun:yerel:3478' }];
    const depo = (v: string | null) => ({ oku: () => v });
    expect(iceAyari(depo(JSON.stringify({ iceServers: [{ urls: 'stun:x:1' }] })), varsayilan)).toEqual({ iceServers: [{ urls: 'stun:x:1' }] });
    for (const v of [null, 'bozuk{', JSON.stringify({ sunucular: [] }), JSON.stringify(null)]) expect(iceAyari(depo(v), varsayilan)).toEqual({ iceServers: varsayilan() });
  });

  test('the file hash is read in pieces', async () => {
    const veri = new Uint8Array(50_000).map((_, i) => (i * 7) & 255);
    expect(await dosyaOzeti(new Blob([veri]), 4096)).toBe(bytesToHex(sha256(veri)));
    expect(await dosyaOzeti(new Blob([]))).toBe(bytesToHex(sha256(new Uint8Array())));
  });
});
