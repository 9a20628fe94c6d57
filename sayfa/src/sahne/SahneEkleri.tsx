// What stage mode does in the main screen through features above the bridge: joining a voice
// room, the room commands, the effect changes and the audio settings. Rendered inside the main
// screen's context; it hands its operations to the bridge through `hedef`.
import { useEffect, useState, useSyncExternalStore, type MutableRefObject } from 'react';
import { useUygulama } from '../uygulama';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import { useAnaEkran } from '../ana/baglam';
import { sesDurumu } from '../ana/sesDurumu';
import { enstrumanMetni, type SahneEkIslemleri } from '../ana/sahneKoprusu';
import { EkranSecici } from '../oda/EkranSecici';
import { hostKind } from '../platform/ortam';
import { mevcutOturum } from '../oda/sesOturumu';
import { metinKaydi } from '../ana/sohbet/mesaj';
import { useSahneSesYayini } from './sesYayini';
import { useArkadasListesi } from '../ana/arkadaslar';
import { toplulugaKatil } from '../ana/davetler';
import { sahneAcik, sahneArkadaslari } from '../ana/sahneYayini';
import type { Arka } from '../arka';

// The friends list for the data record, listened to only while stage mode is open.
function ArkadasYayini({ arka, uid }: { arka: Arka; uid: string }) {
  const { arkadaslar } = useArkadasListesi(arka, uid);
  // The list is built anew on every render: only a changed text is published (the snapshot it
  // wakes renders this again).
  const imza = JSON.stringify(arkadaslar.map((a) => ({ ...a, activity: a.activity.metin })));
  useEffect(() => sahneArkadaslari.ayarla(JSON.parse(imza) as unknown[]), [imza]);
  useEffect(() => () => sahneArkadaslari.ayarla([]), []);
  return null;
}

// The stage layer sits above the app's dialogs: it drops below while the share picker is open.
function sahneKatmani(alta: boolean): void {
  const k = document.querySelector<HTMLElement>('[data-sahne-modu]');
  if (k) k.style.zIndex = alta ? '40' : '9990';
}

export default function SahneEkleri({ hedef }: { hedef: MutableRefObject<SahneEkIslemleri | null> }) {
  const u = useUygulama();
  const { profil, uid } = useAnaEkran();
  const ses = useSahneSesYayini(u, { ad: profil?.fullName || profil?.username || '', avatar: profil?.avatar ?? '', enstruman: enstrumanMetni(profil) });
  const katilim = useSesKatilimi();
  const [secici, setSecici] = useState(false);
  const acik = useSyncExternalStore(sahneAcik.dinle, sahneAcik.al);
  hedef.current = {
    ...ses,
    odayaKatil: (kanal, ad, topluluk, dinleyici) => void katilim.katil(kanal, ad, topluluk, { dinleyici }),
    odaKomutu: (k) => {
      const oda = mevcutOturum();
      if (k === 'mikrofon') katilim.sessizAyarla(!sesDurumu.durum.sessiz);
      else if (k === 'kulaklik') sesDurumu.sagirAyarla(!sesDurumu.durum.sagir);
      else if (k === 'ayril') void katilim.ayril();
      else if (k === 'sahneye-cik') {
        katilim.sahneyeCik();
        sesDurumu.sessizAyarla(false);
      } else if (k === 'kamera' && oda) void oda.toggleCamera(!oda.durum.cameraEnabled);
    },
    // The same text record the chat panels write.
    mesajGonder: async (yol, metin) => {
      await u.arka.db.ref(`${yol}/messages`).push().set(metinKaydi({ uid, fullName: profil?.fullName, avatar: profil?.avatar }, metin));
      return true;
    },
    // Joined once the community shows in the user's list; a refusal is logged, not shown.
    toplulugaKatil: (id, davetId) =>
      void toplulugaKatil(u.arka, uid, id, davetId ? { yol: 'kisisel', anahtar: davetId } : { yol: 'kesfet' }).then(
        (s) => s?.tur === 'hata' && console.warn('>>> [sahne] topluluga katilinamadi:', s.mesaj),
      ),
    ekranPaylas: (ac) => {
      const oda = mevcutOturum();
      if (!ac) return void oda?.toggleScreenShare(false);
      if (hostKind !== 'desktop') return void oda?.toggleScreenShare(true);
      sahneKatmani(true);
      setSecici(true);
    },
  };
  useEffect(
    () => () => {
      hedef.current = null;
    },
    [hedef],
  );
  const kapat = () => {
    setSecici(false);
    sahneKatmani(false);
  };
  return (
    <>
      {acik && uid ? <ArkadasYayini arka={u.arka} uid={uid} /> : null}
      {secici ? (
        <EkranSecici acik onKapat={kapat}
          onSec={(tur, h, s) => {
            kapat();
            void mevcutOturum()?.toggleScreenShare(true, { pid: tur === 'window' ? h.pid ?? 0 : 0, fps: s.fps, maxHeight: s.maxHeight, monitor: s.monitor });
          }} />
      ) : null}
    </>
  );
}
