// A project made in code on the playback engine, with export and save: how the DAW's pieces look
// and sound together until the editor screen arrives.
import { useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import { cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { hostKind } from '../platform/ortam';
import { useUygulama, type Uygulama } from '../uygulama';
import { CalmaMotoru } from './calmaMotoru';
import { KabukCalmaMotoru } from './kabukCalmaMotoru';
import { EklentiOrnekleri, KabukDawIstemcisi, type Cagir } from './kabukDaw';
import { islemeEngeli, kanaliIsleVePaylas } from './kanalIsleme';
import { girisListesi, kayitHedefi } from './kayitGirisleri';
import { useHamGiris, useIzGirisleri, useIzleme, useKayitliYol, useSeritler } from './izlemeKancasi';
import { DisaAktarDiyalogu } from './DisaAktarDiyalogu';
import { disaAktarmaEngeli, tampondanKaristir } from './disaAktar';
import { sureMetni } from './izgara';
import { projeSonu } from './klipler';
import { yeniId, type Bildirim, type Proje } from './model';
import { useKayit } from './kayitKancasi';
import { KayitSeritleri } from './KayitSeridi';
import { yerelDepo } from '../ortak/depo';
import { ORNEK_PROJE, ornekKaynaklar } from './ornekProje';
import { projeyiKaydet } from './projeIslemleri';

export const bildirimGoster = (b: Bildirim, sureMs?: number) => {
  const s = sureMs ? { duration: sureMs } : undefined;
  return b.tur === 'basari' ? toast.success(b.metin, s) : b.tur === 'uyari' ? toast.warning(b.metin, s) : toast.error(b.metin, s);
};

const CALMA_BASLATILAMADI = 'Çalma başlatılamadı. Ses aygıtı başka bir uygulamada olabilir.';

// The desktop host's DAW engine in the shell. This sample plays through the page on every host
// (the shell of this platform has no engine to play with); the shell client carries monitoring,
// the raw-audio request and mixdowns of targets with plug-ins.
function kabukYap(u: Uygulama): { motor: KabukCalmaMotoru; ornekler: EklentiOrnekleri } | null {
  const kopru = u.kopru;
  if (hostKind !== 'desktop' || !kopru) return null;
  const cagir: Cagir = (k, a, s) => kopru.invoke(k, a, s);
  return { motor: new KabukCalmaMotoru(new KabukDawIstemcisi(cagir)), ornekler: new EklentiOrnekleri(cagir) };
}

export function DawOrnekEkrani() {
  const u = useUygulama();
  const motor = useMemo(() => new CalmaMotoru(), []);
  const kabukParcalari = useMemo(() => kabukYap(u), [u]);
  const kabuk = kabukParcalari?.motor ?? null;
  useEffect(() => {
    if (!kabukParcalari) return;
    kabukParcalari.motor.onHata = (m) => toast.warning(m);
    return () => {
      kabukParcalari.motor.kapat();
      void kabukParcalari.ornekler.hepsiniKapat();
    };
  }, [kabukParcalari]);
  const [islenen, setIslenen] = useState<string | null>(null);
  const yol = useKayitliYol(u);
  const seritler = useSeritler(u, yol === 'connect');
  const [hazir, setHazir] = useState(false);
  const [calisiyor, setCalisiyor] = useState(false);
  const [konum, setKonum] = useState(0);
  const [aktarma, setAktarma] = useState(false);
  const [proje, setProje] = useState<Proje>(ORNEK_PROJE);
  const projeRef = useRef(proje);
  projeRef.current = proje;
  if (kabuk) kabuk.proje = proje;
  const [hazirlanan, setHazirlanan] = useState<string[]>([]);
  const [akis, setAkis] = useState<MediaStream | null>(null);
  const mikrofonAdi = akis?.getAudioTracks()[0]?.label ?? '';
  const kayitKaynaklari = useMemo(() => (akis ? [{ id: 'yerel', akislar: [akis] }] : []), [akis]);
  const girisler = useMemo(
    () => girisListesi({ kendiAkisVar: true, yol, mikrofonAdi, seritler, kaynaklar: [] }),
    [yol, mikrofonAdi, seritler],
  );
  const secim = useIzGirisleri(girisler);
  const hedefler = hazirlanan.map((izId) => kayitHedefi(izId, secim.girisi(izId), girisler));

  // Monitoring on the desktop host, of armed tracks.
  const izlemeDugmesi = useIzleme(u, { izle: kabuk && ((c, cihaz) => kabuk.izle(c, cihaz)), yol, mikrofonAdi, izIdler: hazirlanan, secim });

  // The microphone is opened on the first arm and kept while anything is armed.
  useEffect(() => {
    if (!hazirlanan.length || akis) return;
    let iptal = false;
    navigator.mediaDevices
      ?.getUserMedia({ audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false } })
      .then((a) => (iptal ? a.getTracks().forEach((t) => t.stop()) : setAkis(a)))
      .catch((e) => console.warn('>>> [daw kayit] mikrofon acilamadi:', e));
    return () => {
      iptal = true;
    };
  }, [hazirlanan.length, akis]);
  useEffect(() => () => akis?.getTracks().forEach((t) => t.stop()), [akis]);

  // The shell's engine gets every source too, for mixdowns with plug-ins.
  const sesYukle = async (id: string, veri: Uint8Array) => {
    if (kabuk) void kabuk.sesYukle(id, veri);
    return motor.sesYukle(id, veri);
  };

  const kayit = useKayit({
    motor,
    hedefler,
    kaynaklar: kayitKaynaklari,
    projeRef,
    depo: yerelDepo,
    sesYukle,
    bildir: (b) => bildirimGoster(b),
    setCalisiyor,
    uygula: (p) => setProje(p),
  });
  const { kaydedici, kaydediyor, baslat: kayitBaslat, bitir: kayitBitir } = kayit;
  // Targets on engine channels take the engine client's raw input frames.
  useHamGiris(u, { hamIste: kabuk && ((acik) => kabuk.hamIste(acik)), yol, kaydedici, hamVar: hedefler.some((h) => h.hamCift) });

  useEffect(() => {
    let iptal = false;
    motor.onKonum = setKonum;
    motor.onBitti = () => setCalisiyor(false);
    motor.onHata = (m) => toast.warning(m);
    void Promise.all(Object.entries(ornekKaynaklar()).map(([id, veri]) => sesYukle(id, veri))).then(() => !iptal && setHazir(true));
    return () => {
      iptal = true;
      motor.kapat();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [motor]);

  const cal = async () => {
    if (motor.calisiyor()) motor.durdur();
    else {
      try {
        await motor.basla(proje, konum >= projeSonu(proje) ? 0 : konum);
      } catch (e) {
        console.warn('>>> [daw] calma baslatilamadi:', e);
        toast.error(CALMA_BASLATILAMADI);
      }
    }
    setCalisiyor(motor.calisiyor());
  };
  const hazirla = (izId: string) =>
    setHazirlanan((h) => (h.includes(izId) ? h.filter((x) => x !== izId) : [...h, izId]));

  // One track at a time through its plug-in chain in the shell.
  const isle = async (izId: string) => {
    if (islenen) return;
    const engel = islemeEngeli(!!kabukParcalari, projeRef.current, izId);
    if (engel || !kabukParcalari) return void toast.error(engel);
    setIslenen(izId);
    const r = await kanaliIsleVePaylas(projeRef.current, izId, {
      durdur: () => {
        motor.durdur();
        setCalisiyor(false);
      },
      karistir: tampondanKaristir(motor),
      kanaliIsle: (idler, wav) => kabukParcalari.ornekler.kanaliIsle(idler, wav),
      hiz: motor.ornekHizi(),
      yeniKaynakId: () => yeniId('ses'),
      sesYukle,
    });
    setIslenen(null);
    if (r.proje) setProje(r.proje);
    bildirimGoster(r.bildirim, r.sureMs);
  };

  const disaAktar = () => {
    const engel = disaAktarmaEngeli(proje);
    if (engel) toast.error(engel);
    else setAktarma(true);
  };

  return (
    <main className="flex min-h-screen flex-col gap-4 bg-background p-8 text-foreground">
      <header>
        <h1 className="text-xl font-semibold">{proje.ad}</h1>
        <p className="text-sm text-muted-foreground">
          {proje.bpm} BPM · {proje.izler.length} kanal · {sureMetni(projeSonu(proje))}
        </p>
      </header>
      <ul className="flex max-w-2xl flex-col gap-2">
        {proje.izler.map((iz) => (
          <li key={iz.id} className="flex items-center gap-3 rounded-md border border-white/10 px-3 py-2 text-sm">
            <span className="h-3 w-3 rounded-full" style={{ background: iz.renk }} />
            <span className="flex-1">{iz.ad}</span>
            <span className="text-muted-foreground">{proje.klipler.filter((k) => k.izId === iz.id).length} klip</span>
            <button type="button" className={kucukDugme} disabled={!hazir || kaydediyor || islenen !== null} onClick={() => void isle(iz.id)}>
              {islenen === iz.id ? 'İşleniyor…' : 'İşleyip paylaş'}
            </button>
            <button
              type="button"
              aria-pressed={hazirlanan.includes(iz.id)}
              title="Kayda hazırla"
              disabled={kaydediyor}
              className={cn(kucukDugme, hazirlanan.includes(iz.id) && 'border-red-500/50 bg-red-500/15 text-red-400')}
              onClick={() => hazirla(iz.id)}
            >
              R
            </button>
          </li>
        ))}
      </ul>
      {hazirlanan.length > 0 && (
        <KayitSeritleri
          className="max-w-2xl"
          proje={proje}
          izler={hazirlanan}
          kayit={kayit}
          secim={secim}
          izle={izlemeDugmesi}
        />
      )}
      <div className="flex items-center gap-2">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!hazir} onClick={() => void cal()}>
          {calisiyor ? 'Durdur' : 'Çal'}
        </button>
        <button
          type="button"
          className={cn(kucukDugme, kaydediyor && 'border-red-500/50 bg-red-500/20 text-red-400')}
          disabled={!hazir}
          onClick={() => void (kaydediyor ? kayitBitir() : kayitBaslat(konum))}
        >
          {kaydediyor ? 'Kaydı bitir' : 'Kayıt'}
        </button>
        <span className="w-14 text-sm tabular-nums">{sureMetni(konum)}</span>
        <button type="button" className={kucukDugme} disabled={!hazir} onClick={disaAktar}>
          Dışa aktar
        </button>
        <button type="button" className={kucukDugme} disabled={!hazir} onClick={() => void projeyiKaydet(proje, { hamVeri: motor.hamVeri, bildir: (b) => bildirimGoster(b) })}>
          Kaydet
        </button>
      </div>
      <DisaAktarDiyalogu acik={aktarma} proje={proje} dongu={null} ortam={{ karistir: tampondanKaristir(motor), ...(kabuk ? { motordaKaristir: (p: Proje) => kabuk.motordaKaristir(p) } : {}) }} onKapat={() => setAktarma(false)} />
    </main>
  );
}
