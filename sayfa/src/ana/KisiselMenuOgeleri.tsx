// Menu items over the personal store, shared by the channel, community, person and
// conversation menus: quick access, timed mutes and the notification choice.
import { useState } from 'react';
import { BellOff, Bell, Check, ChevronDown, ChevronRight, EyeOff, Star, StickyNote, Tag } from 'lucide-react';
import { askText } from '../ortak/kit/onay';
import { MenuOgesi } from './BaglamMenusu';
import { kisiselGuncelle, useKisisel } from './kisiselDepo';
import {
  SECIM_ADLARI,
  SINIR,
  SURELER,
  hizliErisimDegistir,
  hizliErisimde,
  kalanSure,
  metinAyarla,
  secimAyarla,
  susturmaAyarla,
  susturulmus,
  yoksayDegistir,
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

// The person menu's private items: quick access, note, nickname, mute and ignore.
export function KisiMenuOgeleri({ id, ad, kapat }: { id: string; ad: string; kapat(): void }) {
  const not = useKisisel((k) => k.notlar[id] ?? '');
  const takma = useKisisel((k) => k.takmaAdlar[id] ?? '');
  const yoksayildi = useKisisel((k) => k.yoksayilan.includes(id));
  const metinSor = async (alan: 'notlar' | 'takmaAdlar') => {
    kapat();
    const not_ = alan === 'notlar';
    const t = await askText({
      baslik: not_ ? (not ? 'Notu Düzenle' : 'Not Ekle') : 'Takma Ad',
      metin: not_ ? `@${ad} hakkında kendine not. Yalnızca sen görürsün; profil kartının altında durur.` : `@${ad} sende bu adla görünsün. Yalnızca sen görürsün; boş bırakırsan kalkar.`,
      ilk: not_ ? not : takma,
      ipucu: not_ ? 'Örn. Gitarist, hafta sonları müsait' : 'Takma ad',
      onayMetni: 'Kaydet',
    });
    if (t === null) return;
    kisiselGuncelle((k) => ({ ...k, [alan]: metinAyarla(k[alan], id, t, not_ ? SINIR.not : SINIR.takmaAd) }));
  };
  return (
    <>
      <HizliErisimMenuOgesi oge={{ tur: 'kisi', id }} kapat={kapat} />
      <MenuOgesi simge={<StickyNote size={14} />} onClick={() => void metinSor('notlar')}>{not ? 'Notu Düzenle' : 'Not Ekle'}</MenuOgesi>
      <MenuOgesi simge={<Tag size={14} />} sag={takma ? <span className="max-w-[90px] truncate">{takma}</span> : undefined} onClick={() => void metinSor('takmaAdlar')}>
        {takma ? 'Takma Adı Değiştir' : 'Takma Ad Ver'}
      </MenuOgesi>
      <SusturmaMenuOgesi alan="susturulanKisiler" id={id} baslik="Bildirimlerini Sustur" kapat={kapat} />
      <MenuOgesi simge={<EyeOff size={14} />} onClick={() => { kisiselGuncelle((k) => yoksayDegistir(k, id)); kapat(); }}>
        {yoksayildi ? 'Yok Saymayı Bırak' : 'Yok Say'}
      </MenuOgesi>
    </>
  );
}
