// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { DisaAktarDiyalogu } from './DisaAktarDiyalogu';
import { klip } from './deneme';
import type { Proje } from './model';

const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock('sonner', () => ({ toast }));

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

const iz = (id: string, ad: string) => ({ id, ad, kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524' });
const PROJE: Proje = {
  ad: 'Demo',
  bpm: 120,
  vurusSayisi: 4,
  izler: [iz('a', 'Gitar'), iz('b', 'Bas')],
  klipler: [klip('1', { izId: 'a', baslangic: 0, uzunluk: 1 })],
};

function ac(alanlar: { dongu?: { bas: number; son: number } | null; karistir?: () => Promise<never> } = {}) {
  const indirilen: string[] = [];
  let bitir: () => void = () => {};
  const karistir = alanlar.karistir ?? (() => new Promise<{ kanallar: Float32Array[]; ornekHizi: number }>((ok) => (bitir = () => ok({ kanallar: [new Float32Array(4)], ornekHizi: 8000 }))));
  const onKapat = vi.fn();
  render(
    <DisaAktarDiyalogu
      acik
      proje={PROJE}
      dongu={alanlar.dongu ?? null}
      ortam={{ karistir, indir: (_, ad) => indirilen.push(ad), bekle: async () => {} }}
      onKapat={onKapat}
    />,
  );
  return { indirilen, onKapat, bitir: () => bitir() };
}

describe('export dialog', () => {
  test('texts follow the choices; the loop box waits for a loop', () => {
    ac();
    expect(screen.getByText('WAV olarak indirilir.')).toBeTruthy();
    expect(screen.getByText('Duyduğun karışım tek dosyada.')).toBeTruthy();
    expect(screen.getByText('Stüdyo standardı. Karar veremiyorsan bu.')).toBeTruthy();
    expect(screen.getByText('Önce cetvelde bir döngü aralığı seç.')).toBeTruthy();
    expect((screen.getByRole('checkbox', { name: /Yalnızca döngü aralığı/ }) as HTMLInputElement).disabled).toBe(true);
    fireEvent.click(screen.getByText('Kanal kanal'));
    expect(screen.getByText(/Her kanal ayrı dosya \(2 dosya\)\./)).toBeTruthy();
    expect(screen.getByText('Kanal kanal aktarımda önerilmez: kanallar arasındaki denge bozulur.')).toBeTruthy();
    fireEvent.click(screen.getByText('32 bit float'));
    expect(screen.getByText('Hiç kırpmaz; başka bir DAW’da işlenecekse.')).toBeTruthy();
  });

  test('while working the button shows the progress and the dialog cannot be closed; then it reports and closes', async () => {
    const x = ac({ dongu: { bas: 0, son: 0.5 } });
    fireEvent.click(screen.getByRole('checkbox', { name: /Yalnızca döngü aralığı/ }));
    expect(screen.getByText('Cetveldeki döngü neredeyse orası aktarılır.')).toBeTruthy();
    fireEvent.click(screen.getByText('Dışa aktar'));
    const dugme = (await screen.findByText('1/1')).closest('button')!;
    expect(dugme.disabled).toBe(true);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(x.onKapat).not.toHaveBeenCalled();
    await act(async () => x.bitir());
    expect(x.indirilen).toEqual(['Demo-miks-bolum-24bit.wav']);
    expect(toast.success).toHaveBeenCalledWith('Dışa aktarıldı.', undefined);
    expect(x.onKapat).toHaveBeenCalled();
  });

  test('a failure is logged and shown, and the dialog stays open', async () => {
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const x = ac({ karistir: () => Promise.reject(new Error('bellek yetmedi')) });
    await act(async () => fireEvent.click(screen.getByText('Dışa aktar')));
    expect(toast.error).toHaveBeenCalledWith('Dışa aktarma başarısız: bellek yetmedi');
    expect(uyari.mock.calls[0][0]).toBe('>>> [daw] disa aktarilamadi:');
    expect(x.onKapat).not.toHaveBeenCalled();
    expect(screen.getByText('Dışa aktar')).toBeTruthy();
    uyari.mockRestore();
  });
});
