// The home screen's friend pieces: avatars with a status ring, adding a friend, requests, the
// pending tab and a friend's row.
import { useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { MessageSquare, UserMinus, Volume2 } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { type Arkadas } from '../ana/arkadaslar';
import { AvatarResmi, cn, confirmDialog, kucukDugme, kucukDugmeBirincil, kucukEtiket } from '../ortak/kit';
import { presenceColor } from '../ortak/model/durum';
import { arkadasEkle, arkadasiCikar, istegiGeriCek, istegiKabulEt, istegiReddet, useIstekler, type ArkadaslikIstegi, type Sonuc } from './arkadaslik';
import { kullaniciAdiGirdisi } from './anaSayfa';
import { useKisiselDavetIslemleri, useKisiselDavetler } from './kancalar';
import { kisiKartiAc } from '../ana/kisiKarti';
import { vitrinEnstrumanlari } from '../ortak/model/katalog';

export function sonucGoster(s: Sonuc) {
  ({ basari: toast.success, uyari: toast.warning, bilgi: toast.info, hata: toast.error })[s.tur](s.metin);
}

export function HalkaliAvatar({ a, boyut = 'h-10 w-10' }: { a: Pick<Arkadas, 'avatar' | 'name' | 'status'>; boyut?: string }) {
  return (
    <span className={cn('relative shrink-0 rounded-full p-[2px]', boyut)} style={{ background: presenceColor(a.status) }}>
      <AvatarResmi src={a.avatar} alt={a.name} className="h-full w-full rounded-full border-2 border-card" />
    </span>
  );
}

// The add-friend input with its send button (the own card's popover and the no-friends box).
export function ArkadasEkleKutusu({ dugme, bitti, kapat, arkadaslar }: { dugme: string; bitti: string; kapat?: () => void; arkadaslar: readonly Arkadas[] }) {
  const { arka } = useUygulama();
  const { uid, profil } = useAnaEkran();
  const { gelen, giden } = useIstekler();
  const [ad, setAd] = useState('');
  const [durum, setDurum] = useState<'bos' | 'gonderiyor' | 'gitti'>('bos');
  const gonder = async () => {
    if (!ad.trim() || durum === 'gonderiyor') return;
    setDurum('gonderiyor');
    const s = await arkadasEkle(arka, { uid, profil: profil as unknown as Record<string, unknown> }, ad, { arkadaslar: arkadaslar.map((a) => a.id), gelen, giden });
    sonucGoster(s);
    if (s.tur !== 'basari') return setDurum('bos');
    setDurum('gitti');
    setAd('');
    setTimeout(() => {
      setDurum('bos');
      kapat?.();
    }, kapat ? 2000 : 2500);
  };
  return (
    <form className="flex gap-2" onSubmit={(e) => { e.preventDefault(); void gonder(); }}>
      <input value={ad} onChange={(e) => setAd(kullaniciAdiGirdisi(e.target.value))} placeholder="kullaniciadi" aria-label="Kullanıcı adı"
        className="min-w-0 flex-1 rounded-md border border-border bg-background/60 px-2.5 py-1.5 text-sm outline-none focus:border-primary" />
      <button type="submit" disabled={durum === 'gonderiyor' || !ad.trim()} className={cn(kucukDugme, kucukDugmeBirincil)}>
        {durum === 'gonderiyor' ? 'Gönderiliyor…' : durum === 'gitti' ? bitti : dugme}
      </button>
    </form>
  );
}

export function IstekSatiri({ i, yon }: { i: ArkadaslikIstegi; yon: 'gelen' | 'giden' }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const [mesgul, setMesgul] = useState(false);
  const is = (f: () => Promise<Sonuc>) => async () => {
    setMesgul(true);
    sonucGoster(await f());
    setMesgul(false);
  };
  const ad = yon === 'gelen' ? i.senderName || 'Biri' : i.receiverName || i.receiverUsername || 'Müzisyen';
  const kullanici = yon === 'gelen' ? i.senderUsername : i.receiverUsername;
  return (
    <div data-istek={i.id} className="flex items-center gap-3 rounded-lg bg-foreground/5 p-2.5">
      <AvatarResmi src={yon === 'gelen' ? i.senderAvatar : ''} alt={ad} className="h-9 w-9 rounded-full" />
      <div className="min-w-0 flex-1">
        <div className="truncate text-sm font-semibold">{ad}</div>
        <div className="truncate text-xs text-muted-foreground">{yon === 'giden' ? 'Yanıt bekleniyor' : kullanici ? `@${kullanici}` : 'Arkadaşlık isteği'}</div>
      </div>
      {yon === 'gelen' ? (
        <>
          <button type="button" disabled={mesgul} className={cn(kucukDugme, kucukDugmeBirincil)} onClick={is(() => istegiKabulEt(arka, uid, i))}>Kabul Et</button>
          <button type="button" disabled={mesgul} aria-label={`${ad} isteğini reddet`} title={`${ad} isteğini reddet`} className={kucukDugme} onClick={is(() => istegiReddet(arka, i.id))}>Reddet</button>
        </>
      ) : (
        <button type="button" disabled={mesgul} className={kucukDugme} onClick={is(() => istegiGeriCek(arka, i.id))}>İptal Et</button>
      )}
    </div>
  );
}

export function Bolum({ baslik, children }: { baslik: ReactNode; children: ReactNode }) {
  return (
    <section className="space-y-2">
      <h3 className={kucukEtiket}>{baslik}</h3>
      {children}
    </section>
  );
}

export function BekleyenSekmesi() {
  const { gelen, giden } = useIstekler();
  const davetler = useKisiselDavetler();
  const davetIslem = useKisiselDavetIslemleri();
  if (!gelen.length && !giden.length && !davetler.length)
    return (
      <div data-bekleyen-yok className="rounded-xl border border-border/60 bg-card/60 p-8 text-center">
        <h3 className="text-base font-semibold">Bekleyen İstek Yok</h3>
        <p className="mt-1 text-sm text-muted-foreground">Sana gelen ve senin gönderdiğin arkadaşlık istekleri ile topluluk davetleri burada görünür.</p>
      </div>
    );
  return (
    <div className="space-y-5">
      {gelen.length > 0 && <Bolum baslik={`Gelen İstekler (${gelen.length})`}>{gelen.map((i) => <IstekSatiri key={i.id} i={i} yon="gelen" />)}</Bolum>}
      {giden.length > 0 && <Bolum baslik={`Giden İstekler (${giden.length})`}>{giden.map((i) => <IstekSatiri key={i.id} i={i} yon="giden" />)}</Bolum>}
      {davetler.length > 0 && (
        <Bolum baslik={`Topluluk Davetleri (${davetler.length})`}>
          {davetler.map((d) => (
            <div key={d.id} data-davet-satiri={d.id} className="flex items-center gap-3 rounded-lg bg-foreground/5 p-2.5">
              <div className="min-w-0 flex-1">
                <div className="truncate text-sm font-semibold">{d.communityName || 'Topluluk'}</div>
                <div className="truncate text-xs text-muted-foreground">{`${d.inviterName || 'Biri'} sizi davet etti`}</div>
              </div>
              <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void davetIslem.kabulEt(d)}>Katıl</button>
              <button type="button" className={kucukDugme} onClick={() => void davetIslem.reddet(d)}>Reddet</button>
            </div>
          ))}
        </Bolum>
      )}
    </div>
  );
}

export function ArkadasSatiri({ a, oda, sesDaveti }: { a: Arkadas; oda?: string; sesDaveti?: (a: Arkadas) => void }) {
  const { arka } = useUygulama();
  const { uid, sohbetAc } = useAnaEkran();
  const cevrimdisi = a.status === 'offline';
  const cikar = async () => {
    const evet = await confirmDialog({
      baslik: 'Arkadaşı Çıkar',
      metin: `${a.name} adlı müzisyeni arkadaş listenden çıkarmak istediğine emin misin?`,
      onayMetni: 'Çıkar',
      tehlikeli: true,
    });
    if (evet) sonucGoster(await arkadasiCikar(arka, uid, a.id));
  };
  const satir = oda ?? a.activity.metin;
  return (
    <div data-arkadas={a.id} className="group flex cursor-pointer items-center gap-3 rounded-lg px-2 py-1.5 hover:bg-foreground/5"
      onClick={(e) => { if (!(e.target as HTMLElement).closest('button')) kisiKartiAc(a.id); }}>
      <HalkaliAvatar a={a} boyut="h-9 w-9" />
      <div className="min-w-0 flex-1">
        <div className={cn('truncate text-sm font-semibold', cevrimdisi && 'text-muted-foreground')}>{a.name}</div>
        <div className="truncate text-xs text-muted-foreground">
          {[vitrinEnstrumanlari(a.vitrin, a.instrument)[0], a.username && `@${a.username}`, !(cevrimdisi && a.username) && satir].filter(Boolean).join(' · ')}
        </div>
      </div>
      <div className="flex gap-1 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100">
        <button type="button" title="Mesaj Gönder" aria-label="Mesaj Gönder" className={kucukDugme} onClick={() => sohbetAc(a.id)}><MessageSquare size={13} /></button>
        {sesDaveti && (
          <button type="button" title="Sese Davet Et" aria-label="Sese Davet Et" className={kucukDugme} onClick={() => sesDaveti(a)}><Volume2 size={13} /></button>
        )}
        <button type="button" title="Arkadaşı Çıkar" aria-label="Arkadaşı Çıkar" className={kucukDugme} onClick={() => void cikar()}><UserMinus size={13} /></button>
      </div>
    </div>
  );
}

// People and first join time of the given voice rooms, live.
