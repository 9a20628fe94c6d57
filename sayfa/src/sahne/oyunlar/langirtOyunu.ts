// One table-football table as a game runs it: solo against the computer, or at a shared table
// the host steps the match and streams it while the guest and spectators mirror it.
import {
  bitti,
  evSahibiMesaji,
  KAZANMA_GOLU,
  langirtAdim,
  macTohumu,
  misafiriOku,
  misafirMesaji,
  topuTahminEt,
  yeniLangirt,
  type EvSahibiMesaji,
  type LangirtDurumu,
} from './langirt';
import { oturmaDuzeni } from './masaBaglantisi';
import type { MasaBaglantisi } from './masaKanali';
import { golSesi, langirtDuvari, langirtVurusu, type Parca } from './oyunSesleri';

export type LangirtRolu = 'solo' | 'ev' | 'misafir' | 'izleyici';
const YAYIN_MS = 100;
const GOL_MS = 1100;
const KONTROL_ADIMI = 0.08;

export interface LangirtSonu {
  baslik: string;
  satirlar: string[];
}

export class LangirtOyunu {
  /** Null on the solo start screen. */
  d: LangirtDurumu | null = null;
  rol: LangirtRolu = 'solo';
  mac: { id: string; adlar: [string, string] } | null = null;
  kontrol = 0.5;
  banner: { metin: string; bitis: number } | null = null;
  rakipGitti = false;
  son: LangirtSonu | null = null;
  /** Kicks of the guest the host has honoured. */
  misafirVuruslari = 0;
  private vurIstegi = false;
  private vurusSayaci = 0;
  private sonSayac = 0;
  private s = 0;
  private sonYayin = -Infinity;
  private misafirYuku: Record<string, unknown> | null = null;
  private gelen: { mesaj: EvSahibiMesaji; zaman: number } | null = null;

  constructor(
    private readonly baglanti: MasaBaglantisi | null,
    private readonly ses: (p: Parca[]) => void = () => undefined,
    private readonly sonuc: (satir: string) => void = () => undefined,
  ) {}

  /** Takes the seat: the empty payload until there is something to say. */
  otur(): void {
    this.baglanti?.yaz({});
  }

  baslat(seviye: number): void {
    if (this.mac) return;
    this.d = yeniLangirt(seviye, Math.floor(Math.random() * 2147483646) + 1);
    this.son = null;
  }

  kapat(): void {
    this.baglanti?.yaz(null);
  }

  kontrolAyarla(v: number): void {
    this.kontrol = Math.min(1, Math.max(0, v));
  }

  tus(yukari: boolean): void {
    this.kontrolAyarla(this.kontrol + (yukari ? -KONTROL_ADIMI : KONTROL_ADIMI));
  }

  vur(): void {
    if (this.rol === 'misafir') this.vurusSayaci += 1;
    else this.vurIstegi = true;
  }

  kare(saniye: number, simdi: number): void {
    if (this.baglanti) this.masayiOku(this.baglanti, simdi);
    const d = this.d;
    if (!d || this.rakipGitti) return;
    if (this.rol === 'solo' || this.rol === 'ev') {
      const vur = this.vurIstegi;
      this.vurIstegi = false;
      let bot = null;
      if (this.rol === 'ev') {
        const o = misafiriOku(this.misafirYuku, this.mac!.id, this.sonSayac);
        if (o.kontrol.vur) this.misafirVuruslari += 1;
        this.sonSayac = o.sonSayac;
        bot = o.kontrol;
      }
      const oncekiBitti = bitti(d);
      this.olaylar(langirtAdim(d, saniye, { kontrol: this.kontrol, vur }, bot), simdi);
      if (this.rol === 'ev' && simdi - this.sonYayin >= YAYIN_MS) {
        this.sonYayin = simdi;
        this.baglanti!.yaz(evSahibiMesaji(d, this.mac!.id, ++this.s));
      }
      if (!oncekiBitti && bitti(d)) this.bitir(d);
      return;
    }
    this.aynala(d, simdi);
    if (this.rol === 'misafir' && simdi - this.sonYayin >= YAYIN_MS) {
      this.sonYayin = simdi;
      this.baglanti!.yaz(misafirMesaji(this.mac!.id, this.kontrol, this.vurusSayaci));
    }
  }

  private masayiOku(b: MasaBaglantisi, simdi: number): void {
    const o = oturmaDuzeni({ uid: b.benUid, ad: b.benAd, kat: b.kat }, b.masadakiler());
    const eski = this.mac?.id ?? '';
    if (o.macId !== eski) {
      if (o.macId) {
        const [a, c] = o.oyuncular;
        this.mac = { id: o.macId, adlar: [a.ad || 'Rakip', c.ad || 'Rakip'] };
        this.rol = o.benimSiram === 0 ? 'ev' : o.benimSiram === 1 ? 'misafir' : 'izleyici';
        this.d = yeniLangirt(1, macTohumu(o.macId));
        Object.assign(this, { s: 0, sonSayac: 0, vurusSayaci: 0, gelen: null, rakipGitti: false, son: null, misafirVuruslari: 0 });
      } else if (this.mac) {
        this.mac = null;
        this.rakipGitti = true;
        this.banner = { metin: 'Rakibin masadan kalktı', bitis: Infinity };
      }
    }
    this.misafirYuku = o.oyuncular[1]?.yuk ?? null;
    if (this.rol !== 'misafir' && this.rol !== 'izleyici') return;
    const ev = o.oyuncular[0];
    const y = ev?.yuk as Partial<EvSahibiMesaji> | null;
    if (!y || y.m !== this.mac?.id || typeof y.s !== 'number' || !Array.isArray(y.t) || !Array.isArray(y.c) || !Array.isArray(y.k)) return;
    if (this.gelen && y.s <= this.gelen.mesaj.s) return;
    this.uygula(y as EvSahibiMesaji, simdi);
  }

  // A host message on the guest's side: rods, kick flags and the score; the ball is moved on
  // from it each frame.
  private uygula(m: EvSahibiMesaji, simdi: number): void {
    const d = this.d;
    if (!d) return;
    const onceki = this.gelen?.mesaj;
    m.c.forEach((kay, i) => {
      const c = d.cubuklar[i];
      if (!c || !Number.isFinite(kay)) return;
      c.kay = kay;
      const vuruyor = (m.v & (1 << i)) !== 0;
      if (vuruyor && !((onceki?.v ?? 0) & (1 << i))) this.ses(langirtVurusu(115));
      c.vurus = vuruyor ? 0.16 : 0;
    });
    const [biz, bot] = m.k;
    const eskiSkor = { ...d.skor };
    d.skor = { biz, bot };
    if (bot > eskiSkor.bot) this.gol(this.rol === 'misafir', simdi);
    else if (biz > eskiSkor.biz) this.gol(this.rol !== 'misafir', simdi);
    this.gelen = { mesaj: m, zaman: simdi };
    if (bitti(d) && !this.son) this.bitir(d);
  }

  private aynala(d: LangirtDurumu, simdi: number): void {
    const g = this.gelen;
    if (g) {
      const p = topuTahminEt(g.mesaj.t, (simdi - g.zaman) / 1000);
      d.top = { x: p.x, y: p.y, vx: g.mesaj.t[2], vy: g.mesaj.t[3] };
    }
    // The guest's own rods follow its control at once.
    if (this.rol === 'misafir') for (const c of d.cubuklar) if (c.taraf === 'bot') c.kay = (this.kontrol * 2 - 1) * c.kayMax;
  }

  private olaylar(liste: string[], simdi: number): void {
    for (const o of liste) {
      if (o === 'duvar') this.ses(langirtDuvari());
      else if (o.startsWith('vurus:')) this.ses(langirtVurusu(Number(o.slice(6))));
      else if (o.startsWith('gol:')) this.gol(o === 'gol:biz', simdi);
    }
  }

  private gol(bizim: boolean, simdi: number): void {
    this.ses(golSesi(bizim));
    this.banner = { metin: bizim ? 'GOOOL!' : 'Gol yedin', bitis: simdi + GOL_MS };
  }

  private bitir(d: LangirtDurumu): void {
    const { biz, bot } = d.skor;
    if (!this.mac) {
      const kazandi = biz >= KAZANMA_GOLU;
      this.son = { baslik: kazandi ? 'Kazandın!' : 'Bilgisayar kazandı', satirlar: [`${biz}-${bot}`] };
      this.sonuc(kazandi ? `* langırtta bilgisayarı ${biz}-${bot} yendi! *` : `* langırtta ${biz}-${bot} yenildi *`);
      return;
    }
    const [a, b] = this.mac.adlar;
    const kazanan = biz >= KAZANMA_GOLU ? 0 : 1;
    const ben = this.rol === 'ev' ? 0 : this.rol === 'misafir' ? 1 : -1;
    this.son = {
      baslik: kazanan === ben ? 'Kazandın!' : `${this.mac.adlar[kazanan]} Kazandı`,
      satirlar: [`${a} ${biz} – ${bot} ${b}`, 'Yeni maç için ikiniz de masadan kalkıp yeniden oturun.'],
    };
  }

  /** Rods and score as the host's frame has them, to compare clients. */
  ozet(): string {
    const d = this.d;
    return d ? `${d.skor.biz}-${d.skor.bot}|${d.cubuklar.map((c) => Math.round(c.kay * 10) / 10).join(',')}` : '';
  }
}
