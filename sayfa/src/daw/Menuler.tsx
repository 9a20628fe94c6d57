// The track and clip menus (right-click, or from the palette).
import { useState, type ReactNode } from 'react';
import { cn, kucukDugme, kucukDugmeTehlike } from '../ortak/kit';
import { genislikEtiketi, izGenisligi, izPani, izSil, izTasi } from './izler';
import { etkinGecisler, gecisleriAyarla, kazancAyarla, klipGuncelle } from './klipler';
import type { Iz, Proje } from './model';

export type Menu = { tur: 'iz'; izId: string; x: number; y: number } | { tur: 'klip'; klipIdler: string[]; x: number; y: number };

function MenuKutusu({ x, y, onKapat, children, etiket }: { x: number; y: number; onKapat: () => void; children: ReactNode; etiket: string }) {
  const sol = Math.max(8, Math.min(x, window.innerWidth - 288));
  const ust = Math.max(8, Math.min(y, window.innerHeight - 360));
  return (
    <>
      <div className="fixed inset-0 z-40" onPointerDown={onKapat} onContextMenu={(e) => (e.preventDefault(), onKapat())} />
      <div role="menu" aria-label={etiket} className="fixed z-50 flex w-[272px] flex-col gap-2.5 rounded-lg border border-white/10 bg-[#1a1d24] p-3 text-xs shadow-2xl" style={{ left: sol, top: ust }}>
        {children}
      </div>
    </>
  );
}

function Kaydirici(p: { etiket: string; deger: string; min: number; max: number; value: number; disabled?: boolean; onChange: (v: number) => void; onBitti: () => void; onDoubleClick?: () => void }) {
  return (
    <label className="flex flex-col gap-1">
      <span className="flex justify-between text-muted-foreground">
        <span>{p.etiket}</span>
        <span className="tabular-nums text-foreground">{p.deger}</span>
      </span>
      <input
        type="range"
        min={p.min}
        max={p.max}
        step={0.01}
        value={p.value}
        disabled={p.disabled}
        aria-label={p.etiket}
        onChange={(e) => p.onChange(Number(e.target.value))}
        onPointerUp={p.onBitti}
        onPointerCancel={p.onBitti}
        onKeyUp={p.onBitti}
        onDoubleClick={p.onDoubleClick}
        className="accent-[var(--primary,#f5a524)]"
      />
    </label>
  );
}

interface Ortak {
  proje: Proje;
  onKapat: () => void;
  onCanliBitti: () => void;
}

export function panMetni(pan: number): string {
  const n = Math.round(Math.abs(pan) * 100);
  return n === 0 ? 'orta' : `${pan < 0 ? 'sol' : 'sağ'} %${n}`;
}

// The instrument box of an instrument track's menu: its window, another instrument, the keyboard device.
export interface CalgiKutusu {
  onPencere: () => void;
  onDegistir: () => void;
  // the stored device ('' when none), the listed ones, a fresh list when the picker gets focus
  cihaz: string;
  cihazlar: string[];
  onTazele: () => void;
  onCihaz: (cihaz: string) => void;
}

export function IzMenusu({
  menu,
  proje,
  salt,
  mono,
  calgi,
  onKapat,
  onCanli,
  onCanliBitti,
  onDuzenle,
}: Ortak & { menu: Extract<Menu, { tur: 'iz' }>; salt: boolean; mono: boolean; calgi?: CalgiKutusu; onCanli: (a: Partial<Iz>) => void; onDuzenle: (f: (p: Proje) => Proje) => void }) {
  const i = proje.izler.findIndex((x) => x.id === menu.izId);
  const iz = proje.izler[i];
  if (!iz) return null;
  const pan = izPani(iz);
  return (
    <MenuKutusu x={menu.x} y={menu.y} onKapat={onKapat} etiket={`${iz.ad} ayarları`}>
      <div className="flex items-center gap-2 text-sm font-semibold">
        <span className="h-2.5 w-2.5 rounded-full" style={{ background: iz.renk }} />
        {iz.ad}
      </div>
      {calgi && iz.tur === 'calgi' && (
        <div className="flex flex-col gap-1.5 rounded-md border border-white/10 bg-black/20 p-2">
          <span className="truncate font-medium">{iz.calgi?.ad ?? 'Çalgı yok'}</span>
          <div className="flex gap-1.5">
            <button type="button" className={kucukDugme} disabled={!iz.calgi} onClick={calgi.onPencere}>
              Penceresi
            </button>
            <button type="button" className={kucukDugme} disabled={salt} onClick={calgi.onDegistir}>
              Değiştir
            </button>
          </div>
          <label className="flex flex-col gap-1 text-muted-foreground">
            MIDI klavye
            <select value={calgi.cihaz} onFocus={calgi.onTazele} onChange={(e) => calgi.onCihaz(e.target.value)} className="h-7 rounded-md border border-white/10 bg-[#1a1d24] px-1.5 text-xs text-foreground">
              {!calgi.cihaz && <option value="">Otomatik (ilk klavye)</option>}
              {[...new Set([...(calgi.cihaz ? [calgi.cihaz] : []), ...calgi.cihazlar])].map((c) => (
                <option key={c} value={c}>
                  {c}
                </option>
              ))}
            </select>
          </label>
        </div>
      )}
      <Kaydirici etiket="Stereo konum" deger={panMetni(pan)} min={-1} max={1} value={pan} disabled={salt} onChange={(v) => onCanli({ pan: v })} onBitti={onCanliBitti} />
      <Kaydirici etiket="Genişlik" deger={genislikEtiketi(iz)} min={0} max={2} value={izGenisligi(iz)} disabled={salt} onChange={(v) => onCanli({ genislik: v })} onBitti={onCanliBitti} onDoubleClick={() => onDuzenle((p) => ({ ...p, izler: p.izler.map((x) => (x.id === iz.id ? { ...x, genislik: 1 } : x)) }))} />
      <label className="flex items-center gap-2">
        <input type="checkbox" checked={iz.kenarlar === true} disabled={salt} onChange={(e) => onDuzenle((p) => ({ ...p, izler: p.izler.map((x) => (x.id === iz.id ? { ...x, kenarlar: e.target.checked } : x)) }))} />
        Yalnız Kenarlar
      </label>
      {mono && <p className="text-muted-foreground">Mono kayıt: genişletici. Sağ yol kısa bir gecikmeyle karışıyor.</p>}
      <div className="flex flex-wrap gap-1.5">
        <button type="button" className={kucukDugme} disabled={salt || i === 0} onClick={() => onDuzenle((p) => izTasi(p, iz.id, -1))}>
          Yukarı taşı
        </button>
        <button type="button" className={kucukDugme} disabled={salt || i === proje.izler.length - 1} onClick={() => onDuzenle((p) => izTasi(p, iz.id, 1))}>
          Aşağı taşı
        </button>
        <button type="button" className={kucukDugme} disabled={salt} onClick={() => onDuzenle((p) => ({ ...p, izler: p.izler.map((x) => (x.id === iz.id ? { ...x, pan: 0 } : x)) }))}>
          Ortala
        </button>
      </div>
      <button
        type="button"
        className={cn(kucukDugme, kucukDugmeTehlike, 'justify-center py-1.5')}
        disabled={salt}
        title={salt ? 'İzliyorsun; değişiklik yapamazsın' : 'Kanalı ve üzerindeki klipleri sil (Ctrl+Z geri alır)'}
        onClick={() => {
          onDuzenle((p) => izSil(p, iz.id));
          onKapat();
        }}
      >
        Kanalı sil
      </button>
    </MenuKutusu>
  );
}

export const gecisUstSiniri = (uzunluk: number) => Math.max(0.05, Math.min(4, uzunluk));

export function KlipMenusu({ menu, proje, onKapat, onCanli, onCanliBitti, onDuzenle, onKopyala }: Ortak & { menu: Extract<Menu, { tur: 'klip' }>; onCanli: (f: (p: Proje) => Proje) => void; onDuzenle: (f: (p: Proje) => Proje) => void; onKopyala: () => void }) {
  const klipler = proje.klipler.filter((k) => menu.klipIdler.includes(k.id));
  const k = klipler[0];
  const [ad, setAd] = useState<string | null>(null);
  if (!k) return null;
  const { giris, cikis } = etkinGecisler(k);
  const ust = gecisUstSiniri(k.uzunluk);
  const idler = menu.klipIdler;
  return (
    <MenuKutusu x={menu.x} y={menu.y} onKapat={onKapat} etiket={`${k.ad} ayarları`}>
      <div className="flex items-baseline justify-between gap-2 text-sm font-semibold">
        <span className="truncate">{k.ad}</span>
        {klipler.length > 1 && <span className="text-xs font-normal text-muted-foreground">{klipler.length} klip</span>}
      </div>
      {klipler.length === 1 && (
        <label className="flex flex-col gap-1">
          <span className="text-muted-foreground">Klip adı</span>
          <input
            value={ad ?? k.ad}
            onChange={(e) => setAd(e.target.value)}
            onBlur={() => {
              if (ad !== null && ad.trim() && ad.trim() !== k.ad) onDuzenle((p) => klipGuncelle(p, k.id, { ad: ad.trim() }));
              setAd(null);
            }}
            onKeyDown={(e) => e.key === 'Enter' && e.currentTarget.blur()}
            className="rounded border border-white/10 bg-black/30 px-2 py-1 text-sm outline-none focus:border-primary/60"
          />
        </label>
      )}
      <Kaydirici etiket="Ses" deger={`%${Math.round(k.kazanc * 100)}`} min={0} max={2} value={k.kazanc} onChange={(v) => onCanli((p) => kazancAyarla(p, idler, v))} onBitti={onCanliBitti} />
      <Kaydirici etiket="Giriş kısılması" deger={`${giris.toFixed(2)} sn`} min={0} max={ust} value={Math.min(giris, ust)} onChange={(v) => onCanli((p) => gecisleriAyarla(p, idler, { giris: v }))} onBitti={onCanliBitti} />
      <Kaydirici etiket="Çıkış kısılması" deger={`${cikis.toFixed(2)} sn`} min={0} max={ust} value={Math.min(cikis, ust)} onChange={(v) => onCanli((p) => gecisleriAyarla(p, idler, { cikis: v }))} onBitti={onCanliBitti} />
      <div className="flex gap-1.5">
        <button type="button" className={kucukDugme} onClick={() => onDuzenle((p) => gecisleriAyarla(kazancAyarla(p, idler, 1), idler, { giris: 0, cikis: 0 }))}>
          Sıfırla
        </button>
        <button
          type="button"
          className={kucukDugme}
          onClick={() => {
            onKopyala();
            onKapat();
          }}
        >
          Kopyala
        </button>
      </div>
    </MenuKutusu>
  );
}
