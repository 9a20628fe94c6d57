import { describe, expect, test } from 'vitest';
import type { EklentiKunyesi } from './eklentiListesi';
import { izEkle } from './izler';
import { klipEkle } from './klipler';
import { ilkProje } from './duzenleyici';
import type { Iz, ProjeNotasi } from './model';
import { hizSurukle, hizYuksekligi, ilkKaydirma, notaZoomu, okTusu, SATIR, suruklemeZamani, tiklamaZamani } from './notaDuzenleyici';
import { calgiListesi, efektListesi, fxBasligi, islemeMetni, kuruluOlmayanlar } from './panelMetinleri';

const n = (perde: number, bas = 0, sure = 0.25, hiz = 100): ProjeNotasi => ({ bas, sure, perde, hiz });
const kunye = (ad: string, uid: string, giris: number, uretici = 'Ü'): EklentiKunyesi => ({
  yol: `/p/${ad}.vst3`, ad, uretici, surum: '1', kategori: giris ? 'Fx' : 'Instrument', uid, ses_girisi: giris, ses_cikisi: 2, midi_var: !giris, arayuz_var: true,
});

describe('note editor', () => {
  // 120 bpm: a beat is 0.5 s; 96 px per beat
  test.each([
    ['0.3 beat on a 1/4 grid', 0.3 * 96, 1, false, 0],
    ['0.3 beat free with Alt', 0.3 * 96, 1, true, 0.15],
    ['0.6 beat on a 1/4 grid', 0.6 * 96, 1, false, 0.5],
    ['-0.2 beat on a 1/16 grid', -0.2 * 96, 0.25, false, -0.125],
  ])('drag %s', (_ad, dx, izgara, alt, beklenen) => expect(suruklemeZamani(dx, 96, izgara, alt, 0.5)).toBeCloseTo(beklenen, 9));

  test.each([
    [60, 64, 127],
    [60, 0, 60],
    [60, -200, 1],
    [100, 32, 127],
  ])('velocity from %i dragged %i px up gives %i', (bas, yukari, beklenen) => expect(hizSurukle(bas, 500, 500 - yukari)).toBe(beklenen));

  test('velocity stems are never under 3 px', () => expect([hizYuksekligi(1), hizYuksekligi(127)]).toEqual([3, 62]));

  test.each([
    ['Up at 127 changes nothing', [n(127), n(60)], [0, 1], 'ArrowUp', false, null],
    ['Shift+Up is an octave', [n(60)], [0], 'ArrowUp', true, [n(72)]],
    ['Down at 0 changes nothing', [n(0)], [0], 'ArrowDown', false, null],
    ['Right is one grid step', [n(60, 0.5)], [0], 'ArrowRight', false, [n(60, 0.625)]],
    ['Left stops at 0', [n(60, 0)], [0], 'ArrowLeft', false, null],
    ['nothing selected', [n(60)], [], 'ArrowUp', false, null],
  ] as const)('%s', (_ad, notalar, secim, tus, shift, beklenen) => {
    const girdi = [...notalar];
    const r = okTusu(girdi, [...secim], tus, shift, 0.125);
    if (beklenen === null) expect(r).toBe(girdi);
    else expect(r).toEqual(beklenen);
  });

  test('a click lands on the grid step under it, even a hair before the step', () => {
    expect(tiklamaZamani(0.37, 0.125)).toBeCloseTo(0.25, 9);
    expect(tiklamaZamani(0.375 - 1e-12, 0.125)).toBeCloseTo(0.375, 9);
  });

  test('zoom stays within 16…480 px per beat', () => {
    expect(notaZoomu(96, -100000)).toBe(480);
    expect(notaZoomu(96, 100000)).toBe(16);
  });

  test('the first scroll centres the middle of the pitch span, 60 without notes', () => {
    expect(ilkKaydirma([n(50), n(70)], 200)).toBe((127 - 60) * SATIR + SATIR / 2 - 100);
    expect(ilkKaydirma([], 200)).toBe(ilkKaydirma([n(60)], 200));
    expect(ilkKaydirma([n(127)], 2000)).toBe(0);
  });
});

describe('plug-in panels', () => {
  const iz = (eklentiler: Iz['eklentiler']): Iz => ({ ...ilkProje().izler[0], eklentiler });
  const e = (id: string, ad: string, uid: string, atlandi?: boolean) => ({ id, ad, uid, yol: '', ...(atlandi ? { atlandi } : {}) });

  test.each([
    [[], false, 'Efekt zinciri (VST3)'],
    [[e('a', 'EQ', 'u1'), e('b', 'Comp', 'u2', true)], false, '1 efekt · zinciri aç'],
    [[e('a', 'EQ', 'u1')], true, 'Kanal işleniyor…'],
  ])('FX title for %j (processing %s)', (zincir, isleniyor, beklenen) => expect(fxBasligi(iz(zincir), isleniyor)).toBe(beklenen));

  test('without a scan every entry counts as installed', () => {
    const z = iz([e('a', 'EQ', 'u1'), e('b', 'Comp', 'u2')]);
    expect(kuruluOlmayanlar(z, null)).toEqual([]);
    expect(kuruluOlmayanlar(z, [kunye('EQ', 'u1', 2)])).toEqual(['Comp']);
  });

  test.each([
    ['no scan', null, '', 'Eklentiler henüz taranmamış. Ayarlar › Ses › Eklentiler’den tara; çalgılar burada çıkar.'],
    ['only effects', [kunye('EQ', 'u1', 2)], '', 'Listede çalgı yok. Çalgılar yeni sürümle listeye girdi: Ayarlar › Ses › Eklentiler’den bir kez yeniden tara.'],
    ['no match', [kunye('Piyano', 'u2', 0)], 'serum', 'Aramaya uyan çalgı yok.'],
    ['a match', [kunye('Piyano', 'u2', 0)], 'piy', null],
  ] as const)('instrument picker: %s', (_ad, kurulu, sorgu, bos) => expect(calgiListesi(kurulu ? [...kurulu] : null, sorgu).bos).toBe(bos));

  test('effect picker: at most 60 listed, the match count kept, texts when empty', () => {
    const cok = Array.from({ length: 70 }, (_, i) => kunye(`Efekt ${i}`, `u${i}`, 2));
    const r = efektListesi(cok, 'efekt');
    expect([r.liste.length, r.eslesen, r.bos]).toEqual([60, 70, null]);
    expect(efektListesi(cok, 'yok').bos).toBe('Aramaya uyan efekt yok.');
    expect(efektListesi([kunye('Piyano', 'p', 0)], '').bos).toBe('Kurulu VST3 efekti bulunamadı.');
  });

  test('processing dialog: names, size, the share warning above 25 MB and the replaced processed track', () => {
    let p = izEkle(ilkProje(), { id: 'v', ad: 'Vokal', renk: '#fff', eklentiler: [e('a', 'EQ', 'u1'), e('b', 'Comp', 'u2'), e('c', 'Kapalı', 'u3', true)] });
    p = klipEkle(p, { id: 'k', izId: 'v', baslangic: 0, uzunluk: 70, kaynakOfset: 0, kaynakId: 's', kaynakSuresi: 70, ad: 'k', kazanc: 1 });
    const m = islemeMetni(p, 'v', { yazar: true, hiz: 48000, calisiyor: true })!;
    expect(m.baslik).toBe('Vokal kanalını işle');
    expect(m.metin).toContain('Kanal 2 efektten (EQ → Comp) geçirilip');
    expect(m.maddeler).toContain('· Yaklaşık 1:12 ses, ~13.2 MB.');
    expect(m.uyari).toBeNull();
    expect(m.maddeler.at(-1)).toBe('Çalma durdurulacak.');
    expect(m.islenmis).toEqual({ degisecek: false, metin: '· Vokal (işlenmiş) adında yeni bir kanal, hemen bu kanalın altına eklenecek.' });
    p = klipEkle(p, { id: 'k2', izId: 'v', baslangic: 0, uzunluk: 200, kaynakOfset: 0, kaynakId: 's', kaynakSuresi: 200, ad: 'k', kazanc: 1 });
    p = izEkle(p, { id: 'v__islenmis', ad: 'Vokal (işlenmiş)', renk: '#fff' });
    const b = islemeMetni(p, 'v', { yazar: true, hiz: 48000, calisiyor: false })!;
    expect(b.uyari).toMatch(/^Bu boyut paylaşım sınırının \(25 MB\) üstünde/);
    expect(b.islenmis).toEqual({ degisecek: true });
    expect(islemeMetni(p, 'v', { yazar: false, hiz: 48000, calisiyor: false })).toMatchObject({ uyari: null, dugme: 'İşle' });
  });
});
