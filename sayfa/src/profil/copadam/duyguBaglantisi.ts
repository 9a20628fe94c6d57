// The feelings as the host runs them: loaded for the account, moved by the window's feeling
// events and the figure's own body events, decayed every 5 s, saved every 20 s, and pushed to
// the figure as its mood offset. Nothing is loaded, saved or applied without consent.
import { useEffect, useRef, type MutableRefObject } from 'react';
import type { Canlandirici } from '../../copadam';
import { IZIN_OLAYI, duyguIzni } from '../../copadam/karakterAyarlari';
import {
  DUYGU_ANAHTARI, GOVDE_OLAYLARI, duyguDurtusu, duygularCoz, duygularKaydi, duyguSondur, itmeSay, mizacFarki,
  tabanPuanlar, type ItmeSayaci, type Puanlar,
} from '../../copadam/duygular';
import { depoJsonOku, yerelDepo } from '../../ortak/depo';

export const DUYGU_OLAYI = 'quvana-karakter-duygu';
export const DUYGULAR_OLAYI = 'quvana-karakter-duygular';
export const SIFIRLA_OLAYI = 'quvana-karakter-duygular-sifirla';

// Sends a feeling event to the companion.
export const duyguGonder = (olay: string, siddet = 1) => window.dispatchEvent(new CustomEvent(DUYGU_OLAYI, { detail: { olay, siddet } }));

export function useDuygular(hesap: string | undefined, api: MutableRefObject<Canlandirici | null>, sesKanali: string | null) {
  const puan = useRef<Puanlar | null>(null);
  const degisti = useRef(false);
  const itme = useRef<ItmeSayaci | null>(null);
  const kanal = useRef<string | null>(sesKanali);
  const anahtar = hesap ? DUYGU_ANAHTARI + hesap : null;

  const yay = () => {
    const p = puan.current;
    if (!p) return;
    api.current?.mizacEki(mizacFarki(p));
    window.dispatchEvent(new CustomEvent(DUYGULAR_OLAYI, { detail: { ...p } }));
  };
  const kaydet = () => {
    if (!anahtar || !puan.current || !degisti.current) return;
    yerelDepo.yaz(anahtar, JSON.stringify(duygularKaydi(puan.current, Date.now())));
    degisti.current = false;
  };
  const durtu = (olay: string, siddet = 1) => {
    if (!puan.current) return;
    puan.current = duyguDurtusu(puan.current, olay, siddet);
    degisti.current = true;
    yay();
  };

  useEffect(() => {
    if (!anahtar) return;
    const izinGuncelle = () => {
      if (duyguIzni() === 'evet') {
        if (!puan.current) puan.current = duygularCoz(depoJsonOku(yerelDepo, anahtar), Date.now());
        yay();
      } else {
        kaydet();
        puan.current = null;
        api.current?.mizacEki(null);
      }
    };
    izinGuncelle();
    const olay = (e: Event) => {
      const d = (e as CustomEvent<{ olay?: unknown; siddet?: unknown }>).detail;
      if (d && typeof d.olay === 'string') durtu(d.olay, typeof d.siddet === 'number' && Number.isFinite(d.siddet) ? d.siddet : 1);
    };
    const sifirla = () => {
      if (!puan.current) return;
      puan.current = tabanPuanlar();
      degisti.current = true;
      kaydet();
      yay();
    };
    const tik = setInterval(() => {
      if (!puan.current) return;
      puan.current = duyguSondur(puan.current, 5);
      degisti.current = true;
      yay();
    }, 5000);
    const sakla = setInterval(kaydet, 20_000);
    const gizlen = () => document.visibilityState === 'hidden' && kaydet();
    window.addEventListener(IZIN_OLAYI, izinGuncelle);
    window.addEventListener(DUYGU_OLAYI, olay);
    window.addEventListener(SIFIRLA_OLAYI, sifirla);
    window.addEventListener('pagehide', kaydet);
    document.addEventListener('visibilitychange', gizlen);
    return () => {
      clearInterval(tik);
      clearInterval(sakla);
      window.removeEventListener(IZIN_OLAYI, izinGuncelle);
      window.removeEventListener(DUYGU_OLAYI, olay);
      window.removeEventListener(SIFIRLA_OLAYI, sifirla);
      window.removeEventListener('pagehide', kaydet);
      document.removeEventListener('visibilitychange', gizlen);
      kaydet();
      puan.current = null;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [anahtar]);

  // entering or leaving a voice channel
  useEffect(() => {
    if (kanal.current === sesKanali) return;
    if (sesKanali) durtu('sesKanalinaGirdi');
    else durtu('sesKanalindanCikti');
    kanal.current = sesKanali;
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [sesKanali]);

  return {
    // the figure's mood events, those about its body, as feeling events
    govdeOlayi(olay: string, siddet: number) {
      const f = GOVDE_OLAYLARI[olay];
      if (f) durtu(f, Math.min(1.6, Math.max(0.4, siddet)));
    },
    itildi() {
      const r = itmeSay(itme.current, Date.now());
      itme.current = r.sayac;
      if (r.olay) durtu(r.olay);
    },
    // the scores while consent holds (null otherwise) and a feeling event from the host itself
    puanlar: () => puan.current,
    olay: durtu,
    // the current offset for a figure created after the feelings were loaded
    mizac: () => (puan.current ? mizacFarki(puan.current) : null),
  };
}
