// The companion status polled from the engine, and the strip writes.
import { useEffect, useState } from 'react';
import type { MotorIstemcisi } from '../../motor/istemci';
import type { AyarDeposu } from '../../ortak/depo';
import type { ConnectDurumu } from '../../ses/sesYoluTercihleri';
import { motoraBaglan, useUygulama } from '../../uygulama';
import { efektSeridiSec, FX_SERIT_ANAHTARI, FX_SERIT_OLAYI, TAZELE_OLAYI } from '../../ses/connect';

const YOKLAMA_MS = 1000;

// While active: asked at once, every second and on every refresh request. `hata` tells a failed
// poll apart (the card shows it; the panels keep the last status).
export function useConnectDurumu(aktif = true): { durum: ConnectDurumu | undefined; hata: boolean } {
  const u = useUygulama();
  const [durum, setDurum] = useState<ConnectDurumu | undefined>(undefined);
  const [hata, setHata] = useState(false);
  useEffect(() => {
    if (!aktif) return;
    let bitti = false;
    const sor = async () => {
      try {
        if (!u.motor.connected) await motoraBaglan(u);
        const y = await u.motor.istek('connect_durum', {});
        if (bitti) return;
        setDurum(y.durum as ConnectDurumu);
        setHata(false);
      } catch {
        if (!bitti) setHata(true);
      }
    };
    void sor();
    const t = setInterval(() => void sor(), YOKLAMA_MS);
    const tazele = () => void sor();
    window.addEventListener(TAZELE_OLAYI, tazele);
    return () => {
      bitti = true;
      clearInterval(t);
      window.removeEventListener(TAZELE_OLAYI, tazele);
    };
  }, [u, aktif]);
  return { durum, hata };
}

const tazeleSonra = () => setTimeout(() => window.dispatchEvent(new Event(TAZELE_OLAYI)), 120);

// The engine's refusal text, or null. A transport error throws.
export async function seritAyarla(motor: MotorIstemcisi, serit: string, alanlar: Record<string, unknown>): Promise<string | null> {
  const y = await motor.istek('connect_ayarla', { serit, alanlar });
  tazeleSonra();
  return y.hata ?? null;
}

export async function genelAyarla(motor: MotorIstemcisi, alanlar: Record<string, unknown>): Promise<string | null> {
  const y = await motor.istek('connect_ayarla_genel', { alanlar });
  tazeleSonra();
  return y.hata ?? null;
}

export const iletilemedi = (e: unknown) => `Quvana Connect'e iletilemedi: ${e instanceof Error ? e.message : String(e)}`;

export function useEfektSeridi(durum: ConnectDurumu | undefined, depo: AyarDeposu): [string | null, (id: string) => void] {
  const [kayitli, setKayitli] = useState(() => depo.oku(FX_SERIT_ANAHTARI));
  useEffect(() => {
    const oku = () => setKayitli(depo.oku(FX_SERIT_ANAHTARI));
    window.addEventListener(FX_SERIT_OLAYI, oku);
    return () => window.removeEventListener(FX_SERIT_OLAYI, oku);
  }, [depo]);
  return [
    efektSeridiSec(durum, kayitli),
    (id) => {
      depo.yaz(FX_SERIT_ANAHTARI, id);
      setKayitli(id);
      window.dispatchEvent(new Event(FX_SERIT_OLAYI));
    },
  ];
}
