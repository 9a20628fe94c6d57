// The person card: name and role, then what the viewer's event role lets them do to the player.
import { useState } from 'react';
import type { SahneEtkinligi } from '../etkinlik';
import { kartEylemleri, kartYazimi, type KartEylemi } from './kisiKarti';

const dugme = 'rounded bg-white/15 px-2.5 py-1 text-xs hover:bg-white/25 disabled:opacity-40';

export interface KisiKartiOzellikleri {
  ad: string;
  rol: string;
  /** The player's account; none for guests. */
  uid: string | null;
  ben: string;
  modMu: boolean;
  etkinlik: SahneEtkinligi | null;
  yamala(alan: 'biletler' | 'susturulanlar', deger: string[]): Promise<void>;
  soyle(metin: string): void;
  kapat(): void;
}

export function KisiKarti(p: KisiKartiOzellikleri) {
  const [mesgul, setMesgul] = useState(false);
  const [geriAlOnayi, setGeriAlOnayi] = useState(false);
  const eylemler = kartEylemleri(p.etkinlik, p.ben, p.uid, p.modMu);

  const yap = async (eylem: Exclude<KartEylemi, { tur: 'not' }>) => {
    const y = p.etkinlik && p.uid ? kartYazimi(p.etkinlik, eylem, p.uid, p.ad) : null;
    if (!y) return;
    setMesgul(true);
    try {
      await p.yamala(y.alan, y.deger);
      if (y.basari) p.soyle(y.basari);
    } catch {
      p.soyle(y.hata);
    } finally {
      setMesgul(false);
      setGeriAlOnayi(false);
    }
  };

  const satir = (e: KartEylemi, i: number) => {
    if (e.tur === 'not') return <p key={i} className="text-xs text-white/70">{e.metin}</p>;
    if (e.tur === 'bilet')
      return <button key={i} type="button" data-kart-eylemi="bilet" disabled={mesgul} onClick={() => void yap(e)} className={dugme}>Bileti Onayla</button>;
    if (e.tur === 'sustur')
      return e.sustur ? (
        <button key={i} type="button" data-kart-eylemi="sustur" disabled={mesgul} onClick={() => void yap(e)} className={dugme}
          title="Etkinlik boyunca yanındakiler sesini duymaz, balonu görünmez.">Etkinlikte Sustur</button>
      ) : (
        <button key={i} type="button" data-kart-eylemi="susturmaKaldir" disabled={mesgul} onClick={() => void yap(e)} className={dugme}>Susturmayı Kaldır</button>
      );
    return geriAlOnayi ? (
      <button key={i} type="button" data-kart-eylemi="geriAlOnay" disabled={mesgul} onClick={() => void yap(e)} className={`${dugme} bg-red-600/80 hover:bg-red-600`}>Evet, Bileti Geri Al</button>
    ) : (
      <button key={i} type="button" data-kart-eylemi="geriAl" disabled={mesgul} onClick={() => setGeriAlOnayi(true)} className={dugme}>Bileti Geri Al</button>
    );
  };

  return (
    <div role="dialog" aria-label={p.ad} data-kisi-karti className="absolute left-1/2 top-20 z-20 w-60 -translate-x-1/2 rounded-lg bg-black/85 p-3 text-white shadow-lg"
      onKeyDown={(e) => e.key === 'Escape' && p.kapat()}>
      <div className="text-sm font-semibold">{p.ad}</div>
      <div className="text-xs text-white/70">{p.rol}</div>
      {eylemler.length > 0 && <div className="mt-2 flex flex-col items-start gap-1.5">{eylemler.map(satir)}</div>}
      <button type="button" onClick={p.kapat} className="mt-3 rounded bg-white/15 px-2.5 py-1 text-xs">Kapat</button>
    </div>
  );
}
