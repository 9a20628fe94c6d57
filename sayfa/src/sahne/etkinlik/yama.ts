// A change of the event as the fields it touches: lists move by union and removal, rules and
// roles by their own paths, so that writes of different desks never drop each other's entries.
import { arrayRemove, arrayUnion, deleteField, type Alanlar } from '../../arka';
import { EKIP_ROLLERI } from './roller';
import type { SahneEtkinligi } from './etkinlik';

const esit = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/** Updates that turn `onceki` into `sonraki`: removals first, then additions (a field takes one
 *  transform per update). Empty when nothing changes. */
export function etkinlikYamasi(onceki: SahneEtkinligi, sonraki: SahneEtkinligi): Alanlar[] {
  const cikar: Alanlar = {};
  const ekle: Alanlar = {};
  const liste = (yol: string, a: readonly string[], b: readonly string[]) => {
    const giden = a.filter((x) => !b.includes(x));
    const gelen = b.filter((x) => !a.includes(x));
    if (giden.length) cikar[yol] = arrayRemove(...giden);
    if (gelen.length) (giden.length ? ekle : cikar)[yol] = arrayUnion(...gelen);
  };
  for (const alan of ['aktif', 'mekan', 'biletli', 'baslatan'] as const)
    if (onceki[alan] !== sonraki[alan]) cikar[alan] = sonraki[alan];
  liste('biletler', onceki.biletler, sonraki.biletler);
  liste('susturulanlar', onceki.susturulanlar, sonraki.susturulanlar);
  for (const rol of EKIP_ROLLERI) liste(`roller.${rol}`, onceki.roller[rol], sonraki.roller[rol]);
  for (const k of ['konusma', 'balon', 'oyunlar', 'puanlama'] as const) {
    if (onceki.kurallar[k] === sonraki.kurallar[k]) continue;
    // Stored only when it differs from "herkes", as the whole document is written.
    const yalnizFarkliysa = k === 'oyunlar' || k === 'puanlama';
    cikar[`kurallar.${k}`] = yalnizFarkliysa && sonraki.kurallar[k] === 'herkes' ? deleteField() : sonraki.kurallar[k];
  }
  for (const alan of ['oylama', 'rozet'] as const)
    if (!esit(onceki[alan], sonraki[alan])) cikar[alan] = sonraki[alan] ?? deleteField();
  return [cikar, ekle].filter((a) => Object.keys(a).length > 0);
}
