// The reconnect offer: the voice channel this page was in when it last closed, with the people
// there now; one click joins it again. It lives from start until a join or a dismissal; the home
// screen shows it as a banner outside the friends tab and as a feed row inside it.
import { useEffect, useState, useSyncExternalStore } from 'react';
import { Volume2, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { AvatarResmi, cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { mevcutOturum, oturumDinle } from '../oda/sesOturumu';
import { useAnaEkran } from '../ana/baglam';
import { useSesKisileri } from '../ana/kancalar';
import { toast } from 'sonner';
import { ODA_YOK, SON_KANAL_ANAHTARI, sesKanaliVar, sonKanalOku, type SonKanal } from '../ana/sesKanali';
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

// Hides the offer on any join, also while the home screen is not shown.
export function YenidenBaglanKarti() {
  const u = useUygulama();
  if (kart === undefined) kart = sonKanalOku(u.depo.oku(SON_KANAL_ANAHTARI));
  const [oda, setOda] = useState(mevcutOturum);
  useEffect(() => oturumDinle(setOda), []);
  const bagli = useSyncExternalStore((f) => (oda ? oda.abone(f) : () => undefined), () => !!oda?.durum.isConnected || !!oda?.durum.baglantiAsamasi);
  useEffect(() => {
    if (bagli) kartAyarla(null);
  }, [bagli]);
  return null;
}

function useYenidenBaglan() {
  const u = useUygulama();
  const a = useAnaEkran();
  if (kart === undefined) kart = sonKanalOku(u.depo.oku(SON_KANAL_ANAHTARI));
  const k = useSyncExternalStore(abone, () => kart ?? null);
  const katilim = useSesKatilimi();
  const kisiler = useSesKisileri(k ? [k.channelId] : [])[k?.channelId ?? ''] ?? [];
  if (!k) return null;
  return {
    k,
    kanal: k.channelName || 'Ses Kanalı',
    topluluk: a.topluluklar.find((t) => t.id === k.communityId)?.name ?? (k.communityId === 'home' ? 'Quvana' : ''),
    kisiler,
    kapat: () => {
      u.depo.yaz(SON_KANAL_ANAHTARI, null);
      kartAyarla(null);
    },
    baglan: () => {
      if (!sesKanaliVar(a.topluluklar, k.communityId, k.channelId)) {
        toast.error(ODA_YOK);
        return;
      }
      console.log('>>> Reconnecting to last voice room:', k);
      kartAyarla(null);
      void katilim.katil(k.channelId, k.channelName, k.communityId);
    },
  };
}

function KapatDugmesi({ etiket, kapat }: { etiket: string; kapat(): void }) {
  return (
    <button type="button" aria-label={etiket} title={etiket} data-yeniden-baglan-kapat onClick={kapat}
      className="rounded-md p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground"><X size={15} /></button>
  );
}

// Outside the friends tab.
export function YenidenBaglanSeridi() {
  const y = useYenidenBaglan();
  if (!y) return null;
  return (
    <div data-yeniden-baglan={y.k.channelId} className="mb-4 flex items-center gap-3 rounded-xl border border-primary/30 bg-primary/10 p-3">
      <Volume2 size={18} className="shrink-0 text-primary" />
      <div className="min-w-0 flex-1">
        <div className="text-sm font-semibold">Son sesli kanala yeniden bağlanmak ister misiniz?</div>
        <div className="truncate text-xs text-muted-foreground">{[y.kanal, y.topluluk].filter(Boolean).join(' · ')}</div>
      </div>
      {y.kisiler.length > 0 && (
        <div className="flex -space-x-2" data-yeniden-baglan-kisiler>
          {y.kisiler.slice(0, 4).map((p) => <AvatarResmi key={p.id} src={p.userAvatar} alt={p.userName} className="h-7 w-7 rounded-full border-2 border-card" />)}
          {y.kisiler.length > 4 && <span className="flex h-7 w-7 items-center justify-center rounded-full border-2 border-card bg-foreground/10 text-[10px] font-semibold">{`+${y.kisiler.length - 4}`}</span>}
        </div>
      )}
      <button type="button" data-yeniden-baglan-katil className={cn(kucukDugme, kucukDugmeBirincil)} onClick={y.baglan}>Bağlan</button>
      <KapatDugmesi etiket="Kapat" kapat={y.kapat} />
    </div>
  );
}

// A row of the home screen's feed.
export function YenidenBaglanOgesi() {
  const y = useYenidenBaglan();
  if (!y) return null;
  return (
    <div data-yeniden-baglan={y.k.channelId} className="mb-3 flex items-center gap-3">
      <Volume2 size={16} className="shrink-0 text-primary" />
      <div className="min-w-0 flex-1">
        <div className="text-[11px] uppercase tracking-wide text-muted-foreground">Yeniden Bağlan</div>
        <div className="truncate text-sm">Son kanalın: <b>{y.kanal}</b></div>
        {y.topluluk && <div className="truncate text-xs text-muted-foreground">{y.topluluk}</div>}
      </div>
      <button type="button" data-yeniden-baglan-katil className={cn(kucukDugme, kucukDugmeBirincil)} onClick={y.baglan}>Bağlan</button>
      <KapatDugmesi etiket="Yeniden bağlanma önerisini kapat" kapat={y.kapat} />
    </div>
  );
}
