// The billiards game in its overlay: aim with the pointer, hold for power, release to shoot.
import { useEffect, useRef, useState, type PointerEvent as RPointerEvent } from 'react';
import { guc, kalanToplar } from './bilardoFizik';
import { REKOR_ANAHTARI } from './bilardoMaci';
import { BilardoOyunu } from './bilardoOyunu';
import { bilardoCiz, birim, gucBolmeleri, TUVAL_BOY, TUVAL_EN } from './bilardoCiz';
import type { MasaBaglantisi } from './masaKanali';
import { rekorOku, rekorYaz, useKareDongusu } from './oyunDongusu';
import { DUGME, OyunKatmani, SonKutusu } from './OyunKatmani';
import { oyunSesi } from './oyunSesleri';

export interface OyunOzellikleri {
  baglanti: MasaBaglantisi | null;
  kapat?: () => void;
  /** The result line the room says. */
  sonuc?: (satir: string) => void;
  tamEkran?: boolean;
}

const DUYURU_MS = 3000;

export function Bilardo({ baglanti, kapat, sonuc, tamEkran }: OyunOzellikleri) {
  const sonucRef = useRef(sonuc);
  sonucRef.current = sonuc;
  const [oyun] = useState(
    () =>
      new BilardoOyunu(
        baglanti,
        rekorOku(REKOR_ANAHTARI),
        (p) => oyunSesi()?.cal(p),
        (vurus, yeni) => {
          if (yeni) rekorYaz(REKOR_ANAHTARI, vurus);
          sonucRef.current?.(`* bilardo masasını ${vurus} vuruşta temizledi *`);
        },
      ),
  );
  const tuval = useRef<HTMLCanvasElement>(null);
  const kok = useRef<HTMLDivElement>(null);
  const nisan = useRef({ aci: Math.PI, basildi: null as number | null });
  const [, yenile] = useState(0);
  const [gucDegeri, setGuc] = useState(0);
  const [izleyici, setIzleyici] = useState(0);
  const duyuru = useRef({ no: 0, metin: '', bitis: 0 });

  useEffect(() => {
    oyun.otur();
    return () => oyun.kapat();
  }, [oyun]);
  useEffect(() => {
    const t = setInterval(() => setIzleyici(oyun.oturma?.izleyiciler.length ?? 0), 300);
    const u = setInterval(() => yenile((n) => n + 1), 100);
    return () => {
      clearInterval(t);
      clearInterval(u);
    };
  }, [oyun]);
  useEffect(() => {
    const tus = (e: KeyboardEvent) => {
      if (e.key.toLowerCase() === 'r' && !e.repeat) oyun.yeniMasa();
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, [oyun]);

  useKareDongusu((saniye, simdi) => {
    oyun.kare(saniye);
    if (oyun.duyuru.no !== duyuru.current.no) duyuru.current = { ...oyun.duyuru, bitis: simdi + DUYURU_MS };
    const n = nisan.current;
    const g = n.basildi === null ? null : guc(simdi - n.basildi);
    if (g !== null) setGuc(g);
    const c = tuval.current?.getContext('2d');
    if (c) bilardoCiz(c, oyun.toplar, oyun.sirasi ? { aci: n.aci, guc: g } : null);
    const k = kok.current;
    if (k) {
      k.dataset.bilardoOzet = oyun.ozet();
      k.dataset.siraBende = oyun.sirasi ? '1' : '0';
      k.dataset.bitti = oyun.son ? '1' : '0';
    }
  });

  const konum = (e: RPointerEvent<HTMLCanvasElement>) => {
    const r = e.currentTarget.getBoundingClientRect();
    return { x: birim(((e.clientX - r.left) / r.width) * TUVAL_EN), y: birim(((e.clientY - r.top) / r.height) * TUVAL_BOY) };
  };
  const nisanAl = (e: RPointerEvent<HTMLCanvasElement>) => {
    const beyaz = oyun.toplar.find((t) => t.n === 0 && !t.cepte);
    if (!beyaz || !oyun.durgun) return;
    const p = konum(e);
    if (Math.hypot(p.x - beyaz.x, p.y - beyaz.y) > 1) nisan.current.aci = Math.atan2(p.y - beyaz.y, p.x - beyaz.x);
  };
  const bas = (e: RPointerEvent<HTMLCanvasElement>) => {
    nisanAl(e);
    if (!oyun.sirasi) return;
    e.currentTarget.setPointerCapture?.(e.pointerId);
    nisan.current.basildi = performance.now();
  };
  const birak = () => {
    const n = nisan.current;
    if (n.basildi === null) return;
    const g = guc(performance.now() - n.basildi);
    n.basildi = null;
    setGuc(0);
    oyun.atis(n.aci, g);
  };

  const m = oyun.mac;
  const adi = (i: number) => (m ? m.adlar[i] + (i === m.benimSiram ? ' (Sen)' : '') : '');
  const baslik = m ? `Bilardo · ${m.adlar[0]} – ${m.adlar[1]}` : 'Bilardo · Masayı Temizle';
  const altBaslik = m
    ? oyun.izleyici
      ? 'İzliyorsun.'
      : 'Sırayla vurulur; soktuğun top sana puan, sokarsan yine sen vurursun. Beyaz cebe girerse sıra geçer.'
    : 'Fareyle nişan al, basılı tut ve gücü ayarla, bırak. R: yeni masa. Masaya biri gelirse ikili maç başlar.';
  const kalan = kalanToplar(oyun.toplar);
  const siraSatiri = !m || oyun.son ? '' : oyun.sirasi ? 'Sıra sende' : oyun.atan >= 0 && oyun.atan !== m.benimSiram ? `${m.adlar[oyun.atan]} vuruyor…` : m.sira === m.benimSiram ? '' : `Sıra ${m.adlar[m.sira]}'da`;
  const d = duyuru.current;

  return (
    <OyunKatmani
      baslik={baslik}
      altBaslik={altBaslik}
      kapat={kapat}
      tamEkran={tamEkran}
      dugmeler={
        !m && (
          <button type="button" style={DUGME} onClick={() => oyun.yeniMasa()}>
            Yeni Masa
          </button>
        )
      }
    >
      <div ref={kok} data-bilardo style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 8 }}>
        <div data-bilgi style={{ display: 'flex', gap: 18, fontSize: 13, alignItems: 'baseline' }}>
          {m ? (
            <>
              {[0, 1].map((i) => (
                <span key={i} data-oyuncu-skor={i} style={{ fontWeight: m.sira === i ? 700 : 400, color: m.sira === i ? '#ffd86b' : undefined }}>
                  {adi(i)} {m.skor[i]}
                </span>
              ))}
              <span>Kalan Top {kalan}</span>
              {izleyici > 0 && <span>{izleyici} izleyici</span>}
            </>
          ) : (
            <>
              <span>Vuruş {oyun.vurus}</span>
              <span>Faul {oyun.faul}</span>
              <span>Kalan Top {kalan}</span>
              <span>Rekor {oyun.rekor ?? '–'}</span>
            </>
          )}
          {siraSatiri && <strong data-sira>{siraSatiri}</strong>}
        </div>
        <div style={{ position: 'relative' }}>
          <canvas
            ref={tuval}
            width={TUVAL_EN}
            height={TUVAL_BOY}
            style={{ display: 'block', cursor: oyun.sirasi ? 'crosshair' : 'default', touchAction: 'none' }}
            onPointerMove={nisanAl}
            onPointerDown={bas}
            onPointerUp={birak}
            onPointerCancel={birak}
          />
          {oyun.son && (
            <SonKutusu son={oyun.son} tekrar={m ? undefined : { metin: 'Yeniden Oyna', yap: () => oyun.yeniMasa() }} />
          )}
        </div>
        <div style={{ display: 'flex', gap: 10, alignItems: 'center', fontSize: 12, minHeight: 18 }}>
          <span>Güç</span>
          <span style={{ display: 'flex', gap: 2 }}>
            {gucBolmeleri(gucDegeri).map((b, i) => (
              <span key={i} style={{ width: 10, height: 12, borderRadius: 2, background: b.renk, opacity: b.yanik ? 1 : 0.18 }} />
            ))}
          </span>
          {d.metin && performance.now() < d.bitis && <span data-duyuru>{d.metin}</span>}
        </div>
      </div>
    </OyunKatmani>
  );
}
