// The companion's mixer offer: while the user is in a voice room it listens to the peers'
// levels every second; every 40 s, when they are far apart, it asks to bring them to the
// median. Nothing is touched before "Evet"; "Hayır" keeps it quiet for the rest of the day.
import { useEffect } from 'react';
import { duyguIzni, karakterSor, mikserReddiBugunMu, mikserReddiYaz, mudahaleIzinleri } from '../../copadam/karakterAyarlari';
import { mikserDengesi, olcumEkle, yeniOlcum } from '../../copadam/mikserDengesi';
import { mevcutOturum } from '../../oda/sesOturumu';
import type { RitimGirdisi } from '../../copadam';
import { duyguGonder } from './duyguBaglantisi';

export const MIKSER_SORUSU = 'Sesler dengesiz. Ben ayarlayayım mı?';
const PENCERE_MS = 40_000;

// What the offer needs of the voice room; null while the user is not in one (or deafened).
export interface OdaMikseri {
  seviyeler(): Record<string, number>;
  kazanclar(): Record<string, number>;
  susturulanlar(): string[];
  kazancAyarla(id: string, kazanc: number): void;
}

export interface TeklifOrtami {
  oda: () => OdaMikseri | null;
  izinli: () => boolean;
  simdi: () => number;
  sor?: typeof karakterSor;
  duygu?: typeof duyguGonder;
  reddet?: () => void;
}

// One step a second; the window restarts after each evaluation and whenever the offer may not run.
export function mikserTeklifi(o: TeklifOrtami) {
  const sor = o.sor ?? karakterSor;
  const duygu = o.duygu ?? duyguGonder;
  let olcum = yeniOlcum();
  let bas: number | null = null;
  return function adim(): void {
    const oda = o.izinli() ? o.oda() : null;
    if (!oda) {
      bas = null;
      return;
    }
    const simdi = o.simdi();
    if (bas === null) {
      olcum = yeniOlcum();
      bas = simdi;
    }
    olcumEkle(olcum, oda.seviyeler());
    if (simdi - bas < PENCERE_MS) return;
    const oneri = mikserDengesi(olcum, oda.kazanclar(), oda.susturulanlar());
    olcum = yeniOlcum();
    bas = simdi;
    if (!oneri) return;
    duygu('sesDengesiz');
    sor(
      MIKSER_SORUSU,
      () => {
        for (const [id, g] of Object.entries(oneri.kazanclar)) oda.kazancAyarla(id, g);
        duygu('teklifKabul');
      },
      () => {
        (o.reddet ?? mikserReddiYaz)();
        duygu('teklifRed');
      },
    );
  };
}

// The room of the current voice session, as the offer reads it.
export function oturumMikseri(): OdaMikseri | null {
  const oda = mevcutOturum();
  const d = oda?.durum;
  if (!oda || !d?.isConnected || d.isDeafened) return null;
  return {
    seviyeler: () => ({ ...oda.durum.peerVolumes }),
    kazanclar: () => ({ ...oda.peerGains }),
    susturulanlar: () => [
      ...Object.entries(oda.locallyMutedPeers).filter(([, v]) => v).map(([k]) => k),
      ...oda.durum.peers.filter((e) => e.isMuted).map((e) => e.id),
    ],
    kazancAyarla: (id, g) => oda.setPeerGain(id, g),
  };
}

export const mikserTeklifiIzinli = (simdi = new Date()) => duyguIzni() === 'evet' && mudahaleIzinleri().mikser && !mikserReddiBugunMu(simdi);

// The main screen runs the offer every second (never on a phone).
export function useMikserTeklifi(mobil: boolean) {
  useEffect(() => {
    if (mobil) return;
    const adim = mikserTeklifi({ oda: oturumMikseri, izinli: () => mikserTeklifiIzinli(), simdi: Date.now });
    const t = setInterval(adim, 1000);
    return () => clearInterval(t);
  }, [mobil]);
}

// The room as the figure hears it: the loudest peer as the level (no shared tempo is known here).
export function odaRitmi(): RitimGirdisi | null {
  const oda = mevcutOturum();
  const d = oda?.durum;
  if (!d?.isConnected) return null;
  const en = Math.max(0, ...Object.values(d.peerVolumes).filter(Number.isFinite));
  return { bpm: 0, baslangic: 0, seviye: Math.min(1, en / 100), duyuluyor: !d.isDeafened && en >= 6 };
}

// People in the user's voice room, the user included; 0 outside one.
export function odaKisiSayisi(): number {
  const d = mevcutOturum()?.durum;
  return d?.isConnected ? d.peers.length + 1 : 0;
}
