// The people view of a jam room during a concert: the stage row with the performers (and the
// hall video above them), the audience grid, and the organiser's guest and stage controls. It
// holds no state: the room fills it and performs every action.
import { useState, type MouseEvent, type ReactNode } from 'react';
import { ArrowDown, ArrowUp, Globe, Link2, Lock, SlidersHorizontal } from 'lucide-react';
import { cn } from '../ortak/kit/cn';

export interface Sahnedeki {
  id: string;
  uid?: string | null;
  ad: string;
  avatar?: string;
  konusuyor?: boolean;
  ben?: boolean;
}
export interface Seyirci {
  id: string;
  uid?: string | null;
  ad: string;
  avatar?: string;
  ben?: boolean;
  rozet?: string;
}

export interface KonserSalonuProps {
  sahnedekiler: readonly Sahnedeki[];
  seyirciler: readonly Seyirci[];
  etkinlikSuruyor: boolean;
  onSahneOdasi?(): void;
  mobil: boolean;
  onKisiMenusu?(e: MouseEvent, id: string, ad: string, uid: string | null): void;
  misafirSayisi?: number;
  onMisafirDavet?(): void;
  misafirKapali?: boolean;
  onMisafirModu?(kapat: boolean): void;
  onSahneyeAl?(uid: string, sahneye: boolean): void;
  onKontroller?(): void;
  ekran?: ReactNode;
}

function Resim({ ad, avatar, className }: { ad: string; avatar?: string; className?: string }) {
  const [yuklendi, setYuklendi] = useState(false);
  return (
    <span className={cn('relative flex items-center justify-center overflow-hidden rounded-full bg-foreground/15 font-semibold', className)}>
      {!yuklendi && (ad.slice(0, 1).toLocaleUpperCase('tr') || '?')}
      {avatar && <img src={avatar} alt="" onLoad={() => setYuklendi(true)} className={cn('absolute inset-0 h-full w-full object-cover', !yuklendi && 'opacity-0')} />}
    </span>
  );
}

const kucukDugme = 'inline-flex h-7 items-center gap-1 rounded-md px-2 text-xs font-medium';

export function KonserSalonu(p: KonserSalonuProps) {
  const { sahnedekiler, seyirciler, onSahneyeAl, onKisiMenusu } = p;
  const misafirSayisi = p.misafirSayisi ?? 0;
  const misafirKapali = p.misafirKapali ?? false;
  const menu = (k: { id: string; uid?: string | null; ad: string; ben?: boolean }) =>
    onKisiMenusu && !k.ben
      ? (e: MouseEvent) => {
          e.preventDefault();
          onKisiMenusu(e, k.id, k.ad, k.uid ?? null);
        }
      : undefined;
  const durum = !p.etkinlikSuruyor ? 'Konser başlamadı' : sahnedekiler.length ? 'Canlı' : 'Sahne hazırlanıyor';
  const alinabilir = !!onSahneyeAl && seyirciler.some((s) => !!s.uid);

  return (
    <div data-konser-salonu className="flex w-full flex-col gap-5">
      <section aria-label="Sahne" className="flex flex-col gap-3">
        <div className="flex items-center gap-2">
          <h2 className="text-sm font-bold uppercase tracking-widest">Sahne</h2>
          <span data-sahne-durumu={durum} title={durum === 'Canlı' ? 'Konser sürüyor' : undefined}
            className="inline-flex items-center gap-1.5 rounded-full bg-foreground/5 px-2 py-0.5 text-xs text-muted-foreground">
            {durum === 'Canlı' && <span className="h-2 w-2 animate-pulse rounded-full bg-red-500" />}
            {durum}
          </span>
          {p.onKontroller && (
            <button type="button" onClick={p.onKontroller} title="Kendi kulak miksin, efektlerin ve ses ayarların"
              className={cn(kucukDugme, 'ml-auto bg-foreground/10 hover:bg-foreground/15')}>
              <SlidersHorizontal size={13} /> Kontroller
            </button>
          )}
        </div>
        {p.ekran && <div className="mx-auto w-full max-w-2xl">{p.ekran}</div>}
        {sahnedekiler.length ? (
          <div className="flex flex-wrap justify-center gap-6">
            {sahnedekiler.map((k) => (
              <div key={k.id} data-sahnedeki={k.uid ?? k.id} onContextMenu={menu(k)} className="group relative flex w-24 flex-col items-center gap-1.5">
                <Resim ad={k.ad} avatar={k.avatar}
                  className={cn('h-16 w-16 text-xl ring-2 transition-shadow', k.konusuyor ? 'ring-emerald-400 shadow-[0_0_16px_rgba(52,211,153,0.6)]' : 'ring-foreground/20')} />
                <span className="max-w-full truncate text-xs font-medium">{k.ad}{k.ben ? ' (sen)' : ''}</span>
                {onSahneyeAl && k.uid && (
                  <button type="button" aria-label={`${k.ad} sahneden insin`} title={`${k.ad} sahneden insin`} onClick={() => onSahneyeAl(k.uid!, false)}
                    className="absolute right-1 top-0 flex h-6 w-6 items-center justify-center rounded-full bg-background/90 text-muted-foreground shadow hover:text-foreground">
                    <ArrowDown size={13} />
                  </button>
                )}
              </div>
            ))}
          </div>
        ) : (
          <p data-bos-sahne className="text-center text-sm text-muted-foreground">Sahne şimdilik boş. Etkinlik başlayınca müzisyenler burada çalar.</p>
        )}
        <div className="h-px w-full bg-primary/70" />
      </section>

      <section aria-label="Seyirci" className="flex flex-col gap-3">
        <div className="flex flex-wrap items-center gap-2 text-xs">
          <h2 className="text-sm font-bold uppercase tracking-widest">Seyirci</h2>
          <span data-seyirci-sayisi className="tabular-nums text-muted-foreground">{seyirciler.length}</span>
          {misafirKapali ? (
            <span data-misafir-kapali title="Web'den yeni misafir giremiyor" className="inline-flex items-center gap-1 rounded-full bg-red-500/15 px-2 py-0.5 text-red-300">
              <Lock size={11} /> Misafirlere Kapalı
            </span>
          ) : misafirSayisi > 0 ? (
            <span data-web-dinleyen title="Web'den bağlantıyla dinleyenler; salonda görünmüyorlar" className="inline-flex items-center gap-1 rounded-full bg-foreground/5 px-2 py-0.5">
              <Globe size={11} /> {misafirSayisi} Web'den Dinliyor
            </span>
          ) : null}
          <div className="ml-auto flex items-center gap-2">
            {!p.mobil && <span className="hidden text-muted-foreground md:inline">Burada yalnızca sahneyi dinliyorsun</span>}
            {p.onMisafirModu && (
              <button type="button" onClick={() => p.onMisafirModu!(!misafirKapali)}
                title={misafirKapali ? 'Web’den misafirler yeniden girebilsin' : 'Web’den yeni misafir girmesin; içeridekiler de çıkarılır'}
                className={cn(kucukDugme, 'bg-foreground/10 hover:bg-foreground/15')}>
                {misafirKapali ? 'Misafirlere Aç' : 'Misafirleri Kapat'}
              </button>
            )}
            {p.onMisafirDavet && !misafirKapali && (
              <button type="button" onClick={p.onMisafirDavet} title="Hesabı olmayanlar bu bağlantıyla konseri web'den dinleyebilir (48 saat geçerli)"
                className={cn(kucukDugme, 'bg-primary text-primary-foreground hover:bg-primary/90')}>
                <Link2 size={13} /> Misafir Davet Et
              </button>
            )}
          </div>
        </div>
        {alinabilir && <p data-sahneye-alma-ipucu className="text-xs text-muted-foreground">Birinin üstüne gelip oka basarak sahneye alabilirsin.</p>}
        <div className="grid gap-3" style={{ gridTemplateColumns: 'repeat(auto-fill, minmax(64px, 1fr))' }}>
          {seyirciler.map((k) => (
            <div key={k.id} data-seyirci={k.uid ?? k.id} onContextMenu={menu(k)} className="group relative flex min-w-16 flex-col items-center gap-1">
              <Resim ad={k.ad} avatar={k.avatar} className={cn('h-10 w-10 text-sm', k.ben && 'ring-2 ring-primary')} />
              <span className="max-w-full truncate text-[11px]">{k.ben ? 'Sen' : k.ad}</span>
              {k.rozet && <span className="rounded bg-foreground/10 px-1 text-[9px]">{k.rozet}</span>}
              {onSahneyeAl && k.uid && (
                <button type="button" aria-label={`${k.ad} sahneye çıksın`} title={`${k.ad} sahneye çıksın`} onClick={() => onSahneyeAl(k.uid!, true)}
                  className="absolute -top-1 right-0 flex h-5 w-5 items-center justify-center rounded-full bg-primary text-primary-foreground opacity-70 shadow group-hover:opacity-100">
                  <ArrowUp size={12} />
                </button>
              )}
            </div>
          ))}
        </div>
      </section>

      <footer className="flex flex-wrap items-center justify-center gap-3 border-t border-border/60 pt-3 text-xs text-muted-foreground">
        <span>
          {p.mobil
            ? 'Seyircilerle sohbet bilgisayardaki Sahne Odası’nda: mekânda yanındakilerle kısık sesle konuşabiliyorsun.'
            : 'Seyircilerle konuşmak için Sahne Odası’na geç: mekânda yanındakileri kısık sesle duyarsın, konser sesi bastırılmaz.'}
        </span>
        {p.onSahneOdasi && (
          <button type="button" onClick={p.onSahneOdasi} className={cn(kucukDugme, 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
            Sahne Odası’na Geç
          </button>
        )}
      </footer>
    </div>
  );
}

// The development screen: a running concert with two on stage and an organiser's controls.
export function KonserSalonuDenemesi() {
  const [kapali, setKapali] = useState(false);
  const [sahne, setSahne] = useState(['u-can']);
  const kisiler = [
    { id: 'p1', uid: 'u-can', ad: 'Can Öztürk' }, { id: 'p2', uid: 'u-bora', ad: 'Bora Demir', rozet: 'Ses' },
    { id: 'p3', uid: 'u-ben', ad: 'Ayşe Yılmaz', ben: true, rozet: 'Düzen' }, { id: 'p4', ad: 'Eski Sürüm' },
  ];
  return (
    <div className="mx-auto max-w-3xl p-6">
      <KonserSalonu mobil={false} etkinlikSuruyor misafirSayisi={3} misafirKapali={kapali} onMisafirModu={setKapali} onMisafirDavet={() => undefined}
        sahnedekiler={kisiler.filter((k) => k.uid && sahne.includes(k.uid)).map((k) => ({ ...k, konusuyor: k.uid === 'u-can' }))}
        seyirciler={kisiler.filter((k) => !k.uid || !sahne.includes(k.uid))}
        onSahneyeAl={(uid, evet) => setSahne((l) => (evet ? [...l, uid] : l.filter((x) => x !== uid)))} onKontroller={() => undefined} onSahneOdasi={() => undefined} />
    </div>
  );
}
