// Hearing oneself through the companion app: on/off, the strips to hear and the output.
import { useState } from 'react';
import { toast } from 'sonner';
import { cn } from '../../ortak/kit/cn';
import { useSonra } from '../../ortak/kit/kancalar';
import { dinlemeOku, dinlemeYaz, type ConnectDurumu, type DinlemeCikisi } from '../../ses/sesYoluTercihleri';
import { useUygulama } from '../../uygulama';
import { Anahtar, Secenekler } from '../ortak';
import { dinlemeAciklamasi, dinlemeDurumu, dinlemeKanallariOku, dinlemeKanallariYaz, dinlemeYazimlari, seritAdi } from '../../ses/connect';
import { genelAyarla, iletilemedi } from './kancalar';
import { seritYaz } from './SeritKumandasi';

const CIKISLAR: readonly { deger: DinlemeCikisi; etiket: string }[] = [
  { deger: 'A1', etiket: 'A1' },
  { deger: 'A2', etiket: 'A2' },
  { deger: 'ikisi', etiket: 'İkisi' },
];

export function KendiniDuyConnect({ durum }: { durum: ConnectDurumu | undefined }) {
  const { motor, depo } = useUygulama();
  const [kanallar, setKanallar] = useState(() => dinlemeKanallariOku(depo));
  const [cikis, setCikis] = useState(() => dinlemeOku(depo));
  const [mesgul, setMesgul] = useState(false);
  const sonra = useSonra();
  const din = dinlemeDurumu(durum, kanallar, cikis);

  // one by one, stopping at the first refusal; the switch stays locked a moment after
  const uygula = async (d: typeof din, acik: boolean) => {
    if (!durum) return;
    setMesgul(true);
    for (const y of dinlemeYazimlari(durum, d, acik)) if (!(await seritYaz(motor, y.serit, y.alanlar))) break;
    sonra(() => setMesgul(false), 400);
  };
  const kanalDegis = (kimlik: string) => {
    const simdiki = din.secili.map((s) => s.kimlik);
    const yeni = simdiki.includes(kimlik) ? simdiki.filter((k) => k !== kimlik) : [...simdiki, kimlik];
    const gonderilen = din.gonderilen.map((s) => s.kimlik);
    dinlemeKanallariYaz(depo, yeni, gonderilen);
    const okunan = dinlemeKanallariOku(depo);
    setKanallar(okunan);
    if (din.acik) void uygula(dinlemeDurumu(durum, okunan, cikis), true);
  };
  const cikisSec = async (c: DinlemeCikisi) => {
    dinlemeYaz(depo, c);
    setCikis(c);
    if (din.surum2) {
      try {
        const h = await genelAyarla(motor, { dinleme_cikis: c });
        if (h) toast.error(h);
      } catch (e) {
        toast.error(iletilemedi(e));
      }
    } else if (din.acik) void uygula(dinlemeDurumu(durum, kanallar, c), true);
  };
  return (
    <div className="flex flex-col gap-3" data-kendini-duy-connect>
      <Anahtar etiket="Kendi Sesini Duy" acik={din.acik === true} pasif={din.acik == null || mesgul}
        aciklama={din.acik ? 'AÇIK' : 'KAPALI'} degis={(v) => void uygula(din, v)} />
      {din.destek && din.gonderilen.length > 0 && (
        <div className="flex flex-col gap-1.5">
          <span className="text-xs text-muted-foreground">Sadece Şu Kanalları Duy</span>
          <div className="flex flex-wrap gap-1.5" role="group" aria-label="Sadece Şu Kanalları Duy">
            {din.gonderilen.map((s) => {
              const secili = din.secili.some((x) => x.kimlik === s.kimlik);
              return (
                <button key={s.kimlik} type="button" aria-pressed={secili} disabled={mesgul} onClick={() => kanalDegis(s.kimlik)}
                  className={cn('rounded-md border px-2 py-0.5 text-xs', secili ? 'border-primary/60 bg-primary/15 text-primary' : 'border-white/10 text-muted-foreground')}>
                  {secili ? '✓' : '+'} {seritAdi(s)}
                </button>
              );
            })}
          </div>
        </div>
      )}
      <div className="flex items-center gap-3">
        <span className="text-xs text-muted-foreground">Çıkış</span>
        <Secenekler ad="Çıkış" secenekler={CIKISLAR} secili={din.cikis} pasif={!din.destek || mesgul} sec={(c) => void cikisSec(c)} />
      </div>
      <p className="text-xs text-muted-foreground">{dinlemeAciklamasi(durum, din)}</p>
    </div>
  );
}
