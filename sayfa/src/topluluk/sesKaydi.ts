// Recording from the microphone with the first container the browser supports.
const TURLER: [string, string][] = [
  ['audio/webm;codecs=opus', 'webm'],
  ['audio/webm', 'webm'],
  ['audio/mp4', 'm4a'],
  ['audio/ogg;codecs=opus', 'ogg'],
];

export function kayitTuru(destekler: (t: string) => boolean): string | null {
  return TURLER.find(([t]) => destekler(t))?.[0] ?? null;
}

// The file's type without parameters and its extension.
export function dosyaTuru(tur: string): { tur: string; uzanti: string } {
  const yalin = tur.split(';')[0].trim();
  return { tur: yalin, uzanti: yalin.endsWith('mp4') ? 'm4a' : yalin.endsWith('ogg') ? 'ogg' : 'webm' };
}

export interface SesKaydi {
  durdur(): Promise<File>;
  iptal(): void;
}

export async function sesKaydiBaslat(onek = 'ses'): Promise<SesKaydi> {
  const akis = await navigator.mediaDevices.getUserMedia({ audio: true });
  const kapat = () => akis.getTracks().forEach((t) => t.stop());
  let r: MediaRecorder;
  try {
    const tur = kayitTuru((t) => MediaRecorder.isTypeSupported(t));
    r = tur ? new MediaRecorder(akis, { mimeType: tur }) : new MediaRecorder(akis);
  } catch (e) {
    kapat();
    throw e;
  }
  const parcalar: Blob[] = [];
  let hata = false;
  r.ondataavailable = (e) => e.data.size && parcalar.push(e.data);
  r.onerror = () => {
    hata = true;
  };
  r.start();
  return {
    durdur: () =>
      new Promise<File>((coz, reddet) => {
        if (r.state === 'inactive') {
          kapat();
          return reddet(new Error('Kayıt zaten durmuştu'));
        }
        r.onstop = () => {
          kapat();
          if (hata) return reddet(new Error('Kayıt sırasında hata oluştu'));
          const { tur, uzanti } = dosyaTuru(r.mimeType || 'audio/webm');
          const blob = new Blob(parcalar, { type: tur });
          if (!blob.size) return reddet(new Error('Kayıt boş çıktı'));
          coz(new File([blob], `${onek}_${Date.now()}.${uzanti}`, { type: tur }));
        };
        r.stop();
      }),
    iptal: () => {
      r.onstop = null;
      if (r.state !== 'inactive') r.stop();
      kapat();
    },
  };
}
