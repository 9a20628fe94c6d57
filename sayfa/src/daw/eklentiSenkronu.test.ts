import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { EklentiOrnekleri } from './kabukDaw';
import { EklentiSenkronu } from './eklentiSenkronu';
import type { Proje } from './model';

let uyarilar: unknown[][];
beforeEach(() => {
  uyarilar = [];
  vi.spyOn(console, 'warn').mockImplementation((...a) => void uyarilar.push(a));
});
afterEach(() => vi.restoreAllMocks());

const ek = (id: string, durum?: string) => ({ id, uid: 'U' + id, ad: 'Eklenti ' + id, yol: '/' + id, ...(durum ? { durum } : {}) });
const proje = (eklentiler: ReturnType<typeof ek>[]): Proje => ({
  ad: 'P',
  bpm: 120,
  vurusSayisi: 4,
  izler: [{ id: 'a', ad: 'A', kazanc: 1, sessiz: false, yalniz: false, renk: '#fff', eklentiler }],
  klipler: [],
});

// A shell whose instances hold a state text each; `oku` can be scripted per read.
function kabuk(acilmayan = new Set<string>()) {
  const durumlar = new Map<string, string>();
  const okuma = new Map<string, () => string>();
  const cagir = vi.fn(async (komut: string, a?: unknown) => {
    const { ornekId, durumB64 } = (a ?? {}) as { ornekId: string; durumB64?: string | null };
    if (komut === 'vst3_ornek_ac') {
      if (acilmayan.has(ornekId)) throw 'VST3 eklentileri yalnizca Windows surumunde destekleniyor.';
      durumlar.set(ornekId, durumB64 ?? 'bos');
      return { ornekId };
    }
    if (komut === 'vst3_ornek_durumu') return okuma.get(ornekId)?.() ?? durumlar.get(ornekId);
    if (komut === 'vst3_ornek_durum_yaz') durumlar.set(ornekId, durumB64!);
    return null;
  });
  return { ornekler: new EklentiOrnekleri(cagir), cagir, durumlar, okuma };
}

test('sync opens installed entries with their state, writes project states into open ones, and marks what did not open', async () => {
  const k = kabuk(new Set(['e3']));
  const s = new EklentiSenkronu(k.ornekler, { hiz: () => 48000, kuruluYol: (uid) => (uid === 'Ue4' ? undefined : '/kurulu/' + uid) });
  await s.esitle(proje([ek('e1', 'D1'), ek('e3'), ek('e4')]));
  expect(k.cagir.mock.calls.filter(([c]) => c === 'vst3_ornek_ac').map(([, a]) => a)).toEqual([
    { ornekId: 'e1', yol: '/kurulu/Ue1', ornekleme: 48000, durumB64: 'D1' },
    { ornekId: 'e3', yol: '/kurulu/Ue3', ornekleme: 48000, durumB64: null },
  ]);
  expect(s.hatalar.get('a')).toBe('Eklenti e3 açılamadı.');
  // a state from another participant reaches the open instance once; an unused instance closes
  await s.esitle(proje([ek('e1', 'D2')]));
  await s.esitle(proje([ek('e1', 'D2')]));
  expect(k.cagir.mock.calls.filter(([c]) => c === 'vst3_ornek_durum_yaz')).toHaveLength(1);
  expect(k.durumlar.get('e1')).toBe('D2');
});

test('a state written from the project is not shared back; a settled change is; a restless one never is and is logged once', async () => {
  const k = kabuk();
  const s = new EklentiSenkronu(k.ornekler, { hiz: () => 48000, kuruluYol: (uid) => '/' + uid });
  const eski = proje([ek('e1', 'D1'), ek('e2', 'S2')]);
  await s.esitle(eski);
  const p = proje([ek('e1', 'D2'), ek('e2', 'S2')]);
  await s.esitle(p);
  // both hold states taken from the project: nothing goes back, across rounds (not even over an older copy)
  expect(await s.paylasimTuru(eski)).toBe(eski);
  expect(await s.paylasimTuru(eski)).toBe(eski);
  // e2 changed in its window and then settled
  k.durumlar.set('e2', 'X');
  expect(await s.paylasimTuru(p)).toBe(p);
  const sonra = await s.paylasimTuru(p);
  expect(sonra.izler[0].eklentiler!.map((e) => e.durum)).toEqual(['D2', 'X']);
  // e2 changing at every read
  let n = 0;
  k.okuma.set('e2', () => 'Y' + ++n);
  for (let i = 0; i < 7; i++) expect(await s.paylasimTuru(sonra)).toBe(sonra);
  expect(uyarilar.filter(([m]) => String(m).includes('durulmuyor'))).toEqual([['>>> [daw] e2: eklenti ayar blogu durulmuyor; ayarlari paylasilmayacak.']]);
});
