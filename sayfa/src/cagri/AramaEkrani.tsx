// The call screen of direct and group calls (ringing in, calling out, connected with the
// participants' circles and the video area), the call status bar and the call button.
import { useEffect, useState, useSyncExternalStore } from 'react';
import { Phone, PhoneOff, Settings2, Users } from 'lucide-react';
import { AvatarResmi } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { AkortPaneli } from '../oda/AkortPaneli';
import { CihazAraclari } from '../oda/CihazAraclari';
import { KatilimciKutusu } from '../oda/KatilimciKutusu';
import { useIzlenenEkranlar } from '../oda/izlenenEkranlar';
import { EkranSecici, PaylasimSesiPenceresi } from '../oda/EkranSecici';
import { hostKind } from '../platform/ortam';
import { PAYLASIM_ESLERE_GITMEZ } from '../oda/ekranPaylasimi';
import type { OdaDurumu, SesOdasi } from '../oda/sesOdasi';

/** mm:ss, or h:mm:ss from one hour on. */
export function aramaSuresi(sn: number): string {
  const s = Math.max(0, Math.floor(sn));
  const iki = (n: number) => String(n).padStart(2, '0');
  const sa = Math.floor(s / 3600);
  return sa > 0 ? `${sa}:${iki(Math.floor((s % 3600) / 60))}:${iki(s % 60)}` : `${iki(Math.floor(s / 60))}:${iki(s % 60)}`;
}

/** Video tiles: one takes the full width; else two to a row. Max width from the viewport height. */
export function videoKutusuBoyutu(n: number, gorunumYuksekligiPx: number, remPx = 16): { genislik: string; enCokPx: number } {
  const satir = n <= 1 ? 1 : Math.ceil(n / 2);
  const enCokPx = Math.max(260, ((gorunumYuksekligiPx - 24 * remPx) / satir) * (16 / 9));
  return { genislik: n <= 1 ? '100%' : 'calc(50% - 0.5rem)', enCokPx };
}

function useSaniye(aktif: boolean) {
  const [, yenile] = useState(0);
  useEffect(() => {
    if (!aktif) return;
    const t = setInterval(() => yenile((x) => x + 1), 1000);
    return () => clearInterval(t);
  }, [aktif]);
}

// The bar above a conversation during a call.
export function AramaDurumCubugu({ durum, baglandi, gorunum, onGorunum, onBitir }: {
  durum: 'bagli' | 'ariyor' | (string & {}); baglandi: number | null; gorunum: 'chat' | 'call'; onGorunum(g: 'chat' | 'call'): void; onBitir(): void;
}) {
  const bagli = durum === 'bagli';
  useSaniye(bagli && baglandi != null);
  const metin = bagli ? aramaSuresi(baglandi != null ? (Date.now() - baglandi) / 1000 : 0) : durum === 'ariyor' ? 'Arıyor' : 'Aranıyor';
  return (
    <div className="ml-auto flex items-center gap-2">
      <span data-arama-cipi={bagli ? 'connected' : durum === 'ariyor' ? 'outgoing' : 'incoming'}
        className="inline-flex h-7 items-center gap-1.5 rounded-full bg-foreground/5 px-3 text-xs font-semibold tabular-nums">
        <span className={cn('h-2 w-2 rounded-full', bagli ? 'bg-emerald-400' : 'animate-pulse bg-amber-400')} />
        {metin}
      </span>
      <div className="flex rounded-full bg-foreground/5 p-0.5">
        {(['chat', 'call'] as const).map((s) => (
          <button key={s} type="button" data-arama-sekmesi={s} aria-pressed={gorunum === s} onClick={() => onGorunum(s)}
            className={cn('h-7 rounded-full px-3 text-xs font-medium', gorunum === s ? 'bg-foreground/15 text-foreground' : 'text-muted-foreground hover:text-foreground')}>
            {s === 'call' ? 'Arama' : 'Sohbet'}
          </button>
        ))}
      </div>
      <button type="button" title="Aramayı sonlandır" aria-label="Aramayı sonlandır" data-arama-kapat onClick={onBitir}
        className="inline-flex h-8 items-center gap-1.5 rounded-full bg-red-500 px-3 text-xs font-semibold text-white hover:bg-red-600">
        <PhoneOff size={14} /> Aramayı sonlandır
      </button>
    </div>
  );
}

export function AramaDugmesi({ grup, pasif, onAra }: { grup: boolean; pasif: boolean; onAra(): void }) {
  return (
    <button type="button" data-arama-baslat onClick={onAra} disabled={pasif} title={pasif ? 'Zaten bir aramadasın' : undefined}
      className="ml-auto inline-flex h-8 items-center gap-1.5 rounded-full bg-emerald-500/15 px-3 text-xs font-semibold text-emerald-300 transition-colors hover:bg-emerald-500/25 disabled:cursor-not-allowed disabled:opacity-50">
      {grup ? <Users size={14} /> : <Phone size={14} />} {grup ? 'Grubu Ara' : 'Sesli Ara'}
    </button>
  );
}

// Ringing in (answer or decline) or calling out (give up).
export function CalanArama({ yon, ad, avatar, grup, altyazi, onReddet, onCevapla }: {
  yon: 'incoming' | 'outgoing'; ad: string; avatar: string; grup: boolean; altyazi?: string; onReddet(): void; onCevapla(): void;
}) {
  const gelen = yon === 'incoming';
  return (
    <div data-arama-gorunumu={yon} className="flex min-h-0 flex-1 items-center justify-center bg-gradient-to-b from-background to-card/40 p-6">
      <div className="w-full max-w-sm rounded-3xl border border-border/60 bg-card/80 px-8 py-10 text-center shadow-2xl">
        <div className="relative mx-auto mb-5 h-24 w-24">
          <span className={cn('absolute inset-0 animate-ping rounded-full', gelen ? 'bg-emerald-500/25' : 'bg-sky-500/25')} />
          <AvatarResmi src={avatar} alt="" className="relative h-24 w-24 rounded-full border-4 border-card object-cover" />
        </div>
        <span data-gelen-arama-rozeti={gelen ? '' : undefined}
          className={cn('mb-3 inline-block rounded-full px-3 py-1 text-xs font-semibold', gelen ? 'bg-emerald-500/15 text-emerald-300' : 'bg-sky-500/15 text-sky-300')}>
          {gelen ? (grup ? 'Gelen grup araması' : 'Gelen sesli arama') : 'Aranıyor'}
        </span>
        <h2 className="truncate text-xl font-semibold">{ad}</h2>
        <p className="mt-1 text-sm text-muted-foreground">{gelen ? `${ad || 'Müzisyen'} seni sesli aramaya davet ediyor` : 'Karşı tarafın cevabı bekleniyor…'}</p>
        {altyazi && <p className="mt-0.5 text-xs text-muted-foreground/80">{altyazi}</p>}
        <div className="mt-8 flex items-center justify-center gap-6">
          <button type="button" data-arama-reddet onClick={onReddet} className="flex flex-col items-center gap-2 text-xs font-medium text-muted-foreground">
            <span className="inline-flex h-14 w-14 items-center justify-center rounded-full bg-red-500 text-white shadow-lg shadow-red-500/30 hover:bg-red-600"><PhoneOff size={22} /></span>
            {gelen ? 'Reddet' : 'Vazgeç'}
          </button>
          {gelen && (
            <button type="button" data-arama-cevapla onClick={onCevapla} className="flex flex-col items-center gap-2 text-xs font-medium text-muted-foreground">
              <span className="inline-flex h-14 w-14 animate-bounce items-center justify-center rounded-full bg-emerald-500 text-white shadow-lg shadow-emerald-500/30 hover:bg-emerald-600"><Phone size={22} /></span>
              Cevapla
            </button>
          )}
        </div>
      </div>
    </div>
  );
}

function Video({ akis }: { akis: MediaStream }) {
  return (
    <video autoPlay playsInline muted ref={(v) => { if (v && v.srcObject !== akis) v.srcObject = akis; }}
      className="h-full w-full rounded-lg bg-black object-contain" />
  );
}

// The connected call: circles, the video area, the settings panel and the controls.
export function BagliArama({ oda, grup, ben, onBitir, efektler }: {
  oda: SesOdasi; grup: boolean; ben: { ad: string; avatar: string }; onBitir(): void; efektler?: React.ReactNode;
}) {
  const d: OdaDurumu = useSyncExternalStore((f) => oda.abone(f), () => oda.durum);
  const izleme = useIzlenenEkranlar('ozel-arama');
  const [ayarlar, setAyarlar] = useState(false);
  const [sekme, setSekme] = useState<'efekt' | 'akort'>('efekt');
  const [buyuk, setBuyuk] = useState<{ akis: MediaStream; baslik: string } | null>(null);
  const [secici, setSecici] = useState(false);
  const [sesDurumu, setSesDurumu] = useState(false);
  const masaustu = hostKind === 'desktop';
  const [yukseklik, setYukseklik] = useState(() => (typeof window !== 'undefined' ? window.innerHeight : 800));
  useEffect(() => {
    const f = () => setYukseklik(window.innerHeight);
    window.addEventListener('resize', f);
    return () => window.removeEventListener('resize', f);
  }, []);

  const kutular = [
    { id: 'ben', ad: 'Sen', kamera: d.localCameraStream, paylasiyor: d.screenShareEnabled, ekran: d.localScreenStream, benim: true },
    ...d.peers.map((e) => ({
      id: e.id, ad: e.userName, kamera: d.peerCameraStreams[e.id] ?? null, paylasiyor: e.screenShareEnabled,
      ekran: izleme.izliyorMu(e.id) ? (d.peerScreenStreams[e.id] ?? null) : null, benim: false,
    })),
  ].filter((k) => k.kamera || k.paylasiyor);
  const boyut = videoKutusuBoyutu(kutular.length, yukseklik);

  return (
    <div data-arama-gorunumu="connected" className="flex min-h-0 flex-1 flex-col gap-4 overflow-auto p-6">
      <div className="flex flex-wrap items-start justify-center gap-6">
        <KatilimciKutusu ad={ben.ad} avatar={ben.avatar} seviye={d.isMuted ? 0 : d.localVolume} sessiz={d.isMuted} sagir={d.isDeafened} bendeSessiz={false}
          baglaniyor={false} ben panelAcik={ayarlar} onAcKapa={() => setAyarlar((x) => !x)} />
        {d.peers.length === 0 ? (
          <div className="flex h-32 w-40 items-center justify-center rounded-full border border-dashed border-border/60 text-center text-xs text-muted-foreground">
            {grup ? 'Diğerleri bekleniyor…' : 'Bağlanıyor…'}
          </div>
        ) : d.peers.map((e) => (
          <KatilimciKutusu key={e.id} ad={e.userName} avatar={e.userAvatar} seviye={d.peerVolumes[e.id] ?? 0} sessiz={e.isMuted} sagir={e.isDeafened}
            bendeSessiz={oda.locallyMutedPeers[e.id] === true} baglaniyor={e.connectionState === 'connecting'} ben={false} panelAcik={false} okYok
            onAcKapa={() => undefined} />
        ))}
      </div>

      {kutular.length > 0 && (
        <div data-video-alani className="flex flex-wrap justify-center gap-4">
          {kutular.map((k) => (
            <div key={k.id} style={{ width: boyut.genislik, maxWidth: boyut.enCokPx }} className={cn('grid gap-2', k.kamera && k.paylasiyor ? 'grid-cols-2' : 'grid-cols-1')}>
              {k.kamera && (
                <button type="button" className="relative aspect-video" onClick={() => setBuyuk({ akis: k.kamera!, baslik: k.benim ? 'Senin Yayının' : `${k.ad} — Kamera` })}>
                  <Video akis={k.kamera} />
                  <span className="absolute bottom-1.5 left-1.5 rounded bg-black/60 px-1.5 py-0.5 text-[10px] text-white">{k.benim ? 'Senin Yayının' : `${k.ad} — Kamera`}</span>
                </button>
              )}
              {k.paylasiyor && (k.ekran ? (
                <button type="button" className="relative aspect-video" onClick={() => setBuyuk({ akis: k.ekran!, baslik: k.benim ? 'Senin Yayının' : `${k.ad} — Ekran` })}>
                  <Video akis={k.ekran} />
                  <span className="absolute bottom-1.5 left-1.5 rounded bg-black/60 px-1.5 py-0.5 text-[10px] text-white">{k.benim ? 'Senin Yayının' : `${k.ad} — Ekran`}</span>
                </button>
              ) : (
                <div className="flex aspect-video flex-col items-center justify-center gap-2 rounded-lg border border-border/60 bg-foreground/5 text-xs text-muted-foreground">
                  {izleme.izliyorMu(k.id) ? 'Yayın açılıyor…' : (
                    <>
                      <span className="font-medium text-foreground">Ekran Paylaşıyor</span>
                      <button type="button" data-izle={k.id} onClick={() => izleme.izle(k.id)}
                        className="h-7 rounded-full bg-primary px-3 font-semibold text-primary-foreground hover:bg-primary/90">İzle</button>
                    </>
                  )}
                </div>
              ))}
            </div>
          ))}
        </div>
      )}

      {d.screenShareEnabled && typeof RTCPeerConnection === 'undefined' && (
        <p className="mx-auto max-w-xl rounded-lg bg-amber-500/10 px-3 py-2 text-center text-xs text-amber-300">{PAYLASIM_ESLERE_GITMEZ}</p>
      )}
      {ayarlar && (
        <div data-arama-ayarlari className="mx-auto w-full max-w-md rounded-2xl border border-border/60 bg-card/80 p-4 shadow-lg">
          <div role="tablist" className="mb-3 flex rounded-full bg-foreground/10 p-0.5 text-xs">
            {([['efekt', 'Efektler'], ['akort', 'Akort']] as const).map(([k, ad]) => (
              <button key={k} type="button" role="tab" aria-selected={sekme === k} onClick={() => setSekme(k)}
                className={cn('h-7 flex-1 rounded-full font-medium', sekme === k ? 'bg-foreground/15 text-foreground' : 'text-muted-foreground')}>{ad}</button>
            ))}
          </div>
          {sekme === 'efekt' ? (efektler ?? <p className="py-4 text-center text-sm text-muted-foreground">Efektler bu ortamda kullanılamıyor.</p>) : <AkortPaneli />}
        </div>
      )}

      <div className="mt-auto flex flex-wrap items-center justify-center gap-2 border-t border-border/60 pt-4">
        <CihazAraclari sessiz={d.isMuted} sagir={d.isDeafened} onSessiz={() => oda.setMuted(!d.isMuted)} onSagir={() => oda.setDeafened(!d.isDeafened)}
          ekranAcik={d.screenShareEnabled}
          onEkran={() => (d.screenShareEnabled ? void oda.toggleScreenShare(false) : masaustu ? setSecici(true) : void oda.toggleScreenShare(true))}
          onPaylasimSesi={masaustu ? () => setSesDurumu((x) => !x) : undefined}
          kameraAcik={d.cameraEnabled} onKamera={typeof RTCPeerConnection !== 'undefined' ? () => void oda.toggleCamera(!d.cameraEnabled) : undefined}
          ekDugmeler={
            <button type="button" aria-label={ayarlar ? 'Ses Ayarlarını Gizle' : 'Ses Ayarları'} title={ayarlar ? 'Ses Ayarlarını Gizle' : 'Ses Ayarları'}
              onClick={() => setAyarlar((x) => !x)} className="inline-flex h-11 w-11 items-center justify-center rounded-full bg-foreground/10 hover:bg-foreground/15">
              <Settings2 size={18} />
            </button>
          } />
        <button type="button" data-arama-sonlandir onClick={onBitir}
          className="inline-flex h-11 items-center gap-2 rounded-full bg-red-500 px-5 text-sm font-semibold text-white hover:bg-red-600">
          <PhoneOff size={17} /> Aramayı sonlandır
        </button>
      </div>
      {secici && (
        <EkranSecici acik onKapat={() => setSecici(false)}
          onSec={(tur, hedef, s) => {
            setSecici(false);
            void oda.toggleScreenShare(true, { pid: tur === 'window' ? (hedef.pid ?? 0) : 0, fps: s.fps, maxHeight: s.maxHeight, monitor: s.monitor });
          }} />
      )}
      {sesDurumu && d.screenShareEnabled && <PaylasimSesiPenceresi kapat={() => setSesDurumu(false)} />}
      {buyuk && (
        <div className="fixed inset-0 z-50 flex flex-col items-center justify-center gap-3 bg-black/85 p-8" onClick={() => setBuyuk(null)}>
          <div className="aspect-video w-[min(1200px,90vw)]"><Video akis={buyuk.akis} /></div>
          <span className="text-sm text-white/90">{buyuk.baslik}</span>
        </div>
      )}
    </div>
  );
}
