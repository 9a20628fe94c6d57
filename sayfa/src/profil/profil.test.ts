import { describe, expect, test } from 'vitest';
import { altBaslik, dmOzeti, duzenlemeBasla, duzenlemeKaydi, ekipmanSatirlari, istekBildirimi, profilAdi, vitrinKaydi } from './profil';
import { engelMetni, planKur, silmeSonucu } from './hesapSilme';

const k = { uid: 'u', displayName: 'Hesap Adı', email: 'ada@ornek.com', photoURL: 'https://x/p.png' };

test.each([
  [{ fullName: 'Ada' }, k, 'Ada'],
  [{}, k, 'Hesap Adı'],
  [null, { uid: 'u', email: 'ada@ornek.com' }, 'ada'],
  [null, null, 'Müzisyen (Sen)'],
])('profilAdi(%j)', (p, h, b) => expect(profilAdi(p, h)).toBe(b));

test.each([
  [{ instrument: '(Yok)', daw: '(Yok)' }, 'Solo Müzisyen'],
  [{ instrument: 'Gitar, Ud', daw: 'Cubase' }, 'Gitar, Ud • Cubase'],
  [{ instrument: 'Ney' }, 'Ney'],
])('altBaslik(%j)', (p, b) => expect(altBaslik(p)).toBe(b));

test('gear rack rows keep their order; a missing value shows "(Yok)", "Varsayılan" stays', () => {
  expect(ekipmanSatirlari({ microphone: 'Varsayılan', daw: 'Reaper' }).map((r) => [r.kategori, r.deger])).toEqual([
    ['Ses Kartı', '(Yok)'],
    ['Yazılım (DAW)', 'Reaper'],
    ['Mikrofon', 'Varsayılan'],
    ['Kulaklık', '(Yok)'],
    ['Enstrüman', '(Yok)'],
  ]);
});

describe('edit dialog', () => {
  test('a missing document fills only the display name and the account picture', () => {
    expect(duzenlemeBasla(null, k)).toMatchObject({ username: '', fullName: 'Hesap Adı', instrument: '', avatar: 'https://x/p.png', theme: 'obsidian' });
    expect(duzenlemeBasla({ username: 'ada', vitrin: ['Ud', 3] }, k)).toMatchObject({ fullName: 'Hesap Adı', instrument: '(Yok)', vitrin: ['Ud'] });
    expect(duzenlemeBasla({ sehir: 'Hakkâri' }, k).sehir).toBe('Hakkâri');
    expect(duzenlemeBasla({ sehir: 'Kadıköy, 40.99 29.02' }, k).sehir).toBe('');
  });
  test('saving drops showcase entries no longer among the instruments and trims the text', () => {
    const d = { ...duzenlemeBasla({ theme: 'gece' }, k), username: ' ada ', fullName: ' Ada ', bio: ' x ', instrument: 'Gitar, Ud, Ney, Kaval', vitrin: ['Bas Gitar', 'Ud', 'Ney', 'Kaval', 'Gitar'] };
    expect(duzenlemeKaydi(d, 'https://x/a.jpg')).toMatchObject({
      username: 'ada', fullName: 'Ada', bio: 'x', vitrin: ['Ud', 'Ney', 'Kaval'], avatar: 'https://x/a.jpg', isConfigured: true, theme: 'gece',
    });
    expect(vitrinKaydi(['Ud'], '(Yok)')).toEqual([]);
    expect([duzenlemeKaydi({ ...d, sehir: 'İzmir' }, '').sehir, duzenlemeKaydi({ ...d, sehir: '38.42 27.14' }, '').sehir]).toEqual(['İzmir', '']);
  });
});

test.each([
  [null, null],
  [{}, { bio: '', sehir: '', ekipman: [] }],
  [{ sehir: 'İzmir' }, { bio: '', sehir: 'İzmir', ekipman: [] }],
  [{ sehir: 'İzmir', sehirGizli: true, bio: 'a\nb ' }, { bio: 'a\nb', sehir: '', ekipman: [] }],
  [{ microphone: 'Varsayılan', daw: 'Reaper, (Yok)', soundCard: '(Yok)' }, { bio: '', sehir: '', ekipman: [['DAW', 'Reaper'], ['Mikrofon', 'Varsayılan']] }],
])('dmOzeti(%j)', (p, b) => expect(dmOzeti(p)).toEqual(b));

test('request notification: kind lower-cased in Turkish, body cut at 90 characters', () => {
  expect(istekBildirimi('istek', 'Ada', 'kısa metin')).toEqual({ baslik: 'Yeni istek', govde: 'Ada: kısa metin' });
  expect(istekBildirimi('hata', 'Ada', 'x'.repeat(95)).govde).toBe('Ada: ' + 'x'.repeat(90) + '…');
  expect(istekBildirimi('sikayet', 'Ada', 'x').baslik).toBe('Yeni şikayet');
});

describe('deletion plan', () => {
  test('owned communities block; others lose the user; lone groups go', () => {
    const p = planKur(
      'u',
      [
        ['c1', { name: 'Sahne', ownerId: 'u', members: ['u'] }],
        ['c2', { ownerId: 'o', members: ['o', 'x'], admins: ['o', 'u'] }],
      ],
      [
        ['g1', { memberIds: ['u'] }],
        ['g2', { memberIds: ['u', 'y', 'z'] }],
      ],
    );
    expect(p).toEqual({
      engeller: ['Sahne'],
      topluluklar: [{ id: 'c2', ad: 'c2', uyeler: ['o', 'x'], yoneticiler: ['o'] }],
      gruplar: [
        { id: 'g1', siliniyor: true, uyeler: [] },
        { id: 'g2', siliniyor: false, uyeler: ['y', 'z'] },
      ],
    });
    expect(engelMetni(p)).toBe(
      'Şu toplulukların sahibisiniz: Sahne. Hesabınızı silmeden önce bunları başkasına devredin ya da silin. Aksi hâlde o topluluklardaki diğer kişilerin verileri de silinirdi.',
    );
    expect(engelMetni({ ...p, engeller: [] })).toBeNull();
  });
});

test.each([
  [[], true, true, 'Hesabınız ve verileriniz silindi.'],
  [['grup g1', 'rtdb/status'], true, false, 'Hesabınız silindi ancak 2 kayıt kaldırılamadı. Kalanlar için gizlilik başvurusu yapabilirsiniz.'],
  [[], false, false, 'Verileriniz silindi ancak hesabınızın kendisi silinemedi: yeniden giriş yapıp silmeyi tekrar deneyin.'],
  [['grup g1'], false, false, 'Verileriniz silindi ancak hesabınızın kendisi silinemedi: yeniden giriş yapıp silmeyi tekrar deneyin. Ayrıca 1 kayıt kaldırılamadı.'],
])('deletion result for failures %j, account deleted %s', (hatalar, hesap, basarili, metin) =>
  expect(silmeSonucu(hatalar, hesap)).toEqual({ basarili, metin }),
);
