// The latest announcement as a banner at the top of the window, until it expires or the user
// closes it. Only the last record is read: a newer empty one hides an older valid one.
import { useEffect, useState } from 'react';
import { Info, PartyPopper, TriangleAlert, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { tonCal } from './sesIpuclari';
import { yerelYaz } from '../ortak/depo';
import {
  DUYURU_KAPATILAN_ANAHTARI,
  duyuruKapat,
  duyuruOku,
  duyuruSesli,
  duyuruYasi,
  gosterilecekDuyuru,
  kapatilanlariOku,
  type Duyuru,
  type DuyuruTuru,
} from './duyuru';

const CIKIS_MS = 190;

const TURLER: Record<DuyuruTuru, { etiket: string; renk: string; bant: string; Simge: typeof Info }> = {
  bilgi: { etiket: 'Duyuru', renk: 'hsl(var(--primary))', bant: 'linear-gradient(90deg, hsl(var(--primary) / .16), hsl(var(--accent) / .10))', Simge: Info },
  uyari: { etiket: 'Önemli', renk: '#fbbf24', bant: 'linear-gradient(90deg, rgb(251 191 36 / .16), rgb(245 158 11 / .10))', Simge: TriangleAlert },
  kutlama: { etiket: 'Kutlama', renk: 'hsl(var(--accent))', bant: 'linear-gradient(90deg, hsl(var(--accent) / .16), hsl(var(--primary) / .10))', Simge: PartyPopper },
};

// Whether a snapshot draws attention: a fresh one always, an old one only after the first
// snapshot (so an old announcement seen again after a restart shows silently).
export const duyuruDikkat = (d: Duyuru | null, ilkAnlik: boolean, simdi: number) => !!d && (!ilkAnlik || duyuruSesli(d, simdi));

export function DuyuruBandi({ bekle = false }: { bekle?: boolean }) {
  const { arka } = useUygulama();
  const [duyuru, setDuyuru] = useState<Duyuru | null>(null);
  const [kapatilan, setKapatilan] = useState<string[]>(kapatilanlariOku);
  const [vurgu, setVurgu] = useState(false);
  const [cikiyor, setCikiyor] = useState(false);
  const [simdi, setSimdi] = useState(() => Date.now());

  useEffect(() => {
    let ilk = true;
    return arka.db.ref('duyurular').orderByKey().limitToLast(1).on(
      'value',
      (a) => {
        let d: Duyuru | null = null;
        a.forEach((c) => void (d = duyuruOku(c.key!, c.val())));
        const k = kapatilanlariOku();
        const t = Date.now();
        const goster = gosterilecekDuyuru(d, t, k);
        if (duyuruDikkat(goster, ilk, t) && goster) {
          tonCal('duyuru');
          setVurgu(true);
          window.dispatchEvent(
            new CustomEvent('quvana-karakter-ilgi', {
              detail: { tur: 'duyuru', secici: '[data-karakter-duyuru]', aciliyet: goster.tur === 'uyari' ? 1 : 0.85, yazi: goster.baslik || undefined, id: `duyuru-${goster.id}` },
            }),
          );
        }
        ilk = false;
        setKapatilan(k);
        setCikiyor(false);
        setSimdi(t);
        setDuyuru(d);
      },
      (e) => console.warn('>>> [duyuru] okunamadi (veritabani kurallari duyurular dugumunu okumaya izin veriyor mu?):', e),
    );
  }, [arka]);

  useEffect(() => {
    if (!vurgu) return;
    const t = setTimeout(() => setVurgu(false), 2400);
    return () => clearTimeout(t);
  }, [vurgu]);

  // Hidden 50 ms after it expires; the age text refreshes once a minute meanwhile.
  useEffect(() => {
    if (!duyuru) return;
    const bitis = duyuru.bitis && duyuru.bitis > 0 ? setTimeout(() => setSimdi(Date.now()), Math.max(0, duyuru.bitis - Date.now()) + 50) : null;
    const dakika = setInterval(() => setSimdi(Date.now()), 60_000);
    return () => {
      if (bitis) clearTimeout(bitis);
      clearInterval(dakika);
    };
  }, [duyuru]);

  const d = bekle ? null : gosterilecekDuyuru(duyuru, simdi, kapatilan);
  if (!d) return null;
  const tur = TURLER[d.tur];
  const kapat = () => {
    setCikiyor(true);
    setTimeout(() => {
      const l = duyuruKapat(kapatilanlariOku(), d.id);
      yerelYaz(DUYURU_KAPATILAN_ANAHTARI, JSON.stringify(l)); // unstored, it stays closed for this page only
      setKapatilan(l);
    }, CIKIS_MS);
  };
  const kalan = d.bitis ? Math.max(0, d.bitis - simdi) : 0;
  return (
    <div role="status" aria-live="polite" data-duyuru={d.id} data-duyuru-turu={d.tur} data-karakter-duyuru
      className="pointer-events-none fixed inset-x-0 top-11 z-[60] flex justify-center px-3">
      <div
        className="pointer-events-auto relative w-full max-w-[560px] overflow-hidden rounded-xl border border-border bg-popover text-popover-foreground shadow-2xl shadow-black/50"
        style={{
          backgroundImage: tur.bant,
          transition: `opacity ${CIKIS_MS}ms ease, transform ${CIKIS_MS}ms ease`,
          opacity: cikiyor ? 0 : 1,
          transform: cikiyor ? 'translateY(-8px) scale(.98)' : 'none',
          boxShadow: vurgu ? `0 0 0 2px ${tur.renk}, 0 20px 40px -12px rgb(0 0 0 / .6)` : undefined,
        }}>
        <div className="flex items-start gap-3 p-3 pr-2">
          <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg border"
            style={{ color: tur.renk, borderColor: `color-mix(in srgb, ${tur.renk} 30%, transparent)`, background: `color-mix(in srgb, ${tur.renk} 12%, transparent)` }}>
            <tur.Simge size={18} />
          </span>
          <div className="min-w-0 flex-1">
            <div className="flex items-center gap-2 text-[11px]">
              <span className="font-semibold uppercase tracking-wide" style={{ color: tur.renk }}>{tur.etiket}</span>
              <span className="text-muted-foreground">{duyuruYasi(d.at, simdi)}</span>
            </div>
            {d.baslik && <p className="truncate text-sm font-semibold">{d.baslik}</p>}
            <p className="whitespace-pre-line text-sm leading-relaxed text-foreground/90">{d.metin}</p>
            {d.gonderenAdi && <p className="mt-1 text-xs text-muted-foreground">— {d.gonderenAdi}</p>}
          </div>
          <button type="button" aria-label="Duyuruyu kapat" title="Duyuruyu kapat" onClick={kapat}
            className="rounded-md p-1 text-muted-foreground transition-colors hover:bg-foreground/10 hover:text-foreground">
            <X size={15} />
          </button>
        </div>
        {d.bitis && kalan > 0 && (
          <div className="absolute inset-x-0 bottom-0 h-0.5 bg-foreground/10">
            <div key={d.id} className="h-full origin-left" style={{ background: tur.renk, animation: `duyuru-bitis ${kalan}ms linear forwards` }} />
          </div>
        )}
      </div>
    </div>
  );
}
