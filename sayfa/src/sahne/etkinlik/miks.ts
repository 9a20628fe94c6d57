// The sound technician's mix in its compact text form "3|send|master|uid:level:pan:mute:send,...".
import { UID } from '../../oda/sahneEtkinligi';
import { miksKanali, miksOku, salonaGider, type Miks, type MiksKanali } from '../../karaoke/konserKanali';

export { miksKanali, miksOku, salonaGider, type Miks, type MiksKanali };

export const MIKS_KANAL_SINIRI = 32;
const kis = (v: number, alt: number, ust: number, varsayilan: number) =>
  Number.isFinite(v) ? Math.round(Math.min(ust, Math.max(alt, v))) : varsayilan;
const bit = (b: boolean) => (b ? '1' : '0');

export function miksYaz(m: Miks): string {
  const kanallar = Object.entries(m.kanallar)
    .filter(([uid]) => UID.test(uid))
    .slice(0, MIKS_KANAL_SINIRI)
    .map(([uid, c]) => [uid, kis(c.seviye, 0, 150, 100), kis(c.pan, -100, 100, 0), bit(c.sessiz), bit(c.send)].join(':'));
  return `3|${bit(m.send)}|${kis(m.master, 0, 150, 100)}|${kanallar.join(',')}`;
}
