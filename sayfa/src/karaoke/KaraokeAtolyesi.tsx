// "Karaoke Atölyesi": load a song, get or paste its lyrics, time them (found synced lyrics,
// automatic placing, tapping, the timeline), save the project on the device, export LRC or a
// lyric video, and hand the project to the karaoke panel.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukEtiket } from '../ortak/kit/dugme';
import { Modal } from '../ortak/kit/Modal';
import { confirmDialog } from '../ortak/kit/onay';
import { AnalizHatasi, AYRILDI_BILDIRIMI, ayrilmisSesleriKaydet, indirmeAdi, sunucudaAnaliz, type AnalizDurumu } from './analiz';
import { AtolyeCizelgesi } from './AtolyeCizelgesi';
import { AtolyeProjeleri, bolum, OnIzleme, SeciliKelime } from './AtolyeParcalari';
import {
  ACILAMADI, anahtarCoz, BOS_GECMIS, dokunmaBaslat, dokunmaHedefi, dokunmaUygula, dosyaAdiUzantisiz, gecmiseEkle,
  geriAl, guvenliAd, hepsiZamanli, HIZLAR, kaydiricidanZoom, kelimeAnahtari, projeKimligi, sesReddi, sigdirZoomu,
  sonrakiHiz, tahminiKelimeSayisi, tusEylemi, ucuImlecteKoy, VARSAYILAN_ZOOM, yinele, ZAMANSIZ_SATIR,
  zoomdanKaydirici, zoomSinirla, type Dokunma, type DokunmaKipi, type Gecmis,
} from './atolye';
import { ProjeDeposu, type ProjeKaydi, type ProjeOzeti } from './projeDeposu';
import { metadataSuresi, sarkiyiCoz } from './sarkiDosyasi';
import { AnalizCubugu, indir, SozSonuclari } from './SozParcalari';
import { aramaSorgusu, ARSIV_HATASI, otomatikSecim, sonucuUygula, sozleriAra, type SozSonucu } from './sozArama';
import {
  hepsiniKaydir, kelimeleriSil, kelimeMetniDuzenle, kelimeZamaniAyarla, lrcYaz, satirKaydir, seciliKelimeleriKaydir,
  zamanliMi, type Satir,
} from './sozModeli';
import { videoDestekleniyor, videoOlustur } from './video';

export interface AtolyeProps {
  acik: boolean;
  kapat: () => void;
  /** Present only when a room can play the result. */
  cal?: (proje: ProjeKaydi, vokalsiz: boolean) => void;
  depo?: ProjeDeposu;
}

const yaziMi = (el: EventTarget | null) =>
  el instanceof HTMLElement && (el.isContentEditable || el.tagName === 'TEXTAREA' || el.tagName === 'SELECT' ||
    (el.tagName === 'INPUT' && !['checkbox', 'radio', 'range', 'button', 'file'].includes((el as HTMLInputElement).type)));

export function KaraokeAtolyesi({ acik, kapat, cal, depo: verilenDepo }: AtolyeProps) {
  const depo = useMemo(() => verilenDepo ?? new ProjeDeposu(), [verilenDepo]);
  const [projeId, setProjeId] = useState<string | null>(null);
  const [ad, setAd] = useState('');
  const [ses, setSes] = useState<Blob | null>(null);
  const [sesAdi, setSesAdi] = useState('');
  const [muzik, setMuzik] = useState<Blob | null>(null);
  const [sure, setSure] = useState(0);
  const [tepeler, setTepeler] = useState<Float32Array | null>(null);
  const [metin, setMetin] = useState('');
  const [satirlar, setSatirlar] = useState<Satir[]>([]);
  const [gecmis, setGecmis] = useState<Gecmis>(BOS_GECMIS);
  const [kaydedilmedi, setKaydedilmedi] = useState(false);
  const [caliyor, setCaliyor] = useState(false);
  const [konum, setKonum] = useState(0);
  const [sonuclar, setSonuclar] = useState<SozSonucu[] | null>(null);
  const [analiz, setAnaliz] = useState<AnalizDurumu | null>(null);
  const [vokalAyir, setVokalAyir] = useState(true);
  const [dokunma, setDokunma] = useState<Dokunma | null>(null);
  const [secili, setSecili] = useState<string | null>(null);
  const [secim, setSecim] = useState<Set<string>>(new Set());
  const [zoom, setZoom] = useState(VARSAYILAN_ZOOM);
  const [takip, setTakip] = useState(true);
  const [hiz, setHiz] = useState<number>(HIZLAR[0]);
  const [projeler, setProjeler] = useState<ProjeOzeti[] | null>(null);
  const [video, setVideo] = useState<number | null>(null);
  const [soruyor, setSoruyor] = useState(false);
  const oynatici = useRef<HTMLAudioElement>(null);
  const calisma = useRef(0);
  const videoIptal = useRef(false);

  const kaynak = useMemo(() => (ses ? URL.createObjectURL(ses) : ''), [ses]);
  useEffect(() => () => (kaynak ? URL.revokeObjectURL(kaynak) : undefined), [kaynak]);
  useEffect(() => {
    if (oynatici.current) oynatici.current.playbackRate = hiz;
  }, [hiz, kaynak]);

  const simdi = () => oynatici.current?.currentTime ?? konum;
  const duraklat = () => oynatici.current?.pause();
  const ara = useCallback((t: number) => {
    const el = oynatici.current;
    const h = Math.max(0, Math.min(t, sure || t));
    if (el) el.currentTime = h;
    setKonum(h);
  }, [sure]);

  // the position, refreshed at most every 50 ms while playing
  useEffect(() => {
    if (!caliyor) return;
    let son = 0;
    let k = 0;
    const adim = (z: number) => {
      if (z - son >= 50) {
        son = z;
        setKonum(oynatici.current?.currentTime ?? 0);
      }
      k = requestAnimationFrame(adim);
    };
    k = requestAnimationFrame(adim);
    return () => cancelAnimationFrame(k);
  }, [caliyor]);

  const listeyiYenile = useCallback(() => {
    depo.listele().then(setProjeler, (e: Error) => toast.error(e.message));
  }, [depo]);
  useEffect(() => {
    if (acik) listeyiYenile();
  }, [acik, listeyiYenile]);

  /** Every change of the lines goes through here: it is one undo step. */
  const degistir = useCallback((yeni: Satir[]) => {
    setSatirlar((eski) => {
      if (yeni === eski) return eski;
      setGecmis((g) => gecmiseEkle(g, eski));
      setKaydedilmedi(true);
      return yeni;
    });
  }, []);

  const uygulaSonuc = (s: SozSonucu, sn: number, otomatik: boolean) => {
    const u = sonucuUygula(s, sn, otomatik);
    setMetin(u.metin);
    degistir(u.satirlar);
    setSonuclar(null);
    if (u.bildirim) toast.success(u.bildirim.baslik, { description: u.bildirim.ayrinti });
  };

  const sarkiYukle = async (f: Blob, dosyaAdi: string, proje?: ProjeKaydi) => {
    const red = sesReddi(f.size, proje ? undefined : await metadataSuresi(f));
    if (red) {
      toast.error(red);
      return;
    }
    const bu = ++calisma.current;
    duraklat();
    setAnaliz(null);
    let c: { sure: number; tepeler: Float32Array };
    try {
      c = await sarkiyiCoz(f);
    } catch {
      toast.error(ACILAMADI);
      return;
    }
    if (bu !== calisma.current) return;
    setSes(f);
    setSesAdi(dosyaAdi);
    setSure(c.sure);
    setTepeler(c.tepeler);
    setProjeId(proje?.id ?? null);
    setAd(proje?.ad ?? dosyaAdiUzantisiz(dosyaAdi));
    setSatirlar(proje?.satirlar ?? []);
    setMetin(proje?.sozMetni ?? '');
    setMuzik(proje?.muzik ?? null);
    setGecmis(BOS_GECMIS);
    setSecim(new Set());
    setSecili(null);
    setDokunma(null);
    setSonuclar(null);
    setKonum(0);
    setKaydedilmedi(!proje);
    if (proje?.satirlar.length) return;
    try {
      const s = await sozleriAra(aramaSorgusu(dosyaAdi), c.sure);
      if (bu !== calisma.current) return;
      const secim = otomatikSecim(s, c.sure);
      if (secim) uygulaSonuc(secim, c.sure, true);
      else if (s.length) setSonuclar(s.slice(0, 6));
    } catch {
      /* the automatic search stays quiet */
    }
  };

  const sarkiSec = async (f: File) => {
    if (await ayrilmayiSor(true)) await sarkiYukle(f, f.name);
  };

  const internettenBul = async () => {
    try {
      setSonuclar((await sozleriAra(aramaSorgusu(ad || sesAdi), sure)).slice(0, 6));
    } catch {
      toast.error(ARSIV_HATASI);
    }
  };

  const kayit = (): ProjeKaydi | null =>
    ses ? { id: projeId ?? projeKimligi(), ad: ad.trim() || 'Karaoke', sure, satirlar, sozMetni: metin, ses, sesAdi, ...(muzik ? { muzik } : {}), zaman: Date.now() } : null;

  const kaydet = async (): Promise<ProjeKaydi | null> => {
    const k = kayit();
    if (!k) return null;
    try {
      await depo.yaz(k);
    } catch {
      toast.error('Kaydedilemedi (cihazda yer kalmamış olabilir).');
      return null;
    }
    setProjeId(k.id);
    setKaydedilmedi(false);
    listeyiYenile();
    toast.success('Kaydedildi.');
    return k;
  };

  const birak = () => {
    duraklat();
    calisma.current++;
    setAnaliz(null);
    setDokunma(null);
  };

  const ayrilmayiSor = async (gecis: boolean) => {
    if (!kaydedilmedi) return true;
    setSoruyor(true);
    try {
      return await confirmDialog({
        baslik: 'Kaydedilmemiş değişiklikler var',
        metin: gecis ? 'Başka projeye geçersen son kayıttan sonraki değişiklikler gider.' : 'Atölyeyi kapatırsan son kayıttan sonraki değişiklikler gider.',
        onayMetni: gecis ? 'Geç' : 'Kapat',
        tehlikeli: true,
      });
    } finally {
      setSoruyor(false);
    }
  };

  const kapatmayiDene = async () => {
    if (!(await ayrilmayiSor(false))) return;
    birak();
    kapat();
  };

  const projeAc = async (id: string) => {
    if (!(await ayrilmayiSor(true))) return;
    birak();
    let p: ProjeKaydi | undefined;
    try {
      p = await depo.oku(id);
    } catch {
      p = undefined;
    }
    if (!p) {
      toast.error('Proje açılamadı.');
      listeyiYenile();
      return;
    }
    await sarkiYukle(p.ses, p.sesAdi, p);
  };

  const projeSil = async (id: string) => {
    setSoruyor(true);
    const evet = await confirmDialog({ baslik: 'Proje silinsin mi?', metin: 'Şarkı ve sözleri bu cihazdan silinir.', onayMetni: 'Sil', tehlikeli: true })
      .finally(() => setSoruyor(false));
    if (!evet) return;
    try {
      await depo.sil(id);
      if (id === projeId) setProjeId(null);
    } catch (e) {
      toast.error((e as Error).message);
    }
    listeyiYenile();
  };

  const analizEt = async (yalnizAyir: boolean) => {
    if (!ses) return;
    if (!yalnizAyir && !metin.trim()) {
      setSoruyor(true);
      const devam = await confirmDialog({
        baslik: 'Sözler boş',
        metin: 'Sözsüz analizde metin sesten çıkarılır; şarkılarda hatalı olabilir. Devam edilsin mi?',
        onayMetni: 'Devam',
      }).finally(() => setSoruyor(false));
      if (!devam) return;
    }
    const bu = ++calisma.current;
    try {
      const s = await sunucudaAnaliz({
        dosya: ses, dosyaAdi: sesAdi, sozler: metin, vokalAyir: yalnizAyir || vokalAyir, yalnizAyir,
        gecerli: () => bu === calisma.current,
        durum: (d) => setAnaliz(d),
      });
      if (!s) return;
      setAnaliz(null);
      if (s.muzik) {
        setMuzik(s.muzik);
        setKaydedilmedi(true);
      }
      if (s.tur === 'yerlesti') {
        degistir(s.satirlar);
        toast.success('Sözler yerleştirildi.');
      } else {
        await ayrilmisSesleriKaydet(indirmeAdi(ad, sesAdi), s.vokal, s.muzik, indir);
        toast.success(AYRILDI_BILDIRIMI);
      }
    } catch (e) {
      if (bu !== calisma.current) return;
      setAnaliz({ durum: 'hata', ilerleme: 0, asama: '', hata: e instanceof AnalizHatasi ? e.message : 'Analiz yapılamadı.' });
    }
  };

  // Tapping.
  const dokunmayaBasla = (kip: DokunmaKipi) => {
    const seciliSatir = secili ? anahtarCoz(secili)[0] : null;
    const b = dokunmaBaslat(satirlar, metin, kip, seciliSatir);
    if ('hata' in b) {
      toast.error(b.hata);
      return;
    }
    if (b.satirlar !== satirlar) degistir(b.satirlar);
    setDokunma({ kip, ilkSatir: b.ilkSatir, dokunuslar: [] });
    ara(b.baslangic);
    void oynatici.current?.play().catch(() => undefined);
  };

  const dokunmayiBitir = (d: Dokunma, tamam: boolean) => {
    setDokunma(null);
    duraklat();
    if (!d.dokunuslar.length) return;
    degistir(dokunmaUygula(satirlar, d, sure));
    if (tamam) toast.success(d.kip === 'satir' ? 'Satırlar yerleşti. Kelimeleri çizelgede sürükleyerek inceltebilirsin.' : 'Kelimeler yerleşti.');
  };

  const dokun = () => {
    if (!dokunma) return;
    const d = { ...dokunma, dokunuslar: [...dokunma.dokunuslar, simdi()] };
    if (d.dokunuslar.length >= dokunmaHedefi(satirlar, d)) dokunmayiBitir(d, true);
    else setDokunma(d);
  };

  // The selected word.
  const sk = secili ? anahtarCoz(secili) : null;
  const seciliKelime = sk ? satirlar[sk[0]]?.kelimeler[sk[1]] ?? null : null;
  useEffect(() => {
    if (secili && !seciliKelime) setSecili(null);
  }, [secili, seciliKelime]);

  const kelimeyeGit = (yon: 1 | -1) => {
    const hepsi = satirlar.flatMap((s, si) => s.kelimeler.map((_, ki) => [si, ki] as const));
    if (!hepsi.length) return;
    const i = sk ? hepsi.findIndex(([a, b]) => a === sk[0] && b === sk[1]) : -1;
    const [si, ki] = hepsi[Math.min(hepsi.length - 1, Math.max(0, i < 0 ? (yon > 0 ? 0 : hepsi.length - 1) : i + yon))]!;
    setSecim(new Set());
    setSecili(kelimeAnahtari(si, ki));
    const k = satirlar[si]!.kelimeler[ki]!;
    if (zamanliMi(k)) ara(k.bas);
  };

  const exportEngeli = () => {
    if (hepsiZamanli(satirlar)) return false;
    toast.error(ZAMANSIZ_SATIR);
    return true;
  };
  const disAd = guvenliAd(ad.trim());

  const lrcIndir = () => {
    if (exportEngeli()) return;
    indir(new Blob([lrcYaz(satirlar, ad, true)], { type: 'text/plain;charset=utf-8' }), `${disAd}.lrc`);
  };

  const videoIndir = async () => {
    if (exportEngeli() || !ses) return;
    videoIptal.current = false;
    setVideo(0);
    try {
      const v = await videoOlustur({ ses: muzik ?? ses, satirlar, ilerleme: setVideo, iptal: () => videoIptal.current });
      if (v) {
        indir(v, `${disAd}.webm`);
        toast.success('Karaoke videosu indirildi.');
      }
    } catch (e) {
      toast.error((e instanceof Error && e.message) || 'Video oluşturulamadı.');
    } finally {
      setVideo(null);
    }
  };

  const odadaCal = async (vokalsiz: boolean) => {
    if (!cal) return;
    let p: ProjeKaydi | null | undefined;
    if (!projeId || kaydedilmedi) p = await kaydet();
    else p = await depo.oku(projeId).catch(() => undefined);
    if (!p) return;
    duraklat();
    cal(p, vokalsiz);
    birak();
    kapat();
  };

  const zoomla = (z: number) => setZoom(zoomSinirla(z));

  // Keyboard: only while open, not while typing or while a question is shown.
  const tusRef = useRef<(e: KeyboardEvent) => void>(() => undefined);
  tusRef.current = (e: KeyboardEvent) => {
    if (soruyor) return;
    if (yaziMi(e.target)) {
      // Escape in a field leaves the field; the panel around the workshop must not close on it
      if (e.key === 'Escape') {
        e.stopPropagation();
        (e.target as HTMLElement).blur();
      }
      return;
    }
    const eylem = tusEylemi(
      { key: e.key, code: e.code, ctrlKey: e.ctrlKey, metaKey: e.metaKey, altKey: e.altKey, shiftKey: e.shiftKey, repeat: e.repeat,
        altGraph: e.getModifierState?.('AltGraph') ?? false },
      { dokunuyor: !!dokunma, secimSayisi: secim.size, tekKelime: !!seciliKelime, dugmede: e.target instanceof HTMLButtonElement },
    );
    if (!eylem) return;
    e.preventDefault();
    e.stopPropagation();
    const secilenler = secim.size ? secim : secili ? new Set([secili]) : new Set<string>();
    switch (eylem.tur) {
      case 'secimiTemizle': setSecim(new Set()); setSecili(null); break;
      case 'kapat': void kapatmayiDene(); break;
      case 'dokun': dokun(); break;
      case 'calDuraklat': {
        const el = oynatici.current;
        if (el && ses) el.paused ? void el.play().catch(() => undefined) : el.pause();
        break;
      }
      case 'geriAl':
      case 'yinele': {
        const r = (eylem.tur === 'geriAl' ? geriAl : yinele)(gecmis, satirlar);
        if (r) {
          setGecmis(r.gecmis);
          setSatirlar(r.satirlar);
          setKaydedilmedi(true);
        }
        break;
      }
      case 'kaydet': void kaydet(); break;
      case 'hepsiniSec': setSecim(new Set(satirlar.flatMap((s, si) => s.kelimeler.map((_, ki) => kelimeAnahtari(si, ki))))); break;
      case 'sil': degistir(kelimeleriSil(satirlar, secilenler)); setSecim(new Set()); setSecili(null); break;
      case 'secileniKaydir': degistir(seciliKelimeleriKaydir(satirlar, secim, eylem.d, sure)); break;
      case 'kelimeKaydir':
        if (sk && seciliKelime) degistir(kelimeZamaniAyarla(satirlar, sk[0], sk[1], seciliKelime.bas + eylem.d, seciliKelime.bit + eylem.d, sure));
        else degistir(seciliKelimeleriKaydir(satirlar, secilenler, eylem.d, sure));
        break;
      case 'satiriKaydir':
        if (sk) degistir(satirKaydir(satirlar, sk[0], eylem.d, sure));
        break;
      case 'ucuKoy': if (sk) degistir(ucuImlecteKoy(satirlar, sk[0], sk[1], eylem.uc, simdi(), sure)); break;
      case 'ara': ara(simdi() + eylem.d); break;
      case 'basaGit': ara(0); break;
      case 'sonaGit': ara(sure); break;
      case 'yakinlas': zoomla(zoom * eylem.carpan); break;
      case 'komsuKelime': kelimeyeGit(eylem.yon); break;
    }
  };
  useEffect(() => {
    if (!acik) return;
    const f = (e: KeyboardEvent) => tusRef.current(e);
    window.addEventListener('keydown', f, true);
    return () => window.removeEventListener('keydown', f, true);
  }, [acik]);

  const tahmin = tahminiKelimeSayisi(satirlar);
  const hedef = dokunma ? dokunmaHedefi(satirlar, dokunma) : 0;
  const hepsiTamam = hepsiZamanli(satirlar);

  return (
    <Modal open={acik} onClose={() => void kapatmayiDene()} dismissOnBackdrop={false} dismissOnEscape={false} level={1200}
      className="h-full w-full" aria-label="Karaoke Atölyesi">
      <div data-karaoke-atolyesi className="flex h-full w-full flex-col gap-3 overflow-y-auto bg-background p-4 text-foreground">
        <header className="flex flex-wrap items-center gap-2">
          <h2 className="mr-2 text-lg font-semibold">Karaoke Atölyesi</h2>
          {ses && (
            <input aria-label="Proje adı" className="rounded-md border border-white/10 bg-black/20 px-2 py-1 text-sm" value={ad} placeholder="Karaoke"
              onChange={(e) => { setAd(e.target.value); setKaydedilmedi(true); }} />
          )}
          {kaydedilmedi && <span data-kaydedilmedi className="text-xs text-amber-300">Kaydedilmedi</span>}
          <span className="flex-1" />
          {ses && <button type="button" className={kucukDugme} onClick={() => void kaydet()}>Kaydet</button>}
          {ses && <button type="button" className={kucukDugme} onClick={lrcIndir}>LRC indir</button>}
          {ses && videoDestekleniyor() && (video === null
            ? <button type="button" className={kucukDugme} onClick={() => void videoIndir()}>Video indir</button>
            : <button type="button" className={kucukDugme} onClick={() => { videoIptal.current = true; }}>Video {Math.round(video * 100)}% · İptal</button>)}
          {ses && cal && muzik && <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void odadaCal(true)}>Vokalsiz çal</button>}
          {ses && cal && <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void odadaCal(false)}>{muzik ? 'Orijinali çal' : 'Odada çal'}</button>}
          <button type="button" className={kucukDugme} onClick={() => void kapatmayiDene()}>Kapat</button>
        </header>

        <div className="flex min-h-0 flex-1 gap-3">
          <AtolyeProjeleri ses={ses} sesAdi={sesAdi} projeler={projeler} projeId={projeId} sec={(f) => void sarkiSec(f)}
            ac={(id) => void projeAc(id)} sil={(id) => void projeSil(id)} />

          <div className="flex min-w-0 flex-1 flex-col gap-3">
            {!ses ? (
              <p className="p-6 text-sm text-muted-foreground">Bir şarkı seç ya da kayıtlı bir projeyi aç.</p>
            ) : (
              <>
                <audio ref={oynatici} src={kaynak} preload="auto" className="hidden" onPlay={() => setCaliyor(true)}
                  onPause={() => { setCaliyor(false); setKonum(oynatici.current?.currentTime ?? 0); }}
                  onEnded={() => { setCaliyor(false); if (dokunma) dokunmayiBitir(dokunma, false); }} />
                <section className="flex min-h-36 flex-col items-center justify-center gap-2 rounded-lg border border-white/10 bg-[#0d0d10] p-4" data-onizleme>
                  <OnIzleme satirlar={satirlar} dokunma={dokunma} hedef={hedef} dokun={dokun} zaman={simdi} sesAdi={ad} />
                  {tahmin > 0 && !dokunma && <span className="rounded bg-yellow-400/15 px-2 py-0.5 text-xs text-yellow-200">{tahmin} kelime tahmini: çizelgede sarı</span>}
                </section>

                <div className="flex flex-wrap items-center gap-2 text-xs">
                  <button type="button" data-atolye-cal className={cn(kucukDugme, kucukDugmeBirincil)}
                    onClick={() => { const el = oynatici.current; if (el) el.paused ? void el.play().catch(() => undefined) : el.pause(); }}>
                    {caliyor ? 'Duraklat' : 'Çal'}
                  </button>
                  <span className="tabular-nums text-muted-foreground" data-atolye-konum>{konum.toFixed(2)} / {sure.toFixed(2)} sn</span>
                  <button type="button" className={kucukDugme} onClick={() => setHiz(sonrakiHiz(hiz))}>Çalma hızı {hiz}x</button>
                  <span className="flex-1" />
                  <label className="flex items-center gap-1">Yakınlık
                    <input type="range" min={0} max={100} step={1} value={zoomdanKaydirici(zoom)} onChange={(e) => zoomla(kaydiricidanZoom(Number(e.target.value)))} />
                  </label>
                  <button type="button" className={kucukDugme}
                    onClick={() => zoomla(sigdirZoomu(document.querySelector('[data-atolye-cizelge]')?.clientWidth ?? 800, sure))}>Bütün şarkıyı sığdır</button>
                  {!takip && <button type="button" className={kucukDugme} onClick={() => setTakip(true)}>Takip et</button>}
                </div>

                <AtolyeCizelgesi satirlar={satirlar} sure={sure} tepeler={tepeler} zoom={zoom} setZoom={zoomla} konum={konum}
                  takip={takip} setTakip={setTakip} secim={secim} setSecim={setSecim} secili={secili} setSecili={setSecili} ara={ara} degistir={degistir} />

                <div className="grid gap-3 lg:grid-cols-2">
                  <section className={bolum}>
                    <div className="flex flex-wrap items-center gap-2">
                      <span className={cn(kucukEtiket, 'mr-auto')}>Sözler</span>
                      <button type="button" className={kucukDugme} onClick={() => void internettenBul()}>İnternetten bul</button>
                    </div>
                    {sonuclar && <SozSonuclari sonuclar={sonuclar} sure={sure} sec={(x) => uygulaSonuc(x, sure, false)} />}
                    <textarea className="min-h-32 rounded-md border border-white/10 bg-black/20 p-2 text-sm" placeholder="Sözleri buraya yapıştır"
                      value={metin} data-soz-metni onChange={(e) => { setMetin(e.target.value); setKaydedilmedi(true); }} />
                    <span className={kucukEtiket}>Sözleri Yerleştir</span>
                    <label className="flex items-center gap-1.5 text-xs">
                      <input type="checkbox" checked={vokalAyir} onChange={(e) => setVokalAyir(e.target.checked)} /> Vokali ayır (vokalsiz müzik de çıkar)
                    </label>
                    <div className="flex flex-wrap gap-2">
                      <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void analizEt(false)}>Otomatik yerleştir</button>
                      <button type="button" className={kucukDugme} title="Sözlere dokunmaz; vokal ve vokalsiz müzik ayrı dosyalar olarak iner" onClick={() => void analizEt(true)}>Yalnız vokali ayır</button>
                    </div>
                    {analiz && <AnalizCubugu analiz={analiz} yuzde />}
                    <span className={kucukEtiket}>Dokunarak</span>
                    <div className="flex flex-wrap gap-2">
                      {dokunma ? (
                        <button type="button" className={kucukDugme} onClick={() => dokunmayiBitir(dokunma, false)}>Dokunmayı bitir</button>
                      ) : (
                        <>
                          <button type="button" className={kucukDugme} title="Şarkı baştan çalar; her satır başlarken Boşluk" onClick={() => dokunmayaBasla('satir')}>Satır satır</button>
                          <button type="button" className={kucukDugme} title="Seçili satırdan başlar; her kelime başlarken Boşluk" onClick={() => dokunmayaBasla('kelime')}>Kelime kelime</button>
                        </>
                      )}
                    </div>
                    {hepsiTamam && (
                      <>
                        <span className={kucukEtiket}>Tüm Sözleri Kaydır</span>
                        <span className="text-xs text-muted-foreground">Hepsi biraz erken ya da geç kaldıysa (saniye).</span>
                        <div className="flex gap-1">
                          {[-0.5, -0.1, 0.1, 0.5].map((d) => (
                            <button key={d} type="button" className={kucukDugme} onClick={() => degistir(hepsiniKaydir(satirlar, d))}>
                              {d > 0 ? '+' : '−'}{String(Math.abs(d)).replace('.', ',')}
                            </button>
                          ))}
                        </div>
                      </>
                    )}
                  </section>

                  <section className={bolum} data-secili-kelime>
                    <span className={kucukEtiket}>Seçili Kelime</span>
                    {sk && seciliKelime ? (
                      <SeciliKelime key={secili} kelime={seciliKelime}
                        metin={(m) => { degistir(kelimeMetniDuzenle(satirlar, sk[0], sk[1], m)); }}
                        zaman={(b, e) => degistir(kelimeZamaniAyarla(satirlar, sk[0], sk[1], b, e, sure))}
                        ucuKoy={(uc) => degistir(ucuImlecteKoy(satirlar, sk[0], sk[1], uc, simdi(), sure))}
                        satiriKaydir={(d) => degistir(satirKaydir(satirlar, sk[0], d, sure))}
                        git={() => ara(seciliKelime.bas - 0.5)}
                        sil={() => { degistir(kelimeleriSil(satirlar, new Set([secili!]))); setSecili(null); }} />
                    ) : (
                      <span className="text-xs text-muted-foreground">
                        {secim.size ? `${secim.size} kelime seçili.` : 'Çizelgede bir kelimeye tıkla.'}
                      </span>
                    )}
                    <span className="text-xs text-muted-foreground">Oklar 0,05 sn kaydırır (Shift 0,01). Çalarken Ğ ve Ü tuşları kelimenin başını ve sonunu o ana koyar.</span>
                  </section>
                </div>
              </>
            )}
          </div>
        </div>
      </div>
    </Modal>
  );
}
