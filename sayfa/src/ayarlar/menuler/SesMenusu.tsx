// The quick audio menu of the own microphone tile: the path, input and output devices, levels.
import { useEffect, useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { Check, Loader2, Settings } from 'lucide-react';
import { cn } from '../../ortak/kit/cn';
import { useSonra } from '../../ortak/kit/kancalar';
import { connectCihaziMi, type SesYolu } from '../../ses/sesYoluTercihleri';
import { yolCihazi } from '../../ses/sesYoluTercihleri';
import { motoraBaglan, useUygulama } from '../../uygulama';
import { SES_KAYNAGI_OLAYI } from '../../ses/sesYolu';
import { bagli, seritAdi } from '../../ses/connect';
import { iletilemedi, seritAyarla, useConnectDurumu } from '../connect/kancalar';
import { requestSettingsTab } from '../ayarSekmesi';
import { doluYuzde, motorCihaziSec, seciliMikrofon, YOL_ETIKETLERI, yolArkasi } from './menuModeli';

export interface SesMenusuProps {
  yol?: SesYolu;
  mikrofonlar: MediaDeviceInfo[];
  seciliMikrofon?: string | null;
  mikrofonSec(id: string): Promise<void> | void;
  micGain: number;
  setMicGain(v: number): void;
  compressorEnabled: boolean;
  setCompressorEnabled(v: boolean): void;
  cikislar: MediaDeviceInfo[];
  seciliCikis?: string | null;
  cikisSec(id: string): Promise<void> | void;
  kulaklikSesi: number;
  setKulaklikSesi(v: number): void;
  isDeafened: boolean;
  setIsDeafened(v: boolean): void;
  motoruYenidenBaslat?: () => Promise<boolean>;
  ayarlariAc?: () => void;
}

interface MotorCihazi {
  id: string;
  name: string;
  is_input?: boolean;
  is_output?: boolean;
  state?: string;
}

export function MenuKaydirici({ etiket, deger, min, max, adim, metin, degis }: { etiket: string; deger: number; min: number; max: number; adim: number; metin: string; degis(v: number): void }) {
  return (
    <label className="flex items-center gap-2 px-2 py-1 text-xs">
      <span className="w-24 shrink-0 text-muted-foreground">{etiket}</span>
      <input type="range" className="qv-kaydirici min-w-0 flex-1" aria-label={etiket} min={min} max={max} step={adim} value={deger}
        style={{ ['--dolu' as string]: doluYuzde(deger, min, max) }} onChange={(e) => degis(Number(e.target.value))} />
      <span className="w-10 text-right tabular-nums text-foreground">{metin}</span>
    </label>
  );
}

export function MenuAnahtari({ etiket, acik, degis, pasif, not }: { etiket: string; acik: boolean; degis(v: boolean): void; pasif?: boolean; not?: string }) {
  return (
    <button type="button" role="switch" aria-checked={acik} aria-label={etiket} disabled={pasif} onClick={() => degis(!acik)}
      className="flex w-full items-center justify-between gap-2 rounded px-2 py-1 text-left text-xs hover:bg-white/5 disabled:opacity-50">
      <span className="text-foreground">{etiket}{not && <span className="text-muted-foreground">{not}</span>}</span>
      <span className={cn('relative h-4 w-7 shrink-0 rounded-full transition-colors', acik ? 'bg-primary' : 'bg-white/15')}>
        <span className={cn('absolute top-0.5 h-3 w-3 rounded-full bg-white transition-all', acik ? 'left-[14px]' : 'left-0.5')} />
      </span>
    </button>
  );
}

function Bolum({ baslik, children }: { baslik: string; children: ReactNode }) {
  return (
    <div className="border-t border-white/5 py-1.5 first:border-t-0">
      <div className="px-2 pb-1 text-[10px] font-semibold uppercase tracking-wide text-muted-foreground">{baslik}</div>
      {children}
    </div>
  );
}

function Liste({ ogeler, secili, bekleyen, bos, sec }: {
  ogeler: { id: string; ad: string; not?: string }[]; secili: string; bekleyen?: string | null; bos: string; sec(id: string): void;
}) {
  if (ogeler.length === 0) return <p className="px-2 py-1 text-xs text-muted-foreground">{bos}</p>;
  return (
    <div role="listbox" className="flex flex-col">
      {ogeler.map((o) => (
        <button key={o.id || '_'} type="button" role="option" aria-selected={o.id === secili} onClick={() => sec(o.id)}
          className={cn('flex items-center gap-2 rounded px-2 py-1 text-left text-xs hover:bg-white/5', o.id === secili ? 'text-primary' : 'text-foreground')}>
          <span className="w-3 shrink-0">{bekleyen === o.id ? <Loader2 size={12} className="animate-spin" /> : o.id === secili && <Check size={12} />}</span>
          <span className="truncate">{o.ad}</span>
          {o.not && <span className="ml-auto shrink-0 text-[10px] text-muted-foreground">{o.not}</span>}
        </button>
      ))}
    </div>
  );
}

const VARSAYILAN_AD = 'Varsayılan Aygıt';
const WINDOWS_VARSAYILANI = 'Windows’un varsayılanı';

export function SesMenusu(p: SesMenusuProps) {
  const u = useUygulama();
  const yol = p.yol ?? 'tarayici';
  const arka = yolArkasi(yol);
  const [cihazlar, setCihazlar] = useState<MotorCihazi[] | null>(null);
  const [motorHatasi, setMotorHatasi] = useState(false);
  const [bekleyen, setBekleyen] = useState<string | null>(null);
  const [seciliGiris, setSeciliGiris] = useState(() => yolCihazi(u.depo, yol, 'giris'));
  const [seciliCikis, setSeciliCikis] = useState(() => yolCihazi(u.depo, yol, 'cikis'));
  const [kilitli, setKilitli] = useState<Record<string, boolean>>({});
  const sonra = useSonra();
  const { durum } = useConnectDurumu(yol === 'connect');

  useEffect(() => {
    if (!arka) return;
    let canli = true;
    (async () => {
      try {
        if (!u.motor.connected) await motoraBaglan(u);
        const y = await u.motor.listAudioDevices(arka);
        const liste = ((y.devices ?? []) as MotorCihazi[]).filter((c) => !c.state || c.state === 'active');
        if (canli) setCihazlar(liste);
      } catch (e) {
        console.warn('>>> [ses-menusu] motor cihazlari okunamadi:', e);
        if (canli) setMotorHatasi(true);
      }
    })();
    return () => {
      canli = false;
    };
  }, [u, arka]);

  const motorSec = async (yon: 'giris' | 'cikis', id: string) => {
    setBekleyen(id);
    const hata = await motorCihaziSec(u.depo, yol, yon, id, p.motoruYenidenBaslat ?? (async () => true));
    setBekleyen(null);
    setSeciliGiris(yolCihazi(u.depo, yol, 'giris'));
    setSeciliCikis(yolCihazi(u.depo, yol, 'cikis'));
    if (hata) toast.error(hata);
    else window.dispatchEvent(new Event(SES_KAYNAGI_OLAYI));
  };
  const tarayiciMikSec = async (id: string) => {
    setBekleyen(id);
    try {
      await p.mikrofonSec(id);
    } catch (e) {
      toast.error(`Mikrofon değiştirilemedi: ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      setBekleyen(null);
    }
  };
  const seritGonder = async (kimlik: string, v: boolean) => {
    setKilitli((k) => ({ ...k, [kimlik]: true }));
    try {
      const h = await seritAyarla(u.motor, kimlik, { quvana: v });
      if (h) toast.error(h);
    } catch (e) {
      toast.error(iletilemedi(e));
    }
    sonra(() => setKilitli((k) => ({ ...k, [kimlik]: false })), 700);
  };

  const motorCihazlari = (filtre: (c: MotorCihazi) => boolean) => (cihazlar ?? []).filter(filtre).map((c) => ({ id: c.id, ad: c.name }));
  const motorDurumu = arka && (motorHatasi ? (
    <p className="px-2 py-1 text-xs text-destructive">Ses motoruna ulaşılamadı. Ayarlar › Cihazlar’dan motoru yeniden başlatabilirsin.</p>
  ) : cihazlar == null ? (
    <p className="flex items-center gap-1 px-2 py-1 text-xs text-muted-foreground"><Loader2 size={12} className="animate-spin" /> Cihazlar okunuyor…</p>
  ) : null);

  let giris: ReactNode;
  if (yol === 'tarayici') {
    const mikler = p.mikrofonlar.length ? p.mikrofonlar.map((m) => ({ id: m.deviceId, ad: m.label || m.deviceId })) : [{ id: 'default', ad: VARSAYILAN_AD }];
    giris = (
      <Bolum baslik="Mikrofon">
        <Liste ogeler={mikler} secili={seciliMikrofon(p.mikrofonlar.length ? p.mikrofonlar : [{ deviceId: 'default' }], p.seciliMikrofon)} bekleyen={bekleyen}
          bos="Mikrofon bulunamadı" sec={(id) => void tarayiciMikSec(id)} />
        <MenuKaydirici etiket="Mikrofon seviyesi" min={0} max={4} adim={0.05} deger={p.micGain} metin={`%${Math.round(p.micGain * 100)}`} degis={p.setMicGain} />
        <MenuAnahtari etiket="Ses güçlendirici" acik={p.compressorEnabled} degis={p.setCompressorEnabled} />
      </Bolum>
    );
  } else if (yol === 'connect') {
    const seritler = durum?.seritler ?? [];
    giris = (
      <Bolum baslik="Odaya giden kanallar">
        {seritler.length === 0 && (
          <p className="px-2 py-1 text-xs text-muted-foreground">{bagli(durum) ? 'Quvana Connect henüz kanal bildirmedi.' : 'Quvana Connect açılınca kanalları burada görünür.'}</p>
        )}
        {seritler.map((s) => (
          <MenuAnahtari key={s.kimlik} etiket={seritAdi(s)} not={s.sessiz ? ' · Connect’te sessiz' : undefined} acik={s.quvana === true}
            pasif={kilitli[s.kimlik]} degis={(v) => void seritGonder(s.kimlik, v)} />
        ))}
      </Bolum>
    );
  } else {
    const asio = yol === 'asio';
    const ogeler = asio ? motorCihazlari(() => true) : [{ id: '', ad: WINDOWS_VARSAYILANI }, ...motorCihazlari((c) => c.is_input === true)];
    giris = (
      <Bolum baslik={asio ? 'Ses kartı' : 'Mikrofon'}>
        {motorDurumu ?? <Liste ogeler={ogeler} secili={seciliGiris} bekleyen={bekleyen} bos={asio ? 'ASIO sürücüsü bulunamadı' : 'Mikrofon bulunamadı'} sec={(id) => void motorSec('giris', id)} />}
        {asio && <p className="px-2 py-1 text-[11px] text-muted-foreground">Giriş kanalları ve tampon: Ayarlar › Cihazlar</p>}
      </Bolum>
    );
  }

  let cikisListesi: ReactNode;
  if (yol === 'asio') cikisListesi = <p className="px-2 py-1 text-xs text-muted-foreground">Ses kartının çıkışından çalar.</p>;
  else if (yol === 'tarayici') {
    const ogeler = [{ id: 'default', ad: VARSAYILAN_AD }, ...p.cikislar.filter((c) => c.deviceId !== 'default').map((c) => ({ id: c.deviceId, ad: c.label || c.deviceId }))];
    cikisListesi = <Liste ogeler={ogeler} secili={p.seciliCikis || 'default'} bos="Çıkış bulunamadı" sec={(id) => void p.cikisSec(id)} />;
  } else {
    const ogeler = [
      { id: '', ad: WINDOWS_VARSAYILANI },
      ...(cihazlar ?? []).filter((c) => c.is_output).map((c) => ({ id: c.id, ad: c.name, not: yol === 'connect' && connectCihaziMi(c.name) ? 'Connect’e geri gelir' : undefined })),
    ];
    cikisListesi = motorDurumu ?? <Liste ogeler={ogeler} secili={seciliCikis} bekleyen={bekleyen} bos="Çıkış bulunamadı" sec={(id) => void motorSec('cikis', id)} />;
  }

  return (
    <div className="w-72 rounded-lg border border-white/10 bg-popover p-1.5 text-sm shadow-xl" data-ses-menusu={yol}>
      <div className="flex items-center justify-between px-2 py-1">
        <span className="text-xs text-muted-foreground">Ses yolu: <span className="text-foreground">{YOL_ETIKETLERI[yol]}</span></span>
        {p.ayarlariAc && (
          <button type="button" title="Ayarlar › Cihazlar" className="inline-flex items-center gap-1 rounded px-1.5 py-0.5 text-xs text-muted-foreground hover:bg-white/10 hover:text-foreground"
            onClick={() => {
              p.ayarlariAc!();
              requestSettingsTab('devices');
            }}>
            <Settings size={12} /> Ayarlar
          </button>
        )}
      </div>
      {giris}
      <Bolum baslik={yol === 'connect' ? 'Odadakilerin sesi' : yol === 'asio' ? 'Kulaklık' : 'Çıkış'}>
        {cikisListesi}
        <MenuKaydirici etiket="Kulaklık sesi" min={0} max={1} adim={0.01} deger={p.kulaklikSesi} metin={`%${Math.round(p.kulaklikSesi * 100)}`} degis={p.setKulaklikSesi} />
        <MenuAnahtari etiket="Kulaklığı kapat" acik={p.isDeafened} degis={p.setIsDeafened} />
      </Bolum>
    </div>
  );
}
