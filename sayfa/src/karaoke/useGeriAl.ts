// "Geri Al": while switched on and in a room, the last minutes of what the room sounds like are
// kept in memory; a save writes the last N seconds as a WAV download.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { dosyaIndir } from '../ortak/kit/indir';
import { kayitBellekTavani } from '../daw/kayitTamponu';
import { wav16Baytlari } from '../daw/wav';
import type { AyarDeposu } from '../ortak/depo';
import {
  GERI_AL_ANAHTARI,
  GERI_AL_SURE_ANAHTARI,
  kaydedilenSure,
  sureYazisi,
  tutmaSuresiOku,
  zamanDamgasi,
  type KayitUzunlugu,
  type TutmaSuresi,
} from './geriAl';
import { BOS_DURUM, GeriAlYolu, type GeriAlDurumu, type GeriAlKaynaklari } from './geriAlYolu';

export interface GeriAl {
  acik: boolean;
  acKapa(v: boolean): void;
  sure: TutmaSuresi;
  sureAyarla(s: TutmaSuresi): void;
  durum: GeriAlDurumu;
  tavan: number;
  kaydediliyor: boolean;
  kaydet(n: KayitUzunlugu): void;
}

export function useGeriAl(depo: AyarDeposu, odada: boolean, kaynaklar: GeriAlKaynaklari): GeriAl {
  const [acik, setAcik] = useState(() => depo.oku(GERI_AL_ANAHTARI) === '1');
  const [sure, setSure] = useState(() => tutmaSuresiOku(depo.oku(GERI_AL_SURE_ANAHTARI)));
  const [durum, setDurum] = useState<GeriAlDurumu>(BOS_DURUM);
  const [kaydediliyor, setKaydediliyor] = useState(false);
  const [tavan] = useState(() => kayitBellekTavani((navigator as { deviceMemory?: number }).deviceMemory));
  const yol = useRef<GeriAlYolu | null>(null);
  const k = useRef(kaynaklar);
  k.current = kaynaklar;
  const sureRef = useRef(sure);
  sureRef.current = sure;
  const esPcmVar = !!kaynaklar.esPcm;

  useEffect(() => {
    if (!acik || !odada) return;
    const y = new GeriAlYolu(sureRef.current, tavan, {
      dinlenen: () => k.current.dinlenen(),
      mikrofon: () => k.current.mikrofon(),
      esPcm: esPcmVar ? (f) => k.current.esPcm!(f) : null,
    });
    yol.current = y;
    const tik = () => {
      if (y.kur()) y.kaynaklariYenile();
      setDurum(y.durum());
    };
    tik();
    const t = setInterval(tik, 1000);
    return () => {
      clearInterval(t);
      y.birak();
      yol.current = null;
      setDurum(BOS_DURUM);
    };
  }, [acik, odada, tavan, esPcmVar]);

  const acKapa = useCallback((v: boolean) => {
    depo.yaz(GERI_AL_ANAHTARI, v ? '1' : '0');
    setAcik(v);
  }, [depo]);

  const sureAyarla = useCallback((s: TutmaSuresi) => {
    depo.yaz(GERI_AL_SURE_ANAHTARI, String(s));
    setSure(s);
    yol.current?.sureAyarla(s);
    if (yol.current) setDurum(yol.current.durum());
  }, [depo]);

  const kaydediliyorRef = useRef(false);
  const kaydet = useCallback((n: KayitUzunlugu) => {
    if (kaydediliyorRef.current) return;
    const okuma = yol.current?.oku(n) ?? null;
    if (!okuma || okuma.sure <= 0) {
      toast.error('Tamponda henüz ses yok.');
      return;
    }
    kaydediliyorRef.current = true;
    setKaydediliyor(true);
    try {
      const wav = wav16Baytlari(okuma.kanallar, okuma.ornekHizi);
      dosyaIndir(wav, `quvana-geri-al-${zamanDamgasi(new Date())}`, '.wav', 'audio/wav');
      toast.success(`${sureYazisi(kaydedilenSure(n, okuma.sure))} indirildi.`);
    } catch (e) {
      console.warn('>>> [geri al] indirilemedi:', e);
      toast.error('Kayıt indirilemedi.');
    } finally {
      kaydediliyorRef.current = false;
      setKaydediliyor(false);
    }
  }, []);

  return { acik, acKapa, sure, sureAyarla, durum, tavan, kaydediliyor, kaydet };
}
