import { afterEach, expect, test, vi } from 'vitest';
import { arkaOlustur, BellekArka, type Arka } from '../arka';
import { sikayetBasligi, sikayetDogrula, sikayetGonder, sikayetMetni, type SikayetHedefi } from './sikayet';
import { sikayetHedefi } from './sohbet/mesaj';

afterEach(() => vi.restoreAllMocks());

test('a report needs a known reason; "diger" needs ten characters of explanation', () => {
  for (const [sebep, metin, beklenen] of [
    [null, '', 'Bir sebep seç.'],
    ['uydurma', 'uzun bir açıklama', 'Bir sebep seç.'],
    ['diger', 'kötü', 'Ne olduğunu kısaca yaz (en az 10 karakter).'],
    ['diger', '   dokuz ha   ', 'Ne olduğunu kısaca yaz (en az 10 karakter).'],
    ['diger', 'on karakter', null],
    ['spam', '', null],
  ] as const)
    expect(sikayetDogrula(sebep, metin)).toBe(beklenen);
});

test('the report text: title line, the reported person, the quoted message or content, the explanation', () => {
  const uzun = 'a'.repeat(400);
  const mesaj: SikayetHedefi = { kullaniciId: 'u1', kullaniciAd: 'Kaan', mesaj: { id: '-m1', metin: `  ${uzun}  `, yer: 'channels/c-genel' } };
  expect(sikayetMetni(mesaj, 'spam', '  sürekli reklam  ').split('\n')).toEqual([
    '[Spam ya da dolandırıcılık] Mesaj bildirimi',
    'Bildirilen: Kaan (u1)',
    `Mesaj: "${'a'.repeat(300)}…"`,
    'Yer: channels/c-genel · Mesaj ID: -m1',
    'Açıklama: sürekli reklam',
  ]);
  expect(sikayetMetni({ kullaniciId: 'u2' }, 'taciz', ' ')).toBe('[Taciz ya da zorbalık] Kişi bildirimi\nBildirilen: Bilinmiyor (u2)');
  const icerik: SikayetHedefi = { kullaniciId: 'u3', kullaniciAd: 'Ece', icerik: { tur: 'ses', id: 's9', ad: ' Demo kaydı ', yer: 'katki/s9' } };
  expect(sikayetMetni(icerik, 'telif', '')).toBe('[Telif hakkı ihlali] Ses dosyası bildirimi\nBildirilen: Ece (u3)\nİçerik: "Demo kaydı"\nYer: katki/s9 · ID: s9');
  expect(sikayetMetni(mesaj, 'diger', 'x'.repeat(2000))).toHaveLength(1000);
  expect([mesaj, icerik, { kullaniciId: 'u2' }].map(sikayetBasligi)).toEqual(['Mesajı Bildir', 'Ses Dosyasını Bildir', 'Kişiyi Bildir']);
});

test('a message in the menu becomes the report target; attachments are quoted with their kind', () => {
  expect(sikayetHedefi({ id: '-a', userId: 'u', userName: 'Su', type: 'text', content: 'selam' }, 'dms/a_b')).toEqual({
    kullaniciId: 'u', kullaniciAd: 'Su', mesaj: { id: '-a', metin: 'selam', yer: 'dms/a_b' },
  });
  expect(sikayetHedefi({ id: '-b', userId: 'u', userName: 'Su', type: 'image', content: 'foto.png' }, 'dms/a_b').mesaj.metin).toBe('[image] foto.png');
});

const hedef: SikayetHedefi = { kullaniciId: 'kotu', kullaniciAd: 'Kötü Kişi', mesaj: { id: '-m1', metin: 'reklam', yer: 'channels/c-genel' } };

test('sending stores the feedback record and tells every listed administrator', async () => {
  const arka = arkaOlustur(new BellekArka());
  const k = await arka.auth.createUserWithEmailAndPassword('bildiren@ornek.tr', 'gizli-parola');
  await arka.db.ref('global_admins').set({ y1: true, y2: true, eski: false });
  await sikayetGonder(arka, hedef, 'spam', '', { uid: k.uid, ad: 'Deniz' });

  const kayitlar = Object.values((await arka.db.ref('feedback').get()).val() as Record<string, Record<string, unknown>>);
  expect(kayitlar).toHaveLength(1);
  expect(kayitlar[0]).toMatchObject({
    userId: k.uid, userName: 'Deniz', tur: 'sikayet', okundu: false,
    bildirim: { hedefId: 'kotu', hedefAd: 'Kötü Kişi', sebep: 'spam', mesajId: '-m1', yer: 'channels/c-genel' },
  });
  expect(kayitlar[0].metin).toMatch(/^\[Spam ya da dolandırıcılık\] Mesaj bildirimi\n/);
  expect(typeof kayitlar[0].id).toBe('string');
  expect(typeof kayitlar[0].at).toBe('number');

  const bildirimler = async (uid: string) => Object.values(((await arka.db.ref(`notifications/${uid}`).get()).val() ?? {}) as Record<string, unknown>);
  for (const y of ['y1', 'y2'])
    expect(await bildirimler(y)).toEqual([
      expect.objectContaining({ kind: 'info', title: 'Yeni içerik bildirimi', body: 'Deniz, Kötü Kişi bildirdi: Spam ya da dolandırıcılık', gonderenId: k.uid }),
    ]);
  expect(await bildirimler('eski')).toEqual([]);
});

test('without a readable administrator list the report is still stored', async () => {
  const arka = arkaOlustur(new BellekArka());
  const k = await arka.auth.createUserWithEmailAndPassword('bildiren@ornek.tr', 'gizli-parola');
  const ref = arka.db.ref.bind(arka.db);
  const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
  const kisitli = {
    ...arka,
    db: Object.assign(Object.create(arka.db), {
      ref: (yol: string) => (yol === 'global_admins' ? { get: () => Promise.reject(new Error('PERMISSION_DENIED')) } : ref(yol)),
    }),
  } as unknown as Arka;
  await sikayetGonder(kisitli, { kullaniciId: 'kotu' }, 'taciz', '', { uid: k.uid, ad: 'Deniz' });
  expect(Object.keys((await arka.db.ref('feedback').get()).val() as object)).toHaveLength(1);
  expect(log).toHaveBeenCalledWith('>>> [geri bildirim] yonetici bildirimi gonderilemedi:', expect.any(Error));
});
