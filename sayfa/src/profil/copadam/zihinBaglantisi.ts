// The mind as the host runs it: interests from the window's event become points on the page,
// and every 220 ms the scheduler's commands are carried out on the figure.
import { useEffect, useRef, type MutableRefObject } from 'react';
import { gunuIlerlet, hafizaOku, hafizaYaz, tanismaGunuHesapla, type Canlandirici } from '../../copadam';
import { HAFIZA_ANAHTARI } from '../../copadam/hafiza';
import { yerelDepo } from '../../ortak/depo';
import { ILGI_OLAYI, ilgiEkle, yeniZihin, zihinAdimi, type IlgiDetayi, type Komut } from '../../copadam/zihin';
import type { SozVerisi } from '../../copadam/sozler';
import { BOY } from './balon';

export { ILGI_OLAYI, ilgiGonder } from '../../copadam/zihin';

// the mood event an interest of each kind stirs
const ILGI_RUHU: Record<string, string> = { bildirim: 'bildirim', duyuru: 'bildirim', mesaj: 'mesaj', ses: 'sohbet', arkadas: 'sohbet', basari: 'basari', muzik: 'muzik', imlec: 'oyun' };
const ADIM_MS = 220;
const K = BOY / 200;
const ILK_GORUS_MS = 15 * 60_000;
const MUSAIT_DEGIL = new Set(['tutuldu', 'ucus', 'dusus', 'toparlanma', 'sendeleme', 'savrulma', 'kalkis']);

export interface ZihinGirdisi {
  api: MutableRefObject<Canlandirici | null>;
  katman: MutableRefObject<HTMLDivElement | null>;
  soyle(metin: string): void;
  balonKapat(): void;
  sonImlec: MutableRefObject<number>;
  burada: () => boolean; // shown on the current page
  rehberde: () => boolean; // a guide hint holds the figure
  durtude: () => boolean; // a drive is walking it
  veri: () => Omit<SozVerisi, 'saat'>;
}

export function useZihin(canli: boolean, g: ZihinGirdisi) {
  const gr = useRef(g);
  gr.current = g;
  useEffect(() => {
    if (!canli) return;
    const z = yeniZihin(Date.now(), Math.random);
    // the days it has known the user: a new day counts once and greets for its first 15 minutes
    const acilis = new Date();
    const ilkKez = yerelDepo.oku(HAFIZA_ANAHTARI) === null;
    const ilerle = gunuIlerlet(hafizaOku(acilis), acilis);
    const gun = { ...ilerle, yeniGun: ilerle.yeniGun || ilkKez };
    if (gun.yeniGun) hafizaYaz(gun.hafiza);
    const gunler = { gunSayisi: gun.hafiza.gunSayisi, tanismaGunu: tanismaGunuHesapla(gun.hafiza, acilis), aradanGun: gun.aradanGun };
    const ilkGorusBitis = gun.yeniGun ? acilis.getTime() + ILK_GORUS_MS : 0;
    const ilgi = (e: Event) => {
      const d = (e as CustomEvent<IlgiDetayi>).detail;
      const o = gr.current;
      const a = o.api.current;
      const kap = o.katman.current?.getBoundingClientRect();
      if (!d || !a || !kap || typeof d.tur !== 'string' || !o.burada()) return;
      const id = d.id ?? `${d.tur}-${Date.now()}-${Math.random().toString(36).slice(2, 7)}`;
      const r = d.secici ? document.querySelector(d.secici)?.getBoundingClientRect() : null;
      const nokta = r
        ? { x: r.left + r.width / 2, y: r.bottom }
        : typeof d.ekranX === 'number' && typeof d.ekranY === 'number'
          ? { x: d.ekranX, y: d.ekranY }
          : { x: kap.left + kap.width / 2, y: kap.bottom };
      const yeni = ilgiEkle(z, {
        id, tur: d.tur, x: nokta.x - kap.left, y: nokta.y - kap.top, dogus: Date.now(),
        aciliyet: typeof d.aciliyet === 'number' ? d.aciliyet : 0.6, yazi: typeof d.yazi === 'string' ? d.yazi : undefined,
      });
      if (yeni) a.duygu(ILGI_RUHU[d.tur] ?? d.tur, 0.7);
    };
    const uygula = (k: Komut) => {
      const o = gr.current;
      const a = o.api.current;
      const kap = o.katman.current?.getBoundingClientRect();
      if (!a || !kap) return;
      if (k.tur === 'imlecTakip') a.ayarla({ imlecTakip: k.acik });
      else if (o.rehberde()) return;
      else if (k.tur === 'git') !o.durtude() && a.git(kap.left + k.x, kap.top + k.y);
      else if (k.tur === 'emote') a.emote(k.ad);
      else if (k.tur === 'soyle') o.soyle(k.metin);
      else o.balonKapat();
    };
    let once = Date.now();
    const t = setInterval(() => {
      const o = gr.current;
      const a = o.api.current;
      const simdi = Date.now();
      const dt = (simdi - once) / 1000;
      once = simdi;
      if (!a || !o.burada()) return;
      const d = a.canli();
      const komutlar = zihinAdimi(z, dt, simdi, {
        musait: !d.ragdoll && !MUSAIT_DEGIL.has(d.durum) && !o.durtude(),
        figurX: (d.x + 60) * K,
        ruh: a.ruh(),
        veri: { ...gunler, ...o.veri(), ilkGorus: simdi < ilkGorusBitis, saat: new Date(simdi).getHours() },
        bostaSn: (simdi - o.sonImlec.current) / 1000,
      }, Math.random);
      komutlar.forEach(uygula);
    }, ADIM_MS);
    window.addEventListener(ILGI_OLAYI, ilgi);
    return () => {
      clearInterval(t);
      window.removeEventListener(ILGI_OLAYI, ilgi);
    };
  }, [canli]);
}
