// Ctrl/Cmd+K: find a DAW command by a forgiving search and run it.
import { useMemo, useState, type KeyboardEvent } from 'react';
import { Modal } from '../ortak/kit/Modal';
import { gruplara, komutAra, type DawKomutu } from './komutArama';

export function KomutPaleti({ acik, komutlar, kapat }: { acik: boolean; komutlar: readonly DawKomutu[]; kapat: () => void }) {
  const [sorgu, setSorgu] = useState('');
  const [secili, setSecili] = useState(0);
  const bulunan = useMemo(() => komutAra(komutlar, sorgu), [komutlar, sorgu]);
  const gruplar = useMemo(() => gruplara(bulunan), [bulunan]);
  const sirali = gruplar.flatMap((g) => g.komutlar);
  const kapa = () => {
    setSorgu('');
    setSecili(0);
    kapat();
  };
  // The palette closes first; the command runs right after.
  const calistir = (k: DawKomutu | undefined) => {
    if (!k || !k.uygunMu) return;
    kapa();
    setTimeout(() => k.calistir(), 0);
  };
  const tus = (e: KeyboardEvent) => {
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      const n = sirali.length;
      if (n) setSecili((s) => (s + (e.key === 'ArrowDown' ? 1 : n - 1)) % n);
    } else if (e.key === 'Enter') {
      e.preventDefault();
      calistir(sirali[secili]);
    }
  };
  return (
    <Modal open={acik} onClose={kapa} aria-label="Komut paleti" className="w-[560px] max-w-[calc(100vw-24px)]">
      <div className="flex max-h-[70vh] flex-col overflow-hidden rounded-xl border border-white/10 bg-card text-sm" onKeyDown={tus}>
        <input
          autoFocus
          value={sorgu}
          onChange={(e) => {
            setSorgu(e.target.value);
            setSecili(0);
          }}
          placeholder="Ne yapmak istiyorsun? (böl, çoğalt, yeni iz, split...)"
          className="border-b border-white/10 bg-transparent px-4 py-3 text-base outline-none"
        />
        <div className="flex-1 overflow-y-auto py-1" role="listbox">
          {sirali.length === 0 && <p className="px-4 py-6 text-center text-muted-foreground">"{sorgu}" için bir şey bulunamadı.</p>}
          {gruplar.map((g) => (
            <div key={g.grup}>
              <div className="px-4 pb-1 pt-2 text-xs font-medium uppercase tracking-wide text-muted-foreground">{g.grup}</div>
              {g.komutlar.map((k) => {
                const i = sirali.indexOf(k);
                return (
                  <button
                    key={k.id}
                    type="button"
                    role="option"
                    aria-selected={i === secili}
                    aria-disabled={!k.uygunMu}
                    onMouseEnter={() => setSecili(i)}
                    onClick={() => calistir(k)}
                    className={`flex w-full items-center justify-between gap-3 px-4 py-1.5 text-left ${i === secili ? 'bg-white/10' : ''} ${k.uygunMu ? '' : 'opacity-50'}`}
                  >
                    <span>
                      {k.ad}
                      {!k.uygunMu && k.sebep ? <span className="text-muted-foreground"> — {k.sebep}</span> : null}
                    </span>
                    {k.kisayol && <kbd className="rounded border border-white/15 px-1.5 text-xs text-muted-foreground">{k.kisayol}</kbd>}
                  </button>
                );
              })}
            </div>
          ))}
        </div>
        <div className="flex gap-4 border-t border-white/10 px-4 py-2 text-xs text-muted-foreground">
          <span>↑↓ gez</span>
          <span>↵ çalıştır</span>
          <span className="ml-auto">{sirali.length} komut</span>
        </div>
      </div>
    </Modal>
  );
}
