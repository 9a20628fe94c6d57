// The discover tab: the listing status, the conditions still unmet and the application.
import { useState } from 'react';
import { toast } from 'sonner';
import { Check, Compass } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { cn } from '../ortak/kit';
import { KESFET_DURUMLARI, kesfetBasvuruReddi, kesfetEksikleri } from './islemler';
import type { ToplulukBelgesi } from './kayit';

export function KesfetSekmesi({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const [gonderiyor, setGonderiyor] = useState(false);
  const durum = c.discoverStatus;
  const acik = durum !== 'pending' && durum !== 'approved';
  const eksik = kesfetEksikleri(c);
  const basvur = async () => {
    const red = kesfetBasvuruReddi(c);
    if (red) return void (red.tur === 'bilgi' ? toast.info(red.metin) : toast.error(red.metin, { duration: 8000 }));
    setGonderiyor(true);
    try {
      await arka.belgeler.doc(`communities/${c.id}`).update({ discoverStatus: 'pending', discoverAppliedAt: Date.now() });
      toast.success('Başvurun alındı. Onaylanınca keşfette görüneceksin.');
    } catch (e) {
      console.error('>>> [kesfet] basvuru yazilamadi:', e);
      toast.error('Başvuru gönderilemedi.');
    }
    setGonderiyor(false);
  };
  const dugme = durum === 'approved' ? 'Keşfette yayında' : durum === 'pending' ? 'Başvuru incelemede' : durum === 'rejected' ? 'Tekrar başvur' : 'Keşfet için başvur';
  return (
    <div data-sekme="kesfet" className="space-y-4 text-sm">
      <p className="text-muted-foreground">Keşfet, yeni müzisyenlerin topluluğunu bulduğu liste. Yayına girmek için başvurman ve başvurunun onaylanması gerekiyor.</p>
      <div className="flex items-center gap-3 rounded-lg border border-border px-3 py-2.5">
        <Compass size={18} className={cn(durum === 'approved' ? 'text-emerald-400' : durum === 'rejected' ? 'text-destructive' : 'text-muted-foreground')} />
        <div className="min-w-0">
          <div data-kesfet-durumu={durum} className="font-medium">{KESFET_DURUMLARI[durum] ?? 'Keşfette değil'}</div>
          {durum === 'rejected' && c.discoverReason && <div className="text-xs text-muted-foreground">{c.discoverReason}</div>}
        </div>
      </div>
      {acik && (
        <div>
          <h3 className="mb-1.5 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Başvuru koşulları</h3>
          {eksik.length === 0 ? (
            <p className="flex items-center gap-1.5 text-emerald-400"><Check size={14} />Tüm koşullar sağlanıyor.</p>
          ) : (
            <ul data-kesfet-eksikleri className="list-disc space-y-0.5 pl-5 text-amber-300/90">{eksik.map((e) => <li key={e}>{e}</li>)}</ul>
          )}
        </div>
      )}
      <button type="button" disabled={!acik || eksik.length > 0 || gonderiyor} onClick={() => void basvur()}
        className="rounded-md bg-primary px-4 py-1.5 text-sm font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">{dugme}</button>
    </div>
  );
}
