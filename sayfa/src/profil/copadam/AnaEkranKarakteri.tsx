// The companion as the main screen mounts it: the newest notification handed to it once, the
// consent dialog at its time, and the host itself.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useIzleme } from '../../ana/sohbet/izleyici';
import { bildirimOku } from '../../ana/bildirimMerkezi';
import { KarakterSahnesi, type GecisOlayi } from './KarakterSahnesi';
import { RizaDiyalogu } from './RizaDiyalogu';
import { duyguIzni, gorunurlukDurumu } from '../../copadam/karakterAyarlari';
import { modalAcikMi, rizaZamanlayici } from './rizaZamanlayici';
import { KOSE_ANAHTARI, KOSE_OLAYI, koseOku } from '../../copadam/kose';
import { odaKisiSayisi, odaRitmi, useMikserTeklifi } from './mikserTeklifi';

const MOBIL_UA = /Android|webOS|iPhone|iPad|iPod|BlackBerry|IEMobile|Opera Mini/i;
const BILDIRIM_PAYI_MS = 10_000;

export interface AnaEkranKarakteriOzellikleri {
  hesap: string;
  // signed in and set up: the consent question may come
  hazir: boolean;
  sayfa: string;
  gecisOlayi: GecisOlayi | null;
  sesKanali: string | null;
}

export function AnaEkranKarakteri({ hesap, hazir, sayfa, gecisOlayi, sesKanali }: AnaEkranKarakteriOzellikleri) {
  const mobil = typeof navigator !== 'undefined' && MOBIL_UA.test(navigator.userAgent);
  const acilis = useRef(Date.now());
  const gecen = useRef<string | null>(null);
  const ham = useIzleme((d) => d.bildirimler);
  // the newest notification not older than the screen (10 s of grace), each passed once
  const bildirim = useMemo(() => {
    const l = ham.map((b) => bildirimOku(b.id, b)).filter((b) => b.kind !== 'etiket' && b.at >= acilis.current - BILDIRIM_PAYI_MS);
    const en = l.sort((a, b) => b.at - a.at)[0];
    if (!en || en.id === gecen.current) return null;
    return { id: en.id, baslik: en.title || 'Yeni bildirim' };
  }, [ham]);
  useEffect(() => {
    if (bildirim) gecen.current = bildirim.id;
  }, [bildirim]);
  const sonBildirim = useRef(bildirim);
  if (bildirim) sonBildirim.current = bildirim;

  // the worn set follows the corner's store, from this window or another
  const [kiyafet, setKiyafet] = useState(() => koseOku().kiyafet);
  useEffect(() => {
    const oku = () => setKiyafet(koseOku().kiyafet);
    const depo = (e: StorageEvent) => e.key === KOSE_ANAHTARI && oku();
    window.addEventListener(KOSE_OLAYI, oku);
    window.addEventListener('storage', depo);
    return () => {
      window.removeEventListener(KOSE_OLAYI, oku);
      window.removeEventListener('storage', depo);
    };
  }, []);

  useMikserTeklifi(mobil);

  const [riza, setRiza] = useState(false);
  useEffect(() => {
    if (!hazir || mobil || duyguIzni() !== null) return;
    return rizaZamanlayici({
      cevaplandi: () => duyguIzni() !== null,
      uygun: () => gorunurlukDurumu(mobil) === 'gorunur' && document.visibilityState === 'visible' && !modalAcikMi(),
      goster: () => setRiza(true),
    });
  }, [hazir, mobil]);

  return (
    <>
      <KarakterSahnesi acik={!mobil} mobil={mobil} sayfa={sayfa} hesap={hesap} gecisOlayi={gecisOlayi} sesKanali={sesKanali} kiyafet={kiyafet} bildirim={sonBildirim.current} ritimOku={odaRitmi}
        veri={{ sesKanali, sesKisi: sesKanali ? odaKisiSayisi() : 0 }} />
      {riza && <RizaDiyalogu kapat={() => setRiza(false)} />}
    </>
  );
}
