// The small lighting panel behind the room's "Işık" button: colours, the two main levels, three
// switches and three instant looks. Every change goes to the room's own light state at once.
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import type { IsikDurumu } from '../etkinlik';
import { KARARTMA, isiklariAc, konserBasliyor } from './sahneler';
import { RENK_SAYISI, onayarAdi, renkDolgusu } from './renkler';
import { useIsikMasasi, type IsikMasasiDurumu, type IsikMasasiOzellikleri } from './useIsikMasasi';

export function IsikPaneli(p: IsikMasasiOzellikleri) {
  return <IsikPaneliGorunumu {...p} masa={useIsikMasasi(p)} />;
}

export function IsikPaneliGorunumu(p: IsikMasasiOzellikleri & { masa: IsikMasasiDurumu }) {
  const m = p.masa;
  const d = p.isik;
  const yama = (y: Partial<IsikDurumu>) => p.isikDegistir({ ...d, ...y });
  const kaydirici = (ad: string, alan: 'guc' | 'salon') => (
    <label className="block space-y-1 text-sm">
      <span className="flex justify-between"><span>{ad}</span><span className="tabular-nums text-muted-foreground">{d[alan]}%</span></span>
      <input type="range" min={0} max={100} value={d[alan]} aria-label={ad} className="w-full accent-primary"
        onChange={(e) => yama({ [alan]: Number(e.target.value) })} />
    </label>
  );
  const anahtar = (ad: string, alan: 'sov' | 'hareket' | 'flas') => (
    <button type="button" aria-pressed={d[alan]} className={cn(kucukDugme, d[alan] && kucukDugmeBirincil)} onClick={() => yama({ [alan]: !d[alan] })}>{ad}</button>
  );
  return (
    <div className="h-fit w-full max-w-sm space-y-3 rounded-xl border border-white/10 bg-card/90 p-4 text-foreground" data-isik-paneli="">
      <h2 className="font-semibold">Işık Masası</h2>
      {m.baskasinda !== undefined && (
        <p className="text-xs text-amber-300">Masa şu an {m.baskasinda ?? 'başkasında'}. Ayarların o ayrılınca geçerli olur.</p>
      )}
      <fieldset disabled={!m.yetkili} className="space-y-3 disabled:opacity-60">
        <div className="flex gap-1.5">
          {Array.from({ length: RENK_SAYISI }, (_, i) => (
            <button key={i} type="button" aria-label={onayarAdi(i)} title={onayarAdi(i)} aria-pressed={d.renk === i} onClick={() => yama({ renk: i })}
              className={cn('h-7 w-7 rounded-full border-2', d.renk === i ? 'border-white' : 'border-white/20')} style={{ background: renkDolgusu(i) }} />
          ))}
        </div>
        {kaydirici('Spotlar', 'guc')}
        {kaydirici('Salon Işıkları', 'salon')}
        <div className="flex flex-wrap gap-2">{anahtar('Şov', 'sov')}{anahtar('Hareket', 'hareket')}{anahtar('Flaş', 'flas')}</div>
        <div className="flex flex-wrap gap-2">
          <button type="button" className={kucukDugme} onClick={() => p.isikDegistir(konserBasliyor(d))}>Konser Başlıyor</button>
          <button type="button" className={kucukDugme} onClick={() => yama(KARARTMA)}>Karartma</button>
          <button type="button" className={kucukDugme} onClick={() => p.isikDegistir(isiklariAc(d))}>Işıkları Aç</button>
        </div>
      </fieldset>
    </div>
  );
}
