import { afterEach, describe, expect, test, vi } from 'vitest';
import { klip } from './deneme';
import type { Bildirim, Proje } from './model';
import { dosyaOku, dosyaOlustur } from './projeDosyasi';
import { editorKaydetmeOrtami, projeyiAc, projeyiKaydet, projeyiSabitle } from './projeIslemleri';
import { EklentiOrnekleri } from './kabukDaw';

const PROJE: Proje = {
  ad: 'Yeni  proje: demo',
  bpm: 120,
  vurusSayisi: 4,
  izler: [{ id: 'a', ad: 'İz 1', kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524', eklentiler: [{ id: 'e1', uid: 'u', ad: 'E', yol: '/e', durum: 'eski' }] }],
  klipler: [klip('k', { izId: 'a', kaynakId: 's1' })],
};
const HAM: Record<string, Uint8Array> = { s1: new Uint8Array([5, 6, 7]) };

afterEach(() => vi.restoreAllMocks());

function ortam<T extends object>(alanlar: T = {} as T) {
  const bildirimler: Bildirim[] = [];
  const indirilen: [string, Uint8Array][] = [];
  return {
    bildirimler,
    indirilen,
    o: { hamVeri: (id: string) => HAM[id], bildir: (b: Bildirim) => void bildirimler.push(b), indir: (v: Uint8Array, ad: string) => void indirilen.push([ad, v]), yukle: vi.fn(), ...alanlar },
  };
}

describe('saving', () => {
  test('live plug-in states go into the file; the toast names the file', async () => {
    const x = ortam({ canliDurumlar: async () => (id: string) => (id === 'e1' ? 'yeni' : undefined), ek: { olusturanId: 'u1' } });
    const sonuc = await projeyiKaydet(PROJE, x.o);
    expect(sonuc?.ad).toBe('Yeni-proje-demo.quvana');
    expect(x.indirilen.map(([ad]) => ad)).toEqual(['Yeni-proje-demo.quvana']);
    const { kunye } = dosyaOku(x.indirilen[0][1]);
    expect(kunye.proje.izler[0].eklentiler![0].durum).toBe('yeni');
    expect(kunye.olusturanId).toBe('u1');
    expect(x.bildirimler).toEqual([{ tur: 'basari', metin: 'Yeni-proje-demo.quvana indirildi.' }]);
  });

  test.each<[string, object, string]>([
    ['a missing source', { hamVeri: () => undefined }, 'Bazı seslerin verisi bulunamadı; dosya eksik olurdu.'],
    ['any other failure', { canliDurumlar: () => Promise.reject(new Error('x')) }, 'Proje dosyası oluşturulamadı.'],
  ])('%s writes nothing', async (_, alanlar, mesaj) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const x = ortam(alanlar);
    expect(await projeyiKaydet(PROJE, x.o)).toBeNull();
    expect(x.indirilen).toEqual([]);
    expect(x.bildirimler).toEqual([{ tur: 'hata', metin: mesaj }]);
  });
});

describe("the editor's save", () => {
  // a plug-in whose window changed its state after the last poll: the shell now answers 'yeni'
  async function acikEklenti() {
    const cagrilar: string[] = [];
    const o = new EklentiOrnekleri(async (k) => {
      cagrilar.push(k);
      return k === 'vst3_ornek_durumu' ? (cagrilar.filter((x) => x === k).length > 1 ? 'yeni' : 'eski') : {};
    });
    await o.ac({ id: 'e1' }, '/e', 48000, 'eski');
    return o;
  }

  test('asks the open plug-ins for their states before writing', async () => {
    const x = ortam();
    await projeyiKaydet(PROJE, { ...editorKaydetmeOrtami({ ...x.o, eklentiler: await acikEklenti() }), indir: x.o.indir });
    expect(dosyaOku(x.indirilen[0][1]).kunye.proje.izler[0].eklentiler![0].durum).toBe('yeni');
  });

  test.each<[string, Partial<Parameters<typeof editorKaydetmeOrtami>[0]>, object]>([
    ['all known', { kullaniciId: 'u1', toplulukId: 't1', oturum: { id: 'o1', aktif: true } }, { olusturanId: 'u1', toplulukId: 't1', oturumId: 'o1' }],
    ['home and an ended session', { kullaniciId: 'u1', toplulukId: 'home', oturum: { id: 'o1', aktif: false } }, { olusturanId: 'u1' }],
    ['nothing known', {}, {}],
  ])('header ids: %s', async (_, alanlar, beklenen) => {
    const x = ortam();
    await projeyiKaydet(PROJE, { ...editorKaydetmeOrtami({ ...x.o, eklentiler: null, ...alanlar }), indir: x.o.indir });
    const { kunye } = dosyaOku(x.indirilen[0][1]);
    expect({ olusturanId: kunye.olusturanId, toplulukId: kunye.toplulukId, oturumId: kunye.oturumId }).toEqual({ olusturanId: undefined, toplulukId: undefined, oturumId: undefined, ...beklenen });
  });
});

describe('pinning to a channel', () => {
  test('without a pin callback the file is only downloaded', async () => {
    const x = ortam({ yukle: vi.fn() });
    await projeyiSabitle(PROJE, x.o);
    expect(x.indirilen).toHaveLength(1);
    expect(x.bildirimler[1]).toEqual({ tur: 'uyari', metin: 'Bu ekranda kanala sabitleme yok; dosya yalnızca indirildi.' });
  });

  test('above 25 MiB the upload is refused, the download stays', async () => {
    const yukle = vi.fn();
    const x = ortam({ yukle, sabitle: vi.fn(), hamVeri: () => new Uint8Array(26 * 1024 * 1024) });
    await projeyiSabitle(PROJE, x.o);
    expect(yukle).not.toHaveBeenCalled();
    expect(x.bildirimler[1]).toEqual({ tur: 'hata', metin: 'Proje çok büyük: 26.0 MB, sınır 25.0 MB. Dosya yine de indirildi.' });
  });

  test('the upload is typed, its address goes to the callback; a failed upload is told', async () => {
    const sabitle = vi.fn();
    const yukle = vi.fn(async (b: Blob) => `http://127.0.0.1/dosya/${b.type}`);
    const x = ortam({ yukle, sabitle });
    await projeyiSabitle(PROJE, x.o);
    expect(sabitle).toHaveBeenCalledWith('http://127.0.0.1/dosya/application/x-quvana', 'Yeni-proje-demo.quvana');
    expect(x.bildirimler[1]).toEqual({ tur: 'basari', metin: 'Proje kanala sabitlendi.' });
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const y = ortam({ yukle: () => Promise.reject(new Error('ağ yok')), sabitle });
    await projeyiSabitle(PROJE, y.o);
    expect(y.bildirimler[1]).toEqual({ tur: 'hata', metin: 'Kanala yüklenemedi (ağ yok). Dosya indirildi.' });
  });
});

describe('opening', () => {
  const dosya = (p: Proje = PROJE) => dosyaOlustur(p, [{ kaynakId: 's1', ad: 'k', bicim: 'audio/*', veri: HAM.s1 }]);
  const motor = (cozer = true) => ({ sesYukle: vi.fn(async () => cozer), zirveAl: vi.fn() });

  test('sources go to the engine, peaks are made, the name is told', async () => {
    const m = motor();
    const bildirimler: Bildirim[] = [];
    expect(await projeyiAc(dosya(), m, (b) => bildirimler.push(b))).toEqual(PROJE);
    expect(m.sesYukle).toHaveBeenCalledWith('s1', HAM.s1);
    expect(m.zirveAl).toHaveBeenCalledWith('s1');
    expect(bildirimler).toEqual([{ tur: 'basari', metin: '"Yeni  proje: demo" açıldı.' }]);
  });

  test.each<[string, Uint8Array, boolean, string]>([
    ['not a project file', new Uint8Array(40), true, 'Bu bir Quvana proje dosyası değil.'],
    ['a file error', dosya().slice(0, 20), true, 'Dosya bozuk: künye bilgisi okunamadı.'],
    ['an undecodable source', dosya(), false, 'Dosyadaki seslerden biri çözülemedi.'],
    ['a project the editor cannot hold', dosya({ ...PROJE, bpm: -1 }), true, 'Proje dosyası açılamadı.'],
  ])('%s leaves the project as it was', async (_, veri, cozer, mesaj) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const bildirimler: Bildirim[] = [];
    expect(await projeyiAc(veri, motor(cozer), (b) => bildirimler.push(b))).toBeNull();
    expect(bildirimler).toEqual([{ tur: 'hata', metin: mesaj }]);
  });
});
