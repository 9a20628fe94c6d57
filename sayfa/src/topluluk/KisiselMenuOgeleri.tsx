// Menu items over the personal store, shared by the channel, community, person and
// conversation menus: quick access, timed mutes and the notification choice.
import { useState } from 'react';
import { BellOff, Bell, Check, ChevronDown, ChevronRight, Star } from 'lucide-react';
import { MenuOgesi } from '../ana/BaglamMenusu';
import { kisiselGuncelle, useKisisel } from './kisiselDepo';
import {
  SECIM_ADLARI,
  SURELER,
  hizliErisimDegistir,
  hizliErisimde,
  kalanSure,
  secimAyarla,
  susturmaAyarla,
  susturulmus,
  type HizliErisimOgesi,
  type Secim,
  type SusturmaAlani,
} from './kisiselTercihler';

function AltMenu({ baslik, simge, sag, children }: { baslik: string; simge: React.ReactNode; sag?: string; children: React.ReactNode }) {
  const [acik, setAcik] = useState(false);
  return (
    <>
      <MenuOgesi simge={simge} sag={<span className="flex items-center gap-1">{sag}{acik ? <ChevronDown size={13} /> : <ChevronRight size={13} />}</span>}
        onClick={() => setAcik(!acik)}>{baslik}</MenuOgesi>
      {acik && <div className="ml-3 border-l border-border pl-1">{children}</div>}
    </>
  );
}

export function HizliErisimMenuOgesi({ oge, kapat }: { oge: HizliErisimOgesi; kapat(): void }) {
  const var_ = useKisisel((k) => hizliErisimde(k, oge.tur, oge.id));
  return (
    <MenuOgesi simge={<Star size={14} />} onClick={() => { kisiselGuncelle((k) => hizliErisimDegistir(k, oge)); kapat(); }}>
      {var_ ? 'Hızlı Erişimden Kaldır' : 'Hızlı Erişime Ekle'}
    </MenuOgesi>
  );
}

// "Kanalı Sustur" and the like: the five durations, or lifting it with the time left.
export function SusturmaMenuOgesi({ alan, id, baslik, kapat }: { alan: SusturmaAlani; id: string; baslik: string; kapat(): void }) {
  const deger = useKisisel((k) => (susturulmus(k[alan], id, Date.now()) ? k[alan][id] : null));
  if (deger !== null)
    return (
      <MenuOgesi simge={<Bell size={14} />} sag={kalanSure(deger, Date.now())}
        onClick={() => { kisiselGuncelle((k) => susturmaAyarla(k, alan, id, false, Date.now())); kapat(); }}>
        Susturmayı Kaldır
      </MenuOgesi>
    );
  return (
    <AltMenu baslik={baslik} simge={<BellOff size={14} />}>
      {SURELER.map((s) => (
        <MenuOgesi key={s.ad} onClick={() => { kisiselGuncelle((k) => susturmaAyarla(k, alan, id, s.dk, Date.now())); kapat(); }}>{s.ad}</MenuOgesi>
      ))}
    </AltMenu>
  );
}

// "Bildirim Ayarları": a channel may follow its community ("Topluluk Ayarı").
export function BildirimSecimiMenuOgesi({ id, kanal, kapat }: { id: string; kanal: boolean; kapat(): void }) {
  const kendi = useKisisel((k) => k.bildirimSecimi[id] ?? null);
  const sec = (s: Secim | null) => {
    kisiselGuncelle((k) => secimAyarla(k, id, s));
    kapat();
  };
  const isaret = (v: boolean) => (v ? <Check size={13} /> : undefined);
  const etkin = kendi ?? (kanal ? null : 'etiket');
  return (
    <AltMenu baslik="Bildirim Ayarları" simge={<Bell size={14} />}>
      {kanal && <MenuOgesi sag={isaret(kendi === null)} onClick={() => sec(null)}>Topluluk Ayarı</MenuOgesi>}
      {SECIM_ADLARI.map((s) => (
        <MenuOgesi key={s.secim} sag={isaret(etkin === s.secim)} onClick={() => sec(s.secim)}>{s.ad}</MenuOgesi>
      ))}
    </AltMenu>
  );
}
