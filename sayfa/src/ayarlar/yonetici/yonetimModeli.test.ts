import { describe, expect, test } from 'vitest';
import {
  cevrimiciSayisi, enstrumanMetni, gunAraliklari, gunToplamlari, geriBildirimListesi, geriBildirimTuru, kayitZamani, sayiMetni, sonGunSayisi, yasMetni,
  kaldirmaSonucu, kullaniciAdiTerimi, belgeKimligiMi, olcekUstu, seviye, sunucuBulgulari, sunucuSeviyesi, yanitMesaji,
  yasakListesi, yasakSonucu, nabizYasi,
} from './yonetimModeli';

test.each([
  [true, true, 'basari', true, 'Ali yasaklandı. Ekranı anında kilitlenecek.'],
  [true, false, 'uyari', true, 'Ali yasaklandı ve ekranı kilitlendi, ama Firestore kaydı yazılamadı.'],
  [false, true, 'hata', false, "Ali kaydedildi ama YASAK EKRANI ÇIKMAZ: RTDB'ye yazılamadı. global_admins/y1 değeri true olmalı."],
  [false, false, 'hata', false, 'Yasaklanamadı: her iki veritabanına da yazılamadı.'],
])('ban written to tree %s, documents %s', (agac, belge, tur, kapat, metin) => {
  const s = yasakSonucu('Ali', agac, belge, 'y1');
  expect([s.tur, s.kapat]).toEqual([tur, kapat]);
  expect(s.metin.startsWith(metin)).toBe(true);
});

test.each([
  [true, true, 'basari', 'Yasak kaldırıldı. Kullanıcının ekranı anında açılacak.'],
  [false, true, 'hata', 'Yasak ekranı kapanmayacak: RTDB kaydı silinemedi. global_admins/y1 değeri true olmalı.'],
  [false, false, 'hata', 'Yasak ekranı kapanmayacak: RTDB kaydı silinemedi. global_admins/y1 değeri true olmalı.'],
  [true, false, 'uyari', 'Ekran açıldı ama Firestore kaydı silinemedi; kullanıcı hâlâ yazamayabilir.'],
])('unban: tree %s, documents %s', (agac, belge, tur, metin) => {
  expect(kaldirmaSonucu(agac, belge, 'y1')).toMatchObject({ tur, metin });
});

test('search terms and document ids', () => {
  expect(kullaniciAdiTerimi('@@Ali')).toBe('ali');
  expect([belgeKimligiMi('u1'), belgeKimligiMi('users/u1'), belgeKimligiMi('..'), belgeKimligiMi('')]).toEqual([true, false, false, false]);
});

test('ban list: newest first, records only', () => {
  const l = yasakListesi({ a: { reason: 'x', bannedAt: 1 }, b: { reason: 'y', bannedAt: 5, fullName: 'B' }, c: 'bozuk' });
  expect(l.map((y) => y.uid)).toEqual(['b', 'a']);
});

test.each([
  [null, 'iyi'], [69.9, 'iyi'], [70, 'dikkat'], [90, 'kotu'],
])('CPU %s is %s', (v, b) => expect(seviye(v, 70, 90)).toBe(b));

const kayit = (sistem: Record<string, unknown>, ek: Record<string, unknown> = {}) => ({
  ad: 's1', yasMs: 1000, kayit: { sistem: { islemci: 10, bellek: { kullanilan: 100, toplam: 1000 }, disk: { toplam: 100, bos: 50 }, ...sistem }, ...ek },
});
test.each([
  ['heartbeat 40 s old: one finding, no gauges', { ad: 's1', yasMs: 40_000, kayit: { sistem: { islemci: 99 } } }, [['kotu', "40 sn'dir haber yok."]]],
  ['never a heartbeat', { ad: 's1', yasMs: null }, [['dikkat', 'Ajan hiç nabız göndermedi (kurulmamış olabilir).']]],
  ['no record', { ad: 's1', yasMs: 0 }, []],
  ['memory 900 of 1000 MB', kayit({ bellek: { kullanilan: 900, toplam: 1000 } }), [['dikkat', 'Bellek %90']]],
  ['disk nearly full and steal', kayit({ disk: { toplam: 100, bos: 4 }, steal: 16 }), [['kotu', 'Steal %16: sağlayıcı işlemciyi kısıyor'], ['kotu', 'Disk %96 dolu']]],
  ['services', kayit({}, { servisler: [{ ad: 'sfu', durum: 'failed' }, { ad: 'turn', durum: 'activating' }, { ad: 'cloudflared', durum: 'inactive' }] }),
    [['kotu', 'sfu çöktü'], ['dikkat', 'turn: activating']]],
  ['relay and realtime database', kayit({}, { aktarici: { yasMs: 1000, atilan: 3 }, rtdb: { rol: 'ana' } }),
    [['dikkat', 'Aktarıcı 3 paketi sınırdan attı'], ['kotu', 'RTDB sağlık yanıtı yok']]],
  ['slow realtime database', kayit({}, { rtdb: { rol: 'yedek', saglikMs: 400 } }), [['dikkat', 'RTDB yanıtı 400 ms']]],
])('%s', (_ad, s, beklenen) => {
  const b = sunucuBulgulari(s);
  expect(b.map((x) => [x.seviye, x.metin])).toEqual(beklenen);
  expect(sunucuSeviyesi(b)).toBe(beklenen.some((x) => x[0] === 'kotu') ? 'kotu' : beklenen.length ? 'dikkat' : 'iyi');
});

test.each([[37, 50], [120, 200], [1, 1], [0, 1], [21, 25], [100, 100], [0.3, 0.5]])('scale for max %s is %s', (m, u) =>
  expect(olcekUstu(m)).toBeCloseTo(u));

test.each([
  ['Sistem', 200, ''],
  ['Sistem', 403, 'Bu hesap global yönetici değil.'],
  ['Studio', 404, 'Studio istatistikleri henüz açılmadı: kapının güncel kodu sunucuya dağıtılmamış (rtdb-sunucu/kapi-dagit.sh).'],
  ['Sistem', 500, 'Kapı yanıt vermedi (500).'],
  ['Connect', null, 'Kapıya ulaşılamadı.'],
] as const)('%s answer %s', (s, d, m) => expect(yanitMesaji(s, d)).toBe(m));

test.each([[null, 'hiç gelmedi'], [14_999, 'canlı'], [60_000, '60 sn önce'], [180_000, '3 dk önce']])('age %s', (ms, m) =>
  expect(nabizYasi(ms)).toBe(m));

describe('management sections', () => {
  const simdi = Date.parse('2026-12-17T12:00:00Z');
  test.each([
    [1_700_000_000_000, 1_700_000_000_000],
    ['2026-12-17T11:00:00.000Z', simdi - 3_600_000],
    [{ seconds: 1_700_000_000 }, 1_700_000_000_000],
    [{ toMillis: () => 5 }, 5],
    [0, null],
    ['dun', null],
    [null, null],
  ])('creation time %j', (v, t) => expect(kayitZamani(v)).toBe(t));

  test.each([
    [null, 'tarih yok'],
    [simdi - 59_000, 'az önce'],
    [simdi - 5 * 60_000, '5 dk önce'],
    [simdi - 3 * 3_600_000, '3 sa önce'],
    [simdi - 6 * 86_400_000, '6 gün önce'],
  ])('age of %s', (t, m) => expect(yasMetni(t, simdi)).toBe(m));

  test.each([
    ['20 within the last hour', Array.from({ length: 20 }, (_, i) => simdi - i * 60_000), { sayi: 20, enAz: true }],
    ['3 of 5 within a day', [simdi, simdi - 1, simdi - 86_400_000, simdi - 86_400_001, null], { sayi: 3, enAz: false }],
  ])('last day: %s', (_, zamanlar, b) => expect(sonGunSayisi(zamanlar, simdi)).toEqual(b));

  test('requests: newest first, one without a time last, kinds named', () => {
    const l = geriBildirimListesi({ a: { at: 1, tur: 'sikayet' }, b: { tur: 'hata', metin: 'x' }, c: { at: 5, okundu: true }, d: 'bozuk' });
    expect(l.map((x) => x.id)).toEqual(['c', 'a', 'b']);
    expect(l.map((x) => geriBildirimTuru(x.tur))).toEqual(['İstek', 'Şikayet', 'Hata']);
    expect(l[0].okundu).toBe(true);
  });

  test.each([
    [{ vitrin: ['Gitar', { ad: 'Bas' }], instrument: 'Davul' }, 'Gitar • Bas'],
    [{ instrument: 'Davul, (Yok), Keman' }, 'Davul • Keman'],
    [{}, ''],
  ])('instruments of %j', (u, m) => expect(enstrumanMetni(u)).toBe(m));

  test('online count', () => expect(cevrimiciSayisi({ a: 'online', b: 'offline', c: 'online' })).toBe(2));
  test.each([
    [1234567, '1.234.567'],
    [null, '—'],
  ])('count %s', (n, m) => expect(sayiMetni(n)).toBe(m));
});

test('account days: 30 UTC days, the last one open-ended, sums of 1, 7 and 30', () => {
  const g = gunAraliklari(Date.parse('2026-12-17T23:30:00+01:00'));
  expect(g.length).toBe(30);
  expect(g[29]).toEqual({ gun: '2026-12-17', bas: '2026-12-17T00:00:00.000Z', son: '9999' });
  expect(g[28]).toEqual({ gun: '2026-12-16', bas: '2026-12-16T00:00:00.000Z', son: '2026-12-17T00:00:00.000Z' });
  expect(g[0].gun).toBe('2026-11-18');
  expect(gunToplamlari([...Array(22).fill(1), 1, 2, 3, 4, 5, 6, 7, 8])).toEqual({ g1: 8, g7: 35, g30: 58 });
});
