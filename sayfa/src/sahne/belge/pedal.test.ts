import { expect, test } from 'vitest';
import { PedalPanosu } from './pedal';

const KAYIT = {
  kompresor: false, giris: 1, kanal: 'stereo', eko: true, gurultu: false, bastirma: 0.8, kapi: false, esik: -50, delay: false,
  delayZaman: 0.3, delayTekrar: 0.4, delayMix: 0.3, reverb: false, reverbMix: 0.3, reverbDecay: 2, monitor: false, monitorSeviye: 1,
  motor: false, modVar: false, gecis: false, gecikme: null, kesinti: 0,
};

function kur(kayit: Record<string, unknown> | null = KAYIT) {
  const giden: Record<string, unknown>[] = [];
  const olan: string[] = [];
  let saat = 0;
  const p = new PedalPanosu({
    post: (_t, a) => void giden.push(a),
    tik: (f) => void olan.push('tik ' + Math.round(f)),
    titret: () => undefined,
    carp: () => void olan.push('carp'),
    akor: () => void olan.push('akor'),
    bildir: (t) => void olan.push(t),
    simdi: () => saat,
    sonra: () => undefined,
    ciz: () => undefined,
    kapat: () => void olan.push('kapat'),
  });
  p.geldi(kayit);
  p.ac();
  const git = (...k: string[]) => k.forEach((x) => p.komut(x));
  return { p, giden, olan, git, ileri: (ms: number) => (saat += ms) };
}

const pedalaGit = (git: (...k: string[]) => void, n: number) => git(...Array<string>(n).fill('RB'));

test('"Eşik" from -50 turned right is -48; at 0 turning right bumps', () => {
  const { p, giden, olan, git } = kur({ ...KAYIT, esik: -2 });
  pedalaGit(git, 3);
  expect(p.birim().ad).toBe('Kapı');
  git('yukari', 'yukari'); // from the unit to its last control, then the one before: "Eşik"
  expect(p.birim().kontroller[p.efKontrol].anahtar).toBe('esik');
  git('sag');
  expect(giden.at(-1)).toMatchObject({ anahtar: 'esik', deger: 0 });
  git('sag');
  expect(olan.at(-1)).toBe('carp');
  const { p: p2, giden: g2, git: git2 } = kur();
  pedalaGit(git2, 3);
  git2('yukari', 'yukari', 'sag');
  expect(g2.at(-1)).toMatchObject({ anahtar: 'esik', deger: -48 });
  expect(p2.deger('esik')).toBe(-48);
});

test('knob formats: "Zaman" in whole ms, "Süre" with one decimal and " sn", others as a percentage', () => {
  const { p } = kur();
  const kontrol = (pedal: string, k: string) => p.birimler().find((b) => b.ad === pedal)!.kontroller.find((c) => c.anahtar === k)!;
  const bicim = (pedal: string, k: string, v: number) => { const c = kontrol(pedal, k); return c.tur === 'dugme' ? c.bicim(v) : ''; };
  expect(bicim('Delay', 'delayZaman', 0.3449)).toBe('345 ms');
  expect(bicim('Reverb', 'reverbDecay', 2.2)).toBe('2.2 sn');
  expect(bicim('Gürültü', 'bastirma', 0.8)).toBe('%80');
});

test('the input gain steps up to 4 like the settings slider, then bumps', () => {
  const { giden, olan, git } = kur({ ...KAYIT, giris: 3.95 });
  git('asagi'); // from the unit: bump
  expect(olan.at(-1)).toBe('carp');
  git('yukari', 'yukari', 'sag');
  expect(giden.at(-1)).toMatchObject({ anahtar: 'giris', deger: 4 });
  git('sag');
  expect(olan.at(-1)).toBe('carp');
});

test('two quick turns, the first refused and the second accepted: the second value stays', () => {
  const { p, git, olan } = kur();
  pedalaGit(git, 2);
  git('yukari', 'sag', 'sag');
  expect(p.deger('bastirma')).toBe(0.9);
  p.sonuc(1, false);
  expect(p.deger('bastirma')).toBe(0.9);
  expect(olan).not.toContain('Efekt uygulanamadı');
  p.sonuc(2, true);
  p.geldi({ ...KAYIT, bastirma: 0.9 });
  expect(p.deger('bastirma')).toBe(0.9);
  // A lone refusal rolls back to the record.
  git('sag');
  p.sonuc(3, false);
  expect(p.deger('bastirma')).toBe(0.9);
  expect(olan).toContain('Efekt uygulanamadı');
});

test('without the path switch the board starts with "Kompresör" and LB wraps to "Monitör"; the foot switch sends the opposite', () => {
  const { p, git, giden, olan } = kur();
  expect(p.birim().ad).toBe('Kompresör');
  git('LB');
  expect(p.birim().ad).toBe('Monitör');
  git('A');
  expect(giden.at(-1)).toEqual({ anahtar: 'monitor', deger: true, no: 1 });
  expect(olan).toContain('tik 940');
  git('sag');
  expect(olan.at(-1)).toBe('carp');
});

test('choosing ASIO and going back to SİSTEM clears the choice; applying a choice waits for the switch and reports it', () => {
  const { p, git, giden, olan } = kur({ ...KAYIT, modVar: true });
  expect(p.birim().ad).toBe('Ses kartı');
  git('yukari', 'sag');
  expect([p.efModTaslak, p.kartDugmesi()]).toEqual(['engine', "ASIO'ya geç"]);
  git('sag');
  expect(olan.at(-1)).toBe('carp');
  git('sol');
  expect([p.efModTaslak, p.kartDugmesi()]).toEqual([null, 'Sesi yenile']);
  git('sag', 'A');
  expect(giden.at(-1)).toEqual({ anahtar: 'sesModu', deger: 'engine', no: 1 });
  expect(p.kartDugmesi()).toBe('Geçiliyor');
  git('A');
  expect(olan.at(-1)).toBe('carp');
  p.geldi({ ...KAYIT, modVar: true, gecis: true });
  p.geldi({ ...KAYIT, modVar: true, motor: true });
  expect(olan.at(-1)).toBe('ASIO açık');
  expect(p.efSesIstek).toBeNull();
  // Back to the system path, which ends on the old path.
  git('sol', 'A');
  p.geldi({ ...KAYIT, modVar: true, motor: true, gecis: true });
  p.geldi({ ...KAYIT, modVar: true, motor: true });
  expect(olan.slice(-2)).toEqual(['ASIO açılamadı, sistem sesinde kalındı', 'carp']);
});

test('a path request refused by the host drops it; one whose switch never shows is dropped by the watchdog after 4 s', () => {
  const { p, git, olan, ileri } = kur({ ...KAYIT, modVar: true });
  git('A');
  p.sonuc(1, false);
  expect(olan.slice(-2)).toEqual(['Ses yolu şu an değiştirilemiyor', 'carp']);
  git('A');
  expect(p.efSesIstek).not.toBeNull();
  ileri(3999);
  p.bekci();
  expect(p.efSesIstek).not.toBeNull();
  ileri(1);
  p.bekci();
  expect(p.efSesIstek).toBeNull();
});

test('no record: every command but "B" bumps, and an open board closes when the record goes', () => {
  const { p, olan, git } = kur();
  p.geldi(null);
  expect(olan.at(-1)).toBe('kapat');
  git('RB');
  expect(olan.at(-1)).toBe('carp');
});
