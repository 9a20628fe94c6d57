// Every 5 s, while consent holds: the feeling events of the user's rhythm (long silence, return,
// the small hours, alone in a voice channel), then perhaps a drive that turns the feelings into
// an action. And petting, every 300 ms.
import { useEffect, useRef, type MutableRefObject } from 'react';
import { mudahaleIzinleri } from '../../copadam/karakterAyarlari';
import { durtuSec, type DurtuAdi } from '../../copadam/durtuler';
import { oksamaSay, type Oksama, type Puanlar } from '../../copadam/duygular';
import { BOY } from './balon';
import { hostKind } from '../../platform/ortam';
import { ayakNoktasi, durtuCalistir, type DurtuBaglami } from './durtuEylemleri';

const TIK_MS = 5000;
const OKSAMA_MS = 300;
const K = BOY / 200;
const UZUN_SESSIZLIK_MS = 600_000;
const DONUS_MS = 300_000;
const GECE_ARALIGI_MS = 600_000;
const YALNIZ_ARALIGI_MS = 300_000;
const KULLANICI_VAR_MS = 30_000;
const MESGUL_DURUMLAR = new Set(['tutuldu', 'ucus', 'dusus', 'toparlanma', 'sendeleme', 'savrulma', 'kalkis']);

export interface DurtuGirdisi {
  puanlar: () => Puanlar | null;
  olay: (olay: string, siddet?: number) => void;
  baglam: Omit<DurtuBaglami, 'r'>;
  sonImlec: MutableRefObject<number>;
  bekletilsin: () => boolean; // a guide hint runs or the figure is not on this page
  sesKisi: () => number; // people in the user's voice channel, 0 when not in one
  muzik: () => boolean;
  r?: () => number;
}

export function useDurtuler(g: DurtuGirdisi) {
  const gr = useRef(g);
  gr.current = g;
  const calisiyor = useRef(false);
  useEffect(() => {
    const son: Partial<Record<DurtuAdi, number>> = {};
    let sonSessizlik = 0;
    let sonGece = 0;
    let sonYalniz = 0;
    let uzakta = false;
    const tik = () => {
      const o = gr.current;
      const p = o.puanlar();
      if (!p) return;
      const simdi = Date.now();
      const sessiz = simdi - o.sonImlec.current;
      if (sessiz >= UZUN_SESSIZLIK_MS && simdi - sonSessizlik >= UZUN_SESSIZLIK_MS) {
        sonSessizlik = simdi;
        o.olay('uzunSessizlik');
      }
      if (sessiz > DONUS_MS) uzakta = true;
      else if (uzakta && sessiz < TIK_MS) {
        uzakta = false;
        o.olay('kullaniciDondu');
      }
      const saat = new Date(simdi).getHours();
      if (saat >= 1 && saat < 5 && simdi - sonGece >= GECE_ARALIGI_MS) {
        sonGece = simdi;
        o.olay('geceSaati');
      }
      if (o.sesKisi() === 1 && simdi - sonYalniz >= YALNIZ_ARALIGI_MS) {
        sonYalniz = simdi;
        o.olay('odadaYalniz');
      }
      const a = o.baglam.api();
      const d = a?.canli();
      if (!a || !d || calisiyor.current || o.bekletilsin() || d.ragdoll || MESGUL_DURUMLAR.has(d.durum)) return;
      const izin = mudahaleIzinleri();
      const r = o.r ?? Math.random;
      const ad = durtuSec(o.puanlar() ?? p, {
        kullaniciVar: sessiz < KULLANICI_VAR_MS, masaustu: hostKind === 'desktop', imlecIzni: izin.imlec,
        dinlemeIzni: izin.dinleme, muzik: o.muzik(), sesKanalinda: o.sesKisi() > 0,
      }, son, simdi, r);
      if (!ad) return;
      son[ad] = simdi;
      calisiyor.current = true;
      void durtuCalistir(ad, { ...o.baglam, r }).finally(() => (calisiyor.current = false));
    };
    const t = setInterval(tik, TIK_MS);
    return () => clearInterval(t);
  }, []);
  // petting: a slow pointer over the body, checked every 300 ms
  useEffect(() => {
    let o: Oksama = { sayac: 0, son: -Infinity };
    let once: { x: number; y: number } | null = null;
    const t = setInterval(() => {
      const g = gr.current;
      const a = g.baglam.api();
      const i = g.baglam.imlec();
      const hiz = i && once ? Math.hypot(i.x - once.x, i.y - once.y) / (OKSAMA_MS / 1000) : 0;
      once = i && { ...i };
      if (!a || !i || !g.puanlar()) return;
      const d = a.canli();
      const ayak = ayakNoktasi(a, g.baglam.kap());
      const r = oksamaSay(o, { dx: (i.x - ayak.x) / K, yukseklik: (ayak.y - i.y) / K, hiz, musait: !d.ragdoll && d.durum !== 'tutuldu' }, Date.now());
      o = r.oksama;
      if (!r.oldu) return;
      g.olay('oksandi');
      a.emote('evet');
      g.baglam.isaret('kalp');
    }, OKSAMA_MS);
    return () => clearInterval(t);
  }, []);
  // a drive's walk holds the scheduler's walks back
  return { calisiyor: () => calisiyor.current };
}
