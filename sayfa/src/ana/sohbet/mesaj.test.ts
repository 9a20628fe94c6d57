import { describe, expect, test } from 'vitest';
import { SUNUCU_ZAMANI } from '../../arka';
import {
  bekleyenBasarisiz,
  bekleyenBitti,
  bekleyenEkle,
  bekleyenSuresiDoldu,
  boyutMetni,
  dosyaTuru,
  eskiSayfaEkle,
  eskiYuklenebilir,
  etiketBildirimleri,
  etiketlerMi,
  hizSiniri,
  kayitAvatari,
  ekKaydi,
  kayitBicimi,
  sureMetni,
  yoksayilanMetni,
  yazarAdi,
  kayitDosyaAdi,
  listeDuzeni,
  mesajOku,
  siraliMesajlar,
  metinKaydi,
  onizlemeMetni,
  pencereBirlestir,
  tepkiUygula,
  tepkiYazisi,
  yenidenDene,
  type Mesaj,
} from './mesaj';

const m = (id: string, zaman: number, ek: Partial<Mesaj> = {}): Mesaj => ({
  id, userId: 'u', userName: 'U', userAvatar: '', content: id, zaman, type: 'text', reactions: {}, ...ek,
});
const ids = (l: Mesaj[]) => l.map((x) => x.id);

describe('reading a record', () => {
  test.each([
    [{ content: 'a', timestamp: 5 }, { content: 'a', zaman: 5, type: 'text' }],
    [{ text: 'eski alan' }, { content: 'eski alan', zaman: 99 }],
    [null, { content: '', userId: '', zaman: 99, reactions: {} }],
    [{ editedAt: '12' }, { editedAt: undefined }],
    [{ editedAt: 12 }, { editedAt: 12 }],
    [{ sesKanali: { id: 'v', ad: 'x'.repeat(50) } }, { sesKanali: { id: 'v', ad: 'x'.repeat(40) } }],
    [{ sesKanali: { id: 'v', ad: '' } }, { sesKanali: undefined }],
    [{ reactions: { '👍': { a: 'Ali', b: null }, '🔥': 'bozuk' } }, { reactions: { '👍': { a: 'Ali' } } }],
    [{ type: 'image', fileUrl: 'http://x/y.png', fileSize: 2048 }, { type: 'image', fileUrl: 'http://x/y.png', fileSize: 2048 }],
    [{ replyToId: 5, replyToUser: '', fileUrl: null, fileSize: '2048' }, { replyToId: undefined, replyToUser: undefined, fileUrl: undefined, fileSize: undefined }],
    [{ sesKanali: { id: 5, ad: 'Sahne' } }, { sesKanali: undefined }],
    [{ voiceInvite: { kanal: 'v' }, serverInvite: { kod: 'k' } }, { voiceInvite: { kanal: 'v' }, serverInvite: { kod: 'k' } }],
    [{ voiceInvite: 'v', serverInvite: ['k'] }, { voiceInvite: undefined, serverInvite: undefined }],
    [{ aramaKaydi: { sonuc: 'cevapsiz' } }, { aramaKaydi: { sonuc: 'cevapsiz' } }],
    [{ aramaKaydi: { sure: 5 } }, { aramaKaydi: undefined }],
    [{ aramaKaydi: 'cevapsiz' }, { aramaKaydi: undefined }],
    [{ sistem: true }, { sistem: true }],
    [{ sistem: 'true' }, { sistem: undefined }],
  ])('%j', (v, beklenen) => {
    const r = mesajOku('-k', v, 99);
    expect(r).toMatchObject(Object.fromEntries(Object.entries(beklenen).filter(([, x]) => x !== undefined)));
    for (const [a, x] of Object.entries(beklenen)) if (x === undefined) expect(a in r).toBe(false);
  });

  test('reactions: only names under each emoji; an emoji left without one is dropped', () => {
    const r = mesajOku('-k', { reactions: { '👍': { a: 'Ali', b: null, c: 5 }, '🔥': 'bozuk', '😂': { a: null }, '🎸': ['x'] } }, 99);
    expect(r.reactions).toEqual({ '👍': { a: 'Ali', c: 'c' } });
  });
});

describe('live window and older pages', () => {
  test.each([
    // stored, window, result
    [[], [m('-b', 2), m('-a', 1)], ['-a', '-b']],
    [[m('-a', 1), m('-b', 2)], [m('-b', 2), m('-c', 3)], ['-a', '-b', '-c']],
    // a message deleted inside the window disappears; older pages stay
    [[m('-a', 1), m('-b', 2), m('-c', 3)], [m('-c', 3)], ['-a', '-b', '-c']],
    [[m('-a', 1), m('-b', 2), m('-c', 3)], [m('-b', 2)], ['-a', '-b']],
    // an empty window drops every pushed message
    [[m('-a', 1), m('yerel', 2)], [], ['yerel']],
    // the window comes in time order: its oldest key, not its first, bounds the older pages
    [[m('-a', 1), m('-b', 2), m('-c', 3), m('-d', 4)], [m('-d', 1), m('-b', 2)], ['-a', '-d', '-b']],
  ])('merge %#', (kayitli, pencere, beklenen) => expect(ids(pencereBirlestir(kayitli, pencere))).toEqual(beklenen));
  test('a window short of its limit drops the older pushed messages: they were deleted', () => {
    const kayitli = [m('-a', 1), m('-b', 3), m('-c', 4)];
    expect(ids(pencereBirlestir(kayitli, [m('-b', 3), m('-c', 4)], false))).toEqual(['-b', '-c']);
    expect(ids(pencereBirlestir(kayitli, [m('-b', 3), m('-c', 4)], true))).toEqual(['-a', '-b', '-c']);
  });

  test.each([
    [30, true],
    [29, false],
    [0, false],
  ])('a page of %i keeps the button: %s', (n, dahaVar) => {
    const sayfa = Array.from({ length: n }, (_, i) => m(`-a${String(i).padStart(2, '0')}`, i));
    const r = eskiSayfaEkle([m('-z', 100)], sayfa);
    expect(r.dahaVar).toBe(dahaVar);
    expect(r.liste.length).toBe(n + 1);
  });

  test('equal times keep key order', () => {
    expect(ids(siraliMesajlar([m('-c', 5), m('-a', 5), m('-b', 1), m('-d', 5)]))).toEqual(['-b', '-a', '-c', '-d']);
  });

  test('an older page without duplicates', () => {
    expect(ids(eskiSayfaEkle([m('-b', 2), m('-c', 3)], [m('-a', 1), m('-b', 2)]).liste)).toEqual(['-a', '-b', '-c']);
  });

  test.each([
    [true, 30, undefined, true],
    [true, 30, false, false],
    [true, 29, true, false],
    [false, 30, true, false],
  ])('older available: arrived %s, shown %i, more %s', (geldi, n, daha, b) => expect(eskiYuklenebilir(geldi, n, daha)).toBe(b));
});

describe('send pipeline', () => {
  test('rate limit: five sends within 3 s lock, spaced sends do not', () => {
    let z: number[] = [];
    const sonuc: boolean[] = [];
    for (const t of [0, 500, 1000, 1500, 2000]) {
      const r = hizSiniri(z, t);
      z = r.zamanlar;
      sonuc.push(r.asildi);
    }
    expect(sonuc).toEqual([false, false, false, false, true]);
    expect(hizSiniri([0, 1000, 2000, 3000], 4000).asildi).toBe(false); // 0 dropped
    // a send exactly 3 s ago still counts
    expect(hizSiniri([1000, 1500, 2000, 3000], 4000)).toEqual({ zamanlar: [1000, 1500, 2000, 3000, 4000], asildi: true });
  });

  test('a failed send is not swept again; only waiting ones past the time-out turn failed', () => {
    const t = { ...bekleyenEkle({}, '-a', 'y', {}, 0), ...bekleyenEkle({}, '-b', 'y', {}, 5000) };
    const s = bekleyenSuresiDoldu(t, 9000);
    expect([s['-a'].durum, s['-b'].durum]).toEqual(['gonderilemedi', 'bekliyor']);
    expect(t['-a'].durum).toBe('bekliyor');
    expect(bekleyenSuresiDoldu(s, 9500)).toBe(s);
  });

  test.each([
    ['https://x.tr/a.png', 'https://x.tr/a.png'],
    ['http://x.tr/a.png', 'http://x.tr/a.png'],
    ['javascript:alert(1)//https://x.tr', ''],
    ['data:image/png;base64,AAAA', ''],
    [' https://x.tr/a.png', ''],
    ['httpss://x.tr', ''],
    ['https://' + 'a'.repeat(592), 'https://' + 'a'.repeat(592)],
    ['https://' + 'a'.repeat(593), ''],
    [null, ''],
  ])('a stored avatar address %j', (a, beklenen) => expect(kayitAvatari(a)).toBe(beklenen));

  test.each([
    [{ uid: 'u', fullName: '  Ece  ', displayName: 'e' }, 'Ece'],
    [{ uid: 'u', fullName: '  ', displayName: ' Can ' }, 'Can'],
    [{ uid: 'u', fullName: null, displayName: null }, 'Sen (Müzisyen)'],
  ])('the author name of %j', (y, ad) => expect(yazarAdi(y)).toBe(ad));

  test('pending → failed → resend → confirmed', () => {
    let t = bekleyenEkle({}, '-k', 'channels/c/messages', { content: 'a' }, 1000);
    expect(t['-k']).toMatchObject({ durum: 'bekliyor', deneme: 1 });
    expect(bekleyenSuresiDoldu(t, 9000)).toBe(t); // 8 s exactly: still waiting
    t = bekleyenSuresiDoldu(t, 9001);
    expect(t['-k'].durum).toBe('gonderilemedi');
    t = yenidenDene(t, '-k', 20_000);
    expect(t['-k']).toMatchObject({ durum: 'bekliyor', deneme: 2, baslangic: 20_000 });
    t = bekleyenBasarisiz(t, '-k');
    expect(t['-k'].durum).toBe('gonderilemedi');
    // a late confirmation (after the time-out) still clears the entry
    expect(bekleyenBitti(t, '-k')).toEqual({});
    expect(bekleyenBitti(t, '-yok')).toBe(t);
  });

  test('text record: name, avatar, reply and voice channel', () => {
    const cevap = m('-r', 1, { userName: 'Ece', content: 'soru' });
    expect(metinKaydi({ uid: 'u', fullName: '', displayName: 'Dn', avatar: 'data:image/png;base64,xx' }, 'selam', { cevap, sesKanali: { id: 'v', ad: '' } })).toEqual({
      userId: 'u', userName: 'Dn', userAvatar: '', content: 'selam', timestamp: { '.sv': 'timestamp' }, type: 'text',
      replyToId: '-r', replyToUser: 'Ece', replyToContent: 'soru', sesKanali: { id: 'v', ad: 'Ses Kanalı' },
    });
    expect(metinKaydi({ uid: 'u' }, 'x').userName).toBe('Sen (Müzisyen)');
    expect(metinKaydi({ uid: 'u' }, 'x', { sesKanali: { id: 'v', ad: 'x'.repeat(50) } }).sesKanali).toEqual({ id: 'v', ad: 'x'.repeat(40) });
    expect(metinKaydi({ uid: 'u', fullName: 'Ali', avatar: 'https://a/b.png' }, 'x')).toMatchObject({ userName: 'Ali', userAvatar: 'https://a/b.png' });
  });
});

describe('attachments', () => {
  test.each([
    ['image/png', 'a.png', undefined, 'image'],
    ['', 'klip.MOV', undefined, 'video'],
    ['video/mp4', 'x', undefined, 'video'],
    ['', 'sarki.flac', undefined, 'audio'],
    ['audio/webm', 'ses_kaydi_1.webm', undefined, 'audio'],
    ['application/pdf', 'nota.pdf', undefined, 'file'],
    ['application/octet-stream', 'x.bin', 'audio', 'audio'],
    ['', 'klip.mp4.exe', undefined, 'file'],
    ['', 'sarki.mp3.pdf', undefined, 'file'],
  ] as const)('%s %s → %s', (tur, ad, ipucu, b) => expect(dosyaTuru(tur, ad, ipucu)).toBe(b));

  test.each([
    [512, '0.5 KB'],
    [1024 * 1023, '1023.0 KB'],
    [1024 * 1024, '1.0 MB'],
    [1024 * 1024 * 2.5, '2.5 MB'],
  ])('%i bytes', (b, t) => expect(boyutMetni(b)).toBe(t));

  test.each([
    ['audio/mp4', 'ses_kaydi_7.m4a'],
    ['audio/ogg;codecs=opus', 'ses_kaydi_7.ogg'],
    ['audio/webm;codecs=opus', 'ses_kaydi_7.webm'],
    ['', 'ses_kaydi_7.webm'],
  ])('recording %s', (t, ad) => expect(kayitDosyaAdi(t, 7)).toBe(ad));
});

describe('reactions', () => {
  test('toggle writes the name or removes it, and merges locally', () => {
    const x = m('-k', 1, { reactions: { '👍': { a: 'Ali' } } });
    expect(tepkiYazisi('dms/a_b/messages', x, '👍', 'a', 'Ali')).toEqual({ yol: 'dms/a_b/messages/-k/reactions/👍/a', deger: null });
    expect(tepkiYazisi('dms/a_b/messages', x, '👍', 'b', 'Bora').deger).toBe('Bora');
    expect(tepkiUygula(x, '👍', 'a', null).reactions).toEqual({});
    expect(tepkiUygula(x, '🔥', 'b', 'Bora').reactions).toEqual({ '👍': { a: 'Ali' }, '🔥': { b: 'Bora' } });
    // the first of an emoji, and a second person under one
    expect(tepkiYazisi('dms/a_b/messages', x, '🔥', 'b', 'Bora').deger).toBe('Bora');
    expect(tepkiUygula(x, '👍', 'b', 'Bora').reactions).toEqual({ '👍': { a: 'Ali', b: 'Bora' } });
  });
});

describe('mentions', () => {
  test.each([
    ['@Herkes!', 'ali', true, true],
    ['@herkesciler', 'ali', true, false],
    ['@herkes', 'ali', false, false], // the writer may not ping everyone
    ['selam @ALI.', 'ali.', false, true],
    ['selam @alican', 'ali', true, false],
  ])('%s → %s', (t, ad, herkes, b) => expect(etiketlerMi(t, ad, herkes)).toBe(b));

  test('notifications go to named members other than the writer', () => {
    let n = 0;
    const b = etiketBildirimleri(
      { text: '@ece @ben @herkes', uyeler: [{ id: 'e', username: 'ece' }, { id: 'b', username: 'ben' }, { id: 'x', username: 'herkes' }], yazar: 'b', yazarAdi: 'Ben', topluluk: 'c', kanalId: 'c-ch', yer: '#genel' },
      5,
      () => `n${n++}`,
    );
    expect(b).toEqual([
      { uid: 'e', kayit: { id: 'n0', kind: 'etiket', title: 'Ben seni etiketledi', body: 'Topluluk · #genel\n@ece @ben @herkes', at: 5, refId: 'c-ch', communityId: 'c', gonderenId: 'b' } },
    ]);
  });
});

describe('list layout', () => {
  const gun = new Date(2026, 11, 16, 12).getTime();
  test('date separators, grouping by author and time, collapsed ignored runs', () => {
    const l = [
      m('-1', gun - 86_400_000, { userId: 'a' }),
      m('-2', gun, { userId: 'a' }),
      m('-3', gun + 30_000, { userId: 'a' }),
      m('-4', gun + 200_000, { userId: 'a' }),
      m('-5', gun + 201_000, { userId: 'a', replyToId: '-4' }),
      m('-6', gun + 202_000, { userId: 'y' }),
      m('-7', gun + 203_000, { userId: 'y' }),
      m('-8', gun + 204_000, { userId: 'a' }),
    ];
    const d = listeDuzeni(l, gun, { yoksayilan: new Set(['y']) });
    expect(d.map((o) => (o.tur === 'tarih' ? o.metin : o.tur === 'mesaj' ? `${o.m.id}${o.grupta ? '+' : ''}` : `yok${o.sayi}`))).toEqual([
      'Dün', '-1', 'Bugün', '-2', '-3+', '-4', '-5', 'yok2', '-8',
    ]);
    expect(listeDuzeni(l, gun, { yoksayilan: new Set(['y']), gosterilen: new Set(['y']) }).some((o) => o.tur === 'yoksayilan')).toBe(false);
  });

  test('a new author, a minute apart, after a call log or another ignored author starts anew; an older day shows its date', () => {
    // [time after noon today, author, extra fields]; ids -1, -2, … in order
    const akis = (...r: [number, string, Partial<Mesaj>?][]) => r.map(([t, userId, ek], i) => m(`-${i + 1}`, gun + t, { userId, ...ek }));
    const l = akis([-3 * 86_400_000, 'a'], [0, 'a'], [1000, 'b'], [61_000, 'b'], [62_000, 'b', { type: 'call_log' }], [63_000, 'b'], [64_000, 'y'], [65_000, 'z'], [66_000, 'z']);
    const d = listeDuzeni(l, gun, { yoksayilan: new Set(['y', 'z']) });
    expect(d.map((o) => (o.tur === 'tarih' ? o.metin : o.tur === 'mesaj' ? `${o.m.id}${o.grupta ? '+' : ''}` : `${o.yazar}${o.sayi}`))).toEqual([
      '13 Aralık 2026 Pazar', '-1', 'Bugün', '-2', '-3', '-4', '-5+', '-6', 'y1', 'z2',
    ]);
    expect(listeDuzeni(l.slice(1, 3), gun).map((o) => o.tur)).toEqual(['tarih', 'mesaj', 'mesaj']);
  });

  test.each([
    [{ type: 'image', content: 'a.png' }, 'Fotoğraf'],
    [{ type: 'audio', content: 'x' }, 'Ses kaydı'],
    [{ type: 'call_log', content: '' }, 'Sesli arama'],
    [{ type: 'text', content: '  iki\n\n satır ' }, 'iki satır'],
    [{ type: 'text', content: '' }, 'Mesaj'],
    [{ type: 'text', content: 'x'.repeat(200) }, 'x'.repeat(140)],
  ])('preview %j', (v, t) => expect(onizlemeMetni(v)).toBe(t));
});

describe('attachment records and small texts', () => {
  test('an attachment record carries the author, a safe avatar and the file', () => {
    expect(ekKaydi({ uid: 'u', fullName: 'Ece', avatar: 'javascript:x' }, { ad: 'a.png', tur: 'image', url: 'https://x/a.png', boyut: 5 })).toEqual({
      userId: 'u', userName: 'Ece', userAvatar: '', content: 'a.png', timestamp: SUNUCU_ZAMANI, type: 'image', fileUrl: 'https://x/a.png', fileSize: 5,
    });
  });
  test('the recording format: the first the browser supports, else its default', () => {
    expect(kayitBicimi((t) => t === 'audio/mp4' || t === 'audio/ogg;codecs=opus')).toBe('audio/mp4');
    expect(kayitBicimi(() => false)).toBe('');
  });
  test.each([[0, '0:00'], [9, '0:09'], [61, '1:01'], [600, '10:00']])('duration %i s reads %s', (sn, metin) => expect(sureMetni(sn)).toBe(metin));
  test('the ignored-run line', () => {
    expect([yoksayilanMetni(1), yoksayilanMetni(3)]).toEqual(['Yok saydığın birinin mesajı', 'Yok saydığın birinin 3 mesajı']);
  });
});
