// Invitation cards under a chat message: a community card per own invite link and a voice
// card per own voice-room link (at most two of each); their buttons send the app's events.
import { useEffect, useState } from 'react';
import { Users } from 'lucide-react';
import { useUygulama } from '../../uygulama';
import { AvatarResmi, cn } from '../../ortak/kit';
import { sesKisileri, type SesKisisi } from '../kanallar';
import { DAVET_OLAYI, SES_DAVETI_OLAYI, mesajKartlari, sesLinki } from '../baglantilar';
import { davetCoz, uyeMi } from '../davetler';
import { OZETLER } from '../../arka';

const KART = 'mt-1.5 flex max-w-md items-center gap-3 rounded-lg border border-border/70 bg-card/70 p-3';
const DUGME = 'shrink-0 rounded-md bg-primary px-3 py-1.5 text-xs font-semibold text-primary-foreground hover:bg-primary/90';

type ToplulukKarti =
  | { tur: 'yukleniyor' }
  | { tur: 'hata'; metin: string }
  | { tur: 'hazir'; ad: string; kisa: string; avatar: string; renk: string; uye: number; benim: boolean };

const COZUM_METNI = { 'suresi-doldu': 'Bu davetin süresi dolmuş.', doldu: 'Bu davetin kullanım sınırı dolmuş.', bulunamadi: 'Bu davet artık geçerli değil.' };

function ToplulukDavetKarti({ kod }: { kod: string }) {
  const { arka } = useUygulama();
  const [k, setK] = useState<ToplulukKarti>({ tur: 'yukleniyor' });
  useEffect(() => {
    let iptal = false;
    const uid = arka.auth.currentUser?.uid ?? '';
    void (async (): Promise<ToplulukKarti> => {
      try {
        const c = await davetCoz(arka, kod);
        if (!c.toplulukId) return { tur: 'hata', metin: 'hata' in c ? COZUM_METNI[c.hata] : 'Davet okunamadı.' };
        // the public summary: a card reaches people outside the community
        const [b, benim] = await Promise.all([arka.belgeler.doc(`${OZETLER}/${c.toplulukId}`).get(), uyeMi(arka, c.toplulukId, uid)]);
        if (!b.exists()) return { tur: 'hata', metin: 'Bu topluluk artık yok.' };
        const v = b.data() ?? {};
        // a member still opens the community through an expired or used-up link
        if ('hata' in c && !benim) return { tur: 'hata', metin: COZUM_METNI[c.hata] };
        const ad = typeof v.name === 'string' ? v.name : '';
        const kisa = (typeof v.shortName === 'string' && v.shortName ? v.shortName : ad || '?').slice(0, 3).toLocaleUpperCase('tr');
        return {
          tur: 'hazir', ad, kisa, benim,
          avatar: typeof v.avatar === 'string' ? v.avatar : '',
          renk: typeof v.color === 'string' && v.color ? v.color : 'from-purple-500 to-indigo-600',
          uye: typeof v.memberCount === 'number' ? v.memberCount : 0,
        };
      } catch (e) {
        console.warn('>>> [davet] kart okunamadi:', e);
        return { tur: 'hata', metin: 'Davet okunamadı.' };
      }
    })().then((s) => !iptal && setK(s));
    return () => {
      iptal = true;
    };
  }, [arka, kod]);
  if (k.tur !== 'hazir')
    return <div data-davet-karti={kod} className={cn(KART, 'text-xs text-muted-foreground')}>{k.tur === 'yukleniyor' ? 'Davet yükleniyor…' : k.metin}</div>;
  return (
    <div data-davet-karti={kod} className={KART}>
      <span className={cn('flex h-11 w-11 shrink-0 items-center justify-center overflow-hidden rounded-xl bg-gradient-to-br text-sm font-bold text-white', k.renk)}>
        {k.avatar ? <img src={k.avatar} alt="" className="h-full w-full object-cover" /> : k.kisa}
      </span>
      <div className="min-w-0 flex-1">
        <p className="text-[11px] uppercase tracking-wide text-muted-foreground">Topluluk Daveti</p>
        <p className="truncate text-sm font-semibold">{k.ad}</p>
        <p className="flex items-center gap-1 text-xs text-muted-foreground"><Users size={11} />{k.uye} üye</p>
      </div>
      <button type="button" className={DUGME} onClick={() => window.dispatchEvent(new CustomEvent(DAVET_OLAYI, { detail: kod }))}>{k.benim ? 'Aç' : 'Katıl'}</button>
    </div>
  );
}

// People counted once per account.
export function odadakiler(l: readonly SesKisisi[]): SesKisisi[] {
  const gorulen = new Set<string>();
  return l.filter((k) => {
    const a = k.accountId ?? k.id;
    if (gorulen.has(a)) return false;
    gorulen.add(a);
    return true;
  });
}

function SesDavetKarti({ oda, topluluk }: { oda: string; topluluk: string }) {
  const { arka } = useUygulama();
  const [ad, setAd] = useState<{ kanal: string; topluluk: string } | null>(null);
  const [kisiler, setKisiler] = useState<SesKisisi[]>([]);
  useEffect(() => {
    let iptal = false;
    if (topluluk === 'home') setAd({ kanal: 'Ses Kanalı', topluluk: 'Lobi' });
    else
      // a member reads the record; anyone else the summary (its open rooms, if listed)
      arka.belgeler.doc(`communities/${topluluk}`).get()
        .catch(() => arka.belgeler.doc(`${OZETLER}/${topluluk}`).get())
        .then(
          (b) => {
            const v = b.data() ?? {};
            const k = (Array.isArray(v.channels) ? v.channels : []).find((x: { id?: unknown }) => x?.id === oda) as { name?: unknown } | undefined;
            if (!iptal) setAd({ kanal: typeof k?.name === 'string' && k.name ? k.name : sesLinki(oda, topluluk), topluluk: typeof v.name === 'string' ? v.name : '' });
          },
          () => !iptal && setAd({ kanal: 'Ses Kanalı', topluluk: '' }),
        );
    const kapat = arka.db.ref(`rooms/${oda}/voice_peers`).on('value', (a) => setKisiler(odadakiler(sesKisileri(a.val()))), () => setKisiler([]));
    return () => {
      iptal = true;
      kapat();
    };
  }, [arka, oda, topluluk]);
  const kanalAdi = ad?.kanal ?? 'Ses Kanalı';
  return (
    <div data-ses-karti={oda} className={KART}>
      <div className="min-w-0 flex-1">
        <p className="flex items-center gap-1.5 text-[11px] uppercase tracking-wide text-muted-foreground">
          {kisiler.length > 0 && <span className="h-2 w-2 animate-pulse rounded-full bg-emerald-400" />}Ses Kanalı Daveti
        </p>
        <p className="truncate text-sm font-semibold">{kanalAdi}</p>
        {ad?.topluluk && <p className="truncate text-xs text-muted-foreground">{ad.topluluk}</p>}
        <div className="mt-1 flex items-center gap-1.5 text-xs text-muted-foreground">
          {kisiler.length > 0 && (
            <span className="flex -space-x-1.5">
              {kisiler.slice(0, 4).map((k) => (
                k.userAvatar
                  ? <AvatarResmi key={k.id} src={k.userAvatar} alt={k.userName} className="h-5 w-5 rounded-full ring-2 ring-card" />
                  : <span key={k.id} className="flex h-5 w-5 items-center justify-center rounded-full bg-foreground/15 text-[9px] font-semibold ring-2 ring-card">{k.userName.slice(0, 1).toLocaleUpperCase('tr')}</span>
              ))}
            </span>
          )}
          {kisiler.length > 0 ? `${kisiler.length} kişi içeride` : 'Kanal şu an boş'}
        </div>
      </div>
      <button type="button" className={DUGME}
        onClick={() => window.dispatchEvent(new CustomEvent(SES_DAVETI_OLAYI, { detail: { oda, topluluk, kanalAdi: ad?.kanal ?? null } }))}>Katıl</button>
    </div>
  );
}

export function DavetKartlari({ metin }: { metin: string }) {
  const { davetler, sesler } = mesajKartlari(metin);
  if (!davetler.length && !sesler.length) return null;
  return (
    <>
      {davetler.map((k) => <ToplulukDavetKarti key={k} kod={k} />)}
      {sesler.map((s) => <SesDavetKarti key={s.oda} oda={s.oda} topluluk={s.topluluk} />)}
    </>
  );
}
