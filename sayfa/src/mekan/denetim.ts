// The venue validator: problems as fixed texts (no Turkish letters) that the layout editor
// recognises by phrase, in a fixed order.
import { bolumBul, dekorDikdortgeni, komsuBolumler, yurunebilirMi, yuru } from './geometri';
import type { Dikdortgen, Mekan, Nokta } from './model';

const sayi = (v: number) => String(Math.round(v * 1e6) / 1e6);

const ortusur = (a: Dikdortgen, b: Dikdortgen) =>
  Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x) > 1e-9 && Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y) > 1e-9;

const icinde = (ic: Dikdortgen, dis: Dikdortgen) =>
  ic.x >= dis.x - 1e-9 && ic.y >= dis.y - 1e-9 && ic.x + ic.w <= dis.x + dis.w + 1e-9 && ic.y + ic.h <= dis.y + dis.h + 1e-9;

// A half-tile lattice point as one number.
const kafesAnahtari = (p: Nokta) => (Math.round(p.x * 2) + 8192) * 16384 + (Math.round(p.y * 2) + 8192);

// Half-tile lattice points reachable on foot from the spawn, in the order the fill met them.
export function yuruyerekVarilanlar(m: Mekan): Nokta[] {
  const bas = { x: Math.round(m.dogus.x * 2) / 2, y: Math.round(m.dogus.y * 2) / 2 };
  if (!yurunebilirMi(m, m.dogus) || !yurunebilirMi(m, bas)) return [];
  const anahtar = kafesAnahtari;
  const gorulen = new Set<number>([anahtar(bas)]);
  const out: Nokta[] = [bas];
  for (let i = 0; i < out.length; i++) {
    const p = out[i];
    for (const [dx, dy] of [[0.5, 0], [-0.5, 0], [0, 0.5], [0, -0.5]]) {
      const q = { x: p.x + dx, y: p.y + dy };
      const k = anahtar(q);
      if (gorulen.has(k) || !yurunebilirMi(m, q)) continue;
      const v = yuru(m, p, q);
      if (Math.abs(v.x - q.x) > 1e-6 || Math.abs(v.y - q.y) > 1e-6) continue;
      gorulen.add(k);
      out.push(q);
    }
  }
  return out;
}

export function mekaniDenetle(m: Mekan): string[] {
  const id = m.id;
  const out: string[] = [];
  const ids = new Set<string>();
  // The first section with an id stands for it; a repeat is reported below.
  const bolumler = new Map([...m.bolumler].reverse().map((b) => [b.id, b]));
  m.bolumler.forEach((s, i) => {
    if (ids.has(s.id)) out.push(`${id}: ayni bolum kimligi iki kez: ${s.id}`);
    ids.add(s.id);
    for (const t of m.bolumler.slice(i + 1)) if (ortusur(s, t)) out.push(`${id}: ${s.id} ile ${t.id} ust uste biniyor`);
    for (const a of s.alanlar) if (!icinde(a, s)) out.push(`${id}: ${s.id} icindeki ${a.tur} bolumun disina tasiyor`);
    s.alanlar.forEach((a, j) => {
      for (const b of s.alanlar.slice(j + 1))
        if (ortusur(a, b)) out.push(`${id}: ${s.id} icinde ${a.tur} ile ${b.tur} ust uste (${sayi(a.x)},${sayi(a.y)})`);
    });
  });

  for (const k of m.kapilar) {
    const on = `${id}: ${k.a}-${k.b} kapisi `;
    const a = bolumler.get(k.a);
    const b = bolumler.get(k.b);
    if (!a || !b) {
      out.push(on + 'olmayan bolume bagli');
      continue;
    }
    if (k.son - k.bas < 1.6) out.push(on + 'cok dar');
    const kenar = (s: Dikdortgen) => (k.eksen === 'x' ? [s.x, s.x + s.w] : [s.y, s.y + s.h]);
    if (!kenar(a).includes(k.cizgi) || !kenar(b).includes(k.cizgi)) {
      out.push(on + 'ortak kenarda degil');
      continue;
    }
    const [a0, a1] = k.eksen === 'x' ? [a.y, a.y + a.h] : [a.x, a.x + a.w];
    const [b0, b1] = k.eksen === 'x' ? [b.y, b.y + b.h] : [b.x, b.x + b.w];
    if (k.bas < Math.max(a0, b0) || k.son > Math.min(a1, b1)) out.push(on + 'ortak kenardan tasiyor');
    const orta = (k.bas + k.son) / 2;
    for (const e of [-0.35, 0.35]) {
      const p = k.eksen === 'x' ? { x: k.cizgi + e, y: orta } : { x: orta, y: k.cizgi + e };
      if (!yurunebilirMi(m, p)) out.push(on + `onu tikali (${sayi(p.x)}, ${sayi(p.y)})`);
    }
  }

  const dogusBolumu = bolumBul(m, m.dogus);
  const dogusYurunur = yurunebilirMi(m, m.dogus);
  if (!dogusBolumu || dogusBolumu.tur !== 'giris') out.push(`${id}: dogus noktasi giris bolumunde degil`);
  else if (!dogusYurunur) out.push(`${id}: dogus noktasinda durulamiyor`);

  const konserler = m.bolumler.filter((b) => b.tur === 'konser');
  if (konserler.length !== 1) out.push(`${id}: tam bir konser bolumu olmali`);
  else if (!konserler[0].alanlar.some((a) => a.tur === 'sahne')) out.push(`${id}: konser bolumunde sahne yok`);

  for (const s of m.bolumler) {
    for (const d of s.dekor) if (!icinde(dekorDikdortgeni(d), s)) out.push(`${id}: ${s.id} icindeki ${d.tur} bolumun disina tasiyor`);
    for (const h of s.halilar ?? []) if (!icinde(h, s)) out.push(`${id}: ${s.id} icindeki hali bolumun disina tasiyor`);
  }

  if (dogusYurunur) {
    const varilan = yuruyerekVarilanlar(m);
    const kume = new Set(varilan.map(kafesAnahtari));
    // Reached lattice points inside r shrunk by pay (bounds included).
    const icerde = (r: Dikdortgen, pay: number) => {
      let n = 0;
      for (let x = Math.ceil((r.x + pay) * 2) / 2; x <= r.x + r.w - pay; x += 0.5)
        for (let y = Math.ceil((r.y + pay) * 2) / 2; y <= r.y + r.h - pay; y += 0.5) if (kume.has(kafesAnahtari({ x, y }))) n++;
      return n;
    };
    const dolu = new Set<string>();
    for (const p of varilan) {
      const s = bolumBul(m, p);
      if (s) dolu.add(s.id);
    }
    for (const s of m.bolumler) if (!dolu.has(s.id)) out.push(`${id}: ${s.id} bolumune yurunerek varilamiyor`);
    for (const s of m.bolumler)
      for (const a of s.alanlar) {
        if (a.tur === 'sahne') {
          if (icerde(a, 0) < 4) out.push(`${id}: sahnede durulacak yer yok`);
        } else if (!a.engel && a.w >= 1 && a.h >= 1 && icerde(a, 0.05) === 0) {
          out.push(`${id}: ${a.tur} (${sayi(a.x)},${sayi(a.y)}) alanina cikilamiyor`);
        }
      }
  }

  // Door graph from the spawn's section; with the spawn outside every section nothing is reached.
  const kuyruk = dogusBolumu ? [dogusBolumu.id] : [];
  const gorulen = new Set(kuyruk);
  while (kuyruk.length) {
    for (const n of komsuBolumler(m, kuyruk.shift()!)) {
      if (gorulen.has(n)) continue;
      gorulen.add(n);
      kuyruk.push(n);
    }
  }
  for (const s of m.bolumler) if (!gorulen.has(s.id)) out.push(`${id}: ${s.id} bolumune yol yok`);
  return out;
}

