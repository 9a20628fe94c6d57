// The pedal board's keys and ranges, shared by the host's validation and the document's
// knobs. The input gain runs 0..4 like the app's own microphone gain (and the settings
// slider), so a value set in one place never jumps when turned in the other.
export interface EfektAraligi {
  alt: number;
  ust: number;
  varsayilan: number;
}

export const EF_ARALIK: Readonly<Record<string, EfektAraligi>> = {
  giris: { alt: 0, ust: 4, varsayilan: 1 },
  bastirma: { alt: 0, ust: 1, varsayilan: 0.8 },
  esik: { alt: -80, ust: 0, varsayilan: -50 },
  delayZaman: { alt: 0.02, ust: 1.5, varsayilan: 0.3 },
  delayTekrar: { alt: 0, ust: 0.9, varsayilan: 0.4 },
  delayMix: { alt: 0, ust: 1, varsayilan: 0.3 },
  reverbMix: { alt: 0, ust: 1, varsayilan: 0.3 },
  reverbDecay: { alt: 0.4, ust: 8, varsayilan: 2 },
  monitorSeviye: { alt: 0, ust: 3, varsayilan: 1 },
};

export const EF_ANAHTARLAR = ['kompresor', 'eko', 'gurultu', 'kapi', 'delay', 'reverb', 'monitor'] as const;
export const KANAL_KIPLERI = ['stereo', 'mono-left', 'mono-right'] as const;
export const SES_MODLARI = ['standard', 'engine'] as const;

export const iki = (x: number) => Math.round(x * 100) / 100;
export const kis = (x: number, a: number, u: number) => Math.min(u, Math.max(a, x));
