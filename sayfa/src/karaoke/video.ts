// The karaoke video rendered in the page: the lyrics drawn on a 1280 × 720 surface at
// 30 frames per second while the song plays, recorded with its audio as WebM (in real time).
import { geriSayim, kelimeDolulugu, konumBul, type Satir } from './sozModeli';

export const GENISLIK = 1280;
export const YUKSEKLIK = 720;
const KARE_HIZI = 30;
export const KAYIT_TURLERI = ['video/webm;codecs=vp9,opus', 'video/webm;codecs=vp8,opus', 'video/webm'];

/** The first recording type the platform supports, or null. */
export function kayitTuru(destekler: (tur: string) => boolean = (t) => typeof MediaRecorder !== 'undefined' && MediaRecorder.isTypeSupported(t)): string | null {
  return KAYIT_TURLERI.find((t) => destekler(t)) ?? null;
}

/** Whether the workshop can offer the video button here. */
export function videoDestekleniyor(): boolean {
  return kayitTuru() !== null && typeof HTMLCanvasElement !== 'undefined' && 'captureStream' in HTMLCanvasElement.prototype;
}

/** The page's primary colour, "#f5b941" when unset. */
export function vurguRengi(belge: Document = document): string {
  const v = getComputedStyle(belge.documentElement).getPropertyValue('--primary').trim();
  return v ? `hsl(${v.includes(',') ? v : v.split(/\s+/).join(', ')})` : '#f5b941';
}

const yazi = (agirlik: number, boy: number) => `${agirlik} ${boy}px Onest, "Segoe UI", system-ui, sans-serif`;

/** Largest size from `en` down in steps of 2 (not below `enAz`) at which the text fits. */
function sigdir(c: CanvasRenderingContext2D, metin: string, en: number, enAz: number, agirlik: number, genislik: number): number {
  let boy = en;
  for (; boy > enAz; boy -= 2) {
    c.font = yazi(agirlik, boy);
    if (c.measureText(metin).width <= genislik) break;
  }
  c.font = yazi(agirlik, boy);
  return boy;
}

/** One frame of the video at song time t. */
export function kareCiz(c: CanvasRenderingContext2D, satirlar: Satir[], t: number, vurgu: string): void {
  const arka = c.createLinearGradient(0, 0, 0, YUKSEKLIK);
  arka.addColorStop(0, '#16161a');
  arka.addColorStop(1, '#0d0d10');
  c.fillStyle = arka;
  c.fillRect(0, 0, GENISLIK, YUKSEKLIK);
  c.textBaseline = 'middle';

  const konum = konumBul(satirlar, t);
  const sayim = geriSayim(satirlar, konum, t);
  if (sayim) {
    const x = (GENISLIK - 640) / 2;
    c.fillStyle = 'rgba(255,255,255,0.14)';
    c.fillRect(x, 225, 640, 10);
    c.fillStyle = vurgu;
    c.fillRect(x, 225, 640 * sayim.oran, 10);
    c.font = yazi(500, 30);
    c.fillStyle = 'rgba(255,255,255,0.6)';
    c.textAlign = 'left';
    c.fillText(String(sayim.kalanSn), x + 640 + 20, 230);
  }

  const simdiki = konum ? satirlar[konum.satir] : undefined;
  if (simdiki) {
    const kelimeler = simdiki.kelimeler.map((k) => k.metin);
    sigdir(c, kelimeler.join(' '), 60, 28, 600, 1140);
    const bosluk = c.measureText(' ').width;
    const genislikler = kelimeler.map((k) => c.measureText(k).width);
    const toplam = genislikler.reduce((a, b) => a + b, 0) + bosluk * Math.max(0, kelimeler.length - 1);
    let x = (GENISLIK - toplam) / 2;
    c.textAlign = 'left';
    kelimeler.forEach((k, i) => {
      const g = genislikler[i]!;
      c.fillStyle = 'rgba(255,255,255,0.92)';
      c.fillText(k, x, 340);
      const dolu = kelimeDolulugu(konum, konum!.satir, i);
      if (dolu > 0) {
        c.save();
        c.beginPath();
        c.rect(x - 2, 340 - 60, (g + 4) * dolu, 120);
        c.clip();
        c.fillStyle = vurgu;
        c.fillText(k, x, 340);
        c.restore();
      }
      x += g + bosluk;
    });
  } else if (satirlar.length > 0 && t >= satirlar[satirlar.length - 1]!.bit) {
    c.font = yazi(500, 44);
    c.fillStyle = 'rgba(255,255,255,0.4)';
    c.textAlign = 'center';
    c.fillText('♪', GENISLIK / 2, 340);
  }

  const sonraki = konum ? satirlar[konum.satir + 1] : undefined;
  if (sonraki) {
    const metin = sonraki.kelimeler.map((k) => k.metin).join(' ');
    sigdir(c, metin, 38, 2, 500, 1120);
    c.fillStyle = 'rgba(255,255,255,0.45)';
    c.textAlign = 'center';
    c.fillText(metin, GENISLIK / 2, 440);
  }

  c.font = yazi(500, 18);
  c.fillStyle = 'rgba(255,255,255,0.22)';
  c.textAlign = 'right';
  c.textBaseline = 'alphabetic';
  c.fillText('Quvana Karaoke', GENISLIK - 28, YUKSEKLIK - 28);
}

export interface VideoIstegi {
  ses: Blob;
  satirlar: Satir[];
  vurgu?: string;
  ilerleme?: (oran: number) => void;
  iptal?: () => boolean;
}

/** Plays the song once while recording; the WebM file, or null when cancelled. Errors are thrown with their text. */
export async function videoOlustur({ ses, satirlar, vurgu = vurguRengi(), ilerleme, iptal }: VideoIstegi): Promise<Blob | null> {
  const tur = kayitTuru();
  if (!tur) throw new Error('Bu tarayıcı video kaydedemiyor.');
  const tuval = document.createElement('canvas');
  tuval.width = GENISLIK;
  tuval.height = YUKSEKLIK;
  const c = tuval.getContext('2d');
  if (!c) throw new Error('Çizim açılamadı.');

  const adres = URL.createObjectURL(ses);
  const oynatici = new Audio();
  oynatici.preload = 'auto';
  oynatici.src = adres;
  try {
    await new Promise<void>((tamam, red) => {
      oynatici.oncanplaythrough = () => tamam();
      oynatici.onerror = () => red(new Error('Ses dosyası açılamadı.'));
      oynatici.load();
    });
    const baglam = new AudioContext();
    const hedef = baglam.createMediaStreamDestination();
    baglam.createMediaElementSource(oynatici).connect(hedef);
    const akis = tuval.captureStream(KARE_HIZI);
    for (const iz of hedef.stream.getAudioTracks()) akis.addTrack(iz);
    const kaydedici = new MediaRecorder(akis, { mimeType: tur, videoBitsPerSecond: 4_000_000, audioBitsPerSecond: 192_000 });
    const parcalar: Blob[] = [];
    kaydedici.ondataavailable = (e) => {
      if (e.data.size > 0) parcalar.push(e.data);
    };
    let kayitHatasi: string | null = null;
    kaydedici.onerror = (e) => {
      kayitHatasi = (e as Event & { error?: DOMException }).error?.message || 'Video kaydedilemedi.';
    };
    const durdu = new Promise<void>((r) => (kaydedici.onstop = () => r()));

    kareCiz(c, satirlar, 0, vurgu);
    await baglam.resume();
    kaydedici.start(1000);
    await oynatici.play();
    const iptalEdildi = await new Promise<boolean>((bitti) => {
      const zamanlayici = setInterval(() => {
        kareCiz(c, satirlar, oynatici.currentTime, vurgu);
        if (oynatici.duration > 0) ilerleme?.(Math.min(1, oynatici.currentTime / oynatici.duration));
        if (iptal?.()) {
          oynatici.pause();
          clearInterval(zamanlayici);
          bitti(true);
        } else if (oynatici.ended) {
          clearInterval(zamanlayici);
          bitti(false);
        }
      }, 1000 / KARE_HIZI);
    });
    kareCiz(c, satirlar, oynatici.currentTime, vurgu);
    kaydedici.stop();
    await durdu;
    for (const iz of akis.getTracks()) iz.stop();
    await baglam.close();
    if (iptalEdildi) return null;
    if (kayitHatasi) throw new Error(kayitHatasi);
    // A recorder whose encoder never got going leaves nothing: say so rather than hand over an empty file.
    const dosya = new Blob(parcalar, { type: 'video/webm' });
    if (dosya.size === 0) throw new Error('Video kaydedilemedi.');
    return dosya;
  } finally {
    URL.revokeObjectURL(adres);
  }
}
