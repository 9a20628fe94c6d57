// Per-peer mix settings of a room and the effective mix each peer gets.

export interface EsAyari {
  kazanc: number;
  denge: number;
  susturuldu: boolean;
}

export interface UzamsalAyar {
  kazanc?: number;
  denge?: number;
  parlak?: number;
}

export interface EsCikisi {
  kazanc: number;
  denge: number;
  parlak: number;
  telsiz: boolean;
}

const VARSAYILAN: EsAyari = { kazanc: 1, denge: 0, susturuldu: false };

// Clamped into [alt, ust]; the default for anything that is not a finite number.
export function sinirla(x: unknown, alt: number, ust: number, varsayilan: number): number {
  return typeof x === 'number' && Number.isFinite(x) ? Math.min(ust, Math.max(alt, x)) : varsayilan;
}

export class PeerMixModel {
  private ayarlar = new Map<string, EsAyari>();
  private uzamsallar = new Map<string, UzamsalAyar>();
  private telsizdekiler = new Set<string>();
  private gorulenler = new Set<string>();
  ana = 1;
  sagir = false;

  ayarla(id: string, degisim: Partial<EsAyari>): EsAyari {
    const a = { ...(this.ayarlar.get(id) ?? VARSAYILAN), ...degisim };
    this.ayarlar.set(id, a);
    return a;
  }

  uzamsal(id: string, ayar: UzamsalAyar | null | undefined): void {
    if (ayar) this.uzamsallar.set(id, ayar);
    else this.uzamsallar.delete(id);
  }

  telsiz(id: string, acik: boolean): void {
    if (acik) this.telsizdekiler.add(id);
    else this.telsizdekiler.delete(id);
  }

  telsizde(id: string): boolean {
    return this.telsizdekiler.has(id);
  }

  telsizler(): string[] {
    return [...this.telsizdekiler];
  }

  genel(ana: number, sagir: boolean): void {
    this.ana = ana;
    this.sagir = sagir;
  }

  cikis(id: string): EsCikisi {
    this.gorulenler.add(id);
    const a = this.ayarlar.get(id) ?? VARSAYILAN;
    const u = this.uzamsallar.get(id);
    const kazanc =
      this.sagir || a.susturuldu
        ? 0
        : sinirla(a.kazanc, 0, 8, 1) * sinirla(this.ana, 0, 1, 1) * (u ? sinirla(u.kazanc, 0, 4, 0) : 1);
    return {
      kazanc,
      denge: sinirla(u ? u.denge : a.denge, -1, 1, 0),
      parlak: u ? sinirla(u.parlak, 0, 1, 1) : 1,
      telsiz: this.telsizdekiler.has(id),
    };
  }

  // The gain a transport sends to the engine for this peer.
  motorKazanci(id: string): number {
    const c = this.cikis(id);
    return c.telsiz ? 0 : c.kazanc;
  }

  idler(): string[] {
    return [...new Set([...this.ayarlar.keys(), ...this.uzamsallar.keys(), ...this.telsizdekiler, ...this.gorulenler])];
  }
}
