// The sprite workshop (?atolye): every part of the look catalogue drawn for checking the art.
import { useEffect, useRef, type ReactNode } from 'react';
import {
  aksesuarlar, alanSirasi, altlar, ayakkabilar, ifadeler, kareSayilari, karakterSprite, sacModelleri, sacRenkAdlari,
  spriteBoy, spriteEn, tenRampalari, ustler, varsayilanGorunum, yuzler,
  type Durum, type Gorunum, type Ifade, type Yon,
} from './onbellek';

const kayit = (...v: number[]): Gorunum => Object.fromEntries(alanSirasi.map((a, i) => [a, v[i]])) as unknown as Gorunum;

export const atolyeOrnekleri: readonly Gorunum[] = [
  kayit(1, 0, 4, 1, 0, 0, 1, 0),
  kayit(3, 2, 1, 0, 2, 1, 0, 3),
  kayit(4, 1, 8, 0, 6, 2, 3, 6),
  kayit(0, 3, 3, 7, 3, 3, 2, 4),
];

const YONLER: readonly Yon[] = ['on', 'arka', 'sag', 'sol'];
const UC_YON: readonly Yon[] = ['on', 'arka', 'sag'];

export function SpriteOnizleme({ gorunum, yon, durum = 'bekle', kare = 0, ifade, olcek = 3 }: {
  gorunum: Gorunum; yon: Yon; durum?: Durum; kare?: number; ifade?: Ifade; olcek?: number;
}) {
  const tuval = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const c = tuval.current?.getContext('2d');
    if (!c) return;
    c.imageSmoothingEnabled = false;
    c.clearRect(0, 0, spriteEn * olcek, spriteBoy * olcek);
    c.drawImage(karakterSprite({ gorunum, yon, durum, kare, ifade }), 0, 0, spriteEn * olcek, spriteBoy * olcek);
  }, [gorunum, yon, durum, kare, ifade, olcek]);
  return (
    <canvas
      ref={tuval}
      width={spriteEn * olcek}
      height={spriteBoy * olcek}
      data-sprite={`${yon}|${durum}|${kare}|${ifade ?? 'normal'}`}
      style={{ imageRendering: 'pixelated', background: '#454b59', borderRadius: 4 }}
    />
  );
}

function Bolum({ baslik, children }: { baslik: string; children: ReactNode }) {
  return (
    <section style={{ marginBottom: 28 }}>
      <h2 style={{ fontSize: 15, fontWeight: 600, margin: '0 0 10px', color: '#f2c57c' }}>{baslik}</h2>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 14 }}>{children}</div>
    </section>
  );
}

function Kutu({ ad, children, ...veri }: { ad?: string; children: ReactNode } & Record<`data-${string}`, string>) {
  return (
    <figure {...veri} style={{ margin: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 4 }}>
      <div style={{ display: 'flex', gap: 3 }}>{children}</div>
      {ad && <figcaption style={{ fontSize: 12, color: '#c9ccd6' }}>{ad}</figcaption>}
    </figure>
  );
}

// One option of a catalogue row on the default look, seen front, back and side.
function Secenekler({ baslik, alan, adlar, taban = varsayilanGorunum }: { baslik: string; alan: keyof Gorunum; adlar: readonly string[]; taban?: Gorunum }) {
  return (
    <Bolum baslik={baslik}>
      {adlar.map((ad, i) => {
        const g = { ...taban, [alan]: i };
        return (
          <Kutu key={i} ad={ad} data-secenek={`${alan}-${i}`}>
            {UC_YON.map((y) => <SpriteOnizleme key={y} gorunum={g} yon={y} />)}
          </Kutu>
        );
      })}
    </Bolum>
  );
}

export default function KarakterAtolyesi() {
  return (
    <div data-tur="atolye" style={{ position: 'fixed', inset: 0, overflow: 'auto', background: '#22252d', color: '#e8e8ea', fontFamily: 'sans-serif', padding: 24 }}>
      <h1 style={{ fontSize: 22, fontWeight: 700, margin: '0 0 18px' }}>Karakter atölyesi</h1>
      <Bolum baslik="Yönler ve yürüyüş (bekle 2 kare, yürü 4 kare)">
        {atolyeOrnekleri.slice(0, 2).flatMap((g, o) =>
          YONLER.map((y) => (
            <Kutu key={`${o}-${y}`} ad={`${o + 1} · ${y}`}>
              {(['bekle', 'yuru'] as const).flatMap((d) =>
                Array.from({ length: kareSayilari[d] }, (_, k) => <SpriteOnizleme key={`${d}${k}`} gorunum={g} yon={y} durum={d} kare={k} olcek={2} />),
              )}
            </Kutu>
          )),
        )}
      </Bolum>
      <Bolum baslik="Örnek kombinler">
        {atolyeOrnekleri.map((g, o) => (
          <Kutu key={o} ad={`Örnek ${o + 1}`} data-ornek={String(o + 1)}>
            {YONLER.map((y) => <SpriteOnizleme key={y} gorunum={g} yon={y} olcek={4} />)}
          </Kutu>
        ))}
      </Bolum>
      <Secenekler baslik="Saç" alan="sac" adlar={sacModelleri.map((s) => s.ad)} />
      <Secenekler baslik="Üst" alan="ust" adlar={ustler.map((s) => s.ad)} />
      <Secenekler baslik="Alt" alan="alt" adlar={altlar.map((s) => s.ad)} />
      <Secenekler baslik="Ayakkabı" alan="ayakkabi" adlar={ayakkabilar.map((s) => s.ad)} />
      <Secenekler baslik="Aksesuar" alan="aksesuar" adlar={aksesuarlar.map((s) => s.ad)} />
      <Secenekler baslik="Yüz" alan="yuz" adlar={yuzler} />
      <Bolum baslik="Ten ve saç rengi">
        {tenRampalari.map((_, i) => (
          <Kutu key={`t${i}`} ad={`Ten ${i + 1}`} data-secenek={`ten-${i}`}>
            <SpriteOnizleme gorunum={{ ...varsayilanGorunum, ten: i }} yon="on" />
          </Kutu>
        ))}
        {sacRenkAdlari.map((ad, i) => (
          <Kutu key={`s${i}`} ad={ad} data-secenek={`sacRengi-${i}`}>
            <SpriteOnizleme gorunum={{ ...varsayilanGorunum, sac: 6, sacRengi: i }} yon="on" />
          </Kutu>
        ))}
      </Bolum>
      <Bolum baslik="İfadeler">
        {ifadeler.map((f) => (
          <Kutu key={f} ad={f} data-ifade={f}>
            <SpriteOnizleme gorunum={atolyeOrnekleri[0]} yon="on" ifade={f} olcek={4} />
            <SpriteOnizleme gorunum={atolyeOrnekleri[0]} yon="sag" ifade={f} olcek={4} />
          </Kutu>
        ))}
      </Bolum>
    </div>
  );
}
