// Development screen: starts the engine monitor from the stored audio settings and plays
// the engine's processed voice through the page's audio path ("motor-halka"), with the
// ring's status, the engine's statistics and the effect switches the engine follows.
import { useEffect, useRef, useState } from 'react';
import { useEfektAyarlari, useEfektMotorEsitleyici } from './efektEsitleyici';
import { EFEKT_GRUPLARI } from './efektZinciri';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, kucukEtiket } from '../ortak/kit/dugme';
import { motoraBaglan, useUygulama } from '../uygulama';
import { kayitliAyarlaBaslat, kayitliMonitorAyari, monitorKomutu, surucuHatasiAciklama, type MonitorIstatistigi } from './monitor';
import { createEngineRingNode, type HalkaDurumu } from './motorHalka';

const MIK_HALKASI = { hedefMs: 10, enAzMs: 5, enCokMs: 120, kaynakHiz: 48000 };

interface Calisan {
  ctx: AudioContext;
  birak(): void;
}

function Satir({ ad, deger }: { ad: string; deger: string }) {
  return (
    <div className="flex justify-between gap-4 text-sm">
      <span className="text-muted-foreground">{ad}</span>
      <span className="font-mono tabular-nums" data-deger={ad}>
        {deger}
      </span>
    </div>
  );
}

export function SesYoluDenemesi() {
  const u = useUygulama();
  useEfektMotorEsitleyici();
  const [efekt, efektYaz] = useEfektAyarlari();
  const [durum, setDurum] = useState<'bos' | 'aciliyor' | 'calisiyor'>('bos');
  const [hata, setHata] = useState('');
  const [halka, setHalka] = useState<HalkaDurumu | null>(null);
  const [stats, setStats] = useState<MonitorIstatistigi | null>(null);
  const [sure, setSure] = useState(0);
  const calisan = useRef<Calisan | null>(null);
  const komut = monitorKomutu(kayitliMonitorAyari(u.depo), {}, u.depo);

  const durdur = async () => {
    calisan.current?.birak();
    calisan.current = null;
    setDurum('bos');
    await u.motor.stopMonitor().catch(() => undefined);
  };

  const baslat = async () => {
    setHata('');
    setDurum('aciliyor');
    try {
      if (!u.motor.connected) await motoraBaglan(u);
      const s = await kayitliAyarlaBaslat(u.motor, u.depo);
      setStats(s);
      const ctx = new AudioContext({ latencyHint: 'interactive' });
      await ctx.resume();
      const dugum = await createEngineRingNode(ctx, 'mik', MIK_HALKASI, setHalka, u.motor);
      dugum.dugum.connect(ctx.destination);
      const bas = performance.now();
      const saat = setInterval(() => {
        setSure(Math.floor((performance.now() - bas) / 1000));
        u.motor
          .monitorStats()
          .then((y) => setStats(y.stats as MonitorIstatistigi))
          .catch(() => undefined);
      }, 1000);
      calisan.current = {
        ctx,
        birak: () => {
          clearInterval(saat);
          dugum.birak();
          void ctx.close();
        },
      };
      setDurum('calisiyor');
    } catch (e) {
      console.warn('>>> [ses yolu] baslatilamadi:', e);
      setHata(String(e) + ' — ' + surucuHatasiAciklama(String(e)));
      setDurum('bos');
    }
  };

  useEffect(() => () => calisan.current?.birak(), []);

  const sayi = (v: unknown, birim = '') => (typeof v === 'number' ? String(Math.round(v * 10) / 10) + birim : '—');

  return (
    <main className="mx-auto flex max-w-2xl flex-col gap-6 p-8 text-foreground" data-ses-yolu>
      <header>
        <h1 className="text-xl font-semibold">Ses yolu</h1>
        <p className="text-sm text-muted-foreground">
          Ses motoru kayıtlı ses ayarlarınla açılır; işlenmiş sesin sayfanın ses yolundan (motor-halka) çalınır.
        </p>
      </header>

      <section className="flex flex-wrap items-center gap-2">
        {durum !== 'calisiyor' ? (
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'py-1.5')} disabled={durum === 'aciliyor'} onClick={baslat}>
            {durum === 'aciliyor' ? 'Açılıyor…' : 'Başlat'}
          </button>
        ) : (
          <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'py-1.5')} onClick={durdur}>
            Durdur
          </button>
        )}
        <span className="text-sm text-muted-foreground" data-durum>
          {durum === 'calisiyor' ? `Çalışıyor · ${sure} sn` : durum === 'aciliyor' ? 'Motor açılıyor' : 'Kapalı'}
        </span>
      </section>
      {hata && (
        <p className="rounded-md border border-destructive/40 bg-destructive/10 p-3 text-sm text-destructive" data-hata>
          {hata}
        </p>
      )}

      <div className="grid gap-6 md:grid-cols-2">
        <section className="flex flex-col gap-1.5 rounded-lg border border-white/10 bg-white/5 p-4">
          <span className={kucukEtiket}>Sayfa halkası</span>
          <Satir ad="Doluluk" deger={sayi(halka?.doluMs, ' ms')} />
          <Satir ad="Hedef" deger={sayi(halka?.hedefMs, ' ms')} />
          <Satir ad="Boşalma" deger={sayi(halka?.bosalma)} />
          <Satir ad="Atılan kare" deger={sayi(halka?.atilan)} />
        </section>
        <section className="flex flex-col gap-1.5 rounded-lg border border-white/10 bg-white/5 p-4">
          <span className={kucukEtiket}>Ses motoru</span>
          <Satir ad="Cihazlar" deger={stats ? `${stats.input_device || '—'} → ${stats.output_device || '—'}` : '—'} />
          <Satir ad="Hız" deger={sayi(stats?.sample_rate, ' Hz')} />
          <Satir ad="Gecikme" deger={sayi(stats?.latency_ms, ' ms')} />
          <Satir ad="Kesinti" deger={sayi(stats?.underruns)} />
        </section>
      </div>

      <section className="flex flex-col gap-2">
        <span className={kucukEtiket}>Efektler (motor izler)</span>
        <div className="flex flex-wrap gap-2">
          {EFEKT_GRUPLARI.map((g) => (
            <label key={g.grup} className={cn(kucukDugme, 'cursor-pointer py-1.5', efekt[g.acik] === true && kucukDugmeBirincil)}>
              <input
                type="checkbox"
                className="sr-only"
                checked={efekt[g.acik] === true}
                onChange={(e) => efektYaz({ [g.acik]: e.target.checked })}
              />
              {g.ad}
            </label>
          ))}
        </div>
      </section>

      <section className="flex flex-col gap-2">
        <span className={kucukEtiket}>Motora giden komut</span>
        <pre className="overflow-x-auto rounded-lg border border-white/10 bg-black/30 p-3 text-xs" data-komut>
          {JSON.stringify(komut, null, 2)}
        </pre>
      </section>
    </main>
  );
}
