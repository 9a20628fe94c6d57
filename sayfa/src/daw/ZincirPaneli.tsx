// The effect-chain panel of one track, with the effect picker.
import { useState } from 'react';
import { ArrowDown, ArrowUp, Plus, Power, X } from 'lucide-react';
import { cn, kucukDugme } from '../ortak/kit';
import type { EklentiKunyesi } from './eklentiListesi';
import { EN_UZUN_ZINCIR, type Iz, type ZincirEklentisi } from './model';
import { efektEkleBasligi, efektListesi, kuruluOlmayanlar } from './panelMetinleri';

const ikon = cn(kucukDugme, 'h-7 w-7 justify-center px-0');

export interface ZincirPaneliProps {
  iz: Iz;
  kurulu: EklentiKunyesi[] | null;
  hata?: string;
  salt: boolean;
  isleniyor: boolean;
  // "İşleyip paylaş": null when it may run, else why not
  islemeEngeli: string | null;
  onIsle: () => void;
  onKapat: () => void;
  onAc: (e: ZincirEklentisi) => void;
  onAtla: (e: ZincirEklentisi) => void;
  onTasi: (e: ZincirEklentisi, yon: 1 | -1) => void;
  onCikar: (e: ZincirEklentisi) => void;
  onEkle: (k: EklentiKunyesi) => void;
}

export function ZincirPaneli(p: ZincirPaneliProps) {
  const { iz, kurulu, salt } = p;
  const [secici, setSecici] = useState(false);
  const zincir = iz.eklentiler ?? [];
  const eksik = kuruluOlmayanlar(iz, kurulu);
  const kuruluMu = (e: ZincirEklentisi) => !kurulu || kurulu.some((k) => k.uid === e.uid);
  const isleBasligi = salt ? 'Bu oturumda düzenleme iznin yok' : (p.islemeEngeli ?? 'Kanalı efektlerden geçirip herkesin duyabileceği bir ses olarak ekler');
  return (
    <section aria-label="Efekt zinciri" className="flex w-80 shrink-0 flex-col gap-2 rounded-lg border border-white/10 bg-black/25 p-2.5 text-xs">
      <header className="flex items-center gap-2">
        <span className="h-2.5 w-2.5 rounded-full" style={{ background: iz.renk }} />
        <span className="min-w-0 flex-1 truncate font-semibold">
          {iz.ad} · Efekt zinciri{p.isleniyor ? ' işleniyor…' : ''}
        </span>
        <button type="button" className={cn(kucukDugme, 'h-7')} disabled={salt || p.isleniyor || !!p.islemeEngeli} title={isleBasligi} onClick={p.onIsle}>
          {p.isleniyor ? 'İşleniyor…' : 'İşleyip paylaş'}
        </button>
        <button type="button" className={ikon} title="Zinciri kapat" aria-label="Zinciri kapat" onClick={p.onKapat}>
          <X size={13} />
        </button>
      </header>
      {p.hata && <p className="rounded-md bg-red-500/10 px-2 py-1.5 text-red-300">{p.hata} — kanal şimdilik efektsiz çalıyor.</p>}
      {eksik.length > 0 && (
        <p className="rounded-md bg-amber-400/10 px-2 py-1.5 leading-relaxed text-amber-200">
          {eksik.join(', ')} bu bilgisayarda kurulu değil. Bu kanal sizde efektin <b>dışında</b> duyuluyor; ayarlar korunuyor ve eklentinin kurulu olduğu kişide zincir çalışmaya devam ediyor. Eklentiye sahip olan kişi <b>“İşleyip paylaş”</b> derse herkes efektli hâli duyar.
        </p>
      )}
      {zincir.length ? (
        <ol className="flex flex-col gap-1">
          {zincir.map((e, i) => {
            const var_ = kuruluMu(e);
            return (
              <li key={e.id} className={cn('flex items-center gap-1.5 rounded-md bg-white/[0.04] px-1.5 py-1', e.atlandi && 'opacity-50')}>
                <span className="w-4 text-center tabular-nums text-muted-foreground">{i + 1}</span>
                <span className={cn('min-w-0 flex-1 truncate', !var_ && 'text-amber-300 line-through decoration-amber-300/50')} title={var_ ? e.ad : `${e.ad} — bu bilgisayarda kurulu değil`}>
                  {e.ad}
                </span>
                <button type="button" className={cn(kucukDugme, 'h-7 px-2')} disabled={!var_} title={var_ ? 'Eklenti arayüzünü aç' : 'Eklenti kurulu değil'} onClick={() => p.onAc(e)}>
                  {var_ ? 'Aç' : 'Yok'}
                </button>
                <button type="button" className={cn(ikon, !e.atlandi && 'text-emerald-300')} disabled={salt} title={e.atlandi ? 'Efekti geri aç' : 'Efekti geçici olarak kapat'} aria-label={e.atlandi ? 'Efekti geri aç' : 'Efekti geçici olarak kapat'} onClick={() => p.onAtla(e)}>
                  <Power size={12} />
                </button>
                <button type="button" className={ikon} disabled={salt || i === 0} title="Zincirde öne al" aria-label="Zincirde öne al" onClick={() => p.onTasi(e, -1)}>
                  <ArrowUp size={12} />
                </button>
                <button type="button" className={ikon} disabled={salt || i === zincir.length - 1} title="Zincirde geriye al" aria-label="Zincirde geriye al" onClick={() => p.onTasi(e, 1)}>
                  <ArrowDown size={12} />
                </button>
                <button type="button" className={ikon} disabled={salt} title="Zincirden çıkar" aria-label="Zincirden çıkar" onClick={() => p.onCikar(e)}>
                  <X size={12} />
                </button>
              </li>
            );
          })}
        </ol>
      ) : (
        <p className="px-1 py-2 text-muted-foreground">Bu kanalda efekt yok.</p>
      )}
      {!salt && (
        <button type="button" className={cn(kucukDugme, 'h-7 justify-center')} disabled={zincir.length >= EN_UZUN_ZINCIR} title={efektEkleBasligi(iz)} onClick={() => setSecici((s) => !s)}>
          <Plus size={12} /> Efekt ekle
        </button>
      )}
      {secici && !salt && (
        <EfektSecici
          kurulu={kurulu}
          onSec={(k) => {
            setSecici(false);
            p.onEkle(k);
          }}
          onKapat={() => setSecici(false)}
        />
      )}
    </section>
  );
}

export function EfektSecici({ kurulu, onSec, onKapat }: { kurulu: EklentiKunyesi[] | null; onSec: (k: EklentiKunyesi) => void; onKapat: () => void }) {
  const [sorgu, setSorgu] = useState('');
  if (!kurulu)
    return (
      <p className="rounded-md bg-white/[0.04] px-2 py-2 leading-relaxed text-muted-foreground">
        Eklentiler henüz taranmadı. <b>Ayarlar → Ses</b> bölümündeki “Eklentileri tara” düğmesine basınca kurulu VST3 efektleri burada listelenir.
      </p>
    );
  const { liste, eslesen, bos } = efektListesi(kurulu, sorgu);
  return (
    <div className="flex flex-col gap-1.5 rounded-md border border-white/10 bg-[#16181e] p-2">
      <div className="flex items-center gap-2">
        <input
          autoFocus
          value={sorgu}
          placeholder="Efekt ara…"
          aria-label="Efekt ara…"
          onChange={(e) => setSorgu(e.target.value)}
          onKeyDown={(e) => e.key === 'Escape' && (e.stopPropagation(), onKapat())}
          className="h-7 min-w-0 flex-1 rounded-md border border-white/10 bg-black/30 px-2 outline-none focus:border-primary/60"
        />
        <span className="tabular-nums text-muted-foreground">{eslesen}</span>
      </div>
      {bos ? (
        <p className="px-1 py-1 text-muted-foreground">{bos}</p>
      ) : (
        <ul className="max-h-48 overflow-auto">
          {liste.map((k) => (
            <li key={k.uid + k.yol}>
              <button type="button" className="flex w-full items-baseline gap-2 rounded px-1.5 py-1 text-left hover:bg-white/10" onClick={() => onSec(k)}>
                <span className="truncate">{k.ad}</span>
                <span className="ml-auto shrink-0 text-[10px] text-muted-foreground">{k.uretici}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
