// The mini DAW editor: transport and edit bars, track headers, the timeline, the mixer, the palette.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type PointerEvent as RPointerEvent } from 'react';
import { toast } from 'sonner';
import { cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { hostKind } from '../platform/ortam';
import { useUygulama } from '../uygulama';
import { CalmaMotoru } from './calmaMotoru';
import { bildirimGoster } from './DawOrnekEkrani';
import { DisaAktarDiyalogu } from './DisaAktarDiyalogu';
import { disaAktarmaEngeli, tampondanKaristir } from './disaAktar';
import {
  BOS_GECMIS,
  CETVEL,
  donguAraligi,
  EN_BUYUK_ZOOM,
  gecmiseEkle,
  geriAl,
  IZ_BASLIGI,
  ileriAl,
  ilkProje,
  MIKSER_AYARI,
  SERIT,
  sigdirmaZoomu,
  surukle,
  tekerlekZoomu,
  ZOOM_ADIMI,
  zamanCizgisiUzunlugu,
  zoomTabani,
  BASLANGIC_ZOOMU,
  type Gecmis,
  type KlipHareketi,
  type KlipSuruklemesi,
} from './duzenleyici';
import { eklentiIdsi, IZ_RENKLERI, klipSonu, sinirla, siradakiIzRengi, yeniId, type Proje, type ProjeKlibi } from './model';
import { izEkle, izGuncelle, izSil, izTasi } from './izler';
import { izgarayaOturt, VARSAYILAN_IZGARA } from './izgara';
import { klipBol, klipCogalt, klipEkle, klipleriSil, kopyala, projeSonu, yapistir, type Pano } from './klipler';
import { komutTablosu } from './komutTablosu';
import { tusKomutu } from './komutArama';
import { KomutPaleti } from './KomutPaleti';
import { TasimaCubugu } from './TasimaCubugu';
import { useDawYayini, useImlecler } from './yayinKancasi';
import { useDawKaydi } from './kayitDenetimi';
import { DuzenCubugu } from './DuzenCubugu';
import { isaretciyiTakipEt } from './isaretci';
import { donguGecerliMi, type Dongu } from './planlayici';
import { projeyiAc, projeyiKaydet } from './projeIslemleri';
import { DOSYA_UZANTISI } from './projeDosyasi';
import { olculenTelafi, telafiKomutu, telafiOku } from './kayitYerlesimi';
import { Cetvel, Seritler } from './ZamanCizgisi';
import { IzBasligi } from './IzBasligi';
import { KlipMenusu, IzMenusu, type Menu } from './Menuler';
import { ParcaMikseri } from './ParcaMikseri';
import { OturumPaneli } from './OturumPaneli';
import { useDawOturumu, useOrtakProje } from './oturumKancalari';
import { gorebilirMi, izniVarMi, yazabilirMi, yoneticiMi, type OturumIzni } from './oturum';
import { ortakSesNotu } from './ortakKurallar';
import { girisSec, type IzGirisi, type KarisimSeridi } from './kayitGirisleri';
import { useKayitliYol, useSeritler } from './izlemeKancasi';
import { GirisSecici } from './GirisSecici';
import type { SesYolu } from '../ses/sesYoluTercihleri';
import { KayitSeritleri } from './KayitSeridi';
import { KayitBolgeleri } from './KayitBolgeleri';
import { useEklentiler } from './eklentiKancasi';
import { useTaslak } from './taslakKancasi';
import { taslakMetni } from './taslak';
import { NotaDuzenleyici } from './NotaDuzenleyici';
import { ZincirPaneli } from './ZincirPaneli';
import { CalgiSecici } from './CalgiSecici';
import { IslemeDiyalogu } from './IslemeDiyalogu';
import { islemeMetni } from './panelMetinleri';
import { islemeEngeli, kanaliIsleVePaylas } from './kanalIsleme';
import { calgiPenceresiEngeli, calgiSec } from './calgilar';
import { eklentiAtla, eklentiEkle, eklentiSil, eklentiTasi } from './zincir';
import { projeyiSabitle } from './projeIslemleri';
import { notalariSaniyeyeCevir } from './kabukDaw';
import { klavyeAc, klavyeKapat, MIDI_CIHAZ_ANAHTARI, NotaKaydi } from './notaKaydi';
import { calgiIziMi } from './zincir';
import type { EklentiKunyesi } from './eklentiListesi';
import { klipGuncelle } from './klipler';
import { bosNotaKlibi } from './notalar';
import { uploadFile } from '../ortak/uzak/dosya';

export interface MiniDawProps {
  onKapat?: () => void;
  kullaniciId?: string;
  kullaniciAdi?: string;
  toplulukId?: string;
  kanalId?: string;
  // own audio stream
  yerelSes?: MediaStream | null;
  // the room's audio stream
  uzakSes?: MediaStream | null;
  // per-person recording sources of the embedding screen
  kisiKaynaklari?: { id: string; ad: string; akislar: MediaStream[] }[];
  // pins a saved project to the channel
  onProjeSabitle?: (ad: string, adres: string) => void;
  // the audio path the own input comes through
  sesYolu?: SesYolu;
  // the own device's name; else the own stream's first track label
  yerelCihazAdi?: () => string;
  // the companion mixer's strips, on the "connect" path
  connectSeritleri?: KarisimSeridi[];
}

const CALMA_BASLATILAMADI = 'Çalma başlatılamadı. Ses aygıtı başka bir uygulamada olabilir.';

const uzantisiz = (ad: string) => ad.replace(/\.[^./\\]+$/, '') || ad;

export function MiniDaw(props: MiniDawProps) {
  const { onKapat, toplulukId, kanalId, kullaniciId, kullaniciAdi, yerelSes, uzakSes, kisiKaynaklari, onProjeSabitle, yerelCihazAdi, connectSeritleri } = props;
  const yol = props.sesYolu ?? 'tarayici';
  const u = useUygulama();
  const masaustu = hostKind === 'desktop';
  const motor = useMemo(() => new CalmaMotoru(), []);
  const uid = kullaniciId ?? '';

  // Shared session: participants edit and publish, others may watch.
  const oturumDurumu = useDawOturumu(u.arka, toplulukId, kullaniciId);
  const { oturum } = oturumDurumu;
  const yetkililer = oturumDurumu.bilgi ?? { sahipId: '', yoneticiler: [] };
  const aktif = !!oturum?.aktif;
  const gorebilir = gorebilirMi(oturum, uid);
  const yazar = yazabilirMi(oturum, uid);
  const yonetici = aktif && yoneticiMi(oturum, uid, yetkililer);
  const salt = aktif && gorebilir && !yazar;
  const hak = (izin: OturumIzni) => !aktif || izniVarMi(oturum, uid, izin, yetkililer);
  const { ortak, surum } = useOrtakProje(u.arka, { toplulukId, uid, ad: kullaniciAdi || 'Müzisyen', acik: aktif && gorebilir, yazabilir: yazar });

  const [proje, setProjeDurumu] = useState<Proje>(ilkProje);
  const projeRef = useRef(proje);
  const setProje = useCallback((p: Proje) => {
    projeRef.current = p;
    setProjeDurumu(p);
  }, []);
  const [gecmis, setGecmisDurumu] = useState<Gecmis>(BOS_GECMIS);
  const gecmisRef = useRef(gecmis);
  const setGecmis = (g: Gecmis) => {
    gecmisRef.current = g;
    setGecmisDurumu(g);
  };
  const [seciliKlipler, setSeciliKlipler] = useState<string[]>([]);
  const [seciliIz, setSeciliIz] = useState<string | null>(null);
  const [konum, setKonum] = useState(0);
  const konumRef = useRef(0);
  konumRef.current = konum;
  const [calisiyor, setCalisiyor] = useState(false);
  const [zoom, setZoom] = useState(BASLANGIC_ZOOMU);
  const [izgara, setIzgara] = useState<number>(VARSAYILAN_IZGARA);
  const [metronom, setMetronom] = useState(false);
  const [dawSessiz, setDawSessiz] = useState(false);
  const [anaSeviye, setAnaSeviye] = useState(1);
  const [dongu, setDongu] = useState<Dongu | null>(null);
  const [donguAcik, setDonguAcik] = useState(false);
  const [pano, setPano] = useState<Pano | null>(null);
  const [mikserAcik, setMikserAcik] = useState(() => u.depo.oku(MIKSER_AYARI) !== '0');
  const [paletAcik, setPaletAcik] = useState(false);
  const [aktarma, setAktarma] = useState(false);
  const [menu, setMenu] = useState<Menu | null>(null);
  const [telafiMs, setTelafiMs] = useState(() => telafiOku(u.depo));
  const [genislik, setGenislik] = useState(0);
  const [kaydirma, setKaydirma] = useState(0);
  const [hazirlanan, setHazirlanan] = useState<string[]>([]);
  const [notaKlibi, setNotaKlibi] = useState<string | null>(null);
  const [zincirIzi, setZincirIzi] = useState<string | null>(null);
  // the instrument picker: for a given track, or for a new one
  const [calgiSecici, setCalgiSecici] = useState<{ izId?: string } | null>(null);
  const [islemeSorusu, setIslemeSorusu] = useState<string | null>(null);
  const [islenen, setIslenen] = useState<string | null>(null);
  const [klavyeIzi, setKlavyeIzi] = useState<string | null>(null);

  const sesInput = useRef<HTMLInputElement>(null);
  const projeInput = useRef<HTMLInputElement>(null);
  const kap = useRef<HTMLDivElement>(null);
  const cetvelRef = useRef<HTMLDivElement>(null);
  const seritlerRef = useRef<HTMLDivElement>(null);
  const jestOncesi = useRef<Proje | null>(null);
  const hedefKaydirma = useRef<number | null>(null);

  // Undoable edits and gestures ------------------------------------------------------------------

  const saltRef = useRef(salt);
  saltRef.current = salt;
  const duzenle = useCallback(
    (f: (p: Proje) => Proje) => {
      if (saltRef.current) return;
      const once = projeRef.current;
      const yeni = f(once);
      if (yeni === once) return;
      setGecmis(gecmiseEkle(gecmisRef.current, once));
      setProje(yeni);
    },
    [setProje],
  );
  // Slider and drag moves: no entry while moving, one when the gesture ends.
  const canliDuzenle = useCallback(
    (f: (p: Proje) => Proje) => {
      if (saltRef.current) return;
      if (!jestOncesi.current) jestOncesi.current = projeRef.current;
      setProje(f(projeRef.current));
    },
    [setProje],
  );
  const jestiBitir = useCallback(() => {
    const once = jestOncesi.current;
    jestOncesi.current = null;
    if (once && once !== projeRef.current) setGecmis(gecmiseEkle(gecmisRef.current, once));
  }, []);

  // Engine --------------------------------------------------------------------------------------

  useEffect(() => {
    motor.onKonum = setKonum;
    motor.onBitti = () => setCalisiyor(false);
    motor.onHata = (m) => toast.error(m);
    return () => motor.kapat();
  }, [motor]);
  useEffect(() => motor.projeGuncelle(proje), [motor, proje]);
  useEffect(() => motor.metronomAyarla(metronom), [motor, metronom]);
  const etkinDongu = donguAcik && donguGecerliMi(dongu) ? dongu : null;
  useEffect(() => motor.donguAyarla(etkinDongu), [motor, etkinDongu]);
  useEffect(() => motor.seviyeAyarla(dawSessiz ? 0 : anaSeviye), [motor, dawSessiz, anaSeviye]);

  // Selections and menus follow what still exists.
  useEffect(() => {
    const klipler = new Set(proje.klipler.map((k) => k.id));
    const izler = new Set(proje.izler.map((i) => i.id));
    setSeciliKlipler((s) => (s.every((id) => klipler.has(id)) ? s : s.filter((id) => klipler.has(id))));
    setHazirlanan((h) => (h.every((id) => izler.has(id)) ? h : h.filter((id) => izler.has(id))));
    if (seciliIz && !izler.has(seciliIz)) setSeciliIz(null);
    setMenu((m) => (!m ? m : m.tur === 'iz' ? (izler.has(m.izId) ? m : null) : m.klipIdler.every((id) => klipler.has(id)) ? m : null));
  }, [proje, seciliIz]);

  // Plug-ins and the draft ------------------------------------------------------------------------

  const eklentiler = useEklentiler(u, masaustu, proje, {
    hiz: () => motor.ornekHizi(),
    guncel: () => projeRef.current,
    // settled plug-in states enter the project without an undo entry
    ayarlarGeldi: setProje,
  });
  const taslak = useTaslak({
    toplulukId,
    kanalId,
    motor,
    proje,
    oturumAktif: toplulukId && kullaniciId ? (oturumDurumu.yukleniyor ? null : aktif) : false,
    bildir: (b) => bildirimGoster(b),
    geriYuklendi: (p) => {
      setGecmis(BOS_GECMIS);
      setProje(p);
      setSeciliKlipler([]);
      motor.konumAyarla(0);
      setKonum(0);
    },
  });

  const { sesHatalari, yenidenDene, tekImlecYaz, tekImlecYazRef } = useDawYayini({ ortak, surum, yazar, yonetici, oturum, uid, motor, proje, projeRef, setProje, jestOncesi, setKonum, setCalisiyor });

  // Recording ----------------------------------------------------------------------------------

  const kayitDurumu = useDawKaydi({ u, yol, masaustu, yerelSes, uzakSes, kisiKaynaklari, yerelCihazAdi, connectSeritleri, salt, saltRef, hazirlanan, proje, projeRef, konumRef, motor, ortak, yazar, metronom, dawSessiz, anaSeviye, klavyeIzi, duzenle, setSeciliKlipler, setCalisiyor, setKonum });
  const { girisler, kaynakVar, secim, girisi, sesIzleri, kaydedici, durumlar, kaydediyor, kaydediyorRef, gecen, kayit, kabukIstemcisi, izlemeDugmesi, klavyeMotoruRef, notaKaydediyor } = kayitDurumu;
  const { kayitSuruyor, kayitlariBitir, kayitDegistir } = kayitDurumu;

  useImlecler(ortak, surum, yazar, konum, calisiyor);

  const seek = useCallback(
    (t: number) => {
      const x = Math.max(0, t);
      motor.konumAyarla(x);
      setKonum(x);
      tekImlecYazRef.current(x, motor.calisiyor());
    },
    [motor],
  );

  const cal = async () => {
    if (kayitSuruyor()) return kayitlariBitir();
    if (motor.calisiyor()) {
      motor.durdur();
      setCalisiyor(false);
      setKonum(motor.konum());
      tekImlecYaz(motor.konum(), false);
      return;
    }
    // At the end of the project playing starts over from the top.
    const bas = konumRef.current >= projeSonu(projeRef.current) ? 0 : konumRef.current;
    try {
      await motor.basla(projeRef.current, bas);
      setCalisiyor(motor.calisiyor());
      tekImlecYaz(bas, true);
    } catch (e) {
      console.warn('>>> [daw] calma baslatilamadi:', e);
      setCalisiyor(false);
      toast.error(CALMA_BASLATILAMADI);
    }
  };
  const basaSar = () => {
    if (kayitSuruyor()) return void kayitlariBitir();
    motor.basaSar();
    setCalisiyor(false);
    setKonum(0);
    tekImlecYaz(0, false);
  };

  // View ----------------------------------------------------------------------------------------

  const son = projeSonu(proje);
  const uzunluk = zamanCizgisiUzunlugu(son);
  const taban = zoomTabani(son, genislik);
  useLayoutEffect(() => {
    const el = kap.current;
    if (!el) return;
    const olc = () => setGenislik(Math.max(0, el.clientWidth - IZ_BASLIGI));
    olc();
    const g = new ResizeObserver(olc);
    g.observe(el);
    return () => g.disconnect();
  }, []);
  useEffect(() => setZoom((z) => sinirla(z, taban, EN_BUYUK_ZOOM)), [taban]);
  useLayoutEffect(() => {
    if (hedefKaydirma.current !== null && kap.current) {
      kap.current.scrollLeft = hedefKaydirma.current;
      hedefKaydirma.current = null;
    }
  }, [zoom]);
  useEffect(() => {
    const el = kap.current;
    if (!el) return;
    const tekerlek = (e: WheelEvent) => {
      const cetvelde = !!cetvelRef.current?.contains(e.target as Node);
      if (!(e.ctrlKey || e.metaKey) && !cetvelde) return;
      e.preventDefault();
      const x = e.clientX - el.getBoundingClientRect().left - IZ_BASLIGI;
      setZoom((z) => {
        const r = tekerlekZoomu(z, e.deltaY, zoomTabani(projeSonu(projeRef.current), el.clientWidth - IZ_BASLIGI), x, el.scrollLeft);
        hedefKaydirma.current = r.kaydirma;
        return r.zoom;
      });
    };
    el.addEventListener('wheel', tekerlek, { passive: false });
    return () => el.removeEventListener('wheel', tekerlek);
  }, []);

  const zamanAl = (clientX: number) => {
    const r = seritlerRef.current?.getBoundingClientRect();
    return r ? Math.max(0, (clientX - r.left) / zoom) : 0;
  };
  const oturt = (t: number) => izgarayaOturt(t, projeRef.current, izgara);
  const izAl = (clientY: number) => {
    const r = seritlerRef.current?.getBoundingClientRect();
    if (!r) return undefined;
    const i = Math.floor((clientY - r.top) / SERIT);
    return projeRef.current.izler[sinirla(i, 0, projeRef.current.izler.length - 1)]?.id;
  };

  const takip = isaretciyiTakipEt;

  const onCetvelBas = (e: RPointerEvent<HTMLDivElement>, seritte: boolean) => {
    if (e.button !== 0) return;
    const a = oturt(zamanAl(e.clientX));
    if (!seritte) return seek(a);
    let b = a;
    setDongu(null);
    takip(
      (m) => {
        b = oturt(zamanAl(m.clientX));
        setDongu(donguAraligi(a, b));
      },
      () => {
        const d = donguAraligi(a, b);
        setDongu(d);
        if (d) setDonguAcik(true);
      },
    );
  };

  const onSeritBas = (e: RPointerEvent<HTMLDivElement>, izId: string) => {
    setSeciliKlipler([]);
    setSeciliIz(izId);
    seek(oturt(zamanAl(e.clientX)));
  };
  const onKlipBas = (e: RPointerEvent<HTMLDivElement>, k: ProjeKlibi, hareket: KlipHareketi) => {
    setSeciliKlipler((s) => (e.shiftKey ? (s.includes(k.id) ? s : [...s, k.id]) : [k.id]));
    setSeciliIz(k.izId);
    if (salt) return;
    const s: KlipSuruklemesi = { hareket, klip: k, tutma: zamanAl(e.clientX) - k.baslangic };
    const temel = projeRef.current;
    takip(
      (m) => canliDuzenle(() => surukle(temel, s, zamanAl(m.clientX), hareket === 'tasi' ? izAl(m.clientY) : undefined, izgara)),
      jestiBitir,
    );
  };
  const onSeritCiftTik = (e: React.MouseEvent<HTMLDivElement>, izId: string) => {
    const iz = projeRef.current.izler.find((i) => i.id === izId);
    if (!iz || iz.tur !== 'calgi') return;
    const id = yeniId('klip');
    duzenle((p) => klipEkle(p, bosNotaKlibi(p, izId, zamanAl(e.clientX), id)));
    setSeciliKlipler([id]);
  };

  // Files ---------------------------------------------------------------------------------------

  const sesleriEkle = async (dosyalar: File[]) => {
    let p = projeRef.current;
    if (!p.izler.length) p = izEkle(p, { id: yeniId('iz'), ad: 'Kanal 1', renk: IZ_RENKLERI[0] });
    const hedef = p.izler.find((i) => i.id === seciliIz)?.id ?? p.izler[0].id;
    let t = konumRef.current;
    let n = 0;
    for (const d of dosyalar) {
      try {
        const kaynakId = yeniId('ses');
        if (!(await motor.sesYukle(kaynakId, new Uint8Array(await d.arrayBuffer())))) {
          toast.error(`${d.name} çözülemedi.`);
          continue;
        }
        motor.zirveAl(kaynakId);
        const sure = motor.sesSuresi(kaynakId);
        if (ortak && yazar) {
          const r = await ortak.sesYayinla(kaynakId, d, uzantisiz(d.name), sure);
          if (!r.ok) toast.warning(r.asama === 'yukleme' ? `${d.name} sunucuya yüklenemedi (${r.mesaj}).` : `${d.name} paylaşılamadı (${r.mesaj}).`);
        }
        p = klipEkle(p, { id: yeniId('klip'), izId: hedef, baslangic: t, uzunluk: sure, kaynakOfset: 0, kaynakId, kaynakSuresi: sure, ad: uzantisiz(d.name), kazanc: 1 });
        t += sure;
        n += 1;
      } catch (e) {
        console.warn('>>> [daw] dosya eklenemedi:', e);
        toast.error(`${d.name} eklenemedi.`);
      }
    }
    if (!n) return;
    const sonuc = p;
    duzenle(() => sonuc);
    toast.success(`${n} ses eklendi.`);
  };

  const projeAc = async (dosya: File) => {
    const p = await projeyiAc(new Uint8Array(await dosya.arrayBuffer()), motor, (b) => bildirimGoster(b));
    if (!p) return;
    duzenle(() => p);
    setSeciliKlipler([]);
    seek(0);
  };
  const kaydet = () => void projeyiKaydet(projeRef.current, { hamVeri: motor.hamVeri, bildir: (b) => bildirimGoster(b) });
  const disaAktar = () => {
    const engel = disaAktarmaEngeli(projeRef.current);
    if (engel) toast.error(engel);
    else setAktarma(true);
  };

  // Commands ------------------------------------------------------------------------------------

  const klipKopyala = (kes: boolean) => {
    const secim = seciliKlipler;
    const yeni = kopyala(projeRef.current, secim);
    if (!yeni) return;
    setPano(yeni);
    if (kes) duzenle((p) => klipleriSil(p, secim));
    toast.success(`${yeni.klipler.length} klip ${kes ? 'kesildi' : 'kopyalandı'}.`);
  };
  const zoomla = (carpan: number, alt: number) => setZoom((z) => sinirla(z * carpan, alt, EN_BUYUK_ZOOM));
  const menuKonumu = (dx: number, dy: number) => ({ x: Math.max(8, window.innerWidth / 2 - dx), y: Math.max(8, window.innerHeight / 2 - dy) });

  // Panels and dialogs ---------------------------------------------------------------------------

  const notalariYaz = (klipId: string, notalar: ProjeKlibi['notalar']) => duzenle((p) => klipGuncelle(p, klipId, { notalar }));
  const zincirDuzenle = (f: (p: Proje, izId: string) => Proje) => zincirIzi && duzenle((p) => f(p, zincirIzi));

  // The MIDI keyboard goes to one instrument track at a time, through the shell's engine.
  const klavyeMotoru = useMemo(() => {
    const istemci = kabukIstemcisi;
    if (!istemci) return null;
    return {
      midiCihazlari: () => istemci.midiCihazlari(),
      midiGiris: async (c: string | null, iz: string | null) => void (await istemci.midiGiris(c, iz, motor.ornekHizi())),
      notaKaydi: new NotaKaydi({
        midiKayit: async (acik) => notalariSaniyeyeCevir(await istemci.midiKayit(acik), motor.ornekHizi()),
        konum: () => motor.konum(),
        basla: (p, k) => motor.basla(p, k),
        durdur: () => motor.durdur(),
      }),
    };
  }, [kabukIstemcisi, motor]);
  const klavyeDegistir = async (izId: string) => {
    if (!klavyeMotoru) return;
    if (klavyeIzi === izId) {
      setKlavyeIzi(null);
      return void klavyeKapat(klavyeMotoru);
    }
    setKlavyeIzi(izId);
    const r = await klavyeAc(klavyeMotoru, u.depo, izId);
    if ('hata' in r) {
      setKlavyeIzi(null);
      toast.error(r.hata);
    } else setKlavyeCihazi(r.cihaz);
  };
  const [klavyeCihazi, setKlavyeCihazi] = useState('');
  const [midiCihazlari, setMidiCihazlari] = useState<string[]>([]);
  klavyeMotoruRef.current = klavyeMotoru;
  useEffect(() => {
    if (klavyeIzi && !proje.izler.some((i) => i.id === klavyeIzi && calgiIziMi(i))) {
      setKlavyeIzi(null);
      if (klavyeMotoru) void klavyeKapat(klavyeMotoru);
    }
  }, [proje, klavyeIzi, klavyeMotoru]);

  const calgiSecildi = (k: EklentiKunyesi) => {
    const hedef = calgiSecici?.izId;
    setCalgiSecici(null);
    const r = calgiSec(projeRef.current, k, { izId: hedef, yeniIzId: yeniId('iz') });
    duzenle(() => r.proje);
    setSeciliIz(r.izId);
    if (klavyeIzi !== r.izId) void klavyeDegistir(r.izId);
  };
  const calgiPenceresi = (izId: string) => {
    const iz = projeRef.current.izler.find((i) => i.id === izId);
    if (!iz) return;
    const o = eklentiler.ornekler;
    const engel = calgiPenceresiEngeli(iz, (id) => !!o?.acikMi(id), (uid) => !!eklentiler.kurulu?.some((k) => k.uid === uid));
    if (engel === 'secici') return setCalgiSecici({ izId });
    if (engel) return void toast.warning(engel);
    eklentiler.pencereAc(iz.calgi!.id).catch((e) => {
      console.warn('>>> [daw] calgi arayuzu acilamadi:', e);
      toast.error('Çalgının penceresi açılamadı.');
    });
  };

  const isle = async (izId: string) => {
    setIslemeSorusu(null);
    const ornekler = eklentiler.ornekler;
    if (islenen || kaydediyorRef.current) return;
    const engel = islemeEngeli(!!ornekler, projeRef.current, izId);
    if (engel || !ornekler) return void toast.error(engel);
    setIslenen(izId);
    let kaynakId = '';
    const r = await kanaliIsleVePaylas(projeRef.current, izId, {
      durdur: () => {
        if (!motor.calisiyor()) return;
        motor.durdur();
        setCalisiyor(false);
      },
      karistir: tampondanKaristir(motor),
      kanaliIsle: (idler, wav) => ornekler.kanaliIsle(idler, wav),
      hiz: motor.ornekHizi(),
      yeniKaynakId: () => (kaynakId = yeniId('ses')),
      sesYukle: async (id, wav) => {
        const ok = await motor.sesYukle(id, wav);
        if (ok) motor.zirveAl(id);
        return ok;
      },
      ...(ortak && yazar
        ? {
            paylas: async (ad: string, wav: Uint8Array) => {
              const x = await ortak.sesYayinla(kaynakId, wav, ad, motor.sesSuresi(kaynakId));
              if (!x.ok) throw new Error(x.mesaj);
            },
          }
        : {}),
    });
    setIslenen(null);
    if (r.proje) {
      const yeni = r.proje;
      duzenle(() => yeni);
    }
    bildirimGoster(r.bildirim, r.sureMs);
  };

  const sabitle = (kanalaDa: boolean) => {
    if (!kanalaDa) return kaydet();
    void projeyiSabitle(projeRef.current, {
      hamVeri: motor.hamVeri,
      bildir: (b) => bildirimGoster(b),
      sabitle: onProjeSabitle ? (adres, ad) => onProjeSabitle(ad, adres) : undefined,
      yukle: async (dosya, ad) => (await uploadFile(new File([dosya], ad, { type: dosya.type }))).url,
    });
  };

  const calistir = (id: string, arg?: string) => {
    const p = projeRef.current;
    const iz = seciliIz;
    switch (id) {
      case 'gorunum.mikser':
        return mikseriDegistir();
      case 'calma.baslat':
        return void cal();
      case 'calma.basaSar':
        return basaSar();
      case 'dosya.ekle':
        return sesInput.current?.click();
      case 'proje.indir':
        return kaydet();
      case 'proje.ac':
        return projeInput.current?.click();
      case 'ses.disaAktar':
        return disaAktar();
      case 'iz.izle':
        return iz && izlemeDugmesi(iz)?.onDegis();
      case 'iz.hazirla':
        return iz && !kaydediyorRef.current && hazirla(iz);
      case 'kayit.degistir':
        return void kayitDegistir();
      case 'dongu.degistir': {
        if (donguGecerliMi(dongu)) return setDonguAcik((a) => !a);
        const olcu = (60 / p.bpm) * p.vurusSayisi;
        setDongu({ bas: konumRef.current, son: konumRef.current + 4 * olcu });
        return setDonguAcik(true);
      }
      case 'dongu.klipten': {
        const secim = p.klipler.filter((k) => seciliKlipler.includes(k.id));
        if (!secim.length) return;
        const d = { bas: Math.min(...secim.map((k) => k.baslangic)), son: Math.max(...secim.map(klipSonu)) };
        setDongu(d);
        setDonguAcik(true);
        return seek(d.bas);
      }
      case 'dongu.temizle':
        setDongu(null);
        return setDonguAcik(false);
      case 'kayit.telafi.olculen':
        return bildirimGoster(olculenTelafi(u.depo, null));
      case 'kayit.telafi.artir':
      case 'kayit.telafi.azalt':
      case 'kayit.telafi.sifirla': {
        const b = telafiKomutu(u.depo, id.slice('kayit.telafi.'.length) as 'artir' | 'azalt' | 'sifirla');
        setTelafiMs(telafiOku(u.depo));
        return bildirimGoster(b);
      }
      case 'gorunum.metronom':
        return setMetronom((m) => !m);
      case 'iz.ekle': {
        const yeni = yeniId('iz');
        duzenle((q) => izEkle(q, { id: yeni, ad: `Kanal ${q.izler.length + 1}`, renk: siradakiIzRengi(q) }));
        return setSeciliIz(yeni);
      }
      case 'iz.yukari':
      case 'iz.asagi':
        return iz && duzenle((q) => izTasi(q, iz, id === 'iz.yukari' ? -1 : 1));
      case 'iz.ayarlar':
        return iz && setMenu({ tur: 'iz', izId: iz, ...menuKonumu(130, 90) });
      case 'iz.sil':
        return iz && duzenle((q) => izSil(q, iz));
      case 'iz.calgi':
        return setCalgiSecici({});
      case 'iz.isle':
        return iz && setIslemeSorusu(iz);
      case 'klip.bol': {
        const t = konumRef.current;
        return duzenle((q) => seciliKlipler.reduce((r, kid) => klipBol(r, kid, t, yeniId('klip')), q));
      }
      case 'klip.sil':
        return duzenle((q) => klipleriSil(q, seciliKlipler));
      case 'klip.cogalt':
        return duzenle((q) => seciliKlipler.reduce((r, kid) => klipCogalt(r, kid, yeniId('klip')), q));
      case 'duzen.kopyala':
        return klipKopyala(false);
      case 'duzen.kes':
        return klipKopyala(true);
      case 'duzen.yapistir': {
        if (!pano) return;
        const r = yapistir(p, pano, konumRef.current, iz ?? undefined, () => yeniId('klip'));
        duzenle(() => r.proje);
        return setSeciliKlipler(r.idler);
      }
      case 'klip.ayarlar': {
        const ilk = seciliKlipler[0];
        return ilk && setMenu({ tur: 'klip', klipIdler: seciliKlipler, ...menuKonumu(140, 120) });
      }
      case 'duzen.geri':
        return gecmisAdimi(geriAl);
      case 'duzen.ileri':
        return gecmisAdimi(ileriAl);
      case 'gorunum.yakinlas':
        return zoomla(ZOOM_ADIMI, taban);
      case 'gorunum.uzaklas':
        return zoomla(1 / ZOOM_ADIMI, taban);
      case 'gorunum.sigdir':
        return setZoom(sinirla(sigdirmaZoomu(son, genislik), taban, EN_BUYUK_ZOOM));
      case 'gorunum.izgara':
        return setIzgara((g) => (g === 0 ? VARSAYILAN_IZGARA : 0));
      default:
        if (id.startsWith('gorunum.izgara.') && arg) return setIzgara(Number(arg));
        if (!iz || kaydediyorRef.current) return;
        if (id.startsWith('kayit.yon.')) return secim.sec(iz, { ...girisi(iz), yon: id.slice('kayit.yon.'.length) as IzGirisi['yon'] });
        if (id.startsWith('kayit.kaynak.')) {
          const g = girisler.find((x) => x.id === id.slice('kayit.kaynak.'.length));
          if (g) secim.sec(iz, girisSec(g, girisi(iz).yon));
        }
    }
  };
  const hazirla = (izId: string) => setHazirlanan((h) => (h.includes(izId) ? h.filter((x) => x !== izId) : [...h, izId]));
  const kapat = async () => {
    if (kayitSuruyor()) await kayitlariBitir();
    onKapat?.();
  };
  const gecmisAdimi = (f: typeof geriAl) => {
    const r = f(gecmisRef.current, projeRef.current);
    if (!r) return;
    setGecmis(r.gecmis);
    setProje(r.proje);
  };
  const mikseriDegistir = () =>
    setMikserAcik((a) => {
      u.depo.yaz(MIKSER_AYARI, a ? '0' : '1');
      return !a;
    });

  const komutlar = komutTablosu({
    klipSecili: seciliKlipler.length > 0,
    izSecili: !!seciliIz,
    caliyor: calisiyor,
    geriAlinabilir: gecmis.geri.length > 0,
    ileriAlinabilir: gecmis.ileri.length > 0,
    panoDolu: !!pano,
    mikserAcik,
    metronomAcik: metronom,
    donguAcik,
    donguVar: !!dongu,
    izgaraAcik: izgara > 0,
    kayitta: kaydediyor || notaKaydediyor,
    kayitYapilabilir: kaynakVar || !!klavyeIzi,
    masaustu,
    izlenebilir: !!seciliIz && !!izlemeDugmesi(seciliIz)?.izlenebilir,
    monoGiris: !seciliIz || !!girisler.find((g) => g.id === girisi(seciliIz).kaynakId)?.mono,
    girisler: seciliIz && hazirlanan.includes(seciliIz) ? girisler : [],
    telafiMs,
    iceAktarIzni: hak('iceAktar'),
    indirIzni: hak('indir'),
    disaAktarIzni: hak('disaAktar'),
    islemeEngeli: seciliIz ? (islemeEngeli(masaustu, proje, seciliIz) ?? (islenen ? 'Şu anda işlenemiyor' : '')) : '',
    calistir,
  });
  const komutlarRef = useRef(komutlar);
  komutlarRef.current = komutlar;
  const klipSeciliRef = useRef(false);
  klipSeciliRef.current = seciliKlipler.length > 0;
  const paletRef = useRef(false);
  paletRef.current = paletAcik;
  // the note editor and the dialogs keep the keys to themselves
  const diyalogRef = useRef(false);
  diyalogRef.current = !!notaKlibi || !!calgiSecici || !!islemeSorusu;
  const notaDuzenleyiciKapat = useCallback(() => setNotaKlibi(null), []);

  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (diyalogRef.current) return;
      const id = tusKomutu(e, paletRef.current, klipSeciliRef.current);
      if (!id) return;
      e.preventDefault();
      if (id === 'palet') return setPaletAcik(true);
      const k = komutlarRef.current.find((x) => x.id === id);
      if (k?.uygunMu) k.calistir();
      else if (k?.sebep) toast.message(k.sebep);
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, []);


  const seciliVar = seciliKlipler.length > 0;
  const gonderilmemis = aktif && gorebilir && ortak?.hazir ? new Set(proje.klipler.filter((k) => !k.notalar && !k.kaynakId.startsWith('midi:') && !ortak.sesler[k.kaynakId]).map((k) => k.kaynakId)).size : 0;
  const sesNotu = aktif && gorebilir ? ortakSesNotu(gonderilmemis, sesHatalari) : [];

  if (aktif && !gorebilir)
    return (
      <div className="flex h-full flex-col items-center justify-center gap-3 bg-[#0f1115] p-8 text-center">
        <h2 className="text-lg font-semibold">Bu oturum izlemeye kapalı</h2>
        <p className="max-w-md text-sm text-muted-foreground">
          Sunucuda açık bir DAW oturumu var ama yetkili dışarıdan izlenmesini kapatmış. Seni oturuma eklerse ya da izlemeyi açarsa proje burada görünür.
        </p>
        {onKapat && (
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={onKapat}>
            Ses kanalına dön
          </button>
        )}
      </div>
    );
  const gorunum = { sol: kaydirma, sag: kaydirma + genislik };
  const notaKlip = notaKlibi ? proje.klipler.find((k) => k.id === notaKlibi && k.notalar) : undefined;
  const zincirIz = zincirIzi ? proje.izler.find((i) => i.id === zincirIzi) : undefined;
  const islemeSorusuMetni = islemeSorusu ? islemeMetni(proje, islemeSorusu, { yazar: !!ortak && yazar, hiz: motor.ornekHizi(), calisiyor }) : null;

  return (
    <div className="flex h-full min-h-0 flex-col bg-[#0f1115] text-foreground" aria-label="Mini DAW" data-topluluk={toplulukId}>
      <TasimaCubugu
        {...{ proje, konum, calisiyor, salt, kaynakVar, klavyeIzi, kaydediyor, notaKaydediyor, gecen, donguAcik, metronom, dawSessiz }}
        {...{ aktif, gorebilir, yonetici, oturum, ortak, toplulukId, hak, basaSar, cal, kayitDegistir, calistir, setMetronom, setDawSessiz, setPaletAcik, sabitle }}
        tempo={(v) => duzenle((p) => (p.bpm === v ? p : { ...p, bpm: v }))}
      />
      <DuzenCubugu {...{ salt, masaustu, seciliVar, gecmis, izgara, mikserAcik, hak, calistir, sesInput, projeInput, kaydet, disaAktar, zoomla, setIzgara, mikseriDegistir, onKapat, kapat }} />

      {salt && (
        <div className="border-b border-amber-400/20 bg-amber-400/10 px-4 py-2 text-xs text-amber-200">
          İzliyorsun. Değişiklik yapamazsın; yetkili seni oturuma eklerse düzenleyebilirsin.
        </div>
      )}
      {sesNotu.length > 0 && (
        <div className="flex items-center gap-3 border-b border-white/10 bg-white/[0.03] px-4 py-2 text-xs text-muted-foreground">
          <span className="flex-1">{sesNotu.join(' ')}</span>
          {sesHatalari.length > 0 && (
            <button type="button" className={kucukDugme} onClick={yenidenDene}>
              Yeniden dene
            </button>
          )}
        </div>
      )}

      {taslak.bulunan && (
        <div className="flex items-center gap-3 border-b border-sky-400/20 bg-sky-400/10 px-4 py-2 text-xs text-sky-100">
          <span className="flex-1">{taslakMetni(taslak.bulunan)}</span>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={taslak.aciliyor} onClick={() => void taslak.devamEt()}>
            {taslak.aciliyor ? 'Açılıyor…' : 'Kaldığım yerden devam et'}
          </button>
          <button type="button" className={kucukDugme} disabled={taslak.aciliyor} onClick={() => void taslak.at()}>
            At
          </button>
        </div>
      )}

      {sesIzleri.length > 0 && (
        <KayitSeritleri
          className="border-b border-white/10 bg-red-500/[0.04] px-4 py-2"
          proje={proje}
          izler={sesIzleri}
          kayit={{ durumlar, kaydediyor, kaydedici }}
          secim={secim}
          izle={izlemeDugmesi}
        />
      )}

      {/* Tracks and timeline */}
      <div ref={kap} className="relative min-h-0 flex-1 overflow-auto" onScroll={(e) => setKaydirma(e.currentTarget.scrollLeft)}>
        <div className="grid" style={{ gridTemplateColumns: `${IZ_BASLIGI}px max-content` }}>
          <div className="sticky left-0 top-0 z-30 flex items-end border-b border-r border-white/10 bg-[#14161b] px-3 pb-1.5 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground" style={{ height: CETVEL }}>
            Kanallar
          </div>
          <div ref={cetvelRef} className="sticky top-0 z-20">
            <Cetvel proje={proje} zoom={zoom} uzunluk={uzunluk} izgara={izgara} dongu={dongu} donguAcik={donguAcik} onCetvelBas={onCetvelBas} />
          </div>
          <div className="sticky left-0 z-10 border-r border-white/10 bg-[#13151a]">
            {proje.izler.map((iz, i) => (
              <IzBasligi
                key={iz.id}
                iz={iz}
                sira={i + 1}
                secili={seciliIz === iz.id}
                hazir={hazirlanan.includes(iz.id)}
                kayit={kaynakVar && iz.tur !== 'calgi' ? { kilitli: kaydediyor, onDegis: () => hazirla(iz.id) } : undefined}
                salt={salt}
                onSec={() => setSeciliIz(iz.id)}
                onDuzenle={(alanlar) => duzenle((p) => izGuncelle(p, iz.id, alanlar))}
                onCanli={(alanlar) => canliDuzenle((p) => izGuncelle(p, iz.id, alanlar))}
                onCanliBitti={jestiBitir}
                onMenu={(e) => setMenu({ tur: 'iz', izId: iz.id, x: e.clientX, y: e.clientY })}
                izle={calgiIziMi(iz) ? undefined : izlemeDugmesi(iz.id)}
                giris={
                  masaustu && !calgiIziMi(iz) && kaynakVar ? (
                    <GirisSecici
                      kompakt
                      giris={girisi(iz.id)}
                      liste={girisler}
                      kilit={kaydediyor ? 'Kayıt sürerken giriş değişmiyor' : undefined}
                      onSec={(g) => secim.sec(iz.id, g)}
                    />
                  ) : undefined
                }
                calgi={
                  calgiIziMi(iz)
                    ? {
                        klavyeBasligi: !masaustu
                          ? 'Çalgılar yalnızca masaüstü uygulamasında çalar'
                          : klavyeIzi === iz.id
                            ? `Klavye bu çalgıda${klavyeCihazi ? ` (${klavyeCihazi})` : ''}. Kayıt düğmesi notaları buraya kaydeder.`
                            : 'Klavye: MIDI klavyeyle bu çalgıyı çal ve kaydet',
                        klavyeAcik: klavyeIzi === iz.id,
                        onKlavye: () => void klavyeDegistir(iz.id),
                        onCalgi: () => calgiPenceresi(iz.id),
                      }
                    : undefined
                }
              />
            ))}
            {toplulukId && kullaniciId && <OturumPaneli durum={oturumDurumu} uid={uid} />}
          </div>
          <div ref={seritlerRef}>
            <Seritler
              proje={proje}
              zoom={zoom}
              uzunluk={uzunluk}
              izgara={izgara}
              konum={konum}
              dongu={dongu}
              donguAcik={donguAcik}
              seciliKlipler={seciliKlipler}
              seciliIz={seciliIz}
              salt={salt}
              zirve={(id) => motor.zirveAl(id)}
              gorunum={gorunum}
              ekler={
                <KayitBolgeleri
                  proje={proje}
                  zoom={zoom}
                  konum={konum}
                  kendi={kaydediyor ? kayit.current.izler.map((izId) => ({ izId, bas: kayit.current.izBasi.get(izId) ?? kayit.current.bas, gecmis: durumlar.get(izId)?.gecmis ?? [] })) : []}
                  uzak={ortak?.kayitlar ?? []}
                  sunucuAni={ortak ? ortak.sunucuAni() : Date.now()}
                  imlecler={ortak && ortak.imlecModu === 'ayri' ? ortak.digerImlecler() : []}
                />
              }
              onCetvelBas={onCetvelBas}
              onSeritBas={onSeritBas}
              onSeritCiftTik={onSeritCiftTik}
              onKlipBas={onKlipBas}
              onKlipCiftTik={(k) => k.notalar && setNotaKlibi(k.id)}
              onIzMenusu={(e, izId) => {
                setSeciliIz(izId);
                setMenu({ tur: 'iz', izId, x: e.clientX, y: e.clientY });
              }}
              onKlipMenusu={(e, k) => {
                const secim = seciliKlipler.includes(k.id) ? seciliKlipler : [k.id];
                setSeciliKlipler(secim);
                setMenu({ tur: 'klip', klipIdler: secim, x: e.clientX, y: e.clientY });
              }}
            />
          </div>
        </div>
      </div>

      <ParcaMikseri
        acik={mikserAcik}
        proje={proje}
        anaSeviye={anaSeviye}
        salt={salt}
        motor={motor}
        onDegistir={mikseriDegistir}
        onCanli={(izId, alanlar) => canliDuzenle((p) => izGuncelle(p, izId, alanlar))}
        onCanliBitti={jestiBitir}
        onDuzenle={(izId, alanlar) => duzenle((p) => izGuncelle(p, izId, alanlar))}
        onAnaSeviye={setAnaSeviye}
        zincirIzi={zincirIzi}
        isleniyor={islenen}
        onFx={(izId) => setZincirIzi((z) => (z === izId ? null : izId))}
        zincirPaneli={
          zincirIz && (
            <ZincirPaneli
              iz={zincirIz}
              kurulu={eklentiler.kurulu}
              hata={eklentiler.hatalar.get(zincirIz.id)}
              salt={salt}
              isleniyor={islenen === zincirIz.id}
              islemeEngeli={islenen && islenen !== zincirIz.id ? 'Başka bir kanal işleniyor; bitmesini bekle' : islemeEngeli(masaustu, proje, zincirIz.id)}
              onIsle={() => setIslemeSorusu(zincirIz.id)}
              onKapat={() => setZincirIzi(null)}
              onAc={(e) => void eklentiler.pencereAc(e.id)}
              onAtla={(e) => zincirDuzenle((p, izId) => eklentiAtla(p, izId, e.id, !e.atlandi))}
              onTasi={(e, yon) => zincirDuzenle((p, izId) => eklentiTasi(p, izId, e.id, yon))}
              onCikar={(e) => {
                zincirDuzenle((p, izId) => eklentiSil(p, izId, e.id));
                void eklentiler.ornekler?.kapat(e.id);
              }}
              onEkle={(k) => zincirDuzenle((p, izId) => eklentiEkle(p, izId, { id: eklentiIdsi(), uid: k.uid, ad: k.ad, yol: k.yol }))}
            />
          )
        }
      />

      {menu?.tur === 'iz' && (
        <IzMenusu
          menu={menu}
          proje={proje}
          salt={salt}
          mono={motor.izMono(proje, menu.izId)}
          calgi={{
            onPencere: () => {
              setMenu(null);
              calgiPenceresi(menu.izId);
            },
            onDegistir: () => {
              setMenu(null);
              setCalgiSecici({ izId: menu.izId });
            },
            cihaz: u.depo.oku(MIDI_CIHAZ_ANAHTARI) ?? '',
            cihazlar: midiCihazlari,
            onTazele: () => void klavyeMotoru?.midiCihazlari().then(setMidiCihazlari, () => setMidiCihazlari([])),
            onCihaz: (c) => {
              u.depo.yaz(MIDI_CIHAZ_ANAHTARI, c);
              setMidiCihazlari((l) => [...l]);
            },
          }}
          onKapat={() => setMenu(null)}
          onCanli={(alanlar) => canliDuzenle((p) => izGuncelle(p, menu.izId, alanlar))}
          onCanliBitti={jestiBitir}
          onDuzenle={(f) => duzenle(f)}
        />
      )}
      {menu?.tur === 'klip' && (
        <KlipMenusu menu={menu} proje={proje} onKapat={() => setMenu(null)} onCanli={canliDuzenle} onCanliBitti={jestiBitir} onDuzenle={duzenle} onKopyala={() => klipKopyala(false)} />
      )}

      <input
        ref={sesInput}
        type="file"
        accept="audio/*"
        multiple
        hidden
        aria-label="Ses dosyası seç"
        onChange={(e) => {
          const d = [...(e.target.files ?? [])];
          e.target.value = '';
          if (d.length) void sesleriEkle(d);
        }}
      />
      <input
        ref={projeInput}
        type="file"
        accept={DOSYA_UZANTISI}
        hidden
        aria-label="Proje dosyası seç"
        onChange={(e) => {
          const d = e.target.files?.[0];
          e.target.value = '';
          if (d) void projeAc(d);
        }}
      />
      {notaKlip && (
        <NotaDuzenleyici
          klip={notaKlip}
          renk={proje.izler.find((i) => i.id === notaKlip.izId)?.renk ?? IZ_RENKLERI[0]}
          bpm={proje.bpm}
          vurusSayisi={proje.vurusSayisi}
          salt={salt}
          onDegistir={(n) => notalariYaz(notaKlip.id, n)}
          onKapat={notaDuzenleyiciKapat}
        />
      )}
      {calgiSecici && <CalgiSecici kurulu={eklentiler.kurulu} onSec={calgiSecildi} onKapat={() => setCalgiSecici(null)} />}
      {islemeSorusuMetni && islemeSorusu && <IslemeDiyalogu metin={islemeSorusuMetni} onIsle={() => void isle(islemeSorusu)} onVazgec={() => setIslemeSorusu(null)} />}
      <KomutPaleti acik={paletAcik} komutlar={komutlar} kapat={() => setPaletAcik(false)} />
      <DisaAktarDiyalogu acik={aktarma} proje={proje} dongu={etkinDongu} ortam={{ karistir: tampondanKaristir(motor) }} onKapat={() => setAktarma(false)} />
    </div>
  );
}

// The development routes stand in for an embedding screen: the microphone is the own stream.
function useMikrofon(): MediaStream | null {
  const [akis, setAkis] = useState<MediaStream | null>(null);
  useEffect(() => {
    let iptal = false;
    let acilan: MediaStream | null = null;
    navigator.mediaDevices
      ?.getUserMedia({ audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false } })
      .then((a) => {
        if (iptal) return a.getTracks().forEach((t) => t.stop());
        acilan = a;
        setAkis(a);
      })
      .catch((e) => console.warn('>>> [daw kayit] mikrofon acilamadi:', e));
    return () => {
      iptal = true;
      acilan?.getTracks().forEach((t) => t.stop());
    };
  }, []);
  return akis;
}

// As an embedding screen would: the stored audio path and, on the companion path, its strips.
export function DawDenemesi() {
  const u = useUygulama();
  const yol = useKayitliYol(u);
  return <MiniDaw yerelSes={useMikrofon()} sesYolu={yol} connectSeritleri={useSeritler(u, yol === 'connect')} />;
}

// The editor in the signed-in user's own seeded community (`?topluluk=` picks another), as the
// development route opens it.
export function OrtakDawDenemesi() {
  const u = useUygulama();
  const k = u.arka.auth.currentUser;
  const uid = k?.uid ?? '';
  const topluluk = new URLSearchParams(window.location.search).get('topluluk') || `tohum-${uid}-caz`;
  const yerelSes = useMikrofon();
  return <MiniDaw toplulukId={topluluk} kullaniciId={uid} kullaniciAdi={k?.displayName || k?.email?.split('@')[0] || 'Müzisyen'} yerelSes={yerelSes} />;
}
