import { describe, expect, test } from 'vitest';
import { bellekDeposu } from '../ortak/depo';
import {
  ciftKaydi,
  dogrudanKalsin,
  hesabinKaynagi,
  konserPlani,
  konserSesSinifi,
  yenidenPlanZamani,
  zincirAdaylari,
  zincirAyariOku,
  zincirAyariYaz,
  zincirliKaynaklar,
  type CiftKaydi,
  type PlanGirdisi,
  type ZincirKatilimcisi,
} from './konserPlani';

const T = 100_000;
const kayit = (roller: string[], o: Partial<CiftKaydi> = {}): CiftKaydi => ({
  roller,
  sfu: false,
  yayin: false,
  katilma: T - 60_000,
  ...o,
});
const dinleyici = (o: Partial<CiftKaydi> = {}) => kayit(['dinleyici'], o);
const muzisyen = (o: Partial<CiftKaydi> = {}) => kayit(['muzisyen'], o);
const isikci = (o: Partial<CiftKaydi> = {}) => kayit(['isikci'], o);

test('role classes', () => {
  expect([
    konserSesSinifi(['muzisyen', 'isikci']),
    konserSesSinifi(['juri', 'isikci']),
    konserSesSinifi(['sesci']),
    konserSesSinifi([]),
  ]).toEqual(['gonderen', 'dinleyen', 'sfu', 'sfu']);
});

describe('pair rule', () => {
  test.each([
    ['inactive stage keeps everyone', false, dinleyici({ sfu: true }), dinleyici({ sfu: true }), true],
    ['two server listeners who joined 5 s ago', true, dinleyici({ sfu: true, katilma: T - 5_000 }), dinleyici({ sfu: true, katilma: T - 5_000 }), false],
    ['a 5 s newcomer and a 20 s listener not on the server', true, dinleyici({ katilma: T - 5_000 }), dinleyici({ katilma: T - 20_000 }), true],
    ['two newcomers', true, dinleyici({ katilma: T - 5_000 }), dinleyici({ katilma: T - 1_000 }), false],
    ['a newcomer and a server listener', true, dinleyici({ katilma: T - 5_000 }), dinleyici({ sfu: true }), false],
    ['a record without a join time is no newcomer', true, dinleyici({ katilma: null }), dinleyici({ sfu: true }), true],
    ['a sender not publishing and a server listener', true, muzisyen(), dinleyici({ sfu: true }), true],
    ['a publishing sender and a server listener', true, muzisyen({ yayin: true }), dinleyici({ sfu: true }), false],
    ['listener first, publishing sender second', true, dinleyici({ sfu: true }), muzisyen({ yayin: true }), false],
    ['a publishing sender and a newcomer listener', true, muzisyen({ yayin: true }), dinleyici({ katilma: T - 5_000 }), false],
    ['a publishing sender and a listener 12 s in, still off the server', true, muzisyen({ yayin: true }), dinleyici({ katilma: T - 12_000 }), true],
    ['a publishing sender and a light operator on the server', true, muzisyen({ yayin: true }), isikci({ sfu: true }), true],
    ['two publishing senders', true, muzisyen({ yayin: true, sfu: true }), muzisyen({ yayin: true, sfu: true }), true],
  ])('%s', (_, aktif, a, b, beklenen) => {
    expect(dogrudanKalsin(aktif, a, b, T)).toBe(beklenen);
  });
});

test('pair record from a participant record and the re-plan moment', () => {
  const roller = (h: string | null) => (h === 'hesap-m' ? ['muzisyen'] : ['dinleyici']);
  expect(ciftKaydi({ accountId: 'hesap-m', konserSfu: 1, konserYayin: 1, timestamp: 5 }, roller)).toEqual({
    roller: ['muzisyen'],
    sfu: true,
    yayin: true,
    katilma: 5,
  });
  expect(ciftKaydi({ konserSfu: true, timestamp: '5' }, roller)).toEqual({
    roller: ['dinleyici'],
    sfu: false,
    yayin: false,
    katilma: null,
  });
  expect(yenidenPlanZamani([dinleyici({ katilma: T - 5_000 }), dinleyici({ katilma: T - 2_000 }), dinleyici()], T)).toBe(
    T - 5_000 + 12_050,
  );
  expect(yenidenPlanZamani([dinleyici({ sfu: true, katilma: T })], T)).toBeNull();
});

describe('plan', () => {
  const girdi = (o: Partial<PlanGirdisi> = {}): PlanGirdisi => ({
    sahne: { aktif: true, roller: () => ['dinleyici'], konusabilirim: true },
    kendi: dinleyici({ sfu: true }),
    muzisyenGonderebilir: true,
    yakinlar: null,
    bagli: true,
    ustumdeSoyleyenVar: false,
    muzisyenYayiniCanli: false,
    salonVar: false,
    salonCanli: false,
    esler: [],
    simdi: T,
    ...o,
  });

  test('inactive stage: no server, no flags, every accepted peer direct', () => {
    const p = konserPlani(
      girdi({
        sahne: { aktif: false, roller: () => ['dinleyici'], konusabilirim: true },
        esler: [
          { id: 'a', cift: dinleyici({ sfu: true }), kabul: true },
          { id: 'x', cift: dinleyici(), kabul: false },
        ],
      }),
    );
    expect(p).toMatchObject({
      baglan: false,
      yayinla: { muzisyen: false, yakin: false },
      bayraklar: { konserSfu: null, konserYayin: null },
      dogrudan: ['a'],
      dusen: [],
      yenidenPlan: null,
    });
  });

  test('a listener: hall mix first, musicians only without a live hall, nearby talk', () => {
    const esler = [
      { id: 'm', cift: muzisyen({ yayin: true }), kabul: true },
      { id: 'y', cift: dinleyici({ sfu: true }), kabul: true },
      { id: 'u', cift: dinleyici({ katilma: T - 3_000 }), kabul: true },
    ];
    const p = konserPlani(girdi({ salonVar: true, yakinlar: new Set(['y']), esler }));
    expect(p.abonelikler).toEqual([
      { kimlik: 'karistirici', tur: 'salon' },
      { kimlik: 'm', tur: 'muzisyen' },
      { kimlik: 'y', tur: 'yakin' },
    ]);
    expect(p).toMatchObject({ dusen: ['m', 'y', 'u'], yayinla: { muzisyen: false, yakin: true }, yenidenPlan: T + 9_050 });
    expect(konserPlani(girdi({ salonVar: true, salonCanli: true, esler })).abonelikler).toEqual([
      { kimlik: 'karistirici', tur: 'salon' },
    ]);
    // The sound engineer hears the musicians, not the hall.
    expect(konserPlani(girdi({ kendi: kayit(['sesci'], { sfu: true }), salonVar: true })).abonelikler).toEqual([]);
  });

  test.each([
    ['publishes when connected and allowed', {}, true, 1],
    ['not while the mixer keeps the user off', { muzisyenGonderebilir: false }, false, null],
    ['sung over: withdraws but still marks the stream', { ustumdeSoyleyenVar: true }, false, 1],
    ['not yet connected', { bagli: false }, false, null],
  ] as const)('a musician %s', (_, o, muzisyenYayini, konserYayin) => {
    const p = konserPlani(girdi({ kendi: muzisyen(), muzisyenYayiniCanli: muzisyenYayini, ...o }));
    expect(p.muzisyenOlarak).toBe(true);
    expect(p.yayinla).toEqual({ muzisyen: muzisyenYayini, yakin: false });
    expect(p.bayraklar.konserYayin).toBe(konserYayin);
  });
});

describe('sing-over chain', () => {
  const k = (id: string, o: Partial<ZincirKatilimcisi> = {}): ZincirKatilimcisi => ({
    id,
    accountId: null,
    dinleyici: false,
    isMuted: false,
    zincir: null,
    ...o,
  });
  const kisiler = [
    k('p1', { accountId: 'h1', dinleyici: true }),
    k('p2', { accountId: 'h1' }),
    k('p3', { zincir: 'p2' }),
    k('p4', { zincir: 'p2', isMuted: true }),
    k('p5', { zincir: '' }),
    k('p6', { zincir: 'p3' }),
  ];

  test('source, candidates and chained sources', () => {
    expect([hesabinKaynagi(kisiler, 'h1'), hesabinKaynagi(kisiler, 'p3'), hesabinKaynagi(kisiler, null)]).toEqual([
      'p2',
      'p3',
      null,
    ]);
    expect(zincirAdaylari(kisiler, 'p2').map((x) => x.id)).toEqual(['p2', 'p5', 'p6']);
    expect(zincirAdaylari(kisiler).map((x) => x.id)).toEqual(['p2', 'p3', 'p4', 'p5', 'p6']);
    expect(zincirliKaynaklar(kisiler, () => true)).toEqual(new Set(['p2', 'p3']));
    expect(zincirliKaynaklar(kisiler, (x) => x.id !== 'p6')).toEqual(new Set(['p2']));
  });

  test.each([
    ['{"seviye":5,"senkron":-250.4}', { seviye: 2, senkron: -100 }],
    ['{"seviye":0.5,"senkron":12.6}', { seviye: 0.5, senkron: 13 }],
    ['{"seviye":"x","senkron":null}', { seviye: 1, senkron: 0 }],
    ['{bozuk', { seviye: 1, senkron: 0 }],
    [null, { seviye: 1, senkron: 0 }],
  ])('stored settings %s', (deger, beklenen) => {
    expect(zincirAyariOku(bellekDeposu(deger === null ? {} : { quvana_zincir_ayar: deger }))).toEqual(beklenen);
  });

  test('written settings read back', () => {
    const depo = bellekDeposu();
    zincirAyariYaz({ seviye: 1.5, senkron: -20 }, depo);
    expect(zincirAyariOku(depo)).toEqual({ seviye: 1.5, senkron: -20 });
  });
});
