// The local path of placing and separation (desktop shell on Windows): the shell's
// downloaded engines through its commands, with their progress events.
import type { KabukKoprusu } from '../platform/kopru';
import { motorIlerlemesi } from './analiz';
import { dilIpucu, enerjiZarfi, hizala, type DuyulanBolum, type YerlestirmeSonucu } from './hizalama';

export interface Ilerleme {
  ilerleme: number;
  asama: string;
}

/** Listens to the shell's "vokal-ayir" events for one bar; the bar only moves forward. */
async function olaylariDinle(kopru: KabukKoprusu, cubuk: 'ayirma' | 'dinleme', geri: (i: Ilerleme) => void): Promise<() => void> {
  let en = 0;
  return kopru.listen('vokal-ayir', (o) => {
    const m = motorIlerlemesi((o.payload ?? {}) as Record<string, unknown>);
    if (!m || m.cubuk !== cubuk) return;
    en = Math.max(en, m.ilerleme);
    geri({ ilerleme: en, asama: m.asama });
  });
}

/** The song as mono 16 kHz float samples. */
async function monoOrnekler(dosya: Blob): Promise<Float32Array> {
  const baglam = new AudioContext();
  try {
    const ses = await baglam.decodeAudioData(await dosya.arrayBuffer());
    const cevrimdisi = new OfflineAudioContext(1, Math.max(1, Math.ceil(ses.duration * 16000)), 16000);
    const k = cevrimdisi.createBufferSource();
    k.buffer = ses;
    k.connect(cevrimdisi.destination);
    k.start();
    return (await cevrimdisi.startRendering()).getChannelData(0);
  } finally {
    void baglam.close();
  }
}

/** Listens to the song (or its separated vocal) and places the lyrics on what was heard. */
export async function yereldeSozDinle(kopru: KabukKoprusu, dosya: Blob, metin: string, vokalMi: boolean, ilerleme: (i: Ilerleme) => void): Promise<YerlestirmeSonucu> {
  const birak = await olaylariDinle(kopru, 'dinleme', ilerleme);
  try {
    ilerleme({ ilerleme: 0, asama: 'Ses hazırlanıyor' });
    const ornekler = await monoOrnekler(dosya);
    const cevap = (await kopru.invoke('soz_dinle', ornekler, { headers: { 'x-dil': dilIpucu(metin) } })) as { bolumler?: DuyulanBolum[]; dil?: string } | null;
    ilerleme({ ilerleme: 0.98, asama: 'Sözler yerleştiriliyor' });
    return hizala(cevap?.bolumler ?? [], metin, ornekler.length / 16000, vokalMi ? enerjiZarfi(ornekler) : null, cevap?.dil ?? '');
  } finally {
    birak();
  }
}

export interface YerelAyirma {
  vokal: File;
  muzik: File;
  sureSn: number;
  muzikUzanti: string;
}

/** A stem's bytes as a file whose type follows the path's extension. */
export function kokDosyasi(baytlar: ArrayLike<number>, yol: string, ad: string): File {
  const uzanti = /\.([\p{L}\p{N}]{1,5})$/u.exec(yol)?.[1]?.toLowerCase() ?? '';
  const [tur, son] = uzanti === 'flac' ? ['audio/flac', 'flac'] : uzanti === 'mp3' ? ['audio/mpeg', 'mp3'] : ['audio/wav', 'wav'];
  return new File([Uint8Array.from(baytlar)], `${ad}.${son}`, { type: tur });
}

/** Separates the song with the shell's engine into vocal and accompaniment. */
export async function yereldeAyir(kopru: KabukKoprusu, dosya: Blob, ad: string, ilerleme: (i: Ilerleme) => void): Promise<YerelAyirma> {
  const birak = await olaylariDinle(kopru, 'ayirma', ilerleme);
  let dizin = '';
  try {
    const c = (await kopru.invoke('vokal_ayir', dosya, { headers: { 'x-ad': encodeURIComponent(ad || 'sarki.mp3') } })) as {
      vokal?: string;
      muzik?: string;
      sure_sn?: number;
      dizin?: string;
    };
    dizin = c?.dizin ?? '';
    const al = async (yol: string, kok: string) => kokDosyasi((await kopru.invoke('vokal_ayir_dosya', { yol })) as number[], yol, kok);
    const vokal = await al(c.vokal ?? '', 'vokal');
    const muzik = await al(c.muzik ?? '', 'muzik');
    return { vokal, muzik, sureSn: c.sure_sn ?? 0, muzikUzanti: muzik.name.split('.').pop()! };
  } finally {
    birak();
    if (dizin) await kopru.invoke('vokal_ayir_temizle', { yol: dizin }).catch(() => undefined);
  }
}

/** Stops the running engine (errors ignored). */
export function yerelIptal(kopru: KabukKoprusu): Promise<void> {
  return kopru.invoke('vokal_ayir_iptal').then(
    () => undefined,
    () => undefined,
  );
}
