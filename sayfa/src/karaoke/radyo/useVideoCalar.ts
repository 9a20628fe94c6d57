// The video site's embedded player kept in step with the shared state through its message
// interface: commands out, state and time reports in.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { hostKind } from '../../platform/ortam';
import { kaymaDuzelt, konumHesapla } from './medya';
import type { KanalRadyosuDurumu, Niyet } from './useKanalRadyosu';
import type { Yerlesim } from './yayinCalar';

export const VIDEO_KOKENI = 'https://www.youtube.com';
const DINLEME = JSON.stringify({ event: 'listening', id: 'quvana-radyo', channel: 'widget' });
const ELLE_BEKLEME_MS = 2500;
const NIYET_OMRU_MS = 5000;

export function gomuluAdres(id: string, calsin: boolean, konum: number): string {
  const q = new URLSearchParams({
    enablejsapi: '1', controls: '0', rel: '0', playsinline: '1', mute: '1', autoplay: calsin ? '1' : '0', start: String(Math.floor(konum)),
  });
  return `${VIDEO_KOKENI}/embed/${encodeURIComponent(id)}?${q}`;
}

export const komutMetni = (func: string, args: unknown[] = []) => JSON.stringify({ event: 'command', func, args });

export function useVideoCalar(r: KanalRadyosuDurumu, isAdmin: boolean, uzamRef?: { current: Yerlesim | null }) {
  const cerceve = useRef<HTMLIFrameElement>(null);
  const { calar, simdi, calarRef, guncelle, sonDegisim, parcaBittiIsle } = r;
  const video = calar?.platform === 'youtube' ? calar.trackId : null;
  const [niyet, setNiyet] = useState<Niyet>(null);
  const niyetRef = useRef<Niyet>(null);
  niyetRef.current = niyet;
  const sonElle = useRef(0);
  const zincir = useRef(false);
  const bilgiVar = useRef(false);
  const inanildi = useRef(false);
  const oncekiDurum = useRef<number | null>(null);
  const sonKayma = useRef(0);
  const gonderilenSes = useRef<number | null>(null);
  const yetkili = useRef(isAdmin);
  yetkili.current = isAdmin;

  const adres = useMemo(() => {
    const c = calarRef.current;
    return video && c ? gomuluAdres(video, c.isPlaying, konumHesapla(c, simdi())) : null;
    // rebuilt only for another video
  }, [video]); // eslint-disable-line react-hooks/exhaustive-deps

  const gonder = useCallback((m: string | object, koken = '*') => {
    cerceve.current?.contentWindow?.postMessage(m, koken);
  }, []);
  const komut = useCallback((func: string, args: unknown[] = []) => gonder(komutMetni(func, args)), [gonder]);

  const etkinSes = useCallback(() => {
    if (r.sessiz) return 0;
    const d = zincir.current ? 1 : (uzamRef?.current?.duz ?? 1);
    return Math.round(r.ses * d);
  }, [r.sessiz, r.ses, uzamRef]);
  const sesGonder = useCallback(() => {
    const v = etkinSes();
    gonderilenSes.current = v;
    komut('setVolume', [v]);
    komut(v === 0 ? 'mute' : 'unMute');
  }, [etkinSes, komut]);

  useEffect(() => {
    zincir.current = false;
    bilgiVar.current = false;
    inanildi.current = false;
    oncekiDurum.current = null;
    gonderilenSes.current = null;
    setNiyet(null);
  }, [video]);

  // volume: when it changes (checked every 250 ms) and every second; commands every second
  useEffect(() => {
    if (!video) return;
    const t1 = setInterval(() => {
      if (etkinSes() !== gonderilenSes.current) sesGonder();
      const y = uzamRef?.current;
      if (y) gonder({ quvanaUzam: 'ayar', kazanc: y.kazanc, denge: y.denge, parlak: y.parlak }, VIDEO_KOKENI);
    }, 250);
    const t2 = setInterval(() => {
      const c = calarRef.current;
      if (!bilgiVar.current) gonder(DINLEME);
      sesGonder();
      if (!c) return;
      if (hostKind === 'desktop') gonder({ quvanaUzam: 'transpoze', yarim: c.transpoze ?? 0 }, VIDEO_KOKENI);
      const cal = niyetRef.current ? niyetRef.current === 'cal' : c.isPlaying;
      komut(cal ? 'playVideo' : 'pauseVideo');
    }, 1000);
    return () => {
      clearInterval(t1);
      clearInterval(t2);
    };
  }, [video, etkinSes, sesGonder, gonder, komut, calarRef, uzamRef]);

  // follow the shared position shortly after it changes
  useEffect(() => {
    if (!video || !calar) return;
    const t = setTimeout(() => {
      if (niyetRef.current === 'dur') return;
      const c = calarRef.current;
      if (c) komut('seekTo', [konumHesapla(c, simdi()), true]);
    }, 300);
    return () => clearTimeout(t);
  }, [video, calar?.startedAt, calar?.isPlaying, calar?.lastPosition]); // eslint-disable-line react-hooks/exhaustive-deps

  // intents end when reached, with another track, or after a while
  useEffect(() => {
    if (niyet && calar && calar.isPlaying === (niyet === 'cal')) setNiyet(null);
  }, [niyet, calar]);
  useEffect(() => {
    const t = setInterval(() => {
      if (niyetRef.current && Date.now() - sonDegisim.current > NIYET_OMRU_MS) setNiyet(null);
    }, ELLE_BEKLEME_MS);
    return () => clearInterval(t);
  }, [sonDegisim]);

  useEffect(() => {
    if (!video) return;
    const dinle = (e: MessageEvent) => {
      if (!cerceve.current || e.source !== cerceve.current.contentWindow) return;
      let m: Record<string, unknown>;
      try {
        m = typeof e.data === 'string' ? JSON.parse(e.data) : e.data;
      } catch {
        return;
      }
      if (!m || typeof m !== 'object') return;
      if (m.quvanaUzam === 'hazir') {
        zincir.current = true;
        sesGonder();
        return;
      }
      if (m.quvanaUzam === 'hata') {
        console.warn('>>> [radyo] YouTube sesi zincire alinamadi, yalniz ses duzeyi:', m.neden);
        return;
      }
      if (m.event === 'onReady') {
        gonder(DINLEME);
        sesGonder();
        return;
      }
      const bilgi = m.info;
      if (!bilgi || typeof bilgi !== 'object') return;
      bilgiVar.current = true;
      const b = bilgi as Record<string, unknown>;
      const vid = (b.videoData as { video_id?: unknown } | undefined)?.video_id;
      if (typeof vid === 'string') {
        if (vid !== video) return;
        inanildi.current = true;
      }
      if (!inanildi.current) return;
      const c = calarRef.current;
      if (!c || c.trackId !== video) return;
      const sure = typeof b.duration === 'number' ? Math.round(b.duration) : 0;
      if (yetkili.current && sure > 0 && sure !== c.duration) {
        void guncelle((d) => (d && d.trackId === video && d.duration !== sure ? { calar: { ...d, duration: sure } } : null));
      }
      if (typeof b.playerState === 'number') {
        const once = oncekiDurum.current;
        const durum = b.playerState;
        oncekiDurum.current = durum;
        const sakin = Date.now() - Math.max(sonDegisim.current, sonElle.current) > ELLE_BEKLEME_MS;
        if (durum === 2 && (once === 1 || once === 3) && c.isPlaying) {
          if (yetkili.current) {
            if (sakin && niyetRef.current !== 'dur') {
              setNiyet('dur');
              void guncelle((d) => (d && d.isPlaying && d.trackId === video ? { calar: { ...d, isPlaying: false, lastPosition: konumHesapla(d, simdi()) } } : null));
            }
          } else {
            komut('seekTo', [konumHesapla(c, simdi()), true]);
            komut('playVideo');
          }
        } else if (durum === 1 && once === 2 && !c.isPlaying && yetkili.current && sakin && niyetRef.current !== 'cal') {
          setNiyet('cal');
          void guncelle((d) => (d && !d.isPlaying && d.trackId === video ? { calar: { ...d, isPlaying: true, startedAt: simdi() - d.lastPosition * 1000 } } : null));
        } else if (durum === 0 && c.isPlaying) {
          parcaBittiIsle(c);
        }
      }
      if (typeof b.currentTime === 'number' && c.isPlaying && niyetRef.current !== 'dur' && Date.now() - sonKayma.current >= 3000) {
        sonKayma.current = Date.now();
        const k = kaymaDuzelt(b.currentTime, konumHesapla(c, simdi()));
        if (k !== null && (c.duration <= 0 || k < c.duration - 1)) komut('seekTo', [k, true]);
      }
    };
    window.addEventListener('message', dinle);
    return () => window.removeEventListener('message', dinle);
  }, [video, gonder, komut, sesGonder, guncelle, parcaBittiIsle, simdi, calarRef, sonDegisim]);

  const yuklendi = useCallback(() => {
    gonder(DINLEME);
    sesGonder();
  }, [gonder, sesGonder]);

  // a moderator's own play/pause: the player at once, then the shared state
  const elleCalDur = useCallback(
    async (cal: boolean) => {
      sonElle.current = Date.now();
      setNiyet(cal ? 'cal' : 'dur');
      komut(cal ? 'playVideo' : 'pauseVideo');
      const ok = await r.islemler.calDur(cal);
      const c = calarRef.current;
      if (!ok && !(c && c.isPlaying === cal)) setNiyet(null);
    },
    [komut, r.islemler, calarRef],
  );

  return { cerceve, adres, niyet, elleCalDur, komut, yuklendi };
}
