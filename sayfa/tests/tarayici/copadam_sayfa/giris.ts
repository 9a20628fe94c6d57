// Bench page: one companion frame (update, pose, SVG write) and one platform scan over 440
// candidate elements, timed inside Chromium.
import { bostaSec, davranisAdimi, davranisKur, tasimaBicimi, type DavranisOrtami } from '../../../src/copadam/davranis';
import { hareketDurumu } from '../../../src/copadam/durum';
import { dunyaKur, gecisGrafi, type Kutu } from '../../../src/copadam/dunya';
import { ekYollar } from '../../../src/copadam/ekler';
import { iskeletKur } from '../../../src/copadam/figur';
import { hareketAdimi } from '../../../src/copadam/hareket';
import { figurYollari } from '../../../src/copadam/murekkep';
import { pozBestele, pozHafizasi } from '../../../src/copadam/pozBesteci';
import { sahneCiz, sahneKur, yuzeyCerceveleri } from '../../../src/copadam/sahne';
import { platformTara } from '../../../src/copadam/tarama';
import { tohumluRastgele } from '../../../src/copadam/zamanlama';

const kap = document.createElement('div');
kap.style.cssText = 'position:fixed;inset:0;pointer-events:none';
document.body.appendChild(kap);
const OLCEK = 130 / 200;

// 220 obstacles and 220 platforms laid out in the flow as a page of controls: 20 rows of 22, each
// row a panel of its own as a page's toolbars and lists are; one in five has a strip laid over
// its top, so the scan also turns elements down.
function ogeler(): void {
  const sayfa = document.createElement('div');
  sayfa.style.cssText = 'padding:120px 8px 0';
  for (let satir = 0; satir < 20; satir++) {
    const s = document.createElement('div');
    s.style.cssText = 'position:relative;display:flex;gap:8px;height:22px;margin-bottom:16px';
    for (let j = 0; j < 22; j++) {
      const i = satir * 22 + j;
      const e = document.createElement('div');
      e.setAttribute(i % 2 ? 'data-zemin' : 'data-engel', '');
      e.style.cssText = `flex:none;width:${40 + ((i * 37) % 24)}px;height:22px;background:#234`;
      s.appendChild(e);
      if (i % 5 === 0) {
        const ort = document.createElement('div');
        ort.style.cssText = `position:absolute;left:${j * 72}px;top:-4px;width:72px;height:10px;background:#111`;
        s.appendChild(ort);
      }
    }
    sayfa.appendChild(s);
  }
  document.body.insertBefore(sayfa, kap);
}

function kareKur() {
  const r = tohumluRastgele(77);
  const d = hareketDurumu(r, 77);
  const b = davranisKur(r);
  const ph = pozHafizasi();
  const sahne = sahneKur(kap);
  d.duygu = () => {};
  d.secim = (dd, o) => bostaSec(b, dd, o as DavranisOrtami);
  const genislik = innerWidth / OLCEK;
  const taban = innerHeight / OLCEK;
  const kutular: Kutu[] = Array.from({ length: 48 }, (_, i) => ({ sol: (i * 61) % (genislik - 300), sag: ((i * 61) % (genislik - 300)) + 120, ust: 300 + ((i * 89) % 800), alt: 330 + ((i * 89) % 800), engel: i % 3 === 0 }));
  const dunya = dunyaKur(kutular, taban, genislik - 120);
  const harita = gecisGrafi(dunya);
  d.x = 200;
  d.y.deger = taban;
  d.sonDunya = dunya;
  let t = 0;
  return () => {
    const dt = 1 / 60;
    t += dt;
    const o: DavranisOrtami = { en: genislik - 120, imlec: { x: 400 + 300 * Math.sin(t), y: taban - 100 }, dunya, harita, taban, saat: 15, ritim: { bpm: 120, baslangic: 0, seviye: 0.6, duyuluyor: true }, simdi: t * 1000 };
    davranisAdimi(b, d, dt, o);
    hareketAdimi(d, dt, o);
    const poz = pozBestele({ d, etki: b.etki, ritim: b.ritim, emote: b.emote, emoteIlerleme: 0.5, canlilik: 1, imlecX: o.imlec!.x, t, dt }, ph);
    const s = iskeletKur(poz);
    d.iskelet = s;
    const kare = Math.floor(t * 10);
    sahneCiz(sahne, { x: d.x, y: d.y.deger, olcek: OLCEK, donusDerece: 0, yollar: figurYollari(s, kare), parcalar: ekYollar(s, { calgi: 'gitar', tasima: tasimaBicimi(b) ?? 'sirtta', kiyafet: { bas: 'bere', boyun: 'atki' } }, kare), renk: '#fff', tutulabilir: true });
    yuzeyCerceveleri(sahne, { kutular, taban, genislik, merkez: { x: d.x + 60, y: d.y.deger - 85 }, olcek: OLCEK, dt });
  };
}

(window as unknown as { copadam: unknown }).copadam = {
  // milliseconds per frame and per scan, and how many boxes the scan kept
  olc(kareler: number, taramalar: number): { kare: number; tarama: number; kutu: number } {
    const kare = kareKur();
    for (let i = 0; i < 120; i++) kare();
    let bas = performance.now();
    for (let i = 0; i < kareler; i++) kare();
    const kareMs = (performance.now() - bas) / kareler;
    if (!document.querySelector('[data-zemin]')) ogeler();
    const secenek = { zeminSecici: '[data-zemin]', engelSecici: '[data-engel]', enCokZemin: 48 };
    let kutu = platformTara(kap, OLCEK, secenek).kutular.length;
    bas = performance.now();
    for (let i = 0; i < taramalar; i++) kutu = platformTara(kap, OLCEK, secenek).kutular.length;
    return { kare: kareMs, tarama: (performance.now() - bas) / taramalar, kutu };
  },
};
