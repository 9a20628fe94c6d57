// The venue preview page (?mekan): one piece at a time with demo data, chosen by the first
// query key that applies.
import { useEffect, useMemo, useState } from 'react';
import { canliEkranZorla, isikOku, type IsikDurumu } from '../../mekan';
import { HayaletSahne } from '../hayalet/HayaletSahne';
import { GenelMekan } from './GenelMekan';
import { ONIZLEME_HAYALETI, onizlemeYazicisi } from './hayaletDemosu';
import { OyunOnizleme } from './OyunOnizleme';

// Keys whose pieces are not on this page yet, in the order they are tested.
const ONCEKI = ['mikser', 'pedal'];
const SONRAKI = ['puan', 'hediye', 'prova'];

type Secim = { tur: 'hayalet' } | { tur: 'isik' | 'genel'; id: string } | { tur: 'oyun'; oyun: string } | { tur: 'yok'; anahtar: string };

export function onizlemeSec(q: URLSearchParams): Secim {
  if (q.has('hayalet')) return { tur: 'hayalet' };
  for (const k of ONCEKI) if (q.has(k)) return { tur: 'yok', anahtar: k };
  if (q.has('isik')) return { tur: 'isik', id: q.get('genel') || 'salon' };
  if (q.has('oyun')) return { tur: 'oyun', oyun: q.get('oyun') ?? '' };
  for (const k of SONRAKI) if (q.has(k)) return { tur: 'yok', anahtar: k };
  if (q.has('genel')) return { tur: 'genel', id: q.get('genel') ?? '' };
  return { tur: 'yok', anahtar: q.has('salon') ? 'salon' : 'oda' };
}

function IsikDenemesi({ id, metin, gizle }: { id: string; metin: string; gizle: boolean }) {
  const [durum, setDurum] = useState<IsikDurumu>(() => isikOku(metin));
  useEffect(() => {
    canliEkranZorla(true);
    return () => canliEkranZorla(false);
  }, []);
  useEffect(() => {
    if (!gizle) return;
    const tus = (e: KeyboardEvent) => {
      if (e.repeat) return;
      const k = e.key.toLowerCase();
      if (k === 'k') setDurum((d) => ({ ...d, konfeti: (d.konfeti + 1) % 10 }));
      else if (k === 'p') setDurum((d) => ({ ...d, pyro: (d.pyro + 1) % 10 }));
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, [gizle]);
  return (
    <div data-konfeti={durum.konfeti} data-pyro={durum.pyro}>
      <GenelMekan id={id} isik={durum} />
    </div>
  );
}

export default function MekanOnizleme({ arama = location.search }: { arama?: string }) {
  const q = useMemo(() => new URLSearchParams(arama), [arama]);
  const secim = onizlemeSec(q);
  const yazici = useMemo(() => onizlemeYazicisi(), []);
  if (secim.tur === 'hayalet') return <HayaletSahne kimlik={ONIZLEME_HAYALETI} yazici={yazici} />;
  if (secim.tur === 'yok') return <Yok anahtar={secim.anahtar} />;
  if (secim.tur === 'oyun') return <OyunOnizleme deger={secim.oyun} />;
  if (secim.tur === 'isik') return <IsikDenemesi id={secim.id} metin={q.get('isik') ?? ''} gizle={q.has('gizle')} />;
  return <GenelMekan id={secim.id} isik={null} />;
}

function Yok({ anahtar }: { anahtar: string }) {
  return (
    <main data-onizleme-yok={anahtar} style={{ padding: 32, color: '#e8e8ea', fontFamily: 'sans-serif' }}>
      <h2>Mekân önizlemesi</h2>
      <p>Bu parça henüz hazır değil.</p>
    </main>
  );
}
