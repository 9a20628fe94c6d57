// The ghost stage: a concert guest walks the venue unseen by the room, reports their position
// to the gateway and draws the room's people and the other ghosts from its replies.
import { useEffect, useRef, useState } from 'react';
import {
  bakisYonu, cizimParcalari, ekranKonumu, IsikUyarisi, kareCiz, noktaYuksekligi, sabitKatmanlar, yonVektoru, yuru, zoomAdimi, zoomYaklas,
  type CizimParcasi, type Mekan, type Nokta,
} from '../../mekan';
import type { Yuz } from '../../mekan/tur';
import { sendGhostPosition, type Hayalet } from '../../ortak/uzak/kapi';
import { gorunumTohumdan, gorunumYazi } from '../../profil/karakter/gorunum';
import { kareSayilari, type SpriteIstegi } from '../../profil/karakter/onbellek';
import { figurParcasi } from './figurParcasi';
import {
  cevapUygula, figurleriYaklastir, HATA_ARALIGI, HAYALET_SAYDAMLIGI, hayaletBaslat, joystickDugmesi, joystickHizi, SORMA_ARALIGI, ustYazi,
  varsayilanZoom, YURUME_HIZI, type HayaletCevabi, type HayaletDurumu, type Yazici,
} from './hayaletModeli';

const TUSLAR: Record<string, 'y' | 'a' | 's' | 'd'> = {
  w: 'y', arrowup: 'y', s: 'a', arrowdown: 'a', a: 's', arrowleft: 's', d: 'd', arrowright: 'd',
};

const kucukCihaz = () => {
  const n = navigator as Navigator & { deviceMemory?: number };
  return (n.hardwareConcurrency || 8) <= 4 || (n.deviceMemory ?? 8) <= 3;
};

const yaziAlaninda = () => {
  const e = document.activeElement as HTMLElement | null;
  return !!e && (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA' || e.tagName === 'SELECT' || e.isContentEditable);
};

function spriteIstegi(gorunum: SpriteIstegi['gorunum'], yon: Yuz, yuruyor: boolean, t: number): SpriteIstegi {
  const durum = yuruyor ? 'yuru' : 'bekle';
  return { gorunum, yon, durum, kare: Math.floor(t / (yuruyor ? 140 : 650)) % kareSayilari[durum] };
}

interface Joystick {
  id: number;
  ox: number;
  oy: number;
  v: Nokta | null;
  dx: number;
  dy: number;
}

export function HayaletSahne({ kimlik, onKapali, yazici }: { kimlik: Hayalet; onKapali?: () => void; yazici?: Yazici }) {
  const ref = useRef<HTMLCanvasElement>(null);
  const durumRef = useRef<HayaletDurumu>(hayaletBaslat());
  const kendiRef = useRef({ yon: 'arka' as Yuz, yuruyor: false, gorunum: gorunumTohumdan(kimlik.kimlik) });
  const tuslarRef = useRef(new Set<string>());
  const zoomRef = useRef<{ hedef: number | null; gorunen: number | null }>({ hedef: null, gorunen: null });
  const [joystick, setJoystick] = useState<Joystick | null>(null);
  const joyRef = useRef<Joystick | null>(null);
  const [sayi, setSayi] = useState(0);
  const [dokunmatik, setDokunmatik] = useState(() => !!window.matchMedia?.('(pointer: coarse)').matches);
  const [isikVar, setIsikVar] = useState(false);
  const kapaliRef = useRef(onKapali);
  kapaliRef.current = onKapali;
  const yaziciRef = useRef<Yazici>(yazici ?? ((r) => sendGhostPosition(kimlik, r)));
  joyRef.current = joystick;

  // Reporting: one round in flight, the next after a pause that depends on how this one went.
  useEffect(() => {
    let bitti = false;
    let zaman: ReturnType<typeof setTimeout> | undefined;
    const tur = async () => {
      const d = durumRef.current;
      const k = kendiRef.current;
      let c: HayaletCevabi | 'yok' | null | undefined = null;
      try {
        c = await yaziciRef.current({ x: d.konum.x, y: d.konum.y, yon: k.yon, look: gorunumYazi(k.gorunum) });
      } catch {
        c = null;
      }
      if (bitti) return;
      if (c === 'yok') {
        bitti = true;
        kapaliRef.current?.();
        return;
      }
      if (c && typeof c === 'object') {
        durumRef.current = cevapUygula(durumRef.current, c, performance.now());
        setSayi(durumRef.current.sayi);
        setIsikVar(!!durumRef.current.isik);
      }
      zaman = setTimeout(tur, c ? SORMA_ARALIGI : HATA_ARALIGI);
    };
    void tur();
    return () => {
      bitti = true;
      clearTimeout(zaman);
    };
  }, []);

  // Keys, focus and wheel.
  useEffect(() => {
    const tuslar = tuslarRef.current;
    const bas = (e: KeyboardEvent) => {
      const t = TUSLAR[e.key.toLowerCase()];
      if (!t || yaziAlaninda()) return;
      e.preventDefault();
      tuslar.add(t);
    };
    const birak = (e: KeyboardEvent) => {
      const t = TUSLAR[e.key.toLowerCase()];
      if (t) tuslar.delete(t);
    };
    const bulanik = () => tuslar.clear();
    window.addEventListener('keydown', bas);
    window.addEventListener('keyup', birak);
    window.addEventListener('blur', bulanik);
    return () => {
      window.removeEventListener('keydown', bas);
      window.removeEventListener('keyup', birak);
      window.removeEventListener('blur', bulanik);
    };
  }, []);

  // Frames.
  useEffect(() => {
    const c = ref.current;
    const ctx = c?.getContext('2d');
    if (!c || !ctx) return;
    const hedefFps = kucukCihaz() ? 30 : 60;
    let hazir: { m: Mekan; sabit: ReturnType<typeof sabitKatmanlar>; parcalar: CizimParcasi[] } | null = null;
    let son = -1;
    let istek = 0;
    const ciz = (t: number) => {
      istek = requestAnimationFrame(ciz);
      if (son >= 0 && t - son < 1000 / hedefFps - 1.5) return;
      const dt = son < 0 ? 0 : Math.min(0.05, (t - son) / 1000);
      son = t;
      const W = Math.max(1, c.clientWidth);
      const H = Math.max(1, c.clientHeight);
      if (c.width !== W || c.height !== H) Object.assign(c, { width: W, height: H });
      ctx.imageSmoothingEnabled = false;
      const d = durumRef.current;
      const m = d.mekan;
      if (hazir?.m !== m) hazir = { m, sabit: sabitKatmanlar(m), parcalar: cizimParcalari(m) };
      const k = kendiRef.current;
      const tus = tuslarRef.current;
      const yon = joyRef.current?.v ?? yonVektoru(tus.has('y'), tus.has('a'), tus.has('s'), tus.has('d'));
      k.yuruyor = yon.x !== 0 || yon.y !== 0;
      if (k.yuruyor) {
        k.yon = bakisYonu(yon, k.yon);
        d.konum = yuru(m, d.konum, { x: d.konum.x + yon.x * YURUME_HIZI * dt, y: d.konum.y + yon.y * YURUME_HIZI * dt });
      }
      figurleriYaklastir(d, dt);
      const dinamik: CizimParcasi[] = [];
      for (const f of d.figurler.values()) {
        const istek = spriteIstegi(f.gorunum, f.yon, f.yuruyor, t);
        dinamik.push(figurParcasi(m, f.x, f.y, istek, f.hayalet ? { saydamlik: HAYALET_SAYDAMLIGI } : { golge: true }));
      }
      dinamik.push(figurParcasi(m, d.konum.x, d.konum.y, spriteIstegi(k.gorunum, k.yon, k.yuruyor, t), { saydamlik: HAYALET_SAYDAMLIGI }));
      const z = zoomRef.current;
      z.gorunen = zoomYaklas(z.gorunen, z.hedef ?? varsayilanZoom(H));
      const p = ekranKonumu(d.konum.x, d.konum.y, noktaYuksekligi(m, d.konum));
      kareCiz(ctx, W, H, m, hazir.sabit, hazir.parcalar, dinamik, { x: p.x, y: p.y - 20 }, t, d.isik, z.gorunen);
      c.dataset.mekan = m.id;
      c.dataset.kare = String(Number(c.dataset.kare ?? 0) + 1);
    };
    istek = requestAnimationFrame(ciz);
    return () => cancelAnimationFrame(istek);
  }, []);

  const tekerlek = (e: React.WheelEvent) => {
    const z = zoomRef.current;
    z.hedef = zoomAdimi(z.gorunen ?? 3, 1, e.deltaY > 0 ? -1 : 1, 5);
  };
  const bas = (e: React.PointerEvent) => {
    if (e.pointerType === 'mouse') return;
    setDokunmatik(true);
    if (joyRef.current) return;
    (e.target as Element).setPointerCapture?.(e.pointerId);
    setJoystick({ id: e.pointerId, ox: e.clientX, oy: e.clientY, v: null, dx: 0, dy: 0 });
  };
  const suruklenen = (e: React.PointerEvent) => {
    const j = joyRef.current;
    if (!j || j.id !== e.pointerId) return;
    const dx = e.clientX - j.ox;
    const dy = e.clientY - j.oy;
    const k = joystickDugmesi(dx, dy);
    setJoystick({ ...j, dx: k.x, dy: k.y, v: joystickHizi(dx, dy) });
  };
  const birak = (e: React.PointerEvent) => {
    if (joyRef.current?.id === e.pointerId) setJoystick(null);
  };

  const katman: React.CSSProperties = { position: 'absolute', pointerEvents: 'none', color: '#f1ece4', font: '13px/1.3 sans-serif', textShadow: '0 1px 2px #000' };
  return (
    <div
      data-hayalet-sahne
      style={{ position: 'fixed', inset: 0, background: '#0d0a09', touchAction: 'none', overflow: 'hidden' }}
      onWheel={tekerlek}
      onPointerDown={bas}
      onPointerMove={suruklenen}
      onPointerUp={birak}
      onPointerCancel={birak}
    >
      <canvas ref={ref} style={{ width: '100%', height: '100%', display: 'block', imageRendering: 'pixelated' }} />
      <div data-hayalet-ust style={{ ...katman, left: 12, top: 10 }}>{ustYazi(sayi)}</div>
      <div style={{ ...katman, left: '50%', bottom: 14, transform: 'translateX(-50%)', opacity: 0.8 }}>
        {dokunmatik ? 'Parmağını sürükleyerek gez' : 'WASD ya da oklarla gez · teker ile yakınlaş'}
      </div>
      {joystick && (
        <>
          <div style={{ ...katman, left: joystick.ox - 44, top: joystick.oy - 44, width: 88, height: 88, borderRadius: '50%', border: '2px solid rgba(255,255,255,0.35)', boxSizing: 'border-box' }} />
          <div style={{ ...katman, left: joystick.ox + joystick.dx - 18, top: joystick.oy + joystick.dy - 18, width: 36, height: 36, borderRadius: '50%', background: 'rgba(255,255,255,0.4)' }} />
        </>
      )}
      <IsikUyarisi goster={isikVar} anahtar={'hayalet:' + kimlik.oda} konum={48} />
    </div>
  );
}
