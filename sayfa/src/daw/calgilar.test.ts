import { expect, test } from 'vitest';
import { calgiPenceresiEngeli, calgiSec, eksikUyarilari } from './calgilar';
import type { EklentiKunyesi } from './eklentiListesi';
import type { Iz, Proje } from './model';

const kunye = (uid: string, ad: string): EklentiKunyesi => ({ yol: '/p/' + ad, ad, uretici: 'M', surum: '1', kategori: 'Instrument', uid, ses_girisi: 0, ses_cikisi: 2, midi_var: true, arayuz_var: true });
const iz = (id: string, alanlar: Partial<Iz> = {}): Iz => ({ id, ad: id, kazanc: 1, sessiz: false, yalniz: false, renk: '#fff', ...alanlar });
const proje: Proje = { ad: 'P', bpm: 120, vurusSayisi: 4, izler: [iz('a')], klipler: [] };

test('an instrument goes to the given track, or to a new instrument track named after it', () => {
  const verilen = calgiSec(proje, kunye('U1', 'Synth'), { izId: 'a', yeniIzId: 'iz-2', ekId: 'ek-1' });
  expect([verilen.izId, verilen.proje.izler[0].calgi]).toEqual(['a', { id: 'ek-1', uid: 'U1', ad: 'Synth', yol: '/p/Synth' }]);
  const yeni = calgiSec(proje, kunye('U1', 'Synth'), { yeniIzId: 'iz-2', ekId: 'ek-1' });
  expect(yeni.izId).toBe('iz-2');
  expect(yeni.proje.izler[1]).toMatchObject({ id: 'iz-2', ad: 'Synth', tur: 'calgi', renk: '#3b82f6', calgi: { id: 'ek-1' } });
});

test.each([
  ['no instrument: the picker', iz('a'), false, true, 'secici'],
  ['open', iz('a', { calgi: { id: 'c', uid: 'U', ad: 'Synth', yol: '/s' } }), true, true, null],
  ['installed, still opening', iz('a', { calgi: { id: 'c', uid: 'U', ad: 'Synth', yol: '/s' } }), false, true, 'Synth açılıyor, birazdan dene.'],
  ['not installed', iz('a', { calgi: { id: 'c', uid: 'U', ad: 'Synth', yol: '/s' } }), false, false, 'Synth bu bilgisayarda kurulu değil.'],
])('instrument window: %s', (_ad, i, acik, kurulu, beklenen) => expect(calgiPenceresiEngeli(i, () => acik, () => kurulu)).toBe(beklenen));

test('missing plug-ins are named once per editor, only when a scan found something', () => {
  const ek = (id: string, uid: string) => ({ id, uid, ad: 'Reverb ' + uid, yol: '/' + uid });
  const p: Proje = { ...proje, izler: [iz('a', { eklentiler: [ek('1', 'R')] }), iz('b', { eklentiler: [ek('2', 'R'), ek('3', 'K')] }), iz('c', { eklentiler: [ek('4', 'Q')] })] };
  const gosterilen = new Set<string>();
  expect(eksikUyarilari(p, null, gosterilen)).toEqual([]);
  expect(eksikUyarilari(p, [], gosterilen)).toEqual([]);
  expect(eksikUyarilari(p, [kunye('K', 'Kompresör')], gosterilen)).toEqual([
    { uid: 'R', baslik: 'Reverb R kurulu değil', aciklama: '2 kanal sizde efektin dışında duyuluyor; ayarlar korunuyor.' },
    { uid: 'Q', baslik: 'Reverb Q kurulu değil', aciklama: 'O kanal sizde efektin dışında duyuluyor; ayarlar korunuyor.' },
  ]);
  expect(eksikUyarilari(p, [kunye('K', 'Kompresör')], gosterilen)).toEqual([]);
});
