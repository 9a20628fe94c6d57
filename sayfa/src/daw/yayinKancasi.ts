// The shared project's side of the DAW: publishing own edits, adopting the others', fetching
// their sounds, the mirror of participants, the shared cursor; and the cursors' own clock.
import { useCallback, useEffect, useRef, useState, type MutableRefObject } from 'react';
import { fetchWithProxy, fileUrl } from '../ortak/uzak/dosya';
import type { CalmaMotoru } from './calmaMotoru';
import type { Proje } from './model';
import type { useDawOturumu, useOrtakProje } from './oturumKancalari';
import { ilkOkumaKarari, ortakImleciIzle, type SesGetirmeHatasi } from './ortakKurallar';

type Ortak = ReturnType<typeof useOrtakProje>['ortak'];

export interface DawYayiniGirdileri {
  ortak: Ortak;
  surum: number;
  yazar: boolean;
  yonetici: boolean;
  oturum: ReturnType<typeof useDawOturumu>['oturum'];
  uid: string;
  motor: CalmaMotoru;
  proje: Proje;
  projeRef: MutableRefObject<Proje>;
  setProje(p: Proje): void;
  // set while a slider or drag gesture runs
  jestOncesi: MutableRefObject<Proje | null>;
  setKonum(t: number): void;
  setCalisiyor(c: boolean): void;
}

export function useDawYayini(g: DawYayiniGirdileri) {
  const { ortak, surum, yazar, yonetici, oturum, uid, motor, proje, projeRef, setProje, jestOncesi, setKonum, setCalisiyor } = g;
  // a fetched sound re-renders the editor (its clips draw their peaks)
  const [, sesYuklendi] = useState(0);
  const [sesHatalari, setSesHatalari] = useState<SesGetirmeHatasi[]>([]);
  const getirilen = useRef(new Set<string>());
  const ilkAlim = useRef(true);
  const sonImlec = useRef<string>('');
  const okumaOncesi = useRef<Proje | null>(null);
  useEffect(() => {
    ilkAlim.current = true;
    okumaOncesi.current = projeRef.current;
    getirilen.current.clear();
    setSesHatalari([]);
  }, [ortak]);
  useEffect(() => {
    if (ortak?.hazir && yazar) ortak.degisti(proje);
  }, [ortak, proje, yazar]);
  useEffect(() => {
    if (!ortak?.hazir) return;
    const uzak = ortak.uzakProje;
    // A freshly started session's empty node does not wipe the starter's project: it is published.
    if (ilkAlim.current) {
      ilkAlim.current = false;
      const once = okumaOncesi.current;
      const karar = ilkOkumaKarari({
        yazar,
        uzakBos: !!uzak && !uzak.izler.length,
        yerelIzVar: projeRef.current.izler.length > 0,
        yerelDegisti: once !== null && projeRef.current !== once,
      });
      if (karar === 'hepsini-yayinla') return void ortak.yayinla(projeRef.current);
      if (karar === 'degisiklikleri-yayinla' && once) {
        ortak.benimsendi(once);
        return void ortak.degisti(projeRef.current);
      }
    }
    // A local edit made since this render (projeRef runs ahead of it) is not handed to the
    // publisher yet: adopting now would drop it. Its own render weighs the remote value again.
    const yeni = projeRef.current === proje ? ortak.benimsenecek(proje, jestOncesi.current !== null) : null;
    if (yeni) {
      ortak.benimsendi(yeni);
      setProje(yeni);
    }
    if (ortak.imlecModu === 'tek' && ortak.ortakImlec) {
      const anahtar = JSON.stringify(ortak.ortakImlec);
      if (anahtar !== sonImlec.current) {
        sonImlec.current = anahtar;
        const r = ortakImleciIzle(ortak.ortakImlec, uid, ortak.sunucuAni(), motor.konum(), motor.calisiyor());
        if (r.konum !== null) {
          motor.konumAyarla(r.konum);
          setKonum(r.konum);
        }
        if (r.calma === 'durdur') {
          motor.durdur();
          setCalisiyor(false);
        } else if (r.calma === 'baslat') {
          motor
            .basla(projeRef.current, r.konum ?? motor.konum())
            .then(() => setCalisiyor(true))
            .catch((e) => console.warn('>>> [daw] ortak imlecle calma baslatilamadi:', e));
        }
      }
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ortak, surum, proje]);
  const sesleriGetir = useCallback(async () => {
    if (!ortak) return;
    for (const [id, ses] of Object.entries(ortak.sesler)) {
      if (!ses.url || motor.yuklu(id) || getirilen.current.has(id)) continue;
      getirilen.current.add(id);
      let mesaj = '';
      try {
        const r = await fetchWithProxy(fileUrl(ses.url));
        if (r.status < 200 || r.status >= 300) mesaj = `sunucu ${r.status}`;
        else if (!(await motor.sesYukle(id, new Uint8Array(await r.arrayBuffer())))) mesaj = 'ses çözülemedi';
        else motor.zirveAl(id);
      } catch (e) {
        mesaj = (e as { code?: string })?.code || (e instanceof Error ? e.message : String(e));
      }
      if (mesaj) {
        console.warn('>>> [daw ortak] ses indirilemedi:', id, ses.url, mesaj);
        setSesHatalari((h) => [...h.filter((x) => x.kaynakId !== id), { kaynakId: id, ad: ses.ad || id, mesaj }]);
      } else setSesHatalari((h) => h.filter((x) => x.kaynakId !== id));
      sesYuklendi((n) => n + 1);
    }
  }, [ortak, motor]);
  useEffect(() => void sesleriGetir(), [sesleriGetir, surum]);
  const yenidenDene = () => {
    for (const h of sesHatalari) getirilen.current.delete(h.kaynakId);
    setSesHatalari([]);
    void sesleriGetir();
  };
  useEffect(() => {
    if (ortak && yonetici && oturum) void ortak.aynayiYaz(oturum.katilimcilar);
  }, [ortak, yonetici, oturum]);
  const tekImlecYaz = (konum: number, calisiyor: boolean) => {
    if (ortak && yazar && ortak.imlecModu === 'tek') void ortak.ortakImlecYaz(konum, calisiyor);
  };
  const tekImlecYazRef = useRef(tekImlecYaz);
  tekImlecYazRef.current = tekImlecYaz;
  return { sesHatalari, yenidenDene, tekImlecYaz, tekImlecYazRef };
}

// Own cursor published; the others' cursors age out and their recordings count up without a node change.
export function useImlecler(ortak: Ortak, surum: number, yazar: boolean, konum: number, calisiyor: boolean): void {
  useEffect(() => {
    if (ortak?.hazir && yazar) void ortak.imlecYayinla(konum, calisiyor);
  }, [ortak, surum, yazar, konum, calisiyor]);
  const [, saatTik] = useState(0);
  const uzakKayitVar = !!ortak?.kayitlar.length;
  const imlecVar = !!ortak && ortak.imlecModu === 'ayri' && ortak.digerImlecler().length > 0;
  useEffect(() => {
    if (!uzakKayitVar && !imlecVar) return;
    const t = setInterval(() => saatTik((n) => n + 1), uzakKayitVar ? 100 : 1000);
    return () => clearInterval(t);
  }, [uzakKayitVar, imlecVar]);
}
