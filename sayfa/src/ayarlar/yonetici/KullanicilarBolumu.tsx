// "Kullanıcılar": the account total, who is online now, and the 20 newest registrations.
import { useCallback, useEffect, useState } from 'react';
import { ChevronDown, Loader2, RefreshCw } from 'lucide-react';
import { AvatarResmi, cn, kucukDugme } from '../../ortak/kit';
import { useUygulama } from '../../uygulama';
import { KisiOzeti } from './KisiOzeti';
import { cevrimiciSayisi, kayitZamani, sayiMetni, sonGunSayisi, yasMetni } from './yonetimModeli';

interface SonKayit {
  id: string;
  username: string;
  fullName: string;
  avatar: string;
  zaman: number | null;
}

function Sayac({ ad, deger, alt, ipucu }: { ad: string; deger: string; alt?: string; ipucu?: string }) {
  return (
    <div className="rounded-lg border border-white/10 bg-background/40 p-3" title={ipucu}>
      <div className="text-[11px] uppercase tracking-wide text-muted-foreground">{ad}</div>
      <div className="mt-0.5 text-2xl font-semibold tabular-nums">{deger}</div>
      {alt && <div className="text-[11px] text-red-400">{alt}</div>}
    </div>
  );
}

export function KullanicilarBolumu({ yasakli, profiliAc }: { yasakli: Set<string>; profiliAc?: (uid: string, ad: string) => void }) {
  const { arka } = useUygulama();
  const [toplam, setToplam] = useState<number | null>(null);
  const [toplamHatasi, setToplamHatasi] = useState(false);
  const [cevrimici, setCevrimici] = useState<number | null>(null);
  const [cevrimiciHatasi, setCevrimiciHatasi] = useState(false);
  const [son, setSon] = useState<SonKayit[] | null>(null);
  const [sonHatasi, setSonHatasi] = useState(false);
  const [acik, setAcik] = useState<string | null>(null);

  const say = useCallback(async () => {
    try {
      setToplam(await arka.belgeler.collection('users').count());
      setToplamHatasi(false);
    } catch (e) {
      console.error('>>> [yonetici] kullanici sayisi alinamadi:', e);
      setToplamHatasi(true);
    }
  }, [arka]);
  useEffect(() => void say(), [say]);
  useEffect(
    () =>
      arka.db.ref('presence').on(
        'value',
        (a) => {
          setCevrimici(cevrimiciSayisi(a.val()));
          setCevrimiciHatasi(false);
        },
        (e) => {
          console.error('>>> [yonetici] cevrimici durum okunamadi:', e);
          setCevrimiciHatasi(true);
        },
      ),
    [arka],
  );
  useEffect(
    () =>
      arka.belgeler
        .collection('users')
        .orderBy('createdAt', 'desc')
        .limit(20)
        .onSnapshot(
          (s) => {
            setSonHatasi(false);
            setSon(
              s.docs.map((d) => {
                const v = (d.data() ?? {}) as Record<string, unknown>;
                const m = (x: unknown) => (typeof x === 'string' ? x : '');
                return { id: d.id, username: m(v.username), fullName: m(v.fullName), avatar: m(v.avatar), zaman: kayitZamani(v.createdAt) };
              }),
            );
          },
          (e) => {
            console.error('>>> [yonetici] son kayitlar okunamadi:', e);
            setSonHatasi(true);
          },
        ),
    [arka],
  );
  const simdi = Date.now();
  const gun = son ? sonGunSayisi(son.map((k) => k.zaman), simdi) : null;
  return (
    <section id="yonetim-kullanicilar" className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Kullanıcılar">
      <div className="mb-3 flex items-center gap-2">
        <h3 className="font-semibold">Kullanıcılar</h3>
        <button type="button" className={cn(kucukDugme, 'ml-auto')} title="Toplam sayıyı yenile" aria-label="Toplam sayıyı yenile" onClick={() => void say()}>
          <RefreshCw size={13} />
        </button>
      </div>
      <div className="grid grid-cols-3 gap-2">
        <Sayac ad="Toplam Kayıt" deger={sayiMetni(toplam)} alt={toplamHatasi ? 'Kullanıcı sayısı alınamadı.' : undefined} />
        <Sayac ad="Şu An Çevrimiçi" deger={sayiMetni(cevrimici)} alt={cevrimiciHatasi ? 'Çevrimiçi durum okunamadı.' : undefined} />
        <Sayac ad="Son 24 Saatte" deger={gun ? sayiMetni(gun.sayi) : '—'} ipucu={gun?.enAz ? 'en az 20' : undefined} />
      </div>
      <div className="mt-4 flex items-baseline gap-2">
        <h4 className="text-sm font-semibold">Son 20 Kayıt</h4>
        <span className="text-xs text-muted-foreground">Kullanıcı adı seçmeyenler listede yok</span>
      </div>
      {sonHatasi ? (
        <p className="mt-2 text-sm text-red-400">Son kayıtlar okunamadı.</p>
      ) : !son ? (
        <Loader2 size={16} className="mt-3 animate-spin text-muted-foreground" />
      ) : son.length === 0 ? (
        <p className="mt-2 text-sm text-muted-foreground">Kayıt bulunamadı.</p>
      ) : (
        <ol className="mt-2 flex flex-col gap-1">
          {son.map((k, i) => (
            <li key={k.id} className="rounded-lg bg-background/40">
              <div className="flex items-center gap-2.5 px-2 py-1.5 text-sm">
                <span className="w-5 text-right text-xs tabular-nums text-muted-foreground">{i + 1}</span>
                <AvatarResmi src={k.avatar} className="h-7 w-7 rounded-full" />
                <span className="min-w-0 truncate font-medium">{k.username ? `@${k.username}` : '(kullanıcı adı yok)'}</span>
                <span className="min-w-0 flex-1 truncate text-muted-foreground">{k.fullName}</span>
                {yasakli.has(k.id) && <span className="rounded bg-red-500/20 px-1.5 py-0.5 text-[10px] font-semibold text-red-400">Yasaklı</span>}
                <span className="shrink-0 text-xs text-muted-foreground">{yasMetni(k.zaman, simdi)}</span>
                <button type="button" className="rounded p-1 text-muted-foreground hover:bg-white/10" aria-expanded={acik === k.id}
                  title="Hesap bilgisi, toplulukları ve yasak durumu" aria-label="Hesap bilgisi, toplulukları ve yasak durumu"
                  onClick={() => setAcik(acik === k.id ? null : k.id)}>
                  <ChevronDown size={14} className={cn('transition-transform', acik === k.id && 'rotate-180')} />
                </button>
              </div>
              {acik === k.id && <div className="px-2 pb-2"><KisiOzeti uid={k.id} yasakli={yasakli.has(k.id)} profiliAc={profiliAc} /></div>}
            </li>
          ))}
        </ol>
      )}
    </section>
  );
}
