import { describe, expect, test } from 'vitest';
import { dokumTablosu, gecikmeDokumu, gecikmeGunlukSatiri, gecikmeNotu, tekYon } from './gecikmeDokumu';
import { aralikMetni, bulguGunlukMetni, snMetni, Teshis, type EsOlcumu } from './teshis';

const webrtc = (rttMs: number, x: Partial<EsOlcumu> = {}): EsOlcumu => ({ yol: 'webrtc', rttMs, tamponMs: 30, titremeMs: 3, ...x });
const udp = (rttMs: number, x: Partial<EsOlcumu> = {}): EsOlcumu => ({ yol: 'udp', rttMs, tamponMs: 15, titremeMs: 2, ...x });
const bos = new Set<string>();

// Feeds n ticks 2 s apart from time 0; olcum(peer, i) gives each peer's measurement.
function besle(t: Teshis, esler: string[], n: number, olcum: (es: string, i: number) => EsOlcumu | null, bas = 0, udpBeklenen = bos) {
  for (let i = 0; i < n; i++) {
    const z = bas + i * 2000;
    const m: Record<string, EsOlcumu> = {};
    for (const e of esler) {
      const o = olcum(e, i);
      if (o) m[e] = o;
    }
    t.olcumEkle(z, m, { esler, susturulanlar: bos, udpBeklenenler: udpBeklenen });
  }
  return bas + (n - 1) * 2000;
}

describe('number texts', () => {
  test.each<[number, string]>([[2300, '2,3 sn'], [9949, '9,9 sn'], [12_400, '12 sn']])('%i ms -> %s', (x, m) => expect(snMetni(x)).toBe(m));
  test.each<[number, number, string]>([[10.2, 9.8, '10 ms'], [10, 25.6, '10–26 ms']])('%d..%d', (a, b, m) => expect(aralikMetni(a, b)).toBe(m));
});

describe('findings', () => {
  test('a muted peer has no outage; an open outage of 2,300 ms comes first in its evidence', () => {
    const t = new Teshis();
    t.durumEkle(0, [{ kimlik: 'a', aktarici: null, alinan: 10, sessizlik_ms: 0 }, { kimlik: 'b', aktarici: null, alinan: 10, sessizlik_ms: 0 }], bos);
    t.durumEkle(5000, [{ kimlik: 'a', aktarici: null, alinan: 10, sessizlik_ms: 2300 }, { kimlik: 'b', aktarici: null, alinan: 10, sessizlik_ms: 2300 }], new Set(['b']));
    t.olcumEkle(5000, {}, { esler: ['a', 'b'], susturulanlar: new Set(['b']), udpBeklenenler: bos });
    const s = t.sonuclar(5000, true);
    expect(s.b.bulgular).toEqual([]);
    expect(s.b.udp).toEqual({ durum: 'kapali', sessizSn: 0 });
    expect(s.a.bulgular.map((b) => [b.tur, b.taraf])).toEqual([['udp-kesintisi', 'o']]);
    expect(s.a.bulgular[0].kanitlar).toEqual([
      "Şu an 2,3 sn'dir UDP'den ses gelmiyor.",
      'Son 1 dakikada 1 kez durdu; en uzunu 2,3 sn, toplam 2,3 sn.',
      'Bu sürelerde ses yedek yoldan (tarayıcı) geldi; tamponu da o yüzden şişiyor.',
    ]);
    expect(s.a.udp).toEqual({ durum: 'sessiz', sessizSn: 2 });
  });

  test.each<[number, string]>([[3000, 'senin-tarafin'], [5000, 'udp-kesintisi']])('outages of two peers %i ms apart -> %s', (ara, tur) => {
    const t = new Teshis();
    const durum = (z: number, a: number, b: number) =>
      t.durumEkle(z, [{ kimlik: 'a', aktarici: null, alinan: 1, sessizlik_ms: a }, { kimlik: 'b', aktarici: null, alinan: 1, sessizlik_ms: b }], bos);
    durum(0, 0, 0);
    durum(10_000, 600, 0); // a stops at 9,400
    durum(10_000 + ara, 0, 600); // b stops ara later
    durum(20_000, 0, 0);
    t.olcumEkle(20_000, {}, { esler: ['a', 'b'], susturulanlar: bos, udpBeklenenler: bos });
    const s = t.sonuclar(20_000, true);
    expect([s.a.bulgular[0].tur, s.b.bulgular[0].tur]).toEqual([tur, tur]);
    expect(t.sayaclar().a).toMatchObject({ kesinti: 1, turler: [tur] });
  });

  test('seven samples: no rule beyond outages and no clean note; eight give the clean note', () => {
    const t = new Teshis();
    let z = besle(t, ['a'], 7, () => webrtc(200));
    expect(t.sonuclar(z, false).a).toMatchObject({ bulgular: [], temizNotu: null });
    z = besle(t, ['a'], 1, () => webrtc(20), z + 2000);
    const s = t.sonuclar(z, false).a;
    expect(s.bulgular.map((b) => b.tur)).toEqual(['mesafe']);
    expect(s.bulgular[0].kanitlar).toEqual(['Gidiş-dönüş genelde 200 ms.']);
    const temiz = new Teshis();
    z = besle(temiz, ['a'], 8, (_e, i) => udp(20 + (i % 2), { gecis: 'p2p' }));
    temiz.durumEkle(z, [{ kimlik: 'a', aktarici: null, alinan: 5, sessizlik_ms: 0 }], bos);
    expect(temiz.sonuclar(z, true).a.temizNotu).toBe('Sorun görünmüyor: gidiş-dönüş 20–21 ms, tampon ortalama 15 ms, UDP kesintisiz.');
  });

  test('UDP expected but never arrived after 20 s', () => {
    const t = new Teshis();
    const z = besle(t, ['a'], 11, () => webrtc(20), 0, new Set(['a']));
    const s = t.sonuclar(z, true).a;
    expect(s.bulgular.map((b) => [b.tur, b.kanitlar])).toEqual([['udp-kurulamadi', ["20 sn'dir ondan tek bir UDP paketi gelmedi."]]]);
    expect(s.udp).toEqual({ durum: 'yok', sessizSn: 0 });
    expect(t.sonuclar(z, false).a.bulgular).toEqual([]);
  });

  test('spikes of one peer are the line; spikes with another peer at the same moments are the own side', () => {
    const spike = (i: number) => (i === 6 || i === 7 || i === 12 ? 150 : 30);
    const tek = new Teshis();
    let z = besle(tek, ['a', 'b'], 14, (e, i) => webrtc(e === 'a' ? spike(i) : 30, { gecis: 'p2p' }));
    let s = tek.sonuclar(z, false);
    expect(s.a.bulgular.map((b) => b.tur)).toEqual(['hat-sicramasi']);
    expect(s.a.bulgular[0].kanitlar).toEqual(['Gidiş-dönüş genelde 30 ms; son 1 dakikada 2 kez sıçradı (en çok 150 ms).']);
    const iki = new Teshis();
    z = besle(iki, ['a', 'b'], 14, (_e, i) => webrtc(spike(i), { gecis: 'IST' }));
    s = iki.sonuclar(z, false);
    expect(s.a.bulgular.map((b) => [b.tur, b.taraf])).toEqual([['senin-tarafin', 'sen']]);
    expect(s.a.bulgular[0].kanitlar.slice(1)).toEqual([
      'Sıçramaların 2 tanesinde odadaki başka biri de aynı anda sıçradı.',
      'Herkes aynı yoldan (IST) geçiyor; ortak sunucu da olabilir.',
    ]);
  });

  test('stuck over WebRTC, the mode buffer and loss; findings sorted by kind', () => {
    const t = new Teshis();
    const z = besle(t, ['a', 'b'], 10, (e, i) =>
      e === 'a'
        ? webrtc(40, { tamponMs: 80, hedefMs: 90 + (i % 2) * 40, enAzMs: 88 + (i % 2) * 40, titremeMs: 4, gizlemeYuzde: 0.5 })
        : webrtc(40, { tamponMs: 70, hedefMs: 70, enAzMs: 40, titremeMs: 4, gizlemeYuzde: i < 5 ? 1 : 6 }),
    );
    const s = t.sonuclar(z, false);
    expect(s.a.bulgular.map((b) => [b.tur, b.taraf])).toEqual([['takilarak-geliyor', 'o']]);
    expect(s.a.bulgular[0].kanitlar).toEqual([
      'Hat sabit: gidiş-dönüş 40 ms.',
      'Buna rağmen tarayıcının tampon hedefi 90 ms ile 130 ms arasında gidip geliyor (bekleme ortalaması 80 ms).',
      'Dalgalanma ortalaması yalnızca 4 ms: bu sayı seyrek ama uzun takılmaları gizliyor, tampon ise en kötüsüne göre büyüyor.',
      'Odadaki diğer kişilerde tampon ortalama 70 ms; senin alış tarafın sorunsuz.',
    ]);
    expect(s.b.bulgular.map((b) => b.tur)).toEqual(['kayip', 'ayar-tamponu']);
    expect(s.b.bulgular.map((b) => b.kanitlar)).toEqual([
      ["Çalınan sesin ortalama %1,0'i, kötü anlarda %6,0'i kayıp paket yerine uyduruldu."],
      ['Tampon hedefi 70 ms, tarayıcının hatta bakarak isteyeceği ise 40 ms.'],
    ]);
    expect(bulguGunlukMetni('peer_b', 'Ayşe', s.b)).toBe(
      "peer_b (Ayşe) kayip/hat: Çalınan sesin ortalama %1,0'i, kötü anlarda %6,0'i kayıp paket yerine uyduruldu. || ayar-tamponu/ayar: Tampon hedefi 70 ms, tarayıcının hatta bakarak isteyeceği ise 40 ms.",
    );
  });

  test('every UDP peer clumped: the own side', () => {
    const t = new Teshis();
    const z = besle(t, ['a', 'b'], 9, (_e, i) => udp(25, { titremeMs: 30 + i, tamponMs: 45 }));
    const s = t.sonuclar(z, false);
    expect(s.a.bulgular.map((b) => [b.tur, b.baslik])).toEqual([['senin-tarafin', 'Herkesin sesi topak topak geliyor.']]);
    expect(s.a.bulgular[0].kanitlar[1]).toBe('Ama paketleri düzenli 5 ms arayla değil, topak topak geliyor: varış dalgalanması 34–38 ms.');
  });
});

describe('latency texts', () => {
  test.each<[string, EsOlcumu | null, boolean, { ms: number; tur: 'olcum' } | null, string[], string]>([
    ['no measurement', null, false, null, [], 'Gecikme henüz ölçülmedi.'],
    [
      'measured only, WebRTC buffer 63 ms: a saving of 45 ms on an irregular line',
      webrtc(40, { tamponMs: 63, titremeMs: 9 }),
      false,
      null,
      [],
      'Ölçülen: ağ 20 ms + tampon 63 ms, tarayıcı yolu (WebRTC). Ses kartı, sanal ses sürücüsü ve DAW tamponu bu sayıda yok; onlar ayrıca eklenir. Hattın düzensiz (büyük olasılıkla Wi-Fi); kabloyla bağlanırsan yaklaşık 45 ms kazanırsın.',
    ],
    [
      'a breakdown without the own output',
      udp(24, { tamponMs: 12, cerceveMs: 5 }),
      true,
      null,
      [],
      'Uçtan uca yaklaşık 42 ms, doğrudan (UDP): onun ses kartı 10 ms + kodek 8 ms + ağ 12 ms + tampon 12 ms + senin ses kartın bilinmiyor. Bilinmeyen parçalar toplama katılmadı. Sanal ses sürücüsü ve DAW tamponu dahil değil.',
    ],
    [
      'the mode buffer finding',
      webrtc(30, { tamponMs: 80 }),
      true,
      { ms: 5, tur: 'olcum' },
      ['ayar-tamponu'],
      'Uçtan uca yaklaşık 127 ms, tarayıcı yolu (WebRTC): onun ses kartı 10 ms + kodek 17 ms + ağ 15 ms + tampon 80 ms + senin ses kartın 5 ms. Sanal ses sürücüsü ve DAW tamponu dahil değil. Tampon, seçili gecikme kipi yüzünden büyük; kipi düşürürsen yaklaşık 60 ms kazanırsın.',
    ],
  ])('%s', (_ad, o, dokumlu, cikis, turler, metin) => {
    const d = o && dokumlu ? gecikmeDokumu(o, { giris_ms: 10, giris_tur: 'olcum' }, cikis) : null;
    expect(gecikmeNotu(d, o, turler as never)).toBe(metin);
  });

  test.each<[EsOlcumu, number, number]>([
    [udp(20, { cerceveMs: 2.5, tamponMs: 10 }), 5, 20],
    [udp(20, { cerceveMs: 40, tamponMs: 10 }), 7.5, 20],
    [webrtc(0), 16.5, 0],
  ])('codec part and one-way delay %j', (o, kodek, tek) => {
    expect(gecikmeDokumu(o, {}, null).kodek).toBe(kodek);
    expect(tekYon(o)).toBe(tek);
  });
});

describe('detail table and log line', () => {
  test('rows, shares, sources and the suggestion', () => {
    const o = udp(60, { tamponMs: 8, cerceveMs: 2.5, cezaMs: 6 });
    const t = dokumTablosu(gecikmeDokumu(o, { giris_ms: 4, giris_tur: 'tahmin' }, { ms: 3, tur: 'ayar' }), o);
    expect(t.satirlar.map((s) => [s.ad, s.ms, s.kaynak, Math.round(s.pay * 100)])).toEqual([
      ['Onun Ses Kartı', 4, 'tahmin', 8],
      ['Kodlama', 5, 'sabit', 10],
      ['Ağ', 30, 'olcum', 60],
      ['Tampon', 8, 'olcum', 16],
      ['Senin Ses Kartın', 3, 'ayar', 6],
    ]);
    expect(t.satirlar[1].aciklama).toBe('Opus düşük gecikme kipi, 2,5 ms paket: biçimden gelen süre. Hat temiz olduğu için paket kısaldı.');
    expect(t.satirlar[3].aciklama).toContain(" Bunun 6 ms'si takılma payı:");
    expect(t.satirlar[0].aciklama).toBe('Karşı tarafın girişi: Quvana Connect ya da sanal kablo üzerinden; bu kısım ölçülemiyor, yaklaşık bir değer.');
    expect([t.rtt, t.titreme, t.oneri]).toEqual([60, 2, 'En büyük pay ağda: aranızdaki mesafe ya da sunucu yolu. Aynı evdeyseniz doğrudan bağlantı bunu düşürür.']);
  });

  test('the log line', () => {
    const a = webrtc(41.26, { tamponMs: 30, hedefMs: 40, enAzMs: 20, gizlemeYuzde: 0.5, anlik: false, gecis: 'p2p' });
    const b = udp(20, { cezaMs: 5, topakYuzde: 12.4, aralikMs: 7.6, takilmaDk: 1.2 });
    expect(gecikmeGunlukSatiri({ a, b }, { a: gecikmeDokumu(a, { giris_ms: 5, giris_tur: 'tahmin' }, null), b: null })).toBe(
      '>>> [gecikme] a webrtc rtt 41.3 tampon 30.0 (ortalama hedef 40.0 enaz 20.0 gizleme %0.50) titreme 3.0 gecis p2p => 51 ms uctan 72~ (ag 20.6 tampon 30.0 kodek 16.5 giris 5.0 cikis ?)' +
        ' | b udp rtt 20.0 tampon 15.0 (ceza 5.0 topak %12 aralik 8 takilma 1/dk) titreme 2.0 => 25 ms',
    );
  });
});
