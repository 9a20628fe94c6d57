// The call in a conversation: the call button of the header, the status chip with the call and
// chat switch, and the call tab (ringing in, calling out, or the room once connected).
import { lazy, Suspense, useEffect, useState } from 'react';
import { MessageSquare, Phone, PhoneIncoming, PhoneOff, PhoneOutgoing, Users } from 'lucide-react';
import { AvatarResmi } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { useAnaEkran } from '../ana/baglam';
import { odaKimligi } from '../ana/sohbet/dmListesi';
import type { Arama } from './arama';
import { useArama } from './aramaDeposu';

const SesOdasiAlani = lazy(() => import('../oda/SesOdasiAlani'));

export type AramaYonu = 'connected' | 'outgoing' | 'incoming';

export const aramaYonu = (a: Arama, uid: string): AramaYonu =>
  a.status === 'connected' ? 'connected' : a.callerId === uid ? 'outgoing' : 'incoming';

// mm:ss since a moment
function useSure(bas: number | null): string {
  const [, yenile] = useState(0);
  useEffect(() => {
    if (bas == null) return;
    const t = setInterval(() => yenile((x) => x + 1), 1000);
    return () => clearInterval(t);
  }, [bas]);
  if (bas == null) return '';
  const s = Math.max(0, Math.floor((Date.now() - bas) / 1000));
  return `${String(Math.floor(s / 60)).padStart(2, '0')}:${String(s % 60).padStart(2, '0')}`;
}

// The call of this conversation, when there is one.
export function useSohbetAramasi(es: string | null) {
  const { uid } = useAnaEkran();
  const { y, d } = useArama();
  const oda = es ? (es.startsWith('g') && es.includes('_') ? es : odaKimligi(uid, es)) : null;
  const arama = d.arama && d.arama.roomId === oda ? d.arama : null;
  return { y, d, oda, arama, yon: arama ? aramaYonu(arama, uid) : null };
}

// Header controls: "Sesli Ara" / "Grubu Ara", or during a call the chip, the switch and hang-up.
export function AramaBasligi({ es, grup, grupAdi }: { es: string; grup: string[] | null; grupAdi: string }) {
  const { y, d, oda, arama, yon } = useSohbetAramasi(es);
  const [baglandi, setBaglandi] = useState<number | null>(null);
  useEffect(() => setBaglandi(yon === 'connected' ? Date.now() : null), [yon]);
  const sure = useSure(baglandi);
  if (!y || !oda) return null;
  if (!arama) {
    const ara = () => void (grup ? y.grupAra(es, grup, grupAdi) : y.dogrudanAra(es));
    return (
      <button type="button" data-arama-baslat onClick={ara}
        className="ml-auto inline-flex h-8 items-center gap-1.5 rounded-full bg-emerald-500/15 px-3 text-xs font-semibold text-emerald-300 transition-colors hover:bg-emerald-500/25">
        {grup ? <Users size={14} /> : <Phone size={14} />} {grup ? 'Grubu Ara' : 'Sesli Ara'}
      </button>
    );
  }
  const chip = { connected: ['Bağlandı', 'bg-emerald-500/15 text-emerald-300'], outgoing: ['Aranıyor', 'bg-sky-500/15 text-sky-300'], incoming: ['Gelen Arama', 'bg-rose-500/15 text-rose-300'] }[yon!];
  return (
    <div className="ml-auto flex items-center gap-2">
      <span data-arama-cipi={yon} className={cn('inline-flex h-7 items-center gap-1.5 rounded-full px-3 text-xs font-semibold', chip[1])}>
        {yon === 'incoming' ? <PhoneIncoming size={13} /> : yon === 'outgoing' ? <PhoneOutgoing size={13} /> : <Phone size={13} />}
        {chip[0]}{sure && ` · ${sure}`}
      </span>
      <div className="flex rounded-full bg-foreground/5 p-0.5">
        {(['call', 'chat'] as const).map((s) => (
          <button key={s} type="button" data-arama-sekmesi={s} aria-pressed={d.sekme === s} onClick={() => y.sekmeSec(s)}
            className={cn('inline-flex h-7 items-center gap-1 rounded-full px-3 text-xs font-medium', d.sekme === s ? 'bg-foreground/15 text-foreground' : 'text-muted-foreground hover:text-foreground')}>
            {s === 'call' ? <Phone size={12} /> : <MessageSquare size={12} />} {s === 'call' ? 'Arama' : 'Sohbet'}
          </button>
        ))}
      </div>
      <button type="button" title="Aramayı Kapat" aria-label="Aramayı Kapat" data-arama-kapat onClick={() => void y.bitir(arama.roomId)}
        className="inline-flex h-8 w-8 items-center justify-center rounded-full bg-red-500/20 text-red-300 hover:bg-red-500/30">
        <PhoneOff size={15} />
      </button>
    </div>
  );
}

// The call tab: the ringing card, or the call's room once connected.
export function AramaSekmesi({ es, ad, avatar, altyazi }: { es: string; ad: string; avatar: string; altyazi: string }) {
  const { y, arama, yon } = useSohbetAramasi(es);
  if (!y || !arama || !yon) return null;
  if (yon === 'connected') {
    return (
      <div data-arama-gorunumu="connected" className="min-h-0 flex-1 overflow-auto">
        <Suspense fallback={null}><SesOdasiAlani /></Suspense>
      </div>
    );
  }
  return (
    <CalanAramaKarti yon={yon} ad={yon === 'incoming' ? arama.callerName || ad : ad} avatar={yon === 'incoming' ? arama.callerAvatar || avatar : avatar}
      altyazi={altyazi} onReddet={() => void y.bitir(arama.roomId)} onCevapla={() => void y.cevapla(arama.roomId)} />
  );
}

// The ringing card: ringing in (answer or decline) or calling out (hang up).
export function CalanAramaKarti({ yon, ad, avatar, altyazi, onReddet, onCevapla }: {
  yon: 'incoming' | 'outgoing'; ad: string; avatar: string; altyazi: string; onReddet(): void; onCevapla(): void;
}) {
  const gelen = yon === 'incoming';
  return (
    <div data-arama-gorunumu={yon} className="flex min-h-0 flex-1 items-center justify-center bg-gradient-to-b from-background to-card/40 p-6">
      <div className="w-full max-w-sm rounded-3xl border border-border/60 bg-card/80 px-8 py-10 text-center shadow-2xl">
        <div className="relative mx-auto mb-5 h-24 w-24">
          <span className={cn('absolute inset-0 animate-ping rounded-full', gelen ? 'bg-emerald-500/25' : 'bg-sky-500/25')} />
          <AvatarResmi src={avatar} alt="" className="relative h-24 w-24 rounded-full border-4 border-card object-cover" />
        </div>
        {gelen && <span data-gelen-arama-rozeti className="mb-3 inline-block rounded-full bg-emerald-500/15 px-3 py-1 text-xs font-semibold text-emerald-300">Gelen Arama</span>}
        <h2 className="truncate text-xl font-semibold">{ad}</h2>
        <p className="mt-1 text-sm text-muted-foreground">{gelen ? 'Sesli arama başlatıyor...' : `${ad} aranıyor...`}</p>
        {altyazi && <p className="mt-0.5 text-xs text-muted-foreground/80">{altyazi}</p>}
        <div className="mt-8 flex items-center justify-center gap-6">
          <button type="button" data-arama-reddet onClick={onReddet}
            className="flex flex-col items-center gap-2 text-xs font-medium text-muted-foreground">
            <span className="inline-flex h-14 w-14 items-center justify-center rounded-full bg-red-500 text-white shadow-lg shadow-red-500/30 hover:bg-red-600"><PhoneOff size={22} /></span>
            {gelen ? 'Reddet' : 'Aramayı Kapat'}
          </button>
          {gelen && (
            <button type="button" data-arama-cevapla onClick={onCevapla}
              className="flex flex-col items-center gap-2 text-xs font-medium text-muted-foreground">
              <span className="inline-flex h-14 w-14 animate-bounce items-center justify-center rounded-full bg-emerald-500 text-white shadow-lg shadow-emerald-500/30 hover:bg-emerald-600"><Phone size={22} /></span>
              Cevapla
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
