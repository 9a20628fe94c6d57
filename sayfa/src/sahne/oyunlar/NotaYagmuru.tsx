// The arcade cabinet's "Nota Yağmuru": D F J K as notes reach the line, over a backing on the
// audio clock. Song time is read from that clock, so judging and sound agree.
import { useEffect, useRef, useState } from 'react';
import type { OyunOzellikleri } from './Bilardo';
import { BASLAMA_PAYI, eslikPlanla } from './notaEslik';
import { NOTA_BOY, NOTA_EN, notaCiz, SERIT_TUSLARI, type NotaEkrani } from './notaCiz';
import { bas, bitisZamani, BPM, derece, dogruluk, kabinListesi, kabinYuku, kacanlariIsle, REKOR_ANAHTARI, yeniNotaOyunu, type KabinHali, type NotaDurumu } from './notaYagmuru';
import { rekorOku, rekorYaz, useKareDongusu } from './oyunDongusu';
import { DUGME, OyunKatmani, SON_KUTUSU } from './OyunKatmani';
import { kacisSesi, melodiNotasi, oyunSesi } from './oyunSesleri';

const TUSLAR = SERIT_TUSLARI.map((t) => t.toLowerCase());
const sayi = (n: number) => n.toLocaleString('tr-TR');

interface Calis {
  d: NotaDurumu;
  baslangic: number;
  sonTik: number;
  bitis: number;
  ekran: NotaEkrani;
}

export function NotaYagmuru({ baglanti, kapat, sonuc, tamEkran }: OyunOzellikleri) {
  const [hal, setHal] = useState<KabinHali>('hazir');
  const [rekor, setRekor] = useState(() => rekorOku(REKOR_ANAHTARI));
  const [yeniRekor, setYeniRekor] = useState(false);
  const [, yenile] = useState(0);
  const calis = useRef<Calis | null>(null);
  const tuval = useRef<HTMLCanvasElement>(null);
  const halRef = useRef(hal);
  halRef.current = hal;
  const sonYuk = useRef('');

  const basla = () => {
    const ses = oyunSesi();
    if (!ses) return;
    const d = yeniNotaOyunu();
    const bitis = bitisZamani(d.notalar);
    calis.current = { d, baslangic: ses.ctx.currentTime + BASLAMA_PAYI, sonTik: -1, bitis, ekran: { tau: -BASLAMA_PAYI, parlama: [-9, -9, -9, -9], basili: [false, false, false, false], yargi: null, bitis } };
    setYeniRekor(false);
    setHal('oynuyor');
  };

  const serit = (s: number, basildi: boolean) => {
    const c = calis.current;
    const ses = oyunSesi();
    if (!c || !ses || halRef.current !== 'oynuyor') return;
    c.ekran.basili[s] = basildi;
    if (!basildi) return;
    const tau = ses.ctx.currentTime - c.baslangic;
    const b = bas(c.d, s, tau);
    if (b.tur === 'vurus') {
      ses.cal(melodiNotasi(b.nota.hz));
      c.ekran.parlama[s] = tau;
      c.ekran.yargi = { tur: b.sonuc, tau };
    } else if (b.tur === 'erken') {
      ses.cal(kacisSesi());
      c.ekran.yargi = { tur: 'erken', tau };
    }
  };

  useEffect(() => {
    const asagi = (e: KeyboardEvent) => {
      const i = TUSLAR.indexOf(e.key.toLowerCase());
      if (i >= 0 && !e.repeat) serit(i, true);
      else if ((e.key === ' ' || e.key === 'Enter') && halRef.current !== 'oynuyor') {
        e.preventDefault();
        basla();
      }
    };
    const yukari = (e: KeyboardEvent) => {
      const i = TUSLAR.indexOf(e.key.toLowerCase());
      if (i >= 0) serit(i, false);
    };
    window.addEventListener('keydown', asagi);
    window.addEventListener('keyup', yukari);
    return () => {
      window.removeEventListener('keydown', asagi);
      window.removeEventListener('keyup', yukari);
    };
  }, []);

  // The cabinet leaderboard travels in the table packet.
  useEffect(() => {
    if (!baglanti) return;
    const t = setInterval(() => {
      const yuk = JSON.stringify(kabinYuku(calis.current?.d ?? yeniNotaOyunu(), halRef.current));
      if (yuk !== sonYuk.current) {
        sonYuk.current = yuk;
        baglanti.yaz(JSON.parse(yuk));
      }
      yenile((n) => n + 1);
    }, 330);
    return () => {
      clearInterval(t);
      baglanti.yaz(null);
    };
  }, [baglanti]);

  useKareDongusu(() => {
    const c = calis.current;
    const ses = oyunSesi();
    if (!c || !ses || halRef.current !== 'oynuyor') return;
    const tau = ses.ctx.currentTime - c.baslangic;
    c.sonTik = eslikPlanla(ses, c.baslangic, c.sonTik, c.bitis);
    if (kacanlariIsle(c.d, tau).length) c.ekran.yargi = { tur: 'kacti', tau };
    c.ekran.tau = tau;
    const g = tuval.current?.getContext('2d');
    if (g) notaCiz(g, c.d, c.ekran);
    if (tau > c.bitis) {
      const onceki = rekorOku(REKOR_ANAHTARI);
      if (onceki === null || c.d.skor > onceki) {
        rekorYaz(REKOR_ANAHTARI, c.d.skor);
        setRekor(c.d.skor);
        setYeniRekor(true);
      }
      sonuc?.(`* Nota Yağmuru: ${sayi(c.d.skor)} puan (${derece(dogruluk(c.d))}) *`);
      setHal('bitti');
    }
  });

  const d = calis.current?.d;
  const liste = baglanti
    ? kabinListesi([
        { ad: baglanti.benAd, yuk: d ? kabinYuku(d, hal) : null },
        ...baglanti.masadakiler().map((m) => ({ ad: m.ad, yuk: m.paket.yuk })),
      ])
    : [];

  return (
    <OyunKatmani baslik="Arcade · Nota Yağmuru" altBaslik={`Notalar çizgiye gelince D F J K. Melodiyi sen çalıyorsun. ${BPM} BPM.`} kapat={kapat} tamEkran={tamEkran}>
      <div data-nota-yagmuru={hal} style={{ display: 'flex', gap: 16, alignItems: 'flex-start' }}>
        <div style={{ background: '#241c3a', border: '3px solid #5a3fa0', borderRadius: 10, padding: 10, display: 'flex', flexDirection: 'column', gap: 6 }}>
          <div style={{ textAlign: 'center', fontWeight: 800, letterSpacing: 2, color: '#ffd24a', fontSize: 13 }}>QUVANA ARCADE</div>
          <div style={{ display: 'flex', justifyContent: 'space-between', fontSize: 12, fontFamily: 'monospace' }}>
            <span data-skor>{sayi(d?.skor ?? 0)}</span>
            <span>REKOR {rekor === null ? '–' : sayi(rekor)}</span>
          </div>
          <div style={{ position: 'relative', width: NOTA_EN, height: NOTA_BOY }}>
            <canvas
              ref={tuval}
              width={NOTA_EN}
              height={NOTA_BOY}
              style={{ display: 'block', background: '#0b0a16', touchAction: 'none' }}
              onPointerDown={(e) => {
                const r = e.currentTarget.getBoundingClientRect();
                const s = Math.min(3, Math.max(0, Math.floor(((e.clientX - r.left) / r.width) * 4)));
                serit(s, true);
                serit(s, false);
              }}
            />
            {hal === 'hazir' && (
              <div style={{ ...SON_KUTUSU, padding: 10, fontSize: 12 }}>
                <strong style={{ fontSize: 18 }}>Nota Yağmuru</strong>
                <span>Notalar çizgiye geldiğinde D, F, J, K tuşlarına bas. Doğru zamanda bastığın her nota melodinin bir sesi olur.</span>
                <button type="button" style={DUGME} onClick={basla}>
                  Başla
                </button>
                <span style={{ opacity: 0.7 }}>Boşluk ya da Enter da başlatır</span>
              </div>
            )}
            {hal === 'bitti' && d && (
              <div data-son style={{ ...SON_KUTUSU, padding: 10, fontSize: 12 }}>
                <strong style={{ fontSize: 40 }}>{derece(dogruluk(d))}</strong>
                <span style={{ fontSize: 18 }}>{sayi(d.skor)}</span>
                <span>
                  %{Math.round(dogruluk(d) * 100)} doğruluk · en uzun kombo {d.enKombo}
                </span>
                <span>
                  Kusursuz {d.sayac.kusursuz} · İyi {d.sayac.iyi} · Kaçtı {d.sayac.kacti}
                </span>
                {yeniRekor && <span style={{ color: '#7dff8a' }}>Yeni rekor!</span>}
                <button type="button" style={DUGME} onClick={basla}>
                  Tekrar Oyna
                </button>
              </div>
            )}
          </div>
        </div>
        {liste.length > 0 && (
          <ol data-kabin style={{ listStyle: 'none', margin: 0, padding: 10, fontSize: 12, background: '#16142a', borderRadius: 8, minWidth: 150 }}>
            <li style={{ fontWeight: 700, marginBottom: 4 }}>KABİNDEKİLER</li>
            {liste.map((g) => (
              <li key={g.sira + g.ad} style={{ display: 'flex', justifyContent: 'space-between', gap: 8 }}>
                <span>
                  {g.sira}. {g.ad}
                </span>
                <span>
                  {sayi(g.skor)} {g.hal === 'bitti' ? String(g.harf ?? '') : g.hal === 'oynuyor' ? '▸' : ''}
                </span>
              </li>
            ))}
          </ol>
        )}
      </div>
    </OyunKatmani>
  );
}
