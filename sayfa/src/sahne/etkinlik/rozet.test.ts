import { describe, expect, it } from 'vitest';
import { etkinlikOku } from './etkinlik';
import { profilRozeti, rozetKur, rozetOku } from './rozet';

describe('the concert badge', () => {
  const e = etkinlikOku({ aktif: true, roller: { sesci: ['m', 's'], muzisyen: ['m'], juri: ['j'] } });

  it('records each participant\'s role, a musician first', () => {
    const r = rozetKur(e, ['m', 's', 'j', 'd', 'm', 'kötü uid'], { simdi: 1_700_000_000_000.9, rastgele: () => 0, ad: '  Yaz Konseri ', muzisyenler: ['  ', 'Ali'], mekan: ' ' })!;
    expect(r.id).toBe(`r${(1_700_000_000_000).toString(36)}00000`);
    expect(r).toMatchObject({ ad: 'Yaz Konseri', topluluk: 'Topluluk', tarih: 1_700_000_000_000, muzisyenler: ['Ali'] });
    expect(r.katilanlar).toEqual({ m: 'muzisyen', s: 'sesci', j: 'juri', d: 'dinleyici' });
    expect(r).not.toHaveProperty('mekan');
    expect(rozetOku(r)).toEqual(r);
    expect(rozetKur(null, ['m'], { simdi: 1e12 })!.katilanlar).toEqual({ m: 'dinleyici' });
    expect(rozetKur(e, ['kötü uid'], { simdi: 1 })).toBeNull();
  });

  it('keeps the first 600 participants when read', () => {
    const katilanlar = Object.fromEntries(Array.from({ length: 601 }, (_, i) => [`u${i}`, 'dinleyici']));
    const r = rozetOku({ id: 'r12345678', tarih: 1, katilanlar })!;
    expect(Object.keys(r.katilanlar)).toHaveLength(600);
    expect(r.katilanlar.u600).toBeUndefined();
  });

  it('copies the badge for a participant only', () => {
    const r = rozetKur(e, ['m', 'd'], { simdi: 1e12, ad: 'K', topluluk: 'T', mekan: 'Bodrum' })!;
    expect(profilRozeti(r, 'm', 't', 'k')).toEqual({ id: r.id, ad: 'K', topluluk: 'T', toplulukId: 't', kanal: 'k', tarih: 1e12, rol: 'muzisyen', mekan: 'Bodrum', kisi: 2 });
    expect(profilRozeti(r, 'x', 't', 'k')).toBeNull();
  });
});
