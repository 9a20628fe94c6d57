// The project as the shared tree under "daw_ortak/{cid}", back again, and the paths a change writes.
import { izGenisligi } from './izler';
import { VARSAYILAN_IZ_RENGI, YENI_PROJE_BPM, sayiMi, type Iz, type Proje, type ProjeKlibi, type ZincirEklentisi } from './model';
import { notaNormalle } from './notalar';

export type AgacDegeri = null | boolean | number | string | AgacDegeri[] | { [k: string]: AgacDegeri };
export type AgacNesnesi = { [k: string]: AgacDegeri };

export interface ProjeAgaci {
  meta: { ad: string; bpm: number; vurusSayisi: number };
  izler: Record<string, AgacNesnesi>;
  klipler: Record<string, AgacNesnesi>;
  eklentiler: Record<string, Record<string, AgacNesnesi>>;
}

export const ORTAK_DUGUM = (toplulukId: string) => `daw_ortak/${toplulukId}`;
const ORTAK_PROJE_ADI = 'Ortak proje';
const VARSAYILAN_VURUS = 4;

// Non-finite numbers would not survive the database; they go as their defaults.
const sayi = (x: unknown, varsayilan = 0) => (sayiMi(x) ? x : varsayilan);

function eklentiDugumu(e: ZincirEklentisi, sira: number, calgi: boolean): AgacNesnesi {
  const d: AgacNesnesi = { uid: e.uid, ad: e.ad, sira };
  if (calgi) d.calgi = true;
  if (e.atlandi === true) d.atlandi = true;
  if (typeof e.durum === 'string' && e.durum) d.durum = e.durum;
  return d;
}

function klipDugumu(k: ProjeKlibi): AgacNesnesi {
  const d: AgacNesnesi = {
    id: k.id,
    izId: k.izId,
    baslangic: sayi(k.baslangic),
    uzunluk: sayi(k.uzunluk),
    kaynakOfset: sayi(k.kaynakOfset),
    kaynakId: k.kaynakId,
    kaynakSuresi: sayi(k.kaynakSuresi),
    ad: k.ad,
    kazanc: sayi(k.kazanc, 1),
    girisSure: sayi(k.girisSure),
    cikisSure: sayi(k.cikisSure),
  };
  if (Array.isArray(k.notalar)) d.notalar = k.notalar.map((n) => ({ ...notaNormalle(n) }));
  return d;
}

export function projedenAgaca(p: Proje): ProjeAgaci {
  const agac: ProjeAgaci = {
    meta: { ad: p.ad, bpm: sayi(p.bpm, YENI_PROJE_BPM), vurusSayisi: sayi(p.vurusSayisi, VARSAYILAN_VURUS) },
    izler: {},
    klipler: {},
    eklentiler: {},
  };
  p.izler.forEach((iz, sira) => {
    agac.izler[iz.id] = {
      id: iz.id,
      ad: iz.ad,
      kazanc: sayi(iz.kazanc, 1),
      sessiz: iz.sessiz === true,
      yalniz: iz.yalniz === true,
      renk: iz.renk,
      pan: sayi(iz.pan),
      genislik: izGenisligi(iz),
      kenarlar: iz.kenarlar === true,
      tur: iz.tur === 'calgi' ? 'calgi' : 'ses',
      sira,
    };
    const girdiler: Record<string, AgacNesnesi> = {};
    if (iz.calgi) girdiler[iz.calgi.id] = eklentiDugumu(iz.calgi, -1, true);
    (iz.eklentiler ?? []).forEach((e, i) => (girdiler[e.id] = eklentiDugumu(e, i, false)));
    if (Object.keys(girdiler).length) agac.eklentiler[iz.id] = girdiler;
  });
  for (const k of p.klipler) agac.klipler[k.id] = klipDugumu(k);
  return agac;
}

const nesneMi = (x: unknown): x is Record<string, unknown> => !!x && typeof x === 'object' && !Array.isArray(x);
const metin = (x: unknown, varsayilan: string) => (typeof x === 'string' ? x : varsayilan);
const nesneler = (x: unknown): [string, Record<string, unknown>][] =>
  nesneMi(x) ? Object.entries(x).filter((g): g is [string, Record<string, unknown>] => nesneMi(g[1])) : [];
const siraIleId = (a: { sira: number; id: string }, b: { sira: number; id: string }) =>
  a.sira - b.sira || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

function eklentiOku(id: string, v: Record<string, unknown>, varsayilanAd: string): ZincirEklentisi {
  const e: ZincirEklentisi = { id, uid: v.uid as string, ad: metin(v.ad, varsayilanAd), yol: '' };
  if (v.atlandi === true) e.atlandi = true;
  if (typeof v.durum === 'string' && v.durum) e.durum = v.durum;
  return e;
}

export function agactanProjeye(x: unknown): Proje {
  const kok = nesneMi(x) ? x : {};
  const meta = nesneMi(kok.meta) ? kok.meta : {};
  const bpm = sayi(meta.bpm, YENI_PROJE_BPM);
  const vurus = sayi(meta.vurusSayisi, VARSAYILAN_VURUS);
  const eklentiler = nesneMi(kok.eklentiler) ? kok.eklentiler : {};

  const izler = nesneler(kok.izler)
    .map(([id, v]) => {
      const iz: Iz & { sira: number } = {
        id,
        ad: metin(v.ad, 'İz'),
        kazanc: sayi(v.kazanc, 1),
        sessiz: v.sessiz === true,
        yalniz: v.yalniz === true,
        renk: metin(v.renk, VARSAYILAN_IZ_RENGI),
        pan: sayi(v.pan),
        genislik: izGenisligi(v as Pick<Iz, 'genislik'>),
        tur: v.tur === 'calgi' ? 'calgi' : 'ses',
        sira: sayi(v.sira),
      };
      if (v.kenarlar === true) iz.kenarlar = true;
      const girdiler = nesneler(eklentiler[id]).filter(([, e]) => typeof e.uid === 'string' && e.uid !== '');
      const calgi = girdiler.find(([, e]) => e.calgi === true);
      if (calgi) iz.calgi = eklentiOku(calgi[0], calgi[1], 'Çalgı');
      const zincir = girdiler
        .filter(([, e]) => e.calgi !== true)
        .map(([eid, e]) => ({ id: eid, sira: sayi(e.sira), e: eklentiOku(eid, e, 'Eklenti') }))
        .sort(siraIleId)
        .map((g) => g.e);
      if (zincir.length) iz.eklentiler = zincir;
      return iz;
    })
    .sort(siraIleId)
    .map(({ sira: _sira, ...iz }) => iz as Iz);

  const izIdleri = new Set(izler.map((i) => i.id));
  const klipler: ProjeKlibi[] = [];
  for (const [id, v] of nesneler(kok.klipler)) {
    if (typeof v.izId !== 'string' || !izIdleri.has(v.izId) || typeof v.kaynakId !== 'string') continue;
    if (!sayiMi(v.uzunluk) || v.uzunluk <= 0) continue;
    const k: ProjeKlibi = {
      id,
      izId: v.izId,
      baslangic: Math.max(0, sayi(v.baslangic)),
      uzunluk: v.uzunluk,
      kaynakOfset: Math.max(0, sayi(v.kaynakOfset)),
      kaynakId: v.kaynakId,
      kaynakSuresi: sayi(v.kaynakSuresi, v.uzunluk),
      ad: metin(v.ad, 'Klip'),
      kazanc: sayi(v.kazanc, 1),
      girisSure: typeof v.girisSure === 'number' ? v.girisSure : 0,
      cikisSure: typeof v.cikisSure === 'number' ? v.cikisSure : 0,
    };
    if (v.notalar !== undefined) {
      const ham = Array.isArray(v.notalar) ? v.notalar : nesneMi(v.notalar) ? Object.values(v.notalar) : [];
      k.notalar = ham.filter(nesneMi).map((n) => notaNormalle(n));
    }
    klipler.push(k);
  }

  return {
    ad: metin(meta.ad, ORTAK_PROJE_ADI),
    bpm: bpm > 0 ? bpm : YENI_PROJE_BPM,
    vurusSayisi: vurus > 0 ? vurus : VARSAYILAN_VURUS,
    izler,
    klipler,
  };
}

export function derinEsit(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const ak = Object.keys(a);
  if (ak.length !== Object.keys(b).length) return false;
  return ak.every(
    (k) => Object.prototype.hasOwnProperty.call(b, k) && derinEsit((a as Record<string, unknown>)[k], (b as Record<string, unknown>)[k]),
  );
}

const bosAgac = (): ProjeAgaci => ({ meta: undefined as never, izler: {}, klipler: {}, eklentiler: {} });

function anahtarFarki(yol: string, eski: Record<string, unknown>, yeni: Record<string, unknown>, cikti: Record<string, AgacDegeri>) {
  for (const [k, v] of Object.entries(yeni)) if (!derinEsit(eski[k], v)) cikti[`${yol}/${k}`] = v as AgacDegeri;
  for (const k of Object.keys(eski)) if (!(k in yeni)) cikti[`${yol}/${k}`] = null;
}

// The multi-path update turning the last published tree (none: empty) into the new one.
export function agacFarki(eski: ProjeAgaci | null, yeni: ProjeAgaci): Record<string, AgacDegeri> {
  const o = eski ?? bosAgac();
  const cikti: Record<string, AgacDegeri> = {};
  if (!derinEsit(o.meta, yeni.meta)) cikti.meta = yeni.meta;
  anahtarFarki('izler', o.izler, yeni.izler, cikti);
  anahtarFarki('klipler', o.klipler, yeni.klipler, cikti);
  for (const [izId, girdiler] of Object.entries(yeni.eklentiler)) anahtarFarki(`eklentiler/${izId}`, o.eklentiler[izId] ?? {}, girdiler, cikti);
  for (const izId of Object.keys(o.eklentiler)) if (!(izId in yeni.eklentiler)) cikti[`eklentiler/${izId}`] = null;
  return cikti;
}
