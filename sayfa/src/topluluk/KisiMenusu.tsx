// The person menu and the voice peer menu. The person menu holds message, call, invite into
// the voice channel and copy, and in a community the moderation items the user may use; its
// friend items come with that part.
import { useState, type ReactNode } from 'react';
import { Copy, MessageSquare, MonitorOff, MonitorUp, UserRound, Volume2, VolumeX } from 'lucide-react';
import { kisiKartiAc } from '../ana/kisiKarti';
import { AvatarResmi } from '../ortak/kit';
import { useUygulama } from '../uygulama';
import { useToplulukBelgesi } from './kayit';
import { UyeAltMenusu, UyeIslemOgeleri, uyeIslemiVar } from './UyelerSekmesi';
import { useAnaEkran } from '../ana/baglam';
import { BaglamMenusu, MenuAyraci, MenuBasligi, MenuOgesi, type MenuAcik } from '../ana/BaglamMenusu';
import { kazancEtiketi, panoyaKopyala, type SesKisisi } from '../ana/kanallar';
import { AramaMenuOgeleri } from '../cagri/AramaMenuOgeleri';
import { KisiMenuOgeleri } from '../ana/KisiselMenuOgeleri';
import { useKisisel } from '../ana/kisiselDepo';

export type Kisi = Pick<SesKisisi, 'accountId' | 'userName' | 'userUsername'>;

function KisiOgeleri({ k, kapat, ara }: { k: Kisi; kapat(): void; ara?: ReactNode }) {
  const { uid, sohbetAc } = useAnaEkran();
  const hesap = k.accountId;
  if (!hesap) return null;
  const ben = hesap === uid;
  return (
    <>
      {!ben && <MenuOgesi simge={<UserRound size={14} />} onClick={() => { kapat(); kisiKartiAc(hesap); }}>Profili Görüntüle</MenuOgesi>}
      {!ben && <MenuOgesi simge={<MessageSquare size={14} />} onClick={() => { kapat(); sohbetAc(hesap); }}>Mesaj Gönder</MenuOgesi>}
      {!ben && <AramaMenuOgeleri hesap={hesap} kapat={kapat} />}
      {ara}
      {!ben && (
        <>
          <MenuAyraci />
          <KisiMenuOgeleri id={hesap} ad={k.userUsername || k.userName || 'müzisyen'} kapat={kapat} />
        </>
      )}
      <MenuAyraci />
      <MenuOgesi simge={<Copy size={14} />} onClick={() => { kapat(); void panoyaKopyala(hesap, 'Kullanıcı ID kopyalandı'); }}>Kullanıcı Kimliğini Kopyala</MenuOgesi>
      {!ben && (
        <MenuOgesi simge={<Copy size={14} />} onClick={() => { kapat(); void panoyaKopyala([uid, hesap].sort().join('_'), 'Sohbet kimliği kopyalandı'); }}>
          Sohbet Kimliğini Kopyala
        </MenuOgesi>
      )}
    </>
  );
}

export function KisiMenusu({ k, konum, kapat }: { k: Kisi; konum: MenuAcik; kapat(): void }) {
  const { arka } = useUygulama();
  const { uid, secili } = useAnaEkran();
  const hedef = k.accountId;
  const c = useToplulukBelgesi(arka, secili !== 'home' && hedef && hedef !== uid ? secili : null);
  const [alt, setAlt] = useState<UyeAltMenusu | null>(null);
  const ad = (c && hedef && c.nicknames[hedef]) || k.userName;
  const takma = useKisisel((x) => (hedef ? x.takmaAdlar[hedef] : undefined));
  if (alt && c && hedef) return <UyeAltMenusu c={c} hedef={hedef} ad={ad} alt={alt} kapat={kapat} />;
  const moderasyon = c && hedef && uyeIslemiVar(c, uid, hedef) && (
    <div data-kisi-moderasyon>
      <MenuAyraci />
      <MenuBasligi>{c.name || 'Topluluk'}</MenuBasligi>
      <UyeIslemOgeleri c={c} hedef={hedef} ad={ad} konum={konum} kapat={kapat} altMenuAc={setAlt} />
    </div>
  );
  return (
    <BaglamMenusu konum={konum} kapat={kapat} etiket={k.userName}>
      <MenuBasligi>@{takma || k.userUsername || k.userName}</MenuBasligi>
      <KisiOgeleri k={k} kapat={kapat} ara={moderasyon || undefined} />
    </BaglamMenusu>
  );
}

export const KAZANC_EN_COK = 7;

// What the voice room hands the menu: the peer's current playback settings and their setters.
export interface SesEsiAyarlari {
  kazanc: number;
  kazancAyarla(g: number): void;
  yerelSessiz: boolean;
  yerelSessizAyarla(s: boolean): void;
  ekranPaylasiyor?: boolean;
  yayinSessiz?: boolean;
  yayinSessizAyarla?(s: boolean): void;
}

// Right click on a person in a voice room.
export function SesEsiMenusu({ k, konum, kapat, ayar }: { k: Kisi & { userAvatar?: string }; konum: MenuAcik; kapat(): void; ayar: SesEsiAyarlari }) {
  const etiket = kazancEtiketi(ayar.kazanc);
  return (
    <BaglamMenusu konum={konum} kapat={kapat} etiket={k.userName}>
      <div className="flex items-center gap-2 px-2.5 py-1.5">
        <AvatarResmi src={k.userAvatar ?? ''} alt={k.userName} className="h-7 w-7 rounded-full" />
        <span className="min-w-0 flex-1 truncate font-semibold">{k.userName}</span>
      </div>
      <div className="px-2.5 pb-2 pt-1" data-kazanc>
        <div className="flex items-center justify-between text-xs">
          <span className="font-medium text-muted-foreground">Kullanıcı Sesi (Gain)</span>
          <span className="tabular-nums text-foreground">{etiket}</span>
        </div>
        <input type="range" min={0} max={KAZANC_EN_COK} step={0.05} value={ayar.kazanc} aria-label="Kullanıcı Sesi (Gain)" aria-valuetext={etiket}
          onChange={(e) => ayar.kazancAyarla(Number(e.target.value))}
          className="mt-1.5 w-full accent-[hsl(var(--primary))]" />
        <div className="relative h-3 text-[10px] text-muted-foreground">
          <span className="absolute left-0">Sessiz</span>
          <span className="absolute -translate-x-1/2" style={{ left: `${100 / KAZANC_EN_COK}%` }}>Normal</span>
          <span className="absolute right-0">x7</span>
        </div>
      </div>
      <MenuAyraci />
      {ayar.ekranPaylasiyor && ayar.yayinSessizAyarla && (
        <MenuOgesi simge={ayar.yayinSessiz ? <MonitorUp size={14} /> : <MonitorOff size={14} />}
          onClick={() => { ayar.yayinSessizAyarla?.(!ayar.yayinSessiz); kapat(); }}>
          {ayar.yayinSessiz ? 'Yayın Sesini Aç' : 'Yayın Sesini Sustur'}
        </MenuOgesi>
      )}
      <MenuOgesi simge={ayar.yerelSessiz ? <Volume2 size={14} /> : <VolumeX size={14} />}
        onClick={() => { ayar.yerelSessizAyarla(!ayar.yerelSessiz); kapat(); }}>
        {ayar.yerelSessiz ? 'Susturmayı Kaldır (Yalnızca Sen)' : 'Benim İçin Sustur'}
      </MenuOgesi>
      <KisiOgeleri k={k} kapat={kapat} />
    </BaglamMenusu>
  );
}
