// The report dialog: a reason, an optional explanation, then the report goes to the
// administrators; the success panel may offer blocking the person as well.
import { useState } from 'react';
import { Flag, ShieldCheck } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { Modal } from '../ortak/kit/Modal';
import { cn } from '../ortak/kit/cn';
import { ACIKLAMA_SINIRI, SEBEPLER, sikayetBasligi, sikayetDogrula, sikayetGonder, type Sebep, type SikayetHedefi } from './sikayet';

export interface SikayetDiyaloguOzellikleri {
  hedef: SikayetHedefi;
  user: { uid: string; displayName?: string | null } | null;
  userName?: string;
  engelli?: boolean;
  onEngelle?: () => void;
  onKapat: () => void;
}

export function SikayetDiyalogu({ hedef, user, userName, engelli, onEngelle, onKapat }: SikayetDiyaloguOzellikleri) {
  const { arka } = useUygulama();
  const [sebep, setSebep] = useState<Sebep | null>(null);
  const [aciklama, setAciklama] = useState('');
  const [gonderiliyor, setGonderiliyor] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const [bitti, setBitti] = useState(false);
  const gecersiz = user ? sikayetDogrula(sebep, aciklama) : 'Bildirmek için giriş yapmalısın.';
  const hedefAdi = hedef.kullaniciAd || 'Kullanıcı';
  const alinti = hedef.mesaj ? hedef.mesaj.metin.trim() || 'Metinsiz mesaj' : hedef.icerik?.ad;

  const gonder = async () => {
    if (!user || !sebep || gecersiz) return;
    setGonderiliyor(true);
    setHata(null);
    try {
      await sikayetGonder(arka, hedef, sebep, aciklama, { uid: user.uid, ad: userName || user.displayName || 'Müzisyen' });
      setBitti(true);
    } catch (e) {
      console.log('>>> [bildir] gonderilemedi:', e);
      setHata(`Bildirim gönderilemedi: ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      setGonderiliyor(false);
    }
  };

  return (
    <Modal open onClose={onKapat} level={5000} aria-label={sikayetBasligi(hedef)}>
      <div data-sikayet-diyalogu className="w-[min(30rem,92vw)] rounded-xl border border-border/60 bg-card p-5 text-card-foreground shadow-2xl">
        {bitti ? (
          <div data-sikayet-alindi className="space-y-4 text-center">
            <ShieldCheck size={36} className="mx-auto text-primary" />
            <p className="text-sm leading-relaxed">Bildirimin alındı. İnceleyip kurallara aykırıysa içeriği kaldıracağız.</p>
            <div className="flex justify-center gap-2">
              {onEngelle && !engelli && (
                <button type="button" className="rounded-md border border-destructive/40 bg-destructive/15 px-3 py-1.5 text-sm text-destructive hover:bg-destructive/25"
                  onClick={() => { onEngelle(); onKapat(); }}>Bu Kişiyi de Engelle</button>
              )}
              <button type="button" className="rounded-md border px-3 py-1.5 text-sm hover:bg-foreground/5" onClick={onKapat}>Kapat</button>
            </div>
          </div>
        ) : (
          <div className="space-y-4">
            <div>
              <h2 className="flex items-center gap-2 text-base font-semibold"><Flag size={16} className="text-destructive" />{sikayetBasligi(hedef)}</h2>
              <p className="mt-0.5 text-xs text-muted-foreground">{hedefAdi} · Yalnızca yöneticiler görür</p>
              {alinti && <p data-sikayet-alinti className="mt-2 line-clamp-3 whitespace-pre-line rounded-md border-l-2 border-border bg-foreground/5 px-3 py-2 text-sm text-foreground/85">{alinti}</p>}
            </div>
            <div>
              <p className="mb-1.5 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">Sebep</p>
              <div role="radiogroup" aria-label="Sebep" className="flex flex-wrap gap-1.5">
                {SEBEPLER.map((s) => (
                  <button key={s.id} type="button" role="radio" aria-checked={sebep === s.id} onClick={() => setSebep(s.id)}
                    className={cn('rounded-full border px-3 py-1 text-xs transition-colors',
                      sebep === s.id ? 'border-primary bg-primary/20 text-primary' : 'border-border/70 text-foreground/80 hover:bg-foreground/5')}>
                    {s.ad}
                  </button>
                ))}
              </div>
            </div>
            <textarea aria-label="Açıklama" value={aciklama} maxLength={ACIKLAMA_SINIRI} rows={3}
              placeholder={sebep === 'diger' ? 'Ne olduğunu kısaca yaz.' : 'İstersen ayrıntı ekle (isteğe bağlı).'}
              onChange={(e) => setAciklama(e.currentTarget.value.slice(0, ACIKLAMA_SINIRI))}
              className="w-full resize-none rounded-md border bg-transparent px-3 py-2 text-sm outline-none focus:border-primary/60" />
            {(hata || gecersiz) && (
              <p data-sikayet-hata role={hata || sebep || !user ? 'alert' : undefined}
                className={cn('text-xs', hata || sebep || !user ? 'text-destructive' : 'text-muted-foreground')}>{hata ?? gecersiz}</p>
            )}
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded-md border px-3 py-1.5 text-sm hover:bg-foreground/5" onClick={onKapat}>Vazgeç</button>
              <button type="button" disabled={gonderiliyor || !!gecersiz} onClick={() => void gonder()}
                className="rounded-md bg-destructive px-3 py-1.5 text-sm font-medium text-destructive-foreground disabled:pointer-events-none disabled:opacity-50">
                {gonderiliyor ? 'Gönderiliyor…' : 'Bildir'}
              </button>
            </div>
          </div>
        )}
      </div>
    </Modal>
  );
}
