// "Genel Duyuru": the announcement on air with its removal, and the composer with a preview.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { Bell, Info, PartyPopper, TriangleAlert } from 'lucide-react';
import { duyuruOku, duyuruYasi, type Duyuru, type DuyuruTuru } from '../../ana/duyuru';
import { tonCal } from '../../ana/sesIpuclari';
import { cn, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../../ortak/kit';
import { useUygulama } from '../../uygulama';
import { DUYURU_SURELERI } from './yonetimModeli';

const METIN_SINIRI = 280;
const BASLIK_SINIRI = 60;

const TURLER: Record<DuyuruTuru, { ad: string; simge: typeof Info; renk: string; bant: string }> = {
  bilgi: { ad: 'Duyuru', simge: Info, renk: 'text-primary', bant: 'from-primary/25 to-accent/10' },
  uyari: { ad: 'Önemli', simge: TriangleAlert, renk: 'text-[#fbbf24]', bant: 'from-[#fbbf24]/25 to-[#f59e0b]/10' },
  kutlama: { ad: 'Kutlama', simge: PartyPopper, renk: 'text-accent', bant: 'from-accent/25 to-primary/10' },
};

export function DuyuruKarti({ d }: { d: Duyuru }) {
  const t = TURLER[d.tur];
  const Simge = t.simge;
  return (
    <div className={cn('rounded-xl border border-white/10 bg-gradient-to-r p-3', t.bant)} data-karakter-duyuru>
      <div className="flex items-start gap-2.5">
        <Simge size={18} className={cn('mt-0.5 shrink-0', t.renk)} />
        <div className="min-w-0 flex-1">
          <div className="flex flex-wrap items-baseline gap-x-2 text-xs">
            <span className={cn('font-semibold uppercase tracking-wide', t.renk)}>{t.ad}</span>
            {d.gonderenAdi && <span className="text-muted-foreground">{d.gonderenAdi}</span>}
          </div>
          {d.baslik && <div className="mt-0.5 font-semibold">{d.baslik}</div>}
          <p className="mt-0.5 whitespace-pre-line break-words text-sm">{d.metin}</p>
        </div>
      </div>
    </div>
  );
}

export function DuyuruBolumu({ uid, ad }: { uid: string; ad: string }) {
  const { arka } = useUygulama();
  const [yayinda, setYayinda] = useState<Duyuru | null>(null);
  const [okumaHatasi, setOkumaHatasi] = useState(false);
  const [tur, setTur] = useState<DuyuruTuru>('bilgi');
  const [baslik, setBaslik] = useState('');
  const [metin, setMetin] = useState('');
  const [sure, setSure] = useState<number | null>(6 * 3_600_000);
  const [gonderiliyor, setGonderiliyor] = useState(false);
  useEffect(
    () =>
      arka.db.ref('duyurular').limitToLast(1).on(
        'value',
        (a) => {
          setOkumaHatasi(false);
          const v = (a.val() ?? {}) as Record<string, Record<string, unknown>>;
          const [id, kayit] = Object.entries(v).at(-1) ?? [];
          setYayinda(id && kayit ? duyuruOku(id, kayit) : null);
        },
        (e) => {
          console.error('>>> [duyuru] yonetici listesi okunamadi:', e);
          setOkumaHatasi(true);
        },
      ),
    [arka],
  );
  const simdi = Date.now();
  const onizleme = duyuruOku('onizleme', { metin, baslik, tur, gonderenAdi: ad, at: simdi, bitis: sure ? simdi + sure : 0 });
  const gecerli = onizleme != null;
  const kaldir = async () => {
    if (!yayinda) return;
    try {
      await arka.db.ref(`duyurular/${yayinda.id}`).remove();
      toast.success('Duyuru kaldırıldı.');
    } catch (e) {
      console.error('>>> [duyuru] kaldirilamadi:', e);
      toast.error(`Kaldırılamadı: ${e instanceof Error ? e.message : String(e)}`);
    }
  };
  const gonder = async () => {
    if (!onizleme) return;
    setGonderiliyor(true);
    try {
      const at = Date.now();
      const r = arka.db.ref('duyurular').push();
      await r.set({
        metin: onizleme.metin,
        at,
        gonderenId: uid,
        gonderenAdi: ad,
        tur,
        ...(onizleme.baslik ? { baslik: onizleme.baslik } : {}),
        ...(sure ? { bitis: at + sure } : {}),
      });
      setMetin('');
      setBaslik('');
      toast.success('Duyuru herkese gönderildi.');
    } catch (e) {
      console.error('>>> [duyuru] gonderilemedi:', e);
      toast.error(`Gönderilemedi: ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      setGonderiliyor(false);
    }
  };
  const cal = () => tonCal('duyuru');
  return (
    <section className="rounded-xl border border-white/10 bg-card/60 p-4" aria-label="Genel Duyuru">
      <h3 className="font-semibold">Genel Duyuru</h3>
      <p className="mb-3 text-xs text-muted-foreground">herkesin ekranında görünür</p>
      {okumaHatasi && (
        <p className="mb-3 text-xs text-red-400">Duyurular okunamadı: veritabanında duyurular için kural yayımlanmamış olabilir.</p>
      )}
      {yayinda && (
        <div className="mb-4 flex flex-col gap-2">
          <div className="flex items-center gap-2 text-xs">
            <span className="rounded-full bg-emerald-500/15 px-2 py-0.5 font-semibold text-emerald-400">Yayında</span>
            <span className="text-muted-foreground">{duyuruYasi(yayinda.at, simdi)}</span>
            <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'ml-auto')} onClick={() => void kaldir()}>Kaldır</button>
          </div>
          <DuyuruKarti d={yayinda} />
        </div>
      )}
      <div className="flex flex-col gap-2">
        <div className="flex flex-wrap items-center gap-1.5">
          {(Object.keys(TURLER) as DuyuruTuru[]).map((k) => {
            const S = TURLER[k].simge;
            return (
              <button key={k} type="button" aria-pressed={tur === k} onClick={() => setTur(k)}
                className={cn(kucukDugme, tur === k && 'border-primary/50 bg-primary/15')}>
                <S size={13} className={TURLER[k].renk} /> {TURLER[k].ad}
              </button>
            );
          })}
          <button type="button" className={cn(kucukDugme, 'ml-auto')} title="Çan sesini dinle" onClick={cal}>
            <Bell size={13} /> Çanı dinle
          </button>
        </div>
        <input className="rounded-lg border border-white/10 bg-background/60 px-3 py-2 text-sm" placeholder="Başlık (isteğe bağlı)"
          value={baslik} onChange={(e) => setBaslik(e.target.value.slice(0, BASLIK_SINIRI))} />
        <div className="relative">
          <textarea className="w-full rounded-lg border border-white/10 bg-background/60 p-3 text-sm" rows={3}
            placeholder="Örn: Bu gece 02:00–03:00 arası bakım yapılacak, sesli odalar kısa süre kapanabilir."
            value={metin} onChange={(e) => setMetin(e.target.value.slice(0, METIN_SINIRI))} />
          {metin.length >= Math.ceil(METIN_SINIRI * 0.7) && (
            <span className="absolute bottom-2 right-3 text-[11px] tabular-nums text-muted-foreground">{metin.length}/{METIN_SINIRI}</span>
          )}
        </div>
        <div className="flex flex-wrap items-center gap-2 text-xs">
          <span className="text-muted-foreground">Süre</span>
          {DUYURU_SURELERI.map((s) => (
            <button key={s.ad} type="button" aria-pressed={sure === s.ms} onClick={() => setSure(s.ms)}
              className={cn(kucukDugme, sure === s.ms && 'border-primary/50 bg-primary/15')}>{s.ad}</button>
          ))}
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'ml-auto')} disabled={!gecerli || gonderiliyor}
            onClick={() => void gonder()}>{gonderiliyor ? 'Gönderiliyor…' : 'Herkese gönder'}</button>
        </div>
        <div className="text-xs text-muted-foreground">Önizleme</div>
        <DuyuruKarti
          d={onizleme ?? { id: 'onizleme', at: simdi, metin: 'Duyuru metni burada görünecek.', baslik: baslik.trim(), tur, gonderenAdi: ad, gonderenId: uid, bitis: null }}
        />
      </div>
    </section>
  );
}
