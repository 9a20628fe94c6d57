// The DAW session record of a community and who may do what in it.

export type OturumIzni = 'indir' | 'iceAktar' | 'disaAktar';

export const IZIN_ETIKETLERI: Record<OturumIzni, string> = {
  indir: 'Proje dosyasını indirebilir',
  iceAktar: 'Ses ekleyebilir (içe aktarma)',
  disaAktar: 'Ses çıkarabilir (dışa aktarma)',
};

// Every participant may download; these two are granted per person.
export const VERILEBILEN_IZINLER: readonly OturumIzni[] = ['iceAktar', 'disaAktar'];

export interface DawOturumu {
  id: string;
  toplulukId: string;
  baslatanId: string;
  baslangicAt: number;
  aktif: boolean;
  katilimcilar: string[];
  izinler: Record<string, OturumIzni[]>;
  digerleriGorebilir?: boolean;
}

export interface ToplulukYetkilileri {
  sahipId: string;
  yoneticiler: readonly string[];
}

export const oturumBelgesi = (toplulukId: string) => `communities/${toplulukId}/dawOturum/aktif`;

export function yoneticiMi(o: DawOturumu | null, uid: string, t: ToplulukYetkilileri): boolean {
  if (!uid) return false;
  return (o !== null && o.baslatanId === uid) || baslatabilirMi(uid, t);
}

export const baslatabilirMi = (uid: string, t: ToplulukYetkilileri) =>
  !!uid && (t.sahipId === uid || t.yoneticiler.includes(uid));

export const digerleriIzleyebilirMi = (o: DawOturumu | null) => !!o && o.aktif && o.digerleriGorebilir !== false;

export const katilimciMi = (o: DawOturumu | null, uid: string) => !!o && !!uid && o.katilimcilar.includes(uid);

export function gorebilirMi(o: DawOturumu | null, uid: string): boolean {
  return !!o && o.aktif && (katilimciMi(o, uid) || digerleriIzleyebilirMi(o));
}

export function izniVarMi(o: DawOturumu | null, uid: string, izin: OturumIzni, t: ToplulukYetkilileri): boolean {
  if (!o || !o.aktif || !katilimciMi(o, uid)) return false;
  return yoneticiMi(o, uid, t) || izin === 'indir' || (o.izinler[uid] ?? []).includes(izin);
}

// Participants edit; watchers only see.
export const yazabilirMi = (o: DawOturumu | null, uid: string) => !!o && o.aktif && katilimciMi(o, uid);

export function yeniOturum(toplulukId: string, baslatanId: string, digerleriGorebilir: boolean, simdi = Date.now()): DawOturumu {
  return {
    id: 'aktif',
    toplulukId,
    baslatanId,
    baslangicAt: simdi,
    aktif: true,
    katilimcilar: [baslatanId],
    izinler: {},
    digerleriGorebilir,
  };
}

export function kisiEkle(o: DawOturumu, uid: string): DawOturumu {
  if (!uid || o.katilimcilar.includes(uid)) return o;
  return { ...o, katilimcilar: [...o.katilimcilar, uid] };
}

export function kisiCikar(o: DawOturumu, uid: string): DawOturumu {
  if (uid === o.baslatanId || !o.katilimcilar.includes(uid)) return o;
  const izinler = { ...o.izinler };
  delete izinler[uid];
  return { ...o, katilimcilar: o.katilimcilar.filter((k) => k !== uid), izinler };
}

export function izniDegistir(o: DawOturumu, uid: string, izin: OturumIzni): DawOturumu {
  const eski = o.izinler[uid] ?? [];
  const yeni = eski.includes(izin) ? eski.filter((i) => i !== izin) : [...eski, izin];
  const izinler = { ...o.izinler };
  if (yeni.length) izinler[uid] = yeni;
  else delete izinler[uid];
  return { ...o, izinler };
}

export const gorunurlugeAyarla = (o: DawOturumu, gorebilir: boolean): DawOturumu => ({ ...o, digerleriGorebilir: gorebilir });

export const oturumuKapat = (o: DawOturumu): DawOturumu => ({ ...o, aktif: false });

const IZIN_ADLARI = new Set<string>(['indir', 'iceAktar', 'disaAktar']);

// A stored record read back; anything malformed counts as no session.
export function oturumOku(x: unknown, toplulukId: string): DawOturumu | null {
  if (!x || typeof x !== 'object') return null;
  const v = x as Record<string, unknown>;
  if (typeof v.baslatanId !== 'string' || !v.baslatanId) return null;
  const katilimcilar = Array.isArray(v.katilimcilar)
    ? [...new Set(v.katilimcilar.filter((k): k is string => typeof k === 'string' && k !== ''))]
    : [];
  const izinler: Record<string, OturumIzni[]> = {};
  if (v.izinler && typeof v.izinler === 'object') {
    for (const [uid, liste] of Object.entries(v.izinler as Record<string, unknown>)) {
      if (!Array.isArray(liste)) continue;
      const gecerli = [...new Set(liste.filter((i): i is OturumIzni => typeof i === 'string' && IZIN_ADLARI.has(i)))];
      if (gecerli.length) izinler[uid] = gecerli;
    }
  }
  return {
    id: 'aktif',
    toplulukId,
    baslatanId: v.baslatanId,
    baslangicAt: typeof v.baslangicAt === 'number' && Number.isFinite(v.baslangicAt) ? v.baslangicAt : 0,
    aktif: v.aktif === true,
    katilimcilar,
    izinler,
    digerleriGorebilir: v.digerleriGorebilir !== false,
  };
}
