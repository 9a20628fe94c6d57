// The home view's five shelves: what each holds, the selection kept on the same item across
// data records, and the depth of the cards around the selected one.
import type { Arkadas, Kesif, Oda, Parca, Topluluk, Veri } from '../mod/veriKaydi';

export type KartTuru = 'oda' | 'topluluk' | 'parca' | 'arkadas' | 'kesfet';
export type Oge = Oda | Topluluk | Parca | Arkadas | Kesif;

export interface RafTanimi { tur: KartTuru; baslik: string; bosBaslik: string; bosIpucu: string }

export const RAFLAR: RafTanimi[] = [
  { tur: 'oda', baslik: 'Canlı odalar', bosBaslik: 'Şu an açık oda yok', bosIpucu: 'Topluluklarından biri ses kanalına girince burada belirir.' },
  { tur: 'topluluk', baslik: 'Toplulukların', bosBaslik: 'Henüz topluluğun yok', bosIpucu: 'Keşfet rafından bir topluluğa katılabilirsin.' },
  { tur: 'parca', baslik: 'Parçaların', bosBaslik: 'Henüz parçan yok', bosIpucu: 'Profiline mp3 yükleyince burada çalabilirsin.' },
  { tur: 'arkadas', baslik: 'Arkadaşlar', bosBaslik: 'Çevrimiçi arkadaş yok', bosIpucu: 'Arkadaşların çevrimiçi olunca burada görünür.' },
  { tur: 'kesfet', baslik: 'Keşfet', bosBaslik: 'Keşfedecek topluluk yok', bosIpucu: 'Keşfette yeni topluluklar onaylanınca burada görünür.' },
];

export function rafOgeleri(v: Veri, r: number): Oge[] {
  switch (RAFLAR[r]?.tur) {
    case 'oda': return v.odalar;
    case 'topluluk': return v.topluluklar;
    case 'parca': return v.parcalar;
    case 'arkadas': return v.arkadaslar.filter((a) => a.durum !== 'offline');
    case 'kesfet': return v.kesfet;
    default: return [];
  }
}

// The index of the item selected last when it is still listed, else the old index clamped.
export function secimKoru(ogeler: { id: string }[], konum: number, sonId: string | null): { konum: number; sonId: string | null } {
  const i = sonId === null ? -1 : ogeler.findIndex((o) => o.id === sonId);
  const k = i >= 0 ? i : Math.max(0, Math.min(konum, ogeler.length - 1));
  return { konum: k, sonId: ogeler[k]?.id ?? null };
}

export interface Derinlik { donus: number; geri: number; olcek: number; opaklik: number; yukari: number }

// A card `i` of a shelf whose selected card is `secili`; inactive shelves sit one step back.
export function derinlik(i: number, secili: number, aktif: boolean): Derinlik {
  if (i === secili) return aktif ? { donus: 0, geri: 0, olcek: 1.08, opaklik: 1, yukari: 10 } : { donus: 0, geri: 40, olcek: 1.02, opaklik: 0.86, yukari: 4 };
  const d = Math.max(-3, Math.min(3, i - secili));
  const a = Math.abs(d);
  if (!aktif) return { donus: 0, geri: 40, olcek: 0.97, opaklik: 0.86, yukari: 0 };
  return { donus: -14 * Math.sign(d) * Math.min(1, a), geri: 40 * a, olcek: 1 - 0.03 * a, opaklik: 1 - 0.14 * a, yukari: 0 };
}
