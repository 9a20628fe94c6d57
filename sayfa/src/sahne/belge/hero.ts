// What the hero shows for the selected card: top line, title, counters, people, buttons and the
// record's label; and the time since a room started.
import type { Arkadas, Kesif, Oda, Parca, Topluluk } from '../mod/veriKaydi';
import { RAFLAR, type KartTuru, type Oge } from './raflar';
import { RENK_VARSAYILAN, renkGecerli } from './veri';

export interface HeroKisi { ad: string; avatar: string; yazi: string }
export interface HeroIcerik {
  rozet: string | null;
  ustBaslik: string;
  baslik: string;
  sayaclar: { metin: string; vurus?: boolean; sure?: boolean }[];
  kisiler: HeroKisi[];
  fazla: number;
  eylem: { metin: string; pasif: boolean };
  dinle: boolean;
  etiket: string;
  renk: [string, string];
  foto: string;
  bpm: number;
}

export interface HeroGirdisi {
  raf: number;
  oge: Oge | null;
  veriVar: boolean;
  bagliOdaId: string | null;
  calanId: string | null;
  topluOnay: string | null;
  simdi: number;
}

// Minutes since the start: nothing without one or from a day on.
export function sureYaz(baslangic: number | null, simdi: number): string {
  if (!baslangic) return '';
  const dk = Math.max(0, Math.floor((simdi - baslangic) / 60_000));
  if (dk >= 1440) return '';
  return dk < 60 ? `${dk} dk` : `${Math.floor(dk / 60)} sa ${dk % 60} dk`;
}

const bos = (raf: number, veriVar: boolean): HeroIcerik => ({
  rozet: null,
  ustBaslik: RAFLAR[raf]?.baslik ?? '',
  baslik: veriVar ? RAFLAR[raf]?.bosBaslik ?? '' : 'Quvana',
  sayaclar: [{ metin: veriVar ? RAFLAR[raf]?.bosIpucu ?? '' : 'Sahne verisi bekleniyor' }],
  kisiler: [],
  fazla: 0,
  eylem: { metin: veriVar ? '—' : 'Yükleniyor', pasif: true },
  dinle: false,
  etiket: 'QUVANA',
  renk: RENK_VARSAYILAN,
  foto: '',
  bpm: 90,
});

export const odaBagli = (o: Oda, bagliOdaId: string | null) => o.bagli || o.id === bagliOdaId;

function oda(o: Oda, g: HeroGirdisi): Partial<HeroIcerik> {
  const bagli = odaBagli(o, g.bagliOdaId);
  const sayaclar: HeroIcerik['sayaclar'] = [];
  if (o.bpm) sayaclar.push({ metin: `${o.bpm} BPM`, vurus: true });
  if (o.ton) sayaclar.push({ metin: o.ton });
  const sure = sureYaz(o.baslangic, g.simdi);
  if (sure) sayaclar.push({ metin: sure, sure: true });
  sayaclar.push({ metin: `${o.kisiler.length} kişi` });
  if (o.dinleyiciler.length) sayaclar.push({ metin: `${o.dinleyiciler.length} dinleyici` });
  return {
    rozet: bagli ? 'BAĞLISIN' : 'CANLI', ustBaslik: o.topluluk, baslik: o.ad, sayaclar,
    kisiler: o.kisiler.slice(0, 5).map((k) => ({ ad: k.ad, avatar: k.avatar, yazi: k.enstruman })), fazla: Math.max(0, o.kisiler.length - 5),
    eylem: { metin: bagli ? 'Odaya dön' : 'Odaya katıl', pasif: false }, dinle: !bagli, etiket: o.bpm ? `${o.bpm} BPM` : 'CANLI', foto: o.foto, bpm: o.bpm ?? 90,
  };
}

function topluluk(t: Topluluk): Partial<HeroIcerik> {
  const kanal = t.obekler.reduce((n, b) => n + b.kanallar.length, 0);
  const sayaclar = [{ metin: `${t.uye} üye` }, { metin: `${kanal} kanal` }];
  if (t.canli) sayaclar.push({ metin: `${t.canli} canlı oda` });
  if (t.amac) sayaclar.push({ metin: t.amac });
  return {
    rozet: t.canli ? 'CANLI' : null, ustBaslik: (t.sahip ? 'Senin topluluğun' : 'Topluluk') + (t.tur ? ` · ${t.tur}` : ''), baslik: t.ad, sayaclar,
    eylem: { metin: 'Topluluğu aç', pasif: false }, etiket: 'TOPLULUK', foto: t.foto,
  };
}

function parca(p: Parca, g: HeroGirdisi): Partial<HeroIcerik> {
  const caliyor = g.calanId === p.id;
  const sayaclar = [p.sure && `${p.sure} uzunluk`, p.tarih, p.begeni && `${p.begeni} beğeni`].filter((x): x is string => !!x).map((metin) => ({ metin }));
  return {
    ustBaslik: 'Profil parçan', baslik: p.ad, sayaclar,
    eylem: !p.ses ? { metin: 'Ses dosyası yok', pasif: true } : { metin: caliyor ? 'Durdur' : 'Parçayı çal', pasif: false },
    etiket: caliyor ? 'ÇALIYOR' : 'PARÇA',
  };
}

function arkadas(a: Arkadas): Partial<HeroIcerik> {
  return {
    rozet: a.durumYazi.toLocaleUpperCase('tr'), ustBaslik: a.enstruman, baslik: a.ad, sayaclar: a.etkinlik ? [{ metin: a.etkinlik }] : [],
    kisiler: [{ ad: a.ad, avatar: a.avatar, yazi: a.durumYazi }], eylem: { metin: 'Mesaj yaz', pasif: false }, etiket: 'ARKADAŞ',
  };
}

function kesfet(k: Kesif, g: HeroGirdisi): Partial<HeroIcerik> {
  return {
    ustBaslik: k.tur || 'Topluluk', baslik: k.ad, sayaclar: [{ metin: `${k.uye} üye` }, ...(k.amac ? [{ metin: k.amac }] : [])],
    eylem: { metin: g.topluOnay === k.id ? 'Onayla: katıl' : 'Topluluğa katıl', pasif: false }, etiket: 'KEŞFET', foto: k.foto,
  };
}

export function heroIcerigi(g: HeroGirdisi): HeroIcerik {
  const tur: KartTuru | undefined = RAFLAR[g.raf]?.tur;
  const o = g.oge;
  if (!o || !tur) return bos(g.raf, g.veriVar);
  const parcasi =
    tur === 'oda' ? oda(o as Oda, g) : tur === 'topluluk' ? topluluk(o as Topluluk) : tur === 'parca' ? parca(o as Parca, g) : tur === 'arkadas' ? arkadas(o as Arkadas) : kesfet(o as Kesif, g);
  return { ...bos(g.raf, true), sayaclar: [], foto: '', ...parcasi, renk: renkGecerli((o as { renk?: unknown }).renk) };
}
