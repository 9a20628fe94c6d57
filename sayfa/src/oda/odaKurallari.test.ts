import { describe, expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import type { IlanAdresi } from '../ses/udpTasiyici';
import { esAyariSakla, esAyarlariOku, kisiAyarlariniUygula, profilBelgesiUygula, KISI_AYARLARI } from './esAyarlari';
import { katilimSesleri } from './katilimSesleri';
import {
  asamaIlerlemesi, asamaMetni, AYRI_DAL, ciftYolu, durumSatiri, esKimligiYap, kaldirmaKarari, katilimciKaydi, kisaKopma, metinSaati, odaEsi, rastgele36,
  sureliDurumSatiri, type BaglantiDurumu,
  udpAdresKaydi, udpBagliMi, udpEsi, udpYeterListesi, uyeMi, type Katilimci, type Kayit, type OdaBaglami,
} from './odaKurallari';

const kendi: IlanAdresi = { ip: '203.0.113.5', port: 5000, lanIp: '192.168.1.2', lanPort: 5001, anahtar: 'a'.repeat(64), tel: 2, aktarma: 'r1' };

describe('UDP records', () => {
  test('the own address: outside address when known, else only key, wire, relay and LAN; nothing real with IP hiding', () => {
    expect(udpAdresKaydi('u', kendi, false)).toEqual({
      accountId: 'u', udp_ip: '203.0.113.5', udp_port: 5000, udp_lan_port: 5001, udp_lan_ip: '192.168.1.2', udp_anahtar: kendi.anahtar, udp_tel: 2, udp_aktarma: 'r1',
    });
    // no outside address: never a made-up loopback
    expect(udpAdresKaydi('u', { ...kendi, ip: null }, false)).toMatchObject({ udp_ip: '0.0.0.0', udp_port: 9, udp_lan_port: 5001 });
    expect(udpAdresKaydi('u', kendi, true)).toEqual({ accountId: 'u', udp_ip: '0.0.0.0', udp_port: 9, udp_lan_port: 0, udp_anahtar: kendi.anahtar, udp_tel: 2, udp_aktarma: 'r1' });
  });

  const kayit = { accountId: 'v' };
  const adres = (a: Kayit) => ({ accountId: 'v', udp_ip: '198.51.100.7', udp_port: 6000, udp_anahtar: 'k', udp_tel: 2, ...a });
  test.each([
    ['a published address', kayit, adres({}), { ip: '198.51.100.7', port: 6000, tel: 2 }],
    ['same outside address: the LAN one', kayit, adres({ udp_ip: '203.0.113.5', udp_lan_ip: '192.168.1.9', udp_lan_port: 6001 }), { ip: '192.168.1.9', port: 6001 }],
    ['hidden but relayed', kayit, adres({ udp_ip: '0.0.0.0', udp_port: 9, udp_aktarma: 'r2' }), { ip: '0.0.0.0', aktarma: 'r2' }],
    ['hidden without a relay', kayit, adres({ udp_ip: '0.0.0.0', udp_port: 9 }), null],
    ['an address of another account', kayit, adres({ accountId: 'x' }), null],
    ['no key', kayit, adres({ udp_anahtar: null }), null],
    ['the decoy record alone', { accountId: 'v', udp_ayri: 1, udp_ip: '0.0.0.0', udp_port: 9, udp_anahtar: 'ayri-dal' }, null, null],
    ['an old record with its own address', { accountId: 'v', udp_ip: '198.51.100.8', udp_port: 7000, udp_anahtar: 'k' }, null, { ip: '198.51.100.8', port: 7000, tel: 1 }],
  ])('peer entry: %s', (_ad, k, a, beklenen) => {
    const e = udpEsi('p', k, a, kendi);
    if (beklenen === null) expect(e).toBeNull();
    else expect(e).toMatchObject({ kimlik: 'p', ...beklenen });
  });
});

// Only a community room with a member list keeps others out; any other room lets everyone in.
test.each([
  ['no room context', null, 'a', true],
  ['a room outside a community', { izinliler: ['b'] }, 'a', true],
  ['a community room with an empty list', { communityId: 'c', izinliler: [] }, 'a', true],
  ['a community room without a list', { communityId: 'c', izinliler: null }, 'a', true],
  ['a listed member', { communityId: 'c', izinliler: ['b', 'a'] }, 'a', true],
  ['an account not on the list', { communityId: 'c', izinliler: ['b'] }, 'a', false],
  ['no account id', { communityId: 'c', izinliler: ['b'] }, undefined, false],
  ['an id that is not text', { communityId: 'c', izinliler: ['1'] }, 1, false],
] as [string, OdaBaglami | null, unknown, boolean][])('uyeMi: %s', (_ad, b, hesap, beklenen) => {
  expect(uyeMi(b, hesap)).toBe(beklenen);
});

test('the enough-over-UDP list: heard 5 s, silent peers dropped unless muted and known', () => {
  const ilk = new Map<string, number>();
  const d = (kimlik: string, sessizlik_ms = 0, alinan = 10) => ({ kimlik, alinan, sessizlik_ms });
  expect(udpYeterListesi(0, [d('a'), d('b')], ilk, [], new Set())).toEqual([]);
  expect(udpYeterListesi(4999, [d('a'), d('b')], ilk, [], new Set())).toEqual([]);
  expect(udpYeterListesi(5000, [d('a'), d('b')], ilk, [], new Set(), new Set(['b']))).toEqual(['a']);
  // a goes silent: dropped, unless muted
  expect(udpYeterListesi(6000, [d('a', 2000), d('b')], ilk, ['a'], new Set())).toEqual(['b']);
  expect(udpYeterListesi(6000, [d('a', 2000), d('b')], ilk, ['a'], new Set(['a']))).toEqual(['a', 'b']);
  // heard again: counted from scratch
  expect(udpYeterListesi(7000, [d('a'), d('b')], ilk, [], new Set())).toEqual(['b']);
});

// sessizlik_ms counts from the peer's last frame of any kind, keep-alives included
test.each([
  ['talking', 10, 200, false, true],
  ['talking, last packet too old', 10, 1600, false, false],
  ['muted, keep-alives arriving', 10, 2900, true, true],
  ['listener muted from the start, keep-alives arriving', 0, 800, true, true],
  ['muted and gone', 10, 3000, true, false],
  ['muted, never heard from', 0, null, true, false],
  ['not muted, no audio yet', 0, 200, false, false],
] as const)('UDP peer card: %s', (_ad, alinan, sessizlik_ms, sessiz, bagli) => {
  expect(udpBagliMi({ kimlik: 'a', alinan, sessizlik_ms }, sessiz)).toBe(bagli);
});

test.each([
  [{ bagli: true, esler: [] }, { tur: 'connected', metin: 'Seste', ayrinti: 'Odada yalnızsın' }],
  [{ bagli: true, esler: [{ userName: 'Ece', connectionState: 'connected' }] }, { metin: 'Seste', ayrinti: '1 kişiyle bağlı' }],
  [{ bagli: true, esler: [{ userName: 'Ece', connectionState: 'failed' }, { userName: 'Can', connectionState: 'failed' }] },
    { tur: 'connecting', takildi: true, metin: 'Ece ve 1 kişi ile bağlantı kurulamadı', ayrinti: '0/2 bağlı' }],
  [{ bagli: true, esler: [{ userName: 'Ece', connectionState: 'connecting' }], sure: 12_000 },
    { metin: 'Ece ile bağlantı kuruluyor', ayrinti: '0/1 bağlı · 12 sn', ipucu: 'Karşı tarafa ulaşılamıyor; ağ ya da güvenlik duvarı engelliyor olabilir.' }],
  [{ bagli: false, asama: 'kanal', esler: [] }, { tur: 'connecting', metin: 'Kanala kaydolunuyor', ayrinti: '2/5' }],
  [{ bagli: false, ayriliyor: true, esler: [] }, { tur: 'disconnected', metin: 'Ayrılıyor' }],
] as const)('status line %#', (g, beklenen) => {
  expect(durumSatiri({ ayriliyor: false, asama: null, ...g } as unknown as Parameters<typeof durumSatiri>[0])).toMatchObject(beklenen);
});

test('the status line counts its seconds from its own text, not from the join', () => {
  const oda = {};
  const ece = (connectionState: BaglantiDurumu) => ({ bagli: true, ayriliyor: false, asama: null, esler: [{ userName: 'Ece', connectionState }] });
  // joined at 0; the clock is the room's, whatever view asks
  const saat = () => metinSaati(oda, 0);
  expect(sureliDurumSatiri(ece('connected'), saat(), 5_000)).toMatchObject({ tur: 'connected', metin: 'Seste' });
  // Ece drops 70 s after the join: connecting, not stuck yet
  const kopunca = sureliDurumSatiri(ece('connecting'), saat(), 70_000);
  expect(kopunca).toMatchObject({ tur: 'connecting', metin: 'Ece ile bağlantı kuruluyor', ayrinti: '0/1 bağlı' });
  expect(kopunca.takildi).toBeUndefined();
  expect(sureliDurumSatiri(ece('connecting'), saat(), 79_999).ayrinti).toBe('0/1 bağlı');
  expect(sureliDurumSatiri(ece('connecting'), saat(), 81_000)).toMatchObject({ takildi: true, ayrinti: '0/1 bağlı · 11 sn',
    ipucu: 'Karşı tarafa ulaşılamıyor; ağ ya da güvenlik duvarı engelliyor olabilir.' });
  // back, then lost again: counted afresh
  sureliDurumSatiri(ece('connected'), saat(), 90_000);
  expect(sureliDurumSatiri(ece('disconnected'), saat(), 95_000).ayrinti).toBe('Yeniden deneniyor · 0/1 bağlı');
  // a view built during a join that has lasted 12 s counts from the join's stage
  const yeni = {};
  expect(sureliDurumSatiri({ bagli: false, ayriliyor: false, asama: 'esler', esler: [] }, metinSaati(yeni, 8_000), 20_000))
    .toMatchObject({ metin: 'Diğerleriyle bağlantı kuruluyor', ayrinti: '4/5 · 12 sn', takildi: true });
});

test('a friend’s settings follow the account into later rooms; out-of-range values and peer keys are ignored', () => {
  const depo = bellekDeposu({ [KISI_AYARLARI]: JSON.stringify({ v: { gain: 5, pan: -0.5 }, peer_x: { gain: 2 } }) });
  const a = esAyarlariOku(depo);
  expect(a.kisiler).toEqual({ v: { pan: -0.5 } });
  // 150 % for v in one room
  expect(esAyariSakla(depo, a, 'gain', 'peer_eski', 'v', 1.5)).toBe('v');
  // a later room, another device: the profile document brings it
  const b = esAyarlariOku(bellekDeposu());
  expect(profilBelgesiUygula(b, 'v', { gain: 1.5 })).toBe(true);
  const uygulanan = new Map<string, string>();
  expect(kisiAyarlariniUygula(b, [{ id: 'peer_yeni', accountId: 'v' }, { id: 'peer_z', accountId: null }], uygulanan)).toEqual(['peer_yeni']);
  expect(b.kazanclar.peer_yeni).toBe(1.5);
  expect(kisiAyarlariniUygula(b, [{ id: 'peer_yeni', accountId: 'v' }], uygulanan)).toEqual([]);
  // an older document keyed by peer id applies to that peer directly
  profilBelgesiUygula(b, 'peer_q', { isMuted: true });
  expect(b.susturulanlar.peer_q).toBe(true);
});

describe('join sounds', () => {
  const simdi = 100_000;
  const taze = { timestamp: simdi - 1000 };
  test.each([
    ['a fresh arrival', {}, { a: taze }, true, false, ['katil']],
    ['a fresh listener: the chime', {}, { a: { ...taze, dinleyici: true } }, true, false, ['dinleyici']],
    ['8 s old is not fresh', {}, { a: { timestamp: simdi - 8000 } }, true, false, []],
    ['no timestamp', {}, { a: {} }, true, false, []],
    ['already known', { a: taze }, { a: taze }, true, false, []],
    ['the own record', {}, { ben: taze }, true, false, []],
    ['not connected yet', {}, { a: taze }, false, false, []],
    ['a concert channel', {}, { a: taze }, true, true, []],
  ])('%s', (_ad, eski, yeni, bagli, konser, beklenen) => {
    expect(katilimSesleri(eski, yeni as never, 'ben', simdi, bagli, konser)).toEqual(beklenen);
  });
});

describe('records and rules of a visit', () => {
  test('peer ids: "peer_" and seven base-36 characters from the random source', () => {
    const sira = [0, 0.5, 0.999, 0.1, 0.2, 0.3, 0.4];
    let i = 0;
    expect(esKimligiYap(() => sira[i++])).toBe('peer_0iz37ae');
    expect(rastgele36(3, () => 0.9999999)).toBe('zzz');
    expect(esKimligiYap()).toMatch(/^peer_[0-9a-z]{7}$/);
    expect(ciftYolu('a', 'b')).toBe('a_to_b');
  });

  test('the joining stages: text and progress', () => {
    expect([asamaMetni(null), asamaMetni('sunucu')]).toEqual(['Bağlanılıyor', 'Bağlantı sunucusu alınıyor']);
    expect([asamaIlerlemesi(null), asamaIlerlemesi('oturum'), asamaIlerlemesi('ses')]).toEqual([0, 0.2, 1]);
  });

  const katilimci: Katilimci = {
    peerId: 'p1', uid: 'u1', userName: 'Ece', userUsername: 'ece', userAvatar: 'a.png', isMuted: false, isDeafened: true,
    dinleyici: false, platform: 'desktop', webrtc: true, udp: false, zaman: 7,
  };
  test.each([
    ['a player', {}, { instrument: 'Gitar', isMuted: false, isDeafened: true, dinleyici: false, timestamp: 7, id: 'p1', accountId: 'u1', sfu: 1, latency: 0, fx: '' }, ['webrtc', 'udp_ayri']],
    ['a listener reads as muted', { dinleyici: true, instrument: 'Bas' }, { instrument: 'Bas', isMuted: true, dinleyici: true }, ['webrtc']],
    ['without WebRTC', { webrtc: false }, { webrtc: false }, ['udp_ayri']],
    ['with UDP: the decoy fields', { udp: true }, { ...AYRI_DAL }, []],
  ] as [string, Partial<Katilimci>, Kayit, string[]][])('participant record: %s', (_ad, ek, beklenen, yok) => {
    const r = katilimciKaydi({ ...katilimci, ...ek });
    expect(r).toMatchObject(beklenen);
    for (const a of yok) expect(r).not.toHaveProperty(a);
  });

  test('the own address: a relay id only when there is one; the LAN address only when known', () => {
    const a: IlanAdresi = { ...kendi, aktarma: '', lanIp: null };
    const r = udpAdresKaydi('u', a, false);
    expect(r).not.toHaveProperty('udp_aktarma');
    expect(r).not.toHaveProperty('udp_lan_ip');
    expect(udpAdresKaydi('u', { ...a, tel: 0 }, false).udp_tel).toBe(1);
  });

  test.each([
    ['the decoy key alone', { accountId: 'v', udp_anahtar: 'ayri-dal', udp_ip: '198.51.100.8', udp_port: 7000 }, null],
    ['the decoy flag alone', { accountId: 'v', udp_ayri: 1, udp_anahtar: 'k', udp_ip: '198.51.100.8', udp_port: 7000 }, null],
    ['a key that is not text', { accountId: 'v', udp_anahtar: 5, udp_ip: '198.51.100.8', udp_port: 7000 }, null],
    ['an empty address', { accountId: 'v', udp_anahtar: 'k', udp_ip: '', udp_port: 7000 }, null],
    ['a port that is not a number', { accountId: 'v', udp_anahtar: 'k', udp_ip: '198.51.100.8', udp_port: '7000' }, null],
  ] as [string, Kayit, null][])('peer entry from an old record: %s', (_ad, k, beklenen) => {
    expect(udpEsi('p', k, null, kendi)).toBe(beklenen);
  });

  test.each([
    ['another outside address keeps it', { udp_ip: '198.51.100.7', udp_lan_ip: '192.168.1.9', udp_lan_port: 6001 }, kendi, { ip: '198.51.100.7', port: 6000 }],
    ['the same outside address without a LAN port', { udp_ip: '203.0.113.5', udp_lan_ip: '192.168.1.9' }, kendi, { ip: '203.0.113.5', port: 6000 }],
    ['the same outside address without a LAN address', { udp_ip: '203.0.113.5', udp_lan_port: 6001 }, kendi, { ip: '203.0.113.5', port: 6000 }],
    ['no own outside address', { udp_ip: '203.0.113.5', udp_lan_ip: '192.168.1.9', udp_lan_port: 6001 }, { ...kendi, ip: null }, { ip: '203.0.113.5', port: 6000 }],
    ['no own address at all', { udp_ip: '203.0.113.5', udp_lan_ip: '192.168.1.9', udp_lan_port: 6001 }, null, { ip: '203.0.113.5', port: 6000 }],
  ] as [string, Kayit, IlanAdresi | null, Kayit][])('LAN address: %s', (_ad, a, k, beklenen) => {
    expect(udpEsi('p', { accountId: 'v' }, { accountId: 'v', udp_port: 6000, udp_anahtar: 'k', ...a }, k)).toMatchObject(beklenen);
  });

  test('the views’ entry: texts, flags and numbers only of their kind; an unknown platform is a bot', () => {
    expect(odaEsi('p', {}, { kazanc: 0.5, denge: -1, durum: 'failed' })).toEqual({
      id: 'p', userId: null, accountId: null, userName: 'Bilinmeyen', userUsername: '', userAvatar: '', instrument: 'Gitar',
      isMuted: false, isDeafened: false, volume: 50, pan: -1, latency: 0, connectionState: 'failed', cameraEnabled: false,
      screenShareEnabled: false, cameraTrackId: null, screenTrackId: null, platform: 'bot', fx: '', timestamp: 0, dinleyici: false, zincir: null,
    });
    const dolu = {
      accountId: 'u', userName: 'Ece', userUsername: 'ece', userAvatar: 'a', instrument: 'Bas', isMuted: true, isDeafened: true, latency: 12,
      cameraEnabled: true, screenShareEnabled: true, cameraTrackId: 'c', screenTrackId: 's', platform: 'web', fx: 'rev', timestamp: 9, dinleyici: true, zincir: 'z',
    };
    expect(odaEsi('p', dolu, { kazanc: 1, denge: 0, durum: 'connected' })).toEqual({ id: 'p', userId: 'u', ...dolu, volume: 100, pan: 0, connectionState: 'connected' });
    const yanlis = { accountId: 5, userName: '', isMuted: 'true', latency: Infinity, platform: 'bot', timestamp: '9', cameraEnabled: 1, instrument: [] };
    expect(odaEsi('p', yanlis, { kazanc: 1, denge: 0, durum: 'connected' })).toMatchObject({
      accountId: null, userName: 'Bilinmeyen', isMuted: false, latency: 0, platform: 'bot', timestamp: 0, cameraEnabled: false, instrument: 'Gitar',
    });
    for (const p of ['vst', 'desktop', 'mobile', 'web']) expect(odaEsi('p', { platform: p }, { kazanc: 1, denge: 0, durum: 'connected' }).platform).toBe(p);
  });

  test.each([
    ['no record', null, true, true, 'hemen'],
    ['said it was leaving', { ayriliyor: true }, true, true, 'hemen'],
    ['nothing connects us', {}, false, false, 'hemen'],
    ['a connection', {}, true, false, 'aski'],
    ['a UDP address', {}, false, true, 'aski'],
    ['"ayriliyor" not true', { ayriliyor: 'evet' }, true, true, 'aski'],
  ] as [string, Kayit | null, boolean, boolean, string][])('a removed record: %s', (_ad, k, baglanti, udp, karar) => {
    expect(kaldirmaKarari(k, baglanti, udp)).toBe(karar);
  });

  test('back within the grace period: the same account and join time only', () => {
    const eski = { accountId: 'u', timestamp: 5 };
    expect([
      kisaKopma(eski, { accountId: 'u', timestamp: 5, isMuted: true }),
      kisaKopma(eski, { accountId: 'u', timestamp: 6 }),
      kisaKopma(eski, { accountId: 'v', timestamp: 5 }),
    ]).toEqual([true, false, false]);
  });

  test.each([
    [{ bagli: true, esler: [{ userName: 'Ece', connectionState: 'disconnected' }, { userName: 'Can', connectionState: 'connected' }] },
      { tur: 'connecting', metin: 'Ece ile bağlantı koptu', ayrinti: 'Yeniden deneniyor · 1/2 bağlı' }],
    [{ bagli: true, esler: [{ userName: 'Ece', connectionState: 'failed' }] },
      { ipucu: 'Ağ ya da güvenlik duvarı engelliyor olabilir. Çıkıp girmek yeniden dener.', ayrinti: '0/1 bağlı' }],
    [{ bagli: true, esler: [{ userName: 'Ece', connectionState: 'connecting' }, { userName: 'Can', connectionState: 'connected' }], sure: 9_999 },
      { tur: 'connecting', metin: 'Ece ile bağlantı kuruluyor', ayrinti: '1/2 bağlı' }],
    [{ bagli: false, esler: [] }, { tur: 'disconnected', metin: 'Bağlantı koptu', ayrinti: 'Yeniden bağlanılıyor' }],
    [{ bagli: false, asama: 'sunucu', esler: [], sure: 10_000 },
      { metin: 'Bağlantı sunucusu alınıyor', takildi: true, ayrinti: '3/5 · 10 sn', ipucu: 'Bağlantı sunucusu yanıt vermiyor.' }],
    [{ bagli: false, asama: 'oturum', esler: [], sure: 15_500 }, { takildi: true, ipucu: 'Hesap oturumu doğrulanamıyor; internet bağlantını kontrol et.' }],
  ] as const)('status line, more cases %#', (g, beklenen) => {
    const d = durumSatiri({ ayriliyor: false, asama: null, ...g } as unknown as Parameters<typeof durumSatiri>[0]);
    expect(d).toMatchObject(beklenen);
    // under ten seconds the line is not stuck yet
    if ('sure' in g && g.sure === 9_999) expect(d.takildi).toBeUndefined();
  });
});
