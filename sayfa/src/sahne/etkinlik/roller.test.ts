import { describe, expect, it } from 'vitest';
import { ROL_SIRASI, ROLLER, girisIzni, konserSesSinifi, rolRozeti, sahneyeCikabilir, yetkiVar } from './roller';

describe('roles and permissions', () => {
  it('keeps nine roles in order with their permissions', () => {
    expect(ROL_SIRASI).toEqual(['duzenleyen', 'muzisyen', 'sesci', 'isikci', 'biletci', 'barmen', 'guvenlik', 'juri', 'dinleyici']);
    expect(ROLLER.guvenlik).toMatchObject({ ad: 'Güvenlik', yetkiler: ['biletGeriAl', 'sustur', 'sahneArkasi'] });
    expect(ROLLER.sesci.ad).toBe('Ses Teknisyeni');
    expect(ROLLER.juri.yetkiler).toEqual([]);
  });

  it.each([
    [['dinleyici'], 'sustur', true, true],
    [['dinleyici'], 'sahneArkasi', true, false],
    [['dinleyici'], 'rolDagit', false, false],
    [['barmen', 'guvenlik'], 'sustur', false, true],
    [['isikci'], 'sahneyeCik', false, false],
  ])('yetkiVar(%j, %s, mod %s) = %s', (roller, yetki, mod, beklenen) => expect(yetkiVar(roller, yetki, mod)).toBe(beklenen));

  it('picks the audio class and the badge by priority', () => {
    expect(sahneyeCikabilir(['muzisyen'])).toBe(true);
    expect([['muzisyen', 'isikci'], ['isikci'], ['sesci'], ['dinleyici']].map(konserSesSinifi)).toEqual(['gonderen', 'dinleyen', 'sfu', 'sfu']);
    expect(rolRozeti(['duzenleyen', 'juri', 'muzisyen'])).toEqual({ kisa: '♪', ad: 'Müzisyen' });
    expect(rolRozeti(['duzenleyen', 'barmen'])).toEqual({ kisa: 'Bar', ad: 'Barmen' });
    expect(rolRozeti(['dinleyici'])).toBeNull();
  });

  const kapi = (roller: string[], o: { bilet?: boolean; etkinlik?: boolean; gerekli?: boolean } = {}) =>
    girisIzni({ roller, biletVar: o.bilet ?? false, etkinlikVar: o.etkinlik ?? true, biletGerekli: o.gerekli ?? true });
  it.each([
    // roles, context, door, passes
    [['dinleyici'], {}, 'serbest', true],
    [['dinleyici'], { etkinlik: false }, 'ekip', true],
    [['dinleyici'], {}, 'bilet', false],
    [['dinleyici'], { bilet: true }, 'bilet', true],
    [['dinleyici'], { gerekli: false }, 'bilet', true],
    [['barmen'], {}, 'bilet', true],
    [['biletci'], {}, 'ekip', false],
    [['guvenlik'], {}, 'ekip', true],
    [['dinleyici'], { bilet: true }, 'ekip', false],
  ])('%j %j through a "%s" door: %s', (roller, o, denetim, beklenen) => expect(kapi(roller, o)({ denetim })).toBe(beklenen));
});
