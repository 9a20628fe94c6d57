// The drives through which strong feelings turn into actions: which ones may start now, the
// draw among them, the line said when one starts, and the comment on what the room sounds like.
import type { Duygu, Puanlar } from './duygular';

export interface DurtuOrtami {
  kullaniciVar: boolean; // pointer moved within the last 30 s
  masaustu: boolean;
  imlecIzni: boolean;
  dinlemeIzni: boolean;
  muzik: boolean;
  sesKanalinda: boolean;
}
interface Durtu {
  besin: Partial<Puanlar>;
  esik: Partial<Puanlar>;
  bekleme: number; // seconds
  kosul?: (o: DurtuOrtami) => boolean;
}

const var_ = (o: DurtuOrtami) => o.kullaniciVar;
export const DURTULER = {
  surat: { besin: { ofke: 0.8, huzun: 0.3 }, esik: { ofke: 30 }, bekleme: 60 },
  yumruk: { besin: { ofke: 1.2, enerji: 0.3 }, esik: { ofke: 55 }, bekleme: 90 },
  imlecKovala: { besin: { ofke: 1, sakaci: 0.4 }, esik: { ofke: 65 }, bekleme: 120, kosul: var_ },
  sabotaj: { besin: { ofke: 1, sakaci: 0.5 }, esik: { ofke: 72 }, bekleme: 300, kosul: var_ },
  imlecCek: { besin: { ofke: 1.6 }, esik: { ofke: 88 }, bekleme: 600, kosul: (o) => o.kullaniciVar && o.masaustu && o.imlecIzni },
  oturIzle: { besin: { nese: 1, durgun: 0.3 }, esik: { nese: 50 }, bekleme: 180, kosul: var_ },
  iltifat: { besin: { nese: 0.9, verim: 0.3 }, esik: { nese: 45 }, bekleme: 240, kosul: var_ },
  dans: { besin: { nese: 0.7, enerji: 0.7, sakaci: 0.3 }, esik: { enerji: 35 }, bekleme: 90, kosul: (o) => o.muzik },
  saka: { besin: { sakaci: 1, nese: 0.3 }, esik: { sakaci: 40 }, bekleme: 150 },
  dusun: { besin: { dusunce: 1 }, esik: { dusunce: 40 }, bekleme: 120 },
  odaklan: { besin: { odak: 1, verim: 0.4 }, esik: { odak: 45 }, bekleme: 200 },
  uyukla: { besin: { durgun: 1 }, esik: { durgun: 50 }, bekleme: 240 },
  huzunlen: { besin: { huzun: 1 }, esik: { huzun: 45 }, bekleme: 240 },
  saskin: { besin: { saskinlik: 1.2 }, esik: { saskinlik: 30 }, bekleme: 45 },
  enerjik: { besin: { enerji: 1, sakaci: 0.2 }, esik: { enerji: 50 }, bekleme: 120 },
  potlaOyna: { besin: { sakaci: 0.6, enerji: 0.4, nese: 0.2 }, esik: { sakaci: 25 }, bekleme: 300, kosul: (o) => o.sesKanalinda },
  dinleYorum: { besin: { odak: 0.5, nese: 0.4, dusunce: 0.4 }, esik: {}, bekleme: 150, kosul: (o) => o.sesKanalinda && o.muzik && o.dinlemeIzni },
} satisfies Record<string, Durtu>;
export type DurtuAdi = keyof typeof DURTULER;

export const DURTU_SOZLERI: Partial<Record<DurtuAdi, string[]>> = {
  surat: ['Hıh.', 'Konuşmuyorum.', 'Bir dakika yalnız kalayım.', 'Bugün sinirim tepemde.'],
  yumruk: ['Yeter ama!', 'Duvar da hak etti zaten.', 'Aaargh!', 'Biraz daha itersen görürsün.'],
  imlecKovala: ['Gel buraya!', 'Kaçma, konuşacağız!', 'Şu oku bir yakalayayım…'],
  sabotaj: ['Bu düğmeye basamazsın.', 'Şimdi bekle bakalım.', 'Kim kimi sinir ediyormuş?'],
  imlecCek: ['Bu sefer ben sürüyorum!', 'Bırak, bırak şunu!'],
  oturIzle: ['Biraz oturup seni izleyeyim.', 'Çalışırken izlemek güzel.', 'Ben buradayım, sen devam et.'],
  iltifat: ['İyi ki buradasın.', 'Bugün çok iyi gidiyorsun.', 'Seninle takılmak güzel.', 'Kulağın sağlam, belli.', 'Böyle devam, gurur duyuyorum.'],
  dans: ['Bu ritim bana dokundu!', 'Dur, dur, şuraya bayıldım.'],
  saka: ['Bak ne yapacağım…', 'Hop!', 'Beni görmedin, tamam mı?'],
  dusun: ['Hmm…', 'Bir şey düşünüyorum.', 'Akorlar neden bu kadar güzel?'],
  odaklan: ['Şşş, odaklanıyorum.', 'Şu an işteyim.'],
  uyukla: ['Biraz uykum geldi.', 'Gözlerim kapanıyor…'],
  huzunlen: ['Bugün biraz durgunum.', 'Kimse yok gibi.', 'Bir şarkı açsan iyi gelir.'],
  saskin: ['Ne oldu şimdi?', 'Bir saniye, bir saniye…', 'Bunu beklemiyordum.'],
  enerjik: ['İçim içime sığmıyor!', 'Hadi bir şey çalalım!'],
  potlaOyna: ['Şu düğmeleri bir çevireyim.', 'Merak etme, sadece bakıyorum.'],
};

export const secRastgele = <T>(l: readonly T[], r: () => number): T => l[Math.min(l.length - 1, Math.floor(r() * l.length))];

// The drives that may start now with their values.
export function durtuDegerleri(p: Puanlar, o: DurtuOrtami, son: Partial<Record<DurtuAdi, number>>, simdi: number): [DurtuAdi, number][] {
  const l: [DurtuAdi, number][] = [];
  for (const [ad, d] of Object.entries(DURTULER) as [DurtuAdi, Durtu][]) {
    const t = son[ad];
    if (t !== undefined && simdi - t < d.bekleme * 1000) continue;
    if (d.kosul && !d.kosul(o)) continue;
    if (!(Object.entries(d.esik) as [Duygu, number][]).every(([k, e]) => p[k] >= e)) continue;
    let v = 0;
    for (const [k, w] of Object.entries(d.besin) as [Duygu, number][]) v += w * (p[k] / 100) ** 1.5;
    l.push([ad, v]);
  }
  return l;
}

// Whether a drive acts now and which: the strongest sets the chance, a weighted draw picks.
export function durtuSec(p: Puanlar, o: DurtuOrtami, son: Partial<Record<DurtuAdi, number>>, simdi: number, r: () => number): DurtuAdi | null {
  const l = durtuDegerleri(p, o, son, simdi);
  if (!l.length) return null;
  const v = Math.max(...l.map((x) => x[1]));
  if (r() >= Math.min(0.7, 0.08 + 0.5 * v)) return null;
  const toplam = l.reduce((a, x) => a + x[1], 0);
  if (toplam <= 0) return l[0][0];
  let k = r() * toplam;
  for (const [ad, deger] of l) {
    k -= deger;
    if (k < 0) return ad;
  }
  return l[l.length - 1][0];
}

export const DINLEME_YORUMLARI = {
  sicak: ['Bu tını çok sıcak.', 'Kulağıma bal gibi geldi.'],
  parlak: ['Çok parlak, biraz tiz mi?', 'Pırıl pırıl çıkıyor.'],
  kisik: ['Biraz kısık geliyorsun.', 'Sesin uzaktan geliyor gibi.'],
  patlak: ['Ses patlıyor, biraz kıs!', 'Kırmızıya dayadın galiba.'],
  ritim: ['Ritim oturdu!', 'Tempo cuk diye yerinde.'],
  sessiz: ['Bu sessizlik de güzel.', 'Kimse çalmıyor mu?'],
};
export type DinlemeSinifi = keyof typeof DINLEME_YORUMLARI;

export interface DuyulanSes {
  duyuluyor: boolean;
  bpm?: number | null;
  seviye?: number;
  rmsDb?: number | null;
  tepeDb?: number | null;
  tini?: number | null; // spectral centroid, Hz
}

// What the room sounds like, as a class of comment; null when there is nothing to say.
export function dinlemeSinifi(g: DuyulanSes | null, r: () => number): DinlemeSinifi | null {
  if (!g || !g.duyuluyor) return 'sessiz';
  const tempo = typeof g.bpm === 'number' && g.bpm > 0;
  if (typeof g.rmsDb === 'number' && typeof g.tepeDb === 'number') {
    if (g.tepeDb >= -0.3) return 'patlak';
    if (g.rmsDb < -60) return 'sessiz';
    if (g.rmsDb < -42) return 'kisik';
    if (typeof g.tini === 'number' && (!tempo || r() < 0.6)) {
      if (g.tini < 900) return 'sicak';
      if (g.tini > 3200) return 'parlak';
    }
    return tempo ? 'ritim' : null;
  }
  const s = g.seviye ?? 0;
  if (s > 0.92) return 'patlak';
  if (s < 0.08) return 'kisik';
  return tempo ? 'ritim' : null;
}
