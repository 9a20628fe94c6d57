// The "Görünüm" tab's theme and background cards.
import { Check, ImagePlus, Loader2 } from 'lucide-react';
import { useRef, useState } from 'react';
import { toast } from 'sonner';
import { cn } from '../../ortak/kit/cn';
import { useUygulama } from '../../uygulama';
import { Kart, useOturum } from '../ortak';
import { uygulamaSimgesiniGuncelle } from '../../ortak/kit/simge';
import { kucukDugme } from '../../ortak/kit/dugme';
import {
  fotoDegradesi, kayitliZeminFotografi, KLASIK, TEMADAN, TEMALAR, VARSAYILAN_TEMA, zeminDegradesi, ZEMINLER,
  type ZeminFotografi, type ZeminSecenegi, zeminKaydet, zeminUygula,
} from '../../ortak/kit/tema';
import { zeminFotografiHazirla } from './zeminFotografi';

const SEVIYELER = [30, 62, 24, 78, 45, 92, 38, 70, 20, 55, 84, 33, 66, 26, 48, 88, 40, 60, 22, 74, 36, 52, 28, 68];

// A small studio drawn in the tile's own theme: the colours come from its data-theme.
function TemaOnizlemesi({ tema }: { tema: string }) {
  return (
    <div data-theme={tema} className="flex h-20 flex-col gap-1.5 rounded-md border border-border bg-background p-2">
      <div className="flex items-center gap-1">
        <span className="size-1.5 rounded-full bg-primary" />
        <span className="size-1.5 rounded-full bg-vurgu" />
        <span className="size-1.5 rounded-full bg-muted-foreground" />
        <span className="ml-auto size-2 rounded-full bg-primary shadow-[0_0_8px_hsl(var(--primary))]" />
      </div>
      <div className="h-1 w-3/4 rounded-full bg-primary/70" />
      <div className="h-1 w-1/2 rounded-full bg-secondary" />
      <div className="mt-auto flex h-6 items-end gap-px">
        {SEVIYELER.map((h, i) => (
          <span key={i} className={cn('flex-1 rounded-sm', i % 5 === 3 ? 'bg-vurgu' : 'bg-primary')} style={{ height: `${h}%` }} />
        ))}
      </div>
    </div>
  );
}

// The signed-in user's profile fields, with the log line and toast of a failed write.
function useProfilYazici() {
  const { arka } = useUygulama();
  const k = useOturum();
  return (alanlar: Record<string, unknown>, etiket: string, mesaj: string) => {
    if (!k) return;
    arka.belgeler.doc(`users/${k.uid}`).set(alanlar, { merge: true }).catch((e: unknown) => {
      console.warn(`>>> [${etiket}] kaydedilemedi:`, e);
      toast.error(mesaj);
    });
  };
}

export function TemaKarti() {
  const [aktif, setAktif] = useState(() => document.documentElement.dataset.theme ?? VARSAYILAN_TEMA);
  const yaz = useProfilYazici();
  const sec = (id: string) => {
    document.documentElement.dataset.theme = id;
    setAktif(id);
    uygulamaSimgesiniGuncelle(id);
    yaz({ theme: id }, 'tema', 'Tema kaydedilemedi.');
  };
  return (
    <Kart baslik="Renk Teması" aciklama="Seçim anında uygulanır ve hesabınıza kaydedilir.">
      <div className="grid grid-cols-[repeat(auto-fill,minmax(10.5rem,1fr))] gap-2.5">
        {TEMALAR.map((t) => (
          <button key={t.id} type="button" aria-pressed={aktif === t.id} data-tema-karti={t.id} onClick={() => sec(t.id)}
            className={cn('flex flex-col gap-2 rounded-lg border p-2 text-left transition-colors',
              aktif === t.id ? 'border-primary/60 bg-primary/5' : 'border-white/10 hover:border-white/25')}>
            <TemaOnizlemesi tema={t.id} />
            <span className="flex items-center gap-1.5 text-xs font-semibold text-foreground">
              {t.ad}
              {aktif === t.id && <Check className="size-3.5 text-primary" aria-label="Seçili" />}
            </span>
            <span className="text-[11px] leading-snug text-muted-foreground">{t.aciklama}</span>
          </button>
        ))}
      </div>
      <p className="text-xs text-muted-foreground">
        Açık tema henüz hazır değil — arayüzün tamamı koyu zemine göre ayarlandığı için yarım bir açık tema okunaksız olurdu. Üzerinde çalışıyoruz.
      </p>
    </Kart>
  );
}

const SECENEKLER: readonly ZeminSecenegi[] = [TEMADAN, KLASIK, ...ZEMINLER];

export function ZeminKarti() {
  const [aktif, setAktif] = useState(() => document.documentElement.getAttribute('data-zemin-aktif') ?? 'tema');
  const [foto, setFoto] = useState<ZeminFotografi | null>(kayitliZeminFotografi);
  const [hazirlaniyor, setHazirlaniyor] = useState(false);
  const secici = useRef<HTMLInputElement>(null);
  const yaz = useProfilYazici();
  const uygula = (id: string, f: ZeminFotografi | null) => {
    setAktif(id);
    zeminUygula(id, f);
    zeminKaydet(id, f);
    yaz(id === 'foto' ? { zemin: id, zeminFoto: f } : { zemin: id }, 'zemin', 'Zemin kaydedilemedi.');
  };
  const sec = (id: string) => {
    if (id === aktif) return;
    if (id === 'foto' && !foto) {
      secici.current?.click();
      return;
    }
    uygula(id, id === 'foto' ? foto : null);
  };
  const dosyaSecildi = async (dosya: File | undefined) => {
    if (!dosya) return;
    setHazirlaniyor(true);
    try {
      const f = await zeminFotografiHazirla(dosya);
      setFoto(f);
      uygula('foto', f);
    } catch (e) {
      console.warn('>>> [zemin] fotograf hazirlanamadi:', e);
      toast.error(e instanceof Error && e.message ? e.message : 'Fotoğraf yüklenemedi.');
    } finally {
      setHazirlaniyor(false);
    }
  };
  return (
    <Kart baslik="Zemin"
      aciklama="Pencerenin tamamına yayılan renk akışı. Temanın vurgu rengi aynen kalır; &quot;Temadan&quot; seçeneği temanın kendi renklerini kullanır.">
      <div className="grid grid-cols-[repeat(auto-fill,minmax(6.5rem,1fr))] gap-2">
        {SECENEKLER.map((z) => (
          <button key={z.id} type="button" aria-pressed={aktif === z.id} data-zemin-karti={z.id} onClick={() => sec(z.id)}
            className={cn('group flex flex-col gap-1 rounded-lg border p-1.5 text-left transition-colors',
              aktif === z.id ? 'border-primary/60' : 'border-white/10 hover:border-white/25')}>
            <span className="relative h-12 rounded-md border border-white/5" style={{ backgroundImage: zeminDegradesi(z) }}>
              {aktif === z.id && <Check className="absolute right-1 top-1 size-3.5 text-white drop-shadow" aria-label="Seçili" />}
            </span>
            <span className="truncate px-0.5 text-[11px] text-foreground">{z.ad}</span>
          </button>
        ))}
        <button type="button" aria-pressed={aktif === 'foto'} data-zemin-karti="foto" onClick={() => sec('foto')} disabled={hazirlaniyor}
          className={cn('group flex flex-col gap-1 rounded-lg border p-1.5 text-left transition-colors',
            aktif === 'foto' ? 'border-primary/60' : 'border-white/10 hover:border-white/25')}>
          <span className="relative flex h-12 items-center justify-center rounded-md border border-dashed border-white/15 bg-cover bg-center"
            style={foto ? { backgroundImage: fotoDegradesi(foto), borderStyle: 'solid' } : undefined}>
            {hazirlaniyor ? <Loader2 className="size-4 animate-spin text-white" aria-label="Hazırlanıyor" />
              : !foto && <ImagePlus className="size-4 text-muted-foreground" />}
            {aktif === 'foto' && !hazirlaniyor && <Check className="absolute right-1 top-1 size-3.5 text-white drop-shadow" aria-label="Seçili" />}
          </span>
          <span className="truncate px-0.5 text-[11px] text-foreground">Fotoğrafım</span>
        </button>
      </div>
      <input ref={secici} type="file" accept="image/*" hidden data-zemin-dosyasi
        onChange={(e) => {
          void dosyaSecildi(e.target.files?.[0]);
          e.target.value = '';
        }} />
      {foto && (
        <button type="button" className={cn(kucukDugme, 'self-start')} disabled={hazirlaniyor} onClick={() => secici.current?.click()}>
          <ImagePlus size={12} />
          Başka Fotoğraf Seç
        </button>
      )}
      <p className="text-xs text-muted-foreground">
        Bir zemin seçiliyken arayüz siyah-beyaz görünür, renk yalnızca zeminde olur. Tema renkleri Klasik ve Temadan zeminlerinde geçerli. Fotoğrafın bulanıklaştırılıp küçültülerek yüklenir.
      </p>
    </Kart>
  );
}
