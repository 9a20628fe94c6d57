// "Ses Ayarların": the own audio panel beside the player tiles and in the mixer: the audio path,
// the refresh, the Bluetooth warning, the input and output devices and the input channel.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { ChevronDown, ChevronRight, RefreshCw, Settings2, SlidersHorizontal } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { useUygulama } from '../uygulama';
import { hostKind } from '../platform/ortam';
import { secimSinifi } from '../ortak/kit/dugme';
import { useKayitliYol, yolKaydet } from '../ses/sesYolu';
import { useConnectDurumu, useEfektSeridi } from '../ayarlar/connect/kancalar';
import { jamdenGirisKipi, jamGirisKipi, girisKipi as seritGirisKipi } from '../ses/connect';
import { seritYaz } from '../ayarlar/connect/SeritKumandasi';
import { GIRIS_KIPI_ANAHTARI } from '../ana/sesAyarlariBulutu';
import { OUTPUT_CHANGED_EVENT } from '../ses/monitor';
import { dusukGecikmeOku, dusukGecikmeYaz, yolCihazi, type ConnectSeridi, type SesYolu } from '../ses/sesYoluTercihleri';
import type { SesArkasi } from '../motor/komutlar';
import { sesiYenile, sesModuSec } from '../oda/sesOturumu';
import type { OdaDurumu, SesOdasi } from '../oda/sesOdasi';
import { BLUETOOTH_UYARISI } from '../oda/TelefonSesOdasi';
import {
  bluetoothSecili,
  cihazSecenekleri,
  cikisSecilebilir,
  CONNECT_NOTU,
  DUSUK_GECIKME_NOTU,
  girisKaynagi,
  SES_MODLARI,
  yolGecisi,
} from './jamMikseri';

// In companion mode the strip that feeds the room stands for the own microphone.
export function useKendiSeridi(yol: SesYolu): ConnectSeridi | null {
  const { depo } = useUygulama();
  const { durum } = useConnectDurumu(yol === 'connect');
  const [id] = useEfektSeridi(durum, depo);
  if (yol !== 'connect') return null;
  return durum?.seritler?.find((s) => s.kimlik === id) ?? null;
}

const motorArkasi = (yol: SesYolu): SesArkasi | null => (yol === 'asio' ? 'asio' : yol === 'wasapi' ? 'wasapi_shared' : null);

// The engine's devices of the path (re-read on output and device changes), for the Bluetooth check.
function useMotorCihazlari(yol: SesYolu): { id: string; ad: string; bluetooth?: boolean }[] {
  const u = useUygulama();
  const [l, setL] = useState<{ id: string; ad: string; bluetooth?: boolean }[]>([]);
  const [tur, setTur] = useState(0);
  useEffect(() => {
    const yeni = () => setTur((x) => x + 1);
    window.addEventListener(OUTPUT_CHANGED_EVENT, yeni);
    navigator.mediaDevices?.addEventListener?.('devicechange', yeni);
    return () => {
      window.removeEventListener(OUTPUT_CHANGED_EVENT, yeni);
      navigator.mediaDevices?.removeEventListener?.('devicechange', yeni);
    };
  }, []);
  const arka = motorArkasi(yol);
  useEffect(() => {
    if (!arka || !u.motor.connected) return setL([]);
    let canli = true;
    u.motor.listAudioDevices(arka).then((y) => {
      const c = ((y.devices ?? []) as { id?: unknown; name?: unknown; bluetooth?: unknown }[])
        .filter((x) => typeof x.id === 'string')
        .map((x) => ({ id: x.id as string, ad: typeof x.name === 'string' ? x.name : '', bluetooth: x.bluetooth === true }));
      if (canli) setL(c);
    }, () => canli && setL([]));
    return () => {
      canli = false;
    };
  }, [u, arka, tur]);
  return l;
}

const secim = (acik: boolean) =>
  cn('rounded-md px-2 py-1 text-[11px] font-medium disabled:cursor-not-allowed disabled:opacity-40',
    acik ? 'bg-primary text-primary-foreground' : 'bg-foreground/10 hover:bg-foreground/15');

const GIRIS_KANALLARI = [
  ['stereo', 'Stereo', 'Stereo Giriş (Çift Kanal)'],
  ['mono-left', 'L (Mono)', 'Mikrofonunuzu (Sol Kanal) çift kulaklığa mono olarak dağıtır.'],
  ['mono-right', 'R (Mono)', 'Enstrümanınızı (Sağ Kanal) çift kulaklığa mono olarak dağıtır.'],
] as const;

// The input channel: the strip's input mode in companion mode, else the stored one.
export function GirisKanali({ serit }: { serit: ConnectSeridi | null }) {
  const { depo, motor } = useUygulama();
  const [, yenile] = useState(0);
  const secili = serit ? jamGirisKipi(seritGirisKipi(serit.giris_kipi)) : (depo.oku(GIRIS_KIPI_ANAHTARI) ?? 'stereo');
  return (
    <div data-giris-kanali className="flex flex-wrap items-center gap-1.5 text-xs">
      <span className="text-muted-foreground">Giriş Kanalı</span>
      {GIRIS_KANALLARI.map(([k, ad, t]) => (
        <button key={k} type="button" title={t} aria-pressed={secili === k} className={secim(secili === k)}
          onClick={() => {
            if (serit) void seritYaz(motor, serit.kimlik, { giris_kipi: jamdenGirisKipi(k) });
            else depo.yaz(GIRIS_KIPI_ANAHTARI, k);
            yenile((x) => x + 1);
          }}>{ad}</button>
      ))}
    </div>
  );
}

export function SesAyarlarin({ oda, d, mikseraGec, cihazAyarlariAc }: {
  oda: SesOdasi;
  d: OdaDurumu;
  mikseraGec?: () => void;
  cihazAyarlariAc?: () => void;
}) {
  const u = useUygulama();
  const { depo } = u;
  const [acik, setAcik] = useState(false);
  const yol = useKayitliYol(depo);
  const [gecis, setGecis] = useState(false);
  const [yenileniyor, setYenileniyor] = useState(false);
  const motorCihazlari = useMotorCihazlari(yol);
  const serit = useKendiSeridi(yol);
  const eklenti = hostKind === 'vst';
  const kabukta = hostKind === 'desktop';
  const kaynak = girisKaynagi({ eklenti, yol });

  const bluetooth = motorArkasi(yol)
    ? bluetoothSecili([yolCihazi(depo, yol, 'giris'), yolCihazi(depo, yol, 'cikis')], motorCihazlari)
    : kaynak === 'liste' &&
      bluetoothSecili([d.selectedMicId, d.selectedOutputId], [...d.mics, ...d.outputs].map((c) => ({ id: c.deviceId, ad: c.label })));

  const gec = async (y: SesYolu) => {
    if (gecis || y === yol) return;
    setGecis(true);
    try {
      if (y === 'tarayici' || y === 'wasapi') dusukGecikmeYaz(depo, y === 'wasapi');
      const gecis = yolGecisi(yol, y);
      yolKaydet(depo, y);
      if (gecis === 'yenile' && oda.durum.isConnected) await sesiYenile(u, oda, { attempts: 2 });
      else await sesModuSec(u, y === 'tarayici' ? 'standard' : 'engine', oda);
    } catch {
      // the mode switch reports its own failure
    } finally {
      setGecis(false);
    }
  };
  const modAktif = (m: string) => (m === 'sistem' ? yol === 'tarayici' || yol === 'wasapi' : yol === m);
  const yenile = async () => {
    setYenileniyor(true);
    const tamam = await sesiYenile(u, oda, { attempts: 3 });
    setYenileniyor(false);
    if (tamam) toast.success('Ses yenilendi.');
  };
  const yonlendirir = typeof HTMLMediaElement !== 'undefined' && 'setSinkId' in HTMLMediaElement.prototype;

  if (!acik) {
    return (
      <button type="button" data-ses-ayarlarin aria-expanded={false} onClick={() => setAcik(true)}
        className="inline-flex h-8 items-center gap-1.5 self-start rounded-md bg-foreground/10 px-2.5 text-xs font-medium hover:bg-foreground/15">
        <ChevronRight size={14} /> Ses Ayarların
      </button>
    );
  }
  return (
    <section data-ses-ayarlarin aria-label="Ses Ayarların" className="flex w-80 shrink-0 flex-col gap-3 self-start rounded-xl border border-border/60 bg-card/70 p-4 text-xs">
      <div className="flex items-center justify-between">
        <span className="text-sm font-semibold">Ses Ayarların</span>
        <button type="button" aria-expanded onClick={() => setAcik(false)} className="inline-flex items-center gap-1 text-muted-foreground hover:text-foreground">
          <ChevronDown size={14} /> Ses Ayarlarını Gizle
        </button>
      </div>

      {kabukta && (
        <div data-ses-modu-secimi className="flex flex-col gap-1.5">
          <span className="text-muted-foreground">Ses Modu</span>
          <div className="flex flex-wrap gap-1">
            {SES_MODLARI.map((m) => (
              <button key={m.id} type="button" data-ses-modu-secenegi={m.id} aria-pressed={modAktif(m.id)} disabled={gecis || !!m.yok}
                title={m.yok ?? m.aciklama} className={secim(modAktif(m.id))}
                onClick={() => void gec(m.id === 'sistem' ? (dusukGecikmeOku(depo) === false ? 'tarayici' : 'wasapi') : m.id)}>{m.ad}</button>
            ))}
            {gecis && <span className="self-center text-muted-foreground">Geçiliyor...</span>}
          </div>
          {yol === 'connect' && <p className="text-muted-foreground">{CONNECT_NOTU}</p>}
          {(yol === 'tarayici' || yol === 'wasapi') && (
            <label className="flex items-center gap-2">
              <input type="checkbox" data-dusuk-gecikme checked={yol === 'wasapi'} disabled={gecis} onChange={(e) => void gec(e.target.checked ? 'wasapi' : 'tarayici')} />
              Düşük Gecikme
            </label>
          )}
          {yol === 'wasapi' && <p className="text-muted-foreground">{DUSUK_GECIKME_NOTU}</p>}
        </div>
      )}
      <button type="button" data-sesi-yenile title="Sesi kayıtlı ayarla yeniden kur" disabled={yenileniyor} onClick={() => void yenile()}
        className="inline-flex items-center gap-1.5 self-start rounded-md bg-foreground/10 px-2 py-1 font-medium hover:bg-foreground/15 disabled:opacity-50">
        <RefreshCw size={12} className={cn(yenileniyor && 'animate-spin')} /> Sesi yenile
      </button>
      {bluetooth && <p data-bluetooth-uyarisi className="rounded-md bg-amber-500/10 px-2 py-1.5 text-amber-300">{BLUETOOTH_UYARISI}</p>}

      <div className="flex flex-col gap-1">
        <span className="text-muted-foreground">Giriş Aygıtı</span>
        {kaynak === 'daw' ? (
          <p><span className="font-semibold">DAW KANALI</span> · Ses DAW'daki kanaldan geliyor. Seçim eklentiyi hangi kanala koyduğunla yapılır.</p>
        ) : kaynak === 'liste' ? (
          <select className={secimSinifi} aria-label="Giriş Aygıtı" data-giris-aygiti value={d.selectedMicId} onChange={(e) => void oda.changeMic(e.target.value)}>
            {cihazSecenekleri(d.mics, 'Mikrofon').map((c) => <option key={c.id} value={c.id}>{c.ad}</option>)}
          </select>
        ) : (
          <div className="flex items-center gap-2">
            <p className="flex-1">
              <span className="font-semibold">{kaynak === 'asio' ? 'ASIO' : 'MOTOR'}</span> ·{' '}
              {kaynak === 'asio' ? 'Mikrofon ASIO sürücüsünden alınıyor.' : 'Mikrofon Quvana’nın motorundan, ALSA aygıtından alınıyor.'}
            </p>
            {cihazAyarlariAc && (
              <button type="button" title="Ayarlar > Cihazlar" aria-label="Cihaz ayarları" onClick={cihazAyarlariAc} className="text-muted-foreground hover:text-foreground">
                <Settings2 size={14} />
              </button>
            )}
          </div>
        )}
      </div>
      {cikisSecilebilir({ eklenti, yol, cikisSayisi: d.outputs.length, yonlendirir }) && (
        <label className="flex flex-col gap-1">
          <span className="text-muted-foreground">Çıkış Aygıtı</span>
          <select className={secimSinifi} aria-label="Çıkış Aygıtı" data-cikis-aygiti value={d.selectedOutputId} onChange={(e) => oda.changeOutput(e.target.value)}>
            {cihazSecenekleri(d.outputs, 'Kulaklık').map((c) => <option key={c.id} value={c.id}>{c.ad}</option>)}
          </select>
        </label>
      )}
      <GirisKanali serit={serit} />
      {mikseraGec && (
        <button type="button" onClick={mikseraGec} className="inline-flex items-center gap-1.5 self-start rounded-md bg-primary/15 px-2 py-1 font-medium text-primary hover:bg-primary/25">
          <SlidersHorizontal size={12} /> Efektler Mikserde
        </button>
      )}
    </section>
  );
}
