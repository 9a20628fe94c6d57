// Drawn over the lanes: the own takes under way with their level history, others' announced
// recordings with a running timer, and others' cursors.
import { SERIT } from './duzenleyici';
import type { Proje } from './model';
import type { DigerImlec, UzakKayit } from './ortakKurallar';

export interface KendiKaydi {
  izId: string;
  bas: number;
  gecmis: readonly number[];
}

const EN_UZUN_KAYIT = 7200;
const CUBUK = 2;

// One bar per about 2 px, each the largest history entry it covers.
export function seviyeCubuklari(gecmis: readonly number[], genislik: number): number[] {
  const n = Math.max(0, Math.floor(genislik / CUBUK));
  if (!n || !gecmis.length) return [];
  const r: number[] = [];
  for (let i = 0; i < n; i++) {
    const a = Math.floor((i * gecmis.length) / n);
    const b = Math.max(a + 1, Math.floor(((i + 1) * gecmis.length) / n));
    let m = 0;
    for (let j = a; j < b && j < gecmis.length; j++) m = Math.max(m, gecmis[j]);
    r.push(m);
  }
  return r;
}

const dakikaSaniye = (sn: number) => `${Math.floor(sn / 60)}:${String(Math.floor(sn % 60)).padStart(2, '0')}`;

export function KayitBolgeleri(p: {
  proje: Proje;
  zoom: number;
  konum: number;
  kendi: readonly KendiKaydi[];
  uzak: readonly UzakKayit[];
  sunucuAni: number;
  imlecler: readonly DigerImlec[];
}) {
  const sira = new Map(p.proje.izler.map((iz, i) => [iz.id, i]));
  return (
    <>
      {p.kendi.map((k) => {
        const i = sira.get(k.izId);
        if (i === undefined) return null;
        const genislik = Math.max(0, (p.konum - k.bas) * p.zoom);
        return (
          <div
            key={'kendi-' + k.izId}
            data-kayit-bolgesi="kendi"
            className="pointer-events-none absolute flex items-end overflow-hidden rounded-md border border-red-500/70 bg-[#2a1417]"
            style={{ top: i * SERIT + 3, left: k.bas * p.zoom, width: genislik, height: SERIT - 6 }}
          >
            {seviyeCubuklari(k.gecmis, genislik).map((v, j) => (
              <span key={j} className="w-[2px] shrink-0 bg-red-400/80" style={{ height: `${Math.max(1, Math.min(1, v) * 100)}%` }} />
            ))}
            <span className="absolute left-1 top-0.5 rounded bg-red-600 px-1 text-[10px] font-bold text-white">REC</span>
          </div>
        );
      })}
      {p.uzak.flatMap((r) => {
        const sn = Math.min(EN_UZUN_KAYIT, Math.max(0, (p.sunucuAni - r.basladi) / 1000));
        return r.izler.map((izId) => {
          const i = sira.get(izId);
          if (i === undefined) return null;
          return (
            <div
              key={`uzak-${r.uid}-${izId}`}
              data-kayit-bolgesi="uzak"
              title={`${r.ad} kaydediyor`}
              className="pointer-events-none absolute overflow-hidden rounded-md border border-dashed border-red-400/70 bg-[#2a1417]/95 px-1.5 py-0.5 text-[10px] text-red-200"
              style={{ top: i * SERIT + 3, left: r.konum * p.zoom, width: Math.max(6, sn * p.zoom), height: SERIT - 6 }}
            >
              <span className="whitespace-nowrap font-medium">
                {r.ad} {dakikaSaniye(sn)}
              </span>
            </div>
          );
        });
      })}
      {p.imlecler.map((c) => (
        <div key={'imlec-' + c.uid} data-imlec={c.uid} data-konum={c.konum} className="pointer-events-none absolute inset-y-0 z-[1] w-px bg-sky-400/80" style={{ left: c.konum * p.zoom }}>
          <span className="absolute left-1 top-0.5 whitespace-nowrap rounded bg-sky-500/90 px-1 text-[10px] font-medium text-white">
            {c.ad}
            {c.calisiyor ? ' ▶' : ''}
          </span>
        </div>
      ))}
    </>
  );
}
