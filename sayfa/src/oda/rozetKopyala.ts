// The concert badge copy: when the running stage event hands out a badge that names the
// signed-in user, their own page writes it into their profile once per badge id.
import { toast } from 'sonner';
import type { Arka } from '../arka';
import { rolAdi, rozetVer } from '../ana/rozetler';
import { profilRozeti, rozetOku } from './sahneEtkinligi';
import { yerelDepolama } from '../ortak/depo';

export const ROZET_ALINDI = 'quvana_rozet_alindi_v1';
const HATIRLANAN = 50;

type Depolama = Pick<Storage, 'getItem' | 'setItem'>;

export function alinanRozetler(d: Depolama | undefined): string[] {
  try {
    const l = JSON.parse(d?.getItem(ROZET_ALINDI) ?? '[]');
    return Array.isArray(l) ? l.filter((x): x is string => typeof x === 'string') : [];
  } catch {
    return [];
  }
}

export const alinanaEkle = (l: readonly string[], id: string) => [...l.filter((x) => x !== id), id].slice(-HATIRLANAN);

const suruyor = new Set<string>();

export interface RozetKopyaOrtami {
  arka: Arka;
  depolama?: Depolama;
  bildir?: (metin: string) => void;
}

export async function rozetKopyala(o: RozetKopyaOrtami, uid: string, ham: unknown, toplulukId: string | null, kanal: string | null): Promise<void> {
  const r = rozetOku(ham);
  const giris = r && uid ? profilRozeti(r, uid, toplulukId, kanal) : null;
  if (!giris) return;
  const depolama = o.depolama ?? yerelDepolama;
  const anahtar = `${uid}/${giris.id}`;
  if (suruyor.has(anahtar) || alinanRozetler(depolama).includes(giris.id)) return;
  suruyor.add(anahtar);
  try {
    const yazildi = await rozetVer(o.arka, uid, giris);
    depolama?.setItem(ROZET_ALINDI, JSON.stringify(alinanaEkle(alinanRozetler(depolama), giris.id)));
    if (yazildi) (o.bildir ?? toast.success)(`Konser rozetin profiline eklendi: ${giris.ad} · ${rolAdi(giris.rol)}`);
  } catch (e) {
    console.warn('>>> [rozet] profile kopyalanamadi:', e);
  } finally {
    suruyor.delete(anahtar);
  }
}
