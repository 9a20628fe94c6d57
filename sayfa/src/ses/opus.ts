// The Opus session-description rewrite and its stored codec preferences.
import { yerelOku, yerelYaz } from '../ortak/depo';

export const OPUS_PTIME_ANAHTARI = 'quvana_opus_ptime';
export const AGC_ANAHTARI = 'quvana_agc';
export const OPUS_DTX_ANAHTARI = 'quvana_opus_dtx';
export const PAKET_SURELERI = [2.5, 5, 10, 20] as const;

type Okuyucu = (anahtar: string) => string | null;
type Yazici = (anahtar: string, deger: string) => void;

function guvenliOku(oku: Okuyucu, anahtar: string): string | null {
  try {
    return oku(anahtar);
  } catch {
    return null;
  }
}

function guvenliYaz(yaz: Yazici, anahtar: string, deger: string): void {
  try {
    yaz(anahtar, deger);
  } catch {
    // storage full or closed: the preference stays as it was
  }
}

export function readOpusPtime(oku: Okuyucu = yerelOku): number {
  const v = Number(guvenliOku(oku, OPUS_PTIME_ANAHTARI));
  return (PAKET_SURELERI as readonly number[]).includes(v) ? v : 10;
}
export const readAgc = (oku: Okuyucu = yerelOku) => guvenliOku(oku, AGC_ANAHTARI) === 'true';
export const readOpusDtx = (oku: Okuyucu = yerelOku) => guvenliOku(oku, OPUS_DTX_ANAHTARI) === 'true';

export const writeOpusPtime = (ms: number, yaz: Yazici = yerelYaz) => guvenliYaz(yaz, OPUS_PTIME_ANAHTARI, String(ms));
export const writeAgc = (acik: boolean, yaz: Yazici = yerelYaz) => guvenliYaz(yaz, AGC_ANAHTARI, String(acik));
export const writeOpusDtx = (acik: boolean, yaz: Yazici = yerelYaz) => guvenliYaz(yaz, OPUS_DTX_ANAHTARI, String(acik));

export function rewriteOpusSdp(sdp: string, oku: Okuyucu = yerelOku): string {
  const satirlar = sdp.split('\r\n');
  const rtpmap = satirlar.find((s) => s.startsWith('a=rtpmap:') && /opus\/48000/i.test(s));
  if (!rtpmap) return sdp;
  const pt = rtpmap.slice('a=rtpmap:'.length).split(' ')[0];
  const ptime = readOpusPtime(oku);
  const parametreler = [
    'stereo=1',
    'sprop-stereo=1',
    'maxaveragebitrate=510000',
    'maxplaybackrate=48000',
    'useinbandfec=1',
    'usedtx=' + (readOpusDtx(oku) ? 1 : 0),
    'minptime=' + ptime,
  ].join(';');
  const fmtp = `a=fmtp:${pt} ${parametreler}`;
  let cikti = satirlar.filter((s) => !s.startsWith('a=ptime:') && !s.startsWith('a=maxptime:'));
  const eski = cikti.findIndex((s) => s.startsWith(`a=fmtp:${pt} `));
  if (eski >= 0) cikti[eski] = fmtp;
  else cikti.splice(cikti.indexOf(rtpmap) + 1, 0, fmtp);
  const mSatiri = cikti.findIndex((s) => s.startsWith('m=audio'));
  if (mSatiri >= 0) {
    const ilkA = cikti.findIndex((s, i) => i > mSatiri && s.startsWith('a='));
    if (ilkA >= 0) cikti = [...cikti.slice(0, ilkA), `a=ptime:${ptime}`, `a=maxptime:${Math.max(ptime, 20)}`, ...cikti.slice(ilkA)];
  }
  return cikti.join('\r\n');
}
