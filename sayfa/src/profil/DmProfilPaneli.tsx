// The peer's profile beside a direct conversation: about and gear, read once per peer.
import { useEffect, useState } from 'react';
import { MapPin } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { dmOzeti, type DmOzeti } from './profil';
import type { ProfilBelgesi } from '../ana/profil';

export function DmProfilPaneli({ uid }: { uid: string }) {
  const { arka } = useUygulama();
  const [o, setO] = useState<DmOzeti | null | 'yukleniyor'>('yukleniyor');
  useEffect(() => {
    let iptal = false;
    setO('yukleniyor');
    arka.belgeler
      .doc(`users/${uid}`)
      .get()
      .then((s) => !iptal && setO(dmOzeti(s.exists() ? (s.data() as ProfilBelgesi) : null)))
      .catch((e) => {
        console.error('>>> [dm-profil] okunamadi:', e);
        if (!iptal) setO(null);
      });
    return () => {
      iptal = true;
    };
  }, [arka, uid]);

  if (o === 'yukleniyor')
    return (
      <div data-dm-profil="yukleniyor" className="space-y-2 py-2">
        <div className="h-3 w-3/4 animate-pulse rounded bg-muted" />
        <div className="h-3 w-1/2 animate-pulse rounded bg-muted" />
      </div>
    );
  if (!o) return null;
  if (!o.bio && !o.sehir && !o.ekipman.length)
    return <p data-dm-profil="" className="py-2 text-xs text-muted-foreground">Henüz profiline bilgi eklememiş.</p>;
  return (
    <div data-dm-profil="" className="space-y-3 py-2 text-left text-xs">
      {(o.bio || o.sehir) && (
        <div>
          <h4 className="mb-1 text-[10px] font-bold uppercase tracking-wider text-muted-foreground">Hakkında</h4>
          {o.bio && <p className="whitespace-pre-line text-foreground/90">{o.bio}</p>}
          {o.sehir && (
            <p className="mt-1 flex items-center gap-1 text-muted-foreground">
              <MapPin size={12} />
              {o.sehir}
            </p>
          )}
        </div>
      )}
      {o.ekipman.length > 0 && (
        <div>
          <h4 className="mb-1 text-[10px] font-bold uppercase tracking-wider text-muted-foreground">Ekipman</h4>
          <dl className="space-y-0.5">
            {o.ekipman.map(([ad, v]) => (
              <div key={ad} className="flex gap-2">
                <dt className="w-16 shrink-0 text-muted-foreground">{ad}</dt>
                <dd className="min-w-0 text-foreground/90">{v}</dd>
              </div>
            ))}
          </dl>
        </div>
      )}
    </div>
  );
}
