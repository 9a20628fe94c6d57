// The first-run studio set-up: instruments, software and gear, expertise and skills, about.
import { useState } from 'react';
import { Loader2 } from 'lucide-react';
import { DAW_SECENEKLERI, ENSTRUMANLAR, KULAKLIKLAR, MIKROFONLAR, SES_KARTLARI, UZMANLIKLAR, YETENEKLER, YOK, listeParcalari, listeYaz } from '../ortak/model/katalog';
import { CokluSecici, SecenekSecici, TekliSecici } from './SecenekSecici';
import type { Hesap } from './profil';
import type { KurulumAlanlari } from '../ana/profil';

const BOLUM = 'mb-3 text-[11px] font-bold uppercase tracking-[0.14em] text-primary';

export function StudyoKurulumu({ onSave }: { user?: Hesap; onSave(a: KurulumAlanlari): Promise<void> | void }) {
  const [a, setA] = useState<KurulumAlanlari>({
    instrument: YOK, daw: YOK, soundCard: YOK, headphones: YOK, microphone: YOK, specialties: [], skills: [], bio: '',
  });
  const [bekliyor, setBekliyor] = useState(false);
  const [hata, setHata] = useState('');
  const degis = (p: Partial<KurulumAlanlari>) => setA((o) => ({ ...o, ...p }));
  const gonder = async () => {
    setBekliyor(true);
    setHata('');
    try {
      await onSave({ ...a, bio: a.bio.trim() });
    } catch (e) {
      setHata(e instanceof Error && e.message ? e.message : 'Profil kaydedilirken hata oluştu.');
    } finally {
      setBekliyor(false);
    }
  };
  return (
    <div data-studyo-kurulumu="" role="dialog" aria-modal="true" aria-label="Stüdyo Kurulumu ve Envanter"
      className="fixed inset-x-0 bottom-0 z-[1000] flex justify-center bg-background/95 p-4 backdrop-blur sm:py-8" style={{ top: 'var(--titlebar-h, 0px)' }}>
      {/* The fields scroll between the heading and the button, so the button stays in view on a short window. */}
      <div className="flex max-h-full w-[720px] max-w-full flex-col rounded-2xl border border-border bg-card p-8 shadow-2xl shadow-black/40">
        <h1 className="text-2xl font-bold">Stüdyo Kurulumu ve Envanter</h1>
        <p className="mt-1 text-sm text-muted-foreground">Stüdyoya girmeden önce enstrüman, DAW ve donanım envanterinizi ayarlayın.</p>
        <form className="mt-7 flex min-h-0 flex-col gap-5" onSubmit={(e) => { e.preventDefault(); void gonder(); }}>
          <div data-studyo-kurulumu-alanlari="" className="-mx-2 min-h-0 space-y-7 overflow-y-auto px-2 pb-1">
          <section>
            <h2 className={BOLUM}>SİSTEM VE DONANIM ENVANTERİ</h2>
            <div className="grid gap-4 sm:grid-cols-2">
              <CokluSecici label="Enstrümanlar" value={a.instrument} options={ENSTRUMANLAR} onChange={(v) => degis({ instrument: v })} />
              <CokluSecici label="DAW (Yazılım)" value={a.daw} options={DAW_SECENEKLERI} denetimAlani="daw" onChange={(v) => degis({ daw: v })} />
              <TekliSecici label="Ses Kartı" value={a.soundCard} options={SES_KARTLARI} denetimAlani="ses_karti" onChange={(v) => degis({ soundCard: v })} />
              <TekliSecici label="Kulaklık / Monitör" value={a.headphones} options={KULAKLIKLAR} denetimAlani="kulaklik" onChange={(v) => degis({ headphones: v })} />
              <TekliSecici label="Mikrofon" value={a.microphone} options={MIKROFONLAR} denetimAlani="mikrofon" onChange={(v) => degis({ microphone: v })} />
            </div>
          </section>
          <section>
            <h2 className={BOLUM}>UZMANLIK VE YETENEKLER</h2>
            <div className="grid gap-4 sm:grid-cols-2">
              <SecenekSecici label="Uzmanlık Alanları" coklu options={UZMANLIKLAR} secili={a.specialties} denetimAlani="uzmanlik"
                onChange={(s) => degis({ specialties: listeParcalari(listeYaz(s)) })} />
              <SecenekSecici label="Müzikal Yetenekler" coklu options={YETENEKLER} secili={a.skills} denetimAlani="yetenek"
                onChange={(s) => degis({ skills: listeParcalari(listeYaz(s)) })} />
            </div>
          </section>
          <section>
            <label htmlFor="kurulum-hakkimda" className="mb-1.5 block text-xs font-semibold text-muted-foreground">Hakkımda (Kısa Biyografi)</label>
            <textarea id="kurulum-hakkimda" rows={3} maxLength={300} value={a.bio} placeholder="Müzikal geçmişinizden, projelerinizden bahsedin..."
              onChange={(e) => degis({ bio: e.target.value })}
              className="w-full resize-none rounded-md border border-border bg-background/60 px-3 py-2 text-sm outline-none focus:border-primary" />
          </section>
          </div>
          {hata && <p role="alert" className="text-sm text-destructive">{hata}</p>}
          <button type="submit" disabled={bekliyor}
            className="inline-flex w-full shrink-0 items-center justify-center gap-2 rounded-lg bg-primary py-3 font-semibold text-primary-foreground hover:opacity-90 disabled:opacity-60">
            {bekliyor && <Loader2 size={16} className="animate-spin" />}
            {bekliyor ? 'Kaydediliyor...' : 'Kurulumu Tamamla ve Giriş Yap'}
          </button>
        </form>
      </div>
    </div>
  );
}
