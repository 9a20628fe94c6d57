// "Çalgı Kanalı": choosing an installed instrument for a track or a new instrument track.
import { useState } from 'react';
import { Piano } from 'lucide-react';
import { Modal } from '../ortak/kit';
import type { EklentiKunyesi } from './eklentiListesi';
import { calgiListesi } from './panelMetinleri';

export function CalgiSecici({ kurulu, onSec, onKapat }: { kurulu: EklentiKunyesi[] | null; onSec: (k: EklentiKunyesi) => void; onKapat: () => void }) {
  const [sorgu, setSorgu] = useState('');
  const { liste, bos } = calgiListesi(kurulu, sorgu);
  return (
    <Modal open onClose={onKapat} aria-label="Çalgı Kanalı" className="w-[460px] max-w-[calc(100vw-24px)] rounded-xl border border-white/10 bg-card p-4 text-sm shadow-2xl">
      <h2 className="mb-3 flex items-center gap-2 text-base font-semibold">
        <Piano size={16} /> Çalgı Kanalı
      </h2>
      <input
        autoFocus
        value={sorgu}
        placeholder="Çalgı ara (Kontakt, Serum, piyano...)"
        aria-label="Çalgı ara"
        onChange={(e) => setSorgu(e.target.value)}
        className="mb-3 h-9 w-full rounded-md border border-white/10 bg-black/30 px-3 outline-none focus:border-primary/60"
      />
      {bos ? (
        <p className="rounded-md bg-white/[0.04] px-3 py-3 leading-relaxed text-muted-foreground">{bos}</p>
      ) : (
        <ul className="max-h-[50vh] overflow-auto">
          {liste.map((k) => (
            <li key={k.uid + k.yol}>
              <button type="button" className="flex w-full flex-col rounded-md px-3 py-2 text-left hover:bg-white/10" onClick={() => onSec(k)}>
                <span className="font-medium">{k.ad}</span>
                <span className="text-xs text-muted-foreground">{k.uretici || 'Bilinmeyen üretici'}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </Modal>
  );
}
