// Development screen: the karaoke pieces together against the embedded server. Load a
// song, find or type its lyrics, have them placed and the song separated by the analysis
// server, transpose while it plays, watch the lyrics coloured in time, save the lyrics to
// the shared lyric store and render the karaoke video.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukEtiket } from '../ortak/kit/dugme';
import { aktifKullanici, arkaBagi } from '../ortak/uzak/oturum';
import { kaydiriciYap, type Kaydirici } from '../ses/transpoze.js';
import { AnalizHatasi, sunucudaAnaliz, type AnalizDurumu } from './analiz';
import { SozGosterimi } from './SozGosterimi';
import { AnalizCubugu, indir, SozSonuclari } from './SozParcalari';
import { sozDeposu } from './sozDeposu';
import { ARSIV_HATASI, aramaSorgusu, otomatikSecim, sonucuUygula, sozleriAra, type SozSonucu } from './sozArama';
import { duzMetindenSatirlar, lrcYaz, type Satir } from './sozModeli';
import { TranspozeKontrol } from './TranspozeKontrol';
import { videoDestekleniyor, videoOlustur } from './video';

interface Calici {
  baglam: AudioContext;
  kaydiricilar: Kaydirici[];
}

export function KaraokeDenemesi() {
  const [sarki, setSarki] = useState<File | null>(null);
  const [muzik, setMuzik] = useState<Blob | null>(null);
  const [vokalsiz, setVokalsiz] = useState(false);
  const [sure, setSure] = useState<number | undefined>();
  const [metin, setMetin] = useState('');
  const [satirlar, setSatirlar] = useState<Satir[]>([]);
  const [sonuclar, setSonuclar] = useState<SozSonucu[] | null>(null);
  const [analiz, setAnaliz] = useState<AnalizDurumu | null>(null);
  const [yarim, setYarim] = useState(0);
  const [videoIlerleme, setVideoIlerleme] = useState<number | null>(null);
  const oynatici = useRef<HTMLAudioElement>(null);
  const calici = useRef<Calici | null>(null);
  const calisma = useRef(0);

  const kaynak = useMemo(() => {
    const b = vokalsiz && muzik ? muzik : sarki;
    return b ? URL.createObjectURL(b) : '';
  }, [sarki, muzik, vokalsiz]);
  useEffect(() => () => (kaynak ? URL.revokeObjectURL(kaynak) : undefined), [kaynak]);

  // The song plays through the page's pitch shifter, one per channel.
  const caliciKur = useCallback(() => {
    const el = oynatici.current;
    if (!el || calici.current) return;
    const baglam = new AudioContext();
    const kaydiricilar = [kaydiriciYap(baglam.sampleRate), kaydiriciYap(baglam.sampleRate)];
    const isleyici = baglam.createScriptProcessor(1024, 2, 2);
    isleyici.onaudioprocess = (o) => {
      for (let c = 0; c < 2; c++)
        kaydiricilar[c]!.isle(o.inputBuffer.getChannelData(Math.min(c, o.inputBuffer.numberOfChannels - 1)), o.outputBuffer.getChannelData(c));
    };
    baglam.createMediaElementSource(el).connect(isleyici);
    isleyici.connect(baglam.destination);
    calici.current = { baglam, kaydiricilar };
  }, []);
  useEffect(() => {
    for (const k of calici.current?.kaydiricilar ?? []) k.ayarla(yarim);
  }, [yarim]);
  useEffect(() => () => void calici.current?.baglam.close(), []);

  const zaman = useCallback(() => {
    const el = oynatici.current;
    if (!el || !kaynak) return null;
    // what is heard lags the element by the shifter's latency
    const gecikme = calici.current ? calici.current.kaydiricilar[0]!.gecikme / calici.current.baglam.sampleRate : 0;
    return Math.max(0, el.currentTime - gecikme);
  }, [kaynak]);

  const sarkiSec = async (f: File | undefined) => {
    if (!f) return;
    calisma.current++;
    setSarki(f);
    setMuzik(null);
    setVokalsiz(false);
    setSatirlar([]);
    setSonuclar(null);
    setAnaliz(null);
    setSure(undefined);
    // the automatic search after loading: silent on errors and when another song came meanwhile
    const bu = calisma.current;
    const sureOku = await new Promise<number | undefined>((tamam) => {
      const a = new Audio(URL.createObjectURL(f));
      a.onloadedmetadata = () => tamam(Number.isFinite(a.duration) ? a.duration : undefined);
      a.onerror = () => tamam(undefined);
    });
    if (bu !== calisma.current) return;
    setSure(sureOku);
    try {
      const s = await sozleriAra(aramaSorgusu(f.name), sureOku);
      if (bu !== calisma.current) return;
      const secim = otomatikSecim(s, sureOku);
      if (secim) uygula(secim, sureOku, true);
      else if (s.length) setSonuclar(s.slice(0, 6));
    } catch {
      /* silent in the automatic flow */
    }
  };

  const uygula = (s: SozSonucu, sn: number | undefined, otomatik: boolean) => {
    const u = sonucuUygula(s, sn, otomatik);
    setMetin(u.metin);
    setSatirlar(u.satirlar);
    setSonuclar(null);
    if (u.bildirim) toast.success(u.bildirim.baslik, { description: u.bildirim.ayrinti });
  };

  const ara = async () => {
    if (!sarki) return;
    try {
      const s = await sozleriAra(aramaSorgusu(sarki.name), sure);
      setSonuclar(s.slice(0, 6));
    } catch {
      toast.error(ARSIV_HATASI);
    }
  };

  const yerlestir = async () => {
    if (!sarki) return;
    const bu = ++calisma.current;
    setAnaliz({ durum: 'gonderiliyor', ilerleme: 0, asama: 'Gönderiliyor' });
    try {
      const s = await sunucudaAnaliz({
        dosya: sarki,
        dosyaAdi: sarki.name,
        sozler: metin,
        vokalAyir: true,
        yalnizAyir: false,
        gecerli: () => bu === calisma.current,
        durum: (d) => setAnaliz(d),
      });
      if (!s || s.tur !== 'yerlesti') return;
      setSatirlar(s.satirlar);
      setMuzik(s.muzik);
      setAnaliz(null);
    } catch (e) {
      if (bu !== calisma.current) return;
      setAnaliz({ durum: 'hata', ilerleme: 0, asama: '', hata: e instanceof AnalizHatasi ? e.message : 'Analiz yapılamadı.' });
    }
  };

  const arsiveKaydet = async () => {
    const k = aktifKullanici();
    const b = arkaBagi();
    if (!k || !b || !sarki || satirlar.length === 0) return;
    const q = aramaSorgusu(sarki.name);
    try {
      await b.belgeBirlestir(`sozArsivi/${k.uid}_${Date.now().toString(36)}`, {
        uid: k.uid,
        trackName: q.sarki,
        artistName: q.sanatci ?? '',
        duration: sure ?? null,
        plainLyrics: satirlar.map((s) => s.kelimeler.map((w) => w.metin).join(' ')).join('\n'),
        syncedLyrics: satirlar.some((s) => s.bit > 0) ? lrcYaz(satirlar, q.sarki, true) : null,
      });
      toast.success('Sözler arşive kaydedildi.');
    } catch {
      toast.error(ARSIV_HATASI);
    }
  };

  const video = async () => {
    if (!sarki) return;
    setVideoIlerleme(0);
    try {
      const v = await videoOlustur({ ses: sarki, satirlar, ilerleme: setVideoIlerleme });
      if (v) indir(v, `${sarki.name.replace(/\.[^.]+$/, '')} (karaoke).webm`);
    } catch (e) {
      toast.error((e instanceof Error && e.message) || 'Video oluşturulamadı.');
    } finally {
      setVideoIlerleme(null);
    }
  };

  // the stage screen hears which lyrics go with the song now playing
  useEffect(() => {
    if (sarki && satirlar.length) sozDeposu.yaz({ dosyaAdi: sarki.name, ad: sarki.name, satirlar });
  }, [sarki, satirlar]);

  const bolum = 'flex flex-col gap-2 rounded-lg border border-white/10 bg-white/[0.03] p-4';
  return (
    <main className="mx-auto flex max-w-3xl flex-col gap-5 p-8 text-foreground" data-karaoke-denemesi>
      <header>
        <h1 className="text-xl font-semibold">Karaoke</h1>
        <p className="text-sm text-muted-foreground">Şarkını yükle, sözlerini bul ya da yapıştır; sunucu yerleştirsin, sen transpoze edip söyle.</p>
      </header>

      <section className={bolum}>
        <span className={kucukEtiket}>Şarkı</span>
        <div className="flex flex-wrap items-center gap-3">
          <label className={cn(kucukDugme, kucukDugmeBirincil, 'cursor-pointer py-1.5')}>
            Şarkı seç
            <input type="file" accept="audio/*" className="hidden" data-sarki-sec onChange={(e) => void sarkiSec(e.target.files?.[0])} />
          </label>
          <span className="truncate text-sm" data-sarki-adi>
            {sarki ? sarki.name : 'Şarkı seçilmedi'}
          </span>
          {muzik && (
            <label className="flex items-center gap-1.5 text-xs text-muted-foreground">
              <input type="checkbox" checked={vokalsiz} onChange={(e) => setVokalsiz(e.target.checked)} /> Vokalsiz çal
            </label>
          )}
        </div>
        <div className="flex flex-wrap items-center gap-3">
          <audio ref={oynatici} src={kaynak || undefined} controls className="h-9 flex-1" onPlay={caliciKur} />
          <TranspozeKontrol deger={yarim} degistir={setYarim} />
        </div>
      </section>

      <section className="flex min-h-40 items-center justify-center rounded-lg border border-white/10 bg-[#0d0d10] p-6">
        <SozGosterimi satirlar={satirlar} zaman={zaman} canli sarkiAdi={sarki?.name} />
      </section>

      <section className={bolum}>
        <div className="flex flex-wrap items-center gap-2">
          <span className={cn(kucukEtiket, 'mr-auto')}>Sözler</span>
          <button type="button" className={kucukDugme} disabled={!sarki} onClick={() => void ara()}>
            Sözleri ara
          </button>
          <button type="button" className={kucukDugme} disabled={!metin.trim()} onClick={() => setSatirlar(duzMetindenSatirlar(metin))}>
            Satırlara böl
          </button>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!sarki || analiz?.durum === 'calisiyor'} onClick={() => void yerlestir()}>
            Otomatik yerleştir
          </button>
          <button type="button" className={kucukDugme} disabled={!satirlar.length} onClick={() => void arsiveKaydet()}>
            Arşive kaydet
          </button>
          {videoDestekleniyor() && (
            <button type="button" className={kucukDugme} disabled={!sarki || videoIlerleme !== null} onClick={() => void video()}>
              {videoIlerleme === null ? 'Video oluştur' : `Video %${Math.round(videoIlerleme * 100)}`}
            </button>
          )}
        </div>
        {sonuclar && <SozSonuclari sonuclar={sonuclar} sure={sure} sec={(x) => uygula(x, sure, false)} />}
        {analiz && <AnalizCubugu analiz={analiz} />}
        <textarea
          className="min-h-36 rounded-md border border-white/10 bg-black/20 p-2 text-sm"
          placeholder="Sözleri buraya yapıştır"
          value={metin}
          onChange={(e) => setMetin(e.target.value)}
          data-soz-metni
        />
        <span className="text-xs text-muted-foreground" data-satir-sayisi>
          {satirlar.length} satır, {satirlar.reduce((t, s) => t + s.kelimeler.length, 0)} kelime
        </span>
      </section>
    </main>
  );
}
