// Where one peer's latency goes (network, buffer, codec, both sound cards) and the texts
// that explain it in the views.
import type { BulguTuru, EsOlcumu } from './teshis';

export type Kaynak = 'olcum' | 'ayar' | 'tahmin' | 'sabit';
const KAYNAKLAR: readonly string[] = ['olcum', 'ayar', 'tahmin', 'sabit'];

export interface GecikmeDokumu {
  yol: 'udp' | 'webrtc';
  ag: number;
  tampon: number;
  kodek: number;
  giris: number | null;
  girisTur: Kaynak;
  cikis: number | null;
  cikisTur: Kaynak;
  toplam: number;
  tahmini: boolean;
}

// What the peer published about itself, and the own output delay.
export interface EsYayini {
  giris_ms?: unknown;
  giris_tur?: unknown;
  paket_ms?: unknown;
}

const aralikta = (x: unknown, en: number, ust: number): number | null =>
  typeof x === 'number' && Number.isFinite(x) && x >= en && x <= ust ? x : null;

export function gecikmeDokumu(o: EsOlcumu, es: EsYayini, cikis: { ms: number; tur: Kaynak } | null): GecikmeDokumu {
  const ag = o.rttMs / 2;
  let kodek: number;
  if (o.yol === 'udp') kodek = o.cerceveMs && o.cerceveMs > 0 && o.cerceveMs <= 20 ? o.cerceveMs + 2.5 : 7.5;
  else kodek = (aralikta(es.paket_ms, 0, 120) ?? 10) + 6.5;
  const giris = aralikta(es.giris_ms, 0, 500);
  const girisTur = (typeof es.giris_tur === 'string' && KAYNAKLAR.includes(es.giris_tur) ? es.giris_tur : 'ayar') as Kaynak;
  const parcalar = [ag, o.tamponMs, kodek, giris, cikis?.ms ?? null].filter((x): x is number => x !== null);
  return {
    yol: o.yol,
    ag,
    tampon: o.tamponMs,
    kodek,
    giris,
    girisTur,
    cikis: cikis?.ms ?? null,
    cikisTur: cikis?.tur ?? 'ayar',
    toplam: Math.round(parcalar.reduce((a, x) => a + x, 0)),
    tahmini: (giris !== null && girisTur === 'tahmin') || (cikis !== null && cikis.tur === 'tahmin'),
  };
}

export const tekYon = (o: EsOlcumu | null) => (o && o.rttMs > 0 ? Math.round(o.rttMs / 2 + o.tamponMs) : 0);

const yolAdi = (y: 'udp' | 'webrtc') => (y === 'udp' ? 'doğrudan (UDP)' : 'tarayıcı yolu (WebRTC)');
const ms = (x: number) => `${Math.round(x)} ms`;

const DUZENSIZ: BulguTuru[] = ['takilarak-geliyor', 'hat-sicramasi', 'kayip'];

// The per-peer latency note of the views.
export function gecikmeNotu(d: GecikmeDokumu | null, o: EsOlcumu | null, turler: BulguTuru[] = []): string {
  if (!o || !(o.rttMs > 0)) return 'Gecikme henüz ölçülmedi.';
  let metin: string;
  if (d) {
    const kart = (x: number | null) => (x === null ? 'bilinmiyor' : ms(x));
    const parcalar = [`onun ses kartı ${kart(d.giris)}`, `kodek ${ms(d.kodek)}`, `ağ ${ms(d.ag)}`, `tampon ${ms(d.tampon)}`, `senin ses kartın ${kart(d.cikis)}`];
    metin = `Uçtan uca yaklaşık ${d.toplam} ms, ${yolAdi(d.yol)}: ${parcalar.join(' + ')}.`;
    if (d.giris === null || d.cikis === null) metin += ' Bilinmeyen parçalar toplama katılmadı.';
    metin += ' Sanal ses sürücüsü ve DAW tamponu dahil değil.';
  } else {
    metin = `Ölçülen: ağ ${Math.round(o.rttMs / 2)} ms + tampon ${Math.round(o.tamponMs)} ms, ${yolAdi(o.yol)}. Ses kartı, sanal ses sürücüsü ve DAW tamponu bu sayıda yok; onlar ayrıca eklenir.`;
  }
  const ipucu = kazancIpucu(o, turler);
  return ipucu ? `${metin} ${ipucu}` : metin;
}

function kazancIpucu(o: EsOlcumu, turler: BulguTuru[]): string | null {
  if (o.tamponMs < 40) return null;
  const n = Math.round((o.tamponMs - (o.yol === 'udp' ? 10 : 20)) / 5) * 5;
  if (n < 10) return null;
  if (turler.includes('ayar-tamponu'))
    return `Tampon, seçili gecikme kipi yüzünden büyük; kipi düşürürsen yaklaşık ${n} ms kazanırsın.`;
  const duzensiz = o.titremeMs >= 8 || (o.gizlemeYuzde ?? 0) >= 2 || turler.some((t) => DUZENSIZ.includes(t));
  if (!turler.includes('senin-tarafin') && duzensiz)
    return `Hattın düzensiz (büyük olasılıkla Wi-Fi); kabloyla bağlanırsan yaklaşık ${n} ms kazanırsın.`;
  return null;
}

export const KAYNAK_ADLARI: Record<Kaynak, string> = { olcum: 'ölçülen', ayar: 'ayardan', tahmin: 'tahmini', sabit: 'sabit' };

export interface DokumSatiri {
  ad: 'Onun Ses Kartı' | 'Kodlama' | 'Ağ' | 'Tampon' | 'Senin Ses Kartın';
  ms: number | null;
  aciklama: string;
  pay: number;
  kaynak: Kaynak;
}

const bir = (x: number) => Math.round(x * 10) / 10;
const kartAciklamasi = (bas: string, tur: Kaynak) =>
  bas +
  (tur === 'tahmin'
    ? ' Quvana Connect ya da sanal kablo üzerinden; bu kısım ölçülemiyor, yaklaşık bir değer.'
    : ' ayarlanan tampondan hesaplandı; sürücünün ve kartın kendi gecikmesi buna dahil değil.');

const ONERILER: Record<DokumSatiri['ad'], string | null> = {
  Tampon: 'En büyük pay tamponda. Sebebini teşhis birkaç saniyelik ölçümden sonra burada gösterecek.',
  Ağ: 'En büyük pay ağda: aranızdaki mesafe ya da sunucu yolu. Aynı evdeyseniz doğrudan bağlantı bunu düşürür.',
  'Senin Ses Kartın': 'En büyük pay senin ses kartında: ASIO ya da daha küçük tampon ayarı düşürür.',
  'Onun Ses Kartı': 'En büyük pay karşı tarafın ses kartında; onun ayarına bağlı.',
  Kodlama: null,
};

// The five rows of the detail table, the jitter, the rounded RTT and the suggestion.
export function dokumTablosu(d: GecikmeDokumu, o: EsOlcumu) {
  let kodekAciklama: string;
  if (d.yol === 'udp') {
    const f = o.cerceveMs && o.cerceveMs > 0 && o.cerceveMs <= 20 ? o.cerceveMs : 5;
    const fm = String(f).replace('.', ',');
    kodekAciklama = o.ham
      ? `Sıkıştırmasız ses, ${fm} ms paket: hat temiz ve bağlantı doğrudan olduğu için kodlayıcı aradan çıktı.`
      : `Opus düşük gecikme kipi, ${fm} ms paket: biçimden gelen süre.${f < 5 ? ' Hat temiz olduğu için paket kısaldı.' : ''}`;
  } else kodekAciklama = 'Tarayıcı yolunda paket boyu ve kodlayıcının ileri bakışı (biçimden).';
  let tampon: string;
  if (d.yol === 'udp') {
    tampon = "Senin bilgisayarında, Quvana'nın kendi oynatıcısında: onun paketleri düzensiz gelirse burada bekletilir. Kum saatindeki kip bunu belirler.";
    if (Math.round(o.cezaMs ?? 0) >= 5)
      tampon += ` Bunun ${Math.round(o.cezaMs!)} ms'si takılma payı: hat ara ara durduğu için eklenen yedek. Düşük kipte bu pay alınmaz; ses daha erken gelir, ara sıra kısa kesinti olabilir.`;
  } else {
    tampon = 'Senin bilgisayarında, uygulamanın içindeki tarayıcı motorunda (WebRTC): onun paketleri düzensiz ya da takılarak gelince tarayıcı bunu kendisi büyütür, Quvana küçültemez.';
    if ((o.hedefMs ?? 0) > 0 && (o.enAzMs ?? 0) > 0)
      tampon +=
        o.hedefMs! - o.enAzMs! >= 20
          ? ` Tarayıcının hat için istediği ${Math.round(o.enAzMs!)} ms; fazlası kum saatindeki kipten.`
          : ` Tarayıcının hat için istediği ${Math.round(o.enAzMs!)} ms.`;
    tampon += " İkiniz de ASIO, Connect ya da Düşük Gecikme'deyseniz ses bu tampondan değil Quvana'nın kendi oynatıcısından geçer.";
  }
  const satirlar: DokumSatiri[] = [
    { ad: 'Onun Ses Kartı', ms: d.giris, aciklama: kartAciklamasi('Karşı tarafın girişi:', d.girisTur), pay: 0, kaynak: d.girisTur },
    { ad: 'Kodlama', ms: d.kodek, aciklama: kodekAciklama, pay: 0, kaynak: d.yol === 'udp' ? 'sabit' : 'ayar' },
    { ad: 'Ağ', ms: d.ag, aciklama: `Ölçülen gidiş-dönüşün yarısı (${Math.round(o.rttMs)} ms). Mesafe ve sunucu yolu belirler.`, pay: 0, kaynak: 'olcum' },
    { ad: 'Tampon', ms: d.tampon, aciklama: tampon, pay: 0, kaynak: 'olcum' },
    { ad: 'Senin Ses Kartın', ms: d.cikis, aciklama: kartAciklamasi('Senin çıkışın:', d.cikisTur), pay: 0, kaynak: d.cikisTur },
  ];
  for (const s of satirlar) {
    s.pay = s.ms !== null && d.toplam > 0 ? s.ms / d.toplam : 0;
    if (s.ms !== null) s.ms = bir(s.ms);
  }
  const enBuyuk = satirlar.reduce((a, s) => ((s.ms ?? -1) > (a.ms ?? -1) ? s : a));
  return {
    satirlar,
    titreme: o.titremeMs > 0 ? bir(o.titremeMs) : null,
    rtt: Math.round(o.rttMs),
    oneri: enBuyuk.pay >= 0.4 ? ONERILER[enBuyuk.ad] : null,
  };
}

const b1 = (x: number) => x.toFixed(1);

// The latency log line, written every 15th tick.
export function gecikmeGunlukSatiri(olcumler: Record<string, EsOlcumu>, dokumler: Record<string, GecikmeDokumu | null>): string {
  const parcalar = Object.entries(olcumler).map(([k, o]) => {
    const ek: string[] = [];
    if (typeof o.cezaMs === 'number') ek.push(`ceza ${b1(o.cezaMs)}`);
    if (typeof o.topakYuzde === 'number')
      ek.push(`topak %${Math.round(o.topakYuzde)} aralik ${Math.round(o.aralikMs ?? 0)} takilma ${Math.round(o.takilmaDk ?? 0)}/dk`);
    if (o.anlik === false) ek.push('ortalama');
    if (typeof o.hedefMs === 'number') ek.push(`hedef ${b1(o.hedefMs)}`);
    if (typeof o.enAzMs === 'number') ek.push(`enaz ${b1(o.enAzMs)}`);
    if (typeof o.gizlemeYuzde === 'number') ek.push(`gizleme %${o.gizlemeYuzde.toFixed(2)}`);
    let s = `${k} ${o.yol} rtt ${b1(o.rttMs)} tampon ${b1(o.tamponMs)}${ek.length ? ` (${ek.join(' ')})` : ''} titreme ${b1(o.titremeMs)}`;
    if (o.gecis) s += ` gecis ${o.gecis}`;
    s += ` => ${tekYon(o)} ms`;
    const d = dokumler[k];
    if (d)
      s += ` uctan ${d.toplam}${d.tahmini ? '~' : ''} (ag ${b1(d.ag)} tampon ${b1(d.tampon)} kodek ${b1(d.kodek)} giris ${d.giris === null ? '?' : b1(d.giris)} cikis ${d.cikis === null ? '?' : b1(d.cikis)})`;
    return s;
  });
  return '>>> [gecikme] ' + parcalar.join(' | ');
}
