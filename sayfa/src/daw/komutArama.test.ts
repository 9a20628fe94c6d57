import { describe, expect, it, vi } from 'vitest';
import { gruplara, katla, komutAra, komutPuani, tusKomutu } from './komutArama';
import { komutTablosu, type KomutBaglami } from './komutTablosu';

const baglam = (ek: Partial<KomutBaglami> = {}): KomutBaglami => ({
  klipSecili: true,
  izSecili: true,
  caliyor: false,
  geriAlinabilir: true,
  ileriAlinabilir: false,
  panoDolu: false,
  mikserAcik: false,
  metronomAcik: false,
  donguAcik: false,
  donguVar: false,
  izgaraAcik: true,
  kayitta: false,
  kayitYapilabilir: true,
  masaustu: false,
  izlenebilir: false,
  monoGiris: false,
  girisler: [{ id: 'yerel:giris:0', ad: 'Mikrofon' }],
  telafiMs: 0,
  iceAktarIzni: true,
  indirIzni: true,
  disaAktarIzni: true,
  islemeEngeli: '',
  calistir: () => {},
  ...ek,
});

describe('palet araması', () => {
  const tablo = komutTablosu(baglam());
  const bul = (sorgu: string) => komutAra(tablo, sorgu);

  it('folds Turkish letters and soft consonants', () => {
    expect(katla('Işık Böl Dağ')).toBe('isik pol tak');
    expect(katla('İÇE')).toBe(katla('ice'));
  });

  it.each([
    ['bol', 'Klibi böl'],
    ['split', 'Klibi böl'],
    ['çal', 'Çal'],
    ['yeni kanal', 'Yeni kanal ekle'],
    ['geri', 'Geri al'],
    ['mikser', 'Mikseri aç'],
  ])('%s ranks %s first', (sorgu, ad) => {
    expect(bul(sorgu)[0].ad).toBe(ad);
  });

  it.each<[string, string, string, number]>([
    ['exact name', 'calma.baslat', 'Çal', 1000],
    ['name prefix', 'klip.bol', 'Kli', 500],
    ['name word', 'klip.bol', 'böl', 400],
    ['name word prefix', 'klip.cogalt', 'çoğ', 300],
    ['name inside', 'klip.bol', 'ibi', 150],
    ['keyword', 'klip.bol', 'split', 200],
    ['keyword prefix', 'klip.bol', 'spl', 120],
    ['keyword inside', 'klip.bol', 'plit', 60],
    ['two tokens add up', 'klip.bol', 'klibi split', 700],
  ])('scores %s', (_ad, id, sorgu, puan) => {
    expect(komutPuani(tablo.find((x) => x.id === id)!, sorgu)).toBe(puan);
  });

  it('a group name lists its commands after those whose own words match', () => {
    const sonuc = bul('kayıt');
    const kayitGrubu = tablo.filter((k) => k.grup === 'Kayıt');
    expect(sonuc.map((k) => k.id).sort()).toEqual(
      tablo.filter((k) => komutPuani(k, 'kayıt') > 0).map((k) => k.id).sort(),
    );
    expect(kayitGrubu.every((k) => sonuc.includes(k))).toBe(true);
    const sadeceGrup = sonuc.filter((k) => komutPuani(k, 'kayıt') === 30);
    expect(sadeceGrup.length).toBeGreaterThan(0);
    const ilkGrup = sonuc.findIndex((k) => komutPuani(k, 'kayıt') === 30 && k.uygunMu);
    expect(sonuc.slice(0, ilkGrup).every((k) => k.uygunMu && komutPuani(k, 'kayıt') > 30)).toBe(true);
  });

  it('a token with no match leaves the command out; empty query keeps all, available first', () => {
    expect(bul('böl zzz')).toEqual([]);
    const hepsi = bul('  ');
    expect(hepsi).toHaveLength(tablo.length);
    const ilkUygunsuz = hepsi.findIndex((k) => !k.uygunMu);
    expect(hepsi.slice(ilkUygunsuz).every((k) => !k.uygunMu)).toBe(true);
  });

  it('an unavailable command is found with its reason', () => {
    const [k] = komutAra(komutTablosu(baglam({ klipSecili: false })), 'klibi böl');
    expect(k).toMatchObject({ ad: 'Klibi böl', uygunMu: false, sebep: 'Önce bir klip seç' });
  });

  it('groups in order of first appearance', () => {
    expect(gruplara(bul('döngü')).map((g) => g.grup)).toEqual(['Çalma']);
  });

  it('names follow the state and actions carry their argument', () => {
    const calistir = vi.fn();
    const t = komutTablosu(baglam({ caliyor: true, telafiMs: 15, calistir }));
    expect(t.find((k) => k.id === 'calma.baslat')!.ad).toBe('Durdur');
    expect(t.find((k) => k.id === 'kayit.telafi.artir')!.ad).toBe('Kayıt telafisini 5 ms artır (şimdi 15 ms)');
    t.find((k) => k.id === 'gorunum.izgara.16')!.calistir();
    expect(calistir).toHaveBeenCalledWith('gorunum.izgara.16', '16');
  });
});

describe('tuş haritası', () => {
  // Stand-ins for elements: the map reads only the tag name and editability.
  const girdi = { tagName: 'INPUT' } as unknown as EventTarget;
  const duzenlenebilir = { tagName: 'DIV', isContentEditable: true } as unknown as EventTarget;
  const govde = { tagName: 'BODY', isContentEditable: false } as unknown as EventTarget;
  const olay = (key: string, ek: { ctrl?: boolean; shift?: boolean; hedef?: EventTarget | null } = {}) => ({
    key,
    ctrlKey: !!ek.ctrl,
    metaKey: false,
    shiftKey: !!ek.shift,
    target: ek.hedef ?? govde,
  });

  it.each<[string, ReturnType<typeof olay>, boolean, boolean, string | null]>([
    ['S splits', olay('s'), false, true, 'klip.bol'],
    ['S in the tempo field types', olay('s', { hedef: girdi }), false, true, null],
    ['Space in an editable element', olay(' ', { hedef: duzenlenebilir }), false, true, null],
    ['Space plays', olay(' '), false, false, 'calma.baslat'],
    ['Ctrl+K opens the palette', olay('k', { ctrl: true }), false, false, 'palet'],
    ['keys wait while the palette is open', olay('s'), true, true, null],
    ['Ctrl+Shift+Z redoes', olay('Z', { ctrl: true, shift: true }), false, false, 'duzen.ileri'],
    ['Ctrl+Z undoes', olay('z', { ctrl: true }), false, false, 'duzen.geri'],
    ['Ctrl+C without clips', olay('c', { ctrl: true }), false, false, null],
    ['Ctrl+C with clips', olay('c', { ctrl: true }), false, true, 'duzen.kopyala'],
    ['Backspace without clips', olay('Backspace'), false, false, null],
    ['Delete with clips', olay('Delete'), false, true, 'klip.sil'],
    ['Ctrl+S saves', olay('s', { ctrl: true }), false, false, 'proje.indir'],
    ['plus is a label only', olay('+'), false, false, null],
  ])('%s', (_ad, e, paletAcik, klipSecili, beklenen) => {
    expect(tusKomutu(e, paletAcik, klipSecili)).toBe(beklenen);
  });
});
