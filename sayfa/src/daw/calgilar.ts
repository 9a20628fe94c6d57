// Instruments from the installed plug-in list, the texts for a plug-in that cannot be used here,
// and the warnings for plug-ins of the project that this computer does not have.
import type { EklentiKunyesi } from './eklentiListesi';
import { izEkle } from './izler';
import { eklentiIdsi, esle, izleriDegistir, siradakiIzRengi, type Iz, type Proje, type ZincirEklentisi } from './model';
import { CALGI_TURU, eksikEklentiler } from './zincir';

// The chosen instrument becomes the given track's, or a new instrument track's; the caller
// selects that track and arms it for the keyboard.
export function calgiSec(p: Proje, k: Pick<EklentiKunyesi, 'uid' | 'ad' | 'yol'>, o: { izId?: string; yeniIzId: string; ekId?: string }): { proje: Proje; izId: string } {
  const calgi: ZincirEklentisi = { id: o.ekId ?? eklentiIdsi(), uid: k.uid, ad: k.ad, yol: k.yol };
  if (o.izId && p.izler.some((i) => i.id === o.izId))
    return { proje: izleriDegistir(p, esle(p.izler, (i) => (i.id === o.izId ? { ...i, calgi } : i))), izId: o.izId };
  const yeni: Partial<Iz> & { id: string } = { id: o.yeniIzId, ad: k.ad, renk: siradakiIzRengi(p), tur: CALGI_TURU, calgi };
  return { proje: izEkle(p, yeni), izId: o.yeniIzId };
}

// Why an instrument's window cannot open now: 'secici' means the instrument picker opens instead.
export function calgiPenceresiEngeli(iz: Iz, acik: (id: string) => boolean, kurulu: (uid: string) => boolean): 'secici' | string | null {
  if (!iz.calgi) return 'secici';
  if (acik(iz.calgi.id)) return null;
  return kurulu(iz.calgi.uid) ? `${iz.calgi.ad} açılıyor, birazdan dene.` : `${iz.calgi.ad} bu bilgisayarda kurulu değil.`;
}

export interface EksikUyarisi {
  uid: string;
  baslik: string;
  aciklama: string;
}

// Once a scan exists and found something, each plug-in of the project that is not installed is
// named once per editor (`gosterilen` keeps the uids already named).
export function eksikUyarilari(p: Proje, kurulu: EklentiKunyesi[] | null, gosterilen: Set<string>): EksikUyarisi[] {
  if (!kurulu?.length) return [];
  const r: EksikUyarisi[] = [];
  for (const e of eksikEklentiler(p, new Set(kurulu.map((k) => k.uid)))) {
    if (gosterilen.has(e.uid)) continue;
    gosterilen.add(e.uid);
    r.push({
      uid: e.uid,
      baslik: `${e.ad} kurulu değil`,
      aciklama:
        e.izSayisi === 1
          ? 'O kanal sizde efektin dışında duyuluyor; ayarlar korunuyor.'
          : `${e.izSayisi} kanal sizde efektin dışında duyuluyor; ayarlar korunuyor.`,
    });
  }
  return r;
}
