// The screen-share picker (monitors and application windows with live thumbnails from the
// engine, frame rate, resolution and share audio) and the share-audio status popover.
import { useCallback, useEffect, useRef, useState } from 'react';
import { AppWindow, Monitor as MonitorSimgesi, RefreshCw, X } from 'lucide-react';
import { toast } from 'sonner';
import { Modal } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { useUygulama, motoraBaglan, type Uygulama } from '../uygulama';
import { hostKind } from '../platform/ortam';
import type { SesKipi } from '../motor/komutlar';
import {
  KIP_ETIKETLERI, KIP_METINLERI, NEDEN_ETIKETLERI, adlarMetni, ekranAdi, ekranAyrintisi, kaynakAyarla, kaynaklariOku,
  monitorleriOku, paylasimSesiKomutu, paylasimSesiOku, paylasimSesiYaz, pencereleriOku, seviyeYuzdesi, yeniOgrenilenler,
  type Monitor, type PaylasimHedefi, type PaylasimPenceresi, type PaylasimSecenekleri, type PaylasimSesi,
} from './ekranPaylasimi';

export const KUCUK_YUKSEKLIK = 180;
export const KUCUK_ARALIGI_MS = 3000;

// Thumbnails by process id as object addresses, redrawn at most once per animation frame.
function useKucukResimler(u: Uygulama, acik: boolean, pidler: number[]): Record<number, string> {
  const [resimler, setResimler] = useState<Record<number, string>>({});
  const anahtar = pidler.join();
  useEffect(() => {
    if (!acik) return;
    const adresler = new Map<number, string>();
    let kare = 0;
    const yay = () => {
      kare = 0;
      setResimler(Object.fromEntries(adresler));
    };
    const cik = u.motor.onThumbnail((pid, jpeg) => {
      const eski = adresler.get(pid);
      if (eski) URL.revokeObjectURL(eski);
      adresler.set(pid, URL.createObjectURL(new Blob([jpeg], { type: 'image/jpeg' })));
      if (!kare) kare = requestAnimationFrame(yay);
    });
    const liste = anahtar.split(',').map(Number);
    const iste = () => u.motor.requestThumbnails(liste, KUCUK_YUKSEKLIK);
    iste();
    const z = setInterval(iste, KUCUK_ARALIGI_MS);
    return () => {
      cik();
      clearInterval(z);
      cancelAnimationFrame(kare);
      for (const a of adresler.values()) URL.revokeObjectURL(a);
      setResimler({});
    };
  }, [u, acik, anahtar]);
  return resimler;
}

function Kart({ resim, baslik, ayrinti, rozet, onClick, ...p }: {
  resim?: string; baslik: string; ayrinti: string; rozet?: string; onClick(): void;
} & Record<`data-${string}`, string>) {
  return (
    <button type="button" onClick={onClick} {...p}
      className="group flex flex-col overflow-hidden rounded-xl border border-border/60 bg-card/70 text-left transition hover:border-primary/60 hover:bg-card">
      <div className="relative flex aspect-video w-full items-center justify-center bg-black/60">
        {resim ? <img src={resim} alt="" data-kucuk-resim className="h-full w-full object-contain" /> : <MonitorSimgesi className="text-muted-foreground" size={28} />}
        {rozet && <span className="absolute right-2 top-2 rounded-full bg-primary px-2 py-0.5 text-[10px] font-semibold text-primary-foreground">{rozet}</span>}
      </div>
      <div className="min-w-0 px-3 py-2">
        <div className="truncate text-sm font-semibold group-hover:text-primary">{baslik}</div>
        <div className="truncate text-xs text-muted-foreground">{ayrinti}</div>
      </div>
    </button>
  );
}

function Secenek<T extends string | number>({ deger, secenekler, sec, etiket }: { deger: T; secenekler: [T, string][]; sec(v: T): void; etiket: string }) {
  return (
    <div role="radiogroup" aria-label={etiket} className="flex rounded-full bg-foreground/10 p-0.5 text-xs">
      {secenekler.map(([v, ad]) => (
        <button key={String(v)} type="button" role="radio" aria-checked={deger === v} onClick={() => sec(v)}
          className={cn('h-7 rounded-full px-3 font-medium', deger === v ? 'bg-primary text-primary-foreground' : 'text-muted-foreground hover:text-foreground')}>
          {ad}
        </button>
      ))}
    </div>
  );
}

export interface EkranSeciciOzellikleri {
  acik: boolean;
  onKapat(): void;
  onSec(tur: 'screen' | 'window', hedef: PaylasimHedefi, secenek: PaylasimSecenekleri): void;
}

export function EkranSecici({ acik, onKapat, onSec }: EkranSeciciOzellikleri) {
  const u = useUygulama();
  const [pencereler, setPencereler] = useState<PaylasimPenceresi[]>([]);
  const [monitorler, setMonitorler] = useState<Monitor[] | null>(null);
  const [sekme, setSekme] = useState<'uygulama' | 'ekran'>('ekran');
  const [fps, setFps] = useState<30 | 60>(60);
  const [yukseklik, setYukseklik] = useState<1080 | 720>(1080);
  const [ses, setSes] = useState<PaylasimSesi>(() => paylasimSesiOku(u.depo));
  const [secilen, setSecilen] = useState<string | null>(null);

  const pencereleriAl = useCallback(async () => {
    try {
      setPencereler(pencereleriOku(await (u.kopru ? u.kopru.invoke('get_shareable_windows') : Promise.resolve([]))));
    } catch (e) {
      console.warn('>>> [paylasim] pencere listesi alinamadi:', e);
    }
  }, [u]);

  useEffect(() => {
    if (!acik) return;
    void pencereleriAl();
    let iptal = false;
    void (async () => {
      try {
        if (!u.motor.connected) await motoraBaglan(u);
        const y = await u.motor.listMonitors();
        if (!iptal) setMonitorler(monitorleriOku(y.monitors));
      } catch (e) {
        console.warn('>>> [paylasim] ekran listesi alinamadi, tek ekran varsayiliyor:', e);
        if (!iptal) setMonitorler(monitorleriOku(null));
      }
    })();
    return () => void (iptal = true);
  }, [acik, u, pencereleriAl]);

  const resimler = useKucukResimler(u, acik && monitorler !== null, [0, ...pencereler.map((p) => p.pid)]);
  const secenek = (): PaylasimSecenekleri => ({ maxHeight: yukseklik, fps });
  const kipSec = (kip: SesKipi) => {
    const yeni = { ...ses, kip };
    setSes(yeni);
    paylasimSesiYaz(yeni, u.depo);
  };
  const coklu = (monitorler?.length ?? 0) > 1;

  return (
    <Modal open={acik} onClose={onKapat} aria-label="Ekranını paylaş" className="w-[min(760px,94vw)]">
      <div data-ekran-secici className="flex max-h-[86vh] flex-col gap-4 overflow-auto rounded-2xl border border-border/60 bg-popover p-6 text-foreground shadow-2xl">
        <header className="flex items-start gap-3">
          <div className="min-w-0 flex-1">
            <h2 className="text-lg font-semibold">Ekranını paylaş</h2>
            <p className="text-sm text-muted-foreground">Yayına vermek istediğin ekranı ya da uygulamayı seç.</p>
          </div>
          <button type="button" aria-label="Kapat" onClick={onKapat} className="rounded-md p-1.5 text-muted-foreground hover:bg-foreground/10"><X size={18} /></button>
        </header>

        <section className="flex flex-col gap-3 rounded-xl bg-foreground/5 p-4">
          <h3 className="text-xs font-semibold uppercase tracking-wide text-muted-foreground">Yayın ayarları</h3>
          <div className="flex flex-wrap items-center gap-x-6 gap-y-3">
            <div className="flex flex-col gap-1">
              <span className="text-xs font-medium">Kare hızı</span>
              <Secenek<30 | 60> etiket="Kare hızı" deger={fps} sec={setFps} secenekler={[[30, '30 FPS'], [60, '60 FPS']]} />
              <span className="max-w-64 text-[11px] text-muted-foreground">Makinen yetişemezse kendiliğinden düşer; tüm masaüstünde pratik sınır daha alçaktır.</span>
            </div>
            <div className="flex flex-col gap-1">
              <span className="text-xs font-medium">Çözünürlük</span>
              <Secenek<720 | 1080> etiket="Çözünürlük" deger={yukseklik} sec={setYukseklik} secenekler={[[720, '720p'], [1080, '1080p']]} />
              <span className="max-w-64 text-[11px] text-muted-foreground">Bağlantın zayıfsa 720p daha akıcı kalır.</span>
            </div>
          </div>
          {hostKind === 'desktop' && (
            <div className="flex flex-col gap-1">
              <span className="text-xs font-medium">Paylaşım Sesi</span>
              <Secenek etiket="Paylaşım Sesi" deger={ses.kip} sec={kipSec} secenekler={(['akilli', 'sistem', 'kapali'] as const).map((k) => [k, KIP_ETIKETLERI[k]])} />
              <span className="text-[11px] text-muted-foreground">{KIP_METINLERI[ses.kip]} Pencere paylaşımında yalnızca o uygulamanın sesi gider.</span>
            </div>
          )}
        </section>

        <div className="flex items-center gap-2">
          <div role="tablist" className="flex rounded-full bg-foreground/10 p-0.5 text-sm">
            {([['uygulama', 'Uygulamalar'], ['ekran', 'Ekranlar']] as const).map(([k, ad]) => (
              <button key={k} type="button" role="tab" aria-selected={sekme === k} data-secici-sekmesi={k} onClick={() => setSekme(k)}
                className={cn('h-8 rounded-full px-4 font-medium', sekme === k ? 'bg-foreground/15 text-foreground' : 'text-muted-foreground hover:text-foreground')}>
                {ad}
              </button>
            ))}
          </div>
          {sekme === 'uygulama' && (
            <button type="button" onClick={() => void pencereleriAl()} className="ml-auto inline-flex h-8 items-center gap-1.5 rounded-full bg-foreground/10 px-3 text-xs font-medium hover:bg-foreground/15">
              <RefreshCw size={13} /> Yenile
            </button>
          )}
        </div>

        {secilen && <p className="text-sm text-primary">Uygulama paylaştırılıyor: {secilen}</p>}

        {sekme === 'uygulama' ? (
          pencereler.length === 0 ? (
            <div className="flex flex-col items-center gap-2 rounded-xl border border-dashed border-border/60 px-6 py-10 text-center">
              <AppWindow className="text-muted-foreground" size={28} />
              <p className="font-medium">Paylaşılabilir pencere yok</p>
              <p className="max-w-md text-sm text-muted-foreground">Yayına vermek istediğin DAW'ı (FL Studio, Ableton) ya da başka bir programı aç, sonra Yenile'ye bas.</p>
            </div>
          ) : (
            <div className="grid grid-cols-2 gap-3 sm:grid-cols-3">
              {pencereler.map((p) => (
                <Kart key={`${p.pid}:${p.hwnd}`} data-pencere-karti={String(p.pid)} resim={resimler[p.pid]} baslik={p.title || 'İsimsiz pencere'}
                  ayrinti={`PID ${p.pid} · ${p.process_name.slice(0, 12)}`}
                  onClick={() => {
                    setSecilen(p.process_name);
                    onSec('window', { pid: p.pid, hwnd: String(p.hwnd), title: p.title }, secenek());
                  }} />
              ))}
            </div>
          )
        ) : monitorler === null ? (
          <p className="py-10 text-center text-sm text-muted-foreground">Ekranlar yükleniyor…</p>
        ) : (
          <div className="grid grid-cols-2 gap-3">
            {monitorler.map((m) => (
              <Kart key={m.index} data-ekran-karti={String(m.index)} resim={resimler[0]} baslik={ekranAdi(m)} ayrinti={ekranAyrintisi(m)}
                rozet={coklu && m.is_primary ? 'birincil' : undefined}
                onClick={() => onSec('screen', {}, { ...secenek(), monitor: m.index })} />
            ))}
          </div>
        )}
      </div>
    </Modal>
  );
}

// The engine's share-audio status while sharing; learned exclusions and warnings announced once per share.
export function usePaylasimSesiDurumu(paylasiyor: boolean, acik: boolean): Record<string, unknown> | null {
  const u = useUygulama();
  const [durum, setDurum] = useState<Record<string, unknown> | null>(null);
  const duyurulan = useRef({ yanki: false, klasik: false });
  useEffect(() => {
    if (!paylasiyor) duyurulan.current = { yanki: false, klasik: false };
  }, [paylasiyor]);
  useEffect(() => {
    if (!paylasiyor || hostKind !== 'desktop') return;
    let bitti = false;
    const sor = async () => {
      const d = await u.motor.istek('paylasim_ses_durumu', {}).catch(() => null);
      if (bitti || !d) return;
      setDurum(d as Record<string, unknown>);
      const p = paylasimSesiOku(u.depo);
      const yeni = yeniOgrenilenler(p, d.otomatik_haric);
      if (yeni.length) {
        paylasimSesiYaz({ ...p, ogrenilen: [...p.ogrenilen, ...yeni] }, u.depo);
        toast(`${adlarMetni(yeni)} paylaşımdan çıkarıldı`, {
          description: 'Odadakilerin sesini geri çalıyordu; karşı taraf kendi sesini yankılı duyacaktı.',
          action: {
            label: 'Geri Al',
            onClick: () => {
              let q = paylasimSesiOku(u.depo);
              for (const ad of yeni) q = kaynakAyarla(q, ad, true);
              void paylasimSesiGonder(u, q);
            },
          },
        });
      }
      if (d.yanki_uyari === true && !duyurulan.current.yanki) {
        duyurulan.current.yanki = true;
        toast.warning('Paylaşım sesinde yankı var', {
          description: 'Karşı taraf kendi sesini geri duyuyor. Akıllı kip yankı yapan uygulamayı kendiliğinden ayıklar.',
          action: { label: 'Akıllı Kipe Geç', onClick: () => void paylasimSesiGonder(u, { ...paylasimSesiOku(u.depo), kip: 'akilli' }) },
        });
      }
      if ((d.etkin as unknown) === 'klasik' && !duyurulan.current.klasik) {
        duyurulan.current.klasik = true;
        toast.warning('Paylaşım sesi ayıklanamıyor', {
          description: 'Bu Windows sürümü uygulama bazlı ses yakalamayı desteklemiyor (Windows 10 2004 ve sonrası gerekir). Yankı olursa paylaşım sesini kapat.',
          action: { label: 'Sesi Kapat', onClick: () => void paylasimSesiGonder(u, { ...paylasimSesiOku(u.depo), kip: 'kapali' }) },
        });
      }
    };
    void sor();
    const z = setInterval(() => void sor(), acik ? 1000 : 3000);
    return () => {
      bitti = true;
      clearInterval(z);
    };
  }, [u, paylasiyor, acik]);
  return durum;
}

export async function paylasimSesiGonder(u: Uygulama, p: PaylasimSesi): Promise<void> {
  paylasimSesiYaz(p, u.depo);
  try {
    await u.motor.istek('paylasim_ses_ayarla', paylasimSesiKomutu(p));
  } catch (e) {
    console.warn('>>> [paylasim sesi] ayar motora iletilemedi:', e);
  }
}

export function PaylasimSesiPenceresi({ kapat }: { kapat(): void }) {
  const u = useUygulama();
  const durum = usePaylasimSesiDurumu(true, true);
  const [p, setP] = useState(() => paylasimSesiOku(u.depo));
  const kok = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const k = (e: KeyboardEvent) => e.key === 'Escape' && kapat();
    window.addEventListener('keydown', k);
    return () => window.removeEventListener('keydown', k);
  }, [kapat]);
  const degistir = (q: PaylasimSesi) => {
    setP(q);
    void paylasimSesiGonder(u, q);
  };
  const kaynaklar = kaynaklariOku(durum?.kaynaklar).filter((k) => k.neden !== 'quvana');
  return (
    <div ref={kok} data-paylasim-sesi role="dialog" aria-label="Paylaşım Sesi"
      className="fixed bottom-24 left-1/2 z-50 w-[340px] -translate-x-1/2 rounded-xl border border-border/60 bg-popover p-4 text-sm shadow-2xl">
      <div className="mb-1 flex items-center">
        <h3 className="flex-1 font-semibold">Paylaşım Sesi</h3>
        <button type="button" aria-label="Kapat" onClick={kapat} className="rounded p-1 text-muted-foreground hover:bg-foreground/10"><X size={14} /></button>
      </div>
      <p className="mb-3 text-xs text-muted-foreground">Ekran paylaşımına hangi sesin gideceği</p>
      <Secenek etiket="Paylaşım Sesi" deger={p.kip} sec={(kip) => degistir({ ...p, kip })} secenekler={(['akilli', 'sistem', 'kapali'] as const).map((k) => [k, KIP_ETIKETLERI[k]])} />
      <p className="mt-2 text-xs text-muted-foreground">{KIP_METINLERI[p.kip]}</p>
      {(durum?.etkin as unknown) === 'klasik' && <p className="mt-2 text-xs text-amber-300">Bu Windows sürümünde uygulamalar ayrı ayrı yakalanamıyor; tüm ses gidiyor. Yankı olursa Kapalı'yı seç.</p>}
      {p.kip === 'akilli' ? (
        <div className="mt-3">
          <h4 className="mb-1.5 text-xs font-semibold uppercase tracking-wide text-muted-foreground">Ses Çalan Uygulamalar</h4>
          {kaynaklar.length === 0 ? <p className="text-xs text-muted-foreground">Şu an ses çalan bir uygulama yok.</p> : (
            <ul className="flex flex-col gap-2">
              {kaynaklar.map((k) => (
                <li key={`${k.pid}:${k.ad}`} className="flex items-center gap-2">
                  <div className="min-w-0 flex-1">
                    <div className="truncate text-xs font-medium">{k.ad}</div>
                    <div className="text-[10px] text-muted-foreground">{NEDEN_ETIKETLERI[k.neden] ?? k.neden}</div>
                    {k.dahil && <div className="mt-0.5 h-1 rounded bg-foreground/10"><div className="h-1 rounded bg-emerald-400" style={{ width: `${seviyeYuzdesi(k.seviye)}%` }} /></div>}
                  </div>
                  <input type="checkbox" role="switch" aria-label={k.ad} checked={k.dahil} onChange={(e) => degistir(kaynakAyarla(p, k.ad, e.target.checked))} />
                </li>
              ))}
            </ul>
          )}
        </div>
      ) : (
        <p className="mt-3 text-xs text-muted-foreground">Pencere paylaşımında yalnızca o uygulamanın sesi gider; bu ayar bir sonraki ekran paylaşımında geçerli olur.</p>
      )}
    </div>
  );
}
