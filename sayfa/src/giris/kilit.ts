// The account lock screen's model: the seen marker and the scene's timeline.
export interface YasakKaydi {
  reason?: string;
  bannedAt?: number;
  bannedByName?: string;
}

export type Evre = 'enter' | 'angry' | 'sorry' | 'leave';
export const EVRELER: readonly [Evre, number][] = [
  ['enter', 1_100],
  ['angry', 2_200],
  ['sorry', 1_900],
  ['leave', 1_600],
];
export const SAHNE_SURESI_MS = EVRELER.reduce((t, [, s]) => t + s, 0);

// The phase at a time since the start, or null once the scene is over.
export function evre(gecen: number): Evre | null {
  let t = 0;
  for (const [e, s] of EVRELER) {
    t += s;
    if (gecen < t) return e;
  }
  return null;
}

export const goruldiAnahtari = (uid: string, y: YasakKaydi) => `quvana_ban_intro_seen:${uid}:${y.bannedAt ?? 0}`;

type Depo = Pick<Storage, 'getItem' | 'setItem'>;

export function sahneGoruldu(depo: Depo | undefined, uid: string, y: YasakKaydi): boolean {
  try {
    return depo?.getItem(goruldiAnahtari(uid, y)) === '1';
  } catch {
    return false;
  }
}

export function sahneGorulduYaz(depo: Depo | undefined, uid: string, y: YasakKaydi): void {
  try {
    depo?.setItem(goruldiAnahtari(uid, y), '1');
  } catch {
    // not seen next time, which only plays the scene again
  }
}

export const sebepMetni = (y: YasakKaydi) => (y.reason ?? '').trim() || 'Sebep belirtilmedi.';

export const itirazAdresi = (eposta: string, uid: string) =>
  `mailto:${eposta}?subject=${encodeURIComponent('Yasak itirazı')}&body=${encodeURIComponent(`Kullanıcı ID: ${uid}\n\n`)}`;
