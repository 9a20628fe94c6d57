import { describe, expect, it, vi } from 'vitest';
import { ayrilmisSesleriKaydet, indirmeAdi, kabukHatasi, motorIlerlemesi, sunucudaAnaliz, ULASILAMADI, yerelYolMu, type AnalizDurumu } from './analiz';

const MB = 1048576;

describe('local path pieces', () => {
  it.each([
    ['desktop', 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)', true],
    ['desktop', 'Mozilla/5.0 (X11; Linux x86_64)', false],
    ['web', 'Mozilla/5.0 (WINDOWS NT 10.0)', false],
  ] as const)('%s on %s uses the local engines: %s', (ev, ua, yerel) => expect(yerelYolMu(ev, ua)).toBe(yerel));

  it.each([
    ['motor: vokal indirilemedi: 404 ', { sunucuya: true, gosterilen: 'vokal indirilemedi: 404' }],
    ['motor:', { sunucuya: true, gosterilen: 'bilinmeyen hata' }],
    [new Error('iptal edildi'), { sunucuya: false, gosterilen: 'iptal edildi' }],
    [undefined, { sunucuya: false, gosterilen: 'bilinmeyen hata' }],
  ])('shell error %j', (m, b) => expect(kabukHatasi(m)).toEqual(b));

  it.each([
    [{ asama: 'motor', indirilen: 5, toplam: 10, }, 'ayirma', 0.025, 'Ayırma motoru iniyor (ilk kullanım, 25 MB)'],
    [{ asama: 'motor', indirilen: 9 * MB, toplam: 30 * MB }, 'ayirma', 0.015, 'Ayırma motoru iniyor (ilk kullanım, 30 MB)'],
    [{ asama: 'model', indirilen: 50, toplam: 0 }, 'ayirma', 0.05, 'Model iniyor (ilk kullanım, 200 MB)'],
    [{ asama: 'model', indirilen: 20, toplam: 10 }, 'ayirma', 0.3, 'Model iniyor (ilk kullanım, 200 MB)'],
    [{ asama: 'ayir', yuzde: 50 }, 'ayirma', 0.625, 'Vokal ayrılıyor'],
    [{ asama: 'ayir', yuzde: 500 }, 'ayirma', 0.95, 'Vokal ayrılıyor'],
    [{ asama: 'yaz', yuzde: 100 }, 'ayirma', 1, 'Kaydediliyor'],
    [{ asama: 'evre', ad: 'read_audio' }, 'ayirma', 0.3, 'Şarkı okunuyor'],
    [{ asama: 'evre', ad: 'finalize' }, 'ayirma', 0.98, 'Kaydediliyor'],
    [{ asama: 'soz-motor', indirilen: 1, toplam: 2 }, 'dinleme', 0.015, 'Söz motoru iniyor (ilk kullanım, 55 MB)'],
    [{ asama: 'soz-model', indirilen: 1, toplam: 1 }, 'dinleme', 0.25, 'Söz modeli iniyor (ilk kullanım, 550 MB)'],
    [{ asama: 'aygit', gpu: true }, 'dinleme', 0.25, 'Sözler dinleniyor (ekran kartı)'],
    [{ asama: 'aygit' }, 'dinleme', 0.25, 'Sözler dinleniyor (işlemci, biraz sürebilir)'],
    [{ asama: 'dinle', yuzde: 100 }, 'dinleme', 0.97, 'Sözler dinleniyor'],
  ])('event %j', (olay, cubuk, ilerleme, asama) => {
    const m = motorIlerlemesi(olay)!;
    expect(m.cubuk).toBe(cubuk);
    expect(m.ilerleme).toBeCloseTo(ilerleme, 9);
    expect(m.asama).toBe(asama);
  });
  it('ignores other events', () => {
    expect(motorIlerlemesi({ asama: 'baska' })).toBeNull();
    expect(motorIlerlemesi({ asama: 'evre', ad: 'x' })).toBeNull();
  });

  it.each([
    ['Şarkı: A/B?', 'x.mp3', 'Şarkı_ A_B_'],
    ['', 'Dosya<>|adı.flac', 'Dosya_adı'],
    [undefined, undefined, 'sarki'],
  ])('download name of %s / %s', (ad, dosya, b) => expect(indirmeAdi(ad, dosya)).toBe(b));
});

type Cevap = [number, unknown] | 'ag';
function sahteSunucu(cevaplar: Record<string, Cevap[]>) {
  const istekler: string[] = [];
  const getir = vi.fn(async (adres: string | URL | Request, init?: RequestInit) => {
    const yol = String(adres).replace('http://x', '');
    istekler.push(`${init?.method ?? 'GET'} ${yol}`);
    const c = cevaplar[yol]?.shift();
    if (!c || c === 'ag') throw new TypeError('Failed to fetch');
    const [durum, govde] = c;
    return new Response(govde instanceof Blob ? govde : JSON.stringify(govde), { status: durum });
  });
  return { getir: getir as unknown as typeof fetch, istekler };
}

function calistir(cevaplar: Record<string, Cevap[]>, yalnizAyir = false, gecerli = () => true) {
  const s = sahteSunucu(cevaplar);
  const durumlar: AnalizDurumu[] = [];
  const p = sunucudaAnaliz({
    dosya: new Blob(['ses']),
    sozler: 'bir iki',
    vokalAyir: true,
    yalnizAyir,
    gecerli,
    durum: (d) => durumlar.push(d),
    taban: 'http://x',
    basliklar: async () => ({ Authorization: 'Bearer j' }),
    getir: s.getir,
    bekle: async () => {},
  });
  return { p, durumlar, istekler: s.istekler };
}

const SATIRLAR = [{ kelimeler: [{ bas: 1, bit: 2, metin: 'bir', kesin: false }] }];

describe('server path', () => {
  it('posts the form, polls until done and fetches what the status names', async () => {
    const r = calistir({
      '/analiz': [[200, { is: 'ab' }]],
      '/analiz/ab': [
        [200, { durum: 'sirada', sira: 3, asama: 'Sırada' }],
        [200, { durum: 'calisiyor', ilerleme: 0.5, asama: 'Vokal ayrılıyor' }],
        [200, { durum: 'bitti', ilerleme: 1, asama: 'Bitti', muzik: '/analiz/ab/muzik', sonuc: { satirlar: SATIRLAR } }],
      ],
      '/analiz/ab/muzik': [[200, new Blob(['m'])]],
    });
    const s = await r.p;
    expect(s?.tur).toBe('yerlesti');
    expect(s?.tur === 'yerlesti' && s.satirlar[0]!.kelimeler[0]).toEqual({ bas: 1, bit: 2, metin: 'bir', kesin: false });
    expect(r.istekler).toEqual(['POST /analiz', 'GET /analiz/ab', 'GET /analiz/ab', 'GET /analiz/ab', 'GET /analiz/ab/muzik']);
    expect(r.durumlar.map((d) => [d.durum, d.ilerleme, d.asama])).toEqual([
      ['gonderiliyor', 0, 'Gönderiliyor'],
      ['sirada', 0, 'Sırada (3.)'],
      ['calisiyor', 0.5, 'Vokal ayrılıyor'],
      ['bitti', 1, 'Bitti'],
    ]);
  });

  it.each([
    ['a refused start with its detail', { '/analiz': [[413, { detail: 'Dosya çok büyük' }]] }, 'Dosya çok büyük'],
    ['a refused start without one', { '/analiz': [[500, 'x']] }, 'Analiz başlatılamadı.'],
    ['a failed poll', { '/analiz': [[200, { is: 'a' }]], '/analiz/a': [[404, {}]] }, 'Analiz durumu alınamadı.'],
    ['a failed job', { '/analiz': [[200, { is: 'a' }]], '/analiz/a': [[200, { durum: 'hata', hata: 'Ses dosyası okunamadı.' }]] }, 'Ses dosyası okunamadı.'],
    ['a failed job without text', { '/analiz': [[200, { is: 'a' }]], '/analiz/a': [[200, { durum: 'hata' }]] }, 'Analiz yapılamadı.'],
    ['no lines', { '/analiz': [[200, { is: 'a' }]], '/analiz/a': [[200, { durum: 'bitti', sonuc: { satirlar: [] } }]] }, 'Sözler yerleştirilemedi.'],
    ['the network', { '/analiz': ['ag'] }, ULASILAMADI],
  ] as [string, Record<string, Cevap[]>, string][])('%s', async (_ad, cevaplar, metin) => {
    await expect(calistir(cevaplar).p).rejects.toThrow(metin);
  });

  it('separation only: both stems, or an error when both are missing', async () => {
    const bitti = { durum: 'bitti', vokal: '/v', muzik: '/m' };
    const iyi = await calistir(
      { '/analiz': [[200, { is: 'a' }]], '/analiz/a': [[200, bitti]], '/analiz/a/vokal': [[200, new Blob(['v'])]], '/analiz/a/muzik': [[500, {}]] },
      true,
    ).p;
    expect(iyi?.tur === 'ayrildi' && [Boolean(iyi.vokal), iyi.muzik]).toEqual([true, null]);
    await expect(calistir({ '/analiz': [[200, { is: 'a' }]], '/analiz/a': [[200, { durum: 'bitti' }]] }, true).p).rejects.toThrow(
      'Ayrılmış sesler alınamadı.',
    );
  });

  it('a stale run stops without touching anything', async () => {
    let gecerli = true;
    const r = calistir({ '/analiz': [[200, { is: 'a' }]], '/analiz/a': [[200, { durum: 'calisiyor' }]] }, false, () => gecerli);
    gecerli = false;
    expect(await r.p).toBeNull();
    expect(r.durumlar).toHaveLength(1);
  });
});

it('saves the vocal, then the accompaniment after 400 ms', async () => {
  const olanlar: string[] = [];
  await ayrilmisSesleriKaydet('Şarkı', new Blob(['v']), new Blob(['m']), (_b, ad) => olanlar.push(ad), async (ms) => {
    olanlar.push(`bekle ${ms}`);
  });
  expect(olanlar).toEqual(['Şarkı (vokal).mp3', 'bekle 400', 'Şarkı (vokalsiz).mp3']);
});
