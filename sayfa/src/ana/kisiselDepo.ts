// One store per page for the personal preferences: the device copy in local storage
// ("quvana_kisisel_{uid}") answers at once, the account's copy (users/{uid}/ozel/tercihler)
// follows the user to other devices; the newer stamp wins as a whole.
import { useEffect, useSyncExternalStore } from 'react';
import type { Arka } from '../arka';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from './baglam';
import { bosKayit, kisiselOku, suresiGecenleriAt, type KisiselKayit } from './kisiselTercihler';
import { yerelDepolama } from '../ortak/depo';

export const YUKLEME_GECIKMESI_MS = 700;
export const cihazAnahtari = (uid: string) => `quvana_kisisel_${uid}`;
export const belgeYolu = (uid: string) => `users/${uid}/ozel/tercihler`;
// Where this device kept the chat's mutes and choices before the store; taken over once.
export const ESKI_SOHBET_ANAHTARI = 'quvana_sohbet_tercihleri';

type Depolama = Pick<Storage, 'getItem' | 'setItem'> & Partial<Pick<Storage, 'removeItem'>>;

const ESKI_HARITALAR = ['susturulanKisiler', 'susturulanKanallar', 'susturulanTopluluklar', 'bildirimSecimi'] as const;

// The old entries under the record's own: what the record already says wins.
function eskiyleBirlestir(k: KisiselKayit, eski: KisiselKayit): KisiselKayit {
  const r = { ...k, yoksayilan: [...k.yoksayilan, ...eski.yoksayilan.filter((id) => !k.yoksayilan.includes(id))] };
  for (const alan of ESKI_HARITALAR) (r as Record<string, unknown>)[alan] = { ...eski[alan], ...k[alan] };
  return kisiselOku(r);
}

export interface KisiselDepoOrtami {
  belgeler: () => Pick<Arka['belgeler'], 'doc'>;
  depolama?: () => Depolama | undefined;
  simdi?: () => number;
  uyar?: (...a: unknown[]) => void;
}

export class KisiselDepo {
  private uid: string | null = null;
  private kayit_: KisiselKayit = bosKayit();
  private dinleyiciler = new Set<() => void>();
  private dinlemeBitir: (() => void) | null = null;
  private yukleme: ReturnType<typeof setTimeout> | null = null;
  private hataYazildi = false;
  private eski: KisiselKayit | null = null;

  constructor(private readonly o: KisiselDepoOrtami) {}

  private get simdi() {
    return (this.o.simdi ?? Date.now)();
  }
  private depolama(): Depolama | undefined {
    return this.o.depolama ? this.o.depolama() : yerelDepolama;
  }

  kullanici(uid: string | null): void {
    if (uid === this.uid) return;
    this.dinlemeBitir?.();
    this.dinlemeBitir = null;
    if (this.yukleme) clearTimeout(this.yukleme);
    this.yukleme = null;
    this.uid = uid;
    this.hataYazildi = false;
    this.kayit_ = uid ? suresiGecenleriAt(this.cihazdanOku(uid), this.simdi) : bosKayit();
    this.eski = uid ? this.eskiOku() : null;
    if (this.eski) this.kayit_ = eskiyleBirlestir(this.kayit_, this.eski);
    this.bildir();
    if (!uid) return;
    this.dinlemeBitir = this.o
      .belgeler()
      .doc(belgeYolu(uid))
      .onSnapshot(
        (b) => {
          if (this.uid !== uid) return;
          const v = b.data();
          const uzak = v ? kisiselOku(v) : null;
          if (uzak && uzak.guncelleme > this.kayit_.guncelleme) {
            this.kayit_ = suresiGecenleriAt(uzak, this.simdi);
            this.cihazaYaz(uid);
            this.bildir();
          } else if (!uzak || this.kayit_.guncelleme > uzak.guncelleme) {
            // the account has no copy yet, or an older one
            this.yuklemeKur();
          }
          if (this.eski) this.eskiyiDevral(uid);
        },
        (e) => this.hata(e),
      );
  }

  kayit(): KisiselKayit {
    return this.kayit_;
  }

  guncelle(donustur: (k: KisiselKayit) => KisiselKayit): void {
    const uid = this.uid;
    if (!uid) return;
    const once = suresiGecenleriAt(this.kayit_, this.simdi);
    const yeni = donustur(once);
    if (JSON.stringify(yeni) === JSON.stringify(this.kayit_)) return;
    this.kayit_ = { ...yeni, guncelleme: Math.max(this.simdi, this.kayit_.guncelleme + 1) };
    this.cihazaYaz(uid);
    this.bildir();
    this.yuklemeKur();
  }

  abone = (f: () => void): (() => void) => {
    this.dinleyiciler.add(f);
    return () => void this.dinleyiciler.delete(f);
  };

  private bildir() {
    this.dinleyiciler.forEach((f) => f());
  }

  private eskiOku(): KisiselKayit | null {
    try {
      const ham = this.depolama()?.getItem(ESKI_SOHBET_ANAHTARI);
      return ham ? kisiselOku(JSON.parse(ham)) : null;
    } catch {
      return null;
    }
  }

  // Once the account's copy is known: the old entries join whichever record won, and only
  // then is the old key dropped (a page closed before that tries again next time).
  private eskiyiDevral(uid: string) {
    const eski = this.eski!;
    this.eski = null;
    if (JSON.stringify({ ...eski, guncelleme: 0 }) !== JSON.stringify(bosKayit())) {
      // a new stamp, so the merged record reaches the account and the other devices
      const yeni = eskiyleBirlestir(this.kayit_, eski);
      this.kayit_ = { ...yeni, guncelleme: Math.max(this.simdi, this.kayit_.guncelleme + 1) };
      this.bildir();
      this.yuklemeKur();
    }
    this.cihazaYaz(uid);
    try {
      this.depolama()?.removeItem?.(ESKI_SOHBET_ANAHTARI);
    } catch {
      // kept: the next start merges it again, which changes nothing
    }
  }

  private cihazdanOku(uid: string): KisiselKayit {
    try {
      return kisiselOku(JSON.parse(this.depolama()?.getItem(cihazAnahtari(uid)) ?? 'null'));
    } catch {
      return bosKayit();
    }
  }
  private cihazaYaz(uid: string) {
    try {
      this.depolama()?.setItem(cihazAnahtari(uid), JSON.stringify(this.kayit_));
    } catch {
      // a full or missing storage leaves the account copy
    }
  }

  // Debounced: the whole record replaces the account's copy, unless the account changed.
  private yuklemeKur() {
    if (this.yukleme) clearTimeout(this.yukleme);
    const uid = this.uid;
    this.yukleme = setTimeout(() => {
      this.yukleme = null;
      if (!uid || this.uid !== uid) return;
      this.o
        .belgeler()
        .doc(belgeYolu(uid))
        .set({ ...this.kayit_ })
        .catch((e) => this.hata(e));
    }, YUKLEME_GECIKMESI_MS);
  }

  private hata(e: unknown) {
    if (this.hataYazildi) return;
    this.hataYazildi = true;
    (this.o.uyar ?? console.warn)('>>> [kisisel] tercihler veritabaninda okunamadi/yazilamadi; cihazdaki kopya kullaniliyor:', e);
  }
}

// The page's store, made on first use (importing does no work).
let depo: KisiselDepo | null = null;
let arkaKaynagi: (() => Pick<Arka['belgeler'], 'doc'>) | null = null;

export function kisiselDepo(): KisiselDepo {
  depo ??= new KisiselDepo({
    belgeler: () => {
      if (!arkaKaynagi) throw new Error('kisisel depo: arka yok');
      return arkaKaynagi();
    },
  });
  return depo;
}

export function kisiselKullanici(arka: Pick<Arka, 'belgeler'> | null, uid: string | null): void {
  if (arka) arkaKaynagi = () => arka.belgeler;
  kisiselDepo().kullanici(arka ? uid : null);
}
export const kisiselKayit = (): KisiselKayit => kisiselDepo().kayit();
export const kisiselGuncelle = (donustur: (k: KisiselKayit) => KisiselKayit): void => kisiselDepo().guncelle(donustur);

export function useKisisel(): KisiselKayit;
export function useKisisel<T>(sec: (k: KisiselKayit) => T): T;
export function useKisisel<T>(sec?: (k: KisiselKayit) => T): T | KisiselKayit {
  const d = kisiselDepo();
  const k = useSyncExternalStore(d.abone, () => d.kayit());
  return sec ? sec(k) : k;
}

// Mounted once by the main screen: the store follows the signed-in account.
export function KisiselIzleyicisi(): null {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  useEffect(() => {
    kisiselKullanici(arka, uid);
    return () => kisiselKullanici(null, null);
  }, [arka, uid]);
  return null;
}
