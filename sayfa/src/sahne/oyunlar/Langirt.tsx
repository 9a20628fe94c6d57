// Table football in its overlay: the pointer's height drives every rod of the own side at once.
import { useEffect, useRef, useState } from 'react';
import type { OyunOzellikleri } from './Bilardo';
import { KAZANMA_GOLU, SEVIYELER } from './langirt';
import { kontrolDegeri, langirtCiz, LANGIRT_BOY, LANGIRT_EN } from './langirtCiz';
import { LangirtOyunu } from './langirtOyunu';
import { useKareDongusu } from './oyunDongusu';
import { DUGME, OyunKatmani, SON_KUTUSU, SonKutusu } from './OyunKatmani';
import { oyunSesi } from './oyunSesleri';

export function Langirt({ baglanti, kapat, sonuc, tamEkran }: OyunOzellikleri) {
  const sonucRef = useRef(sonuc);
  sonucRef.current = sonuc;
  const [oyun] = useState(() => new LangirtOyunu(baglanti, (p) => oyunSesi()?.cal(p), (s) => sonucRef.current?.(s)));
  const tuval = useRef<HTMLCanvasElement>(null);
  const kok = useRef<HTMLDivElement>(null);
  const [, yenile] = useState(0);

  useEffect(() => {
    oyun.otur();
    return () => oyun.kapat();
  }, [oyun]);
  useEffect(() => {
    const u = setInterval(() => yenile((n) => n + 1), 100);
    const tus = (e: KeyboardEvent) => {
      const k = e.key.toLowerCase();
      if (k === 'w' || k === 'arrowup') oyun.tus(true);
      else if (k === 's' || k === 'arrowdown') oyun.tus(false);
      else if (k === ' ' && !e.repeat) oyun.vur();
    };
    window.addEventListener('keydown', tus);
    return () => {
      clearInterval(u);
      window.removeEventListener('keydown', tus);
    };
  }, [oyun]);

  useKareDongusu((saniye, simdi) => {
    oyun.kare(saniye, simdi);
    const c = tuval.current?.getContext('2d');
    if (c && oyun.d) langirtCiz(c, oyun.d, oyun.rol === 'misafir');
    const k = kok.current;
    if (k) {
      k.dataset.langirtOzet = oyun.ozet();
      k.dataset.rol = oyun.rol;
      k.dataset.misafirVurusu = String(oyun.misafirVuruslari);
    }
  });

  const m = oyun.mac;
  const d = oyun.d;
  const baslik = m ? `Langırt · ${m.adlar[0]} – ${m.adlar[1]}` : 'Langırt';
  const rakip = m ? m.adlar[oyun.rol === 'misafir' ? 0 : 1] : `Bilgisayar (${SEVIYELER[d?.seviye ?? 1].ad})`;
  const benim = oyun.rol === 'misafir' ? d?.skor.bot : d?.skor.biz;
  const onunki = oyun.rol === 'misafir' ? d?.skor.biz : d?.skor.bot;
  const banner = oyun.banner && performance.now() < oyun.banner.bitis ? oyun.banner.metin : '';

  return (
    <OyunKatmani
      baslik={baslik}
      altBaslik={oyun.rol === 'izleyici' ? 'İzliyorsun.' : 'Fareyi yukarı aşağı oynat: bütün çubuklar birlikte. Tıkla ya da boşluk: vur. İlk 5 gol kazanır. Masaya biri gelirse ikili maç başlar.'}
      kapat={kapat}
      tamEkran={tamEkran}
    >
      <div ref={kok} data-langirt style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 8 }}>
        {d && (
          <div data-skor style={{ display: 'flex', gap: 16, fontSize: 15, fontWeight: 600 }}>
            <span style={{ color: oyun.rol === 'misafir' ? '#ff9a90' : '#7fb0ff' }}>{oyun.rol === 'izleyici' ? m?.adlar[0] : 'Sen'} {benim}</span>
            <span>–</span>
            <span style={{ color: oyun.rol === 'misafir' ? '#7fb0ff' : '#ff9a90' }}>
              {onunki} {oyun.rol === 'izleyici' ? m?.adlar[1] : rakip}
            </span>
          </div>
        )}
        <div style={{ position: 'relative' }}>
          <canvas
            ref={tuval}
            width={LANGIRT_EN}
            height={LANGIRT_BOY}
            style={{ display: 'block', cursor: 'ns-resize', touchAction: 'none', background: '#3a2616' }}
            onPointerMove={(e) => {
              const r = e.currentTarget.getBoundingClientRect();
              if (oyun.rol !== 'izleyici') oyun.kontrolAyarla(kontrolDegeri((e.clientY - r.top) / r.height));
            }}
            onPointerDown={() => oyun.vur()}
          />
          {!d && (
            <div data-baslangic style={SON_KUTUSU}>
              <strong>Zorluk seç · ilk {KAZANMA_GOLU} gol kazanır</strong>
              <div style={{ display: 'flex', gap: 8 }}>
                {SEVIYELER.map((s, i) => (
                  <button key={s.ad} type="button" style={DUGME} onClick={() => oyun.baslat(i)}>
                    {s.ad}
                  </button>
                ))}
              </div>
              {baglanti && <span>Ya da biri masaya gelsin, ikili oynayın.</span>}
            </div>
          )}
          {banner && !oyun.son && (
            <div data-banner style={{ ...SON_KUTUSU, background: 'transparent', fontSize: 30, fontWeight: 800, pointerEvents: 'none' }}>
              {banner}
            </div>
          )}
          {oyun.son && (
            <SonKutusu son={oyun.son} tekrar={m ? undefined : { metin: 'Bir maç daha?', yap: () => oyun.baslat(d?.seviye ?? 1) }} />
          )}
        </div>
      </div>
    </OyunKatmani>
  );
}
