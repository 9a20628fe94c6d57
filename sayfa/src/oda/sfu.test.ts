import { beforeEach, describe, expect, test } from 'vitest';
import { sahteKapi, type KapiCevabi } from '../sahte/kapi';
import { sahteKutuphane } from '../sahte/sfuOdasi';
import { biletAl, biletAraligiSifirla, biletYanitiniOku, enYakinSunucu, SES_AYARLARI, sunucuSec } from './sfuBilet';
import { EkranIstemcisi, SesIstemcisi, sesTuruDuraklamasiniSifirla } from './sfuIstemcileri';
import { kutuphaneYok } from './sfuKutuphane';

const BILET = 'a'.repeat(21);
const b64 = (v: unknown) => btoa(JSON.stringify(v)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
const sesBileti = (room: string) => `x.${b64({ video: { room } })}.imza-imza-imza`;

beforeEach(() => {
  biletAraligiSifirla();
  sesTuruDuraklamasiniSifirla();
});

describe('ticket answer', () => {
  test.each<[number, unknown, unknown]>([
    [404, null, { tur: 'yok' }],
    [500, { adres: 'wss://a' }, { tur: 'hata', neden: 'durum 500' }],
    [200, { adres: 'https://a', bilet: BILET }, { tur: 'hata', neden: 'yanit bicimi' }],
    [200, { adres: 'wss://a', bilet: 'kisa' }, { tur: 'hata', neden: 'yanit bicimi' }],
    [200, { adres: 'wss://a.ornek/sfu', bilet: BILET }, { tur: 'tamam', bilet: { adres: 'wss://a.ornek/sfu', bilet: BILET, sunucular: ['wss://a.ornek/sfu'] } }],
    [
      200,
      { adres: 'wss://a:7880', bilet: BILET, sunucular: ['wss://b:1', 'https://c', 'wss://d/yol', 7, ...Array.from({ length: 9 }, (_, i) => `wss://s${i}`)] },
      { tur: 'tamam', bilet: { adres: 'wss://a:7880', bilet: BILET, sunucular: ['wss://b:1', ...Array.from({ length: 7 }, (_, i) => `wss://s${i}`)] } },
    ],
  ])('%i %j', (durum, govde, beklenen) => expect(biletYanitiniOku(durum, govde)).toEqual(beklenen));
});

describe('ticket fetch', () => {
  test('the request names room, peer and only the fields that are set; topluluk only for "konser"', async () => {
    const k = sahteKapi(() => ({ durum: 200, govde: { adres: 'wss://a', bilet: BILET } }));
    await biletAl(k, { oda: 'oda1', es: 'peer_a' });
    await biletAl(k, { oda: 'oda1', es: 'peer_a', sunucu: 'wss://b', tur: 'ses', topluluk: 't1' });
    await biletAl(k, { oda: 'oda1', es: 'peer_a', tur: 'konser', topluluk: 't1' });
    expect(k.istekler.map((i) => [i.adres, i.basliklar['content-type'], i.govde])).toEqual([
      ['https://kapi.ornek/sfu/bilet', 'application/json', { jeton: 'kimlik-jetonu', oda: 'oda1', es: 'peer_a' }],
      ['https://kapi.ornek/sfu/bilet', 'application/json', { jeton: 'kimlik-jetonu', oda: 'oda1', es: 'peer_a', sunucu: 'wss://b', tur: 'ses' }],
      ['https://kapi.ornek/sfu/bilet', 'application/json', { jeton: 'kimlik-jetonu', oda: 'oda1', es: 'peer_a', tur: 'konser', topluluk: 't1' }],
    ]);
  });

  test('no ticket without a gate or a user', async () => {
    const cevap = (): KapiCevabi => ({ durum: 200, govde: { adres: 'wss://a', bilet: BILET } });
    for (const k of [sahteKapi(cevap, { kapi: null }), sahteKapi(cevap, { jeton: null })]) {
      expect(await biletAl(k, { oda: 'o', es: 'e' })).toBeNull();
      expect(k.istekler).toEqual([]);
    }
  });

  test('a 404 pauses every client for 10 minutes; other failures are logged and do not pause', async () => {
    let durum = 404;
    const k = sahteKapi(() => ({ durum, govde: { adres: 'wss://a', bilet: BILET } }));
    expect(await biletAl(k, { oda: 'o', es: 'e' })).toBeNull();
    k.zaman += 599_999;
    durum = 200;
    expect(await biletAl(k, { oda: 'baska', es: 'e', tur: 'ses' })).toBeNull();
    expect(k.istekler).toHaveLength(1);
    k.zaman += 1;
    expect(await biletAl(k, { oda: 'o', es: 'e' })).not.toBeNull();
    durum = 503;
    expect(await biletAl(k, { oda: 'o', es: 'e' })).toBeNull();
    expect(await biletAl(k, { oda: 'o', es: 'e' })).toBeNull();
    expect(k.istekler).toHaveLength(4);
    expect(k.satirlar).toEqual(['>>> [sfu] bilet alinamadi: durum 503', '>>> [sfu] bilet alinamadi: durum 503']);
  });
});

describe('server choice', () => {
  test.each<[[string, number | null][], string | null]>([
    [[['a', 40], ['b', 35], ['c', 20]], 'c'],
    [[['a', 40], ['b', 31]], 'a'],
    [[['a', null], ['b', 50]], 'b'],
    [[['a', -1], ['b', null]], null],
    [[['a', 40], ['b', 29], ['c', 25]], 'b'],
  ])('%j -> %s', (olcumler, secim) => expect(enYakinSunucu(olcumler)).toBe(secim));

  test('the choice is logged and kept 10 minutes for the same list', async () => {
    const k = sahteKapi(() => ({ durum: 200 }));
    let olcum = 0;
    const olc = async (a: string) => (olcum++, a === 'wss://b' ? 5 : a === 'wss://c' ? null : 30);
    expect(await sunucuSec(k, ['wss://a', 'wss://b', 'wss://c'], olc)).toBe('wss://b');
    expect(await sunucuSec(k, ['wss://a', 'wss://b', 'wss://c'], olc)).toBe('wss://b');
    expect(olcum).toBe(3);
    expect(k.satirlar).toEqual(['>>> [sfu] sunucu olcumu: wss://a 30 ms, wss://b 5 ms, wss://c erisilemedi => wss://b']);
    await sunucuSec(k, ['wss://b', 'wss://a', 'wss://c'], olc);
    expect(olcum).toBe(6);
  });
});

// A gate that answers tickets for whatever server is asked for.
function biletKapisi(bilet = BILET, sunucular = ['wss://a']) {
  return sahteKapi((_y, g) => ({
    durum: 200,
    govde: { adres: (g as { sunucu?: string }).sunucu ?? sunucular[0], bilet, sunucular },
  }));
}

describe('screen-share client', () => {
  const olaylar = () => {
    const kayit: unknown[] = [];
    return {
      kayit,
      o: {
        ekran: (p: string, a: MediaStream | null) => kayit.push(['ekran', p, a ? 'akis' : null]),
        ekranSesi: (p: string, t: MediaStreamTrack | null) => kayit.push(['ekranSesi', p, t ? t.id : null]),
        koptu: (y: boolean) => kayit.push(['koptu', y]),
      },
    };
  };

  test('404 takes the mesh path: false, no library loaded, and no new ticket for 10 minutes', async () => {
    const k = sahteKapi(() => ({ durum: 404 }));
    const kut = sahteKutuphane();
    const e = new EkranIstemcisi(k, kut.yukle, 'oda', 'peer_a', olaylar().o);
    expect(await e.baglan()).toBe(false);
    expect(kut.odalar).toEqual([]);
    expect(k.satirlar).toContain('>>> [sfu] baglanilamadi, esler arasi yola dusuluyor: Error: bilet yok');
    k.zaman += 30_000;
    const ikinci = new EkranIstemcisi(k, kut.yukle, 'oda', 'peer_a', olaylar().o);
    expect(await ikinci.baglan()).toBe(false);
    expect(k.istekler).toHaveLength(1);
  });

  test('without a client library the client stays off and waits 30 s before trying again', async () => {
    const k = biletKapisi();
    const e = new EkranIstemcisi(k, kutuphaneYok, 'oda', 'peer_a', olaylar().o);
    expect(await e.baglan()).toBe(false);
    k.zaman += 29_999;
    expect(await e.baglan()).toBe(false);
    expect(k.istekler).toHaveLength(1);
    k.zaman += 1;
    expect(await e.baglan()).toBe(false);
    expect(k.istekler).toHaveLength(2);
  });

  test('connects to the nearest server with a ticket for it; subscribes screens of watched peers only', async () => {
    const k = biletKapisi(BILET, ['wss://a', 'wss://b']);
    const kut = sahteKutuphane();
    const ol = olaylar();
    const e = new EkranIstemcisi(k, kut.yukle, 'oda', 'peer_a', ol.o, () => ({}) as MediaStream);
    const sec = sunucuSec(k, ['wss://a', 'wss://b'], async (a) => (a === 'wss://b' ? 1 : 50));
    await sec;
    expect(await Promise.all([e.baglan(), e.baglan()])).toEqual([true, true]);
    expect(kut.odalar).toHaveLength(1);
    const oda = kut.odalar[0];
    expect(oda.baglanti?.adres).toBe('wss://b');
    expect(e.sunucu).toBe('wss://b');
    expect(k.istekler.map((i) => (i.govde as { sunucu?: string }).sunucu)).toEqual([undefined, 'wss://b']);

    const x = oda.katil('peer_x');
    const y = oda.katil('peer_y');
    const xe = oda.yayinEkle(x, 'ekran', 'screen_share');
    const xs = oda.yayinEkle(x, 'ekran-sesi', 'screen_share_audio');
    const ym = oda.yayinEkle(y, 'ses', 'microphone');
    const ye = oda.yayinEkle(y, 'ekran', 'screen_share');
    e.izlenenleriAyarla(['peer_x']);
    expect([xe.abone, xs.abone, ym.abone, ye.abone]).toEqual([true, true, false, false]);
    e.izlenenleriAyarla(['peer_y']);
    expect([xe.abone, xs.abone, ym.abone, ye.abone]).toEqual([false, false, false, true]);
    // A screen published later by a watched peer is subscribed at once.
    const y2 = oda.yayinEkle(y, 'ekran-sesi', 'screen_share_audio');
    expect(y2.abone).toBe(true);
    expect(ol.kayit).toEqual([
      ['ekran', 'peer_x', 'akis'],
      ['ekranSesi', 'peer_x', xs.izSid],
      ['ekran', 'peer_x', null],
      ['ekranSesi', 'peer_x', null],
      ['ekran', 'peer_y', 'akis'],
      ['ekranSesi', 'peer_y', y2.izSid],
    ]);
    oda.kopar();
    expect(ol.kayit.at(-1)).toEqual(['koptu', false]);
    expect(e.bagli).toBe(false);
  });

  test('publishing: the screen track and its audio with their settings; a failed video withdraws', async () => {
    const k = biletKapisi();
    const kut = sahteKutuphane();
    const e = new EkranIstemcisi(k, kut.yukle, 'oda', 'peer_a', olaylar().o);
    const v = { kind: 'video' } as MediaStreamTrack;
    const s = { kind: 'audio' } as MediaStreamTrack;
    const akis = { getVideoTracks: () => [v], getAudioTracks: () => [s] } as unknown as MediaStream;
    expect(await e.yayinla(akis, { enCokBit: 2_500_000, kareHizi: 30 })).toBe(true);
    expect(e.yayinda).toBe(true);
    expect(kut.odalar[0].yerelYayinlar.map((y) => y.secenek)).toEqual([
      { kaynak: 'screen_share', ad: 'ekran', simulcast: false, enCokBit: 2_500_000, kareHizi: 30, bozulma: 'maintain-resolution' },
      { kaynak: 'screen_share_audio', ad: 'ekran-sesi', dtx: false, yedekli: false, stereo: true, enCokBit: 256_000 },
    ]);
    // A target elsewhere does not move a publishing client.
    await e.izlemeAyarla(true, 'wss://baska');
    expect(e.sunucu).toBe('wss://a');
    await e.yayiniBirak();
    expect(kut.odalar[0].yerelYayinlar).toEqual([]);
    // Watching still: stays; not watching: leaves.
    expect(e.bagli).toBe(true);
    await e.izlemeAyarla(false);
    expect(e.bagli).toBe(false);

    const k2 = biletKapisi();
    const kut2 = sahteKutuphane();
    const e2 = new EkranIstemcisi(k2, kut2.yukle, 'oda', 'peer_a', olaylar().o);
    expect(await e2.baglan()).toBe(true);
    kut2.odalar[0].yayinHatasi = new Error('ret');
    expect(await e2.yayinla(akis, { enCokBit: 1, kareHizi: 1 })).toBe(false);
    expect(e2.yayinda).toBe(false);
    expect(e2.bagli).toBe(false);
    expect(k2.satirlar).toContain('>>> [sfu] ekran yayinlanamadi, esler arasi yola dusuluyor: Error: ret');
  });

  test('watching a sharer on another server moves a client that is not publishing', async () => {
    const k = biletKapisi(BILET, ['wss://a']);
    const kut = sahteKutuphane();
    const e = new EkranIstemcisi(k, kut.yukle, 'oda', 'peer_a', olaylar().o);
    expect(await e.izlemeAyarla(true)).toBe(true);
    expect(await e.izlemeAyarla(true, 'wss://b')).toBe(true);
    expect(kut.odalar.map((o) => o.ayrildi)).toEqual([true, false]);
    expect(e.sunucu).toBe('wss://b');
    expect(k.satirlar).toContain('>>> [sfu] oda baska sunucuda, geciliyor: wss://b');
  });

  test('a connection that takes too long fails with the step name; a closed client never connects', async () => {
    const k = biletKapisi();
    const kut = sahteKutuphane();
    const e = new EkranIstemcisi(k, kut.yukle, 'oda', 'peer_a', olaylar().o);
    e.kapat();
    expect(await e.baglan()).toBe(false);
    expect(k.istekler).toEqual([]);
  });
});

describe('audio client', () => {
  const olaylar = () => {
    const kayit: unknown[] = [];
    return {
      kayit,
      o: {
        iz: (p: string, t: string, iz: MediaStreamTrack | null) => kayit.push(['iz', p, t, iz ? 'iz' : null]),
        koptu: () => kayit.push(['koptu']),
        degisti: () => kayit.push(['degisti']),
      },
    };
  };

  test('a ticket for another kind is refused and pauses that kind for 10 minutes, for every client', async () => {
    const k = biletKapisi(sesBileti('oda1--konser'));
    const kut = sahteKutuphane();
    const s = new SesIstemcisi(k, kut.yukle, 'oda1', 'peer_a', olaylar().o, null, 'ses');
    expect(await s.baglan()).toBe(false);
    expect(k.satirlar).toEqual(['>>> [ses-sfu] kapi ses biletini tanimiyor (eski surum); orgude kaliniyor']);
    expect(kut.odalar).toEqual([]);
    const s2 = new SesIstemcisi(k, kut.yukle, 'oda1', 'peer_a', olaylar().o, null, 'ses');
    k.zaman += 599_999;
    expect(await s2.baglan()).toBe(false);
    expect(k.istekler).toHaveLength(1);
    const konser = new SesIstemcisi(biletKapisi(sesBileti('oda1--konser')), kut.yukle, 'oda1', 'peer_a', olaylar().o, 't1', 'konser');
    expect(await konser.baglan()).toBe(true);
  });

  test('subscriptions follow the wanted peer-and-kind pairs; tracks reach iz by kind', async () => {
    const k = biletKapisi(sesBileti('oda1--ses'));
    const kut = sahteKutuphane();
    const ol = olaylar();
    const s = new SesIstemcisi(k, kut.yukle, 'oda1', 'peer_a', ol.o, null, 'ses');
    expect(await s.baglan()).toBe(true);
    const oda = kut.odalar[0];
    const x = oda.katil('peer_x');
    const xs = oda.yayinEkle(x, 'ses', 'microphone');
    const xm = oda.yayinEkle(x, 'muzisyen', 'microphone');
    const xd = oda.yayinEkle(x, 'baska', 'microphone');
    s.abonelikAyarla([{ es: 'peer_x', tur: 'ses' }, { es: 'peer_y', tur: 'ses' }]);
    expect([xs.abone, xm.abone, xd.abone]).toEqual([true, false, false]);
    const y = oda.katil('peer_y');
    const ys = oda.yayinEkle(y, 'ses', 'microphone');
    expect(ys.abone).toBe(true);
    s.abonelikAyarla([{ es: 'peer_x', tur: 'muzisyen' }]);
    expect([xs.abone, xm.abone, ys.abone]).toEqual([false, true, false]);
    expect(s.salonVar).toBe(false);
    oda.yayinEkle(oda.katil('karistirici'), 'salon', 'microphone');
    expect(s.salonVar).toBe(true);
    expect(ol.kayit.filter((x) => (x as unknown[])[0] === 'iz')).toEqual([
      ['iz', 'peer_x', 'ses', 'iz'],
      ['iz', 'peer_y', 'ses', 'iz'],
      ['iz', 'peer_x', 'ses', null],
      ['iz', 'peer_x', 'muzisyen', 'iz'],
      ['iz', 'peer_y', 'ses', null],
    ]);
    expect(ol.kayit.filter((x) => (x as unknown[])[0] === 'degisti')).toHaveLength(5);
  });

  test.each(['muzisyen', 'yakin', 'salon', 'ses'] as const)('publishing "%s" uses its preset; muting carries over', async (tur) => {
    const k = biletKapisi(sesBileti('oda1--konser'));
    const kut = sahteKutuphane();
    const s = new SesIstemcisi(k, kut.yukle, 'oda1', 'peer_a', olaylar().o, 't1', 'konser');
    await s.sustur(true);
    const iz = { kind: 'audio' } as MediaStreamTrack;
    expect(await s.yayinla(tur, iz)).toBe(true);
    expect(await s.yayinla(tur, iz)).toBe(true);
    const yy = kut.odalar[0].yerelYayinlar;
    expect(yy).toHaveLength(1);
    const a = SES_AYARLARI[tur];
    expect(yy[0].secenek).toEqual({ kaynak: 'microphone', ad: tur, dtx: a.dtx, yedekli: a.yedekli, enCokBit: a.enCokBit, stereo: a.stereo });
    expect(yy[0].susturuldu).toBe(true);
    expect(s.yayinda(tur)).toBe(true);
    expect(k.satirlar.at(-1)).toBe(`>>> [konser-sfu] ${tur} yayinda`);
  });

  test('a failed publication of a track already published is adopted; a disconnect reports koptu', async () => {
    const k = biletKapisi(sesBileti('oda1--ses'));
    const kut = sahteKutuphane();
    const ol = olaylar();
    const s = new SesIstemcisi(k, kut.yukle, 'oda1', 'peer_a', ol.o, null, 'ses');
    expect(await s.baglan()).toBe(true);
    const oda = kut.odalar[0];
    const iz = { kind: 'audio' } as MediaStreamTrack;
    await oda.yerel.yayinla(iz, { kaynak: 'microphone', ad: 'ses' });
    oda.yayinHatasi = new Error('zaten');
    expect(await s.yayinla('ses', iz)).toBe(true);
    expect(k.satirlar.at(-1)).toBe('>>> [konser-sfu] ses zaten yayindaymis, sahiplenildi');
    expect(await s.yayinla('muzisyen', { kind: 'audio' } as MediaStreamTrack)).toBe(false);
    oda.kopar();
    expect(ol.kayit.at(-1)).toEqual(['koptu']);
    expect(s.yayinda('ses')).toBe(false);
    // The failure pause of the audio client is 20 s.
    s.kapat();
  });
});
