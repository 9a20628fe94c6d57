// The stage document's entry: runs inside the sandboxed frame, talks to the host by messages.
import stil from './stil.css';
import { muzikAdresleri, USTTEN, mesajOku } from '../mod/mesajlar';
import { ekranAc, ekranCikar, ekranKapat, ekranlariKapat, ILK_DURUM, komutIsle, yerTutucuEkran, type Durum, type Etki, type EkranTuru, type Komut } from './komut';
import { ilkKumanda, KumandaYoklayici, tekrarGecer, tusKomutu, type KumandaTuru } from './girdi';
import { durumuCiz, ekranlariCiz, glifleriCiz, iskelet, yuzleriCiz } from './arayuz';
import { EvGorunumu } from './ev';
import { Plak } from './plak';
import { renkGecerli } from './veri';
import type { Arkadas } from '../mod/veriKaydi';
import { Sesler } from './sesler';
import { acilisKur } from './acilisKur';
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
    kutuEl.innerHTML = sesKutusuHtml(oda, odaBilgisi(ev.veri, oda.ODA?.odaId ?? null));
    return glifleriCiz(kutuEl, glif.tur, glif.ad);
  }
  if (!d.yigin.includes('oda')) return;
  odaEkraniCiz(odaEl, oda, odaBilgisi(ev.veri, oda.odEkranId), ne, Date.now());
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
  odaAc: (id) => oda.ac(id, true),
});

// ---- community
const toplulukEl = kok.querySelector<HTMLElement>('[data-ekran="topluluk"]')!;
const toplulukBul = (id: string) => (ev.veri.topluluklar.find((t) => t.id === id) ?? null) as Record<string, unknown> | null;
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
    const [k1, k2] = renkGecerli(t.renk);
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

// A click on a message's link, chip or picture; false when it hit none.
const buyukResim = kok.querySelector<HTMLElement>('.buyuk-resim')!;
buyukResim.addEventListener('click', () => (buyukResim.hidden = true));
function sohbetOgesi(h: HTMLElement, id: string): boolean {
  const link = h.closest<HTMLElement>('[data-sb-link]');
  const oge = h.closest<HTMLElement>('[data-sb-oge]');
  if (link) sohbet.ogeAc(id, 'baglanti', Number(link.dataset.sbLink));
  else if (oge) sohbet.ogeAc(id, oge.dataset.sbOge as 'dosya' | 'davet');
  else if (h.classList.contains('sb-resim')) {
    buyukResim.replaceChildren(Object.assign(document.createElement('img'), { src: (h as HTMLImageElement).src, alt: '' }));
    buyukResim.hidden = false;
  } else return false;
  return true;
}

// ---- home view, pages and the record player
const plak = new Plak({
  tuval: kok.querySelector<HTMLCanvasElement>('.plak-tuval')!,
  azHareket: az,
  nokta: () => kok.querySelector<HTMLElement>('.vurus'),
  isaretci: () => ({ x: Number(hero.style.getPropertyValue('--px')) || 0, y: Number(hero.style.getPropertyValue('--py')) || 0 }),
});
const parcaCalar = new Audio();
parcaCalar.preload = 'none';
const ev = new EvGorunumu({
  ...ortak,
  kok,
  plak,
  durum: () => d,
  durumYaz: (y) => (d = y),
  ciz: () => ciz(),
  bagliOdaId: () => (oda.ODA?.bagli ? oda.ODA.odaId : null),
  azHareket: az,
  isik(a, b) {
    const i = kok.querySelector<HTMLElement>('.isik')!;
    i.style.setProperty('--i1', b + '66');
    i.style.setProperty('--i2', a + '22');
  },
  akorTon: (ton) => ses.akor(ton ?? undefined),
  odaBagli: (id) => !!oda.ODA?.bagli && oda.ODA.odaId === id,
  odaAc: (id, bekle) => oda.ac(id, bekle),
  toplulukAc: (id) => topluluk.ac(id),
  sohbetAc: (a: Arkadas) => sohbet.ac('dm', a.id, { ad: a.ad, avatar: a.avatar, renk: renkGecerli(a.renk) }),
  oynatici: {
    oynat(adres) {
      parcaCalar.src = adres;
      return parcaCalar.play();
    },
    durdur: () => parcaCalar.pause(),
  },
  glifler: (el) => glifleriCiz(el, glif.tur, glif.ad),
  katildi(id) {
    yiginla((x) => ekranlariKapat(x));
    topluluk.ac(id);
  },
  yenilendi() {
    odaCiz('ekran');
    odaCiz('kutu');
    if (d.yigin.includes('topluluk')) topluluk.yenile();
    yuzleriCiz(kok, ev.veri.arkadaslar.filter((a) => ['jamming', 'listening', 'online'].includes(a.durum)).map((a) => ({ ad: a.ad })));
  },
});
parcaCalar.addEventListener('ended', () => ev.eylem.bitti(false));
parcaCalar.addEventListener('error', () => ev.eylem.bitti(true));

function ciz(kapanan: { tur: EkranTuru; hemen: boolean }[] = []): void {
  durumuCiz(kok, d, cerceveli, ses.ayar.sesAcik, az());
  ekranlariCiz(kok, d.yigin, kapanan, az());
  const ust = d.yigin[d.yigin.length - 1];
  kutuEl.hidden = !oda.ODA?.bagli || ust === 'oda' || ust === 'efekt';
  document.body.classList.toggle('kilit', d.yigin.length > 0 || acilis.gorunur);
}

// ---- splash
const { acilis, muzik } = acilisKur(kok, { ses, az, post: ustePost, heroBaslat: () => plak.baslat(), heroDurdur: () => plak.durdur() });
function acilisiBitir(): void {
  acilis.bitir();
  d = { ...d, acilisBitti: true };
}
kok.querySelector('.acilis')!.addEventListener('pointerdown', () => d.acilisBitti || acilisiBitir());

// ---- return
function sahnedenCik(): void {
  if (d.donusBasladi !== 0) return;
  d = { ...d, menuAcik: false };
  muzik.birak(300);
  parcaCalar.pause();
  const k = ekranlariKapat(d);
  d = k.d;
  ciz(k.etkiler.flatMap((e) => (e.t === 'kapat' ? [{ tur: e.tur, hemen: true }] : [])));
  if (!acilis.bitti || !acilis.donusBaslat()) {
    d = { ...d, donusBasladi: -1 };
    ustePost('sahne-kapat');
  } else d = { ...d, donusBasladi: performance.now() };
}

// ---- dispatch
const baglam = () => ({ raflar: [0, 1, 2, 3, 4].map((r) => ev.sayac(r)), sahneDugmeleri: ev.dinleGorunur() ? 2 : 1, cerceveli });

function uygula(yeni: Durum, etkiler: Etki[]): void {
  const once = d;
  d = yeni;
  if (once.aktifRaf !== d.aktifRaf || once.konum[once.aktifRaf] !== d.konum[d.aktifRaf]) ev.secimDegisti();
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
      case 'sec': ev.onayla(); break;
      case 'dinle': ev.dinle(); break;
      case 'sayfa': ev.sayfaAc(e.i); break;
      case 'sayfaKomutu': ev.sayfaKomut(e.k); break;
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
  const heroDugme = h.closest<HTMLElement>('[data-hero]');
  if (heroDugme) {
    d = { ...d, bolge: 'sahne', sahneI: Number(heroDugme.dataset.hero) };
    return komut('A');
  }
  const rafKart = h.closest<HTMLElement>('[data-raf] [data-kart]');
  if (rafKart) return kartTiklandi(Number(rafKart.closest<HTMLElement>('[data-raf]')!.dataset.raf), Number(rafKart.dataset.kart));
  const syKart = h.closest<HTMLElement>('.sy-izgara [data-kart]');
  if (syKart) return ev.tikla(Number(syKart.dataset.kart));
  const syDugme = h.closest<HTMLElement>('[data-sy-dugme]');
  if (syDugme) return ev.sayfaKomut(syDugme.dataset.syDugme as Komut);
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
  const mesaj = h.closest<HTMLElement>('[data-sb-mesaj]');
  if (mesaj && sohbetOgesi(h, mesaj.dataset.sbMesaj!)) return;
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

// A card on a shelf: the selected card of the focused shelf is confirmed, another one selected.
function kartTiklandi(r: number, j: number): void {
  const secili = d.bolge === `raf${r}` && d.konum[r] === j;
  const konum = [...d.konum];
  konum[r] = j;
  if (secili) return komut('A');
  uygula({ ...d, kullaniciGezdi: true, bolge: `raf${r}` as Durum['bolge'], aktifRaf: r, konum }, [{ t: 'tik', f: 720 }]);
}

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
      return ev.veriAl(m.veri);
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
    case 'sahne-oge-sonuc':
      return sohbet.ogeSonuc(m);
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
ev.raflariCiz();
ev.heroDoldur();
acilis.oynat();
ciz();
ustePost('sahne-hazir');
