// One strip's input mode, fader and balance in the companion app; moves are batched.
import { useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import type { ConnectSeridi } from '../../ses/sesYoluTercihleri';
import { useUygulama } from '../../uygulama';
import { Kaydirici, Secenekler } from '../ortak';
import { dengeMetni, desibelMetniCoz, FADER_EN_AZ, FADER_EN_COK, faderMetni, girisKipi, seritAdi, Toplayici, type GirisKipi } from '../../ses/connect';
import { DegerGirisi, type DegerIstegi } from './DegerGirisi';
import { iletilemedi, seritAyarla } from './kancalar';

const KIPLER: readonly { deger: GirisKipi; etiket: string; ipucu: string }[] = [
  { deger: 'stereo', etiket: 'Stereo', ipucu: 'Kanal kaynağındaki gibi' },
  { deger: 'sol', etiket: 'L (Mono)', ipucu: 'Yalnızca sol kanal, iki yana' },
  { deger: 'sag', etiket: 'R (Mono)', ipucu: 'Yalnızca sağ kanal, iki yana' },
];
const BEKLEYEN_MS = 1500;

// Refusals and transport errors of a strip write, as toasts.
export async function seritYaz(motor: Parameters<typeof seritAyarla>[0], serit: string, alanlar: Record<string, unknown>): Promise<boolean> {
  try {
    const h = await seritAyarla(motor, serit, alanlar);
    if (h) toast.error(h);
    return !h;
  } catch (e) {
    toast.error(iletilemedi(e));
    return false;
  }
}

type Kumanda = { seviye_db: number; denge: number };

export function SeritKumandasi({ serit }: { serit: ConnectSeridi }) {
  const { motor } = useUygulama();
  const [bekleyen, setBekleyen] = useState<Partial<Kumanda>>({});
  const [istek, setIstek] = useState<DegerIstegi | null>(null);
  const sil = useRef<ReturnType<typeof setTimeout> | null>(null);
  const toplayici = useMemo(() => new Toplayici<Kumanda>((a) => void seritYaz(motor, serit.kimlik, a), 80), [motor, serit.kimlik]);
  useEffect(() => () => {
    toplayici.iptal();
    if (sil.current) clearTimeout(sil.current);
  }, [toplayici]);
  const degis = (a: Partial<Kumanda>) => {
    setBekleyen((b) => ({ ...b, ...a }));
    toplayici.ekle(a);
    if (sil.current) clearTimeout(sil.current);
    sil.current = setTimeout(() => setBekleyen({}), BEKLEYEN_MS);
  };
  const db = bekleyen.seviye_db ?? serit.seviye_db ?? 0;
  const denge = bekleyen.denge ?? serit.denge ?? 0;
  return (
    <div className="flex flex-col gap-2" data-serit-kumandasi={serit.kimlik}>
      <div className="flex items-center gap-3">
        <span className="w-36 shrink-0 text-xs text-muted-foreground">Giriş</span>
        <Secenekler ad="Giriş" secenekler={KIPLER} secili={girisKipi(serit.giris_kipi)} sec={(v) => void seritYaz(motor, serit.kimlik, { giris_kipi: v })} />
      </div>
      <div title="Sağ tık: değer yaz" onContextMenu={(e) => {
        e.preventDefault();
        setIstek({
          x: e.clientX, y: e.clientY, baslik: `${seritAdi(serit)}: fader (dB)`,
          ilk: db <= FADER_EN_AZ ? '-inf' : String(Math.round(db * 10) / 10),
          uygula: (m) => {
            const v = desibelMetniCoz(m, FADER_EN_AZ, FADER_EN_COK);
            if (v == null) return false;
            degis({ seviye_db: v });
            return true;
          },
        });
      }}>
        <Kaydirici etiket="Fader" min={FADER_EN_AZ} max={FADER_EN_COK} adim={0.5} deger={db} metin={faderMetni(db)} degis={(v) => degis({ seviye_db: v })} />
      </div>
      <Kaydirici etiket="Denge" min={-1} max={1} adim={0.02} deger={denge} metin={dengeMetni(denge)} degis={(v) => degis({ denge: v })} />
      {istek && <DegerGirisi istek={istek} kapat={() => setIstek(null)} />}
    </div>
  );
}
