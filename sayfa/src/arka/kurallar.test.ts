// The shared table of document cases, also run by quvana-sunucu's kurallar_test: both
// evaluators must give the same answer for every case.
import { describe, expect, test } from 'vitest';
import { belgeOkuyabilir, belgeYazabilir, okuyabilir, sorgulayabilir, yazabilir, type BelgeBaglami, type KuralDosyasi } from './kurallar';
import type { Deger } from './ortak';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import tablo from '../../../quvana-sunucu/tests/belge_kurallari.json';
import {
  acikOda, etkinIzinler, islemYapabilir, kanalUyesi, koleksiyonBelgeleri, odaUyesi, rutbe, sahipTopluluk, sesTasiyici, sohbetUyesi,
  toplulukSahibi, toplulukUyesi, toplulukYoneticisi,
} from './kurallar';
import odaTablosu from '../../../quvana-sunucu/tests/oda_kurallari.json';
import sohbetTablosu from '../../../quvana-sunucu/tests/sohbet_kurallari.json';
import p2pTablosu from '../../../quvana-sunucu/tests/p2p_kurallari.json';
import aramaTablosu from '../../../quvana-sunucu/tests/arama_kurallari.json';
import varlikTablosu from '../../../quvana-sunucu/tests/varlik_kurallari.json';
import panoTablosu from '../../../quvana-sunucu/tests/pano_kurallari.json';

type Belge = Record<string, unknown> | null;
interface Durum {
  ne: string;
  kim: string | null;
  yazilar: [string, Belge][];
  izin: boolean;
  depo?: Record<string, Belge>;
}

test('document rules: the shared cases', () => {
  const durumlar = tablo.durumlar as unknown as Durum[];
  expect(durumlar.length).toBeGreaterThan(40);
  const sonuc = durumlar.map((d) => {
    const depo = new Map<string, Belge>(Object.entries({ ...(tablo.depo as Record<string, Belge>), ...d.depo }));
    const sonra = new Map<string, Belge>();
    const yapilan = d.yazilar.map(([y, yeni]) => {
      const eski = sonra.has(y) ? sonra.get(y)! : (depo.get(y) ?? null);
      sonra.set(y, yeni);
      return { yol: y.split('/'), eski, yeni };
    });
    const b: BelgeBaglami = {
      once: (y) => depo.get(y.join('/')) ?? null,
      toplu: (y) => sonra.get(y.join('/')),
      simdi: tablo.simdi,
      koleksiyon: (k) => koleksiyonBelgeleri(depo, k),
    };
    const k = d.kim === null ? null : { uid: d.kim, dogrulandi: true };
    const izin = yapilan.every((w) => belgeYazabilir(kurallar as KuralDosyasi, k, w.yol, w.eski, w.yeni, b));
    return `${d.ne}: ${izin}`;
  });
  expect(sonuc).toEqual(durumlar.map((d) => `${d.ne}: ${d.izin}`));
  const okumalar = tablo.okumalar as { ne: string; kim: string | null; yol: string; izin: boolean }[];
  expect(okumalar.map((d) => `${d.ne}: ${belgeOkuyabilir(kurallar as KuralDosyasi, d.kim === null ? null : { uid: d.kim, dogrulandi: true }, d.yol.split('/'))}`)).toEqual(
    okumalar.map((d) => `${d.ne}: ${d.izin}`),
  );
  // Reads of stored documents with a reader of the others; a query ("ornek") what its filters hold.
  const depo = tablo.depo as Record<string, Belge>;
  const oku = (y: string[]) => depo[y.join('/')] ?? null;
  const kayitli = tablo.belge_okumalari as { ne: string; kim: string | null; yol: string; izin: boolean; ornek?: Belge }[];
  const kim = (k: string | null) => (k === null ? null : { uid: k, dogrulandi: true });
  const okunur = (d: (typeof kayitli)[number]) =>
    'ornek' in d
      ? sorgulayabilir(kurallar as KuralDosyasi, kim(d.kim), d.yol.split('/'), d.ornek ?? null, oku)
      : belgeOkuyabilir(kurallar as KuralDosyasi, kim(d.kim), d.yol.split('/'), oku(d.yol.split('/')), oku);
  expect(kayitli.map((d) => `${d.ne}: ${okunur(d)}`)).toEqual(kayitli.map((d) => `${d.ne}: ${d.izin}`));
  expect(belgeOkuyabilir(kurallar as KuralDosyasi, null, ['kartlar', 'ali'])).toBe(true);
  expect(belgeOkuyabilir(kurallar as KuralDosyasi, null, ['communities', 't'])).toBe(false);
});

test('room rules: the shared cases', () => {
  const kim = (k: string | null) => (k === null ? null : { uid: k, dogrulandi: true });
  const agac = odaTablosu.agac as unknown as Deger;
  const dosya = kurallar as KuralDosyasi;
  const belgeler = odaTablosu.belgeler as Record<string, Belge>;
  const oku = (y: string[]) => belgeler[y.join('/')] ?? null;
  const okumalar = odaTablosu.okumalar as { ne: string; kim: string | null; yol: string; izin: boolean }[];
  expect(okumalar.map((d) => `${d.ne}: ${okuyabilir(dosya, kim(d.kim), d.yol.split('/'), agac, oku)}`)).toEqual(
    okumalar.map((d) => `${d.ne}: ${d.izin}`),
  );
  const yazmalar = odaTablosu.yazmalar as { ne: string; kim: string | null; yol: string; deger: Deger; izin: boolean }[];
  expect(yazmalar.map((d) => `${d.ne}: ${yazabilir(dosya, kim(d.kim), d.yol.split('/'), agac, d.deger, oku)}`)).toEqual(
    yazmalar.map((d) => `${d.ne}: ${d.izin}`),
  );
});

// Conversation rules, calls with voice invitations (the caller, the callee and the inviter
// are the writing account), presence and ban records.
test.each([
  ['sohbet_kurallari.json', sohbetTablosu],
  ['arama_kurallari.json', aramaTablosu],
  ['varlik_kurallari.json', varlikTablosu],
  ['p2p_kurallari.json', p2pTablosu],
  ['pano_kurallari.json', panoTablosu],
])('shared tree table %s', (_ad, tablo) => {
  const s = tablo as unknown as {
    belgeler: Record<string, Belge>;
    agac: Record<string, unknown>;
    okumalar: { ne: string; kim: string | null; yol: string; izin: boolean }[];
    yazmalar: { ne: string; kim: string | null; yol: string; deger: unknown; izin: boolean }[];
    belge_yazmalari?: { ne: string; kim: string | null; yol: string; eski: Belge; yeni: Belge; izin: boolean }[];
    belge_okumalari?: { ne: string; kim: string | null; yol: string; izin: boolean; ornek?: Belge }[];
  };
  const belgeYazmalari = s.belge_yazmalari ?? [];
  const belgeOkumalari = s.belge_okumalari ?? [];
  const dosya = kurallar as KuralDosyasi;
  const oku = (y: string[]) => s.belgeler[y.join('/')] ?? null;
  const k = (kim: string | null) => (kim === null ? null : { uid: kim, dogrulandi: true });
  const sonuc = (ne: string, izin: boolean) => `${ne}: ${izin}`;
  expect(s.okumalar.map((d) => sonuc(d.ne, okuyabilir(dosya, k(d.kim), d.yol.split('/'), s.agac as never, oku)))).toEqual(
    s.okumalar.map((d) => sonuc(d.ne, d.izin)),
  );
  expect(
    s.yazmalar.map((d) => sonuc(d.ne, yazabilir(dosya, k(d.kim), d.yol.split('/'), s.agac as never, d.deger as never, oku))),
  ).toEqual(s.yazmalar.map((d) => sonuc(d.ne, d.izin)));
  expect(belgeYazmalari.map((d) => sonuc(d.ne, belgeYazabilir(dosya, k(d.kim), d.yol.split('/'), d.eski, d.yeni)))).toEqual(
    belgeYazmalari.map((d) => sonuc(d.ne, d.izin)),
  );
  // A document read sees the stored document; a query ("ornek") what its filters hold.
  const belgeOku = (d: (typeof belgeOkumalari)[number]) =>
    d.ornek !== undefined
      ? sorgulayabilir(dosya, k(d.kim), d.yol.split('/'), d.ornek, oku)
      : belgeOkuyabilir(dosya, k(d.kim), d.yol.split('/'), oku(d.yol.split('/')), oku);
  expect(belgeOkumalari.map((d) => sonuc(d.ne, belgeOku(d)))).toEqual(
    belgeOkumalari.map((d) => sonuc(d.ne, d.izin)),
  );
});

describe('community and conversation helpers at their edges', () => {
  const c = { ownerId: '', admins: ['', 'y'], members: ['', 'm'], roles: [{ id: 'r', position: 2.7, permissions: 1.5, memberIds: ['m'] }, 'bozuk'] };
  test('an empty account id is nobody, even where a record lists an empty id', () => {
    expect([toplulukSahibi(c, ''), toplulukYoneticisi(c, ''), toplulukUyesi(c, ''), rutbe(c, ''), etkinIzinler(c, '')]).toEqual([false, false, false, -1, 0]);
    expect([rutbe(null, 'm'), rutbe(['m'], 'm'), rutbe(c, 'm'), etkinIzinler(c, 'm')]).toEqual([-1, -1, 2, 3]);
    expect([islemYapabilir(c, 'y', ''), islemYapabilir(c, '', 'm'), islemYapabilir(null, 'y', 'm'), islemYapabilir(c, 'y', 'm')]).toEqual([false, false, false, true]);
  });

  test('a role without a numeric position ranks 0; rights that are not whole numbers grant nothing', () => {
    const r = { members: ['m'], roles: [{ id: 'a', position: '5', permissions: '128', memberIds: ['m'] }, { id: 'b', memberIds: ['m'] }] };
    expect([rutbe(r, 'm'), etkinIzinler(r, 'm')]).toEqual([0, 3]);
  });

  test.each([
    ['t-chat', 't'], ['a-b-jam', 'a-b'], ['t-ch-12', 't'], ['-chat', null], ['t-chat-x', null], ['x-t-chat', 'x-t'],
    ['t-ch-', null], ['t-ch-1x', null], ['t-genel', null], ['tchat', null],
  ])('the community an id names: %s', (kanal, sahip) => expect(sahipTopluluk(kanal)).toBe(sahip));

  const belgeler: Record<string, unknown> = {
    'communities/t': { ownerId: 'o', members: ['m'], discoverStatus: 'approved', channels: [{ id: 't-jam', type: 'voice' }, { id: 't-genel', type: 'text' }, { id: 't-ozel', type: 'voice', gorunurluk: { kim: 'yonetici' } }] },
    'communities/': { ownerId: 'o', members: ['m'], channels: [{ id: '-jam', type: 'voice' }] },
    'groups/g1': { memberIds: ['m'] },
    'communities/-k': { ownerId: 'o', members: ['m'], channels: [{ id: '-k-genel', type: 'text' }, { id: '-k-oda', type: 'voice' }] },
    'communities/a': { ownerId: 'o', members: ['m'], channels: [{ id: 'ab-genel', type: 'text' }] },
  };
  const oku = (y: string[]) => (belgeler[y.join('/')] ?? null) as never;
  test('rooms and conversations: empty ids, the empty community, open rooms and direct conversations', () => {
    expect([kanalUyesi(oku, 't-genel', ''), kanalUyesi(oku, '', 'm'), kanalUyesi(oku, 't-genel', 'm')]).toEqual([false, false, true]);
    expect([odaUyesi(oku, 't-jam', ''), odaUyesi(oku, '', 'm'), odaUyesi(oku, 'u-jam', 'x'), odaUyesi(oku, 't-jam', 'x'), odaUyesi(oku, '-jam', 'x')]).toEqual([false, false, true, false, true]);
    expect([acikOda(oku, 't-jam'), acikOda(oku, 't-genel'), acikOda(oku, 't-ozel'), acikOda(oku, '')]).toEqual([true, false, false, false]);
    expect([sesTasiyici(oku, 't-jam', '', 'm'), sesTasiyici(oku, 't-jam', 'o', 'o'), sesTasiyici(oku, 't-jam', 'o', 'm'), sesTasiyici(oku, 't-jam', 'm', 'o')]).toEqual([false, false, true, false]);
    expect([sohbetUyesi(oku, 'a_b', 'a'), sohbetUyesi(oku, 'a_b', 'c'), sohbetUyesi(oku, '_b', ''), sohbetUyesi(oku, 'a_', 'a'), sohbetUyesi(oku, 'a_b_c', 'a'), sohbetUyesi(oku, '', 'a'), sohbetUyesi(oku, 'a_b', '')]).toEqual([true, false, false, false, false, false, false]);
    expect([sohbetUyesi(oku, 'g1', 'm'), sohbetUyesi(oku, 'g1', 'x')]).toEqual([true, false]);
    expect([sohbetUyesi(oku, '_b', 'b'), sohbetUyesi(oku, 'a_', 'a')]).toEqual([false, false]);
  });

  test('a community is found at the dashes of an id (one starting with a dash too), not inside a word', () => {
    expect([kanalUyesi(oku, '-k-genel', 'm'), kanalUyesi(oku, '-k-genel', 'x')]).toEqual([true, false]);
    // a room a community lists under an id that does not name it admits only its members
    expect([odaUyesi(oku, '-k-oda', 'm'), odaUyesi(oku, '-k-oda', 'x')]).toEqual([true, false]);
    // community "a" lists "ab-genel", but "ab" is no dash prefix of it
    expect(kanalUyesi(oku, 'ab-genel', 'm')).toBe(false);
  });

  test('a mover may move a participant without an account', () => {
    expect([sesTasiyici(oku, 't-jam', 'o', ''), sesTasiyici(oku, 't-jam', 'x', '')]).toEqual([true, false]);
  });
});
