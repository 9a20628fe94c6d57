// The rail's "Hızlı Erişim" button and menu: people and channels the user put there from
// their menus; a person opens the conversation, a voice channel joins it, a text channel opens.
import { useState } from 'react';
import { Hash, Star, Volume2, X } from 'lucide-react';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { Tooltip, TooltipContent, TooltipTrigger } from '../ortak/kit/sarmalayicilar';
import { cn } from '../ortak/kit/cn';
import { useAnaEkran } from '../ana/baglam';
import { BaglamMenusu, MenuBasligi, type MenuAcik } from '../ana/BaglamMenusu';
import { useUyeAdlari } from '../ana/kancalar';
import { useIzleme } from '../ana/sohbet/izleyici';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import { kisiselGuncelle, useKisisel } from '../ana/kisiselDepo';
import { hizliErisimDegistir } from '../ana/kisiselTercihler';
import { hizliErisimMenusu, type HizliErisimSatiri } from './hizliErisim';

export function HizliErisimDugmesi() {
  const ana = useAnaEkran();
  const katilim = useSesKatilimi();
  const kayit = useKisisel();
  const d = useIzleme((x) => x);
  const [konum, setKonum] = useState<MenuAcik | null>(null);
  // people the page has not met as conversation partners are read once
  const bilinmeyen = kayit.hizliErisim.filter((o) => o.tur === 'kisi' && !d.esler[o.id]).map((o) => o.id);
  const adlar = useUyeAdlari(bilinmeyen);
  const kisiler: Record<string, { ad: string; avatar?: string }> = { ...d.esler };
  for (const [id, ad] of Object.entries(adlar)) kisiler[id] ??= { ad };
  const gruplar = hizliErisimMenusu(kayit, {
    topluluklar: ana.topluluklar, kisiler, okunmamisDm: d.okunmamis, kanalSon: d.kanalSon, kanalGorulen: d.kanalGorulen, kanalEtiket: d.kanalEtiket,
  });
  const okunmamis = gruplar.some((g) => g.satirlar.some((s) => s.okunmamis));
  const kapat = () => setKonum(null);
  const ac = (s: HizliErisimSatiri) => {
    kapat();
    const o = s.oge;
    if (o.tur === 'kisi') ana.sohbetAc(o.id);
    else if (s.tur === 'voice') void katilim.katil(o.id, s.ad, o.toplulukId);
    else {
      ana.toplulukAc(o.toplulukId);
      ana.kanalAc(o.id);
    }
  };
  return (
    <>
      <Tooltip>
        <TooltipTrigger asChild>
          <button type="button" aria-label="Hızlı Erişim" data-hizli-erisim aria-expanded={!!konum}
            className="relative flex size-12 items-center justify-center rounded-2xl bg-secondary text-foreground/80 hover:text-foreground"
            onClick={(e) => {
              const r = e.currentTarget.getBoundingClientRect();
              setKonum(konum ? null : { x: r.right + 10, y: r.top });
            }}>
            <Star className="size-5" />
            {okunmamis && !konum && <span data-hizli-erisim-izi="" className="absolute top-1 right-1 size-2 rounded-full bg-white" />}
          </button>
        </TooltipTrigger>
        <TooltipContent side="right">Hızlı Erişim</TooltipContent>
      </Tooltip>
      {konum && (
        <BaglamMenusu konum={konum} kapat={kapat} etiket="Hızlı Erişim">
          <div data-hizli-erisim-menusu className="w-[260px]">
            <div className="px-2.5 pb-1 pt-1.5 text-sm font-semibold">Hızlı Erişim</div>
            {gruplar.length === 0 && (
              <p className="px-2.5 pb-2 text-xs leading-relaxed text-muted-foreground">
                Henüz bir şey eklemedin. Bir kanala ya da kişiye sağ tıklayıp <span className="font-semibold text-foreground">Hızlı Erişime Ekle</span> de.
              </p>
            )}
            {gruplar.map((g) => (
              <div key={g.baslik + g.satirlar[0].oge.id} data-hizli-erisim-grubu={g.baslik}>
                <MenuBasligi>{g.baslik}</MenuBasligi>
                {g.satirlar.map((s) => (
                  <div key={`${s.oge.tur}:${s.oge.id}`} data-hizli-erisim-ogesi={s.oge.id} role="menuitem" tabIndex={0}
                    onClick={() => ac(s)} onKeyDown={(e) => e.key === 'Enter' && ac(s)}
                    className="group flex cursor-pointer items-center gap-2 rounded-md px-2.5 py-1.5 hover:bg-foreground/5">
                    {s.tur === 'kisi' ? (
                      <AvatarResmi src={s.avatar ?? ''} alt={s.ad} className="h-5 w-5 shrink-0 rounded-full" />
                    ) : s.tur === 'voice' ? (
                      <Volume2 size={14} className="shrink-0 text-muted-foreground" />
                    ) : (
                      <Hash size={14} className="shrink-0 text-muted-foreground" />
                    )}
                    <span className={cn('min-w-0 flex-1 truncate', s.okunmamis ? 'font-semibold text-foreground' : 'text-foreground/85')}>{s.ad}</span>
                    {s.okunmamis && <span data-okunmamis="" className="size-1.5 shrink-0 rounded-full bg-foreground" />}
                    <button type="button" aria-label={`${s.ad} Hızlı Erişimden kaldır`} title="Hızlı Erişimden Kaldır"
                      className="rounded p-0.5 text-muted-foreground opacity-60 hover:bg-foreground/10 hover:text-foreground group-hover:opacity-100"
                      onClick={(e) => {
                        e.stopPropagation();
                        kisiselGuncelle((k) => hizliErisimDegistir(k, s.oge));
                      }}>
                      <X size={12} />
                    </button>
                  </div>
                ))}
              </div>
            ))}
          </div>
        </BaglamMenusu>
      )}
    </>
  );
}
