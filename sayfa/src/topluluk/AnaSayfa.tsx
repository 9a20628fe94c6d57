// The home screen ("Ana Sayfa"): friends online and where they play, the spotlight and the
// "Olanlar" feed, the own card with adding a friend, the friend list, pending requests and
// invitations, the user's communities and discover.
import { Suspense, lazy, useEffect, useMemo, useState, type ReactNode } from 'react';
import { Compass, MessageSquare, Mic, Search, UserPlus, Users, Video } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { useArkadasListesi, type Arkadas } from '../ana/arkadaslar';
import { YenidenBaglanOgesi, YenidenBaglanSeridi } from '../cagri/YenidenBaglanKarti';
import { AvatarResmi, cn, kucukDugme, kucukDugmeBirincil, kucukEtiket } from '../ortak/kit';
import { useIstekler } from './arkadaslik';
import { acikOdaAdaylari, acikOdaAranir, acikOdalar, akisAltligi, akisEkleri, arkadasAra, arkadasOdalari, odaEtiketi, olanlar, vitrinSec } from './anaSayfa';
import { useBagliOda } from '../oda/sesOturumuDurumu';
import { KendiDurumMenusu, useKendiDurumu } from './KendiDurumu';
import { kanalaDavetEt } from '../ana/ArkadasDaveti';
import { metinleKatil, toplulugaKatil } from '../ana/davetler';
import { useKatilmaSonucu, useKisiselDavetler } from './kancalar';
import type { PanoSekmesi } from '../ana/baglam';
import { ANA_ALANLARI } from '../ana/alanKaydi';
import { GORUSME_AC_OLAYI } from '../cagri/GorusmeIzleyicisi';
import { SehirKesfiKarti, YakindakiTanitim } from './SehirKesfi';
import { arkadasiDavetEt, useArkadaslar, useBen } from '../ana/ArkadasDaveti';
import { kisiKartiAc } from '../ana/kisiKarti';

import { HalkaliAvatar, ArkadasEkleKutusu, IstekSatiri, Bolum, BekleyenSekmesi, ArkadasSatiri } from './ArkadasSatirlari';
import { useOdaDurumlari, useAkisIlanlari, OdaKarti, AcikOdaKarti, DavetKarti, AkisEkiSatiri } from './OdaKartlari';
import { yerelOku } from '../ortak/depo';

const SON_KANAL = 'quvana_last_voice_channel';
const FikirKaydi = lazy(() => import('./FikirKaydi').then((m) => ({ default: m.FikirKaydi })));


function useSaat(): number {
  const [simdi, setSimdi] = useState(() => Date.now());
  useEffect(() => {
    const t = setInterval(() => setSimdi(Date.now()), 60_000);
    return () => clearInterval(t);
  }, []);
  return simdi;
}

function sonKanalId(): string | null {
  try {
    const v = JSON.parse(yerelOku(SON_KANAL) ?? 'null') as { channelId?: unknown } | null;
    return typeof v?.channelId === 'string' ? v.channelId : null;
  } catch {
    return null;
  }
}

export type TelefonBolumu = 'liste' | 'akis';

function ArkadaslarSekmesi({ simdi, arkadaslar, yuklendi, telefon }: { simdi: number; arkadaslar: Arkadas[]; yuklendi: boolean; telefon?: TelefonBolumu }) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const { gelen, giden } = useIstekler();
  const davetler = useKisiselDavetler();
  const kendi = useKendiDurumu();
  const bagliOda = useBagliOda();
  const benYazar = useBen();
  const [arama, setArama] = useState('');
  const [ekleAcik, setEkleAcik] = useState(false);
  const odalar = useMemo(() => arkadasOdalari(arkadaslar, a.topluluklar, sonKanalId(), a.uid), [arkadaslar, a.topluluklar, a.uid]);
  const kesfedilebilir = useMemo(
    () => a.hepsi.filter((c) => c.discoverStatus === 'approved' && !a.topluluklar.some((x) => x.id === c.id)),
    [a.hepsi, a.topluluklar],
  );
  const ilkOda = odalar.find((o) => o.erisim === 'katilabilir');
  const aranir = yuklendi && acikOdaAranir(arkadaslar.length, !!ilkOda, gelen.length + davetler.length > 0);
  const adaylar = useMemo(() => (aranir ? acikOdaAdaylari(kesfedilebilir) : []), [aranir, kesfedilebilir]);
  const durumlar = useOdaDurumlari([...adaylar.map((k) => k.kanalId), ...(ilkOda?.kanalId ? [ilkOda.kanalId] : [])]);
  const ilanlar = useAkisIlanlari();
  const girdiler = { odalar, istekler: gelen, davetler, acikOdalar: acikOdalar(adaylar, durumlar), toplulukSayisi: a.topluluklar.length, arkadasSayisi: arkadaslar.length };
  const vitrin = vitrinSec(girdiler);
  const akis = olanlar(girdiler, vitrin);
  const gosterilenTopluluklar = new Set([
    ...(vitrin.tur === 'acik-oda' ? [vitrin.oda.toplulukId] : []),
    ...akis.ogeler.flatMap((o) => (o.tur === 'acik-oda' ? [o.oda.toplulukId] : [])),
  ]);
  const ekler = akisEkleri({
    ilanlar, enstruman: a.profil?.instrument, arkadasVar: arkadaslar.length > 0, kesfedilebilir, gosterilenTopluluklar, kulak: !!ANA_ALANLARI.kulak,
  });
  const arkadasIdleri = useMemo(() => new Set(arkadaslar.map((f) => f.id)), [arkadaslar]);
  const odaEtiketleri = new Map(odalar.flatMap((o) => o.arkadaslar.map((f) => [f.id, odaEtiketi(o)] as const)));
  // a friend is invited into the voice channel this page sits in
  const bagliKanal = bagliOda ? a.topluluklar.flatMap((c) => c.channels.filter((k) => k.id === bagliOda && k.type === 'voice').map((k) => ({ c, k })))[0] : undefined;
  const sesDaveti = bagliKanal ? (f: Arkadas) => void kanalaDavetEt(arka, benYazar, bagliKanal.c, bagliKanal.k, { id: f.id, ad: f.name }) : undefined;
  const satir = (f: Arkadas) => <ArkadasSatiri key={f.id} a={f} oda={odaEtiketleri.get(f.id)} sesDaveti={f.status === 'offline' ? undefined : sesDaveti} />;
  const cevrimici = arkadaslar.filter((f) => f.status !== 'offline');
  const bulunan = arkadasAra(arkadaslar, arama);
  const ad = a.profil?.fullName || a.profil?.username || 'Müzisyen';
  const ben = { avatar: a.profil?.avatar ?? '', name: ad, status: kendi.gorunen };
  const akisOgeleri = akis.ogeler.length + ekler.length;

  const serit = cevrimici.length > 0 && (
    <div data-cevrimici-serit className="flex gap-3 overflow-x-auto pb-1">
      {cevrimici.map((f) => (
        <div key={f.id} data-cevrimici={f.id} className="flex w-[88px] shrink-0 cursor-pointer flex-col items-center gap-1 text-center" onClick={() => kisiKartiAc(f.id)}>
          <HalkaliAvatar a={f} boyut="h-14 w-14" />
          <span className="w-full truncate text-xs font-semibold">{f.name.split(/\s+/)[0]}</span>
          <span className="w-full truncate text-[11px] text-muted-foreground">{odaEtiketleri.get(f.id) ?? f.activity.metin}</span>
        </div>
      ))}
    </div>
  );

  const vitrinKarti = (
    <section data-vitrin={vitrin.tur} className="rounded-xl border border-border/60 bg-card/70 p-4">
      <div className={cn(kucukEtiket, 'mb-2')}>Şimdi</div>
      {vitrin.tur === 'arkadas-oda' && (
        <OdaKarti o={vitrin.oda} simdi={simdi} vitrin kisiler={vitrin.oda.kanalId ? durumlar[vitrin.oda.kanalId]?.kisiler : undefined} arkadasIdleri={arkadasIdleri} />
      )}
      {vitrin.tur === 'istek' && (() => {
        const i = gelen.find((x) => x.id === vitrin.id)!;
        return (
          <>
            <div className="mb-1 text-xs text-primary">Seni bekliyor</div>
            <div className="mb-2 text-sm font-semibold">{`${i.senderName || 'Biri'} sana arkadaşlık isteği gönderdi`}</div>
            <IstekSatiri i={i} yon="gelen" />
          </>
        );
      })()}
      {vitrin.tur === 'davet' && (() => {
        const d = davetler.find((x) => x.id === vitrin.id);
        return d ? <DavetKarti d={d} vitrin /> : null;
      })()}
      {vitrin.tur === 'acik-oda' && <AcikOdaKarti o={vitrin.oda} simdi={simdi} vitrin />}
      {vitrin.tur === 'arkadas-ekle' && (
        <>
          <div className="text-xs text-muted-foreground">Başlamak için</div>
          <div className="text-sm font-semibold">Arkadaşlarını ekle, çaldıklarında burada gör</div>
          <div className="mb-2 text-xs text-muted-foreground">Kullanıcı adını bildiğin birine istek gönder</div>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => setEkleAcik(true)}>Arkadaş Ekle</button>
        </>
      )}
      {vitrin.tur === 'topluluga-katil' && (
        <>
          <div className="text-xs text-muted-foreground">{a.topluluklar.length ? 'Şu an kimse çalmıyor' : 'Başlamak için'}</div>
          <div className="text-sm font-semibold">{a.topluluklar.length ? 'Yeni bir topluluk bul, odalarında birlikte çal' : 'Bir topluluğa katıl, odalarında birlikte çal'}</div>
          <div className="mb-2 text-xs text-muted-foreground">Keşfet'te herkese açık topluluklar ve ses odaları</div>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => a.panoAc('discover')}>Bir Topluluğa Katıl</button>
        </>
      )}
    </section>
  );

  const ekleKutusu = (
    <div data-arkadas-yok className="space-y-2 p-2">
      <div className="text-sm font-semibold">Henüz arkadaşın yok</div>
      <p className="text-xs text-muted-foreground">Kullanıcı adını bildiğin birini ekle. Tanıdığın yoksa şehrindeki müzisyenlere bak.</p>
      <ArkadasEkleKutusu dugme="Ekle" bitti="Gönderildi" arkadaslar={arkadaslar} />
      <YakindakiTanitim />
    </div>
  );

  const kendiKarti = (
    <section data-kendi-karti className="h-fit rounded-xl border border-border/60 bg-card/70 p-4">
      <div className="flex items-center gap-3">
        <HalkaliAvatar a={ben} boyut="h-12 w-12" />
        <div className="min-w-0">
          <div className="truncate text-sm font-semibold">{ad}</div>
          <KendiDurumMenusu gorunum="kart" />
          <div className="truncate text-xs text-muted-foreground">{a.profil?.username ? `@${a.profil.username}` : ''}</div>
        </div>
      </div>
      <div className="mt-3 flex gap-2">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} aria-expanded={ekleAcik} onClick={() => setEkleAcik((x) => !x)}><UserPlus size={13} />Arkadaş ekle</button>
        <button type="button" className={kucukDugme} onClick={() => a.ayarlarAc()}>Profil Ayarları</button>
      </div>
      {ekleAcik && (
        <div data-arkadas-ekle className="mt-3 w-[288px] max-w-full space-y-2 rounded-lg border border-border bg-background/80 p-3">
          <div className="text-sm font-semibold">Arkadaş ekle</div>
          <div className="text-xs text-muted-foreground">Kullanıcı adıyla istek gönder</div>
          <ArkadasEkleKutusu dugme="İstek gönder" bitti="İstek gönderildi" kapat={() => setEkleAcik(false)} arkadaslar={arkadaslar} />
        </div>
      )}
    </section>
  );

  const liste = (
    <section data-arkadas-listesi className="rounded-xl border border-border/60 bg-card/70 p-3">
      {yuklendi && arkadaslar.length === 0 ? (
        ekleKutusu
      ) : (
        <>
          <label className="mb-2 flex items-center gap-2 rounded-md border border-border bg-background/60 px-2">
            <Search size={14} className="text-muted-foreground" />
            <input value={arama} onChange={(e) => setArama(e.target.value)} placeholder="Arkadaşlarda ara..." className="min-w-0 flex-1 bg-transparent py-1.5 text-sm outline-none" />
          </label>
          {arama.trim() && bulunan.length === 0 && <p className="p-2 text-sm text-muted-foreground">{`"${arama.trim()}" için sonuç bulunamadı`}</p>}
          {arama.trim() && bulunan.some((f) => f.status !== 'offline') && <div className={cn(kucukEtiket, 'px-2 pt-1')}>Çevrimiçi</div>}
          {(arama.trim() ? bulunan.filter((f) => f.status !== 'offline') : cevrimici).map(satir)}
          {bulunan.some((f) => f.status === 'offline') && <div className={cn(kucukEtiket, 'px-2 pt-2')}>Çevrimdışı</div>}
          {bulunan.filter((f) => f.status === 'offline').map(satir)}
        </>
      )}
    </section>
  );

  const akisBolumu = (
    <section data-olanlar className="rounded-xl border border-border/60 bg-card/70 p-4">
      <h3 className="mb-3 text-sm font-semibold">{arkadaslar.length ? 'Olanlar' : "Quvana'da Bugün"}</h3>
      <YenidenBaglanOgesi />
      {akisOgeleri === 0 ? (
        <p className="text-sm text-muted-foreground">Şu an yeni bir şey yok. Arkadaşların çalmaya başlayınca burada görünür.</p>
      ) : (
        <div className="space-y-3">
          {akis.ogeler.map((o) => {
            if (o.tur === 'arkadas-oda') return <OdaKarti key={o.oda.anahtar} o={o.oda} simdi={simdi} arkadasIdleri={arkadasIdleri} />;
            if (o.tur === 'acik-oda') return <AcikOdaKarti key={o.oda.kanalId} o={o.oda} simdi={simdi} />;
            const i = o.tur === 'istek' ? gelen.find((x) => x.id === o.id) : null;
            if (i) return <IstekSatiri key={i.id} i={i} yon="gelen" />;
            const d = o.tur === 'davet' ? davetler.find((x) => x.id === o.id) : null;
            return d ? <DavetKarti key={d.id} d={d} /> : null;
          })}
          {ekler.map((e) => <AkisEkiSatiri key={e.tur === 'ilan' ? `i:${e.ilan.id}` : e.tur === 'topluluk' ? `t:${e.topluluk.id}` : 'kulak'} e={e} simdi={simdi} />)}
        </div>
      )}
      {akisAltligi(akis.bekleyenDaha, giden.length) && (
        <button type="button" data-olanlar-altlik className="mt-3 text-xs text-muted-foreground hover:text-foreground" onClick={() => a.panoAc('requests')}>
          {akisAltligi(akis.bekleyenDaha, giden.length)}
        </button>
      )}
    </section>
  );

  if (telefon === 'liste')
    return (
      <div className="space-y-4">
        {kendiKarti}
        {liste}
      </div>
    );
  if (telefon === 'akis')
    return (
      <div className="space-y-4">
        {serit}
        {vitrinKarti}
        {akisBolumu}
        {(arkadaslar.length === 0 || vitrin.tur === 'arkadas-ekle') && yuklendi && <section className="rounded-xl border border-border/60 bg-card/70 p-2">{ekleKutusu}</section>}
      </div>
    );
  return (
    <div className="space-y-5">
      {serit}
      {vitrinKarti}
      <div className="grid gap-4 md:grid-cols-[280px_1fr]">
        {kendiKarti}
        {liste}
      </div>
      {akisBolumu}
    </div>
  );
}

function ToplulukSekmesi() {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const ben = useBen();
  const [acik, setAcik] = useState<string | null>(null);
  const arkadaslar = useArkadaslar(acik !== null);
  return (
    <Bolum baslik={`Katıldığın Topluluklar (${a.topluluklar.length})`}>
      {a.topluluklar.map((c) => {
        const metin = c.channels.find((k) => k.type === 'text')?.name ?? 'genel-sohbet';
        return (
          <div key={c.id} data-topluluk-satiri={c.id} className="flex flex-wrap items-center gap-3 rounded-lg bg-foreground/5 p-2.5">
            <AvatarResmi src={c.avatar} alt={c.name} className="h-9 w-9 rounded-lg" />
            <div className="min-w-0 flex-1">
              <div className="truncate text-sm font-semibold">{c.name}</div>
              <div className="truncate text-xs text-muted-foreground">{`${c.memberCount} üye · #${metin}`}</div>
            </div>
            <button type="button" className={kucukDugme} aria-expanded={acik === c.id} onClick={() => setAcik(acik === c.id ? null : c.id)}>Davet Et</button>
            <button type="button" className={kucukDugme} onClick={() => a.toplulukAc(c.id)}>Gir →</button>
            {acik === c.id && (
              <div data-topluluk-daveti className="basis-full rounded-md bg-background/60 p-2">
                <div className={cn(kucukEtiket, 'mb-1.5')}>{`Arkadaşlarını ${c.name} Sunucusuna Davet Et`}</div>
                {arkadaslar && arkadaslar.length === 0 && <p className="text-xs text-muted-foreground">Önce arkadaş eklemelisin.</p>}
                {arkadaslar?.map((f) => (
                  <div key={f.id} data-davet-arkadasi={f.id} className="flex items-center gap-2 py-1 text-sm">
                    <span className="min-w-0 flex-1 truncate">{f.ad}</span>
                    <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void arkadasiDavetEt(arka, ben, c, f)}>Gönder</button>
                  </div>
                ))}
              </div>
            )}
          </div>
        );
      })}
    </Bolum>
  );
}

function KesfetSekmesi() {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const sonuc = useKatilmaSonucu();
  const [metin, setMetin] = useState('');
  const uyeOldugum = (cid: string) => a.topluluklar.find((c) => c.id === cid)?.name ?? null;
  const liste = a.hepsi.filter((c) => c.discoverStatus === 'approved' && !a.topluluklar.some((x) => x.id === c.id));
  const katil = async () => sonuc(await metinleKatil(arka, a.uid, metin, uyeOldugum));
  return (
    <div className="space-y-5">
      <SehirKesfiKarti />
      <Bolum baslik="Davet Bağlantısı ya da Kodla Katıl">
        <form className="flex gap-2" onSubmit={(e) => { e.preventDefault(); void katil(); }}>
          <input value={metin} onChange={(e) => setMetin(e.target.value)} placeholder="Davet bağlantısı ya da topluluk kodu"
            className="min-w-0 flex-1 rounded-md border border-border bg-background/60 px-2.5 py-1.5 text-sm outline-none focus:border-primary" />
          <button type="submit" className={cn(kucukDugme, kucukDugmeBirincil)}>Katıl</button>
        </form>
      </Bolum>
      {liste.length === 0 ? (
        <p className="text-sm text-muted-foreground">Keşfedilebilir açık topluluk bulunamadı.</p>
      ) : (
        <div className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
          {liste.map((c) => (
            <div key={c.id} data-kesfet-toplulugu={c.id} className="rounded-xl border border-border/60 bg-card/70 p-3">
              <div className="truncate text-sm font-semibold">{c.name}</div>
              <div className="truncate text-xs text-muted-foreground">{c.purpose || c.type || 'Müzik topluluğu'}</div>
              <div className="mt-2 flex items-center justify-between">
                <span className="text-xs text-muted-foreground">{`${c.memberCount.toLocaleString('tr-TR')} üye`}</span>
                <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={async () => sonuc(await toplulugaKatil(arka, a.uid, c.id))}>Katıl</button>
              </div>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

const SEKMELER: { id: PanoSekmesi; ad: string; simge: ReactNode }[] = [
  { id: 'friends', ad: 'Arkadaşlar', simge: <Users size={14} /> },
  { id: 'requests', ad: 'Bekleyen', simge: <UserPlus size={14} /> },
  { id: 'servers', ad: 'Topluluklarım', simge: <MessageSquare size={14} /> },
  { id: 'discover', ad: 'Keşfet', simge: <Compass size={14} /> },
];

// `telefon`: the phone shell opens the tabs and shows the friends tab's list or its feed part.
export default function AnaSayfa({ telefon }: { telefon?: TelefonBolumu } = {}) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const simdi = useSaat();
  const [sekme, setSekme] = useState<PanoSekmesi>(a.sekmeIstegi?.sekme ?? 'friends');
  const [fikir, setFikir] = useState(false);
  useEffect(() => {
    if (a.sekmeIstegi) setSekme(a.sekmeIstegi.sekme);
  }, [a.sekmeIstegi]);
  const { gelen } = useIstekler();
  const davetler = useKisiselDavetler();
  const { arkadaslar, yuklendi } = useArkadasListesi(arka, a.uid);
  const bekleyen = gelen.length + davetler.length;
  const cevrimici = arkadaslar.filter((f) => f.status !== 'offline').length;
  const ilkAd = (a.profil?.fullName || a.profil?.username || 'Müzisyen').split(/\s+/)[0];
  return (
    <div data-ana-sayfa={telefon ?? ''} className={cn('h-full overflow-y-auto', telefon ? 'p-3' : 'p-6')}>
      {!telefon && (<>
      <header className="mb-4">
        <h1 className="text-xl font-bold">Ana Sayfa</h1>
        <p className="text-sm text-muted-foreground">{arkadaslar.length ? `${cevrimici} arkadaş çevrimiçi` : `Hoş geldin, ${ilkAd}`}</p>
      </header>
      <nav role="tablist" className="mb-5 flex flex-wrap items-center gap-1 border-b border-border/60 pb-2">
        {SEKMELER.map((s) => (
          <button key={s.id} type="button" role="tab" aria-selected={sekme === s.id} onClick={() => setSekme(s.id)}
            className={cn('inline-flex items-center gap-1.5 rounded-md px-3 py-1.5 text-sm font-medium', sekme === s.id ? 'bg-foreground/10 text-foreground' : 'text-muted-foreground hover:bg-foreground/5')}>
            {s.simge}{s.ad}
            {s.id === 'requests' && bekleyen > 0 && (
              <span aria-label={`${bekleyen} bekleyen`} className="rounded-full bg-destructive px-1.5 text-[11px] font-bold text-white">{bekleyen}</span>
            )}
          </button>
        ))}
        {/* the links show once their screens are in the main area */}
        {ANA_ALANLARI.projeler && (
          <button type="button" className="rounded-md px-3 py-1.5 text-sm text-muted-foreground hover:bg-foreground/5" onClick={() => a.gorunumAc('projects')}>Proje Bul</button>
        )}
        {ANA_ALANLARI.kulak && (
          <button type="button" className="rounded-md px-3 py-1.5 text-sm text-muted-foreground hover:bg-foreground/5" onClick={() => a.gorunumAc('kulak')}>Müzik Kulağı</button>
        )}
        <button type="button" className="ml-auto inline-flex items-center gap-1.5 rounded-md px-3 py-1.5 text-sm text-muted-foreground hover:bg-foreground/5"
          title="Aklındaki ezgiyi kaydet" onClick={() => setFikir(true)}>
          <Mic className="h-4 w-4" />Fikir Kaydı
        </button>
        <button type="button" title="Öğrencinle görüntülü görüşme başlat"
          className="inline-flex items-center gap-1.5 rounded-md px-3 py-1.5 text-sm text-muted-foreground hover:bg-foreground/5"
          onClick={() => window.dispatchEvent(new CustomEvent(GORUSME_AC_OLAYI, { detail: { tur: 'ogretmen' } }))}>
          <Video className="h-4 w-4" />Görüşme Başlat
        </button>
      </nav>
      </>)}
      {sekme !== 'friends' && <YenidenBaglanSeridi />}
      {sekme === 'friends' && <ArkadaslarSekmesi simdi={simdi} arkadaslar={arkadaslar} yuklendi={yuklendi} telefon={telefon} />}
      {sekme === 'requests' && <BekleyenSekmesi />}
      {sekme === 'servers' && <ToplulukSekmesi />}
      {sekme === 'discover' && <KesfetSekmesi />}
      {fikir && (
        <Suspense fallback={null}>
          <FikirKaydi kapat={() => setFikir(false)} />
        </Suspense>
      )}
    </div>
  );
}
