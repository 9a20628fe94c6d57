// The device tab's companion card: status, the strips sent to the room with their level and
// balance, where the room's sound plays, and importing another mixer's settings.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { HelpCircle } from 'lucide-react';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme } from '../../ortak/kit/dugme';
import { useSonra } from '../../ortak/kit/kancalar';
import { monitorDenetimi } from '../../ses/monitor';
import {
  connectCihaziMi,
  connectDurumMetni,
  seritKarisimi,
  seritKarisimiOku,
  seritKarisimiYaz,
  seritleriMotoraCevir,
  yolCihazi,
  yolCihaziYaz,
  type SeritKarisimi,
} from '../../ses/sesYoluTercihleri';
import { motoraBaglan, useUygulama } from '../../uygulama';
import { SES_KAYNAGI_OLAYI } from '../../ses/sesYolu';
import { Alan, Kart, secimSinifi } from '../ortak';
import { bagli, kartDengeMetni, seritAdi, yetenek } from '../../ses/connect';
import { useConnectDurumu } from './kancalar';
import { seritYaz } from './SeritKumandasi';

const YARDIM =
  'Quvana Connect’teki her şerit buraya ayrı bir kanal olarak gelir; kablo ya da cihaz seçmen gerekmez. Hangi şeridin odaya gideceğini burada ya da Connect’teki “Quvana” düğmesiyle seçersin, iki ekran aynı durumu gösterir. Seviye ve denge yalnızca Quvana’ya giden sesi etkiler; Connect’teki karışımın değişmez. Kendini Connect’ten duyarsın; Quvana ayrıca geri vermez.';

function KucukKaydirici({ deger, min, max, adim, ipucu, ad, pasif, degis, birak, cift }: {
  deger: number; min: number; max: number; adim: number; ipucu: string; ad: string; pasif: boolean;
  degis(v: number): void; birak(): void; cift(): void;
}) {
  const dolu = ((deger - min) / (max - min)) * 100;
  return (
    <input type="range" className="qv-kaydirici w-24" min={min} max={max} step={adim} value={deger} title={ipucu} aria-label={ad} disabled={pasif}
      style={{ ['--dolu' as string]: `${dolu}%` }} onChange={(e) => degis(Number(e.target.value))} onPointerUp={birak} onKeyUp={birak}
      onDoubleClick={cift} />
  );
}

export function ConnectKarti() {
  const u = useUygulama();
  const { motor, depo } = u;
  const { durum, hata } = useConnectDurumu();
  const [yardim, setYardim] = useState(false);
  const [karisim, setKarisim] = useState(() => seritKarisimiOku(depo));
  const [kilitli, setKilitli] = useState<Record<string, boolean>>({});
  const sonra = useSonra();
  const [cikislar, setCikislar] = useState<{ id: string; name: string }[]>([]);
  const [cikis, setCikis] = useState(() => yolCihazi(depo, 'connect', 'cikis'));

  // at mount: the stored mix once, and the engine's outputs for this path
  useEffect(() => {
    let canli = true;
    (async () => {
      try {
        if (!motor.connected) await motoraBaglan(u);
        await motor.istek('connect_karisim', { seritler: seritleriMotoraCevir(seritKarisimiOku(depo)) });
        const y = await motor.listAudioDevices('connect');
        const liste = (y.devices ?? []) as { id: string; name: string; is_output?: boolean; state?: string }[];
        if (canli) setCikislar(liste.filter((c) => c.is_output && (!c.state || c.state === 'active')));
      } catch {
        // the status line says the engine is out of reach
      }
    })();
    return () => {
      canli = false;
    };
  }, [u, motor, depo]);

  const karisimGonder = (k: Record<string, SeritKarisimi>) =>
    void motor.istek('connect_karisim', { seritler: seritleriMotoraCevir(k) }).catch(() => undefined);
  const karisimDegis = (kimlik: string, alan: Partial<SeritKarisimi>, kaydet = false) => {
    const k = { ...karisim, [kimlik]: { ...seritKarisimi(karisim, kimlik), ...alan } };
    setKarisim(k);
    karisimGonder(k);
    if (kaydet) seritKarisimiYaz(depo, k);
  };
  const gonder = async (kimlik: string, v: boolean) => {
    setKilitli((x) => ({ ...x, [kimlik]: true }));
    await seritYaz(motor, kimlik, { quvana: v });
    sonra(() => setKilitli((x) => ({ ...x, [kimlik]: false })), 600);
  };
  const cikisSec = async (id: string) => {
    yolCihaziYaz(depo, 'connect', 'cikis', id);
    setCikis(id);
    try {
      const s = (await motor.monitorStats()).stats as { running?: boolean; backend?: string } | undefined;
      if (s?.running && s.backend === 'connect') {
        await monitorDenetimi(motor, depo).startMonitor({ backend: 'connect', output_id: id, monitor_gain: 0 });
        window.dispatchEvent(new Event(SES_KAYNAGI_OLAYI));
      }
    } catch (e) {
      toast.error(`Çıkış değiştirilemedi: ${e instanceof Error ? e.message : String(e)}`);
    }
  };
  const aktar = async () => {
    try {
      const y = await motor.istek('connect_voicemeeter', {});
      if (y.hata) toast.error(y.hata);
      else toast.success('Voicemeeter ayarları Quvana Connect’e aktarılıyor…');
    } catch (e) {
      toast.error(e instanceof Error ? e.message : String(e));
    }
  };

  const m = hata ? { metin: 'Ses motoruna ulaşılamadı.', iyi: false } : durum === undefined ? null : connectDurumMetni(durum);
  const baglandi = bagli(durum);
  const seritler = durum?.seritler ?? [];
  const tepe = Math.min(1, durum?.tepe ?? 0);
  const son = durum?.son_aktarim;
  return (
    <Kart baslik="Quvana Connect" sag={
      <button type="button" className="text-muted-foreground hover:text-foreground" title="Quvana Connect yolu nedir?" aria-expanded={yardim} onClick={() => setYardim(!yardim)}>
        <HelpCircle size={16} />
      </button>
    }>
      <p className={cn('text-sm', m?.iyi ? 'text-emerald-400' : 'text-muted-foreground')} data-connect-durumu>{m?.metin ?? '…'}</p>
      {yardim && <p className="rounded-md bg-white/5 px-3 py-2 text-xs leading-relaxed text-muted-foreground">{YARDIM}</p>}
      {baglandi && (
        <>
          {durum?.hata && <p className="text-xs text-destructive">{durum.hata}</p>}
          <div className="h-1.5 overflow-hidden rounded-full bg-white/10" title="Quvana'ya giden sesin seviyesi">
            <div className={cn('h-full', tepe > 0.95 ? 'bg-destructive' : 'bg-emerald-400')} style={{ width: `${tepe * 100}%` }} />
          </div>
        </>
      )}
      <div className="flex flex-col gap-1.5">
        <span className="text-xs font-medium text-muted-foreground">Odaya giden kanallar</span>
        {seritler.length === 0 && (
          <p className="text-xs text-muted-foreground">{baglandi ? 'Quvana Connect henüz şerit bildirmedi.' : 'Quvana Connect açılınca şeritleri burada görünür.'}</p>
        )}
        {seritler.map((s) => {
          const k = seritKarisimi(karisim, s.kimlik);
          const mono = s.kanal === 1;
          const gonderiliyor = s.quvana === true;
          return (
            <div key={s.kimlik} className="flex items-center gap-2 text-xs" data-connect-seridi={s.kimlik}>
              <button type="button" role="switch" aria-checked={gonderiliyor} aria-label={`${seritAdi(s)}: Quvana'ya gönder`}
                disabled={!baglandi || kilitli[s.kimlik]} onClick={() => void gonder(s.kimlik, !gonderiliyor)}
                className={cn('relative h-4 w-7 shrink-0 rounded-full transition-colors disabled:opacity-50', gonderiliyor ? 'bg-primary' : 'bg-white/15')}>
                <span className={cn('absolute top-0.5 h-3 w-3 rounded-full bg-white transition-all', gonderiliyor ? 'left-[14px]' : 'left-0.5')} />
              </button>
              <span className="min-w-0 flex-1 truncate text-sm text-foreground">{seritAdi(s)}</span>
              <span className="rounded bg-white/10 px-1 text-[10px]">{mono ? 'MONO' : 'STEREO'}</span>
              {s.sessiz && <span className="rounded bg-destructive/20 px-1 text-[10px] text-destructive" title="Connect'te susturulmuş: Quvana'ya da sessiz gider">SESSİZ</span>}
              <KucukKaydirici ad={`${seritAdi(s)}: denge`} deger={k.denge} min={-1} max={1} adim={0.05} pasif={!gonderiliyor}
                ipucu={mono ? 'Konum (çift tık: ortala)' : 'Denge (çift tık: ortala)'}
                degis={(v) => karisimDegis(s.kimlik, { denge: v })} birak={() => seritKarisimiYaz(depo, karisim)} cift={() => karisimDegis(s.kimlik, { denge: 0 }, true)} />
              <span className="w-12 text-right tabular-nums text-muted-foreground">{kartDengeMetni(k.denge)}</span>
              <KucukKaydirici ad={`${seritAdi(s)}: seviye`} deger={k.kazanc} min={0} max={2} adim={0.05} pasif={!gonderiliyor}
                ipucu="Quvana'daki seviye (çift tık: %100)"
                degis={(v) => karisimDegis(s.kimlik, { kazanc: v })} birak={() => seritKarisimiYaz(depo, karisim)} cift={() => karisimDegis(s.kimlik, { kazanc: 1 }, true)} />
              <span className="w-10 text-right tabular-nums text-muted-foreground">%{Math.round(k.kazanc * 100)}</span>
            </div>
          );
        })}
      </div>
      <Alan etiket="Odadakilerin sesi">
        <select className={secimSinifi} aria-label="Odadakilerin sesinin çalacağı cihaz" value={cikis} onChange={(e) => void cikisSec(e.target.value)}>
          <option value="">Windows’un varsayılan çıkışı</option>
          {cikislar.map((c) => (
            <option key={c.id} value={c.id}>{c.name}{connectCihaziMi(c.name) ? ' · Connect’e geri gelir' : ''}</option>
          ))}
        </select>
      </Alan>
      <p className="text-xs text-muted-foreground">Quvana Connect’in sanal girişlerinden birini seçersen (örneğin Quvana Connect Majör) odadakilerin sesi Connect’te o şeride gelir; oradan kulaklığına ya da istediğin yere yönlendirirsin.</p>
      {yetenek(durum, 'voicemeeter_aktar') && (
        <div className="flex items-center gap-3">
          <button type="button" className={kucukDugme} onClick={() => void aktar()}>Voicemeeter ayarlarını aktar</button>
          {son && (
            <span className="text-xs text-muted-foreground">
              {son.aktarilan ?? 0} ayar aktarıldı{son.eslenemeyen?.length ? ` · aktarılamayan: ${son.eslenemeyen.join(', ')}` : ''}
            </span>
          )}
        </div>
      )}
    </Kart>
  );
}
