// The camera button's right-click menu, and the camera picker with its preview.
import { useCallback, useEffect, useRef, useState } from 'react';
import { Check, Loader2, X } from 'lucide-react';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import { Modal } from '../../ortak/kit/Modal';
import { MenuAnahtari } from './SesMenusu';
import { kameraHatasi } from './menuModeli';

export function KameraMenusu({ kameralar, secili, sec, acik, degistir }: {
  kameralar: MediaDeviceInfo[]; secili: string | null | undefined; sec(id: string): void; acik: boolean; degistir(v: boolean): void;
}) {
  const ogeler = [{ id: 'default', ad: 'Varsayılan Kamera' }, ...kameralar.filter((k) => k.deviceId !== 'default').map((k) => ({ id: k.deviceId, ad: k.label || k.deviceId }))];
  const s = secili || 'default';
  return (
    <div className="w-64 rounded-lg border border-white/10 bg-popover p-1.5 shadow-xl" data-kamera-menusu>
      <div className="px-2 pb-1 text-[10px] font-semibold uppercase tracking-wide text-muted-foreground">Kamera</div>
      {kameralar.length === 0 && <p className="px-2 py-1 text-xs text-muted-foreground">Kamera bulunamadı</p>}
      {ogeler.map((o) => (
        <button key={o.id} type="button" role="option" aria-selected={o.id === s} onClick={() => sec(o.id)}
          className={cn('flex w-full items-center gap-2 rounded px-2 py-1 text-left text-xs hover:bg-white/5', o.id === s ? 'text-primary' : 'text-foreground')}>
          <span className="w-3">{o.id === s && <Check size={12} />}</span>
          <span className="truncate">{o.ad}</span>
        </button>
      ))}
      <div className="mt-1 border-t border-white/5 pt-1">
        <MenuAnahtari etiket="Kamera açık" acik={acik} degis={degistir} />
      </div>
    </div>
  );
}

async function onizlemeAc(cihaz: string): Promise<MediaStream> {
  return navigator.mediaDevices.getUserMedia({
    audio: false,
    video: { ...(cihaz === 'default' ? {} : { deviceId: { exact: cihaz } }), aspectRatio: 16 / 9 },
  });
}

export function KameraSecici({ acik, mevcut, kapat, onayla }: { acik: boolean; mevcut: string | null | undefined; kapat(): void; onayla(cihaz: string): void }) {
  const [secili, setSecili] = useState(mevcut || 'default');
  const [kameralar, setKameralar] = useState<MediaDeviceInfo[]>([]);
  const [aciliyor, setAciliyor] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const video = useRef<HTMLVideoElement>(null);
  const akis = useRef<MediaStream | null>(null);

  const durdur = useCallback(() => {
    akis.current?.getTracks().forEach((t) => t.stop());
    akis.current = null;
    if (video.current) video.current.srcObject = null;
  }, []);
  const baslat = useCallback(async (cihaz: string) => {
    durdur();
    setAciliyor(true);
    setHata(null);
    try {
      const s = await onizlemeAc(cihaz);
      akis.current = s;
      if (video.current) video.current.srcObject = s;
    } catch (e) {
      console.warn('>>> [kamera] onizleme acilamadi:', e);
      setHata(kameraHatasi(e));
    } finally {
      setAciliyor(false);
    }
  }, [durdur]);

  useEffect(() => {
    if (!acik) return;
    const c = mevcut || 'default';
    setSecili(c);
    void baslat(c);
    const listele = () =>
      navigator.mediaDevices.enumerateDevices()
        .then((l) => setKameralar(l.filter((d) => d.kind === 'videoinput')))
        .catch((e) => console.warn('>>> [kamera] cihaz listesi okunamadi:', e));
    void listele();
    navigator.mediaDevices.addEventListener?.('devicechange', listele);
    return () => {
      navigator.mediaDevices.removeEventListener?.('devicechange', listele);
      durdur();
    };
  }, [acik, mevcut, baslat, durdur]);

  const kapatVeDurdur = () => {
    durdur();
    kapat();
  };
  const isaretli = secili === 'default' ? kameralar[0]?.deviceId : secili;
  return (
    <Modal open={acik} onClose={kapatVeDurdur} aria-label="Kamera seç" className="w-[520px] max-w-[92vw] rounded-xl border border-white/10 bg-card p-5">
      <div className="mb-3 flex items-center justify-between">
        <h2 className="text-base font-semibold text-foreground">Kamera seç</h2>
        <button type="button" aria-label="Kapat" className="rounded p-1 text-muted-foreground hover:bg-white/10" onClick={kapatVeDurdur}><X size={16} /></button>
      </div>
      <div className="relative aspect-video overflow-hidden rounded-lg bg-black">
        <video ref={video} autoPlay playsInline muted className="h-full w-full object-cover" />
        {(aciliyor || hata) && (
          <div className="absolute inset-0 flex items-center justify-center gap-2 text-sm text-muted-foreground">
            {aciliyor ? <><Loader2 size={16} className="animate-spin" /> Kamera açılıyor...</> : <span className="text-destructive">{hata}</span>}
          </div>
        )}
      </div>
      <div className="mt-3 text-xs font-medium text-muted-foreground">Cihaz</div>
      <div className="mt-1 flex flex-col gap-1">
        {kameralar.length === 0 && <p className="text-xs text-muted-foreground">Kamera bulunamadı.</p>}
        {kameralar.map((k, i) => (
          <button key={k.deviceId || i} type="button" aria-pressed={k.deviceId === isaretli}
            onClick={() => {
              setSecili(k.deviceId);
              void baslat(k.deviceId);
            }}
            className={cn('rounded-md border px-3 py-1.5 text-left text-sm', k.deviceId === isaretli ? 'border-primary/60 bg-primary/10 text-primary' : 'border-white/10 text-foreground hover:bg-white/5')}>
            {k.label || `Kamera ${i + 1}`}
          </button>
        ))}
      </div>
      <div className="mt-4 flex justify-end gap-2">
        <button type="button" className={kucukDugme} onClick={kapatVeDurdur}>Vazgeç</button>
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!!hata}
          onClick={() => {
            durdur();
            onayla(secili);
          }}>Kamerayı Aç</button>
      </div>
    </Modal>
  );
}
