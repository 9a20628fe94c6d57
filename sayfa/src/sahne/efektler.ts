// The pedal board on the host side: the record the document draws (from the raw voice-room
// state), the validation of a change it asks for, and the app's stored audio settings read
// into and written from the board's keys. Writing the effect table wakes the engine sync
// (ses/efektEsitleyici.ts), so a turned knob reaches the engine as the page's own panel does.
import { depoJsonOku, type AyarDeposu } from '../ortak/depo';
import { EFEKT_OLAYI, efektleriOku, efektleriYaz, eskidenTabloya, ESKI_ANAHTARLAR, tablodanEskiye } from '../ses/efektZinciri';
import { bayrakOku, EKO_ANAHTARI, MIK_KAZANC_ANAHTARI, sayiOku, SIKISTIRICI_ANAHTARI } from '../ses/sesTercihleri';
import { GURULTU_ANAHTARI, MONITOR_AYARI_ANAHTARI } from '../ses/monitor';
import { GIRIS_KIPI_ANAHTARI, girisKipiOku } from '../ana/sesAyarlariBulutu';
import { EF_ANAHTARLAR, EF_ARALIK, iki, KANAL_KIPLERI, kis, SES_MODLARI } from './mod/efektler';

type Alan = Record<string, unknown>;
const nesne = (v: unknown): v is Alan => !!v && typeof v === 'object' && !Array.isArray(v);
const sayi = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

export type EfektKaydi = Record<string, boolean | number | string | null>;

function aralikta(anahtar: string, v: unknown): number {
  const a = EF_ARALIK[anahtar];
  return iki(kis(sayi(v) ? v : a.varsayilan, a.alt, a.ust));
}

// Only while the room is connected; otherwise null (the board closes).
export function efektleriKur(ham: unknown): EfektKaydi | null {
  if (!nesne(ham) || ham.bagli !== true) return null;
  const e = nesne(ham.efektler) ? ham.efektler : {};
  const alt = (k: string): Alan => (nesne(e[k]) ? (e[k] as Alan) : {});
  const [kapi, dly, rev, mon] = [alt('noiseGate'), alt('delay'), alt('reverb'), alt('monitor')];
  const motor = e.motor === true;
  const olcum = alt('motorOlcumu');
  return {
    kompresor: e.compressorEnabled === true,
    giris: aralikta('giris', e.micGain),
    kanal: (KANAL_KIPLERI as readonly unknown[]).includes(e.inputMode) ? (e.inputMode as string) : 'stereo',
    eko: e.echoCancellationOn === true,
    gurultu: e.noiseReductionOn === true,
    bastirma: aralikta('bastirma', kapi.reduction),
    kapi: kapi.enabled === true,
    esik: aralikta('esik', kapi.threshold),
    delay: dly.enabled === true,
    delayZaman: aralikta('delayZaman', dly.time),
    delayTekrar: aralikta('delayTekrar', dly.feedback),
    delayMix: aralikta('delayMix', dly.mix),
    reverb: rev.enabled === true,
    reverbMix: aralikta('reverbMix', rev.mix),
    reverbDecay: aralikta('reverbDecay', rev.decay),
    monitor: mon.enabled === true,
    monitorSeviye: aralikta('monitorSeviye', mon.volume),
    motor,
    modVar: e.modVar === true,
    gecis: e.gecis === true,
    gecikme: motor && sayi(olcum.latency_ms) ? Math.round(kis(olcum.latency_ms, 0, 9999) * 10) / 10 : null,
    kesinti: motor && sayi(olcum.underruns) ? Math.max(0, Math.floor(olcum.underruns)) : 0,
  };
}

// The change as it may be applied, or null when it is refused.
export function efektDegisikligiDenetle(anahtar: unknown, deger: unknown, kayit: EfektKaydi | null): { anahtar: string; deger: unknown } | null {
  if (typeof anahtar !== 'string') return null;
  if (anahtar === 'sesModu' || anahtar === 'sesYenile') {
    if (!kayit || kayit.modVar !== true || kayit.gecis === true) return null;
    if (anahtar === 'sesYenile') return deger === true ? { anahtar, deger } : null;
    const simdiki = kayit.motor === true ? 'engine' : 'standard';
    return (SES_MODLARI as readonly unknown[]).includes(deger) && deger !== simdiki ? { anahtar, deger } : null;
  }
  if ((EF_ANAHTARLAR as readonly string[]).includes(anahtar)) return typeof deger === 'boolean' ? { anahtar, deger } : null;
  if (anahtar === 'kanal') return (KANAL_KIPLERI as readonly unknown[]).includes(deger) ? { anahtar, deger } : null;
  const a = Object.hasOwn(EF_ARALIK, anahtar) ? EF_ARALIK[anahtar] : null;
  if (!a || !sayi(deger) || deger < a.alt - 1e-9 || deger > a.ust + 1e-9) return null;
  return { anahtar, deger: kis(iki(deger), a.alt, a.ust) };
}

// The raw `efektler` of the voice-room state from the app's stored settings.
export function efektHamOku(depo: AyarDeposu, yol: { motor: boolean; modVar: boolean; gecis: boolean; olcum: unknown }): Alan {
  const t = tablodanEskiye(efektleriOku(depo));
  const eskiKapi = depoJsonOku(depo, ESKI_ANAHTARLAR.gate);
  const mon = depoJsonOku(depo, MONITOR_AYARI_ANAHTARI);
  return {
    compressorEnabled: bayrakOku(depo, SIKISTIRICI_ANAHTARI, false),
    micGain: sayiOku(depo, MIK_KAZANC_ANAHTARI, 1, 0, 4),
    inputMode: girisKipiOku(depo),
    echoCancellationOn: bayrakOku(depo, EKO_ANAHTARI, true),
    noiseReductionOn: bayrakOku(depo, GURULTU_ANAHTARI, false),
    noiseGate: { ...t.gate, reduction: nesne(eskiKapi) && sayi(eskiKapi.reduction) ? eskiKapi.reduction : 0.8 },
    delay: t.delay,
    reverb: t.reverb,
    monitor: nesne(mon) ? { enabled: mon.enabled === true, volume: sayi(mon.volume) ? mon.volume : 1 } : { enabled: false, volume: 1 },
    motor: yol.motor,
    modVar: yol.modVar,
    gecis: yol.gecis,
    motorOlcumu: yol.olcum ?? null,
  };
}

// Delay and reverb values in the effect table's units (the same conversions the older panel uses).
const TABLO: Record<string, (v: unknown) => Record<string, unknown>> = {
  kapi: (v) => ({ gate_acik: v }),
  esik: (v) => eskidenTabloya({ gate: { threshold: v as number } }),
  delay: (v) => ({ dly_acik: v }),
  delayZaman: (v) => eskidenTabloya({ delay: { time: v as number } }),
  delayTekrar: (v) => eskidenTabloya({ delay: { feedback: v as number } }),
  delayMix: (v) => eskidenTabloya({ delay: { mix: v as number } }),
  reverb: (v) => ({ rev_acik: v }),
  reverbMix: (v) => eskidenTabloya({ reverb: { mix: v as number } }),
  reverbDecay: (v) => eskidenTabloya({ reverb: { decay: v as number } }),
};

// Writes a validated change to the stores the audio reads; false for a key it does not hold.
export function efektYaz(depo: AyarDeposu, anahtar: string, deger: unknown): boolean {
  const tablo = TABLO[anahtar];
  if (tablo) {
    efektleriYaz(depo, tablo(deger));
    return true;
  }
  const jsonBirlestir = (k: string, ek: Alan) => {
    const eski = depoJsonOku(depo, k);
    depo.yaz(k, JSON.stringify({ ...(nesne(eski) ? eski : {}), ...ek }));
  };
  switch (anahtar) {
    case 'kompresor':
      depo.yaz(SIKISTIRICI_ANAHTARI, String(deger === true));
      return true;
    case 'giris':
      depo.yaz(MIK_KAZANC_ANAHTARI, String(deger));
      return true;
    case 'kanal':
      depo.yaz(GIRIS_KIPI_ANAHTARI, String(deger));
      return true;
    case 'eko':
      depo.yaz(EKO_ANAHTARI, String(deger === true));
      return true;
    case 'gurultu':
      depo.yaz(GURULTU_ANAHTARI, String(deger === true));
      return true;
    case 'bastirma':
      jsonBirlestir(ESKI_ANAHTARLAR.gate, { reduction: deger });
      // The room's graph re-reads its gate on the effect event.
      window.dispatchEvent(new Event(EFEKT_OLAYI));
      return true;
    case 'monitor':
      jsonBirlestir(MONITOR_AYARI_ANAHTARI, { enabled: deger === true });
      return true;
    case 'monitorSeviye':
      jsonBirlestir(MONITOR_AYARI_ANAHTARI, { volume: deger });
      return true;
    default:
      return false;
  }
}
