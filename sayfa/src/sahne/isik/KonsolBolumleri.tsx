// The full console's sections, each a frame in the 12-column grid.
import type { ReactNode } from 'react';
import { cn } from '../../ortak/kit/cn';
import type { IsikDurumu } from '../etkinlik';
import { Fader } from './Fader';
import { GoboSimgesi } from './GoboSimgesi';
import { HAFIZA_SAYISI, type Hafiza } from './hafiza';
import type { IsikKonsolCekirdegi } from './konsolCekirdegi';
import { RENK_SAYISI, onayarAdi, renkDolgusu, rgbMetni } from './renkler';
import {
  DESENLER, FIKSTUR_SAYISI, GOBOLAR, KARISIMLAR, KOVALAMALAR, LAZERLER, MASKELER, SAHNELER, maskeBiti, maskeDegistir,
} from './sahneler';
import { isikOku, onayarRengi } from '../etkinlik';

export interface BolumBaglami {
  d: IsikDurumu;
  c: IsikKonsolCekirdegi;
}

const KOLON: Record<number, string> = { 3: 'col-span-3', 4: 'col-span-4', 5: 'col-span-5', 7: 'col-span-7' };
const dugme = 'rounded-md border border-white/10 bg-white/5 px-2 py-1 text-xs font-medium hover:bg-white/10 disabled:opacity-40';
const basili = 'border-primary/70 bg-primary/20 text-primary';

export function Bolum({ baslik, alt, kolon, children }: { baslik: string; alt?: string; kolon: number; children: ReactNode }) {
  return (
    <section className={cn(KOLON[kolon], 'space-y-2 rounded-lg border border-white/10 bg-black/30 p-3')} aria-label={baslik}>
      <h3 className="text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">
        {baslik}
        {alt && <span className="ml-2 font-normal normal-case tracking-normal">{alt}</span>}
      </h3>
      {children}
    </section>
  );
}

function Secici({ ad, secenekler, deger, sec, simge }: { ad: string; secenekler: readonly string[]; deger: number; sec(i: number): void; simge?: (i: number) => ReactNode }) {
  return (
    <div role="group" aria-label={ad} className="flex flex-wrap items-center gap-1">
      <span className="mr-1 w-16 text-[11px] text-muted-foreground">{ad}</span>
      {secenekler.map((s, i) => (
        <button key={s} type="button" aria-pressed={deger === i} className={cn(dugme, 'inline-flex items-center gap-1', deger === i && basili)} onClick={() => sec(i)}>
          {simge?.(i)}
          {s}
        </button>
      ))}
    </div>
  );
}

function RenkSirasi({ ad, deger, sec }: { ad: string; deger: number; sec(i: number): void }) {
  return (
    <div role="group" aria-label={ad} className="flex items-center gap-1.5">
      <span className="w-4 text-xs font-bold">{ad}</span>
      {Array.from({ length: RENK_SAYISI }, (_, i) => (
        <button key={i} type="button" aria-label={onayarAdi(i)} title={onayarAdi(i)} aria-pressed={deger === i} onClick={() => sec(i)}
          className={cn('h-7 w-7 rounded-full border-2', deger === i ? 'border-white' : 'border-white/20')} style={{ background: renkDolgusu(i) }} />
      ))}
    </div>
  );
}

export function FiksturBolumu({ d, c, lambalar }: BolumBaglami & { lambalar: ReactNode }) {
  return (
    <Bolum baslik="Fikstürler" kolon={5}>
      {lambalar}
      <div className="flex gap-1">
        {MASKELER.map((m) => (
          <button key={m.ad} type="button" className={cn(dugme, d.maske === m.maske && basili)} onClick={() => c.degistir({ maske: m.maske })}>{m.ad}</button>
        ))}
      </div>
      <div className="grid grid-cols-8 gap-1">
        {Array.from({ length: FIKSTUR_SAYISI }, (_, k) => {
          const acik = maskeBiti(d.maske, k);
          return (
            <button key={k} type="button" aria-pressed={acik} title={`Spot ${k + 1}: ${acik ? 'açık' : 'kapalı'}`} className={cn(dugme, acik && basili)}
              onClick={() => c.degistir({ maske: maskeDegistir(d.maske, k) })}>{k + 1}</button>
          );
        })}
      </div>
      <p className="text-[11px] text-muted-foreground">Sahnedeki spotlar bu sekize sırayla bağlı; fazlası baştan döner.</p>
    </Bolum>
  );
}

export function RenkBolumu({ d, c }: BolumBaglami) {
  return (
    <Bolum baslik="Renk" alt="A ana renk, B ikinci renk" kolon={7}>
      <RenkSirasi ad="A" deger={d.renk} sec={(i) => c.degistir({ renk: i })} />
      <RenkSirasi ad="B" deger={d.renk2} sec={(i) => c.degistir({ renk2: i })} />
      <Secici ad="Karışım" secenekler={KARISIMLAR} deger={d.karisim} sec={(i) => c.degistir({ karisim: i })} />
    </Bolum>
  );
}

const FADERLAR = [
  ['Spot', 'guc'], ['Salon', 'salon'], ['Sis', 'sis'], ['Hız', 'hiz'], ['Zoom', 'zoom'], ['Flaş Hz', 'flasHiz'],
] as const;

export function FaderBolumu({ d, c }: BolumBaglami) {
  return (
    <Bolum baslik="Faderlar" kolon={5}>
      <div className="flex justify-between">
        {FADERLAR.map(([ad, alan]) => <Fader key={alan} ad={ad} deger={d[alan]} degistir={(v) => c.degistir({ [alan]: v })} />)}
      </div>
    </Bolum>
  );
}

export function HareketBolumu({ d, c }: BolumBaglami) {
  return (
    <Bolum baslik="Hareket" kolon={7}>
      <button type="button" aria-pressed={d.hareket} title="Spotlar sahnede gezinsin (H)" className={cn(dugme, d.hareket && basili)}
        onClick={() => c.degistir({ hareket: !d.hareket })}>{d.hareket ? 'Açık' : 'Kapalı'}</button>
      <Secici ad="Desen" secenekler={DESENLER} deger={d.desen} sec={(i) => c.degistir({ desen: i, hareket: true })} />
      <Secici ad="Kovalama" secenekler={KOVALAMALAR} deger={d.kovala} sec={(i) => c.degistir({ kovala: i })} />
      <Secici ad="Gobo" secenekler={GOBOLAR} deger={d.gobo} sec={(i) => c.degistir({ gobo: i })} simge={(i) => <GoboSimgesi gobo={i} />} />
    </Bolum>
  );
}

export function TempoBolumu({ d, c }: BolumBaglami) {
  const ayarla = (fark: number) => c.degistir({ tempo: Math.min(200, Math.max(60, d.tempo + fark)) });
  return (
    <Bolum baslik="Tempo" kolon={3}>
      <div className="flex items-center justify-between gap-1">
        <button type="button" aria-label="Tempo azalt" className={dugme} onClick={() => ayarla(-1)}>−</button>
        <span className="text-lg font-semibold tabular-nums" data-tempo={d.tempo}>{d.tempo} BPM</span>
        <button type="button" aria-label="Tempo artır" className={dugme} onClick={() => ayarla(1)}>+</button>
      </div>
      <button type="button" title="Şarkının vuruşunda birkaç kez bas (T)" className={cn(dugme, 'w-full py-2 text-sm')} onClick={() => c.tempoVur()}>TAP</button>
      <p className="text-[11px] text-muted-foreground">Kovalama ve renk geçişleri bu tempoda.</p>
    </Bolum>
  );
}

export function EfektBolumu({ d, c }: BolumBaglami) {
  return (
    <Bolum baslik="Efektler" kolon={5}>
      <div className="flex flex-wrap gap-1">
        <button type="button" aria-pressed={d.sov} title="Süpüren ışık huzmeleri" className={cn(dugme, d.sov && basili)} onClick={() => c.degistir({ sov: !d.sov })}>Şov</button>
        <button type="button" aria-pressed={d.flas} title="Aç/kapa; boşluğu basılı tutarak anlık da yakabilirsin" className={cn(dugme, d.flas && basili)}
          onClick={() => c.degistir({ flas: !d.flas })}>Flaş</button>
        <button type="button" aria-pressed={d.blinder} title="Basılı tut: seyirciye dönük ışıklar (G)" className={cn(dugme, d.blinder && basili)}
          onPointerDown={() => c.blinderTut()} onPointerUp={() => c.blinderBirak()} onPointerLeave={() => c.blinderBirak()} onPointerCancel={() => c.blinderBirak()}>Blinder</button>
        <button type="button" title="Konfeti topları (K)" className={dugme} onClick={() => c.konfeti()} data-konfeti={d.konfeti}>Konfeti</button>
        <button type="button" title="Alev fıskiyesi (P)" className={dugme} onClick={() => c.alev()} data-pyro={d.pyro}>Alev</button>
      </div>
      <Secici ad="Lazer" secenekler={LAZERLER} deger={d.lazer} sec={(i) => c.degistir({ lazer: i })} />
      <div role="group" aria-label="Lazer rengi" className="flex items-center gap-1.5">
        {Array.from({ length: RENK_SAYISI }, (_, i) => (
          <button key={i} type="button" aria-label={`Lazer: ${onayarAdi(i)}`} aria-pressed={d.lazerRenk === i}
            className={cn('h-5 w-5 rounded-full border-2', d.lazerRenk === i ? 'border-white' : 'border-white/20')} style={{ background: renkDolgusu(i) }}
            onClick={() => c.degistir(d.lazer === 0 ? { lazerRenk: i, lazer: 1 } : { lazerRenk: i })} />
        ))}
      </div>
    </Bolum>
  );
}

export interface SahneBolumuOzellikleri extends BolumBaglami {
  gecisSuresi: number;
  gecisDegistir(s: number): void;
  sahneSec(i: number): void;
  hafiza: Hafiza;
  kaydediliyor: boolean;
  kaydetDegistir(): void;
  hafizaSec(i: number, shift: boolean): void;
}

export function SahneBolumu(p: SahneBolumuOzellikleri) {
  return (
    <Bolum baslik="Sahneler" kolon={4}>
      <div className="grid grid-cols-2 gap-1">
        {SAHNELER.map((s, i) => <button key={s.ad} type="button" className={dugme} onClick={() => p.sahneSec(i)}>{s.ad}</button>)}
      </div>
      <div className="flex items-center gap-1 text-xs">
        <span className="mr-auto text-muted-foreground">Geçiş</span>
        <button type="button" aria-label="Geçişi kısalt" className={dugme} onClick={() => p.gecisDegistir(p.gecisSuresi - 0.5)}>−</button>
        <span className="w-10 text-center tabular-nums" data-gecis={p.gecisSuresi}>{`${p.gecisSuresi}s`}</span>
        <button type="button" aria-label="Geçişi uzat" className={dugme} onClick={() => p.gecisDegistir(p.gecisSuresi + 0.5)}>+</button>
      </div>
      <div className="flex items-center gap-2 text-xs">
        <span className="text-muted-foreground">Hafıza</span>
        <button type="button" aria-pressed={p.kaydediliyor} title="Aç, sonra bir hafıza tuşuna bas; Shift+tıklama da kaydeder"
          className={cn(dugme, p.kaydediliyor && cn(basili, 'animate-pulse'))} onClick={p.kaydetDegistir}>
          {p.kaydediliyor ? 'Kaydetmek İçin Seç' : 'Kaydet'}
        </button>
      </div>
      <div className="grid grid-cols-4 gap-1">
        {Array.from({ length: HAFIZA_SAYISI }, (_, i) => {
          const metin = p.hafiza[i];
          const renk = metin ? rgbMetni(onayarRengi(isikOku(metin).renk, 0)) : null;
          const baslik = p.kaydediliyor ? `Hafıza ${i + 1}: şu anki ışığı kaydet` : metin ? `Hafıza ${i + 1}` : 'Boş: Kaydet ile doldur';
          return (
            <button key={i} type="button" title={baslik} aria-label={baslik} data-hafiza={i + 1} data-dolu={metin ? '' : undefined}
              disabled={!metin && !p.kaydediliyor} className={cn(dugme, 'relative h-9 overflow-hidden', p.kaydediliyor && 'border-primary/60')}
              onClick={(e) => p.hafizaSec(i, e.shiftKey)}>
              {i + 1}
              {renk && <span className="absolute inset-x-0 bottom-0 h-1.5" style={{ background: renk }} />}
            </button>
          );
        })}
      </div>
    </Bolum>
  );
}
