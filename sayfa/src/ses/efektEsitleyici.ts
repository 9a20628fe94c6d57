// Keeps the engine (and the phone's audio core, where there is one) in step with the
// stored effect set, and the older four-member state in step with the table.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { MotorIstemcisi } from '../motor/istemci';
import type { AyarDeposu } from '../ortak/depo';
import type { KabukKoprusu } from '../platform/kopru';
import { mobilSesUygun } from './udpTasiyici';
import { useUygulama } from '../uygulama';
import {
  EFEKT_OLAYI,
  efektFarki,
  efektleriOku,
  efektleriYaz,
  eskidenTabloya,
  tablodanEskiye,
  type EfektAyarlari,
  type EskiEfektDurumu,
} from './efektZinciri';

export const ESITLEME_GECIKMESI_MS = 40;
const BAGLANTI_YOKLAMA_MS = 1000;

export interface EsitleyiciOrtami {
  motor: Pick<MotorIstemcisi, 'connected' | 'istek'> & Partial<Pick<MotorIstemcisi, 'onBaglanti'>>;
  kopru: Pick<KabukKoprusu, 'invoke'> | null;
  depo: AyarDeposu;
  // Whether the phone build's audio core is there.
  telefonVar?: () => boolean;
}


// Starts the sync; the returned function ends it (a push already running finishes quietly).
export function efektEsitleyiciKur(o: EsitleyiciOrtami): () => void {
  const telefonVar = o.telefonVar ?? (() => mobilSesUygun());
  let zamanlayici: ReturnType<typeof setTimeout> | null = null;
  let bitti = false;
  let bagliydi = o.motor.connected;

  const gonder = () => {
    zamanlayici = null;
    if (bitti) return;
    const alanlar = efektleriOku(o.depo);
    if (telefonVar() && o.kopru) {
      o.kopru
        .invoke('mobil_ses', { istek: { type: 'efekt_ayarla', alanlar } })
        .catch((e) => console.warn('>>> [efekt] telefon cekirdegine yazilamadi:', e));
    }
    if (o.motor.connected) {
      o.motor.istek('efekt_ayarla', { alanlar }).catch((e) => console.warn('>>> [efekt] motora yazilamadi:', e));
    }
  };
  // Changes within the delay go out as one push of the whole set.
  const zamanla = () => {
    if (zamanlayici !== null || bitti) return;
    zamanlayici = setTimeout(gonder, ESITLEME_GECIKMESI_MS);
  };
  // A restarted engine gets the whole set again.
  const yoklama = setInterval(() => {
    const bagli = o.motor.connected;
    if (bagli && !bagliydi) zamanla();
    bagliydi = bagli;
  }, BAGLANTI_YOKLAMA_MS);
  // A reconnect quicker than the poll is seen through the client's own connection events.
  const birak = o.motor.onBaglanti?.((bagli) => {
    if (bagli) zamanla();
  });
  window.addEventListener(EFEKT_OLAYI, zamanla);
  zamanla();
  return () => {
    bitti = true;
    birak?.();
    clearInterval(yoklama);
    if (zamanlayici !== null) clearTimeout(zamanlayici);
    window.removeEventListener(EFEKT_OLAYI, zamanla);
  };
}

// Mounted once by the main screen.
export function useEfektMotorEsitleyici(): void {
  const { motor, kopru, depo } = useUygulama();
  useEffect(() => efektEsitleyiciKur({ motor, kopru, depo }), [motor, kopru, depo]);
}

// For a view: the current set, re-read on every change, and its writer.
export function useEfektAyarlari(): [EfektAyarlari, (degisim: Record<string, unknown>) => EfektAyarlari] {
  const { depo } = useUygulama();
  const [set, setSet] = useState(() => efektleriOku(depo));
  useEffect(() => {
    const yenile = () => setSet(efektleriOku(depo));
    window.addEventListener(EFEKT_OLAYI, yenile);
    yenile();
    return () => window.removeEventListener(EFEKT_OLAYI, yenile);
  }, [depo]);
  const yaz = useCallback((d: Record<string, unknown>) => efektleriYaz(depo, d), [depo]);
  return [set, yaz];
}

export interface EskiAyarlayicilar {
  gate(g: NonNullable<EskiEfektDurumu['gate']>): void;
  komp(k: boolean): void;
  delay(d: NonNullable<EskiEfektDurumu['delay']>): void;
  reverb(r: NonNullable<EskiEfektDurumu['reverb']>): void;
}

const SENKRON_TOLERANSI_S = 0.0015;

// The older members that must change to follow the table, each in its merged form.
export function eskiGuncellemeleri(eski: EskiEfektDurumu, set: EfektAyarlari): EskiEfektDurumu {
  const yeni = tablodanEskiye(set);
  // A member follows when reading it back differs from the table (a missing field counts).
  const farkli = (uye: 'gate' | 'delay' | 'reverb') => {
    const okunan = eskidenTabloya({ [uye]: eski[uye] ?? {} });
    const gereken = Object.keys(eskidenTabloya({ [uye]: yeni[uye] }));
    return gereken.some((k) => !(k in okunan)) || Object.keys(efektFarki(set, okunan)).length > 0;
  };
  const sonuc: EskiEfektDurumu = {};
  if (farkli('gate')) sonuc.gate = { ...eski.gate, ...yeni.gate };
  if (eski.komp !== yeni.komp) sonuc.komp = yeni.komp;
  if (farkli('delay')) {
    const onceki = eski.delay ?? {};
    const ayni = typeof onceki.time === 'number' && Math.abs(onceki.time - yeni.delay.time) <= SENKRON_TOLERANSI_S;
    sonuc.delay = { ...onceki, ...yeni.delay, senkron: ayni ? (onceki.senkron ?? null) : null };
  }
  if (farkli('reverb')) sonuc.reverb = { ...eski.reverb, ...yeni.reverb };
  return sonuc;
}

// Mounted once by the main screen: the older state and the table follow each other.
// Both directions compare through efektFarki, so an update never echoes back.
export function useEskiEfektKoprusu(eski: EskiEfektDurumu, ayarla: EskiAyarlayicilar): void {
  const { depo } = useUygulama();
  const son = useRef({ eski, ayarla });
  son.current = { eski, ayarla };
  const yaz = (uye: keyof EskiEfektDurumu, deger: unknown) => {
    if (deger === undefined) return;
    const fark = efektFarki(efektleriOku(depo), eskidenTabloya({ [uye]: deger }));
    if (Object.keys(fark).length > 0) efektleriYaz(depo, fark);
  };
  useEffect(() => yaz('gate', eski.gate), [eski.gate]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => yaz('komp', eski.komp), [eski.komp]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => yaz('delay', eski.delay), [eski.delay]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => yaz('reverb', eski.reverb), [eski.reverb]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => {
    const izle = () => {
      const { eski: e, ayarla: a } = son.current;
      const g = eskiGuncellemeleri(e, efektleriOku(depo));
      if (g.gate) a.gate(g.gate);
      if (g.komp !== undefined) a.komp(g.komp);
      if (g.delay) a.delay(g.delay);
      if (g.reverb) a.reverb(g.reverb);
    };
    window.addEventListener(EFEKT_OLAYI, izle);
    return () => window.removeEventListener(EFEKT_OLAYI, izle);
  }, [depo]);
}
