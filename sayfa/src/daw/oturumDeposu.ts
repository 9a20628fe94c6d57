// The session record in the document database, the community's managers and members, and the
// panel's actions: one at a time, a failure logged and answered with the panel's text.
import { belgeIslemi, type Belgeler } from '../arka/belgeler';
import {
  gorunurlugeAyarla,
  izniDegistir,
  kisiCikar,
  kisiEkle,
  oturumBelgesi,
  oturumOku,
  oturumuKapat,
  yeniOturum,
  type DawOturumu,
  type OturumIzni,
  type ToplulukYetkilileri,
} from './oturum';

export interface ToplulukKisisi {
  uid: string;
  ad: string;
  avatar: string;
}

export interface ToplulukBilgisi extends ToplulukYetkilileri {
  uyeler: ToplulukKisisi[];
}

const EN_COK_UYE = 60;
const kimlikler = (x: unknown) => (Array.isArray(x) ? x.filter((k): k is string => typeof k === 'string' && k !== '') : []);

export async function toplulukBilgisi(belgeler: Belgeler, toplulukId: string, gunluk = console.warn): Promise<ToplulukBilgisi | null> {
  if (!toplulukId || toplulukId === 'home') return null;
  try {
    const c = (await belgeler.doc(`communities/${toplulukId}`).get()).data() ?? {};
    const sahipId = typeof c.ownerId === 'string' ? c.ownerId : '';
    const yoneticiler = kimlikler(c.admins);
    const idler = [...new Set([sahipId, ...yoneticiler, ...kimlikler(c.members)].filter(Boolean))].slice(0, EN_COK_UYE);
    const uyeler = await Promise.all(
      idler.map(async (uid) => {
        try {
          const u = (await belgeler.doc(`users/${uid}`).get()).data() ?? {};
          const ad = [u.fullName, u.username].find((x): x is string => typeof x === 'string' && x !== '') ?? 'Müzisyen';
          return { uid, ad, avatar: typeof u.avatar === 'string' ? u.avatar : '' };
        } catch {
          return { uid, ad: 'Müzisyen', avatar: '' };
        }
      }),
    );
    return { sahipId, yoneticiler, uyeler };
  } catch (e) {
    gunluk('>>> [daw oturum] topluluk okunamadi:', e);
    return null;
  }
}

export function oturumuIzle(
  belgeler: Belgeler,
  toplulukId: string,
  geri: (o: DawOturumu | null) => void,
  gunluk = console.warn,
): () => void {
  return belgeler.doc(oturumBelgesi(toplulukId)).onSnapshot(
    (b) => geri(oturumOku(b.data() ?? null, toplulukId)),
    (e) => gunluk('>>> [daw oturum] okunamadi (Firestore kurali?):', e),
  );
}

// The panel's actions; each is refused while another runs.
export class OturumIslemleri {
  private suruyor = false;

  constructor(
    private readonly belgeler: Belgeler,
    private readonly toplulukId: string,
    private readonly uid: string,
    private readonly gunluk: (...x: unknown[]) => void = console.warn,
  ) {}

  // null when done (or refused because another runs); else the text to show.
  private async calistir(mesaj: string, yaz: () => Promise<void>): Promise<string | null> {
    if (this.suruyor) return null;
    this.suruyor = true;
    try {
      await yaz();
      return null;
    } catch (e) {
      this.gunluk('>>> [daw oturum] yazilamadi:', e);
      this.gunluk(`>>> [daw oturum] ${mesaj}`);
      return mesaj;
    } finally {
      this.suruyor = false;
    }
  }

  private kaydet(o: DawOturumu) {
    return this.belgeler.doc(oturumBelgesi(this.toplulukId)).set({ ...o });
  }

  // An edit of the session the panel shows, applied to the record as stored when it lands, so
  // another manager's edit made meanwhile stays; a session replaced meanwhile is left alone.
  private async duzenle(o: DawOturumu, f: (s: DawOturumu) => DawOturumu) {
    await belgeIslemi(this.belgeler.doc(oturumBelgesi(this.toplulukId)), (d) => {
      const s = oturumOku(d, this.toplulukId);
      return s && s.baslatanId === o.baslatanId && s.baslangicAt === o.baslangicAt ? { ...f(s) } : null;
    });
  }

  baslat(digerleriGorebilir: boolean) {
    return this.calistir('Oturum başlatılamadı.', () => this.kaydet(yeniOturum(this.toplulukId, this.uid, digerleriGorebilir)));
  }
  kapat(o: DawOturumu) {
    return this.calistir('Oturum kapatılamadı.', () => this.belgeler.doc(oturumBelgesi(this.toplulukId)).update({ aktif: oturumuKapat(o).aktif }));
  }
  gorunurlugeAyarla(o: DawOturumu, gorebilir: boolean) {
    return this.calistir('Görünürlük değiştirilemedi.', () => this.duzenle(o, (s) => gorunurlugeAyarla(s, gorebilir)));
  }
  kisiEkle(o: DawOturumu, uid: string) {
    return this.calistir('Kişi eklenemedi.', () => this.duzenle(o, (s) => kisiEkle(s, uid)));
  }
  kisiCikar(o: DawOturumu, uid: string) {
    return this.calistir('Kişi çıkarılamadı.', () => this.duzenle(o, (s) => kisiCikar(s, uid)));
  }
  izniDegistir(o: DawOturumu, uid: string, izin: OturumIzni) {
    return this.calistir('İzin değiştirilemedi.', () => this.duzenle(o, (s) => izniDegistir(s, uid, izin)));
  }
}
