import { expect, test } from 'vitest';
import { kesfetBasvuruReddi, kesfetEksikleri } from './islemler';
import { kesfetBildirimi } from './kesfetIslemleri';

const c = { members: ['a', 'b', 'c', 'd', 'e'], purpose: 'x'.repeat(20), name: 'Blues', avatar: 'https://r/p.png', discoverStatus: 'none' };

test.each([
  [{}, []],
  [{ purpose: ' ' + 'x'.repeat(19) + ' ' }, ['Açıklama / Amaç en az 20 karakter olmalı (şu an 19).']],
  [{ members: ['a'], name: ' ', avatar: '' }, ['En az 5 üye gerekiyor (şu an 1).', 'Topluluk adı boş olamaz.', 'Topluluk görseli yüklenmeli.']],
])('discover conditions %j', (d, b) => expect(kesfetEksikleri({ ...c, ...d })).toEqual(b));

test.each([
  ['pending', {}, { tur: 'bilgi', metin: 'Başvurun zaten inceleniyor.' }],
  ['approved', {}, { tur: 'bilgi', metin: 'Bu topluluk zaten keşfette yayında.' }],
  ['rejected', {}, null],
  ['none', { avatar: '', members: ['a'] }, { tur: 'hata', metin: 'Başvuru yapılamadı: En az 5 üye gerekiyor (şu an 1). Topluluk görseli yüklenmeli.' }],
])('apply while %s', (s, d, b) => expect(kesfetBasvuruReddi({ ...c, ...d, discoverStatus: s })).toEqual(b));

test('the owner is told of a discover decision', () => {
  expect(kesfetBildirimi('approved', 'Blues', 'x')).toEqual({ kind: 'discover-approved', title: 'Keşfet başvurun onaylandı', body: '"Blues" artık keşfette yayında.' });
  expect(kesfetBildirimi('rejected', 'Blues', '  ')).toMatchObject({ kind: 'discover-rejected', body: 'Sebep belirtilmedi. Eksikleri giderip tekrar başvurabilirsin.' });
  expect(kesfetBildirimi('rejected', 'Blues', ' Görsel yok ').body).toBe('Görsel yok');
});
