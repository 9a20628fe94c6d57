// The effect-chain editor: one tab per effect with its on/off switch and small graph, the
// selected effect's large graph (draggable equaliser points), sliders and details.
import { useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { cn } from '../../ortak/kit/cn';
import { EFEKT_GRUPLARI, EFEKT_PARAMETRELERI, efektDegeriYazi, type EfektGrubuId } from '../../ses/efektZinciri';
import {
  acik, BUYUK, dinamikEgrisi, EQ_DB, EQ_NOKTALARI, eqYaniti, frekanstanKonum, gecikmeVurulari, KUCUK, noktaSurukle, PAY, sayi,
  virgullu, yankiKuyrugu, yankiSuresi, type DegerOkuyucu, type EqNoktasi,
} from './grafik';

export type DegisimGeri = (anahtar: string, deger: boolean | number) => void;

const ANA: Record<EfektGrubuId, string[]> = {
  gate: ['gate_esik_db'],
  komp: ['komp_esik_db', 'komp_oran', 'komp_kazanc_db'],
  lim: ['lim_tavan_db'],
  eq: ['lowcut_hz', 'eq_bas_db', 'eq_orta_db', 'eq_tiz_db'],
  dly: ['dly_ms', 'dly_geri_besleme', 'dly_mix'],
  rev: ['rev_boyut', 'rev_mix'],
};
const AYRINTI: Record<EfektGrubuId, string[]> = {
  gate: [],
  komp: ['komp_atak_ms', 'komp_birakma_ms'],
  lim: ['lim_birakma_ms'],
  eq: ['eq_bas_hz', 'eq_orta_hz', 'eq_orta_q', 'eq_tiz_hz'],
  dly: ['dly_ton_hz'],
  rev: ['rev_sonum', 'rev_genislik'],
};
const ACIKLAMA: Record<EfektGrubuId, string> = {
  gate: 'Eşiğin altındaki sesi keser: nefes, uğultu, oda gürültüsü.',
  komp: 'Yüksek yerleri bastırıp sesi dengeler.',
  lim: 'Sesin tavanı aşmasını engeller, patlamayı önler.',
  eq: 'Bas, orta ve tiz dengesi. Noktaları sürükleyebilirsin.',
  dly: 'Sesin belli aralıkla tekrar etmesi.',
  rev: 'Oda ya da salon havası.',
};
const grupAdi = (g: (typeof EFEKT_GRUPLARI)[number]) => (g.grup === 'gate' ? 'Gate' : g.ad);
const PARAM = new Map(EFEKT_PARAMETRELERI.map((p) => [p.ad, p]));

const CIZGI = 'rgba(255,255,255,0.07)';
const renk = (on: boolean) => (on ? 'hsl(var(--primary))' : 'rgba(255,255,255,0.28)');

interface Olcu {
  g: number;
  y: number;
}
const ix = (o: Olcu, p: number) => PAY + p * (o.g - 2 * PAY);
const iy = (o: Olcu, p: number) => PAY + (1 - p) * (o.y - 2 * PAY); // p = 0 bottom, 1 top
const yol = (n: [number, number][]) => n.map(([x, y], i) => `${i ? 'L' : 'M'}${x.toFixed(2)} ${y.toFixed(2)}`).join(' ');

function EqCizimi({ oku, o, buyuk, on }: { oku: DegerOkuyucu; o: Olcu; buyuk: boolean; on: boolean }) {
  const n = eqYaniti(oku, buyuk ? 160 : 48);
  const dbY = (db: number) => iy(o, (Math.max(-EQ_DB, Math.min(EQ_DB, db)) + EQ_DB) / (2 * EQ_DB));
  return (
    <>
      <line x1={PAY} x2={o.g - PAY} y1={dbY(0)} y2={dbY(0)} stroke={CIZGI} />
      {buyuk &&
        [100, 1000, 10000].map((f) => (
          <line key={f} x1={ix(o, frekanstanKonum(f))} x2={ix(o, frekanstanKonum(f))} y1={PAY} y2={o.y - PAY} stroke={CIZGI} />
        ))}
      <path d={yol(n.map(([f, db]) => [ix(o, frekanstanKonum(f)), dbY(db)]))} fill="none" stroke={renk(on)} strokeWidth={buyuk ? 2 : 1.5} />
    </>
  );
}

function DinamikCizimi({ oku, grup, o, buyuk, on }: { oku: DegerOkuyucu; grup: 'gate' | 'komp' | 'lim'; o: Olcu; buyuk: boolean; on: boolean }) {
  const px = (db: number) => ix(o, (db + 60) / 60);
  const py = (db: number) => iy(o, (Math.max(-60, Math.min(0, db)) + 60) / 60);
  const n = dinamikEgrisi(oku, grup, buyuk ? 96 : 32);
  const esik = grup === 'gate' ? sayi(oku, 'gate_esik_db') : grup === 'komp' ? sayi(oku, 'komp_esik_db') : sayi(oku, 'lim_tavan_db');
  return (
    <>
      <line x1={px(-60)} y1={py(-60)} x2={px(0)} y2={py(0)} stroke={CIZGI} strokeDasharray="3 3" />
      {buyuk &&
        (grup === 'lim' ? (
          <line x1={PAY} x2={o.g - PAY} y1={py(esik)} y2={py(esik)} stroke={CIZGI} />
        ) : (
          <line x1={px(esik)} x2={px(esik)} y1={PAY} y2={o.y - PAY} stroke={CIZGI} />
        ))}
      <path d={yol(n.map(([x, y]) => [px(x), py(y)]))} fill="none" stroke={renk(on)} strokeWidth={buyuk ? 2 : 1.5} />
    </>
  );
}

function GecikmeCizimi({ oku, o, buyuk, on }: { oku: DegerOkuyucu; o: Olcu; buyuk: boolean; on: boolean }) {
  const w = buyuk ? 3 : 2;
  const taban = o.y - PAY;
  const h = (a: number) => a * (o.y - 2 * PAY);
  return (
    <>
      <line x1={PAY} x2={o.g - PAY} y1={taban} y2={taban} stroke={CIZGI} />
      <rect x={ix(o, 0)} y={taban - h(1)} width={w} height={h(1)} fill="rgba(255,255,255,0.8)" />
      {gecikmeVurulari(oku).map((v) => (
        <rect key={v.t} data-vurus x={ix(o, v.t / 2) - w / 2} y={taban - h(v.genlik)} width={w} height={h(v.genlik)} fill={renk(on)} />
      ))}
      {buyuk && (
        <text x={o.g - PAY - 2} y={PAY + 9} textAnchor="end" fontSize={9} fill="rgba(255,255,255,0.5)">
          2 sn
        </text>
      )}
    </>
  );
}

function YankiCizimi({ oku, o, buyuk, on }: { oku: DegerOkuyucu; o: Olcu; buyuk: boolean; on: boolean }) {
  const n = yankiKuyrugu(oku, buyuk ? 96 : 32).map(([t, a]) => [ix(o, t / 4), iy(o, a)] as [number, number]);
  const taban = o.y - PAY;
  const alan = yol(n) + ` L${ix(o, 1)} ${taban} L${ix(o, 0)} ${taban} Z`;
  return (
    <>
      <line x1={PAY} x2={o.g - PAY} y1={taban} y2={taban} stroke={CIZGI} />
      <path d={alan} fill={on ? 'hsl(var(--primary) / 0.22)' : 'rgba(255,255,255,0.08)'} stroke={renk(on)} strokeWidth={buyuk ? 2 : 1.5} />
      {buyuk && (
        <text x={o.g - PAY - 2} y={PAY + 9} textAnchor="end" fontSize={9} fill="rgba(255,255,255,0.5)">
          {virgullu(yankiSuresi(oku)) + ' sn kuyruk'}
        </text>
      )}
    </>
  );
}

function Cizim({ grup, oku, buyuk }: { grup: EfektGrubuId; oku: DegerOkuyucu; buyuk: boolean }) {
  const o = buyuk ? BUYUK : KUCUK;
  const on = acik(oku, EFEKT_GRUPLARI.find((g) => g.grup === grup)!.acik);
  const p = { oku, o, buyuk, on };
  if (grup === 'eq') return <EqCizimi {...p} />;
  if (grup === 'dly') return <GecikmeCizimi {...p} />;
  if (grup === 'rev') return <YankiCizimi {...p} />;
  return <DinamikCizimi {...p} grup={grup} />;
}

function EqNoktalari({ oku, degis }: { oku: DegerOkuyucu; degis: DegisimGeri }) {
  const svg = useRef<SVGGElement | null>(null);
  const [tutulan, setTutulan] = useState<EqNoktasi['ad'] | null>(null);
  const konum = (e: PointerEvent) => {
    const k = (svg.current?.ownerSVGElement ?? null)?.getBoundingClientRect();
    if (!k) return null;
    return { x: ((e.clientX - k.left) / k.width) * BUYUK.g, y: ((e.clientY - k.top) / k.height) * BUYUK.y };
  };
  const tasi = (n: EqNoktasi, e: PointerEvent) => {
    const k = konum(e);
    if (!k) return;
    for (const [a, v] of Object.entries(noktaSurukle(n, k.x, k.y))) degis(a, v);
  };
  return (
    <g ref={svg}>
      {EQ_NOKTALARI.map((n) => {
        const f = sayi(oku, n.frekans);
        const kapali = n.ad === 'lowcut' && f < 20;
        const db = n.kazanc ? sayi(oku, n.kazanc) : -9;
        const x = ix(BUYUK, frekanstanKonum(Math.max(20, f)));
        const y = iy(BUYUK, (db + EQ_DB) / (2 * EQ_DB));
        const ipucu = `${n.etiket}: ${efektDegeriYazi(n.frekans, f)}` + (n.kazanc ? `, ${efektDegeriYazi(n.kazanc, db)}` : '');
        return (
          <g
            key={n.ad}
            data-eq-noktasi={n.ad}
            style={{ cursor: 'grab', touchAction: 'none' }}
            onPointerDown={(e) => {
              (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
              setTutulan(n.ad);
              if (!acik(oku, 'eq_acik')) degis('eq_acik', true);
              tasi(n, e);
            }}
            onPointerMove={(e) => tutulan === n.ad && tasi(n, e)}
            onPointerUp={() => setTutulan(null)}
            onPointerCancel={() => setTutulan(null)}>
            <title>{ipucu}</title>
            <circle cx={x} cy={y} r={12} fill="transparent" />
            <circle
              cx={x}
              cy={y}
              r={5}
              fill={kapali ? 'none' : 'hsl(var(--primary))'}
              stroke={kapali ? 'rgba(255,255,255,0.6)' : 'white'}
              strokeDasharray={kapali ? '2 2' : undefined}
              strokeWidth={1.5}
            />
          </g>
        );
      })}
    </g>
  );
}

function Kaydirici({ anahtar, oku, degis }: { anahtar: string; oku: DegerOkuyucu; degis: DegisimGeri }) {
  const p = PARAM.get(anahtar)!;
  const a = p.aralik!;
  const ham = oku(anahtar);
  const v = typeof ham === 'number' && Number.isFinite(ham) ? ham : a.alt;
  return (
    <label className="flex flex-col gap-1 text-xs">
      <span className="flex justify-between text-muted-foreground">
        <span>{p.etiket}</span>
        <span className="font-mono tabular-nums text-foreground">{efektDegeriYazi(anahtar, v)}</span>
      </span>
      <input
        type="range"
        aria-label={p.etiket}
        data-anahtar={anahtar}
        className="qv-kaydirici"
        min={a.alt}
        max={a.ust}
        step={a.adim}
        value={v}
        style={{ ['--dolu' as string]: `${Math.max(0, Math.min(100, ((v - a.alt) / (a.ust - a.alt)) * 100))}%` }}
        onChange={(e) => degis(anahtar, Number(e.target.value))}
      />
    </label>
  );
}

export function EfektZinciriDuzenleyici({ oku, degis }: { oku: DegerOkuyucu; degis: DegisimGeri }) {
  const [secili, setSecili] = useState<EfektGrubuId>(() => EFEKT_GRUPLARI.find((g) => acik(oku, g.acik))?.grup ?? 'eq');
  const [ayrinti, setAyrinti] = useState(false);
  const g = EFEKT_GRUPLARI.find((x) => x.grup === secili)!;
  const on = acik(oku, g.acik);
  const tus = (id: EfektGrubuId) => (e: KeyboardEvent) => {
    if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      setSecili(id);
    }
  };
  return (
    <div className="flex flex-col gap-4" data-efekt-zinciri>
      <div role="tablist" aria-label="Efekt zinciri" className="grid grid-cols-3 gap-2">
        {EFEKT_GRUPLARI.map((x) => {
          const xon = acik(oku, x.acik);
          const ad = grupAdi(x);
          return (
            <div
              key={x.grup}
              role="tab"
              tabIndex={0}
              aria-selected={x.grup === secili}
              data-efekt-sekmesi={x.grup}
              onClick={() => setSecili(x.grup)}
              onKeyDown={tus(x.grup)}
              className={cn(
                'flex cursor-pointer flex-col gap-1.5 rounded-lg border p-2 transition-colors',
                x.grup === secili ? 'border-primary/60 bg-primary/10' : 'border-white/10 bg-white/[0.03] hover:bg-white/[0.06]',
              )}>
              <div className="flex items-center justify-between gap-2">
                <span className="truncate text-xs font-medium">{ad}</span>
                <button
                  type="button"
                  aria-label={`${ad} ${xon ? 'açık' : 'kapalı'}`}
                  title={xon ? 'Kapat' : 'Aç'}
                  onClick={(e) => {
                    e.stopPropagation();
                    degis(x.acik, !xon);
                  }}
                  className={cn('h-3.5 w-3.5 rounded-full border-2 transition-colors', xon ? 'border-primary bg-primary' : 'border-white/30')}
                />
              </div>
              <svg viewBox={`0 0 ${KUCUK.g} ${KUCUK.y}`} className="h-7 w-full" preserveAspectRatio="none">
                <Cizim grup={x.grup} oku={oku} buyuk={false} />
              </svg>
            </div>
          );
        })}
      </div>

      <section role="tabpanel" className="flex flex-col gap-3 rounded-lg border border-white/10 bg-white/[0.03] p-4" data-efekt-paneli={secili}>
        <div className="flex items-start justify-between gap-3">
          <div>
            <h4 className="text-sm font-semibold">{grupAdi(g)}</h4>
            <p className="text-xs text-muted-foreground">{ACIKLAMA[secili]}</p>
          </div>
          <button
            type="button"
            onClick={() => degis(g.acik, !on)}
            className={cn('rounded-full px-3 py-0.5 text-xs font-medium', on ? 'bg-primary/20 text-primary' : 'bg-white/10 text-muted-foreground')}>
            {on ? 'Açık' : 'Kapalı'}
          </button>
        </div>
        <svg viewBox={`0 0 ${BUYUK.g} ${BUYUK.y}`} className="w-full rounded-md bg-black/20" data-buyuk-grafik>
          <Cizim grup={secili} oku={oku} buyuk />
          {secili === 'eq' && <EqNoktalari oku={oku} degis={degis} />}
        </svg>
        <div className="grid grid-cols-2 gap-x-4 gap-y-3">
          {ANA[secili].map((k) => (
            <Kaydirici key={k} anahtar={k} oku={oku} degis={degis} />
          ))}
        </div>
        {AYRINTI[secili].length > 0 && (
          <>
            <button type="button" className="self-start text-xs text-muted-foreground hover:text-foreground" onClick={() => setAyrinti((a) => !a)}>
              {(ayrinti ? '▾' : '▸') + ' Ayrıntılar'}
            </button>
            {ayrinti && (
              <div className="grid grid-cols-2 gap-x-4 gap-y-3">
                {AYRINTI[secili].map((k) => (
                  <Kaydirici key={k} anahtar={k} oku={oku} degis={degis} />
                ))}
              </div>
            )}
          </>
        )}
      </section>
    </div>
  );
}
