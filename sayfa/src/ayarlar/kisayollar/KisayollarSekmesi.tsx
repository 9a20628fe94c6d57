// The "Kısayollar" tab: records the mute and deafen bindings from the next key or extra mouse
// button and hands them to the shell, which grabs them for the whole desktop.
import { Headphones, Keyboard, Mic, Mouse, RotateCcw } from 'lucide-react';
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import { useUygulama } from '../../uygulama';
import { Kart } from '../ortak';
import {
  fareBaglamasiMi,
  fareDugmesi,
  kabugaBildir,
  kisayolAnahtari,
  tusKombinasyonu,
  VARSAYILAN_KISAYOL,
  type KisayolSatiri,
} from './kisayol';

const SATIRLAR: readonly { satir: KisayolSatiri; ad: string; aciklama: string; Simge: typeof Mic }[] = [
  { satir: 'mute', ad: 'Mikrofonu Kapat / Aç', aciklama: 'Kullanılan kısayol tuşu.', Simge: Mic },
  {
    satir: 'deafen',
    ad: 'Hoparlörü Kapat / Aç (Deafen)',
    aciklama: 'Kullanılan kısayol tuşu. Kulaklık kapatılınca mikrofon da otomatik kapanır.',
    Simge: Headphones,
  },
];

const BEKLEME_METNI: Record<KisayolSatiri, string> = {
  mute: 'Lütfen yeni mikrofon kısayol tuşuna basın...',
  deafen: 'Lütfen yeni kulaklık kısayol tuşuna basın...',
};
const KAYIT_METNI: Record<KisayolSatiri, string> = {
  mute: 'Mikrofon kısayolu ayarlandı: ',
  deafen: 'Hoparlör kısayolu ayarlandı: ',
};

export function KisayollarSekmesi() {
  const { depo, kopru } = useUygulama();
  const oku = () => ({ mute: depo.oku(kisayolAnahtari('mute')), deafen: depo.oku(kisayolAnahtari('deafen')) });
  const [baglamalar, setBaglamalar] = useState(oku);
  const [bekleyen, setBekleyen] = useState<KisayolSatiri | null>(null);
  // the shell's refusal of the last registration (a combination another program holds, no X11)
  const [red, setRed] = useState<string | null>(null);

  const bildir = (mute: string | null, deafen: string | null) => {
    if (kopru) void kabugaBildir(kopru, mute, deafen).then(setRed);
  };

  // Mouse bindings live only in the shell's memory: put them back when the tab opens.
  useEffect(() => {
    if (!kopru) return;
    const { mute, deafen } = oku();
    const m = mute ?? VARSAYILAN_KISAYOL.mute;
    const d = deafen ?? VARSAYILAN_KISAYOL.deafen;
    if (!fareBaglamasiMi(m) && !fareBaglamasiMi(d)) return;
    kopru
      .invoke('update_mouse_bindings', { mute: fareBaglamasiMi(m) ? m : '', deafen: fareBaglamasiMi(d) ? d : '' })
      .catch((e: unknown) => console.error('Failed to restore mouse bindings:', e));
    // once per opening
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [kopru]);

  useEffect(() => {
    if (!bekleyen) return;
    const kaydet = (deger: string) => {
      depo.yaz(kisayolAnahtari(bekleyen), deger);
      const yeni = { ...oku(), [bekleyen]: deger };
      setBaglamalar(yeni);
      setBekleyen(null);
      toast.success(KAYIT_METNI[bekleyen] + deger);
      bildir(yeni.mute, yeni.deafen);
    };
    const tus = (e: KeyboardEvent) => {
      e.preventDefault();
      e.stopPropagation();
      const k = tusKombinasyonu(e);
      if (k) kaydet(k);
    };
    const fare = (e: MouseEvent) => {
      const d = fareDugmesi(e.button);
      if (!d) return;
      e.preventDefault();
      e.stopPropagation();
      kaydet(d);
    };
    // the extra buttons' default is history navigation
    const sustur = (e: MouseEvent) => {
      if (fareDugmesi(e.button)) {
        e.preventDefault();
        e.stopPropagation();
      }
    };
    window.addEventListener('keydown', tus, true);
    window.addEventListener('mousedown', fare, true);
    window.addEventListener('mouseup', sustur, true);
    window.addEventListener('auxclick', sustur, true);
    return () => {
      window.removeEventListener('keydown', tus, true);
      window.removeEventListener('mousedown', fare, true);
      window.removeEventListener('mouseup', sustur, true);
      window.removeEventListener('auxclick', sustur, true);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [bekleyen]);

  const sifirla = () => {
    depo.yaz(kisayolAnahtari('mute'), VARSAYILAN_KISAYOL.mute);
    depo.yaz(kisayolAnahtari('deafen'), VARSAYILAN_KISAYOL.deafen);
    setBaglamalar({ ...VARSAYILAN_KISAYOL });
    setBekleyen(null);
    toast.success('Kısayollar varsayılan ayarlara sıfırlandı (F8 & F9).');
    if (kopru)
      kopru
        .invoke('update_global_shortcuts', { ...VARSAYILAN_KISAYOL })
        .then(() => setRed(null))
        .catch((e: unknown) => {
          console.error('Failed to update global shortcuts:', e);
          setRed(String(e));
        });
  };

  return (
    <Kart
      baslik="Masaüstü Kısayol Ayarları"
      aciklama="Uygulama penceresi odaktayken sesinizi ve kulaklığınızı hızlıca açıp kapatmak için özel tuş kombinasyonları atayın."
      sag={
        <button type="button" className={kucukDugme} onClick={sifirla} data-kisayol-sifirla>
          <RotateCcw size={12} />
          Sıfırla
        </button>
      }>
      <div className="flex flex-col divide-y divide-white/5 rounded-lg border border-white/10 bg-background/40">
        {SATIRLAR.map(({ satir, ad, aciklama, Simge }) => {
          const bekliyor = bekleyen === satir;
          const deger = baglamalar[satir] ?? VARSAYILAN_KISAYOL[satir];
          return (
            <div key={satir} data-kisayol-satiri={satir} className="flex items-center gap-3 px-4 py-3">
              <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg bg-primary/10 text-primary">
                <Simge size={16} />
              </span>
              <span className="min-w-0 flex-1">
                <span className="block text-sm text-foreground">{ad}</span>
                <span className="block text-xs text-muted-foreground">{aciklama}</span>
              </span>
              <kbd
                data-kisayol-degeri
                className={cn(
                  'inline-flex min-w-[4.5rem] items-center justify-center gap-1.5 rounded-md border px-2.5 py-1 text-xs',
                  bekliyor ? 'animate-pulse border-primary/60 bg-primary/15 text-primary' : 'border-white/15 bg-white/5 font-mono text-foreground',
                )}>
                {!bekliyor && (fareBaglamasiMi(deger) ? <Mouse size={12} className="text-muted-foreground" /> : <Keyboard size={12} className="text-muted-foreground" />)}
                {bekliyor ? 'Tuş Bekleniyor...' : deger}
              </kbd>
              <button
                type="button"
                disabled={bekliyor}
                className={cn(kucukDugme, kucukDugmeBirincil, 'w-20 justify-center')}
                onClick={() => {
                  setBekleyen(satir);
                  toast.info(BEKLEME_METNI[satir]);
                }}>
                {bekliyor ? 'Basın...' : 'Değiştir'}
              </button>
            </div>
          );
        })}
      </div>
      {red && (
        <p data-kisayol-reddi className="rounded-md border border-destructive/30 bg-destructive/10 px-3 py-2 text-xs text-destructive">
          Sistem kısayolu kaydetmedi: {red}
        </p>
      )}
      <p className="text-xs text-muted-foreground">* Atamak istediğiniz tuş kombinasyonuna bastığınızda otomatik kaydedilir.</p>
    </Kart>
  );
}
