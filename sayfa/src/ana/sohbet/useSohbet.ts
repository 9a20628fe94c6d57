// One open conversation: its live window and older pages, typing names, and the send
// pipeline (rate limit, pending and failed sends, resend), edits, deletes and reactions.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import type { Arka } from '../../arka';
import { deleteChatMessage } from '../../ortak/uzak/kapi';
import { uploadFile } from '../../ortak/uzak/dosya';
import { dosyaCal } from '../../bildirim/ses';
import {
  BEKLEME_KONTROL_MS,
  SAYFA_BOYU,
  bekleyenBasarisiz,
  bekleyenBitti,
  bekleyenEkle,
  bekleyenSuresiDoldu,
  dosyaTuru,
  ekKaydi,
  eskiSayfaEkle,
  etiketlerMi,
  hizSiniri,
  mesajOku,
  metinKaydi,
  pencereBirlestir,
  tepkiUygula,
  tepkiYazisi,
  yenidenDene,
  type BekleyenTablosu,
  type EkTuru,
  type Mesaj,
  type SesKanaliIzi,
  type Yazar,
} from './mesaj';

// Stored messages of paths left behind stay for the session.
const oturumMesajlari = new Map<string, Mesaj[]>();
const oturumSayfalari = new Map<string, { dahaVar: boolean }>();

export interface Ek {
  id: string;
  ad: string;
  boyut: number;
  tur: EkTuru;
  dosya: File;
  onizleme?: string;
  ilerleme: number;
  yukleniyor: boolean;
  url?: string;
}

export interface SohbetSecenekleri {
  arka: Arka;
  yol: string; // channels/ID or dms/ROOM
  ben: Yazar & { kullaniciAdi: string };
  herkesGecerli: (yazar: string) => boolean; // may this writer ping everyone here
  gonderildi?: (kayit: Record<string, unknown>, key: string) => void; // after a text push lands
  sesKanali?: () => SesKanaliIzi | null; // the voice channel the user is connected to, when another one
  ekGonderildi?: () => void;
}

const SPAM_GORUNUR_MS = 4000;
const rastgele7 = () => Array.from({ length: 7 }, () => Math.floor(Math.random() * 36).toString(36)).join('');
const gorunurVeOdakta = () => typeof document !== 'undefined' && !document.hidden && document.hasFocus();

export function useSohbet(o: SohbetSecenekleri) {
  const { arka, yol } = o;
  const mesajYolu = `${yol}/messages`;
  const [mesajlar, setMesajlar] = useState<Mesaj[]>(() => oturumMesajlari.get(yol) ?? []);
  const [ilkGeldi, setIlkGeldi] = useState(false);
  const [sayfa, setSayfa] = useState<{ yukleniyor: boolean; dahaVar: boolean }>({ yukleniyor: false, dahaVar: true });
  const [izinYok, setIzinYok] = useState(false);
  const [yazanlar, setYazanlar] = useState<string[]>([]);
  const [bekleyenler, setBekleyenler] = useState<BekleyenTablosu>({});
  const [kilitli, setKilitli] = useState(false);
  // Set at once, so a second send before the next render is refused too (no second toast).
  const kilitRef = useRef(false);
  const [spamGorunur, setSpamGorunur] = useState(false);
  const sonYeni = useRef<string | null>(null);
  const gonderimler = useRef<number[]>([]);
  const secenek = useRef(o);
  secenek.current = o;

  const kaydet = useCallback(
    (f: (l: Mesaj[]) => Mesaj[]) =>
      setMesajlar((l) => {
        const y = f(l);
        oturumMesajlari.set(yol, y);
        return y;
      }),
    [yol],
  );

  // The live window.
  useEffect(() => {
    setMesajlar(oturumMesajlari.get(yol) ?? []);
    setIlkGeldi(false);
    setIzinYok(false);
    setSayfa({ yukleniyor: false, ...(oturumSayfalari.get(yol) ?? { dahaVar: true }) });
    sonYeni.current = null;
    const birak = arka.db
      .ref(mesajYolu)
      .orderByKey()
      .limitToLast(SAYFA_BOYU)
      .on(
        'value',
        (a) => {
          const pencere: Mesaj[] = [];
          const simdi = Date.now();
          a.forEach((c) => void pencere.push(mesajOku(c.key!, c.val(), simdi)));
          pencere.sort((x, y) => x.zaman - y.zaman);
          setIlkGeldi(true);
          const en = pencere.length ? pencere.reduce((x, y) => (y.id > x.id ? y : x)) : null;
          const s = secenek.current;
          if (en && sonYeni.current !== null && en.id > sonYeni.current && en.userId !== s.ben.uid) {
            if (etiketlerMi(en.content, s.ben.kullaniciAdi, s.herkesGecerli(en.userId)) && gorunurVeOdakta()) {
              dosyaCal('/sfx/message.mp3', 0.5);
              toast.info(`Etiketlendiniz: ${en.userName}`, { description: en.content });
            }
          }
          if (en) sonYeni.current = en.id;
          else sonYeni.current ??= '';
          kaydet((l) => pencereBirlestir(l, pencere, pencere.length >= SAYFA_BOYU));
        },
        () => {
          setIzinYok(true);
          setIlkGeldi(true);
        },
      );
    return birak;
  }, [arka, yol, mesajYolu, kaydet]);

  // Typing names of the others.
  useEffect(() => {
    if (yol.endsWith('/')) return;
    const birak = arka.db.ref(`${yol}/typing`).on('value', (a) => {
      const v = a.val();
      const adlar: string[] = [];
      if (v && typeof v === 'object')
        for (const [k, ad] of Object.entries(v)) if (k !== secenek.current.ben.uid && typeof ad === 'string') adlar.push(ad);
      setYazanlar(adlar);
    }, () => setYazanlar([]));
    return () => {
      birak();
      setYazanlar([]);
      void arka.db.ref(`${yol}/typing/${secenek.current.ben.uid}`).remove().catch(() => undefined);
    };
  }, [arka, yol]);

  // The 2 s sweep of pending sends.
  useEffect(() => {
    const z = setInterval(() => setBekleyenler((t) => bekleyenSuresiDoldu(t, Date.now())), BEKLEME_KONTROL_MS);
    return () => clearInterval(z);
  }, []);

  const yaziyor = useCallback(
    (evet: boolean) => {
      if (yol.endsWith('/')) return;
      const r = arka.db.ref(`${yol}/typing/${secenek.current.ben.uid}`);
      void (evet ? r.set(secenek.current.ben.displayName || secenek.current.ben.fullName || 'Müzisyen') : r.remove()).catch(() => undefined);
    },
    [arka, yol],
  );

  const eskiYukle = useCallback(async () => {
    const enEski = mesajlar.find((m) => m.id.startsWith('-'))?.id ?? mesajlar[0]?.id;
    if (!enEski || sayfa.yukleniyor) return 0;
    setSayfa((s) => ({ ...s, yukleniyor: true }));
    try {
      const a = await arka.db.ref(mesajYolu).orderByKey().endBefore(enEski).limitToLast(SAYFA_BOYU).get();
      const gelen: Mesaj[] = [];
      const simdi = Date.now();
      a.forEach((c) => void gelen.push(mesajOku(c.key!, c.val(), simdi)));
      kaydet((l) => eskiSayfaEkle(l, gelen).liste);
      const daha = gelen.length >= SAYFA_BOYU;
      oturumSayfalari.set(yol, { dahaVar: daha });
      setSayfa({ yukleniyor: false, dahaVar: daha });
      return gelen.length;
    } catch (e) {
      console.log('>>> [sohbet] eski mesajlar yuklenemedi:', e);
      setSayfa((s) => ({ ...s, yukleniyor: false }));
      return 0;
    }
  }, [arka, mesajYolu, mesajlar, sayfa.yukleniyor, kaydet, yol]);

  // Sending: false when the rate limit stopped it.
  const hizKontrolu = useCallback((): boolean => {
    const r = hizSiniri(gonderimler.current, Date.now());
    gonderimler.current = r.zamanlar;
    if (!r.asildi) return true;
    kilitRef.current = true;
    setKilitli(true);
    setSpamGorunur(true);
    toast.error('Spam tespit edildi!', { description: 'Çok hızlı mesaj gönderdiğin için engellendin! 🤫' });
    // The effect shows for a while; the lock lifts when it reports that it has played out.
    setTimeout(() => setSpamGorunur(false), SPAM_GORUNUR_MS);
    return false;
  }, []);
  const spamBitti = useCallback(() => {
    kilitRef.current = false;
    setKilitli(false);
  }, []);

  const yaz = useCallback(
    (kayit: Record<string, unknown>) => {
      const r = arka.db.ref(mesajYolu).push();
      const id = r.key!;
      setBekleyenler((t) => bekleyenEkle(t, id, mesajYolu, kayit, Date.now()));
      r.set(kayit).then(
        () => {
          setBekleyenler((t) => bekleyenBitti(t, id));
          secenek.current.gonderildi?.(kayit, id);
        },
        (e) => {
          console.log('Message push failed:', e);
          setBekleyenler((t) => bekleyenBasarisiz(t, id));
        },
      );
      return id;
    },
    [arka, mesajYolu],
  );

  const gonder = useCallback(
    (text: string, ekler: readonly Ek[], cevap: Mesaj | null): boolean => {
      if (kilitli || kilitRef.current) return false;
      const metin = text.trim();
      if (!metin && !ekler.length) return false;
      if (ekler.some((e) => e.yukleniyor)) {
        toast.warning('Dosyaların yüklenmesi bekleniyor...', { description: 'Lütfen tüm dosyaların yüklenmesinin tamamlanmasını bekleyin.' });
        return false;
      }
      if (!hizKontrolu()) return false;
      const ben = secenek.current.ben;
      if (metin) yaz(metinKaydi(ben, metin, { cevap, sesKanali: secenek.current.sesKanali?.() ?? null }));
      for (const e of ekler) {
        if (!e.url) continue;
        arka.db
          .ref(mesajYolu)
          .push(ekKaydi(ben, { ad: e.ad, tur: e.tur, url: e.url, boyut: e.boyut }))
          .tamam.then(() => secenek.current.ekGonderildi?.(), (err) => console.log('Attachment send failed:', err));
      }
      yaziyor(false);
      return true;
    },
    [arka, mesajYolu, kilitli, hizKontrolu, yaz, yaziyor],
  );

  const yenidenGonder = useCallback(
    (id: string) => {
      const b = bekleyenler[id];
      if (!b) return;
      setBekleyenler((t) => yenidenDene(t, id, Date.now()));
      arka.db.ref(`${b.yol}/${id}`).set(b.yuk).then(
        () => setBekleyenler((t) => bekleyenBitti(t, id)),
        (e) => {
          console.log('Yeniden gonderme basarisiz:', e);
          setBekleyenler((t) => bekleyenBasarisiz(t, id));
        },
      );
    },
    [arka, bekleyenler],
  );

  const duzenle = useCallback(
    async (m: Mesaj, taslak: string): Promise<boolean> => {
      const t = taslak.trim();
      if (!t) return false;
      try {
        await arka.db.ref(`${mesajYolu}/${m.id}`).update({ content: t, editedAt: Date.now() });
        toast.success('Mesaj düzenlendi.');
        return true;
      } catch (e) {
        console.log('Edit failed:', e);
        toast.error('Mesaj düzenlenemedi.');
        return false;
      }
    },
    [arka, mesajYolu],
  );

  // Someone else's channel message by a moderator goes through the chat delete call.
  const sil = useCallback(
    async (m: Mesaj, kanalArama: { topluluk: string; kanal: string } | null) => {
      try {
        if (kanalArama) {
          const s = await deleteChatMessage(kanalArama.topluluk, kanalArama.kanal, m.id);
          if (s !== 'tamam' && s !== 'yok') throw new Error(s);
        } else await arka.db.ref(`${mesajYolu}/${m.id}`).remove();
        kaydet((l) => l.filter((x) => x.id !== m.id));
        toast.success('Mesaj silindi.');
      } catch (e) {
        console.log('Delete failed:', e);
        toast.error('Mesaj silinemedi.');
      }
    },
    [arka, mesajYolu, kaydet],
  );

  const tepki = useCallback(
    (m: Mesaj, emoji: string) => {
      const ben = secenek.current.ben;
      const ad = ben.displayName || ben.fullName || 'Müzisyen';
      const w = tepkiYazisi(mesajYolu, m, emoji, ben.uid, ad);
      kaydet((l) => l.map((x) => (x.id === m.id ? tepkiUygula(x, emoji, ben.uid, w.deger) : x)));
      void arka.db.ref(w.yol).set(w.deger).catch((e) => console.log('Reaction failed:', e));
    },
    [arka, mesajYolu, kaydet],
  );

  return {
    mesajlar,
    ilkGeldi,
    sayfa,
    izinYok,
    yazanlar,
    bekleyenler,
    kilitli,
    spamGorunur,
    spamBitti,
    eskiYukle,
    gonder,
    yenidenGonder,
    duzenle,
    sil,
    tepki,
    yaziyor,
  };
}

// Local attachment entries: added, uploaded with progress, removed.
export function useEkler() {
  const [ekler, setEkler] = useState<Ek[]>([]);
  const iptaller = useRef(new Set<string>());
  const ekle = useCallback((dosya: File, ipucu?: EkTuru) => {
    const tur = ipucu === 'audio' ? 'audio' : dosyaTuru(dosya.type, dosya.name, ipucu);
    const e: Ek = {
      id: rastgele7(),
      ad: dosya.name,
      boyut: dosya.size,
      tur,
      dosya,
      onizleme: tur === 'image' || tur === 'video' ? URL.createObjectURL(dosya) : undefined,
      ilerleme: 0,
      yukleniyor: true,
    };
    setEkler((l) => [...l, e]);
    uploadFile(dosya, (p) => setEkler((l) => l.map((x) => (x.id === e.id ? { ...x, ilerleme: p } : x)))).then(
      ({ url }) => {
        if (iptaller.current.has(e.id)) return;
        setEkler((l) => l.map((x) => (x.id === e.id ? { ...x, url, ilerleme: 100, yukleniyor: false } : x)));
      },
      (err: unknown) => {
        console.log('Gecici yukleme hatasi:', err);
        toast.error(`${dosya.name} yüklenemedi: ${err instanceof Error ? err.message : String(err)}`);
        setEkler((l) => l.filter((x) => x.id !== e.id));
        if (e.onizleme) URL.revokeObjectURL(e.onizleme);
      },
    );
  }, []);
  const cikar = useCallback((id: string) => {
    iptaller.current.add(id);
    setEkler((l) => {
      const e = l.find((x) => x.id === id);
      if (e?.onizleme) URL.revokeObjectURL(e.onizleme);
      return l.filter((x) => x.id !== id);
    });
  }, []);
  const temizle = useCallback(() => setEkler([]), []);
  const ilerleme = ekler.length ? Math.round(ekler.reduce((t, e) => t + e.ilerleme, 0) / ekler.length) : 0;
  return { ekler, ekle, cikar, temizle, ilerleme, yukleniyor: ekler.some((e) => e.yukleniyor) };
}
