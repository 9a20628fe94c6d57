// What the facade's client needs of a backend: the accounts routes and one socket
// speaking the tree protocol. quvana-sunucu and the in-memory backend both offer it.

export interface Soket {
  gonder(metin: string): void;
  kapat(): void;
  acilinca: () => void;
  iletide: (metin: string) => void;
  kapaninca: () => void;
}

export interface HesapCevabi {
  durum: number;
  govde: Record<string, unknown>;
}

export interface Tasima {
  hesap(rota: string, govde: unknown, jeton?: string): Promise<HesapCevabi>;
  soket(): Soket;
}
