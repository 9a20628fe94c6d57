// The splash music's addresses for the stage document: the page's own files over http(s); in
// the desktop window (the app's own scheme, which neither its media player nor the opaque frame
// can load) the files' bytes as data: addresses.
const DOSYALAR = ['sahne-acilis.opus', 'sahne-acilis.m4a'];
const TURLER: Record<string, string> = { opus: 'audio/ogg', m4a: 'audio/mp4' };

function base64(b: Uint8Array): string {
  let s = '';
  for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode(...b.subarray(i, i + 0x8000));
  return btoa(s);
}

export async function acilisSesleri(sayfa: string, getir: typeof fetch = fetch): Promise<string[]> {
  const adresler = DOSYALAR.map((d) => new URL(`/sfx/${d}`, sayfa).href);
  if (/^https?:$/.test(new URL(sayfa).protocol)) return adresler;
  const veriler = await Promise.all(
    adresler.map(async (a) => {
      try {
        const y = await getir(a);
        if (!y.ok) return null;
        const tur = TURLER[a.slice(a.lastIndexOf('.') + 1)];
        return `data:${tur};base64,${base64(new Uint8Array(await y.arrayBuffer()))}`;
      } catch {
        return null;
      }
    }),
  );
  return veriler.filter((v): v is string => v !== null);
}
