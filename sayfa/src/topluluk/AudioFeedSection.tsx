// The shared studio recordings feed (the recording archive of the main screen).
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { Heart, MessageCircle, Pause, Play, Send, Share2 } from 'lucide-react';
import { useAnaEkran } from '../ana/baglam';
import { cn, kucukDugme } from '../ortak/kit';
import { sureMetni } from '../ses/eskiz';
import { AKIS_CUBUK_SAYISI, AKIS_KAYITLARI, akisCubuklari, akisIlerlet, akisYorumu, type AkisKaydi } from './kayitAkisi';

function AkisKarti({ kayit, ad }: { kayit: AkisKaydi; ad: string }) {
  const [caliyor, setCaliyor] = useState(false);
  const [saniye, setSaniye] = useState(0);
  const [begendim, setBegendim] = useState(false);
  const [yorumlar, setYorumlar] = useState(kayit.yorumlar);
  const [yazi, setYazi] = useState('');
  const [cubuklar] = useState(() => akisCubuklari(kayit.tohum));

  useEffect(() => {
    if (!caliyor) return;
    const t = setInterval(() => setSaniye((s) => akisIlerlet(s, kayit.sure)), 1000);
    return () => clearInterval(t);
  }, [caliyor, kayit.sure]);
  useEffect(() => {
    if (saniye >= kayit.sure) setCaliyor(false);
  }, [saniye, kayit.sure]);

  const oynat = () => {
    if (!caliyor && saniye >= kayit.sure) setSaniye(0);
    setCaliyor(!caliyor);
  };
  const gonder = () => {
    const y = akisYorumu(ad, yazi);
    if (!y) return;
    setYorumlar((l) => [...l, y]);
    setYazi('');
    toast.success('Yorumunuz başarıyla eklendi!');
  };
  const dolu = caliyor ? (saniye / kayit.sure) * AKIS_CUBUK_SAYISI : 0;

  return (
    <article data-akis-kaydi={kayit.id} className="rounded-xl border border-border/60 bg-card/70 p-4">
      <header className="flex items-start gap-3">
        <div className="flex h-10 w-10 shrink-0 items-center justify-center rounded-full bg-primary/20 font-semibold text-primary">
          {kayit.kullanici.charAt(0).toUpperCase()}
        </div>
        <div className="min-w-0 flex-1">
          <h3 className="truncate font-semibold text-foreground">{kayit.baslik}</h3>
          <p className="text-xs text-muted-foreground">
            @{kayit.kullanici} · {kayit.enstruman}
          </p>
        </div>
        <span className="rounded-full bg-foreground/10 px-2 py-0.5 text-[11px] text-muted-foreground">{kayit.tur}</span>
      </header>
      <p className="mt-2 text-sm text-foreground/90">{kayit.aciklama}</p>

      <div className="mt-3 flex items-center gap-3">
        <button type="button" onClick={oynat} aria-label={caliyor ? 'Duraklat' : 'Oynat'} aria-pressed={caliyor}
          className="rounded-full bg-primary p-2 text-primary-foreground hover:opacity-90">
          {caliyor ? <Pause size={16} /> : <Play size={16} />}
        </button>
        <div data-cubuklar className="flex h-10 flex-1 items-center gap-px">
          {cubuklar.map((h, i) => (
            <span key={i} data-dolu={i < dolu || undefined} style={{ height: h }}
              className={cn('flex-1 rounded-sm', i < dolu ? 'bg-primary' : 'bg-foreground/25')} />
          ))}
        </div>
        <span data-akis-sure className="text-xs tabular-nums text-muted-foreground">
          {sureMetni(saniye)} / {sureMetni(kayit.sure)}
        </span>
      </div>

      <div className="mt-3 flex items-center gap-2 text-xs">
        <button type="button" aria-pressed={begendim} onClick={() => setBegendim(!begendim)}
          className={cn(kucukDugme, begendim && 'border-rose-500/40 text-rose-400')}>
          <Heart size={13} className={begendim ? 'fill-current' : undefined} />
          <span data-begeni>{kayit.begeni + (begendim ? 1 : 0)}</span>
        </button>
        <span className="inline-flex items-center gap-1 text-muted-foreground">
          <MessageCircle size={13} /> {yorumlar.length} yorum
        </span>
        <span className="flex-1" />
        <button type="button" className={kucukDugme}>
          <Share2 size={13} /> Paylaş
        </button>
      </div>

      <ul className="mt-3 flex flex-col gap-2">
        {yorumlar.map((y, i) => (
          <li key={i} data-akis-yorumu className="rounded-md bg-foreground/5 px-3 py-2 text-sm">
            <span className="font-medium text-foreground">{y.yazar}</span>
            <span className="ml-2 text-[11px] text-muted-foreground">{y.zaman}</span>
            <p className="text-foreground/90">{y.metin}</p>
          </li>
        ))}
      </ul>
      <form className="mt-2 flex gap-2" onSubmit={(e) => { e.preventDefault(); gonder(); }}>
        <input value={yazi} onChange={(e) => setYazi(e.target.value)} placeholder="Kayıt hakkında yorumunu yaz..."
          className="min-w-0 flex-1 rounded-md border border-border bg-background px-3 py-1.5 text-sm text-foreground outline-none focus:border-primary" />
        <button type="submit" aria-label="Yorumu gönder" disabled={!yazi.trim()} className={kucukDugme}>
          <Send size={13} />
        </button>
      </form>
    </article>
  );
}

export function AudioFeedSection({ ad }: { ad: string }) {
  return (
    <section data-kayit-akisi className="mx-auto flex w-full max-w-3xl flex-col gap-4 p-6">
      <div>
        <h2 className="text-xl font-semibold text-foreground">Paylaşılan Stüdyo Kayıtları</h2>
        <p className="mt-1 text-sm text-muted-foreground">
          Topluluk üyelerinin stüdyo jam odalarında kaydettiği en son taslaklar, riffler ve doğaçlamalar.
        </p>
      </div>
      {AKIS_KAYITLARI.map((k) => (
        <AkisKarti key={k.id} kayit={k} ad={ad} />
      ))}
    </section>
  );
}

export default function KayitAkisiAlani() {
  const p = useAnaEkran().profil;
  return (
    <div className="h-full overflow-y-auto">
      <AudioFeedSection ad={p?.fullName || p?.username || 'Müzisyen'} />
    </div>
  );
}
