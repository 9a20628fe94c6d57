// The voice room's records and rules as plain functions: ids, the participant record and
// the own UDP address, peer entries for the transport and for the views, membership, the
// grace decision, the duplicate-audio list and the status line.
import type { IlanAdresi, UdpEsi } from '../ses/udpTasiyici';

export type Kayit = Record<string, unknown>;

export const ASKI_MS = 12_000;
export const OZ_KONTROL_MS = 4_000;
export const YETER_MS = 5_000;
export const SESSIZLIK_SINIRI_MS = 1_500;
// A muted peer sends only keep-alives, about one a second: allow two to go missing.
export const SESSIZ_ES_SINIRI_MS = 3_000;
export const UDP_DURUM_ZAMAN_ASIMI_MS = 4_000;

const B36 = '0123456789abcdefghijklmnopqrstuvwxyz';
export function rastgele36(n: number, rnd: () => number = Math.random): string {
  let s = '';
  for (let i = 0; i < n; i++) s += B36[Math.floor(rnd() * 36) % 36];
  return s;
}

export const esKimligiYap = (rnd?: () => number) => 'peer_' + rastgele36(7, rnd);

export const ciftYolu = (a: string, b: string) => `${a}_to_${b}`;

export type AnaAsama = 'oturum' | 'kanal' | 'sunucu' | 'esler' | 'ses';
export const ASAMALAR: AnaAsama[] = ['oturum', 'kanal', 'sunucu', 'esler', 'ses'];
export const ASAMA_METINLERI: Record<AnaAsama, string> = {
  oturum: 'Oturum hazırlanıyor',
  kanal: 'Kanala kaydolunuyor',
  sunucu: 'Bağlantı sunucusu alınıyor',
  esler: 'Diğerleriyle bağlantı kuruluyor',
  ses: 'Ses açılıyor',
};
const ASAMA_IPUCLARI: Record<AnaAsama, string> = {
  oturum: 'Hesap oturumu doğrulanamıyor; internet bağlantını kontrol et.',
  kanal: 'Sunucuya yazılamıyor; internet bağlantını kontrol et.',
  sunucu: 'Bağlantı sunucusu yanıt vermiyor.',
  esler: 'Karşı tarafa ulaşılamıyor; ağ ya da güvenlik duvarı engelliyor olabilir.',
  ses: 'Ses aygıtı açılıyor.',
};

export const asamaMetni = (a: AnaAsama | null) => (a ? ASAMA_METINLERI[a] : 'Bağlanılıyor');
export const asamaIlerlemesi = (a: AnaAsama | null) => (a ? (ASAMALAR.indexOf(a) + 1) / 5 : 0);

// The decoy fields of a record whose UDP address lives in the separate branch.
export const AYRI_DAL = { udp_ayri: 1, udp_ip: '0.0.0.0', udp_port: 9, udp_anahtar: 'ayri-dal', udp_tel: 3 } as const;

export interface Katilimci {
  peerId: string;
  uid: string | null;
  userName: string;
  userUsername: string;
  userAvatar: string;
  instrument?: string;
  isMuted: boolean;
  isDeafened: boolean;
  dinleyici: boolean;
  platform: string;
  webrtc: boolean;
  udp: boolean;
  zaman: number;
  fx?: string;
}

// The effect letters a participant record carries, in this order, with their effect-chain keys.
export const FX_HARFLERI: readonly (readonly [string, string])[] = [
  ['R', 'rev_acik'],
  ['D', 'dly_acik'],
  ['G', 'gate_acik'],
  ['K', 'komp_acik'],
];
export const fxHarfleri = (efektler: Readonly<Record<string, unknown>>): string =>
  FX_HARFLERI.filter(([, k]) => efektler[k] === true).map(([h]) => h).join('');

export function katilimciKaydi(k: Katilimci): Kayit {
  const r: Kayit = {
    id: k.peerId,
    accountId: k.uid,
    userName: k.userName,
    userUsername: k.userUsername,
    userAvatar: k.userAvatar,
    instrument: k.instrument || 'Gitar',
    isMuted: k.isMuted || k.dinleyici,
    isDeafened: k.isDeafened,
    dinleyici: k.dinleyici,
    fx: k.fx ?? '',
    platform: k.platform,
    latency: 0,
    sfu: 1,
    timestamp: k.zaman,
  };
  if (!k.webrtc) r.webrtc = false;
  if (k.udp) Object.assign(r, AYRI_DAL);
  return r;
}

// The own UDP address record. Without a known outside address (and with IP hiding) only the
// key, the wire version, the relay id and the LAN address go out: a made-up loopback address
// would send the other side's audio to itself.
export function udpAdresKaydi(uid: string, a: IlanAdresi, gizli: boolean): Kayit {
  const r: Kayit = {
    accountId: uid,
    udp_ip: '0.0.0.0',
    udp_port: 9,
    udp_lan_port: 0,
    udp_anahtar: a.anahtar,
    udp_tel: a.tel || 1,
  };
  if (a.aktarma) r.udp_aktarma = a.aktarma;
  if (gizli) return r;
  if (a.ip) {
    r.udp_ip = a.ip;
    r.udp_port = a.port;
  }
  r.udp_lan_port = a.lanPort;
  if (a.lanIp) r.udp_lan_ip = a.lanIp;
  return r;
}

const metin = (x: unknown): string | null => (typeof x === 'string' && x !== '' ? x : null);
const sayi = (x: unknown): number | null => (typeof x === 'number' && Number.isFinite(x) ? x : null);
const nesne = (x: unknown): Kayit | null => (x !== null && typeof x === 'object' && !Array.isArray(x) ? (x as Kayit) : null);

// The transport's entry for a peer, from its published address (which must be the account's
// of the participant record) or from a participant record that is not the decoy; null when it
// gives no way to reach the peer.
export function udpEsi(id: string, kayit: Kayit, adres: Kayit | null, kendi: IlanAdresi | null): UdpEsi | null {
  let e: UdpEsi & { lanIp?: string | null; lanPort?: number | null };
  if (adres) {
    if (adres.accountId !== kayit.accountId) return null;
    e = {
      kimlik: id,
      ip: metin(adres.udp_ip),
      port: sayi(adres.udp_port),
      anahtar: metin(adres.udp_anahtar),
      tel: sayi(adres.udp_tel) ?? 1,
      aktarma: metin(adres.udp_aktarma),
      lanIp: metin(adres.udp_lan_ip),
      lanPort: sayi(adres.udp_lan_port),
    };
  } else {
    if (kayit.udp_ayri === 1 || kayit.udp_anahtar === AYRI_DAL.udp_anahtar) return null;
    e = { kimlik: id, ip: metin(kayit.udp_ip), port: sayi(kayit.udp_port), anahtar: metin(kayit.udp_anahtar), tel: 1, aktarma: null };
  }
  // the same outside address: the same network, so the LAN address
  if (kendi?.ip && e.ip === kendi.ip && e.lanIp && e.lanPort) {
    e.ip = e.lanIp;
    e.port = e.lanPort;
  }
  const gizli = e.ip === '0.0.0.0';
  if (!e.anahtar || (!e.aktarma && (gizli || !e.ip || !e.port))) return null;
  return { kimlik: e.kimlik, ip: e.ip, port: e.port, anahtar: e.anahtar, tel: e.tel, aktarma: e.aktarma };
}

// The membership rule: with a community and a non-empty list only those accounts.
export interface OdaBaglami {
  communityId?: string | null;
  izinliler?: string[] | null;
}
export function uyeMi(b: OdaBaglami | null, accountId: unknown): boolean {
  if (!b?.communityId || !b.izinliler?.length) return true;
  return typeof accountId === 'string' && b.izinliler.includes(accountId);
}

export type BaglantiDurumu = 'connected' | 'failed' | 'disconnected' | 'connecting';

export interface OdaEsi {
  id: string;
  userId: string | null;
  accountId: string | null;
  userName: string;
  userUsername: string;
  userAvatar: string;
  instrument: string;
  isMuted: boolean;
  isDeafened: boolean;
  volume: number;
  pan: number;
  latency: number;
  connectionState: BaglantiDurumu;
  cameraEnabled: boolean;
  screenShareEnabled: boolean;
  cameraTrackId: string | null;
  screenTrackId: string | null;
  platform: 'vst' | 'desktop' | 'mobile' | 'web' | 'bot';
  fx: string;
  timestamp: number;
  dinleyici: boolean;
  zincir: string | null;
}

const PLATFORMLAR = ['vst', 'desktop', 'mobile', 'web'] as const;

export function odaEsi(id: string, k: Kayit, o: { kazanc: number; denge: number; durum: BaglantiDurumu }): OdaEsi {
  const p = metin(k.platform);
  return {
    id,
    userId: metin(k.accountId),
    accountId: metin(k.accountId),
    userName: metin(k.userName) ?? 'Bilinmeyen',
    userUsername: metin(k.userUsername) ?? '',
    userAvatar: metin(k.userAvatar) ?? '',
    instrument: metin(k.instrument) ?? 'Gitar',
    isMuted: k.isMuted === true,
    isDeafened: k.isDeafened === true,
    volume: Math.round(o.kazanc * 100),
    pan: o.denge,
    latency: sayi(k.latency) ?? 0,
    connectionState: o.durum,
    cameraEnabled: k.cameraEnabled === true,
    screenShareEnabled: k.screenShareEnabled === true,
    cameraTrackId: metin(k.cameraTrackId),
    screenTrackId: metin(k.screenTrackId),
    platform: (PLATFORMLAR as readonly string[]).includes(p ?? '') ? (p as OdaEsi['platform']) : 'bot',
    fx: metin(k.fx) ?? '',
    timestamp: sayi(k.timestamp) ?? 0,
    dinleyici: k.dinleyici === true,
    zincir: metin(k.zincir),
  };
}

// What happens to a removed participant record: at once when it said it was leaving or
// nothing connects us, else held for the grace period.
export function kaldirmaKarari(k: Kayit | null, baglanti: boolean, udpAdresi: boolean): 'hemen' | 'aski' {
  return !k || k.ayriliyor === true || (!baglanti && !udpAdresi) ? 'hemen' : 'aski';
}

// A record back within the grace period: the same visit when account and join time match.
export function kisaKopma(eski: Kayit, yeni: Kayit): boolean {
  return eski.accountId === yeni.accountId && eski.timestamp === yeni.timestamp;
}

// The peers heard well enough over UDP: heard for at least YETER_MS (and not spatially), and a
// muted or listener peer already in the list stays while the transport still knows it.
export interface UdpDuyulan {
  kimlik: string;
  alinan: number;
  sessizlik_ms?: number | null;
}
// Heard over UDP: audio has arrived and the last packet from the peer is recent.
export function udpDuyulanlar(durum: UdpDuyulan[]): Set<string> {
  return new Set(durum.filter((d) => d.alinan > 0 && (d.sessizlik_ms ?? 0) < SESSIZLIK_SINIRI_MS).map((d) => d.kimlik));
}

// A UDP peer's card reads connected while it is heard, and a muted or listener peer (sending
// no audio) while its keep-alives still arrive; a peer that is gone falls silent either way.
export function udpBagliMi(d: UdpDuyulan, sessiz: boolean): boolean {
  if (udpDuyulanlar([d]).size) return true;
  return sessiz && typeof d.sessizlik_ms === 'number' && d.sessizlik_ms < SESSIZ_ES_SINIRI_MS;
}

export function udpYeterListesi(
  simdi: number,
  durum: UdpDuyulan[],
  ilk: Map<string, number>,
  onceki: string[],
  sessizler: Set<string>,
  uzamsal: Set<string> = new Set(),
): string[] {
  const duyulan = udpDuyulanlar(durum);
  for (const id of [...ilk.keys()]) if (!duyulan.has(id)) ilk.delete(id);
  for (const id of duyulan) if (!ilk.has(id)) ilk.set(id, simdi);
  const bilinen = new Set(durum.map((d) => d.kimlik));
  const c = new Set<string>();
  for (const id of duyulan) if (simdi - ilk.get(id)! >= YETER_MS && !uzamsal.has(id)) c.add(id);
  for (const id of onceki) if (sessizler.has(id) && bilinen.has(id)) c.add(id);
  return [...c].sort();
}

// The status line for the views.
export interface DurumSatiri {
  tur: 'connected' | 'connecting' | 'disconnected';
  metin: string;
  ayrinti?: string;
  ipucu?: string;
  takildi?: boolean;
}

export function durumSatiri(o: {
  bagli: boolean;
  ayriliyor: boolean;
  asama: AnaAsama | null;
  esler: Pick<OdaEsi, 'userName' | 'connectionState'>[];
  sure?: number; // ms the current connecting status has lasted
}): DurumSatiri {
  const n = o.esler.length;
  const c = o.esler.filter((e) => e.connectionState === 'connected').length;
  const ad = (l: typeof o.esler) => (l.length > 1 ? `${l[0].userName} ve ${l.length - 1} kişi` : l[0].userName);
  let d: DurumSatiri;
  const kimi = (s: string) => o.esler.filter((e) => e.connectionState === s);
  if (o.bagli && kimi('failed').length)
    d = { tur: 'connecting', takildi: true, metin: `${ad(kimi('failed'))} ile bağlantı kurulamadı`, ayrinti: `${c}/${n} bağlı`,
      ipucu: 'Ağ ya da güvenlik duvarı engelliyor olabilir. Çıkıp girmek yeniden dener.' };
  else if (o.bagli && kimi('disconnected').length)
    d = { tur: 'connecting', metin: `${ad(kimi('disconnected'))} ile bağlantı koptu`, ayrinti: `Yeniden deneniyor · ${c}/${n} bağlı` };
  else if (o.bagli && kimi('connecting').length)
    d = { tur: 'connecting', metin: `${ad(kimi('connecting'))} ile bağlantı kuruluyor`, ayrinti: `${c}/${n} bağlı` };
  else if (o.bagli) return { tur: 'connected', metin: 'Seste', ayrinti: n ? `${n} kişiyle bağlı` : 'Odada yalnızsın' };
  else if (o.asama) d = { tur: 'connecting', metin: ASAMA_METINLERI[o.asama], ayrinti: `${ASAMALAR.indexOf(o.asama) + 1}/5` };
  else if (o.ayriliyor) return { tur: 'disconnected', metin: 'Ayrılıyor' };
  else return { tur: 'disconnected', metin: 'Bağlantı koptu', ayrinti: 'Yeniden bağlanılıyor' };
  if ((o.sure ?? 0) >= 10_000) {
    d.takildi = true;
    d.ayrinti = `${d.ayrinti ?? ''} · ${Math.floor(o.sure! / 1000)} sn`;
    d.ipucu ??= ASAMA_IPUCLARI[o.bagli ? 'esler' : (o.asama ?? 'oturum')];
  }
  return d;
}

// When the status line's text last changed; `ilk` is what the first look found.
export interface MetinSaati {
  metin: string | null;
  bas: number;
}
const saatler = new WeakMap<object, MetinSaati>();
// One clock per room, so the count survives the view being built again.
export function metinSaati(oda: object, ilk: number): MetinSaati {
  let s = saatler.get(oda);
  if (!s) saatler.set(oda, (s = { metin: null, bas: ilk }));
  return s;
}

// The status line whose seconds count from when its text last changed: a player who drops long
// after the join is not reported stuck at once.
export function sureliDurumSatiri(o: Omit<Parameters<typeof durumSatiri>[0], 'sure'>, saat: MetinSaati, simdi: number): DurumSatiri {
  const metin = durumSatiri(o).metin;
  if (saat.metin !== null && saat.metin !== metin) saat.bas = simdi;
  saat.metin = metin;
  return durumSatiri({ ...o, sure: simdi - saat.bas });
}

export { nesne as kayitMi };
