// The companion on the main screen: a full-window layer over the page's panels in which the
// animator lives, its place kept across runs, its wandering, its walks to notifications and to
// the community the user moves to, the drag onto a conversation or community, its balloon and
// the questions it asks.
import { useEffect, useRef, useState } from 'react';
import { karakterCanlandir, hafizaOku, alismaHesapla, type Canlandirici, type Kiyafet, type RitimGirdisi } from '../../copadam';

import {
  SORU_OLAYI, TERCIH_OLAYI, YER_OLAYI,
  baslangicYeri, gorunurlukDurumu, koseGorunur, turKarari, yerOku, yerYaz,
  type Gorunurluk, type Soru, type Yer,
} from '../../copadam/karakterAyarlari';
import { BOY, balonCapasi } from './balon';
import { devirAl, devirBirak } from '../../copadam/devir';
import { useDuygular } from './duyguBaglantisi';
import { useZihin } from './zihinBaglantisi';
import { useRehber, type RehberIpucu } from './rehberBaglantisi';
import { useDurtuler } from './durtuBaglantisi';
import type { SozVerisi } from '../../copadam/sozler';

export const ZEMIN_SECICI = ['[data-karakter-zemin]', 'button', 'h1', 'h2', 'h3', '[role="tab"]', '[data-slot="card"]', '.studio-surface', 'input', 'textarea', 'img'].join(', ');
export const MERDIVEN_SECICI = ['[data-karakter-merdiven]', '[data-slot="separator"][data-orientation="vertical"]'].join(', ');
const K = BOY / 200;
const BALON_MS = 4500;
const BILDIRIM_MS = 7000;
const ISARET_MS = 1200;
const YER_YAZ_MS = 10_000;
const YER_KARAR_MS = 15_000;
const SAYFA_YETIS_MS = 45_000;
const TUTMA_GECIS_MS = 1500;
const GECIS_SINIR_MS = 9000;
const SOLMA_MS = 420;

export interface GecisOlayi {
  id: string;
  sayfa: string;
  secici: string;
}
export interface KarakterSahnesiOzellikleri {
  bildirim?: { id: string; baslik: string } | null;
  acik?: boolean;
  sayfa: string;
  gecisOlayi?: GecisOlayi | null;
  ritimOku?: () => RitimGirdisi | null;
  hesap?: string;
  kiyafet?: Kiyafet;
  mobil?: boolean;
  // the voice channel the user is in, if any
  sesKanali?: string | null;
  // the host's facts for what the figure says
  veri?: Omit<SozVerisi, 'saat'>;
  rehber?: RehberIpucu | null;
}


interface Balon {
  metin: string;
  no: number;
}
interface Isaret {
  tur: 'kalp' | 'nota';
  no: number;
  x: number;
  y: number;
}
const ISARET_OMRU_MS = 1800;
const azHareket = () => !!window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;

export function KarakterSahnesi(o: KarakterSahnesiOzellikleri) {
  const acik = o.acik ?? true;
  const katman = useRef<HTMLDivElement>(null);
  const balonRef = useRef<HTMLDivElement>(null);
  const soruRef = useRef<HTMLDivElement>(null);
  const api = useRef<Canlandirici | null>(null);
  const [gorunurluk, setGorunurluk] = useState<Gorunurluk>(() => gorunurlukDurumu(!!o.mobil));
  const [yer, setYer] = useState<Yer>(() => baslangicYeri(yerOku(), Date.now(), Math.random).yer);
  const yerR = useRef(yer);
  yerR.current = yer;
  const sayfaR = useRef(o.sayfa);
  sayfaR.current = o.sayfa;
  const [balon, setBalon] = useState<Balon | null>(null);
  const [soru, setSoru] = useState<Soru | null>(null);
  const [cevap, setCevap] = useState<string | null>(null);
  const [gizli, setGizli] = useState(false); // fading out on a page transition
  const mesgul = useRef(false);
  const sonImlec = useRef(Date.now());
  const imlecNoktasi = useRef<{ x: number; y: number } | null>(null);
  const turBaslangici = useRef(Date.now());
  const duygular = useDuygular(o.hesap, api, o.sesKanali ?? null);
  const duygularR = useRef(duygular);
  duygularR.current = duygular;

  // nothing else is said while a guide hint runs
  const soyle = (metin: string, sure = BALON_MS, rehberden = false) => {
    if (mesgul.current && !rehberden) return;
    const no = Date.now() + Math.random();
    setBalon({ metin, no });
    setTimeout(() => setBalon((b) => (b?.no === no ? null : b)), sure);
  };

  const [isaretler, setIsaretler] = useState<Isaret[]>([]);
  const isaret = (tur: Isaret['tur']) => {
    const d = api.current?.canli();
    if (!d) return;
    const no = Date.now() + Math.random();
    const x = (d.x + 60) * K + (Math.random() * 2 - 1) * 9;
    setIsaretler((l) => [...l, { tur, no, x, y: (d.y.deger - 170) * K - 4 }].slice(-6));
    setTimeout(() => setIsaretler((l) => l.filter((i) => i.no !== no)), ISARET_OMRU_MS);
  };
  // The visibility follows the preference, light mode and the reduced-motion setting.
  useEffect(() => {
    const guncelle = () => setGorunurluk(gorunurlukDurumu(!!o.mobil));
    window.addEventListener(TERCIH_OLAYI, guncelle);
    const mq = window.matchMedia?.('(prefers-reduced-motion: reduce)');
    mq?.addEventListener?.('change', guncelle);
    const g = new MutationObserver(guncelle);
    g.observe(document.documentElement, { attributes: true, attributeFilter: ['class'] });
    return () => {
      window.removeEventListener(TERCIH_OLAYI, guncelle);
      mq?.removeEventListener?.('change', guncelle);
      g.disconnect();
    };
  }, [o.mobil]);

  const panelde = acik && yer.tur === 'panel';
  const canli = panelde && gorunurluk === 'gorunur';

  const burada = () => yerR.current.sayfa === sayfaR.current;
  const veri = () => ({ ...o.veri, sesKanali: o.sesKanali ?? null });
  const sesKisi = () => (o.sesKanali ? Math.max(1, o.veri?.sesKisi ?? 1) : 0);
  const durtuler = useDurtuler({
    puanlar: duygular.puanlar, olay: duygular.olay, sonImlec,
    baglam: {
      api: () => api.current, kap: () => katman.current?.getBoundingClientRect() ?? null, soyle, isaret,
      imlec: () => imlecNoktasi.current, ritim: () => o.ritimOku?.() ?? null, hareketAzalt: azHareket,
    },
    bekletilsin: () => mesgul.current || !burada(), sesKisi, muzik: () => !!o.ritimOku?.()?.duyuluyor,
  });
  useZihin(canli, {
    api, katman, soyle, balonKapat: () => setBalon(null), sonImlec, burada, veri,
    rehberde: () => mesgul.current, durtude: durtuler.calisiyor,
  });


  // The animator, re-created when it is shown again or the preference changes.
  useEffect(() => {
    const kap = katman.current;
    if (!canli || !kap) return;
    const en = Math.max(0, kap.getBoundingClientRect().width / K - 120);
    const y = yerR.current;
    const devir = devirAl();
    const x = devir ? (Math.random() < 0.5 ? 0.02 : 0.98) * en : y.oran * en;
    const a = karakterCanlandir({
      kap, boy: BOY, kaynama: true, imlecTakip: true, tutulabilir: true, renk: '#ffffff',
      ritimOku: o.ritimOku, zeminSecici: ZEMIN_SECICI, merdivenSecici: MERDIVEN_SECICI,
      kiyafet: o.kiyafet, tohum: y.tohum, alisma: alismaHesapla(hafizaOku()),
      baslangic: devir ? { ruh: devir.ruh, calgi: devir.calgi, x } : { x },
      duyguOlayi: (olay, siddet) => duygularR.current.govdeOlayi(olay, siddet),
      olay: (ad) => ad === 'itilme' && duygularR.current.itildi(),
    });
    api.current = a;
    a.mizacEki(duygularR.current.mizac());
    return () => {
      devirBirak({ ruh: a.ruh(), calgi: null });
      api.current = null;
      a.dur();
    };
    // the rhythm input and clothes are passed on below without re-creating it
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [canli]);
  useEffect(() => api.current?.ayarla({ kiyafet: o.kiyafet, ritimOku: o.ritimOku }), [o.kiyafet, o.ritimOku, canli]);

  // The place: written every 10 s, on page hide and on removal; another tab's write switches the kind.
  useEffect(() => {
    const yaz = () => {
      const y = yerR.current;
      const a = api.current;
      const kap = katman.current;
      if (y.tur === 'panel' && a && kap) {
        const en = Math.max(1, kap.getBoundingClientRect().width / K - 120);
        yerYaz({ tur: 'panel', sayfa: y.sayfa, oran: Math.min(1, Math.max(0, a.canli().x / en)), t: Date.now(), tohum: y.tohum });
      } else yerYaz({ ...y, t: Date.now() });
    };
    const disaridan = (e: Event) => {
      const d = (e as CustomEvent<Yer>).detail;
      if (d && d.tur !== yerR.current.tur) setYer((y) => ({ ...y, tur: d.tur }));
    };
    const aralik = setInterval(yaz, YER_YAZ_MS);
    const gizlen = () => document.visibilityState === 'hidden' && yaz();
    document.addEventListener('visibilitychange', gizlen);
    window.addEventListener('pagehide', yaz);
    window.addEventListener(YER_OLAYI, disaridan);
    return () => {
      clearInterval(aralik);
      document.removeEventListener('visibilitychange', gizlen);
      window.removeEventListener('pagehide', yaz);
      window.removeEventListener(YER_OLAYI, disaridan);
      yaz();
    };
  }, []);

  // Every 15 s: stay, or move between the panels and the corner.
  useEffect(() => {
    const t = setInterval(() => {
      const y = yerR.current;
      const tur = turKarari(
        { tur: y.tur, koseGorunur: koseGorunur(), bosta: (Date.now() - sonImlec.current) / 1000, kalis: (Date.now() - turBaslangici.current) / 1000 },
        Math.random,
      );
      if (tur === y.tur) return;
      turBaslangici.current = Date.now();
      setYer({ ...y, tur, t: Date.now() });
    }, YER_KARAR_MS);
    return () => clearInterval(t);
  }, []);

  // Pointer stillness: a return after three minutes is company, three still minutes are lonely.
  useEffect(() => {
    const hareket = (e: PointerEvent) => {
      if (Date.now() - sonImlec.current > 180_000) api.current?.duygu('sohbet', 0.6);
      sonImlec.current = Date.now();
      imlecNoktasi.current = { x: e.clientX, y: e.clientY };
    };
    const yalniz = setInterval(() => {
      if (Date.now() - sonImlec.current >= 180_000) api.current?.duygu('yalnizlik', 0.7);
    }, 60_000);
    window.addEventListener('pointermove', hareket);
    return () => {
      window.removeEventListener('pointermove', hareket);
      clearInterval(yalniz);
    };
  }, []);

  // On a panel it lives on its page: hidden elsewhere, and after 45 s it follows to the current one.
  const evde = yer.sayfa === o.sayfa;
  const buradaKoy = () => {
    yereKoy(0.2 + 0.6 * Math.random());
    setYer((y) => ({ ...y, sayfa: sayfaR.current }));
  };
  useEffect(() => {
    if (evde || !canli) return;
    const t = setTimeout(buradaKoy, SAYFA_YETIS_MS);
    return () => clearTimeout(t);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [evde, canli]);
  useRehber(o.rehber, { api, mesgul, soyle, balonKapat: () => setBalon(null), burada, buradaKoy });

  const yereKoy = (oran: number, nokta?: { x: number; y: number }) => {
    const kap = katman.current;
    if (!kap || !api.current) return;
    const r = kap.getBoundingClientRect();
    api.current.yerlestir(nokta?.x ?? oran * r.width, nokta?.y ?? r.height);
  };

  // Wandering: to the community rail, to the pointer, or somewhere on the floor.
  useEffect(() => {
    if (!canli) return;
    let t: ReturnType<typeof setTimeout>;
    const sonraki = () => {
      t = setTimeout(() => {
        dolas();
        sonraki();
      }, 9000 + Math.random() * 13_000);
    };
    const dolas = () => {
      const a = api.current;
      if (!a || mesgul.current || yerR.current.sayfa !== sayfaR.current) return;
      const r = Math.random();
      const ray = document.querySelector('#tour-community-rail');
      if (r < 0.3 && ray) {
        const b = ray.getBoundingClientRect();
        a.git(b.left + b.width / 2, b.bottom - 8);
      } else if (r < 0.65 && imlecNoktasi.current) {
        a.git(imlecNoktasi.current.x, imlecNoktasi.current.y);
      } else {
        a.git(Math.random() * window.innerWidth, window.innerHeight);
      }
    };
    sonraki();
    return () => clearTimeout(t);
  }, [canli]);

  // Held over a conversation or community for 1.5 s, the figure opens it.
  useEffect(() => {
    if (!canli) return;
    let basili = false;
    let oyun = false;
    let basla = 0;
    let hedef: Element | null = null;
    let tiklanan: Element | null = null;
    let zaman: ReturnType<typeof setTimeout> | null = null;
    const temizle = () => {
      hedef?.classList.remove('karakter-hedefi');
      if (zaman) clearTimeout(zaman);
      hedef = null;
      zaman = null;
    };
    const asagi = () => {
      basili = true;
      oyun = false;
      basla = Date.now();
    };
    const yukari = () => {
      basili = false;
      temizle();
      tiklanan = null;
    };
    const hareket = (e: PointerEvent) => {
      const a = api.current;
      if (!basili || !a || a.canli().durum !== 'tutuldu') return;
      if (!oyun && Date.now() - basla > 2500) {
        oyun = true;
        a.duygu('oyun', 0.8);
      }
      if (yerR.current.sayfa !== sayfaR.current) setYer((y) => ({ ...y, sayfa: sayfaR.current }));
      const alttaki = document.elementsFromPoint(e.clientX, e.clientY).map((x) => x.closest('[data-karakter-gecis]')).find(Boolean) ?? null;
      if (alttaki === hedef) return;
      temizle();
      if (!alttaki || alttaki === tiklanan) return;
      hedef = alttaki;
      hedef.classList.add('karakter-hedefi');
      zaman = setTimeout(() => {
        const h = hedef;
        temizle();
        if (!h) return;
        tiklanan = h;
        (h as HTMLElement).click();
      }, TUTMA_GECIS_MS);
    };
    window.addEventListener('pointerdown', asagi, true);
    window.addEventListener('pointerup', yukari, true);
    window.addEventListener('pointercancel', yukari, true);
    window.addEventListener('pointermove', hareket);
    return () => {
      temizle();
      window.removeEventListener('pointerdown', asagi, true);
      window.removeEventListener('pointerup', yukari, true);
      window.removeEventListener('pointercancel', yukari, true);
      window.removeEventListener('pointermove', hareket);
    };
  }, [canli]);

  // A move to another page: walk to the element that leads there, fade, and come out on the other side.
  const gecis = o.gecisOlayi;
  useEffect(() => {
    const a = api.current;
    if (!gecis || !a || gecis.sayfa === yerR.current.sayfa) return;
    a.duygu('gecis', 1);
    const hedefi = () => document.querySelector(gecis.secici);
    const ilk = hedefi()?.getBoundingClientRect();
    if (ilk) a.git(ilk.left + ilk.width / 2, ilk.top, 1.5);
    const bas = Date.now();
    let raf = 0;
    let bitti = false;
    const bak = () => {
      const el = hedefi();
      const r = el?.getBoundingClientRect();
      const x = (a.canli().x + 60) * K;
      if (r && Math.abs(x - (r.left + r.width / 2)) > 26 && Date.now() - bas < GECIS_SINIR_MS) {
        raf = requestAnimationFrame(bak);
        return;
      }
      bitti = true;
      setGizli(true);
      setTimeout(() => {
        const s = hedefi()?.getBoundingClientRect();
        const kap = katman.current?.getBoundingClientRect();
        if (s) yereKoy(0, { x: s.left + s.width / 2, y: s.bottom + 6 });
        else if (kap) yereKoy(0.5);
        setYer((y) => ({ ...y, sayfa: gecis.sayfa }));
        setGizli(false);
      }, SOLMA_MS);
    };
    raf = requestAnimationFrame(bak);
    return () => {
      if (!bitti) cancelAnimationFrame(raf);
    };
    // one walk per move
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [gecis?.id]);

  // A new notification: walk to the bell, say its title, point at it.
  const bildirim = o.bildirim;
  useEffect(() => {
    const a = api.current;
    if (!bildirim || !a || mesgul.current) return;
    const zil = document.querySelector('[data-karakter-bildirim]')?.getBoundingClientRect();
    if (zil) a.git(zil.left + zil.width / 2, zil.top, 1.5);
    a.duygu('bildirim', 1);
    soyle(bildirim.baslik, BILDIRIM_MS);
    // points once it can (not while it is in the air or held), for a few seconds at most
    let t: ReturnType<typeof setTimeout>;
    const isaret = (kalan: number) => {
      t = setTimeout(() => {
        if (!api.current?.emote('isaret') && kalan > 0) isaret(kalan - 1);
      }, kalan === 10 ? ISARET_MS : 300);
    };
    isaret(10);
    return () => clearTimeout(t);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [bildirim?.id]);

  // Questions are taken only by a figure shown on this page with nothing else open.
  const soruAcik = useRef(false);
  soruAcik.current = !!soru;
  useEffect(() => {
    const al = (e: Event) => {
      const s = (e as CustomEvent<Soru>).detail;
      if (!s || !api.current || soruAcik.current || mesgul.current || yerR.current.sayfa !== sayfaR.current) return;
      s.alindi = true;
      soruAcik.current = true;
      setSoru(s);
    };
    window.addEventListener(SORU_OLAYI, al);
    return () => window.removeEventListener(SORU_OLAYI, al);
  }, [canli]);
  const cevapla = (evet: boolean) => {
    const s = soru;
    if (!s) return;
    setSoru(null);
    if (evet) s.evet();
    else s.hayir();
    const metin = evet ? 'Tamam, dengeledim. Nasıl?' : 'Peki, karışmıyorum.';
    api.current?.emote(evet ? 'evet' : 'omuzSilkme');
    setCevap(metin);
    setTimeout(() => setCevap((c) => (c === metin ? null : c)), 4000);
  };
  useEffect(() => {
    if (!soru) return;
    const t = setTimeout(() => cevapla(false), 25_000);
    return () => clearTimeout(t);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [soru]);

  // The balloon and the question follow the figure; the layer carries its position for tests.
  useEffect(() => {
    if (!canli) return;
    let raf = 0;
    const izle = () => {
      raf = requestAnimationFrame(izle);
      const a = api.current;
      const k = katman.current;
      if (!a || !k) return;
      const d = a.canli();
      const c = balonCapasi(d.x, d.y.deger, window.innerWidth);
      if (balonRef.current) Object.assign(balonRef.current.style, { left: `${c.x}px`, top: `${c.y - 6}px` });
      if (soruRef.current) {
        const s = balonCapasi(d.x, d.y.deger, window.innerWidth, 160);
        Object.assign(soruRef.current.style, { left: `${s.x}px`, top: `${s.y - 6}px` });
      }
      k.dataset.karakterX = String(Math.round((d.x + 60) * K));
      k.dataset.karakterY = String(Math.round(d.y.deger * K));
      k.dataset.karakterDurum = d.durum;
      k.dataset.karakterDayanak = d.dayanak ? String(Math.round(d.dayanak.y * K)) : '';
    };
    raf = requestAnimationFrame(izle);
    return () => cancelAnimationFrame(raf);
  }, [canli]);

  if (!panelde) return null;
  const gorunsun = evde && !gizli;
  return (
    <>
      <div ref={katman} data-karakter-sahnesi={gorunurluk} data-karakter-sayfa={yer.sayfa} aria-hidden="true"
        style={{
          position: 'fixed', inset: 0, zIndex: 2_000_000, pointerEvents: 'none', color: '#fff',
          visibility: evde ? 'visible' : 'hidden', opacity: gorunsun ? 1 : 0, transform: gizli ? 'scale(0.72)' : undefined,
          transformOrigin: 'bottom center', transition: `opacity ${SOLMA_MS}ms ease-in, transform ${SOLMA_MS}ms ease-in`,
        }}>
        {canli && isaretler.map((i) => (
          <span key={i.no} data-karakter-isareti={i.tur} className={i.tur === 'kalp' ? 'text-primary' : undefined}
            style={{ position: 'fixed', left: i.x, top: i.y, transform: 'translate(-50%, -100%)', fontSize: 16 }}>
            {i.tur === 'kalp' ? '♥' : '♪'}
          </span>
        ))}
        {canli && (balon || cevap) && !soru && (
          <div ref={balonRef} data-karakter-balonu
            style={{ position: 'fixed', transform: 'translate(-50%, -100%)', maxWidth: '34ch', WebkitLineClamp: 3, display: '-webkit-box', WebkitBoxOrient: 'vertical', overflow: 'hidden' }}
            className="rounded-xl border border-border bg-popover px-3 py-1.5 text-center text-sm text-popover-foreground shadow-lg">
            {cevap ?? balon?.metin}
          </div>
        )}
      </div>
      {canli && soru && evde && (
        <div ref={soruRef} data-karakter-sorusu role="group" aria-label={soru.metin}
          style={{ position: 'fixed', zIndex: 2_000_001, transform: 'translate(-50%, -100%)', maxWidth: '36ch' }}
          className="rounded-xl border border-border bg-popover px-3 py-2 text-sm text-popover-foreground shadow-lg">
          <p>{soru.metin}</p>
          <div className="mt-2 flex justify-end gap-2">
            <button type="button" onClick={() => cevapla(false)} className="rounded-md border border-border px-3 py-1 text-xs font-semibold">Hayır</button>
            <button type="button" onClick={() => cevapla(true)} className="rounded-md bg-primary px-3 py-1 text-xs font-semibold text-primary-foreground">Evet</button>
          </div>
        </div>
      )}
    </>
  );
}
