// The reconnect card: the voice channel this page was in when it last closed, with the people
// there now; one click joins it again. It lives from start until a join or a dismissal.
import { useEffect, useState, useSyncExternalStore } from 'react';
import { RotateCcw, Volume2, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { AvatarResmi } from '../ortak/kit';
import { mevcutOturum, oturumDinle } from '../oda/sesOturumu';
import { useAnaEkran } from './baglam';
import { useSesKisileri } from './kancalar';
import { toast } from 'sonner';
import { ODA_YOK, SON_KANAL_ANAHTARI, sesKanaliVar, sonKanalOku, type SonKanal } from './sesKanali';
import { useSesKatilimi } from './useSesKatilimi';

// Read once per page: the channel stored at the previous run's end.
let kart: SonKanal | null | undefined;
const dinleyiciler = new Set<() => void>();
const kartAyarla = (k: SonKanal | null) => {
  kart = k;
  dinleyiciler.forEach((f) => f());
};
const abone = (f: () => void) => {
  dinleyiciler.add(f);
  return () => void dinleyiciler.delete(f);
};

export function YenidenBaglanKarti() {
  const u = useUygulama();
  const a = useAnaEkran();
  if (kart === undefined) kart = sonKanalOku(u.depo.oku(SON_KANAL_ANAHTARI));
  const k = useSyncExternalStore(abone, () => kart ?? null);
  const katilim = useSesKatilimi();
  // any join hides it
  const [oda, setOda] = useState(mevcutOturum);
  useEffect(() => oturumDinle(setOda), []);
  const bagli = useSyncExternalStore((f) => (oda ? oda.abone(f) : () => undefined), () => !!oda?.durum.isConnected || !!oda?.durum.baglantiAsamasi);
  useEffect(() => {
    if (bagli) kartAyarla(null);
  }, [bagli]);
  const kisiler = useSesKisileri(k ? [k.channelId] : [])[k?.channelId ?? ''] ?? [];
  // shown on the home screen (the dashboard)
  if (!k || bagli || a.secili !== 'home' || a.gorunum === 'dm' || a.gorunum === 'profile' || a.gorunum === 'jam-room') return null;
  const topluluk = a.topluluklar.find((t) => t.id === k.communityId);
  return (
    <div data-yeniden-baglan={k.channelId} className="fixed bottom-6 right-6 z-40 w-80 rounded-2xl border border-border/60 bg-card/95 p-4 shadow-2xl backdrop-blur">
      <div className="flex items-start gap-3">
        <div className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-primary/15 text-primary"><Volume2 size={18} /></div>
        <div className="min-w-0 flex-1">
          <div className="text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">Son ses kanalın</div>
          <div className="truncate text-sm font-semibold">{k.channelName || 'Ses Kanalı'}</div>
          <div className="truncate text-xs text-muted-foreground">{topluluk?.name ?? (k.communityId === 'home' ? 'Quvana' : '')}</div>
        </div>
        <button type="button" aria-label="Kapat" title="Kapat" data-yeniden-baglan-kapat
          onClick={() => {
            u.depo.yaz(SON_KANAL_ANAHTARI, null);
            kartAyarla(null);
          }}
          className="rounded-md p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground"><X size={15} /></button>
      </div>
      {kisiler.length > 0 && (
        <div className="mt-3 flex items-center gap-2" data-yeniden-baglan-kisiler>
          <div className="flex -space-x-2">
            {kisiler.slice(0, 5).map((p) => <AvatarResmi key={p.id} src={p.userAvatar} alt={p.userName} className="h-7 w-7 rounded-full border-2 border-card" />)}
          </div>
          <span className="truncate text-xs text-muted-foreground">{kisiler.map((p) => p.userName).join(', ')}</span>
        </div>
      )}
      <button type="button" data-yeniden-baglan-katil
        onClick={() => {
          if (!sesKanaliVar(a.topluluklar, k.communityId, k.channelId)) {
            toast.error(ODA_YOK);
            return;
          }
          console.log('>>> Reconnecting to last voice room:', k);
          kartAyarla(null);
          void katilim.katil(k.channelId, k.channelName, k.communityId);
        }}
        className="mt-3 inline-flex h-9 w-full items-center justify-center gap-2 rounded-full bg-primary text-sm font-semibold text-primary-foreground hover:bg-primary/90">
        <RotateCcw size={15} /> Yeniden Bağlan
      </button>
    </div>
  );
}
