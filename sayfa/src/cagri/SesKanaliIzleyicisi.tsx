// Keeps the main screen consistent with the voice room: the jamming status and the last
// channel while connected, moves and removals by moderators, leaving when alone, and a jamming
// status left behind by a closed page. Mounted once by the main screen; renders nothing.
import { useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import { useOdaDurumu, useSesOturumu } from '../oda/sesOturumuDurumu';
import type { OdaDurumu, SesOdasi } from '../oda/sesOdasi';
import { ilgiGonder } from '../copadam/zihin';
import { useAnaEkran } from '../ana/baglam';
import { cikarilmaDurumu, type Topluluk } from '../ana/anaDurumu';
import { hostKind } from '../platform/ortam';
import { invoke, listen } from '../platform/kopru';
import { kisayolTusu, sesDurumu, tepsiArgumanlari, useSesDurumu } from '../ana/sesDurumu';
import { eylemCal, tonCal } from '../ana/sesIpuclari';
import { dinleyiciDurumu, katilmaMesaji, konserKanaliMi, sunucuZorlamasi } from '../ana/sesKatilimi';
import { konserKanaliBayragi, sahneBaglamiAyarla } from '../oda/konserGirdileri';
import { etkinlikSesiOku, etkinlikYolu, sahneBaglami } from '../oda/sahneEtkinligi';
import { rozetKopyala } from '../oda/rozetKopyala';
import { SesOdasiYazici, sesOdasiPlani } from '../ana/sesOdasiKutusu';
import { useSesAyarlariBulutu } from '../ana/sesAyarlariBulutu';
import { yazmalariDinle, yerelOku } from '../ortak/depo';
import { MONITOR_AYARI_ANAHTARI } from '../ses/monitor';
import { KAYNAK_DEGISTI_OLAYI } from '../ses/yerelGraf';
import { cikisKancasiEkle } from '../ortak/uzak/cikis';
import { yasakDinle } from '../giris/yasak';
import { aramaOdalari } from './aramaDeposu';
import {
  ASILI_DURUM_MS, BEKLEYEN_KATILIM_MS, SON_KANAL_ANAHTARI, afkMesaji, afkSuresi, izlemeKazanci, odadakiDurum, sesUyelikKaybiMetni, tasimaKarari,
  type OncekiTasima,
} from '../ana/sesKanali';

export function SesKanaliIzleyicisi() {
  const u = useUygulama();
  const a = useAnaEkran();
  const oda = useSesOturumu();
  const d = useOdaDurumu(oda);
  const { uid } = a;
  const yaz = useRef((alanlar: Record<string, unknown>) => u.arka.belgeler.doc(`users/${uid}`).set(alanlar, { merge: true }));
  yaz.current = (alanlar) => u.arka.belgeler.doc(`users/${uid}`).set(alanlar, { merge: true });

  const bagli = !!d?.isConnected;
  const odaId = bagli ? d!.connectedRoomId : null;
  const kanalAdi = d?.channelName ?? '';
  const gizli = a.profil?.jammingGizli === true;
  const secili = a.secili;

  // connected: the jamming status and the last channel; leaving: back to online, the card goes
  const onceki = useRef<string | null>(null);
  const sonOda = useRef<string | null>(null);
  useEffect(() => {
    const once = onceki.current;
    onceki.current = odaId;
    if (odaId) sonOda.current = odaId;
    if (odaId && odaId !== once && aramaOdalari.has(odaId)) {
      // a call: the status only, no channel to remember and no join toast
      yaz.current({ status: odadakiDurum(gizli) }).catch((e) => console.warn('>>> [durum] prova durumu yazilamadi:', e));
    } else if (odaId && odaId !== once) {
      const communityId = secili || 'home';
      try {
        u.depo.yaz(SON_KANAL_ANAHTARI, JSON.stringify({ roomId: odaId, channelId: odaId, channelName: kanalAdi || odaId, communityId }));
      } catch (e) {
        console.warn(e);
      }
      yaz.current({ status: odadakiDurum(gizli) }).catch((e) => console.warn('>>> [durum] prova durumu yazilamadi:', e));
      const [m, aciklama] = katilmaMesaji(dinleyiciDurumu.oku());
      toast.success(m, aciklama ? { description: aciklama } : undefined);
    }
    // the channel name and community are read at the moment of connecting only
  }, [odaId]);

  // a concert channel: the stage event's roles and speaking right feed the room's stage context
  const konserToplulugu = odaId ? (a.topluluklar.find((t) => t.channels.some((k) => k.id === odaId))?.id ?? null) : null;
  const konser = !!odaId && konserKanaliMi(odaId, a.topluluklar);
  useEffect(() => {
    konserKanaliBayragi(konser);
    if (!konser || !odaId || !konserToplulugu) {
      sahneBaglamiAyarla(null);
      return;
    }
    const kapat = u.arka.belgeler.doc(etkinlikYolu(konserToplulugu, odaId)).onSnapshot(
      (b) => {
        sahneBaglamiAyarla(sahneBaglami(etkinlikSesiOku(b.data() ?? null), uid, true));
        void rozetKopyala({ arka: u.arka }, uid, b.data()?.rozet, konserToplulugu, odaId);
      },
      (e) => console.warn('>>> [sahne etkinligi] okunamadi (Firestore kurali?):', e),
    );
    return () => {
      kapat();
      sahneBaglamiAyarla(null);
    };
  }, [konser, odaId, konserToplulugu, uid, u.arka]);

  // in a room or on the way into one; ending that (also a join that never connected) is a leave
  const etkin = bagli || !!d?.baglantiAsamasi;
  const oncekiEtkin = useRef(false);
  useEffect(() => {
    const once = oncekiEtkin.current;
    oncekiEtkin.current = etkin;
    if (!etkin && once) {
      // switching channels leaves first and joins right after: that is not a leave
      setTimeout(() => {
        if (oda?.durum.isConnected || oda?.durum.baglantiAsamasi) return;
        dinleyiciDurumu.ayarla(false);
        oda?.dinleyiciAyarla(false);
        u.depo.yaz(SON_KANAL_ANAHTARI, null);
        yaz.current({ status: 'online' }).catch((e) => {
          console.warn('>>> [durum] ayrilma yazilamadi, tekrar deneniyor:', e);
          setTimeout(() => {
            yaz.current({ status: 'online' }).catch((e2) => console.warn('>>> [durum] ayrilma yazmasi ikinci denemede de olmadi:', e2));
          }, 1500);
        });
        if (!aramaOdalari.has(sonOda.current ?? '')) toast.success('Ses odasından ayrıldınız.');
      }, 0);
    }
  }, [etkin, oda, u.depo]);

  // a join counts as pending for at most 25 s
  const katiliyor = !bagli && !!d?.baglantiAsamasi;
  const [bekliyor, setBekliyor] = useState(false);
  useEffect(() => {
    setBekliyor(katiliyor);
    if (!katiliyor) return;
    const t = setTimeout(() => setBekliyor(false), BEKLEYEN_KATILIM_MS);
    return () => clearTimeout(t);
  }, [katiliyor]);

  // a jamming status with no room and no join pending (a page that closed mid-room)
  const asili = !bagli && !bekliyor && a.profil?.status === 'jamming';
  useEffect(() => {
    if (!asili) return;
    const t = setTimeout(() => {
      yaz.current({ status: 'online' }).then(
        () => console.log('>>> [durum] asili kalan prova durumu temizlendi'),
        (e) => console.warn('>>> [durum] asili durum temizlenemedi:', e),
      );
    }, ASILI_DURUM_MS);
    return () => clearTimeout(t);
  }, [asili]);

  // alone in the room for the set minutes: leave
  const esSayisi = d?.peers.length ?? 0;
  useEffect(() => {
    if (!oda || !odaId || esSayisi > 0) return;
    const dk = afkSuresi((k) => u.depo.oku(k));
    if (dk == null) return;
    const t = setTimeout(() => {
      if (!oda.durum.isConnected) return;
      void oda.disconnect();
      toast.info(afkMesaji(dk));
    }, dk * 60_000);
    return () => clearTimeout(t);
  }, [oda, odaId, esSayisi, u.depo]);

  // moves and removals written by a moderator
  const kanalAc = useRef(a.kanalAc);
  kanalAc.current = a.kanalAc;
  const seciliRef = useRef(secili);
  seciliRef.current = secili;
  useEffect(() => {
    if (!oda) return;
    let fark = 0;
    let sonTasima: OncekiTasima | null = null;
    const db = u.arka.db;
    const birakFark = db.ref('.info/serverTimeOffset').on('value', (s) => {
      const v = s.val();
      fark = typeof v === 'number' ? v : 0;
    });
    const ref = db.ref(`voice_moves/${uid}`);
    const birak = ref.on('value', (s) => {
      const k = tasimaKarari(s.val(), Date.now(), fark, sonTasima);
      if (k.tur === 'yoksay') return;
      ref.remove().catch(() => undefined);
      if (k.tur === 'cikar') {
        void oda.disconnect();
        toast.info(k.mesaj);
      } else if (k.tur === 'tasi') {
        sonTasima = { kanal: k.kanalId, zaman: Date.now() };
        tonCal('user-moved');
        toast.info(k.mesaj);
        ilgiGonder({ tur: 'ses', aciliyet: 1, yazi: k.kanalAdi });
        void oda.connect(k.kanalId, k.kanalAdi, seciliRef.current || 'home');
        kanalAc.current(k.kanalId);
      }
    });
    return () => {
      birak();
      birakFark();
    };
  }, [oda, uid, u.arka.db]);

  // the connected channel's community: server mute and deafen by its moderators
  const odaTopluluk = odaId ? (a.topluluklar.find((t) => t.channels.some((k) => k.id === odaId)) ?? null) : null;
  const ses = useSesDurumu();
  const zorla = sunucuZorlamasi(odaTopluluk, uid, ses.sessiz, ses.sagir);
  useEffect(() => {
    if (zorla === 'sagirlastir') {
      sesDurumu.sagirAyarla(true);
      toast.warning('Topluluk yöneticisi sesini kapattı.');
    } else if (zorla === 'sustur') {
      sesDurumu.sessizAyarla(true);
      toast.warning('Topluluk yöneticisi mikrofonunu kapattı.');
    }
  }, [zorla]);

  // membership of the connected channel's community lost (banned, removed, or the community
  // no longer readable): out of the room; on the community on screen the main screen tells
  // the user itself
  const uyelik = useRef<{ oda: string; id: string; ad: string } | null>(null);
  const odaninToplulugu = odaId ? (a.hepsi.find((t) => t.channels.some((k) => k.id === odaId)) ?? null) : null;
  const eskiTopluluk = uyelik.current?.oda === odaId ? uyelik.current : null;
  const izlenen = odaninToplulugu ?? (eskiTopluluk ? a.hepsi.find((t) => t.id === eskiTopluluk.id) ?? null : null);
  const kayip = izlenen ? cikarilmaDurumu(izlenen, uid) : eskiTopluluk ? 'cikarildi' : null;
  useEffect(() => {
    const once = uyelik.current;
    uyelik.current = odaId && odaninToplulugu && !kayip ? { oda: odaId, id: odaninToplulugu.id, ad: odaninToplulugu.name } : null;
    if (!oda || !odaId || !kayip || once?.oda !== odaId) return;
    void oda.disconnect();
    if (once.id !== seciliRef.current) toast.error(sesUyelikKaybiMetni(once.ad, kayip));
  }, [oda, odaId, odaninToplulugu?.id, kayip]);

  // an account ban ends the voice session at once (the sign-in gate then locks the screen)
  useEffect(() => {
    if (!oda) return;
    return yasakDinle(u.arka, uid, (y) => {
      if (!y || (!oda.durum.isConnected && !oda.durum.baglantiAsamasi)) return;
      void oda.disconnect();
      console.log('>>> Yasak uygulandi: ses baglantisi kesildi.');
    });
  }, [oda, uid, u.arka]);

  useSesAyarlariBulutu(uid, a.profil);
  useIzlemeKazanci(bagli);
  useSesOdasiKutusu(bagli && odaId && !aramaOdalari.has(odaId) && !gizli ? odaTopluluk : null, odaId);
  useSesDugmeleri(oda, d, bagli);
  return null;
}

// The engine plays the own voice into the ear at the stored monitor volume only while in a room.
function useIzlemeKazanci(bagli: boolean) {
  const u = useUygulama();
  useEffect(() => {
    if (hostKind !== 'desktop') return;
    const uygula = () => {
      if (!u.motor.connected) return;
      u.motor.setMonitorGain(izlemeKazanci(bagli, u.depo)).catch((e) => console.warn('>>> Izleme seviyesi motora iletilemedi:', e));
    };
    uygula();
    const birak = yazmalariDinle((k) => k === MONITOR_AYARI_ANAHTARI && uygula());
    window.addEventListener(KAYNAK_DEGISTI_OLAYI, uygula);
    return () => {
      birak();
      window.removeEventListener(KAYNAK_DEGISTI_OLAYI, uygula);
    };
  }, [u, bagli]);
}

// Tells friends which room the user sits in (ses_odasi), while online and in a channel of one
// of the user's communities; the entries go on leaving, on a dropped connection and at sign-out.
function useSesOdasiKutusu(c: Topluluk | null, kanalId: string | null) {
  const u = useUygulama();
  const { uid } = useAnaEkran();
  const [arkadaslar, setArkadaslar] = useState<string[]>([]);
  const [cevrimici, setCevrimici] = useState(false);
  const yazici = useRef<SesOdasiYazici | null>(null);
  useEffect(() => {
    let fark = 0;
    const y = new SesOdasiYazici(u.arka.db, uid, () => Date.now() + fark);
    yazici.current = y;
    const birakFark = u.arka.db.ref('.info/serverTimeOffset').on('value', (s) => {
      fark = typeof s.val() === 'number' ? (s.val() as number) : 0;
    });
    const birakBag = u.arka.db.ref('.info/connected').on('value', (s) => setCevrimici(s.val() === true));
    const birakArk = u.arka.belgeler.collection(`users/${uid}/friends`).onSnapshot(
      (s) => setArkadaslar(s.docs.map((b) => b.id).sort()),
      () => setArkadaslar([]),
    );
    const birakCikis = cikisKancasiEkle(() => y.temizle());
    return () => {
      birakFark();
      birakBag();
      birakArk();
      birakCikis();
      void y.temizle();
      yazici.current = null;
    };
  }, [u, uid]);
  const plan = cevrimici && c && kanalId ? sesOdasiPlani(c, kanalId, arkadaslar) : null;
  const anahtar = plan ? JSON.stringify(plan) : '';
  useEffect(() => {
    if (!cevrimici) return;
    void yazici.current?.yaz(plan && c ? `${c.id}/${kanalId}` : null, plan);
    // the plan's content is the key
  }, [anahtar, cevrimici]);
}

// The shared mute and deafen state kept in step with the room, the tray and the shortcut
// keys, with a short tone on every change.
function useSesDugmeleri(oda: SesOdasi | null, d: OdaDurumu | null, bagli: boolean) {
  const s = useSesDurumu();
  const kabukta = hostKind === 'desktop';

  // the shared state into the room, and the room's own buttons back
  useEffect(() => {
    if (!oda) return;
    if (oda.durum.isMuted !== s.sessiz) oda.setMuted(s.sessiz);
    if (oda.durum.isDeafened !== s.sagir) oda.setDeafened(s.sagir);
  }, [oda, s.sessiz, s.sagir]);
  const odaSessiz = d?.isMuted;
  const odaSagir = d?.isDeafened;
  const oncekiOda = useRef<[boolean | undefined, boolean | undefined]>([odaSessiz, odaSagir]);
  useEffect(() => {
    const [os, og] = oncekiOda.current;
    oncekiOda.current = [odaSessiz, odaSagir];
    if (og !== undefined && odaSagir !== undefined && og !== odaSagir) sesDurumu.sagirAyarla(odaSagir);
    else if (os !== undefined && odaSessiz !== undefined && os !== odaSessiz) sesDurumu.sessizAyarla(odaSessiz);
  }, [odaSessiz, odaSagir]);

  // a sound on each change after the first render
  const oncekiSes = useRef(s);
  useEffect(() => {
    const o = oncekiSes.current;
    oncekiSes.current = s;
    if (o.sagir !== s.sagir) eylemCal(s.sagir ? 'sagir' : 'duyar');
    if (o.sessiz !== s.sessiz) eylemCal(s.sessiz ? 'sessiz' : 'sesli');
  }, [s]);
  const kamera = !!d?.cameraEnabled;
  const ekran = !!d?.screenShareEnabled;
  const oncekiMedya = useRef({ kamera, ekran });
  useEffect(() => {
    const o = oncekiMedya.current;
    oncekiMedya.current = { kamera, ekran };
    if (o.kamera !== kamera) tonCal(kamera ? 'camera-on' : 'camera-off');
    if (o.ekran !== ekran) eylemCal(ekran ? 'yayinBasla' : 'yayinBitir');
  }, [kamera, ekran]);

  // the tray menu follows; its items and the shortcut keys flip the state
  useEffect(() => {
    if (!kabukta) return;
    invoke('update_tray_menu', tepsiArgumanlari(bagli, s)).catch((e) => console.warn('Failed to update tray menu:', e));
  }, [kabukta, bagli, s]);
  useEffect(() => {
    if (!kabukta) return;
    let birak: (() => void)[] = [];
    let bitti = false;
    Promise.all([
      listen('tray-toggle-mute', () => {
        const yeni = !sesDurumu.durum.sessiz;
        sesDurumu.sessizAyarla(yeni);
        toast.info(yeni ? 'Mikrofon Kapatıldı (Kısayol)' : 'Mikrofon Açıldı (Kısayol)', { id: 'shortcut-mute-toast' });
      }),
      listen('tray-toggle-deafen', () => {
        const yeni = !sesDurumu.durum.sagir;
        sesDurumu.sagirAyarla(yeni);
        toast.info(yeni ? 'Kulaklık Kapatıldı (Kısayol)' : 'Kulaklık Açıldı (Kısayol)', { id: 'shortcut-deafen-toast' });
      }),
    ]).then(
      (l) => (bitti ? l.forEach((f) => f()) : (birak = [...birak, ...l])),
      (e) => console.warn('Failed to setup tray listeners:', e),
    );
    // the plug-in update loop's notice
    listen('vst-guncellendi', (olay) => {
      const p = olay.payload as { surum?: unknown } | null;
      const surum = typeof p?.surum === 'string' && p.surum ? ` (${p.surum})` : '';
      toast.success(`VST eklentisi güncellendi${surum}.`, { description: "DAW'ını yeniden açtığında yeni sürüm yüklenir.", duration: 10_000 });
    }).then(
      (f) => (bitti ? f() : birak.push(f)),
      (e) => console.warn('>>> [vst] guncelleme olayi dinlenemedi:', e),
    );
    invoke('update_global_shortcuts', {
      mute: kisayolTusu(yerelOku('quvana_shortcut_mute'), 'F8'),
      deafen: kisayolTusu(yerelOku('quvana_shortcut_deafen'), 'F9'),
    }).catch((e) => console.warn('Failed to register global shortcuts:', e));
    return () => {
      bitti = true;
      birak.forEach((f) => f());
    };
  }, [kabukta]);
}
