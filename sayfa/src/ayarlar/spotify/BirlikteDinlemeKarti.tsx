// The floating "Birlikte dinleme" card: whom the user listens along with and what that
// person plays, and who listens along with the user. Hidden when neither applies.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { Music2, X } from 'lucide-react';
import type { Arka } from '../../arka';
import { AvatarResmi } from '../../ortak/kit';
import { cn } from '../../ortak/kit/cn';
import { openExternalUrl } from '../../platform/yardimcilar';
import { useUygulama } from '../../uygulama';
import {
  birlikteDinlemeBaslat,
  birlikteDinlemeBitir,
  birlikteDinlemeIzle,
  dinleyicileriIzle,
  evSahibiDurumuIzle,
  type BirlikteDinleme,
  type Dinleyici,
  type SpotifyDurumu,
} from './birlikteDinleme';

// Starting from a person's card or menu, with the main screen's texts.
export async function birlikteDinle(arka: Arka, uid: string | null, kisi: { uid?: string | null; name?: string; avatar?: string }): Promise<void> {
  if (!kisi.uid) {
    toast.error('Bu kullanıcı bulunamadı.');
    return;
  }
  if (kisi.uid === uid) {
    toast.error('Kendini dinleyemezsin.');
    return;
  }
  try {
    await birlikteDinlemeBaslat(arka, uid, kisi);
    toast.success(`${kisi.name || 'Müzisyen'} ile birlikte dinliyorsun`);
  } catch (e) {
    console.error('>>> [birlikte dinleme] baslatilamadi:', e);
    toast.error('Birlikte dinleme başlatılamadı', { description: e instanceof Error ? e.message : String(e) });
  }
}

export function BirlikteDinlemeKarti({ uid }: { uid: string | null }) {
  const { arka } = useUygulama();
  const [kayit, setKayit] = useState<BirlikteDinleme | null>(null);
  const [dinleyenler, setDinleyenler] = useState<Dinleyici[]>([]);
  const [ev, setEv] = useState<SpotifyDurumu | null>(null);
  const [gorunur, setGorunur] = useState(false);
  useEffect(() => {
    if (!uid) return;
    const a = birlikteDinlemeIzle(arka, uid, setKayit);
    const b = dinleyicileriIzle(arka, uid, setDinleyenler);
    return () => {
      a();
      b();
    };
  }, [arka, uid]);
  const evSahibi = kayit?.hostUid ?? null;
  useEffect(() => {
    setEv(null);
    if (!evSahibi) return;
    return evSahibiDurumuIzle(arka, evSahibi, setEv);
  }, [arka, evSahibi]);
  const gizli = !kayit && dinleyenler.length === 0;
  useEffect(() => {
    if (gizli) return setGorunur(false);
    const z = setTimeout(() => setGorunur(true), 20);
    return () => clearTimeout(z);
  }, [gizli]);
  if (gizli || !uid) return null;
  const birak = () =>
    void birlikteDinlemeBitir(arka, uid).catch((e) => console.error('>>> [birlikte dinleme] birakilamadi:', e));
  return (
    <div role="region" aria-label="Birlikte dinleme"
      className={cn('fixed bottom-4 left-1/2 z-40 w-[min(360px,92vw)] -translate-x-1/2 rounded-2xl border border-white/10 bg-popover p-3 text-sm shadow-2xl transition-opacity duration-300', gorunur ? 'opacity-100' : 'opacity-0')}>
      <div className="mb-2 text-[11px] font-semibold uppercase tracking-wide text-[#1db954]">Birlikte dinleme</div>
      {kayit && (
        <div className="flex flex-col gap-2">
          <div className="flex items-center gap-2">
            <AvatarResmi src={kayit.hostAvatar} className="h-7 w-7 rounded-full" />
            <span className="min-w-0 flex-1 truncate"><b>{kayit.hostName}</b> ile dinliyorsun</span>
            <button type="button" aria-label="Birlikte dinlemeyi bırak" title="Birlikte dinlemeyi bırak" onClick={birak}
              className="rounded-md p-1 text-muted-foreground hover:bg-white/10 hover:text-foreground"><X size={14} /></button>
          </div>
          {ev?.isPlaying ? (
            <button type="button" title="Spotify'da aç" aria-label="Spotify'da aç" disabled={!ev.trackUrl}
              onClick={() => ev.trackUrl && void openExternalUrl(ev.trackUrl)}
              className="flex items-center gap-2 rounded-lg bg-white/5 p-2 text-left hover:bg-white/10 disabled:opacity-60">
              {ev.albumArt ? <img src={ev.albumArt} alt="" className="h-9 w-9 rounded object-cover" /> : <Music2 size={18} />}
              <span className="min-w-0">
                <span className="block truncate font-medium">{ev.trackName}</span>
                <span className="block truncate text-xs text-muted-foreground">{ev.artistName}</span>
              </span>
            </button>
          ) : (
            <p className="text-xs text-muted-foreground">{kayit.hostName} şu an bir şey çalmıyor.</p>
          )}
        </div>
      )}
      {dinleyenler.length > 0 && (
        <div className={cn(kayit && 'mt-2 border-t border-white/10 pt-2')}>
          <div className="mb-1.5 text-xs text-muted-foreground">{dinleyenler.length} kişi seninle dinliyor</div>
          <div className="flex flex-wrap gap-1.5">
            {dinleyenler.map((d) => (
              <span key={d.uid} className="flex items-center gap-1.5 rounded-full bg-white/5 py-0.5 pl-0.5 pr-2 text-xs">
                <AvatarResmi src={d.avatar} className="h-5 w-5 rounded-full" />
                {d.name}
              </span>
            ))}
          </div>
        </div>
      )}
    </div>
  );
}
