// The character dialog over the room: an animated preview, skin and hair colour swatches, the
// option rows and a shuffle. Changes apply and are saved at once; the first-time dialog saves
// only on its button.
import { useEffect, useState } from 'react';
import {
  aksesuarlar, altlar, ayakkabilar, gorunumKaydet, kareSayilari, rastgeleGorunum, sacModelleri, sacRenkAdlari, sacRenkleri, tenRampalari,
  ustler, yuzler, type Gorunum, type Yon,
} from '../../profil/karakter/onbellek';
import { SpriteOnizleme } from '../../profil/karakter/KarakterAtolyesi';

const DONUS: readonly Yon[] = ['on', 'sag', 'arka', 'sol'];
const ad = (x: string | { ad: string }) => (typeof x === 'string' ? x : x.ad);
const SATIRLAR: readonly [string, keyof Gorunum, readonly (string | { ad: string })[]][] = [
  ['Saç', 'sac', sacModelleri], ['Yüz', 'yuz', yuzler], ['Üst', 'ust', ustler], ['Alt', 'alt', altlar], ['Ayakkabı', 'ayakkabi', ayakkabilar], ['Aksesuar', 'aksesuar', aksesuarlar],
];
const RENKLER: readonly [string, keyof Gorunum, readonly string[], readonly string[]][] = [
  ['Ten', 'ten', tenRampalari.map((r) => r[1]), tenRampalari.map((_, i) => `Ten ${i + 1}`)],
  ['Saç rengi', 'sacRengi', sacRenkleri, sacRenkAdlari],
];

const dugme = 'rounded bg-white/15 px-2 py-1 text-xs hover:bg-white/25';

export function KarakterPenceresi(p: { gorunum: Gorunum; ilk: boolean; degistir(g: Gorunum): void; kapat(): void }) {
  const [g, setG] = useState(p.gorunum);
  const [yon, setYon] = useState(0);
  const [yuruyor, setYuruyor] = useState(false);
  const [kare, setKare] = useState(0);
  useEffect(() => {
    setKare(0);
    const t = setInterval(() => setKare((k) => k + 1), yuruyor ? 140 : 600);
    return () => clearInterval(t);
  }, [yuruyor]);

  const uygula = (yeni: Gorunum) => {
    setG(yeni);
    if (p.ilk) return;
    gorunumKaydet(yeni);
    p.degistir(yeni);
  };
  const kaydetVeGir = () => {
    gorunumKaydet(g);
    p.degistir(g);
    p.kapat();
  };
  const durum = yuruyor ? 'yuru' : 'bekle';

  return (
    <div role="dialog" aria-label={p.ilk ? 'Karakterini Oluştur' : 'Karakterin'} data-karakter-penceresi
      className="absolute left-1/2 top-1/2 z-30 flex max-h-[94%] w-[min(520px,96%)] -translate-x-1/2 -translate-y-1/2 flex-col gap-3 overflow-y-auto rounded-xl bg-[#17131c]/95 p-4 text-white shadow-2xl"
      onKeyDown={(e) => e.stopPropagation()}>
      <div className="flex items-center justify-between">
        <h2 className="text-base font-semibold">{p.ilk ? 'Karakterini Oluştur' : 'Karakterin'}</h2>
        {!p.ilk && <button type="button" onClick={p.kapat} className={dugme}>Kapat</button>}
      </div>
      {p.ilk && <p className="text-xs text-white/75">Sahne Odası’nda seni bu karakter temsil edecek. Sonra istediğin zaman değiştirebilirsin.</p>}
      <div className="flex flex-wrap gap-4">
        <div className="flex flex-col items-center gap-2">
          <SpriteOnizleme gorunum={g} yon={DONUS[yon]} durum={durum} kare={kare % kareSayilari[durum]} olcek={6} />
          <div className="flex gap-2">
            <button type="button" onClick={() => setYon((y) => (y + 1) % DONUS.length)} className={dugme}>Döndür</button>
            <button type="button" onClick={() => setYuruyor((y) => !y)} className={dugme}>{yuruyor ? 'Dur' : 'Yürüt'}</button>
          </div>
        </div>
        <div className="flex min-w-[220px] flex-1 flex-col gap-2">
          {RENKLER.map(([baslik, alan, renkler, adlar]) => (
            <div key={alan}>
              <div className="mb-1 text-[11px] font-semibold text-white/70">{baslik}</div>
              <div className="flex flex-wrap gap-1">
                {renkler.map((r, i) => (
                  <button key={r} type="button" aria-label={adlar[i]} title={adlar[i]} aria-pressed={g[alan] === i} onClick={() => uygula({ ...g, [alan]: i })}
                    className="h-6 w-6 rounded border-2 border-transparent aria-pressed:border-amber-400" style={{ background: r }} />
                ))}
              </div>
            </div>
          ))}
          {SATIRLAR.map(([baslik, alan, secenekler]) => {
            const adim = (d: number) => uygula({ ...g, [alan]: (g[alan] + d + secenekler.length) % secenekler.length });
            return (
              <div key={alan} className="flex items-center gap-2" data-karakter-satiri={alan}>
                <span className="w-16 text-[11px] font-semibold text-white/70">{baslik}</span>
                <button type="button" aria-label={`Önceki ${baslik}`} onClick={() => adim(-1)} className={dugme}>‹</button>
                <span className="flex-1 text-center text-xs">{ad(secenekler[g[alan]] ?? secenekler[0])}</span>
                <button type="button" aria-label={`Sonraki ${baslik}`} onClick={() => adim(1)} className={dugme}>›</button>
              </div>
            );
          })}
          <button type="button" onClick={() => uygula(rastgeleGorunum())} className={`${dugme} self-start`}>Karıştır</button>
        </div>
      </div>
      {p.ilk && <button type="button" onClick={kaydetVeGir} className="self-end rounded bg-amber-500 px-3 py-1.5 text-sm font-semibold text-black">Kaydet ve Gir</button>}
    </div>
  );
}
