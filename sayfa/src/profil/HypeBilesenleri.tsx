// Hype on screen: the level chip, a person's hype card with the give buttons, the own summary,
// the profile effect chooser and the ring around a round photo.
import { useState, type ReactNode } from 'react';
import { Flame } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { cn } from '../ortak/kit/cn';
import {
  GUNLUK_PUAN_TAVANI,
  HYPE_MIKTARLARI,
  HYPE_PUANI,
  HYPE_SEVIYELERI,
  PROFIL_EFEKTLERI,
  bugunkuPuan,
  efektAcikMi,
  efektBasligi,
  efektBul,
  efektSinifi,
  hataMetni,
  hypeVer,
  miktarBasligi,
  seviyeBul,
  sonrakiSeviye,
} from './hype';
import { useCuzdan, useHypeToplami } from './useHype';

/** The photo inside the ring of its effect, drawn only when the level opens it. */
export function EfektHalkasi({ efekt, seviye = 0, children, className }: { efekt: unknown; seviye?: number; children: ReactNode; className?: string }) {
  const s = efektSinifi(efekt, seviye);
  return (
    <span data-profil-efekti={s ? efektBul(efekt).id : 'yok'} className={cn('pe-sarmal', s, className)}>
      {children}
    </span>
  );
}

export function HypeRozeti({ toplam, kucuk = false }: { toplam: number; kucuk?: boolean }) {
  const l = seviyeBul(toplam);
  if (l.seviye === 0) return null;
  return (
    <span data-hype-seviyesi={l.seviye} title={`Hype seviyesi: ${l.ad} (${toplam} Hype)`}
      style={{ color: l.renk, borderColor: `${l.renk}66`, background: `${l.renk}1a` }}
      className={cn('inline-flex items-center gap-1 rounded-full border font-semibold', kucuk ? 'px-1.5 py-0 text-[10px]' : 'px-2 py-0.5 text-xs')}>
      <Flame size={kucuk ? 10 : 12} />
      {l.ad}
    </span>
  );
}

export function HypeKarti({ userId }: { userId: string }) {
  const { arka } = useUygulama();
  const ben = arka.auth.currentUser?.uid ?? null;
  const toplam = useHypeToplami(userId);
  const verebilir = !!ben && ben !== userId;
  const cuzdan = useCuzdan(verebilir ? ben : null);
  const [gonderilen, setGonderilen] = useState<number | null>(null);
  const [sonuc, setSonuc] = useState<{ tamam: boolean; metin: string } | null>(null);
  const l = seviyeBul(toplam);
  const sonraki = sonrakiSeviye(toplam);

  const ver = async (miktar: number) => {
    setSonuc(null);
    setGonderilen(miktar);
    const r = await hypeVer(userId, miktar);
    setGonderilen(null);
    setSonuc(r.hata ? { tamam: false, metin: hataMetni(r.hata, r.kalan) } : { tamam: true, metin: `${miktar} Hype gönderildi!` });
  };

  return (
    <div data-hype-karti="" className="rounded-xl border border-border bg-card/60 p-3">
      <div className="flex items-center gap-3">
        <div className="flex h-10 w-10 items-center justify-center rounded-lg bg-orange-500/15 text-orange-400">
          <Flame size={20} />
        </div>
        <div className="min-w-0 flex-1">
          <div className="flex items-center gap-2">
            <span data-hype-toplami="" className="text-lg font-bold">{toplam}</span>
            <span className="text-sm text-muted-foreground">Hype</span>
            {l.seviye > 0 && <HypeRozeti toplam={toplam} />}
          </div>
          <p className="text-xs text-muted-foreground">{sonraki ? `${sonraki.seviye.ad} seviyesine ${sonraki.kalan} Hype kaldı` : 'En üst seviye'}</p>
        </div>
      </div>
      {verebilir && (
        <div className="mt-3 border-t border-border/60 pt-3">
          <div className="mb-2 flex items-center gap-2 text-xs">
            <span className="font-semibold">Hype Ver</span>
            {cuzdan && <span className="text-muted-foreground">Puanın: {cuzdan.puan} · 1 Hype = 10 puan</span>}
          </div>
          <div className="flex gap-1.5">
            {HYPE_MIKTARLARI.map((m) => (
              <button key={m} type="button" title={miktarBasligi(m, cuzdan?.puan ?? null)}
                disabled={gonderilen !== null || (!!cuzdan && cuzdan.puan < m * HYPE_PUANI)}
                onClick={() => void ver(m)}
                className="min-w-12 rounded-md border border-orange-500/40 bg-orange-500/10 px-2.5 py-1 text-xs font-semibold text-orange-300 hover:bg-orange-500/20 disabled:opacity-40">
                {gonderilen === m ? '…' : `+${m}`}
              </button>
            ))}
          </div>
          {sonuc && <p role="status" className={cn('mt-2 text-xs', sonuc.tamam ? 'text-green-400' : 'text-red-400')}>{sonuc.metin}</p>}
        </div>
      )}
    </div>
  );
}

/** The "Hype" block of the edit dialog: own level, points, received and given hype, today's bar. */
export function HypeOzeti({ uid }: { uid: string }) {
  const toplam = useHypeToplami(uid);
  const c = useCuzdan(uid);
  const bugun = c ? bugunkuPuan(c, Date.now()) : 0;
  const rakam = (etiket: string, deger: number, ad: string) => (
    <div className="flex-1 rounded-md bg-muted/40 px-3 py-2">
      <div data-hype-rakam={ad} className="text-base font-bold">{deger}</div>
      <div className="text-[11px] text-muted-foreground">{etiket}</div>
    </div>
  );
  return (
    <div data-hype-ozeti="" className="space-y-2">
      <HypeRozeti toplam={toplam} kucuk />
      <div className="flex gap-2">
        {rakam('Puanın', c?.puan ?? 0, 'puan')}
        {rakam('Aldığın Hype', toplam, 'toplam')}
        {rakam('Verdiğin Hype', c?.verilen ?? 0, 'verilen')}
      </div>
      <div className="h-1.5 overflow-hidden rounded-full bg-muted">
        <div className="h-full bg-orange-400" style={{ width: `${Math.min(100, (bugun / GUNLUK_PUAN_TAVANI) * 100)}%` }} />
      </div>
      <p className="text-xs text-muted-foreground">
        Ses kanallarında başkalarıyla geçirdiğin her dakika 1 puan (günde en çok 240). 10 puanla birinin profil kartından ona 1 Hype
        verebilirsin. Puanını yalnızca sen görürsün; aldığın Hype herkese görünür ve yeni profil efektlerini açar.
      </p>
    </div>
  );
}

export function EfektSecici({ secili, seviye, onSec }: { secili: string; seviye: number; onSec(id: string): void }) {
  const s = efektBul(secili);
  return (
    <div data-efekt-secici="">
      <div className="flex flex-wrap gap-1.5">
        {PROFIL_EFEKTLERI.map((e) => {
          const acik = efektAcikMi(e, seviye);
          return (
            <button key={e.id} type="button" disabled={!acik} title={efektBasligi(e, seviye)} aria-pressed={e.id === s.id}
              onClick={() => onSec(e.id)}
              className={cn(
                'rounded-full border px-3 py-1 text-xs disabled:cursor-not-allowed disabled:border-dashed disabled:opacity-50',
                e.id === s.id ? 'border-primary bg-primary/15 text-primary' : acik && e.seviye > 0 ? 'border-orange-400/70 text-foreground' : 'border-border text-muted-foreground hover:text-foreground',
              )}>
              {e.ad}
              {!acik && ` · ${HYPE_SEVIYELERI[e.seviye].ad}`}
            </button>
          );
        })}
      </div>
      <p className="mt-2 text-xs text-muted-foreground">{s.aciklama} Hafif kipte animasyonlar durur.</p>
    </div>
  );
}
