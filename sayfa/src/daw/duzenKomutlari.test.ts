import { describe, expect, it } from 'vitest';
import { duzenKomutu, type DuzenDurumu } from './duzenKomutlari';
import { ilkProje } from './duzenleyici';
import { izEkle } from './izler';
import { klipEkle } from './klipler';
import type { ProjeKlibi } from './model';

const klip = (id: string, izId: string, baslangic: number, uzunluk: number): ProjeKlibi => ({
  id, izId, baslangic, uzunluk, kaynakOfset: 0, kaynakId: 'ses-' + id, kaynakSuresi: uzunluk, ad: id, kazanc: 1,
});
// two tracks, a clip on each; 120 BPM in 4/4 (a bar is 2 s)
const proje = klipEkle(klipEkle(izEkle({ ...ilkProje(), bpm: 120, vurusSayisi: 4 }, { id: 'iz-2', ad: 'Kanal 2' }), klip('a', 'iz-1', 1, 2)), klip('b', 'iz-2', 4, 1));
const durum = (o: Partial<DuzenDurumu> = {}): DuzenDurumu => ({
  proje, seciliKlipler: [], seciliIz: null, konum: 0, dongu: null, donguAcik: false, pano: null, izgara: 4, ...o,
});
let n = 0;
const yeniId = (tur: string) => `${tur}-yeni-${++n}`;

describe('loop and grid', () => {
  it.each([
    ['no loop yet: four bars from the playhead, on', durum({ konum: 3 }), 'dongu.degistir', undefined, { dongu: { bas: 3, son: 11 }, donguAcik: true }, undefined],
    ['a loop: toggles it', durum({ dongu: { bas: 1, son: 2 }, donguAcik: true }), 'dongu.degistir', undefined, { donguAcik: false }, undefined],
    ['loop over the selected clips, playhead to its start', durum({ seciliKlipler: ['a', 'b'] }), 'dongu.klipten', undefined, { dongu: { bas: 1, son: 5 }, donguAcik: true }, 1],
    ['loop from no selection: nothing', durum(), 'dongu.klipten', undefined, {}, undefined],
    ['clearing the loop', durum({ dongu: { bas: 1, son: 2 }, donguAcik: true }), 'dongu.temizle', undefined, { dongu: null, donguAcik: false }, undefined],
    ['grid off', durum({ izgara: 8 }), 'gorunum.izgara', undefined, { izgara: 0 }, undefined],
    ['grid back to the default', durum({ izgara: 0 }), 'gorunum.izgara', undefined, { izgara: 4 }, undefined],
    ['a grid division', durum(), 'gorunum.izgara.16', '16', { izgara: 16 }, undefined],
  ])('%s', (_ad, d, id, arg, degisim, konumaGit) => {
    expect(duzenKomutu(d, id, arg, yeniId)).toEqual({ degisim, ...(konumaGit === undefined ? {} : { konumaGit }) });
  });
});

describe('tracks and clips', () => {
  const izler = (d: DuzenDurumu, id: string) => duzenKomutu(d, id, undefined, yeniId)?.degisim.proje?.izler.map((i) => i.id);
  const klipler = (d: DuzenDurumu, id: string) => duzenKomutu(d, id, undefined, yeniId)?.degisim.proje?.klipler.map((k) => [k.izId, k.baslangic, k.uzunluk]);

  it('a new track is selected and named after the count', () => {
    const r = duzenKomutu(durum(), 'iz.ekle', undefined, yeniId)!;
    const yeni = r.degisim.proje!.izler.at(-1)!;
    expect([yeni.ad, r.degisim.seciliIz]).toEqual(['Kanal 3', yeni.id]);
  });
  it.each([
    ['moving the second track up', durum({ seciliIz: 'iz-2' }), 'iz.yukari', ['iz-2', 'iz-1']],
    ['moving the first track down', durum({ seciliIz: 'iz-1' }), 'iz.asagi', ['iz-2', 'iz-1']],
    ['deleting the selected track', durum({ seciliIz: 'iz-1' }), 'iz.sil', ['iz-2']],
    ['track commands without a selected track', durum(), 'iz.sil', undefined],
  ])('%s', (_ad, d, id, beklenen) => {
    expect(izler(d, id)).toEqual(beklenen);
  });
  it.each([
    ['splitting the selection at the playhead', durum({ seciliKlipler: ['a'], konum: 2 }), 'klip.bol', [['iz-1', 1, 1], ['iz-1', 2, 1], ['iz-2', 4, 1]]],
    ['deleting the selection', durum({ seciliKlipler: ['b'] }), 'klip.sil', [['iz-1', 1, 2]]],
    ['duplicating the selection after itself', durum({ seciliKlipler: ['b'] }), 'klip.cogalt', [['iz-1', 1, 2], ['iz-2', 4, 1], ['iz-2', 5, 1]]],
  ])('%s', (_ad, d, id, beklenen) => {
    expect(klipler(d, id)).toEqual(beklenen);
  });
  it('pasting puts the clipboard at the playhead on the selected track and selects what it pasted', () => {
    const pano = { klipler: [klip('k', 'iz-1', 0, 1)], izSirasi: ['iz-1'] };
    const r = duzenKomutu(durum({ pano, konum: 6, seciliIz: 'iz-2' }), 'duzen.yapistir', undefined, yeniId)!;
    const yeni = r.degisim.proje!.klipler.filter((k) => r.degisim.seciliKlipler!.includes(k.id));
    expect(yeni.map((k) => [k.izId, k.baslangic])).toEqual([['iz-2', 6]]);
    expect(duzenKomutu(durum(), 'duzen.yapistir', undefined, yeniId)).toEqual({ degisim: {} });
  });
  it('leaves other commands to the editor', () => {
    expect(duzenKomutu(durum(), 'calma.baslat', undefined, yeniId)).toBeNull();
  });
});
