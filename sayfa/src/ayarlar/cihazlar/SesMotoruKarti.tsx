// The engine card of the device tab: devices, channels and buffer of the chosen backend,
// each change applied to a running monitor (falling back to the last good configuration),
// the microphone test and the live statistics.
import { useCallback, useEffect, useState } from 'react';
import { toast } from 'sonner';
import type { MonitorAyari, SesArkasi } from '../../motor/komutlar';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import { claimMicrophone } from '../../ses/mikrofon';
import {
  kayitliCihaz, kayitliCihazYaz, kayitliMonitorAyari, monitorDenetimi, ROUTING_KEY, surucuHiziOku, TAMPON_ANAHTARI, TAMPON_SECENEKLERI,
  tamponOku, yonlendirmeOku, type MonitorIstatistigi, type Yonlendirme,
} from '../../ses/monitor';
import { motoraBaglan, useUygulama } from '../../uygulama';
import { Alan, Kart, secimSinifi } from '../ortak';
import { GRUP_BASLIKLARI, kanalSecimi, tamponUyarisi, type Yon } from './kanallar';
import { motorKipinde, SES_KAYNAGI_OLAYI } from '../../ses/sesYolu';
import { ASIO_KILIT_NOTU, CokluKanalKarti, DinlemeYoklamasi, GecikmeOlcumuKarti, KanalDugmeleri, PaylasimAnahtarlari, SURUCU_YOK, SurucuBilgisi, UyarlanirPaket } from './MotorEkleri';
import { surucuSecenekleri } from './motorEkleri';
import { ayarUygula, sonIyiOku, sonIyiYaz, testiBitir, testKaydet, testSuruyor } from './uygula';

export interface MotorCihazi {
  id: string;
  name: string;
  is_input?: boolean;
  is_output?: boolean;
  state?: string;
  input_channels?: number;
  output_channels?: number;
  input_names?: string[];
  output_names?: string[];
  min_buffer_frames?: number;
}
interface MotorArkasi {
  id: string;
  label?: string;
  available?: boolean;
  reason?: string | null;
}

const TEST_YOKLAMA_MS = 500;
const TEST_YOKLAMA_SAYISI = 24;

// The configuration the card's current choices give.
export function kartAyari(depo: Parameters<typeof kayitliMonitorAyari>[0], B: SesArkasi): MonitorAyari {
  const input_id = kayitliCihaz(depo, B, 'giris');
  return {
    ...kayitliMonitorAyari(depo),
    backend: B,
    input_id,
    output_id: B === 'asio' ? input_id : kayitliCihaz(depo, B, 'cikis'),
    sample_rate: B === 'asio' ? surucuHiziOku(depo) : 0,
  };
}

function KanalSecimi({ etiket, yon, kanal, adlar, sol, sag, pasif, degis }: {
  etiket: string; yon: Yon; kanal: number; adlar?: string[]; sol: number; sag: number; pasif: boolean; degis(sol: number, sag: number): void;
}) {
  const { secenekler, deger } = kanalSecimi(yon, kanal, adlar, sol, sag);
  const grup = (g: 'stereo' | 'mono' | 'ozel') => secenekler.filter((o) => o.grup === g).map((o) => <option key={o.deger} value={o.deger}>{o.etiket}</option>);
  return (
    <Alan etiket={etiket}>
      <select className={secimSinifi} aria-label={etiket} disabled={pasif} value={deger} onChange={(e) => {
        const [a, b] = e.target.value.split(',').map(Number);
        degis(a, b);
      }}>
        {grup('ozel')}
        <optgroup label={GRUP_BASLIKLARI.stereo}>{grup('stereo')}</optgroup>
        <optgroup label={GRUP_BASLIKLARI.mono}>{grup('mono')}</optgroup>
      </select>
    </Alan>
  );
}

function Seviye({ ad, v }: { ad: string; v: number }) {
  const y = Math.max(0, Math.min(1, v));
  return (
    <div className="flex items-center gap-2 text-xs">
      <span className="w-12 text-muted-foreground">{ad}</span>
      <div className="h-1.5 flex-1 overflow-hidden rounded-full bg-white/10">
        <div className={cn('h-full rounded-full', y > 0.95 ? 'bg-destructive' : 'bg-primary')} style={{ width: `${y * 100}%` }} />
      </div>
    </div>
  );
}

// What the engine sends toward the room: its microphone frames, counted, with their peak.
function useGidenSes(motor: { onMicAudio(f: (o: Float32Array) => void): () => void }) {
  const [d, setD] = useState({ paket: 0, tepe: 0 });
  useEffect(() => {
    let paket = 0;
    let tepe = 0;
    const birak = motor.onMicAudio((o) => {
      paket++;
      let t = 0;
      for (let i = 0; i < o.length; i++) t = Math.max(t, Math.abs(o[i]));
      tepe = t;
    });
    const z = setInterval(() => setD({ paket, tepe }), 250);
    return () => {
      birak();
      clearInterval(z);
    };
  }, [motor]);
  return d;
}

function Istatistikler({ s }: { s: MonitorIstatistigi }) {
  const { motor } = useUygulama();
  const giden = useGidenSes(motor);
  const sayi = (v: unknown) => (typeof v === 'number' ? v : 0);
  return (
    <div className="flex flex-col gap-2 rounded-lg border border-white/10 bg-black/20 p-3" data-istatistik>
      <div className="grid grid-cols-3 gap-2 text-center">
        {[
          ['Gecikme', sayi(s.latency_ms).toFixed(1) + ' ms'],
          ['Tampon', String(sayi(s.buffer_frames))],
          ['Kesinti', String(sayi(s.underruns))],
        ].map(([a, d]) => (
          <div key={a}>
            <div className="text-[11px] text-muted-foreground">{a}</div>
            <div className="font-mono text-sm tabular-nums" data-deger={a}>{d}</div>
          </div>
        ))}
      </div>
      <Seviye ad="Giriş" v={sayi(s.peak_input)} />
      <Seviye ad="Çıkış" v={sayi(s.peak_output)} />
      <div className="flex items-center gap-2 text-xs" data-giden>
        <span className="w-32 shrink-0 text-muted-foreground">Karşı tarafa giden</span>
        <span className="w-20 shrink-0 tabular-nums text-foreground">{giden.paket > 0 ? `${giden.paket} paket` : 'paket yok'}</span>
        <div className="h-1.5 flex-1 overflow-hidden rounded-full bg-white/10">
          <div className="h-full rounded-full bg-emerald-400" style={{ width: `${Math.min(1, giden.tepe) * 100}%` }} />
        </div>
      </div>
      {giden.paket === 0 && <p className="text-xs text-amber-400">Motordan ses paketi gelmiyor. İzleme açıksa bu bir hatadır — bildir.</p>}
      <p className="text-xs text-muted-foreground" data-cihaz-satiri>
        {`${String(s.backend ?? '')} · ${sayi(s.sample_rate)} Hz · ${String(s.input_device ?? '')} → ${String(s.output_device ?? '')}`}
      </p>
      {sayi(s.underruns) > 3 && <p className="text-xs text-amber-400">Kesinti sayısı artıyor — tamponu bir kademe büyüt.</p>}
    </div>
  );
}

export function SesMotoruKarti({ backend: B }: { backend: SesArkasi }) {
  const u = useUygulama();
  const { depo, motor } = u;
  const [yukleniyor, setYukleniyor] = useState(true);
  const [hata, setHata] = useState('');
  const [cihazlar, setCihazlar] = useState<MotorCihazi[]>([]);
  const [arka, setArka] = useState<MotorArkasi | null>(null);
  const [stats, setStats] = useState<MonitorIstatistigi | null>(null);
  const [mesgul, setMesgul] = useState(false);
  const [motorKipi, setMotorKipi] = useState(() => motorKipinde(depo));
  const [giris, setGiris] = useState(() => kayitliCihaz(depo, B, 'giris'));
  const [cikis, setCikis] = useState(() => kayitliCihaz(depo, B, 'cikis'));
  const [yon, setYon] = useState<Yonlendirme>(() => yonlendirmeOku(depo));
  const [tampon, setTampon] = useState(() => tamponOku(depo));
  const [test, setTest] = useState(() => testSuruyor(motor));
  const [gelismis, setGelismis] = useState(false);
  const calisiyor = stats?.running === true;

  useEffect(() => {
    const oku = () => setMotorKipi(motorKipinde(depo));
    window.addEventListener(SES_KAYNAGI_OLAYI, oku);
    window.addEventListener('storage', oku);
    return () => {
      window.removeEventListener(SES_KAYNAGI_OLAYI, oku);
      window.removeEventListener('storage', oku);
    };
  }, [depo]);

  // Devices of the backend; a monitor already running is the last good configuration.
  useEffect(() => {
    let bitti = false;
    setYukleniyor(true);
    setHata('');
    (async () => {
      try {
        if (!motor.connected) await motoraBaglan(u);
        const [b, s] = await Promise.all([motor.istek('audio_backends', {}), motor.monitorStats()]);
        if (bitti) return;
        const arkalar = (b.backends ?? []) as MotorArkasi[];
        setArka(arkalar.find((x) => x.id === B) ?? null);
        const st = s.stats as MonitorIstatistigi;
        setStats(st);
        if (st.running && !sonIyiOku(motor)) sonIyiYaz(motor, kartAyari(depo, B));
        const d = await motor.listAudioDevices(B);
        if (!bitti) setCihazlar((d.devices ?? []) as MotorCihazi[]);
      } catch (e) {
        if (!bitti) setHata(`Ses motoruna bağlanılamadı: ${String(e)}`);
      } finally {
        if (!bitti) setYukleniyor(false);
      }
    })();
    return () => {
      bitti = true;
    };
  }, [B, motor, depo, u]);

  // Statistics while the monitor runs (or a test waits for it).
  useEffect(() => {
    if (!calisiyor && !test) return;
    const t = setInterval(() => {
      motor.monitorStats().then((y) => setStats(y.stats as MonitorIstatistigi)).catch(() => undefined);
    }, TEST_YOKLAMA_MS);
    return () => clearInterval(t);
  }, [calisiyor, test, motor]);

  const uygula = useCallback(async () => {
    if (!calisiyor) return;
    setMesgul(true);
    const d = monitorDenetimi(motor, depo);
    const s = await ayarUygula(
      { baslat: (a) => d.startMonitor(a), istatistik: () => motor.monitorStats().then((y) => y.stats as MonitorIstatistigi) },
      kartAyari(depo, B),
      sonIyiOku(motor),
    );
    sonIyiYaz(motor, s.iyi);
    setStats(s.stats);
    if (s.tur === 'tamam') toast.success(s.mesaj);
    else toast.error(s.mesaj);
    setMesgul(false);
  }, [calisiyor, motor, depo, B]);

  // The test: a microphone claim keeps the room's microphone open; with no room open the
  // card starts the monitor itself and stops it when the test ends.
  const testBitir = useCallback(() => {
    testiBitir(motor);
    setTest(false);
  }, [motor]);
  const testBaslat = async () => {
    if (testSuruyor(motor)) return;
    const birak = claimMicrophone('ayarlar-testi');
    let kendim = false;
    testKaydet(motor, () => {
      birak();
      if (kendim) void monitorDenetimi(motor, depo).stopMonitor().catch(() => undefined);
    });
    setTest(true);
    for (let i = 0; i < TEST_YOKLAMA_SAYISI && testSuruyor(motor); i++) {
      const s = (await motor.monitorStats().catch(() => null))?.stats as MonitorIstatistigi | undefined;
      if (s?.running) {
        setStats(s);
        if (!sonIyiOku(motor)) sonIyiYaz(motor, kartAyari(depo, B));
        return;
      }
      if (i === 0) {
        kendim = true;
        const a = kartAyari(depo, B);
        try {
          const st = await monitorDenetimi(motor, depo).startMonitor(a);
          sonIyiYaz(motor, a);
          setStats(st);
          return;
        } catch (e) {
          toast.error(`${String(e) || 'Ayar uygulanamadı'}`);
          kendim = false;
        }
      }
      await new Promise((ok) => setTimeout(ok, TEST_YOKLAMA_MS));
    }
    testBitir();
  };

  // A choice is stored, then applied once the state has it.
  const [bekleyen, setBekleyen] = useState(0);
  useEffect(() => {
    if (bekleyen) void uygula();
  }, [bekleyen]);
  const sec = (f: () => void) => {
    f();
    setBekleyen((n) => n + 1);
  };

  const yonlendir = (d: Partial<Yonlendirme>) =>
    sec(() => {
      const y = { ...yon, ...d };
      depo.yaz(ROUTING_KEY, JSON.stringify(y));
      setYon(y);
    });

  const girisler = cihazlar.filter((c) => c.is_input);
  const cikislar = cihazlar.filter((c) => c.is_output);
  const devreDisi = cihazlar.filter((c) => c.state === 'disabled').length;
  const gc = girisler.find((c) => c.id === giris) ?? girisler.find((c) => c.id === 'default') ?? girisler[0];
  const cc = cikislar.find((c) => c.id === cikis) ?? cikislar.find((c) => c.id === 'default') ?? cikislar[0];
  const enKucuk = Math.max(gc?.min_buffer_frames ?? 0, cc?.min_buffer_frames ?? 0);
  const pasif = yukleniyor || mesgul;
  // the system path: shared mode ("genel" is how this platform's engine opens it)
  const paylasimli = B === 'wasapi_shared' || B === 'genel';
  const etiket = arka?.label ?? B;

  const cihazSecimi = (ad: string, liste: MotorCihazi[], deger: string, yonu: 'giris' | 'cikis', ayarla: (v: string) => void) => (
    <Alan etiket={ad}>
      <select className={secimSinifi} aria-label={ad} disabled={pasif} value={deger}
        onChange={(e) => sec(() => {
          kayitliCihazYaz(depo, B, yonu, e.target.value);
          ayarla(e.target.value);
        })}>
        <option value="">Sistem varsayılanı</option>
        {liste.map((c) => (
          <option key={c.id} value={c.id} disabled={c.state === 'disabled'}>
            {c.name + (c.state === 'disabled' ? ' — devre dışı' : '')}
          </option>
        ))}
      </select>
    </Alan>
  );

  return (
    <Kart
      baslik="Ses Motoru"
      sag={<span className={cn('rounded-full px-2 py-0.5 text-[11px] font-semibold', motorKipi ? 'bg-primary/20 text-primary' : 'bg-white/10 text-muted-foreground')}>{motorKipi ? 'Devrede' : 'Kapalı'}</span>}>
      {!motorKipi && (
        <p className="text-xs text-muted-foreground">
          Ses Motoru şu an kapalı; sesin normal sistem yolundan geçiyor ve buradaki sürücü seçimi kullanılmıyor. Burası motorun hangi sürücüyü kullanacağını belirler; motoru açmak ayrı bir şeydir ve ses kanalındaki Ses Modu kutucuğundan yapılır.
        </p>
      )}
      <p className="text-xs text-muted-foreground">
        İzleme açıkken ses kartınız bir kez açılır ve aynı akış hem kulaklığınıza hem de sesli sohbette karşı tarafa gider. Aşağıdaki tarayıcı mikrofon listesi bu sırada devre dışı kalır — mikrofonunuz buradaki sürücü ve kanal seçiminden gelir.
      </p>
      {hata && <p className="rounded-md border border-destructive/40 bg-destructive/10 p-2 text-xs text-destructive" data-hata>{hata}</p>}
      {arka && arka.available === false && (
        <p className="text-xs text-amber-400">{`${etiket} bu bilgisayarda kullanılamıyor` + (arka.reason ? `: ${arka.reason}` : '.')}</p>
      )}
      {devreDisi > 0 && !calisiyor && (
        <p className="text-xs text-amber-400">{`Listede ${devreDisi} cihaz Windows'ta devre dışı olduğu için seçilemiyor. Etkinleştirmek için: Windows Ayarlar → Sistem → Ses → Tüm ses aygıtları → cihazı seç → İzin ver.`}</p>
      )}
      <div className="grid gap-3 md:grid-cols-2">
        {B === 'asio' ? (
          <Alan etiket="Ses Kartı">
            <select className={secimSinifi} aria-label="Ses Kartı" disabled={pasif} value={giris}
              onChange={(e) => sec(() => {
                kayitliCihazYaz(depo, B, 'giris', e.target.value);
                kayitliCihazYaz(depo, B, 'cikis', e.target.value);
                setGiris(e.target.value);
                setCikis(e.target.value);
              })}>
              <option value="">Varsayılan sürücü</option>
              {surucuSecenekleri(cihazlar).map(({ c, etiket }) => <option key={c.id} value={c.id}>{etiket}</option>)}
            </select>
          </Alan>
        ) : (
          <>
            {cihazSecimi('Giriş Cihazı', girisler, giris, 'giris', setGiris)}
            {cihazSecimi('Çıkış Cihazı', cikislar, cikis, 'cikis', setCikis)}
          </>
        )}
      </div>
      {B === 'asio' && !yukleniyor && !hata && cihazlar.length === 0 && <p className="text-xs text-amber-400">{SURUCU_YOK}</p>}
      {B === 'asio' && gc && (
        <SurucuBilgisi ad={gc.name} giris={gc.input_channels ?? 0} cikis={gc.output_channels ?? 0} hiz={typeof stats?.sample_rate === 'number' ? stats.sample_rate : 0} />
      )}
      {B === 'asio' && (gc?.input_channels ?? 0) > 0 && (
        <CokluKanalKarti kanal={gc!.input_channels!} adlar={gc!.input_names} pasif={pasif} uygula={() => setBekleyen((n) => n + 1)} />
      )}
      {(gc?.input_channels ?? 0) > 0 && (cc?.output_channels ?? 0) > 0 && (
        <>
          <div className="grid gap-3 md:grid-cols-2">
            <KanalSecimi etiket="Giriş Kaynağı" yon="giris" kanal={gc!.input_channels!} adlar={gc!.input_names} sol={yon.inLeft} sag={yon.inRight} pasif={pasif}
              degis={(l, r) => yonlendir({ inLeft: l, inRight: r })} />
            <KanalSecimi etiket="Çıkış (Kulaklık)" yon="cikis" kanal={cc!.output_channels!} adlar={cc!.output_names} sol={yon.outLeft} sag={yon.outRight} pasif={pasif}
              degis={(l, r) => yonlendir({ outLeft: l, outRight: r })} />
          </div>
          <p className="text-xs text-muted-foreground">
            Stereo bir kaynak iki kanaldır: sol ve sağı birlikte seçilir. Mikrofon ya da gitar gibi tek girişli bir kaynak için Mono seç; iki kulağa da gider.
          </p>
          {(gc!.input_channels! > 1 || cc!.output_channels! > 1) && (
            <button type="button" className={cn(kucukDugme, 'self-start')} onClick={() => setGelismis(!gelismis)}>
              {gelismis ? 'Gelişmiş Seçimi Gizle' : 'Gelişmiş: Sol ve Sağı Ayrı Seç'}
            </button>
          )}
          {gelismis && (
            <div className="grid gap-3 md:grid-cols-2">
              <KanalDugmeleri etiket="Giriş" yon="giris" kanal={gc!.input_channels!} adlar={gc!.input_names} sol={yon.inLeft} sag={yon.inRight} pasif={pasif}
                degis={(l, r) => yonlendir({ inLeft: l, inRight: r })} />
              <KanalDugmeleri etiket="Çıkış" yon="cikis" kanal={cc!.output_channels!} adlar={cc!.output_names} sol={yon.outLeft} sag={yon.outRight} pasif={pasif}
                degis={(l, r) => yonlendir({ outLeft: l, outRight: r })} />
            </div>
          )}
        </>
      )}
      <Alan etiket="Tampon">
        <select className={secimSinifi} aria-label="Tampon" disabled={pasif} value={tampon}
          onChange={(e) => sec(() => {
            const v = Number(e.target.value);
            depo.yaz(TAMPON_ANAHTARI, String(v));
            setTampon(v);
          })}>
          {TAMPON_SECENEKLERI.map((t) => (
            <option key={t} value={t}>{t === 0 ? 'Sürücünün en düşüğü' : `${t} kare`}</option>
          ))}
        </select>
      </Alan>
      {tamponUyarisi(tampon, enKucuk, B !== 'asio') && <p className="text-xs text-amber-400">{tamponUyarisi(tampon, enKucuk, B !== 'asio')}</p>}
      {paylasimli && <PaylasimAnahtarlari giris={giris} cikis={cikis} stats={stats} uygula={() => setBekleyen((n) => n + 1)} />}
      <UyarlanirPaket />
      {paylasimli && <DinlemeYoklamasi giris={giris} cikis={cikis} />}

      <div className="flex flex-col gap-2 rounded-lg border border-white/10 bg-white/[0.03] p-3" data-motor-durumu>
        {calisiyor ? (
          <div className="flex items-start justify-between gap-3">
            <p className="text-xs text-emerald-400">
              Ses Motoru çalışıyor. Ayarı değiştirirseniz anında uygulanır. Kapatmak için ses kanalındaki Ses Modu kutucuğundan Sistem Sesi'ni seçin.
            </p>
            {test && <button type="button" className={cn(kucukDugme, 'shrink-0 whitespace-nowrap')} onClick={testBitir}>Testi Bitir</button>}
          </div>
        ) : motorKipi ? (
          <div className="flex items-start justify-between gap-3">
            <p className="text-xs text-muted-foreground">
              Mikrofon yalnızca ses kanalında ya da aramadayken açılır. Ayarları denemek için testi başlatın; bu ekrandan çıkınca kapanır.
            </p>
            <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'shrink-0 whitespace-nowrap')} disabled={pasif || test} onClick={() => void testBaslat()}>
              {test ? 'Açılıyor…' : 'Mikrofonu Test Et'}
            </button>
          </div>
        ) : (
          <p className="text-xs text-muted-foreground">
            Buradaki ayarlar Ses Motoru moduna geçtiğinizde kullanılır. Modu ses kanalındaki Ses Modu kutucuğundan açarsınız.
          </p>
        )}
        {calisiyor && stats && <Istatistikler s={stats} />}
      </div>
      {calisiyor && (
        <GecikmeOlcumuKarti B={B} giris={giris} cikis={cikis} tampon={tampon} hiz={typeof stats?.sample_rate === 'number' ? stats.sample_rate : 0} ozel={stats?.ozel === true} />
      )}
      {B === 'asio' && <p className="text-xs text-muted-foreground">{ASIO_KILIT_NOTU}</p>}
    </Kart>
  );
}
