// The shared DAW project against a real quvana-sunucu, from Node: two participants converge
// after concurrent edits, a recording shows up for the other, and outsiders neither write nor
// (when the session hides itself) read.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import WebSocket from 'ws';
import { arkaOlustur, type Arka } from '../../src/arka/index';
import { sunucuTasimasi } from '../../src/arka/sunucu';
import { OrtakProje } from '../../src/daw/ortakProje';
import type { DawOturumu } from '../../src/daw/oturum';
import { OturumIslemleri, oturumuIzle, toplulukBilgisi } from '../../src/daw/oturumDeposu';
import type { Proje } from '../../src/daw/model';
import { olana, sunucuBaslat, sunucuVar, SUNUCU_PROGRAMI, type TestSunucusu } from './arka_sunucu';


const iz = (id: string) => ({ id, ad: id, kazanc: 1, sessiz: false, yalniz: false, renk: '#3b82f6', pan: 0, genislik: 1, tur: 'ses' });
const klip = (id: string, izId: string) => ({
  id, izId, baslangic: 0, uzunluk: 2, kaynakOfset: 0, kaynakId: `s-${id}`, kaynakSuresi: 2, ad: id, kazanc: 1, girisSure: 0, cikisSure: 0,
});
const temel: Proje = { ad: 'Ortak', bpm: 100, vurusSayisi: 4, izler: [iz('a'), iz('b')], klipler: [klip('k1', 'a'), klip('k2', 'b')] };

describe.skipIf(!sunucuVar)(`shared DAW project (${SUNUCU_PROGRAMI})`, () => {
  let s: TestSunucusu;
  const acik: Arka[] = [];
  const ortaklar: OrtakProje[] = [];
  let n = 0;
  // Each attempt its own community, so a retry does not meet the first attempt's owner.
  let c = '';
  async function hesap(): Promise<{ a: Arka; uid: string }> {
    const a = arkaOlustur(sunucuTasimasi({ http: s.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
    acik.push(a);
    const k = await a.auth.createUserWithEmailAndPassword(`daw${++n}-${Date.now()}@ornek.com`, 'gizli-sifre-1');
    return { a, uid: k.uid };
  }
  const ortak = (a: Arka, uid: string, yazabilir = true, gunluk?: string[], degisti?: () => void) => {
    const o = new OrtakProje({ db: a.db, toplulukId: c, uid, ad: uid, yazabilir, degisti, gunluk: (...x) => gunluk?.push(x.map(String).join(' ')) });
    ortaklar.push(o);
    return o;
  };
  // An editor as the DAW screen runs one: publishes its edits, adopts what the node offers.
  const editor = (a: Arka, uid: string, ilk: Proje) => {
    const e = { proje: ilk, o: null as unknown as OrtakProje, duzenle: (p: Proje) => ((e.proje = p), e.o.degisti(p)) };
    e.o = ortak(a, uid, true, undefined, () => {
      const yeni = e.o?.benimsenecek(e.proje, false);
      if (yeni) (e.o.benimsendi(yeni), (e.proje = yeni));
    });
    e.o.benimsendi(ilk);
    return e;
  };

  beforeAll(async () => {
    s = await sunucuBaslat();
  });
  afterAll(async () => {
    await Promise.all(ortaklar.map((o) => o.kapat()));
    acik.forEach((a) => a.kapat());
    await s?.kapat();
  });

  test('participants converge, recordings are seen, outsiders are shut out', async () => {
    c = `c${++n}`;
    const sahip = await hesap();
    const uye = await hesap();
    const disari = await hesap();
    await sahip.a.belgeler.doc(`communities/${c}`).set({ ownerId: sahip.uid, admins: [sahip.uid], members: [sahip.uid, uye.uid, disari.uid] });
    await uye.a.belgeler.doc(`users/${uye.uid}`).set({ fullName: 'Üye Bir' });

    // Only a manager starts; the record is watched and changed through the panel's actions.
    const uyeGunlugu: string[] = [];
    const uyeIslem = new OturumIslemleri(uye.a.belgeler, c, uye.uid, (...x) => uyeGunlugu.push(x.map(String).join(' ')));
    expect(await uyeIslem.baslat(true)).toBe('Oturum başlatılamadı.');
    expect(uyeGunlugu[0]).toMatch(/^>>> \[daw oturum\] yazilamadi:/);
    let oturum: DawOturumu | null = null;
    const birak = oturumuIzle(uye.a.belgeler, c, (o) => (oturum = o));
    const islem = new OturumIslemleri(sahip.a.belgeler, c, sahip.uid);
    expect(await islem.baslat(false)).toBeNull();
    await olana(() => oturum?.aktif, 'oturum acilir');
    expect(await islem.kisiEkle(oturum!, uye.uid)).toBeNull();
    await olana(() => oturum?.katilimcilar.includes(uye.uid), 'uye eklenir');
    birak();
    const bilgi = await toplulukBilgisi(sahip.a.belgeler, c);
    expect(bilgi?.uyeler.map((k) => k.ad)).toEqual(['Müzisyen', 'Üye Bir', 'Müzisyen']);
    expect(bilgi?.sahipId).toBe(sahip.uid);

    const A = ortak(sahip.a, sahip.uid);
    const B = ortak(uye.a, uye.uid);
    await olana(() => A.hazir && B.hazir, 'hazir');
    await A.yayinla(temel);
    const alinan = (await olana(() => (B.uzakProje?.klipler.length === 2 ? B.uzakProje : null), 'B temel projeyi alir'))!;
    expect(B.benimsenecek({ ...temel, izler: [], klipler: [] }, false)).toEqual(alinan);
    B.benimsendi(alinan);

    // Concurrent edits of different clips.
    const aninki = { ...temel, klipler: [{ ...temel.klipler[0], baslangic: 3 }, temel.klipler[1]] };
    const bninki = { ...alinan, klipler: [alinan.klipler[0], { ...alinan.klipler[1], kazanc: 0.5 }] };
    await Promise.all([A.yayinla(aninki), B.yayinla(bninki)]);
    const ikisi = (p: Proje | null) => !!p && p.klipler.find((k) => k.id === 'k1')?.baslangic === 3 && p.klipler.find((k) => k.id === 'k2')?.kazanc === 0.5;
    await olana(() => ikisi(A.uzakProje) && ikisi(B.uzakProje), 'iki taraf da iki degisikligi gorur');
    expect(A.uzakProje).toEqual(B.uzakProje);

    // Two editors editing at the same moment, again and again, end with the same project
    // holding both sides' edits (a value that came while the own write was under way counts).
    const Ae = editor(sahip.a, sahip.uid, A.uzakProje!);
    const Be = editor(uye.a, uye.uid, A.uzakProje!);
    await olana(() => Ae.o.hazir && Be.o.hazir, 'editorler hazir');
    for (let tur = 1; tur <= 5; tur++) {
      Ae.duzenle({ ...Ae.proje, bpm: 100 + tur, izler: Ae.proje.izler.map((i) => (i.id === 'a' ? { ...i, ad: `a${tur}` } : i)) });
      Be.duzenle({ ...Be.proje, bpm: 200 + tur, izler: Be.proje.izler.map((i) => (i.id === 'b' ? { ...i, ad: `b${tur}` } : i)) });
      const ad = (p: Proje, id: string) => p.izler.find((i) => i.id === id)?.ad;
      await olana(
        () => [Ae, Be].every((e) => !e.o.yayinBekliyor && ad(e.proje, 'a') === `a${tur}` && ad(e.proje, 'b') === `b${tur}`) && Ae.proje.bpm === Be.proje.bpm,
        `tur ${tur}: iki editor ayni projede`,
      );
      expect(Ae.proje).toEqual(Be.proje);
    }

    // Sounds: the uploaded file's address reaches the other side; an oversize one is never uploaded.
    const yuklenen: string[] = [];
    const Bses = new OrtakProje({
      db: uye.a.db, toplulukId: c, uid: uye.uid, ad: 'uye', yazabilir: true,
      yukle: async (d) => (yuklenen.push((d as File).name), { url: 'https://dosya.ornek/s1.wav' }),
    });
    ortaklar.push(Bses);
    expect(await Bses.sesYayinla('s1', new Uint8Array(1000), 'Gitar', 2)).toEqual({ ok: true });
    await olana(() => A.sesler.s1?.url === 'https://dosya.ornek/s1.wav', 'A sesi gorur');
    expect(A.sesler.s1).toEqual({ url: 'https://dosya.ornek/s1.wav', sure: 2, ad: 'Gitar', yukleyen: uye.uid });
    expect(await Bses.sesYayinla('s2', new Uint8Array(26 * 1024 * 1024), 'Buyuk', 200)).toEqual({
      ok: false, asama: 'yukleme', mesaj: 'dosya çok büyük: 26.0 MB, sınır 25.0 MB',
    });
    expect(yuklenen).toEqual(['s1.wav']);

    await B.kayitBaslat(['b', 'gecersiz id'], 1.5);
    const kayit = await olana(() => A.kayitlar[0], 'A kaydi gorur');
    expect(kayit).toMatchObject({ uid: uye.uid, izler: ['b'], konum: 1.5 });
    await B.kayitBitir();
    await olana(() => A.kayitlar.length === 0, 'kayit biter');

    // The outsider cannot read a hidden session nor write into it.
    const gunluk: string[] = [];
    const C = ortak(disari.a, disari.uid, true, gunluk);
    await C.yayinla({ ...temel, ad: 'Ele gecirildi' });
    await olana(() => gunluk.some((g) => g.startsWith('>>> [daw ortak] proje yazilamadi (RTDB kurali?):')), 'yazma reddedilir');
    await olana(() => gunluk.some((g) => g.startsWith('>>> [daw ortak] okunamadi')), 'okuma reddedilir');
    expect(C.hazir).toBe(false);
    expect((await sahip.a.db.ref(`daw_ortak/${c}/meta/ad`).get()).val()).toBe('Ortak');
  });
});
