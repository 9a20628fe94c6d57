// The stage room's audio routing, run every 150 ms: where each voice peer is heard from for the
// local listener, under the sound technician's desk while an event runs; who counts as a near
// neighbour; and whether the own stage audio reaches the hall. Pure; the room applies it.
import type { Mekan, Nokta } from '../../mekan';
import { konusabilir, rolleri, type SahneEtkinligi } from '../etkinlik';
import { zincirliKaynaklar, type ZincirKatilimcisi } from '../../oda/konserPlani';
import { dinleyiciSinifi, konserMiksi, masaDurumu, salonaGider, type MasaKaydi } from '../../karaoke/konserKanali';
import { sesYerlesimi, YAKIN_MENZIL, type Yerlesim } from './yerlesim';

export interface EsAyari {
  kazanc: number;
  denge: number;
  parlak: number;
  telsiz: boolean;
  /** The source is the walkie-talkie holder. */
  tutan: boolean;
}

export interface YonlendirmeGirdisi {
  mekan: Mekan;
  ben: { uid: string | null; konum: Nokta; sahnede: boolean; masaAcik: boolean };
  etkinlik: SahneEtkinligi | null;
  konserKanali: boolean;
  /** Voice peers, with their place in the venue when they stand in it. */
  esler: readonly (ZincirKatilimcisi & { konum: Nokta | null; evde: boolean })[];
  /** The desk fields of the players' records. */
  kayitlar: readonly MasaKaydi[];
}

export interface Yonlendirme {
  ayarlar: Record<string, EsAyari>;
  yakinlar: string[] | null;
  salonaGiderim: boolean;
}

const SESSIZ: EsAyari = { kazanc: 0, denge: 0, parlak: 1, telsiz: false, tutan: false };
const ayar = (y: Yerlesim, telsiz = false, tutan = false): EsAyari => ({ kazanc: y.kazanc, denge: y.denge, parlak: y.parlak ?? 1, telsiz, tutan });

export function yonlendir(g: YonlendirmeGirdisi): Yonlendirme {
  const { mekan, ben, etkinlik: e } = g;
  const aktif = !!e?.aktif;
  const ayarlar: Record<string, EsAyari> = {};
  const mevcut = [...new Set([ben.uid, ...g.esler.map((x) => x.accountId)].filter((x): x is string => !!x))];
  const masa = masaDurumu(e, mevcut, g.kayitlar);
  const roller = (uid: string | null): readonly string[] => rolleri(e, uid);
  const benSinif = dinleyiciSinifi(roller(ben.uid), ben.masaAcik);
  const zincirde = zincirliKaynaklar(g.esler, (k) => roller(k.accountId).includes('muzisyen'));
  const yakinlar: string[] = [];
  for (const es of g.esler) {
    if (es.evde) {
      ayarlar[es.id] = SESSIZ;
      continue;
    }
    const muzisyen = aktif && roller(es.accountId).includes('muzisyen');
    const tutan = !!es.accountId && es.accountId === masa.telsizUid;
    if (es.konum && g.konserKanali && Math.hypot(es.konum.x - ben.konum.x, es.konum.y - ben.konum.y) <= YAKIN_MENZIL + 1.5) yakinlar.push(es.id);
    if (!aktif) {
      ayarlar[es.id] = es.konum ? ayar(sesYerlesimi(mekan, ben.konum, es.konum, false, false)) : SESSIZ;
      continue;
    }
    const yer = es.konum && (muzisyen || konusabilir(e, es.accountId)) ? sesYerlesimi(mekan, ben.konum, es.konum, g.konserKanali, muzisyen) : null;
    if (!muzisyen && !tutan) {
      ayarlar[es.id] = yer ? ayar(yer) : SESSIZ;
      continue;
    }
    // the desk decides what is heard of musicians and the talkback; the place adds distance and side
    const m = konserMiksi({ ben: benSinif, kaynakUid: es.accountId, kaynakMuzisyen: muzisyen, masa, kaynakZincirde: zincirde.has(es.id) });
    if (m.telsiz || (tutan && !muzisyen)) {
      ayarlar[es.id] = { ...m, tutan };
      continue;
    }
    const t = yer ?? { kazanc: 1, denge: 0 };
    ayarlar[es.id] = {
      kazanc: t.kazanc * m.kazanc, denge: Math.max(-1, Math.min(1, t.denge + m.denge)), parlak: t.parlak ?? 1, telsiz: false, tutan,
    };
  }
  const sesci = masa.sesciVar;
  return {
    ayarlar,
    yakinlar: g.konserKanali ? yakinlar : null,
    salonaGiderim: ben.sahnede && (!sesci || (!!ben.uid && salonaGider(masa.mikser, ben.uid))),
  };
}
