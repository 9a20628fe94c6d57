import { describe, expect, test } from 'vitest';
import { JAM_IFADELERI, aktiviteSatiri, arkadasKaydi, arkadaslariSirala, fnv1a } from './arkadaslar';

describe('friends list', () => {
  test.each([
    ['', 0x811c9dc5],
    ['a', 0xe40c292c],
    ['foobar', 0xbf9cf968],
  ])('FNV-1a of %j', (metin, beklenen) => expect(fnv1a(metin)).toBe(beklenen));

  test.each([
    // [profile, presence node, name, username, instrument, status, activity]
    [null, null, 'Müzisyen', 'müzisyen', 'Gitar', 'offline', 'Çevrimdışı'],
    [{ fullName: 'Ayşe Yılmaz', name: 'A', username: 'ayse', instrument: 'Keman' }, 'online', 'Ayşe Yılmaz', 'ayse', 'Keman', 'online', 'Çevrimiçi'],
    [{ name: 'Bora Demir', email: 'bora@ornek.test' }, 'online', 'Bora Demir', 'bora', 'Gitar', 'online', 'Çevrimiçi'],
    [{ name: 'Can Ece Su' }, 'online', 'Can Ece Su', 'canecesu', 'Gitar', 'online', 'Çevrimiçi'],
    // manual away wins over sitting in a voice room
    [{ manualStatus: 'away', status: 'jamming' }, 'online', 'Müzisyen', 'müzisyen', 'Gitar', 'away', 'Uzakta'],
    [{ manualStatus: 'dnd' }, 'online', 'Müzisyen', 'müzisyen', 'Gitar', 'dnd', 'Rahatsız Etmeyin'],
    [{ bosta: true }, 'online', 'Müzisyen', 'müzisyen', 'Gitar', 'away', 'Uzakta'],
    [{ status: 'jamming' }, 'offline', 'Müzisyen', 'müzisyen', 'Gitar', 'offline', 'Çevrimdışı'],
    [{ spotifyStatus: { isPlaying: true, trackName: 'Şarkı', artistName: 'Grup' } }, 'online', 'Müzisyen', 'müzisyen', 'Gitar', 'listening', 'Şarkı · Grup'],
    [{ spotifyStatus: { isPlaying: true, trackName: 'Şarkı' } }, 'online', 'Müzisyen', 'müzisyen', 'Gitar', 'listening', 'Şarkı'],
    [{ spotifyStatus: { isPlaying: true } }, 'online', 'Müzisyen', 'müzisyen', 'Gitar', 'listening', 'Müzik Dinliyor'],
  ])('%j with presence %j', (p, baglanti, name, username, instrument, status, metin) => {
    const k = arkadasKaydi('u1', p as Record<string, unknown> | null, baglanti);
    expect({ name: k.name, username: k.username, instrument: k.instrument, status: k.status, metin: k.activity.metin })
      .toEqual({ name, username, instrument, status, metin });
  });

  test('the jam phrase holds within an hour and follows the id and the hour', () => {
    const saat = 3_600_000 * 500_000;
    const ifade = (id: string, t: number) => aktiviteSatiri(id, 'jamming', null, t);
    expect(ifade('u1', saat)).toEqual({ tur: 'jam', metin: JAM_IFADELERI[fnv1a('u1:500000') % 30] });
    expect(ifade('u1', saat + 3_599_999)).toEqual(ifade('u1', saat));
    expect(JAM_IFADELERI).toHaveLength(30);
  });

  test('sorted by name in Turkish order, empty names last, ties by id', () => {
    const k = (id: string, fullName: string) => arkadasKaydi(id, { fullName }, 'online');
    const l = arkadaslariSirala([k('4', 'Zeynep'), k('3', 'çağrı'), k('2', 'Cem'), k('1', 'Cem'), k('5', 'Oda 10'), k('6', 'Oda 2')]);
    expect(l.map((a) => a.id)).toEqual(['1', '2', '3', '6', '5', '4']);
  });
});
