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
