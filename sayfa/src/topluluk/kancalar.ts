// Invitation entries of the main screen: copying an invite link from a community menu; the
// address parameters (`davet`, `katil`, `ses`, `kanal`) and the window events that join a
// community, a voice room or a channel; personal invitations; the friend-request listeners.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../uygulama';
import { OZETLER } from '../arka';
import { useAnaEkran } from '../ana/baglam';
import { izleyici } from '../ana/anaDurumu';
import { panoyaKopyala } from '../ana/kanallar';
import { visibleChannels } from '../ortak/model/gorunurluk';
import { bildirimGonder } from '../bildirim';
import { davetBulYaDaOlustur, davetLinki, izinHatasi, metinleKatil, toplulugaKatil, type KatilmaSonucu } from '../ana/davetler';
import { DAVET_OLAYI, KANALA_GIT_OLAYI, KATIL_ANAHTARI, SES_DAVETI_OLAYI } from '../ana/baglantilar';
import { kisiselDavetOku, type KisiselDavet } from './kisisel';
import { useIstekIzleyicisi } from './arkadaslik';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import { sesLinkiKanalAdi } from '../ana/sesKatilimi';
import { adrestenAl, BEKLEYEN_DAVET, BEKLEYEN_SES, KIMLIK, sesParametresiniSakla } from '../giris/bekleyenGirisler';

// The toasts and navigation after a join attempt; shared by every join entry.
export function useKatilmaSonucu() {
  const { toplulukAc } = useAnaEkran();
  return (s: KatilmaSonucu | null): boolean => {
    if (!s) return false;
    if (s.tur === 'hata') {
      toast.error(s.mesaj);
      return false;
    }
    toplulukAc(s.toplulukId);
    if (s.tur === 'katildi') toast.success(`"${s.ad}" topluluğuna katıldınız!`);
    return true;
  };
}

export function useDavetKopyala(): (cid: string) => Promise<void> {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  return async (cid) => {
    try {
      const d = await davetBulYaDaOlustur(arka, cid, uid);
      await panoyaKopyala(davetLinki(d.kod), 'Davet bağlantısı kopyalandı');
    } catch (e) {
      toast.error(izinHatasi(e) ? 'Bu toplulukta davet oluşturma iznin yok.' : 'Davet bağlantısı oluşturulamadı.');
    }
  };
}

function bekleyenSes(): { oda: string; topluluk: string } | null {
  const ham = sessionStorage.getItem(BEKLEYEN_SES);
  sessionStorage.removeItem(BEKLEYEN_SES);
  try {
    const v = ham ? (JSON.parse(ham) as { oda?: unknown; topluluk?: unknown }) : null;
    if (v && typeof v.oda === 'string' && typeof v.topluluk === 'string' && KIMLIK.test(v.oda) && KIMLIK.test(v.topluluk))
      return { oda: v.oda, topluluk: v.topluluk };
  } catch {
    // a damaged value is dropped
  }
  return null;
}

function sesDavetiGonder(oda: string, topluluk: string, kanalAdi: string | null = null) {
  window.dispatchEvent(new CustomEvent(SES_DAVETI_OLAYI, { detail: { oda, topluluk, kanalAdi } }));
}

export function useDavetGirisleri(): void {
  const { arka } = useUygulama();
  const b = useAnaEkran();
  const sonuc = useKatilmaSonucu();
  const [kanalIstegi, setKanalIstegi] = useState<{ kanal: string; topluluk: string } | null>(null);
  const katil = async (metin: string) =>
    sonuc(await metinleKatil(arka, b.uid, metin, (cid) => b.topluluklar.find((c) => c.id === cid)?.name ?? null));
  const karekod = async (cid: string) => {
    try {
      // the public summary: whoever scans the code is not a member yet
      const d = await arka.belgeler.doc(`${OZETLER}/${cid}`).get();
      if (!d.exists()) return void toast.error('Bu karekodun topluluğu bulunamadı.');
      const c = d.data() ?? {};
      const ad = typeof c.name === 'string' ? c.name : '';
      if (b.topluluklar.some((t) => t.id === cid)) {
        b.toplulukAc(cid);
        return void toast.info(`Zaten "${ad}" topluluğundasın.`);
      }
      if (c.discoverStatus !== 'approved') return void toast.error('Bu karekod artık geçerli değil. Topluluktan yeni bir davet bağlantısı iste.');
      sonuc(await toplulugaKatil(arka, b.uid, cid, { yol: 'kesfet' }));
    } catch (e) {
      console.error('>>> [qr] katilma basarisiz:', e);
      toast.error('Karekodla katılırken hata oluştu.');
    }
  };
  // A voice link joins its channel with the checks of invitations.
  const sesKatilim = useSesKatilimi();
  const sesAc = (oda: string, topluluk: string, kanalAdi: string | null) =>
    void sesKatilim.kontrolluKatil(oda, sesLinkiKanalAdi(kanalAdi, oda, topluluk, b.topluluklar), topluluk);
  // after a quick sign-up for a concert: straight into the concert as a listener, no membership needed
  const konsereKatil = (oda: string, topluluk: string) => void sesKatilim.katil(oda, 'Konser', topluluk, { dinleyici: true, uyeOlmadan: true });
  const son = useRef({ katil, karekod, sesAc, konsereKatil });
  son.current = { katil, karekod, sesAc, konsereKatil };

  useEffect(() => {
    const davet = adrestenAl('davet') ?? sessionStorage.getItem(BEKLEYEN_DAVET);
    sessionStorage.removeItem(BEKLEYEN_DAVET);
    if (davet) void son.current.katil(davet);
    const qr = adrestenAl(KATIL_ANAHTARI);
    if (qr && KIMLIK.test(qr)) void son.current.karekod(qr);
    sesParametresiniSakla();
    const ses = bekleyenSes();
    if (ses) {
      const hizli = sessionStorage.getItem('quvana_hizli_kayit') === '1';
      if (hizli && ses.topluluk !== 'home') son.current.konsereKatil(ses.oda, ses.topluluk);
      else if (hizli) toast('Hesabın hazır, konser seni bekliyor.', { duration: Infinity, action: { label: 'Konsere Katıl', onClick: () => sesDavetiGonder(ses.oda, ses.topluluk) } });
      else toast('Bir ses kanalına davet edildin.', { duration: 15000, action: { label: 'Katıl', onClick: () => sesDavetiGonder(ses.oda, ses.topluluk) } });
    }
    const kanal = adrestenAl('kanal');
    if (kanal !== null) {
      const t = adrestenAl('t');
      if (KIMLIK.test(kanal) && t && t !== 'home' && KIMLIK.test(t)) setKanalIstegi({ kanal, topluluk: t });
    }
    const davetOlayi = (e: Event) => {
      const d = (e as CustomEvent<unknown>).detail;
      if (typeof d === 'string') void son.current.katil(d);
    };
    const sesOlayi = (e: Event) => {
      const d = (e as CustomEvent<{ oda?: unknown; topluluk?: unknown; kanalAdi?: unknown }>).detail;
      if (d && typeof d.oda === 'string' && KIMLIK.test(d.oda))
        son.current.sesAc(d.oda, typeof d.topluluk === 'string' ? d.topluluk : 'home', typeof d.kanalAdi === 'string' ? d.kanalAdi : null);
    };
    const kanalOlayi = (e: Event) => {
      const d = (e as CustomEvent<{ kanal?: unknown; topluluk?: unknown }>).detail;
      if (d && typeof d.kanal === 'string' && typeof d.topluluk === 'string' && d.topluluk !== 'home') setKanalIstegi({ kanal: d.kanal, topluluk: d.topluluk });
    };
    window.addEventListener(DAVET_OLAYI, davetOlayi);
    window.addEventListener(SES_DAVETI_OLAYI, sesOlayi);
    window.addEventListener(KANALA_GIT_OLAYI, kanalOlayi);
    return () => {
      window.removeEventListener(DAVET_OLAYI, davetOlayi);
      window.removeEventListener(SES_DAVETI_OLAYI, sesOlayi);
      window.removeEventListener(KANALA_GIT_OLAYI, kanalOlayi);
    };
  }, []);

  // A channel link waits for the community list.
  useEffect(() => {
    if (!kanalIstegi || b.hepsi.length === 0) return;
    setKanalIstegi(null);
    const c = b.topluluklar.find((t) => t.id === kanalIstegi.topluluk);
    const k = c && visibleChannels(c.channels, izleyici(c, b.uid)).find((x) => x.id === kanalIstegi.kanal && x.type !== 'category');
    if (!c || !k) {
      toast.error('Bu kanala erişimin yok.', { description: c ? 'Kanal kaldırılmış ya da sana kapalı olabilir.' : 'Önce topluluğa katılman gerekiyor.' });
      return;
    }
    b.toplulukAc(c.id);
    b.kanalAc(k.id);
  }, [kanalIstegi, b]);
}

// Personal invitations to the user; a newly arrived one is announced.
export function useKisiselDavetler(duyur = false): KisiselDavet[] {
  const { arka } = useUygulama();
  const { uid, panoAc } = useAnaEkran();
  const [liste, setListe] = useState<KisiselDavet[]>([]);
  const ac = useRef(panoAc);
  ac.current = panoAc;
  useEffect(() => {
    let ilk = true;
    let onceki = new Set<string>();
    return arka.belgeler.collection('serverInvites').where('targetUserId', '==', uid).where('status', '==', 'pending').onSnapshot(
      (s) => {
        const l = s.docs.map((d) => kisiselDavetOku(d.id, d.data() ?? {}));
        const yeni = l.filter((d) => !onceki.has(d.id));
        if (duyur && !ilk && l.length > onceki.size && yeni.length) {
          const d = yeni[yeni.length - 1];
          bildirimGonder({
            tur: 'davet',
            baslik: d.inviterName || 'Biri',
            baglam: 'Topluluk daveti',
            govde: `Seni "${d.communityName}" topluluğuna davet etti.`,
            avatar: d.inviterAvatar,
            ac: () => ac.current('requests'),
          });
        }
        ilk = false;
        onceki = new Set(l.map((d) => d.id));
        setListe(l);
      },
      (e) => console.error('>>> [davet] kisisel davetler okunamadi:', e),
    );
  }, [arka, uid, duyur]);
  return liste;
}

export function useKisiselDavetIslemleri() {
  const { arka } = useUygulama();
  const { uid, topluluklar, toplulukAc } = useAnaEkran();
  const sonuc = useKatilmaSonucu();
  return {
    async kabulEt(d: KisiselDavet) {
      if (topluluklar.some((c) => c.id === d.communityId)) return void toplulukAc(d.communityId);
      const s = await toplulugaKatil(arka, uid, d.communityId, { yol: 'kisisel', anahtar: d.id });
      sonuc(s);
      if (s?.tur === 'katildi' && d.id.endsWith(`_${uid}`))
        await arka.belgeler.doc(`serverInvites/${d.id}`).delete().catch((e: unknown) => console.warn('>>> [davet] kisisel davet silinemedi:', e));
    },
    async reddet(d: KisiselDavet) {
      try {
        await arka.belgeler.doc(`serverInvites/${d.id}`).delete();
        toast.success('Davet reddedildi.');
      } catch (e) {
        console.error('>>> [davet] kisisel davet silinemedi:', e);
        toast.error('İşlem tamamlanamadı.');
      }
    },
  };
}

// Mounted once inside the main screen.
export function DavetGirisleri(): null {
  useDavetGirisleri();
  useKisiselDavetler(true);
  const { arka } = useUygulama();
  const { uid, panoAc } = useAnaEkran();
  const ac = useRef(panoAc);
  ac.current = panoAc;
  const istekleriAc = useCallback(() => ac.current('requests'), []);
  useIstekIzleyicisi(arka, uid, istekleriAc);
  return null;
}
