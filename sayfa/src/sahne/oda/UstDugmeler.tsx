// The top bar's buttons on the right: the event panel, the light desk, karaoke, the character
// and the rehearsal house, as the stage room's pixel buttons with 22 x 22 icons.
import { useMemo } from 'react';
import { karakterPikselleri, spriteEn, type Gorunum } from '../../profil/karakter/onbellek';
import { KaraokeDugmesi } from '../../karaoke/KaraokeDugmesi';
import { PikselDugme } from '../../karaoke/PikselDugme';
import { IKON, ikonCiz, type PikselIkon } from '../../karaoke/piksel';
import type { OdaEsi } from '../../oda/odaKurallari';

const KAGIT = '#efe6d2';
const KOYU = '#3a3a46';
const ALTIN = '#e8b04a';
const YESIL = '#4f9a5a';
const MAVI = '#4f8fd0';
const KIRMIZI = '#c8443a';

/** A folded map. */
export const haritaSimgesi = ikonCiz(({ cokgen, dikdortgen, nokta }) => {
  cokgen([[2, 5], [8, 3], [14, 5], [20, 3], [20, 18], [14, 20], [8, 18], [2, 20]], KAGIT);
  dikdortgen(8, 3, 1, 16, KOYU);
  dikdortgen(14, 5, 1, 15, KOYU);
  cokgen([[3, 9], [7, 8], [7, 13], [3, 14]], YESIL);
  cokgen([[15, 7], [19, 6], [19, 11], [15, 12]], MAVI);
  for (const [x, y] of [[10, 9], [11, 10], [12, 11], [11, 12], [10, 13], [12, 9], [10, 11], [12, 13]] as const) nokta(x, y, KIRMIZI);
});

/** A clipboard. */
export const panoSimgesi = ikonCiz(({ dikdortgen }) => {
  dikdortgen(4, 3, 14, 18, '#8a5a2a');
  dikdortgen(6, 5, 10, 14, KAGIT);
  dikdortgen(8, 1, 6, 4, ALTIN);
  for (let y = 8; y < 18; y += 3) dikdortgen(8, y, y === 17 ? 4 : 7, 1, KOYU);
});

/** A small house. */
export const evSimgesi = ikonCiz(({ cokgen, dikdortgen }) => {
  cokgen([[1, 11], [11, 2], [21, 11]], KIRMIZI);
  dikdortgen(4, 11, 14, 9, KAGIT);
  dikdortgen(6, 13, 4, 4, MAVI);
  dikdortgen(12, 13, 4, 7, '#8a5a2a');
  dikdortgen(16, 4, 2, 4, KOYU);
});

/** The head of a character: the top 22 x 22 of its front sprite, centred. */
export function karakterBasiSimgesi(gorunum: Gorunum): PikselIkon {
  const kaynak = karakterPikselleri({ gorunum, yon: 'on', durum: 'bekle', kare: 0 });
  const veri = new Uint8ClampedArray(IKON * IKON * 4);
  const x0 = Math.round((spriteEn - IKON) / 2);
  for (let y = 0; y < IKON; y++) veri.set(kaynak.subarray((y * spriteEn + x0) * 4, (y * spriteEn + x0 + IKON) * 4), y * IKON * 4);
  return { genislik: IKON, yukseklik: IKON, veri };
}

export type UstPanel = 'etkinlik' | 'isik' | 'karakter' | 'prova';

export function UstDugmeler(p: {
  etkinlik: boolean; isik: boolean; karaoke: boolean; gorunum: Gorunum; acik: UstPanel | null; esler: readonly OdaEsi[]; kendiId: string;
  ac(panel: UstPanel): void;
}) {
  const bas = useMemo(() => karakterBasiSimgesi(p.gorunum), [p.gorunum]);
  return (
    <>
      {p.etkinlik && (
        <span data-ust-dugme="etkinlik"><PikselDugme etiket="Etkinlik" ikon={panoSimgesi} secili={p.acik === 'etkinlik'} baslik="Etkinlik: başlat, rolleri dağıt, kuralları seç" tikla={() => p.ac('etkinlik')} /></span>
      )}
      {p.isik && (
        <button type="button" data-ust-dugme="isik" aria-pressed={p.acik === 'isik'} onClick={() => p.ac('isik')}
          className="self-start rounded-md bg-black/70 px-3 py-1.5 text-xs font-semibold text-white shadow hover:bg-black/80 aria-pressed:bg-amber-500 aria-pressed:text-black">Işık</button>
      )}
      {p.karaoke && <KaraokeDugmesi esler={p.esler} kendiId={p.kendiId} piksel sahne />}
      <span data-ust-dugme="karakter"><PikselDugme etiket="Karakter" ikon={bas} secili={p.acik === 'karakter'} baslik="Karakterini değiştir" tikla={() => p.ac('karakter')} /></span>
      <span data-ust-dugme="prova"><PikselDugme etiket="Prova Evim" ikon={evSimgesi} secili={p.acik === 'prova'} baslik="Kendi prova evin: içini istediğin gibi döşe" tikla={() => p.ac('prova')} /></span>
    </>
  );
}
