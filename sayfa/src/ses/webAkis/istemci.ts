// The worker's relay client: it registers with a relay over a datagram session, seals and
// opens the engine's frames, codes Opus through WebCodecs and feeds the two audio worklets.
// Every outside thing (clock, randomness, session, codecs, ports) comes in through
// `IstemciOrtami`, so the tests drive it in plain Node.
import {
  Acici,
  Aktarma,
  BAYRAK_HAM,
  GECERLI_ORNEK,
  Muhurleyici,
  PARCA_EN_COK,
  Tur,
  aktarmaTuru,
  aktarmaYaz,
  anahtarMetni,
  anahtarOku,
  hexOku,
  hexYaz,
  sesOku,
  sesYaz,
  yetenekOku,
  yoklaOku,
  yoklaYaz,
  type SesMesaji,
} from './cerceve';
import { esDurumu, yeniEs, yuvarla, type Es, type HalkaDurumu } from './es';
import { kodlayiciAyari, type Cozucu, type IstemciOrtami, type Kodlayici, type Port } from './istemciOrtami';
import { relayAdresiCoz, relayAdresiUygun, type DatagramOturumu } from './oturum';
import { hamdanStereo, stereo } from './pcm';

export type { Cozucu, IstemciOrtami, Kodlayici, KodlayiciAyari, Port } from './istemciOrtami';
export { kodlayiciAyari } from './istemciOrtami';
export { hamdanStereo } from './pcm';

export interface Profil {
  hedefMs: number;
  enAzMs: number;
  enCokMs: number;
  kare: number;
}

export const PROFILLER: Record<number, Profil> = {
  1: { hedefMs: 10, enAzMs: 4, enCokMs: 120, kare: 240 },
  0: { hedefMs: 20, enAzMs: 8, enCokMs: 200, kare: 480 },
  2: { hedefMs: 80, enAzMs: 40, enCokMs: 300, kare: 480 },
};

const ONAY_OMRU_MS = 16_000;
const KAYIT_ARALIGI_MS = 5000;
const YOKLAMA_ARALIGI_MS = 1000;
const ZAMANLAYICI_MS = 250;
const KODLAYICI_BEKLEYEN = 4;
const COZUCU_BEKLEYEN = 8;
const SESSIZLIK_EN_COK = 4;

type KuyrukOgesi = { tur: 'pcm'; d: Float32Array } | { tur: 'kod' };

interface Cozme {
  cozucu: Cozucu | null;
  kanal: number;
  kuyruk: KuyrukOgesi[];
  zaman: number;
}

export class RelayAudioClient {
  readonly kimlik = new Uint8Array(8);
  readonly anahtar = new Uint8Array(32);
  private readonly muhur: Muhurleyici;
  private esler = new Map<string, Es>();
  private sira: string[] = []; // most recently used first
  private bilet: Uint8Array | null = null;
  private sonKayit: number | null = null;
  private sonOnay: number | null = null;
  private sonYoklama = -Infinity;
  private yoklamaNo = 0;
  private gidenSira = 0;
  private onceki: Uint8Array | null = null;
  private gonderiyor = false;
  // transport
  private oturum: DatagramOturumu | null = null;
  private istenen: string | null = null;
  private host = '';
  private deneme = 0;
  private yenidenZamani: unknown = null;
  private kapaniyor = false;
  // coding
  private istenenKare = 480;
  private kodlayici: Kodlayici | null = null;
  private kodlayiciKare = 0;
  private ayarlaniyor = false;
  private sonrakiKare: number | null = null;
  private kodZamani = 0;
  readonly sayac = { mik: 0, mikBoyuTutmadi: 0, kodlanan: 0, kodlayiciHatasi: 0, cozulen: 0, cozucuHatasi: 0 };
  private cozme = new Map<string, Cozme>();
  // worklets
  private mik: Port | null = null;
  private cal: Port | null = null;
  private seviyeler: Record<string, number> = {};
  private durumlar: Record<string, HalkaDurumu> = {};
  private profil: number | null = null;
  private zamanlayici: unknown;

  constructor(private readonly o: IstemciOrtami) {
    o.rastgele(this.kimlik);
    o.rastgele(this.anahtar);
    const onek = new Uint8Array(4);
    o.rastgele(onek);
    this.muhur = new Muhurleyici(this.anahtar, new DataView(onek.buffer).getUint32(0, true));
    const tik = () => {
      this.tik();
      this.zamanlayici = o.zamanla(tik, ZAMANLAYICI_MS);
    };
    this.zamanlayici = o.zamanla(tik, ZAMANLAYICI_MS);
  }

  // ---------------------------------------------------------------- requests

  mesaj(m: Record<string, unknown>): void {
    if (typeof m?.id !== 'number') return;
    const yanit = (type: string, ek: Record<string, unknown> = {}) => this.o.yanitla({ id: m.id, type, ...ek });
    switch (m.type) {
      case 'portlar':
        this.portlar(m.mik as Port, m.cal as Port);
        return yanit('portlar_tamam');
      case 'udp_bilgi':
        return yanit('udp_bilgi', {
          hazir: this.onayli() && this.kodlayici !== null,
          port: 9,
          public_ip: null,
          local_ip: null,
          anahtar: anahtarMetni(this.anahtar),
          tel: 2,
          aktarma: hexYaz(this.kimlik),
        });
      case 'udp_aktarici':
        this.aktaricilar(m.aktaricilar);
        return yanit('udp_aktarici_tamam');
      case 'udp_esler':
        this.eslerAyarla(m.esler);
        return yanit('udp_esler_tamam');
      case 'udp_kip':
        this.kip(m.kip);
        return yanit('udp_kip_tamam');
      case 'udp_uyarlanir':
        return yanit('udp_uyarlanir_tamam');
      case 'udp_kazanc': {
        const s = (x: unknown) => (typeof x === 'number' ? x : 0);
        if (typeof m.kimlik === 'string')
          this.cal?.postMessage({ k: m.kimlik, kazanc: { gain: s(m.gain), pan: s(m.pan), parlak: m.parlak === undefined ? 1 : s(m.parlak) } });
        return yanit('udp_kazanc_tamam');
      }
      case 'udp_gonder':
        this.gonderiyor = m.acik !== false;
        if (!this.gonderiyor) this.onceki = null;
        return yanit('udp_gonder_tamam');
      case 'udp_durum':
        return yanit('udp_durum', { esler: this.durum() });
      case 'udp_seviye': {
        const s: Record<string, number> = {};
        for (const [k, v] of Object.entries(this.seviyeler)) s[k] = Math.min(4, yuvarla(v, 3));
        return yanit('udp_seviye', { s });
      }
      case 'web_sayac':
        return yanit('web_sayac', {
          sayac: {
            ...this.sayac,
            kare: this.istenenKare,
            kodlayiciKare: this.kodlayiciKare,
            kodlayici: this.kodlayici?.durum ?? null,
            hazir: this.onayli(),
          },
        });
      case 'kapat':
        this.kapat();
        return yanit('kapat_tamam');
      default:
        return yanit('bilinmeyen');
    }
  }

  private onayli(): boolean {
    return this.sonOnay !== null && this.o.simdi() - this.sonOnay < ONAY_OMRU_MS;
  }

  private portlar(mik: Port, cal: Port): void {
    this.mik = mik;
    this.cal = cal;
    mik.onmessage = (e) => {
      if (e.data instanceof Float32Array) this.mikrofon(e.data);
    };
    cal.onmessage = (e) => {
      const d = e.data ?? {};
      if (d.seviye && typeof d.seviye === 'object') this.seviyeler = d.seviye;
      if (d.durum && typeof d.durum === 'object') this.durumlar = d.durum;
    };
    mik.postMessage({ kare: this.istenenKare });
    if (!this.kodlayici) void this.kodlayiciAyarla(this.istenenKare);
  }

  private aktaricilar(liste: unknown): void {
    const a = (Array.isArray(liste) ? liste : []).find(
      (x) => x && typeof x.adres === 'string' && relayAdresiUygun(x.adres) && typeof x.bilet === 'string',
    ) as { adres: string; bilet: string } | undefined;
    if (!a) return;
    const bilet = hexOku(a.bilet);
    if (bilet && (!this.bilet || hexYaz(bilet) !== hexYaz(this.bilet))) this.sonKayit = null;
    this.bilet = bilet;
    if (a.adres !== this.istenen) this.baglan(a.adres);
    else if (this.sonKayit === null) this.kayitGonder();
  }

  private eslerAyarla(liste: unknown): void {
    const yeni = new Map<string, Es>();
    for (const e of Array.isArray(liste) ? liste : []) {
      if (!e || typeof e.kimlik !== 'string' || typeof e.anahtar !== 'string') continue;
      const anahtar = anahtarOku(e.anahtar);
      if (!anahtar) continue;
      const aktarma = typeof e.aktarma === 'string' && /^[0-9a-fA-F]{16}$/.test(e.aktarma.trim()) ? hexOku(e.aktarma) : null;
      const eski = this.esler.get(e.kimlik);
      if (eski && eski.anahtarMetni === e.anahtar) {
        eski.aktarma = aktarma;
        yeni.set(e.kimlik, eski);
        continue;
      }
      yeni.set(e.kimlik, yeniEs(e.kimlik, e.anahtar, aktarma, new Acici(anahtar)));
    }
    for (const k of this.esler.keys()) if (!yeni.has(k)) this.cozmeBirak(k, true);
    for (const [k, e] of yeni) if (this.esler.get(k) !== e) this.cozmeBirak(k, false);
    this.esler = yeni;
    this.sira = [...this.sira.filter((k) => yeni.has(k)), ...[...yeni.keys()].filter((k) => !this.sira.includes(k))];
  }

  private kip(kod: unknown): void {
    const k = typeof kod === 'number' && kod in PROFILLER ? kod : 0;
    if (k === this.profil) return;
    this.profil = k;
    const p = PROFILLER[k];
    this.cal?.postMessage({ secenek: { hedefMs: p.hedefMs, enAzMs: p.enAzMs, enCokMs: p.enCokMs } });
    this.istenenKare = p.kare;
    if (this.mik) void this.kodlayiciAyarla(p.kare);
  }

  private durum(): Record<string, unknown>[] {
    const simdi = this.o.simdi();
    return [...this.esler.values()].map((e) => esDurumu(e, this.durumlar[e.kimlik] ?? {}, this.seviyeler[e.kimlik] ?? 0, simdi, this.host));
  }

  kapat(): void {
    this.kapaniyor = true;
    if (this.yenidenZamani !== null) this.o.iptal(this.yenidenZamani);
    this.yenidenZamani = null;
    this.o.iptal(this.zamanlayici);
    this.oturum?.kapat();
    this.oturum = null;
    this.kodlayici?.kapat();
    this.kodlayici = null;
    for (const k of [...this.cozme.keys()]) this.cozmeBirak(k, false);
  }

  // ---------------------------------------------------------------- relay session

  private baglan(adres: string): void {
    this.istenen = adres;
    const r = relayAdresiCoz(adres);
    try {
      this.host = new URL(r.adres).host;
    } catch {
      this.host = r.adres;
    }
    this.oturum?.kapat();
    this.oturum = null;
    this.sonOnay = null;
    let o: DatagramOturumu;
    try {
      o = this.o.oturumAc(r);
    } catch (e) {
      this.o.uyar('>>> [web-akis] kopruye baglanilamadi:', String(e));
      return this.yenidenZamanla();
    }
    o.acildi.then(
      () => {
        if (this.istenen !== adres || this.kapaniyor) return o.kapat();
        this.oturum = o;
        this.deneme = 0;
        this.o.log('>>> [web-akis] kopru acik (' + this.host + ')');
        this.sonOnay = null;
        this.sonKayit = null;
        this.kayitGonder();
        o.okumayaBasla((d) => {
          if (this.oturum === o) this.gelen(d);
        });
        void o.kapandi.then((neden) => {
          if (this.oturum !== o) return;
          this.oturum = null;
          this.o.uyar('>>> [web-akis] kopru kapandi' + (neden ? ': ' + neden : ''));
          this.yenidenZamanla();
        });
      },
      (e: unknown) => {
        if (this.istenen !== adres || this.kapaniyor) return;
        this.o.uyar('>>> [web-akis] kopruye baglanilamadi:', e instanceof Error ? e.message : String(e));
        this.yenidenZamanla();
      },
    );
  }

  private yenidenZamanla(): void {
    if (this.kapaniyor || this.istenen === null || this.yenidenZamani !== null) return;
    const ms = Math.min(10_000, 1000 * 2 ** Math.min(this.deneme, 4));
    this.deneme++;
    this.yenidenZamani = this.o.zamanla(() => {
      this.yenidenZamani = null;
      if (this.istenen !== null && !this.kapaniyor) this.baglan(this.istenen);
    }, ms);
  }

  private yolla(d: Uint8Array): void {
    this.oturum?.gonder(d);
  }

  private kayitGonder(): void {
    if (!this.bilet || !this.oturum) return;
    this.sonKayit = this.o.simdi();
    this.yolla(aktarmaYaz(Aktarma.KAYIT, this.kimlik, this.bilet));
  }

  private tik(): void {
    const simdi = this.o.simdi();
    if (this.bilet && (this.sonKayit === null || simdi - this.sonKayit >= KAYIT_ARALIGI_MS)) this.kayitGonder();
    if (this.onayli() && simdi - this.sonYoklama >= YOKLAMA_ARALIGI_MS) {
      this.sonYoklama = simdi;
      for (const e of this.esler.values()) {
        if (!e.aktarma) continue;
        this.yoklamaNo = (this.yoklamaNo + 1) >>> 0;
        const y = yoklaYaz({ tur: Tur.YOKLA, kimlik: this.yoklamaNo, zamanUs: BigInt(Math.round(simdi * 1000)) });
        this.yolla(aktarmaYaz(Aktarma.ILET, e.aktarma, this.muhur.paketle(y)));
      }
    }
  }

  // ---------------------------------------------------------------- receiving

  gelen(d: Uint8Array): void {
    const tur = aktarmaTuru(d);
    if (tur === Aktarma.CEREZ && d.length === 21) this.yolla(aktarmaYaz(Aktarma.ONAY, this.kimlik, d.subarray(5)));
    else if (tur === Aktarma.TAMAM) this.sonOnay = this.o.simdi();
    else if (tur === Aktarma.GELEN && d.length > 5) this.esCercevesi(d.subarray(5));
  }

  private esCercevesi(c: Uint8Array): void {
    for (const k of this.sira) {
      const e = this.esler.get(k)!;
      const r = e.acici.ac(c);
      if (r.sonuc === 'eski') e.eski++;
      else if (r.sonuc === 'yeni') e.yeni++;
      if (r.sonuc !== 'cozuldu') continue;
      this.sira = [k, ...this.sira.filter((x) => x !== k)];
      return this.acik(e, r.acik);
    }
  }

  private acik(e: Es, a: Uint8Array): void {
    const simdi = this.o.simdi();
    // any sealed frame is a sign of life: a muted peer still sends its keep-alives
    e.sonPaket = simdi;
    const y = yoklaOku(a);
    if (y?.tur === Tur.YOKLA) {
      if (e.aktarma) this.yolla(aktarmaYaz(Aktarma.ILET, e.aktarma, this.muhur.paketle(yoklaYaz({ ...y, tur: Tur.YANIT }))));
      return;
    }
    if (y?.tur === Tur.YANIT) {
      const rtt = simdi - Number(y.zamanUs) / 1000;
      if (rtt >= 0 && rtt < 5000) e.rtt = rtt;
      return;
    }
    const yt = yetenekOku(a);
    if (yt) {
      e.yetenek = yt.yetenek;
      return;
    }
    const s = sesOku(a);
    if (s) this.ses(e, s, simdi);
  }

  private ses(e: Es, s: SesMesaji, simdi: number): void {
    e.alinan++;
    e.cerceveMs = s.ornek / 48;
    e.ham = (s.bayrak & BAYRAK_HAM) !== 0;
    if (e.sonVaris !== null) e.titreme += (Math.abs(simdi - e.sonVaris - e.cerceveMs) - e.titreme) * 0.05;
    e.sonVaris = simdi;
    const d = e.beklenen === null ? 0 : (s.sira - e.beklenen) | 0;
    if (d < 0) return;
    e.beklenen = (s.sira + 1) >>> 0;
    if (d === 1 && s.yedek.length > 0 && !e.ham) {
      e.kayip++;
      e.gizlenen++;
      this.opus(e.kimlik, s.yedek, s.kanal);
    } else if (d > 0) {
      e.kayip += d;
      if (d <= SESSIZLIK_EN_COK) this.pcm(e.kimlik, new Float32Array(2 * d * s.ornek));
    }
    if (e.ham) this.pcm(e.kimlik, hamdanStereo(s.asil, s.kanal));
    else this.opus(e.kimlik, s.asil, s.kanal);
  }

  // ---------------------------------------------------------------- decoding

  private cozmesi(k: string): Cozme {
    let c = this.cozme.get(k);
    if (!c) {
      c = { cozucu: null, kanal: 0, kuyruk: [], zaman: 0 };
      this.cozme.set(k, c);
    }
    return c;
  }

  private calaGonder(k: string, d: Float32Array): void {
    this.cal?.postMessage({ k, d }, [d.buffer]);
  }

  private pcm(k: string, d: Float32Array): void {
    const c = this.cozmesi(k);
    if (c.kuyruk.length === 0) this.calaGonder(k, d);
    else c.kuyruk.push({ tur: 'pcm', d });
  }

  // Queued samples ahead of the first frame still being decoded go out.
  private bosalt(k: string, c: Cozme): void {
    while (c.kuyruk.length > 0 && c.kuyruk[0].tur === 'pcm') this.calaGonder(k, (c.kuyruk.shift() as { d: Float32Array }).d);
  }

  private opus(k: string, veri: Uint8Array, kanal: number): void {
    const c = this.cozmesi(k);
    if (!c.cozucu || c.cozucu.durum === 'closed' || c.kanal !== kanal) {
      c.cozucu?.kapat();
      c.kuyruk = c.kuyruk.filter((x) => x.tur === 'pcm');
      c.kanal = kanal;
      const cozucu = this.o.cozucuYap(
        kanal,
        (kanallar) => {
          if (c.cozucu !== cozucu) return;
          this.bosalt(k, c);
          if (c.kuyruk[0]?.tur === 'kod') c.kuyruk.shift();
          this.calaGonder(k, stereo(kanallar));
          this.sayac.cozulen++;
          this.bosalt(k, c);
        },
        (hata) => {
          if (c.cozucu !== cozucu) return;
          this.sayac.cozucuHatasi++;
          this.o.uyar('>>> [web-akis] ' + k + ' cozucu hatasi:', String(hata));
          c.cozucu = null;
          c.kuyruk = c.kuyruk.filter((x) => x.tur === 'pcm');
          this.bosalt(k, c);
        },
      );
      c.cozucu = cozucu;
      this.bosalt(k, c);
    }
    if (c.cozucu.kuyruk > COZUCU_BEKLEYEN) return;
    c.cozucu.coz(veri.slice(), c.zaman);
    c.zaman += 20_000;
    c.kuyruk.push({ tur: 'kod' });
  }

  private cozmeBirak(k: string, duyur: boolean): void {
    const c = this.cozme.get(k);
    if (c) {
      const z = c.cozucu;
      c.cozucu = null;
      z?.kapat();
      this.cozme.delete(k);
    }
    if (duyur) this.cal?.postMessage({ sil: k });
  }

  // ---------------------------------------------------------------- sending

  private async kodlayiciAyarla(kare: number): Promise<void> {
    if (this.ayarlaniyor) {
      this.sonrakiKare = kare;
      return;
    }
    this.ayarlaniyor = true;
    try {
      let bulunan: number | null = null;
      for (const boyut of [...new Set([kare, 480, 960])]) {
        if (await this.o.kodlayiciDestekli(kodlayiciAyari(boyut)).catch(() => false)) {
          bulunan = boyut;
          break;
        }
      }
      if (bulunan === null || this.kapaniyor) {
        if (bulunan === null) this.o.uyar('>>> [web-akis] Opus kodlayici yok; bu tarayicida ses gonderilemiyor.');
        return;
      }
      this.kodlayici?.kapat();
      const k = this.o.kodlayiciYap(
        kodlayiciAyari(bulunan),
        (veri, sureUs) => {
          if (this.kodlayici === k) this.kodlandi(veri, sureUs);
        },
        (hata) => {
          if (this.kodlayici !== k) return;
          this.sayac.kodlayiciHatasi++;
          this.o.uyar('>>> [web-akis] kodlayici hatasi:', String(hata));
          this.kodlayici = null;
          k.kapat();
        },
      );
      this.kodlayici = k;
      this.kodlayiciKare = bulunan;
      this.o.log('>>> [web-akis] Opus kodlayici ' + bulunan / 48 + ' ms cerceve');
      this.istenenKare = bulunan;
      this.mik?.postMessage({ kare: bulunan });
    } finally {
      this.ayarlaniyor = false;
      const s = this.sonrakiKare;
      this.sonrakiKare = null;
      if (s !== null && s !== this.kodlayiciKare) void this.kodlayiciAyarla(s);
    }
  }

  mikrofon(pcm: Float32Array): void {
    this.sayac.mik++;
    const k = this.kodlayici;
    if (!k) return;
    if (pcm.length !== this.kodlayiciKare) {
      this.sayac.mikBoyuTutmadi++;
      return;
    }
    if (!this.gonderiyor || !this.onayli() || k.kuyruk > KODLAYICI_BEKLEYEN) return;
    k.kodla(pcm, this.kodZamani);
    this.kodZamani += Math.round((pcm.length / 48) * 1000);
  }

  private kodlandi(veri: Uint8Array, sureUs: number | null): void {
    this.sayac.kodlanan++;
    const ornek = sureUs === null ? 0 : Math.round((sureUs * 48) / 1000);
    const yedek = this.onceki && this.onceki.length <= PARCA_EN_COK ? this.onceki : new Uint8Array();
    const m = sesYaz({
      sira: this.gidenSira,
      kanal: 1,
      ornek: (GECERLI_ORNEK as readonly number[]).includes(ornek) ? ornek : this.kodlayiciKare,
      bayrak: 0,
      bpm: 0,
      ppq: 0,
      yedek,
      asil: veri,
    });
    this.gidenSira = (this.gidenSira + 1) >>> 0;
    this.onceki = veri;
    if (!m || !this.gonderiyor) return;
    const muhurlu = this.muhur.paketle(m);
    for (const e of this.esler.values()) if (e.aktarma) this.yolla(aktarmaYaz(Aktarma.ILET, e.aktarma, muhurlu));
  }
}
