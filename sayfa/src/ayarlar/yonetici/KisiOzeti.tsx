// A person at a glance for the administrators: the account's fields, its badges and the
// communities it belongs to (owned first).
import { useEffect, useState } from 'react';
import { Loader2 } from 'lucide-react';
import { AvatarResmi, cn, kucukDugme } from '../../ortak/kit';
import { useUygulama } from '../../uygulama';
import { enstrumanMetni, kayitZamani } from './yonetimModeli';

type Nesne = Record<string, unknown>;
const m = (x: unknown) => (typeof x === 'string' ? x : '');
const SINIR = 25;

interface Topluluk {
  id: string;
  name: string;
  sahibi: boolean;
  uye: number;
}

export function KisiOzeti({ uid, yasakli, profiliAc }: { uid: string; yasakli: boolean; profiliAc?: (uid: string, ad: string) => void }) {
  const { arka } = useUygulama();
  const [d, setD] = useState<{ kisi: Nesne | null; topluluklar: Topluluk[] } | null>(null);
  const [hata, setHata] = useState('');
  useEffect(() => {
    let bitti = false;
    setD(null);
    setHata('');
    Promise.all([
      arka.belgeler.doc(`users/${uid}`).get(),
      arka.belgeler.collection('communities').where('members', 'array-contains', uid).limit(SINIR).get(),
    ]).then(
      ([b, s]) => {
        if (bitti) return;
        const topluluklar = s.docs
          .map((x) => {
            const c = (x.data() ?? {}) as Nesne;
            const uyeler = Array.isArray(c.members) ? c.members.length : 0;
            return { id: x.id, name: m(c.name) || 'İsimsiz topluluk', sahibi: c.ownerId === uid, uye: typeof c.memberCount === 'number' ? c.memberCount : uyeler };
          })
          .sort((a, b) => Number(b.sahibi) - Number(a.sahibi));
        setD({ kisi: b.exists() ? ((b.data() ?? {}) as Nesne) : null, topluluklar });
      },
      (e) => {
        if (bitti) return;
        console.error('>>> [yonetici] kisi ozeti okunamadi:', e);
        setHata(`Okunamadı: ${e instanceof Error ? e.message : String(e)}`);
      },
    );
    return () => {
      bitti = true;
    };
  }, [arka, uid]);

  if (hata) return <p className="text-xs text-red-400">{hata}</p>;
  if (!d)
    return (
      <p className="flex items-center gap-1.5 text-xs text-muted-foreground">
        <Loader2 size={12} className="animate-spin" /> Hesap bilgisi okunuyor…
      </p>
    );
  if (!d.kisi) return <p className="text-xs text-muted-foreground">Bu kimlikte bir hesap yok (silinmiş olabilir).</p>;
  const k = d.kisi;
  const ad = m(k.fullName) || m(k.username) || 'İsimsiz';
  const kayit = kayitZamani(k.createdAt);
  const satirlar: [string, string][] = (
    [
      ['E-posta', m(k.email)],
      ['Enstrüman', enstrumanMetni(k)],
      ['Şehir', m(k.city) || m(k.sehir)],
      ['Durum', m(k.status)],
      ['Kayıt', kayit ? new Date(kayit).toLocaleString('tr-TR', { day: 'numeric', month: 'long', year: 'numeric', hour: '2-digit', minute: '2-digit' }) : ''],
      ['Hakkında', m(k.bio) || m(k.about)],
    ] as [string, string][]
  ).filter(([, v]) => v);
  return (
    <div className="flex flex-col gap-2 rounded-lg border border-white/10 bg-background/50 p-3 text-xs" data-kisi-ozeti={uid}>
      <div className="flex items-center gap-2.5">
        <AvatarResmi src={m(k.avatar)} className="h-10 w-10 rounded-full" />
        <div className="min-w-0 flex-1">
          <div className="flex flex-wrap items-center gap-1.5">
            <span className="truncate text-sm font-semibold">{ad}</span>
            {k.isGlobalAdmin === true && <span className="rounded bg-primary/20 px-1.5 py-0.5 text-[10px] font-semibold text-primary">Yetkili</span>}
            {yasakli && <span className="rounded bg-red-500/20 px-1.5 py-0.5 text-[10px] font-semibold text-red-400">Yasaklı</span>}
          </div>
          <div className="text-muted-foreground">{m(k.username) ? `@${m(k.username)}` : 'Kullanıcı adı yok'}</div>
        </div>
        {profiliAc && <button type="button" className={kucukDugme} onClick={() => profiliAc(uid, ad)}>Profili Aç</button>}
      </div>
      {satirlar.length > 0 && (
        <dl className="grid grid-cols-[auto_1fr] gap-x-3 gap-y-1">
          {satirlar.map(([a, v]) => (
            <div key={a} className="contents">
              <dt className="text-muted-foreground">{a}</dt>
              <dd className={cn('min-w-0 break-words', a === 'Hakkında' && 'whitespace-pre-line')}>{v}</dd>
            </div>
          ))}
        </dl>
      )}
      <div>
        <div className="mb-1 text-muted-foreground">Toplulukları ({d.topluluklar.length}{d.topluluklar.length >= SINIR ? '+' : ''})</div>
        {d.topluluklar.length === 0 ? (
          <p className="text-muted-foreground">Hiçbir topluluğa üye değil.</p>
        ) : (
          <div className="flex flex-wrap gap-1">
            {d.topluluklar.map((t) => (
              <span key={t.id} className="rounded-full border border-white/10 bg-white/5 px-2 py-0.5">
                {t.name}{t.sahibi ? ' · sahibi' : ''} · {t.uye}
              </span>
            ))}
          </div>
        )}
      </div>
    </div>
  );
}
