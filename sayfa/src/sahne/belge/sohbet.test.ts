// @vitest-environment jsdom
import { expect, test } from 'vitest';
import { SohbetEkrani, type SohbetMesaji } from './sohbet';
import { akisHtml } from './sohbetCiz';

function kur() {
  const giden: Record<string, unknown>[] = [];
  const olan: string[] = [];
  const zamanlar: (() => void)[] = [];
  let metin = '';
  let ustte = false;
  const e = new SohbetEkrani({
    post: (t, a) => void giden.push({ t, ...a }),
    tik: () => undefined,
    titret: () => undefined,
    carp: () => void olan.push('carp'),
    akor: () => undefined,
    bildir: (t) => void olan.push(t),
    ac: () => void (ustte = true),
    kapat: () => {
      ustte = false;
      olan.push('kapat');
    },
    ustte: () => ustte,
    sonra: (_ms, f) => {
      zamanlar.push(f);
      return () => void zamanlar.splice(zamanlar.indexOf(f), 1);
    },
    ciz: () => undefined,
    odakla: () => undefined,
    metin: () => metin,
    girdiBosalt: () => void (metin = ''),
    odaAc: (id) => void olan.push(`oda ${id}`),
  });
  return { e, giden, olan, zamanlar, yaz: (t: string) => (metin = t), metin: () => metin };
}

const mesaj = (id: string, zaman: number, o: Partial<SohbetMesaji> = {}): SohbetMesaji => ({
  id, ad: 'Ali', avatar: '', metin: id, zaman, tur: 'metin', dosya: '', benim: false, duzenlendi: false, davet: '', yanit: null, ...o,
});

test('only the requested key is taken; a send waits for its own number; success empties the input', () => {
  const { e, giden, olan, yaz, metin } = kur();
  e.ac('dm', 'ali', { ad: 'Ali', avatar: '', renk: ['#f5a524', '#7a2e12'] });
  expect(giden).toEqual([{ t: 'sahne-sohbet-ac', tur: 'dm', id: 'ali' }]);
  yaz('selam');
  e.gonder();
  expect(olan.at(-1)).toBe('Sohbet henüz açılmadı');
  e.geldi({ anahtar: 'dm:veli', yuklendi: true, mesajlar: [] });
  expect(e.sbAnahtar).toBeNull();
  e.geldi({ anahtar: 'dm:ali', baslik: 'Ali Can', yuklendi: true, mesajlar: [] });
  expect([e.sbAnahtar, e.baslik, e.durum]).toEqual(['dm:ali', 'Ali Can', 'bos']);
  e.gonder();
  e.gonder(); // while one waits nothing happens
  expect(giden.filter((g) => g.t === 'sahne-gonder')).toEqual([{ t: 'sahne-gonder', anahtar: 'dm:ali', metin: 'selam', no: 1 }]);
  e.gonderildi({ no: 7, ok: true });
  expect(metin()).toBe('selam');
  e.gonderildi({ no: 1, ok: true });
  expect(metin()).toBe('');
  expect(e.sbBekleyen).toBeNull();
});

test('a send whose answer never comes: after 10 s the wait ends, the text stays', () => {
  const { e, olan, zamanlar, yaz, metin } = kur();
  e.ac('kanal', 'y1', { ad: '#genel', avatar: '', renk: ['#f5a524', '#7a2e12'] });
  e.geldi({ anahtar: 'kanal:y1', yuklendi: true, mesajlar: [] });
  yaz('  ');
  e.gonder();
  expect(olan.at(-1)).toBe('carp');
  yaz('merhaba');
  e.gonder();
  zamanlar.forEach((f) => f());
  expect(olan.at(-1)).toBe('Mesaj gönderilemedi');
  expect(e.sbBekleyen).toBeNull();
  expect(metin()).toBe('merhaba');
});

test('a chat that cannot be opened toasts and closes; closing posts once for a request', () => {
  const { e, giden, olan } = kur();
  e.ac('dm', 'ben', { ad: 'Ben', avatar: '', renk: ['#f5a524', '#7a2e12'] });
  e.geldi({ acilamadi: true });
  expect(olan.slice(-2)).toEqual(['Bu sohbet açılamıyor', 'kapat']);
  e.kapandi();
  e.kapandi();
  expect(giden.filter((g) => g.t === 'sahne-sohbet-kapat')).toHaveLength(1);
});

test('groups: 4 minutes apart one group, 6 minutes two; a new day a divider and a new group; read errors show', () => {
  const { e } = kur();
  e.ac('dm', 'ali', { ad: 'Ali', avatar: '', renk: ['#f5a524', '#7a2e12'] });
  const t0 = new Date(2026, 11, 17, 23, 50).getTime();
  const dk = 60_000;
  e.geldi({
    anahtar: 'dm:ali', yuklendi: true,
    mesajlar: [mesaj('a', t0), mesaj('b', t0 + 4 * dk), mesaj('c', t0 + 10 * dk), mesaj('d', t0 + 12 * dk, { metin: 'bak https://x.test/1 ve https://x.test/2' })],
  });
  const k = document.createElement('div');
  k.innerHTML = akisHtml(e);
  expect([...k.querySelectorAll('.sb-gun')].map((g) => g.textContent)).toEqual(['17 Aralık', '18 Aralık']);
  expect([...k.querySelectorAll('.sb-grup')].map((g) => g.querySelectorAll('.sb-mesaj').length)).toEqual([2, 2]);
  expect([...k.querySelectorAll('[data-sb-link]')].map((a) => [a.getAttribute('data-sb-link'), a.textContent])).toEqual([['0', 'https://x.test/1'], ['1', 'https://x.test/2']]);
  e.geldi({ anahtar: 'dm:ali', yuklendi: true, hata: true });
  expect(akisHtml(e)).toContain('Mesajlar okunamadı.');
});

test('message items: chips open only with an address or a valid invitation; the answer toasts or opens the room', () => {
  const { e, giden, olan } = kur();
  const html = akisHtml(Object.assign(e, { durum: 'liste', mesajlar: [
    mesaj('d1', 1, { tur: 'dosya', dosya: 'https://x/d.pdf' }), mesaj('d2', 2, { tur: 'dosya' }),
    mesaj('v1', 3, { tur: 'davet', davet: 'ses' }), mesaj('v2', 4, { tur: 'davet', davet: 'topluluk' }), mesaj('v3', 5, { tur: 'davet' }),
  ] }));
  expect(html.match(/data-sb-oge="[a-z]+">[^<]*<em>[^<]+/g)?.map((x) => x.replace(/.*="|">.*<em>/g, ' ').trim())).toEqual(['dosya Aç', 'davet Katıl', 'davet Kabul et']);
  e.ogeAc('d1', 'dosya');
  expect(olan).toEqual(['carp']);
  e.sbAnahtar = 'dm:a1';
  e.ogeAc('m1', 'baglanti', 1);
  expect(giden.at(-1)).toEqual({ t: 'sahne-sohbet-oge', anahtar: 'dm:a1', id: 'm1', tur: 'baglanti', sira: 1 });
  e.ogeSonuc({ ok: false, neden: null });
  e.ogeSonuc({ ok: true, oda: 'r1', bilgi: null });
  e.ogeSonuc({ ok: true, bilgi: 'Tarayıcıda açıldı' });
  expect(olan.slice(1)).toEqual(['Açılamadı', 'oda r1', 'Tarayıcıda açıldı']);
});
