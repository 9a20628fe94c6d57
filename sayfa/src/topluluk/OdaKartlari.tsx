// The home screen's room cards: friends' and open rooms, invitations and the feed's entries,
// with the live room states and stream announcements they show.
import { useEffect, useState, type ReactNode } from 'react';
import { Ear, Loader2, Megaphone } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import { AvatarResmi, cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { acikOdaCumlesi, akisIlanlari, arkadasOdaCumlesi, bulunmaEki, gecenSure, ilanYasi, kimler, odaAvatarlari, odaEtiketi, odaKisileri, type AcikOda, type AkisEki, type AkisIlani, type ArkadasOdasi, type OdaDurumu, type OdaKisisi } from './anaSayfa';
import type { Topluluk } from '../ana/anaDurumu';
import type { KisiselDavet } from './kisisel';
import { useBagliOda } from '../oda/sesOturumuDurumu';
import { toplulugaKatil } from '../ana/davetler';
import { useKatilmaSonucu, useKisiselDavetIslemleri } from './kancalar';

export function useOdaDurumlari(kanallar: readonly string[]): Record<string, OdaDurumu | undefined> {
  const { arka } = useUygulama();
  const [v, setV] = useState<Record<string, OdaDurumu | undefined>>({});
  const anahtar = kanallar.join(',');
  useEffect(() => {
    const kapat = anahtar.split(',').filter(Boolean).map((id) =>
      arka.db.ref(`rooms/${id}/voice_peers`).on(
        'value',
        (a) => setV((o) => ({ ...o, [id]: odaKisileri(a.val()) })),
        (e) => console.log('>>> [pano] acik oda okunamadi:', e),
      ),
    );
    return () => kapat.forEach((k) => k());
  }, [arka, anahtar]);
  return v;
}

export function useAkisIlanlari(): AkisIlani[] {
  const { arka } = useUygulama();
  const [l, setL] = useState<AkisIlani[]>([]);
  useEffect(
    () =>
      arka.db.ref('project_ads').orderByKey().limitToLast(15).on(
        'value',
        (a) => setL(akisIlanlari(a.val())),
        (e) => {
          console.log('>>> [pano] ilanlar okunamadi:', e);
          setL([]);
        },
      ),
    [arka],
  );
  return l;
}

export function KisiAvatarlari({ kisiler, arkadasIdleri }: { kisiler: readonly OdaKisisi[]; arkadasIdleri: ReadonlySet<string> }) {
  const { gosterilen, fazla } = odaAvatarlari(kisiler, arkadasIdleri);
  if (!gosterilen.length) return null;
  return (
    <div data-oda-avatarlari className="flex items-center -space-x-2">
      {gosterilen.map((k) => <AvatarResmi key={k.id} src={k.avatar} alt={k.ad} className="h-7 w-7 rounded-full border-2 border-card" />)}
      {fazla > 0 && <span className="flex h-7 w-7 items-center justify-center rounded-full border-2 border-card bg-foreground/15 text-[10px] font-bold">{`+${fazla}`}</span>}
    </div>
  );
}

export function MesgulDugme({ metin, is, title }: { metin: string; is: () => Promise<unknown>; title?: string }) {
  const [mesgul, setMesgul] = useState(false);
  return (
    <button type="button" title={title} disabled={mesgul} className={cn(kucukDugme, kucukDugmeBirincil)}
      onClick={async () => {
        setMesgul(true);
        try {
          await is();
        } finally {
          setMesgul(false);
        }
      }}>
      {mesgul && <Loader2 size={12} className="animate-spin" />}{metin}
    </button>
  );
}

export const TurSatiri = ({ children, vurgulu }: { children: ReactNode; vurgulu?: boolean }) => (
  <div className={cn('text-[11px] font-semibold uppercase tracking-wide', vurgulu ? 'text-primary' : 'text-muted-foreground')}>{children}</div>
);

export function OdaKarti({ o, simdi, vitrin, kisiler, arkadasIdleri }: { o: ArkadasOdasi; simdi: number; vitrin?: boolean; kisiler?: readonly OdaKisisi[]; arkadasIdleri: ReadonlySet<string> }) {
  const katilim = useSesKatilimi();
  const bagli = useBagliOda();
  const a = useAnaEkran();
  const yer = o.kanalAdi ? bulunmaEki(o.kanalAdi) : null;
  const katilabilir = o.erisim === 'katilabilir';
  const resim = a.topluluklar.find((c) => c.id === o.toplulukId)?.avatar;
  return (
    <div data-arkadas-odasi={o.anahtar} className="flex items-center gap-3">
      {vitrin ? <AvatarResmi src={resim} alt={o.toplulukAdi ?? ''} className="h-11 w-11 rounded-lg" />
        : !katilabilir && <AvatarResmi src={o.arkadaslar[0]?.avatar} alt={o.arkadaslar[0]?.name} className="h-9 w-9 rounded-full" />}
      <div className="min-w-0 flex-1">
        {vitrin ? (
          <div className="mb-0.5 flex items-center gap-1.5 text-xs text-primary"><span className="h-2 w-2 animate-pulse rounded-full bg-emerald-400" />{o.sonKanal ? 'Son kanalın canlı' : 'Şu an çalınıyor'}</div>
        ) : <TurSatiri>Çalıyor</TurSatiri>}
        {katilabilir || vitrin ? (
          <div className="text-sm font-semibold">{arkadasOdaCumlesi(o.arkadaslar.map((f) => f.name), katilabilir ? o.kanalAdi : null)}</div>
        ) : (
          <div className="text-sm"><b>{kimler(o.arkadaslar.map((f) => f.name))}</b>{o.erisim === 'gizli-kanal' ? ' bir ses kanalında' : ' başka bir toplulukta'}</div>
        )}
        <div className="truncate text-xs text-muted-foreground">
          {[katilabilir ? (!yer ? o.kanalAdi : null) : vitrin ? odaEtiketi(o) : null, o.toplulukAdi, o.baslangic > 0 ? gecenSure(o.baslangic, simdi) : null].filter(Boolean).join(' · ')}
        </div>
        {vitrin && kisiler && <div className="mt-2"><KisiAvatarlari kisiler={kisiler} arkadasIdleri={arkadasIdleri} /></div>}
      </div>
      {katilabilir && o.kanalId && o.toplulukId && (
        <MesgulDugme metin={bagli === o.kanalId ? 'Odaya Dön' : 'Katıl'} is={() => katilim.katil(o.kanalId!, o.kanalAdi ?? '', o.toplulukId!)} />
      )}
    </div>
  );
}

export function AcikOdaKarti({ o, simdi, vitrin }: { o: AcikOda; simdi: number; vitrin?: boolean }) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const katilim = useSesKatilimi();
  const sonuc = useKatilmaSonucu();
  const yer = bulunmaEki(o.toplulukAdi);
  const gir = async () => {
    if (!sonuc(await toplulugaKatil(arka, a.uid, o.toplulukId))) return;
    await katilim.katil(o.kanalId, o.kanalAdi, o.toplulukId, { uyeOlmadan: true });
  };
  return (
    <div data-acik-oda={o.kanalId} className="flex items-center gap-3">
      <div className="min-w-0 flex-1">
        {vitrin ? (
          <div className="mb-0.5 flex items-center gap-1.5 text-xs text-primary"><span className="h-2 w-2 animate-pulse rounded-full bg-emerald-400" />Şu an çalınıyor</div>
        ) : <TurSatiri>Çalıyor · Herkese Açık</TurSatiri>}
        {vitrin ? (
          <div className="text-sm font-semibold">{acikOdaCumlesi(o.toplulukAdi, o.kisiSayisi)}</div>
        ) : (
          <div className="text-sm">{yer ? <><b>{yer}</b>{` ${o.kisiSayisi} kişi`}</> : <b>{acikOdaCumlesi(o.toplulukAdi, o.kisiSayisi)}</b>}</div>
        )}
        <div className="truncate text-xs text-muted-foreground">
          {[!yer ? o.toplulukAdi : null, o.kanalAdi, 'Herkese açık topluluk', o.baslangic > 0 ? gecenSure(o.baslangic, simdi) : null].filter(Boolean).join(' · ')}
        </div>
        {vitrin && o.kisiler && <div className="mt-2"><KisiAvatarlari kisiler={o.kisiler} arkadasIdleri={new Set()} /></div>}
      </div>
      <MesgulDugme metin="Odaya Gir" title="Topluluğa katılır ve odaya girer" is={gir} />
    </div>
  );
}

export function DavetKarti({ d, vitrin }: { d: KisiselDavet; vitrin?: boolean }) {
  const islem = useKisiselDavetIslemleri();
  const [mesgul, setMesgul] = useState(false);
  const is = (f: () => Promise<void>) => async () => {
    setMesgul(true);
    try {
      await f();
    } finally {
      setMesgul(false);
    }
  };
  const ad = d.communityName || 'Topluluk';
  return (
    <div data-davet-karti={d.id} className="flex items-center gap-3">
      {vitrin && <AvatarResmi src={d.inviterAvatar} alt={d.inviterName} className="h-11 w-11 rounded-full" />}
      <div className="min-w-0 flex-1">
        <TurSatiri vurgulu={vitrin}>Davet</TurSatiri>
        <div className="text-sm font-semibold">{d.inviterName ? `${d.inviterName} seni ${ad} topluluğuna davet etti` : `${ad} topluluğuna davet edildin`}</div>
      </div>
      <button type="button" disabled={mesgul} className={cn(kucukDugme, kucukDugmeBirincil)} onClick={is(() => islem.kabulEt(d))}>
        {mesgul && <Loader2 size={12} className="animate-spin" />}Katıl
      </button>
      <button type="button" disabled={mesgul} aria-label={`${ad} davetini reddet`} title={`${ad} davetini reddet`} className={kucukDugme} onClick={is(() => islem.reddet(d))}>Reddet</button>
    </div>
  );
}

export function AkisEkiSatiri({ e, simdi }: { e: AkisEki<Topluluk>; simdi: number }) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const sonuc = useKatilmaSonucu();
  if (e.tur === 'ilan')
    return (
      <div data-akis-ilani={e.ilan.id} className={cn('flex items-center gap-3 rounded-lg', e.eslesir && 'bg-primary/10 p-2')}>
        <Megaphone size={16} className="shrink-0 text-muted-foreground" />
        <div className="min-w-0 flex-1">
          <TurSatiri vurgulu={e.eslesir}>{e.eslesir ? 'İlan · senin çalgını arıyor' : 'İlan'}</TurSatiri>
          <div className="truncate text-sm font-semibold">{e.ilan.title}</div>
          <div className="truncate text-xs text-muted-foreground">{[e.ilan.creator, e.ilan.createdAt > 0 ? ilanYasi(e.ilan.createdAt, simdi) : null].filter(Boolean).join(' · ')}</div>
        </div>
        <button type="button" className={kucukDugme} onClick={() => a.gorunumAc('projects')}>Bak</button>
      </div>
    );
  if (e.tur === 'topluluk')
    return (
      <div data-akis-toplulugu={e.topluluk.id} className="flex items-center gap-3">
        <AvatarResmi src={e.topluluk.avatar} alt={e.topluluk.name} className="h-9 w-9 rounded-lg" />
        <div className="min-w-0 flex-1">
          <TurSatiri>Açık Topluluk</TurSatiri>
          <div className="truncate text-sm font-semibold">{e.topluluk.name}</div>
          <div className="text-xs text-muted-foreground">{`${e.topluluk.memberCount.toLocaleString('tr-TR')} üye`}</div>
        </div>
        <MesgulDugme metin="Katıl" is={async () => sonuc(await toplulugaKatil(arka, a.uid, e.topluluk.id))} />
      </div>
    );
  return (
    <div data-akis-kulak className="flex items-center gap-3">
      <Ear size={16} className="shrink-0 text-muted-foreground" />
      <div className="min-w-0 flex-1">
        <TurSatiri>Müzik Kulağı</TurSatiri>
        <div className="text-sm"><b>Sesini Dinlet</b>: kısa bir kaydı Müzik Kulağı ölçüp yorumlar</div>
        <div className="text-xs text-muted-foreground">1 dakika sürer</div>
      </div>
      <button type="button" className={kucukDugme} onClick={() => a.gorunumAc('kulak')}>Dene</button>
    </div>
  );
}
