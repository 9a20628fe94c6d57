// The person card: opened by uid from member lists, voice channel people, chat and the person
// menu; the main screen mounts the one layer that shows it.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { Copy, Flame, MessageSquare, Music2, StickyNote, UserCheck, UserMinus, UserPlus, Volume2, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { panoyaKopyala } from '../ana/kanallar';
import { AvatarResmi, DEFAULT_AVATAR, Modal, cn, confirmDialog, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../ortak/kit';
import { KucukOynatici } from '../ortak/kit/KucukOynatici';
import { useToplulukBelgesi } from '../topluluk/kayit';
import { KisiRolleri } from '../topluluk/KisiRolleri';
import { kisiselGuncelle, useKisisel } from '../ana/kisiselDepo';
import { SINIR, metinAyarla } from '../ana/kisiselTercihler';
import { arkadasiCikar, kisiyeIstekGonder, useIstekler, type Sonuc } from '../topluluk/arkadaslik';
import { useSeseDavet } from '../cagri/AramaMenuOgeleri';
import { birlikteDinle } from '../ayarlar/spotify/BirlikteDinlemeKarti';
import { birlikteDinlemeIzle } from '../ayarlar/spotify/birlikteDinleme';
import { EfektHalkasi, HypeKarti } from './HypeBilesenleri';
import { RozetListesi } from './RozetListesi';
import { SesKartviziti } from './SesKartviziti';
import { seviyeBul } from './hype';
import { useHypeToplami } from './useHype';
import { sureMetni } from '../ana/sesKartviziti';
import { arkadaslikHali, kisiKartiKapat, kisiKartiOku, spotifyIlerleme, useAcikKisiKarti, type KartSpotify } from '../ana/kisiKarti';

type Belge = Record<string, unknown>;

function sonucGoster(s: Sonuc) {
  ({ basari: toast.success, uyari: toast.warning, bilgi: toast.info, hata: toast.error })[s.tur](s.metin);
}

const Baslik = ({ children }: { children: string }) => (
  <h4 className="mb-1.5 text-[11px] font-bold tracking-wider text-muted-foreground">{children}</h4>
);

export function KisiKartiKatmani() {
  const uid = useAcikKisiKarti();
  if (!uid) return null;
  return (
    <Modal open onClose={kisiKartiKapat} aria-label="Profil kartı" level={1040} className="w-[440px] max-w-[calc(100vw-24px)] py-4">
      <KisiProfilKarti key={uid} hedef={uid} />
    </Modal>
  );
}

// Where the viewer stands with the person: the friend entry live, requests from the shared lists.
function useArkadaslik(hedef: string) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const [arkadas, setArkadas] = useState(false);
  const istekler = useIstekler();
  useEffect(() => {
    if (uid === hedef) return;
    return arka.belgeler.doc(`users/${uid}/friends/${hedef}`).onSnapshot(
      (s) => setArkadas(s.exists()),
      (e) => console.warn('>>> [kisi karti] arkadaslik okunamadi:', e),
    );
  }, [arka, uid, hedef]);
  return { hal: arkadaslikHali(uid, hedef, arkadas, istekler.giden.map((i) => i.receiverId)), arkadas, istekler };
}

function ArkadasDugmesi({ hedef, ad, p }: { hedef: string; ad: string; p: Belge | null }) {
  const { arka } = useUygulama();
  const { uid, profil } = useAnaEkran();
  const { hal, arkadas, istekler } = useArkadaslik(hedef);
  const [mesgul, setMesgul] = useState(false);
  const [istendi, setIstendi] = useState(false);
  // the request sent from here shows at once; an answer (a friendship, a refusal) ends it
  useEffect(() => {
    if (hal === 'arkadas') setIstendi(false);
  }, [hal]);
  const is = async (f: () => Promise<Sonuc | null>) => {
    setMesgul(true);
    try {
      const s = await f();
      if (s) sonucGoster(s);
    } finally {
      setMesgul(false);
    }
  };
  if (hal === 'ben') return null;
  if (hal === 'arkadas')
    return (
      <button type="button" data-arkadas-dugmesi="cikar" disabled={mesgul} className={cn(kucukDugme, kucukDugmeTehlike)}
        onClick={() => void is(async () => {
          const evet = await confirmDialog({
            baslik: 'Arkadaşlıktan Çıkar',
            metin: `${ad} kişisini arkadaşlıktan çıkarmak istediğinize emin misiniz?`,
            onayMetni: 'Çıkar',
            tehlikeli: true,
          });
          return evet ? arkadasiCikar(arka, uid, hedef) : null;
        })}>
        <UserMinus size={13} />Arkadaşlıktan Çıkar
      </button>
    );
  if (hal === 'istendi' || istendi)
    return (
      <span data-arkadas-dugmesi="istendi" className={cn(kucukDugme, 'pointer-events-none opacity-70')}>
        <UserCheck size={13} />İstek Gönderildi
      </span>
    );
  return (
    <button type="button" data-arkadas-dugmesi="ekle" disabled={mesgul} className={cn(kucukDugme, kucukDugmeBirincil)}
      onClick={() => void is(async () => {
        const s = await kisiyeIstekGonder(arka, { uid, profil: profil as Belge | null }, hedef, p, {
          arkadaslar: arkadas ? [hedef] : [],
          gelen: istekler.gelen,
          giden: istekler.giden,
        });
        if (s.tur === 'basari') setIstendi(true);
        return s;
      })}>
      <UserPlus size={13} />Arkadaş Ekle
    </button>
  );
}

function SpotifyBlogu({ hedef, ad, avatar, s }: { hedef: string; ad: string; avatar: string; s: KartSpotify }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const [acilis] = useState(() => Date.now());
  const [simdi, setSimdi] = useState(acilis);
  const [birlikte, setBirlikte] = useState(false);
  useEffect(() => {
    const t = setInterval(() => setSimdi(Date.now()), 1000);
    return () => clearInterval(t);
  }, []);
  useEffect(() => birlikteDinlemeIzle(arka, uid, (k) => setBirlikte(k?.hostUid === hedef)), [arka, uid, hedef]);
  const an = spotifyIlerleme(s, simdi - acilis);
  return (
    <div data-kart-spotify="" className="rounded-xl border border-[#1db954]/30 bg-[#1db954]/10 p-3">
      <div className="mb-1 flex items-center gap-1.5 text-[11px] font-bold tracking-wider text-[#1db954]"><Music2 size={12} />Spotify Dinliyor</div>
      <p className="truncate text-sm font-semibold">{s.sarki}</p>
      <p className="truncate text-xs text-muted-foreground">{s.sanatci}</p>
      {s.sureMs > 0 && (
        <div className="mt-2 flex items-center gap-2 text-[10px] tabular-nums text-muted-foreground">
          <span>{sureMetni(an / 1000)}</span>
          <div className="h-1 flex-1 overflow-hidden rounded-full bg-foreground/10">
            <div className="h-full rounded-full bg-[#1db954]" style={{ width: `${(an / s.sureMs) * 100}%` }} />
          </div>
          <span>{sureMetni(s.sureMs / 1000)}</span>
        </div>
      )}
      {hedef !== uid && (
        <button type="button" disabled={birlikte} className={cn(kucukDugme, 'mt-2 w-full justify-center')}
          onClick={() => void birlikteDinle(arka, uid, { uid: hedef, name: ad, avatar })}>
          {birlikte ? 'Birlikte dinliyorsunuz' : 'Birlikte dinle'}
        </button>
      )}
    </div>
  );
}

function NotAlani({ hedef }: { hedef: string }) {
  const kayitli = useKisisel((k) => k.notlar[hedef] ?? '');
  const [metin, setMetin] = useState(kayitli);
  useEffect(() => setMetin(kayitli), [kayitli]);
  return (
    <div>
      <div className="mb-1.5 flex items-center justify-between">
        <span className="flex items-center gap-1 text-[11px] font-bold tracking-wider text-muted-foreground"><StickyNote size={12} />Not</span>
        <span className="text-[10px] text-muted-foreground">Yalnızca sen görürsün</span>
      </div>
      <textarea data-kisi-notu="" value={metin} maxLength={SINIR.not} rows={2} placeholder="Bu kişi hakkında kendine bir not bırak"
        onChange={(e) => setMetin(e.target.value)}
        onBlur={() => {
          if (metin.trim() !== kayitli) kisiselGuncelle((k) => ({ ...k, notlar: metinAyarla(k.notlar, hedef, metin, SINIR.not) }));
        }}
        className="w-full resize-none rounded-lg border border-border bg-background/60 px-2.5 py-1.5 text-xs outline-none focus:border-primary" />
    </div>
  );
}

export function KisiProfilKarti({ hedef }: { hedef: string }) {
  const { arka } = useUygulama();
  const { uid, secili, sohbetAc } = useAnaEkran();
  const seseDavet = useSeseDavet();
  const [p, setP] = useState<Belge | null | undefined>(undefined);
  const toplam = useHypeToplami(hedef);
  const c = useToplulukBelgesi(arka, secili !== 'home' ? secili : null);
  useEffect(
    () =>
      arka.belgeler.doc(`users/${hedef}`).onSnapshot(
        (s) => setP(s.exists() ? (s.data() as Belge) : null),
        (e) => {
          console.warn('>>> [kisi karti] profil okunamadi:', e);
          setP((x) => x ?? null);
        },
      ),
    [arka, hedef],
  );
  const k = kisiKartiOku(p);
  const ben = hedef === uid;
  const uye = !!c && (c.ownerId === hedef || c.members.includes(hedef));
  return (
    <div data-kisi-profil-karti={hedef} className="relative overflow-hidden rounded-2xl border border-border bg-popover text-popover-foreground shadow-2xl shadow-black/50">
      <div className="h-20 bg-gradient-to-br from-primary/40 via-primary/10 to-transparent" />
      <button type="button" aria-label="Kapat" onClick={kisiKartiKapat} className="absolute right-2 top-2 rounded-full bg-black/30 p-1.5 text-white/80 hover:bg-black/50">
        <X size={14} />
      </button>
      <div className="-mt-10 space-y-4 px-5 pb-5">
        <div className="flex items-end gap-3">
          <EfektHalkasi efekt={k.efekt} seviye={seviyeBul(toplam).seviye}>
            <div className="h-20 w-20 overflow-hidden rounded-full border-4 border-popover bg-muted">
              <AvatarResmi src={k.avatar || DEFAULT_AVATAR} alt={k.ad} className="h-full w-full object-cover" />
            </div>
          </EfektHalkasi>
          <span data-kart-hype={toplam} title={`${toplam} Hype`}
            className="mb-1 inline-flex items-center gap-1 rounded-full border border-orange-500/40 bg-orange-500/10 px-2 py-0.5 text-xs font-semibold text-orange-300">
            <Flame size={12} />{toplam}
          </span>
        </div>
        <div>
          <div className="flex items-center gap-2">
            <h3 className="truncate text-lg font-bold">{p === undefined ? '…' : k.ad}</h3>
            <span className="rounded bg-primary/15 px-1.5 text-[10px] font-bold tracking-wider text-primary">MÜZİSYEN</span>
          </div>
          <div className="mt-0.5 flex items-center gap-1.5 text-xs text-muted-foreground">
            {k.kullaniciAdi && (
              <button type="button" title="Kullanıcı adını kopyala" aria-label="Kullanıcı adını kopyala" className="flex items-center gap-1 hover:text-foreground"
                onClick={() => void panoyaKopyala(k.kullaniciAdi, 'Kullanıcı adı kopyalandı')}>
                @{k.kullaniciAdi}<Copy size={11} />
              </button>
            )}
            <button type="button" title={`ID: ${hedef}`} aria-label="Kullanıcı kimliğini kopyala" className="rounded p-0.5 hover:text-foreground"
              onClick={() => void panoyaKopyala(hedef, 'Kullanıcı ID kopyalandı')}>
              <span className="font-mono text-[10px]">ID</span>
            </button>
          </div>
          {k.enstruman && <p className="mt-1 text-sm text-foreground/90">{k.enstruman}</p>}
          {!ben && p !== undefined && (
            <div className="mt-2"><ArkadasDugmesi hedef={hedef} ad={k.ad} p={p} /></div>
          )}
        </div>
        {c && uye && <KisiRolleri c={c} hedef={hedef} ad={k.kullaniciAdi || k.ad} />}
        <HypeKarti userId={hedef} />
        <RozetListesi uid={hedef} kucuk />
        {k.spotify && <SpotifyBlogu hedef={hedef} ad={k.ad} avatar={k.avatar} s={k.spotify} />}
        <SesKartviziti kartvizit={k.kartvizit} />
        {k.bio && (
          <div>
            <Baslik>HAKKIMDA</Baslik>
            <p className="whitespace-pre-line text-sm text-foreground/90">{k.bio}</p>
          </div>
        )}
        {k.envanter.length > 0 && (
          <div>
            <Baslik>SİSTEM VE DONANIM ENVANTERİ</Baslik>
            <dl className="grid grid-cols-2 gap-1.5">
              {k.envanter.map((e) => (
                <div key={e.ad} className="rounded-lg bg-foreground/[0.04] px-2.5 py-1.5">
                  <dt className="text-[10px] text-muted-foreground">{e.ad}</dt>
                  <dd className="truncate text-xs">{e.deger}</dd>
                </div>
              ))}
            </dl>
          </div>
        )}
        {k.uzmanlik.length > 0 && (
          <div>
            <Baslik>UZMANLIK VE YETENEKLER</Baslik>
            <div className="flex flex-wrap gap-1">
              {k.uzmanlik.map((u) => <span key={u} className="rounded-full bg-primary/10 px-2 py-0.5 text-[11px] text-primary">{u}</span>)}
            </div>
          </div>
        )}
        {k.taslaklar.length > 0 && (
          <div>
            <Baslik>KİŞİSEL TASLAKLARIM & KAYITLARIM</Baslik>
            <div className="space-y-2">
              {k.taslaklar.map((t) => (
                <div key={t.id} data-kart-taslak={t.id} className="rounded-lg border border-border bg-background/40 p-2.5">
                  <div className="mb-1.5 flex items-baseline justify-between gap-2">
                    <span className="truncate text-sm font-medium">{t.title}</span>
                    <span className="shrink-0 text-[10px] text-muted-foreground">{t.date}</span>
                  </div>
                  <KucukOynatici url={t.url} sureMetni={t.duration} kucuk />
                </div>
              ))}
            </div>
          </div>
        )}
        {!ben && (
          <>
            <div className="flex gap-2">
              {seseDavet && (
                <button type="button" className={cn(kucukDugme, 'flex-1 justify-center')} onClick={() => seseDavet(hedef)}>
                  <Volume2 size={13} />Sese Davet Et
                </button>
              )}
              <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'flex-1 justify-center')}
                onClick={() => { kisiKartiKapat(); sohbetAc(hedef); }}>
                <MessageSquare size={13} />Mesaj Gönder
              </button>
            </div>
            <NotAlani hedef={hedef} />
          </>
        )}
      </div>
    </div>
  );
}
