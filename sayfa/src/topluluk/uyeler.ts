// The member list of a community: headings by hoisted role and presence, and the members
// tab's search, role filter and sort.
import type { Durum } from '../ortak/model/durum';
import { rutbe, toplulukYoneticisi, uyeRolleri, type IzinKaydi } from '../ana/izinler';

export interface Uye {
  id: string;
  name: string;
  username: string;
  instrument: string;
  avatar: string;
  status: Durum;
}

export interface UyeGrubu {
  anahtar: string; // "rol:{id}", "cevrimici" or "cevrimdisi"
  baslik: string;
  renk: string | null;
  uyeler: Uye[];
}

export function uyeGruplari(uyeler: readonly Uye[], c: IzinKaydi): UyeGrubu[] {
  const hoist = [...(c.roles ?? [])].filter((r) => r.hoist).sort((a, b) => b.position - a.position);
  const gruplar: UyeGrubu[] = [
    ...hoist.map((r) => ({ anahtar: `rol:${r.id}`, baslik: r.name || 'Rol', renk: r.color, uyeler: [] as Uye[] })),
    { anahtar: 'cevrimici', baslik: 'Çevrimiçi', renk: null, uyeler: [] },
    { anahtar: 'cevrimdisi', baslik: 'Çevrimdışı', renk: null, uyeler: [] },
  ];
  const bul = (a: string) => gruplar.find((g) => g.anahtar === a)!;
  for (const u of uyeler) {
    if (u.status === 'offline') {
      bul('cevrimdisi').uyeler.push(u);
      continue;
    }
    const rol = uyeRolleri(c, u.id).find((r) => r.hoist);
    bul(rol ? `rol:${rol.id}` : 'cevrimici').uyeler.push(u);
  }
  return gruplar.filter((g) => g.uyeler.length > 0);
}

// Member lists sorted by status: in voice first, offline last.
export const DURUM_SIRASI: Readonly<Record<Durum, number>> = { jamming: 0, online: 1, listening: 1, dnd: 2, away: 3, offline: 4 };

export type RolSuzgeci = 'hepsi' | 'yonetim' | 'rolsuz' | string;
export type UyeSiralamasi = 'ad' | 'durum' | 'rol' | 'katilma';
export interface UyeSuzgeci {
  arama: string;
  rol: RolSuzgeci;
  siralama: UyeSiralamasi;
}

export interface Katilim {
  yol: string;
  anahtar: string;
  zaman: number | null; // ms
}

const kucult = (s: string) => s.toLocaleLowerCase('tr');

// `uyeler` comes in people order, which "ad" keeps.
export function uyeleriSuz(
  uyeler: readonly Uye[],
  s: UyeSuzgeci,
  c: IzinKaydi & { nicknames?: Record<string, string> },
  katilimlar: Readonly<Record<string, Katilim>> = {},
): Uye[] {
  const aranan = kucult(s.arama.trim());
  let l = uyeler.filter((u) => !aranan || kucult(`${u.name} ${u.username} ${c.nicknames?.[u.id] ?? ''}`).includes(aranan));
  if (s.rol === 'yonetim') l = l.filter((u) => toplulukYoneticisi(c, u.id));
  else if (s.rol === 'rolsuz') l = l.filter((u) => uyeRolleri(c, u.id).length === 0);
  else if (s.rol !== 'hepsi') l = l.filter((u) => uyeRolleri(c, u.id).some((r) => r.id === s.rol));
  const anahtar: ((u: Uye) => number) | null =
    s.siralama === 'durum' ? (u) => DURUM_SIRASI[u.status] ?? 4
      : s.siralama === 'rol' ? (u) => -rutbe(c, u.id)
        : s.siralama === 'katilma' ? (u) => -(katilimlar[u.id]?.zaman ?? -Infinity)
          : null;
  const once = (x: number, y: number) => (x === y ? 0 : x < y ? -1 : 1);
  return anahtar ? [...l].sort((a, b) => once(anahtar(a), anahtar(b))) : l;
}

const KISA_AYLAR = ['Oca', 'Şub', 'Mar', 'Nis', 'May', 'Haz', 'Tem', 'Ağu', 'Eyl', 'Eki', 'Kas', 'Ara'];

// "12 Ara 2026 katıldı, davet bağlantısıyla"
export function katilmaMetni(k: Katilim | undefined, yolEtiketi: (yol: string) => string): string | null {
  if (!k || k.zaman === null) return null;
  const t = new Date(k.zaman);
  const yol = yolEtiketi(k.yol);
  return `${t.getDate()} ${KISA_AYLAR[t.getMonth()]} ${t.getFullYear()} katıldı${yol ? `, ${kucult(yol)}` : ''}`;
}
