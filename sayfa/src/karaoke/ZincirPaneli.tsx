// "Birinin Üstüne": the karaoke panel's section that picks the player the user sings over.
import { useEffect, useSyncExternalStore } from 'react';
import { zincirAdaylari, type ZincirKatilimcisi } from '../oda/konserPlani';
import { cn } from '../ortak/kit/cn';
import type { ZincirYoneticisi } from './zincir';

export type ZincirAdayi = ZincirKatilimcisi & { ad: string };

export const BAGLI_DEGIL = (ad: string) =>
  `${ad} sana Quvana motoruyla bağlı değil, sesi karışıma giremiyor. İkinizin de Ayarlar > Ses'te Düşük Gecikme, Ses Kartı ya da Quvana Connect yolunda olması gerekiyor.`;

export function ZincirPaneli({ yonetici, kisiler, kendiId, motorKipi, onKapat }: {
  yonetici: ZincirYoneticisi;
  kisiler: readonly ZincirAdayi[];
  kendiId: string | null;
  motorKipi: boolean;
  onKapat?(): void;
}) {
  const d = useSyncExternalStore((f) => yonetici.abone(f), () => yonetici.durum);
  useEffect(() => {
    yonetici.guncelle({ motorKipi, panelAcik: true, kisiler });
    return () => yonetici.guncelle({ motorKipi, panelAcik: false, kisiler });
  }, [yonetici, motorKipi, kisiler]);

  const adaylar = zincirAdaylari(kisiler, kendiId) as ZincirAdayi[];
  const hesap = (k: ZincirAdayi) => k.accountId ?? k.id;
  const kaynakAdi = d.kaynak ? kisiler.find((k) => k.id === d.kaynak)?.ad : undefined;
  const yok = d.secili !== null && !adaylar.some((k) => hesap(k) === d.secili);
  let durum: string | null = null;
  if (d.kaynak) {
    if (d.motor?.acik && !d.motor.kaynakBagli) durum = BAGLI_DEGIL(kaynakAdi ?? 'Seçtiğin kişi');
    else if (d.motor?.karisiyor) durum = `${kaynakAdi ?? 'O'} sesinle birlikte seyirciye gidiyor.`;
    else durum = 'Bağlanıyor…';
  }

  return (
    <section data-zincir-paneli className="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/80 p-4 text-sm">
      <header className="flex items-start justify-between gap-3">
        <div>
          <h3 className="font-semibold">Birinin Üstüne</h3>
          <p className="text-xs text-muted-foreground">Duyduğun kişiyi sesinle birleştirip seyirciye tek parça yollar; ikiniz seyirciye hep aynı anda gelirsiniz.</p>
        </div>
        <button type="button" onClick={() => { yonetici.sec(null); onKapat?.(); }} className="rounded-md bg-foreground/10 px-2 py-1 text-xs hover:bg-foreground/15">Kapat</button>
      </header>
      {adaylar.length ? (
        <div role="radiogroup" aria-label="Kimin üstüne" className="flex flex-col gap-1">
          <span className="text-xs font-medium text-muted-foreground">Kimin üstüne</span>
          {adaylar.map((k) => {
            const secili = hesap(k) === d.secili;
            return (
              <button key={k.id} type="button" role="radio" aria-checked={secili} onClick={() => yonetici.sec(secili ? null : hesap(k))}
                className={cn('rounded-lg px-3 py-1.5 text-left', secili ? 'bg-primary text-primary-foreground' : 'bg-foreground/5 hover:bg-foreground/10')}>
                {k.ad}
              </button>
            );
          })}
        </div>
      ) : (
        <p className="text-xs text-muted-foreground">Odada üstüne söyleyebileceğin kimse yok.</p>
      )}
      {yok && <p data-zincir-yok className="text-xs text-amber-300">Seçtiğin kişi odada değil; dönünce zincir kendiliğinden kurulur.</p>}
      {durum && <p data-zincir-durumu className="text-xs">{durum}</p>}
      <label className="flex flex-col gap-1 text-xs">
        <span className="flex justify-between"><span>Onun sesi</span><span className="tabular-nums">{Math.round(d.ayar.seviye * 100)}%</span></span>
        <input type="range" min={0} max={1.5} step={0.05} value={Math.min(1.5, d.ayar.seviye)} onChange={(e) => yonetici.seviyeAyarla(Number(e.target.value))} />
      </label>
      <label className="flex flex-col gap-1 text-xs">
        <span className="flex justify-between"><span>Senkron</span><span className="tabular-nums">{d.ayar.senkron} ms</span></span>
        <input type="range" min={-100} max={100} step={5} value={d.ayar.senkron} onChange={(e) => yonetici.senkronAyarla(Number(e.target.value))} />
      </label>
      <p className="text-xs text-muted-foreground">Sahnedekiler yalnız senin sesini duyar, o kendi sesini geri duymaz. Seyirci onu ayrıca değil, senin yayınının içinde duyar.</p>
      {d.hata && <p role="alert" className="text-xs text-red-400">{d.hata}</p>}
    </section>
  );
}

const DENEME_KISILERI: ZincirAdayi[] = [
  { id: 'p-bora', accountId: 'bora', ad: 'Bora Demir', dinleyici: false, isMuted: false, zincir: null },
  { id: 'p-cem', accountId: 'cem', ad: 'Cem Kaya', dinleyici: false, isMuted: false, zincir: null },
  { id: 'p-ece', accountId: 'ece', ad: 'Ece Nur', dinleyici: true, isMuted: false, zincir: null },
];

// The section on its own against this page's engine client (development route `zincir`).
export function ZincirDenemesi({ yonetici }: { yonetici: ZincirYoneticisi }) {
  return (
    <div className="flex min-h-screen items-center justify-center bg-background p-6 text-foreground">
      <div className="w-96"><ZincirPaneli yonetici={yonetici} kisiler={DENEME_KISILERI} kendiId="ben" motorKipi /></div>
    </div>
  );
}
