// The stage room: the voice channel as a walkable pixel venue. Every member is a character; the
// frame loop walks, seats and publishes the own one and eases the others, the renderer draws the
// venue, and every 150 ms each voice is placed where its speaker stands.
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../../uygulama';
import {
  arkaPlaniPisir, cizimParcalari, isikOku, kareCiz, mekanBul, sabitKatmanlar, sahnedeMi, yonVektoru, yuruyenleriBildir, zoomAdimi, zoomYaklas, type Dikdortgen, type Mekan, type Nokta,
} from '../../mekan';
import { hostKind } from '../../platform/ortam';
import { sahnedeYaz } from '../../ana/sahnedeMi';
import { IsikUyarisi } from '../../mekan/isik/IsikUyarisi';
import { balonAcik as balonAcikMi, konusabilir, oynayabilir, rolAdi, rolleri, yetkisiVar, useSahneEtkinligi, type SahneEtkinligi } from '../etkinlik';
import { oyAraclari } from '../panel/oyAraclari';
import { muzisyenGondermeAyarla, yakinlarAyarla } from '../../oda/konserGirdileri';
import { masaSahibi, rolRozeti } from '../../karaoke/konserKanali';
import type { SahneOdasiGirdisi } from '../../karaoke/sahneOdasiYuvasi';
import { gorunumCoz, gorunumKayitliMi, gorunumTohumdan, gorunumYazi, kayitliGorunum, type Gorunum } from '../../profil/karakter/gorunum';
import { hareketBul, type HareketAdi } from '../../profil/karakter/hareketler';
import { koltuklar } from '../../mekan';
import { konumaCevir, kayitYonu, type OyuncuDurumu, type Yon } from './kayit';
import { OyuncuSenkronu } from './oyuncuSenkronu';
import { tepkiOku, tepkiYaz, ucusEkle, yeniUcuslar, type Ucus } from './tepkiler';
import { adimAt, alanaYakin, biletAfisi, biletiGeriAlindi, bolumAdi, ekiptenMi, kalk, otur, yakinEtkilesim, type Etkilesim, type GirisBaglami, type YerelOyuncu } from './yurume';
import { cercevele, istenenZoom, kipOku, kipYaz, sahneCercevesi, sonrakiKip, yakinlikOku, yakinlikYaz, zoomBol, enAzZoom, type KameraKipi } from './kamera';
import { mekanListesi, mekanSakla, mekanSec, odaAnilari, saklananMekan } from './mekanSecimi';
import { ayakNoktasi, oyuncuParcasi, tiklanan, ustKatmaniCiz, type CizilenOyuncu, type Yerlestirme } from './sahneCizimi';
import { yonlendir } from './sesDongusu';
import { DokunmaKolu, Ipucu, KameraDugmeleri, SohbetCubugu, UstCubuk } from './SahneCubuklari';
import { KisiKarti } from './KisiKarti';
import { KarakterPenceresi } from './KarakterPenceresi';
import { UstDugmeler, type UstPanel } from './UstDugmeler';
import { PanelYuvasi, tuslariAlir, type AcikPanel } from './PanelYuvasi';
import { masaKaydi, useOdaMasalari } from './odaMasalari';

const SES_ARALIGI_MS = 150;
const KONUSMA_ESIGI = 8;
const UID = /^[A-Za-z0-9_-]{1,128}$/;

interface UzakOyuncu {
  id: string;
  hx: number;
  hy: number;
  x: number;
  y: number;
  yon: Yon;
  moving: boolean;
  faz: number;
  gorunum: Gorunum;
  eylem?: string;
  accountId: string | null;
  emote?: string;
  prova?: string;
  miks?: string;
  isik?: string;
  telsiz?: boolean;
  oyun?: string;
}

const dokunmatikMi = () =>
  typeof navigator !== 'undefined' && (/Android|iPhone|iPad|iPod|Mobile|Tablet/i.test(navigator.userAgent) || (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1));

export function SahneOdasi(p: SahneOdasiGirdisi) {
  const u = useUygulama();
  const canli = useSahneEtkinligi(p.toplulukId, p.kanalId, p.accountId);
  const e = canli.etkinlik;
  const aktif = !!e?.aktif;
  const modMu = p.moderator || canli.modMu;
  const me = p.accountId ?? p.localId;
  const benRoller = rolleri(e, me);
  const ekip = ekiptenMi(benRoller);
  const liste = mekanListesi(p.konserKanali);

  const [secim, setSecim] = useState(() =>
    mekanSec({ liste, etkinlikMekani: null, onbellek: odaAnilari.get(p.roomId)?.mekan ?? null, konserKanali: p.konserKanali, saklanan: saklananMekan(), kisi: p.peers.length + 1 }),
  );
  useEffect(() => {
    setSecim(mekanSec({ liste: mekanListesi(p.konserKanali), etkinlikMekani: null, onbellek: null, konserKanali: p.konserKanali, saklanan: saklananMekan(), kisi: p.peers.length + 1 }));
    // chosen again only when the channel kind changes
  }, [p.konserKanali]);
  const mekanId = e?.mekan && liste.some((m) => m.id === e.mekan) ? e.mekan : secim;
  const m: Mekan = mekanBul(mekanId) ?? liste[liste.length - 1];

  // the presence service of this room
  const senkron = useMemo(() => new OyuncuSenkronu(u.arka.db, p.roomId, p.localId, p.accountId), [u, p.roomId, p.localId, p.accountId]);
  useEffect(() => () => senkron.kapat(), [senkron]);
  useEffect(() => senkron.ayarla({ aktif: p.konserKanali && aktif, ekip }), [senkron, p.konserKanali, aktif, ekip]);
  const senkronDurumu = useSyncExternalStore(useCallback((f) => senkron.abone(f), [senkron]), () => senkron.durum);

  // what the loops read
  const [gorunum, setGorunum] = useState(() => kayitliGorunum(me));
  const [karakterAcik, setKarakterAcik] = useState<'ilk' | 'ayar' | null>(() => (gorunumKayitliMi() ? null : 'ilk'));
  const [acikPanel, setAcikPanel] = useState<AcikPanel | null>(null);
  const panelRef = useRef(acikPanel);
  panelRef.current = acikPanel;
  const ben = useRef<YerelOyuncu>({ x: m.dogus.x, y: m.dogus.y, yon: 'on', faz: 0, hareket: false, oturus: null });
  const uzaklar = useRef(new Map<string, UzakOyuncu>());
  const tepkiSayaclari = useRef(new Map<string, number>());
  const [ucuslar, setUcuslar] = useState<Ucus[]>([]);
  const ucusRef = useRef(ucuslar);
  ucusRef.current = ucuslar;
  const tuslar = useRef(new Set<string>());
  const kol = useRef<Nokta>({ x: 0, y: 0 });
  const [emote, setEmote] = useState<HareketAdi | null>(null);
  const emoteRef = useRef(emote);
  emoteRef.current = emote;
  const tepkiRef = useRef(0);
  const [tepki, setTepki] = useState<string | undefined>(undefined);
  const [kip, setKip] = useState<KameraKipi>(kipOku);
  const kipRef = useRef(kip);
  kipRef.current = kip;
  const zoomHedefi = useRef<number | null>(yakinlikOku());
  const gorunenZoom = useRef<number | null>(null);
  const etkilesim = useRef<Etkilesim | null>(null);
  const [ipucu, setIpucu] = useState<string | null>(null);
  const [bolum, setBolum] = useState('—');
  const [sahnede, setSahnede] = useState(false);
  const [secili, setSecili] = useState<{ id: string; ad: string; rol: string; uid: string | null } | null>(null);
  const [liste2, setListe2] = useState<{ id: string; ad: string; x: number; y: number; oturuyor: boolean; ben: boolean; balon?: string; ekran: Nokta }[]>([]);
  const kok = useRef<HTMLDivElement>(null);
  const sahneTuvali = useRef<HTMLCanvasElement>(null);
  const ustTuval = useRef<HTMLCanvasElement>(null);
  const yerlestirme = useRef<Yerlestirme>({ dx: 0, dy: 0, zoom: 1, W: 1, H: 1 });
  const cizilenler = useRef<CizilenOyuncu[]>([]);
  const resimRef = useRef<Dikdortgen | null>(null);

  const esAdi = useCallback((id: string) => p.peers.find((x) => x.id === id)?.userName || 'Misafir', [p.peers]);
  const esHesabi = useCallback((id: string) => {
    const es = p.peers.find((x) => x.id === id);
    return es?.accountId ?? es?.userId ?? null;
  }, [p.peers]);
  // bubbles and reactions: everybody's outside an event, else the crew's and, when the rules allow, the unmuted
  const balonAcik = useCallback((uid: string | null) => balonAcikMi(e, uid), [e]);
  const girdi = useRef({ p, e, benRoller, m, aktif, esAdi, esHesabi, tepki, balonAcik });
  girdi.current = { p, e, benRoller, m, aktif, esAdi, esHesabi, tepki, balonAcik };

  // entry: the venue in use sends the player to its spawn (or back to where they left this room)
  useEffect(() => {
    const ani = odaAnilari.get(p.roomId);
    const yer = ani && ani.mekan === m.id ? ani.konum : m.dogus;
    ben.current = { x: yer.x, y: yer.y, yon: ani && ani.mekan === m.id ? ani.bakis : 'on', faz: 0, hareket: false, oturus: null };
    if (!p.konserKanali) mekanSakla(m.id);
    return () => {
      const b = ben.current;
      const k = b.oturus ? b.oturus.once : b;
      odaAnilari.set(p.roomId, { mekan: m.id, konum: { x: k.x, y: k.y }, bakis: b.yon });
    };
  }, [m, p.roomId, p.konserKanali]);

  // remote records into eased players; reactions into flights
  useEffect(() => {
    const l = senkronDurumu.remotePlayers;
    const gorulen = new Set<string>();
    let yeni: Ucus[] | null = null;
    for (const k of l) {
      // a concert channel's players in another venue are not here
      if (k.mk && k.mk !== girdi.current.m.id) continue;
      gorulen.add(k.id);
      const hx = k.x / 32;
      const hy = k.y / 32;
      const var_ = uzaklar.current.get(k.id);
      const hesap = k.accountId && UID.test(k.accountId) ? k.accountId : girdi.current.esHesabi(k.id);
      const o: UzakOyuncu = {
        id: k.id, hx, hy, x: var_?.x ?? hx, y: var_?.y ?? hy, yon: kayitYonu(k), moving: k.moving, faz: var_?.faz ?? 0,
        gorunum: var_ && k.look === gorunumYazi(var_.gorunum) ? var_.gorunum : k.look ? gorunumCoz(k.look) : gorunumTohumdan(k.id),
        eylem: k.eylem, accountId: hesap, emote: k.emote, prova: k.prova, miks: k.miks, isik: k.isik, telsiz: k.telsiz, oyun: k.oyun,
      };
      uzaklar.current.set(k.id, o);
      const t = tepkiOku(k.tepki);
      if (t) {
        const n = yeniUcuslar(tepkiSayaclari.current.get(k.id), t.sayi);
        tepkiSayaclari.current.set(k.id, t.sayi);
        if (n && girdi.current.balonAcik(hesap)) yeni = ucusEkle(yeni ?? ucusRef.current, k.id, t.emoji, n, performance.now());
      }
    }
    for (const id of [...uzaklar.current.keys()])
      if (!gorulen.has(id)) {
        uzaklar.current.delete(id);
        girdi.current.p.clearPeerSpatial(id);
      }
    if (yeni) setUcuslar(yeni);
  }, [senkronDurumu]);

  const dolular = () => {
    const s = new Set<string>();
    for (const o of uzaklar.current.values()) if (o.eylem?.startsWith('otur:')) s.add(o.eylem.slice(5));
    return s;
  };

  const girisBaglami = (): GirisBaglami & { biletli: boolean } => {
    const g = girdi.current;
    const mevcut = [me, ...[...uzaklar.current.values()].map((o) => o.accountId)];
    const biletciVar = !!g.e?.aktif && mevcut.some((x) => !!x && g.e!.roller.biletci.includes(x));
    const biletli = !!g.e?.biletli;
    return { roller: g.benRoller, etkinlikVar: g.aktif, biletli, biletGerekli: biletli && biletciVar, biletVar: !!g.e?.biletler.includes(me) };
  };

  const durumYaz = (): OyuncuDurumu => {
    const b = ben.current;
    const g = girdi.current;
    return {
      x: konumaCevir(b.x), y: konumaCevir(b.y), yon: b.yon, moving: b.hareket, onStage: sahnedeMi(g.m, b), look: gorunumYazi(gorunum),
      eylem: b.oturus ? `otur:${b.oturus.koltuk.id}` : undefined, mk: g.p.konserKanali ? g.m.id : undefined, tepki: g.tepki,
      emote: emoteRef.current ?? undefined, icecek: '-', ...masaKaydi(masa.alanlar.current),
    };
  };

  const soyle = useCallback((metin: string) => senkron.sayLine(metin), [senkron]);
  const kisiler = useMemo(() => {
    const l = [{ uid: me, ad: p.localName }];
    for (const es of p.peers) {
      const uid = es.accountId ?? es.userId ?? null;
      if (uid && !l.some((k) => k.uid === uid)) l.push({ uid, ad: es.userName || 'Misafir' });
    }
    return l;
  }, [me, p.localName, p.peers]);
  const masa = useOdaMasalari({
    me, ad: p.localName, toplulukId: p.toplulukId, kanalId: p.kanalId, etkinlik: e, mekanId: m.id, panel: acikPanel, kisiler, esler: p.peers.map((x) => ({ id: x.id, accountId: x.accountId ?? x.userId ?? null })),
    uzaklar: () => [...uzaklar.current.values()].filter((o) => !o.prova).map((o) => ({ accountId: o.accountId, ad: girdi.current.esAdi(o.id), oyun: o.oyun })),
    yayinla: () => senkron.publish(durumYaz(), true), seviye: (id) => girdi.current.p.peerVolumes[id] ?? 0, soyle,
  });

  const etkiles = useCallback(() => {
    const b = ben.current;
    const g = girdi.current;
    if (b.oturus) {
      ben.current = kalk(b);
      return;
    }
    if (g.benRoller.includes('sesci') && alanaYakin(g.m, b, 'teknikMasa')) {
      setAcikPanel('mikser');
      return;
    }
    const i = etkilesim.current;
    if (!i) return;
    if (i.tur === 'otur') {
      ben.current = otur(b, i.koltuk);
      setEmote(null);
      return;
    }
    if (i.esya === 'isikKonsolu') {
      if (g.benRoller.includes('isikci')) setAcikPanel('isikEkrani');
      else toast('Işık masasını etkinliğin ışıkçısı kullanabilir.');
      return;
    }
    if (i.esya === 'efektMasasi' || i.esya === 'pedal') {
      setAcikPanel('efekt');
      return;
    }
    if (i.esya === 'arcade' || i.esya === 'bilardo' || i.esya === 'langirt') {
      if (!oynayabilir(g.e, me)) {
        toast('Mini oyunları etkinlik yöneticisi şimdilik kapattı.');
        return;
      }
      masa.oyunMasasi(i.masa);
      setAcikPanel(i.esya);
    }
    soyle(`* ${i.sonuc} *`);
  }, [me, soyle, masa.oyunMasasi]);

  const kameraDegistir = useCallback((k: KameraKipi) => {
    setKip(k);
    kipYaz(k);
  }, []);

  // keys
  useEffect(() => {
    const yaziyor = (t: EventTarget | null) => t instanceof HTMLElement && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.isContentEditable);
    const bas = (ev: KeyboardEvent) => {
      if (yaziyor(ev.target)) return;
      const k = ev.key.toLowerCase();
      if (tuslariAlir(panelRef.current)) {
        if (k === 'escape') setAcikPanel(null);
        return;
      }
      if (k === 'e' && !ev.repeat) etkiles();
      else if (k === 'c' && !ev.repeat) kameraDegistir(sonrakiKip(kipRef.current));
      else if (k === 'escape') {
        setSecili(null);
        setAcikPanel(null);
      }
      else tuslar.current.add(k);
    };
    const birak = (ev: KeyboardEvent) => tuslar.current.delete(ev.key.toLowerCase());
    const kayip = () => tuslar.current.clear();
    window.addEventListener('keydown', bas);
    window.addEventListener('keyup', birak);
    window.addEventListener('blur', kayip);
    return () => {
      window.removeEventListener('keydown', bas);
      window.removeEventListener('keyup', birak);
      window.removeEventListener('blur', kayip);
    };
  }, [etkiles, kameraDegistir]);

  // the frame loop
  useEffect(() => {
    const sc = sahneTuvali.current;
    const uc = ustTuval.current;
    const kk = kok.current;
    const ctx = sc?.getContext('2d');
    const uctx = uc?.getContext('2d');
    if (!sc || !uc || !kk || !ctx || !uctx) return;
    // the venue's still layers, built once the canvas can draw
    const sabit = sabitKatmanlar(m);
    const parcalar = cizimParcalari(m);
    const resim = { x: sabit.ox, y: sabit.oy, w: sabit.tuval.width, h: sabit.tuval.height };
    resimRef.current = resim;
    let onceki = performance.now();
    let kare = 0;
    let istek = 0;
    let sonSahnede = false;
    let sonBolum = '';
    let sonIpucu: string | null = null;
    let biletVardi = false;
    const dongu = () => {
      istek = requestAnimationFrame(dongu);
      const simdi = performance.now();
      const dt = Math.min(0.05, (simdi - onceki) / 1000);
      onceki = simdi;
      const g = girdi.current;
      // input: the joystick wins over the keys
      const t = tuslar.current;
      let v = kol.current.x || kol.current.y
        ? kol.current
        : yonVektoru(t.has('w') || t.has('arrowup'), t.has('s') || t.has('arrowdown'), t.has('a') || t.has('arrowleft'), t.has('d') || t.has('arrowright'));
      if ((v.x || v.y) && emoteRef.current) setEmote(null);
      const bag = girisBaglami();
      if (biletiGeriAlindi(g.m, ben.current, biletVardi, bag)) {
        ben.current = { ...ben.current, x: g.m.dogus.x, y: g.m.dogus.y, oturus: null, hareket: false };
        soyle('* biletim geri alındı, girişe çıktım *');
      }
      biletVardi = bag.biletVar && !ekiptenMi(bag.roller);
      if (tuslariAlir(panelRef.current)) v = { x: 0, y: 0 };
      ben.current = adimAt(g.m, ben.current, v, dt, bag);
      const b = ben.current;
      // zones
      const bAdi = bolumAdi(g.m, b);
      if (bAdi !== sonBolum) setBolum((sonBolum = bAdi));
      const sh = sahnedeMi(g.m, b);
      if (sh !== sonSahnede) {
        setSahnede((sonSahnede = sh));
        sahnedeYaz(sh);
      }
      // the interaction probe: every frame while moving, every sixth while still
      let metin: string | null = sonIpucu;
      if (b.oturus) metin = 'Kalk';
      else if (b.hareket || kare % 6 === 0) {
        etkilesim.current = yakinEtkilesim(g.m, b, dolular(), g.benRoller.includes('isikci'));
        const sesMasasi = g.benRoller.includes('sesci') && alanaYakin(g.m, b, 'teknikMasa');
        const barda = alanaYakin(g.m, b, 'barTezgahi') && (!g.aktif || !g.e?.roller.barmen.length || g.benRoller.includes('barmen'));
        metin = sesMasasi ? 'Mikseri Aç' : etkilesim.current?.etiket ?? (barda ? 'Bardan İçecek Al' : null);
      }
      if (metin !== sonIpucu) setIpucu((sonIpucu = metin));
      senkron.publish(durumYaz());
      // remote players ease towards their targets
      const k = 1 - Math.pow(0.0001, dt);
      for (const o of uzaklar.current.values()) {
        o.x += (o.hx - o.x) * k;
        o.y += (o.hy - o.y) * k;
        o.faz = o.moving ? o.faz + 8 * dt : 0;
      }
      // camera
      const W = kk.clientWidth || 1;
      const H = kk.clientHeight || 1;
      let gorus: { merkez: Nokta; piksel: number; olcek: number };
      if (kipRef.current === 'ben') {
        const hedef = istenenZoom(W, H, resim, zoomHedefi.current);
        const z = (gorunenZoom.current = zoomYaklas(gorunenZoom.current, hedef));
        const { piksel, olcek } = zoomBol(z);
        const ayak = { x: 32 * b.x, y: 24 * b.y - 21 };
        gorus = { merkez: ayak, piksel, olcek };
      } else gorus = cercevele(W, H, kipRef.current === 'harita' ? resim : sahneCercevesi(g.m, resim));
      const w = Math.ceil(W / gorus.piksel);
      const h = Math.ceil(H / gorus.piksel);
      if (sc.width !== w || sc.height !== h) {
        sc.width = w;
        sc.height = h;
      }
      if (uc.width !== W || uc.height !== H) {
        uc.width = W;
        uc.height = H;
      }
      const zoom = gorus.piksel * gorus.olcek;
      sc.style.imageRendering = zoom < 1 ? 'auto' : 'pixelated';
      // characters
      const cizilen: CizilenOyuncu[] = [];
      const balonlar = senkron.durum.bubbles;
      cizilen.push({
        id: g.p.localId, ad: g.p.localName, x: b.x, y: b.y, yon: b.yon, hareket: b.hareket, faz: b.faz, gorunum, koltuk: b.oturus?.koltuk ?? null,
        konusuyor: false, ben: true, emote: emoteRef.current, rozet: rolRozeti(g.benRoller) ?? (sh ? '♪' : undefined), balon: balonlar[g.p.localId],
      });
      const seatler = koltuklar(g.m);
      for (const o of uzaklar.current.values()) {
        if (o.prova) continue;
        const koltuk = o.eylem?.startsWith('otur:') ? seatler.find((s) => s.id === o.eylem!.slice(5)) ?? null : null;
        const roller = rolleri(g.e, o.accountId);
        const em = hareketBul(o.emote);
        const gizle = em && g.p.konserKanali && !roller.includes('muzisyen');
        cizilen.push({
          id: o.id, ad: g.esAdi(o.id), x: koltuk ? koltuk.x : o.x, y: koltuk ? koltuk.y : o.y, yon: koltuk ? koltuk.yon : o.yon, hareket: o.moving && !koltuk, faz: o.faz,
          gorunum: o.gorunum, koltuk, konusuyor: (g.p.peerVolumes[o.id] ?? 0) > KONUSMA_ESIGI, ben: false, emote: em && !gizle ? em.ad : null,
          rozet: rolRozeti(roller) ?? (sahnedeMi(g.m, o) ? '♪' : undefined), balon: g.balonAcik(o.accountId) ? balonlar[o.id] : undefined,
        });
      }
      cizilenler.current = cizilen;
      yuruyenleriBildir(cizilen.map((o) => ({ x: o.x, y: o.y })));
      const dinamik = cizilen.map((o) => oyuncuParcasi(g.m, o, simdi));
      const pisik = zoom < 0.75 ? arkaPlaniPisir(sabit, parcalar) : null;
      // the lights of the desk holder while an event runs
      const uzakHesaplar = [...uzaklar.current.values()].filter((o) => !o.prova).map((o) => o.accountId).filter((x): x is string => !!x);
      const isikci = g.aktif ? masaSahibi(g.e, 'isikci', [me, ...uzakHesaplar]) : null;
      const isikKaydi = isikci && isikci !== me ? [...uzaklar.current.values()].find((o) => o.accountId === isikci)?.isik : undefined;
      const isik = !g.aktif ? null : isikci === me ? masa.alanlar.current.isik : isikOku(isikKaydi);
      const { dx, dy } = kareCiz(ctx, w, h, g.m, sabit, parcalar, dinamik, gorus.merkez, simdi, isik, gorus.olcek, pisik);
      yerlestirme.current = { dx, dy, zoom, W, H };
      ustKatmaniCiz(uctx, g.m, cizilen, yerlestirme.current, ucusRef.current, simdi);
      kk.dataset.kare = String(++kare);
    };
    istek = requestAnimationFrame(dongu);
    return () => {
      cancelAnimationFrame(istek);
      sahnedeYaz(false);
    };
    // the loop reads everything else through refs
  }, [m, senkron, gorunum]);

  // the people list for readers and tests, a few times a second
  useEffect(() => {
    const t = setInterval(() => {
      setListe2(cizilenler.current.map((o) => ({
        id: o.id, ad: o.ad, x: Math.round(o.x * 10) / 10, y: Math.round(o.y * 10) / 10, oturuyor: !!o.koltuk, ben: o.ben, balon: o.balon,
        ekran: ayakNoktasi(girdi.current.m, o, yerlestirme.current),
      })));
      setUcuslar((l) => (l.length && performance.now() - l[l.length - 1].bas > 2600 ? [] : l));
    }, 250);
    return () => clearInterval(t);
  }, []);

  // the audio routing
  useEffect(() => {
    const uygulanan = new Set<string>();
    const calis = () => {
      const g = girdi.current;
      const b = ben.current;
      const esler = g.p.peers.map((es) => {
        const o = uzaklar.current.get(es.id);
        return { id: es.id, accountId: es.accountId ?? o?.accountId ?? null, dinleyici: es.dinleyici, isMuted: es.isMuted, zincir: es.zincir, konum: o && !o.prova ? { x: o.x, y: o.y } : null, evde: !!o?.prova };
      });
      // the own record too: the desk holder hears the mix they publish
      const kayitlar = [...uzaklar.current.values()].filter((o) => o.accountId).map((o) => ({ accountId: o.accountId!, miks: o.miks ?? '', telsiz: o.telsiz === true }));
      if (g.p.accountId) kayitlar.push({ accountId: me, miks: masa.alanlar.current.miks, telsiz: masa.alanlar.current.telsiz });
      const masaAcik = panelRef.current === 'mikser';
      const y = yonlendir({ mekan: g.m, ben: { uid: me, konum: { x: b.x, y: b.y }, sahnede: sahnedeMi(g.m, b), masaAcik }, etkinlik: g.e, konserKanali: g.p.konserKanali, esler, kayitlar });
      for (const [id, a] of Object.entries(y.ayarlar)) {
        g.p.setPeerSpatial(id, a.kazanc, a.denge, a.parlak);
        g.p.setPeerTelsiz(id, a.telsiz, a.tutan);
        uygulanan.add(id);
      }
      if (g.p.konserKanali && g.aktif) {
        yakinlarAyarla(y.yakinlar);
        muzisyenGondermeAyarla(y.salonaGiderim);
      }
    };
    calis();
    const t = setInterval(calis, SES_ARALIGI_MS);
    return () => {
      clearInterval(t);
      const g = girdi.current;
      for (const id of uygulanan) {
        g.p.clearPeerSpatial(id);
        g.p.setPeerTelsiz(id, false, false);
      }
      yakinlarAyarla(null);
      muzisyenGondermeAyarla(true);
    };
  }, [me, m]);

  const tepkiGonder = (i: number) => {
    tepkiRef.current += 1;
    setTepki(tepkiYaz({ emoji: i, sayi: tepkiRef.current }));
    setUcuslar((l) => ucusEkle(l, p.localId, i, 1, performance.now()));
  };
  const emoteSec = (h: HareketAdi) => {
    if (ben.current.oturus) soyle('* emote için ayağa kalk *');
    else setEmote((x) => (x === h ? null : h));
  };
  const tekerlek = (ev: React.WheelEvent) => {
    const resim = resimRef.current;
    if (kip !== 'ben' || !kok.current || !resim) return;
    const W = kok.current.clientWidth;
    const H = kok.current.clientHeight;
    const z = zoomAdimi(istenenZoom(W, H, resim, zoomHedefi.current), enAzZoom(W, H, resim), ev.deltaY < 0 ? 1 : -1);
    zoomHedefi.current = z;
    yakinlikYaz(z);
  };
  const tikla = (ev: React.MouseEvent, sag: boolean) => {
    const r = kok.current!.getBoundingClientRect();
    const o = tiklanan(m, cizilenler.current, yerlestirme.current, { x: ev.clientX - r.left, y: ev.clientY - r.top });
    if (!o) return;
    const uid = uzaklar.current.get(o.id)?.accountId ?? null;
    if (sag) {
      ev.preventDefault();
      p.onKisiMenusu?.(ev, o.id, o.ad, uid);
    } else {
      const roller = rolleri(e, uid).filter((x) => x !== 'dinleyici');
      setSecili({ id: o.id, ad: o.ad, rol: roller.length ? roller.map(rolAdi).join(', ') : 'Dinleyici', uid });
    }
  };

  const bag = girisBaglami();
  const susturuldu = aktif && !!e?.susturulanlar.includes(me) && !ekip;
  const balonKapali = aktif && !susturuldu && !balonAcikMi(e, me);
  const konusamaz = aktif && !konusabilir(e, me);
  const dokunmatik = useMemo(dokunmatikMi, []);
  const duzenleyen = modMu || benRoller.includes('duzenleyen');
  const mekanGoster = !p.konserKanali || duzenleyen || ekip;
  const muzisyen = benRoller.includes('muzisyen');
  const oylar = useMemo(() => (p.toplulukId && p.kanalId ? oyAraclari(u.arka, p.toplulukId, p.kanalId) : undefined), [u.arka, p.toplulukId, p.kanalId]);
  const ustAc = (panel: UstPanel) => {
    if (panel === 'karakter') setKarakterAcik((x) => (x ? x : 'ayar'));
    else if (panel === 'prova') toast('Prova evin yakında burada açılacak.');
    else setAcikPanel((x) => (x === panel ? null : panel));
  };

  return (
    <div ref={kok} data-sahne-odasi={m.id} data-tuslari-alir data-konum={liste2.find((o) => o.ben) ? `${liste2.find((o) => o.ben)!.x},${liste2.find((o) => o.ben)!.y}` : undefined}
      // a click on the scene takes the keys away from any text field
      tabIndex={-1} onMouseDown={(ev) => ev.currentTarget === ev.target || ev.target instanceof HTMLCanvasElement ? kok.current?.focus() : undefined}
      className="relative min-h-[320px] flex-1 select-none overflow-hidden rounded-lg bg-[#0d0a09] outline-none" onWheel={tekerlek}
      onClick={(ev) => tikla(ev, false)} onContextMenu={(ev) => tikla(ev, true)}>
      <canvas ref={sahneTuvali} className="absolute inset-0 h-full w-full" />
      <canvas ref={ustTuval} className="pointer-events-none absolute inset-0 h-full w-full" />
      <ul aria-label="Mekândakiler" className="sr-only">
        {liste2.map((o) => (
          <li key={o.id} data-oyuncu={o.id} data-ben={o.ben ? '1' : undefined} data-x={o.x} data-y={o.y} data-oturuyor={o.oturuyor ? '1' : '0'} data-balon={o.balon}
            data-ekran-x={Math.round(o.ekran.x)} data-ekran-y={Math.round(o.ekran.y)}>{o.ad}</li>
        ))}
      </ul>
      <div onClick={(ev) => ev.stopPropagation()} onContextMenu={(ev) => ev.stopPropagation()}>
        <UstCubuk mekan={m} bolum={bolum} sahnede={sahnede} etkinlik={aktif} roller={benRoller} susturuldu={susturuldu} konusamaz={!susturuldu && konusamaz}
          biletAfisi={biletAfisi(bag)} mekanlar={mekanGoster ? liste : null}
          mekanSec={(id) => {
            if (e?.mekan && aktif && !yetkisiVar(e, me, 'mekanSec', modMu)) toast('Mekân değiştirilemedi.');
            else setSecim(id);
          }}>
          <UstDugmeler etkinlik={canli.kullanilabilir && (duzenleyen || ekip)} isik={benRoller.includes('isikci')}
            karaoke={hostKind === 'desktop' && (!p.konserKanali || muzisyen)} gorunum={gorunum} esler={p.peers} kendiId={p.localId}
            acik={karakterAcik ? 'karakter' : acikPanel === 'etkinlik' || acikPanel === 'isik' ? acikPanel : null} ac={ustAc} />
        </UstCubuk>
        <Ipucu metin={ipucu} />
        <KameraDugmeleri kip={kip} sec={kameraDegistir} />
        {dokunmatik && !secili && !acikPanel && <DokunmaKolu yon={(v) => (kol.current = v)} tus={(k) => (k === 'e' ? etkiles() : kameraDegistir(sonrakiKip(kipRef.current)))} />}
        <SohbetCubugu yerTutucu={susturuldu ? 'Etkinlikte susturuldun' : balonKapali ? 'Konuşma balonları şu an yalnızca ekibe açık' : 'Bir şey söyle…'}
          kapali={susturuldu || balonKapali} dokunmatik={dokunmatik} enstrumanKapali={p.konserKanali && !muzisyen} emote={emote}
          soyle={soyle} emoteSec={emoteSec} tepkiGonder={tepkiGonder} />
        {secili && (
          <KisiKarti ad={secili.ad} rol={secili.rol} uid={secili.uid} ben={me} modMu={modMu} etkinlik={e} soyle={soyle} kapat={() => setSecili(null)}
            yamala={(alan, deger) => canli.yamala(alan, deger)} />
        )}
        <PanelYuvasi panel={acikPanel} kapat={() => setAcikPanel(null)}
          etkinlik={{ uid: me, modMu, mekan: m.id, mekanAdi: m.ad, kisiler, hesaplar: kisiler.map((k) => k.uid), kanalAdi: p.kanalAdi, toplulukAdi: p.toplulukAdi,
            etkinlik: e, yaz: (sonraki: SahneEtkinligi) => canli.yaz(sonraki), oylar }} masalar={masa.masalar} />
        {karakterAcik && <KarakterPenceresi gorunum={gorunum} ilk={karakterAcik === 'ilk'} degistir={setGorunum} kapat={() => setKarakterAcik(null)} />}
        <IsikUyarisi goster={p.konserKanali && aktif} anahtar={`sahne:${p.roomId}`} />
      </div>
    </div>
  );
}
