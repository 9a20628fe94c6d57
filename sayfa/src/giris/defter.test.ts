import { describe, expect, test, vi } from 'vitest';
import { arkaOlustur, BellekArka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { fikirleriTazeOku, fikirleriYaz, ozelBelgeYolu, ozelVeriyiTasi, sozlesmeDefteriOku } from './defter';

const fikir = (id: string) => ({ id, baslik: id, url: `https://x/${id}.webm`, sure: '0:12', etiket: '', at: 1 });
const defter = (surum: number) => ({ kullanim: { surum, zaman: 5 } });

let sayac = 0;
async function kur(genel: Record<string, unknown>, ozel?: Record<string, unknown>) {
  const a = arkaOlustur(new BellekArka(kurallar as never));
  const k = await a.auth.createUserWithEmailAndPassword(`tasima${++sayac}@ornek.tr`, 'gizli-parola');
  await a.belgeler.doc(`users/${k.uid}`).set({ username: `u${sayac}`, ...genel });
  if (ozel) await a.belgeler.doc(ozelBelgeYolu(k.uid)).set(ozel);
  const oku = async () => ({
    genel: (await a.belgeler.doc(`users/${k.uid}`).get()).data() ?? {},
    ozel: (await a.belgeler.doc(ozelBelgeYolu(k.uid)).get()).data() ?? null,
  });
  return { a, uid: k.uid, oku };
}

describe('moving private data out of the public profile at sign-in', () => {
  test.each([
    [
      'agreements and ideas move, the e-mail is only removed',
      { email: 'eski@ornek.tr', sozlesmeler: defter(2), fikirler: [fikir('f1')] },
      undefined,
      { sozlesmeler: defter(2), fikirler: [fikir('f1')] },
    ],
    [
      'the private agreements win; ideas are joined without duplicates',
      { sozlesmeler: defter(1), fikirler: [fikir('f1'), fikir('f2')] },
      { sozlesmeler: defter(3), fikirler: [fikir('f1')] },
      { sozlesmeler: defter(3), fikirler: [fikir('f1'), fikir('f2')] },
    ],
    ['only an e-mail: nothing is copied', { email: 'a@b.c' }, undefined, null],
  ])('%s', async (_, genel, ozel, beklenen) => {
    const s = await kur(genel, ozel);
    await ozelVeriyiTasi(s.a, s.uid);
    const r = await s.oku();
    expect(r.ozel).toEqual(beklenen);
    expect(r.genel).toEqual({ username: expect.any(String) });
  });

  test('a profile without those fields is left as it is; the move runs once per page', async () => {
    const s = await kur({ fullName: 'Ada' });
    const guncelle = vi.spyOn(s.a.belgeler, 'doc');
    await Promise.all([ozelVeriyiTasi(s.a, s.uid), ozelVeriyiTasi(s.a, s.uid)]);
    expect((await s.oku()).genel).toMatchObject({ fullName: 'Ada' });
    expect((await s.oku()).ozel).toBeNull();
    const cagri = guncelle.mock.calls.length;
    await ozelVeriyiTasi(s.a, s.uid);
    expect(guncelle.mock.calls.length).toBe(cagri);
  });

  test('agreements read after the move come from the private document', async () => {
    const s = await kur({ sozlesmeler: defter(4), fikirler: [fikir('f9')] });
    await ozelVeriyiTasi(s.a, s.uid);
    const r = await sozlesmeDefteriOku(s.a, s.uid);
    expect(r.sozlesmeler).toMatchObject({ kullanim: { surum: 4 } });
    expect(r.fikirler).toEqual([fikir('f9')]);
  });

  test('a refused read logs the tag, removes nothing and lets a later sign-in try again', async () => {
    const s = await kur({ sozlesmeler: defter(1) });
    const yabanci = arkaOlustur(new BellekArka(kurallar as never));
    const uyar = vi.fn();
    await ozelVeriyiTasi(yabanci, s.uid, uyar);
    expect(uyar.mock.calls[0][0]).toContain('[ozel veri]');
    expect((await s.oku()).genel).toMatchObject({ sozlesmeler: defter(1) });
    await ozelVeriyiTasi(s.a, s.uid);
    expect((await s.oku()).ozel).toEqual({ sozlesmeler: defter(1) });
  });

  test('replacing the ideas writes the list privately and drops the public copy', async () => {
    const s = await kur({ fikirler: [fikir('f1')] }, { sozlesmeler: defter(2), fikirler: [fikir('f1'), fikir('f2')] });
    await fikirleriYaz(s.a, s.uid, [fikir('f2')]);
    const r = await s.oku();
    expect(r.ozel).toEqual({ sozlesmeler: defter(2), fikirler: [fikir('f2')] });
    expect(r.genel.fikirler).toBeUndefined();
    expect((await sozlesmeDefteriOku(s.a, s.uid)).fikirler).toEqual([fikir('f2')]);
  });

  test('a fresh read merges both copies and fails instead of answering empty', async () => {
    const s = await kur({ fikirler: [fikir('f1'), fikir('f3')] }, { fikirler: [fikir('f1'), fikir('f2')] });
    expect(await fikirleriTazeOku(s.a, s.uid)).toEqual([fikir('f1'), fikir('f2'), fikir('f3')]);
    const hata = { belgeler: { doc: () => ({ get: () => Promise.reject(new Error('izin yok')) }) } } as never;
    await expect(fikirleriTazeOku(hata, s.uid)).rejects.toThrow('izin yok');
  });
});
