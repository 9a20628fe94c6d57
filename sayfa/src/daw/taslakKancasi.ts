// The editor's autosave: a draft saved a moment after every change, found when the editor opens
// (or its draft key changes), restored at once outside a shared session, else offered in a row.
import { useEffect, useMemo, useRef, useState } from 'react';
import type { Bildirim, Proje } from './model';
import { OtomatikKayit, TaslakDeposu, taslakAnahtari, type BulunanTaslak } from './taslak';

export interface TaslakMotoru {
  hamVeri: (kaynakId: string) => Uint8Array | undefined;
  sesYukle: (id: string, veri: Uint8Array) => Promise<boolean>;
  zirveAl: (id: string) => unknown;
}

export interface TaslakDurumu {
  bulunan: BulunanTaslak | null;
  aciliyor: boolean;
  devamEt: () => Promise<void>;
  at: () => Promise<void>;
}

export function useTaslak(o: {
  toplulukId?: string;
  kanalId?: string;
  motor: TaslakMotoru;
  proje: Proje;
  // null while the session record is still being read
  oturumAktif: boolean | null;
  bildir: (b: Bildirim) => void;
  geriYuklendi: (p: Proje) => void;
  depo?: TaslakDeposu;
}): TaslakDurumu {
  const anahtar = taslakAnahtari(o.toplulukId, o.kanalId);
  const ortam = useRef(o);
  ortam.current = o;
  const depo = useMemo(() => o.depo ?? (typeof indexedDB === 'undefined' ? null : new TaslakDeposu()), [o.depo]);
  const otomatik = useMemo(
    () => depo && new OtomatikKayit(anahtar, { depo, hamVeri: (id) => ortam.current.motor.hamVeri(id), bildir: (b) => ortam.current.bildir(b) }),
    // the key is followed below, not by a new autosave
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [depo],
  );
  const [bulunan, setBulunan] = useState<BulunanTaslak | null>(null);
  const [aranan, setAranan] = useState(false);
  const [aciliyor, setAciliyor] = useState(false);

  useEffect(
    () => () => {
      otomatik?.kapat();
      void depo?.kapat();
    },
    [otomatik, depo],
  );
  useEffect(() => {
    if (!otomatik) return;
    let iptal = false;
    setAranan(false);
    void otomatik.anahtarDegisti(anahtar).then((t) => {
      if (iptal) return;
      setBulunan(t);
      setAranan(true);
    });
    return () => {
      iptal = true;
    };
  }, [otomatik, anahtar]);
  useEffect(() => otomatik?.degisti(o.proje), [otomatik, o.proje]);

  const geriYukle = async (istedi: boolean) => {
    if (!otomatik?.bulunan || aciliyor) return;
    setAciliyor(true);
    const p = await otomatik.geriYukle(ortam.current.motor, istedi);
    setAciliyor(false);
    setBulunan(otomatik.bulunan);
    if (p) ortam.current.geriYuklendi(p);
  };
  // Without an active shared session a found draft is taken back at once.
  useEffect(() => {
    if (aranan && bulunan && o.oturumAktif === false) void geriYukle(false);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [aranan, bulunan, o.oturumAktif]);

  return {
    bulunan,
    aciliyor,
    devamEt: () => geriYukle(true),
    at: async () => {
      if (!otomatik) return;
      setBulunan(null);
      await otomatik.at();
    },
  };
}
