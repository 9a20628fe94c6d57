// One queue of confirmation and text questions in place of the browser's own dialogs.
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { Modal } from '../kit/Modal';

export interface DialogIstegi {
  baslik: string;
  metin?: string;
  onayMetni?: string;
  tekDugme?: boolean;
  tehlikeli?: boolean;
  ilk?: string; // questions: initial text
  ipucu?: string; // questions: placeholder
}

interface Bekleyen extends DialogIstegi {
  tur: 'onay' | 'soru';
  id: number;
  cevapla: (d: boolean | string | null) => void;
}

const kuyruk: Bekleyen[] = [];
const dinleyiciler = new Set<() => void>();
let sayac = 0;
let evSahibi = 0;

const haberVer = () => dinleyiciler.forEach((d) => d());
const vazgecDegeri = (b: Bekleyen) => (b.tur === 'onay' ? false : null);

function tarayiciyaSor(tur: 'onay' | 'soru', i: DialogIstegi): boolean | string | null {
  const metin = i.metin ? `${i.baslik}\n\n${i.metin}` : i.baslik;
  if (tur === 'onay') return window.confirm(metin) === true;
  return window.prompt(metin, i.ilk ?? '');
}

function iste(tur: 'onay' | 'soru', i: DialogIstegi): Promise<boolean | string | null> {
  if (evSahibi === 0) return Promise.resolve(tarayiciyaSor(tur, i));
  return new Promise((cevapla) => {
    kuyruk.push({ ...i, tur, id: ++sayac, cevapla });
    if (kuyruk.length === 1) haberVer();
  });
}

export function confirmDialog(i: DialogIstegi): Promise<boolean> {
  return iste('onay', i) as Promise<boolean>;
}

export function askText(i: DialogIstegi): Promise<string | null> {
  return iste('soru', i) as Promise<string | null>;
}

// Only the head whose id is named may be answered.
function cevapVer(id: number, deger: boolean | string | null): void {
  const bas = kuyruk[0];
  if (!bas || bas.id !== id) return;
  kuyruk.shift();
  bas.cevapla(deger);
  haberVer();
}

export function DialogKuyrugu() {
  const [, yenile] = useState(0);
  useEffect(() => {
    const d = () => yenile((n) => n + 1);
    evSahibi++;
    dinleyiciler.add(d);
    return () => {
      dinleyiciler.delete(d);
      if (--evSahibi === 0) {
        for (const b of kuyruk.splice(0)) b.cevapla(vazgecDegeri(b));
      }
    };
  }, []);
  const bas = kuyruk[0];
  if (!bas) return null;
  return <DialogGovdesi key={bas.id} istek={bas} />;
}

function DialogGovdesi({ istek }: { istek: Bekleyen }) {
  const [yazi, setYazi] = useState(istek.ilk ?? '');
  const vazgecRef = useRef<HTMLButtonElement>(null);
  const onayRef = useRef<HTMLButtonElement>(null);
  const alanRef = useRef<HTMLInputElement>(null);
  const soru = istek.tur === 'soru';

  useEffect(() => {
    if (soru) alanRef.current?.focus();
    else if (istek.tehlikeli) vazgecRef.current?.focus();
    else onayRef.current?.focus();
  }, [soru, istek.tehlikeli]);

  const vazgec = () => cevapVer(istek.id, vazgecDegeri(istek));
  const onayla = () => cevapVer(istek.id, soru ? yazi : true);

  return (
    <Modal open onClose={vazgec} level={5000} aria-label={istek.baslik}>
      <div className="w-[min(28rem,90vw)] space-y-3 rounded-xl bg-card p-5 text-card-foreground">
        <h2 className="flex items-center gap-2 text-base font-semibold">
          {istek.tehlikeli && <span aria-hidden="true">⚠</span>}
          {istek.baslik}
        </h2>
        {istek.metin && <p className="whitespace-pre-line text-sm text-muted-foreground">{istek.metin}</p>}
        {soru && (
          <input
            ref={alanRef}
            className="w-full rounded-md border bg-transparent px-3 py-2 text-sm"
            value={yazi}
            placeholder={istek.ipucu}
            onFocus={(e) => e.currentTarget.select()}
            onChange={(e) => setYazi(e.currentTarget.value)}
            onKeyDown={(e: KeyboardEvent) => {
              if (e.key === 'Enter') onayla();
            }}
          />
        )}
        <div className="flex justify-end gap-2">
          {!istek.tekDugme && (
            <button ref={vazgecRef} type="button" className="rounded-md border px-3 py-1.5 text-sm" onClick={vazgec}>
              Vazgeç
            </button>
          )}
          <button
            ref={onayRef}
            type="button"
            className={
              istek.tehlikeli
                ? 'rounded-md bg-destructive px-3 py-1.5 text-sm text-white'
                : 'rounded-md bg-primary px-3 py-1.5 text-sm text-primary-foreground'
            }
            onClick={onayla}
          >
            {istek.onayMetni ?? 'Tamam'}
          </button>
        </div>
      </div>
    </Modal>
  );
}
