// The sidebar's channel rules: sections grouped by category, the admin edits of a
// community's channel list, the voice-channel people, and copy to clipboard.
import { toast } from 'sonner';
import { ArkaHatasi, belgeIslemi, type Belgeler } from '../arka';
import { visibleChannels, type Gorunurluk, type Izleyici } from '../ortak/model/gorunurluk';
import type { Kanal } from './anaDurumu';

export type BolumTuru = 'text' | 'voice' | 'concert';

export interface KategoriGrubu {
  kategori: Kanal | null; // null: channels without a category, listed first
  kanallar: Kanal[];
}

// Concert channels are voice channels marked `konser`.
export function bolumu(k: Pick<Kanal, 'type' | 'konser'>): BolumTuru | null {
  if (k.type === 'text') return 'text';
  if (k.type === 'voice') return k.konser ? 'concert' : 'voice';
  return null;
}

// One section's channels grouped by category, both in channel order.
export function bolumGruplari(kanallar: readonly Kanal[], izleyici: Izleyici, tur: BolumTuru): KategoriGrubu[] {
  const gorunen = visibleChannels(kanallar, izleyici);
  const kategoriler = gorunen.filter((k) => k.type === 'category');
  const bu = gorunen.filter((k) => bolumu(k) === tur);
  const bilinen = new Set(kategoriler.map((k) => k.id));
  const gruplar: KategoriGrubu[] = [{ kategori: null, kanallar: bu.filter((k) => !k.categoryId || !bilinen.has(k.categoryId)) }];
  for (const c of kategoriler) {
    const l = bu.filter((k) => k.categoryId === c.id);
    if (l.length) gruplar.push({ kategori: c, kanallar: l });
  }
  return gruplar.filter((g) => g.kanallar.length > 0);
}

export type Ham = Record<string, unknown> & { id: string };

// An admin edit of a community's channel list as one conditional read-modify-write: f sees the
// list as stored now, and again when another write (a radio's, another admin's) came between,
// so that write is not undone. Answers the list written, or what f answered instead of a list.
export async function kanallariDegistir<R>(belgeler: Belgeler, toplulukId: string, f: (l: Ham[]) => Ham[] | R): Promise<Ham[] | R> {
  let sonuc: { r: Ham[] | R } | undefined;
  await belgeIslemi(belgeler.doc(`communities/${toplulukId}`), (d) => {
    if (!d) throw new ArkaHatasi('not-found');
    const r = f((Array.isArray(d.channels) ? d.channels : []) as Ham[]);
    sonuc = { r };
    return Array.isArray(r) ? { channels: r } : null;
  });
  return sonuc!.r;
}

// Edits over the stored channel list (kept as raw records so unknown fields survive).
export function kanalGuncelle(liste: readonly Ham[], id: string, degisim: Record<string, unknown>): Ham[] {
  return liste.map((k) => (k.id === id ? { ...k, ...degisim } : k));
}

// Swaps with the nearest entry of the same kind in the same category; null: nothing to do.
export function kanalTasi(liste: readonly Ham[], id: string, yon: -1 | 1): Ham[] | null {
  const i = liste.findIndex((k) => k.id === id);
  if (i < 0) return null;
  const ayni = (k: Ham) => k.type === liste[i].type && (k.categoryId ?? null) === (liste[i].categoryId ?? null);
  let j = i + yon;
  while (j >= 0 && j < liste.length && !ayni(liste[j])) j += yon;
  if (j < 0 || j >= liste.length) return null;
  const yeni = [...liste];
  [yeni[i], yeni[j]] = [yeni[j], yeni[i]];
  return yeni;
}

// A deleted category leaves its channels without a category.
export function kanalSil(liste: readonly Ham[], id: string): Ham[] {
  return liste.filter((k) => k.id !== id).map((k) => (k.categoryId === id ? { ...k, categoryId: null } : k));
}

export function gorunurlukKaydi(kim: 'herkes' | 'yonetici' | 'secili', kisiler: readonly string[]): Gorunurluk | null {
  if (kim === 'herkes') return null;
  return { kim, kisiler: kim === 'secili' ? [...kisiler] : [] };
}

// --- people in voice channels ---------------------------------------------------------

export interface SesKisisi {
  id: string;
  accountId: string | null;
  userName: string;
  userUsername: string;
  userAvatar: string;
  instrument: string;
  dinleyici: boolean;
  isMuted: boolean;
  isDeafened: boolean;
  latency: number | null;
}

const metin = (v: unknown) => (typeof v === 'string' ? v : '');

export function sesKisileri(deger: unknown): SesKisisi[] {
  if (!deger || typeof deger !== 'object') return [];
  const l: SesKisisi[] = [];
  for (const [id, v] of Object.entries(deger as Record<string, unknown>)) {
    if (!v || typeof v !== 'object') continue;
    const e = v as Record<string, unknown>;
    if (e.ayriliyor === true) continue;
    l.push({
      id,
      accountId: metin(e.accountId) || null,
      userName: metin(e.userName) || metin(e.name) || 'Bilinmeyen Müzisyen',
      userUsername: metin(e.userUsername),
      userAvatar: metin(e.userAvatar) || metin(e.avatar),
      instrument: metin(e.instrument),
      dinleyici: e.dinleyici === true,
      isMuted: e.isMuted === true,
      isDeafened: e.isDeafened === true,
      latency: typeof e.latency === 'number' && e.latency > 0 ? e.latency : null,
    });
  }
  return l.sort((a, b) => a.userName.localeCompare(b.userName, 'tr'));
}

// Keys of the entries marked as leaving (they go at once, without the grace below).
export function ayrilanKisiler(deger: unknown): Set<string> {
  if (!deger || typeof deger !== 'object') return new Set();
  return new Set(Object.entries(deger as Record<string, unknown>).filter(([, v]) => (v as { ayriliyor?: unknown } | null)?.ayriliyor === true).map(([k]) => k));
}

// A person who drops out of a channel without saying they leave stays listed this long, against
// the flicker of a reconnect, unless the same account shows up in any channel meanwhile.
export const SES_ASKI_MS = 12_000;

export class SesKisiAskisi {
  private readonly son = new Map<string, SesKisisi[]>();
  private readonly aski = new Map<string, { kanal: string; kisi: SesKisisi; bitis: number }>();

  // A channel's snapshot at `simdi`: people there and the `ayriliyor` keys.
  guncelle(kanal: string, kisiler: SesKisisi[], ayrilan: ReadonlySet<string>, simdi: number): void {
    const yeni = new Set(kisiler.map((k) => k.id));
    for (const k of this.son.get(kanal) ?? []) {
      if (!yeni.has(k.id) && !ayrilan.has(k.id)) this.aski.set(k.id, { kanal, kisi: k, bitis: simdi + SES_ASKI_MS });
    }
    for (const id of [...yeni, ...ayrilan]) this.aski.delete(id);
    this.son.set(kanal, kisiler);
  }

  // Every channel's list at `simdi`; the earliest end of a grace, if any is left.
  listeler(simdi: number): { kanallar: Record<string, SesKisisi[]>; sonraki: number | null } {
    const hesaplar = new Set([...this.son.values()].flat().map((k) => k.accountId).filter(Boolean));
    const kanallar: Record<string, SesKisisi[]> = {};
    for (const [kanal, l] of this.son) kanallar[kanal] = [...l];
    let sonraki: number | null = null;
    for (const [id, a] of this.aski) {
      if (a.bitis <= simdi || (a.kisi.accountId && hesaplar.has(a.kisi.accountId))) {
        this.aski.delete(id);
        continue;
      }
      (kanallar[a.kanal] ??= []).push(a.kisi);
      sonraki = Math.min(sonraki ?? a.bitis, a.bitis);
    }
    for (const l of Object.values(kanallar)) l.sort((a, b) => a.userName.localeCompare(b.userName, 'tr'));
    return { kanallar, sonraki };
  }
}

export function sesDurumu(k: Pick<SesKisisi, 'dinleyici' | 'isMuted' | 'isDeafened'>): string {
  if (k.dinleyici) return ' Dinliyor';
  if (k.isDeafened) return ' Sesi kapalı';
  if (k.isMuted) return ' Mikrofonu kapalı';
  return ' Konuşabilir';
}

// --- copy to clipboard ----------------------------------------------------------------

export async function panoyaKopyala(yazi: string, basari = 'Kopyalandı'): Promise<boolean> {
  if (!yazi) return false;
  try {
    await navigator.clipboard.writeText(yazi);
    toast.success(basari);
    return true;
  } catch {
    const t = document.createElement('textarea');
    t.value = yazi;
    t.setAttribute('readonly', '');
    t.style.position = 'fixed';
    t.style.opacity = '0';
    document.body.appendChild(t);
    t.select();
    let tamam = false;
    try {
      tamam = document.execCommand('copy');
    } catch {
      tamam = false;
    }
    t.remove();
    if (tamam) toast.success(basari);
    else toast.error('Kopyalanamadı');
    return tamam;
  }
}

export const AD_EN_COK = 40;

// A new channel: text names lower-cased with every other character turned into "-";
// a concert channel is a voice channel marked `konser`. null for an empty name.
export function yeniKanal(toplulukId: string, ad: string, tur: BolumTuru, simdi = Date.now()): Ham | null {
  const temiz = ad.trim();
  if (!temiz) return null;
  const id = `${toplulukId}-ch-${simdi}`;
  if (tur === 'text') return { id, name: temiz.toLowerCase().replace(/[^a-z0-9]/g, '-'), type: 'text' };
  return tur === 'concert' ? { id, name: temiz, type: 'voice', konser: true } : { id, name: temiz, type: 'voice' };
}

export function yeniKategori(toplulukId: string, ad: string, simdi = Date.now()): Ham | null {
  const temiz = ad.trim().slice(0, AD_EN_COK);
  return temiz ? { id: `${toplulukId}-cat-${simdi}`, name: temiz, type: 'category' } : null;
}

// The last text or voice channel stays; the message that says so, else null.
export function silinemezMi(liste: readonly Ham[], id: string): string | null {
  const k = liste.find((x) => x.id === id);
  if (!k || (k.type !== 'text' && k.type !== 'voice')) return null;
  if (liste.filter((x) => x.type === k.type).length > 1) return null;
  return k.type === 'text' ? 'Son yazı kanalını silemezsiniz!' : 'Son ses kanalını silemezsiniz!';
}

// The voice peer menu's gain slider label (gain 0..7, 1 is unchanged).
export function kazancEtiketi(kazanc: number): string {
  const fark = Math.round((kazanc - 1) * 100);
  if (fark === 0) return '0% (Normal)';
  return `${fark > 0 ? '+' : ''}${fark}%`;
}
