import { describe, expect, it } from 'vitest';
import {
  gorebilirMi,
  izniDegistir,
  izniVarMi,
  kisiCikar,
  kisiEkle,
  oturumOku,
  oturumuKapat,
  yazabilirMi,
  yeniOturum,
  yoneticiMi,
  type DawOturumu,
  type OturumIzni,
} from './oturum';

const yetkililer = { sahipId: 'sahip', yoneticiler: ['yon'] };
const oturum: DawOturumu = {
  ...yeniOturum('c1', 'baslatan', false, 5),
  katilimcilar: ['baslatan', 'ali', 'veli', 'sahip'],
  izinler: { ali: ['iceAktar'] },
};

describe('oturum izinleri', () => {
  it.each<[string, DawOturumu | null, string, OturumIzni, boolean]>([
    ['starter manages', oturum, 'baslatan', 'disaAktar', true],
    ['owner taking part manages', oturum, 'sahip', 'iceAktar', true],
    ['participant may download', oturum, 'veli', 'indir', true],
    ['granted import', oturum, 'ali', 'iceAktar', true],
    ['export not granted', oturum, 'ali', 'disaAktar', false],
    ['admin not taking part', oturum, 'yon', 'indir', false],
    ['outsider', oturum, 'yabanci', 'indir', false],
    ['ended session', oturumuKapat(oturum), 'baslatan', 'indir', false],
    ['no session', null, 'baslatan', 'indir', false],
  ])('%s', (_ad, o, uid, izin, beklenen) => {
    expect(izniVarMi(o, uid, izin, yetkililer)).toBe(beklenen);
  });

  it('sees and writes by participation and visibility', () => {
    expect(gorebilirMi(oturum, 'yabanci')).toBe(false);
    expect(gorebilirMi({ ...oturum, digerleriGorebilir: undefined }, 'yabanci')).toBe(true);
    expect(yazabilirMi({ ...oturum, digerleriGorebilir: true }, 'yabanci')).toBe(false);
    expect(yazabilirMi(oturum, 'veli')).toBe(true);
    expect(yoneticiMi(null, 'yon', yetkililer)).toBe(true);
    expect(yoneticiMi(oturum, 'veli', yetkililer)).toBe(false);
  });
});

describe('oturum kaydı işlemleri', () => {
  it('never removes the starter; a removed person loses their grants', () => {
    expect(kisiCikar(oturum, 'baslatan')).toBe(oturum);
    const o = kisiCikar(oturum, 'ali');
    expect(o.katilimcilar).toEqual(['baslatan', 'veli', 'sahip']);
    expect(o.izinler).toEqual({});
  });

  it('adds without duplicates and drops an emptied permission list', () => {
    expect(kisiEkle(oturum, 'veli')).toBe(oturum);
    expect(kisiEkle(oturum, 'yeni').katilimcilar.at(-1)).toBe('yeni');
    const verildi = izniDegistir(oturum, 'ali', 'disaAktar');
    expect(verildi.izinler.ali).toEqual(['iceAktar', 'disaAktar']);
    expect('ali' in izniDegistir(oturum, 'ali', 'iceAktar').izinler).toBe(false);
  });

  it('reads a stored record defensively', () => {
    expect(oturumOku({ aktif: true }, 'c1')).toBeNull();
    const o = oturumOku({ baslatanId: 'b', aktif: true, katilimcilar: ['b', 'b', 3], izinler: { x: ['iceAktar', 'sil'], y: 'indir' } }, 'c1');
    expect(o).toMatchObject({ katilimcilar: ['b'], izinler: { x: ['iceAktar'] }, digerleriGorebilir: true, baslangicAt: 0 });
  });
});
