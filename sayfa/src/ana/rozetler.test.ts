import { describe, expect, test } from 'vitest';
import { arkaOlustur, BellekArka } from '../arka';
import kurallar from '../../../quvana-sunucu/kurallar.json';
import { profilRozetiOku, rozetKaldir, rozetleriOku, rozetleriSirala, rozetSade, rozetVer, rozetIpucu, type ProfilRozeti } from './rozetler';

const ham = { ad: ' Gece Konseri ', topluluk: 'Caz', toplulukId: 't', kanal: 'k', tarih: 1700000000000.7, rol: 'muzisyen' };

describe('profile badges', () => {
  test.each([
    ['rabc12345', ham, { id: 'rabc12345', ad: 'Gece Konseri', topluluk: 'Caz', toplulukId: 't', kanal: 'k', tarih: 1700000000000, rol: 'muzisyen' }],
    ['x1', ham, null],
    ['rabc12345', { ...ham, rol: 'patron' }, null],
    ['rabc12345', { ...ham, tarih: '1' }, null],
    ['rabc12345', { rol: 'dinleyici', tarih: 5, muzisyenler: [' Ali ', '', 3], mekan: '  ', kisi: 2.5 },
      { id: 'rabc12345', ad: 'Konser', topluluk: 'Topluluk', toplulukId: '', kanal: '', tarih: 5, rol: 'dinleyici', muzisyenler: ['Ali'] }],
    ['rabc12345', { ...ham, mekan: 'Sahne', kisi: 12 }, expect.objectContaining({ mekan: 'Sahne', kisi: 12 })],
  ])('%s %j', (id, h, beklenen) => expect(profilRozetiOku(id, h)).toEqual(beklenen));

  test('sorting, the reduced form and the tooltip lines', () => {
    const a = profilRozetiOku('raaaaaaaa', { ...ham, tarih: 1 })!;
    const b = profilRozetiOku('rbbbbbbbb', { ...ham, tarih: 2, muzisyenler: ['Ali', 'Veli'], mekan: 'Bodrum', kisi: 7 })!;
    expect(rozetleriSirala([a, b]).map((r) => r.id)).toEqual(['rbbbbbbbb', 'raaaaaaaa']);
    expect(Object.keys(rozetSade(b)).sort()).toEqual(['ad', 'id', 'kanal', 'rol', 'tarih', 'topluluk', 'toplulukId']);
    expect(rozetIpucu(b)).toMatchObject({ yer: 'Caz · Bodrum', katilim: 'Katılım: Müzisyen', kisi: ' · 7 kişiydiniz', sahne: 'Ali, Veli' });
  });

  test('a badge is given once; one its holder removed is not given again', async () => {
    const a = arkaOlustur(new BellekArka(kurallar as never));
    const { uid } = await a.auth.createUserWithEmailAndPassword('rozet@ornek.tr', 'gizli-parola');
    await a.belgeler.doc(`users/${uid}`).set({ username: 'rozetci' });
    const r = profilRozetiOku('rabc12345', { ...ham, kisi: 3 }) as ProfilRozeti;
    expect(await rozetVer(a, uid, r)).toBe(true);
    expect(await rozetVer(a, uid, r)).toBe(false);
    expect((await a.belgeler.doc(`users/${uid}/rozetler/rabc12345`).get()).data()).not.toHaveProperty('id');
    expect((await rozetleriOku(a, uid)).map((x) => x.id)).toEqual(['rabc12345']);
    await rozetKaldir(a, uid, r.id);
    expect(await rozetleriOku(a, uid)).toEqual([]);
    expect(await rozetVer(a, uid, r)).toBe(false);
    expect((await a.belgeler.doc(`users/${uid}/rozetler/rabc12345`).get()).exists()).toBe(false);
    expect((await a.belgeler.doc(`users/${uid}`).get()).data()).toMatchObject({ username: 'rozetci', gizliRozetler: ['rabc12345'] });
  });
});
