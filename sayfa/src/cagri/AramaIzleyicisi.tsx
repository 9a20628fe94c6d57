// Runs the page's call manager while the main screen is open: the voice room it connects,
// toasts, opening the caller's conversation when a call rings in, the ring sound and the
// channel invitations. Renders nothing.
import { useEffect, useRef } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { SON_KANAL_ANAHTARI } from '../ana/sesKanali';
import { DEFAULT_AVATAR } from '../ortak/kit';
import { odaKullanicisi, sesOturumu } from '../oda/sesOturumu';
import { PhoneIncoming } from 'lucide-react';
import { AramaYoneticisi, ikiliEs, kanalDavetiMetni } from './arama';
import { aramaOdalari, useArama, yoneticiAyarla } from './aramaDeposu';
import { Zil } from './zil';
import { useSesKatilimi } from './useSesKatilimi';
import { useKaraokeVideosu } from '../ana/karaokeDeposu';
import { GelenAramaPaneli } from './AramaPanelleri';

export function AramaIzleyicisi() {
  const u = useUygulama();
  const a = useAnaEkran();
  const ref = useRef(a);
  ref.current = a;
  const { uid } = a;
  const katilim = useSesKatilimi();

  useEffect(() => {
    if (!uid) return;
    const oda = () => sesOturumu(u, () => odaKullanicisi(uid, ref.current.profil));
    const y = new AramaYoneticisi({
      db: u.arka.db,
      uid,
      kullanici: () => {
        const p = ref.current.profil;
        return { ad: p?.fullName || p?.username || 'Müzisyen', avatar: p?.avatar || DEFAULT_AVATAR, enstruman: p?.instrument && p.instrument !== '(Yok)' ? p.instrument : 'Gitar' };
      },
      oda: {
        bagliOda: () => (oda().durum.isConnected ? oda().durum.connectedRoomId : null),
        baglaniyor: () => oda().durum.isConnected || !!oda().durum.baglantiAsamasi,
        baglan: async (roomId) => {
          aramaOdalari.add(roomId);
          await oda().connect(roomId, 'Sesli Arama', 'home');
        },
        ayril: () => oda().disconnect(),
      },
      bilgi: (m, aciklama) => toast.info(m, aciklama ? { description: aciklama } : undefined),
      hata: (m, aciklama) => toast.error(m, aciklama ? { description: aciklama } : undefined),
      basari: (m) => toast.success(m),
      kanalBaglaminiTemizle: () => u.depo.yaz(SON_KANAL_ANAHTARI, null),
      durumYaz: (status) => u.arka.belgeler.doc(`users/${uid}`).set({ status }, { merge: true }),
      // the direct-message permission: friends-only takes calls from friends alone
      kabulEder: async (es) => {
        if (ref.current.profil?.yalnizcaArkadaslar !== true) return true;
        return (await u.arka.belgeler.doc(`users/${uid}/friends/${es}`).get().catch(() => null))?.exists() ?? false;
      },
      arayabilir: async (es) => {
        if ((await u.arka.belgeler.doc(`users/${uid}/friends/${es}`).get().catch(() => null))?.exists()) return true;
        try {
          return (await u.arka.belgeler.doc(`users/${es}`).get()).data()?.yalnizcaArkadaslar !== true;
        } catch (e) {
          console.warn('>>> [mesaj izni] karsi tarafin ayari okunamadi:', e);
          return true;
        }
      },
      aramaGeldi: (g) => {
        ref.current.sohbetAc(g.grup ? g.roomId : g.inviterId);
      },
      kanalDaveti: (d) => {
        toast(kanalDavetiMetni(d), {
          duration: 15_000,
          action: {
            label: 'Katıl',
            onClick: () => {
              void u.arka.db.ref(`voice_invites/${uid}`).remove().catch(() => undefined);
              void katilim.kontrolluKatil(d.channelId ?? '', d.channelName || 'Ses Kanalı', d.communityId || 'home');
            },
          },
        });
      },
    });
    const birak = yoneticiAyarla(y);
    y.baslat();
    return () => {
      birak();
      y.kapat();
    };
  }, [u, uid]);

  useZil();
  return (
    <>
      <GelenAramaDugmesi />
      <GelenAramaPaneli />
    </>
  );
}

// While a call rings in and its conversation's call tab is not showing: a bouncing button that opens it.
function GelenAramaDugmesi() {
  const a = useAnaEkran();
  const { y, d } = useArama();
  const g = d.arama;
  if (!y || !g || g.status !== 'calling' || g.callerId === a.uid || d.panel) return null;
  const hedef = g.grupId ?? ikiliEs(g.roomId, a.uid);
  if (!hedef || (a.gorunum === 'dm' && a.es === hedef && d.sekme === 'call')) return null;
  return (
    <button type="button" data-gelen-arama onClick={() => {
      a.sohbetAc(hedef);
      y.sekmeSec('call');
    }}
      className="fixed right-6 top-14 z-50 inline-flex animate-bounce items-center gap-2 rounded-full bg-emerald-500 px-4 py-2 text-sm font-semibold text-white shadow-lg shadow-emerald-500/30 hover:bg-emerald-600">
      <PhoneIncoming size={16} /> Gelen Arama!
    </button>
  );
}

// Rings while the call is "calling": the caller's after the ring delay, the callee's at once;
// silent while a karaoke video plays.
function useZil() {
  const { y, d } = useArama();
  const zil = useRef<Zil | null>(null);
  const karaoke = useKaraokeVideosu();
  useEffect(() => {
    (zil.current ??= new Zil()).sustur(karaoke);
  }, [karaoke]);
  const calsin = d.arama?.status === 'calling';
  const arayan = d.arama?.callerId;
  useEffect(() => {
    if (!calsin || !y) return;
    const z = (zil.current ??= new Zil());
    const bekleme = arayan === y.uid ? Math.max(0, d.zilBaslangic - y.simdi()) : 0;
    const t = setTimeout(() => void z.cal(), bekleme);
    return () => {
      clearTimeout(t);
      z.durdur();
    };
  }, [calsin, y, arayan, d.zilBaslangic]);
}
