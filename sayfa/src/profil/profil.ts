// The profile document as the profile screens read and write it.
import { YOK, listeMetni, listeParcalari, secimDegeri } from '../ortak/model/katalog';
import { efektBul } from './hype';
import { IL_ADLARI } from '../topluluk/sehir';
import type { Profil, ProfilBelgesi } from '../ana/profil';

export const VARSAYILAN_TEMA = 'obsidian';

export interface Hesap {
  uid: string;
  displayName?: string | null;
  email?: string | null;
  photoURL?: string | null;
}

type Belge = ProfilBelgesi | null | undefined;
const metin = (v: unknown) => (typeof v === 'string' ? v : '');
const secenek = (v: unknown) => (typeof v === 'string' && v ? v : YOK);
// Only a province name is ever kept, never anything finer.
const il = (v: unknown) => (typeof v === 'string' && IL_ADLARI.includes(v) ? v : '');

// The header's name: the display name, the account's, the e-mail's local part, else a placeholder.
export function profilAdi(p: Belge, k: Hesap | null): string {
  return metin(p?.fullName) || k?.displayName || (k?.email ? k.email.split('@')[0] : '') || 'Müzisyen (Sen)';
}

// "Gitar, Ud • Cubase" under the header: instruments (else "Solo Müzisyen"), then the DAW when set.
export function altBaslik(p: Belge): string {
  const e = listeMetni(metin(p?.instrument)) || 'Solo Müzisyen';
  const d = listeMetni(metin(p?.daw));
  return d ? `${e} • ${d}` : e;
}

// The gear rack rows: category, value ("(Yok)" when missing), fixed description.
export const EKIPMAN_RAFI = [
  ['Ses Kartı', 'soundCard', 'Stüdyo giriş birimi'],
  ['Yazılım (DAW)', 'daw', 'Müzik üretim istasyonu'],
  ['Mikrofon', 'microphone', 'Kayıt mikrofonu'],
  ['Kulaklık', 'headphones', 'Dinleme/Referans kulaklığı'],
  ['Enstrüman', 'instrument', 'Ana enstrüman'],
] as const;

export function ekipmanSatirlari(p: Belge): { kategori: string; deger: string; aciklama: string }[] {
  return EKIPMAN_RAFI.map(([kategori, alan, aciklama]) => ({ kategori, deger: metin(p?.[alan]).trim() || YOK, aciklama }));
}

// What the edit dialog starts from.
export type Duzenleme = Pick<Profil, 'username' | 'fullName' | 'instrument' | 'daw' | 'soundCard' | 'headphones' | 'microphone' | 'bio' | 'avatar' | 'theme'> & {
  vitrin: string[];
  sehir: string;
  profilEfekti: string;
};

export function duzenlemeBasla(p: Belge, k: Hesap): Duzenleme {
  if (!p)
    return {
      username: '', fullName: k.displayName ?? '', instrument: '', vitrin: [], daw: '', soundCard: '', headphones: '',
      microphone: '', bio: '', sehir: '', avatar: k.photoURL ?? '', theme: VARSAYILAN_TEMA, profilEfekti: 'yok',
    };
  return {
    username: metin(p.username),
    fullName: metin(p.fullName) || (k.displayName ?? ''),
    instrument: secenek(p.instrument),
    vitrin: Array.isArray(p.vitrin) ? p.vitrin.filter((x): x is string => typeof x === 'string') : [],
    daw: secenek(p.daw),
    soundCard: secenek(p.soundCard),
    headphones: secenek(p.headphones),
    microphone: secenek(p.microphone),
    bio: metin(p.bio),
    sehir: il(p.sehir),
    avatar: metin(p.avatar) || (k.photoURL ?? ''),
    theme: metin(p.theme) || VARSAYILAN_TEMA,
    profilEfekti: efektBul(p.profilEfekti).id,
  };
}

// Showcase entries still among the instruments, first three.
export function vitrinKaydi(vitrin: readonly string[], instrument: string): string[] {
  const e = new Set(listeParcalari(instrument));
  return vitrin.filter((v) => e.has(v)).slice(0, 3);
}

// The fields the edit dialog saves.
export function duzenlemeKaydi(d: Duzenleme, avatar: string): ProfilBelgesi {
  return {
    username: d.username.trim(),
    fullName: d.fullName.trim(),
    instrument: d.instrument || YOK,
    vitrin: vitrinKaydi(d.vitrin, d.instrument),
    daw: d.daw || YOK,
    soundCard: d.soundCard || YOK,
    headphones: d.headphones || YOK,
    microphone: d.microphone || YOK,
    bio: d.bio.trim(),
    sehir: il(d.sehir),
    avatar,
    isConfigured: true,
    theme: d.theme,
    profilEfekti: efektBul(d.profilEfekti).id,
  };
}

// The read-only panel beside a conversation: about (bio, city) and the gear that is set.
export interface DmOzeti {
  bio: string;
  sehir: string;
  ekipman: [string, string][];
}

export function dmOzeti(p: Belge): DmOzeti | null {
  if (!p) return null;
  const ekipman = (
    [
      ['DAW', 'daw'],
      ['Ses Kartı', 'soundCard'],
      ['Kulaklık', 'headphones'],
      ['Mikrofon', 'microphone'],
    ] as const
  )
    .map(([ad, alan]): [string, string] => [ad, listeMetni(secimDegeri(p[alan]))])
    .filter(([, v]) => v);
  const sehir = p.sehirGizli === true ? '' : metin(p.sehir).trim();
  return { bio: metin(p.bio).trim(), sehir, ekipman };
}

// Requests and complaints to the administrators.
export const ISTEK_TURLERI = [
  ['istek', 'İstek'],
  ['sikayet', 'Şikayet'],
  ['hata', 'Hata bildirimi'],
] as const;
export type IstekTuru = (typeof ISTEK_TURLERI)[number][0];
export const ISTEK_SINIRI = 1000;

export function istekBildirimi(tur: IstekTuru, ad: string, metin: string): { baslik: string; govde: string } {
  const etiket = ISTEK_TURLERI.find(([t]) => t === tur)![1];
  const kisa = metin.length > 90 ? metin.slice(0, 90) + '…' : metin;
  return { baslik: 'Yeni ' + etiket.toLocaleLowerCase('tr'), govde: `${ad}: ${kisa}` };
}
