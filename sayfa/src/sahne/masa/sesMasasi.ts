// The sound technician's desk as plain functions: who gets a strip, the meters, and what each
// pointer gesture on the panel's zones does to the mix. The component only wires them up.
import { etkinlikRolleri, type EtkinlikSesi } from '../../oda/sahneEtkinligi';
import { EN_COK_KANAL, faderSeviyesi, type MikserBolgesi, type MikserKanali } from '../../mekan/mikser/mikser';
import { miksKanali, type Miks, type MiksKanali } from '../etkinlik/miks';
import { sinirla } from './olcek';

export interface Muzisyen {
  uid: string;
  ad: string;
  /** The voice peer singing for this musician; none for oneself. */
  peerId: string | null;
}

/** Speaking level (0..100) that fills a strip's meter. */
export const TAM_OLCU_SEVIYESI = 60;

/** The present musicians: people with the musician role, each with its voice peer (none for oneself). */
export function mevcutMuzisyenler(
  e: Pick<EtkinlikSesi, 'aktif' | 'roller'> | null, benUid: string, kisiler: readonly { uid: string; ad: string }[], esler: readonly { id: string; accountId: string | null }[],
): Muzisyen[] {
  return kisiler
    .filter((k) => etkinlikRolleri(e, k.uid).includes('muzisyen'))
    .map((k) => ({ uid: k.uid, ad: k.ad, peerId: k.uid === benUid ? null : esler.find((x) => x.accountId === k.uid)?.id ?? null }));
}

/** One strip for each of the first eight musicians. */
export function masaKanallari(muzisyenler: readonly Muzisyen[], miks: Miks, seviye: (peerId: string) => number): MikserKanali[] {
  return muzisyenler.slice(0, EN_COK_KANAL).map((m) => {
    const v = m.peerId ? seviye(m.peerId) : 0;
    return { uid: m.uid, ad: m.ad, ...miksKanali(miks, m.uid), olcu: Number.isFinite(v) ? sinirla(v / TAM_OLCU_SEVIYESI, 0, 1) : 0 };
  });
}

/** The master meter over every channel, the hall meter over those sent to the hall. */
export function masaOlculeri(kanallar: readonly MikserKanali[], miks: Miks): { masterOlcu: number; salonOlcu: number } {
  const tepe = (l: readonly MikserKanali[]) => Math.min(1, Math.max(0, ...l.map((c) => (c.sessiz ? 0 : (c.olcu * c.seviye) / 100))));
  const master = miks.master / 100;
  return { masterOlcu: tepe(kanallar) * master, salonOlcu: miks.send ? tepe(kanallar.filter((c) => c.send)) * master : 0 };
}

/** The mix with the shown channels written out (an older text's defaults stay as they were) and its `eski` mark dropped. */
function yazilmis(miks: Miks, gorunen: readonly string[]): Miks {
  const kanallar: Record<string, MiksKanali> = { ...miks.kanallar };
  for (const u of gorunen) kanallar[u] = miksKanali(miks, u);
  return { send: miks.send, master: miks.master, kanallar };
}

/** The mix with one channel changed. */
export function kanalDegistir(miks: Miks, uid: string, degisim: Partial<MiksKanali>, gorunen: readonly string[]): Miks {
  const m = yazilmis(miks, gorunen);
  return { ...m, kanallar: { ...m.kanallar, [uid]: { ...miksKanali(miks, uid), ...degisim } } };
}

export type Surukleme =
  | { tur: 'fader'; hedef: string }
  | { tur: 'pan'; hedef: string; basY: number; basPan: number }
  | { tur: 'telsiz' };

export interface Basis {
  /** The new mix, when the press changes it. */
  miks?: Miks;
  /** What the following drag moves. */
  surukleme?: Surukleme;
  telsiz?: true;
}

const hedefKanal = (b: MikserBolgesi) => (b.hedef && b.hedef !== 'master' ? b.hedef : null);

function faderYaz(miks: Miks, hedef: string, y: number, gorunen: readonly string[]): Miks {
  const seviye = faderSeviyesi(y - 4);
  return hedef === 'master' ? { ...yazilmis(miks, gorunen), master: seviye } : kanalDegistir(miks, hedef, { seviye }, gorunen);
}

/** A pointer press at panel y on a zone. */
export function bas(b: MikserBolgesi, y: number, miks: Miks, gorunen: readonly string[]): Basis {
  const kanal = hedefKanal(b);
  switch (b.tur) {
    case 'fader':
      return b.hedef ? { miks: faderYaz(miks, b.hedef, y, gorunen), surukleme: { tur: 'fader', hedef: b.hedef } } : {};
    case 'pan':
      return kanal ? { surukleme: { tur: 'pan', hedef: kanal, basY: y, basPan: miksKanali(miks, kanal).pan } } : {};
    case 'mute':
      return kanal ? { miks: kanalDegistir(miks, kanal, { sessiz: !miksKanali(miks, kanal).sessiz }, gorunen) } : {};
    case 'send':
      return kanal
        ? { miks: kanalDegistir(miks, kanal, { send: !miksKanali(miks, kanal).send }, gorunen) }
        : { miks: { ...yazilmis(miks, gorunen), send: !miks.send } };
    case 'telsiz':
      return { surukleme: { tur: 'telsiz' }, telsiz: true };
  }
}

/** The mix while a press is dragged to panel y, or null when the drag moves nothing of it. */
export function surukle(s: Surukleme, y: number, miks: Miks, gorunen: readonly string[]): Miks | null {
  if (s.tur === 'fader') return faderYaz(miks, s.hedef, y, gorunen);
  if (s.tur === 'pan') return kanalDegistir(miks, s.hedef, { pan: Math.round(sinirla(s.basPan + (s.basY - y) * 4, -100, 100)) }, gorunen);
  return null;
}
