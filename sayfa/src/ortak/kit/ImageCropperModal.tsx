// Frames a picture before it is stored: drag and zoom under a mask, "Uygula" renders the
// framed part into a square picture of `outputSize` pixels.
import { useEffect, useRef, useState } from 'react';
import { RotateCcw, X, ZoomIn, ZoomOut } from 'lucide-react';
import { Modal } from './Modal';
import {
  GORUNUM,
  KENAR,
  ciktiCiz,
  maskeYolu,
  ortuYakinligi,
  saydamMi,
  surguKonumu,
  surguYakinligi,
  tekerYakinligi,
  type Sekil,
} from './kirpici';

export interface ImageCropperModalProps {
  imageSrc: string;
  onApply(dataUrl: string): void;
  onCancel(): void;
  outputSize?: number;
  title?: string;
  shape?: string;
  saydamlik?: boolean;
}

export function ImageCropperModal({ imageSrc, onApply, onCancel, outputSize = 256, title = 'Görseli Düzenle', shape = 'circle', saydamlik = false }: ImageCropperModalProps) {
  const tuval = useRef<HTMLCanvasElement>(null);
  const [resim, setResim] = useState<HTMLImageElement | null>(null);
  const [saydam, setSaydam] = useState(false);
  const [ofset, setOfset] = useState({ x: 0, y: 0 });
  const [yakinlik, setYakinlik] = useState(1);
  const [ortu, setOrtu] = useState(1);
  const surukle = useRef<{ x: number; y: number } | null>(null);
  const sekil: Sekil = shape === 'circle' ? 'circle' : 'squircle';

  useEffect(() => {
    let iptal = false;
    const r = new Image();
    r.onload = () => {
      if (iptal) return;
      const z = ortuYakinligi(r.naturalWidth, r.naturalHeight);
      setResim(r);
      setSaydam(saydamlik && saydamMi(r));
      setOrtu(z);
      setYakinlik(z);
      setOfset({ x: 0, y: 0 });
    };
    r.src = imageSrc;
    return () => {
      iptal = true;
    };
  }, [imageSrc, saydamlik]);

  useEffect(() => {
    const c = tuval.current?.getContext('2d');
    if (!c) return;
    c.clearRect(0, 0, GORUNUM, GORUNUM);
    if (saydam) {
      for (let y = 0; y < GORUNUM; y += 10)
        for (let x = 0; x < GORUNUM; x += 10) {
          c.fillStyle = ((x + y) / 10) % 2 === 0 ? '#2a2a30' : '#1c1c21';
          c.fillRect(x, y, 10, 10);
        }
    } else {
      c.fillStyle = '#0e0e10';
      c.fillRect(0, 0, GORUNUM, GORUNUM);
    }
    if (resim) {
      const g = resim.naturalWidth * yakinlik;
      const y = resim.naturalHeight * yakinlik;
      c.drawImage(resim, GORUNUM / 2 + ofset.x - g / 2, GORUNUM / 2 + ofset.y - y / 2, g, y);
    }
    // The dimming overlay on its own layer, so cutting the mask out of it leaves the picture.
    const perde = document.createElement('canvas');
    perde.width = perde.height = GORUNUM;
    const pc = perde.getContext('2d');
    if (pc) {
      pc.fillStyle = 'rgba(0,0,0,0.55)';
      pc.fillRect(0, 0, GORUNUM, GORUNUM);
      pc.globalCompositeOperation = 'destination-out';
      pc.fillStyle = '#000'; // opaque, so the cut clears the overlay fully
      maskeYolu(pc, sekil, KENAR, GORUNUM - 2 * KENAR);
      pc.fill();
      c.drawImage(perde, 0, 0);
    }
    maskeYolu(c, sekil, KENAR, GORUNUM - 2 * KENAR);
    c.strokeStyle = 'rgba(255,255,255,0.85)';
    c.lineWidth = 2.5;
    c.stroke();
  }, [resim, ofset, yakinlik, sekil, saydam]);

  // The wheel must not scroll the page: a non-passive listener.
  useEffect(() => {
    const t = tuval.current;
    if (!t) return;
    const teker = (e: WheelEvent) => {
      e.preventDefault();
      setYakinlik((z) => tekerYakinligi(z, e.deltaY));
    };
    t.addEventListener('wheel', teker, { passive: false });
    return () => t.removeEventListener('wheel', teker);
  }, []);

  const sifirla = () => {
    setYakinlik(ortu);
    setOfset({ x: 0, y: 0 });
  };
  const uygula = () => {
    if (resim) onApply(ciktiCiz(resim, { ...ofset, yakinlik }, sekil, outputSize, saydam));
  };

  return (
    <Modal open onClose={onCancel} level={1400} aria-label={title}>
      <div data-kirpici="" className="w-[368px] max-w-[calc(100vw-32px)] rounded-xl border border-border bg-card p-5 text-card-foreground shadow-2xl shadow-black/50">
        <div className="mb-4 flex items-center gap-2">
          <h2 className="min-w-0 flex-1 truncate text-base font-semibold">{title}</h2>
          <button type="button" aria-label="Kapat" onClick={onCancel} className="rounded-md p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
            <X size={16} />
          </button>
        </div>
        <canvas
          ref={tuval}
          width={GORUNUM}
          height={GORUNUM}
          data-kirpici-tuval=""
          className="mx-auto block cursor-grab rounded-lg active:cursor-grabbing"
          style={{ touchAction: 'none', width: GORUNUM, height: GORUNUM }}
          onPointerDown={(e) => {
            surukle.current = { x: e.clientX, y: e.clientY };
            e.currentTarget.setPointerCapture?.(e.pointerId);
          }}
          onPointerMove={(e) => {
            const s = surukle.current;
            if (!s) return;
            const dx = e.clientX - s.x;
            const dy = e.clientY - s.y;
            surukle.current = { x: e.clientX, y: e.clientY };
            setOfset((o) => ({ x: o.x + dx, y: o.y + dy }));
          }}
          onPointerUp={() => (surukle.current = null)}
          onPointerLeave={() => (surukle.current = null)}
        />
        <div className="mt-4 flex items-center gap-2 text-muted-foreground">
          <ZoomOut size={15} />
          <input type="range" min={0} max={100} step={0.5} aria-label="Yakınlaştırma" value={surguKonumu(yakinlik)}
            onChange={(e) => setYakinlik(surguYakinligi(Number(e.target.value)))} className="h-1.5 flex-1 accent-[hsl(var(--primary))]" />
          <ZoomIn size={15} />
          <button type="button" title="Sıfırla" aria-label="Sıfırla" onClick={sifirla} className="rounded-md p-1 hover:bg-foreground/10 hover:text-foreground">
            <RotateCcw size={14} />
          </button>
        </div>
        <div className="mt-5 flex items-center justify-between gap-2 text-sm">
          <button type="button" onClick={sifirla} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">Sıfırla</button>
          <div className="flex gap-2">
            <button type="button" onClick={onCancel} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">İptal</button>
            <button type="button" disabled={!resim} onClick={uygula}
              className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">Uygula</button>
          </div>
        </div>
      </div>
    </Modal>
  );
}
