// Types for the plain-script pitch shifter beside this file.
export interface Kaydirici {
  /** Latency in samples. */
  readonly gecikme: number;
  ayarla(yarimSes: number): void;
  yarim(): number;
  /** One block; input and output of the same length, any length. */
  isle(giris: Float32Array, cikis: Float32Array): void;
}

export function transpozeKirp(deger: unknown): number;
export function kaydiriciYap(ornekHizi: number): Kaydirici;
