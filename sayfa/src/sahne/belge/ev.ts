// The home view and the section pages: the data record, shelves kept on their items, the hero
// and its record, the page grid with its selection and detail, and what A and X do there.
import type { Veri } from '../mod/veriKaydi';
import { heroIcerigi, odaBagli } from './hero';
import { heroCiz } from './heroCiz';
import { bosKartHtml, kartlarHtml } from './kartCiz';
import { KartEylemleri, type KartEylemOrtami } from './kartEylemleri';
import type { Durum, Komut } from './komut';
import { fotoAl, type Plak } from './plak';
import { RAFLAR, rafOgeleri, secimKoru, type Oge } from './raflar';
import { detayHtml, sayfaHtml } from './sayfaCiz';
import { izgaraAdimi, SAYFALAR, sayfaOgeleri, sayfaSayaclari, type Yon } from './sayfalar';
import { BOS, renkGecerli, veriOku } from './veri';

export interface EvOrtami extends Omit<KartEylemOrtami, 'yenile' | 'hizlan'> {
  kok: HTMLElement;
  plak: Plak;
  durum(): Durum;
  durumYaz(d: Durum): void;
  ciz(): void; // the dispatcher's state drawn (focus, tabs, menu)
  bagliOdaId(): string | null;
  azHareket(): boolean;
  isik(a: string, b: string): void; // the page's ambient light
  katildi(toplulukId: string): void; // a discover join showed up
  yenilendi(): void; // the room and community screens after a record
  glifler(el: HTMLElement): void; // the key glyphs of redrawn markup
}

export class EvGorunumu {
  veri: Veri = BOS;
  veriVar = false;
  sonId: (string | null)[] = [null, null, null, null, null];
  sySecim: Record<string, number> = {};
  syId: Record<string, string | null> = {};
  private sonSayfa = 0;
  private sonDetay = '';
  readonly eylem: KartEylemleri;

  constructor(private o: EvOrtami) {
    this.eylem = new KartEylemleri({ ...o, yenile: () => this.yenile(), hizlan: (e) => (o.plak.hizEk = e) });
    setInterval(() => {
      const s = this.secili();
      if (s.tur === 'oda' && (s.oge as { baslangic?: number | null } | null)?.baslangic) this.heroDoldur();
    }, 15_000);
  }

  sayac(r: number): number {
    return rafOgeleri(this.veri, r).length;
  }

  secili(): { tur: (typeof RAFLAR)[number]['tur']; oge: Oge | null } {
    const d = this.o.durum();
    const r = d.aktifRaf;
    return { tur: RAFLAR[r].tur, oge: rafOgeleri(this.veri, r)[d.konum[r]] ?? null };
  }

  veriAl(v: unknown): void {
    const x = veriOku(v);
    if (!x) return;
    const ilk = !this.veriVar;
    this.veri = x;
    this.veriVar = true;
    let d = this.o.durum();
    const konum = d.konum.map((k, r) => {
      const s = secimKoru(rafOgeleri(x, r), k, this.sonId[r]);
      this.sonId[r] = s.sonId;
      return s.konum;
    });
    d = { ...d, konum };
    if (ilk && !d.kullaniciGezdi) {
      const r = RAFLAR.findIndex((_, i) => this.sayac(i) > 0);
      if (r > 0) d = { ...d, aktifRaf: r, bolge: d.bolge.startsWith('raf') ? (`raf${r}` as Durum['bolge']) : d.bolge };
    }
    this.o.durumYaz(d);
    this.raflariCiz();
    const katilan = this.eylem.katilimTamam(x.topluluklar);
    this.o.yenilendi();
    if (this.o.durum().aktifSayfa > 0) this.sayfaCiz();
    this.heroDoldur();
    this.o.ciz();
    if (katilan) {
      this.o.katildi(katilan);
      this.o.bildir('Topluluğa katıldın');
    }
  }

  raflariCiz(): void {
    this.o.kok.querySelector('.raflar')!.innerHTML = RAFLAR.map((r, i) => {
      const ogeler = rafOgeleri(this.veri, i);
      const ic = ogeler.length
        ? kartlarHtml(r.tur, ogeler, false)
        : this.veriVar ? bosKartHtml(r.bosBaslik, r.bosIpucu) : bosKartHtml('Yükleniyor…', 'Sahne verisi bekleniyor');
      return `<section class="raf" data-raf="${i}"><h2>${r.baslik}</h2><div class="kartlar" role="listbox" aria-label="${r.baslik}">${ic}</div></section>`;
    }).join('');
  }

  // A selection change on the shelves: remember the item, forget the discover press.
  secimDegisti(): void {
    const d = this.o.durum();
    const r = d.aktifRaf;
    const id = rafOgeleri(this.veri, r)[d.konum[r]]?.id ?? null;
    if (id !== this.sonId[r]) this.eylem.secimDegisti();
    this.sonId[r] = id;
    this.heroDoldur();
  }

  heroDoldur(): void {
    const d = this.o.durum();
    const s = this.secili();
    const h = heroIcerigi({ raf: d.aktifRaf, oge: s.oge, veriVar: this.veriVar, bagliOdaId: this.o.bagliOdaId(), calanId: this.eylem.calanId, topluOnay: this.eylem.topluOnay, simdi: Date.now() });
    heroCiz(this.o.kok.querySelector('.hero')!, h, this.o.azHareket());
    // The listen button gone: the focus falls back to the first.
    if (!h.dinle && d.sahneI > 0) this.o.durumYaz({ ...d, sahneI: 0 });
    const p = this.o.plak;
    p.etiket = h.etiket;
    p.etiketFoto = h.foto ? fotoAl(h.foto) : null;
    if (d.aktifSayfa === 0) {
      p.hedef(h.renk[0], h.renk[1], h.bpm);
      this.o.isik(h.renk[0], h.renk[1]);
    }
  }

  dinleGorunur(): boolean {
    return !this.o.kok.querySelector<HTMLElement>('[data-hero="1"]')!.hidden;
  }

  onayla(): void {
    const s = this.secili();
    this.eylem.onayla(s.tur, s.oge);
  }

  dinle(): void {
    if (!this.dinleGorunur()) return;
    const s = this.secili();
    this.eylem.dinle(s.tur, s.oge);
  }

  private yenile(): void {
    this.heroDoldur();
    if (this.o.durum().aktifSayfa > 0) this.sySecimCiz(false);
  }

  // ---- section pages
  sayfaAc(i: number): void {
    i = ((i % 6) + 6) % 6;
    this.eylem.secimDegisti();
    const k = this.o.kok;
    const sayfa = k.querySelector<HTMLElement>('.sayfa')!;
    k.querySelector<HTMLElement>('.hero')!.hidden = i > 0;
    k.querySelector<HTMLElement>('.raflar')!.hidden = i > 0;
    sayfa.hidden = i === 0;
    if (i === 0) {
      this.sonSayfa = 0;
      this.heroDoldur();
      return;
    }
    if (!this.o.azHareket() && this.sonSayfa !== i)
      sayfa.animate([{ transform: `translateX(${i > this.sonSayfa ? 46 : -46}px)`, opacity: 0 }, { transform: 'none', opacity: 1 }], { duration: 420, easing: 'cubic-bezier(.2,.8,.2,1)' });
    this.sonSayfa = i;
    this.sayfaCiz();
    scrollTo({ top: 0 });
  }

  private ogeler(): Oge[] {
    return sayfaOgeleri(this.veri, this.o.durum().aktifSayfa, this.o.bagliOdaId());
  }

  sayfaCiz(): void {
    const i = this.o.durum().aktifSayfa;
    const s = SAYFALAR[i];
    if (!s) return;
    const ogeler = this.ogeler();
    const sk = secimKoru(ogeler, this.sySecim[s.id] ?? 0, this.syId[s.id] ?? null);
    this.sySecim[s.id] = sk.konum;
    this.syId[s.id] = sk.sonId;
    this.o.kok.querySelector('.sayfa')!.innerHTML = sayfaHtml(i, ogeler, sayfaSayaclari(this.veri, i, this.o.bagliOdaId()), this.veriVar);
    this.sonDetay = '';
    this.sySecimCiz(true);
  }

  sySecimCiz(kaydir: boolean): void {
    const s = SAYFALAR[this.o.durum().aktifSayfa];
    if (!s) return;
    const sayfa = this.o.kok.querySelector<HTMLElement>('.sayfa')!;
    const n = this.sySecim[s.id] ?? 0;
    const oge = this.ogeler()[n] ?? null;
    sayfa.querySelectorAll<HTMLElement>('.sy-izgara .kart[data-kart]').forEach((k, j) => {
      k.classList.toggle('secili', j === n);
      k.setAttribute('aria-selected', String(j === n));
    });
    const r = renkGecerli((oge as { renk?: unknown } | null)?.renk);
    const detay = sayfa.querySelector<HTMLElement>('.sy-detay')!;
    detay.style.setProperty('--k1', r[0]);
    detay.style.setProperty('--k2', r[1]);
    this.o.plak.hedef(r[0], r[1], (oge as { bpm?: number | null } | null)?.bpm ?? 90);
    this.o.isik(r[0], r[1]);
    detay.innerHTML = detayHtml(s.tur, oge, { veriVar: this.veriVar, calanId: this.eylem.calanId, topluOnay: this.eylem.topluOnay, simdi: Date.now() });
    const yeni = oge?.id !== this.sonDetay;
    this.sonDetay = oge?.id ?? '';
    if (yeni && !this.o.azHareket())
      detay.querySelectorAll<HTMLElement>('.sy-parca').forEach((p, j) => p.animate([{ opacity: 0, transform: 'translateY(8px)' }, { opacity: 1, transform: 'none' }], { duration: 260, delay: j * 40, fill: 'backwards' }));
    this.o.glifler(detay);
    if (kaydir) sayfa.querySelector('.kart.secili')?.scrollIntoView({ block: 'nearest' });
  }

  // "A", "X" and the directions on a page.
  sayfaKomut(k: Komut): void {
    const d = this.o.durum();
    const s = SAYFALAR[d.aktifSayfa];
    if (!s) return;
    const ogeler = this.ogeler();
    const n = this.sySecim[s.id] ?? 0;
    const oge = ogeler[n] ?? null;
    if (k === 'A') {
      if (this.eylem.onayla(s.tur, oge)) this.sySecimCiz(false);
      return;
    }
    if (k === 'X') {
      if (s.tur === 'oda' && oge && !odaBagli(oge as never, this.o.bagliOdaId())) return this.eylem.dinle('oda', oge);
      return this.o.carp();
    }
    if (k !== 'sol' && k !== 'sag' && k !== 'yukari' && k !== 'asagi') return this.o.carp();
    if (!ogeler.length) {
      if (k === 'yukari') return this.sekmeyeCik();
      return this.o.carp();
    }
    const kartlar = [...this.o.kok.querySelectorAll<HTMLElement>('.sy-izgara .kart[data-kart]')].map((e) => ({ x: e.offsetLeft, y: e.offsetTop }));
    const j = izgaraAdimi(kartlar, n, k as Yon, ogeler.length);
    if (j === 'sekme') return this.sekmeyeCik();
    if (j === null) return this.o.carp();
    this.sec(j);
    this.o.titret(0.2, 20);
  }

  // A click on a grid card: confirm the selected one, else select it.
  tikla(j: number): void {
    const d = this.o.durum();
    const s = SAYFALAR[d.aktifSayfa];
    if (!s) return;
    this.o.durumYaz({ ...d, bolge: 'sayfa', kullaniciGezdi: true });
    if (this.sySecim[s.id] === j) return this.sayfaKomut('A');
    this.sec(j, false);
    this.o.ciz();
  }

  private sec(j: number, kaydir = true): void {
    const s = SAYFALAR[this.o.durum().aktifSayfa]!;
    this.sySecim[s.id] = j;
    this.syId[s.id] = this.ogeler()[j]?.id ?? null;
    this.eylem.secimDegisti();
    this.o.tik(700);
    this.sySecimCiz(kaydir);
  }

  private sekmeyeCik(): void {
    const d = this.o.durum();
    this.o.durumYaz({ ...d, bolge: 'nav', navI: d.aktifSayfa });
    this.o.tik(780);
    scrollTo({ top: 0 });
    this.o.ciz();
  }
}
