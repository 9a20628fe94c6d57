// The DAW's transport bar: project name, play, record, loop, metronome, position, tempo, the
// session badge and cursor mode, pinning, the DAW's own mute and the command palette.
import { useEffect, useRef, useState } from 'react';
import { Circle, Command, Metronome, Pin, Play, Repeat, SkipBack, Square, Volume2, VolumeX } from 'lucide-react';
import { cn, kucukDugme, kucukDugmeBirincil, useDisaridaKapat } from '../ortak/kit';
import { acikDugme, dugme, ikonDugme } from './dawDugmeleri';
import { olcuVurusMetni, sureMetni } from './izgara';
import { sayiMi, type Proje } from './model';
import type { OturumIzni } from './oturum';
import type { useDawOturumu, useOrtakProje } from './oturumKancalari';

export interface TasimaCubuguProps {
  proje: Proje;
  konum: number;
  calisiyor: boolean;
  salt: boolean;
  // the record button: audio sources or an armed keyboard
  kaynakVar: boolean;
  klavyeIzi: string | null;
  kaydediyor: boolean;
  notaKaydediyor: boolean;
  gecen: number;
  donguAcik: boolean;
  metronom: boolean;
  dawSessiz: boolean;
  aktif: boolean;
  gorebilir: boolean;
  yonetici: boolean;
  oturum: ReturnType<typeof useDawOturumu>['oturum'];
  ortak: ReturnType<typeof useOrtakProje>['ortak'];
  toplulukId?: string;
  hak(izin: OturumIzni): boolean;
  basaSar(): void;
  cal(): Promise<void>;
  kayitDegistir(): Promise<void>;
  calistir(id: string): void;
  setMetronom(f: (m: boolean) => boolean): void;
  setDawSessiz(f: (s: boolean) => boolean): void;
  setPaletAcik(a: boolean): void;
  // a typed tempo that is a positive number
  tempo(bpm: number): void;
  // pin: download, and with kanalaDa upload to the channel too
  sabitle(kanalaDa: boolean): void;
}

export function TasimaCubugu(props: TasimaCubuguProps) {
  const { proje, konum, calisiyor, salt, kaynakVar, klavyeIzi, kaydediyor, notaKaydediyor, gecen, donguAcik, metronom, dawSessiz } = props;
  const { aktif, gorebilir, yonetici, oturum, ortak, toplulukId, hak, basaSar, cal, kayitDegistir, calistir, setMetronom, setDawSessiz, setPaletAcik } = props;
  const [sabitleAcik, setSabitleAcik] = useState(false);
  const sabitleKutusu = useRef<HTMLDivElement>(null);
  useDisaridaKapat(sabitleAcik, sabitleKutusu, () => setSabitleAcik(false));
  const sabitle = (kanalaDa: boolean) => {
    setSabitleAcik(false);
    props.sabitle(kanalaDa);
  };
  const [bpmMetni, setBpmMetni] = useState(String(proje.bpm));
  useEffect(() => setBpmMetni(String(proje.bpm)), [proje.bpm]);
  const tempoUygula = () => {
    const v = Number(bpmMetni.replace(',', '.'));
    if (sayiMi(v) && v > 0) props.tempo(v);
    else setBpmMetni(String(proje.bpm));
  };

  return (
    <div className="flex flex-wrap items-center gap-2 border-b border-white/10 bg-[#15181e] px-3 py-2">
      <span className="max-w-48 truncate px-1.5 text-sm font-semibold" title={proje.ad}>
        {proje.ad}
      </span>
      <div className="mx-1 h-6 w-px bg-white/10" />
      <button type="button" className={ikonDugme} title="Başa sar (Home)" aria-label="Başa sar (Home)" onClick={basaSar}>
        <SkipBack size={15} />
      </button>
      <button type="button" className={cn(dugme, 'w-[84px] justify-center', kucukDugmeBirincil)} title="Çal / Durdur (Boşluk)" onClick={() => void cal()}>
        {calisiyor ? <Square size={13} fill="currentColor" /> : <Play size={14} fill="currentColor" />}
        {calisiyor ? 'Durdur' : 'Çal'}
      </button>
      {(kaynakVar || (!!klavyeIzi && !salt)) && (
        <button
          type="button"
          className={cn(dugme, 'min-w-[76px] justify-center', (kaydediyor || notaKaydediyor) && 'border-red-500/60 bg-red-500/20 text-red-300')}
          title={kaydediyor || notaKaydediyor ? 'Kaydı bitir (R)' : 'Kayda başla (R)'}
          aria-pressed={kaydediyor || notaKaydediyor}
          onClick={() => void kayitDegistir()}
        >
          <Circle size={11} fill="currentColor" className={cn('text-red-500', (kaydediyor || notaKaydediyor) && 'animate-pulse')} />
          <span className="font-mono tabular-nums">{kaydediyor ? sureMetni(gecen) : notaKaydediyor ? 'MIDI' : 'Kayıt'}</span>
        </button>
      )}
      <button type="button" className={cn(ikonDugme, donguAcik && acikDugme)} title="Döngü (L)" aria-label="Döngü (L)" aria-pressed={donguAcik} onClick={() => calistir('dongu.degistir')}>
        <Repeat size={15} />
      </button>
      <button type="button" className={cn(ikonDugme, metronom && acikDugme)} title="Metronom (M)" aria-label="Metronom (M)" aria-pressed={metronom} onClick={() => setMetronom((m) => !m)}>
        <Metronome size={15} />
      </button>
      <div className="ml-1 flex items-baseline gap-2 rounded-md bg-black/30 px-3 py-1 font-mono tabular-nums">
        <span className="text-base text-white" aria-label="Konum">
          {sureMetni(konum)}
        </span>
        <span className="text-xs text-muted-foreground">{olcuVurusMetni(konum, proje)}</span>
      </div>
      <label className="flex items-center gap-1.5 rounded-md bg-black/30 px-2 py-1 text-xs text-muted-foreground">
        <input
          type="number"
          min={20}
          max={300}
          value={bpmMetni}
          aria-label="Tempo"
          onChange={(e) => setBpmMetni(e.target.value)}
          onBlur={tempoUygula}
          onKeyDown={(e) => e.key === 'Enter' && tempoUygula()}
          className="w-12 bg-transparent text-right font-mono text-sm text-white outline-none [appearance:textfield] [&::-webkit-inner-spin-button]:appearance-none [&::-webkit-outer-spin-button]:appearance-none"
        />
        BPM
      </label>
      <div className="flex-1" />
      {aktif && oturum && (
        <span className="flex items-center gap-1.5 rounded-full border border-emerald-400/30 bg-emerald-400/10 px-2.5 py-1 text-xs font-medium text-emerald-300" title={`DAW oturumu açık · ${oturum.katilimcilar.length} kişi`}>
          <span className="h-1.5 w-1.5 animate-pulse rounded-full bg-emerald-400" />
          Yayında · {oturum.katilimcilar.length}
        </span>
      )}
      {aktif && gorebilir && ortak && (
        <button
          type="button"
          className={cn(dugme, ortak.imlecModu === 'tek' && acikDugme)}
          disabled={!yonetici}
          title={
            (ortak.imlecModu === 'tek' ? 'Tek imleç: herkes aynı saniyeden devam ediyor' : 'Ayrı imleç: herkes kendi gezdiği yerde') +
            (yonetici ? (ortak.imlecModu === 'tek' ? '. Ayrı imlece geç' : '. Tek imlece geç') : '')
          }
          onClick={() => void ortak.imlecModuYaz(ortak.imlecModu === 'tek' ? 'ayri' : 'tek')}
        >
          {ortak.imlecModu === 'tek' ? 'Tek imleç' : 'Ayrı imleç'}
        </button>
      )}
      {toplulukId && (
        <div ref={sabitleKutusu} className="relative">
          <button type="button" className={cn(dugme, sabitleAcik && acikDugme)} disabled={!hak('indir')} title={hak('indir') ? 'Projeyi kanala sabitle' : 'İndirme iznin yok'} onClick={() => setSabitleAcik((a) => !a)}>
            <Pin size={13} /> Sabitle
          </button>
          {sabitleAcik && (
            <div role="dialog" aria-label="Sabitle" className="absolute right-0 top-full z-50 mt-1.5 w-72 rounded-lg border border-white/10 bg-card p-3 text-xs shadow-2xl">
              <p className="mb-3 leading-relaxed text-muted-foreground">Proje dosyası bilgisayarına inecek. Kanala da yüklensin mi? Kanaldaki herkes indirebilir.</p>
              <div className="flex flex-col gap-1.5">
                <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'justify-center')} onClick={() => sabitle(true)}>
                  İndir ve kanala yükle
                </button>
                <button type="button" className={cn(kucukDugme, 'justify-center')} onClick={() => sabitle(false)}>
                  Yalnızca indir
                </button>
              </div>
            </div>
          )}
        </div>
      )}
      <button
        type="button"
        className={cn(ikonDugme, dawSessiz && 'text-red-400')}
        title={dawSessiz ? 'DAW sesini aç (yalnızca sende)' : 'DAW sesini kıs (yalnızca sende)'}
        aria-label={dawSessiz ? 'DAW sesini aç (yalnızca sende)' : 'DAW sesini kıs (yalnızca sende)'}
        onClick={() => setDawSessiz((s) => !s)}
      >
        {dawSessiz ? <VolumeX size={15} /> : <Volume2 size={15} />}
      </button>
      <button type="button" className={dugme} title="Bütün komutlar" onClick={() => setPaletAcik(true)}>
        <Command size={13} /> Komutlar <kbd className="rounded border border-white/15 px-1 text-[10px] text-muted-foreground">Ctrl+K</kbd>
      </button>
    </div>
  );
}
