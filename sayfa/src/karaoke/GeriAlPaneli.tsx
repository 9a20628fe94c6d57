// The "Geri Al" tool: its toggle in the tools row and the "Geri Al Kaydı" panel under it.
import { useRef, useState } from 'react';
import { History } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { useDisaridaKapat } from '../ortak/kit/kancalar';
import { boyutMetni } from '../daw/kayitTamponu';
import { kayitUzunluklari, sureYazisi, TUTMA_SURELERI, uzunlukEtkin, type KayitUzunlugu } from './geriAl';
import type { GeriAl } from './useGeriAl';

export const ESKI_EKLENTI_NOTU =
  "VST eklentin eski olduğu için Geri Al yalnızca kendi sesini kaydedebiliyor. Eklenti güncellenince odanın tamamı kaydedilir; o zamana kadar Quvana kanalını DAW'ında kaydedebilirsin.";

const secim = (acik: boolean) =>
  cn('rounded-md px-2 py-1 text-[11px] font-medium disabled:cursor-not-allowed disabled:opacity-40',
    acik ? 'bg-primary text-primary-foreground' : 'bg-foreground/10 hover:bg-foreground/15');

export function GeriAlPaneli({ g, eskiEklenti }: { g: GeriAl; eskiEklenti: boolean }) {
  const d = g.durum;
  // two channels of 16-bit samples per second at the running rate
  const saniyeBayti = d.tutulanSn > 0 ? d.bayt / d.tutulanSn : 0;
  const baslik = (n: KayitUzunlugu) =>
    n === 'tumu' ? 'Tamponda ne varsa hepsi kaydedilsin' : d.tutulanSn >= Math.min(n, 5) ? `Son ${sureYazisi(n)} kaydedilsin` : 'Henüz bu kadar ses birikmedi';
  return (
    <div data-geri-al-paneli className="flex flex-col gap-3 text-xs">
      <div className="flex items-center justify-between gap-2">
        <span className="text-sm font-semibold">Geri Al Kaydı</span>
        <button type="button" role="switch" aria-checked={g.acik} data-geri-al-anahtari onClick={() => g.acKapa(!g.acik)} className={secim(g.acik)}>
          {g.acik ? 'Açık' : 'Kapalı'}
        </button>
      </div>
      {eskiEklenti && <p className="rounded-md bg-amber-500/10 px-2 py-1.5 text-amber-300">{ESKI_EKLENTI_NOTU}</p>}
      <div className="flex flex-col gap-1.5">
        <span className="text-muted-foreground">Ne kadarı tutulsun</span>
        <div className="flex flex-wrap gap-1">
          {TUTMA_SURELERI.map(([s, ad]) => (
            <button key={String(s)} type="button" data-tutma={s} aria-pressed={g.sure === s} onClick={() => g.sureAyarla(s)} className={secim(g.sure === s)}
              title={s === 'sinirsiz' ? 'Bellek dolana kadar hiçbir şey silinmez' : `Son ${ad} bellekte tutulur`}>{ad}</button>
          ))}
        </div>
        {g.sure === 'sinirsiz' && (
          <p className="text-muted-foreground">
            Bellek dolana kadar hiçbir şey silinmez. Bu cihazda tavan {boyutMetni(g.tavan)}
            {saniyeBayti > 0 && ` — yaklaşık ${sureYazisi(Math.max(0, g.tavan - d.bayt) / saniyeBayti)} daha`}
          </p>
        )}
      </div>
      {g.acik ? (
        <>
          <p data-geri-al-durumu className="font-medium tabular-nums">
            {d.calisiyor && d.tutulanSn > 0 ? `${sureYazisi(d.tutulanSn)} birikti · ${boyutMetni(d.bayt)}` : 'Ses bekleniyor — kanala bağlanınca başlar.'}
          </p>
          {d.tasti && <p className="text-amber-300">Bellek doldu. Kayıt sürüyor ama en eski ses siliniyor.</p>}
          <div className="flex flex-wrap gap-1">
            {kayitUzunluklari(g.sure).map((n) => {
              const etkin = uzunlukEtkin(n, { calisiyor: d.calisiyor, tutulanSn: d.tutulanSn, kaydediliyor: g.kaydediliyor });
              return (
                <button key={String(n)} type="button" data-kaydet={n} disabled={!etkin} title={baslik(n)} onClick={() => g.kaydet(n)}
                  className={secim(false)}>{n === 'tumu' ? 'Tümü' : sureYazisi(n)}</button>
              );
            })}
          </div>
          <p className="text-[11px] text-muted-foreground">
            Kanalda duyulan ses ile mikrofonun tek bir stereo dosyada birleşiyor; kişi başına ayrı kanal yok. Ses yalnızca bellekte tutulur; kaydettiğinde İndirilenler klasörüne iner, uygulamada hiçbir izi kalmaz
          </p>
        </>
      ) : (
        <p className="text-muted-foreground">Açtığında ses bellekte tutulur ve istediğin an kaydedebilirsin. Bir kez açman yeter — sonraki jam'lerde de açık gelir.</p>
      )}
    </div>
  );
}

// The tools row's "Geri Al" toggle with the panel below it.
export function GeriAlDugmesi({ g, eskiEklenti }: { g: GeriAl; eskiEklenti: boolean }) {
  const [acik, setAcik] = useState(false);
  const kutu = useRef<HTMLSpanElement>(null);
  useDisaridaKapat(acik, kutu, () => setAcik(false));
  return (
    <span ref={kutu} className="relative inline-block">
      <button type="button" data-geri-al-dugmesi aria-expanded={acik} onClick={() => setAcik((x) => !x)}
        title={g.acik ? `Geri Al: ${sureYazisi(g.durum.tutulanSn)} bellekte` : 'Geri Al'}
        className={cn('inline-flex h-7 items-center gap-1.5 rounded-md px-2 text-xs font-medium', g.acik ? 'bg-primary/15 text-primary' : 'bg-foreground/10 hover:bg-foreground/15')}>
        <History size={13} /> Geri Al
        {g.acik && g.durum.calisiyor && <span className="h-1.5 w-1.5 animate-pulse rounded-full bg-red-500" />}
      </button>
      {acik && (
        <div role="dialog" aria-label="Geri Al Kaydı" className="absolute left-0 top-9 z-40 w-[340px] rounded-xl border border-border bg-card p-4 text-foreground shadow-2xl">
          <GeriAlPaneli g={g} eskiEklenti={eskiEklenti} />
        </div>
      )}
    </span>
  );
}
