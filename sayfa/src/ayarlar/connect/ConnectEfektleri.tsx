// The effects of a strip the companion app sends here, edited with the effect-chain editor
// and written to the app in batches.
import { useEffect, useMemo, useRef, useState } from 'react';
import type { ConnectDurumu } from '../../ses/sesYoluTercihleri';
import { useUygulama } from '../../uygulama';
import { EfektZinciriDuzenleyici } from '../efekt/EfektZinciriDuzenleyici';
import { efektDegeriDuzelt, EFEKT_VARSAYILAN } from '../../ses/efektZinciri';
import { Secenekler } from '../ortak';
import { bagli, gonderilenler, seritAdi, Toplayici, yetenek } from '../../ses/connect';
import { useEfektSeridi } from './kancalar';
import { SeritKumandasi, seritYaz } from './SeritKumandasi';

const BEKLEYEN_MS = 1500;

function Bilgi({ children }: { children: string }) {
  return <p className="text-xs text-muted-foreground">{children}</p>;
}

export function ConnectEfektleri({ durum }: { durum: ConnectDurumu | undefined }) {
  const { motor, depo } = useUygulama();
  const [seritId, setSerit] = useEfektSeridi(durum, depo);
  const [bekleyen, setBekleyen] = useState<Record<string, boolean | number>>({});
  const sil = useRef<ReturnType<typeof setTimeout> | null>(null);
  const toplayici = useMemo(
    () => (seritId ? new Toplayici<Record<string, boolean | number>>((fx) => void seritYaz(motor, seritId, { fx }), 80) : null),
    [motor, seritId],
  );
  // switching strips drops what was pending for the last one
  useEffect(() => {
    setBekleyen({});
    return () => toplayici?.iptal();
  }, [toplayici]);
  useEffect(() => () => void (sil.current && clearTimeout(sil.current)), []);

  if (!bagli(durum)) return <Bilgi>Quvana Connect bağlı değil. Bağlanınca efektleri buradan Connect’te ayarlarsın.</Bilgi>;
  if (!yetenek(durum, 'efekt'))
    return <Bilgi>Bu Quvana Connect sürümü efektlerin buradan ayarlanmasını desteklemiyor. Connect’i güncelleyince açılır; o zamana kadar efektleri Connect’te ayarla.</Bilgi>;
  const gonderilen = gonderilenler(durum);
  const serit = gonderilen.find((s) => s.kimlik === seritId);
  if (!serit) return <Bilgi>Önce Connect’te bir kanalı Quvana’ya gönder; efektleri o kanal için buradan ayarlarsın.</Bilgi>;
  const fx = serit.fx ?? {};
  const oku = (k: string) => bekleyen[k] ?? (efektDegeriDuzelt(k, fx[k]) ?? EFEKT_VARSAYILAN[k]);
  return (
    <div className="flex flex-col gap-3" data-connect-efektleri>
      <div className="flex items-center gap-3">
        <span className="text-xs text-muted-foreground">Kanal</span>
        <Secenekler ad="Kanal" secili={serit.kimlik} sec={setSerit} secenekler={gonderilen.map((s) => ({ deger: s.kimlik, etiket: seritAdi(s) }))} />
      </div>
      <Bilgi>Efektler Quvana Connect’te işleniyor; karşı taraf sesi efektli duyar. Connect’teki Efektler sayfası da aynı ayarları gösterir.</Bilgi>
      {yetenek(durum, 'kumanda') && <SeritKumandasi serit={serit} />}
      <EfektZinciriDuzenleyici oku={oku} degis={(k, v) => {
        const d = efektDegeriDuzelt(k, v);
        if (d == null || !toplayici) return;
        setBekleyen((b) => ({ ...b, [k]: d }));
        toplayici.ekle({ [k]: d });
        if (sil.current) clearTimeout(sil.current);
        sil.current = setTimeout(() => setBekleyen({}), BEKLEYEN_MS);
      }} />
    </div>
  );
}
