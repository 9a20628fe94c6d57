// A musician's province: the 81 province centres, the nearest one to a position (never the
// position itself), and the device's location turned into a province.
import { vitrinEnstrumanlari } from '../ortak/model/katalog';

export const ILLER: readonly (readonly [string, number, number])[] = [
  ['Adana', 37, 35.32],
  ['Adıyaman', 37.76, 38.28],
  ['Afyonkarahisar', 38.76, 30.54],
  ['Ağrı', 39.72, 43.05],
  ['Aksaray', 38.37, 34.03],
  ['Amasya', 40.65, 35.83],
  ['Ankara', 39.93, 32.86],
  ['Antalya', 36.9, 30.69],
  ['Ardahan', 41.11, 42.7],
  ['Artvin', 41.18, 41.82],
  ['Aydın', 37.85, 27.84],
  ['Balıkesir', 39.65, 27.89],
  ['Bartın', 41.64, 32.34],
  ['Batman', 37.88, 41.13],
  ['Bayburt', 40.26, 40.23],
  ['Bilecik', 40.14, 29.98],
  ['Bingöl', 38.88, 40.5],
  ['Bitlis', 38.4, 42.11],
  ['Bolu', 40.74, 31.61],
  ['Burdur', 37.72, 30.29],
  ['Bursa', 40.19, 29.06],
  ['Çanakkale', 40.15, 26.41],
  ['Çankırı', 40.6, 33.62],
  ['Çorum', 40.55, 34.95],
  ['Denizli', 37.78, 29.09],
  ['Diyarbakır', 37.91, 40.24],
  ['Düzce', 40.84, 31.16],
  ['Edirne', 41.68, 26.56],
  ['Elazığ', 38.68, 39.22],
  ['Erzincan', 39.75, 39.49],
  ['Erzurum', 39.9, 41.27],
  ['Eskişehir', 39.78, 30.52],
  ['Gaziantep', 37.07, 37.38],
  ['Giresun', 40.91, 38.39],
  ['Gümüşhane', 40.46, 39.48],
  ['Hakkâri', 37.57, 43.74],
  ['Hatay', 36.2, 36.16],
  ['Iğdır', 39.92, 44.04],
  ['Isparta', 37.76, 30.55],
  ['İstanbul', 41.01, 28.98],
  ['İzmir', 38.42, 27.14],
  ['Kahramanmaraş', 37.58, 36.93],
  ['Karabük', 41.2, 32.63],
  ['Karaman', 37.18, 33.22],
  ['Kars', 40.6, 43.1],
  ['Kastamonu', 41.39, 33.78],
  ['Kayseri', 38.73, 35.49],
  ['Kırıkkale', 39.85, 33.52],
  ['Kırklareli', 41.74, 27.22],
  ['Kırşehir', 39.15, 34.16],
  ['Kilis', 36.72, 37.12],
  ['Kocaeli', 40.77, 29.95],
  ['Konya', 37.87, 32.48],
  ['Kütahya', 39.42, 29.99],
  ['Malatya', 38.36, 38.31],
  ['Manisa', 38.62, 27.43],
  ['Mardin', 37.31, 40.74],
  ['Mersin', 36.81, 34.63],
  ['Muğla', 37.22, 28.36],
  ['Muş', 38.73, 41.49],
  ['Nevşehir', 38.62, 34.71],
  ['Niğde', 37.97, 34.68],
  ['Ordu', 40.98, 37.88],
  ['Osmaniye', 37.07, 36.25],
  ['Rize', 41.02, 40.52],
  ['Sakarya', 40.76, 30.38],
  ['Samsun', 41.29, 36.33],
  ['Siirt', 37.93, 41.94],
  ['Sinop', 42.03, 35.15],
  ['Sivas', 39.75, 37.02],
  ['Şanlıurfa', 37.16, 38.79],
  ['Şırnak', 37.52, 42.46],
  ['Tekirdağ', 40.98, 27.51],
  ['Tokat', 40.31, 36.55],
  ['Trabzon', 41, 39.72],
  ['Tunceli', 39.11, 39.55],
  ['Uşak', 38.68, 29.41],
  ['Van', 38.49, 43.38],
  ['Yalova', 40.65, 29.28],
  ['Yozgat', 39.82, 34.81],
  ['Zonguldak', 41.46, 31.79],
];

export const IL_ADLARI = ILLER.map(([ad]) => ad);

export function mesafeKm(e1: number, b1: number, e2: number, b2: number): number {
  const r = (d: number) => (d * Math.PI) / 180;
  const a = Math.sin(r(e2 - e1) / 2) ** 2 + Math.cos(r(e1)) * Math.cos(r(e2)) * Math.sin(r(b2 - b1) / 2) ** 2;
  return 2 * 6371 * Math.asin(Math.min(1, Math.sqrt(a)));
}

export function enYakinIl(enlem: number, boylam: number): string | null {
  if (!Number.isFinite(enlem) || !Number.isFinite(boylam) || Math.abs(enlem) > 90 || Math.abs(boylam) > 180) return null;
  let en: string | null = null, enKm = Infinity;
  for (const [ad, e, b] of ILLER) {
    const km = mesafeKm(enlem, boylam, e, b);
    if (km < enKm) {
      enKm = km;
      en = ad;
    }
  }
  return enKm > 400 ? null : en;
}

export function konumdanIl(geo: Geolocation | undefined = globalThis.navigator?.geolocation): Promise<string> {
  return new Promise((coz, reddet) => {
    if (!geo) return reddet(new Error('Bu cihaz konum bilgisi vermiyor.'));
    geo.getCurrentPosition(
      (p) => {
        const il = enYakinIl(p.coords.latitude, p.coords.longitude);
        if (il) coz(il);
        else reddet(new Error('Konumun Türkiye şehirlerine uzak; şehri elle seçebilirsin.'));
      },
      (e) => reddet(new Error(e.code === 1 ? 'Konum izni verilmedi.' : 'Konum alınamadı.')),
      { enableHighAccuracy: false, timeout: 12000, maximumAge: 600000 },
    );
  });
}

// The tile's line: the showcase instruments, else the user name.
export const kutucukSatiri = (k: Pick<YakindakiMuzisyen, 'vitrin' | 'username'>) => (k.vitrin.length ? k.vitrin.join(' • ') : k.username);

export interface YakindakiMuzisyen {
  id: string;
  ad: string;
  username: string;
  avatar: string;
  instrument: string;
  vitrin: string[]; // the showcase instruments
}

// Others of the city who did not hide themselves, friends left out, by name.
export function yakindakiler(belgeler: readonly [string, Record<string, unknown>][], kendiId: string, arkadaslar: readonly string[]): YakindakiMuzisyen[] {
  const m = (v: unknown) => (typeof v === 'string' ? v : '');
  const sirala = new Intl.Collator('tr').compare;
  return belgeler
    .filter(([id, d]) => id !== kendiId && !arkadaslar.includes(id) && d.sehirGizli !== true)
    .map(([id, d]) => ({ id, ad: m(d.fullName) || m(d.username) || 'Müzisyen', username: m(d.username), avatar: m(d.avatar), instrument: m(d.instrument), vitrin: vitrinEnstrumanlari(d.vitrin, d.instrument) }))
    .sort((a, b) => sirala(a.ad, b.ad));
}

export const sehirYardimi = (sehir: string) =>
  sehir
    ? `Profilinde "${sehir}" yazacak ve aynı şehirdeki müzisyenlerin keşfet listesinde görüneceksin. Kesin konumun kaydedilmiyor — yalnızca şehir adı.`
    : 'Şehir seçmezsen konumun hiçbir yerde görünmez ve yakındakiler listesine düşmezsin.';

export const gorunurlukYardimi = (sehir: string, gizli: boolean) =>
  !sehir ? 'Şehir seçince açılır.' : gizli ? 'Kapalı: başkalarının listesinde görünmüyorsun, sen yine bakabilirsin.' : `Açık: ${sehir} listesine bakanlar seni görebilir.`;
