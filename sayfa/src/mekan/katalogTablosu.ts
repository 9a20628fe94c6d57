// The 96 decor kinds by group, in catalogue order (later groups never reuse a name).
import type { DekorTuru, IsikNoktasi, Oturma, PikselDikdortgen, Yuz } from './tur';

// Short writers for the tables.
const t = (en: number, derin: number, yuk: number, engel = true, ek: Partial<DekorTuru> = {}): DekorTuru => ({ en, derin, yuk, engel, ...ek });
const o = (x: number, dy: number, yuk: number, yon: Yuz, ek: { once?: true; ayakta?: true } = {}): Oturma => ({ x, dy, yuk, yon, ...ek });
const i = (x: number, y: number, r: number, renk: string, guc: number): IsikNoktasi => ({ x, y, r, renk, guc });
const d = (x: number, y: number, w: number, h: number): PikselDikdortgen => ({ x, y, w, h });

export const enstrumanVeEsya: Record<string, DekorTuru> = {
  davul: t(76, 30, 46, true, { oturma: [o(38, 24, 0, 'on', { once: true })], kullan: 'Davula geç', taban: d(12, 4, 52, 22) }),
  klavye: t(60, 14, 30, true, { oturma: [o(30, 20, 0, 'on', { once: true, ayakta: true })], kullan: 'Klavyeye geç' }),
  mikrofon: t(12, 8, 44, true, { oturma: [o(6, 13, 0, 'on', { once: true, ayakta: true })], kullan: 'Mikrofona geç' }),
  amfi: t(30, 14, 26),
  monitor: t(30, 14, 10),
  hoparlor: t(30, 20, 62),
  gitar: t(18, 8, 40),
  koltuk: t(92, 26, 26, true, { oturma: [o(22, 4, 0, 'on'), o(46, 4, 0, 'on'), o(70, 4, 0, 'on')] }),
  berjer: t(40, 26, 26, true, { oturma: [o(20, 4, 0, 'on')] }),
  sehpa: t(46, 18, 10),
  lambader: t(18, 10, 58),
  bitki: t(30, 16, 40),
  bitkiKucuk: t(20, 12, 24),
  tabure: t(18, 10, 20, true, { oturma: [o(9, 4, 9, 'arka')] }),
  yuvarlakMasa: t(28, 14, 18),
  kitaplik: t(62, 12, 64),
  pikap: t(36, 14, 24),
  sovale: t(44, 12, 72, true, { pano: d(6, 19, 34, 39) }),
  karatahta: t(48, 10, 58),
  gitarKutusu: t(16, 8, 42),
  bilardo: t(96, 46, 16, true, { kullan: 'Bilardo oyna' }),
  kasa: t(40, 18, 24),
  amfiYigini: t(34, 16, 56),
  pedal: t(26, 10, 4, false, { kullan: 'Efekt pedallarına bas' }),
  askilik: t(42, 12, 52),
  kordon: t(44, 6, 24),
};

export const oturmaTurleri: Record<string, DekorTuru> = {
  sandalye: t(16, 10, 26, true, { oturma: [o(8, 3, 0, 'on')] }),
  sandalyeArka: t(16, 10, 26, true, { oturma: [o(8, 6, 0, 'arka', { once: true })] }),
  sandalyeYan: t(16, 12, 26, true, { oturma: [o(9, 6, 0, 'sag')] }),
  barSandalyesi: t(16, 10, 32, true, { oturma: [o(8, 5, 11, 'arka', { once: true })] }),
  separe: t(64, 24, 30, true, { oturma: [o(18, 5, 0, 'on'), o(46, 5, 0, 'on')] }),
  separeArka: t(64, 14, 32, true, { oturma: [o(18, 9, 0, 'arka', { once: true }), o(46, 9, 0, 'arka', { once: true })] }),
  locaKoltuk: t(100, 28, 26, true, { oturma: [o(26, 4, 0, 'on'), o(50, 4, 0, 'on'), o(74, 4, 0, 'on')] }),
  koltukYesil: t(92, 26, 26, true, { oturma: [o(22, 4, 0, 'on'), o(46, 4, 0, 'on'), o(70, 4, 0, 'on')] }),
  berjerYesil: t(40, 26, 26, true, { oturma: [o(20, 4, 0, 'on')] }),
  puf: t(18, 12, 12, true, { oturma: [o(9, 4, 2, 'on')] }),
  bank: t(52, 12, 22, true, { oturma: [o(14, 3, 0, 'on'), o(38, 3, 0, 'on')] }),
  piyano: t(58, 30, 44, true, { oturma: [o(29, 3, 3, 'arka')], kullan: 'Piyano çal', taban: d(2, 0, 54, 16) }),
  kuyrukluPiyano: t(92, 46, 30, true, { oturma: [o(9, 18, 2, 'sag')], kullan: 'Piyano çal', taban: d(20, 6, 68, 34) }),
};

export const sahneTeknigi: Record<string, DekorTuru> = {
  hoparlorKulesi: t(44, 24, 150),
  ekranKulesi: t(132, 16, 116, true, { isik: [i(67, 54, 120, '#c8dcff', 0.9)], ekran: { ...d(7, 21, 120, 66), icerik: 'canli' } }),
  ekranKucuk: t(52, 10, 64, true, { isik: [i(27, 26, 50, '#c8dcff', 0.6)], ekran: { ...d(5, 13, 44, 26), icerik: 'canli' } }),
  subwoofer: t(36, 22, 26),
  subYigini: t(36, 22, 50),
  bariyer: t(64, 8, 24),
  isikKulesi: t(26, 14, 86, true, { isik: [i(13, 22, 60, '#ffd8a0', 0.6)] }),
  djMasasi: t(84, 22, 34, true, {
    oturma: [o(42, 26, 0, 'on', { once: true, ayakta: true })], kullan: 'DJ setine geç',
    isik: [i(42, 30, 70, '#b06aff', 0.6), i(20, 40, 30, '#4fd8ff', 0.4)],
  }),
  sisMakinesi: t(18, 10, 9),
  kamera: t(22, 14, 44, true, { isik: [i(15, 16, 8, '#ff3a3a', 0.5)] }),
  gitarStandi: t(46, 12, 44),
  notaSehpasi: t(14, 8, 36),
  monitorKulesi: t(30, 14, 36),
};

export const sokakTurleri: Record<string, DekorTuru> = {
  sokakLambasi: t(14, 8, 72, true, { isik: [i(11, 8, 110, '#ffcf8a', 0.95)] }),
  tarayici: t(32, 10, 52, false),
};

export const barVeMekan: Record<string, DekorTuru> = {
  radyo: t(32, 12, 38, true, { kullan: 'Radyoyu aç', isik: [i(17, 36, 34, '#ffc070', 0.55)] }),
  jukebox: t(30, 14, 46, true, { kullan: "Jukebox'tan şarkı seç", isik: [i(16, 26, 46, '#ff7ad8', 0.7)] }),
  arcade: t(30, 18, 50, true, { kullan: 'Arcade oyna', isik: [i(14, 30, 40, '#4fd8ff', 0.7)] }),
  langirt: t(56, 28, 20, true, { kullan: 'Langırt oyna' }),
  yuksekMasa: t(20, 12, 32, true, { isik: [i(11, 6, 34, '#ffc070', 0.8)] }),
  fici: t(24, 14, 28, true, { isik: [i(9, 4, 34, '#ffc070', 0.8)] }),
  vipMasa: t(44, 18, 18, true, { isik: [i(32, 12, 34, '#ffc070', 0.75)] }),
  kasaYigini: t(32, 16, 30),
  kutuYigini: t(30, 14, 30),
  plakKutusu: t(24, 12, 16),
  copKutusu: t(14, 10, 20),
  yanginSondurucu: t(8, 6, 18, false),
  icecekDolabi: t(34, 16, 54, true, { kullan: 'Dolaptan içecek al', isik: [i(18, 34, 44, '#c8f0ff', 0.7)] }),
  portmanto: t(18, 10, 52),
  menuPanosu: t(40, 14, 36),
  kedi: t(20, 8, 12, true, { kullan: 'Kediyi sev' }),
  palmiye: t(34, 16, 72),
  mumluk: t(18, 8, 10, false, { isik: [i(9, 8, 30, '#ffc070', 0.8)] }),
  kitapYigini: t(18, 10, 12),
  yemekStandi: t(104, 28, 62, true, { kullan: 'Sipariş ver', isik: [i(52, 40, 80, '#ffd090', 0.8)] }),
  icecekStandi: t(104, 28, 62, true, { kullan: 'İçecek al', isik: [i(52, 40, 80, '#c8f0ff', 0.8)] }),
  merchStandi: t(92, 24, 56, true, { kullan: 'Tişörtlere bak', isik: [i(46, 30, 70, '#ffd090', 0.65)] }),
  turnike: t(34, 10, 26, false),
  bilgiPanosu: t(30, 8, 46, true, { isik: [i(16, 20, 30, '#c8e8ff', 0.5)] }),
  aynaMasa: t(50, 14, 50, true, { isik: [i(25, 24, 56, '#ffe6b0', 0.85)] }),
  ikramMasasi: t(70, 18, 20, true, { kullan: 'Bir şeyler atıştır' }),
  diskoTopu: t(14, 4, 100, false),
  saksiSirasi: t(64, 12, 30),
};

export const kampVeDoga: Record<string, DekorTuru> = {
  kampAtesi: t(44, 22, 16, true, { kullan: 'Ateşe odun at', alev: { x: 22, y: 26, boy: 24 } }),
  kutuk: t(46, 12, 10, true, { oturma: [o(14, 6, 4, 'on'), o(32, 6, 4, 'on')] }),
  kutukArka: t(46, 12, 10, true, { oturma: [o(14, 6, 4, 'arka'), o(32, 6, 4, 'arka')] }),
  kutukTabure: t(20, 12, 12, true, { oturma: [o(10, 5, 3, 'sag')] }),
  odunYigini: t(36, 12, 18),
  cadir: t(64, 34, 40),
  camAgaci: t(44, 20, 84),
  kampFeneri: t(10, 6, 12, false, { isik: [i(6, 9, 38, '#ffc070', 0.75)] }),
  palmAgaci: t(48, 14, 86, true, { taban: d(18, 4, 12, 10) }),
  kaya: t(40, 16, 18, true, { taban: d(3, 2, 34, 13) }),
  kayik: t(72, 26, 14, true, { oturma: [o(36, 9, 2, 'on')] }),
};

export const ekipMasalari: Record<string, DekorTuru> = {
  efektMasasi: t(64, 18, 30, true, { kullan: 'Efektlerini ayarla', isik: [i(22, 20, 26, '#7ef0b8', 0.35)] }),
  hediyeMasasi: t(56, 18, 26, true, { kullan: 'Hediye tasarla' }),
  isikKonsolu: t(44, 16, 26, true, { kullan: 'Işık masasına geç', isik: [i(22, 14, 34, '#c0e8ff', 0.45)] }),
};

export const katalogGruplari = [enstrumanVeEsya, oturmaTurleri, sahneTeknigi, sokakTurleri, barVeMekan, kampVeDoga, ekipMasalari] as const;
