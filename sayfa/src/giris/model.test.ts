import { describe, expect, test, vi } from 'vitest';
import { kullaniciAdiHatasi, kullaniciAdiNormal, kullaniciAdiYazarken, KULLANICI_ADI_KUMESI } from './kullaniciAdi';
import { girisHataMesaji, GENEL_HATA } from './hatalar';
import { eslesmeDegeri, istekAdresi, masaustuIstegiOku } from './masaustuIstegi';
import { jetonlariBekle } from './yerelGiris';
import { yeniProfil } from './profil';
import { dogrulamaGerekli, eskiJetonuOnar } from './dogrulama';
import {
  bekleyenBelgeler,
  defterOku,
  geriCek,
  hepsiniKabulEt,
  kabulGerekli,
  kaydet,
  rizaDurumlari,
  type Belge,
} from './yasalBelgeler';
import { sozlesmeMetinleri, SON_GUNCELLEME } from './sozlesmeMetinleri';
import { evre, goruldiAnahtari, itirazAdresi, sebepMetni } from './kilit';

const H = 'a'.repeat(64);

describe('kullanıcı adı', () => {
  test.each([
    ['', 'Kullanıcı adı zorunlu.'],
    ['ab', 'Kullanıcı adı en az 4 karakter olmalı.'],
    ['abc', 'Kullanıcı adı en az 4 karakter olmalı.'],
    ['abcd', null],
    ['a.b_c-9', null],
    ['Abcd', KULLANICI_ADI_KUMESI],
    ['ab cd', KULLANICI_ADI_KUMESI],
    ['çalgı', KULLANICI_ADI_KUMESI],
  ])('%j', (ad, beklenen) => expect(kullaniciAdiHatasi(ad)).toBe(beklenen));

  test.each([
    ['  Ali.Veli ', 'ali.veli'],
    ['çalgıcı', 'algc'],
    ['A B_c', 'ab_c'],
  ])('normal %j', (g, b) => expect(kullaniciAdiNormal(g)).toBe(b));

  test('yazarken küçük harfe döner, boşluk düşer', () => expect(kullaniciAdiYazarken('Ali Veli ')).toBe('aliveli'));
});

test.each([
  ['auth/email-already-in-use', 'Bu e-posta adresi zaten kullanımda.'],
  ['auth/weak-password', 'Şifre yeterince güçlü değil. En az 8 karakter kullan.'],
  ['auth/password-does-not-meet-requirements', 'Şifre yeterince güçlü değil. En az 8 karakter kullan.'],
  ['auth/too-many-requests', 'Çok fazla deneme yapıldı. Biraz bekleyip tekrar dene.'],
  ['auth/invalid-email', 'Geçersiz bir e-posta adresi girdiniz.'],
  ['auth/invalid-credential', 'E-posta veya şifre hatalı. Google ile kaydolduysan “Google ile Giriş Yap”ı kullan.'],
  ['auth/network-request-failed', GENEL_HATA],
  ['toString', GENEL_HATA],
  ['', GENEL_HATA],
])('hata kodu %s', (kod, mesaj) => expect(girisHataMesaji(kod)).toBe(mesaj));

describe('masaüstü giriş isteği', () => {
  test.each([
    ['?masaustu_giris=1', `#giris=5000.${H}`, { port: 5000, durum: H }],
    ['?masaustu_giris=1', `#x=1;giris=5000.${H}`, { port: 5000, durum: H }],
    ['?masaustu_giris=1', `#x=1,giris=65535.${H}`, { port: 65535, durum: H }],
    ['?masaustu_giris', `giris=1024.${H}`, { port: 1024, durum: H }],
    ['?masaustu_giris=1', `#giris=80.${H}`, null],
    ['?masaustu_giris=1', `#giris=65536.${H}`, null],
    ['?masaustu_giris=1', `#giris=5000.${H.toUpperCase()}`, null],
    ['?masaustu_giris=1', `#giris=5000.${H}b`, null],
    ['?masaustu_giris=1', `#xgiris=5000.${H}`, null],
    ['?baska=1', `#giris=5000.${H}`, null],
    ['?masaustu_giris=1', `#giris=123456.${H}`, null],
  ])('%s %s', (q, f, b) => expect(masaustuIstegiOku(q, f)).toEqual(b));

  test('adres ayrıştırıcıyla gidip gelir', () => {
    const u = new URL(istekAdresi('http://127.0.0.1:7850', 4321, H));
    expect(masaustuIstegiOku(u.search, u.hash)).toEqual({ port: 4321, durum: H });
  });

  test('eşleşme değeri 64 küçük onaltılık', () => {
    expect(eslesmeDegeri()).toMatch(/^[0-9a-f]{64}$/);
    expect(() => eslesmeDegeri({ getRandomValues: () => { throw new Error('yok'); } })).toThrow('eslesme degeri uretilemedi');
  });
});

describe('jeton yoklaması', () => {
  const ortam = (cevaplar: (number | Error)[], jeton = { idToken: 'i' }) => {
    let t = 0;
    const istekler: RequestInit[] = [];
    return {
      istekler,
      o: {
        fetch: vi.fn(async (_a: unknown, i?: RequestInit) => {
          istekler.push(i!);
          const c = cevaplar.shift() ?? 204;
          if (c instanceof Error) throw c;
          return { status: c, json: async () => jeton } as Response;
        }) as unknown as typeof fetch,
        bekle: async (ms: number) => void (t += ms),
        simdi: () => t,
      },
    };
  };
  test('ağ hatası ve 204 sonrası jetonları verir', async () => {
    const { o, istekler } = ortam([new TypeError('ag'), 204, 200]);
    expect(await jetonlariBekle(1, H, { iptal: false }, o)).toEqual({ idToken: 'i', accessToken: null });
    expect(istekler[0]).toEqual({ headers: { 'X-Quvana-Durum': H }, cache: 'no-store' });
  });
  test('403 akışı "eslesme reddedildi" ile bitirir', async () => {
    await expect(jetonlariBekle(1, H, { iptal: false }, ortam([204, 403]).o)).rejects.toThrow('eslesme reddedildi');
  });
  test('süre dolunca ya da iptalde boş', async () => {
    expect(await jetonlariBekle(1, H, { iptal: false }, ortam([]).o)).toBeNull();
    expect(await jetonlariBekle(1, H, { iptal: true }, ortam([200]).o)).toBeNull();
  });
});

test('yeni profil belgesi', () => {
  const simdi = new Date(Date.UTC(2026, 0, 2));
  expect(yeniProfil({ uid: 'u', username: 'ali', fullName: ' Ali ', authProvider: 'email', simdi })).toEqual({
    uid: 'u',
    username: 'ali',
    fullName: 'Ali',
    instrument: '(Yok)',
    daw: '(Yok)',
    soundCard: '(Yok)',
    headphones: '(Yok)',
    microphone: 'Varsayılan',
    specialties: [],
    skills: [],
    bio: '',
    isConfigured: false,
    authProvider: 'email',
    createdAt: '2026-01-02T00:00:00.000Z',
  });
  expect(yeniProfil({ uid: 'u', fullName: null, authProvider: 'google', microphone: '(Yok)' })).toMatchObject({
    username: '',
    fullName: 'Yeni Müzisyen',
    microphone: '(Yok)',
  });
});

describe('doğrulama', () => {
  const k = (emailVerified: boolean, ids: string[]) => ({ emailVerified, providerData: ids.map((providerId) => ({ providerId })) });
  test.each([
    [null, false],
    [k(false, ['password']), true],
    [k(true, ['password']), false],
    [k(false, []), false],
    [k(false, ['password', 'google.com']), false],
  ])('%j', (g, b) => expect(dogrulamaGerekli(g)).toBe(b));

  test('eski jeton yalnız email_verified doğru değilse yenilenir', async () => {
    for (const [iddia, yenilendi] of [[false, true], [true, false]] as const) {
      const getIdToken = vi.fn(async () => 't');
      await eskiJetonuOnar({ ...k(true, ['password']), getIdToken, getIdTokenResult: async () => ({ claims: { email_verified: iddia } }) });
      expect(getIdToken).toHaveBeenCalledTimes(yenilendi ? 1 : 0);
    }
  });
});

describe('sözleşme defteri', () => {
  const RIZA: Belge[] = [
    { id: 'k', ad: 'K', tur: 'kosul', surum: 2, ozet: '' },
    { id: 'r', ad: 'R', tur: 'riza', surum: 1, ozet: '' },
  ];
  test('bekleyenler', () => {
    expect(bekleyenBelgeler({}).map((b) => b.id)).toEqual(['aydinlatma', 'kosullar']);
    const d = { aydinlatma: { surum: 9, zaman: 0, onay: true }, kosullar: { surum: 2, zaman: 0, onay: true } };
    expect(bekleyenBelgeler(d).map((b) => b.id)).toEqual(['kosullar']);
    expect(kabulGerekli(hepsiniKabulEt({}, {}, 5))).toBe(false);
    expect(bekleyenBelgeler({}, RIZA).map((b) => b.id)).toEqual(['k']);
  });
  test('normalleştirme', () => {
    expect(
      defterOku({
        a: { surum: '9' },
        b: { surum: -1 },
        c: { surum: 2, zaman: 'x', onay: 'true' },
        d: { surum: 3, zaman: 7, onay: true },
        e: 5,
      }),
    ).toEqual({ c: { surum: 2, zaman: 0, onay: false }, d: { surum: 3, zaman: 7, onay: true } });
    for (const ham of [null, 3, 'x', []]) expect(defterOku(ham)).toEqual({});
  });
  test('kaydet, hepsini kabul, geri çek, rıza durumları', () => {
    expect(kaydet({}, 'kosullar', false, 1)).toEqual({});
    expect(kaydet({}, 'yok', true, 1)).toEqual({});
    expect(kaydet({}, 'r', false, 1, RIZA)).toEqual({ r: { surum: 1, zaman: 1, onay: false } });
    expect(hepsiniKabulEt({}, { r: true, yok: true }, 4, RIZA)).toEqual({
      k: { surum: 2, zaman: 4, onay: true },
      r: { surum: 1, zaman: 4, onay: true },
    });
    expect(hepsiniKabulEt({}, {}, 4, RIZA).r.onay).toBe(false);
    expect(geriCek({}, 'k', 1, RIZA)).toEqual({});
    expect(geriCek({}, 'r', 9, RIZA)).toEqual({ r: { surum: 1, zaman: 9, onay: false } });
    expect(rizaDurumlari({ r: { surum: 0, zaman: 0, onay: true } }, RIZA)).toEqual([
      { belge: RIZA[1], guncel: false, onay: false },
    ]);
  });
  test('metinlerin yapısı', () => {
    expect(sozlesmeMetinleri('aydinlatma').map((b) => b.baslik ?? '')).toEqual([
      '',
      'Hangi Verilerinizi İşliyoruz',
      'Sesiniz ve Görüntünüz Nasıl İletiliyor',
      'Neden İşliyoruz',
      'Kimlerle Paylaşıyoruz',
      'Ne Kadar Süre Saklıyoruz',
      'Haklarınız',
      'Çocuklar',
      'Değişiklikler',
    ]);
    expect(sozlesmeMetinleri('kosullar').map((b) => b.baslik ?? '')).toEqual([
      '',
      'Hesabınız',
      'İçeriğiniz Size Ait',
      'Kullanım Kuralları',
      'İçerik Bildirimi ve Telif Hakkı',
      'Ücretler ve Bağış',
      'Üçüncü Taraf Hizmetler',
      'Hizmetin Sürekliliği ve Sorumluluk',
      'Değişiklikler',
      'Künye',
      'Uygulanacak Hukuk',
    ]);
    for (const id of ['aydinlatma', 'kosullar']) {
      const d = sozlesmeMetinleri(id).find((b) => b.baslik === 'Değişiklikler')!;
      expect(d.paragraflar.at(-1)).toContain(SON_GUNCELLEME);
    }
    expect(sozlesmeMetinleri('yok')).toEqual([]);
  });
});

describe('hesap kilidi', () => {
  test.each([
    [0, 'enter'],
    [1_099, 'enter'],
    [1_100, 'angry'],
    [3_300, 'sorry'],
    [5_200, 'leave'],
    [6_799, 'leave'],
    [6_800, null],
  ])('%i ms', (t, e) => expect(evre(t)).toBe(e));
  test('anahtar, sebep, itiraz', () => {
    expect(goruldiAnahtari('u', {})).toBe('quvana_ban_intro_seen:u:0');
    expect(goruldiAnahtari('u', { bannedAt: 5 })).toBe('quvana_ban_intro_seen:u:5');
    expect(sebepMetni({ reason: '   ' })).toBe('Sebep belirtilmedi.');
    expect(sebepMetni({ reason: ' spam ' })).toBe('spam');
    expect(itirazAdresi('d@x.tr', 'u1')).toBe('mailto:d@x.tr?subject=Yasak%20itiraz%C4%B1&body=Kullan%C4%B1c%C4%B1%20ID%3A%20u1%0A%0A');
  });
});
