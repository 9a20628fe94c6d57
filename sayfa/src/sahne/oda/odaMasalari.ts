// The desks' own state in the stage room: the light state, the sound desk's mix and talkback,
// and the game packet. The room publishes them in its own player record and reads them through
// `alanlar` from its loops; `masalar` is what the panel slot mounts.
import { useEffect, useMemo, useRef, useState } from 'react';
import { isikYaz, varsayilanIsik } from '../../mekan';
import { masaSahibi } from '../../karaoke/konserKanali';
import type { IsikDurumu, SahneEtkinligi } from '../etkinlik';
import { mevcutMuzisyenler } from '../masa/sesMasasi';
import { mekanMasasi, type OyunTuru } from '../oyunlar/masaBaglantisi';
import { kayittanBaglanti } from '../oyunlar/masaKanali';
import type { OyunAdi } from '../oyunlar/OyunMasasi';
import type { AcikPanel, PanelMasalari } from './PanelYuvasi';

export interface MasaAlanlari {
  isik: IsikDurumu;
  miks: string;
  telsiz: boolean;
  oyun?: string;
}

const OYUN_TURU: Record<OyunAdi, OyunTuru> = { bilardo: 'b', langirt: 'l', arcade: 'n' };
const oyunMu = (p: AcikPanel | null): p is OyunAdi => p === 'bilardo' || p === 'langirt' || p === 'arcade';

export interface OdaMasalariGirdisi {
  me: string;
  ad: string;
  toplulukId: string | null;
  kanalId: string | null;
  etkinlik: SahneEtkinligi | null;
  mekanId: string;
  panel: AcikPanel | null;
  kisiler: readonly { uid: string; ad: string }[];
  esler: readonly { id: string; accountId: string | null }[];
  /** The other players in this venue, as last read. */
  uzaklar(): readonly { accountId: string | null; ad: string; oyun?: string }[];
  /** Publishes the own record at once. */
  yayinla(): void;
  seviye(peerId: string): number;
  soyle(satir: string): void;
}

export function useOdaMasalari(g: OdaMasalariGirdisi): { alanlar: { readonly current: MasaAlanlari }; oyunMasasi(masa: string): void; masalar: PanelMasalari } {
  const [isik, setIsik] = useState<IsikDurumu>(() => ({ ...varsayilanIsik }));
  const [miks, setMiks] = useState('');
  const [telsiz, setTelsiz] = useState(false);
  const [oyunYeri, setOyunYeri] = useState('');
  const alanlar = useRef<MasaAlanlari>({ isik, miks, telsiz });
  const guncel = useRef(g);
  guncel.current = g;

  // a closed game leaves no packet in the record
  const oyunda = oyunMu(g.panel) ? g.panel : null;
  useEffect(() => {
    if (oyunda) return;
    if (alanlar.current.oyun !== undefined) {
      alanlar.current.oyun = undefined;
      guncel.current.yayinla();
    }
  }, [oyunda]);

  const baglanti = useMemo(() => {
    if (!oyunda || !oyunYeri) return null;
    return kayittanBaglanti(OYUN_TURU[oyunda], mekanMasasi(g.mekanId, oyunYeri), { uid: g.me, ad: g.ad }, {
      oyunYaz: (paket) => {
        alanlar.current.oyun = paket ?? undefined;
        guncel.current.yayinla();
      },
      kayitlar: () => guncel.current.uzaklar().filter((o) => !!o.accountId).map((o) => ({ uid: o.accountId!, ad: o.ad, oyun: o.oyun })),
    });
  }, [oyunda, oyunYeri, g.mekanId, g.me, g.ad]);

  const mevcut = [g.me, ...g.uzaklar().map((o) => o.accountId).filter((x): x is string => !!x)];
  const sesci = masaSahibi(g.etkinlik, 'sesci', mevcut);
  const masalar: PanelMasalari = {
    ses: {
      muzisyenler: mevcutMuzisyenler(g.etkinlik, g.me, g.kisiler, g.esler),
      miks,
      miksDegistir: (metin) => {
        alanlar.current.miks = metin;
        setMiks(metin);
      },
      telsiz,
      telsizDegistir: (acik) => {
        alanlar.current.telsiz = acik;
        setTelsiz(acik);
        // the talkback is heard as the key goes down, not on the next throttled write
        guncel.current.yayinla();
      },
      konusmaSeviyesi: (peerId) => guncel.current.seviye(peerId),
      masaSahibi: sesci === g.me,
      sahipAdi: sesci ? g.kisiler.find((k) => k.uid === sesci)?.ad ?? null : null,
    },
    isik: {
      toplulukId: g.toplulukId, kanalId: g.kanalId, uid: g.me, hesaplar: mevcut, kisiler: g.kisiler, isik,
      isikDegistir: (d) => {
        alanlar.current.isik = d;
        setIsik(d);
      },
    },
    oyun: baglanti,
    sonuc: (satir) => guncel.current.soyle(satir),
  };
  return { alanlar, oyunMasasi: setOyunYeri, masalar };
}

/** The desk fields of the own record. */
export const masaKaydi = (a: MasaAlanlari) => ({ isik: isikYaz(a.isik), miks: a.miks || undefined, telsiz: a.telsiz || undefined, oyun: a.oyun });
