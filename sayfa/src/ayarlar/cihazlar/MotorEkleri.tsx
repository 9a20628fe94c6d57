// The engine card's further parts: driver notes, the advanced channel picker, the shared-mode
// switches, adaptive packets, the listen probe, the latency measurement and multi-channel inputs.
import { useEffect, useState } from 'react';
import { HelpCircle, Plus, X } from 'lucide-react';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import type { SesArkasi } from '../../motor/komutlar';
import { UYARLANIR_PAKET_ANAHTARI } from '../../ses/gecikme';
import {
  cihazCiftiAnahtari, COKLU_KANAL_OLAYI, cokluKanalOku, cokluKanalYaz, gecikmeSonucu, ksAcik, ksBasamaklari, ksBasamaklariniSifirla, KS_ANAHTARI,
  kucukDilimAcik, kucukDilimIsaretleriniSifirla, kucukDilimKapalilari, KUCUK_DILIM_ANAHTARI, monitorDenetimi, olcumAnahtari, olculenGecikmeOku,
  olculenGecikmeYaz, ozelKipAcik, ozelKipBasamaklari, ozelKipBasamaklariniSifirla, OZEL_KIP_ANAHTARI, surucuHatasiAciklama, type CokluGiris,
  type GecikmeOlcumu, type MonitorIstatistigi,
} from '../../ses/monitor';
import { useUygulama } from '../../uygulama';
import { kartDengeMetni } from '../../ses/connect';
import { Anahtar } from '../ortak';
import { kanalAdi, type Yon } from './kanallar';
import { COKLU_EN_COK, girisEkle, surucuNotu, yoklamaMetni } from './motorEkleri';

export function SurucuBilgisi({ ad, giris, cikis, hiz }: { ad: string; giris: number; cikis: number; hiz: number }) {
  const not = surucuNotu(ad);
  return (
    <div className="flex flex-col gap-1 text-xs text-muted-foreground">
      <span>{`${giris} giriş kanalı · ${cikis} çıkış kanalı · ${hiz} Hz`}</span>
      {not && <p className={cn(not.uyari && 'text-amber-400')}>{not.not}</p>}
    </div>
  );
}

export const SURUCU_YOK =
  'Bu bilgisayarda kurulu bir ASIO sürücüsü görünmüyor. Ses kartının kendi sürücüsünü kur (Focusrite, Behringer, Steinberg...) ya da genel bir sürücü olarak FlexASIO / ASIO4ALL kur. Quvana bu arada standart modda sorunsuz çalışmaya devam eder.';

export function KanalDugmeleri({ etiket, yon, kanal, adlar, sol, sag, pasif, degis }: {
  etiket: string; yon: Yon; kanal: number; adlar?: string[]; sol: number; sag: number; pasif: boolean; degis(sol: number, sag: number): void;
}) {
  const ad = (i: number) => kanalAdi(yon, i, kanal, adlar);
  return (
    <div className="flex flex-col gap-1.5" data-kanal-dugmeleri={yon}>
      <div className="flex items-baseline justify-between text-xs">
        <span className="font-medium text-foreground">{etiket} Kanalları</span>
        <span className="text-muted-foreground">sol tık = L · sağ tık = R</span>
      </div>
      <div className="flex flex-wrap gap-1">
        {Array.from({ length: kanal }, (_, i) => (
          <button key={i} type="button" disabled={pasif} title={`Sol tık: ${ad(i)} → Sol · Sağ tık: → Sağ`}
            onClick={() => degis(i, sag)}
            onContextMenu={(e) => {
              e.preventDefault();
              degis(sol, i);
            }}
            className={cn('rounded border px-2 py-0.5 text-xs', i === sol || i === sag ? 'border-primary/60 bg-primary/15 text-primary' : 'border-white/10 text-muted-foreground')}>
            {ad(i)}
            {i === sol && <span className="ml-1 font-bold">L</span>}
            {i === sag && <span className="ml-1 font-bold">R</span>}
          </button>
        ))}
      </div>
      {sol === sag && <p className="text-xs text-muted-foreground">{`${ad(sol)} hem sol hem sağ — kaynak ortada duyulur (mono).`}</p>}
    </div>
  );
}

// The shared-mode switches; each turned on clears its crackle memory and applies.
export function PaylasimAnahtarlari({ giris, cikis, stats, uygula }: { giris: string; cikis: string; stats: MonitorIstatistigi | null; uygula(): void }) {
  const { motor, depo } = useUygulama();
  const [, tazele] = useState(0);
  const cift = cihazCiftiAnahtari(giris, cikis);
  const degis = (anahtar: string, sifirla: () => void) => (v: boolean) => {
    depo.yaz(anahtar, String(v));
    if (v) sifirla();
    tazele((n) => n + 1);
    uygula();
  };
  const calisiyor = stats?.running === true;
  const kucuk = kucukDilimAcik(depo);
  const ks = ksAcik(depo);
  const ozel = ozelKipAcik(depo);
  const ksCizirti = (ksBasamaklari(depo)[cift] ?? 0) >= 3;
  const ozelBasamak = ozelKipBasamaklari(depo)[cift] ?? 0;
  const tamponMs = typeof stats?.buffer_frames === 'number' && stats.sample_rate ? (stats.buffer_frames / stats.sample_rate) * 1000 : null;
  const ksHata = monitorDenetimi(motor, depo).sonKsHatasi;
  let ksNot: string | null = null;
  if (ks && calisiyor && stats?.ks) ksNot = `Doğrudan sürücüyle çalışıyor${tamponMs != null ? ` (${tamponMs.toFixed(1)} ms tampon)` : ''}.`;
  else if (ks && calisiyor && ksCizirti) ksNot = 'Bu cihaz doğrudan sürücüde cızırtı yaptığı için normal yola geçildi. Yeniden denemek istersen anahtarı kapatıp aç.';
  else if (ks && ksHata) ksNot = surucuHatasiAciklama(ksHata);
  let ozelNot: string | null = null;
  if (ozel && calisiyor) {
    if (stats?.ozel && ozelBasamak === 2) ozelNot = 'Bu cihazın mikrofonu özel kipte düzensiz çalıştığı için yalnızca hoparlör özel kipte; mikrofon normal kipte. Gecikme kazancının yaklaşık yarısı korunuyor.';
    else if (stats?.ozel && tamponMs != null && tamponMs > 7) ozelNot = `Bu cihazda cızırtı olduğu için daha güvenli ayarla çalışıyor (${tamponMs.toFixed(1)} ms).`;
    else if (!stats?.ozel && ozelBasamak >= 3) ozelNot = 'Bu cihaz özel kipte cızırtı yaptığı için normal kipe geçildi. Yeniden denemek istersen anahtarı kapatıp aç.';
    else if (!stats?.ozel) ozelNot = 'Özel kip bu cihazda açılamadı; normal kiple çalışıyor. Cihazı başka bir uygulama kullanıyor olabilir ya da Windows ses ayarlarında özel kullanım kapalıdır.';
  }
  return (
    <div className="flex flex-col gap-3" data-paylasim-anahtarlari>
      <Anahtar etiket="Düşük Gecikmeli Paylaşım" acik={kucuk} degis={degis(KUCUK_DILIM_ANAHTARI, () => kucukDilimIsaretleriniSifirla(depo))}
        aciklama={<>Sürücü izin veriyorsa Windows ses karıştırıcısı daha küçük parçalarla çalışır; çıkış gecikmesi yaklaşık 22 ms'den 6 ms'ye iner. İzin vermeyen cihazlarda bir şey değişmez. Cızırtı olursa Quvana bunu fark edip bu cihazda kendisi kapatır.
          {kucuk && kucukDilimKapalilari(depo)[cift] && <span className="mt-1 block text-amber-400">Bu cihaz küçük parçalarla cızırtı yaptığı için burada kapatıldı. Yeniden denemek istersen anahtarı kapatıp aç.</span>}</>} />
      <Anahtar etiket="Doğrudan Sürücü" acik={ks} degis={degis(KS_ANAHTARI, () => ksBasamaklariniSifirla(depo))}
        aciklama={<>Quvana sesi Windows'un ses katmanına hiç uğratmadan doğrudan sürücüden alır ve verir; kendini duyma gecikmesi birkaç milisaniyeye iner. Açıkken bu cihazdan başka uygulamaların sesi çıkmaz. Windows ses düzeyine uyulur. Açılamazsa ya da cızırtı olursa Quvana kendiliğinden daha güvenli bir ayara, gerekirse normal yola geçer. Deneme aşamasında.
          {ksNot && <span className="mt-1 block text-amber-400">{ksNot}</span>}</>} />
      <Anahtar etiket="Özel Kip" acik={ozel} degis={degis(OZEL_KIP_ANAHTARI, () => ozelKipBasamaklariniSifirla(depo))}
        aciklama={<>Ses kartın olmasa da en düşük gecikme: Quvana cihazı doğrudan kullanır, Windows'un ses karıştırıcısı aradan çıkar. Giriş ve çıkış gecikmesi toplamda yaklaşık 30 ms'den 10 ms'ye iner. Açıkken bu cihazdan başka uygulamaların sesi çıkmaz. Cızırtı olursa Quvana bunu fark edip daha güvenli bir ayara, gerekirse normal kipe kendisi geçer.
          {ozelNot && <span className="mt-1 block text-amber-400">{ozelNot}</span>}</>} />
    </div>
  );
}

export function UyarlanirPaket() {
  const { motor, depo } = useUygulama();
  const [acik, setAcik] = useState(() => depo.oku(UYARLANIR_PAKET_ANAHTARI) !== 'false');
  return (
    <Anahtar etiket="Uyarlanır Paket" acik={acik}
      aciklama="Hat temizken ses daha küçük paketlerle, doğrudan bağlantıda sıkıştırılmadan gider; gecikme 2,5 ile 5 ms arasında azalır. Hat bozulunca kendiliğinden normale döner. Seste bozulma duyarsan kapat."
      degis={(v) => {
        depo.yaz(UYARLANIR_PAKET_ANAHTARI, String(v));
        setAcik(v);
        void motor.istek('udp_uyarlanir', { acik: v }).catch(() => undefined);
      }} />
  );
}

export function DinlemeYoklamasi({ giris, cikis }: { giris: string; cikis: string }) {
  const { motor } = useUygulama();
  const [suruyor, setSuruyor] = useState(false);
  const [sonuc, setSonuc] = useState<{ satirlar: string[]; ham: unknown } | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [kopyalandi, setKopyalandi] = useState(false);
  const yokla = async () => {
    setSuruyor(true);
    setHata(null);
    setSonuc(null);
    try {
      const s = await motor.dinlemeYoklamasi(giris, cikis);
      if (s == null) setHata('Yoklama başlatılamadı ya da bitmedi. Biraz sonra yeniden dene.');
      else setSonuc({ satirlar: yoklamaMetni(s), ham: s });
    } catch {
      setHata('Yoklama yapılamadı: ses motoruna ulaşılamıyor.');
    } finally {
      setSuruyor(false);
    }
  };
  return (
    <div className="flex flex-col gap-2 rounded-lg border border-white/10 bg-white/[0.03] p-3" data-dinleme-yoklamasi>
      <div className="flex items-start justify-between gap-3">
        <div>
          <div className="text-sm text-foreground">Kendini Duyma Yoklaması</div>
          <p className="text-xs text-muted-foreground">Bu mikrofon ve çıkışla kendi sesini en kısa sürede hangi yolla duyabileceğini birkaç saniyede ölçer. Hiçbir ayarı değiştirmez. Ölçerken mikrofon birkaç saniye başka uygulamalarda susabilir. En doğru sonuç için ses kanalının dışındayken çalıştır.</p>
        </div>
        <button type="button" className={cn(kucukDugme, 'shrink-0')} disabled={suruyor} onClick={() => void yokla()}>{suruyor ? 'Yoklanıyor…' : 'Yokla'}</button>
      </div>
      {hata && <p className="text-xs text-amber-400">{hata}</p>}
      {sonuc && (
        <>
          <pre className="whitespace-pre-wrap rounded bg-black/30 p-2 font-mono text-[11px] text-foreground/90">{sonuc.satirlar.join('\n')}</pre>
          <button type="button" className={cn(kucukDugme, 'self-start')} onClick={async () => {
            await navigator.clipboard?.writeText(`${sonuc.satirlar.join('\n')}\n\n${JSON.stringify(sonuc.ham, null, 2)}`).catch(() => undefined);
            setKopyalandi(true);
          }}>{kopyalandi ? 'Kopyalandı' : 'Sonucu Kopyala'}</button>
        </>
      )}
    </div>
  );
}

export function GecikmeOlcumuKarti({ B, giris, cikis, tampon, hiz, ozel }: { B: SesArkasi; giris: string; cikis: string; tampon: number; hiz: number; ozel: boolean }) {
  const { motor, depo } = useUygulama();
  const anahtar = olcumAnahtari(B, giris, cikis, tampon, hiz, ozel);
  const [olcuyor, setOlcuyor] = useState(false);
  const [metin, setMetin] = useState<{ tur: string; metin: string } | null>(null);
  const son = olculenGecikmeOku(depo, anahtar);
  const olc = async () => {
    setOlcuyor(true);
    setMetin(null);
    try {
      const y = await motor.gecikmeOlc();
      if (!y) {
        setMetin({ tur: 'hata', metin: B === 'connect' ? 'Ölçüm başlatılamadı. Connect açık olmalı ve odanın sesi Connect üzerinden çalmalı (Connect güncel mi?).' : 'Ölçüm başlatılamadı. Ses motoru açık olmalı.' });
        return;
      }
      const s = gecikmeSonucu(y.sonuc as GecikmeOlcumu, y.hesaplananMs);
      if (s.tur === 'gecerli' && s.ms != null) {
        olculenGecikmeYaz(depo, anahtar, s.ms);
        setMetin({ tur: s.tur, metin: `${s.metin} Hoparlörden mikrofona ölçtüysen her 34 cm yaklaşık 1 ms ekler.` });
      } else setMetin(s);
    } catch {
      setMetin({ tur: 'hata', metin: 'Ölçüm yapılamadı: ses motoruna ulaşılamıyor.' });
    } finally {
      setOlcuyor(false);
    }
  };
  const kablo = B === 'connect'
    ? ' Kabloyu taktığın girişin şeridi Quvana\'ya gitsin, A1/A2\'si ve kartın doğrudan dinlemesi kapalı olsun; yoksa ses kabloda döner.'
    : ' Kartın doğrudan dinlemesi (Direct Monitor) kapalı olsun; yoksa ses kabloda döner.';
  return (
    <div className="flex flex-col gap-2 rounded-lg border border-white/10 bg-white/[0.03] p-3" data-gecikme-olcumu>
      <div className="flex items-start justify-between gap-3">
        <div>
          <div className="text-sm text-foreground">Gerçek Gecikmeyi Ölç</div>
          <p className="text-xs text-muted-foreground">
            Çıkışı girişe bir kabloyla bağla (ya da kulaklığı mikrofona tut) ve ölç. Yaklaşık iki saniye sürer; o sırada ses susar ve beş kısa tık duyulur.{kablo}
            {son != null && !metin && ` Bu kurulumun son ölçümü: ${son.toFixed(1).replace('.', ',')} ms.`}
          </p>
        </div>
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'shrink-0')} disabled={olcuyor} onClick={() => void olc()}>{olcuyor ? 'Ölçülüyor…' : 'Ölç'}</button>
      </div>
      {metin && <p className={cn('text-xs', metin.tur === 'gecerli' ? 'text-emerald-400' : 'text-amber-400')} data-olcum-sonucu>{metin.metin}</p>}
    </div>
  );
}

const COKLU_YARDIM =
  'Ses kartının birden fazla girişini aynı anda odaya verir; DAW’lardaki gibi. Örneğin 1. girişe vokal, 2. girişe gitar, 3. girişe klavye bağlıysa her birine ad verip dengesini ve seviyesini buradan ayarlarsın; hepsi tek stereo ses olarak gider, sol ve sağı elle eşleştirmen gerekmez. Kapalıyken aşağıdaki Giriş Kaynağı seçimi geçerlidir; o seçim tek mikrofonu iki kulağa da ortalamak içindir.';

export function CokluKanalKarti({ kanal, adlar, pasif, uygula }: { kanal: number; adlar?: string[]; pasif: boolean; uygula(): void }) {
  const { depo } = useUygulama();
  const [k, setK] = useState(() => cokluKanalOku(depo));
  const [yardim, setYardim] = useState(false);
  useEffect(() => {
    const oku = () => setK(cokluKanalOku(depo));
    window.addEventListener(COKLU_KANAL_OLAYI, oku);
    return () => window.removeEventListener(COKLU_KANAL_OLAYI, oku);
  }, [depo]);
  const kaydet = (girisler: CokluGiris[], acik = k.acik) => {
    setK(cokluKanalYaz(depo, { acik, girisler }));
    uygula();
  };
  const goster = (girisler: CokluGiris[]) => setK({ ...k, girisler });
  const degis = (i: number, g: Partial<CokluGiris>) => k.girisler.map((x, j) => (j === i ? { ...x, ...g } : x));
  const girisAdi = (i: number) => (i < kanal ? kanalAdi('giris', i, kanal, adlar) : `Giriş ${i + 1} (kartta yok)`);
  return (
    <div className="flex flex-col gap-2 rounded-lg border border-white/10 bg-white/[0.03] p-3" data-coklu-kanal>
      <div className="flex items-center justify-between gap-3">
        <div className="flex items-center gap-1.5 text-sm text-foreground">
          Çoklu Kanal
          <button type="button" title="Çoklu kanal nedir?" className="text-muted-foreground hover:text-foreground" onClick={() => setYardim(!yardim)}><HelpCircle size={14} /></button>
        </div>
        <button type="button" role="switch" aria-checked={k.acik} aria-label="Çoklu Kanal" disabled={pasif} onClick={() => kaydet(k.girisler, !k.acik)}
          className={cn('relative h-5 w-9 shrink-0 rounded-full transition-colors disabled:opacity-50', k.acik ? 'bg-primary' : 'bg-white/15')}>
          <span className={cn('absolute top-0.5 h-4 w-4 rounded-full bg-white transition-all', k.acik ? 'left-[18px]' : 'left-0.5')} />
        </button>
      </div>
      {yardim && <p className="text-xs text-muted-foreground">{COKLU_YARDIM}</p>}
      {k.acik && (
        <>
          {k.girisler.map((g, i) => (
            <div key={i} className="flex flex-wrap items-center gap-2 text-xs" data-coklu-giris={i}>
              <input aria-label="Kanal adı" maxLength={24} placeholder={`Giriş ${i + 1}`} defaultValue={g.ad} disabled={pasif}
                onBlur={(e) => e.target.value !== g.ad && kaydet(degis(i, { ad: e.target.value }))}
                onKeyDown={(e) => e.key === 'Enter' && (e.target as HTMLInputElement).blur()}
                className="w-28 rounded border border-white/10 bg-background/60 px-2 py-1 text-foreground focus:border-primary/60 focus:outline-none" />
              <select aria-label="Ses kartı girişi" value={g.giris} disabled={pasif} onChange={(e) => kaydet(degis(i, { giris: Number(e.target.value) }))}
                className="rounded border border-white/10 bg-background/60 px-1.5 py-1 text-foreground">
                {Array.from({ length: Math.max(kanal, g.giris + 1) }, (_, j) => <option key={j} value={j}>{girisAdi(j)}</option>)}
              </select>
              <input type="range" className="qv-kaydirici w-20" min={-1} max={1} step={0.05} value={g.pan} title="Denge (çift tık: ortala)" aria-label="Denge" disabled={pasif}
                style={{ ['--dolu' as string]: `${((g.pan + 1) / 2) * 100}%` }}
                onChange={(e) => goster(degis(i, { pan: Number(e.target.value) }))} onPointerUp={() => kaydet(k.girisler)} onDoubleClick={() => kaydet(degis(i, { pan: 0 }))} />
              <span className="w-12 tabular-nums text-muted-foreground">{kartDengeMetni(g.pan)}</span>
              <input type="range" className="qv-kaydirici w-20" min={0} max={2} step={0.05} value={g.seviye} title="Seviye (çift tık: %100)" aria-label="Seviye" disabled={pasif}
                style={{ ['--dolu' as string]: `${(g.seviye / 2) * 100}%` }}
                onChange={(e) => goster(degis(i, { seviye: Number(e.target.value) }))} onPointerUp={() => kaydet(k.girisler)} onDoubleClick={() => kaydet(degis(i, { seviye: 1 }))} />
              <span className="w-10 tabular-nums text-muted-foreground">%{Math.round(g.seviye * 100)}</span>
              <button type="button" disabled={pasif || k.girisler.length <= 1} title={k.girisler.length <= 1 ? 'En az bir giriş kalmalı' : 'Bu girişi kaldır'}
                onClick={() => kaydet(k.girisler.filter((_, j) => j !== i))} className="rounded p-1 text-muted-foreground hover:bg-white/10 disabled:opacity-40"><X size={12} /></button>
            </div>
          ))}
          <button type="button" className={cn(kucukDugme, 'self-start')} disabled={pasif || k.girisler.length >= COKLU_EN_COK} onClick={() => kaydet(girisEkle(k.girisler, kanal))}>
            <Plus size={12} /> Giriş Ekle
          </button>
          <p className="text-xs text-muted-foreground">Açıkken aşağıdaki Giriş Kaynağı seçimi kullanılmaz. Birden çok giriş toplandığı için ses yükselebilir; halka kırmızıya dönüyorsa seviyeleri düşür.</p>
        </>
      )}
    </div>
  );
}

export const ASIO_KILIT_NOTU =
  'Bu mod ses kartını tek başına kilitler. İzleme açıkken aynı kartı mikrofon olarak kullanan sesli sohbet o cihazı açamaz; sesin karşı tarafa gitmeyebilir. Aynı anda ikisini de istiyorsan sesli sohbet için başka bir mikrofon seç ya da Paylaşımlı moda geç.';
