// A guide hint: the figure comes to the current page if it is elsewhere, walks to the hint's
// target, says the text, points at the target a moment later and says the follow-up after 7 s.
// While it runs the host is busy: other speech and walks wait.
import { useEffect, type MutableRefObject } from 'react';
import type { Canlandirici } from '../../copadam';

export interface RehberIpucu {
  id: string;
  metin: string;
  devam?: string;
  hedef: string; // selector
}
export const REHBER_HEDEFI = 'karakter-rehber-hedefi';
const ISARET_MS = 1200;
const DEVAM_MS = 7000;
const DEVAMLI_SON_MS = 13_000;

export interface RehberGirdisi {
  api: MutableRefObject<Canlandirici | null>;
  mesgul: MutableRefObject<boolean>;
  soyle(metin: string, sure: number, rehberden: true): void;
  balonKapat(): void;
  burada(): boolean;
  buradaKoy(): void; // onto the current page at 20..80 % of the width
}

export function useRehber(rehber: RehberIpucu | null | undefined, g: RehberGirdisi) {
  useEffect(() => {
    const a = g.api.current;
    if (!rehber || !a) return;
    if (!g.burada()) g.buradaKoy();
    g.mesgul.current = true;
    const hedef = () => document.querySelector(rehber.hedef);
    const r = hedef()?.getBoundingClientRect();
    if (r) a.git(r.left + r.width / 2, r.top, 1.5);
    const sure = rehber.devam ? DEVAMLI_SON_MS : DEVAM_MS;
    g.soyle(rehber.metin, DEVAM_MS, true);
    const zaman: ReturnType<typeof setTimeout>[] = [];
    zaman.push(setTimeout(() => {
      g.api.current?.emote('isaret');
      hedef()?.classList.add(REHBER_HEDEFI);
    }, ISARET_MS));
    const devam = rehber.devam;
    if (devam) zaman.push(setTimeout(() => g.soyle(devam, sure - DEVAM_MS, true), DEVAM_MS));
    const bitir = () => {
      hedef()?.classList.remove(REHBER_HEDEFI);
      g.mesgul.current = false;
    };
    zaman.push(setTimeout(() => {
      g.balonKapat();
      bitir();
    }, sure));
    return () => {
      zaman.forEach(clearTimeout);
      bitir();
    };
    // one run per hint
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [rehber?.id]);
}
