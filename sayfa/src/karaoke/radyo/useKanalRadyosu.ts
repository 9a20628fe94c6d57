// The channel radio's live side: the shared state with the server clock, moderators' writes,
// the activity sound, the end of a track, and the stream player kept in step.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../../uygulama';
import { tonCal } from '../../ana/sesIpuclari';
import {
  calDurDegistir, kaymaDuzelt, konumaAtla, konumHesapla, parcaBaslat, parcaBitti, transpozeYaz,
  type MedyaDurumu, type SiraOgesi,
} from './medya';
import { linkDenetle } from './link';
import { kanalRadyoDeposu, radyoVar, type RadyoDeposu, type RadyoIslevi } from './radyoDeposu';
import { NOTR_YERLESIM, YayinCalar, type Yerlesim } from './yayinCalar';

export const SES_ANAHTARI = 'quvana_media_volume';
export const SESSIZ_ANAHTARI = 'quvana_media_muted';
export const YETKI_YOK_METNI = 'Yalnızca yetkililer müzik çalabilir!';

export const sesOku = (v: string | null): number => {
  const n = v === null || v.trim() === '' ? NaN : Number(v);
  return Number.isInteger(n) && n >= 0 && n <= 100 ? n : 50;
};

export type Niyet = 'cal' | 'dur' | null;

export interface RadyoSecenekleri {
  communityId: string;
  channelId: string;
  isAdmin: boolean;
  depo?: RadyoDeposu;
  onActiveChange?(aktif: boolean): void;
  uzamRef?: { current: Yerlesim | null };
}

export function useKanalRadyosu(o: RadyoSecenekleri) {
  const u = useUygulama();
  const depo = useMemo(
    () => o.depo ?? (radyoVar(o.communityId) && o.channelId ? kanalRadyoDeposu(u.arka.belgeler, o.communityId, o.channelId) : null),
    [o.depo, u.arka, o.communityId, o.channelId],
  );
  const [calar, setCalar] = useState<MedyaDurumu | null>(null);
  const [sira, setSira] = useState<SiraOgesi[]>([]);
  const calarRef = useRef(calar);
  calarRef.current = calar;
  const siraRef = useRef(sira);
  siraRef.current = sira;
  const yetkili = useRef(o.isAdmin);
  yetkili.current = o.isAdmin;
  const aktifBildir = useRef(o.onActiveChange);
  aktifBildir.current = o.onActiveChange;

  // server time = local time + the last finite offset
  const fark = useRef(0);
  useEffect(
    () =>
      u.arka.db.ref('.info/serverTimeOffset').on('value', (s) => {
        const v = s.val();
        if (typeof v === 'number' && Number.isFinite(v)) fark.current = v;
      }),
    [u.arka],
  );
  const simdi = useCallback(() => Date.now() + fark.current, []);

  // the last local change of the shared play state, for the video player's checks
  const sonDegisim = useRef(0);
  useEffect(() => {
    sonDegisim.current = Date.now();
  }, [calar?.trackId, calar?.startedAt, calar?.isPlaying, calar?.lastPosition]);

  useEffect(() => {
    setCalar(null);
    setSira([]);
    if (!depo) return;
    let onceki: boolean | null = null;
    const birak = depo.dinle((c, s) => {
      setCalar(c);
      setSira(s);
      const aktif = !!c;
      if (aktif === (onceki ?? false) && onceki !== null) return;
      if (onceki !== null || aktif) aktifBildir.current?.(aktif);
      if (onceki !== null) {
        tonCal(aktif ? 'radio-on' : 'radio-off');
        if (aktif)
          window.dispatchEvent(new CustomEvent('quvana-karakter-ilgi', { detail: { tur: 'muzik', secici: '[data-karakter-muzik]', aciliyet: 0.55 } }));
      }
      onceki = aktif;
    });
    return () => {
      birak();
      if (onceki) aktifBildir.current?.(false);
    };
  }, [depo]);

  const guncelle = useCallback(
    async (f: RadyoIslevi): Promise<boolean> => {
      if (!depo) return false;
      try {
        return await depo.guncelle(f);
      } catch (e) {
        console.error('>>> [radyo] durum guncellenemedi:', e);
        toast.error('Medya durumu güncellenemedi.');
        return false;
      }
    },
    [depo],
  );

  const bitenler = useRef(new Set<string>());
  const parcaBittiIsle = useCallback(
    (biten: MedyaDurumu) => {
      if (!yetkili.current) return;
      const anahtar = `${biten.trackId}@${biten.startedAt}`;
      if (bitenler.current.has(anahtar)) return;
      bitenler.current.add(anahtar);
      let sonraki: string | null = null;
      void guncelle((c, s) => {
        const g = parcaBitti(c, s, biten, simdi());
        sonraki = g && s.length ? s[0].title : null;
        return g;
      }).then((ok) => {
        if (ok && sonraki !== null) toast.info(`Sıradaki: "${sonraki}"`);
      });
    },
    [guncelle, simdi],
  );

  // local volume, kept on every change
  const [ses, sesAyarla_] = useState(() => sesOku(u.depo.oku(SES_ANAHTARI)));
  const [sessiz, sessizAyarla_] = useState(() => u.depo.oku(SESSIZ_ANAHTARI) === 'true');
  const sesAyarla = (v: number) => {
    const n = Math.round(Math.min(100, Math.max(0, v)));
    u.depo.yaz(SES_ANAHTARI, String(n));
    sesAyarla_(n);
  };
  const sessizAyarla = (v: boolean) => {
    u.depo.yaz(SESSIZ_ANAHTARI, String(v));
    sessizAyarla_(v);
  };
  const duzey = useRef({ ses, sessiz });
  duzey.current = { ses, sessiz };

  // stream and file links
  const calici = useRef<YayinCalar | null>(null);
  const [uzamsal, setUzamsal] = useState<boolean | null>(null);
  const sesAdresi = calar?.platform === 'ses' ? linkDenetle(calar.trackId) : null;
  useEffect(() => {
    if (!sesAdresi) return;
    const kimlik = calarRef.current?.trackId;
    const c = new YayinCalar(sesAdresi, {
      bitti: () => {
        const s = calarRef.current;
        if (s && s.trackId === kimlik && s.isPlaying) parcaBittiIsle(s);
      },
      sure: (sn) => {
        if (!yetkili.current) return;
        void guncelle((d) => (d && d.trackId === kimlik && d.duration !== sn ? { calar: { ...d, duration: sn } } : null));
      },
      hata: () => toast.error('Ses bağlantısı çalınamadı. Adres yanlış ya da yayın kapalı olabilir.'),
      uzamsal: setUzamsal,
      konum: () => (calarRef.current ? konumHesapla(calarRef.current, simdi()) : 0),
    });
    const ayarla = () => {
      const d = duzey.current;
      c.ayarla(d.sessiz ? 0 : d.ses / 100, o.uzamRef?.current ?? NOTR_YERLESIM);
    };
    let sonDuzeltme = 0;
    const izle = () => {
      const s = calarRef.current;
      if (!s || s.trackId !== kimlik) return;
      c.calsin(s.isPlaying);
      c.transpoze(s.transpoze ?? 0);
      if (c.canli) return;
      const hedef = konumHesapla(s, simdi());
      if (!s.isPlaying) {
        if (Math.abs(c.zaman - hedef) > 2) c.konumaGit(hedef);
      } else if (Date.now() - sonDuzeltme >= 3000) {
        sonDuzeltme = Date.now();
        const k = kaymaDuzelt(c.zaman, hedef);
        if (k !== null) c.konumaGit(k);
      }
    };
    ayarla();
    izle();
    const t1 = setInterval(ayarla, 250);
    const t2 = setInterval(izle, 1000);
    calici.current = c;
    return () => {
      clearInterval(t1);
      clearInterval(t2);
      c.kapat();
      calici.current = null;
      setUzamsal(null);
    };
  }, [sesAdresi, guncelle, parcaBittiIsle, simdi, o.uzamRef]);

  // moderator actions
  const yetkiliMi = () => {
    if (o.isAdmin) return true;
    toast.error(YETKI_YOK_METNI);
    return false;
  };
  const islemler = {
    async oynat(x: SiraOgesi): Promise<boolean> {
      if (!yetkiliMi()) return false;
      const ok = await guncelle(() => ({ calar: parcaBaslat(x, simdi()) }));
      if (ok) toast.success(`"${x.title}" çalınıyor...`);
      return ok;
    },
    async sirayaEkle(x: SiraOgesi): Promise<boolean> {
      if (!yetkiliMi()) return false;
      const ok = await guncelle((c, s) => ({ calar: c, sira: [...s, x] }));
      if (ok) toast.success(`"${x.title}" sıraya eklendi.`);
      return ok;
    },
    async sonraki(): Promise<void> {
      if (!yetkiliMi()) return;
      let ad = '';
      const ok = await guncelle((_, s) => {
        if (!s.length) return null;
        ad = s[0].title;
        return { calar: parcaBaslat(s[0], simdi()), sira: s.slice(1) };
      });
      if (ok) toast.info(`Sıradaki: "${ad}"`);
    },
    kaldir: (i: number, id: string) =>
      void guncelle((c, s) => (s[i]?.id === id ? { calar: c, sira: s.filter((_, j) => j !== i) } : null)),
    temizle: () => void guncelle((c, s) => (s.length ? { calar: c, sira: [] } : null)),
    async siradakiniCal(i: number, id: string): Promise<void> {
      let ad = '';
      const ok = await guncelle((_, s) => {
        if (s[i]?.id !== id) return null;
        ad = s[i].title;
        return { calar: parcaBaslat(s[i], simdi()), sira: s.filter((_, j) => j !== i) };
      });
      if (ok) toast.success(`"${ad}" çalınıyor...`);
    },
    durdur: () => void guncelle((c) => (c ? { calar: null } : null)),
    // the wanted state, unless the shared one already is there
    calDur: (cal: boolean) =>
      guncelle((c) => (c && c.isPlaying !== cal ? { calar: calDurDegistir(c, simdi()) } : null)),
    atla: (sn: number) => {
      const kimlik = calarRef.current?.trackId;
      calici.current?.konumaGit(sn);
      return guncelle((c) => (c && c.trackId === kimlik ? { calar: konumaAtla(c, sn, simdi()) } : null));
    },
    transpoze: (yarim: number) => {
      const kimlik = calarRef.current?.trackId;
      return guncelle((c) => (c && c.trackId === kimlik ? { calar: transpozeYaz(c, yarim) } : null));
    },
  };

  return { depo, calar, sira, simdi, guncelle, parcaBittiIsle, islemler, ses, sesAyarla, sessiz, sessizAyarla, uzamsal, sonDegisim, calarRef };
}
export type KanalRadyosuDurumu = ReturnType<typeof useKanalRadyosu>;
