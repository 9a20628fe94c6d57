// Publishes what the user is playing on the music service: every 5 s ask the service's
// currently-playing endpoint and write `spotifyStatus` only when it really changed,
// backing off on refusals and rate limits.
import type { SpotifyDurumu } from './birlikteDinleme';

export const YAYIN_ARALIGI = 5000;
export const ONBELLEK_OMRU = 300_000;
export const KAYMA_SINIRI = 10_000;
export const IZIN_YOK_METNI =
  'Spotify bu hesaba izin vermiyor. Uygulama geliştirici modunda olduğu için yalnızca listeye eklenmiş hesaplar çalan şarkıyı paylaşabiliyor. Ayarlar > Entegrasyonlar bölümünden Spotify e-postanı yazıp erişim iste; eklendiğinde kendiliğinden çalışır.';
export const OTURUM_BITTI_METNI = 'Spotify oturum süresi doldu, lütfen tekrar bağlayın.';

export interface ServisYaniti {
  durum: number;
  govde?: unknown;
  metin?: string;
  retryAfter?: string | null;
}

export interface YayinOrtami {
  jetonu(): Promise<string | null>;
  tazele(): Promise<string | null>;
  sor(jeton: string): Promise<ServisYaniti>;
  durumOku(): Promise<SpotifyDurumu | null>;
  durumYaz(d: SpotifyDurumu | null): Promise<void>;
  calmiyorYaz(simdi: number): Promise<void>;
  jetonSil(): void;
  hata(metin: string, sureMs?: number): void;
  simdi(): number;
}

type Nesne = Record<string, unknown>;
const nesne = (x: unknown): Nesne => (x && typeof x === 'object' ? (x as Nesne) : {});
const sayi = (x: unknown) => (typeof x === 'number' && Number.isFinite(x) ? x : 0);

// The fields the publisher relies on, from the service's currently-playing answer.
export function calanParca(govde: unknown): Omit<SpotifyDurumu, 'isConnected' | 'updatedAt'> | null {
  const g = nesne(govde);
  const parca = nesne(g.item);
  if (typeof parca.name !== 'string') return null;
  const sanatcilar = Array.isArray(parca.artists) ? parca.artists.map((a) => nesne(a).name).filter((a): a is string => typeof a === 'string') : [];
  const resimler = Array.isArray(nesne(parca.album).images) ? (nesne(parca.album).images as unknown[]) : [];
  const resim = nesne(resimler[0]).url;
  const url = nesne(parca.external_urls).spotify;
  return {
    isPlaying: g.is_playing === true,
    trackName: parca.name,
    artistName: sanatcilar.join(', '),
    albumArt: typeof resim === 'string' ? resim : '',
    trackUrl: typeof url === 'string' ? url : '',
    progressMs: sayi(g.progress_ms),
    durationMs: sayi(parca.duration_ms),
  };
}

// Write when nothing is stored, the track, artist or playing flag changed, or the progress
// drifted more than 10 s from where the stored one would be by now.
export function yazilmali(kayitli: SpotifyDurumu | null, yeni: ReturnType<typeof calanParca> & object, simdi: number): boolean {
  if (!kayitli) return true;
  if (kayitli.trackName !== yeni.trackName || kayitli.artistName !== yeni.artistName || !!kayitli.isPlaying !== !!yeni.isPlaying)
    return true;
  const beklenen = sayi(kayitli.progressMs) + (kayitli.isPlaying ? simdi - sayi(kayitli.updatedAt) : 0);
  return Math.abs(beklenen - sayi(yeni.progressMs)) > KAYMA_SINIRI;
}

export function bekleme(retryAfter: string | null | undefined): number {
  const n = Number(retryAfter);
  return retryAfter != null && retryAfter !== '' && Number.isFinite(n) && n >= 0 ? n : 30;
}

export class SpotifyYayini {
  private bekleKadar = 0;
  private gosterilenHata: string | null = null;
  private onbellek: { deger: SpotifyDurumu | null; okundu: number } | null = null;

  constructor(private readonly o: YayinOrtami) {}

  private async kayitli(simdi: number): Promise<SpotifyDurumu | null> {
    if (!this.onbellek || simdi - this.onbellek.okundu >= ONBELLEK_OMRU) {
      this.onbellek = { deger: await this.o.durumOku(), okundu: simdi };
    }
    return this.onbellek.deger;
  }

  async adim(): Promise<void> {
    const o = this.o;
    try {
      if (o.simdi() < this.bekleKadar) return;
      const jeton = await o.jetonu();
      if (!jeton) {
        this.onbellek = null;
        return;
      }
      const y = await o.sor(jeton);
      const simdi = o.simdi();
      if (y.durum === 200 || y.durum === 204) {
        this.bekleKadar = 0;
        this.gosterilenHata = null;
      }
      if (y.durum === 200) {
        const p = calanParca(y.govde);
        if (!p) return;
        const kayitli = await this.kayitli(simdi);
        if (yazilmali(kayitli, p, simdi)) {
          const yeni: SpotifyDurumu = { isConnected: true, ...p, updatedAt: simdi };
          await o.durumYaz(yeni);
          if (this.onbellek) this.onbellek.deger = yeni;
        }
      } else if (y.durum === 204) {
        const kayitli = await this.kayitli(simdi);
        if (kayitli?.isPlaying) {
          await o.calmiyorYaz(simdi);
          if (this.onbellek) this.onbellek.deger = { ...kayitli, isPlaying: false, updatedAt: simdi };
        }
      } else if (y.durum === 401) {
        if (!(await o.tazele())) {
          o.jetonSil();
          await o.durumYaz(null).catch(() => undefined);
          this.onbellek = null;
          o.hata(OTURUM_BITTI_METNI);
        }
      } else if (y.durum === 403) {
        console.warn('>>> [spotify] 403:', y.metin ?? '');
        if (this.gosterilenHata !== '403') {
          this.gosterilenHata = '403';
          o.hata(IZIN_YOK_METNI, 12_000);
        }
        this.bekleKadar = simdi + 600_000;
        await o.calmiyorYaz(simdi).catch(() => undefined);
        this.onbellek = null;
      } else if (y.durum === 429) {
        const sn = bekleme(y.retryAfter);
        this.bekleKadar = simdi + sn * 1000;
        console.warn('>>> [spotify] hiz siniri, bekleme:', sn);
      } else {
        console.warn('>>> [spotify] beklenmeyen durum:', y.durum);
        this.bekleKadar = simdi + 60_000;
      }
    } catch (e) {
      console.error('Error polling Spotify status:', e);
    }
  }
}

// The service's answer as the publisher reads it.
export async function suAnCalan(api: string, jeton: string): Promise<ServisYaniti> {
  const r = await fetch(`${api}/v1/me/player/currently-playing`, { headers: { Authorization: `Bearer ${jeton}` } });
  if (r.status === 200) {
    const metin = await r.text();
    let govde: unknown = null;
    try {
      govde = JSON.parse(metin);
    } catch {
      govde = null;
    }
    return { durum: 200, govde };
  }
  return { durum: r.status, metin: r.status === 204 ? '' : await r.text().catch(() => ''), retryAfter: r.headers.get('Retry-After') };
}

// Runs one step at once and then every 5 s; a step still running when the next is due is not doubled.
export function yayinDongusuBaslat(y: Pick<SpotifyYayini, 'adim'>, aralik = YAYIN_ARALIGI): () => void {
  let bitti = false;
  let calisiyor = false;
  const calis = async () => {
    if (bitti || calisiyor) return;
    calisiyor = true;
    try {
      await y.adim();
    } finally {
      calisiyor = false;
    }
  };
  void calis();
  const z = setInterval(() => void calis(), aralik);
  return () => {
    bitti = true;
    clearInterval(z);
  };
}
