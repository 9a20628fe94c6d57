// The stage room's page parts around the scene: the top bar with its chips, the chat bar with
// emotes and reactions, the interaction hint, the camera buttons and the touch joystick.
import { useRef, useState, type ReactNode } from 'react';
import { hareketler, type HareketAdi } from '../../profil/karakter/hareketler';
import type { Mekan } from '../../mekan';
import { KAMERA_ADLARI, KAMERA_KIPLERI, type KameraKipi } from './kamera';
import { SOZ_SINIRI } from './kayit';
import { TEPKILER, tepkiSprite } from './tepkiler';
import { PikselDugme } from '../../karaoke/PikselDugme';
import { haritaSimgesi } from './UstDugmeler';

const cip = 'rounded-full bg-black/60 px-2.5 py-1 text-[11px] font-medium text-white shadow';

const ROL_ADLARI: Record<string, string> = {
  duzenleyen: 'Düzenleyen', muzisyen: 'Müzisyen', sesci: 'Ses', isikci: 'Işık', biletci: 'Bilet', barmen: 'Barmen', guvenlik: 'Güvenlik', juri: 'Jüri',
};

export function UstCubuk(p: {
  mekan: Mekan; bolum: string; sahnede: boolean; etkinlik: boolean; roller: readonly string[]; susturuldu: boolean; konusamaz: boolean; biletAfisi: boolean;
  mekanlar: readonly Mekan[] | null; mekanSec(id: string): void; children?: ReactNode;
}) {
  const [acik, setAcik] = useState(false);
  const ekip = p.roller.filter((r) => r in ROL_ADLARI);
  return (
    <div data-sahne-ust className="pointer-events-none absolute inset-x-2 top-2 flex items-start gap-2">
      <div className="flex flex-col gap-1">
        <div className="rounded-lg bg-black/60 px-3 py-1.5 text-white shadow">
          <div data-mekan-adi className="text-sm font-semibold">{p.mekan.ad}</div>
          <div data-bolum-adi className="text-[11px] text-white/70">{p.bolum}</div>
        </div>
        <div className="flex flex-wrap gap-1">
          {p.sahnede && <span data-sahnede className={cip}>♪ Sahnedesin, salon seni duyuyor</span>}
          {p.etkinlik && <span className={cip}>{ekip.length ? `Rolün: ${ekip.map((r) => ROL_ADLARI[r]).join(', ')}` : 'Etkinlik sürüyor'}</span>}
          {p.susturuldu ? <span className={cip}>Etkinlikte susturuldun: yanındakiler seni duymuyor</span>
            : p.konusamaz && <span className={cip}>Konuşma şu an yalnızca ekibe açık</span>}
          {p.biletAfisi && <span data-bilet-afisi className={cip}>Giriş biletli: bilet görevlisine yaklaş</span>}
        </div>
      </div>
      <div className="pointer-events-auto ml-auto flex flex-wrap items-start justify-end gap-1.5">
      {p.mekanlar && (
        <div className="relative">
          <span data-mekan-secici><PikselDugme etiket="Mekân" ikon={haritaSimgesi} secili={acik} baslik={`${p.mekan.ad}: mekânları gör`} tikla={() => setAcik((x) => !x)} /></span>
          {acik && (
            <ul role="listbox" aria-label="Mekânlar" className="absolute right-0 top-9 z-20 w-44 rounded-md bg-black/85 p-1 text-xs text-white shadow-lg">
              {p.mekanlar.map((m) => (
                <li key={m.id}>
                  <button type="button" role="option" aria-selected={m.id === p.mekan.id} data-mekan-secenegi={m.id}
                    onClick={() => { setAcik(false); p.mekanSec(m.id); }}
                    className="w-full rounded px-2 py-1 text-left hover:bg-white/10 aria-selected:text-amber-300">{m.ad}</button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
      {p.children}
      </div>
    </div>
  );
}

export function KameraDugmeleri({ kip, sec }: { kip: KameraKipi; sec(k: KameraKipi): void }) {
  return (
    <div className="absolute bottom-16 right-2 flex gap-1">
      {KAMERA_KIPLERI.map((k) => (
        <button key={k} type="button" data-kamera={k} aria-pressed={kip === k} title={`${KAMERA_ADLARI[k]} Kamerası`} onClick={() => sec(k)}
          className="rounded-md bg-black/60 px-2 py-1 text-[11px] font-medium text-white aria-pressed:bg-amber-500 aria-pressed:text-black">{KAMERA_ADLARI[k]}</button>
      ))}
    </div>
  );
}

export function Ipucu({ metin }: { metin: string | null }) {
  if (!metin) return null;
  return (
    <div data-ipucu className="pointer-events-none absolute bottom-16 left-1/2 flex -translate-x-1/2 items-center gap-2 rounded-lg bg-black/70 px-3 py-1.5 text-xs text-white">
      <kbd className="rounded border border-white/40 px-1.5 font-bold">E</kbd> {metin}
    </div>
  );
}

function Izgara({ baslik, children }: { baslik?: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      {baslik && <div className="text-[10px] font-semibold uppercase text-white/60">{baslik}</div>}
      <div className="grid grid-cols-5 gap-1">{children}</div>
    </div>
  );
}

// Drawn, not typed: the desktop window's fonts have no colour emoji.
function TepkiResmi({ i, boy = 24 }: { i: number; boy?: number }) {
  return <img alt={TEPKILER[i]} src={tepkiSprite(i).toDataURL()} width={boy} height={boy} style={{ imageRendering: 'pixelated' }} />;
}

export function SohbetCubugu(p: {
  yerTutucu: string; kapali: boolean; dokunmatik: boolean; enstrumanKapali: boolean; emote: HareketAdi | null;
  soyle(metin: string): void; emoteSec(e: HareketAdi): void; tepkiGonder(i: number): void;
}) {
  const [metin, setMetin] = useState('');
  const [acik, setAcik] = useState<'emote' | 'tepki' | null>(null);
  const gonder = () => {
    if (!metin.trim()) return;
    p.soyle(metin);
    setMetin('');
  };
  const emoteDugmesi = (h: (typeof hareketler)[number], kapali = false) => (
    <button key={h.ad} type="button" data-emote={h.ad} disabled={kapali} aria-pressed={p.emote === h.ad} onClick={() => p.emoteSec(h.ad)}
      className="rounded bg-white/10 px-1.5 py-1 text-[10px] text-white hover:bg-white/20 disabled:opacity-40 aria-pressed:bg-amber-500/60">{h.etiket}</button>
  );
  return (
    <div data-sohbet-cubugu className="absolute inset-x-2 bottom-2 flex flex-col gap-1">
      {acik === 'emote' && (
        <div className="flex max-w-md flex-col gap-2 rounded-lg bg-black/80 p-2">
          <Izgara>{hareketler.filter((h) => !h.enstruman).map((h) => emoteDugmesi(h))}</Izgara>
          <Izgara baslik={p.enstrumanKapali ? 'Enstrümanlar · Yalnızca Müzisyenler' : 'Enstrümanlar'}>
            {hareketler.filter((h) => h.enstruman).map((h) => emoteDugmesi(h, p.enstrumanKapali))}
          </Izgara>
        </div>
      )}
      {acik === 'tepki' && (
        <div className="flex gap-1 self-start rounded-lg bg-black/80 p-2">
          {TEPKILER.map((t, i) => (
            <button key={t} type="button" data-tepki={i} title="Tepki gönder" disabled={p.kapali} onClick={() => p.tepkiGonder(i)} className="rounded p-1 hover:bg-white/15 disabled:opacity-40">
              <TepkiResmi i={i} />
            </button>
          ))}
        </div>
      )}
      <div className="flex items-center gap-2 rounded-lg bg-black/60 p-1.5">
        <button type="button" title="Emote'lar" onClick={() => setAcik((x) => (x === 'emote' ? null : 'emote'))} className="rounded bg-white/10 px-2 py-1 text-xs text-white">☺</button>
        <button type="button" title="Tepkiler" aria-label="Tepkiler" onClick={() => setAcik((x) => (x === 'tepki' ? null : 'tepki'))} className="rounded bg-white/10 px-1 py-0.5">
          <TepkiResmi i={0} boy={20} />
        </button>
        <input data-sohbet-girdisi value={metin} maxLength={SOZ_SINIRI} placeholder={p.yerTutucu} disabled={p.kapali} onChange={(e) => setMetin(e.target.value)}
          onKeyDown={(e) => { if (e.key === 'Enter') gonder(); e.stopPropagation(); }}
          className="min-w-0 flex-1 rounded bg-white/10 px-2 py-1 text-xs text-white placeholder:text-white/50 disabled:opacity-50" />
        <button type="button" disabled={p.kapali} onClick={gonder} className="rounded bg-amber-500 px-2.5 py-1 text-xs font-semibold text-black disabled:opacity-40">Gönder</button>
        <span className="hidden text-[10px] text-white/60 lg:inline">
          {p.dokunmatik ? 'Soldaki kolla yürü · E etkileş · C kamera' : 'W A S D ile yürü · E ile etkileş · C kamera · teker yakınlık'}
        </span>
      </div>
    </div>
  );
}

const OLU_BOLGE = 0.18;

/** The joystick's output for a finger offset (dx, dy) within radius r: zero near the centre. */
export function kolCikisi(dx: number, dy: number, r: number): { x: number; y: number } {
  const d = Math.hypot(dx, dy);
  const f = Math.min(1, d / r);
  if (f < OLU_BOLGE || d === 0) return { x: 0, y: 0 };
  const k = (f - OLU_BOLGE) / (1 - OLU_BOLGE);
  return { x: (dx / d) * k, y: (dy / d) * k };
}

export function DokunmaKolu({ yon, tus }: { yon(v: { x: number; y: number }): void; tus(k: 'c' | 'e'): void }) {
  const kutu = useRef<HTMLDivElement>(null);
  const [topuz, setTopuz] = useState({ x: 0, y: 0 });
  const R = 46;
  const tasi = (e: React.PointerEvent) => {
    const r = kutu.current!.getBoundingClientRect();
    let dx = e.clientX - (r.left + r.width / 2);
    let dy = e.clientY - (r.top + r.height / 2);
    const d = Math.hypot(dx, dy);
    if (d > R) {
      dx = (dx / d) * R;
      dy = (dy / d) * R;
    }
    setTopuz({ x: dx, y: dy });
    yon(kolCikisi(dx, dy, R));
  };
  const birak = () => {
    setTopuz({ x: 0, y: 0 });
    yon({ x: 0, y: 0 });
  };
  return (
    <>
      <div ref={kutu} data-dokunma-kolu className="absolute bottom-20 left-4 h-[124px] w-[124px] touch-none rounded-full bg-black/40"
        onPointerDown={(e) => { e.currentTarget.setPointerCapture(e.pointerId); tasi(e); }} onPointerMove={(e) => e.buttons && tasi(e)} onPointerUp={birak} onPointerCancel={birak}>
        <div className="absolute left-1/2 top-1/2 h-12 w-12 rounded-full bg-white/60" style={{ transform: `translate(calc(-50% + ${topuz.x}px), calc(-50% + ${topuz.y}px))` }} />
      </div>
      <div className="absolute bottom-24 right-4 flex gap-2">
        <button type="button" aria-label="Kamerayı değiştir" onClick={() => tus('c')} className="h-12 w-12 rounded-full bg-black/60 font-bold text-white">C</button>
        <button type="button" aria-label="Etkileşim: otur, kalk, kullan" onClick={() => tus('e')} className="h-12 w-12 rounded-full bg-amber-500 font-bold text-black">E</button>
      </div>
    </>
  );
}
