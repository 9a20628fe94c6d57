// The terms screen: the required documents the user has not accepted in their current
// version, and the optional consents.
import { useState } from 'react';
import { ChevronDown, FileText } from 'lucide-react';
import { bekleyenBelgeler, rizaDurumlari, type Defter } from './yasalBelgeler';
import { sozlesmeMetinleri } from './sozlesmeMetinleri';
import { HataKutusu } from './HataKutusu';

export interface SozlesmeEkraniProps {
  defter: Defter;
  onKabul: (secimler: Record<string, boolean>) => Promise<void>;
  onCikis: () => void;
}

function Metin({ id }: { id: string }) {
  const bolumler = sozlesmeMetinleri(id);
  if (!bolumler.length)
    return <p className="text-sm text-muted-foreground">Bu belgenin metni yüklenemedi. Lütfen uygulamayı güncelleyin.</p>;
  return (
    <div className="flex flex-col gap-3">
      {bolumler.map((b, i) => (
        <section key={i}>
          {b.baslik && <h3 className="mb-1 text-sm font-semibold text-foreground">{b.baslik}</h3>}
          {b.paragraflar.map((p, j) => (
            <p key={j} className="mb-1.5 text-[13px] leading-relaxed text-muted-foreground">
              {p}
            </p>
          ))}
        </section>
      ))}
    </div>
  );
}

export function SozlesmeEkrani({ defter, onKabul, onCikis }: SozlesmeEkraniProps) {
  const [bekleyen] = useState(() => bekleyenBelgeler(defter));
  const [rizalar] = useState(() => rizaDurumlari(defter));
  const [acik, setAcik] = useState<string | null>(() => bekleyen[0]?.id ?? null);
  const [secimler, setSecimler] = useState<Record<string, boolean>>(() =>
    Object.fromEntries(rizalar.map((r) => [r.belge.id, r.onay])),
  );
  const [kaydediliyor, setKaydediliyor] = useState(false);
  const [hata, setHata] = useState('');

  const kabul = async () => {
    setKaydediliyor(true);
    setHata('');
    try {
      await onKabul(secimler);
    } catch (e) {
      console.error('>>> [sozlesme] kabul kaydedilemedi:', e);
      setHata('Onayınız kaydedilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.');
      setKaydediliyor(false);
    }
  };

  return (
    <main data-sozlesme-ekrani="" className="flex min-h-screen items-center justify-center bg-background p-6 text-foreground">
      <div className="flex max-h-[calc(100vh-48px)] w-[620px] max-w-full flex-col rounded-2xl border border-border bg-card shadow-2xl shadow-black/60">
        <header className="border-b border-border px-8 pb-5 pt-7">
          <h1 className="mb-2 text-2xl font-semibold tracking-tight">Devam Etmeden Önce</h1>
          <p className="text-sm text-muted-foreground">
            Verilerinizi nasıl işlediğimizi okumanızı istiyoruz. Bu metinler değiştiğinde size yeniden gösterilir.
          </p>
        </header>
        <div className="flex-1 overflow-y-auto px-8 py-5">
          <div className="flex flex-col gap-3">
            {bekleyen.map((b) => (
              <div key={b.id} className="rounded-xl border border-border bg-background/40">
                <button
                  type="button"
                  aria-expanded={acik === b.id}
                  onClick={() => setAcik((a) => (a === b.id ? null : b.id))}
                  className="flex w-full items-center gap-3 px-4 py-3 text-left"
                >
                  <FileText className="size-4 shrink-0 text-primary" />
                  <span className="flex-1">
                    <span className="block text-sm font-semibold">{b.ad}</span>
                    <span className="block text-xs text-muted-foreground">{b.ozet}</span>
                  </span>
                  <ChevronDown className={`size-4 text-muted-foreground transition ${acik === b.id ? 'rotate-180' : ''}`} />
                </button>
                {acik === b.id && (
                  <div className="max-h-72 overflow-y-auto border-t border-border px-4 py-3">
                    <Metin id={b.id} />
                  </div>
                )}
              </div>
            ))}
          </div>
          {rizalar.length > 0 && (
            <>
              <hr className="my-5 border-border" />
              <h2 className="text-sm font-semibold">İsteğe Bağlı</h2>
              <p className="mb-3 text-xs text-muted-foreground">
                Bunlar zorunlu değil. Boş bırakıp devam edebilir, sonradan Ayarlar'dan değiştirebilirsiniz.
              </p>
              {rizalar.map(({ belge }) => (
                <label key={belge.id} className="mb-2 flex gap-3 rounded-xl border border-border p-3">
                  <input
                    type="checkbox"
                    checked={secimler[belge.id] === true}
                    onChange={(e) => setSecimler((s) => ({ ...s, [belge.id]: e.target.checked }))}
                  />
                  <span>
                    <span className="block text-sm font-semibold">{belge.ad}</span>
                    <span className="mb-1 block text-xs text-muted-foreground">{belge.ozet}</span>
                    <Metin id={belge.id} />
                  </span>
                </label>
              ))}
            </>
          )}
        </div>
        <footer className="border-t border-border px-8 py-5">
          <HataKutusu metin={hata} className="mb-3" />
          <div className="flex items-center justify-between gap-3">
            <button
              type="button"
              disabled={kaydediliyor}
              onClick={onCikis}
              className="rounded-lg border border-border px-4 py-2.5 text-sm text-muted-foreground hover:bg-secondary hover:text-foreground disabled:opacity-60"
            >
              Çıkış Yap
            </button>
            <button
              type="button"
              disabled={kaydediliyor}
              onClick={() => void kabul()}
              className="rounded-lg bg-primary px-5 py-2.5 text-sm font-semibold text-primary-foreground hover:brightness-110 disabled:opacity-60"
            >
              {kaydediliyor ? 'Kaydediliyor…' : 'Okudum, Kabul Ediyorum'}
            </button>
          </div>
          {bekleyen.length > 0 && (
            <p className="mt-3 text-center text-[11px] text-muted-foreground/80">
              {bekleyen.map((b) => b.ad).join(' ve ')} için geçerlidir.
            </p>
          )}
        </footer>
      </div>
    </main>
  );
}
