// The lighting desks on their own for the development route, standing in for the stage room:
// the channel named in the address (`topluluk`, `kanal`, `oda`, else the seed's concert channel),
// the own light state published in the own player record as the room does, and a watcher that
// draws the venue with the lights of the desk holder it reads from the room's records.
import { useEffect, useMemo, useState } from 'react';
import { useUygulama } from '../../uygulama';
import { GenelMekan } from '../onizleme/GenelMekan';
import { OyuncuSenkronu } from '../oda/oyuncuSenkronu';
import type { OyuncuKaydi } from '../oda/kayit';
import { useToplulukKisileri } from '../panel/EtkinlikPaneliDenemesi';
import { isikOku, isikYaz, masaSahibi, useSahneEtkinligi, varsayilanIsik, type IsikDurumu } from '../etkinlik';
import { IsikKonsolu } from './IsikKonsolu';
import { IsikPaneli } from './IsikPaneli';

const YENILEME_MS = 1000;

function adres(uid: string) {
  const q = new URLSearchParams(window.location.search);
  const toplulukId = q.get('topluluk') ?? `tohum-${uid}-caz`;
  const kanalId = q.get('kanal') ?? `tohum-${uid}-caz-konser`;
  return { toplulukId, kanalId, oda: q.get('oda') ?? kanalId, mekan: q.get('genel') ?? 'kulup' };
}

// The room's part: this page's voice-peer entry and its player record carrying the light state.
function useIsikYayini(oda: string, uid: string, isik: IsikDurumu) {
  const u = useUygulama();
  const localId = useMemo(() => `isik-${uid.slice(0, 12)}-${Math.random().toString(36).slice(2, 8)}`, [uid]);
  const [senkron, setSenkron] = useState<OyuncuSenkronu | null>(null);
  useEffect(() => {
    if (!uid) return;
    const es = u.arka.db.ref(`rooms/${oda}/voice_peers/${localId}`);
    let s: OyuncuSenkronu | null = null;
    let acik = true;
    void es.onDisconnect().remove().catch(() => undefined);
    es.set({ accountId: uid }).then(() => {
      if (!acik) return;
      s = new OyuncuSenkronu(u.arka.db, oda, localId, uid);
      setSenkron(s);
    }, (e) => console.warn('>>> [isik] ses kaydi yazilamadi:', e));
    return () => {
      acik = false;
      s?.kapat();
      setSenkron(null);
      void es.remove().catch(() => undefined);
    };
  }, [u.arka, oda, uid, localId]);
  useEffect(() => {
    if (!senkron) return;
    const yayinla = () => senkron.publish({ x: 0, y: 0, yon: 'on', moving: false, onStage: false, isik: isikYaz(isik) });
    yayinla();
    const t = setInterval(yayinla, YENILEME_MS);
    return () => clearInterval(t);
  }, [senkron, isik]);
}

function Masa({ tur }: { tur: 'konsol' | 'panel' }) {
  const u = useUygulama();
  const uid = u.arka.auth.currentUser?.uid ?? '';
  const a = useMemo(() => adres(uid), [uid]);
  const topluluk = useToplulukKisileri(a.toplulukId);
  const [isik, setIsik] = useState<IsikDurumu>(varsayilanIsik);
  const [acik, setAcik] = useState(true);
  useIsikYayini(a.oda, uid, isik);
  const ortak = { toplulukId: a.toplulukId, kanalId: a.kanalId, uid, kisiler: topluluk?.kisiler, hesaplar: topluluk?.kisiler.map((k) => k.uid), isik, isikDegistir: setIsik };
  return (
    <div className="min-h-screen" data-isik-metni={isikYaz(isik)}>
      {/* the room's renderer behind the desk: the console shows its capture */}
      <GenelMekan id={a.mekan} isik={isik} />
      <div className="relative z-10 flex max-h-screen flex-col items-center overflow-y-auto p-2">
        {tur === 'panel' && <IsikPaneli {...ortak} />}
        {tur === 'konsol' && (acik ? <IsikKonsolu {...ortak} kapat={() => setAcik(false)} /> : (
          <button type="button" className="rounded-md border border-white/10 bg-card px-3 py-1 text-sm" onClick={() => setAcik(true)}>Işık Masası</button>
        ))}
      </div>
    </div>
  );
}

export const IsikKonsoluDenemesi = () => <Masa tur="konsol" />;
export const IsikPaneliDenemesi = () => <Masa tur="panel" />;

/** A listener's view: the venue lit by the desk holder's published state. */
export function IsikIzlemeDenemesi() {
  const u = useUygulama();
  const uid = u.arka.auth.currentUser?.uid ?? '';
  const a = useMemo(() => adres(uid), [uid]);
  const { etkinlik } = useSahneEtkinligi(a.toplulukId, a.kanalId, uid);
  const [kayitlar, setKayitlar] = useState<OyuncuKaydi[]>([]);
  useEffect(() => {
    const s = new OyuncuSenkronu(u.arka.db, a.oda, `izle-${Math.random().toString(36).slice(2, 10)}`, null);
    const birak = s.abone(() => setKayitlar(s.durum.remotePlayers));
    return () => {
      birak();
      s.kapat();
    };
  }, [u.arka, a.oda]);
  const sahip = masaSahibi(etkinlik, 'isikci', kayitlar.map((k) => k.accountId).filter((x): x is string => !!x));
  const isik = etkinlik?.aktif ? isikOku(kayitlar.find((k) => k.accountId === sahip)?.isik) : null;
  return (
    <div className="flex h-screen items-center justify-center bg-black" data-isik-izleme={isik ? isikYaz(isik) : ''} data-masa-sahibi={sahip ?? ''}>
      <GenelMekan id={a.mekan} isik={isik} />
    </div>
  );
}
