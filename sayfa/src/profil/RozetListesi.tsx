// A profile's concert badges: compact chips or full rows, each with its tooltip; the holder may remove one.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { Medal, MicVocal, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { cn } from '../ortak/kit/cn';
import { confirmDialog } from '../ortak/kit/onay';
import { rolAdi, rozetAltSatiri, rozetIpucu, rozetKaldir, rozetleriOku, type ProfilRozeti } from '../ana/rozetler';

const Simge = ({ r, boy }: { r: ProfilRozeti; boy: number }) =>
  r.rol === 'muzisyen' ? <MicVocal size={boy} className="shrink-0 text-amber-400" /> : <Medal size={boy} className="shrink-0 text-zinc-400" />;

function Ipucu({ r }: { r: ProfilRozeti }) {
  const i = rozetIpucu(r);
  return (
    <span role="tooltip" className="pointer-events-none absolute bottom-full left-0 z-30 mb-1.5 hidden w-64 rounded-lg border border-border bg-popover p-2.5 text-left text-xs text-popover-foreground shadow-xl group-hover:block group-focus:block">
      <span className="block font-semibold">{i.ad}</span>
      <span className="block text-muted-foreground">{i.yer}</span>
      <span className="block text-muted-foreground">{i.zaman}</span>
      <span className={cn('block', r.rol === 'muzisyen' && 'text-amber-400')}>{i.katilim}{i.kisi}</span>
      {i.sahne && <span className="mt-1 block"><span className="font-semibold">Sahnedekiler</span> {i.sahne}</span>}
    </span>
  );
}

export function RozetListesi({ uid, kucuk = false, bosMetin, kendi = false }: { uid: string; kucuk?: boolean; bosMetin?: string; kendi?: boolean }) {
  const { arka } = useUygulama();
  const [rozetler, setRozetler] = useState<ProfilRozeti[] | null>(null);
  useEffect(() => {
    let iptal = false;
    setRozetler(null);
    void rozetleriOku(arka, uid).then((l) => !iptal && setRozetler(l));
    return () => {
      iptal = true;
    };
  }, [arka, uid]);

  if (!rozetler) return null;
  if (!rozetler.length) return bosMetin ? <p className="text-sm text-muted-foreground">{bosMetin}</p> : null;

  const kaldir = async (r: ProfilRozeti) => {
    const evet = await confirmDialog({
      baslik: 'Rozeti Kaldır', metin: `"${r.ad}" rozeti profilinden kaldırılsın mı? Geri getirilemez.`, onayMetni: 'Kaldır', tehlikeli: true,
    });
    if (!evet) return;
    try {
      await rozetKaldir(arka, uid, r.id);
      setRozetler((l) => l?.filter((x) => x.id !== r.id) ?? l);
    } catch (e) {
      console.warn('>>> [rozet] kaldirilamadi:', e);
      toast.error('Rozet kaldırılamadı.');
    }
  };

  if (kucuk) {
    const kalan = rozetler.length - 3;
    return (
      <div data-rozetler="kucuk" className="flex flex-wrap items-center gap-1.5">
        {rozetler.slice(0, 3).map((r) => (
          <span key={r.id} tabIndex={0} data-rozet={r.id} className="group relative inline-flex max-w-[11rem] items-center gap-1 rounded-full border border-border bg-muted/50 px-2 py-0.5 text-xs outline-none focus:ring-1 focus:ring-primary">
            <Simge r={r} boy={12} />
            <span className="truncate">{r.ad}</span>
            <Ipucu r={r} />
          </span>
        ))}
        {kalan > 0 && <span className="text-xs text-muted-foreground">+{kalan}</span>}
      </div>
    );
  }
  return (
    <div data-rozetler="tam" className="space-y-1.5">
      {rozetler.map((r) => (
        <div key={r.id} tabIndex={0} data-rozet={r.id} className="group relative flex items-center gap-3 rounded-lg border border-border bg-background/40 px-3 py-2 outline-none focus:ring-1 focus:ring-primary">
          <span className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-muted"><Simge r={r} boy={15} /></span>
          <div className="min-w-0 flex-1">
            <p className="truncate text-sm font-medium">{r.ad}</p>
            <p className="truncate text-xs text-muted-foreground">{rozetAltSatiri(r)}</p>
          </div>
          <span className={cn('rounded-full border px-2 py-0.5 text-[11px]', r.rol === 'muzisyen' ? 'border-amber-400/50 text-amber-400' : 'border-border text-muted-foreground')}>{rolAdi(r.rol)}</span>
          {kendi && (
            <button type="button" title="Profilimden kaldır" onClick={() => void kaldir(r)}
              className="rounded-md p-1 text-muted-foreground opacity-0 hover:bg-destructive/15 hover:text-destructive focus:opacity-100 group-hover:opacity-100">
              <X size={14} />
            </button>
          )}
          <Ipucu r={r} />
        </div>
      ))}
    </div>
  );
}
