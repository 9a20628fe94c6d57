// The lesson call itself: the tiles, the waiting room, chat and the controls, and the room's live snapshot.
import { useEffect, useState } from 'react';
import { PhoneOff, LogOut, Send } from 'lucide-react';
import { confirmDialog } from '../../ortak/kit/onay';
import { basHarfler, bekleyenSatiri, HATA_METNI, ogretmenKapisi } from './gorusmeCekirdek';
import { GorusmeOdasi, type Anlik } from './gorusmeOdasi';

import { birincil, ikincil, Hata } from './gorusmeParcalari';
import type { GorusmeOrtami } from './GorusmeEkranlari';

function Kutucuk({ ad, ben, konusuyor }: { ad: string; ben: boolean; konusuyor: boolean }) {
  return (
    <div
      className={`relative flex aspect-video items-center justify-center rounded-2xl border bg-black/40 ${
        konusuyor ? 'border-primary shadow-[0_0_0_2px_hsl(var(--primary))]' : 'border-white/10'
      }`}
    >
      <span className="flex h-16 w-16 items-center justify-center rounded-full bg-primary/20 text-xl font-semibold text-primary">
        {basHarfler(ad)}
      </span>
      <span className="absolute bottom-2 left-2 rounded-md bg-black/60 px-2 py-0.5 text-xs">
        {ad}
        {ben ? ' (sen)' : ''}
      </span>
    </div>
  );
}

export function GorusmeIcinde({
  oda,
  a,
  ogretmen,
  ortam,
  baslik,
  bitir,
}: {
  oda: GorusmeOdasi;
  a: Anlik;
  ogretmen: boolean;
  ortam: GorusmeOrtami;
  baslik: string;
  bitir(): void;
}) {
  const [metin, setMetin] = useState('');
  const [not, setNot] = useState<string | null>(null);
  const [cikarilanlar, setCikarilanlar] = useState<{ kimlik: string; ad: string }[]>([]);
  const islem = async (yol: string, kimlik: string) => {
    const c = await ogretmenKapisi(ortam.kapi, `/gorusme/${yol}`, { kimlik });
    if (!c.tamam) setNot(yol === 'al' && c.hata === 'dolu' ? 'Görüşme dolu. Birini çıkarmadan yeni kişi alınamaz.' : HATA_METNI[c.hata]);
    return c.tamam;
  };
  const gonder = async () => {
    const s = await oda.mesajGonder(metin);
    if (s === 'tamam') setMetin('');
    setNot(s === 'sik' ? 'Biraz yavaş: saniyede en fazla üç mesaj.' : s === 'baglanti-yok' ? 'Bağlantı yok, mesaj gönderilemedi.' : null);
  };
  return (
    <div className="flex h-full w-full flex-col gap-3 p-4 text-foreground">
      <header className="flex items-center justify-between">
        <h1 className="text-lg font-semibold">{baslik}</h1>
        <button className={ikincil} onClick={bitir} aria-label={ogretmen ? 'Görüşmeyi bitir' : 'Ayrıl'}>
          {ogretmen ? <PhoneOff size={16} /> : <LogOut size={16} />}
          {ogretmen ? 'Bitir' : 'Ayrıl'}
        </button>
      </header>
      {a.evre === 'yeniden' && <Hata metin="Bağlantı koptu, yeniden bağlanıyor…" />}
      {!a.ogretmenVar && <Hata metin="Öğretmen bağlantısı koptu, bekleniyor…" />}
      <div className="flex min-h-0 flex-1 gap-3">
        <div className="grid flex-1 auto-rows-min grid-cols-2 gap-3">
          {a.kisiler.map((k) => (
            <Kutucuk key={k.kimlik} ad={k.ad} ben={k.ben} konusuyor={k.konusuyor} />
          ))}
        </div>
        <aside className="flex w-72 flex-col gap-3">
          {ogretmen && (
            <section className="rounded-xl border border-white/10 bg-white/5 p-3" aria-label="Bekleme Odası">
              <h2 className="mb-2 text-sm font-semibold">Bekleme Odası</h2>
              {a.bekleyenler.map((k) => (
                <div key={k.kimlik} className="flex items-center justify-between gap-2 py-1 text-sm">
                  <span>{bekleyenSatiri([k.ad])}</span>
                  <span className="flex gap-1">
                    <button className={ikincil} onClick={() => void islem('reddet', k.kimlik)}>
                      Reddet
                    </button>
                    <button className={birincil} onClick={() => void islem('al', k.kimlik)}>
                      İçeri al
                    </button>
                  </span>
                </div>
              ))}
              {a.reddedilenler.length > 0 && <p className="mt-2 text-xs font-semibold">Reddedilenler ({a.reddedilenler.length})</p>}
              {cikarilanlar.length > 0 && (
                <>
                  <p className="mt-2 text-xs font-semibold">Çıkarılanlar ({cikarilanlar.length})</p>
                  {cikarilanlar.map((k) => (
                    <div key={k.kimlik} className="flex items-center justify-between text-sm">
                      <span>{k.ad}</span>
                      <button
                        className={ikincil}
                        onClick={async () => {
                          if (!(await islem('affet', k.kimlik))) return;
                          setCikarilanlar((l) => l.filter((x) => x.kimlik !== k.kimlik));
                          setNot(k.ad ? `${k.ad} için engel kalktı. Bağlantıyla yeniden katılmak isteyebilir.` : 'Engel kalktı.');
                        }}
                      >
                        Engeli kaldır
                      </button>
                    </div>
                  ))}
                </>
              )}
              {a.kisiler
                .filter((k) => !k.ben && k.rol === 'konuk')
                .map((k) => (
                  <button
                    key={k.kimlik}
                    className={`${ikincil} mt-2 w-full`}
                    onClick={async () => {
                      const evet = await confirmDialog({
                        baslik: `${k.ad} Çıkarılsın mı?`,
                        metin:
                          'Görüşmeden çıkar ve bu bağlantıyla 10 dakika yeniden katılamaz. Fikrini değiştirirsen “Çıkarılanlar” listesinden engeli kaldırabilirsin.',
                        onayMetni: 'Çıkar',
                        tehlikeli: true,
                      });
                      if (evet && (await islem('cikar', k.kimlik))) setCikarilanlar((l) => [...l, { kimlik: k.kimlik, ad: k.ad }]);
                    }}
                  >
                    {k.ad} — Çıkar
                  </button>
                ))}
            </section>
          )}
          <section className="flex min-h-0 flex-1 flex-col rounded-xl border border-white/10 bg-white/5 p-3" aria-label="Sohbet">
            <div className="flex-1 space-y-1 overflow-y-auto text-sm">
              {a.mesajlar.map((m) => (
                <p key={m.id}>
                  <b>{m.ad}:</b> {m.metin}
                </p>
              ))}
            </div>
            <p className="text-[11px] text-muted-foreground">Mesajlar kaydedilmez; görüşme bitince silinir.</p>
            <div className="mt-2 flex gap-2">
              <input
                className="h-9 flex-1 rounded-lg border border-white/10 bg-black/30 px-2 text-sm"
                placeholder="Mesaj yaz"
                value={metin}
                onChange={(e) => setMetin(e.target.value)}
                onKeyDown={(e) => e.key === 'Enter' && void gonder()}
              />
              <button className={ikincil} aria-label="Gönder" onClick={() => void gonder()}>
                <Send size={14} />
              </button>
            </div>
          </section>
          <Hata metin={not} />
        </aside>
      </div>
    </div>
  );
}

export function useAnlik(oda: GorusmeOdasi | null): Anlik | null {
  const [a, setA] = useState<Anlik | null>(oda?.anlik() ?? null);
  useEffect(() => {
    if (!oda) return setA(null);
    setA(oda.anlik());
    return oda.abone(setA);
  }, [oda]);
  return a;
}
