// The jam room's "Mikser" view: the own outgoing strip and one strip per other player (the
// personal mix), with the own audio panel beside it. Changes go to their owners: peer mix to
// the voice room, the own gain and effects to the stored settings the audio layer reads.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import { RotateCcw, Volume2, VolumeX } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { useUygulama } from '../uygulama';
import { DegerGirisi, type DegerIstegi } from '../ayarlar/connect/DegerGirisi';
import { efektleriOku, efektleriYaz } from '../ses/efektZinciri';
import { EKO_ANAHTARI, MIK_KAZANC_ANAHTARI, sayiOku } from '../ses/sesTercihleri';
import { GURULTU_ANAHTARI } from '../ses/monitor';
import { seritAdi, Toplayici } from '../ses/connect';
import { seritYaz } from '../ayarlar/connect/SeritKumandasi';
import type { ConnectSeridi } from '../ses/sesYoluTercihleri';
import { SESSIZ_DB, type Seviye } from '../ses/seviye';
import type { OdaDurumu, SesOdasi } from '../oda/sesOdasi';
import { SeviyeOlcer } from './SeviyeOlcer';
import {
  CONNECT_GONDERME_MS,
  CONNECT_GOSTERIM_MS,
  connectDb,
  connectFader,
  dbKutusuCoz,
  dbKutusuIlk,
  EFEKT_HARFLERI,
  KENDI_EFEKTLERI,
  panEtiketi,
  SERIT_HARFLERI,
  sifirlamaIslemleri,
  yuzde,
} from './jamMikseri';
import { useKayitliYol } from '../ses/sesYolu';
import { GirisKanali, useKendiSeridi } from './SesAyarlarin';

// The room's 0..100 levels over the last 48 dB, back in dB for the meters.
const dbOlarak = (v: number): Seviye => {
  const db = v > 0 ? (v / 100) * 48 - 48 : SESSIZ_DB;
  return { rms: db, tepe: db };
};

function Fader({ deger, ayarla, etiket, baslik, kutuBasligi, degerIste }: {
  deger: number; ayarla(g: number): void; etiket: string; baslik: string; kutuBasligi: string; degerIste(i: DegerIstegi): void;
}) {
  return (
    <div className="flex flex-col items-center gap-1">
      <input type="range" min={0} max={2} step={0.01} value={Math.min(2, deger)} aria-label={etiket} title={baslik} data-fader
        onChange={(e) => ayarla(Number(e.target.value))}
        onDoubleClick={() => ayarla(1)}
        onContextMenu={(e) => {
          e.preventDefault();
          degerIste({ x: e.clientX, y: e.clientY, ilk: dbKutusuIlk(deger), baslik: kutuBasligi, uygula: (m) => {
            const g = dbKutusuCoz(m);
            if (g === null) return false;
            ayarla(g);
            return true;
          } });
        }}
        className="h-24 w-5 accent-[hsl(var(--primary))]" style={{ writingMode: 'vertical-lr', direction: 'rtl' }} />
      <span className="text-[10px] tabular-nums text-muted-foreground">%{yuzde(deger)}</span>
    </div>
  );
}

// The companion strip's fader: shown at once, sent in bursts, the shown value dropped a little
// after sending so the strip's own report takes over.
function useSeritFaderi(serit: ConnectSeridi | null): [number | null, (g: number) => void] {
  const { motor } = useUygulama();
  const [gosterilen, setGosterilen] = useState<number | null>(null);
  const sil = useRef<ReturnType<typeof setTimeout> | null>(null);
  const id = serit?.kimlik ?? null;
  const toplayici = useMemo(() => (id ? new Toplayici<{ seviye_db: number }>((a) => {
    void seritYaz(motor, id, a);
    if (sil.current) clearTimeout(sil.current);
    sil.current = setTimeout(() => setGosterilen(null), CONNECT_GOSTERIM_MS);
  }, CONNECT_GONDERME_MS) : null), [motor, id]);
  useEffect(() => () => {
    toplayici?.iptal();
    if (sil.current) clearTimeout(sil.current);
  }, [toplayici]);
  return [gosterilen, (g) => {
    const db = connectDb(g);
    setGosterilen(db);
    toplayici?.ekle({ seviye_db: db });
  }];
}

const seritSinifi = 'flex w-28 shrink-0 flex-col items-center gap-2 rounded-xl border border-border/60 bg-card/60 p-3';

export function JamMikseri({ oda, d, benAdi }: { oda: SesOdasi; d: OdaDurumu; benAdi: string }) {
  const { depo, motor } = useUygulama();
  const [, yenile] = useState(0);
  const yol = useKayitliYol(depo);
  const serit = useKendiSeridi(yol);
  const [seritDb, seritFaderi] = useSeritFaderi(serit);
  const [istek, setIstek] = useState<DegerIstegi | null>(null);
  const dRef = useRef(d);
  dRef.current = d;
  const seviyeler = useCallback((): Record<string, Seviye> => {
    const x = dRef.current;
    const c: Record<string, Seviye> = { ben: dbOlarak(x.localVolume) };
    for (const [id, v] of Object.entries(x.peerVolumes)) c[id] = dbOlarak(v);
    return c;
  }, []);
  const mikKazanci = sayiOku(depo, MIK_KAZANC_ANAHTARI, 1, 0, 4);
  const efektler = efektleriOku(depo);
  const eko = depo.oku(EKO_ANAHTARI) !== 'false';
  const gurultu = depo.oku(GURULTU_ANAHTARI) === 'true';
  const esler = [...d.peers].sort((a, b) => a.userName.localeCompare(b.userName, 'tr'));
  const durumlar = esler.map((e) => ({ id: e.id, kazanc: oda.peerGains[e.id] ?? 1, denge: oda.peerPans[e.id] ?? 0, sessiz: oda.locallyMutedPeers[e.id] === true }));
  const uygula = (l: ReturnType<typeof sifirlamaIslemleri>) => {
    for (const x of l) {
      if (x.kazanc !== undefined) oda.setPeerGain(x.id, 1);
      if (x.denge !== undefined) oda.setPeerPan(x.id, 0);
      if (x.sessiz !== undefined) oda.setPeerMute(x.id, false);
    }
  };
  const anahtar = (acik: boolean) => cn('rounded-md px-2 py-1 text-[11px] font-medium', acik ? 'bg-primary/20 text-primary' : 'bg-foreground/10 text-muted-foreground hover:text-foreground');

  return (
    <div data-jam-mikseri className="flex flex-col gap-3">
      <div className="flex items-baseline justify-between gap-3">
        <div>
          <h2 className="text-base font-semibold">Mikser</h2>
          <p className="text-xs text-muted-foreground">Senin kanalın karşıya gideni değiştirir; diğerleri yalnızca senin duyduğunu.</p>
        </div>
        {esler.length > 0 && (
          <button type="button" data-hepsini-sifirla onClick={() => { uygula(sifirlamaIslemleri(durumlar)); toast.success('Mikser sıfırlandı.'); }}
            className="inline-flex items-center gap-1.5 rounded-md bg-foreground/10 px-3 py-1.5 text-xs font-medium hover:bg-foreground/15">
            <RotateCcw size={13} /> Hepsini Sıfırla
          </button>
        )}
      </div>
      <div className="flex gap-3 overflow-x-auto pb-2">
        <div data-mikser-seridi="ben" className={cn(seritSinifi, 'w-44 border-primary/40')}>
          <span className="max-w-full truncate text-xs font-semibold" title={serit ? `Quvana Connect: ${seritAdi(serit)}` : undefined}>
            {serit ? `Connect · ${seritAdi(serit)}` : 'Sen'}
          </span>
          <div className="flex items-end gap-2">
            <SeviyeOlcer oku={seviyeler} id="ben" olcekli />
            {serit ? (
              <Fader deger={connectFader(seritDb ?? serit.seviye_db ?? 0)} etiket={`${benAdi} giriş kazancı`} kutuBasligi="Connect fader’ı (dB)" degerIste={setIstek}
                baslik="Quvana Connect'teki kanalın fader'ı. Çift tık: 0 dB · sağ tık: değer yaz." ayarla={seritFaderi} />
            ) : (
              <Fader deger={mikKazanci} etiket={`${benAdi} giriş kazancı`} kutuBasligi="Giriş kazancı (dB)" degerIste={setIstek}
                baslik="Giriş kazancı: karşı tarafa giden sesin seviyesi. Çift tık: 0 dB · sağ tık: değer yaz."
                ayarla={(g) => { depo.yaz(MIK_KAZANC_ANAHTARI, String(Math.min(2, g))); yenile((x) => x + 1); }} />
            )}
          </div>
          <div className="flex flex-wrap justify-center gap-1">
            {serit ? SERIT_HARFLERI.map(([h, k]) => {
              const acik = serit.fx?.[k] === true;
              return (
                <button key={k} type="button" data-serit-efekti={h} aria-pressed={acik} title={`${EFEKT_HARFLERI[h]}${acik ? ' açık' : ''}`} className={anahtar(acik)}
                  onClick={() => void seritYaz(motor, serit.kimlik, { fx: { [k]: !acik } })}>{h}</button>
              );
            }) : (
              <>
                {KENDI_EFEKTLERI.map(([ad, k]) => (
                  <button key={k} type="button" data-efekt={k} aria-pressed={!!efektler[k]} className={anahtar(!!efektler[k])}
                    onClick={() => { efektleriYaz(depo, { [k]: !efektler[k] }); yenile((x) => x + 1); }}>{ad}</button>
                ))}
                <button type="button" aria-pressed={eko} className={anahtar(eko)} onClick={() => { depo.yaz(EKO_ANAHTARI, String(!eko)); yenile((x) => x + 1); }}>Eko</button>
                <button type="button" aria-pressed={gurultu} className={anahtar(gurultu)} onClick={() => { depo.yaz(GURULTU_ANAHTARI, String(!gurultu)); yenile((x) => x + 1); }}>Gürültü</button>
              </>
            )}
          </div>
        </div>
        {esler.map((e, i) => {
          const s = durumlar[i];
          return (
            <div key={e.id} data-mikser-seridi={e.id} className={seritSinifi}>
              <span className="max-w-full truncate text-xs font-semibold" title={e.userName}>{e.userName}</span>
              <div className="flex items-end gap-2">
                <SeviyeOlcer oku={seviyeler} id={e.id} />
                <Fader deger={s.kazanc} etiket={`${e.userName} seviyesi`} kutuBasligi={`${e.userName}: seviye (dB)`} degerIste={setIstek}
                  baslik={`%${yuzde(s.kazanc)} · çift tık: 0 dB · sağ tık: değer yaz`} ayarla={(g) => oda.setPeerGain(e.id, g)} />
              </div>
              <input type="range" min={-1} max={1} step={0.05} value={s.denge} aria-label={`${e.userName} pan`} data-pan
                onChange={(ev) => oda.setPeerPan(e.id, Number(ev.target.value))} onDoubleClick={() => oda.setPeerPan(e.id, 0)}
                className="w-full accent-[hsl(var(--primary))]" />
              <span className="text-[10px] tabular-nums text-muted-foreground">{panEtiketi(s.denge)}</span>
              <button type="button" data-sustur aria-pressed={s.sessiz} onClick={() => oda.setPeerMute(e.id, !s.sessiz)}
                title={s.sessiz ? 'Sende susturuldu; açmak için tıkla' : 'Yalnızca sende sustur'}
                className={cn('inline-flex w-full items-center justify-center gap-1 rounded-md px-2 py-1 text-[11px] font-medium',
                  s.sessiz ? 'bg-red-500/20 text-red-300' : 'bg-foreground/10 hover:bg-foreground/15')}>
                {s.sessiz ? <VolumeX size={12} /> : <Volume2 size={12} />} {s.sessiz ? 'Sesi Aç' : 'Sustur'}
              </button>
              <button type="button" title="Bu kanalı sıfırla" aria-label="Bu kanalı sıfırla" onClick={() => uygula(sifirlamaIslemleri([s]))}
                className="text-muted-foreground hover:text-foreground"><RotateCcw size={12} /></button>
            </div>
          );
        })}
        {esler.length === 0 && (
          <p className="self-center px-4 text-sm text-muted-foreground">Kanalda başka kimse yok. Biri katılınca kanalları burada göreceksin.</p>
        )}
      </div>
      <GirisKanali serit={serit} />
      {istek && <DegerGirisi istek={istek} kapat={() => setIstek(null)} />}
    </div>
  );
}
