// The record control of a DAW screen: the recorder for the armed targets, starting a take with
// playback, and finished takes turned into clips. The editor and the sample screen share it.
import { useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { toast } from 'sonner';
import type { AyarDeposu } from '../ortak/depo';
import type { CalmaMotoru } from './calmaMotoru';
import { Kaydedici, type IzKayitDurumu, type KayitHedefi, type KayitKaynagi } from './kaydedici';
import { kayitBellekTavani } from './kayitTamponu';
import { kayitBaslatmaEngeli, kayitIcinCal, kayitlariEkle, type AlinanKayit } from './kayitAkisi';
import { telafiOku } from './kayitYerlesimi';
import { yeniId, type Bildirim, type Proje } from './model';

export interface KayitOrtami {
  motor: CalmaMotoru;
  hedefler: KayitHedefi[];
  kaynaklar: KayitKaynagi[];
  projeRef: RefObject<Proje>;
  depo: Pick<AyarDeposu, 'oku'>;
  // every source of a take is loaded here (a screen may load it into more than one engine)
  sesYukle: (id: string, veri: Uint8Array) => Promise<boolean>;
  bildir: (b: Bildirim) => void;
  setCalisiyor: (c: boolean) => void;
  // the playhead where the finished take stopped
  setKonum?: (t: number) => void;
  // a screen may refuse a start (a watcher) or add to it (announce the take to a session)
  baslayabilirMi?: () => boolean;
  basladi?: (izler: string[], bas: number) => void;
  bitti?: () => void;
  // each finished take after it loaded, before it becomes a clip (a session publishes it)
  alindi?: (izId: string, kaynakId: string, wav: Uint8Array<ArrayBuffer>, sure: number, simdi: Date) => Promise<void>;
  // the finished takes' project and new clip ids
  uygula: (proje: Proje, klipler: string[]) => void;
}

export interface KayitDurumu {
  kaydedici: Kaydedici | null;
  durumlar: Map<string, IzKayitDurumu>;
  kaydediyor: boolean;
  kaydediyorRef: RefObject<boolean>;
  // seconds of the running take
  gecen: number;
  // where the running take started, per track where its first sample came
  kayit: RefObject<{ bas: number; izBasi: Map<string, number>; izler: string[] }>;
  baslat: (bas: number) => Promise<void>;
  bitir: () => Promise<void>;
}

export function useKayit(o: KayitOrtami): KayitDurumu {
  const { motor, hedefler, kaynaklar } = o;
  const ortam = useRef(o);
  ortam.current = o;
  const [durumlar, setDurumlar] = useState<Map<string, IzKayitDurumu>>(new Map());
  const [kaydediyor, setKaydediyor] = useState(false);
  const kaydediyorRef = useRef(false);
  const [gecen, setGecen] = useState(0);
  const kayit = useRef<{ bas: number; izBasi: Map<string, number>; izler: string[] }>({ bas: 0, izBasi: new Map(), izler: [] });
  const hedefAnahtari = JSON.stringify(hedefler);

  const kaydedici = useMemo(() => {
    const h = JSON.parse(hedefAnahtari) as KayitHedefi[];
    if (!h.length) return null;
    return new Kaydedici(h, {
      kaynaklar,
      bellekTavani: kayitBellekTavani((navigator as { deviceMemory?: number }).deviceMemory),
      durumlar: setDurumlar,
      gecen: (_izId, sn) => setGecen(sn),
      ilkOrnek: (izId) => {
        const t = motor.konum();
        kayit.current.izBasi.set(izId, t);
        kayit.current.bas = t;
      },
    });
  }, [hedefAnahtari, kaynaklar, motor]);
  useEffect(() => () => kaydedici?.kapat(), [kaydedici]);

  const baslat = async (bas: number) => {
    const c = ortam.current;
    if (c.baslayabilirMi && !c.baslayabilirMi()) return;
    const izler = (JSON.parse(hedefAnahtari) as KayitHedefi[]).map((h) => h.izId);
    const engel = kayitBaslatmaEngeli(izler.length, !!kaydedici?.hazirVar);
    if (engel || !kaydedici) return void toast.error(engel);
    kayit.current = { bas, izBasi: new Map(), izler };
    // playback runs on past the project's end while a take records
    motor.kayitta = true;
    const calmadi = await kayitIcinCal(motor, c.projeRef.current, bas);
    if (calmadi) {
      motor.kayitta = false;
      return void toast.error(calmadi);
    }
    c.setCalisiyor(true);
    setGecen(0);
    kaydedici.baslat();
    kaydediyorRef.current = true;
    setKaydediyor(true);
    c.basladi?.(izler, bas);
  };

  const bitir = async () => {
    if (!kaydedici || !kaydediyorRef.current) return;
    const c = ortam.current;
    kaydediyorRef.current = false;
    const tavan = kaydedici.tavanaDegenler().length > 0;
    const alinanlar = kaydedici.bitir();
    setKaydediyor(false);
    c.bitti?.();
    motor.kayitta = false;
    motor.durdur();
    c.setCalisiyor(false);
    c.setKonum?.(motor.konum());
    const simdi = new Date();
    const alinan: AlinanKayit[] = [];
    for (const [izId, k] of alinanlar) {
      try {
        const kaynakId = yeniId('ses');
        if (!(await c.sesYukle(kaynakId, k.wav))) {
          toast.error('Bir kaydın sesi çözülemedi.');
          continue;
        }
        motor.zirveAl(kaynakId);
        const sure = k.ornekSayisi / k.ornekHizi;
        await c.alindi?.(izId, kaynakId, k.wav, sure, simdi);
        alinan.push({ izId, kaynakId, sure, tepe: k.tepe, baslangic: kayit.current.izBasi.get(izId) });
      } catch (e) {
        console.warn('>>> [daw] kayit eklenemedi:', e);
        toast.error('Bir kayıt projeye eklenemedi.');
      }
    }
    const r = kayitlariEkle(c.projeRef.current, alinan, {
      kayitBasi: kayit.current.bas,
      telafiMs: telafiOku(c.depo),
      yeniId: () => yeniId('klip'),
      simdi,
      tavanaDegdi: tavan,
    });
    if (r.klipler.length) c.uygula(r.proje, r.klipler);
    r.bildirimler.forEach((b) => c.bildir(b));
  };

  return { kaydedici, durumlar, kaydediyor, kaydediyorRef, gecen, kayit, baslat, bitir };
}
