import { describe, expect, test } from 'vitest';
import {
  dmMesajiKarari,
  grupAdi,
  grupAnligiUygula,
  grupKimligi,
  kanalMesajiKarari,
  rozetToplami,
  uzaktakiEtiketler,
  type DmGirdisi,
  type KanalGirdisi,
} from './dmListesi';
import type { Mesaj } from './mesaj';
import { bildirimTercihi, bosKayit, kalanSure, sessizKanal, susturulmus } from '../kisiselTercihler';

const m = (ek: Partial<Mesaj> = {}): Mesaj => ({
  id: '-k', userId: 'o', userName: 'Ozan', userAvatar: '', content: 'selam', zaman: 1, type: 'text', reactions: {}, ...ek,
});

describe('mutes and choices', () => {
  test.each([
    [undefined, false],
    [0, true],
    [2000, true],
    [1000, false],
  ])('mute %s at 1000 → %s', (d, b) => expect(susturulmus(d === undefined ? {} : { a: d }, 'a', 1000)).toBe(b));

  test.each([
    [0, 'Süresiz'],
    [60_000 * 15, '15 dk'],
    [60_000 * 59 + 1, '1 sa'],
    [60_000 * 61, '2 sa'],
    [60_000 * 60 * 30, '2 gün'],
  ])('remaining %i', (d, t) => expect(kalanSure(d, 0)).toBe(t));

  test('a channel takes its own choice, else its community, else mentions only', () => {
    const t = { ...bosKayit(), bildirimSecimi: { c: 'hepsi' as const, k1: 'hicbiri' as const } };
    expect([bildirimTercihi(t, 'k1', 'c'), bildirimTercihi(t, 'k2', 'c'), bildirimTercihi(t, 'k2', 'd')]).toEqual(['hicbiri', 'hepsi', 'etiket']);
    expect(sessizKanal(t, 'k1', 'c', 0)).toBe(true);
    expect(sessizKanal({ ...t, susturulanTopluluklar: { c: 0 } }, 'k2', 'c', 0)).toBe(true);
    expect(sessizKanal(t, 'k2', 'c', 0)).toBe(false);
  });
});

describe('a direct conversation\'s newest message', () => {
  const g = (ek: Partial<DmGirdisi> = {}): DmGirdisi => ({
    m: m(), uid: 'ben', ilk: false, yeni: true, bakiyor: false, acik: false, grup: null, esAdi: 'Ozan Kaya',
    susturuldu: false, yoksayildi: false, beniEtiketler: false, ...ek,
  });
  test.each([
    ['new message, conversation closed', g(), { okunmamis: true, popup: 'dm', grupSesi: false }],
    ['open but the window is hidden', g({ acik: true }), { okunmamis: false, popup: 'dm', grupSesi: false }],
    ['looking at it', g({ bakiyor: true, acik: true }), { okunmamis: false, popup: null, grupSesi: false }],
    ['first snapshot', g({ ilk: true }), { okunmamis: false, popup: null, grupSesi: false }],
    ['not newer', g({ yeni: false }), { okunmamis: false, popup: null, grupSesi: false }],
    ['own message', g({ m: m({ userId: 'ben' }) }), { okunmamis: false, popup: null, grupSesi: false }],
    ['ignored writer', g({ yoksayildi: true }), { okunmamis: false, popup: null, grupSesi: false }],
    ['muted group: unread, no popup, no sound', g({ grup: { ad: 'G' }, susturuldu: true }), { okunmamis: true, popup: null, grupSesi: false }],
    ['group: the quiet cue', g({ grup: { ad: 'G' } }), { okunmamis: true, popup: null, grupSesi: true }],
    ['group mention pops', g({ grup: { ad: 'G' }, beniEtiketler: true }), { okunmamis: true, popup: 'grup', grupSesi: false }],
    ['answered call log is ignored', g({ m: m({ type: 'call_log', aramaKaydi: { sonuc: 'cevaplandi' } }) }), { okunmamis: false, popup: null, grupSesi: false }],
    ['missed call pops', g({ m: m({ type: 'call_log', aramaKaydi: { sonuc: 'cevapsiz' } }) }), { okunmamis: true, popup: 'dm', grupSesi: false }],
  ])('%s', (_a, girdi, b) => {
    const k = dmMesajiKarari(girdi);
    expect({ okunmamis: k.okunmamis, popup: k.acilir?.tur ?? null, grupSesi: k.grupSesi }).toEqual(b);
  });

  test('popup texts', () => {
    expect(dmMesajiKarari(g({ esAvatari: 'data:image/png;base64,x' })).acilir).toEqual({ tur: 'dm', baslik: 'Ozan Kaya', baglam: 'Direkt mesaj', govde: 'selam', avatar: undefined });
    expect(dmMesajiKarari(g({ grup: { ad: '' }, beniEtiketler: true, m: m({ content: '', type: 'image' }) })).acilir).toMatchObject({ baslik: 'Grup', baglam: 'Ozan yazdı', govde: 'Bir görsel gönderdi.' });
    expect(dmMesajiKarari(g({ m: m({ type: 'call_log', content: '', aramaKaydi: { sonuc: 'cevapsiz' } }) })).acilir).toMatchObject({ baglam: 'Cevapsız arama', govde: 'Bir dosya gönderdi.' });
  });
});

describe('a channel\'s newest message', () => {
  const g = (ek: Partial<KanalGirdisi> = {}): KanalGirdisi => ({
    m: m(), uid: 'ben', ilk: false, yeni: true, bakiyor: false, yoksayildi: false, secim: 'etiket', sessiz: false,
    yazarSusturuldu: false, beniEtiketler: false, yer: 'Caz · #genel', ...ek,
  });
  test.each([
    ['no mention, mentions-only choice', g(), { etiket: false, popup: null }],
    ['no mention, all messages', g({ secim: 'hepsi' }), { etiket: false, popup: 'grup' }],
    ['all messages but the channel is muted', g({ secim: 'hepsi', sessiz: true }), { etiket: false, popup: null }],
    ['mention', g({ beniEtiketler: true }), { etiket: true, popup: 'etiket' }],
    ['mention from a muted writer counts without a popup', g({ beniEtiketler: true, yazarSusturuldu: true }), { etiket: true, popup: null }],
    ['mention in a "hicbiri" channel is ignored entirely', g({ beniEtiketler: true, secim: 'hicbiri' }), { etiket: false, popup: null }],
    ['looking at the channel', g({ beniEtiketler: true, bakiyor: true }), { etiket: false, popup: null }],
    ['first snapshot', g({ beniEtiketler: true, ilk: true }), { etiket: false, popup: null }],
  ])('%s', (_a, girdi, b) => {
    const k = kanalMesajiKarari(girdi);
    expect({ etiket: k.etiket, popup: k.acilir?.tur ?? null }).toEqual(b);
  });
});

describe('groups and the badge', () => {
  test('names and ids', () => {
    expect(grupAdi(['A', 'B'], 'C')).toBe('A, B & C');
    expect(grupAdi([null], '')).toBe('Müzisyen & Sen');
    expect(grupKimligi(['b', 'a'], 36 ** 3, () => 0)).toBe('g100000000_a_b');
  });
  test('the groups query: changes written anew, groups one left or lost leave the list', () => {
    const once = {
      esler: {
        gx_a_b_c: { id: 'gx_a_b_c', ad: 'Eski ad', avatar: 'resim-x', username: '', grup: ['a', 'b', 'c'] },
        gy_a_b_d: { id: 'gy_a_b_d', ad: 'Y', avatar: 'resim-y', username: '', grup: ['a', 'b', 'd'] },
        b: { id: 'b', ad: 'Bora', avatar: '', username: 'bora' },
      },
      yakin: ['gx_a_b_c', 'gy_a_b_d', 'b'],
      sabit: ['gy_a_b_d'],
      kapali: [],
    };
    const r = grupAnligiUygula(once, [
      { id: 'gx_a_b_c', v: { name: 'Yeni ad', memberIds: ['a', 'c'] } },
      { id: 'gz_a_e_f', v: { memberIds: ['a', 'e', 'f'] } },
      { id: 'a_e', v: { memberIds: ['e', 'a'] } }, // an old two-person room, not a group
    ], (id) => `ciz:${id}`);
    expect(r.cikan).toEqual(['gy_a_b_d']);
    expect(r.esler).toEqual({
      gx_a_b_c: { id: 'gx_a_b_c', ad: 'Yeni ad', avatar: 'resim-x', username: '', grup: ['a', 'c'] },
      gz_a_e_f: { id: 'gz_a_e_f', ad: 'Grup', avatar: 'ciz:gz_a_e_f', username: '', grup: ['a', 'e', 'f'] },
      b: once.esler.b,
    });
    expect([r.yakin, r.sabit, r.kapali]).toEqual([['gx_a_b_c', 'b'], [], ['gy_a_b_d']]);
    // An empty answer takes every group away and leaves people alone.
    expect(Object.keys(grupAnligiUygula(r, [], String).esler)).toEqual(['b']);
  });
  test('badge sums unread conversations and mentions', () => {
    expect(rozetToplami({ a: 2, b: 0 }, { k: 3, x: -1 })).toBe(5);
  });
});

describe('mentions that arrived while away', () => {
  const gun = 86_400_000;
  const simdi = 100 * gun;
  const o = { islenen: [] as string[], okunan: [] as string[], simdi, sayfaBaslangici: simdi, bakilanKanal: null as string | null };
  test.each([
    ['6 days old raises the counter', { id: 'n1', kind: 'etiket', refId: 'k', at: simdi - 6 * gun }, { k: 1 }],
    ['8 days old does not', { id: 'n2', kind: 'etiket', refId: 'k', at: simdi - 8 * gun }, {}],
    ['arrived after the page started: the watchers count it', { id: 'n3', kind: 'etiket', refId: 'k', at: simdi - 5000 }, {}],
    ['another kind', { id: 'n4', kind: 'basvuru', refId: 'k', at: simdi - gun }, {}],
    ['without a channel', { id: 'n5', kind: 'etiket', at: simdi - gun }, {}],
  ])('%s', (_a, b, artis) => expect(uzaktakiEtiketler([b], o).artis).toEqual(artis));

  test('counted once, also across restarts; seen ones and the open channel are skipped', () => {
    const b = [
      { id: 'n1', kind: 'etiket', refId: 'k', at: simdi - gun },
      { id: 'n2', kind: 'etiket', refId: 'acik', at: simdi - gun },
      { id: 'n3', kind: 'etiket', refId: 'k', at: simdi - gun },
    ];
    const ilk = uzaktakiEtiketler(b, { ...o, okunan: ['bildirim:n3'], bakilanKanal: 'acik' });
    expect(ilk).toEqual({ artis: { k: 1 }, islenen: ['n1', 'n2', 'n3'] });
    expect(uzaktakiEtiketler(b, { ...o, islenen: ilk.islenen }).artis).toEqual({});
  });
});
