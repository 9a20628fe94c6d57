// The event panel on its own for the development route: the channel named in the address
// (`topluluk`, `kanal`), else the seed's concert channel; the community's members stand in
// for the room's people. The end-of-concert dialogs show over it as in the room.
import { useEffect, useState } from 'react';
import { useUygulama } from '../../uygulama';
import { DialogKuyrugu } from '../../ortak/kit/onay';
import { KanalPuanlamasi } from '../konser/PuanlamaPencereleri';
import { EtkinlikPaneli } from './EtkinlikPaneli';
import type { Kisi } from './etkinlikPaneli';

/** The community's name and its members with their names, read once. */
export function useToplulukKisileri(toplulukId: string): { ad: string; kisiler: Kisi[] } | null {
  const u = useUygulama();
  const [topluluk, setTopluluk] = useState<{ ad: string; kisiler: Kisi[] } | null>(null);
  useEffect(() => {
    let acik = true;
    (async () => {
      const t = (await u.arka.belgeler.doc(`communities/${toplulukId}`).get()).data() ?? {};
      const uyeler = Array.isArray(t.members) ? t.members.filter((m): m is string => typeof m === 'string') : [];
      const kisiler = await Promise.all(uyeler.map(async (m) => {
        const p = (await u.arka.belgeler.doc(`users/${m}`).get().catch(() => null))?.data();
        return { uid: m, ad: typeof p?.fullName === 'string' && p.fullName ? p.fullName : m };
      }));
      if (acik) setTopluluk({ ad: typeof t.name === 'string' ? t.name : '', kisiler });
    })().catch((e) => console.warn('>>> [sahne] topluluk okunamadi:', e));
    return () => {
      acik = false;
    };
  }, [u.arka, toplulukId]);
  return topluluk;
}

export function EtkinlikPaneliDenemesi() {
  const u = useUygulama();
  const uid = u.arka.auth.currentUser?.uid ?? '';
  const adres = new URLSearchParams(window.location.search);
  const toplulukId = adres.get('topluluk') ?? `tohum-${uid}-caz`;
  const kanalId = adres.get('kanal') ?? `tohum-${uid}-caz-konser`;
  const topluluk = useToplulukKisileri(toplulukId);

  return (
    <div className="flex h-screen justify-center overflow-y-auto bg-background p-6">
      {topluluk && (
        <EtkinlikPaneli toplulukId={toplulukId} kanalId={kanalId} uid={uid} mekan="kulup" mekanAdi="Kulüp"
          kisiler={topluluk.kisiler} hesaplar={topluluk.kisiler.map((k) => k.uid)} kanalAdi="Cuma Konseri" toplulukAdi={topluluk.ad || undefined} />
      )}
      {uid && <KanalPuanlamasi toplulukId={toplulukId} kanalId={kanalId} uid={uid} />}
      <DialogKuyrugu />
    </div>
  );
}
