import { expect, test } from 'vitest';
import {
  girisEtiketi,
  girisListesi,
  girisSec,
  hamCift,
  izGirisi,
  izlemeCevabiCoz,
  izlemeCihazi,
  izlemeCiftleri,
  motorGirisAdi,
  izlemeYolAciklamasi,
  kendiGirisiCoz,
  yonCoz,
  type GirisOrtami,
} from './kayitGirisleri';

const ortam = (o: Partial<GirisOrtami> = {}): GirisOrtami => ({
  kendiAkisVar: true,
  yol: 'tarayici',
  mikrofonAdi: 'USB Mik',
  kaynaklar: [
    { id: 'yerel', ad: 'Kendi sesim' },
    { id: 'uzak', ad: 'Odadaki herkes' },
    { id: 'kisi:1', ad: 'Ayşe' },
  ],
  ...o,
});

const satir = (o: GirisOrtami) => girisListesi(o).map((g) => [g.id, g.ad, g.grup, g.mono, g.izlenebilir].join(' '));

test.each([
  ['tarayici', 'USB Mik'],
  ['connect', 'Connect Karışımı'],
  ['asio', 'ASIO Girişi (Cihazlar)'],
  ['wasapi', 'Sistem Sesi Girişi'],
] as const)('on the %s path the own input is named %s', (yol, ad) => {
  expect(girisListesi(ortam({ yol }))[0].ad).toBe(ad);
});

test.each(['', 'Ses Motoru'])('a microphone named %j shows as Mikrofon', (mikrofonAdi) => {
  expect(girisListesi(ortam({ mikrofonAdi }))[0].ad).toBe('Mikrofon');
});

test('companion strips: only routed ones with 2N ≤ 16, named or "Track N", mono by their channels; then the room', () => {
  const o = ortam({
    yol: 'connect',
    seritler: [
      { id: 's1', ad: ' Gitar ', quvana: true, kanalSayisi: 1 },
      { id: 's2', quvana: false },
      { id: 's3', quvana: true },
      { id: 's9', quvana: true },
      { id: 'x1', quvana: true },
    ],
  });
  expect(satir(o)).toEqual([
    'yerel Connect Karışımı kendi false true',
    'yerel:connect:s1 Gitar kendi true true',
    'yerel:connect:s3 Track 3 kendi false true',
    'uzak Odadaki herkes oda false false',
    'kisi:1 Ayşe oda false false',
  ]);
});

test('multi-input channels on the ASIO path only with the setting on, at most 16', () => {
  const cokluGirisler = Array.from({ length: 18 }, (_, i) => ({ ad: 'Giriş', kanal: i }));
  expect(girisListesi(ortam({ yol: 'asio', cokluGirisler })).length).toBe(3);
  const l = girisListesi(ortam({ yol: 'asio', cokluKanal: true, cokluGirisler, kendiAkisVar: false }));
  expect(l.filter((g) => g.grup === 'kendi').length).toBe(16);
  expect(l[0]).toEqual({ id: 'yerel:giris:0', ad: 'Giriş (Giriş 1)', grup: 'kendi', mono: true, izlenebilir: false });
});

test.each([
  ['yerel', { tur: 'karisim' }],
  ['yerel:connect:s3', { tur: 'serit', n: 3 }],
  ['yerel:connect:s9', { tur: 'karisim' }],
  ['yerel:giris:15', { tur: 'coklu', n: 15 }],
  ['yerel:giris:16', { tur: 'karisim' }],
  ['yerel:baska', { tur: 'karisim' }],
  ['uzak', null],
])('own input id %s', (id, beklenen) => expect(kendiGirisiCoz(id)).toEqual(beklenen));

test.each([
  ['yerel:connect:s3', 'stereo', false, [4, 5]],
  ['yerel:connect:s3', 'sol', false, [4, 4]],
  ['yerel:connect:s3', 'sag', false, [5, 5]],
  ['yerel:connect:s3', 'sag', true, [4, 4]],
  ['yerel:giris:7', 'stereo', true, [7, 7]],
  ['yerel', 'stereo', false, null],
  ['uzak', 'sol', false, null],
] as const)('%s %s (mono %s) records raw channels %j', (kaynakId, yon, mono, cift) => {
  expect(hamCift({ kaynakId, yon }, mono)).toEqual(cift);
});

test('directions and defaults: unknown reads stereo, a mono choice resets it, unset is the first input', () => {
  expect([yonCoz('sag'), yonCoz('ust'), yonCoz(undefined)]).toEqual(['sag', 'stereo', 'stereo']);
  const l = girisListesi(ortam({ yol: 'connect', seritler: [{ id: 's1', quvana: true, kanalSayisi: 1 }] }));
  expect(girisSec(l[1], 'sol')).toEqual({ kaynakId: 'yerel:connect:s1', yon: 'stereo' });
  expect(girisSec(l[0], 'sol')).toEqual({ kaynakId: 'yerel', yon: 'sol' });
  expect(izGirisi(undefined, l)).toEqual({ kaynakId: 'yerel', yon: 'stereo' });
  expect(izGirisi({ kaynakId: 'uzak', yon: 'x' as never }, l)).toEqual({ kaynakId: 'uzak', yon: 'stereo' });
});

test('monitoring pairs are sorted by track and leave out multi-input and room sources', () => {
  expect(
    izlemeCiftleri([
      { izId: 'iz3', giris: { kaynakId: 'yerel:connect:s2', yon: 'stereo' } },
      { izId: 'iz1', giris: { kaynakId: 'yerel', yon: 'sag' } },
      { izId: 'iz2', giris: { kaynakId: 'yerel:giris:1', yon: 'stereo' } },
      { izId: 'iz0', giris: { kaynakId: 'uzak', yon: 'stereo' } },
      { izId: 'iz4', giris: { kaynakId: 'yerel:connect:s1', yon: 'stereo' }, mono: true },
    ]),
  ).toEqual([
    ['iz1', 'sag'],
    ['iz3', 'k:4:5'],
    ['iz4', 'k:2:2'],
  ]);
  expect(izlemeCiftleri([])).toEqual([]);
});

test.each([
  ['asio|256|44100', { yol: 'asio', ad: '256', hiz: 44100 }],
  ['motor|Focusrite|', { yol: 'motor', ad: 'Focusrite', hiz: null }],
  ['baska|x|-3', { yol: null, ad: 'x', hiz: null }],
  [null, { yol: null, ad: '', hiz: null }],
])('monitoring answer %j', (metin, beklenen) => expect(izlemeCevabiCoz(metin)).toEqual(beklenen));

test('route descriptions', () => {
  expect(izlemeYolAciklamasi({ yol: 'motor', ad: '', hiz: null }, false)).toBe(" Ses motorunun girişinden; Cihazlar'da seçili yol kullanılıyor.");
  expect(izlemeYolAciklamasi({ yol: 'wasapi', ad: '', hiz: null }, false)).toBe(' Windows ses yolundan (varsayılan mikrofon); bu yol gecikmeli.');
});

test('the picker label names the source and direction, mono inputs as Mono, a vanished one as Kaynak Yok', () => {
  const liste = girisListesi({ kendiAkisVar: true, yol: 'connect', mikrofonAdi: '', seritler: [{ id: 's2', ad: 'Bas', quvana: true, kanalSayisi: 1 }], kaynaklar: [] });
  expect(girisEtiketi({ kaynakId: 'yerel', yon: 'sag' }, liste)).toBe('Connect Karışımı · Sağ');
  expect(girisEtiketi({ kaynakId: 'yerel:connect:s2', yon: 'stereo' }, liste)).toBe('Bas · Mono');
  expect(girisEtiketi({ kaynakId: 'uzak:7', yon: 'stereo' }, liste)).toBe('Kaynak Yok · Stereo');
});

test.each([
  ['tarayici', 'USB Mikrofon', 'USB Mikrofon'],
  ['tarayici', 'Ses Motoru', ''],
  ['connect', 'USB Mikrofon', ''],
] as const)('monitoring device on the %s path with the microphone %s', (yol, ad, beklenen) => expect(izlemeCihazi(yol, ad)).toBe(beklenen));

test.each([
  ['hw:1', 'USB Kart'],
  ['', 'Varsayılan'],
  ['cikarilan', ''],
])('engine input %j on the system path is named %j', (kayitli, ad) =>
  expect(
    motorGirisAdi(
      [
        { id: 'default', name: 'Varsayılan', is_input: true },
        { id: 'hw:1', name: 'USB Kart', is_input: true },
        { id: 'hw:2', name: 'HDMI', is_input: false },
      ],
      kayitli,
    ),
  ).toBe(ad),
);
