// Pure rules of the administrators' panel: names, the outcome texts of a ban written to
// two databases, search terms, server health levels and chart scales.

export interface KullaniciKaydi {
  id: string;
  username?: string;
  fullName?: string;
  avatar?: string;
}

export interface YasakKaydi {
  uid: string;
  reason: string;
  bannedAt: number;
  bannedBy: string;
  bannedByName: string;
  username: string;
  fullName: string;
}

export type SonucTuru = 'basari' | 'uyari' | 'hata';
export interface IslemSonucu {
  tur: SonucTuru;
  metin: string;
  kapat: boolean; // the ban dialog closes
}

export const kisiAdi = (k: { id?: string; uid?: string; username?: string; fullName?: string }) =>
  k.fullName || k.username || k.id || k.uid || '';

// "@Ali" and "ali" name the same user name.
export const kullaniciAdiTerimi = (q: string) => q.replace(/^@+/, '').toLowerCase();

// A document id is one path segment: a query with a slash never reads another path.
export const belgeKimligiMi = (q: string) => q !== '' && !q.includes('/') && q !== '.' && q !== '..';

// The realtime entry locks the user's screen, so its failure is the error; the document one a warning.
export function yasakSonucu(ad: string, agac: boolean, belge: boolean, yonetici: string): IslemSonucu {
  if (agac && belge) return { tur: 'basari', metin: `${ad} yasaklandı. Ekranı anında kilitlenecek.`, kapat: true };
  if (agac)
    return {
      tur: 'uyari',
      metin: `${ad} yasaklandı ve ekranı kilitlendi, ama Firestore kaydı yazılamadı. Firestore kuralları banned_users yazmaya izin vermiyor olabilir.`,
      kapat: true,
    };
  if (belge)
    return {
      tur: 'hata',
      metin: `${ad} kaydedildi ama YASAK EKRANI ÇIKMAZ: RTDB'ye yazılamadı. global_admins/${yonetici} değeri true olmalı.`,
      kapat: false,
    };
  return { tur: 'hata', metin: 'Yasaklanamadı: her iki veritabanına da yazılamadı.', kapat: false };
}

export function kaldirmaSonucu(agac: boolean, belge: boolean, yonetici: string): IslemSonucu {
  if (!agac)
    return { tur: 'hata', metin: `Yasak ekranı kapanmayacak: RTDB kaydı silinemedi. global_admins/${yonetici} değeri true olmalı.`, kapat: false };
  if (!belge) return { tur: 'uyari', metin: 'Ekran açıldı ama Firestore kaydı silinemedi; kullanıcı hâlâ yazamayabilir.', kapat: true };
  return { tur: 'basari', metin: 'Yasak kaldırıldı. Kullanıcının ekranı anında açılacak.', kapat: true };
}

// The live ban list of the tree, newest first.
export function yasakListesi(v: unknown): YasakKaydi[] {
  if (!v || typeof v !== 'object') return [];
  const metin = (x: unknown) => (typeof x === 'string' ? x : '');
  return Object.entries(v as Record<string, unknown>)
    .filter(([, r]) => r && typeof r === 'object')
    .map(([uid, r]) => {
      const o = r as Record<string, unknown>;
      return {
        uid,
        reason: metin(o.reason),
        bannedAt: typeof o.bannedAt === 'number' ? o.bannedAt : 0,
        bannedBy: metin(o.bannedBy),
        bannedByName: metin(o.bannedByName),
        username: metin(o.username),
        fullName: metin(o.fullName),
      };
    })
    .sort((a, b) => b.bannedAt - a.bannedAt);
}

// --- statistics -----------------------------------------------------------------------

export type Seviye = 'iyi' | 'dikkat' | 'kotu';
export interface Bulgu {
  seviye: Seviye;
  sunucu: string;
  metin: string;
}

export function seviye(v: number | null | undefined, a: number, b: number): Seviye {
  if (v == null || Number.isNaN(v)) return 'iyi';
  return v >= b ? 'kotu' : v >= a ? 'dikkat' : 'iyi';
}

const ALTYAPI = new Set(['quvana-rtdb', 'cloudflared', 'rtdb-izle', 'rtdb-aktar']);
type Nesne = Record<string, unknown>;
const nesne = (x: unknown): Nesne => (x && typeof x === 'object' ? (x as Nesne) : {});
const sayi = (x: unknown): number | null => (typeof x === 'number' && Number.isFinite(x) ? x : null);
const ondalik = (v: number) => Math.round(v * 10) / 10;

export function sunucuBulgulari(s: unknown): Bulgu[] {
  const o = nesne(s);
  const ad = typeof o.ad === 'string' ? o.ad : '';
  const b: Bulgu[] = [];
  const ekle = (sv: Seviye, metin: string) => sv !== 'iyi' && b.push({ seviye: sv, sunucu: ad, metin });
  if (o.yasMs === null) return [{ seviye: 'dikkat', sunucu: ad, metin: 'Ajan hiç nabız göndermedi (kurulmamış olabilir).' }];
  const yas = sayi(o.yasMs);
  if (yas != null && yas > 35_000) return [{ seviye: 'kotu', sunucu: ad, metin: `${Math.round(yas / 1000)} sn'dir haber yok.` }];
  if (!o.kayit || typeof o.kayit !== 'object') return [];
  const k = nesne(o.kayit);
  const si = nesne(k.sistem);
  const olc = (v: number | null, a: number, c: number, metin: string) => ekle(seviye(v, a, c), metin);
  const islemci = sayi(si.islemci), steal = sayi(si.steal), iowait = sayi(si.iowait);
  olc(islemci, 70, 90, `İşlemci %${islemci}`);
  olc(steal, 5, 15, `Steal %${steal}: sağlayıcı işlemciyi kısıyor`);
  olc(iowait, 10, 30, `Disk beklemesi %${iowait}`);
  const bl = nesne(si.bellek);
  const yuzde = (p: unknown, t: unknown) => (sayi(p) != null && sayi(t) ? ondalik(((p as number) / (t as number)) * 100) : null);
  const bellek = yuzde(bl.kullanilan, bl.toplam);
  olc(bellek, 85, 95, `Bellek %${bellek}`);
  const takas = yuzde(bl.takasKullanilan, bl.takasToplam);
  olc(takas, 25, 60, `Takas %${takas} kullanılıyor`);
  const dk = nesne(si.disk);
  const bosYuzde = yuzde(dk.bos, dk.toplam);
  const disk = bosYuzde == null ? null : ondalik(100 - bosYuzde);
  olc(disk, 85, 95, `Disk %${disk ?? '?'} dolu`);
  for (const sv of Array.isArray(k.servisler) ? k.servisler : []) {
    const x = nesne(sv);
    const sad = String(x.ad ?? ''), durum = String(x.durum ?? '');
    if (durum === 'failed') ekle('kotu', `${sad} çöktü`);
    else if (durum !== 'active' && !ALTYAPI.has(sad)) ekle('dikkat', `${sad}: ${durum}`);
  }
  if (k.aktarici && typeof k.aktarici === 'object') {
    const a = nesne(k.aktarici);
    if ((sayi(a.yasMs) ?? 0) > 30_000) ekle('kotu', 'Aktarıcı durum yazmıyor (donmuş ya da kapalı olabilir).');
    if ((sayi(a.atilan) ?? 0) > 0) ekle('dikkat', `Aktarıcı ${a.atilan} paketi sınırdan attı`);
  }
  if (k.rtdb && typeof k.rtdb === 'object') {
    const r = nesne(k.rtdb);
    const ms = sayi(r.saglikMs);
    if (r.rol === 'ana' && ms == null) ekle('kotu', 'RTDB sağlık yanıtı yok');
    else olc(ms, 300, 1500, `RTDB yanıtı ${ms} ms`);
  }
  return b;
}

export const sunucuSeviyesi = (b: Bulgu[]): Seviye =>
  b.some((x) => x.seviye === 'kotu') ? 'kotu' : b.length > 0 ? 'dikkat' : 'iyi';

// The smallest of 1, 2, 2.5, 5, 10 × 10^⌊log10 max⌋ at or above max.
export function olcekUstu(max: number): number {
  if (!(max > 0)) return 1;
  const t = 10 ** Math.floor(Math.log10(max));
  for (const c of [1, 2, 2.5, 5, 10]) if (c * t >= max) return c * t;
  return 10 * t;
}

export type Sekme = 'Sistem' | 'Studio' | 'Connect';
export const SEKME_YOLLARI: Record<Sekme, { yol: string; aralik: number; gunluk: string }> = {
  Sistem: { yol: '/sistem/durum', aralik: 5000, gunluk: '>>> [sistem paneli] okunamadi:' },
  Studio: { yol: '/studio/istatistik', aralik: 30_000, gunluk: '>>> [studio paneli] okunamadi:' },
  Connect: { yol: '/connect/istatistik', aralik: 30_000, gunluk: '>>> [connect paneli] okunamadi:' },
};

const ACILMADI: Record<Sekme, string> = {
  Sistem: 'Sunucu paneli henüz açılmadı: kapının ayar.json dosyasında "sistem" yok (rtdb-sunucu/ajan/README.md).',
  Studio: 'Studio istatistikleri henüz açılmadı: kapının güncel kodu sunucuya dağıtılmamış (rtdb-sunucu/kapi-dagit.sh).',
  Connect: 'Connect istatistikleri henüz açılmadı: kapının güncel kodu sunucuya dağıtılmamış (rtdb-sunucu/kapi-dagit.sh).',
};

// The message for an answer's status (null = the network failed); '' on success.
export function yanitMesaji(sekme: Sekme, durum: number | null): string {
  if (durum == null) return 'Kapıya ulaşılamadı.';
  if (durum >= 200 && durum < 300) return '';
  if (durum === 404) return ACILMADI[sekme];
  if (durum === 403) return 'Bu hesap global yönetici değil.';
  return `Kapı yanıt vermedi (${durum}).`;
}

// Heartbeat age as the server card shows it.
export function nabizYasi(ms: number | null | undefined): string {
  if (ms == null) return 'hiç gelmedi';
  if (ms < 15_000) return 'canlı';
  if (ms < 120_000) return `${Math.round(ms / 1000)} sn önce`;
  return `${Math.round(ms / 60_000)} dk önce`;
}

export function calismaSuresi(sn: number): string {
  const g = Math.floor(sn / 86_400), s = Math.floor((sn % 86_400) / 3600), d = Math.floor((sn % 3600) / 60);
  return g > 0 ? `açık ${g} g ${s} sa` : s > 0 ? `açık ${s} sa ${d} dk` : `açık ${d} dk`;
}

export const boyut = (mb: number) => (mb >= 1024 ? `${(mb / 1024).toFixed(1)} GB` : `${Math.round(mb)} MB`);

// --- management sections -----------------------------------------------------------------

// A creation time: milliseconds, an ISO date text, or a timestamp object; else none.
export function kayitZamani(v: unknown): number | null {
  if (typeof v === 'number') return Number.isFinite(v) && v > 0 ? v : null;
  if (typeof v === 'string') {
    const t = Date.parse(v);
    return Number.isFinite(t) ? t : null;
  }
  if (v && typeof v === 'object') {
    const o = v as { toMillis?: unknown; seconds?: unknown };
    if (typeof o.toMillis === 'function') return kayitZamani((o.toMillis as () => unknown)());
    if (typeof o.seconds === 'number' && Number.isFinite(o.seconds)) return o.seconds * 1000;
  }
  return null;
}

export function yasMetni(ms: number | null, simdi: number): string {
  if (ms == null) return 'tarih yok';
  const fark = simdi - ms;
  if (fark < 60_000) return 'az önce';
  if (fark < 3_600_000) return `${Math.floor(fark / 60_000)} dk önce`;
  if (fark < 86_400_000) return `${Math.floor(fark / 3_600_000)} sa önce`;
  if (fark < 7 * 86_400_000) return `${Math.floor(fark / 86_400_000)} gün önce`;
  return new Date(ms).toLocaleDateString('tr-TR', { day: 'numeric', month: 'short', year: 'numeric' });
}

export const sayiMetni = (n: number | null | undefined) => (typeof n === 'number' && Number.isFinite(n) ? n.toLocaleString('tr-TR') : '—');

// How many of the newest registrations came within a day; all of them means "at least".
export function sonGunSayisi(zamanlar: (number | null)[], simdi: number): { sayi: number; enAz: boolean } {
  const sayi = zamanlar.filter((t) => t != null && simdi - t <= 86_400_000).length;
  return { sayi, enAz: zamanlar.length >= 20 && sayi === zamanlar.length };
}

export interface GeriBildirim {
  id: string;
  tur: string;
  userName: string;
  userId: string;
  at: number | null;
  metin: string;
  okundu: boolean;
}

export const geriBildirimTuru = (tur: string) => (tur === 'sikayet' ? 'Şikayet' : tur === 'hata' ? 'Hata' : 'İstek');

// Newest first; a record without a time goes last.
export function geriBildirimListesi(v: unknown): GeriBildirim[] {
  if (!v || typeof v !== 'object') return [];
  const m = (x: unknown) => (typeof x === 'string' ? x : '');
  return Object.entries(v as Record<string, unknown>)
    .filter(([, r]) => r && typeof r === 'object')
    .map(([id, r]) => {
      const o = r as Record<string, unknown>;
      return { id, tur: m(o.tur), userName: m(o.userName), userId: m(o.userId), at: kayitZamani(o.at), metin: m(o.metin), okundu: o.okundu === true };
    })
    .sort((a, b) => (b.at ?? -Infinity) - (a.at ?? -Infinity));
}

export const cevrimiciSayisi = (v: unknown) =>
  v && typeof v === 'object' ? Object.values(v as Record<string, unknown>).filter((x) => x === 'online').length : 0;

// The showcase's instruments, else the one instrument.
export function enstrumanMetni(u: Record<string, unknown>): string {
  const vitrin = Array.isArray(u.vitrin) ? u.vitrin : [];
  const adlar = vitrin
    .map((x) => (typeof x === 'string' ? x : x && typeof x === 'object' ? (x as Record<string, unknown>).ad ?? (x as Record<string, unknown>).name : ''))
    .filter((x): x is string => typeof x === 'string' && x !== '');
  if (adlar.length) return adlar.join(' • ');
  const tek = typeof u.instrument === 'string' ? u.instrument : '';
  return tek.split(',').map((x) => x.trim()).filter((x) => x && x !== '(Yok)').join(' • ');
}

export const DUYURU_SURELERI = [
  { ad: '1 saat', ms: 3_600_000 },
  { ad: '6 saat', ms: 6 * 3_600_000 },
  { ad: '1 gün', ms: 86_400_000 },
  { ad: 'Süresiz', ms: null },
] as const;

// The last 30 UTC days as creation-time ranges of ISO texts; the last one is open-ended.
export function gunAraliklari(simdi: number, gun = 30): { gun: string; bas: string; son: string }[] {
  const bugun = Date.UTC(new Date(simdi).getUTCFullYear(), new Date(simdi).getUTCMonth(), new Date(simdi).getUTCDate());
  const r: { gun: string; bas: string; son: string }[] = [];
  for (let i = gun - 1; i >= 0; i--) {
    const g = new Date(bugun - i * 86_400_000).toISOString().slice(0, 10);
    const sonraki = new Date(bugun - (i - 1) * 86_400_000).toISOString().slice(0, 10);
    r.push({ gun: g, bas: `${g}T00:00:00.000Z`, son: i === 0 ? '9999' : `${sonraki}T00:00:00.000Z` });
  }
  return r;
}

// Sums of the newest 1, 7 and 30 daily counts.
export const gunToplamlari = (sayilar: number[]) => {
  const son = (n: number) => sayilar.slice(-n).reduce((a, b) => a + b, 0);
  return { g1: son(1), g7: son(7), g30: son(30) };
};
