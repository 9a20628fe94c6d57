// The DAW's recording: the sources and inputs, armed tracks' targets, audio takes, the desktop
// shell's monitoring and raw input, and the record control over audio and the MIDI keyboard.
import { useEffect, useMemo, useRef, useState, type MutableRefObject } from 'react';
import { toast } from 'sonner';
import type { useUygulama } from '../uygulama';
import type { SesYolu } from '../ses/sesYoluTercihleri';
import type { CalmaMotoru } from './calmaMotoru';
import { bildirimGoster } from './DawOrnekEkrani';
import type { KayitKaynagi } from './kaydedici';
import { kayitAdi } from './kayitAkisi';
import { useKayit } from './kayitKancasi';
import { girisListesi, kayitHedefi, type KarisimSeridi } from './kayitGirisleri';
import { useCokluGirisler, useHamGiris, useIzGirisleri, useIzleme } from './izlemeKancasi';
import { KabukDawIstemcisi } from './kabukDaw';
import { yeniId, type Proje } from './model';
import { kayitKarari, type NotaKaydi } from './notaKaydi';
import type { useOrtakProje } from './oturumKancalari';
import { calgiIziMi } from './zincir';

export interface DawKaydiGirdileri {
  u: ReturnType<typeof useUygulama>;
  yol: SesYolu;
  masaustu: boolean;
  yerelSes?: MediaStream | null;
  uzakSes?: MediaStream | null;
  kisiKaynaklari?: { id: string; ad: string; akislar: MediaStream[] }[];
  yerelCihazAdi?: () => string;
  connectSeritleri?: KarisimSeridi[];
  salt: boolean;
  saltRef: MutableRefObject<boolean>;
  hazirlanan: string[];
  proje: Proje;
  projeRef: MutableRefObject<Proje>;
  konumRef: MutableRefObject<number>;
  motor: CalmaMotoru;
  ortak: ReturnType<typeof useOrtakProje>['ortak'];
  yazar: boolean;
  metronom: boolean;
  dawSessiz: boolean;
  anaSeviye: number;
  klavyeIzi: string | null;
  duzenle(f: (p: Proje) => Proje): void;
  setSeciliKlipler(k: string[]): void;
  setCalisiyor(c: boolean): void;
  setKonum(t: number): void;
}

export function useDawKaydi(g: DawKaydiGirdileri) {
  const { u, yol, masaustu, yerelSes, uzakSes, kisiKaynaklari, yerelCihazAdi, connectSeritleri, salt, saltRef, hazirlanan, proje, projeRef, konumRef } = g;
  const { motor, ortak, yazar, metronom, dawSessiz, anaSeviye, klavyeIzi, duzenle, setSeciliKlipler, setCalisiyor, setKonum } = g;
  const kaynaklar = useMemo(() => {
    const r: (KayitKaynagi & { ad: string })[] = [];
    if (yerelSes) r.push({ id: 'yerel', ad: 'Kendi sesim', akislar: [yerelSes] });
    if (uzakSes) r.push({ id: 'uzak', ad: 'Odadaki herkes', akislar: [uzakSes] });
    if (yerelSes && uzakSes) r.push({ id: 'ikisi', ad: 'İkisi birden', akislar: [yerelSes, uzakSes] });
    for (const k of kisiKaynaklari ?? []) if (!r.some((x) => x.id === k.id)) r.push(k);
    return r;
  }, [yerelSes, uzakSes, kisiKaynaklari]);
  const mikrofonAdi = yerelCihazAdi?.() ?? yerelSes?.getAudioTracks()[0]?.label ?? '';
  const cokluGirisler = useCokluGirisler(u, yol);
  const girisler = useMemo(
    () =>
      girisListesi({
        kendiAkisVar: !!yerelSes,
        yol,
        mikrofonAdi,
        seritler: connectSeritleri,
        cokluKanal: !!cokluGirisler,
        cokluGirisler: cokluGirisler ?? [],
        kaynaklar: kaynaklar.filter((k) => k.id !== 'yerel'),
      }),
    [yerelSes, yol, mikrofonAdi, connectSeritleri, cokluGirisler, kaynaklar],
  );
  // Watchers cannot place takes, so they get nothing to record with.
  const kaynakVar = girisler.length > 0 && !salt;
  const secim = useIzGirisleri(girisler);
  const { girisi } = secim;
  const sesIzleri = hazirlanan.filter((id) => proje.izler.some((i) => i.id === id && i.tur !== 'calgi'));
  const hedefler = sesIzleri.map((izId) => kayitHedefi(izId, girisi(izId), girisler));
  const { kaydedici, durumlar, kaydediyor, kaydediyorRef, gecen, kayit, baslat, bitir: kayitBitir } = useKayit({
    motor,
    hedefler,
    kaynaklar,
    projeRef,
    depo: u.depo,
    sesYukle: (id, veri) => motor.sesYukle(id, veri),
    bildir: (b) => bildirimGoster(b),
    setCalisiyor,
    setKonum,
    baslayabilirMi: () => !saltRef.current,
    basladi: (izler, bas) => {
      if (ortak && yazar) void ortak.kayitBaslat(izler, bas);
    },
    bitti: () => {
      if (ortak) void ortak.kayitBitir();
    },
    alindi: async (izId, kaynakId, wav, sure, simdi) => {
      if (!ortak || !yazar) return;
      const ad = kayitAdi(projeRef.current.izler.find((i) => i.id === izId)?.ad, simdi);
      const r = await ortak.sesYayinla(kaynakId, wav, ad, sure);
      if (!r.ok)
        toast.warning(r.asama === 'yukleme' ? `Kayıt sunucuya yüklenemedi (${r.mesaj}); diğerleri duyamayacak.` : `Kayıt paylaşılamadı (${r.mesaj}); diğerleri duyamayacak.`);
    },
    uygula: (yeni, klipler) => {
      duzenle(() => yeni);
      setSeciliKlipler(klipler);
    },
  });
  const kayitBaslat = () => baslat(konumRef.current);
  // The desktop host's shell engine: monitoring, engine channels, the MIDI keyboard.
  const kabukIstemcisi = useMemo(() => {
    const kopru = u.kopru;
    return masaustu && kopru ? new KabukDawIstemcisi((k, a, s) => kopru.invoke(k, a, s)) : null;
  }, [u, masaustu]);
  useHamGiris(u, { hamIste: kabukIstemcisi && ((acik) => kabukIstemcisi.hamIste(acik)), yol, kaydedici, hamVar: hedefler.some((h) => h.hamCift) });
  const sesIzIdleri = proje.izler.filter((i) => !calgiIziMi(i)).map((i) => i.id);
  // The engine needs the project (the tracks' chains, levels and pans) before it can monitor.
  const motorAyariRef = useRef({ metronom, seviye: 1 });
  motorAyariRef.current = { metronom, seviye: dawSessiz ? 0 : anaSeviye };
  const izle = async (ist: KabukDawIstemcisi, c: [string, string][], cihaz: string) => {
    const hiz = motor.ornekHizi();
    if (c.length) {
      await ist.projeGonder(projeRef.current, hiz, motorAyariRef.current.metronom);
      await ist.seviyeAyarla(motorAyariRef.current.seviye);
    }
    return ist.izle(c, cihaz, hiz);
  };
  useEffect(() => {
    if (!kabukIstemcisi) return;
    return () => void kabukIstemcisi.izle([], '', motor.ornekHizi()).catch((e) => console.warn('>>> [daw] izleme kapatilamadi:', e));
  }, [kabukIstemcisi, motor]);
  const izlemeDugmesi = useIzleme(u, {
    izle: kabukIstemcisi && ((c, cihaz) => izle(kabukIstemcisi, c, cihaz)),
    yol,
    mikrofonAdi,
    izIdler: sesIzIdleri,
    secim,
  });
  const sesIzleriRef = useRef(sesIzleri);
  sesIzleriRef.current = sesIzleri;
  // set where the keyboard is wired, further down
  const klavyeMotoruRef = useRef<{ notaKaydi: NotaKaydi } | null>(null);
  const klavyeIziRef = useRef<string | null>(null);
  klavyeIziRef.current = klavyeIzi;
  // The record control: notes from an armed keyboard and audio from armed tracks.
  const [notaKaydediyor, setNotaKaydediyor] = useState(false);
  const notaKaydiRef = useRef(false);
  const kayitSuruyor = () => kaydediyorRef.current || notaKaydiRef.current;
  const kayitlariBitir = async () => {
    const nk = klavyeMotoruRef.current?.notaKaydi;
    const karar = kayitKarari({ sesKaydediyor: kaydediyorRef.current, notaKaydediyor: notaKaydiRef.current, klavyeVar: false, sesIzi: 0 });
    if (!('bitir' in karar)) return;
    if (karar.bitir.includes('nota') && nk) {
      notaKaydiRef.current = false;
      setNotaKaydediyor(false);
      const izId = klavyeIziRef.current ?? '';
      const r = await nk.bitir(projeRef.current, izId, () => yeniId('klip'));
      if (r.klipId) {
        const yeni = r.proje;
        duzenle(() => yeni);
        setSeciliKlipler([r.klipId]);
      }
      bildirimGoster(r.bildirim);
      setCalisiyor(motor.calisiyor());
    }
    if (karar.bitir.includes('ses')) await kayitBitir();
  };
  const kayitDegistir = async () => {
    if (kayitSuruyor()) return kayitlariBitir();
    const nk = klavyeMotoruRef.current?.notaKaydi;
    const karar = kayitKarari({ sesKaydediyor: false, notaKaydediyor: false, klavyeVar: !!klavyeIziRef.current && !!nk && !saltRef.current, sesIzi: sesIzleriRef.current.length });
    if ('bitir' in karar) return;
    if (karar.nota && nk) {
      const hata = await nk.baslat(projeRef.current, karar.kendiCalmasi);
      if (hata) bildirimGoster(hata);
      else {
        notaKaydiRef.current = true;
        setNotaKaydediyor(true);
        if (karar.kendiCalmasi) setCalisiyor(true);
      }
    }
    if (karar.ses) await kayitBaslat();
  };
  return {
    girisler,
    kaynakVar,
    secim,
    girisi,
    sesIzleri,
    kaydedici,
    durumlar,
    kaydediyor,
    kaydediyorRef,
    gecen,
    kayit,
    kabukIstemcisi,
    izlemeDugmesi,
    klavyeMotoruRef,
    notaKaydediyor,
    kayitSuruyor,
    kayitlariBitir,
    kayitDegistir,
  };
}
