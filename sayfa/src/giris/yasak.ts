// The account's ban records: the document `banned_users/{uid}` and the tree node of the same
// path; either one existing bans the account, the document first. An unreadable record counts
// as absent.
import type { Arka } from '../arka';
import type { YasakKaydi } from './kilit';

const kayit = (v: unknown): YasakKaydi | null =>
  v === null || v === undefined ? null : typeof v === 'object' ? (v as YasakKaydi) : {};

export async function yasakOku(arka: Arka, uid: string): Promise<YasakKaydi | null> {
  const [belge, agac] = await Promise.all([
    Promise.resolve().then(() => arka.belgeler.doc(`banned_users/${uid}`).get()).then(
      (b) => (b.exists() ? (b.data() ?? {}) : null),
      (e) => {
        console.warn('Yasak kaydi tek seferlik okunamadi (Firestore):', e);
        return null;
      },
    ),
    Promise.resolve().then(() => arka.db.ref(`banned_users/${uid}`).get()).then(
      (a) => a.val(),
      (e) => {
        console.warn('Yasak kaydi tek seferlik okunamadi (RTDB):', e);
        return null;
      },
    ),
  ]);
  return kayit(belge) ?? kayit(agac);
}

// A listener that cannot start counts as an unreadable record.
function abone(baslat: () => () => void): () => void {
  try {
    return baslat();
  } catch (e) {
    console.warn('Yasak kaydi dinlenemedi:', e);
    return () => undefined;
  }
}

// Follows both records while signed in; `geri` gets the ban that stands, or null.
export function yasakDinle(arka: Arka, uid: string, geri: (y: YasakKaydi | null) => void): () => void {
  let belge: YasakKaydi | null = null;
  let agac: YasakKaydi | null = null;
  const bildir = () => geri(belge ?? agac);
  const b1 = abone(() => arka.belgeler.doc(`banned_users/${uid}`).onSnapshot(
    (b) => {
      belge = b.exists() ? kayit(b.data() ?? {}) : null;
      bildir();
    },
    (e) => {
      console.warn("Yasak kaydi Firestore'dan okunamadi:", e);
      belge = null;
      bildir();
    },
  ));
  const b2 = abone(() => arka.db.ref(`banned_users/${uid}`).on(
    'value',
    (a) => {
      agac = kayit(a.val());
      bildir();
    },
    (e) => {
      console.warn("Yasak kaydi RTDB'den okunamadi:", e);
      agac = null;
      bildir();
    },
  ));
  return () => {
    b1();
    b2();
  };
}
