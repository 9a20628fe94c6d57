import { expect, test } from 'vitest';
import {
  DENETIM_BASLANGICI, basvuruBildirimi, basvuruDurumu, basvuruMesaji, ilanDurumu, ilanFormuBos, ilanFormuHatasi, ilanGorunur, ilanKaydi,
  ilanListesi, ilanOku, kaldirmaBildirimi, kaldirmaSebebi, kararParcalari, projeKisaAdi, projeToplulugu,
} from './projeler';

test.each([
  [{ durum: 'onayli', createdAt: DENETIM_BASLANGICI + 1 }, 'onayli'],
  [{ durum: 'bekliyor', createdAt: 0 }, 'bekliyor'],
  [{ durum: 'x', createdAt: 0 }, 'bekliyor'],
  [{ durum: null, createdAt: DENETIM_BASLANGICI - 1 }, 'onayli'],
  [{ durum: null, createdAt: DENETIM_BASLANGICI + 1 }, 'bekliyor'],
])('moderation state of %j', (i, d) => expect(ilanDurumu(i)).toBe(d));

test('a pending ad is seen by its publisher and moderators only; pending first, newest first', () => {
  const sonra = DENETIM_BASLANGICI + 1000;
  const ham = {
    a1: { title: 'Eski ilan', creatorId: 'x', createdAt: 1, genre: 'Jazz', instrumentsNeeded: ['Davul'] },
    a2: { title: 'Blues Davulcu', creatorId: 'ben', createdAt: sonra, durum: 'bekliyor', genre: 'Blues', instrumentsNeeded: ['Bas Gitar'] },
    a3: { title: 'Rock', description: 'gitarist', creatorId: 'y', createdAt: sonra, durum: 'onayli', genre: 'Rock', instrumentsNeeded: ['Elektro Gitar'] },
    a4: { title: 'Gizli', creatorId: 'z', createdAt: sonra, genre: 'Rock', instrumentsNeeded: ['Vokal'] },
  };
  const hepsi = { arama: '', tarz: 'Tümü', enstruman: 'Tümü' };
  expect(ilanListesi(ham, 'ben', false, hepsi).map((i) => i.id)).toEqual(['a2', 'a3', 'a1']);
  expect(ilanListesi(ham, 'baska', false, hepsi).map((i) => i.id)).toEqual(['a3', 'a1']);
  expect(ilanListesi(ham, 'baska', true, hepsi).map((i) => i.id)).toEqual(['a4', 'a2', 'a3', 'a1']);
  expect(ilanListesi(ham, 'ben', false, { ...hepsi, arama: 'GİTARİST' }).map((i) => i.id)).toEqual(['a3']);
  expect(ilanListesi(ham, 'ben', false, { ...hepsi, tarz: 'Jazz' }).map((i) => i.id)).toEqual(['a1']);
  expect(ilanListesi(ham, 'ben', false, { ...hepsi, enstruman: 'gitar' }).map((i) => i.id)).toEqual(['a2', 'a3']);
  expect(ilanGorunur(ilanOku('a4', ham.a4), null, false)).toBe(false);
});

test('removal reason, short name and the project community', () => {
  expect(kaldirmaSebebi('  kötü  ')).toBeNull();
  expect(kaldirmaSebebi(' uygunsuz \n  içerik ')).toBe('uygunsuz içerik');
  expect(kaldirmaSebebi('x'.repeat(300))).toHaveLength(300);
  expect(kaldirmaSebebi('x'.repeat(301))).toBeNull();
  expect(projeKisaAdi('blues rock albümü için davulcu')).toBe('BRA');
  expect(projeKisaAdi('  ')).toBe('PRJ');
  expect(projeToplulugu('k1', 'İnce Caz', 'd', 'Jazz', 'u')).toMatchObject({
    id: 'proje-k1', shortName: 'İC', ownerId: 'u', members: ['u'], admins: ['u'], memberCount: 1, fromProjectAd: 'k1', isDiscoverable: false,
    channels: [{ id: 'proje-k1-chat', name: 'genel-sohbet', type: 'text' }, { id: 'proje-k1-jam', name: 'Prova Odası', type: 'voice' }],
  });
});

test.each([
  [{ baslik: ' ', aciklama: 'x', arananlar: ['Davul'] }, true, 'Başlık ve açıklama gerekli.'],
  [{ baslik: 'x', aciklama: '', arananlar: ['Davul'] }, true, 'Başlık ve açıklama gerekli.'],
  [{ baslik: 'x', aciklama: 'y', arananlar: [] }, true, 'En az bir aranan enstrüman seç.'],
  [{ baslik: 'x', aciklama: 'y', arananlar: ['Davul'] }, false, 'İlan vermek için giriş yapmalısın.'],
  [{ baslik: 'x', aciklama: 'y', arananlar: ['Davul'] }, true, null],
])('ad form %j signed in %s', (f, girisli, hata) => expect(ilanFormuHatasi({ ...ilanFormuBos(), ...f }, girisli)).toBe(hata));

test('an ad opens in review with trimmed texts; a node without a publisher is no ad', () => {
  const f = { ...ilanFormuBos(), baslik: ' Caz Trio ', aciklama: ' piyanist ', olanlar: ['Davul'], arananlar: ['Piyano'], gecikme: 0 };
  expect(ilanKaydi('k1', f, { uid: 'u', ad: 'Ali', avatar: 'a.png' }, 9)).toEqual({
    title: 'Caz Trio', creator: 'Ali', creatorId: 'u', creatorAvatar: 'a.png', genre: 'Jazz', instrumentsNeeded: ['Piyano'],
    instrumentsFilled: ['Davul'], description: 'piyanist', latencyLimit: 30, datePosted: 'Bugün', createdAt: 9, communityId: 'proje-k1', durum: 'bekliyor',
  });
  const hepsi = { arama: '', tarz: 'Tümü', enstruman: 'Tümü' };
  expect(ilanListesi({ k1: { applicants: { v: { name: 'V' } } } }, 'v', true, hepsi)).toEqual([]);
  expect(ilanOku('k2', { instrumentsNeeded: { 1: 'Bas', 0: 'Davul', 2: 3 } }).instrumentsNeeded).toEqual(['Davul', 'Bas']);
});

test('application and decision texts', () => {
  const ilan = { id: 'k1', title: 'Caz Trio', communityId: 'proje-k1' };
  expect(basvuruBildirimi(ilan, { uid: 'v', ad: 'Veli', enstruman: 'Bas Gitar' })).toEqual({
    kind: 'basvuru', title: 'Projene başvuru geldi', body: 'Veli (Bas Gitar) — "Caz Trio"', refId: 'k1', basvuranId: 'v', basvuranAdi: 'Veli',
    ilanBasligi: 'Caz Trio', communityId: 'proje-k1',
  });
  expect(basvuruBildirimi(ilan, { uid: 'v', ad: 'Veli', enstruman: '' }).body).toBe('Veli — "Caz Trio"');
  expect(basvuruMesaji('Caz Trio', 'Bas Gitar')).toBe('"Caz Trio" ilanına başvurdum. Enstrümanım: Bas Gitar.');
  expect(basvuruMesaji('Caz Trio', '')).toBe('"Caz Trio" ilanına başvurdum.');
  const g = { sahipId: 'a', sahipAdi: 'Ali', sahipAvatar: '', ilanId: 'k1', ilanBasligi: 'Caz Trio', communityId: 'proje-k1', basvuranId: 'v', basvuranAdi: 'Veli' };
  expect(kararParcalari({ ...g, karar: 'approved', sebep: 'yok sayılır' }, 5)).toEqual({
    kayit: { status: 'approved', at: 5 },
    bildirim: { kind: 'info', title: 'Başvurun kabul edildi', body: '"Caz Trio"', refId: 'k1' },
    mesaj: '"Caz Trio" projesine başvurun kabul edildi. Topluluğa eklendin.',
  });
  expect(kararParcalari({ ...g, karar: 'rejected', sebep: '  kadro doldu ' }, 5)).toMatchObject({
    kayit: { status: 'rejected', at: 5, sebep: 'kadro doldu' },
    bildirim: { title: 'Başvurun reddedildi', body: '"Caz Trio" — kadro doldu' },
    mesaj: '"Caz Trio" projesine başvurun bu sefer olmadı. — kadro doldu',
  });
  expect(kararParcalari({ ...g, karar: 'rejected', sebep: ' ' }, 5).kayit).toEqual({ status: 'rejected', at: 5 });
  expect(kaldirmaBildirimi('Caz Trio', 'spam').body).toBe('"Caz Trio" ilanın Quvana ekibi tarafından kaldırıldı.\nSebep: spam');
});

test.each([
  [null, 'yok'],
  ['x', 'yok'],
  ['v', 'bekliyor'],
  ['k', 'approved'],
  ['r', 'rejected'],
])('what the card tells %s about their application', (uid, d) => {
  const i = { applicants: { v: { name: '', instrument: '', at: 1 }, k: { name: '', instrument: '', at: 1 }, r: { name: '', instrument: '', at: 1 } },
    decisions: { k: { status: 'approved', at: 2 }, r: { status: 'rejected', at: 2 } } };
  expect(basvuruDurumu(i, uid)).toBe(d);
});
