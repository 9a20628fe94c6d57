// The "Etkinlik" panel of a stage room: the organiser starts and ends the event, sets the
// rules, runs the end-of-concert poll, hands out the badge and gives crew roles. Crew who
// are not organisers see it read-only. Every button writes only the fields it changes.
import { useEffect, useMemo, useState } from 'react';
import { useUygulama } from '../../uygulama';
import { confirmDialog } from '../../ortak/kit/onay';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../../ortak/kit/dugme';
import { useSahneEtkinligi, type Oylama, type SahneEtkinligi } from '../etkinlik';
import {
  KAYIT_HATASI, OY_SAYIM_ARALIGI, SAYIM_HATASI, calismaKaydi, etkinlikDegistir, panelYetkisi, puanlamaBaslat,
  rolleriTemizle, rolleriTemizleSunulur, rozetDagitimi, type Kisi,
} from './etkinlikPaneli';
import { oyAraclari, type OyAraclari } from './oyAraclari';
import { EkipBolumu, IkiliSecim, KurallarBolumu, PuanlamaBolumu, RozetBolumu, type BolumBaglami } from './EtkinlikBolumleri';

export interface MisafirAnahtari {
  kapali: boolean;
  degistir(): void;
}

export interface EtkinlikPaneliOrtak {
  uid: string;
  modMu?: boolean;
  /** The venue in use and its name. */
  mekan?: string;
  mekanAdi?: string;
  /** The room's people list. */
  kisiler?: readonly Kisi[];
  /** Accounts present: the own uid and every voice peer's. */
  hesaplar?: readonly string[];
  kanalAdi?: string;
  toplulukAdi?: string;
  /** Concert channels outside preview: the web-guest door. */
  misafir?: MisafirAnahtari;
}

export interface EtkinlikPaneliGorunumuOzellikleri extends EtkinlikPaneliOrtak {
  etkinlik: SahneEtkinligi | null;
  yaz(sonraki: SahneEtkinligi): Promise<void>;
  oylar?: OyAraclari;
  simdi?: () => number;
}

// The vote count of the open poll, fetched at once and every 15 s; a failing count keeps the last.
function useOySayisi(o: Oylama | null, yetkili: boolean, oylar: OyAraclari | undefined): number | null {
  const [sayi, setSayi] = useState<number | null>(null);
  const tur = o?.acik ? o.tur : null;
  useEffect(() => {
    setSayi(null);
    if (!tur || !yetkili || !oylar || !o) return;
    let acik = true;
    const say = () => oylar.oySay(o).then((n) => acik && setSayi(n), () => undefined);
    say();
    const t = setInterval(say, OY_SAYIM_ARALIGI);
    return () => {
      acik = false;
      clearInterval(t);
    };
    // the poll record is fixed while its id stays
  }, [tur, yetkili, oylar]);
  return sayi;
}

export function EtkinlikPaneliGorunumu(p: EtkinlikPaneliGorunumuOzellikleri) {
  const { uid, modMu = false, mekan = '', kisiler = [], kanalAdi = 'Konser', toplulukAdi = 'Topluluk', simdi = Date.now } = p;
  const hesaplar = useMemo(() => [...new Set(p.hesaplar ?? [uid])], [p.hesaplar, uid]);
  const e = calismaKaydi(p.etkinlik, mekan, uid);
  const yetki = panelYetkisi(p.etkinlik, uid, modMu);
  const [mesgul, setMesgul] = useState(false);
  const [sayiliyor, setSayiliyor] = useState(false);
  const [hata, setHata] = useState('');
  const oySayisi = useOySayisi(p.etkinlik?.oylama ?? null, yetki.yazabilir, p.oylar);

  const yaz = async (sonraki: SahneEtkinligi, sessiz = false): Promise<boolean> => {
    setMesgul(true);
    setHata('');
    try {
      await p.yaz(sonraki);
      return true;
    } catch {
      if (!sessiz) setHata(KAYIT_HATASI);
      return false;
    } finally {
      setMesgul(false);
    }
  };

  const temizle = async () => {
    const tamam = await confirmDialog({
      baslik: 'Rolleri Temizle',
      metin: 'Müzisyen, sesçi, ışıkçı, biletçi, barmen, güvenlik ve jüri rolleri bu kanaldan kaldırılsın mı? Düzenleyenler kalır.',
      onayMetni: 'Temizle',
      tehlikeli: true,
    });
    if (tamam) await yaz(rolleriTemizle(e));
  };

  const bitir = async () => {
    const o = e.oylama;
    if (!o || !p.oylar) return;
    setSayiliyor(true);
    setHata('');
    try {
      const kapali = await p.oylar.oylamayiKapat(o);
      await yaz({ ...e, oylama: kapali });
    } catch {
      setHata(SAYIM_HATASI);
    } finally {
      setSayiliyor(false);
    }
  };

  const dagit = async (ad: string) => {
    const r = rozetDagitimi(e, { hesaplar, ad, topluluk: toplulukAdi, mekanAdi: p.mekanAdi ?? mekan, kisiler, simdi: simdi() });
    if (!r) return;
    // names and venue make the record larger; a refused write falls back to the plain badge
    if (!(await yaz({ ...e, rozet: r.tam }, true))) await yaz({ ...e, rozet: r.sade });
  };

  const b: BolumBaglami = { e, uid, modMu, yetki, mesgul, kisiler, yaz };
  return (
    <div className="h-fit w-full max-w-md space-y-3 rounded-xl border border-white/10 bg-card/90 p-4 text-foreground" data-etkinlik-paneli="">
      <header className="space-y-2">
        <h2 className="font-semibold" data-etkinlik-durumu={e.aktif ? 'suruyor' : 'baslamadi'}>{e.aktif ? 'Etkinlik Sürüyor' : 'Etkinlik Başlamadı'}</h2>
        <p className="text-xs text-muted-foreground">{e.aktif ? 'Sahne müzisyenlerde, kulis ekipte.' : 'Herkes sahneye çıkabilir, kapılar açık.'}</p>
        {yetki.duzenleyen && (
          <div className="flex flex-wrap gap-2">
            <button type="button" disabled={mesgul || !yetki.yazabilir} onClick={() => void yaz(etkinlikDegistir(e, mekan))}
              className={cn(kucukDugme, e.aktif ? kucukDugmeTehlike : kucukDugmeBirincil)}>
              {e.aktif ? 'Etkinliği Bitir' : 'Etkinliği Başlat'}
            </button>
            {rolleriTemizleSunulur(e, yetki) && (
              <button type="button" className={kucukDugme} disabled={mesgul || !yetki.yazabilir} title="Önceki etkinliğin rolleri yeni etkinliğe taşınmasın"
                onClick={() => void temizle()}>
                Rolleri Temizle
              </button>
            )}
          </div>
        )}
        {yetki.duzenleyen && (
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={e.biletli} disabled={mesgul || !yetki.yazabilir} onChange={(v) => void yaz({ ...e, biletli: v.target.checked })} />
            Biletli Giriş <span className="text-xs text-muted-foreground">(bilet görevlisi odadayken)</span>
          </label>
        )}
        {yetki.duzenleyen && p.misafir && (
          <div className="flex items-center justify-between gap-3" data-web-misafir="">
            <div>
              <div className="text-sm">Web’den Misafirler</div>
              <div className="text-xs text-muted-foreground">Kapatınca yeni misafir giremez, içeridekiler çıkarılır.</div>
            </div>
            <IkiliSecim ad="Web’den Misafirler" secenekler={[['acik', 'Açık'], ['kapali', 'Kapalı']] as const}
              secili={p.misafir.kapali ? 'kapali' : 'acik'} sec={() => p.misafir!.degistir()} />
          </div>
        )}
        {hata && <p role="alert" className="text-xs text-destructive">{hata}</p>}
      </header>
      <KurallarBolumu {...b} />
      <PuanlamaBolumu {...b} oySayisi={oySayisi} sayiliyor={sayiliyor} bitir={() => void bitir()}
        baslat={() => void yaz({ ...e, oylama: puanlamaBaslat(e, kisiler, simdi()) })} />
      <RozetBolumu {...b} kanalAdi={kanalAdi} hesapSayisi={hesaplar.length} dagit={(ad) => void dagit(ad)} />
      <EkipBolumu {...b} />
    </div>
  );
}

export interface EtkinlikPaneliOzellikleri extends EtkinlikPaneliOrtak {
  toplulukId: string;
  kanalId: string;
}

/** The panel over the channel's live event; the room mounts it with its people and venue. */
export function EtkinlikPaneli({ toplulukId, kanalId, ...p }: EtkinlikPaneliOzellikleri) {
  const u = useUygulama();
  const canli = useSahneEtkinligi(toplulukId, kanalId, p.uid);
  const oylar = useMemo(() => oyAraclari(u.arka, toplulukId, kanalId), [u.arka, toplulukId, kanalId]);
  return <EtkinlikPaneliGorunumu {...p} modMu={p.modMu ?? canli.modMu} etkinlik={canli.etkinlik} yaz={(s) => canli.yaz(s)} oylar={oylar} />;
}
