// A player card's folding audio section in the grid: local mute, the 0–700 % volume that also
// sets the peer's audio element, the pan, the screen share's own volume and the link state.
import { useSyncExternalStore } from 'react';
import { MonitorOff, MonitorUp, Volume2, VolumeX } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import type { OdaEsi } from '../oda/odaKurallari';
import type { SesOdasi } from '../oda/sesOdasi';
import { baglantiMetni, kartSesi, kartSesiKazanci, yolAdi } from './jamMikseri';

export function EsKartiSesi({ e, oda }: { e: OdaEsi; oda: SesOdasi }) {
  const sessiz = oda.locallyMutedPeers[e.id] === true;
  const deger = kartSesi(oda.peerGains[e.id], e.volume);
  const denge = oda.peerPans[e.id] ?? 0;
  const sesAyarla = (v: number) => {
    const k = kartSesiKazanci(v);
    oda.setPeerGain(e.id, k.kazanc);
    const oge = document.getElementById(`audio_${e.id}`);
    if (oge instanceof HTMLMediaElement) oge.volume = k.eleman;
  };
  return (
    <div data-kart-sesi className="flex flex-col gap-2">
      <button type="button" data-yerel-sustur aria-pressed={sessiz} onClick={() => oda.setPeerMute(e.id, !sessiz)}
        className={cn('inline-flex w-full items-center justify-center gap-1.5 rounded-md px-2 py-1.5 font-medium transition-colors',
          sessiz ? 'bg-red-500/20 text-red-300 hover:bg-red-500/30' : 'bg-foreground/10 hover:bg-foreground/15')}>
        {sessiz ? <VolumeX size={14} /> : <Volume2 size={14} />} {sessiz ? 'Sesini Aç' : 'Kendinde Sustur'}
      </button>
      <div className="flex items-center justify-between"><span className="font-medium">Ses Düzeyi</span><span className="tabular-nums text-muted-foreground">{deger}%</span></div>
      <input type="range" min={0} max={700} step={1} value={deger} aria-label={`${e.userName} ses düzeyi`} data-kazanc
        onChange={(ev) => sesAyarla(Number(ev.target.value))} className="w-full accent-[hsl(var(--primary))]" />
      <div className="flex items-center gap-2 text-[10px] text-muted-foreground">
        <span>L</span>
        <input type="range" min={-1} max={1} step={0.1} value={denge} aria-label={`${e.userName} pan`} data-kart-pan
          title="Pan Ayarı (Çift tıklayarak ortalayabilirsiniz)" onChange={(ev) => oda.setPeerPan(e.id, Number(ev.target.value))}
          onDoubleClick={() => oda.setPeerPan(e.id, 0)} className="flex-1 accent-[hsl(var(--primary))]" />
        <span>R</span>
      </div>
      {e.screenShareEnabled && <YayinSesi e={e} oda={oda} />}
      <p data-baglanti-durumu className="text-[11px] text-muted-foreground">{baglantiMetni(e.connectionState, yolAdi(oda.udpDurumuOku(e.id)))}</p>
    </div>
  );
}

// The sound of the peer's screen share: its own volume and mute, kept per peer.
function YayinSesi({ e, oda }: { e: OdaEsi; oda: SesOdasi }) {
  const s = oda.ekranSesleri;
  useSyncExternalStore((f) => s.gorunumAbone(f), () => s.anlik);
  const yuzde = Math.round(s.seviye(e.id) * 100);
  const sessiz = s.sessiz(e.id);
  return (
    <div data-yayin-sesi className="flex flex-col gap-1">
      <div className="flex items-center justify-between">
        <span className="font-medium">Yayın Sesi</span>
        <button type="button" data-yayin-sustur aria-pressed={sessiz} title={sessiz ? 'Yayın Sesini Aç' : 'Yayın Sesini Sustur'}
          onClick={() => s.sessizAyarla(e.id, !sessiz)} className="inline-flex items-center gap-1 tabular-nums text-muted-foreground hover:text-foreground">
          {sessiz ? <MonitorOff size={12} /> : <MonitorUp size={12} />} {sessiz ? 'Kapalı' : `${yuzde}%`}
        </button>
      </div>
      <input type="range" min={0} max={100} step={1} value={yuzde} aria-label={`${e.userName} yayın sesi`} data-yayin-sesi-duzeyi
        onChange={(ev) => s.seviyeAyarla(e.id, Number(ev.target.value) / 100)} className="w-full accent-[hsl(var(--primary))]" />
    </div>
  );
}
