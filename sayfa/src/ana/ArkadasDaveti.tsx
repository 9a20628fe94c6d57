// Inviting friends by direct message: into a community (with an invite link) and into a
// channel (with the channel's or voice room's link), and the friend lists the menus show.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { UserPlus } from 'lucide-react';
import type { Arka } from '../arka';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from './baglam';
import { MenuBasligi, MenuOgesi } from './BaglamMenusu';
import type { Kanal } from './anaDurumu';
import { metinKaydi, type Yazar } from './sohbet/mesaj';
import { sortByName } from '../ortak/model/metin';
import { davetBulYaDaOlustur, izinHatasi } from './davetler';
import { davetLinki, kanalLinki, sesLinki } from './baglantilar';
import { useKisisel } from './kisiselDepo';
import { gorunenAd } from './kisiselTercihler';
import { davetEdebilir, uyeMi, type IzinKaydi } from './izinler';

export interface Arkadas {
  id: string;
  ad: string;
}

const hataMetni = (e: unknown) => (e as Error)?.message ?? String(e);

// A text message into the direct conversation, and both sides' recent entries.
export async function dmGonder(arka: Arka, ben: Yazar, es: string, icerik: string): Promise<void> {
  const r = arka.db.ref(`dms/${[ben.uid, es].sort().join('_')}/messages`).push();
  await r.set({ id: r.key, ...metinKaydi(ben, icerik) });
  const simdi = Date.now();
  await Promise.all([arka.db.ref(`recent_dms/${es}/${ben.uid}`).set(simdi), arka.db.ref(`recent_dms/${ben.uid}/${es}`).set(simdi)]);
}

type DavetKaydi = IzinKaydi & { id: string; name: string };

// true when the friend got the invitation.
export async function arkadasiDavetEt(arka: Arka, ben: Yazar, c: DavetKaydi, a: Arkadas): Promise<boolean> {
  if (uyeMi(c, a.id)) {
    toast.warning('Bu kullanıcı zaten topluluğun üyesi!');
    return false;
  }
  if (!davetEdebilir(c, ben.uid)) {
    toast.error(c.davetAyari === 'kapali' ? 'Bu toplulukta davetler kapalı.' : 'Bu toplulukta yalnızca yöneticiler davet gönderebiliyor.');
    return false;
  }
  try {
    const d = await davetBulYaDaOlustur(arka, c.id, ben.uid);
    await dmGonder(arka, ben, a.id, `"${c.name}" topluluğuna davetlisin: ${davetLinki(d.kod)}`);
    toast.success(`"${c.name}" topluluğuna ${a.ad || 'kullanıcı'} davet edildi.`);
    return true;
  } catch (e) {
    toast.error(izinHatasi(e) ? 'Bu toplulukta davet oluşturma iznin yok.' : `Davet gönderilemedi: ${hataMetni(e)}`);
    return false;
  }
}

export async function kanalaDavetEt(arka: Arka, ben: Yazar, c: DavetKaydi, k: Pick<Kanal, 'id' | 'name' | 'type'>, a: Arkadas): Promise<void> {
  const zatenUye = uyeMi(c, a.id);
  if (!zatenUye && !(await arkadasiDavetEt(arka, ben, c, a))) return;
  try {
    await dmGonder(arka, ben, a.id, k.type === 'voice' ? `"${k.name}" ses kanalına gel: ${sesLinki(k.id, c.id)}` : `#${k.name} kanalına bir bak: ${kanalLinki(k.id, c.id)}`);
    if (zatenUye) toast.success(`${a.ad || 'Kişi'} kanala davet edildi.`);
  } catch (e) {
    console.error('>>> [davet] kanal baglantisi gonderilemedi:', e);
    toast.error(`Davet gönderilemedi: ${hataMetni(e)}`);
  }
}

// The user's friends with their names, in people order.
export function useArkadaslar(acik: boolean): Arkadas[] | null {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const [l, setL] = useState<Arkadas[] | null>(null);
  useEffect(() => {
    if (!acik) return;
    let iptal = false;
    void (async () => {
      try {
        const s = await arka.belgeler.collection(`users/${uid}/friends`).get();
        const adlar = await Promise.all(s.docs.map(async (d) => {
          const v = (await arka.belgeler.doc(`users/${d.id}`).get().catch(() => null))?.data() ?? {};
          return { id: d.id, ad: String(v.fullName || v.username || 'Müzisyen') };
        }));
        if (!iptal) setL(sortByName(adlar, (a) => a.ad, (a) => a.id));
      } catch (e) {
        console.warn('>>> [davet] arkadaslar okunamadi:', e);
        if (!iptal) setL([]);
      }
    })();
    return () => {
      iptal = true;
    };
  }, [arka, uid, acik]);
  return l;
}

export function useBen(): Yazar {
  const { uid, profil } = useAnaEkran();
  const { arka } = useUygulama();
  return { uid, fullName: profil?.fullName, displayName: arka.auth.currentUser?.displayName, avatar: profil?.avatar };
}

// The friends part of a menu: each one runs `sec`; `haric` hides those already in.
export function ArkadasSecimi({ baslik, haric, sec }: { baslik: string; haric?: (id: string) => boolean; sec(a: Arkadas): void }) {
  const l = useArkadaslar(true);
  const takmaAdlar = useKisisel((k) => k.takmaAdlar);
  const gorunen = (l ?? []).filter((a) => !haric?.(a.id)).map((a) => ({ ...a, ad: gorunenAd({ takmaAdlar }, a.id, a.ad) }));
  return (
    <div data-arkadas-secimi className="w-[220px]">
      <MenuBasligi>{baslik}</MenuBasligi>
      {l === null && <p className="px-2.5 py-1.5 text-xs text-muted-foreground">Yükleniyor…</p>}
      {l !== null && gorunen.length === 0 && <p className="px-2.5 py-1.5 text-xs text-muted-foreground">Davet edilecek arkadaş yok.</p>}
      {gorunen.map((a) => <MenuOgesi key={a.id} simge={<UserPlus size={14} />} onClick={() => sec(a)}>{a.ad}</MenuOgesi>)}
    </div>
  );
}

