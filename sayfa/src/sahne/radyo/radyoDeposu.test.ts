import { describe, expect, test } from 'vitest';
import { arkaOlustur, BellekArka, type Arka } from '../../arka';
import kurallar from '../../../../quvana-sunucu/kurallar.json';
import { kanalRadyoDeposu } from './radyoDeposu';
import { parcaBaslat, parcaBitti, type SiraOgesi } from './medya';

const oge = (id: string): SiraOgesi => ({ id, title: id, artist: '', thumbnail: '', platform: 'ses', duration: 30 });

let sayac = 0;
async function kur() {
  const sunucu = new BellekArka(kurallar as never);
  const hesap = async (rol: string) => {
    const a = arkaOlustur(sunucu);
    const k = await a.auth.createUserWithEmailAndPassword(`radyo-${rol}${++sayac}@ornek.tr`, 'gizli-parola');
    return { a, uid: k.uid };
  };
  const [sahip, yonetici, uye] = [await hesap('s'), await hesap('y'), await hesap('u')];
  const cid = `r${sayac}`;
  await sahip.a.belgeler.doc(`communities/${cid}`).set({
    name: 'Radyo', ownerId: sahip.uid, admins: [yonetici.uid], members: [yonetici.uid, uye.uid],
    channels: [{ id: `${cid}-jam`, name: 'Jam', type: 'voice' }, { id: `${cid}-chat`, name: 'Sohbet', type: 'text' }],
  });
  const depo = (x: { a: Arka }, kanal = `${cid}-jam`) => kanalRadyoDeposu(x.a.belgeler, cid, kanal);
  const oku = async () => ((await sahip.a.belgeler.doc(`communities/${cid}`).get()).data()!.channels as Record<string, unknown>[]);
  return { sahip, yonetici, uye, cid, depo, oku };
}

describe('the channel radio in the community document', () => {
  test.each([
    ['the owner', 'sahip'],
    ['an admin', 'yonetici'],
  ] as const)('%s starts an item; the other channel is kept', async (_, kim) => {
    const k = await kur();
    expect(await k.depo(k[kim]).guncelle(() => ({ calar: parcaBaslat(oge('a'), 5), sira: [oge('b')] }))).toBe(true);
    const [jam, sohbet] = await k.oku();
    expect(jam).toMatchObject({ id: `${k.cid}-jam`, name: 'Jam', mediaPlayer: { trackId: 'a', startedAt: 5 }, mediaQueue: [{ id: 'b' }] });
    expect(sohbet).toEqual({ id: `${k.cid}-chat`, name: 'Sohbet', type: 'text' });
  });

  test('a plain member may not write the media state', async () => {
    const k = await kur();
    await expect(k.depo(k.uye).guncelle(() => ({ calar: parcaBaslat(oge('a'), 5) }))).rejects.toThrow();
    expect((await k.oku())[0].mediaPlayer).toBeUndefined();
  });

  test('a missing channel or a function answering null writes nothing', async () => {
    const k = await kur();
    expect(await k.depo(k.sahip, 'yok').guncelle(() => ({ calar: null }))).toBe(false);
    expect(await k.depo(k.sahip).guncelle(() => null)).toBe(false);
    expect((await k.oku())[0]).toEqual({ id: `${k.cid}-jam`, name: 'Jam', type: 'voice' });
  });

  test('two moderators both see the end: only the first starts the next item', async () => {
    const k = await kur();
    await k.depo(k.sahip).guncelle(() => ({ calar: parcaBaslat(oge('a'), 5), sira: [oge('b'), oge('c')] }));
    const biten = parcaBaslat(oge('a'), 5);
    const bitti = (c: Parameters<typeof parcaBitti>[0], s: SiraOgesi[]) => parcaBitti(c, s, biten, 40_000);
    expect(await k.depo(k.sahip).guncelle(bitti)).toBe(true);
    expect(await k.depo(k.yonetici).guncelle(bitti)).toBe(false);
    expect((await k.oku())[0]).toMatchObject({ mediaPlayer: { trackId: 'b' }, mediaQueue: [{ id: 'c' }] });
  });

  test('a listener sees each change', async () => {
    const k = await kur();
    const gorulen: (string | null)[] = [];
    const birak = k.depo(k.uye).dinle((c) => gorulen.push(c?.trackId ?? null));
    await expect.poll(() => gorulen.length).toBe(1);
    await k.depo(k.sahip).guncelle(() => ({ calar: parcaBaslat(oge('a'), 5) }));
    await expect.poll(() => gorulen.at(-1)).toBe('a');
    birak();
  });
});
