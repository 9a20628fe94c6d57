// "İstek & Şikayetler": the users' requests, bug reports and complaints, newest first.
import { useState } from 'react';
import { toast } from 'sonner';
import { Copy } from 'lucide-react';
import { cn, confirmDialog, kucukDugme, kucukDugmeTehlike } from '../../ortak/kit';
import { useUygulama } from '../../uygulama';
import { KisiOzeti } from './KisiOzeti';
import { geriBildirimTuru, yasMetni, type GeriBildirim } from './yonetimModeli';

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function IstekBolumu({ kayitlar, okumaHatasi, yasakli, gondereniBul, profiliAc }: {
  kayitlar: GeriBildirim[];
  okumaHatasi: boolean;
  yasakli: Set<string>;
  gondereniBul: (uid: string) => void;
  profiliAc?: (uid: string, ad: string) => void;
}) {
  const { arka } = useUygulama();
  const [detay, setDetay] = useState<string | null>(null);
  const simdi = Date.now();
  const okundu = async (id: string) => {
    try {
      await arka.db.ref(`feedback/${id}/okundu`).set(true);
    } catch (e) {
      toast.error(`İşaretlenemedi: ${hataMetni(e)}`);
    }
  };
  const sil = async (id: string) => {
    if (!(await confirmDialog({ baslik: 'Kaydı Sil', metin: 'Bu kayıt kalıcı olarak silinsin mi?', onayMetni: 'Sil', tehlikeli: true }))) return;
    try {
      await arka.db.ref(`feedback/${id}`).remove();
      toast.success('Kayıt silindi.');
    } catch (e) {
      console.error('>>> [yonetici] geri bildirim silinemedi:', e);
      toast.error(`Silinemedi: ${hataMetni(e)}`);
    }
  };
  return (
    <section id="yonetim-istekler" className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="İstek & Şikayetler">
      <h3 className="mb-3 font-semibold">İstek & Şikayetler</h3>
      {okumaHatasi ? (
        <p className="text-sm text-red-400">İstekler okunamadı: veritabanında feedback için kural kurulmamış olabilir.</p>
      ) : kayitlar.length === 0 ? (
        <p className="text-sm text-muted-foreground">Henüz istek veya şikayet yok.</p>
      ) : (
        <ul className="flex flex-col gap-2">
          {kayitlar.map((k) => (
            <li key={k.id} className={cn('rounded-lg border p-3 text-sm', k.okundu ? 'border-white/5 bg-background/30' : 'border-primary/25 bg-primary/5')}>
              <div className="flex flex-wrap items-center gap-2 text-xs">
                <span className={cn('rounded px-1.5 py-0.5 font-semibold', k.tur === 'sikayet' ? 'bg-red-500/20 text-red-300' : k.tur === 'hata' ? 'bg-amber-400/20 text-amber-300' : 'bg-sky-400/20 text-sky-300')}>
                  {geriBildirimTuru(k.tur)}
                </span>
                <span className="font-medium text-foreground">{k.userName || 'İsimsiz'}</span>
                {k.userId && (
                  <button type="button" className="rounded p-0.5 text-muted-foreground hover:bg-white/10" title="Kullanıcı ID kopyala" aria-label="Kullanıcı ID kopyala"
                    onClick={() => void navigator.clipboard?.writeText(k.userId).then(() => toast.success('Kopyalandı.'), () => undefined)}>
                    <Copy size={12} />
                  </button>
                )}
                <span className="text-muted-foreground">{yasMetni(k.at, simdi)}</span>
              </div>
              <p className="mt-1.5 whitespace-pre-line break-words">{k.metin}</p>
              <div className="mt-2 flex flex-wrap gap-1.5">
                {!k.okundu && <button type="button" className={kucukDugme} onClick={() => void okundu(k.id)}>Okundu işaretle</button>}
                {k.userId && (
                  <>
                    <button type="button" className={kucukDugme} title="Göndereni yasaklama bölümünde ara" onClick={() => gondereniBul(k.userId)}>Göndereni bul</button>
                    <button type="button" className={kucukDugme} aria-expanded={detay === k.id} onClick={() => setDetay(detay === k.id ? null : k.id)}>Detay</button>
                  </>
                )}
                <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'ml-auto')} title="Kaydı kalıcı olarak sil" onClick={() => void sil(k.id)}>Sil</button>
              </div>
              {detay === k.id && k.userId && <div className="mt-2"><KisiOzeti uid={k.userId} yasakli={yasakli.has(k.userId)} profiliAc={profiliAc} /></div>}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
