// Development screen: the table games' preview tables, one at a time.
import { useState } from 'react';
import MekanOnizleme from '../onizleme/MekanOnizleme';
import { DUGME } from './OyunKatmani';

const SECENEKLER = [
  ['bilardo2', 'Bilardo (ikili)'],
  ['langirt2', 'Langırt (ikili)'],
  ['arcade', 'Nota Yağmuru'],
] as const;

export function MasaOyunlariDenemesi() {
  const [oyun, setOyun] = useState<string>('bilardo2');
  return (
    <>
      <MekanOnizleme key={oyun} arama={`?oyun=${oyun}`} />
      <nav style={{ position: 'fixed', top: 8, left: 8, zIndex: 60, display: 'flex', gap: 6 }}>
        {SECENEKLER.map(([k, ad]) => (
          <button key={k} type="button" data-oyun-sec={k} style={{ ...DUGME, opacity: k === oyun ? 1 : 0.6 }} onClick={() => setOyun(k)}>
            {ad}
          </button>
        ))}
      </nav>
    </>
  );
}
