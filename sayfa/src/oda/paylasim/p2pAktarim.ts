// One file from one page to another over a WebRTC data channel, signalled through
// p2p_signaling/{code}. When the channel drops the sender offers again in the same room and
// the receiver, which keeps what it has, asks for the rest from its offset. The sender names
// the offset it serves from and the file's SHA-256 before the end; the receiver cuts what it
// holds to that offset and saves only a file of the right size and hash, then acknowledges.
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';
import type { Anlik, Ref } from '../../arka/agac';
import type { AyarDeposu } from '../../ortak/depo';
import { boyutMetni, p2pKodGecerli, p2pKodGruplu, p2pKodOku, p2pKodUret } from './p2pKod';

export const KANAL_ADI = 'fileTransfer';
export const PARCA = 16_384;
export const TAMPON_SINIRI = 10 * PARCA;
export const DOSYA_SONU = '__EOF__';
export const ICE_ANAHTARI = 'quvana_ice_config';

export const METIN = {
  bosta: 'Boşta',
  dosyaYok: 'Lütfen paylaşmak için bir dosya seçin.',
  gonderOturum: 'Dosya göndermek için giriş yapmalısın.',
  alOturum: 'Dosya almak için giriş yapmalısın.',
  kodHatali: 'Kod 12 karakter olmalı (örneğin abcd-efgh-jkmn). Eski 6 haneli kodlar artık çalışmıyor; gönderenden yeni kod iste.',
  odaYok: 'Oda bulunamadı veya geçerliliğini yitirdi. Lütfen kodu kontrol edin.',
  alinmis: 'Bu kodla başka biri bağlandı ya da gönderen oturumu kapattı. Gönderenden yeni kod iste.',
  baglantiYok: 'Bağlantı kurulamadı. İnternetini kontrol edip tekrar dene.',
  // The receiver's check at the end (size and hash) failed: nothing is saved.
  bozuk: 'Dosya eksik ya da bozuk geldi; kaydedilmedi. Gönderenden dosyayı yeniden göndermesini iste.',
} as const;

export type P2PMod = 'menu' | 'send' | 'receive';

export interface DosyaBilgisi {
  name: string;
  size: number;
  type: string;
}

export interface P2PDurumu {
  mod: P2PMod;
  dosya: File | null;
  kod: string | null;
  sahip: boolean;
  durum: string;
  ilerleme: number;
  hiz: string;
  hata: string;
  basari: boolean;
  baglaniyor: boolean;
  bitti: boolean;
  bayt: number;
}

export const ILK_DURUM: P2PDurumu = {
  mod: 'menu', dosya: null, kod: null, sahip: false, durum: METIN.bosta, ilerleme: 0, hiz: '', hata: '', basari: false, baglaniyor: false, bitti: false, bayt: 0,
};

// --- plain rules -----------------------------------------------------------------------

// Where the sender starts for a receiver's "start": its offset when inside the file, else 0.
export function gondericiKonumu(offset: unknown, boyut: number): number {
  const n = typeof offset === 'number' && Number.isFinite(offset) ? Math.floor(offset) : 0;
  return n > 0 && n < boyut ? n : 0;
}

export type KanalIletisi =
  | { tur: 'start'; offset: unknown }
  | { tur: 'offset'; offset: number }
  | { tur: 'ozet'; sha256: string }
  | { tur: 'tamam' }
  | { tur: 'son' }
  | { tur: 'parca'; veri: Uint8Array }
  | { tur: 'bilinmeyen' };

export function kanalIletisiOku(d: unknown): KanalIletisi {
  if (d instanceof ArrayBuffer) return { tur: 'parca', veri: new Uint8Array(d) };
  if (ArrayBuffer.isView(d)) return { tur: 'parca', veri: new Uint8Array(d.buffer, d.byteOffset, d.byteLength) };
  if (typeof d !== 'string') return { tur: 'bilinmeyen' };
  if (d === DOSYA_SONU) return { tur: 'son' };
  let j: unknown;
  try {
    j = JSON.parse(d);
  } catch {
    return { tur: 'bilinmeyen' };
  }
  if (!j || typeof j !== 'object') return { tur: 'bilinmeyen' };
  const o = j as Record<string, unknown>;
  if (o.type === 'start') return { tur: 'start', offset: o.offset };
  if (o.type === 'offset' && typeof o.offset === 'number' && Number.isSafeInteger(o.offset) && o.offset >= 0) return { tur: 'offset', offset: o.offset };
  if (o.type === 'sha256' && typeof o.sha256 === 'string') return { tur: 'ozet', sha256: o.sha256 };
  if (o.type === 'tamam') return { tur: 'tamam' };
  return { tur: 'bilinmeyen' };
}

// The resume memory's key: the room's code with the file, so another file of the same name
// and size never continues a different one.
export const devamAnahtari = (kod: string, m: Pick<DosyaBilgisi, 'name' | 'size'>) => `${kod}:${m.name}:${m.size}`;

// The first n bytes of the chunks.
export function parcalariKes(parcalar: readonly Uint8Array[], n: number): Uint8Array[] {
  const c: Uint8Array[] = [];
  let kalan = n;
  for (const p of parcalar) {
    if (kalan <= 0) break;
    c.push(p.length <= kalan ? p : p.subarray(0, kalan));
    kalan -= Math.min(p.length, kalan);
  }
  return c;
}

export function dosyaBilgisiOku(x: unknown): DosyaBilgisi | null {
  if (!x || typeof x !== 'object') return null;
  const o = x as Record<string, unknown>;
  if (typeof o.size !== 'number' || !Number.isSafeInteger(o.size) || o.size < 0) return null;
  return { name: typeof o.name === 'string' ? o.name : '', size: o.size, type: typeof o.type === 'string' ? o.type : '' };
}

// The stored override when it parses and has iceServers, else the built-in servers.
export function iceAyari(depo: Pick<AyarDeposu, 'oku'>, varsayilan: () => RTCIceServer[]): RTCConfiguration {
  const ham = depo.oku(ICE_ANAHTARI);
  if (ham) {
    try {
      const j = JSON.parse(ham) as RTCConfiguration;
      if (j && typeof j === 'object' && Array.isArray(j.iceServers)) return j;
    } catch {
      /* the built-in servers */
    }
  }
  return { iceServers: varsayilan() };
}

const adayAnahtari = () => Array.from(crypto.getRandomValues(new Uint8Array(7)), (b) => (b % 36).toString(36)).join('');

export async function dosyaOzeti(f: Blob, adim = 1 << 20): Promise<string> {
  const h = sha256.create();
  for (let i = 0; i < f.size; i += adim) h.update(new Uint8Array(await f.slice(i, i + adim).arrayBuffer()));
  return bytesToHex(h.digest());
}

const hizMetni = (baytSn: number) => `${boyutMetni(Math.round(baytSn))}/s`;
const bekle = (ms: number) => new Promise((r) => setTimeout(r, ms));

// --- the transfer ------------------------------------------------------------------------

export interface P2POrtami {
  db: { ref(yol: string): Ref };
  uid(): string | null;
  Rtc: typeof RTCPeerConnection;
  ice(): RTCConfiguration;
  hataBildir(m: string): void;
  basariBildir(m: string): void;
  indir(b: Blob, ad: string): void;
  log(...a: unknown[]): void;
  simdi?(): number;
}

type Aday = RTCIceCandidateInit;
const adaylar = (s: Anlik): Aday[] => Object.values((s.val() as Record<string, Aday> | null) ?? {});

export class P2PPaylasim {
  private d: P2PDurumu = ILK_DURUM;
  private readonly dinleyenler = new Set<() => void>();
  private pc: RTCPeerConnection | null = null;
  private kanal: RTCDataChannel | null = null;
  private tur = 0; // one peer connection; handlers of an older one do nothing
  private birakilacaklar: (() => void)[] = [];
  private baslangic = 0;
  private baslangicBayti = 0;
  // sender
  private ozet: Promise<string> | null = null;
  private kosu = 0;
  // receiver, kept across cleanups until a download completes
  private meta: DosyaBilgisi | null = null;
  private parcalar: Uint8Array[] = [];
  private ozetci = sha256.create();
  private devam: { anahtar: string; bayt: number } | null = null;
  private beklenenOzet: string | null = null;
  private cevaplanan: string | null = null;

  constructor(private readonly o: P2POrtami) {}

  durum = (): P2PDurumu => this.d;
  abone = (f: () => void) => {
    this.dinleyenler.add(f);
    return () => void this.dinleyenler.delete(f);
  };
  private ayarla(p: Partial<P2PDurumu>) {
    this.d = { ...this.d, ...p };
    for (const f of this.dinleyenler) f();
  }
  private simdi = () => (this.o.simdi ?? Date.now)();

  modSec(mod: P2PMod) {
    this.ayarla({ mod });
  }
  dosyaSec(dosya: File | null) {
    this.ayarla({ dosya });
  }
  vazgec() {
    this.temizle();
    this.ayarla({ mod: 'menu', dosya: null, durum: METIN.bosta });
  }
  yeniTransfer() {
    this.ayarla({ basari: false, mod: 'menu', kod: null });
  }

  // Clean-up: the connection, the room (when ours) and every listener; the code is forgotten.
  temizle(sifirla = true) {
    this.tur++;
    this.kosu++;
    try {
      this.kanal?.close();
    } catch {
      /* already closed */
    }
    this.pc?.close();
    this.pc = null;
    this.kanal = null;
    for (const f of this.birakilacaklar.splice(0)) f();
    if (this.d.kod && this.d.sahip) void this.oda(this.d.kod).remove().catch(() => undefined);
    this.cevaplanan = null;
    this.ayarla({ kod: null, sahip: false, baglaniyor: false, ...(sifirla ? { ilerleme: 0, hiz: '', basari: false, bitti: false } : {}) });
  }

  private oda = (kod: string) => this.o.db.ref(`p2p_signaling/${kod}`);

  private dinle(r: Ref, f: (s: Anlik) => void) {
    this.birakilacaklar.push(r.on('value', f, (e) => this.o.log('>>> [p2p] oda dinlenemedi:', e)));
  }

  // Adds every candidate of the list to the current connection once it has the other side's
  // description (earlier ones would be refused, so they are tried again then).
  private adayEkleyici() {
    let son: Aday[] = [];
    return {
      gelen: (s: Anlik) => {
        son = adaylar(s);
        this.adaylariEkle(son);
      },
      tekrar: () => this.adaylariEkle(son),
    };
  }
  private adaylariEkle(l: Aday[]) {
    const pc = this.pc;
    if (!pc?.remoteDescription) return;
    for (const c of l) void pc.addIceCandidate(c).catch(() => undefined);
  }

  // --- sender ---

  async gonder() {
    const f = this.d.dosya;
    if (!f) return this.o.hataBildir(METIN.dosyaYok);
    this.temizle();
    this.ayarla({ durum: 'Oda oluşturuluyor...', hata: '' });
    const uid = this.o.uid();
    if (!uid) return this.o.hataBildir(METIN.gonderOturum);
    const kod = p2pKodUret();
    this.ayarla({ kod, sahip: true, bayt: 0 });
    this.ozet = dosyaOzeti(f);
    this.ozet.catch(() => undefined);
    const oda = this.oda(kod);
    const alan = this.adayEkleyici();
    try {
      await this.teklifVer(oda, f, { sahip: uid, fileMeta: { name: f.name, size: f.size, type: f.type }, createdAt: new Date(this.simdi()).toISOString() }, alan.tekrar);
      if (this.d.kod !== kod) return;
      void oda.onDisconnect().remove().catch((e: unknown) => this.o.log('>>> [p2p] kopunca silme kurulamadi:', e));
      this.ayarla({ durum: `Bağlantı bekleniyor... Kodunuz: ${p2pKodGruplu(kod)}` });
      this.dinle(oda.child('receiver_answer'), (s) => {
        const v = s.val() as RTCSessionDescriptionInit | null;
        const pc = this.pc;
        if (!v || !pc || pc.signalingState === 'stable') return;
        this.ayarla({ durum: 'Yanıt alındı, eşleşiliyor...' });
        pc.setRemoteDescription(v).then(alan.tekrar, (e: unknown) => this.kurulumHatasi(e));
      });
      this.dinle(oda.child('receiver_candidates'), alan.gelen);
    } catch (e) {
      this.kurulumHatasi(e);
    }
  }

  private kurulumHatasi(e: unknown) {
    this.o.log('>>> [p2p] oda kurulamadi:', e);
    this.o.hataBildir('P2P Oda kurulumu başarısız oldu.');
    this.ayarla({ durum: 'Hata oluştu.' });
  }

  // A new connection and offer. The first writes the room; a later one replaces the offer
  // and clears the previous answer and candidates in one write.
  private async teklifVer(oda: Ref, f: File, ilkKayit: Record<string, unknown> | null, adayTekrar: () => void) {
    const pc = new this.o.Rtc(this.o.ice());
    const kanal = pc.createDataChannel(KANAL_ADI, { ordered: true });
    this.pc = pc;
    this.kanal = kanal;
    const tur = ++this.tur;
    let yazilabilir = false;
    const bekleyen: Aday[] = [];
    const adayYaz = (c: Aday) => void oda.child(`sender_candidates/${adayAnahtari()}`).set(c).catch(() => undefined);
    pc.onicecandidate = (e) => {
      if (!e.candidate || tur !== this.tur) return;
      if (yazilabilir) adayYaz(e.candidate.toJSON());
      else bekleyen.push(e.candidate.toJSON());
    };
    pc.onconnectionstatechange = () => {
      if (tur === this.tur && pc.connectionState === 'failed') this.gondericiKoptu(tur, oda, f, adayTekrar);
    };
    this.gondericiKanali(kanal, tur, f, oda, adayTekrar);
    const teklif = await pc.createOffer();
    await pc.setLocalDescription(teklif);
    const offer = { type: teklif.type, sdp: teklif.sdp };
    if (ilkKayit) await oda.set({ ...ilkKayit, offer });
    else await oda.update({ offer, receiver_answer: null, sender_candidates: null, receiver_candidates: null });
    yazilabilir = true;
    bekleyen.splice(0).forEach(adayYaz);
  }

  private gondericiKoptu(tur: number, oda: Ref, f: File, adayTekrar: () => void) {
    if (tur !== this.tur || this.d.bitti) return;
    this.tur++;
    this.kosu++;
    this.pc?.close();
    this.ayarla({ durum: 'Bağlantı kesildi. Karşı taraf aynı kodla dönerse kaldığı yerden devam eder.', hiz: '' });
    this.o.hataBildir('Dosya gönderimi durduruldu — devam edilebilir.');
    const kod = this.d.kod;
    if (!kod || !this.d.sahip) return;
    this.teklifVer(oda, f, null, adayTekrar).catch((e: unknown) => {
      if (this.d.kod === kod) this.kurulumHatasi(e);
    });
  }

  private gondericiKanali(kanal: RTCDataChannel, tur: number, f: File, oda: Ref, adayTekrar: () => void) {
    kanal.binaryType = 'arraybuffer';
    kanal.onopen = () => {
      if (tur !== this.tur) return;
      this.ayarla({ durum: 'Bağlanıldı! Karşı taraf bekleniyor...' });
      this.baslangic = this.simdi();
    };
    kanal.onmessage = (e) => {
      if (tur !== this.tur) return;
      const m = kanalIletisiOku(e.data);
      if (m.tur === 'tamam') return this.gonderimBitti();
      if (m.tur !== 'start') return;
      const konum = gondericiKonumu(typeof m.offset === 'number' ? m.offset : Number(m.offset), f.size);
      this.baslangicBayti = konum;
      this.ayarla(
        konum > 0
          ? { durum: `Kaldığı yerden devam ediliyor (${boyutMetni(konum)} atlandı)...`, ilerleme: Math.round((konum / f.size) * 100), bayt: konum }
          : { durum: 'Dosya aktarımı başlıyor...', bayt: 0 },
      );
      this.baslangic = this.simdi();
      kanal.send(JSON.stringify({ type: 'offset', offset: konum }));
      void this.gonderimDongusu(kanal, ++this.kosu, f, konum);
    };
    kanal.onclose = () => this.gondericiKoptu(tur, oda, f, adayTekrar);
  }

  private async gonderimDongusu(kanal: RTCDataChannel, kosu: number, f: File, konum: number) {
    const surer = () => kosu === this.kosu && kanal.readyState === 'open';
    try {
      while (surer()) {
        if (konum >= f.size) {
          const ozet = await this.ozet!;
          if (!surer()) return;
          kanal.send(JSON.stringify({ type: 'sha256', sha256: ozet }));
          kanal.send(DOSYA_SONU);
          // Finished once the receiver has checked and kept it.
          this.ayarla({ durum: 'Karşı taraf dosyayı doğruluyor...', ilerleme: 100 });
          return;
        }
        const dilim = new Uint8Array(await f.slice(konum, konum + PARCA).arrayBuffer());
        if (!surer()) return;
        kanal.send(dilim);
        konum += dilim.length;
        const sn = (this.simdi() - this.baslangic) / 1000;
        const ilerleme = Math.round((konum / f.size) * 100);
        if (ilerleme !== this.d.ilerleme || konum >= f.size) {
          this.ayarla({ ilerleme, bayt: konum, ...(sn > 0 ? { hiz: hizMetni(Math.max(0, konum - this.baslangicBayti) / sn) } : {}) });
        }
        if (kanal.bufferedAmount > TAMPON_SINIRI) await bekle(20);
      }
    } catch (e) {
      if (kosu !== this.kosu) return;
      this.o.log('DataChannel send error:', e);
      this.ayarla({ durum: 'Gönderim hatası.' });
    }
  }

  private gonderimBitti() {
    if (this.d.bitti) return;
    this.ayarla({ durum: 'Gönderim tamamlandı!', bitti: true, basari: true, ilerleme: 100, hiz: '' });
    this.o.basariBildir('Dosya başarıyla P2P ile gönderildi! 🚀');
  }

  // --- receiver ---

  async al(metin: string) {
    const kod = p2pKodOku(metin);
    if (!p2pKodGecerli(kod)) return this.o.hataBildir(METIN.kodHatali);
    const uid = this.o.uid();
    if (!uid) return this.o.hataBildir(METIN.alOturum);
    this.temizle();
    this.ayarla({ baglaniyor: true, durum: 'Odaya bağlanılıyor...', hata: '', kod, sahip: false });
    const oda = this.oda(kod);
    try {
      const s = await oda.get();
      if (this.d.kod !== kod) return;
      if (!s.exists()) return this.ayarla({ hata: METIN.odaYok, baglaniyor: false });
      if (this.pc) return;
      this.ayarla({ durum: 'Metadatalar alınıyor...' });
      const v = s.val() as Record<string, unknown>;
      const meta = dosyaBilgisiOku(v.fileMeta);
      if (!meta || !v.offer) return;
      this.meta = meta;
      const anahtar = devamAnahtari(kod, meta);
      if (this.devam?.anahtar === anahtar && this.devam.bayt > 0) {
        this.ayarla({ durum: `Yarım kalan aktarım sürdürülüyor (${boyutMetni(this.devam.bayt)} alınmıştı)...`, bayt: this.devam.bayt });
      } else {
        this.parcalariBirak(0);
        this.devam = null;
        this.ayarla({ bayt: 0 });
      }
      this.beklenenOzet = null;
      this.baslangic = this.simdi();
      this.ayarla({ bitti: false });
      try {
        await oda.child('alici').set(uid);
      } catch (e) {
        this.o.log('>>> [p2p] alici yeri alinamadi:', e);
        const izin = /permission/i.test(`${(e as { code?: unknown })?.code ?? ''} ${(e as Error)?.message ?? ''}`);
        this.ayarla({ hata: izin ? METIN.alinmis : METIN.baglantiYok, baglaniyor: false });
        this.temizle();
        return;
      }
      if (this.d.kod !== kod) return;
      // Every offer that nobody has answered yet: the first, and each one after a drop.
      const alan = this.adayEkleyici();
      this.dinle(oda, (r) => {
        const oda2 = r.val() as Record<string, unknown> | null;
        const teklif = oda2?.offer as RTCSessionDescriptionInit | undefined;
        if (this.d.kod !== kod || this.d.bitti || !teklif?.sdp || oda2?.receiver_answer || teklif.sdp === this.cevaplanan) return;
        this.cevaplanan = teklif.sdp;
        this.cevapla(oda, teklif, alan.tekrar).catch((e: unknown) => {
          this.o.log('Receiver setup error:', e);
          this.o.hataBildir('P2P bağlantısı kurulamadı.');
          this.ayarla({ baglaniyor: false });
        });
      });
      this.dinle(oda.child('sender_candidates'), alan.gelen);
    } catch (e) {
      this.o.log('Receiver setup error:', e);
      this.o.hataBildir('P2P bağlantısı kurulamadı.');
      this.ayarla({ baglaniyor: false });
    }
  }

  private async cevapla(oda: Ref, teklif: RTCSessionDescriptionInit, adayTekrar: () => void) {
    this.pc?.close();
    const pc = new this.o.Rtc(this.o.ice());
    this.pc = pc;
    const tur = ++this.tur;
    pc.ondatachannel = (e) => {
      if (tur === this.tur) this.aliciKanali(e.channel, tur);
    };
    pc.onicecandidate = (e) => {
      if (e.candidate && tur === this.tur) void oda.child(`receiver_candidates/${adayAnahtari()}`).set(e.candidate.toJSON()).catch(() => undefined);
    };
    await pc.setRemoteDescription(teklif);
    adayTekrar();
    const cevap = await pc.createAnswer();
    await pc.setLocalDescription(cevap);
    await oda.child('receiver_answer').set({ type: cevap.type, sdp: cevap.sdp });
  }

  private parcalariBirak(n: number) {
    this.parcalar = parcalariKes(this.parcalar, n);
    this.ozetci = sha256.create();
    for (const p of this.parcalar) this.ozetci.update(p);
  }

  private aliciKanali(kanal: RTCDataChannel, tur: number) {
    this.kanal = kanal;
    kanal.binaryType = 'arraybuffer';
    kanal.onopen = () => {
      if (tur !== this.tur) return;
      this.ayarla({ durum: 'Direkt P2P bağlantı kuruldu. Dosya indiriliyor...' });
      this.baslangic = this.simdi();
      this.baslangicBayti = this.d.bayt;
      kanal.send(JSON.stringify({ type: 'start', offset: this.d.bayt }));
    };
    kanal.onmessage = (e) => {
      if (tur !== this.tur || this.d.bitti) return;
      const m = kanalIletisiOku(e.data);
      if (m.tur === 'son') return this.alimBitti(kanal);
      if (m.tur === 'ozet') this.beklenenOzet = m.sha256;
      if (m.tur === 'offset') {
        // The sender serves from here: what is held beyond it goes, so nothing is doubled.
        if (m.offset > this.d.bayt) {
          this.o.log('>>> [p2p] gonderen eksik yerden basladi:', m.offset, this.d.bayt);
          return kanal.close();
        }
        if (m.offset < this.d.bayt) this.parcalariBirak(m.offset);
        this.baslangicBayti = m.offset;
        this.ayarla({ bayt: m.offset });
      }
      if (m.tur !== 'parca' || !this.meta) return;
      this.parcalar.push(m.veri);
      this.ozetci.update(m.veri);
      const bayt = this.d.bayt + m.veri.length;
      this.devam = { anahtar: devamAnahtari(this.d.kod ?? '', this.meta), bayt };
      const ilerleme = Math.min(100, Math.round((bayt / (this.meta.size || 1)) * 100));
      const sn = (this.simdi() - this.baslangic) / 1000;
      if (ilerleme !== this.d.ilerleme || bayt === this.meta.size) this.ayarla({ bayt, ilerleme, ...(sn > 0 ? { hiz: hizMetni((bayt - this.baslangicBayti) / sn) } : {}) });
      else this.d = { ...this.d, bayt };
    };
    kanal.onclose = () => {
      if (tur !== this.tur || this.d.bitti) return;
      this.ayarla({ durum: 'Bağlantı koptu. Aynı kodla tekrar bağlanırsan kaldığı yerden devam eder.', hiz: '' });
      this.o.hataBildir('Dosya alımı yarıda kaldı — devam edilebilir.');
    };
  }

  private alimBitti(kanal: RTCDataChannel) {
    const meta = this.meta!;
    this.ayarla({ durum: 'Dosya birleştiriliyor ve kaydediliyor...' });
    const ozet = bytesToHex(this.ozetci.clone().digest());
    if (this.d.bayt !== meta.size || (this.beklenenOzet !== null && this.beklenenOzet !== ozet)) {
      this.o.log('>>> [p2p] dosya denetimi tutmadi:', this.d.bayt, meta.size, this.beklenenOzet, ozet);
      this.parcalariBirak(0);
      this.devam = null;
      this.ayarla({ hata: METIN.bozuk, durum: 'Hata oluştu.' });
      this.o.hataBildir(METIN.bozuk);
      this.temizle();
      return;
    }
    const ad = meta.name || 'P2P_Dosya';
    this.o.indir(new Blob(this.parcalar as BlobPart[], { type: meta.type || 'application/octet-stream' }), ad);
    this.parcalariBirak(0);
    this.devam = null;
    this.ayarla({ durum: 'Aktarım tamamlandı!', ilerleme: 100, bitti: true, basari: true });
    this.o.basariBildir(`"${ad}" başarıyla P2P ile indirildi! 📥`);
    // The acknowledgement goes out before the connection closes.
    try {
      kanal.send(JSON.stringify({ type: 'tamam' }));
    } catch {
      /* the sender keeps its offer */
    }
    const tur = this.tur;
    setTimeout(() => {
      if (this.tur === tur) this.temizle(false);
    }, 1000);
  }
}

// A saved download through a temporary link.
export function tarayicidaIndir(b: Blob, ad: string) {
  const url = URL.createObjectURL(b);
  const a = document.createElement('a');
  a.href = url;
  a.download = ad;
  document.body.appendChild(a);
  a.click();
  setTimeout(() => {
    a.remove();
    URL.revokeObjectURL(url);
  }, 100);
}
