// The shared metronome on its own (development route `metronom`): one room's record,
// its beat on the server clock, the controls that write it and this device's clicks.
// Open it in two windows to hear both click together.
import { useEffect, useRef, useState } from 'react';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, kucukEtiket } from '../ortak/kit/dugme';
import { useUygulama } from '../uygulama';
import {
  BPM_EN_AZ,
  BPM_EN_COK,
  INCE_AYAR_SINIRI_MS,
  SES_EN_COK,
  bpmSinirla,
  simdikiVurus,
  tapTempo,
  type MetronomKaydi,
} from './metronom';
import type { MetronomGirisi, PlanliTik } from './metronomTikleri';
import { esKimligiYap } from './odaKurallari';
import { useMetronom, type Metronom } from './useMetronom';

export const DENEME_ODASI = 'metronom-deneme';
const OLCULER: [string, number][] = [
  ['2/4', 2],
  ['3/4', 3],
  ['4/4', 4],
  ['5/4', 5],
  ['6/8', 6],
  ['7/8', 7],
];
const TAP_PENCERESI_MS = 3000;
const SON_TIKLER = 16;

// The audio context of this screen; it runs after the first press (the browser's rule).
function useSesBaglami(): { giris: () => MetronomGirisi | null; calisiyor: boolean; ac: () => void } {
  const r = useRef<MetronomGirisi | null>(null);
  const [calisiyor, setCalisiyor] = useState(false);
  useEffect(() => {
    if (typeof AudioContext === 'undefined') return;
    const ctx = new AudioContext({ latencyHint: 'interactive' });
    const giris = ctx.createGain();
    giris.connect(ctx.destination);
    r.current = { ctx, giris };
    const durum = () => setCalisiyor(ctx.state === 'running');
    ctx.addEventListener('statechange', durum);
    durum();
    return () => {
      r.current = null;
      void ctx.close();
    };
  }, []);
  return { giris: () => r.current, calisiyor, ac: () => void r.current?.ctx.resume() };
}

// The beat in the bar, redrawn every frame only when it changes.
function useVurus(m: Metronom): number | null {
  const [vurus, setVurus] = useState<number | null>(null);
  const { kayit, kayma, sunucuSimdi } = m;
  useEffect(() => {
    let kare = 0;
    const ciz = () => {
      setVurus(simdikiVurus(kayit, sunucuSimdi(), kayma)?.olcudeki ?? null);
      kare = requestAnimationFrame(ciz);
    };
    ciz();
    return () => cancelAnimationFrame(kare);
  }, [kayit, kayma, sunucuSimdi]);
  return vurus;
}

function Noktalar({ olcu, vurus }: { olcu: number; vurus: number | null }) {
  return (
    <div className="flex gap-2" data-vurus={vurus ?? ''}>
      {Array.from({ length: olcu }, (_, i) => (
        <span
          key={i}
          className={cn(
            'h-4 w-4 rounded-full border border-white/20 transition-colors duration-75',
            i === vurus ? (i === 0 ? 'bg-primary' : 'bg-foreground') : 'bg-white/5',
          )}
        />
      ))}
    </div>
  );
}

function Bolum({ baslik, children }: { baslik: string; children: React.ReactNode }) {
  return (
    <section className="flex flex-col gap-2">
      <span className={kucukEtiket}>{baslik}</span>
      {children}
    </section>
  );
}

function durumMetni(k: MetronomKaydi | null, ben: string | null): string {
  if (!k?.acik) return 'Odadaki herkes aynı ızgarada duyar';
  return `Çalıyor · ${k.degistiren === ben ? 'Sen' : 'Biri'} ayarladı`;
}

// Only people registered in a room may set its metronome: this screen registers as a
// listener of its room while it is open (the record goes with the connection too).
function useDinleyiciKaydi(oda: string, uid: string | null): boolean {
  const { arka } = useUygulama();
  const [kayitli, setKayitli] = useState(false);
  useEffect(() => {
    setKayitli(false);
    if (!uid) return;
    let bitti = false;
    const es = esKimligiYap();
    const kayit = arka.db.ref(`rooms/${oda}/voice_peers/${es}`);
    const hesap = arka.db.ref(`rooms/${oda}/ses_hesaplari/${uid}`);
    void (async () => {
      try {
        await kayit.onDisconnect().remove();
        await hesap.onDisconnect().remove();
        await kayit.set({ id: es, accountId: uid, dinleyici: true, timestamp: Date.now() });
        await hesap.set(es);
        if (!bitti) setKayitli(true);
      } catch (e) {
        console.warn('>>> [metronom] odaya kaydolunamadi:', e);
      }
    })();
    return () => {
      bitti = true;
      void kayit.remove().catch(() => undefined);
      void hesap.remove().catch(() => undefined);
    };
  }, [arka, oda, uid]);
  return kayitli;
}

export function MetronomDenemesi() {
  const { arka } = useUygulama();
  const [ben, setBen] = useState<string | null>(arka.auth.currentUser?.uid ?? null);
  useEffect(() => arka.auth.onAuthStateChanged((k) => setBen(k?.uid ?? null)), [arka]);
  const ses = useSesBaglami();
  const [tikler, setTikler] = useState<PlanliTik[]>([]);
  const [odaId] = useState(() => new URLSearchParams(location.search).get('oda') || DENEME_ODASI);
  const kayitli = useDinleyiciKaydi(odaId, ben);
  const m = useMetronom({
    odaId,
    benimId: kayitli ? ben : null,
    metronomGirisi: ses.giris,
    esGecikmesiOlc: () => null,
    esler: [],
    tikPlanlandi: (t) => setTikler((x) => [...x, t].slice(-SON_TIKLER)),
  });
  const vurus = useVurus(m);
  const k = m.kayit;
  const [tempo, setTempo] = useState(120);
  const [tempoMetni, setTempoMetni] = useState('120');
  const [olcu, setOlcu] = useState(4);
  const taplar = useRef<number[]>([]);

  // The fields follow the room while it runs.
  useEffect(() => {
    if (!k) return;
    setTempo(k.bpm);
    setTempoMetni(String(k.bpm));
    setOlcu(k.olcu);
  }, [k]);

  const tempoUygula = (bpm: number) => {
    const b = bpmSinirla(Number.isFinite(bpm) ? bpm : tempo);
    setTempo(b);
    setTempoMetni(String(b));
    if (k?.acik) m.tempoAyarla(b);
  };
  const olcuSec = (o: number) => {
    setOlcu(o);
    if (k?.acik) m.olcuAyarla(o);
  };
  const tap = () => {
    const simdi = performance.now();
    taplar.current = [...taplar.current.filter((t) => simdi - t <= TAP_PENCERESI_MS), simdi];
    const bpm = tapTempo(taplar.current);
    if (bpm !== null) tempoUygula(bpm);
  };
  const degistirebilir = !!ben && kayitli;

  return (
    <main
      className="mx-auto flex max-w-xl flex-col gap-6 p-8 text-foreground"
      data-metronom
      data-saat-farki={Math.round(m.sunucuSimdi() - performance.timeOrigin - performance.now())}
      data-belirsizlik={m.saatBelirsizligi ?? ''}
      data-tikler={JSON.stringify(tikler)}
    >
      <header className="flex items-start justify-between gap-4">
        <div>
          <h1 className="text-xl font-semibold">Ortak metronom</h1>
          <p className="text-sm text-muted-foreground" data-durum>
            {durumMetni(k, ben)}
          </p>
        </div>
        {k?.acik && <Noktalar olcu={k.olcu} vurus={vurus} />}
      </header>

      <div className="flex flex-col gap-5 rounded-lg border border-white/10 bg-white/5 p-5">
        <Bolum baslik="Tempo">
          <div className="flex flex-wrap items-center gap-2">
            <button type="button" className={kucukDugme} title="Tempoyu azalt" aria-label="Tempoyu azalt" disabled={!degistirebilir} onClick={() => tempoUygula(Math.round(tempo) - 1)}>
              −
            </button>
            <input
              className="w-20 rounded-md border border-white/10 bg-black/20 px-2 py-1 text-center text-sm tabular-nums"
              aria-label="Tempo (BPM)"
              inputMode="decimal"
              value={tempoMetni}
              disabled={!degistirebilir}
              onChange={(e) => setTempoMetni(e.target.value)}
              onBlur={() => tempoUygula(Number(tempoMetni))}
              onKeyDown={(e) => e.key === 'Enter' && tempoUygula(Number(tempoMetni))}
            />
            <button type="button" className={kucukDugme} title="Tempoyu artır" aria-label="Tempoyu artır" disabled={!degistirebilir} onClick={() => tempoUygula(Math.round(tempo) + 1)}>
              +
            </button>
            <span className="text-xs text-muted-foreground">
              BPM ({BPM_EN_AZ}–{BPM_EN_COK})
            </span>
            <button type="button" className={cn(kucukDugme, 'ml-auto')} title="Tempoya göre birkaç kez bas" disabled={!degistirebilir} onClick={tap}>
              Tap
            </button>
          </div>
        </Bolum>

        <Bolum baslik="Ölçü">
          <div className="flex flex-wrap gap-1.5">
            {OLCULER.map(([ad, o]) => (
              <button
                key={ad}
                type="button"
                className={cn(kucukDugme, o === olcu && kucukDugmeBirincil)}
                aria-pressed={o === olcu}
                disabled={!degistirebilir}
                onClick={() => olcuSec(o)}
              >
                {ad}
              </button>
            ))}
          </div>
        </Bolum>

        <div className="flex gap-2">
          {k?.acik ? (
            <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'px-4 py-2 text-sm')} disabled={!degistirebilir} onClick={m.durdur}>
              Herkes için durdur
            </button>
          ) : (
            <button
              type="button"
              className={cn(kucukDugme, kucukDugmeBirincil, 'px-4 py-2 text-sm')}
              disabled={!degistirebilir}
              onClick={() => m.baslat(tempo, olcu)}
            >
              Herkes için başlat
            </button>
          )}
        </div>

        <Bolum baslik="Eşleme">
          <div className="flex gap-1.5">
            <button type="button" className={cn(kucukDugme, k?.mod !== 'lider' && kucukDugmeBirincil)} disabled={!degistirebilir} onClick={() => m.modAyarla('ayni')}>
              Aynı an
            </button>
            <button type="button" className={cn(kucukDugme, k?.mod === 'lider' && kucukDugmeBirincil)} disabled={!degistirebilir} onClick={() => m.modAyarla('lider')}>
              Lidere hizala
            </button>
          </div>
          <p className="text-xs text-muted-foreground">
            {k?.mod === 'lider'
              ? k.lider === ben
                ? 'Lider sensin. Diğerleri seni tam vuruşta duyar; sen onları biraz geç duyarsın.'
                : m.liderGecikmesi !== undefined
                  ? `Liderin sesi sana ~${m.liderGecikmesi} ms'de ulaşıyor; tikin o kadar kaydırıldı.`
                  : 'Liderle gecikme ölçülüyor…'
              : 'Tik herkeste aynı anda çalar. Karşı tarafın sesi ağ gecikmesi kadar geriden gelir.'}
          </p>
        </Bolum>
      </div>

      <div className="flex flex-col gap-4 rounded-lg border border-white/10 bg-white/5 p-5">
        <Bolum baslik="Kendi ayarların">
          <div className="flex flex-wrap items-center gap-4 text-sm">
            <button type="button" className={kucukDugme} onClick={() => m.yerelAyarla({ sessiz: !m.yerel.sessiz })}>
              {m.yerel.sessiz ? 'Sessiz' : 'Duyuyorum'}
            </button>
            <label className="flex items-center gap-2 text-xs font-medium">
              Tik sesi
              <input type="range" min={0} max={SES_EN_COK} step={0.05} value={m.yerel.ses} onChange={(e) => m.yerelAyarla({ ses: Number(e.target.value) })} />
              <span className="w-10 tabular-nums text-muted-foreground">{Math.round(m.yerel.ses * 100)} %</span>
            </label>
            <label className="flex items-center gap-2 text-xs font-medium">
              İnce ayar
              <input
                type="range"
                min={-INCE_AYAR_SINIRI_MS}
                max={INCE_AYAR_SINIRI_MS}
                step={1}
                value={m.yerel.inceAyar}
                onChange={(e) => m.yerelAyarla({ inceAyar: Number(e.target.value) })}
              />
              <span className="w-14 tabular-nums text-muted-foreground">{m.yerel.inceAyar} ms</span>
            </label>
          </div>
        </Bolum>
        <p className="text-xs text-muted-foreground" data-not>
          {m.sesVar
            ? 'Tik yalnızca sende çalar; karşıya ve kayıtlara gitmez. Hoparlörle çalarsan mikrofona karışabilir, kulaklık önerilir.'
            : 'Bu modda tik çalınamıyor; ışıkları takip edebilirsin.'}
          {m.saatBelirsizligi !== null && ` Saat eşleme ±${m.saatBelirsizligi} ms.`}
        </p>
        {!ses.calisiyor && m.sesVar && (
          <button type="button" className={cn(kucukDugme, 'self-start')} onClick={ses.ac} data-sesi-ac>
            Sesi aç
          </button>
        )}
        {m.hata && (
          <p className="text-sm text-destructive" data-hata>
            {m.hata} Firebase kuralları yayınlanmamış olabilir.
          </p>
        )}
      </div>
    </main>
  );
}
