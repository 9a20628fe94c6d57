import { expect, test } from 'vitest';
import {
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
