// The surfaces part of the decor workshop: floors, walls, a wall of every item kind, the mixer
// panel, stage cards (with the PNG export read back) and the gift templates.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { hexRgb } from '../ortak/piksel/renk';
import { imzaCizgisi, imzaKodla, yeniImza } from './hediye/imza';
import { sahneKartiPng, sahneKartiTuvali, type SahneKarti } from './hediye/kart';
import { hediyeTurleri, imzaliTasarimTuvali, tasarimTuvali, yeniTasarim } from './hediye/tasarim';
import { mikserCiz, mikserGenisligi, MIKSER_YUKSEKLIGI, type MikserGorunumu } from './mikser/mikser';
import type { Bolum, DuvarOgesi } from './model';
import { duvarCiz, DUVAR_BOYU } from './yuzey/duvar';
import { duvarOgesiCiz, KARO_EN, type IsikNoktasi, type NeonKaydi, type Parlak } from './yuzey/duvarOgeleri';
import { haliRengi, HALI_TAKIMLARI } from './yuzey/hali';
import { zeminRengi, zeminTurleri } from './yuzey/zemin';
import { alanIsiklari, alanSatiriCiz, korkulukCiz } from './yuzey/alanlar';
import { iskeleCiz } from './yuzey/iskele';
import { sahneDonanimi } from './yuzey/sahneDonanimi';
import type { Alan } from './model';

function Tuval({ en, boy, olcek, ciz, veri }: { en: number; boy: number; olcek: number; ciz: (c: CanvasRenderingContext2D) => void; veri: Record<`data-${string}`, string> }) {
  const ref = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const c = ref.current?.getContext('2d');
    if (c) ciz(c);
  }, [ciz]);
  return <canvas ref={ref} {...veri} width={en} height={boy} style={{ width: en * olcek, height: boy * olcek, imageRendering: 'pixelated' }} />;
}

function Bolum({ baslik, veri, children }: { baslik: string; veri: string; children: ReactNode }) {
  return (
    <section data-yuzey={veri} style={{ marginBottom: 28 }}>
      <h2 style={{ fontSize: 15, fontWeight: 600, margin: '0 0 10px', color: '#f2c57c' }}>{baslik}</h2>
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 14, alignItems: 'flex-end' }}>{children}</div>
    </section>
  );
}

const ZEMIN_EN = 144;
const ZEMIN_BOY = 96;
const zeminCiz = (zemin: string) => (c: CanvasRenderingContext2D) => {
  const d = new ImageData(ZEMIN_EN, ZEMIN_BOY);
  for (let y = 0; y < ZEMIN_BOY; y++) for (let x = 0; x < ZEMIN_EN; x++) d.data.set([...hexRgb(zeminRengi(zemin, x, y)), 255], (y * ZEMIN_EN + x) * 4);
  c.putImageData(d, 0, 0);
};

const HALILAR = [
  { desen: 'iran', w: 150, h: 84, takim: 'kirmizi' }, { desen: 'iran', w: 120, h: 70, takim: 'lacivert' },
  { desen: 'yuvarlak', w: 110, h: 76, takim: 'yesil' }, { desen: 'toprak', w: 110, h: 70, takim: 'kirmizi' }, { desen: 'paspas', w: 80, h: 20, takim: 'kirmizi' },
] as const;
const haliCiz = (h: (typeof HALILAR)[number]) => (c: CanvasRenderingContext2D) => {
  const en = h.w + 8;
  const boy = h.h + 8;
  const d = new ImageData(en, boy);
  for (let y = 0; y < boy; y++)
    for (let x = 0; x < en; x++) {
      const r = haliRengi(h.desen, x - 4, y - 4, h.w, h.h, HALI_TAKIMLARI[h.takim]) ?? zeminRengi('ahsap', x, y);
      d.data.set([...hexRgb(r), 255], (y * en + x) * 4);
    }
  c.putImageData(d, 0, 0);
};

const DUVAR_TURLERI = ['tugla', 'akustik', 'lambri', 'beton', 'ufuk'];

const KART: SahneKarti = { kisiler: [{ ad: 'Deniz', gorunum: 'p1:2.1.3.4.2.1.1.2' }, { ad: 'Bateristimiz', gorunum: 'p1:4.2.6.7.5.2.2.0' }], mekan: 'bar', isik: 6 };
const KARTLAR: SahneKarti[] = [KART, { ...KART, mekan: 'kulup', isik: 2 }, { ...KART, mekan: 'salon', isik: 7 }];

function ornekImza(murekkep: number): string {
  const b = yeniImza();
  const yol = [[8, 26], [16, 8], [22, 26], [30, 12], [38, 26], [46, 10], [52, 24], [62, 14], [72, 22], [86, 16]];
  for (let i = 1; i < yol.length; i++) imzaCizgisi(b, yol[i - 1][0], yol[i - 1][1], yol[i][0], yol[i][1], 2, 1);
  imzaCizgisi(b, 6, 30, 88, 29, 1, 1);
  return imzaKodla(b, murekkep);
}

const DUVAR_SIRALARI: { tur: string; ogeler: DuvarOgesi[] }[] = [
  {
    tur: 'tugla',
    ogeler: [
      { tur: 'perde', x: 0.5, w: 5 }, { tur: 'neonLogo', x: 8.6 }, { tur: 'neon', x: 12.6, satirlar: ['VIP'], renk: 'mavi' },
      { tur: 'neon', x: 15.2, satirlar: ['CANLI', 'MÜZİK', '♪'], renk: 'pembe' },
      { tur: 'asili', x: 16.5, w: 3, oge: JSON.stringify({ k: 's', v: KART, i: ornekImza(2) }) },
      { tur: 'asili', x: 19.7, w: 2, oge: JSON.stringify({ k: 'h', v: yeniTasarim('pena', 'a'), i: ornekImza(0) }) },
      { tur: 'cikis', x: 22.8 },
    ],
  },
  {
    tur: 'lambri',
    ogeler: [
      { tur: 'poster', x: 0.8, v: 0 }, { tur: 'poster', x: 1.6, v: 3 }, { tur: 'plaklar', x: 3.6 }, { tur: 'dart', x: 5.8 },
      { tur: 'kapi', x: 7.2, yazi: 'WC' }, { tur: 'pencere', x: 8.6, w: 3 }, { tur: 'raf', x: 12, w: 4 }, { tur: 'sarmasik', x: 16.2, w: 1 },
      { tur: 'rafBitki', x: 17.3, w: 3 }, { tur: 'galeri', x: 20.4, w: 3.5, v: 1 },
    ],
  },
  {
    tur: 'beton',
    ogeler: [
      { tur: 'ekran', x: 0.6, w: 6, boy: 56, y: 30 }, { tur: 'lineArray', x: 7.6 }, { tur: 'ampulZinciri', x: 8.6, w: 7 },
      { tur: 'boyaYazi', x: 19.5, satirlar: ['ROCK', 'ON'], renk: '#e8c02a' },
    ],
  },
];
const DUVAR_EN = 24 * KARO_EN;

const duvarSirasiCiz = (tur: string, ogeler: DuvarOgesi[]) => (c: CanvasRenderingContext2D) => {
  duvarCiz(c, tur, 0, DUVAR_EN, 0, DUVAR_BOYU);
  const isiklar: IsikNoktasi[] = [];
  const parlaklar: Parlak[] = [];
  const neonlar: NeonKaydi[] = [];
  const dolular: [number, number][] = [];
  for (const o of ogeler) duvarOgesiCiz(c, { duvarTuru: tur } as Bolum, o, 0, DUVAR_BOYU, () => true, isiklar, parlaklar, neonlar, dolular);
  // A rough look at the lights the items report.
  c.save();
  c.globalCompositeOperation = 'lighter';
  for (const l of isiklar) {
    const g = c.createRadialGradient(l.x, l.y, 0, l.x, l.y, l.r);
    const [r, gg, b] = hexRgb(l.renk);
    g.addColorStop(0, `rgba(${r},${gg},${b},${(0.35 * l.guc).toFixed(3)})`);
    g.addColorStop(1, `rgba(${r},${gg},${b},0)`);
    c.fillStyle = g;
    c.fillRect(l.x - l.r, l.y - l.r, 2 * l.r, 2 * l.r);
  }
  c.restore();
};

const A = (tur: Alan['tur'], x: number, y: number, w: number, h: number, yukseklik: number, o: Partial<Alan> = {}): Alan => ({ tur, x, y, w, h, yukseklik, engel: false, ...o });
const SAHNE = A('sahne', 1, 3, 8, 4, 1);
const ALANLAR: Alan[] = [
  SAHNE, A('sahne', 10, 3, 6, 3, 0.5, { kaplama: 'siyah' }), A('barTezgahi', 17, 4, 6, 1, 1),
  A('dansPisti', 1, 9, 5, 3, 0), A('dansPisti', 7, 9, 4, 2, 0.5), A('teknikMasa', 12, 9, 3, 1, 1), A('biletNoktasi', 16, 9, 3, 1, 1),
  A('koltukSirasi', 19, 7, 5, 1, 0.3, { renk: 'mavi' }), A('tribun', 19, 9, 5, 1, 0.5, { kaplama: 'hali', basamakKenari: 'bati' }),
  A('balkon', 1, 13, 6, 2, 1.5, { korkuluk: true }), A('merdiven', 8, 13, 2, 2, 1, { yukari: 'kuzey' }), A('platform', 11, 13, 4, 2, 0.5),
  A('deniz', 16, 12, 8, 2, 0), A('yol', 16, 14, 8, 2, 0),
];
const SAHNE_BOLUMU = { dekor: [{ tur: 'mikrofon', x: 3, y: 4.5 }, { tur: 'amfi', x: 6.5, y: 3.6 }, { tur: 'gitar', x: 4.6, y: 4.2 }] } as unknown as Bolum;

const alanlariCiz = (c: CanvasRenderingContext2D) => {
  const en = 24 * 32;
  const boy = 17 * 24;
  const d = new ImageData(en, boy);
  for (let y = 0; y < boy; y++) for (let x = 0; x < en; x++) d.data.set([...hexRgb(zeminRengi(y < 72 ? 'beton' : 'ahsap', x, y)), 255], (y * en + x) * 4);
  c.putImageData(d, 0, 0);
  duvarCiz(c, 'tugla', 0, en, 0, 60);
  const donanim = sahneDonanimi(SAHNE_BOLUMU, SAHNE);
  const satirlar = ALANLAR.flatMap((a) => [...Array(a.h)].map((_, i) => [a, a.y + i] as const)).sort((p, q) => p[1] - q[1]);
  for (const [a, r] of satirlar) {
    alanSatiriCiz(c, a, r, a === SAHNE ? donanim : undefined, 4200);
    if (a.korkuluk && r === a.y + a.h - 1) korkulukCiz(c, a, 'guney');
  }
  const isiklar: IsikNoktasi[] = [];
  const parlaklar: Parlak[] = [];
  for (const a of ALANLAR) alanIsiklari(a, isiklar, parlaklar);
  iskeleCiz(c, SAHNE.x * 32, (SAHNE.x + SAHNE.w) * 32, 0, SAHNE.y * 24 - 24, [60, 110, 160, 210, 260], isiklar, parlaklar);
  for (const p of parlaklar) {
    c.fillStyle = p.renk;
    c.fillRect(p.x, p.y, 1, 1);
  }
};

const MIKSERLER: MikserGorunumu[] = [
  {
    kanallar: [
      { uid: 'a', ad: 'Gitarist', seviye: 120, pan: -60, sessiz: false, send: true, olcu: 0.8 },
      { uid: 'b', ad: 'Davul', seviye: 100, pan: 0, sessiz: false, send: true, olcu: 0.95 },
      { uid: 'c', ad: 'Vokal', seviye: 90, pan: 20, sessiz: true, send: true, olcu: 0.7 },
      { uid: 'd', ad: 'Bas', seviye: 60, pan: 80, sessiz: false, send: false, olcu: 0.5 },
      { uid: 'e', ad: 'Klavye', seviye: 140, pan: 45, sessiz: false, send: true, olcu: 0.35 },
    ],
    master: 110, send: true, telsiz: true, masterOlcu: 0.75, salonOlcu: 0.8, zaman: 1200,
  },
  {
    kanallar: [
      { uid: 'a', ad: 'Şarkıcı', seviye: 100, pan: 0, sessiz: false, send: true, olcu: 0.5 },
      { uid: 'b', ad: 'Gitar', seviye: 30, pan: -100, sessiz: false, send: true, olcu: 0.6 },
    ],
    master: 0, send: false, telsiz: false, masterOlcu: 0, salonOlcu: 0.5, zaman: 0,
  },
];

function PngOkuma() {
  const [boyut, setBoyut] = useState('');
  const oku = async () => {
    try {
      const b = await sahneKartiPng(KART, ornekImza(2));
      const r = await createImageBitmap(b);
      setBoyut(`${b.type} ${r.width}x${r.height}`);
    } catch (e) {
      setBoyut(String(e));
    }
  };
  return (
    <div>
      <button type="button" onClick={() => void oku()}>PNG dışa aktar</button> <span data-kart-png>{boyut}</span>
    </div>
  );
}

export default function YuzeyAtolyesi() {
  const hediyeImzasi = ornekImza(4);
  return (
    <>
      <Bolum baslik="Zeminler" veri="zeminler">
        {zeminTurleri.map((z) => (
          <figure key={z} style={{ margin: 0 }}>
            <Tuval en={ZEMIN_EN} boy={ZEMIN_BOY} olcek={2} ciz={zeminCiz(z)} veri={{ 'data-zemin': z }} />
            <figcaption style={{ fontSize: 12, color: '#c9ccd6' }}>{z}</figcaption>
          </figure>
        ))}
      </Bolum>
      <Bolum baslik="Halılar" veri="halilar">
        {HALILAR.map((h, i) => <Tuval key={i} en={h.w + 8} boy={h.h + 8} olcek={2} ciz={haliCiz(h)} veri={{ 'data-hali': h.desen }} />)}
      </Bolum>
      <Bolum baslik="Duvarlar" veri="duvarlar">
        {DUVAR_TURLERI.map((d) => (
          <figure key={d} style={{ margin: 0 }}>
            <Tuval en={288} boy={DUVAR_BOYU} olcek={2} ciz={(c) => duvarCiz(c, d, 0, 288, 0, DUVAR_BOYU)} veri={{ 'data-duvar': d }} />
            <figcaption style={{ fontSize: 12, color: '#c9ccd6' }}>{d}</figcaption>
          </figure>
        ))}
      </Bolum>
      <Bolum baslik="Duvar öğeleri" veri="ogeler">
        {DUVAR_SIRALARI.map((s) => (
          <Tuval key={s.tur} en={DUVAR_EN} boy={DUVAR_BOYU} olcek={2} ciz={duvarSirasiCiz(s.tur, s.ogeler)} veri={{ 'data-oge-duvari': s.tur }} />
        ))}
      </Bolum>
      <Bolum baslik="Alanlar" veri="alanlar">
        <Tuval en={24 * 32} boy={17 * 24} olcek={2} ciz={alanlariCiz} veri={{ 'data-alanlar': '' }} />
      </Bolum>
      <Bolum baslik="Mikser" veri="mikser">
        {MIKSERLER.map((g, i) => (
          <Tuval key={i} en={mikserGenisligi(g.kanallar.length)} boy={MIKSER_YUKSEKLIGI} olcek={3} ciz={(c) => void mikserCiz(c, g)} veri={{ 'data-mikser': String(i) }} />
        ))}
      </Bolum>
      <Bolum baslik="Sahne kartları ve hediyeler" veri="kartlar">
        {KARTLAR.map((k, i) => (
          <Tuval key={i} en={320} boy={240} olcek={1.5} ciz={(c) => c.drawImage(sahneKartiTuvali(k, i ? undefined : ornekImza(2), 2), 0, 0)} veri={{ 'data-kart': String(i) }} />
        ))}
        {hediyeTurleri.map((t, i) => (
          <Tuval
            key={t}
            en={tasarimTuvali(yeniTasarim(t, 'a'), 8).width}
            boy={tasarimTuvali(yeniTasarim(t, 'a'), 8).height}
            olcek={1}
            ciz={(c) => c.drawImage(i % 2 ? imzaliTasarimTuvali(yeniTasarim(t, 'a'), hediyeImzasi) : tasarimTuvali(yeniTasarim(t, 'a'), 8), 0, 0)}
            veri={{ 'data-hediye': t }}
          />
        ))}
        <PngOkuma />
      </Bolum>
    </>
  );
}
