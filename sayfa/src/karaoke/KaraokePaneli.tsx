// The karaoke panel's song-file part: upload a file to the engine, play, pause, seek, transpose,
// the ear and send levels and the sync, and the sing-over section. Engine commands pass one queue.
import { useEffect, useState, useSyncExternalStore, type ReactNode } from 'react';
import { cn } from '../ortak/kit/cn';
import type { KomutAdi, KomutArgumanlari } from '../motor/komutlar';
import type { AyarDeposu } from '../ortak/depo';
import { TranspozeKontrol } from './TranspozeKontrol';
import {
  bastanCal, dakikaSaniye, gonderSeviyesi, karaokeAyariOku, karaokeAyariYaz, motorKaraokesiOku, projeDosyaAdi, type KaraokeAyari, type MotorKaraokesi,
} from './karaokePaneli';
import { KaraokeAtolyesi } from './KaraokeAtolyesi';
import { durumuYayinla, karaokeKomutu, sahneCarpani, sirada, type KaraokeMotoru } from './karaokeIslemleri';

export type { KaraokeMotoru };
import type { ProjeKaydi } from './projeDeposu';
import { sozDeposu } from './sozDeposu';
import { karaokeDeposu } from '../ana/karaokeDeposu';
import { BaglantiSekmesi, UygulamaSekmesi } from './KaraokeSekmeleri';

export const MOTOR_GEREKIYOR = 'Karaoke için ses motoru gerekiyor. Ayarlar > Ses\'te Düşük Gecikme, Ses Kartı ya da Quvana Connect yolunu seç.';
const YOKLAMA_MS = 500;

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));

type Sekme = 'baglanti' | 'dosya' | 'uygulama';
const SEKMELER: [Sekme, string][] = [['baglanti', 'Bağlantı'], ['dosya', 'Dosya'], ['uygulama', 'Uygulamadan']];

export function KaraokePaneli({ motor, depo, motorKipi, zincir, sahne = false, piksel = false }: {
  motor: KaraokeMotoru;
  depo: AyarDeposu;
  motorKipi: boolean;
  zincir?: ReactNode;
  /** A stage screen exists: videos can play on it. */
  sahne?: boolean;
  /** Drawn among the stage room's pixel controls. */
  piksel?: boolean;
}) {
  const [durum, setDurum] = useState<MotorKaraokesi | null>(null);
  const [hata, setHata] = useState<string | null>(null);
  const [ayar, setAyar] = useState<KaraokeAyari>(() => karaokeAyariOku(depo));
  const [yukleme, setYukleme] = useState<number | null>(null);
  const [arama, setArama] = useState<number | null>(null);
  const [atolye, setAtolye] = useState(false);
  const [sekme, setSekme] = useState<Sekme>('dosya');
  const sahneVideo = useSyncExternalStore(karaokeDeposu.dinle, () => karaokeDeposu.oku().sahneVideo);

  // The workshop's lyrics stay shared only while the engine plays that file.
  const lirikleriDenetle = (m: MotorKaraokesi) => {
    const p = sozDeposu.oku();
    if (p && (m.kip !== 'dosya' || m.ad !== p.dosyaAdi)) sozDeposu.yaz(null);
  };

  // One queue; a failed command does not hold the next one up.
  const gonder = <K extends KomutAdi>(ad: K, arg: KomutArgumanlari[K], yoklama = false) => {
    return karaokeKomutu(motor, ad, arg).then(
      (y) => {
        const d = (y as { durum?: unknown }).durum;
        if (d !== undefined) {
          const m = motorKaraokesiOku(d);
          setDurum(m);
          lirikleriDenetle(m);
          if (!yoklama || m.hata) setHata(m.hata);
        }
        const h = (y as { hata?: unknown }).hata;
        if (typeof h === 'string' && h) setHata(h);
      },
      (e) => {
        if (!yoklama) setHata(hataMetni(e));
      },
    );
  };

  useEffect(() => {
    if (!motorKipi) return;
    const a = karaokeAyariOku(depo);
    void gonder('karaoke_ayar', { kulak: a.kulak, gonder: gonderSeviyesi(a.gonder, sahneCarpani()), senkron_ms: a.senkron });
    void gonder('karaoke_durum', {}, true);
    const t = setInterval(() => void gonder('karaoke_durum', {}, true), YOKLAMA_MS);
    return () => clearInterval(t);
  }, [motorKipi, motor]);

  if (!motorKipi) return <p data-karaoke-motorsuz className="rounded-lg bg-amber-500/10 p-3 text-sm text-amber-300">{MOTOR_GEREKIYOR}</p>;

  const ayarla = (alan: keyof KaraokeAyari, v: number) => {
    const yeni = { ...ayar, [alan]: v };
    setAyar(yeni);
    karaokeAyariYaz(yeni, depo);
    const arg = alan === 'kulak' ? { kulak: v } : alan === 'gonder' ? { gonder: gonderSeviyesi(v, sahneCarpani()) } : { senkron_ms: v };
    void gonder('karaoke_ayar', arg);
  };

  /** True once the engine holds the file. */
  const yukle = async (f: File, hataYerine?: string): Promise<boolean> => {
    setHata(null);
    setYukleme(0);
    sozDeposu.yaz(null);
    try {
      let tamam = false;
      await sirada(async () => {
        const ham = await motor.karaokeYukle(f, (o) => setYukleme(Math.round(o * 100)));
        durumuYayinla(ham);
        const d = motorKaraokesiOku(ham);
        setDurum(d);
        tamam = d.kip === 'dosya';
        if (!tamam) setHata(hataYerine ?? d.hata ?? 'Şarkı motora yüklenemedi.');
      });
      return tamam;
    } catch (e) {
      setHata(hataYerine ?? hataMetni(e));
      return false;
    } finally {
      setYukleme(null);
    }
  };

  // A workshop project: the accompaniment when vocal-free, its lyrics shared while it plays.
  const projeCal = async (p: ProjeKaydi, vokalsiz: boolean) => {
    const bos = vokalsiz && !!p.muzik;
    const ad = projeDosyaAdi(p.ad, bos, p.sesAdi);
    setSekme('dosya');
    const dosya = new File([bos ? p.muzik! : p.ses], ad, { type: (bos ? p.muzik! : p.ses).type });
    if (!(await yukle(dosya, 'Şarkı motora yüklenemedi.'))) return;
    sozDeposu.yaz({ dosyaAdi: ad, ad: p.ad, satirlar: p.satirlar });
    void gonder('karaoke_ara', { sn: 0 });
    void gonder('karaoke_oynat', { acik: true });
  };

  const dosya = durum?.kip === 'dosya' ? durum : null;
  const sure = Math.max(1, Math.floor(dosya?.sure_sn ?? 0));
  const konum = arama ?? Math.floor(dosya?.konum_sn ?? 0);
  const uygulamaCaliyor = durum?.kip === 'uygulama' && durum.caliyor;
  const aktif = !!durum && durum.kip !== 'yok';
  const dugme = 'rounded-md bg-foreground/10 px-3 py-1.5 text-xs font-medium hover:bg-foreground/15';

  return (
    <section data-karaoke-paneli className="flex flex-col gap-3 text-sm">
      <div role="tablist" className="flex gap-1 rounded-lg bg-foreground/5 p-1">
        {SEKMELER.map(([k, ad]) => (
          <button key={k} type="button" role="tab" aria-selected={sekme === k} onClick={() => setSekme(k)}
            className={cn('flex-1 rounded-md px-2 py-1 text-xs font-medium', sekme === k ? 'bg-foreground/15' : 'hover:bg-foreground/10')}>{ad}</button>
        ))}
      </div>
      {uygulamaCaliyor && (
        <p data-karaoke-giden className="flex items-center gap-2 text-xs">
          <span className="mr-auto">{sahneVideo && sahneVideo.pid === durum.pid ? 'Perdedeki video karşıya gidiyor' : `${durum.ad} karşıya gidiyor`}</span>
          <button type="button" className={dugme} onClick={() => void gonder('karaoke_kapat', {})}>Durdur</button>
        </p>
      )}
      {sahneVideo?.pid === 0 && <p className="text-xs text-muted-foreground">Video perdede açılıyor. Oynamaya başlayınca sesi karşıya gider.</p>}
      {sekme === 'baglanti' && <BaglantiSekmesi motor={motor} depo={depo} sahne={sahne} gonder={gonder} />}
      {sekme === 'uygulama' && <UygulamaSekmesi motor={motor} gonder={gonder} setHata={setHata} yakaliyor={durum?.kip === 'uygulama'} />}
      {sekme === 'dosya' && (!dosya ? (
        <label className="flex flex-col gap-1">
          <span className="text-xs text-muted-foreground">Şarkı dosyası</span>
          <input type="file" data-karaoke-dosya accept="audio/*,.mp3,.wav,.flac,.ogg,.m4a" disabled={yukleme !== null}
            onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; if (f) void yukle(f); }} />
        </label>
      ) : (
        <div data-karaoke-sarki className="flex flex-col gap-2">
          <div className="flex items-center justify-between gap-2">
            <span data-karaoke-ad className="truncate font-medium">{dosya.ad}</span>
            <label className={dugme}>Değiştir<input type="file" className="hidden" accept="audio/*,.mp3,.wav,.flac,.ogg,.m4a"
              onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; if (f) void yukle(f); }} /></label>
          </div>
          <input type="range" aria-label="Konum" min={0} max={sure} step={1} value={Math.min(konum, sure)}
            onChange={(e) => setArama(Number(e.target.value))}
            onPointerUp={() => { if (arama !== null) void gonder('karaoke_ara', { sn: arama }).finally(() => setArama(null)); }}
            onKeyUp={() => { if (arama !== null) void gonder('karaoke_ara', { sn: arama }).finally(() => setArama(null)); }} />
          <div className="flex justify-between text-xs tabular-nums text-muted-foreground">
            <span data-karaoke-konum>{dakikaSaniye(konum)}</span><span>{dakikaSaniye(dosya.sure_sn)}</span>
          </div>
          <div className="flex flex-wrap items-center gap-2">
            <button type="button" data-karaoke-cal className={dugme} onClick={() => {
              if (dosya.caliyor) void gonder('karaoke_oynat', { acik: false });
              else {
                if (bastanCal(dosya)) void gonder('karaoke_ara', { sn: 0 });
                void gonder('karaoke_oynat', { acik: true });
              }
            }}>{dosya.caliyor ? 'Duraklat' : 'Çal'}</button>
            <button type="button" className={dugme} onClick={() => void gonder('karaoke_ara', { sn: 0 })}>Başa sar</button>
            <button type="button" className={dugme} onClick={() => void gonder('karaoke_kapat', {})}>Kapat</button>
            <TranspozeKontrol deger={dosya.transpoze} piksel={piksel} degistir={(y) => void gonder('karaoke_ayar', { transpoze: y })} />
          </div>
        </div>
      ))}
      {sekme === 'dosya' && <button type="button" data-karaoke-hazirla onClick={() => setAtolye(true)}
        className="flex flex-col items-start rounded-lg border border-primary/30 bg-primary/10 px-3 py-2 text-left hover:bg-primary/15">
        <span className="font-medium text-primary">Karaoke Hazırla</span>
        <span className="text-xs text-muted-foreground">Şarkına sözleri yerleştir, perdede herkes okusun</span>
      </button>}
      <KaraokeAtolyesi acik={atolye} kapat={() => setAtolye(false)} cal={(p, v) => void projeCal(p, v)} />
      {sekme === 'dosya' && yukleme !== null && <p data-karaoke-yukleniyor className="text-xs text-muted-foreground">Yükleniyor… %{yukleme}</p>}
      {!uygulamaCaliyor && (
        <div className="flex flex-col gap-2 text-xs">
          {([['kulak', 'Kulağımda'], ['gonder', 'Karşıya giden']] as const).map(([alan, ad]) => (
            <label key={alan} className="flex flex-col gap-1">
              <span className="flex justify-between"><span>{ad}</span><span className="tabular-nums">{Math.round(ayar[alan] * 100)}%</span></span>
              <input type="range" min={0} max={1.5} step={0.05} value={ayar[alan]} onChange={(e) => ayarla(alan, Number(e.target.value))} />
            </label>
          ))}
          <label className="flex flex-col gap-1">
            <span className="flex justify-between"><span>Senkron</span><span className="tabular-nums">{ayar.senkron} ms</span></span>
            <input type="range" min={-200} max={400} step={5} value={ayar.senkron} onChange={(e) => ayarla('senkron', Number(e.target.value))} />
          </label>
          <p className="text-muted-foreground">
            Dinleyenler müziği sesinden önce duyuyorsa senkronu artır, sonra duyuyorsa azalt.
            {durum && durum.ic_gecikme_ms > 0 ? ` Ses kartının gecikmesi (${Math.round(durum.ic_gecikme_ms)} ms) zaten hesaba katıldı.` : ''}
            {aktif ? ' Karaoke açıkken gürültü azaltma kapalı kalır, yoksa müziği de silerdi.' : ''}
          </p>
        </div>
      )}
      {zincir}
      {hata && <p role="alert" data-karaoke-hata className="text-xs text-red-400">{hata}</p>}
    </section>
  );
}
