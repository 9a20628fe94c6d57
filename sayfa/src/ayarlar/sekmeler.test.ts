import { describe, expect, test } from 'vitest';
import { acilisDegisti, guncelKart, bekleyenSekmeAl, gorunenGruplar, ilkSekme, sekmeCoz, telefonMu } from './sekmeler';

const MASA = { profilVar: true, telefon: false, masaustu: true };
const TEL = { profilVar: false, telefon: true, masaustu: false };

describe('settings tabs', () => {
  test.each([
    ['downloads', MASA, 'genel'],
    ['connection', MASA, 'audio'],
    ['devices', MASA, 'devices'],
    ['devices', TEL, 'audio'],
    ['shortcuts', TEL, 'audio'],
    ['shortcuts', MASA, 'shortcuts'],
    ['shortcuts', { ...MASA, masaustu: false }, null],
    ['nereye', MASA, null],
    [null, MASA, null],
  ])('request %s opens %s', (istek, k, beklenen) => {
    void k;
    expect(sekmeCoz(istek, k)).toBe(beklenen);
  });

  test.each([
    [null, 'profile', MASA, 'profil'],
    [null, 'profile', { ...MASA, profilVar: false }, 'genel'],
    [null, 'settings', MASA, 'genel'],
    ['downloads', 'profile', MASA, 'genel'],
    ['devices', 'settings', TEL, 'audio'],
  ] as const)('initial tab: pending %s, opening %s', (bekleyen, acilis, k, beklenen) => {
    expect(ilkSekme(bekleyen, acilis, k)).toBe(beklenen);
  });

  test.each([
    ['genel', 'profile', true, 'profil'],
    ['profil', 'settings', true, 'genel'],
    ['audio', 'settings', true, 'audio'],
    ['audio', 'profile', false, 'audio'],
  ] as const)('opening mode change from %s to %s', (s, a, p, b) => expect(acilisDegisti(s, a, p)).toBe(b));

  test('tabs by platform', () => {
    const adlar = (k: typeof MASA) => gorunenGruplar(k).map((g) => [g.baslik, g.sekmeler.map((s) => s.id)]);
    expect(adlar(MASA)).toEqual([
      ['Hesap', ['profil', 'genel', 'gizlilik', 'integrations']],
      ['Stüdyo', ['audio', 'devices']],
      ['Uygulama', ['appearance', 'karakter', 'bildirimler', 'shortcuts']],
    ]);
    expect(adlar(TEL)).toEqual([
      ['Hesap', ['genel', 'gizlilik', 'integrations']],
      ['Stüdyo', ['audio']],
      ['Uygulama', ['appearance', 'bildirimler']],
    ]);
  });

  test.each([
    ['Mozilla/5.0 (X11; Linux x86_64) Chrome/120', false],
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8)', true],
    ['Mozilla/5.0 (iPad; CPU OS 17_0)', true],
    ['Opera/9.80 (J2ME/MIDP; Opera Mini/9.80)', true],
  ])('phone-sized: %s', (ua, b) => expect(telefonMu(ua)).toBe(b));

  test('a pending tab is used once and removed', () => {
    const m = new Map([['quvana_settings_pending_tab', 'devices']]);
    const s = { getItem: (k: string) => m.get(k) ?? null, removeItem: (k: string) => void m.delete(k) };
    expect(bekleyenSekmeAl(s)).toBe('devices');
    expect(bekleyenSekmeAl(s)).toBeNull();
  });
});

test.each<[number[], { ust: number; yukseklik: number; gorunen: number }, number]>([
  [[0, 300, 700], { ust: 0, yukseklik: 2000, gorunen: 600 }, 0],
  [[-200, 120, 500], { ust: 200, yukseklik: 2000, gorunen: 600 }, 1],
  [[-200, 141, 500], { ust: 200, yukseklik: 2000, gorunen: 600 }, 0],
  [[-900, -500, 300], { ust: 1397, yukseklik: 2000, gorunen: 600 }, 2], // within 4 px of the end
  [[], { ust: 0, yukseklik: 100, gorunen: 100 }, -1],
])('card index marks %j at %j', (ustler, k, i) => expect(guncelKart(ustler, k)).toBe(i));
