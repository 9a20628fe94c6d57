// The stage document's entry: runs inside the sandboxed frame, talks to the host by messages.
import stil from './stil.css';
import { kirp, RENKLER } from '../mod/metin';
import { muzikAdresleri, USTTEN, mesajOku } from '../mod/mesajlar';
import { ekranAc, ekranCikar, ekranKapat, ekranlariKapat, ILK_DURUM, komutIsle, yerTutucuEkran, yerTutucuSayfa, type Durum, type Etki, type EkranTuru, type Komut } from './komut';
import { ilkKumanda, KumandaYoklayici, tekrarGecer, tusKomutu, type KumandaTuru } from './girdi';
import { durumuCiz, ekranlariCiz, glifleriCiz, iskelet, raflariCiz, yuzleriCiz, type Kart, type Raf } from './arayuz';
import { Sesler } from './sesler';
import { Acilis, AcilisMuzigi } from './acilis';
import { dalgaDurumu, dalgaYazi } from './dalga';
import { logoKur, type Logo } from './egriler';
import { PedalPanosu } from './pedal';
import { pedalHtml } from './pedalCiz';
import { AyarEkrani } from './ayarlar';
import { ayarlarHtml } from './ayarlarCiz';
import { odaBilgisi, OdaEkrani } from './oda';
import type { EkranOrtami } from './ekranOrtami';
import { ayarTiklama, pedalTekerlegi, pedalTiklama } from './tiklamalar';
import { SohbetEkrani } from './sohbet';
import { ToplulukEkrani } from './topluluk';
import { toplulukHtml } from './toplulukCiz';
import { akisHtml, sohbetIskeleti } from './sohbetCiz';
import { odaEkraniCiz, sesKutusuHtml } from './odaCiz';

const cerceveli = window.parent !== window;
function ustePost(tur: string, alanlar: Record<string, unknown> = {}): void {
  if (cerceveli) window.parent.postMessage({ ...alanlar, quvana: tur }, '*');
}
// Errors of this document's script; a muted one ("Script error.", no error object) comes from
// a script the host's web view put into every frame, not from here.
window.addEventListener('error', (e) => {
  if (!e.error && e.message === 'Script error.') return;
  ustePost('sahne-hata', { mesaj: String(e.message || 'bilinmeyen hata') });
});

const st = document.createElement('style');
st.textContent = stil;
document.head.appendChild(st);
const kok = document.body;
iskelet(kok);
const az = () => matchMedia('(prefers-reduced-motion: reduce)').matches;
const kumanda = () => ilkKumanda(navigator.getGamepads?.()) as (Gamepad | null);
const ses = new Sesler(() => kumanda());

let d: Durum = { ...ILK_DURUM };
let raflar: Raf[] = [];

// ---- toast and clock
let bildiriZamani: ReturnType<typeof setTimeout> | undefined;
function bildir(metin: string): void {
  const b = kok.querySelector<HTMLElement>('.bildiri')!;
  b.textContent = metin;
  b.hidden = false;
  clearTimeout(bildiriZamani);
  bildiriZamani = setTimeout(() => (b.hidden = true), 1900);
}
// ---- pedal board
const carp = () => {
  ses.titret(0.15, 30);
  ses.tik(180);
};
const ortak: EkranOrtami = { post: ustePost, tik: (f) => ses.tik(f), titret: (g, s) => ses.titret(g, s), carp, akor: () => ses.akor(), bildir };
const pedalEl = kok.querySelector<HTMLElement>('[data-ekran="efekt"]')!;
let pedalYeni = false;
const pedal = new PedalPanosu({
  ...ortak,
  simdi: () => performance.now(),
  sonra: (ms, f) => void setTimeout(f, ms),
  ciz: pedalCiz,
  kapat: () => ustEkranKapat('efekt'),
});
function pedalCiz(): void {
  if (!pedal.acik) return;
  pedalEl.innerHTML = pedalHtml(pedal, pedalYeni);
  pedalYeni = false;
  glifleriCiz(pedalEl, glif.tur, glif.ad);
}
// ---- settings
const ayarEl = kok.querySelector<HTMLElement>('[data-ekran="ayarlar"]')!;
const ayar = new AyarEkrani({
  ...ortak,
  ciz: ayarCiz,
  kapat: () => ustEkranKapat('ayarlar'),
  sesler: (a) => a !== ses.ayar.sesAcik && sesYaz(a, false),
  titresim: (a) => (ses.ayar.titresimAcik = a),
  acilisBitir: () => d.acilisBitti || acilisiBitir(),
}, cerceveli);
function ayarCiz(): void {
  if (!ayar.acik) return;
  ayarEl.innerHTML = ayarlarHtml(ayar);
  glifleriCiz(ayarEl, glif.tur, glif.ad);
}
function ustEkranKapat(tur: EkranTuru): void {
  if (d.yigin[d.yigin.length - 1] !== tur) return;
  const s = ekranKapat(d);
  uygula(s.d, s.etkiler);
}

// ---- voice room and sound box
const odaEl = kok.querySelector<HTMLElement>('[data-ekran="oda"]')!;
const kutuEl = kok.querySelector<HTMLElement>('.ses-kutusu')!;
const yiginla = (f: (x: Durum) => { d: Durum; etkiler: Etki[] }) => {
  const s = f(d);
  uygula(s.d, s.etkiler);
};
const oda = new OdaEkrani({
  ...ortak,
  simdi: () => performance.now(),
  ekranda: () => (d.yigin[d.yigin.length - 1] === 'oda' ? 'ustte' : d.yigin.includes('oda') ? 'yiginda' : 'yok'),
  ac: () => yiginla((x) => ekranAc(x, 'oda')),
  kapat: () => yiginla((x) => ekranCikar(x, 'oda')),
  efektAc: () => yiginla((x) => ekranAc(x, 'efekt')),
  menuKapat: () => {
    d = { ...d, menuAcik: false };
    ciz();
  },
  ciz: odaCiz,
  seviyeCiz(sev, kirpan) {
    odaEl.querySelectorAll<HTMLElement>('[data-od-kisi]').forEach((t) => {
      t.style.setProperty('--s', String(sev[t.dataset.odKisi!] ?? 0));
      t.classList.toggle('kirpiyor', kirpan.includes(t.dataset.odKisi!));
    });
  },
});
function odaCiz(ne: 'ekran' | 'konsol' | 'kutu' | 'sayac'): void {
  if (ne === 'kutu') {
    const ust = d.yigin[d.yigin.length - 1];
    kutuEl.hidden = !oda.ODA?.bagli || ust === 'oda' || ust === 'efekt';
    kutuEl.innerHTML = sesKutusuHtml(oda, odaBilgisi(veri, oda.ODA?.odaId ?? null));
    return glifleriCiz(kutuEl, glif.tur, glif.ad);
  }
  if (!d.yigin.includes('oda')) return;
  odaEkraniCiz(odaEl, oda, odaBilgisi(veri, oda.odEkranId), ne, Date.now());
  glifleriCiz(odaEl, glif.tur, glif.ad);
}

// ---- chat
const sohbetEl = kok.querySelector<HTMLElement>('[data-ekran="sohbet"]')!;
const sbGirdi = () => sohbetEl.querySelector<HTMLInputElement>('.sb-girdi');
const sohbet = new SohbetEkrani({
  ...ortak,
  ac: () => yiginla((x) => ekranAc(x, 'sohbet')),
  kapat: () => ustEkranKapat('sohbet'),
  ustte: () => d.yigin[d.yigin.length - 1] === 'sohbet',
  sonra: (ms, f) => {
    const z = setTimeout(f, ms);
    return () => clearTimeout(z);
  },
  ciz(ne) {
    if (ne === 'ekran') {
      const [k1, k2] = sohbet.gorunum.renk;
      sohbetEl.style.setProperty('--k1', k1);
      sohbetEl.style.setProperty('--k2', k2);
      const metin = sbGirdi()?.value ?? '';
      sohbetEl.innerHTML = sohbetIskeleti(sohbet);
      sbGirdi()!.value = metin;
      glifleriCiz(sohbetEl, glif.tur, glif.ad);
    }
    const akis = sohbetEl.querySelector<HTMLElement>('.sb-akis');
    if (akis && ne !== 'girdi') {
      const dipte = akis.scrollHeight - akis.scrollTop - akis.clientHeight < 140 || sohbet.sbDibeIn || ne === 'ekran';
      akis.innerHTML = akisHtml(sohbet);
      if (dipte) akis.scrollTop = akis.scrollHeight;
      sohbet.sbDibeIn = false;
    }
    sohbetEl.classList.toggle('gonderiyor', sohbet.sbBekleyen !== null);
  },
  odakla: () => setTimeout(() => sohbet.sbIstek && d.yigin[d.yigin.length - 1] === 'sohbet' && sbGirdi()?.focus(), az() ? 0 : 320),
  metin: () => sbGirdi()?.value ?? '',
  girdiBosalt: () => void (sbGirdi() && (sbGirdi()!.value = '')),
});

// ---- community
const toplulukEl = kok.querySelector<HTMLElement>('[data-ekran="topluluk"]')!;
const toplulukBul = (id: string) => veri.topluluklar.find((t) => t.id === id) ?? null;
const topluluk = new ToplulukEkrani({
  ...ortak,
  topluluk: toplulukBul,
  bagliOda: () => (oda.ODA?.bagli ? oda.ODA.odaId : null),
  ac: () => yiginla((x) => ekranAc(x, 'topluluk')),
  kapat: () => ustEkranKapat('topluluk'),
  kapatHepsi: () => yiginla((x) => ekranlariKapat(x)),
  ciz() {
    const t = topluluk.tkId ? toplulukBul(topluluk.tkId) : null;
    if (!t) return;
    const [k1, k2] = renk(t.renk);
    toplulukEl.style.setProperty('--k1', k1);
    toplulukEl.style.setProperty('--k2', k2);
    toplulukEl.innerHTML = toplulukHtml(topluluk, t, oda.ODA?.bagli ? oda.ODA.odaId : null);
    glifleriCiz(toplulukEl, glif.tur, glif.ad);
    toplulukEl.querySelector('.tk-satir.secili')?.scrollIntoView({ block: 'nearest' });
  },
  odaAc: (id, bekle) => oda.ac(id, bekle),
  sohbetAc: (id, ad, r) => sohbet.ac('kanal', id, { ad, avatar: '', renk: r }),
});

// Once a second while the room screen or the board is on the stack: the room's waits and
// counter, the watchdog of a path request.
setInterval(() => {
  if (d.yigin.includes('oda')) oda.saniye();
  if (d.yigin.includes('oda') || d.yigin.includes('efekt')) pedal.bekci();
}, 1000);

const saatYaz = () => (kok.querySelector('.saat')!.textContent = new Date().toLocaleTimeString('tr-TR', { hour: '2-digit', minute: '2-digit' }));
saatYaz();
setInterval(saatYaz, 20_000);

// ---- data intake
type K = Record<string, unknown>;
const nesneler = (x: unknown): K[] => (Array.isArray(x) ? x.filter((o): o is K => !!o && typeof o === 'object' && typeof (o as K).id === 'string') : []);
const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) && x > 0 ? Math.floor(x) : 0);
const renk = (x: unknown): [string, string] =>
  Array.isArray(x) && x.length === 2 && x.every((c) => typeof c === 'string' && /^#[0-9a-f]{6}$/i.test(c)) ? [x[0], x[1]] : RENKLER[0];
const kart = (o: K, alt: string): Kart => ({ id: o.id as string, ad: kirp(o.ad, 60), alt, renk: renk(o.renk) });
const LISTELER = ['odalar', 'topluluklar', 'parcalar', 'arkadaslar', 'kesfet'] as const;
let veri: Record<(typeof LISTELER)[number], K[]> = { odalar: [], topluluklar: [], parcalar: [], arkadaslar: [], kesfet: [] };

function veriAl(v: unknown): void {
  if (!v || typeof v !== 'object') return;
  const x = v as K;
  veri = { odalar: nesneler(x.odalar), topluluklar: nesneler(x.topluluklar), parcalar: nesneler(x.parcalar), arkadaslar: nesneler(x.arkadaslar), kesfet: nesneler(x.kesfet) };
  raflar = [
    { baslik: 'Canlı odalar', kartlar: veri.odalar.map((o) => kart(o, `${kirp(o.topluluk, 40)} · ${Array.isArray(o.kisiler) ? o.kisiler.length : 0} kişi sahnede`)) },
    { baslik: 'Toplulukların', kartlar: veri.topluluklar.map((o) => kart(o, `${sayi(o.uye)} üye`)) },
    { baslik: 'Kayıtların', kartlar: veri.parcalar.map((o) => kart(o, kirp(o.sure, 12))) },
    { baslik: 'Arkadaşlar', kartlar: veri.arkadaslar.map((o) => kart(o, kirp(o.durumYazi, 20))) },
    { baslik: 'Keşfet', kartlar: veri.kesfet.map((o) => kart(o, `${sayi(o.uye)} üye`)) },
  ];
  raflariCiz(kok, raflar);
  odaCiz('ekran');
  odaCiz('kutu');
  if (d.yigin.includes('topluluk')) topluluk.yenile();
  yuzleriCiz(kok, veri.arkadaslar.filter((a) => ['jamming', 'listening', 'online'].includes(a.durum as string)).map((a) => ({ ad: kirp(a.ad, 32) })));
  // Until the user has moved, the focus jumps to the first shelf with cards.
  if (!d.kullaniciGezdi) {
    const r = raflar.findIndex((f) => f.kartlar.length > 0);
    if (r >= 0) d = { ...d, bolge: `raf${r}` as Durum['bolge'], aktifRaf: r };
  }
  d = { ...d, konum: d.konum.map((k, i) => Math.min(k, Math.max(0, (raflar[i]?.kartlar.length ?? 1) - 1))) };
  ciz();
}

function ciz(kapanan: { tur: EkranTuru; hemen: boolean }[] = []): void {
  durumuCiz(kok, d, raflar, cerceveli, ses.ayar.sesAcik, az());
  ekranlariCiz(kok, d.yigin, kapanan, az());
  const ust = d.yigin[d.yigin.length - 1];
  kutuEl.hidden = !oda.ODA?.bagli || ust === 'oda' || ust === 'efekt';
  document.body.classList.toggle('kilit', d.yigin.length > 0 || acilis.gorunur);
}

// ---- splash
const tuval = kok.querySelector('canvas')!;
const x2 = tuval.getContext('2d')!;
const acilisEl = kok.querySelector<HTMLElement>('.acilis')!;
const gorunum = kok.querySelector<HTMLElement>('.gorunum')!;
const dalga = dalgaDurumu();
let logo: Logo | null = null;
let olcu = { w: 0, h: 0, dpr: 1 };
function olc(): void {
  const dpr = Math.min(1.5, devicePixelRatio || 1);
  olcu = { w: innerWidth, h: innerHeight, dpr };
  tuval.width = Math.round(olcu.w * dpr);
  tuval.height = Math.round(olcu.h * dpr);
  const r = kok.querySelector('.logo-satiri')!.getBoundingClientRect();
  logo = r.width > 0 ? logoKur({ x: r.x, y: r.y, w: r.width, h: r.height }) : null;
}
window.addEventListener('resize', () => (logo = null));
void document.fonts?.ready.then(() => (logo = null));
const muzik = new AcilisMuzigi(() => {
  const a = new Audio();
  return Object.assign(a, {
    kaynaklar: (l: string[]) => l.forEach((u) => a.appendChild(Object.assign(document.createElement('source'), { src: u }))),
    bosalt: () => {
      a.replaceChildren();
      a.removeAttribute('src');
      a.load();
    },
    // The element tries its sources in order; only the last one failing means none plays.
    hataDinle: (f: () => void) => a.lastElementChild?.addEventListener('error', f),
  });
});
const acilis = new Acilis({
  saat: () => performance.now() / 1000,
  kareIste: (f) => requestAnimationFrame(f),
  azHareket: az,
  ciz(t, e) {
    x2.setTransform(1, 0, 0, 1, 0, 0);
    x2.fillStyle = 'rgba(3,3,2,0.34)';
    x2.fillRect(0, 0, tuval.width, tuval.height);
    if (!logo || olcu.w !== innerWidth || olcu.h !== innerHeight) olc();
    x2.setTransform(olcu.dpr, 0, 0, olcu.dpr, 0, 0);
    return logo ? dalgaYazi(x2, logo, dalga, t, e, olcu.w, olcu.h) : { settle: 0, zoom: 0, opaklik: 1 };
  },
  temizle(opak) {
    x2.setTransform(1, 0, 0, 1, 0, 0);
    if (opak) {
      x2.fillStyle = '#030302';
      x2.fillRect(0, 0, tuval.width, tuval.height);
    } else x2.clearRect(0, 0, tuval.width, tuval.height);
  },
  siniflar: (s) => (acilisEl.className = ['acilis', ...s].join(' ')),
  goster(a) {
    acilisEl.hidden = !a;
    // No backdrop blurs behind the splash and the portal.
    if (a) gorunum.classList.add('sade');
  },
  opaklik: (v) => (acilisEl.style.opacity = v === null ? '' : String(v)),
  kaydirmaKilidi: (k) => document.body.classList.toggle('kilit', k),
  heroBaslat: () => undefined,
  heroDurdur: () => undefined,
  gorunumHazirla: () => {
    gorunum.style.willChange = 'transform';
    gorunum.classList.add('sade');
  },
  portalAc: () => gorunum.classList.add('giris'),
  gorunumCikis(acik) {
    if (logo) gorunum.style.transformOrigin = `${logo.cx}px ${logo.cy + scrollY}px`;
    gorunum.classList.toggle('sade', acik);
    gorunum.classList.toggle('cikiyor', acik);
  },
  gorunumSade: (ms) =>
    setTimeout(() => {
      gorunum.classList.remove('giris', 'sade');
      gorunum.style.willChange = '';
    }, ms),
  igneDusur: () => ses.igneDusur(),
  tik: (f) => ses.tik(f),
  titret: (g, s) => ses.titret(g, s),
  muzikBaslat: () => muzik.baslat({ bitti: acilis?.bitti ?? false, sesAcik: ses.ayar.sesAcik }),
  muzikSol: (ms) => muzik.birak(ms),
  kapatYolla: () => ustePost('sahne-kapat'),
  logoVar: () => logo !== null,
  hata: (ne, e) => console.warn(`[${ne}] dalga cizilemedi:`, e),
});
function acilisiBitir(): void {
  acilis.bitir();
  d = { ...d, acilisBitti: true };
}
acilisEl.addEventListener('pointerdown', () => d.acilisBitti || acilisiBitir());

// ---- return
function sahnedenCik(): void {
  if (d.donusBasladi !== 0) return;
  d = { ...d, menuAcik: false };
  muzik.birak(300);
  const k = ekranlariKapat(d);
  d = k.d;
  ciz(k.etkiler.flatMap((e) => (e.t === 'kapat' ? [{ tur: e.tur, hemen: true }] : [])));
  if (!acilis.bitti || !acilis.donusBaslat()) {
    d = { ...d, donusBasladi: -1 };
    ustePost('sahne-kapat');
  } else d = { ...d, donusBasladi: performance.now() };
}

// ---- dispatch
const baglam = () => ({ raflar: raflar.map((r) => r.kartlar.length), sahneDugmeleri: 2, cerceveli });
function secimYap(dinle: boolean): void {
  const r = d.aktifRaf;
  const o = veri[LISTELER[r]]?.[d.konum[r]];
  if (!o) return;
  const id = o.id as string;
  if (r === 0) {
    if (oda.ODA?.bagli && oda.ODA.odaId === id) return oda.ac(id, false);
    ustePost('sahne-eylem', { tur: 'katil', id, dinleyici: dinle });
    if (dinle) ses.tik(440);
    else {
      ses.akor();
      ses.titret(0.7, 90);
    }
    oda.ac(id, true);
  } else if (dinle) ses.tik(180);
  else if (r === 1) topluluk.ac(id);
  else if (r === 3) {
    sohbet.ac('dm', id, { ad: kirp(o.ad, 32), avatar: typeof o.avatar === 'string' ? o.avatar : '', renk: renk(o.renk) });
    ses.titret(0.7, 90);
  }
  else if (r === 4) {
    ustePost('sahne-eylem', { tur: 'topluluk', id });
  } else ses.tik(880);
}

function uygula(yeni: Durum, etkiler: Etki[]): void {
  d = yeni;
  const kapanan: { tur: EkranTuru; hemen: boolean }[] = [];
  for (const e of etkiler) {
    switch (e.t) {
      case 'tik': ses.tik(e.f); break;
      case 'titret': ses.titret(e.guc, e.sure); break;
      case 'acilisBitir': acilisiBitir(); break;
      case 'ac':
        if (e.tur === 'efekt') {
          pedalYeni = true;
          pedal.ac();
        } else if (e.tur === 'ayarlar') ayar.ac();
        break;
      case 'kapat':
        kapanan.push({ tur: e.tur, hemen: e.hemen });
        if (e.tur === 'efekt') pedal.acik = false;
        if (e.tur === 'ayarlar') ayar.acik = false;
        if (e.tur === 'sohbet') {
          sohbet.kapandi();
          (document.activeElement as HTMLElement | null)?.blur?.();
        }
        break;
      case 'sec': secimYap(false); break;
      case 'dinle': secimYap(true); break;
      case 'sayfa': break;
      case 'sayfaKomutu': { const s = yerTutucuSayfa(d, e.k); return uygula(s.d, s.etkiler); }
      case 'ekranKomutu': {
        if (e.tur === 'efekt' || e.tur === 'ayarlar' || e.tur === 'oda') {
          ({ efekt: pedal, ayarlar: ayar, oda })[e.tur].komut(e.k);
          break;
        }
        if (e.tur === 'topluluk') {
          topluluk.komut(e.k);
          break;
        }
        if (e.tur === 'sohbet' && sohbet.komut(e.k)) {
          if (e.k === 'yukari' || e.k === 'asagi') sohbetEl.querySelector('.sb-akis')?.scrollBy({ top: e.k === 'asagi' ? 180 : -180 });
          break;
        }
        const s = yerTutucuEkran(d, e.k);
        return uygula(s.d, s.etkiler);
      }
      case 'odama':
        oda.git();
        break;
      case 'sesDegistir': sesYaz(!ses.ayar.sesAcik, true); break;
      case 'acilisiOynat': acilis.oynat(); d = { ...d, acilisBitti: false }; break;
      case 'cik': sahnedenCik(); return;
      case 'basaKaydir': scrollTo({ top: 0, behavior: az() ? 'auto' : 'smooth' }); break;
    }
  }
  ciz(kapanan);
}

function komut(k: Komut): void {
  const s = komutIsle(d, k, baglam());
  uygula(s.d, s.etkiler);
}

// The sound switch: header button, menu note, splash music; and the stored preference.
function sesYaz(acik: boolean, kaydet: boolean): void {
  ses.ayar.sesAcik = acik;
  if (!acik) muzik.birak(400);
  else muzik.baslat({ bitti: acilis.bitti, sesAcik: true });
  if (kaydet) ayar.gonder('sahne.sesler', acik);
  ciz();
}

// ---- keys
window.addEventListener('keydown', () => {
  if (yoklayici.klavyeyeDon(!!kumanda())) glifDegistir('klavye', '');
}, true);
window.addEventListener('keydown', (e) => {
  if (d.donusBasladi !== 0) return e.preventDefault();
  if (e.repeat && !tekrarGecer(e.key)) return;
  if (!d.acilisBitti) {
    e.preventDefault();
    return acilisiBitir();
  }
  if (document.activeElement?.classList.contains('sb-girdi')) {
    if (e.key === 'Enter') sohbet.gonder();
    else if (e.key === 'Escape') komut('B');
    else return;
    return e.preventDefault();
  }
  const k = tusKomutu(e.key);
  if (!k) return;
  e.preventDefault();
  komut(k);
});

// ---- controller
const yoklayici = new KumandaYoklayici();
const glif: { tur: KumandaTuru; ad: string } = { tur: 'klavye', ad: '' };
function glifDegistir(t: KumandaTuru, ad: string): void {
  glif.tur = t;
  glif.ad = ad;
  glifleriCiz(kok, t, ad);
}
function yokle(simdi: number): void {
  const { olay, sonuc } = yoklayici.kare(navigator.getGamepads?.(), simdi, d.acilisBitti && d.donusBasladi === 0);
  if (olay?.tur === 'baglandi') {
    glifDegistir(olay.kumanda, olay.ad);
    if (d.acilisBitti) {
      bildir(`${olay.ad} bağlandı`);
      ses.titret(0.6, 120);
    }
  } else if (olay?.tur === 'ayrildi') {
    glifDegistir('klavye', '');
    bildir('Kumanda ayrıldı');
  }
  if (sonuc.tur === 'acilisBitir' && !d.acilisBitti) acilisiBitir();
  else if (sonuc.tur === 'komutlar') sonuc.komutlar.forEach(komut);
  requestAnimationFrame(yokle);
}
requestAnimationFrame(yokle);

// ---- pointer
kok.addEventListener('click', (e) => {
  const h = e.target as HTMLElement;
  const sekme = h.closest<HTMLElement>('[data-sekme]');
  if (sekme) {
    d = { ...d, bolge: 'nav', navI: Number(sekme.dataset.sekme) };
    return komut('A');
  }
  if (h.closest('[data-ayarlar]')) return komut('Y');
  if (h.closest('[data-ses]')) return sesYaz(!ses.ayar.sesAcik, true);
  const m = h.closest<HTMLElement>('[data-menu]');
  if (m) {
    d = { ...d, menuI: Number(m.dataset.menu) };
    return komut('A');
  }
  if (h.classList.contains('menu-arka')) return komut('B');
  if (h === pedalEl) return ustEkranKapat('efekt');
  if (h.closest('[data-ekran="efekt"]')) return pedalTiklama(pedal, e, h);
  if (h === ayarEl) return ustEkranKapat('ayarlar');
  if (h.closest('[data-ekran="ayarlar"]')) return ayarTiklama(ayar, h, (f) => ses.tik(f), ayarCiz);
  if (h.closest('[data-ses-kutusu]')) return oda.git();
  if (h.closest('[data-sb-gonder]')) {
    sohbet.gonder();
    return sbGirdi()?.focus();
  }
  if (h.closest('[data-ekran="sohbet"]')) return;
  const satir = h.closest<HTMLElement>('[data-tk-satir]');
  if (satir) return topluluk.tikla(Number(satir.dataset.tkSatir));
  if (h.closest('[data-ekran="topluluk"]')) return;
  if (h.closest('[data-ekran="oda"]')) {
    const b = h.closest<HTMLElement>('[data-od-dugme]');
    return b ? oda.tikla(b.dataset.odDugme!) : undefined;
  }
  if (h.closest('.ekran')) {
    const s = ekranKapat(d);
    return uygula(s.d, s.etkiler);
  }
});

pedalTekerlegi(pedalEl, pedal);

// ---- pointer parallax over the hero: two variables from -1 to 1 across it, 0 when it leaves
const hero = kok.querySelector<HTMLElement>('.hero')!;
hero.addEventListener('pointermove', (e) => {
  const r = hero.getBoundingClientRect();
  hero.style.setProperty('--px', String(((e.clientX - r.left) / r.width) * 2 - 1));
  hero.style.setProperty('--py', String(((e.clientY - r.top) / r.height) * 2 - 1));
});
hero.addEventListener('pointerleave', () => {
  hero.style.setProperty('--px', '0');
  hero.style.setProperty('--py', '0');
});

// ---- messages from the host
window.addEventListener('message', (e) => {
  const m = mesajOku(e, cerceveli ? window.parent : null, USTTEN);
  if (!m) return;
  switch (m.quvana) {
    case 'sahne-durum':
      return ustePost('sahne-hazir');
    case 'sahne-veri':
      return veriAl(m.veri);
    case 'sahne-ses':
      muzik.adresler = muzikAdresleri(m.acilis);
      return muzik.baslat({ bitti: acilis.bitti, sesAcik: ses.ayar.sesAcik });
    case 'sahne-ayarlar':
      return ayar.geldi(m.ayarlar);
    case 'sahne-ayar-sonuc':
      return ayar.sonuc(m.no, m.ok);
    case 'sahne-oda':
      return oda.geldi(m.oda);
    case 'sahne-oda-seviye':
      return oda.seviye(m);
    case 'sahne-sohbet':
      return sohbet.geldi(m);
    case 'sahne-gonderildi':
      return sohbet.gonderildi(m);
    case 'sahne-efektler':
      return pedal.geldi(m.efektler);
    case 'sahne-efekt-sonuc':
      return pedal.sonuc(m.no, m.ok);
    case 'sahne-don':
      return sahnedenCik();
    default:
      return;
  }
});

glifDegistir('klavye', '');
raflariCiz(kok, raflar);
acilis.oynat();
ciz();
ustePost('sahne-hazir');
