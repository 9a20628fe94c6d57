// The main screen's left rail: home, friends, quick access, and the pinned conversations.
import { Users } from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { presenceLabel, presenceRingColor } from '../ortak/model/durum';
import { SayiRozeti } from '../ortak/kit/SayiRozeti';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { ProductMark } from '../ortak/kit/marka';
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from '../ortak/kit/sarmalayicilar';

import type { SabitSohbet } from '../ana/sohbet/dmListesi';

export type { SabitSohbet };

export interface ToplulukRayiProps {
  seciliTopluluk: string | null;
  sekme: string;
  istekSayisi: number;
  onHome: () => void;
  arkadaslar?: { onClick: () => void; mesajIzi: boolean };
  hizliErisim?: ReactNode;
  bekleyenSabitler?: number;
  sabitler: SabitSohbet[];
  onSohbet: (id: string) => void;
  onSohbetMenusu: (e: MouseEvent, id: string, ad: string) => void;
}

export function okunmamisRozeti(s: Pick<SabitSohbet, 'okunmamis' | 'okunmadiIsareti'>): string | null {
  const n = s.okunmamis ?? 0;
  if (n > 9) return '9+';
  if (n > 0) return String(n);
  return s.okunmadiIsareti ? '!' : null;
}

function Ipucu({ metin, children }: { metin: string; children: ReactNode }) {
  return (
    <Tooltip>
      <TooltipTrigger asChild>{children}</TooltipTrigger>
      <TooltipContent side="right">{metin}</TooltipContent>
    </Tooltip>
  );
}

export function ToplulukRayi(p: ToplulukRayiProps) {
  const evSecili = p.seciliTopluluk === 'home' && p.sekme !== 'dm' && p.sekme !== 'mesajlar';
  return (
    <TooltipProvider delayDuration={200}>
      <nav id="tour-community-rail" className="flex h-full w-[72px] flex-col items-center gap-2 py-3" aria-label="Topluluklar">
        <Ipucu metin="Ana Sayfa">
          <button type="button" aria-label="Ana Sayfa" className="relative flex size-12 items-center justify-center rounded-2xl bg-secondary" onClick={p.onHome}>
            {evSecili && <span data-secim-cubugu="" className="absolute -left-3 h-8 w-1 rounded-r bg-foreground" />}
            <ProductMark className="size-7 text-primary" />
            <SayiRozeti sayi={p.istekSayisi} etiket={`${p.istekSayisi} arkadaşlık isteği`} className="absolute -right-1 -bottom-1" />
          </button>
        </Ipucu>
        {p.arkadaslar && (
          <Ipucu metin="Arkadaşlar">
            <button type="button" aria-label="Arkadaşlar" className="relative flex size-12 items-center justify-center rounded-2xl bg-secondary" onClick={p.arkadaslar.onClick}>
              <Users className="size-5" />
              {p.arkadaslar.mesajIzi && p.sekme !== 'mesajlar' && (
                <span data-mesaj-izi="" className="absolute top-1 right-1 size-2 rounded-full bg-primary" />
              )}
            </button>
          </Ipucu>
        )}
        {p.hizliErisim}
        {Array.from({ length: p.bekleyenSabitler ?? 0 }, (_, i) => (
          <span key={`b${i}`} data-bekleyen="" className="size-12 animate-pulse rounded-full bg-muted" style={{ animationDelay: `${i * 140}ms` }} />
        ))}
        {p.sabitler.map((s) => {
          const rozet = okunmamisRozeti(s);
          return (
            <Ipucu key={s.id} metin={`${s.ad} • ${presenceLabel(s.durum)}`}>
              <button
                type="button"
                aria-label={s.ad}
                data-karakter-gecis={`dm-${s.id}`}
                className="relative size-12 rounded-full p-0.5"
                style={{ boxShadow: `0 0 0 2px ${presenceRingColor(s.durum)}` }}
                onClick={() => p.onSohbet(s.id)}
                onContextMenu={(e) => {
                  e.preventDefault();
                  p.onSohbetMenusu(e, s.id, s.ad);
                }}
              >
                <AvatarResmi src={s.avatar} alt="" />
                {rozet && (
                  <span role="img" aria-label={`${rozet} okunmamış mesaj`} className="sayi-rozeti absolute -right-1 -bottom-1">
                    {rozet}
                  </span>
                )}
              </button>
            </Ipucu>
          );
        })}
      </nav>
    </TooltipProvider>
  );
}
