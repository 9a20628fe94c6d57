import { beforeEach, describe, expect, it, vi } from 'vitest';
import { arkaOlustur, BellekArka, type Arka } from '../arka';
import type { Kanal } from '../ana/anaDurumu';
import { uyeIslemiReddi, type IzinKaydi } from '../ana/izinler';
import { mesajlariSil, sesKanallari, sesKanalinaTasi, sestenAt, tasimaBellegi, uyeninMesajlari } from './moderasyon';

describe('voice move repeats', () => {
  it.each([
    ['the same member and channel within 5 s is dropped', [['u', 'k', 0], ['u', 'k', 4999]], [true, false]],
    ['after 5 s it goes again', [['u', 'k', 0], ['u', 'k', 5000]], [true, true]],
    ['another channel or member is a new order', [['u', 'k', 0], ['u', 'j', 1], ['v', 'k', 2]], [true, true, true]],
  ] as const)('%s', (_ad, emirler, beklenen) => {
    const yaz = tasimaBellegi();
    expect(emirler.map(([h, k, t]) => yaz(h, k, t))).toEqual(beklenen);
  });
});

it('offers the voice channels as move targets', () => {
  const k = (id: string, type: string) => ({ id, name: id, type }) as Kanal;
  expect(sesKanallari([k('a', 'text'), k('b', 'voice'), k('c', 'voice')]).map((x) => x.id)).toEqual(['b', 'c']);
});

it('picks the member\'s messages among the channel\'s last ones', () => {
  expect(uyeninMesajlari([], 'u')).toBeNull();
  expect(uyeninMesajlari([{ id: 'm1', userId: 'v' }], 'u')).toEqual([]);
  expect(uyeninMesajlari([{ id: 'm1', userId: 'u' }, { id: 'm2', userId: 'v' }, { id: 'm3', userId: 'u' }], 'u')).toEqual(['m1', 'm3']);
});

// The community of the server's voice-move route test: the page offers the move exactly
// where the route lets it through.
const t: IzinKaydi = {
  ownerId: 'sahip',
  admins: ['sahip'],
  members: ['sahip', 'tasiyici', 'esit', 'uye'],
  roles: [{ id: 'r1', name: 'Sahne', color: '#fff', position: 2, permissions: 128, memberIds: ['tasiyici', 'esit'], hoist: false }],
};
it.each([
  ['uye', 'esit', 'Bu işlem için yetkin yok: Sesten At / Taşı'],
  ['tasiyici', 'esit', 'Bu kullanıcı senden yüksek ya da eşit yetkide; işlem yapılamaz.'],
  ['tasiyici', 'sahip', 'Bu kullanıcı senden yüksek ya da eşit yetkide; işlem yapılamaz.'],
  ['tasiyici', 'uye', null],
  ['sahip', 'uye', null],
])('%s moving %s', (kim, hedef, red) => {
  for (const islem of ['tasi', 'sestenAt'] as const) expect(uyeIslemiReddi(t, kim, islem, hedef)).toBe(red);
  // The move right does not delete messages.
  if (kim === 'tasiyici') expect(uyeIslemiReddi(t, kim, 'mesajlariSil', hedef)).toMatch(/^Bu/);
});

// The wrappers around the gateway routes: what reaches the route and what the moderator reads.
const kapi = vi.hoisted(() => ({ moveVoiceMember: vi.fn(), deleteChatMessage: vi.fn() }));
const toast = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), info: vi.fn() }));
const onay = vi.hoisted(() => ({ confirmDialog: vi.fn() }));
vi.mock('../ortak/uzak/kapi', () => kapi);
vi.mock('sonner', () => ({ toast }));
vi.mock('../ortak/kit', () => onay);

const kanal = (id: string): Kanal => ({ id, name: `Kanal ${id}`, type: 'voice' }) as Kanal;
const bildirilen = () => Object.entries(toast).flatMap(([tur, f]) => f.mock.calls.map((c) => [tur, c[0]]));

describe('voice orders', () => {
  beforeEach(() => vi.clearAllMocks());
  vi.spyOn(console, 'warn').mockImplementation(() => {});

  it.each([
    [{ tur: 'tamam', cikarilan: 1 }, ['success', '@Ece "Kanal s1" kanalına taşınıyor.']],
    [{ tur: 'yetki' }, ['error', 'Kullanıcı taşınamadı: yetkin yok']],
    [{ tur: 'yok' }, ['error', 'Kullanıcı taşınamadı: kişi ya da kanal bulunamadı']],
    [{ tur: 'hata' }, ['error', 'Kullanıcı taşınamadı: sunucuya ulaşılamadı']],
  ])('a move answered %j', async (sonuc, beklenen) => {
    kapi.moveVoiceMember.mockResolvedValue(sonuc);
    const hedef = `u-${sonuc.tur}`;
    await sesKanalinaTasi('c', hedef, 'Ece', kanal('s1'), 1000);
    expect(kapi.moveVoiceMember.mock.calls).toEqual([['c', hedef, 's1']]);
    expect(bildirilen()).toEqual([beklenen]);
    // the same order again within 5 s is not sent
    await sesKanalinaTasi('c', hedef, 'Ece', kanal('s1'), 5999);
    expect(kapi.moveVoiceMember).toHaveBeenCalledTimes(1);
  });

  it.each([
    [{ tur: 'tamam', cikarilan: 2 }, ['success', '@Ece ses kanalından çıkarıldı.']],
    [{ tur: 'tamam', cikarilan: 0 }, ['info', '@Ece şu anda bu topluluğun bir ses kanalında değil.']],
    [{ tur: 'yetki' }, ['error', 'Sesten atılamadı: yetkin yok']],
    [{ tur: 'hata' }, ['error', 'Sesten atılamadı: sunucuya ulaşılamadı']],
  ])('a kick answered %j', async (sonuc, beklenen) => {
    kapi.moveVoiceMember.mockResolvedValue(sonuc);
    await sestenAt('c', 'u', 'Ece');
    expect(kapi.moveVoiceMember.mock.calls).toEqual([['c', 'u']]);
    expect(bildirilen()).toEqual([beklenen]);
  });
});

describe("deleting a member's messages", () => {
  let arka: Arka;
  beforeEach(async () => {
    vi.clearAllMocks();
    arka = arkaOlustur(new BellekArka());
    onay.confirmDialog.mockResolvedValue(true);
    kapi.deleteChatMessage.mockResolvedValue('tamam');
  });
  const yaz = (mesajlar: Record<string, string>) =>
    arka.db.ref('channels/k/messages').set(Object.fromEntries(Object.entries(mesajlar).map(([id, userId]) => [id, { userId, content: id }])));
  const silinen = () => kapi.deleteChatMessage.mock.calls.map((c) => c.slice(0, 3).join('/'));

  it('asks first; a refusal reads and deletes nothing', async () => {
    await yaz({ '-a': 'u' });
    onay.confirmDialog.mockResolvedValue(false);
    await mesajlariSil(arka, 'c', 'k', 'u', 'Ece');
    expect(onay.confirmDialog).toHaveBeenCalledWith(expect.objectContaining({ baslik: 'Mesajlarını Sil', onayMetni: 'Sil', tehlikeli: true, metin: expect.stringContaining('@Ece kullanıcısının bu kanaldaki son 100 mesajı') }));
    expect(kapi.deleteChatMessage).not.toHaveBeenCalled();
    expect(bildirilen()).toEqual([]);
  });

  it.each([
    ['an empty channel', {}, ['info', 'Silinecek mesaj yok.']],
    ['no message of the member', { '-a': 'v' }, ['info', 'Bu kullanıcının bu kanalda mesajı yok.']],
  ])('%s deletes nothing', async (_ad, mesajlar, beklenen) => {
    await yaz(mesajlar);
    await mesajlariSil(arka, 'c', 'k', 'u', 'Ece');
    expect(kapi.deleteChatMessage).not.toHaveBeenCalled();
    expect(bildirilen()).toEqual([beklenen]);
  });

  it("deletes only the member's messages and counts those the route removed", async () => {
    await yaz({ '-a': 'u', '-b': 'v', '-c': 'u', '-d': 'u' });
    kapi.deleteChatMessage.mockImplementation(async (_c: string, _k: string, id: string) => (id === '-c' ? 'yok' : 'tamam'));
    await mesajlariSil(arka, 'c', 'k', 'u', 'Ece');
    expect(silinen()).toEqual(['c/k/-a', 'c/k/-c', 'c/k/-d']);
    expect(bildirilen()).toEqual([['success', '2 mesaj silindi.']]);
  });

  it('reaches back over the last 100 messages only', async () => {
    await yaz(Object.fromEntries(Array.from({ length: 101 }, (_, i) => [`-m${String(i).padStart(3, '0')}`, 'u'])));
    await mesajlariSil(arka, 'c', 'k', 'u', 'Ece');
    expect(silinen()).toHaveLength(100);
    expect(silinen()).not.toContain('c/k/-m000');
  });

  it.each([
    ['yetki', 'Mesajlar silinemedi: yetkin yok'],
    ['hata', 'Mesajlar silinemedi: sunucuya ulaşılamadı'],
  ])('a refusal (%s) stops at the first message', async (s, metin) => {
    await yaz({ '-a': 'u', '-b': 'u' });
    kapi.deleteChatMessage.mockResolvedValue(s);
    await mesajlariSil(arka, 'c', 'k', 'u', 'Ece');
    expect(silinen()).toEqual(['c/k/-a']);
    expect(bildirilen()).toEqual([['error', metin]]);
  });
});
