import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { SahneKonagi, type KonakOrtami } from './konak';
import { BOS_VERI, sahneVerisiKur } from './sahneVerisi';
import { odaDurumuKur } from './odaDurumu';
import type { SahneBaglami, SahneEylemleri } from '../ana/sahneYayini';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const kaynak = {
  benimId: 'ben', bagliOdaId: 'ses1',
  topluluklar: [{ id: 'c1', name: 'Caz', ownerId: 'ben', members: ['ben'], channels: [{ id: 'ses1', name: 'Prova', type: 'voice' }, { id: 'y1', name: 'genel', type: 'text' }] }],
  arkadaslar: [{ id: 'a1', name: 'Ali', status: 'online' }],
  kesfet: [{ id: 'k1', name: 'Rock' }],
  ayarlar: {} as SahneBaglami['ayarlar'],
} as SahneBaglami;

const VERI = sahneVerisiKur({ kaynak, esler: {}, muzik: {}, parcalar: [] });

function kur(o: Partial<KonakOrtami> = {}) {
  const giden: Record<string, unknown>[] = [];
  const cerceve = { postMessage: (m: Record<string, unknown>) => void giden.push(m) };
  const eylemler = {
    odayaKatil: vi.fn(), toplulugaKatil: vi.fn(), sohbetAc: vi.fn(), normaldeAc: vi.fn(), odaKomutu: vi.fn(),
    ekranPaylas: vi.fn(), ayarUygula: vi.fn(async () => true), efektUygula: vi.fn(),
  } as unknown as SahneEylemleri;
  const kapat = vi.fn();
  const normaleDon = vi.fn();
  const k = new SahneKonagi({
    cerceve: () => cerceve, degisti: () => undefined, kapat, normaleDon, kaynak: () => kaynak, eylemler: () => eylemler,
    veri: () => VERI, ayarlar: () => ({ sahne: {} }), tercihDegistir: vi.fn(), efektKaydi: () => null, sesler: async () => ['qvapp://localhost/sfx/sahne-acilis.opus'],
    odaHam: () => null, odaKaydi: () => null, sohbetDegisti: vi.fn(), adresAc: vi.fn(async () => undefined),
    ...o,
  });
  const gelen = (data: unknown, source: unknown = cerceve) => k.mesaj({ source, data });
  const turler = () => giden.map((m) => m.quvana);
  return { k, giden, turler, gelen, cerceve, eylemler: eylemler as unknown as Record<string, ReturnType<typeof vi.fn>>, kapat, normaleDon };
}

test('no ready answer within 6 s: the error text; a later document error does not replace it', () => {
  const { k, gelen } = kur();
  k.basla();
  vi.advanceTimersByTime(5999);
  expect(k.durum.hata).toBeNull();
  vi.advanceTimersByTime(1);
  expect(k.durum.hata).toBe('Sayfa zamanında yüklenmedi.');
  gelen({ quvana: 'sahne-hata', mesaj: 'x' });
  expect(k.durum.hata).toBe('Sayfa zamanında yüklenmedi.');
});

test('the first document error is kept; an error without text reads "bilinmeyen hata"', () => {
  const { k, gelen } = kur();
  gelen({ quvana: 'sahne-hata' });
  gelen({ quvana: 'sahne-hata', mesaj: 'ikinci' });
  expect(k.durum.hata).toBe('bilinmeyen hata');
});

test('on load the host asks for the state; on ready it pushes everything once, the music when its addresses are ready', async () => {
  const { k, turler, gelen, giden } = kur();
  k.basla();
  k.yuklendi();
  gelen({ quvana: 'sahne-hazir' });
  gelen({ quvana: 'sahne-hazir' });
  await vi.advanceTimersByTimeAsync(0);
  expect(turler()).toEqual(['sahne-durum', 'sahne-ayarlar', 'sahne-veri', 'sahne-oda', 'sahne-efektler', 'sahne-ses']);
  expect(giden[5]).toEqual({ quvana: 'sahne-ses', acilis: ['qvapp://localhost/sfx/sahne-acilis.opus'] });
  vi.advanceTimersByTime(10_000);
  expect(k.durum).toEqual({ hazir: true, hata: null, kapaniyor: false });
  // The same record and settings again: nothing; a rebuilt record: posted.
  k.veriYolla();
  k.ayarYolla();
  expect(turler().filter((t) => t === 'sahne-veri' || t === 'sahne-ayarlar')).toHaveLength(2);
  // The room record is sent only when its text changes.
  k.odaYolla(null);
  k.odaYolla({ id: 'ses1' });
  k.odaYolla({ id: 'ses1' });
  expect(turler().filter((t) => t === 'sahne-oda')).toHaveLength(2);
});

test('music addresses that cannot be read give an empty list', async () => {
  const { gelen, giden } = kur({ sesler: () => Promise.reject(new Error('x')) });
  gelen({ quvana: 'sahne-hazir' });
  await vi.advanceTimersByTimeAsync(0);
  expect(giden.at(-1)).toEqual({ quvana: 'sahne-ses', acilis: [] });
});

test('nothing is pushed before ready', () => {
  const { k, turler } = kur();
  k.veriYolla();
  k.ayarYolla();
  k.odaYolla({ id: 'x' });
  expect(turler()).toEqual([]);
});

test('messages from any other window, or without a known type, are ignored', () => {
  const { k, gelen, turler } = kur();
  gelen({ quvana: 'sahne-hazir' }, {});
  gelen({ quvana: 'sahne-hazir' }, null);
  gelen({ quvana: 'sahne-bilinmeyen' });
  gelen('sahne-hazir');
  gelen(null);
  expect(k.durum.hazir).toBe(false);
  expect(turler()).toEqual([]);
});

test('a return before ready closes at once, with the fade', () => {
  const { k, kapat } = kur();
  k.basla();
  k.donusIste();
  expect(k.durum.kapaniyor).toBe(true);
  vi.advanceTimersByTime(379);
  expect(kapat).not.toHaveBeenCalled();
  vi.advanceTimersByTime(1);
  expect(kapat).toHaveBeenCalledTimes(1);
});

test.each([
  ['the document confirms', true, 1000],
  ['the document never answers', false, 4500],
])('a return when ready: "sahne-don", then closing when %s', (_a, cevap, ms) => {
  const { k, gelen, turler, kapat } = kur();
  gelen({ quvana: 'sahne-hazir' });
  k.donusIste();
  expect(turler().at(-1)).toBe('sahne-don');
  vi.advanceTimersByTime(1000);
  if (cevap) gelen({ quvana: 'sahne-kapat' });
  vi.advanceTimersByTime(ms - 1000);
  expect(k.durum.kapaniyor).toBe(true);
  vi.advanceTimersByTime(380);
  expect(kapat).toHaveBeenCalledTimes(1);
  vi.advanceTimersByTime(10_000);
  expect(kapat).toHaveBeenCalledTimes(1);
});

test.each<[string, Record<string, unknown>, string, unknown[] | null, boolean]>([
  ['join a visible voice channel', { tur: 'katil', id: 'ses1', dinleyici: true }, 'odayaKatil', ['ses1', 'Prova', 'c1', true], false],
  ['join as a player', { tur: 'katil', id: 'ses1' }, 'odayaKatil', ['ses1', 'Prova', 'c1', false], false],
  ['a text channel is not a room', { tur: 'katil', id: 'y1' }, 'odayaKatil', null, false],
  ['an unknown channel', { tur: 'katil', id: 'yok' }, 'odayaKatil', null, false],
  ['join a discover community', { tur: 'topluluk', id: 'k1' }, 'toplulugaKatil', ['k1'], false],
  ['a community not on the list', { tur: 'topluluk', id: 'c1' }, 'toplulugaKatil', null, false],
  ['a friend\'s conversation continues in normal mode', { tur: 'normalde-sohbet', id: 'a1' }, 'sohbetAc', ['a1'], true],
  ['not a friend', { tur: 'normalde-sohbet', id: 'zz' }, 'sohbetAc', null, false],
  ['an unknown kind', { tur: 'sil', id: 'c1' }, 'odayaKatil', null, false],
])('"sahne-eylem": %s', (_a, m, eylem, args, normale) => {
  const { gelen, eylemler, normaleDon } = kur();
  gelen({ quvana: 'sahne-eylem', ...m });
  if (args) expect(eylemler[eylem]).toHaveBeenCalledWith(...args);
  else expect(eylemler[eylem]).not.toHaveBeenCalled();
  expect(normaleDon).toHaveBeenCalledTimes(normale ? 1 : 0);
});

test('"sahne-eylem" without a source record or actions is ignored', () => {
  const { gelen, eylemler } = kur({ kaynak: () => null, veri: () => BOS_VERI });
  gelen({ quvana: 'sahne-eylem', tur: 'topluluk', id: 'k1' });
  expect(eylemler.toplulugaKatil).not.toHaveBeenCalled();
});

test('a chat opened through the host is read and sent to; a send for another chat answers false', async () => {
  const mesajGonder = vi.fn(async () => true);
  const sohbetDegisti = vi.fn();
  const { k, gelen, giden } = kur({ sohbetDegisti, eylemler: () => ({ mesajGonder }) as unknown as SahneEylemleri });
  gelen({ quvana: 'sahne-hazir' });
  giden.length = 0;
  gelen({ quvana: 'sahne-sohbet-ac', tur: 'dm', id: 'a1' });
  expect(sohbetDegisti).toHaveBeenLastCalledWith(expect.objectContaining({ yol: 'dms/a1_ben' }));
  expect(giden.at(-1)).toMatchObject({ quvana: 'sahne-sohbet', anahtar: 'dm:a1', yuklendi: false, mesajlar: [] });
  k.sohbetGeldi({ m1: { userId: 'a1', userName: 'Ali', content: 'selam', timestamp: 5 } });
  expect(giden.at(-1)).toMatchObject({ yuklendi: true, hata: false, mesajlar: [{ id: 'm1', metin: 'selam', benim: false }] });
  gelen({ quvana: 'sahne-gonder', anahtar: 'dm:a1', metin: ' naber ', no: 4 });
  gelen({ quvana: 'sahne-gonder', anahtar: 'kanal:y1', metin: 'x', no: 5 });
  await vi.runAllTimersAsync();
  expect(mesajGonder).toHaveBeenCalledExactlyOnceWith('dms/a1_ben', 'naber');
  expect(giden.filter((m) => m.quvana === 'sahne-gonderildi')).toEqual([
    { quvana: 'sahne-gonderildi', no: 5, ok: false },
    { quvana: 'sahne-gonderildi', no: 4, ok: true },
  ]);
  // A read error, then the chat closes: later reads are not posted.
  k.sohbetGeldi(new Error('izin yok'), true);
  expect(giden.at(-1)).toMatchObject({ quvana: 'sahne-sohbet', yuklendi: true, hata: true });
  gelen({ quvana: 'sahne-sohbet-kapat' });
  expect(sohbetDegisti).toHaveBeenLastCalledWith(null);
  const n = giden.length;
  k.sohbetGeldi({});
  expect(giden).toHaveLength(n);
  gelen({ quvana: 'sahne-sohbet-ac', tur: 'dm', id: 'ben' });
  expect(giden.at(-1)).toEqual({ quvana: 'sahne-sohbet', acilamadi: true });
});

test('a message item: the second of three links, a file, invitations; another chat or a failed open answer false', async () => {
  const adresAc = vi.fn(async (a: string) => {
    if (a.includes('bozuk')) throw new Error('yok');
  });
  const davetKabul = vi.fn();
  const { k, gelen, giden } = kur({ adresAc, eylemler: () => ({ davetKabul }) as unknown as SahneEylemleri });
  gelen({ quvana: 'sahne-hazir' });
  gelen({ quvana: 'sahne-sohbet-ac', tur: 'dm', id: 'a1' });
  k.sohbetGeldi({
    m1: { content: 'bak https://a.org/1 ve http://b.org/2 sonra https://c.org/3"x' },
    m2: { type: 'file', fileUrl: 'https://dosya.org/d.pdf' },
    m3: { type: 'voice_invite', voiceInvite: { roomId: 'oda_1', channelName: 'Prova', communityId: 'c1' } },
    m4: { type: 'server_invite', serverInvite: { inviteId: 'd1', communityId: 'c2' } },
    m5: { content: 'https://bozuk.org' },
  });
  giden.length = 0;
  const hata = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  for (const [id, tur, sira] of [['m1', 'baglanti', 1], ['m2', 'dosya', 0], ['m3', 'davet', 0], ['m4', 'davet', 0], ['m1', 'baglanti', 3], ['m5', 'baglanti', 0]] as const)
    gelen({ quvana: 'sahne-sohbet-oge', anahtar: 'dm:a1', id, tur, sira });
  gelen({ quvana: 'sahne-sohbet-oge', anahtar: 'kanal:x', id: 'm2', tur: 'dosya', sira: 0 });
  await vi.runAllTimersAsync();
  const sonuclar = giden.filter((m) => m.quvana === 'sahne-oge-sonuc');
  expect(adresAc.mock.calls).toEqual([['http://b.org/2'], ['https://dosya.org/d.pdf'], ['https://bozuk.org']]);
  expect(davetKabul.mock.calls).toEqual([
    [{ tur: 'ses', odaId: 'oda_1', kanalAdi: 'Prova', toplulukId: 'c1' }],
    [{ tur: 'topluluk', davetId: 'd1', toplulukId: 'c2' }],
  ]);
  const sonuc = (o: Record<string, unknown>) => ({ quvana: 'sahne-oge-sonuc', ok: false, neden: null, bilgi: null, oda: null, ...o });
  expect(sonuclar).toEqual([
    sonuc({ ok: true, oda: 'oda_1' }),
    sonuc({ ok: true, bilgi: 'Davet kabul ediliyor…' }),
    sonuc({ neden: 'Bu öğe açılamıyor' }),
    sonuc({ neden: 'Bu öğe açılamıyor' }),
    sonuc({ ok: true, bilgi: 'Tarayıcıda açıldı' }),
    sonuc({ ok: true, bilgi: 'Tarayıcıda açıldı' }),
    sonuc({ neden: 'Bağlantı açılamadı' }),
  ]);
  expect(hata).toHaveBeenCalledWith('>>> [sahne] baglanti acilamadi:', expect.any(Error));
  hata.mockRestore();
});

test('requests are answered with their number; those without a screen yet answer false', async () => {
  const tercihDegistir = vi.fn();
  const { gelen, giden, eylemler, normaleDon } = kur({ tercihDegistir });
  gelen({ quvana: 'sahne-ayar', anahtar: 'sahne.sesler', deger: false, no: 7 });
  gelen({ quvana: 'sahne-gonder', anahtar: 'dm:a1', metin: 'selam', no: 3 });
  gelen({ quvana: 'sahne-efekt', anahtar: 'reverb', deger: 1 });
  gelen({ quvana: 'sahne-sohbet-ac', tur: 'dm', id: 'yok' });
  gelen({ quvana: 'sahne-normalde', yer: 'profil' });
  gelen({ quvana: 'sahne-normalde', yer: 'baska' });
  await vi.runAllTimersAsync();
  expect(giden).toEqual([
    { quvana: 'sahne-ayar-sonuc', no: 7, ok: true },
    { quvana: 'sahne-gonderildi', no: 3, ok: false },
    { quvana: 'sahne-efekt-sonuc', no: 0, ok: false },
    { quvana: 'sahne-sohbet', acilamadi: true },
  ]);
  // A stage preference stays in the host; the main screen is not asked.
  expect(tercihDegistir).toHaveBeenCalledWith('sesler', false);
  expect(eylemler.ayarUygula).not.toHaveBeenCalled();
  expect(eylemler.normaldeAc).toHaveBeenCalledTimes(1);
  expect(normaleDon).toHaveBeenCalledTimes(1);
});

test('room commands reach the main screen only when the current record allows them; the screen share toggles', () => {
  let ham: Record<string, unknown> = { bagli: true, odaId: 'ses1', ben: { yayinVar: true, ekran: true } };
  const { gelen, eylemler, normaleDon } = kur({ odaHam: () => ham, odaKaydi: () => odaDurumuKur(ham) });
  for (const [tur, odaId] of [['mikrofon', 'ses1'], ['sustur', 'ses1'], ['kulaklik', 'baska'], ['sahneye-cik', 'ses1'], ['normalde-ac', 'ses1'], ['ekran', 'ses1']])
    gelen({ quvana: 'sahne-oda-komut', tur, odaId });
  expect(eylemler.odaKomutu.mock.calls).toEqual([['mikrofon'], ['normalde-ac']]);
  expect(normaleDon).toHaveBeenCalledTimes(1);
  expect(eylemler.ekranPaylas).toHaveBeenCalledWith(false);
  // While connecting only the leave goes through.
  ham = { bagli: false, asama: 'kanal', odaId: 'ses1' };
  gelen({ quvana: 'sahne-oda-komut', tur: 'kulaklik', odaId: 'ses1' });
  gelen({ quvana: 'sahne-oda-komut', tur: 'ayril', odaId: 'ses1' });
  expect(eylemler.odaKomutu.mock.calls.at(-1)).toEqual(['ayril']);
  expect(eylemler.odaKomutu).toHaveBeenCalledTimes(3);
});

const AYARLAR = {
  ses: { mikrofonlar: [{ id: 'm1', ad: 'USB' }], cikislar: [], modlar: ['standard', 'engine'], mod: 'standard', mikKazanc: 1, anaSes: 1 },
  durum: {}, gorunum: { bildirimVar: false, temalar: [{ id: 'obsidian', ad: 'Obsidyen', renk: '#7c5cff' }] },
};

test('settings changes are validated against the snapshot; the valid ones reach the main screen rounded', async () => {
  const { gelen, giden, eylemler } = kur({ kaynak: () => ({ ...kaynak, ayarlar: AYARLAR }) as unknown as SahneBaglami, ayarlar: () => ({ ...AYARLAR, sahne: {} }) });
  const istekler: [string, unknown][] = [
    ['mikKazanc', 3.999], ['mikKazanc', 4.1], ['anaSes', 1.0000000001], ['masaustuBildirim', true], ['mikrofon', 'm1'], ['mikrofon', 'm2'],
    ['sesModu', 'engine'], ['tema', 'yok'], ['eko', 'evet'], ['bilinmeyen', 1],
  ];
  istekler.forEach(([anahtar, deger], i) => gelen({ quvana: 'sahne-ayar', anahtar, deger, no: i + 1 }));
  await vi.runAllTimersAsync();
  const ok = Object.fromEntries(giden.map((m) => [m.no, m.ok]));
  expect(ok).toEqual({ 1: true, 2: false, 3: true, 4: false, 5: true, 6: false, 7: true, 8: false, 9: false, 10: false });
  expect(eylemler.ayarUygula.mock.calls.map((c) => c[0])).toEqual([
    { anahtar: 'mikKazanc', deger: 4 }, { anahtar: 'anaSes', deger: 1 }, { anahtar: 'mikrofon', deger: 'm1' }, { anahtar: 'sesModu', deger: 'engine' },
  ]);
});

test('without a snapshot or a pedal record every change is refused; with a record a valid effect is applied', () => {
  const kayit = { motor: false, modVar: true, gecis: false } as Record<string, boolean>;
  let var_ = false;
  const { gelen, giden, eylemler } = kur({ efektKaydi: () => (var_ ? kayit : null), kaynak: () => ({ ...kaynak, ayarlar: undefined }) as unknown as SahneBaglami });
  gelen({ quvana: 'sahne-ayar', anahtar: 'eko', deger: true, no: 1 });
  gelen({ quvana: 'sahne-efekt', anahtar: 'delay', deger: true, no: 2 });
  var_ = true;
  gelen({ quvana: 'sahne-efekt', anahtar: 'delay', deger: true, no: 3 });
  gelen({ quvana: 'sahne-efekt', anahtar: 'esik', deger: 1, no: 4 });
  gelen({ quvana: 'sahne-efekt', anahtar: 'sesModu', deger: 'engine', no: 5 });
  expect(giden.map((m) => m.ok)).toEqual([false, false, true, false, true]);
  expect(eylemler.efektUygula.mock.calls.map((c) => c[0])).toEqual([{ anahtar: 'delay', deger: true }, { anahtar: 'sesModu', deger: 'engine' }]);
});
