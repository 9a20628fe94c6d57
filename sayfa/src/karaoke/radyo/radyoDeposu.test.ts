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

  test('writes at the same moment lose nothing: one end moves on, both appends and a channel edit stay', async () => {
    const k = await kur();
    await k.depo(k.sahip).guncelle(() => ({ calar: parcaBaslat(oge('a'), 5), sira: [oge('b'), oge('c')] }));
    const biten = parcaBaslat(oge('a'), 5);
    const bitti = (c: Parameters<typeof parcaBitti>[0], s: SiraOgesi[]) => parcaBitti(c, s, biten, 40_000);
    const ekle = (id: string) => (c: Parameters<typeof parcaBitti>[0], s: SiraOgesi[]) => ({ calar: c, sira: [...s, oge(id)] });
    // the settings screen writes the whole channel list it read
    const adli = (await k.oku()).map((x) => (x.type === 'text' ? { ...x, name: 'Genel' } : x));
    const [b1, b2] = await Promise.all([
      k.depo(k.sahip).guncelle(bitti),
      k.depo(k.yonetici).guncelle(bitti),
      k.depo(k.sahip).guncelle(ekle('d')),
      k.depo(k.yonetici).guncelle(ekle('e')),
      k.sahip.a.belgeler.doc(`communities/${k.cid}`).update({ channels: adli }),
    ]);
    expect([b1, b2].sort()).toEqual([false, true]);
    const [jam, sohbet] = await k.oku();
    expect(jam.mediaPlayer).toMatchObject({ trackId: 'b' });
    expect((jam.mediaQueue as SiraOgesi[]).map((x) => x.id).sort()).toEqual(['c', 'd', 'e']);
    expect(sohbet.name).toBe('Genel');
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
