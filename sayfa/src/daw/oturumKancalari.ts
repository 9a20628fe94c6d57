// React hooks around the session record and the shared project of a community.
import { useEffect, useMemo, useReducer, useState } from 'react';
import type { Arka } from '../arka';
import { OrtakProje } from './ortakProje';
import { OturumIslemleri, oturumuIzle, toplulukBilgisi, type ToplulukBilgisi } from './oturumDeposu';
import type { DawOturumu } from './oturum';

export interface DawOturumDurumu {
  oturum: DawOturumu | null;
  yukleniyor: boolean;
  bilgi: ToplulukBilgisi | null;
  islemler: OturumIslemleri | null;
}

export function useDawOturumu(arka: Arka, toplulukId: string | undefined, uid: string | undefined): DawOturumDurumu {
  const etkin = !!toplulukId && !!uid && toplulukId !== 'home';
  const [oturum, setOturum] = useState<DawOturumu | null>(null);
  const [yukleniyor, setYukleniyor] = useState(etkin);
  const [bilgi, setBilgi] = useState<ToplulukBilgisi | null>(null);
  useEffect(() => {
    setOturum(null);
    if (!etkin) return setYukleniyor(false);
    setYukleniyor(true);
    return oturumuIzle(arka.belgeler, toplulukId!, (o) => {
      setOturum(o);
      setYukleniyor(false);
    });
  }, [arka, etkin, toplulukId]);
  useEffect(() => {
    if (!etkin) return setBilgi(null);
    let iptal = false;
    void toplulukBilgisi(arka.belgeler, toplulukId!).then((b) => !iptal && setBilgi(b));
    return () => {
      iptal = true;
    };
  }, [arka, etkin, toplulukId]);
  const islemler = useMemo(() => (etkin ? new OturumIslemleri(arka.belgeler, toplulukId!, uid!) : null), [arka, etkin, toplulukId, uid]);
  return { oturum, yukleniyor, bilgi, islemler };
}

// The shared node while the session is active and visible to this user; `surum` changes with
// every update the node brings.
export function useOrtakProje(arka: Arka, o: { toplulukId?: string; uid?: string; ad: string; acik: boolean; yazabilir: boolean }): { ortak: OrtakProje | null; surum: number } {
  const [surum, artir] = useReducer((x: number) => x + 1, 0);
  const [ortak, setOrtak] = useState<OrtakProje | null>(null);
  const { toplulukId, uid, ad, acik, yazabilir } = o;
  useEffect(() => {
    if (!acik || !toplulukId || !uid) return setOrtak(null);
    const op = new OrtakProje({ db: arka.db, toplulukId, uid, ad, yazabilir, degisti: artir });
    setOrtak(op);
    return () => void op.kapat();
  }, [arka, acik, toplulukId, uid, ad, yazabilir]);
  return { ortak, surum };
}
