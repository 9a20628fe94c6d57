// What the remote operations need of the backend, bound once by the backend set-up.
// Keeping it an interface lets these operations run against the real client or a fake.

export interface OturumKullanicisi {
  uid: string;
  idJetonu(): Promise<string>;
}

export interface ArkaBaglantisi {
  kullanici(): OturumKullanicisi | null;
  // Realtime database.
  agacDinle(yol: string, geri: (deger: unknown) => void): () => void;
  agacYaz(yol: string, deger: unknown): Promise<void>;
  baglantiDinle(geri: (bagli: boolean) => void): () => void;
  cevrimdisi(): void;
  cevrimici(): void;
  // Document database: merge fields into a document.
  belgeBirlestir(yol: string, alanlar: Record<string, unknown>): Promise<void>;
  cikisYap(): Promise<void>;
}

let baglanti: ArkaBaglantisi | null = null;
const baglaninca = new Set<() => void>();

export function arkaBagla(b: ArkaBaglantisi | null): void {
  baglanti = b;
  baglaninca.forEach((f) => f());
}

// Runs now and whenever the backend is bound again.
export function arkaBaglaninca(f: () => void): void {
  baglaninca.add(f);
  f();
}

export function arka(): ArkaBaglantisi | null {
  return baglanti;
}

export const aktifKullanici = (): OturumKullanicisi | null => baglanti?.kullanici() ?? null;
