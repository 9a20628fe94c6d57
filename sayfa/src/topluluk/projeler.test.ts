import { expect, test } from 'vitest';
import { DENETIM_BASLANGICI, ilanDurumu, ilanGorunur, ilanListesi, ilanOku, kaldirmaSebebi, projeKisaAdi, projeToplulugu } from './projeler';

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
