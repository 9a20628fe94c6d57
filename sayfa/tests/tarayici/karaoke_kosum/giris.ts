// A page with the karaoke video renderer; the suite drives it through window.__karaoke.
import { GENISLIK, YUKSEKLIK, kareCiz, kayitTuru, videoOlustur } from '../../../src/karaoke/video';
import { lrcOku } from '../../../src/karaoke/sozModeli';

// A stereo 16-bit WAV of a tone, `saniye` long.
function tonWav(saniye: number): Blob {
  const hiz = 44100;
  const n = Math.round(saniye * hiz);
  const b = new DataView(new ArrayBuffer(44 + n * 4));
  const yaz = (o: number, s: string) => [...s].forEach((c, i) => b.setUint8(o + i, c.charCodeAt(0)));
  yaz(0, 'RIFF');
  b.setUint32(4, 36 + n * 4, true);
  yaz(8, 'WAVEfmt ');
  b.setUint32(16, 16, true);
  b.setUint16(20, 1, true);
  b.setUint16(22, 2, true);
  b.setUint32(24, hiz, true);
  b.setUint32(28, hiz * 4, true);
  b.setUint16(32, 4, true);
  b.setUint16(34, 16, true);
  yaz(36, 'data');
  b.setUint32(40, n * 4, true);
  for (let i = 0; i < n; i++) {
    const v = Math.round(8000 * Math.sin((2 * Math.PI * 330 * i) / hiz));
    b.setInt16(44 + i * 4, v, true);
    b.setInt16(46 + i * 4, v, true);
  }
  return new Blob([b.buffer], { type: 'audio/wav' });
}

// The playback duration of a recorded WebM (a recorder's file learns it once sought to the end).
function oynatmaSuresi(dosya: Blob): Promise<number> {
  return new Promise((tamam, red) => {
    const v = document.createElement('video');
    v.preload = 'metadata';
    v.onerror = () => red(new Error(`video okunamadı: ${v.error?.message}`));
    v.onloadedmetadata = () => {
      if (Number.isFinite(v.duration)) return tamam(v.duration);
      v.ondurationchange = () => {
        if (Number.isFinite(v.duration)) tamam(v.duration);
      };
      v.currentTime = 1e9;
    };
    v.src = URL.createObjectURL(dosya);
  });
}

const satirlar = lrcOku('[00:00.20]Bir iki üç\n[00:01.20]<00:01.20> dört <00:01.60> beş');

(window as unknown as Record<string, unknown>).__karaoke = {
  tur: () => kayitTuru(),
  // One frame shown in the page, for a screenshot.
  kare(t: number) {
    const c = document.createElement('canvas');
    c.width = GENISLIK;
    c.height = YUKSEKLIK;
    kareCiz(c.getContext('2d')!, satirlar, t, '#f5b941');
    document.body.style.margin = '0';
    document.body.replaceChildren(c);
  },
  async video(saniye: number, iptalSn?: number) {
    const ilerlemeler: number[] = [];
    const bas = performance.now();
    const dosya = await videoOlustur({
      ses: tonWav(saniye),
      satirlar,
      ilerleme: (o) => ilerlemeler.push(o),
      iptal: () => iptalSn !== undefined && performance.now() - bas > iptalSn * 1000,
    });
    if (!dosya) return { dosya: false, ilerlemeler: ilerlemeler.length };
    return { dosya: true, tur: dosya.type, boyut: dosya.size, sure: await oynatmaSuresi(dosya), son: ilerlemeler.at(-1) };
  },
};
