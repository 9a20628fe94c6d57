import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { MicSwitch, claimMicrophone, microphoneClaimed, onMicrophoneClaims } from './mikrofon';

describe('microphone switch', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function anahtar(hatali = false) {
    const olaylar: string[] = [];
    const s = new MicSwitch({
      ac: async () => {
        olaylar.push('ac');
        if (hatali) throw new Error('izin yok');
      },
      kapat: () => void olaylar.push('kapat'),
      hata: (i, e) => olaylar.push(`hata ${i} ${(e as Error).message}`),
    });
    return { s, olaylar };
  }

  test('wanted before ready opens when ready; the promise waits for it', async () => {
    const { s, olaylar } = anahtar();
    let cozuldu = false;
    void s.ayarla(true).then(() => (cozuldu = true));
    await vi.advanceTimersByTimeAsync(10);
    expect([olaylar, cozuldu]).toEqual([[], false]);
    await s.hazirla(true);
    await vi.advanceTimersByTimeAsync(0);
    expect([olaylar, cozuldu, s.acikMi]).toEqual([['ac'], true, true]);
  });

  test('off then on within the close delay never closes; off alone closes after 1.5 s', async () => {
    const { s, olaylar } = anahtar();
    await s.hazirla(true);
    await s.ayarla(true);
    await s.ayarla(false);
    await vi.advanceTimersByTimeAsync(1000);
    await s.ayarla(true);
    await vi.advanceTimersByTimeAsync(5000);
    expect(olaylar).toEqual(['ac']);
    await s.ayarla(false);
    await vi.advanceTimersByTimeAsync(1499);
    expect(olaylar).toEqual(['ac']);
    await vi.advanceTimersByTimeAsync(1);
    expect(olaylar).toEqual(['ac', 'kapat']);
  });

  test('not ready closes at once; a failing step goes to the error handler and the chain goes on', async () => {
    const { s, olaylar } = anahtar(true);
    await s.hazirla(true);
    await s.ayarla(true);
    await s.hazirla(false);
    expect(olaylar).toEqual(['ac', 'hata ac izin yok', 'kapat']);
    expect(s.acikMi).toBe(false);
  });
});

test('claims: listeners hear each change, a throwing one is logged, a second release does nothing', () => {
  const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  const duyulan: boolean[] = [];
  const b1 = onMicrophoneClaims((v) => duyulan.push(v));
  const b2 = onMicrophoneClaims(() => {
    throw new Error('x');
  });
  const birak = claimMicrophone('mikrofon-testi');
  expect(microphoneClaimed()).toBe(true);
  birak();
  birak();
  expect(microphoneClaimed()).toBe(false);
  expect(duyulan).toEqual([true, false]);
  expect(uyari).toHaveBeenCalledWith('>>> [mikrofon] talep dinleyicisi:', expect.any(Error));
  b1();
  b2();
  uyari.mockRestore();
});
