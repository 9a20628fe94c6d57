// The designers' preview (`?gorusme-onizleme={state}`): each screen of the lesson call with
// made-up people on a room in memory; an unknown state lists them all.
import { useEffect, useState, type ReactNode } from 'react';
import { bellekKatilimci as kisi, BellekOdasi } from './bellekOdasi';
import { OgrenciAkisi, OgretmenAkisi, type OgrenciBaslangici, type OgretmenBaslangici } from './GorusmeEkranlari';
import { GorusmeOdasi, type GKatilimci, type GOlay } from './gorusmeOdasi';
import { Kart, Yukleniyor } from './gorusmeParcalari';

const OGRETMEN = 'Ayşe Yılmaz';
const OGRENCI = 'Can Demir';
const KOD = 'Kx7mPq2Rst';
const ogretmen = (yayin = true) => kisi('ogretmen-ayse', OGRETMEN, 'ogretmen', yayin);
const konuklar = (n: number) =>
  ['Ece Kaya', 'Mert Aydın', 'Zeynep Şahin', 'Deniz Arslan'].slice(0, n).map((ad, i) => kisi(`konuk-${i + 2}`, ad, 'konuk', true));
const bekleyenler = (n: number) => ['Selin Koç', 'Emre Polat'].slice(0, n).map((ad, i) => kisi(`konuk-b${i}`, ad, 'bekleyen'));
const reddedilenler = (n: number) => ['Baran Çelik', 'İpek Ateş'].slice(0, n).map((ad, i) => kisi(`konuk-r${i}`, ad, 'reddedildi'));

interface Oda {
  ben: GKatilimci;
  kisiler: GKatilimci[];
  olaylar?: GOlay[];
  mesajlar?: string[];
}

interface Durum {
  ogretmen?: boolean;
  evre: string;
  oda?: Oda;
  hata?: string;
  ad?: string;
  sure?: OgretmenBaslangici['sure'];
}

const benKonuk = (rol: string, yayin: boolean) => kisi('konuk-1', OGRENCI, rol, yayin);
const gorusmede = (kisiler: GKatilimci[], ek: Partial<Oda> = {}): Durum => ({
  evre: 'gorusmede',
  oda: { ben: benKonuk('konuk', true), kisiler, ...ek },
});
const ogretmenGorusmede = (kisiler: GKatilimci[]): Durum => ({ ogretmen: true, evre: 'gorusmede', oda: { ben: ogretmen(), kisiler } });

// The device panel's problems have no screen of their own yet: those states show the name form.
export const ONIZLEME_DURUMLARI: Record<string, Durum> = {
  giris: { evre: 'giris' },
  'giris-bos': { evre: 'giris', ad: '', hata: 'Öğretmenin seni tanısın diye adını yaz.' },
  bekleme: { evre: 'bekliyor', oda: { ben: benKonuk('bekleyen', false), kisiler: [ogretmen()] } },
  'bekleme-gelmedi': { evre: 'bekliyor', oda: { ben: benKonuk('bekleyen', false), kisiler: [] } },
  'bekleme-reddedildi': { evre: 'bekliyor', oda: { ben: benKonuk('reddedildi', false), kisiler: [ogretmen()] } },
  'izin-yok': { evre: 'giris' },
  'kamera-kapali': { evre: 'giris' },
  uygulamada: { evre: 'uygulamada' },
  gecersiz: { evre: 'gecersiz' },
  'ogretmen-baslat': { ogretmen: true, evre: 'baslat' },
  'gorusme-2': gorusmede([ogretmen()]),
  'gorusme-5': gorusmede([ogretmen(), ...konuklar(3)]),
  'ogretmen-5': ogretmenGorusmede(konuklar(4)),
  'ogretmen-bekleyen': ogretmenGorusmede([...konuklar(1), ...bekleyenler(2)]),
  'ogretmen-reddedilen': ogretmenGorusmede([...konuklar(1), ...bekleyenler(1), ...reddedilenler(2)]),
  'ogretmen-paylasiyor': ogretmenGorusmede(konuklar(2)),
  paylasim: gorusmede([ogretmen(), ...konuklar(1)]),
  yeniden: gorusmede([ogretmen()], { olaylar: [{ tur: 'yeniden' }] }),
  sohbet: gorusmede([ogretmen()], {
    olaylar: [
      { tur: 'metin', kimden: 'ogretmen-ayse', konu: 'sohbet', metin: 'Merhaba Can, bugün ikinci etüde geçelim.' },
      { tur: 'metin', kimden: 'ogretmen-ayse', konu: 'sohbet', metin: 'Notayı ekranda paylaşıyorum.' },
    ],
    mesajlar: ['Tamam, hazırım.'],
  }),
  bitti: { evre: 'bitti' },
  ayrildi: { evre: 'bitti' },
  reddedildi: { evre: 'reddedildi' },
  cikarildi: { evre: 'cikarildi' },
  koptu: { evre: 'koptu' },
  'ogretmen-bitti': { ogretmen: true, evre: 'bitti', sure: { bas: 0, bit: 42 * 60_000, neden: null } },
};

async function odaKur(o: Oda, ad: string): Promise<GorusmeOdasi> {
  const bellek = new BellekOdasi(o.ben);
  bellek.kisiler = o.kisiler;
  const oda = new GorusmeOdasi(ad, async () => () => bellek);
  await oda.baglan('onizleme', 'onizleme');
  for (const e of o.olaylar ?? []) bellek.yay(e);
  for (const m of o.mesajlar ?? []) await oda.mesajGonder(m);
  return oda;
}

function DurumListesi() {
  return (
    <Kart baslik="Önizleme Durumları">
      <ul className="grid grid-cols-2 gap-1 text-sm">
        {Object.keys(ONIZLEME_DURUMLARI).map((d) => (
          <li key={d}>
            <a className="text-primary hover:underline" href={`?gorusme-onizleme=${encodeURIComponent(d)}`}>
              {d}
            </a>
          </li>
        ))}
      </ul>
    </Kart>
  );
}

export function GorusmeOnizleme({ durum }: { durum: string }) {
  const d = Object.hasOwn(ONIZLEME_DURUMLARI, durum) ? ONIZLEME_DURUMLARI[durum] : null;
  const [oda, setOda] = useState<GorusmeOdasi | null>(null);
  useEffect(() => {
    if (!d?.oda) return;
    let iptal = false;
    void odaKur(d.oda, d.ogretmen ? OGRETMEN : OGRENCI).then((o) => !iptal && setOda(o));
    return () => {
      iptal = true;
    };
  }, [d]);
  if (!d) return <DurumListesi />;
  if (d.oda && !oda) return <Yukleniyor metin="Yükleniyor…" />;
  let ekran: ReactNode;
  if (d.ogretmen) {
    const b: OgretmenBaslangici = { evre: d.evre as OgretmenBaslangici['evre'], kod: KOD, oda: oda ?? undefined, sure: d.sure };
    ekran = <OgretmenAkisi ad={OGRETMEN} baslangic={b} kapat={() => undefined} />;
  } else {
    const b: OgrenciBaslangici = {
      evre: d.evre as OgrenciBaslangici['evre'],
      ogretmen: OGRETMEN,
      oda: oda ?? undefined,
      hata: d.hata,
      ayrildi: durum === 'ayrildi',
    };
    ekran = <OgrenciAkisi kod={KOD} ad={d.ad ?? OGRENCI} baslangic={b} kapat={() => undefined} />;
  }
  return (
    <div className="h-full" data-onizleme={durum}>
      {ekran}
    </div>
  );
}
