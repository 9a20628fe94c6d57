// The mini DAW's state and behaviour: edits and history, the engine, plug-ins and the draft,
// publishing, recording, the view, files and the commands; `MiniDaw` draws it.
import { useCallback, useEffect, useMemo, useRef, useState, type PointerEvent as RPointerEvent } from 'react';
import { toast } from 'sonner';
import { hostKind } from '../platform/ortam';
import { useUygulama } from '../uygulama';
import { CalmaMotoru } from './calmaMotoru';
import { bildirimGoster } from './DawOrnekEkrani';
import { disaAktarmaEngeli, tampondanKaristir } from './disaAktar';
import {
  BOS_GECMIS,
  donguAraligi,
  EN_BUYUK_ZOOM,
  gecmiseEkle,
  geriAl,
  ileriAl,
  ilkProje,
  MIKSER_AYARI,
  sigdirmaZoomu,
  surukle,
  ZOOM_ADIMI,
  type Gecmis,
  type KlipHareketi,
  type KlipSuruklemesi,
} from './duzenleyici';
import { sinirla, yeniId, type Proje, type ProjeKlibi } from './model';
import { izgarayaOturt, VARSAYILAN_IZGARA } from './izgara';
import { klipEkle, klipleriSil, kopyala, projeSonu, type Pano } from './klipler';
import { komutTablosu } from './komutTablosu';
import { tusKomutu } from './komutArama';
import { useDawYayini, useImlecler } from './yayinKancasi';
import { useDawKaydi } from './kayitDenetimi';
import { isaretciyiTakipEt } from './isaretci';
import { donguGecerliMi, type Dongu } from './planlayici';
import { editorKaydetmeOrtami, projeyiAc, projeyiKaydet } from './projeIslemleri';
import { olculenTelafi, telafiKomutu, telafiOku } from './kayitYerlesimi';
import { type Menu } from './Menuler';
import { useDawOturumu, useOrtakProje } from './oturumKancalari';
import { gorebilirMi, izniVarMi, yazabilirMi, yoneticiMi, type OturumIzni } from './oturum';
import { ortakSesNotu } from './ortakKurallar';
import { girisSec, type IzGirisi } from './kayitGirisleri';
import { useEklentiler } from './eklentiKancasi';
import { useTaslak } from './taslakKancasi';
import { islemeMetni } from './panelMetinleri';
import { islemeEngeli, kanaliIsleVePaylas } from './kanalIsleme';
import { calgiPenceresiEngeli, calgiSec } from './calgilar';
import { projeyiSabitle } from './projeIslemleri';
import type { EklentiKunyesi } from './eklentiListesi';
import { klipGuncelle } from './klipler';
import { bosNotaKlibi } from './notalar';
import { uploadFile } from '../ortak/uzak/dosya';

import type { MiniDawProps } from './MiniDaw';
import { useDawGorunumu } from './gorunumKancasi';
import { duzenKomutu, type KomutSonucu } from './duzenKomutlari';
import { useKlavye } from './klavyeKancasi';
import { sesDosyalariniEkle } from './sesDosyalari';

const CALMA_BASLATILAMADI = 'Çalma başlatılamadı. Ses aygıtı başka bir uygulamada olabilir.';

// The editor's state and behaviour; the view components read it whole.
export function useMiniDawDurumu(props: MiniDawProps) {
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
  const jestOncesi = useRef<Proje | null>(null);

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

  const { zoom, setZoom, genislik, kaydirma, setKaydirma, kap, cetvelRef, seritlerRef, son, uzunluk, taban, zamanAl, izAl } = useDawGorunumu(proje, projeRef);
  const oturt = (t: number) => izgarayaOturt(t, projeRef.current, izgara);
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
    const r = await sesDosyalariniEkle(dosyalar, { proje: projeRef.current, seciliIz, konum: konumRef.current, motor, ortak: yazar ? ortak : null });
    if (!r.n) return;
    duzenle(() => r.proje);
    toast.success(`${r.n} ses eklendi.`);
  };

  const projeAc = async (dosya: File) => {
    const p = await projeyiAc(new Uint8Array(await dosya.arrayBuffer()), motor, (b) => bildirimGoster(b));
    if (!p) return;
    duzenle(() => p);
    setSeciliKlipler([]);
    seek(0);
  };
  const kaydetmeOrtami = () =>
    editorKaydetmeOrtami({ hamVeri: motor.hamVeri, bildir: (b) => bildirimGoster(b), eklentiler: eklentiler.ornekler, kullaniciId, toplulukId, oturum });
  const kaydet = () => void projeyiKaydet(projeRef.current, kaydetmeOrtami());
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

  const { klavyeMotoru, klavyeDegistir, klavyeCihazi, midiCihazlari, setMidiCihazlari } = useKlavye({ kabukIstemcisi, motor, depo: u.depo, proje, klavyeIzi, setKlavyeIzi, klavyeMotoruRef });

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
      ...kaydetmeOrtami(),
      sabitle: onProjeSabitle ? (adres, ad) => onProjeSabitle(ad, adres) : undefined,
      yukle: async (dosya, ad) => (await uploadFile(new File([dosya], ad, { type: dosya.type }))).url,
    });
  };

  const komutuUygula = ({ degisim: d, konumaGit }: KomutSonucu) => {
    if (d.proje) {
      const yeni = d.proje;
      duzenle(() => yeni);
    }
    if (d.seciliKlipler) setSeciliKlipler(d.seciliKlipler);
    if (d.seciliIz !== undefined) setSeciliIz(d.seciliIz);
    if (d.dongu !== undefined) setDongu(d.dongu);
    if (d.donguAcik !== undefined) setDonguAcik(d.donguAcik);
    if (d.izgara !== undefined) setIzgara(d.izgara);
    if (konumaGit !== undefined) seek(konumaGit);
  };
  const calistir = (id: string, arg?: string) => {
    const r = duzenKomutu({ proje: projeRef.current, seciliKlipler, seciliIz, konum: konumRef.current, dongu, donguAcik, pano, izgara }, id, arg, yeniId);
    if (r) return komutuUygula(r);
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
      case 'iz.ayarlar':
        return iz && setMenu({ tur: 'iz', izId: iz, ...menuKonumu(130, 90) });
      case 'iz.calgi':
        return setCalgiSecici({});
      case 'iz.isle':
        return iz && setIslemeSorusu(iz);
      case 'duzen.kopyala':
        return klipKopyala(false);
      case 'duzen.kes':
        return klipKopyala(true);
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
      default:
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

  const gorunum = { sol: kaydirma, sag: kaydirma + genislik };
  const notaKlip = notaKlibi ? proje.klipler.find((k) => k.id === notaKlibi && k.notalar) : undefined;
  const zincirIz = zincirIzi ? proje.izler.find((i) => i.id === zincirIzi) : undefined;
  const islemeSorusuMetni = islemeSorusu ? islemeMetni(proje, islemeSorusu, { yazar: !!ortak && yazar, hiz: motor.ornekHizi(), calisiyor }) : null;

  return {
    onKapat, toplulukId, kullaniciId, u, masaustu, motor, uid, oturumDurumu, oturum, aktif, gorebilir, yonetici, salt, hak, ortak, proje, gecmis,
    seciliKlipler, setSeciliKlipler, seciliIz, setSeciliIz, konum, calisiyor, zoom, izgara, setIzgara, metronom, setMetronom, dawSessiz, setDawSessiz,
    anaSeviye, setAnaSeviye, dongu, donguAcik, mikserAcik, paletAcik, setPaletAcik, aktarma, setAktarma, menu, setMenu, setKaydirma, hazirlanan,
    setNotaKlibi, zincirIzi, setZincirIzi, calgiSecici, setCalgiSecici, islemeSorusu, setIslemeSorusu, islenen, klavyeIzi, sesInput, projeInput, kap,
    cetvelRef, seritlerRef, duzenle, canliDuzenle, jestiBitir, etkinDongu, eklentiler, taslak, sesHatalari, yenidenDene, girisler, kaynakVar, secim,
    girisi, sesIzleri, kaydedici, durumlar, kaydediyor, gecen, kayit, izlemeDugmesi, notaKaydediyor, kayitDegistir, cal, basaSar, uzunluk, onCetvelBas,
    onSeritBas, onKlipBas, onSeritCiftTik, sesleriEkle, projeAc, kaydet, disaAktar, klipKopyala, zoomla, notalariYaz, zincirDuzenle, klavyeMotoru,
    klavyeDegistir, klavyeCihazi, midiCihazlari, setMidiCihazlari, calgiSecildi, calgiPenceresi, isle, sabitle, calistir, hazirla, kapat, mikseriDegistir,
    komutlar, notaDuzenleyiciKapat, seciliVar, sesNotu, gorunum, notaKlip, zincirIz, islemeSorusuMetni
  };
}

export type DawDurumu = ReturnType<typeof useMiniDawDurumu>;
