// The shared studio recordings feed: three fixed sample posts, nothing loaded or stored.
// Playing only advances a seconds counter; likes and comments stay on this page.
export interface AkisYorumu {
  yazar: string;
  metin: string;
  zaman: string;
}

export interface AkisKaydi {
  id: string;
  baslik: string;
  kullanici: string; // creator handle
  enstruman: string;
  aciklama: string;
  sure: number; // seconds
  begeni: number;
  tur: string; // genre
  tohum: number; // waveform seed
  yorumlar: AkisYorumu[];
}

export const AKIS_KAYITLARI: readonly AkisKaydi[] = [
  {
    id: 'gece-funk',
    baslik: 'Gece Yarısı Funk Jam',
    kullanici: 'basci_deniz',
    enstruman: 'Bas Gitar',
    aciklama: 'Salı akşamki jam odasından bas ve davul atışması, ikinci dakikada solo var.',
    sure: 154,
    begeni: 24,
    tur: 'Funk',
    tohum: 17,
    yorumlar: [
      { yazar: 'Elif Kaya', metin: 'Groove çok temiz, davulla kilitlenmişsiniz.', zaman: '2 saat önce' },
      { yazar: 'Mert Aydın', metin: 'Sondaki geçişe bayıldım.', zaman: '1 saat önce' },
    ],
  },
  {
    id: 'yagmur-piyano',
    baslik: 'Yağmurlu Pazar Taslağı',
    kullanici: 'piyanist_selin',
    enstruman: 'Piyano',
    aciklama: 'Yarım kalmış bir balad fikri; üstüne yaylı düşünüyorum.',
    sure: 97,
    begeni: 41,
    tur: 'Lo-Fi',
    tohum: 53,
    yorumlar: [{ yazar: 'Can Demir', metin: 'Akorlar çok sıcak, devamını bekliyorum.', zaman: 'Dün' }],
  },
  {
    id: 'riff-12',
    baslik: 'Distortion Riff #12',
    kullanici: 'gitarci_bora',
    enstruman: 'Elektro Gitar',
    aciklama: 'Drop D akortla bulduğum riff, davulcu arıyorum.',
    sure: 68,
    begeni: 12,
    tur: 'Rock',
    tohum: 89,
    yorumlar: [
      { yazar: 'Zeynep Arslan', metin: 'Bunu bir sonraki provada çalalım!', zaman: '3 saat önce' },
      { yazar: 'Ozan Yıldız', metin: 'Tonu nasıl aldın, pedal zinciri ne?', zaman: '30 dakika önce' },
    ],
  },
];

export const AKIS_CUBUK_SAYISI = 45;

// Bar heights in pixels (6..37) from the post's seed, one seed step per bar.
export function akisCubuklari(tohum: number, n = AKIS_CUBUK_SAYISI): number[] {
  return Array.from({ length: n }, (_, i) => {
    const x = Math.sin(tohum + i) * 10000;
    return Math.floor((x - Math.floor(x)) * 32) + 6;
  });
}

// One second of playing: the counter stops at the post's length.
export const akisIlerlet = (saniye: number, sure: number) => Math.min(sure, saniye + 1);

// The comment typed into a post's field, or null when there is nothing to add.
export function akisYorumu(yazar: string, metin: string): AkisYorumu | null {
  const m = metin.trim();
  return m ? { yazar, metin: m, zaman: 'Şimdi' } : null;
}
