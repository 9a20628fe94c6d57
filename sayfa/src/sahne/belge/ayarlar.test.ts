import { expect, test } from 'vitest';
import { AyarEkrani } from './ayarlar';
import { ayarlarHtml, meterBolumleri } from './ayarlarCiz';

const AYAR = {
  ses: { mikrofonlar: [{ id: 'm1', ad: 'USB' }, { id: 'x' }], cikislar: [], mikrofon: 'm1', cikis: null, mikKazanc: 3.9, anaSes: 1, eko: true, gurultu: false, modlar: ['standard'], mod: 'standard' },
  durum: { rahatsizEtme: false, provaGizli: false, ad: 'Ayşe', kullaniciAdi: 'ayse', avatar: '', enstruman: '' },
  gorunum: { masaustuBildirim: false, bildirimVar: false, tema: 'obsidian', temalar: [{ id: 'obsidian', ad: 'Obsidyen', renk: '#7c5cff' }, { id: 'gece', ad: 'Gece', renk: '#223344' }, { id: 'gun', ad: 'Gün', renk: 'kirmizi' }], hafifMod: false },
  sahne: { uzunAcilis: true, sesler: true, titresim: true, acilistaSahne: false },
};

function kur(ayar: unknown = AYAR) {
  const giden: Record<string, unknown>[] = [];
  const olan: string[] = [];
  const durum = { sesler: true, titresim: true, acilisBitti: false };
  const e = new AyarEkrani({
    post: (t, a) => void giden.push({ t, ...a }),
    tik: () => undefined,
    titret: () => undefined,
    carp: () => void olan.push('carp'),
    akor: () => undefined,
    bildir: (t) => void olan.push(t),
    ciz: () => undefined,
    kapat: () => void olan.push('kapat'),
    sesler: (a) => (durum.sesler = a),
    titresim: (a) => (durum.titresim = a),
    acilisBitir: () => (durum.acilisBitti = true),
  }, true);
  e.geldi(ayar);
  e.ac();
  const git = (...k: string[]) => k.forEach((x) => e.komut(x));
  return { e, giden, olan, git, durum };
}

const satiraGit = (e: AyarEkrani, ad: string) => (e.aySecim = e.satirlar().findIndex((s) => s.ad === ad));

test('"Mikrofon seviyesi" at 3.9 increased is 4, again bumps; the meter marks the 100 % point on segment 5', () => {
  const { e, giden, olan, git } = kur();
  satiraGit(e, 'Mikrofon seviyesi');
  git('sag');
  expect(giden.at(-1)).toEqual({ t: 'sahne-ayar', anahtar: 'mikKazanc', deger: 4, no: 1 });
  git('sag');
  expect(olan.at(-1)).toBe('carp');
  expect(meterBolumleri(4, 4)).toEqual({ yanik: 20, isaret: 5 });
  expect(meterBolumleri(1, 1)).toEqual({ yanik: 20, isaret: null });
  expect(meterBolumleri('x', 4)).toEqual({ yanik: 0, isaret: 5 });
});

test('"Ana ses" at 1.0 increased bumps', () => {
  const { e, olan, git, giden } = kur();
  satiraGit(e, 'Ana ses');
  git('sag');
  expect(olan.at(-1)).toBe('carp');
  expect(giden).toHaveLength(0);
});

test('choosing a theme with "sag" twice and then "B" applies nothing; the choice is gone when the screen opens again', () => {
  const { e, giden, olan, git } = kur();
  git('RB', 'RB');
  satiraGit(e, 'Renk teması');
  git('sag', 'sag');
  expect(e.gosterilen(e.satir()!)?.id).toBe('gun');
  git('B');
  expect(olan.at(-1)).toBe('kapat');
  e.acik = false;
  e.ac();
  expect(e.gosterilen(e.satir()!)?.id).toBe('obsidian');
  expect(giden).toHaveLength(0);
  // A chosen theme is applied with "A" and toasted.
  git('sag', 'A');
  expect(giden.at(-1)).toMatchObject({ anahtar: 'tema', deger: 'gece' });
  expect(olan.at(-1)).toBe('Gece seçildi');
});

test('turning "Sahne sesleri" off stops sounds at once; a refusal brings them back with "Ayar uygulanamadı"', () => {
  const { e, git, durum, olan } = kur();
  git('LB');
  satiraGit(e, 'Sahne sesleri');
  git('sol');
  expect(durum.sesler).toBe(false);
  expect(e.deger('sahne.sesler')).toBe(false);
  e.sonuc(1, false);
  expect(durum.sesler).toBe(true);
  expect(e.deger('sahne.sesler')).toBe(true);
  expect(olan.slice(-2)).toEqual(['Ayar uygulanamadı', 'carp']);
});

test('rows follow the snapshot: no notification row in the browser host, no path row with one mode, options without a name dropped', () => {
  const { e } = kur();
  expect(e.satirlar().map((s) => s.anahtar)).toEqual(['mikrofon', 'mikKazanc', 'anaSes', 'eko', 'gurultu']);
  expect(e.satirlar()[0].secenekler).toEqual([{ id: 'm1', ad: 'USB' }]);
  e.ayBolum = 2;
  expect(e.satirlar().map((s) => s.anahtar)).toEqual(['tema', 'hafifMod']);
  const masaustu = kur({ ...AYAR, ses: { ...AYAR.ses, modlar: ['standard', 'engine'] }, gorunum: { ...AYAR.gorunum, bildirimVar: true } }).e;
  expect(masaustu.satirlar()[0].anahtar).toBe('sesModu');
  masaustu.ayBolum = 2;
  expect(masaustu.satirlar()[0].anahtar).toBe('masaustuBildirim');
  // Before a snapshot: only the stage section has rows.
  const bos = kur(null).e;
  expect(bos.satirlar()).toEqual([]);
  expect(ayarlarHtml(bos)).toContain('Ayarlar yükleniyor…');
});

test('the first snapshot with the long splash off ends the splash; a switch "sag" when on bumps; the profile row asks for normal mode', () => {
  const { durum, e, git, olan, giden } = kur({ ...AYAR, sahne: { ...AYAR.sahne, uzunAcilis: false } });
  expect(durum.acilisBitti).toBe(true);
  satiraGit(e, 'Yankı engelleme');
  git('sag');
  expect(olan.at(-1)).toBe('carp');
  git('RB', 'A');
  expect(giden.at(-1)).toEqual({ t: 'sahne-normalde', yer: 'profil' });
});
