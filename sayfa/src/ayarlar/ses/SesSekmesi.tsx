// The "Ses" tab: plug-ins, levels, sound quality and connection, idle auto-leave.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { AlertTriangle, Loader2, RefreshCw, Search } from 'lucide-react';
import { atlamaSebebi, calgiMi, dosyaAdi, efektMi, eklentiAra, kategoriMetni, ureticiyeGoreGrupla, type TaramaSonucu } from '../../daw/eklentiListesi';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import { readAgc, readOpusDtx, writeAgc, writeOpusDtx, writeOpusPtime, OPUS_PTIME_ANAHTARI, PAKET_SURELERI } from '../../ses/opus';
import { kayitliCihaz, SURUCU_HIZI_ANAHTARI, surucuHiziYaz } from '../../ses/monitor';
import type { SesYolu } from '../../ses/sesYoluTercihleri';
import { hostKind } from '../../platform/ortam';
import { useUygulama } from '../../uygulama';
import { Anahtar, Kaydirici, Kart, Secenekler, secimSinifi, Alan } from '../ortak';
import {
  AFK_ACIK_ANAHTARI,
  AFK_DAKIKA_ANAHTARI,
  AFK_SURELERI,
  afkDakikaOku,
  hizAciklamasi,
  hizDurumu,
  JITTER_ANAHTARI,
  JITTER_ELLE_BASLANGIC,
  jitterNotu,
  jitterOku,
  khz,
  MOTOR_HIZI_OLAYI,
  MOTOR_HIZI_UYGULANDI_OLAYI,
  paketNotu,
  paketSuresiOku,
  secilenHiz,
  sunulanHizlar,
} from '../../ses/sesTercihleri';
import type { SesDenetimleri } from './sesDenetimleri';

const masaustu = hostKind === 'desktop';

const tarihMetni = (ms: number) =>
  new Date(ms).toLocaleString('tr-TR', { day: 'numeric', month: 'long', hour: '2-digit', minute: '2-digit' });

function EklentilerKarti() {
  const { kopru } = useUygulama();
  const [sonuc, setSonuc] = useState<TaramaSonucu | null>(null);
  const [yukleniyor, setYukleniyor] = useState(masaustu);
  const [taraniyor, setTaraniyor] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const [arama, setArama] = useState('');
  useEffect(() => {
    if (!masaustu || !kopru) return;
    let canli = true;
    kopru.invoke('vst3_onbellek')
      .then((r) => canli && setSonuc((r as TaramaSonucu | null) ?? null))
      .catch((e) => console.warn('>>> [eklenti] onbellek okunamadi:', e))
      .finally(() => canli && setYukleniyor(false));
    return () => {
      canli = false;
    };
  }, [kopru]);
  const tara = async () => {
    setTaraniyor(true);
    setHata(null);
    try {
      setSonuc((await kopru!.invoke('vst3_tara')) as TaramaSonucu);
    } catch (e) {
      console.warn('>>> [eklenti] tarama basarisiz:', e);
      setHata(String(e));
    } finally {
      setTaraniyor(false);
    }
  };
  const aciklama = 'Bilgisayarındaki VST3 eklentileri. Tarama her eklentiyi ayrı bir süreçte açıp kapattığı için uzun sürer; bozuk bir eklenti taramayı durdurmaz, atlanır.';
  if (!masaustu) {
    return <Kart baslik="Eklentiler" aciklama={aciklama}><p className="text-xs text-muted-foreground">Eklentiler yalnızca masaüstü uygulamasında kullanılabilir.</p></Kart>;
  }
  const uyari = hata ?? sonuc?.hata ?? null;
  const eklentiler = sonuc?.eklentiler ?? [];
  const bulunan = eklentiAra(eklentiler, arama);
  let ozet = 'Henüz taranmadı.';
  if (sonuc) {
    ozet = `${eklentiler.length} eklenti`;
    if (sonuc.atlananlar.length) ozet += ` · ${sonuc.atlananlar.length} atlandı`;
    if (sonuc.tarih) ozet += ` · ${tarihMetni(sonuc.tarih)}`;
  }
  return (
    <Kart baslik="Eklentiler" aciklama={aciklama}>
      <div className="flex items-center justify-between gap-3">
        <span className="text-xs text-muted-foreground">{yukleniyor ? 'Yükleniyor…' : ozet}</span>
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={taraniyor || yukleniyor} onClick={() => void tara()}>
          {taraniyor ? <Loader2 size={12} className="animate-spin" /> : <RefreshCw size={12} />}
          {taraniyor ? 'Taranıyor…' : sonuc ? 'Yeniden tara' : 'Eklentileri tara'}
        </button>
      </div>
      {taraniyor && <p className="text-xs text-muted-foreground">Her eklenti ayrı bir süreçte açılıp kapatılıyor; bu yüzden bir dakikadan uzun sürebilir. Bozuk bir eklenti taramayı durdurmaz, atlanır.</p>}
      {uyari && (
        <p className="flex items-start gap-2 rounded-md border border-amber-400/30 bg-amber-400/10 px-3 py-2 text-xs text-amber-200">
          <AlertTriangle size={14} className="mt-px shrink-0" /> {uyari}
        </p>
      )}
      {eklentiler.length > 0 && (
        <>
          <label className="flex items-center gap-2 rounded-md border border-white/10 bg-background/60 px-2.5 py-1.5">
            <Search size={14} className="text-muted-foreground" />
            <input value={arama} onChange={(e) => setArama(e.target.value)} placeholder="Ada, üreticiye ya da türe göre ara" aria-label="Eklenti ara"
              className="min-w-0 flex-1 bg-transparent text-sm text-foreground focus:outline-none" />
          </label>
          {bulunan.length === 0 && <p className="text-xs text-muted-foreground">“{arama}” için eşleşme yok.</p>}
          {ureticiyeGoreGrupla(bulunan).map((g) => (
            <div key={g.uretici}>
              <div className="mb-1 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">{g.uretici}</div>
              {g.eklentiler.map((e) => (
                <div key={e.yol} className="flex items-center justify-between gap-2 py-1">
                  <div>
                    <div className="text-sm text-foreground">{e.ad}</div>
                    <div className="text-xs text-muted-foreground">{kategoriMetni(e.kategori)} · {e.surum}</div>
                  </div>
                  {efektMi(e) && <span className="rounded bg-white/10 px-1.5 text-[10px]">kanal</span>}
                  {calgiMi(e) && <span className="rounded bg-primary/15 px-1.5 text-[10px] text-primary">çalgı</span>}
                </div>
              ))}
            </div>
          ))}
        </>
      )}
      {sonuc && sonuc.atlananlar.length > 0 && (
        <details className="text-xs text-muted-foreground">
          <summary className="cursor-pointer">Atlanan eklentiler</summary>
          {sonuc.atlananlar.map((a) => <div key={a.yol}>{dosyaAdi(a.yol)} — {atlamaSebebi(a.sebep)}</div>)}
        </details>
      )}
      {sonuc && eklentiler.length === 0 && !uyari && <p className="text-xs text-muted-foreground">VST3 eklentisi bulunamadı.</p>}
    </Kart>
  );
}

function SeviyelerKarti({ d }: { d: SesDenetimleri }) {
  const yuzde = (v: number) => `%${Math.round(v * 100)}`;
  return (
    <Kart baslik="Ses Seviyeleri ve Donanım Kazancı" aciklama="Genel çıkış sesini ve mikrofon kazancını anlık olarak kontrol edin.">
      <div className="flex items-center gap-2">
        <div className="flex-1"><Kaydirici etiket="Ana Çıkış Sesi" min={0} max={100} adim={1} deger={Math.round(d.masterVolume * 100)} metin={yuzde(d.masterVolume)} degis={(v) => d.setMasterVolume(v / 100)} /></div>
        <button type="button" className={kucukDugme} onClick={() => d.setMasterVolume(d.masterVolume === 0 ? 1 : 0)}>{d.masterVolume === 0 ? 'Sesi Aç' : 'Sustur'}</button>
      </div>
      <div className="flex items-center gap-2">
        <div className="flex-1"><Kaydirici etiket="Mikrofon Kazancı" min={0} max={400} adim={5} deger={Math.round(d.micGain * 100)} metin={yuzde(d.micGain)} degis={(v) => d.setMicGain(v / 100)} /></div>
        <button type="button" className={kucukDugme} onClick={() => d.setMicGain(1)}>Sıfırla (%100)</button>
      </div>
      <Anahtar etiket="Mikrofon Sustur" acik={d.isMuted} degis={d.setIsMuted} />
      <Anahtar etiket="Kulaklık Sustur" acik={d.isDeafened} degis={d.setIsDeafened} />
      <Anahtar etiket="Ses Güçlendirici" acik={d.compressorEnabled} degis={d.setCompressorEnabled} />
    </Kart>
  );
}

// The sound-card rate of the ASIO path: the driver's rates, the stored choice, the running rate.
function SurucuHizi({ calisan }: { calisan: number | null }) {
  const { motor, depo } = useUygulama();
  const [hizlar, setHizlar] = useState<number[] | null | 'yok'>(null);
  const [kayitli, setKayitli] = useState(() => Number(depo.oku(SURUCU_HIZI_ANAHTARI)) || 0);
  const [bekliyor, setBekliyor] = useState(false);
  useEffect(() => {
    let canli = true;
    (async () => {
      try {
        if (!motor.connected) await motor.connect();
        const y = await motor.listAudioDevices('asio');
        const liste = (y.devices ?? []) as { id: string; sample_rates?: unknown; is_default?: boolean }[];
        const tercih = kayitliCihaz(depo, 'asio', 'giris');
        const cihaz = liste.find((c) => c.id === tercih) ?? liste.find((c) => c.is_default) ?? liste[0];
        if (!canli) return;
        if (!cihaz) setHizlar('yok');
        else setHizlar(sunulanHizlar(Array.isArray(cihaz.sample_rates) ? cihaz.sample_rates.filter((h): h is number => typeof h === 'number') : []));
      } catch {
        if (canli) setHizlar('yok');
      }
    })();
    return () => {
      canli = false;
    };
  }, [motor, depo]);
  useEffect(() => {
    if (!bekliyor) return;
    const bitir = () => setBekliyor(false);
    const z = setTimeout(bitir, 30_000);
    window.addEventListener(MOTOR_HIZI_UYGULANDI_OLAYI, bitir);
    return () => {
      clearTimeout(z);
      window.removeEventListener(MOTOR_HIZI_UYGULANDI_OLAYI, bitir);
    };
  }, [bekliyor]);
  if (hizlar === null) return <p className="text-xs text-muted-foreground">Yükleniyor…</p>;
  if (hizlar === 'yok') return <p className="text-xs text-muted-foreground">ASIO sürücüsü okunamadı. Cihazlar sekmesinden ses kartını seç.</p>;
  if (hizlar.length === 0) return <p className="text-xs text-muted-foreground">Sürücü desteklediği hızları bildirmedi; kart kendi hızında çalışıyor.</p>;
  const secili = secilenHiz(String(kayitli), hizlar);
  const sec = (hiz: number) => {
    if (hiz === kayitli) return;
    surucuHiziYaz(depo, hiz);
    setKayitli(hiz);
    setBekliyor(true);
    window.dispatchEvent(new CustomEvent(MOTOR_HIZI_OLAYI, { detail: { hiz } }));
    toast.success(calisan != null ? 'Ses motoru yeni hızla yeniden başlatılıyor.' : 'Kaydedildi; ses motoru bir sonraki açılışta bu hızı kullanacak.');
  };
  const durum = hizDurumu(kayitli, hizlar, calisan);
  return (
    <>
      <Secenekler ad="Örnekleme hızı" pasif={bekliyor} secili={secili} sec={sec}
        secenekler={[{ deger: 0, etiket: 'Şu anki hızda bırak' }, ...hizlar.map((h) => ({ deger: h, etiket: khz(h) }))]} />
      {durum && <p className="text-xs text-amber-200">{durum}</p>}
      {secili === 0 && <p className="text-xs text-muted-foreground">Quvana sürücünün hızına dokunmuyor; kart en son ayarlanan hızda kalır. Eski hıza dönmek için o hızı seç ya da ses kartının kendi panelini kullan.</p>}
      {hizlar.length > 1 && <p className="text-xs text-muted-foreground">Aynı tampon boyunda yüksek hız gecikmeyi kısaltır ama işlemciyi daha çok yorar.</p>}
    </>
  );
}

function KaliteKarti({ sesYolu, d }: { sesYolu: SesYolu; d: SesDenetimleri }) {
  const { motor, depo } = useUygulama();
  const [paket, setPaket] = useState(() => paketSuresiOku(depo.oku(OPUS_PTIME_ANAHTARI)));
  const [dtx, setDtx] = useState(() => readOpusDtx((a) => depo.oku(a)));
  const [agc, setAgc] = useState(() => readAgc((a) => depo.oku(a)));
  const [jitter, setJitter] = useState(() => jitterOku(depo.oku(JITTER_ANAHTARI)));
  const [calisan, setCalisan] = useState<number | null>(null);
  const motorYolu = sesYolu !== 'tarayici';
  useEffect(() => {
    if (!masaustu || !motorYolu) return;
    let canli = true;
    const oku = async () => {
      try {
        if (!motor.connected) return;
        const s = (await motor.monitorStats()).stats as { running?: boolean; sample_rate?: number } | undefined;
        if (canli) setCalisan(s?.running && typeof s.sample_rate === 'number' ? s.sample_rate : null);
      } catch {
        if (canli) setCalisan(null);
      }
    };
    void oku();
    const z = setInterval(() => void oku(), 1500);
    return () => {
      canli = false;
      clearInterval(z);
    };
  }, [motor, motorYolu]);
  const yaz = (a: string, d: string) => depo.yaz(a, d);
  return (
    <Kart baslik="Ses Kalitesi ve Bağlantı">
      <div className="flex flex-col gap-2">
        <div className="text-sm text-foreground">Örnekleme Hızı {calisan != null && <span className="ml-2 text-xs text-primary">Şu an {khz(calisan)}</span>}</div>
        <p className="text-xs text-muted-foreground">{hizAciklamasi(sesYolu, masaustu)}</p>
        {sesYolu === 'asio' && <SurucuHizi calisan={calisan} />}
      </div>
      <div className="flex flex-col gap-2">
        <div className="text-sm text-foreground">Paket Süresi</div>
        <p className="text-xs text-muted-foreground">Küçük değer gecikmeyi düşürür, paket sayısını artırır.</p>
        <Secenekler ad="Paket Süresi" secili={paket} sec={(v) => { writeOpusPtime(v, yaz); setPaket(v); }}
          secenekler={PAKET_SURELERI.map((p) => ({ deger: p as number, etiket: `${String(p).replace('.', ',')} ms` }))} />
        <p className="text-xs text-muted-foreground">{paketNotu(paket)}</p>
      </div>
      <Anahtar etiket="Sessizlikte İletimi Kes" aciklama="Bant genişliği kazandırır ama enstrümanın doğal yankısını kırpabilir." acik={dtx}
        degis={(v) => { writeOpusDtx(v, yaz); setDtx(v); }} />
      <div className="flex flex-col gap-2">
        <div className="flex items-center justify-between gap-3">
          <div>
            <div className="text-sm text-foreground">Dalgalanma Tamponu</div>
            <p className="text-xs text-muted-foreground">Büyütmek ses kesilmelerini azaltır, gecikmeyi artırır.</p>
          </div>
          <button type="button" className={cn(kucukDugme, jitter == null && kucukDugmeBirincil)} onClick={() => {
            const yeni = jitter == null ? JITTER_ELLE_BASLANGIC : null;
            depo.yaz(JITTER_ANAHTARI, yeni == null ? 'auto' : String(yeni));
            setJitter(yeni);
          }}>{jitter == null ? 'OTOMATİK' : 'ELLE'}</button>
        </div>
        {jitter != null && (
          <Kaydirici etiket="Tampon" ad="Dalgalanma tamponu" min={0} max={200} adim={10} deger={jitter} metin={`${jitter} ms`} degis={setJitter}
            birak={(v) => depo.yaz(JITTER_ANAHTARI, String(v))} />
        )}
        <p className="text-xs text-muted-foreground">{jitterNotu(jitter)}</p>
      </div>
      <div className="flex flex-col gap-3">
        <div className="text-sm text-foreground">İşlemci Özellikleri (Kulaklık Gerekli)</div>
        <Anahtar etiket="Yankı Engelleme (AEC)" acik={d.echoCancellationOn ?? true} degis={(v) => d.applyAudioConstraints(v, d.noiseReductionOn ?? false)} />
        <Anahtar etiket="Gürültü Bastırma (NS)" acik={d.noiseReductionOn ?? false} degis={(v) => d.applyAudioConstraints(d.echoCancellationOn ?? true, v)} />
        <Anahtar etiket="Otomatik Kazanç Kontrolü (AGC)" aciklama="Müzikte dinamiği ezer; konuşma için faydalı." acik={agc}
          degis={(v) => { writeAgc(v, yaz); setAgc(v); d.applyAudioConstraints(d.echoCancellationOn ?? true, d.noiseReductionOn ?? false, true); }} />
      </div>
    </Kart>
  );
}

function BostaKarti() {
  const { depo } = useUygulama();
  const [acik, setAcik] = useState(() => depo.oku(AFK_ACIK_ANAHTARI) === 'true');
  const [dakika, setDakika] = useState(() => afkDakikaOku(depo.oku(AFK_DAKIKA_ANAHTARI)));
  return (
    <Kart baslik="Boşta Kalma">
      <Anahtar etiket="Yalnız kalınca otomatik ayrıl" acik={acik}
        aciklama="Ses kanalında senden başka kimse kalmazsa belirlediğin süre sonunda kanaldan çıkarılırsın."
        degis={(v) => {
          depo.yaz(AFK_ACIK_ANAHTARI, String(v));
          setAcik(v);
          toast.success(v ? `Yalnız kalınca ${dakika} dk sonra ayrılacaksın.` : 'Otomatik ayrılma kapatıldı.');
        }} />
      {acik && (
        <Alan etiket="Bekleme süresi">
          <span className="-mt-1 text-xs text-muted-foreground">Yalnız kaldıktan kaç dakika sonra ayrılsın.</span>
          <select className={secimSinifi} value={dakika} aria-label="Bekleme süresi" onChange={(e) => {
            const n = Number(e.target.value);
            depo.yaz(AFK_DAKIKA_ANAHTARI, String(n));
            setDakika(n);
            toast.success(`Bekleme süresi ${n} dakika olarak ayarlandı.`);
          }}>
            {AFK_SURELERI.map((n) => <option key={n} value={n}>{n} dakika</option>)}
          </select>
        </Alan>
      )}
    </Kart>
  );
}

export function SesSekmesi({ sesYolu, telefon, denetimler }: { sesYolu: SesYolu; telefon: boolean; denetimler: SesDenetimleri }) {
  return (
    <>
      {!telefon && <EklentilerKarti />}
      <SeviyelerKarti d={denetimler} />
      <KaliteKarti sesYolu={sesYolu} d={denetimler} />
      <BostaKarti />
    </>
  );
}
