// Development screen: sends sample notifications through the real sender, so the
// desktop notification window (or the in-page stack) can be tried by hand.
import { useState } from 'react';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukEtiket } from '../ortak/kit/dugme';
import { bildirimGonder, tercihleriOku, tercihleriYaz, type BildirimIstegi } from './index';

const ORNEKLER: { ad: string; istek: BildirimIstegi }[] = [
  { ad: 'Direkt mesaj', istek: { tur: 'dm', baslik: 'Elif Yılmaz', govde: 'Akşam provaya geliyor musun? Yeni düzenlemeyi getirdim.' } },
  {
    ad: 'Grup mesajı',
    istek: { tur: 'grup', baslik: 'Caz Atölyesi', baglam: '#genel · Mert', govde: 'Cumartesi jam odası 20:00’de açılıyor.' },
  },
  { ad: 'Arkadaşlık isteği', istek: { tur: 'arkadas', baslik: 'ışıl', govde: 'Seni arkadaş olarak eklemek istiyor.' } },
  {
    ad: 'Tuhaf metin',
    istek: { tur: 'dm', baslik: '"Tırnak" </script>', govde: 'a\u0000b\u0007c <b>kalın değil</b> \'tek\' "çift" </script><script>alert(1)</script>' },
  },
];

export function BildirimDenemesi() {
  const [son, setSon] = useState<string>('');
  const [tiklanan, setTiklanan] = useState<string>('');
  const [tercih, setTercih] = useState(() => tercihleriOku());
  const [dnd, setDnd] = useState(false);

  const gonder = (ad: string, istek: BildirimIstegi) => {
    const gitti = bildirimGonder({ ...istek, dnd, ac: () => setTiklanan(`${ad} kartına tıklandı`) });
    setSon(gitti ? `${ad}: gönderildi` : `${ad}: tercihler yüzünden gösterilmedi`);
  };
  const degistir = (alan: 'acik' | 'icerik' | 'rahatsizEtmeyinde', deger: boolean) => {
    const t = { ...tercih, [alan]: deger };
    tercihleriYaz(t);
    setTercih(t);
  };

  return (
    <main className="mx-auto flex max-w-xl flex-col gap-5 p-8 text-foreground" data-bildirim-denemesi>
      <header>
        <h1 className="text-xl font-semibold">Bildirim denemesi</h1>
        <p className="text-sm text-muted-foreground">
          Kartlar masaüstünde ekranın sağ alt köşesindeki bildirim penceresinde, diğer ortamlarda sayfanın sağ alt köşesinde
          görünür.
        </p>
      </header>
      <section className="flex flex-col gap-2">
        <span className={kucukEtiket}>Gönder</span>
        <div className="flex flex-wrap gap-2">
          {ORNEKLER.map((o) => (
            <button key={o.ad} type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'py-1.5')} onClick={() => gonder(o.ad, o.istek)}>
              {o.ad}
            </button>
          ))}
        </div>
      </section>
      <section className="flex flex-col gap-2">
        <span className={kucukEtiket}>Tercihler</span>
        {(
          [
            ['acik', 'Bildirimler açık'],
            ['icerik', 'Mesaj metnini göster'],
            ['rahatsizEtmeyinde', 'Rahatsız Etmeyin’de sessiz'],
          ] as const
        ).map(([alan, etiket]) => (
          <label key={alan} className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={tercih[alan]} onChange={(e) => degistir(alan, e.target.checked)} />
            {etiket}
          </label>
        ))}
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={dnd} onChange={(e) => setDnd(e.target.checked)} />
          Durum: Rahatsız Etmeyin
        </label>
      </section>
      <p className="min-h-5 text-sm text-muted-foreground" data-son>
        {son}
      </p>
      <p className="min-h-5 text-sm text-primary" data-tiklanan>
        {tiklanan}
      </p>
    </main>
  );
}
