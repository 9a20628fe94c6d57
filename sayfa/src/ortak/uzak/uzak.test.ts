import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { adresler, gateBase, rtdbAdresiAyarla } from '../../arka/adresler';
import type { Arka } from '../../arka';
import { uygulamaKur } from '../../uygulama';
import { testUygulamasi } from '../../sahte';
import { fetchWithProxy, fileUrl, uploadDataUrl, veriAdresiDosyasi, authHeader } from './dosya';
import { createGuestInvite, deleteChatMessage, joinAsGuest, quickRoomLink, sendGhostPosition, setGuestMode } from './kapi';
import { destekciOku, destekciRozeti, refreshSupporterStatus } from './destekci';
import { baglantiDenetle, kartAdiDenetle, kartAdiDuzelt, kartKaydiKur, kartKaydiOku, kartTemasi } from './kart';
import type { OturumKullanicisi } from './oturum';
import { cikisKancasiEkle, cikiyor, signOut } from './cikis';
import { rtdbBekcisiKur, rtdbDurt, yavasIslem } from './bekci';

const yanit = (status: number, json?: unknown) =>
  new Response(json === undefined ? null : JSON.stringify(json), { status: status === 204 ? 204 : status });

// A facade double that records what the remote operations write.
function sahteArka(o: { kullanici?: OturumKullanicisi | null } = {}): Arka & { yazilan: [string, unknown][] } {
  const yazilan: [string, unknown][] = [];
  const k = o.kullanici === undefined ? { uid: 'u1', idJetonu: async () => 'jeton1' } : o.kullanici;
  const a = {
    yazilan,
    auth: {
      currentUser: k && { uid: k.uid, getIdToken: k.idJetonu },
      signOut: async () => void yazilan.push(['cikis', null]),
    },
    db: {
      ref: (yol: string) => ({
        on: () => () => undefined,
        set: async (d: unknown) => void yazilan.push([yol, d]),
      }),
      goOffline: () => yazilan.push(['cevrimdisi', null]),
      goOnline: () => yazilan.push(['cevrimici', null]),
    },
    belgeler: { doc: (yol: string) => ({ set: async (d: unknown) => void yazilan.push([yol, d]) }) },
    kapat: () => undefined,
  };
  return a as unknown as Arka & { yazilan: [string, unknown][] };
}

const arkaBagla = (a: Arka) => uygulamaKur(testUygulamasi({ arka: a }));

beforeEach(() => {
  rtdbAdresiAyarla('wss://rtdb.ornek.com/ws');
  arkaBagla(sahteArka());
});
afterEach(() => {
  uygulamaKur(null);
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('file addresses', () => {
  const dosya = adresler.dosya;
  test.each([
    ['', ''],
    [`${dosya}/dosya/uploads/a.png`, `${dosya}/dosya/uploads/a.png`],
    ['https://baska.com/uploads/a.png', `${dosya}/dosya/uploads/a.png`],
    ['https://baska.com/resim/a.png', 'https://baska.com/resim/a.png'],
    ['bozuk adres', 'bozuk adres'],
  ])('%j -> %j', (girdi, cikti) => expect(fileUrl(girdi)).toBe(cikti));

  test('an address under a legacy API base moves to the file host', () => {
    const eski = adresler.eskiApiler.find((e) => e !== dosya);
    if (!eski) return; // the defaults share one local origin
    expect(fileUrl(`${eski}/uploads/a.png`)).toBe(`${dosya}/uploads/a.png`);
  });

  test('fetchWithProxy falls back to the file host, and reports both failures', async () => {
    const getir = vi.fn(async (adres: RequestInfo | URL) => {
      if (String(adres).startsWith('https://baska.com')) throw new Error('kapali');
      return yanit(String(adres).includes('yok') ? 404 : 200);
    });
    expect((await fetchWithProxy('https://baska.com/uploads/a.png', undefined, getir as typeof fetch)).status).toBe(200);
    await expect(fetchWithProxy('https://baska.com/uploads/yok.png', undefined, getir as typeof fetch)).rejects.toThrow(
      'Dosya okunamadi (dogrudan: kapali, vekil: 404)',
    );
    await expect(fetchWithProxy('https://baska.com/x.png', undefined, getir as typeof fetch)).rejects.toThrow('kapali');
  });

  test('data addresses: pictures become files, other types stay as they are', async () => {
    expect(await uploadDataUrl('data:image/svg+xml,<svg/>')).toBe('data:image/svg+xml,<svg/>');
    expect(await uploadDataUrl('https://a/b.png')).toBe('https://a/b.png');
    expect(await uploadDataUrl(undefined)).toBe('');
    const f = veriAdresiDosyasi('data:image/png;base64,iVBORw0KGgo=', 'kapak')!;
    expect([f.name, f.type, f.size]).toEqual(['kapak.png', 'image/png', 8]);
    expect(veriAdresiDosyasi('data:image/gif,GIF89a')!.name).toBe('gorsel.gif');
    expect(veriAdresiDosyasi('data:image/gif,GIF%8')).toBeNull();
  });

  test('auth header is empty when signed out', async () => {
    expect(await authHeader()).toEqual({ Authorization: 'Bearer jeton1' });
    arkaBagla(sahteArka({ kullanici: null }));
    expect(await authHeader()).toEqual({});
  });
});

describe('gate actions', () => {
  test('only a TLS or loopback database address gives a gate', () => {
    expect(gateBase('wss://rtdb.ornek.com/x')).toBe('https://rtdb.ornek.com');
    expect(gateBase('ws://rtdb.ornek.com/x')).toBeNull();
    expect(gateBase('ws://127.0.0.1:7850/x')).toBe('http://127.0.0.1:7850');
    expect(gateBase('bozuk')).toBeNull();
  });

  test('a ws: database address disables every gate action without a request', async () => {
    rtdbAdresiAyarla('ws://rtdb.ornek.com/ws');
    const getir = vi.fn();
    vi.stubGlobal('fetch', getir);
    expect(await deleteChatMessage('t', 'k', 'm')).toBe('hata');
    expect(await joinAsGuest('d')).toEqual({ tur: 'ag' });
    expect(await sendGhostPosition({ oda: 'o', kimlik: 'k', anahtar: 'a' }, { x: 1, y: 2, yon: 0, look: 0 })).toBe('yok');
    expect(await refreshSupporterStatus()).toBeNull();
    expect(await createGuestInvite('o', 't')).toEqual({ tur: 'hata', mesaj: 'Oturum yok ya da sunucu adresi bilinmiyor.' });
    expect(getir).not.toHaveBeenCalled();
  });

  test.each([
    [204, 'tamam'],
    [403, 'yetki'],
    [404, 'yok'],
    [500, 'hata'],
  ])('chat delete answers %s as %s', async (status, sonuc) => {
    const getir = vi.fn(async () => yanit(status));
    vi.stubGlobal('fetch', getir);
    expect(await deleteChatMessage('t', 'k', 'm')).toBe(sonuc);
    expect(getir).toHaveBeenCalledWith('https://rtdb.ornek.com/sohbet/sil', expect.objectContaining({ method: 'POST' }));
    const [, istek] = getir.mock.calls[0] as unknown as [string, RequestInit];
    expect(JSON.parse(istek.body as string)).toEqual({
      jeton: 'jeton1',
      topluluk: 't',
      kanal: 'k',
      mesaj: 'm',
      tur: 'kanal',
    });
  });

  test.each([
    [403, { hata: 'kapali' }, { tur: 'kapali' }],
    [403, {}, { tur: 'gecersiz' }],
    [503, {}, { tur: 'dolu' }],
    [429, {}, { tur: 'sik' }],
    [404, {}, { tur: 'yok' }],
    [200, { bilet: 1, adres: 'a' }, { tur: 'ag' }],
    [200, { bilet: 'b', adres: 'a' }, { tur: 'tamam', adres: 'a', bilet: 'b', hayalet: null }],
    [200, { bilet: 'b', adres: 'a', oda: 'o', kimlik: 'k', hayalet: 'h' }, { tur: 'tamam', adres: 'a', bilet: 'b', hayalet: { oda: 'o', kimlik: 'k', anahtar: 'h' } }],
  ])('joining as guest: %s %j', async (status, govde, sonuc) => {
    vi.stubGlobal('fetch', vi.fn(async () => yanit(status, govde)));
    expect(await joinAsGuest('davet')).toEqual(sonuc);
  });

  test('guest invitation and guest mode map their statuses', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => yanit(200, { davet: 'abc', bitis: 99 })));
    expect(await createGuestInvite('o', 't')).toEqual({ tur: 'tamam', adres: `${adresler.site}/?konser=abc`, bitis: 99 });
    vi.stubGlobal('fetch', vi.fn(async () => yanit(403, {})));
    expect(await setGuestMode('o', 't', true)).toMatchObject({ mesaj: expect.stringContaining('yalnızca topluluk sahibi') });
    vi.stubGlobal('fetch', vi.fn(async () => yanit(200, {})));
    expect(await setGuestMode('o', 't', true)).toEqual({ tur: 'tamam', cikarilan: 0 });
    vi.stubGlobal('fetch', vi.fn(async () => Promise.reject(new Error('ag'))));
    expect(await createGuestInvite('o', 't')).toEqual({ tur: 'hata', mesaj: 'Sunucuya ulaşılamadı.' });
  });

  test('supporter status: a missing endpoint is asked only once', async () => {
    const getir = vi.fn(async () => yanit(404));
    vi.stubGlobal('fetch', getir);
    expect(await refreshSupporterStatus()).toBeNull();
    expect(await refreshSupporterStatus(true)).toBeNull();
    expect(getir).toHaveBeenCalledTimes(1);
  });
});

describe('records and links', () => {
  test.each([
    [{ seviye: 7, abone: 'true' }, { seviye: 4, abone: false }],
    [{ seviye: 2, abone: true }, { seviye: 2, abone: true }],
    [{ seviye: 1.5 }, { seviye: 0, abone: false }],
    [null, { seviye: 0, abone: false }],
  ])('supporter record %j', (v, d) => expect(destekciOku(v)).toEqual(d));

  test('badge text', () => {
    expect(destekciRozeti({ seviye: 0, abone: false })).toBe('');
    expect(destekciRozeti({ seviye: 3, abone: true })).toBe('Quvana Destekçisi · Sahne Arkası');
  });

  test.each([
    ['Quvana_1', 'quvana_1', 'Bu ad ayrılmış, başka bir ad seç.'],
    ['Quvana Fan!', 'quvanafan', 'Bu ad ayrılmış, başka bir ad seç.'],
    ['  Ali Veli!  ', 'aliveli', null],
    ['ab', 'ab', 'Kart adı en az 3 karakter olmalı.'],
    ['admin', 'admin', 'Bu ad ayrılmış, başka bir ad seç.'],
  ])('card name %j', (ham, duz, hata) => {
    expect(kartAdiDuzelt(ham)).toBe(duz);
    expect(kartAdiDenetle(duz)).toBe(hata);
  });
  test('a name with characters outside the rule is refused', () => {
    expect(kartAdiDenetle('Ali Veli')).toBe('Sadece küçük harf, rakam, nokta, alt çizgi ve tire.');
  });

  test.each([
    ['youtube', 'https://youtu.be/abc', 'https://youtu.be/abc'],
    ['youtube', 'https://evil.com/youtube.com', null],
    ['instagram', 'http://instagram.com/a', null],
    ['site', 'https://user:pw@ornek.com', null],
    ['site', '  https://ornek.com/a  ', 'https://ornek.com/a'],
    ['tiktok', 'x'.repeat(201), null],
    ['youtube', 'https://www.youtube.com/@ali', 'https://www.youtube.com/@ali'],
    ['youtube', 'http://youtube.com/@ali', null],
    ['youtube', 'https://ali@youtube.com/x', null],
    ['site', 'https://herhangi.example.org/yol', 'https://herhangi.example.org/yol'],
    ['site', 'javascript:alert(1)', null],
  ] as const)('card link %s %j', (tur, ham, sonuc) => expect(baglantiDenetle(tur, ham)).toBe(sonuc));

  test('a card is built from the profile: eight instruments of at most 40 characters, https pictures only', () => {
    const uzun = 'x'.repeat(50);
    const k = kartKaydiKur({
      uid: 'u', ad: '  Ali  ', avatar: 'data:image/png;base64,AAA', bio: 'b', efekt: '', tema: 'neon',
      enstrumanlar: `${uzun}, Gitar, (Yok), ,a,b,c,d,e,f,g,h`,
      baglantilar: { youtube: 'https://kotu.example/x', site: 'https://ali.example/' },
    });
    expect(k.enstrumanlar).toEqual(['x'.repeat(40), 'Gitar', 'a', 'b', 'c', 'd', 'e', 'f']);
    expect(k).toMatchObject({ ad: 'Ali', avatar: '', efekt: 'yok', tema: 'neon', baglantilar: { site: 'https://ali.example/' } });
  });

  test('card record is read and normalised', () => {
    expect(kartKaydiOku({ ad: 'x' })).toBeNull();
    expect(
      kartKaydiOku({
        uid: 'u',
        ad: '',
        avatar: 'http://a/b.png',
        bio: '  merhaba  ',
        enstrumanlar: ['Gitar', '(Yok)', ' ', 3, 'Davul'],
        tema: 'yok',
        baglantilar: { spotify: 'https://open.spotify.com/x', youtube: 'https://kotu.com' },
      }),
    ).toEqual({
      uid: 'u',
      ad: 'Müzisyen',
      avatar: '',
      bio: 'merhaba',
      enstrumanlar: ['Gitar', 'Davul'],
      efekt: 'yok',
      tema: 'gece',
      baglantilar: { spotify: 'https://open.spotify.com/x' },
    });
    expect(kartTemasi('gun-batimi').arka).toContain('linear-gradient(160deg');
  });

  test('quick room links', () => {
    const b64 = (o: unknown) => btoa(JSON.stringify(o)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    expect(quickRoomLink(`${b64({ o: 'oda_1', t: 'top-2' })}.imza`)).toBe(`${adresler.site}/?hizli=1&ses=oda_1&t=top-2`);
    expect(quickRoomLink(`${b64({ o: 'oda_1' })}.imza`)).toBe(`${adresler.site}/?hizli=1`);
    expect(quickRoomLink('%%%')).toBe(`${adresler.site}/?hizli=1`);
  });
});

describe('sign-out and watchdog', () => {
  test('sign-out marks offline, runs hooks, and does not wait past 1.5 s', async () => {
    vi.useFakeTimers();
    const a = sahteArka();
    arkaBagla(a);
    const kanca = vi.fn(() => new Promise<void>(() => undefined)); // never ends
    const kaldir = cikisKancasiEkle(kanca);
    const bitti = signOut();
    expect(cikiyor()).toBe(true);
    await vi.advanceTimersByTimeAsync(1500);
    await bitti;
    kaldir();
    expect(kanca).toHaveBeenCalled();
    expect(a.yazilan).toEqual([
      ['presence/u1', 'offline'],
      ['users/u1', { status: 'offline' }],
      ['cikis', null],
    ]);
    expect(cikiyor(Date.now() + 10_000)).toBe(false);
  });

  test('the nudge reconnects only when due; slow operations are reported', async () => {
    const a = sahteArka();
    arkaBagla(a);
    const uyari = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    rtdbBekcisiKur();
    rtdbDurt('mesaj', Date.now());
    expect(a.yazilan).toEqual([]);
    rtdbDurt('mesaj', Date.now() + 11_000);
    expect(a.yazilan.map((y) => y[0])).toEqual(['cevrimdisi', 'cevrimici']);
    let t = 0;
    await yavasIslem('okuma', Promise.resolve(1), 1500, () => (t += 2000));
    expect(uyari.mock.calls.at(-1)?.[0]).toBe('>>> [rtdb] okuma 2000 ms surdu (baslarken bagli DEGILDI)');
    uyari.mockRestore();
  });
});
