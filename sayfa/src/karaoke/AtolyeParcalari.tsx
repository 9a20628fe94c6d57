// The workshop's side pieces: the song and project list, the live preview (with the tapping
// prompts) and the selected word's editor.
import { useEffect, useState } from 'react';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, kucukEtiket } from '../ortak/kit/dugme';
import { dokunmaKelimesi, sayiOku, SES_KABUL, type Dokunma } from './atolye';
import type { ProjeOzeti } from './projeDeposu';
import { SozGosterimi } from './SozGosterimi';
import type { Satir } from './sozModeli';

export const bolum = 'flex flex-col gap-2 rounded-lg border border-white/10 bg-white/[0.03] p-3';

export function AtolyeProjeleri({ ses, sesAdi, projeler, projeId, sec, ac, sil }: {
  ses: Blob | null; sesAdi: string; projeler: ProjeOzeti[] | null; projeId: string | null;
  sec: (f: File) => void; ac: (id: string) => void; sil: (id: string) => void;
}) {
  return (
    <aside className={cn(bolum, 'w-56 shrink-0 overflow-y-auto')} data-projeler>
      <span className={kucukEtiket}>Şarkı</span>
      <label className={cn(kucukDugme, kucukDugmeBirincil, 'cursor-pointer py-1.5 text-center')}
        onDragOver={(e) => e.preventDefault()}
        onDrop={(e) => { e.preventDefault(); const f = e.dataTransfer.files[0]; if (f) sec(f); }}>
        Şarkı seç
        <input type="file" accept={SES_KABUL} className="hidden" data-atolye-sarki
          onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; if (f) sec(f); }} />
      </label>
      {ses && <span className="truncate text-xs text-muted-foreground" data-atolye-sarki-adi>{sesAdi}</span>}
      <span className={cn(kucukEtiket, 'mt-2')}>Projelerim</span>
      {projeler?.length === 0 && <span className="text-xs text-muted-foreground">Kayıtlı proje yok.</span>}
      {projeler?.map((p) => (
        <div key={p.id} data-proje={p.id} className={cn('flex items-center gap-1 rounded-md px-1', p.id === projeId && 'bg-white/5')}>
          <button type="button" className="min-w-0 flex-1 truncate py-1 text-left text-sm hover:text-primary" onClick={() => ac(p.id)}>{p.ad}</button>
          <button type="button" aria-label={`${p.ad} sil`} className={cn(kucukDugme, kucukDugmeTehlike, 'px-1.5')} onClick={() => sil(p.id)}>Sil</button>
        </div>
      ))}
    </aside>
  );
}

export function OnIzleme({ satirlar, dokunma, hedef, dokun, zaman, sesAdi }: {
  satirlar: Satir[]; dokunma: Dokunma | null; hedef: number; dokun: () => void; zaman: () => number; sesAdi: string;
}) {
  const simdiDugmesi = <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={dokun}>Şimdi</button>;
  if (dokunma?.kip === 'kelime') {
    const n = dokunma.dokunuslar.length;
    const yer = dokunmaKelimesi(satirlar, dokunma.ilkSatir, n);
    const si = yer?.[0] ?? satirlar.length - 1;
    return (
      <div className="flex flex-col items-center gap-2" data-dokunma="kelime">
        <span className="text-xs text-muted-foreground">Kelime başlarken Boşluk ({n}/{hedef})</span>
        <div className="text-2xl">
          {satirlar[si]?.kelimeler.map((k, ki) => (
            <span key={ki} className={cn('mx-1', yer && ki < yer[1] ? 'text-primary' : yer && ki === yer[1] ? 'rounded bg-white/15 px-1 text-white' : 'text-white/40')}>{k.metin}</span>
          ))}
        </div>
        <div className="text-white/40">{satirlar[si + 1]?.kelimeler.map((k) => k.metin).join(' ')}</div>
        {simdiDugmesi}
      </div>
    );
  }
  if (dokunma?.kip === 'satir') {
    const n = dokunma.dokunuslar.length;
    return (
      <div className="flex flex-col items-center gap-2" data-dokunma="satir">
        <span className="text-xs text-muted-foreground">Satır başlarken Boşluk ({n}/{hedef})</span>
        <div className="text-2xl">{satirlar[n]?.kelimeler.map((k) => k.metin).join(' ')}</div>
        <div className="text-white/40">{satirlar[n + 1]?.kelimeler.map((k) => k.metin).join(' ')}</div>
        {simdiDugmesi}
      </div>
    );
  }
  if (!satirlar.length) return <span className="text-sm text-muted-foreground">Sözleri yapıştır ya da bul, sonra yerleştir.</span>;
  return <SozGosterimi satirlar={satirlar} zaman={zaman} canli sarkiAdi={sesAdi} />;
}

export function SeciliKelime({ kelime, metin, zaman, ucuKoy, satiriKaydir, git, sil }: {
  kelime: { metin: string; bas: number; bit: number };
  metin: (m: string) => void;
  zaman: (bas: number, bit: number) => void;
  ucuKoy: (uc: 'bas' | 'bit') => void;
  satiriKaydir: (d: number) => void;
  git: () => void;
  sil: () => void;
}) {
  const [yazi, setYazi] = useState(kelime.metin);
  const [bas, setBas] = useState(kelime.bas.toFixed(2));
  const [bit, setBit] = useState(kelime.bit.toFixed(2));
  useEffect(() => {
    setYazi(kelime.metin);
    setBas(kelime.bas.toFixed(2));
    setBit(kelime.bit.toFixed(2));
  }, [kelime]);
  const zamanUygula = () => {
    const b = sayiOku(bas);
    const e = sayiOku(bit);
    if (b !== null && e !== null && (b !== kelime.bas || e !== kelime.bit)) zaman(b, e);
  };
  const alan = 'w-20 rounded-md border border-white/10 bg-black/20 px-2 py-1 text-sm';
  return (
    <div className="flex flex-col gap-2 text-xs">
      <input aria-label="Kelime" className="rounded-md border border-white/10 bg-black/20 px-2 py-1 text-sm" value={yazi}
        onChange={(e) => setYazi(e.target.value)} onBlur={() => yazi !== kelime.metin && metin(yazi)}
        onKeyDown={(e) => { if (e.key === 'Enter') metin(yazi); }} />
      <div className="flex flex-wrap items-center gap-2">
        <label className="flex items-center gap-1">Başla<input aria-label="Başla" className={alan} value={bas} onChange={(e) => setBas(e.target.value)} onBlur={zamanUygula} /></label>
        <label className="flex items-center gap-1">Bit<input aria-label="Bit" className={alan} value={bit} onChange={(e) => setBit(e.target.value)} onBlur={zamanUygula} /></label>
      </div>
      <div className="flex flex-wrap gap-1">
        <button type="button" className={kucukDugme} onClick={() => ucuKoy('bas')}>Başı imleçte</button>
        <button type="button" className={kucukDugme} onClick={() => ucuKoy('bit')}>Sonu imleçte</button>
        <button type="button" className={kucukDugme} onClick={() => satiriKaydir(-0.1)}>−0,1</button>
        <button type="button" className={kucukDugme} onClick={() => satiriKaydir(0.1)}>+0,1</button>
        <button type="button" className={kucukDugme} onClick={git}>Buraya git</button>
        <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} onClick={sil}>Sil</button>
      </div>
    </div>
  );
}
