// The end-of-concert dialogs every listener sees: rating while the poll is open, the results
// once it closed. A dismissal and the seen results are remembered on this computer.
import { useEffect, useMemo, useState } from 'react';
import { Trophy } from 'lucide-react';
import { useUygulama } from '../../uygulama';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import { oylamaSonuclari, oyVerebilir, oyYaz, useSahneEtkinligi, type SahneEtkinligi } from '../etkinlik';
import { PuanPenceresi } from './PuanPenceresi';
import { YildizPuan } from './YildizPuan';
import { GECILDI_ANAHTARI, SONUC_GORULDU_ANAHTARI, hatirla, hatirlaniyor, oyGonder, oyVerdiMi } from './puanlama';

export const GONDERILEMEDI = 'Oyun kaydedilemedi. Puanlama kapanmış ya da bağlantı kopmuş olabilir.';

/** The two storage operations the dialogs use, for one community and channel. */
export interface PuanYazici {
  oyVerdiMi(tur: string, uid: string): Promise<boolean>;
  oyGonder(tur: string, uid: string, puan: string): Promise<void>;
}

export interface PuanlamaPencereleriOzellikleri {
  etkinlik: SahneEtkinligi | null;
  toplulukId: string | null | undefined;
  kanalId: string | null | undefined;
  benUid: string | null | undefined;
  yonetici?: boolean;
}

export function PuanlamaPencereleri(p: PuanlamaPencereleriOzellikleri) {
  const { arka } = useUygulama();
  const { toplulukId: cid, kanalId: eid } = p;
  const yazici = useMemo<PuanYazici | null>(
    () => (cid && eid ? {
      oyVerdiMi: (tur, uid) => oyVerdiMi(arka, cid, eid, tur, uid),
      oyGonder: (tur, uid, puan) => oyGonder(arka, cid, eid, tur, uid, puan),
    } : null),
    [arka, cid, eid],
  );
  return <PuanlamaPencereleriGorunumu {...p} yazici={yazici} />;
}

/** The dialogs over the channel's live event, for a room to mount. */
export function KanalPuanlamasi({ toplulukId, kanalId, uid }: { toplulukId: string; kanalId: string; uid: string }) {
  const canli = useSahneEtkinligi(toplulukId, kanalId, uid);
  return <PuanlamaPencereleri etkinlik={canli.etkinlik} toplulukId={toplulukId} kanalId={kanalId} benUid={uid} yonetici={canli.modMu} />;
}

export function PuanlamaPencereleriGorunumu({ etkinlik, benUid, yonetici = false, yazici }: PuanlamaPencereleriOzellikleri & { yazici: PuanYazici | null }) {
  const oylama = etkinlik?.oylama ?? null;
  const tur = oylama?.tur ?? null;
  const [yildizlar, setYildizlar] = useState<Record<string, number>>({});
  const [hata, setHata] = useState<string | null>(null);
  const [verdi, setVerdi] = useState<boolean | null>(null);
  const [gonderiliyor, setGonderiliyor] = useState(false);
  const [gecildi, setGecildi] = useState(false);
  const [goruldu, setGoruldu] = useState(false);

  useEffect(() => {
    setYildizlar({});
    setHata(null);
    setVerdi(null);
    setGecildi(tur ? hatirlaniyor(GECILDI_ANAHTARI, tur) : false);
    setGoruldu(tur ? hatirlaniyor(SONUC_GORULDU_ANAHTARI, tur) : false);
  }, [tur]);

  const verebilir = oyVerebilir(etkinlik, benUid, yonetici);
  useEffect(() => {
    if (!tur || !verebilir || !yazici || !benUid) return;
    let gecerli = true;
    setVerdi(null);
    void yazici.oyVerdiMi(tur, benUid).then((v) => gecerli && setVerdi(v));
    return () => {
      gecerli = false;
    };
  }, [tur, verebilir, yazici, benUid]);

  if (!oylama || !tur || !yazici || !benUid) return null;

  if (oylama.acik && verebilir && verdi === false && !gecildi) {
    const puan = oyYaz(oylama, yildizlar);
    const gec = () => {
      hatirla(GECILDI_ANAHTARI, tur);
      setGecildi(true);
    };
    const gonder = async () => {
      if (!puan) return;
      setHata(null);
      setGonderiliyor(true);
      try {
        await yazici.oyGonder(tur, benUid, puan);
        setVerdi(true);
      } catch {
        setHata(GONDERILEMEDI);
      } finally {
        setGonderiliyor(false);
      }
    };
    return (
      <PuanPenceresi baslik="Konser Bitti!" alt="Müzisyenleri puanla. Oyun gizli, yalnızca toplam sonuç görünür." onKapat={gec}>
        <ul className="mb-4 max-h-[50vh] space-y-2 overflow-y-auto">
          {oylama.muzisyenler.map((uid, i) => (
            <li key={uid} data-muzisyen={uid} className="flex items-center justify-between gap-3 rounded-lg bg-white/5 px-3 py-2">
              <span className="truncate">{oylama.adlar[i]}</span>
              <YildizPuan deger={yildizlar[uid] ?? 0} onDegis={(m) => setYildizlar((y) => ({ ...y, [uid]: m }))} />
            </li>
          ))}
        </ul>
        {hata && <div role="alert" className="mb-3 rounded-lg border border-red-500/40 bg-red-500/15 px-3 py-2 text-sm text-red-300">{hata}</div>}
        <div className="flex justify-end gap-2">
          <button type="button" className={kucukDugme} onClick={gec}>Şimdi Değil</button>
          <button type="button" className={kucukDugmeBirincil} disabled={!puan || gonderiliyor} onClick={() => void gonder()}>
            {gonderiliyor ? 'Gönderiliyor…' : 'Puanları Gönder'}
          </button>
        </div>
      </PuanPenceresi>
    );
  }

  const sonuclar = oylamaSonuclari(oylama);
  if (oylama.acik || !sonuclar.length || goruldu) return null;
  const enCok = Math.max(0, ...sonuclar.map((s) => s.sayi));
  const tamam = () => {
    hatirla(SONUC_GORULDU_ANAHTARI, tur);
    setGoruldu(true);
  };
  return (
    <PuanPenceresi baslik="Puanlama Sonuçları" alt={`Konserin sonunda izleyiciler oy verdi${enCok > 0 ? ` (en çok ${enCok} oy)` : ''}.`} onKapat={tamam}>
      <ol className="mb-4 max-h-[50vh] space-y-2 overflow-y-auto">
        {sonuclar.map((s, i) => {
          const birinci = i === 0 && s.sayi > 0;
          return (
            <li key={s.uid} data-sonuc={s.uid} className={cn('flex items-center gap-3 rounded-lg px-3 py-2', birinci ? 'bg-amber-400/15 ring-1 ring-amber-400/40' : 'bg-white/5')}>
              <span className="w-6 text-center text-white/60">{birinci ? <Trophy aria-label="Birinci" className="h-5 w-5 text-amber-400" /> : i + 1}</span>
              <span className="min-w-0 flex-1 truncate">{s.ad}</span>
              {s.sayi > 0 ? (
                <span className="flex items-center gap-2 text-sm text-white/70">
                  <YildizPuan deger={s.ortalama} boyut="h-4 w-4" />
                  {`${s.ortalama.toFixed(1)} · ${s.sayi} oy`}
                </span>
              ) : <span className="text-sm text-white/40">Oy yok</span>}
            </li>
          );
        })}
      </ol>
      <div className="flex justify-end">
        <button type="button" className={kucukDugmeBirincil} onClick={tamam}>Tamam</button>
      </div>
    </PuanPenceresi>
  );
}
