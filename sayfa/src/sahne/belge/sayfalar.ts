// The section pages: what each lists and counts, the rooms page's items from every voice
// channel, and moving in the grid by the cards' positions.
import type { Kisi, Veri } from '../mod/veriKaydi';
import type { Desen, RenkCifti } from '../mod/metin';
import type { KartTuru, Oge } from './raflar';

export interface SayfaTanimi { id: string; tur: KartTuru; ustBaslik: string; baslik: string; bos: string; enAz: number }

// Entry 0 is the home view.
export const SAYFALAR: (SayfaTanimi | null)[] = [
  null,
  { id: 'odalar', tur: 'oda', ustBaslik: 'Sahne · odalar', baslik: 'Odalar', bos: 'Topluluklarında ses kanalı yok.', enAz: 266 },
  { id: 'topluluklar', tur: 'topluluk', ustBaslik: 'Sahne · topluluklar', baslik: 'Toplulukların', bos: 'Henüz bir topluluğun yok. Keşfet\'ten katılabilirsin.', enAz: 266 },
  { id: 'kayitlar', tur: 'parca', ustBaslik: 'Sahne · kayıtlar', baslik: 'Kayıtların', bos: 'Profiline parça yükleyince burada çalabilirsin.', enAz: 250 },
  { id: 'arkadaslar', tur: 'arkadas', ustBaslik: 'Sahne · arkadaşlar', baslik: 'Arkadaşlar', bos: 'Henüz arkadaşın yok.', enAz: 196 },
  { id: 'kesfet', tur: 'kesfet', ustBaslik: 'Sahne · keşfet', baslik: 'Keşfet', bos: 'Keşfette şu an yeni topluluk yok.', enAz: 266 },
];

export interface SayfaOdasi {
  id: string; ad: string; topluluk: string; toplulukId: string; renk: RenkCifti; desen: Desen; foto: string;
  kisiler: Kisi[]; dinleyen: number; bpm: number | null; ton: string | null; baslangic: number | null; bagli: boolean;
}

const sirala = new Intl.Collator('tr').compare;

// Every voice channel of the user's communities once, then live rooms not found that way.
export function sayfaOdalari(v: Veri, bagliOdaId: string | null): SayfaOdasi[] {
  const canli = new Map(v.odalar.map((o) => [o.id, o]));
  const goruldu = new Set<string>();
  const liste: SayfaOdasi[] = [];
  const ekle = (id: string, ad: string, t: { id: string; ad: string; renk: RenkCifti; desen: Desen; foto: string }, k: { kisiler: Kisi[]; dinleyici: number } | null) => {
    if (goruldu.has(id)) return;
    goruldu.add(id);
    const o = canli.get(id);
    liste.push(
      o
        ? { id, ad: o.ad, topluluk: o.topluluk, toplulukId: o.toplulukId, renk: o.renk, desen: o.desen, foto: o.foto, kisiler: o.kisiler,
            dinleyen: o.dinleyiciler.length, bpm: o.bpm, ton: o.ton, baslangic: o.baslangic, bagli: o.bagli || id === bagliOdaId }
        : { id, ad, topluluk: t.ad, toplulukId: t.id, renk: t.renk, desen: t.desen, foto: t.foto, kisiler: k?.kisiler ?? [],
            dinleyen: k?.dinleyici ?? 0, bpm: null, ton: null, baslangic: null, bagli: id === bagliOdaId },
    );
  };
  for (const t of v.topluluklar) for (const b of t.obekler) for (const k of b.kanallar) if (k.tur === 'voice') ekle(k.id, k.ad, t, k);
  for (const o of v.odalar) ekle(o.id, o.ad, { id: o.toplulukId, ad: o.topluluk, renk: o.renk, desen: o.desen, foto: o.foto }, null);
  return liste.sort((a, b) => Number(b.bagli) - Number(a.bagli) || b.kisiler.length - a.kisiler.length || sirala(a.ad, b.ad));
}

export function sayfaOgeleri(v: Veri, i: number, bagliOdaId: string | null): Oge[] {
  switch (SAYFALAR[i]?.tur) {
    case 'oda': return sayfaOdalari(v, bagliOdaId) as unknown as Oge[];
    case 'topluluk': return v.topluluklar;
    case 'parca': return v.parcalar;
    case 'arkadas': return v.arkadaslar;
    case 'kesfet': return v.kesfet;
    default: return [];
  }
}

export function sayfaSayaclari(v: Veri, i: number, bagliOdaId: string | null): string[] {
  switch (SAYFALAR[i]?.tur) {
    case 'oda': {
      const o = sayfaOdalari(v, bagliOdaId);
      return [`${o.filter((x) => x.kisiler.length > 0).length} canlı`, `${o.length} ses kanalı`];
    }
    case 'topluluk': return [`${v.topluluklar.length} topluluk`, `${v.topluluklar.reduce((n, t) => n + t.canli, 0)} canlı oda`];
    case 'parca': return [`${v.parcalar.length} parça`, `${v.parcalar.reduce((n, p) => n + p.begeni, 0)} beğeni`];
    case 'arkadas': {
      const a = v.arkadaslar;
      const cevrimdisi = a.filter((x) => x.durum === 'offline').length;
      return [`${a.length - cevrimdisi} çevrimiçi`, `${cevrimdisi} çevrimdışı`, `${a.filter((x) => x.durum === 'jamming').length} seste`];
    }
    case 'kesfet': return [`${v.kesfet.length} topluluk`];
    default: return [];
  }
}

// The index before which the friends page puts "Çevrimdışı": the first offline friend that
// starts the list or follows an online one.
export function cevrimdisiAyraci(durumlar: string[]): number {
  return durumlar.findIndex((d, i) => d === 'offline' && (i === 0 || durumlar[i - 1] !== 'offline'));
}

export type Yon = 'sol' | 'sag' | 'yukari' | 'asagi';

// The card a direction leads to by the cards' left and top edges; 'sekme' leaves for the tab
// row; null does not move.
export function izgaraAdimi(kartlar: { x: number; y: number }[], i: number, yon: Yon, ogeSayisi = kartlar.length): number | 'sekme' | null {
  if (kartlar.length !== ogeSayisi) {
    const j = i + (yon === 'sag' || yon === 'asagi' ? 1 : -1);
    if (j < 0) return yon === 'yukari' ? 'sekme' : null;
    return j >= ogeSayisi ? null : j;
  }
  const ayni = (a: number, b: number) => Math.abs(kartlar[a].y - kartlar[b].y) < 2;
  if (yon === 'sol' || yon === 'sag') {
    const j = i + (yon === 'sag' ? 1 : -1);
    return j >= 0 && j < kartlar.length && ayni(i, j) ? j : null;
  }
  const adim = yon === 'asagi' ? 1 : -1;
  let j = i + adim;
  while (j >= 0 && j < kartlar.length && ayni(i, j)) j += adim;
  if (j < 0 || j >= kartlar.length) return yon === 'yukari' ? 'sekme' : null;
  const satir: number[] = [];
  for (let k = j; k >= 0 && k < kartlar.length && ayni(j, k); k += adim) satir.push(k);
  satir.sort((a, b) => a - b);
  let en = satir[0];
  for (const k of satir) if (Math.abs(kartlar[k].x - kartlar[i].x) < Math.abs(kartlar[en].x - kartlar[i].x)) en = k;
  return en;
}
