// Edits that rewrite a whole list of a shared document, made by two writers at the same moment
// on the in-memory backend: each is applied to the document as stored, nothing is lost.
import { describe, expect, test } from 'vitest';
import { arkaOlustur, BellekArka, type Arka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { kanalGuncelle, kanallariDegistir, kanalSil, kanalTasi, yeniKanal, type Ham } from '../ana/kanallar';
import { gruptanAyril } from '../ana/sohbet/grupUyeligi';
import { kanalRadyoDeposu } from '../karaoke/radyo/radyoDeposu';
import { parcaBaslat } from '../karaoke/radyo/medya';
import { OturumIslemleri } from '../daw/oturumDeposu';
import { oturumBelgesi, oturumOku } from '../daw/oturum';
import { toplulugaKatil } from '../ana/davetler';
import { grupEtiketiDegistir, grupEtiketiOku, grupEtiketiVer } from './grupEtiketi';
import { rolDuzenlemesi, rolleriKaydet, rolUyeligiYaz } from './islemler';
import type { Rol } from '../ana/izinler';

let sayac = 0;
async function kur() {
  const sunucu = new BellekArka(kurallar as never);
  const hesap = async (rol: string) => {
    const a = arkaOlustur(sunucu);
    const k = await a.auth.createUserWithEmailAndPassword(`esz-${rol}${++sayac}@ornek.tr`, 'gizli-parola');
    return { a, uid: k.uid };
  };
  const [sahip, yonetici, uye] = [await hesap('s'), await hesap('y'), await hesap('u')];
  const cid = `e${sayac}`;
  const kanal = (ad: string, type = 'text') => ({ id: `${cid}-${ad}`, name: ad, type });
  await sahip.a.belgeler.doc(`communities/${cid}`).set({
    name: 'Eş', ownerId: sahip.uid, admins: [yonetici.uid], members: [yonetici.uid, uye.uid],
    channels: [kanal('jam', 'voice'), kanal('sohbet'), kanal('iki'), kanal('uc'), kanal('eski')],
    roles: [{ id: 'gitar', name: 'Gitar', memberIds: [], position: 1 }, { id: 'davul', name: 'Davul', memberIds: [], position: 2 }],
  });
  const oku = async () => (await sahip.a.belgeler.doc(`communities/${cid}`).get()).data()!;
  return { sahip, yonetici, uye, cid, oku, hesap };
}

describe('writes from two pages at once', () => {
  test('channel edits (add, rename, move, delete, permissions) and a radio write all stay', async () => {
    const k = await kur();
    const id = (ad: string) => `${k.cid}-${ad}`;
    const yeni = yeniKanal(k.cid, 'Yeni', 'text')!;
    const degistir = (x: { a: Arka }, f: (l: Ham[]) => Ham[] | null) => kanallariDegistir(x.a.belgeler, k.cid, f);
    await Promise.all([
      degistir(k.sahip, (l) => kanalGuncelle(l, id('sohbet'), { name: 'Genel' })),
      degistir(k.yonetici, (l) => [...l, yeni]),
      degistir(k.sahip, (l) => kanalSil(l, id('eski'))),
      degistir(k.yonetici, (l) => kanalTasi(l, id('uc'), -1)),
      degistir(k.sahip, (l) => kanalGuncelle(l, id('jam'), { gorunurluk: { kim: 'yonetici' } })),
      kanalRadyoDeposu(k.yonetici.a.belgeler, k.cid, id('jam')).guncelle(() => ({ calar: parcaBaslat({ id: 'a', title: 'a', artist: '', thumbnail: '', platform: 'ses', duration: 30 }, 5) })),
    ]);
    const l = (await k.oku()).channels as Ham[];
    expect(l.map((x) => x.id)).toEqual([id('jam'), id('sohbet'), id('uc'), id('iki'), yeni.id]);
    expect(l[0]).toMatchObject({ gorunurluk: { kim: 'yonetici' }, mediaPlayer: { trackId: 'a' } });
    expect(l[1].name).toBe('Genel');
  });

  test('a channel edit answering no list writes nothing and says why; a missing community is an error; the rules still judge', async () => {
    const k = await kur();
    const once = (await k.oku()).channels;
    expect(await kanallariDegistir(k.sahip.a.belgeler, k.cid, () => ({ bilgi: 'Zaten en üstte.' }))).toEqual({ bilgi: 'Zaten en üstte.' });
    await expect(kanallariDegistir(k.sahip.a.belgeler, 'yok', (l) => l)).rejects.toMatchObject({ code: 'not-found' });
    await expect(kanallariDegistir(k.uye.a.belgeler, k.cid, (l) => l.slice(1))).rejects.toThrow();
    expect((await k.oku()).channels).toEqual(once);
  });

  test('roles given by two admins at once all stay; a role gone meanwhile is refused', async () => {
    const k = await kur();
    const ver = (x: { a: Arka }, uid: string, rol: string) => rolUyeligiYaz(x.a.belgeler, k.cid, uid, rol, true);
    await Promise.all([ver(k.sahip, k.uye.uid, 'gitar'), ver(k.yonetici, k.yonetici.uid, 'gitar'), ver(k.yonetici, k.uye.uid, 'davul'), ver(k.sahip, k.sahip.uid, 'davul')]);
    const roller = (await k.oku()).roles as { id: string; memberIds: string[] }[];
    expect(Object.fromEntries(roller.map((r) => [r.id, [...r.memberIds].sort()]))).toEqual({
      gitar: [k.uye.uid, k.yonetici.uid].sort(),
      davul: [k.uye.uid, k.sahip.uid].sort(),
    });
    await Promise.all([rolUyeligiYaz(k.sahip.a.belgeler, k.cid, k.uye.uid, 'gitar', false), ver(k.yonetici, k.sahip.uid, 'gitar')]);
    expect(((await k.oku()).roles as { id: string; memberIds: string[] }[])[0].memberIds.sort()).toEqual([k.sahip.uid, k.yonetici.uid].sort());
    await expect(ver(k.sahip, k.uye.uid, 'bas')).rejects.toThrow('Rol artık yok');
  });

  test('members leaving a group at once all leave; the last two leaving at once delete it', async () => {
    const k = await kur();
    const kisiler = [k.sahip, k.yonetici, k.uye];
    const grup = k.sahip.a.belgeler.doc(`groups/g${k.cid}`);
    await grup.set({ id: `g${k.cid}`, name: 'Grup', type: 'group', memberIds: kisiler.map((x) => x.uid) });
    await Promise.all([k.yonetici, k.uye].map((x) => gruptanAyril(x.a.belgeler, `g${k.cid}`, x.uid)));
    expect((await grup.get()).get('memberIds')).toEqual([k.sahip.uid]);

    const iki = k.sahip.a.belgeler.doc(`groups/h${k.cid}`);
    await iki.set({ id: `h${k.cid}`, name: 'İki', type: 'group', memberIds: [k.sahip.uid, k.uye.uid] });
    await Promise.all([k.sahip, k.uye].map((x) => gruptanAyril(x.a.belgeler, `h${k.cid}`, x.uid)));
    expect((await k.sahip.a.belgeler.doc(`groups/h${k.cid}`).get()).exists()).toBe(false);
  });

  test('people joining at once all become members, each with a join record', async () => {
    const k = await kur();
    await k.sahip.a.belgeler.doc(`communities/${k.cid}`).update({ davetAyari: 'acik' });
    const kod = 'KATILIM12X';
    await k.sahip.a.belgeler.doc(`davetler/${kod}`).set({ toplulukId: k.cid, olusturan: k.sahip.uid, bitis: null, sinir: null });
    const yeniler = [await k.hesap('k1'), await k.hesap('k2'), await k.hesap('k3')];
    const sonuclar = await Promise.all(yeniler.map((x) => toplulugaKatil(x.a, x.uid, k.cid, { yol: 'davet', anahtar: kod })));
    expect(sonuclar.map((x) => x?.tur)).toEqual(['katildi', 'katildi', 'katildi']);
    const c = await k.oku();
    expect([...(c.members as string[])].sort()).toEqual([k.yonetici.uid, k.uye.uid, ...yeniler.map((x) => x.uid)].sort());
    expect(c.memberCount).toBe(5);
    expect((await k.sahip.a.belgeler.doc(`davetler/${kod}`).get()).get('kullanim')).toBe(3);
    for (const x of yeniler) expect((await k.sahip.a.belgeler.doc(`communities/${k.cid}/katilimlar/${x.uid}`).get()).get('yol')).toBe('davet');
  });

  test('the roles editor saving what it read earlier keeps roles given meanwhile and at the same moment', async () => {
    const k = await kur();
    const roller = async () => Object.fromEntries(((await k.oku()).roles as Rol[]).map((r) => [r.id, { ad: r.name, uyeler: [...r.memberIds].sort(), sira: r.position }]));
    const taban = (await k.oku()).roles as Rol[];
    const bas: Rol = { id: 'bas', name: 'Bas', color: '#94a3b8', position: 0, permissions: 0, memberIds: [], hoist: false };
    const yerel = [
      { ...taban[1], memberIds: [k.uye.uid] },
      { ...taban[0], name: 'Elektro Gitar' },
      bas,
    ];
    await rolUyeligiYaz(k.yonetici.a.belgeler, k.cid, k.yonetici.uid, 'gitar', true);
    await Promise.all([rolleriKaydet(k.sahip.a.belgeler, k.cid, taban, yerel), rolUyeligiYaz(k.yonetici.a.belgeler, k.cid, k.sahip.uid, 'davul', true)]);
    expect(await roller()).toEqual({
      davul: { ad: 'Davul', uyeler: [k.uye.uid, k.sahip.uid].sort(), sira: 3 },
      gitar: { ad: 'Elektro Gitar', uyeler: [k.yonetici.uid], sira: 2 },
      bas: { ad: 'Bas', uyeler: [], sira: 1 },
    });
  });

  test('an editor save applies its own changes only: removals, deletions, roles others added or deleted', () => {
    const r = (id: string, memberIds: string[], name = id): Rol => ({ id, name, color: '', position: 0, permissions: 0, memberIds, hoist: false });
    const taban = [r('a', ['x', 'y']), r('b', []), r('c', [])];
    const yerel = [r('a', ['y', 'z']), r('c', [], 'C')]; // x out, z in; b deleted; c renamed
    const simdiki = [r('a', ['x', 'y', 'w']), r('b', ['x']), r('d', [])]; // w given; c deleted; d added
    expect(rolDuzenlemesi(taban, yerel, simdiki).map((x) => [x.id, x.name, x.memberIds, x.position])).toEqual([
      ['a', 'a', ['y', 'w', 'z'], 2],
      ['d', 'd', [], 1],
    ]);
  });

  test('the band tag: carriers given by two managers and a rename at once all stay', async () => {
    const k = await kur();
    const degistir = (x: { a: Arka }, f: Parameters<typeof grupEtiketiDegistir>[2]) => grupEtiketiDegistir(x.a.belgeler, k.cid, f);
    await degistir(k.sahip, () => ({ ad: 'QVN', renk: 0, uyeler: [] }));
    await Promise.all([
      degistir(k.sahip, (e) => e && grupEtiketiVer(e, k.uye.uid, true)),
      degistir(k.yonetici, (e) => e && grupEtiketiVer(e, k.yonetici.uid, true)),
      degistir(k.yonetici, (e) => (e ? { ...e, ad: 'JAM', renk: 2 } : undefined)),
    ]);
    const e = grupEtiketiOku((await k.oku()).grupEtiketi)!;
    expect({ ...e, uyeler: [...e.uyeler].sort() }).toEqual({ ad: 'JAM', renk: 2, uyeler: [k.uye.uid, k.yonetici.uid].sort() });
  });

  test('the jam session: people and permissions changed by two managers from the same view all stay', async () => {
    const k = await kur();
    const sahip = new OturumIslemleri(k.sahip.a.belgeler, k.cid, k.sahip.uid);
    const yonetici = new OturumIslemleri(k.yonetici.a.belgeler, k.cid, k.yonetici.uid);
    const ikinciPencere = new OturumIslemleri(k.sahip.a.belgeler, k.cid, k.sahip.uid); // one action at a time per panel
    expect(await sahip.baslat(true)).toBeNull();
    const ref = k.sahip.a.belgeler.doc(oturumBelgesi(k.cid));
    const o = oturumOku((await ref.get()).data(), k.cid)!;
    expect(await Promise.all([sahip.kisiEkle(o, k.uye.uid), yonetici.kisiEkle(o, k.yonetici.uid), ikinciPencere.izniDegistir(o, k.uye.uid, 'indir')])).toEqual([null, null, null]);
    const sonra = oturumOku((await ref.get()).data(), k.cid)!;
    expect([...sonra.katilimcilar].sort()).toEqual([k.sahip.uid, k.uye.uid, k.yonetici.uid].sort());
    expect(sonra.izinler).toEqual({ [k.uye.uid]: ['indir'] });
    // an edit made from a view of a session since replaced is not applied to the new one
    expect(await sahip.baslat(false)).toBeNull();
    expect(await yonetici.kisiCikar({ ...o, katilimcilar: [k.uye.uid] }, k.uye.uid)).toBeNull();
    expect(oturumOku((await ref.get()).data(), k.cid)!.digerleriGorebilir).toBe(false);
  });
});
