// Connection findings: the two-second peer measurements and the engine transport's status
// entries of the last five minutes, turned into per-peer findings with their evidence,
// a clean note, the state of the direct UDP audio, and the latency texts of the views.
// Pure: time comes in as an argument.

export interface EsOlcumu {
  yol: 'udp' | 'webrtc';
  rttMs: number;
  tamponMs: number;
  titremeMs: number;
  gecis?: string;
  hedefMs?: number;
  enAzMs?: number;
  gizlemeYuzde?: number;
  anlik?: boolean;
  cerceveMs?: number;
  ham?: boolean;
  cezaMs?: number;
  topakYuzde?: number;
  aralikMs?: number;
  takilmaDk?: number;
  alt?: Record<string, number>;
}

export interface UdpDurumu {
  kimlik: string;
  aktarici: string | null;
  alinan: number;
  sessizlik_ms: number;
}

export type BulguTuru =
  | 'senin-tarafin'
  | 'udp-kesintisi'
  | 'udp-kurulamadi'
  | 'takilarak-geliyor'
  | 'kayip'
  | 'hat-sicramasi'
  | 'ayar-tamponu'
  | 'mesafe';
export type Taraf = 'sen' | 'o' | 'hat' | 'yol' | 'ayar';

export interface Bulgu {
  tur: BulguTuru;
  taraf: Taraf;
  baslik: string;
  oneri: string;
  kanitlar: string[];
}

export interface EsSonucu {
  bulgular: Bulgu[];
  temizNotu: string | null;
  udp: { durum: 'akiyor' | 'kapali' | 'sessiz' | 'yok'; sessizSn: number } | null;
  pencereSn: number;
}

export interface EsSayaci {
  turler: BulguTuru[];
  kesinti: number;
  kesintiSn: number;
  sicrama: number;
  degisim: number;
}

export const TUR_SIRASI: BulguTuru[] = [
  'senin-tarafin',
  'udp-kesintisi',
  'udp-kurulamadi',
  'takilarak-geliyor',
  'kayip',
  'hat-sicramasi',
  'ayar-tamponu',
  'mesafe',
];
export const TUR_ETIKETLERI: Record<BulguTuru, string> = {
  'senin-tarafin': 'Dinleyenin tarafı (bilgisayar/bağlantı)',
  'udp-kesintisi': 'UDP sesi ara ara duruyor',
  'udp-kurulamadi': 'UDP kurulamadı',
  'takilarak-geliyor': 'Hat sağlam, ses takılarak geliyor',
  kayip: 'Paket kaybı',
  'hat-sicramasi': 'Hatta anlık sıçrama',
  'ayar-tamponu': 'Gecikme kipi tamponu',
  mesafe: 'Uzak yol',
};
export const TARAF_ETIKETLERI: Record<Taraf, string> = { sen: 'Sende', o: 'Onda', hat: 'Hatta', yol: 'Yolda', ayar: 'Ayarda' };

const PENCERE_MS = 300_000;
const YETERLI = 8;
const AYNI_AN_MS = 4000;

// Numbers as the texts write them.
export function yuzdelik(degerler: number[], p: number): number {
  if (!degerler.length) return 0;
  const s = [...degerler].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil((p / 100) * s.length) - 1))];
}
const ortanca = (d: number[]) => yuzdelik(d, 50);
export const msMetni = (x: number) => `${Math.round(x)} ms`;
export const aralikMetni = (a: number, b: number) =>
  Math.round(a) === Math.round(b) ? msMetni(a) : `${Math.round(a)}–${Math.round(b)} ms`;
export const snMetni = (ms: number) => {
  const sn = ms / 1000;
  return sn < 10 ? `${sn.toFixed(1).replace('.', ',')} sn` : `${Math.round(sn)} sn`;
};
const ondalik = (x: number) => x.toFixed(1).replace('.', ',');

interface Ornek {
  t: number;
  rtt: number;
  tampon: number;
  titreme: number;
  yol: 'udp' | 'webrtc';
  gecis?: string;
  hedef?: number;
  enAz?: number;
  gizleme?: number;
  sicrama: boolean;
  sicramaBasi: boolean;
}

interface EsKaydi {
  ornekler: Ornek[];
  ilk: number;
  udpBekleniyor: boolean;
  susturuldu: boolean;
  udpAkti: boolean;
  acikKesinti: number | null;
  kesintiler: { bas: number; uzunluk: number }[];
  degisimler: number[];
  sonAktarici: string | null;
  sonSessizlik: number;
  toplam: { kesinti: number; kesintiMs: number; sicrama: number; degisim: number };
  turler: Set<BulguTuru>;
}

// Line stable: p90 - p10 of RTT at most 15 ms and at most one spike onset.
function hatSabit(o: Ornek[]): boolean {
  const r = o.map((x) => x.rtt);
  return yuzdelik(r, 90) - yuzdelik(r, 10) <= 15 && o.filter((x) => x.sicramaBasi).length <= 1;
}

function takiliyor(o: Ornek[]): boolean {
  const w = o.filter((x) => x.yol === 'webrtc');
  const he = w.filter((x) => typeof x.hedef === 'number' && typeof x.enAz === 'number');
  if (w.length < YETERLI || he.length < YETERLI || !hatSabit(w)) return false;
  return (
    ortanca(he.map((x) => Math.abs(x.hedef! - x.enAz!))) < 10 &&
    (ortanca(w.map((x) => x.tampon)) >= 60 || Math.max(...he.map((x) => x.hedef!)) >= 120) &&
    ortanca(w.map((x) => x.titreme)) < 10
  );
}

function topakli(o: Ornek[]): boolean {
  const u = o.filter((x) => x.yol === 'udp');
  return u.length >= YETERLI && hatSabit(u) && ortanca(u.map((x) => x.titreme)) >= 30;
}

export class Teshis {
  private esler = new Map<string, EsKaydi>();

  private es(kimlik: string, t: number): EsKaydi {
    let e = this.esler.get(kimlik);
    if (!e) {
      e = {
        ornekler: [],
        ilk: t,
        udpBekleniyor: false,
        susturuldu: false,
        udpAkti: false,
        acikKesinti: null,
        kesintiler: [],
        degisimler: [],
        sonAktarici: null,
        sonSessizlik: 0,
        toplam: { kesinti: 0, kesintiMs: 0, sicrama: 0, degisim: 0 },
        turler: new Set(),
      };
      this.esler.set(kimlik, e);
    }
    return e;
  }

  durumEkle(t: number, girdiler: UdpDurumu[], susturulanlar: ReadonlySet<string>): void {
    for (const g of girdiler) {
      const e = this.es(g.kimlik, t);
      e.susturuldu = susturulanlar.has(g.kimlik);
      if (g.aktarici !== null) {
        if (e.sonAktarici !== null && g.aktarici !== e.sonAktarici) {
          e.degisimler.push(t);
          e.toplam.degisim++;
        }
        e.sonAktarici = g.aktarici;
      }
      if (g.alinan > 0) e.udpAkti = true;
      e.sonSessizlik = g.sessizlik_ms;
      if (e.susturuldu) {
        e.acikKesinti = null;
        continue;
      }
      if (!e.udpAkti) continue;
      if (g.sessizlik_ms >= 500 && e.acikKesinti === null) {
        e.acikKesinti = t - g.sessizlik_ms;
        e.toplam.kesinti++;
      } else if (g.sessizlik_ms < 200 && e.acikKesinti !== null) {
        const uzunluk = Math.max(0, t - g.sessizlik_ms - e.acikKesinti);
        e.kesintiler.push({ bas: e.acikKesinti, uzunluk });
        e.toplam.kesintiMs += uzunluk;
        e.acikKesinti = null;
      }
    }
  }

  olcumEkle(
    t: number,
    olcumler: Record<string, EsOlcumu>,
    oda: { esler: Iterable<string>; susturulanlar: ReadonlySet<string>; udpBeklenenler: ReadonlySet<string> },
  ): void {
    const odadakiler = new Set(oda.esler);
    for (const k of [...this.esler.keys()]) if (!odadakiler.has(k)) this.esler.delete(k);
    for (const k of odadakiler) {
      const e = this.es(k, t);
      e.susturuldu = oda.susturulanlar.has(k);
      e.udpBekleniyor = oda.udpBeklenenler.has(k);
      e.ornekler = e.ornekler.filter((o) => t - o.t <= PENCERE_MS);
      const m = olcumler[k];
      if (!m || !(m.rttMs > 0)) continue;
      const once = e.ornekler.map((o) => o.rtt);
      const med = ortanca(once);
      const sicrama = once.length >= 3 && med > 0 && m.rttMs > Math.max(2 * med, med + 40);
      const sicramaBasi = sicrama && !e.ornekler.at(-1)?.sicrama;
      if (sicramaBasi) e.toplam.sicrama++;
      e.ornekler.push({
        t,
        rtt: m.rttMs,
        tampon: m.tamponMs,
        titreme: m.titremeMs,
        yol: m.yol,
        gecis: m.gecis,
        hedef: m.hedefMs,
        enAz: m.enAzMs,
        gizleme: m.gizlemeYuzde,
        sicrama,
        sicramaBasi,
      });
    }
  }

  private kesintiListesi(e: EsKaydi, t: number): { bas: number; uzunluk: number }[] {
    const l = e.kesintiler.filter((k) => t - (k.bas + k.uzunluk) <= PENCERE_MS);
    if (e.acikKesinti !== null && t - e.acikKesinti >= 500) l.push({ bas: e.acikKesinti, uzunluk: t - e.acikKesinti });
    return l;
  }

  sonuclar(t: number, udpVar: boolean): Record<string, EsSonucu> {
    const kimlikler = [...this.esler.keys()];
    const kesintiler = new Map(kimlikler.map((k) => [k, this.kesintiListesi(this.esler.get(k)!, t)]));
    const basSiralari = new Map(kimlikler.map((k) => [k, this.esler.get(k)!.ornekler.filter((o) => o.sicramaBasi).map((o) => o.t)]));
    const ortakSay = (k: string, olaylar: number[], hepsi: Map<string, number[]>) =>
      olaylar.filter((z) => kimlikler.some((d) => d !== k && (hepsi.get(d) ?? []).some((x) => Math.abs(x - z) <= AYNI_AN_MS))).length;
    const kesintiBaslari = new Map(kimlikler.map((k) => [k, kesintiler.get(k)!.map((x) => x.bas)]));
    const webrtcYeterli = kimlikler.filter((k) => this.esler.get(k)!.ornekler.filter((o) => o.yol === 'webrtc').length >= YETERLI);
    const udpYeterli = kimlikler.filter((k) => this.esler.get(k)!.ornekler.filter((o) => o.yol === 'udp').length >= YETERLI);
    const takilan = new Set(webrtcYeterli.filter((k) => takiliyor(this.esler.get(k)!.ornekler)));
    const topak = new Set(udpYeterli.filter((k) => topakli(this.esler.get(k)!.ornekler)));
    const sonEtiketler = kimlikler.map((k) => this.esler.get(k)!.ornekler.at(-1)?.gecis);

    const c: Record<string, EsSonucu> = {};
    for (const k of kimlikler) {
      const e = this.esler.get(k)!;
      const o = e.ornekler;
      const yeterli = o.length >= YETERLI;
      const rtt = o.map((x) => x.rtt);
      const b: Bulgu[] = [];
      const ekle = (tur: BulguTuru, taraf: Taraf, baslik: string, oneri: string, kanitlar: string[]) =>
        b.push({ tur, taraf, baslik, oneri, kanitlar });

      // 1: UDP outages.
      const ks = kesintiler.get(k)!;
      if (ks.length) {
        const dk = Math.max(1, Math.round(Math.min(PENCERE_MS, t - e.ilk) / 60_000));
        const kn: string[] = [];
        if (e.acikKesinti !== null && t - e.acikKesinti >= 500) kn.push(`Şu an ${snMetni(t - e.acikKesinti)}'dir UDP'den ses gelmiyor.`);
        const uz = ks.map((x) => x.uzunluk);
        kn.push(`Son ${dk} dakikada ${ks.length} kez durdu; en uzunu ${snMetni(Math.max(...uz))}, toplam ${snMetni(uz.reduce((a, x) => a + x, 0))}.`);
        kn.push('Bu sürelerde ses yedek yoldan (tarayıcı) geldi; tamponu da o yüzden şişiyor.');
        const degisim = e.degisimler.filter((z) => t - z <= PENCERE_MS).length;
        if (degisim >= 3) kn.push(`Aynı sürede aktarma sunucusu ${degisim} kez değişti: yanıtlar kesildikçe motor öbür sunucuyu deniyor.`);
        const ortak = ortakSay(k, kesintiBaslari.get(k)!, kesintiBaslari);
        if (ortak >= 1 && ortak >= ks.length / 2) {
          kn.push(`Kesintilerin ${ortak} tanesi odadaki başka biriyle aynı anda oldu.`);
          ekle('senin-tarafin', 'sen', 'Düşük gecikmeli ses birden fazla kişiden aynı anda kesiliyor.', 'Ortak taraf sensin: bilgisayarının ya da bağlantının anlık takılması. Arka planda indirme, Wi-Fi ya da yoğun bir program olabilir.', kn);
        } else
          ekle('udp-kesintisi', 'o', 'Düşük gecikmeli (UDP) ses ondan ara ara tamamen duruyor.', 'Sorun onun bilgisayarında: ses motoru ya da sanal ses sürücüsü (Quvana Connect) takılıyor ya da yeniden başlıyor. Onun günlüğü kesin sebebi gösterir.', kn);
      }
      // 2: UDP never came.
      if (udpVar && e.udpBekleniyor && !e.udpAkti && t - e.ilk >= 20_000)
        ekle('udp-kurulamadi', 'yol', 'İkiniz de düşük gecikmeli yolu açtınız ama UDP bağlantısı kurulamadı.', "Ses tarayıcı yolundan geliyor. Genelde modem (NAT) ya da güvenlik duvarı UDP'yi geçirmiyor; aktarma sunucusu da kurtaramadı.", [`${snMetni(t - e.ilk)}'dir ondan tek bir UDP paketi gelmedi.`]);
      // 3: spikes.
      const baslar = basSiralari.get(k)!;
      if (yeterli && baslar.length) {
        const dk = Math.max(1, Math.round((t - o[0].t) / 60_000));
        const enCok = Math.max(...o.filter((x) => x.sicrama).map((x) => x.rtt));
        const kn = [`Gidiş-dönüş genelde ${msMetni(ortanca(rtt))}; son ${dk} dakikada ${baslar.length} kez sıçradı (en çok ${msMetni(enCok)}).`];
        const ortak = ortakSay(k, baslar, basSiralari);
        if (ortak >= 1 && ortak >= baslar.length / 2) {
          kn.push(`Sıçramaların ${ortak} tanesinde odadaki başka biri de aynı anda sıçradı.`);
          const etiket = sonEtiketler[0];
          if (etiket && sonEtiketler.every((x) => x === etiket)) kn.push(`Herkes aynı yoldan (${etiket}) geçiyor; ortak sunucu da olabilir.`);
          ekle('senin-tarafin', 'sen', 'Birden fazla kişiyle aynı anlarda gecikme sıçrıyor.', 'Ortak taraf büyük olasılıkla senin bağlantın: evde biri indirme yapıyor olabilir ya da Wi-Fi anlık takılıyor. Kablo en hızlı ayrımı yapar.', kn);
        } else ekle('hat-sicramasi', 'hat', 'Aranızdaki hatta anlık tıkanmalar var.', 'Yalnızca onunla oluyor: onun evinde indirme ya da Wi-Fi, ya da aradaki yol. Kablolu bağlantı genelde düzeltir.', kn);
      }
      // 4: stuck over WebRTC.
      const w = o.filter((x) => x.yol === 'webrtc');
      if (takilan.has(k)) {
        const he = w.filter((x) => typeof x.hedef === 'number').map((x) => x.hedef!);
        const kn = [
          `Hat sabit: gidiş-dönüş ${aralikMetni(yuzdelik(rtt, 10), yuzdelik(rtt, 90))}.`,
          `Buna rağmen tarayıcının tampon hedefi ${msMetni(Math.min(...he))} ile ${msMetni(Math.max(...he))} arasında gidip geliyor (bekleme ortalaması ${msMetni(ortanca(w.map((x) => x.tampon)))}).`,
          `Dalgalanma ortalaması yalnızca ${msMetni(ortanca(w.map((x) => x.titreme)))}: bu sayı seyrek ama uzun takılmaları gizliyor, tampon ise en kötüsüne göre büyüyor.`,
        ];
        const digerleri = webrtcYeterli.filter((d) => !takilan.has(d));
        if (digerleri.length)
          kn.push(`Odadaki diğer kişilerde tampon ortalama ${msMetni(ortanca(digerleri.flatMap((d) => this.esler.get(d)!.ornekler.filter((x) => x.yol === 'webrtc').map((x) => x.tampon))))}; senin alış tarafın sorunsuz.`);
        if (webrtcYeterli.length >= 2 && webrtcYeterli.every((d) => takilan.has(d)))
          ekle('senin-tarafin', 'sen', 'Herkesin sesi takılarak geliyor.', 'Ortak taraf sensin: bilgisayarın ya da bağlantın sesi düzensiz alıyor. Yoğun bir program, Wi-Fi ya da güç tasarrufu olabilir.', kn);
        else
          ekle('takilarak-geliyor', 'o', 'Hat sağlam ama onun sesi takılarak geliyor.', 'Sesi bilgisayarından düzensiz çıkıyor: Wi-Fi\'ın arka plan taraması ya da güç tasarrufu, Bluetooth mikrofon, sanal ses sürücüsü ya da anlık yoğunluk. Kabloyla bir dakika denemesi en hızlı ayrımı yapar. O zamana kadar kesinti duyuyorsan kum saatinden Rahat’a geç: ses biraz geç gelir ama kesilmez.', kn);
      }
      // 5: clumped over UDP.
      if (topak.has(k)) {
        const u = o.filter((x) => x.yol === 'udp');
        const ur = u.map((x) => x.rtt);
        const ut = u.map((x) => x.titreme);
        const kn = [
          `Hat sabit: gidiş-dönüş ${aralikMetni(yuzdelik(ur, 10), yuzdelik(ur, 90))}.`,
          `Ama paketleri düzenli 5 ms arayla değil, topak topak geliyor: varış dalgalanması ${aralikMetni(ortanca(ut), Math.max(...ut))}.`,
          `Kesilmesin diye tampon bu topak kadar bekletiyor (ortalama ${msMetni(ortanca(u.map((x) => x.tampon)))}).`,
        ];
        const digerleri = udpYeterli.filter((d) => !topak.has(d));
        if (digerleri.length)
          kn.push(`Odadaki diğer kişilerde dalgalanma ${msMetni(ortanca(digerleri.flatMap((d) => this.esler.get(d)!.ornekler.filter((x) => x.yol === 'udp').map((x) => x.titreme))))}; senin alış tarafın sorunsuz.`);
        if (udpYeterli.length >= 2 && udpYeterli.every((d) => topak.has(d)))
          ekle('senin-tarafin', 'sen', 'Herkesin sesi topak topak geliyor.', 'Ortak taraf sensin: bağlantın paketleri biriktirip toplu veriyor. Wi-Fi ya da güç tasarrufu olabilir; kablo dene.', kn);
        else
          ekle('takilarak-geliyor', 'o', 'Hat sağlam ama onun sesi topak topak geliyor.', "Sesi bilgisayarından toplu çıkıyor. Connect kullanıyorsa A1'i ses kartının ASIO'su yapsın (kablosuz kulaklık ya da Windows aygıtı değil); Wi-Fi'daysa kablo denesin.", kn);
      }
      // 6: loss.
      const gz = w.filter((x) => typeof x.gizleme === 'number').map((x) => x.gizleme!);
      if (w.length >= YETERLI && gz.length >= YETERLI && (ortanca(gz) >= 1.5 || yuzdelik(gz, 90) >= 4))
        ekle('kayip', 'hat', 'Paketler kayboluyor; ses yer yer uydurularak dolduruluyor.', 'Çıtırtı ya da robotik ses bundandır. Genelde zayıf Wi-Fi ya da yüklü bir hat; kablo ya da modeme yakınlık düzeltir.', [`Çalınan sesin ortalama %${ondalik(ortanca(gz))}'i, kötü anlarda %${ondalik(yuzdelik(gz, 90))}'i kayıp paket yerine uyduruldu.`]);
      // 7: the latency mode's buffer.
      const he = w.filter((x) => typeof x.hedef === 'number' && typeof x.enAz === 'number');
      if (w.length >= YETERLI && he.length >= YETERLI && ortanca(he.map((x) => x.hedef! - x.enAz!)) >= 20)
        ekle('ayar-tamponu', 'ayar', "Tamponu Quvana'nın gecikme kipi büyütüyor, hat değil.", 'Kum saatinden Normal ya da Düşük kipe geçersen bu bekleme kalkar; hat dalgalanırsa çıtırtı riski artar.', [`Tampon hedefi ${msMetni(ortanca(he.map((x) => x.hedef!)))}, tarayıcının hatta bakarak isteyeceği ise ${msMetni(ortanca(he.map((x) => x.enAz!)))}.`]);
      // 8: distance.
      if (yeterli && ortanca(rtt) >= 70 && !b.some((x) => x.tur === 'hat-sicramasi' || x.tur === 'senin-tarafin')) {
        const son = o.at(-1)?.gecis;
        ekle('mesafe', 'hat', 'Aranızdaki yol uzun.', 'Gidiş-dönüş sürekli yüksek; bu mesafe ya da sunucu yolu demek. Aynı şehirdeyseniz doğrudan bağlantı ya da yakın aktarma sunucusu düşürür.', [`Gidiş-dönüş genelde ${msMetni(ortanca(rtt))}${son ? `, yol: ${son}` : ''}.`]);
      }

      const birlesik: Bulgu[] = [];
      for (const x of b) {
        const var_ = birlesik.find((y) => y.tur === x.tur);
        if (var_) var_.kanitlar.push(...x.kanitlar);
        else birlesik.push({ ...x, kanitlar: [...x.kanitlar] });
      }
      birlesik.sort((x, y) => TUR_SIRASI.indexOf(x.tur) - TUR_SIRASI.indexOf(y.tur));
      for (const x of birlesik) e.turler.add(x.tur);

      const temizNotu =
        !birlesik.length && yeterli
          ? `Sorun görünmüyor: gidiş-dönüş ${aralikMetni(yuzdelik(rtt, 10), yuzdelik(rtt, 90))}, tampon ortalama ${msMetni(ortanca(o.map((x) => x.tampon)))}${e.udpAkti && e.toplam.kesinti === 0 ? ', UDP kesintisiz' : ''}.`
          : null;
      let udp: EsSonucu['udp'] = null;
      if (e.udpAkti)
        udp =
          e.sonSessizlik < 1500
            ? { durum: 'akiyor', sessizSn: 0 }
            : e.susturuldu
              ? { durum: 'kapali', sessizSn: 0 }
              : { durum: 'sessiz', sessizSn: Math.floor(e.sonSessizlik / 1000) };
      else if (udpVar && e.udpBekleniyor) udp = { durum: e.susturuldu ? 'kapali' : 'yok', sessizSn: 0 };
      c[k] = { bulgular: birlesik, temizNotu, udp, pencereSn: o.length ? (t - o[0].t) / 1000 : 0 };
    }
    return c;
  }

  sayaclar(): Record<string, EsSayaci> {
    const c: Record<string, EsSayaci> = {};
    for (const [k, e] of this.esler)
      c[k] = {
        turler: [...e.turler],
        kesinti: e.toplam.kesinti,
        kesintiSn: Math.round(e.toplam.kesintiMs / 100) / 10,
        sicrama: e.toplam.sicrama,
        degisim: e.toplam.degisim,
      };
    return c;
  }
}

// ">>> [teshis] " is written before this by the caller.
export function bulguGunlukMetni(kimlik: string, ad: string, s: EsSonucu): string {
  if (!s.bulgular.length) return `${kimlik} (${ad}) temiz${s.temizNotu ? `: ${s.temizNotu}` : ''}`;
  const udp = s.udp ? ` [udp ${s.udp.durum}${s.udp.durum === 'sessiz' ? ` ${s.udp.sessizSn} sn` : ''}]` : '';
  return `${kimlik} (${ad})${udp} ${s.bulgular.map((b) => `${b.tur}/${b.taraf}: ${b.kanitlar.join(' ')}`).join(' || ')}`;
}
