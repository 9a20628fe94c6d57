// The signed-in user's profile record as the main screen holds it, and the username set-up.
import { kullaniciAdiHatasi, kullaniciAdiNormal } from '../giris/kullaniciAdi';
import { VARSAYILAN_AD } from '../giris/profil';
import { zeminFotografiGecerli, type ZeminFotografi } from '../ortak/kit/tema';

export interface Profil {
  username: string;
  fullName: string;
  instrument: string;
  daw: string;
  soundCard: string;
  headphones: string;
  microphone: string;
  specialties: string[];
  skills: string[];
  bio: string;
  isConfigured: boolean;
  // The document says in so many words that set-up is still due (new accounts write it).
  kurulumBekliyor?: boolean;
  avatar: string;
  theme: string;
  zemin: string;
  zeminFoto: ZeminFotografi | null;
  audioSettings: unknown;
  communityOrder: string[] | null;
  profilEfekti?: string;
  jammingGizli: boolean;
  yalnizcaArkadaslar: boolean;
  status?: string;
}

// users/{uid} as stored: any field may be missing or of another type (older clients wrote
// it), so every reader checks what it takes.
export type ProfilBelgesi = Record<string, unknown>;

// The equipment and about fields, as the first-run set-up fills them.
export type KurulumAlanlari = Pick<Profil, 'instrument' | 'daw' | 'soundCard' | 'headphones' | 'microphone' | 'specialties' | 'skills' | 'bio'>;

// Read beside the record, not kept in it.
export interface ProfilEkleri {
  kuresel: boolean; // isGlobalAdmin
  bosta: boolean;
}

const YOK = '(Yok)';

// The equipment and about fields of a profile nobody has filled in yet.
const BOS_ALANLAR = (): KurulumAlanlari => ({
  instrument: YOK,
  daw: YOK,
  soundCard: YOK,
  headphones: YOK,
  microphone: 'Varsayılan',
  specialties: [],
  skills: [],
  bio: '',
});
const metin = (v: unknown) => (typeof v === 'string' ? v : '');
const metinler = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);
const secimli = (v: unknown) => (typeof v === 'string' ? v : undefined);

// The background photo record, kept only when it passes the photo check.
export function zeminFotoGecerli(v: unknown): ZeminFotografi | null {
  return zeminFotografiGecerli(v) ? { url: v.url, koyu: [...v.koyu], vurgu: v.vurgu } : null;
}

// null document: it does not exist.
export function profilKaydi(
  v: ProfilBelgesi | null,
  k: { displayName?: string | null; photoURL?: string | null },
): Profil {
  const ad = k.displayName ?? '';
  const foto = k.photoURL ?? '';
  if (!v) {
    return {
      username: '',
      fullName: ad,
      ...BOS_ALANLAR(),
      isConfigured: false,
      avatar: foto,
      theme: 'obsidian',
      zemin: 'tema',
      zeminFoto: null,
      audioSettings: null,
      communityOrder: null,
      jammingGizli: false,
      yalnizcaArkadaslar: false,
    };
  }
  return {
    username: metin(v.username),
    fullName: metin(v.fullName) || metin(v.name),
    instrument: metin(v.instrument) || YOK,
    daw: metin(v.daw) || YOK,
    soundCard: metin(v.soundCard) || YOK,
    headphones: metin(v.headphones) || YOK,
    microphone: metin(v.microphone) || YOK,
    specialties: metinler(v.specialties),
    skills: metinler(v.skills),
    bio: metin(v.bio),
    isConfigured: v.isConfigured === true,
    kurulumBekliyor: v.isConfigured === false,
    avatar: metin(v.avatar) || foto,
    theme: metin(v.theme) || 'obsidian',
    zemin: typeof v.zemin === 'string' ? v.zemin : 'tema',
    zeminFoto: zeminFotoGecerli(v.zeminFoto),
    audioSettings: v.audioSettings ?? null,
    communityOrder: Array.isArray(v.communityOrder) ? metinler(v.communityOrder) : null,
    profilEfekti: secimli(v.profilEfekti),
    jammingGizli: v.jammingGizli === true,
    yalnizcaArkadaslar: v.yalnizcaArkadaslar === true,
    status: secimli(v.status),
  };
}

// The studio set-up waits for a named profile; a concert guest's quick registration leaves it for later.
export const studyoKurulumuGerekli = (p: Pick<Profil, 'username' | 'kurulumBekliyor'> | null, hizliKayit: boolean) =>
  !!p?.username && !!p.kurulumBekliyor && !hizliKayit;

export function profilEkleri(v: ProfilBelgesi | null): ProfilEkleri {
  return { kuresel: v?.isGlobalAdmin === true, bosta: v?.bosta === true };
}

// --- username set-up ------------------------------------------------------------------

export const KULLANICI_ADI_IPUCU = 'Sadece küçük harfler, sayılar ve (. _ -) kullanılabilir.';
export const ALINMIS = 'Bu kullanıcı adı zaten alınmış!';

// What the field keeps while the user types.
export const kullaniciAdiSuzgeci = (metin: string) => metin.toLowerCase().replace(/[^a-z0-9_.-]/g, '');

export type AdKontrolu = { ad: string; hata: null } | { ad: string; hata: string };

export function kullaniciAdiKontrolu(yazilan: string): AdKontrolu {
  const ad = kullaniciAdiNormal(yazilan);
  const hata = kullaniciAdiHatasi(ad);
  return hata ? { ad, hata } : { ad, hata: null };
}

// The fields merged into users/{uid} when the username is chosen.
export function kurulumKaydi(
  g: { username: string; fullName: string; displayName?: string | null; photoURL?: string | null },
  simdi = new Date(),
): ProfilBelgesi {
  return {
    username: g.username,
    fullName: g.fullName.trim() || g.displayName || VARSAYILAN_AD,
    ...BOS_ALANLAR(),
    isConfigured: false,
    createdAt: simdi.toISOString(),
    avatar: g.photoURL ?? '',
  };
}
