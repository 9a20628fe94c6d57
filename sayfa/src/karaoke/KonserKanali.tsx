// The jam room's concert channel: follows the stage event, the players' records and the
// web-guest values of the channel, keeps the listener switch, camera and per-peer mix in step
// with the stage, and fills the concert hall panel with the organiser's actions.
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import type { Uygulama } from '../uygulama';
import type { OdaDurumu, SesOdasi } from '../oda/sesOdasi';
import type { OdaEsi } from '../oda/odaKurallari';
import { etkinlikRolleri, etkinlikSesiOku, etkinlikYolu, type EtkinlikSesi } from '../oda/sahneEtkinligi';
import { yetkiVar } from '../oda/konserPlani';
import type { Gorulme } from '../oda/tazelik';
import { dinleyiciDurumu } from '../ana/sesKatilimi';
import { panoyaKopyala } from '../ana/kanallar';
import { SesEsiMenusu } from '../topluluk/KisiMenusu';
import { confirmDialog } from '../ortak/kit/onay';
import { createGuestInvite, setGuestMode } from '../ortak/uzak/kapi';
import { KonserSalonu } from './KonserSalonu';
import { konserKatilimi, konserMiksleri, rolRozeti, sahneListesi, sahneYazimi, tazeKayitlar, type EsMiksi } from './konserKanali';

const TAZELEME_MS = 5000;
const KONUSUYOR = 8;

export interface KonserKanaliGirdisi {
  u: Uygulama;
  oda: SesOdasi;
  d: OdaDurumu;
  /** Connected to this concert channel. */
  etkin: boolean;
  topluluk: { id: string; ownerId: string; admins: string[] } | null;
  odaId: string | null;
  uid: string;
  ben: OdaEsi | null;
  sahneGorunumu: boolean;
  mobil: boolean;
  kontroller(): void;
}

function useAgacDegeri(u: Uygulama, yol: string | null, hata?: string): unknown {
  const [v, setV] = useState<unknown>(null);
  useEffect(() => {
    setV(null);
    if (!yol) return;
    return u.arka.db.ref(yol).on('value', (s) => setV(s.val()), (e) => hata && console.warn(hata, e));
  }, [u, yol, hata]);
  return v;
}

// The per-peer mixes applied last, so that leaving (or a peer leaving the mix) goes back to neutral.
function useKonserMiksi(oda: SesOdasi, miksler: Record<string, EsMiksi | null> | null) {
  const uygulanan = useRef(new Map<string, EsMiksi>());
  const anahtar = JSON.stringify(miksler);
  useEffect(() => {
    const eski = uygulanan.current;
    const yeni = new Map(Object.entries(miksler ?? {}).filter((x): x is [string, EsMiksi] => x[1] !== null));
    for (const id of eski.keys())
      if (!yeni.has(id)) {
        oda.clearPeerSpatial(id);
        oda.setPeerTelsiz(id, false);
      }
    for (const [id, m] of yeni) {
      oda.setPeerSpatial(id, m.kazanc, m.denge, m.parlak);
      oda.setPeerTelsiz(id, m.telsiz);
    }
    uygulanan.current = yeni;
    // the content is the key
  }, [oda, anahtar]);
  useEffect(
    () => () => {
      for (const id of uygulanan.current.keys()) {
        oda.clearPeerSpatial(id);
        oda.setPeerTelsiz(id, false);
      }
      uygulanan.current = new Map();
    },
    [oda],
  );
}

export function useKonserKanali(g: KonserKanaliGirdisi): { salon: ReactNode } {
  const { u, oda, d, etkin, topluluk, odaId, uid } = g;
  const belgeYolu = etkin && topluluk && odaId ? etkinlikYolu(topluluk.id, odaId) : null;
  const [etkinlik, setEtkinlik] = useState<{ ham: unknown; e: EtkinlikSesi | null }>({ ham: null, e: null });
  useEffect(() => {
    setEtkinlik({ ham: null, e: null });
    if (!belgeYolu) return;
    return u.arka.belgeler.doc(belgeYolu).onSnapshot(
      (b) => setEtkinlik({ ham: b.data() ?? null, e: etkinlikSesiOku(b.data() ?? null) }),
      (e) => console.warn('>>> [sahne etkinligi] okunamadi (Firestore kurali?):', e),
    );
  }, [u, belgeYolu]);
  const e = etkinlik.e;

  const odaYolu = etkin && odaId ? `rooms/${odaId}` : null;
  const misafirSayisi = useAgacDegeri(u, odaYolu && `${odaYolu}/misafir_sayisi`);
  const misafirKapali = useAgacDegeri(u, odaYolu && `${odaYolu}/misafir_kapali`, '>>> [misafir] mod okunamadi (RTDB kurali?):') === true;
  const konumlar = useAgacDegeri(u, odaYolu && `${odaYolu}/game_positions`);

  // staleness is judged on the local clock, so the records are looked at again now and then
  const [simdi, setSimdi] = useState(() => Date.now());
  useEffect(() => {
    if (!odaYolu) return;
    const t = setInterval(() => setSimdi(Date.now()), TAZELEME_MS);
    return () => clearInterval(t);
  }, [odaYolu]);
  const gorulen = useRef(new Map<string, Gorulme>());
  const esler = d.peers.map((p) => ({ id: p.id, accountId: p.accountId ?? null, dinleyici: p.dinleyici, isMuted: p.isMuted, zincir: p.zincir }));
  const esAnahtari = JSON.stringify(esler);
  const miksler = useMemo(
    () => (etkin ? konserMiksleri(e, uid, esler, tazeKayitlar(konumlar, gorulen.current, Date.now())) : null),
    // the peers' content is the key; simdi brings the staleness check round
    [etkin, e, uid, esAnahtari, konumlar, simdi],
  );
  // the stage room places every voice itself while it shows
  useKonserMiksi(oda, g.sahneGorunumu ? null : miksler);

  // the listener switch and the camera follow the stage
  const katilim = konserKatilimi(e, uid, g.sahneGorunumu);
  const aktif = etkin && !!e?.aktif;
  useEffect(() => {
    if (!aktif) return;
    dinleyiciDurumu.ayarla(katilim.dinleyici);
    oda.dinleyiciAyarla(katilim.dinleyici);
  }, [aktif, katilim.dinleyici, oda]);
  useEffect(() => {
    if (!aktif || katilim.kameraVePaylasim) return;
    if (d.cameraEnabled) void oda.toggleCamera(false);
    if (d.screenShareEnabled) void oda.toggleScreenShare(false);
  }, [aktif, katilim.kameraVePaylasim, d.cameraEnabled, d.screenShareEnabled, oda]);

  const [menu, setMenu] = useState<{ id: string; x: number; y: number } | null>(null);
  if (!etkin || !topluluk || !odaId) return { salon: null };

  const modMu = topluluk.ownerId === uid || topluluk.admins.includes(uid);
  const duzenleyen = yetkiVar(etkinlikRolleri(e, uid), 'rolDagit', modMu);
  const sahne = new Set(sahneListesi(e));
  const kisiler = [
    ...(g.ben ? [{ ...g.ben, ben: true, seviye: d.isMuted ? 0 : d.localVolume }] : []),
    ...d.peers.map((p) => ({ ...p, ben: false, seviye: d.peerVolumes[p.id] ?? 0 })),
  ].sort((x, y) => x.userName.localeCompare(y.userName, 'tr'));
  const kisi = (k: (typeof kisiler)[number]) => ({ id: k.id, uid: k.accountId ?? null, ad: k.userName, avatar: k.userAvatar || undefined, ben: k.ben });
  const sahnedekiler = kisiler.filter((k) => k.accountId && sahne.has(k.accountId)).map((k) => ({ ...kisi(k), konusuyor: k.seviye > KONUSUYOR }));
  const seyirciler = kisiler.filter((k) => !k.accountId || !sahne.has(k.accountId)).map((k) => ({ ...kisi(k), rozet: rolRozeti(etkinlikRolleri(e, k.accountId ?? null)) }));

  const sahneyeAl = (hesap: string, sahneye: boolean) => {
    if (!belgeYolu) return;
    u.arka.belgeler.doc(belgeYolu).update(sahneYazimi(etkinlik.ham, hesap, sahneye)).catch((x) => {
      console.warn('>>> [sahne etkinligi] yamalanamadi (Firestore kurali?):', x);
      toast.error('Sahne güncellenemedi.');
    });
  };
  const misafirDavet = async () => {
    const r = await createGuestInvite(odaId, topluluk.id);
    if (r.tur === 'hata') toast.error(r.mesaj);
    else if ('adres' in r) await panoyaKopyala(r.adres, 'Misafir bağlantısı kopyalandı, 48 saat geçerli');
  };
  const misafirModu = async (kapat: boolean) => {
    if (kapat && !(await confirmDialog({
      baslik: 'Misafirleri Kapat',
      metin: 'Web’den yeni misafir giremez, şu an dinleyen misafirler de konserden çıkarılır. Sonra yeniden açabilirsin.',
      onayMetni: 'Kapat',
      tehlikeli: true,
    }))) return;
    const r = await setGuestMode(odaId, topluluk.id, kapat);
    if (r.tur === 'hata') toast.error(r.mesaj);
    else if (!kapat) toast.success('Konser misafirlere açıldı');
    else {
      const n = 'cikarilan' in r ? r.cikarilan : 0;
      toast.success(n > 0 ? `Misafirler kapatıldı, ${n} misafir çıkarıldı` : 'Misafirler kapatıldı');
    }
  };

  const menuEsi = menu ? d.peers.find((p) => p.id === menu.id) : undefined;
  return {
    salon: (
      <>
      <KonserSalonu sahnedekiler={sahnedekiler} seyirciler={seyirciler} etkinlikSuruyor={!!e?.aktif} mobil={g.mobil}
        misafirSayisi={typeof misafirSayisi === 'number' && Number.isFinite(misafirSayisi) ? Math.max(0, Math.floor(misafirSayisi)) : 0}
        misafirKapali={misafirKapali}
        onMisafirDavet={modMu || duzenleyen ? () => void misafirDavet() : undefined}
        onMisafirModu={modMu || duzenleyen ? (k) => void misafirModu(k) : undefined}
        onSahneyeAl={duzenleyen && e?.aktif ? sahneyeAl : undefined}
        onKontroller={katilim.icraci ? g.kontroller : undefined}
        onKisiMenusu={(ev, id) => setMenu({ id, x: ev.clientX, y: ev.clientY })} />
      {menu && menuEsi && (
        <SesEsiMenusu k={menuEsi} konum={{ x: menu.x, y: menu.y }} kapat={() => setMenu(null)}
          ayar={{ kazanc: oda.peerGains[menuEsi.id] ?? 1, kazancAyarla: (k) => oda.setPeerGain(menuEsi.id, k),
            yerelSessiz: oda.locallyMutedPeers[menuEsi.id] === true, yerelSessizAyarla: (v) => oda.setPeerMute(menuEsi.id, v) }} />
      )}
      </>
    ),
  };
}
