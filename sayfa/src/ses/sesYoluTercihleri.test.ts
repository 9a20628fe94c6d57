import { expect, test } from 'vitest';
import { bellekDeposu, type AyarDeposu } from '../ortak/depo';
import {
  connectCihaziMi,
  connectDurumMetni,
  dinlemeBayraklari,
  dinlemeDegisiklikleri,
  dinlemeOku,
  dusukGecikmeOku,
  dusukGecikmeYaz,
  dusukGecikmeYolu,
  seritKarisimi,
  seritKarisimiOku,
  seritleriMotoraCevir,
  varsayilanYol,
  yolCihazi,
  yolCihaziYaz,
  yolMotorAyari,
  yolSec,
  type SesYolu,
} from './sesYoluTercihleri';

test.each<[string, string | null, SesYolu]>([
  ['standard', 'asio', 'tarayici'],
  ['engine', 'connect', 'connect'],
  ['engine', 'asio', 'asio'],
  ['engine', 'wasapi_exclusive', 'wasapi'],
  ['engine', null, 'wasapi'],
])('mode %s with driver %s is the %s path', (kip, surucu, yol) => expect(yolSec(kip, surucu)).toBe(yol));

test('each path’s engine settings lead back to the path', () => {
  for (const yol of ['tarayici', 'wasapi', 'asio', 'connect'] as SesYolu[]) {
    const a = yolMotorAyari(yol);
    expect(yolSec(a.kip, a.surucu)).toBe(yol);
  }
  expect(yolMotorAyari('wasapi')).toEqual({ kip: 'engine', surucu: 'wasapi_shared' });
  expect([varsayilanYol({ kulaklik: true }), varsayilanYol({ kulaklik: true, bluetooth: true }), varsayilanYol({})]).toEqual([
    'wasapi',
    'tarayici',
    'tarayici',
  ]);
});

test('device ids per path and direction; an empty id removes the key; unreadable storage reads ""', () => {
  const d = bellekDeposu();
  yolCihaziYaz(d, 'asio', 'giris', 'mik-1');
  yolCihaziYaz(d, 'connect', 'cikis', 'c-2');
  yolCihaziYaz(d, 'tarayici', 'cikis', 'sis-3');
  expect([d.oku('quvana_audio_input_id'), d.oku('quvana_connect_output_id'), d.oku('quvana_wasapi_output_id')]).toEqual([
    'mik-1',
    'c-2',
    'sis-3',
  ]);
  expect(yolCihazi(d, 'wasapi', 'cikis')).toBe('sis-3');
  yolCihaziYaz(d, 'asio', 'giris', '');
  expect(d.oku('quvana_audio_input_id')).toBeNull();
  const bozuk: AyarDeposu = {
    oku: () => {
      throw new Error('erisim yok');
    },
    yaz: () => undefined,
  };
  expect([yolCihazi(bozuk, 'asio', 'giris'), dusukGecikmeOku(bozuk)]).toEqual(['', null]);
});

test.each<[string | null, boolean | null]>([[null, null], ['1', true], ['0', false], ['evet', false]])(
  'low latency stored as %s reads %s',
  (v, b) => expect(dusukGecikmeOku(bellekDeposu(v === null ? {} : { quvana_dusuk_gecikme: v }))).toBe(b),
);

test('low latency is written as 1/0 and implies the system path', () => {
  const d = bellekDeposu();
  dusukGecikmeYaz(d, true);
  expect(d.oku('quvana_dusuk_gecikme')).toBe('1');
  expect([dusukGecikmeYolu(true), dusukGecikmeYolu(false)]).toEqual(['wasapi', 'tarayici']);
});

test.each<[string, Record<string, unknown>]>([
  ['{"s3": {"kazanc": 5}, "x1": {"kazanc": 1}, "s123": {}}', { s3: { kazanc: 2, denge: 0 } }],
  ['{"s1": {"kazanc": -1, "denge": -4}, "s12": {"denge": 0.5}, "s2": 7}', { s1: { kazanc: 0, denge: -1 }, s12: { kazanc: 1, denge: 0.5 } }],
  ['[1,2]', {}],
  ['{bozuk', {}],
])('strip mix %s', (metin, beklenen) => expect(seritKarisimiOku(bellekDeposu({ quvana_connect_karisim: metin }))).toEqual(beklenen));

test('an absent strip reads unity; the engine gets id, gain and pan', () => {
  const k = seritKarisimiOku(bellekDeposu({ quvana_connect_karisim: '{"s3": {"kazanc": 1.5, "denge": -0.5}}' }));
  expect(seritKarisimi(k, 's9')).toEqual({ kazanc: 1, denge: 0 });
  expect(seritleriMotoraCevir(k)).toEqual([{ kimlik: 's3', gain: 1.5, pan: -0.5 }]);
});

test.each<[string, Parameters<typeof connectDurumMetni>[0], string, boolean]>([
  ['no engine', null, 'Ses motoruna ulaşılamadı.', false],
  ['connected, two strips', { asama: 'bagli', sunucu: 'Stüdyo', seritler: [{ kimlik: 's1', quvana: true }, { kimlik: 's2', quvana: true }, { kimlik: 's3' }] }, "Stüdyo bağlı · 2 kanal Quvana'ya gidiyor", true],
  ['connected, none', { asama: 'bagli' }, 'Quvana Connect bağlı · henüz hiçbir kanal Quvana’ya gönderilmiyor', true],
  ['connecting', { asama: 'baglaniyor' }, 'Quvana Connect’e bağlanılıyor…', false],
  ['mismatch', { asama: 'uyumsuz' }, 'Quvana Connect ile sürümler uyuşmuyor; ikisini de güncelle.', false],
  ['busy with its error', { asama: 'mesgul', hata: 'Meşgul.' }, 'Meşgul.', false],
  ['installed, waiting', { asama: 'yok', kurulu: true }, 'Quvana Connect bekleniyor: Connect’i açınca kendiliğinden bağlanır. Ayarların silinmez.', false],
  ['not installed', { asama: 'yok' }, 'Quvana Connect bu bilgisayarda bulunamadı. Kurup açınca kendiliğinden bağlanır.', false],
])('companion status: %s', (_ad, d, metin, iyi) => expect(connectDurumMetni(d)).toEqual({ metin, iyi }));

test('listening output: choice, flags and the strip changes it needs', () => {
  expect([dinlemeOku(bellekDeposu({ quvana_connect_dinleme: 'ikisi' })), dinlemeOku(bellekDeposu({ quvana_connect_dinleme: 'B1' }))]).toEqual(['ikisi', 'A1']);
  expect([dinlemeBayraklari('A1'), dinlemeBayraklari('A2'), dinlemeBayraklari('ikisi')]).toEqual([
    { a1: true, a2: false },
    { a1: false, a2: true },
    { a1: true, a2: true },
  ]);
  const seritler = [
    { kimlik: 's1', quvana: true, a1: true, a2: true },
    { kimlik: 's2', quvana: true, a1: false, a2: false },
    { kimlik: 's3', quvana: false },
  ];
  expect(dinlemeDegisiklikleri(seritler, 'A1', true)).toEqual([
    { serit: 's1', alanlar: { a2: false } },
    { serit: 's2', alanlar: { a1: true } },
  ]);
  expect(dinlemeDegisiklikleri(seritler, 'A1', false)).toEqual([{ serit: 's1', alanlar: { a1: false, a2: false } }]);
  expect([connectCihaziMi('Hoparlör (QUVANA Connect Virtual)'), connectCihaziMi('Hoparlör')]).toEqual([true, false]);
});
