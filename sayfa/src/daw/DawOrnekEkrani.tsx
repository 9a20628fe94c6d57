// A project made in code on the playback engine, with export and save: how the DAW's pieces look
// and sound together until the editor screen arrives.
import { useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import { cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { CalmaMotoru } from './calmaMotoru';
import { DisaAktarDiyalogu } from './DisaAktarDiyalogu';
import { disaAktarmaEngeli, tampondanKaristir } from './disaAktar';
import { sureMetni } from './izgara';
import { projeSonu } from './klipler';
import { yeniId, type Bildirim, type Proje } from './model';
import { Kaydedici, type IzKayitDurumu } from './kaydedici';
import { kayitBellekTavani } from './kayitTamponu';
import { kayitBaslatmaEngeli, kayitlariEkle } from './kayitAkisi';
import { telafiOku } from './kayitYerlesimi';
import { KayitSeridi } from './KayitSeridi';
import { yerelDepo } from '../ortak/depo';
import { ORNEK_PROJE, ornekKaynaklar } from './ornekProje';
import { projeyiKaydet } from './projeIslemleri';

export const bildirimGoster = (b: Bildirim) =>
  b.tur === 'basari' ? toast.success(b.metin) : b.tur === 'uyari' ? toast.warning(b.metin) : toast.error(b.metin);

export function DawOrnekEkrani() {
  const motor = useMemo(() => new CalmaMotoru(), []);
  const [hazir, setHazir] = useState(false);
  const [calisiyor, setCalisiyor] = useState(false);
  const [konum, setKonum] = useState(0);
  const [aktarma, setAktarma] = useState(false);
  const [proje, setProje] = useState<Proje>(ORNEK_PROJE);
  const projeRef = useRef(proje);
  projeRef.current = proje;
  const [hazirlanan, setHazirlanan] = useState<string[]>([]);
  const [akis, setAkis] = useState<MediaStream | null>(null);
  const [durumlar, setDurumlar] = useState<Map<string, IzKayitDurumu>>(new Map());
  const [kaydediyor, setKaydediyor] = useState(false);
  const kayit = useRef<{ bas: number; izBasi: Map<string, number> }>({ bas: 0, izBasi: new Map() });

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

  const kaydedici = useMemo(() => {
    if (!hazirlanan.length) return null;
    return new Kaydedici(
      hazirlanan.map((izId) => ({ izId, kaynakId: 'yerel', yon: 'stereo' as const })),
      {
        kaynaklar: akis ? [{ id: 'yerel', akislar: [akis] }] : [],
        bellekTavani: kayitBellekTavani((navigator as { deviceMemory?: number }).deviceMemory),
        durumlar: setDurumlar,
        ilkOrnek: (izId) => {
          const t = motor.konum();
          kayit.current.izBasi.set(izId, t);
          kayit.current.bas = t;
        },
      },
    );
  }, [hazirlanan, akis, motor]);
  useEffect(() => () => kaydedici?.kapat(), [kaydedici]);

  useEffect(() => {
    let iptal = false;
    motor.onKonum = setKonum;
    motor.onBitti = () => setCalisiyor(false);
    void Promise.all(Object.entries(ornekKaynaklar()).map(([id, veri]) => motor.sesYukle(id, veri))).then(() => !iptal && setHazir(true));
    return () => {
      iptal = true;
      motor.kapat();
    };
  }, [motor]);

  const cal = () => {
    if (motor.calisiyor()) motor.durdur();
    else motor.basla(proje, konum >= projeSonu(proje) ? 0 : konum);
    setCalisiyor(motor.calisiyor());
  };
  const hazirla = (izId: string) =>
    setHazirlanan((h) => (h.includes(izId) ? h.filter((x) => x !== izId) : [...h, izId]));

  const kayitBaslat = () => {
    const engel = kayitBaslatmaEngeli(hazirlanan.length, !!kaydedici?.hazirVar);
    if (engel || !kaydedici) return void toast.error(engel);
    kayit.current = { bas: konum, izBasi: new Map() };
    try {
      if (!motor.calisiyor()) motor.basla(projeRef.current, konum);
    } catch (e) {
      console.warn('>>> [daw] kayit icin calma baslatilamadi:', e);
      return void toast.error('Çalma başlatılamadı; kayıt da başlatılmadı.');
    }
    setCalisiyor(true);
    kaydedici.baslat();
    setKaydediyor(true);
  };

  const kayitBitir = async () => {
    if (!kaydedici) return;
    const tavan = kaydedici.tavanaDegenler().length > 0;
    const alinanlar = kaydedici.bitir();
    setKaydediyor(false);
    motor.durdur();
    setCalisiyor(false);
    const alinan = [];
    for (const [izId, k] of alinanlar) {
      const kaynakId = yeniId('ses') + '-' + izId;
      try {
        if (!(await motor.sesYukle(kaynakId, k.wav))) throw new Error('cozulemedi');
      } catch {
        toast.error('Bir kaydın sesi çözülemedi.');
        continue;
      }
      alinan.push({ izId, kaynakId, sure: k.ornekSayisi / k.ornekHizi, tepe: k.tepe, baslangic: kayit.current.izBasi.get(izId) });
    }
    let n = 0;
    const r = kayitlariEkle(projeRef.current, alinan, {
      kayitBasi: kayit.current.bas,
      telafiMs: telafiOku(yerelDepo),
      yeniId: () => yeniId('klip') + '-' + ++n,
      tavanaDegdi: tavan,
    });
    setProje(r.proje);
    r.bildirimler.forEach(bildirimGoster);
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
      <ul className="flex max-w-xl flex-col gap-2">
        {proje.izler.map((iz) => (
          <li key={iz.id} className="flex items-center gap-3 rounded-md border border-white/10 px-3 py-2 text-sm">
            <span className="h-3 w-3 rounded-full" style={{ background: iz.renk }} />
            <span className="flex-1">{iz.ad}</span>
            <span className="text-muted-foreground">{proje.klipler.filter((k) => k.izId === iz.id).length} klip</span>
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
        <section className="flex max-w-xl flex-col gap-2" aria-label="Kayda hazır kanallar">
          {hazirlanan.map((izId) => (
            <KayitSeridi
              key={izId}
              ad={proje.izler.find((x) => x.id === izId)?.ad ?? ''}
              durum={durumlar.get(izId)}
              onSifirla={() => kaydedici?.olcumleriSifirla()}
            />
          ))}
          <p className="text-xs text-muted-foreground">
            Kayıt imlecin olduğu yerden başlar ve altındakinin üzerine yazar. Hazır kanalların hepsi aynı anda kaydediliyor.
          </p>
        </section>
      )}
      <div className="flex items-center gap-2">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!hazir} onClick={cal}>
          {calisiyor ? 'Durdur' : 'Çal'}
        </button>
        <button
          type="button"
          className={cn(kucukDugme, kaydediyor && 'border-red-500/50 bg-red-500/20 text-red-400')}
          disabled={!hazir}
          onClick={() => (kaydediyor ? void kayitBitir() : kayitBaslat())}
        >
          {kaydediyor ? 'Kaydı bitir' : 'Kayıt'}
        </button>
        <span className="w-14 text-sm tabular-nums">{sureMetni(konum)}</span>
        <button type="button" className={kucukDugme} disabled={!hazir} onClick={disaAktar}>
          Dışa aktar
        </button>
        <button type="button" className={kucukDugme} disabled={!hazir} onClick={() => void projeyiKaydet(proje, { hamVeri: motor.hamVeri, bildir: bildirimGoster })}>
          Kaydet
        </button>
      </div>
      <DisaAktarDiyalogu acik={aktarma} proje={proje} dongu={null} ortam={{ karistir: tampondanKaristir(motor) }} onKapat={() => setAktarma(false)} />
    </main>
  );
}
