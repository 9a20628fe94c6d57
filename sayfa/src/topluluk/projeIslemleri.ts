// The project board's writes: publishing (with its project community), applying and
// withdrawing, the publisher's decisions and the moderators' approval and removal.
import { arrayUnion, increment, type Arka } from '../arka';
import type { Yazar } from '../ana/sohbet/mesaj';
import { dmGonder } from '../ana/ArkadasDaveti';
import { bildirimYaz } from '../ana/bildirimMerkezi';
import {
  basvuruBildirimi,
  basvuruMesaji,
  ilanKaydi,
  kaldirmaBildirimi,
  kararParcalari,
  onayBildirimi,
  projeToplulugu,
  type IlanFormu,
  type IlanSahibi,
  type Ilan,
  type KararGirdisi,
} from './projeler';

const hataMetni = (e: unknown) => (e instanceof Error ? e.message : String(e));
const kaydet = (ne: string, e: unknown) => console.log(`>>> [pano] ${ne}:`, e);

export type Sonuc = { tamam: true } | { tamam: false; hata: string };

// A community created for an ad whose write failed stays.
export async function ilanYayinla(arka: Arka, f: IlanFormu, sahip: IlanSahibi): Promise<Sonuc> {
  try {
    const id = arka.db.ref('project_ads').push().key!;
    const baslik = f.baslik.trim(), aciklama = f.aciklama.trim();
    await arka.belgeler.doc(`communities/proje-${id}`).set(projeToplulugu(id, baslik, aciklama, f.tarz, sahip.uid));
    await arka.db.ref(`project_ads/${id}`).set(ilanKaydi(id, f, sahip, Date.now()));
    return { tamam: true };
  } catch (e) {
    kaydet('ilan yayinlanamadi', e);
    return { tamam: false, hata: hataMetni(e) };
  }
}

export interface Basvuran extends Yazar {
  ad: string;
  enstruman: string;
}

export async function basvur(arka: Arka, i: Ilan, ben: Basvuran): Promise<Sonuc> {
  try {
    await arka.db.ref(`project_ads/${i.id}/applicants/${ben.uid}`).set({ name: ben.ad, instrument: ben.enstruman, at: Date.now() });
    await bildirimYaz(arka.db, i.creatorId, { ...basvuruBildirimi(i, ben), gonderenId: ben.uid });
    await dmGonder(arka, ben, i.creatorId, basvuruMesaji(i.title, ben.enstruman)).catch((e) => kaydet('mesaj gonderilemedi', e));
    return { tamam: true };
  } catch (e) {
    kaydet('basvuru gonderilemedi', e);
    return { tamam: false, hata: hataMetni(e) };
  }
}

export async function basvuruyuGeriCek(arka: Arka, ilanId: string, uid: string): Promise<boolean> {
  try {
    await arka.db.ref(`project_ads/${ilanId}/applicants/${uid}`).remove();
    return true;
  } catch (e) {
    kaydet('basvuru geri cekilemedi', e);
    return false;
  }
}

// Raises on the decision's own write; the membership, the notification and the message follow.
export async function basvuruKarari(arka: Arka, g: KararGirdisi): Promise<void> {
  const p = kararParcalari(g, Date.now());
  await arka.db.ref(`project_ads/${g.ilanId}/decisions/${g.basvuranId}`).set(p.kayit);
  if (g.karar === 'approved' && g.communityId) {
    const ref = arka.belgeler.doc(`communities/${g.communityId}`);
    const c = await ref.get();
    const uyeler = (c.data()?.members ?? []) as unknown[];
    if (c.exists() && !uyeler.includes(g.basvuranId)) await ref.update({ members: arrayUnion(g.basvuranId), memberCount: increment(1) });
  }
  await bildirimYaz(arka.db, g.basvuranId, { ...p.bildirim, gonderenId: g.sahipId });
  await dmGonder(arka, { uid: g.sahipId, fullName: g.sahipAdi, avatar: g.sahipAvatar }, g.basvuranId, p.mesaj).catch((e) =>
    kaydet('mesaj gonderilemedi', e),
  );
}

export async function ilanOnayla(arka: Arka, i: Ilan, ben: string): Promise<boolean> {
  try {
    await arka.db.ref(`project_ads/${i.id}/durum`).set('onayli');
  } catch (e) {
    kaydet('ilan onaylanamadi', e);
    return false;
  }
  if (i.creatorId !== ben) await bildirimYaz(arka.db, i.creatorId, { ...onayBildirimi(i.title), gonderenId: ben });
  return true;
}

// A moderator's removal carries a reason to the publisher; the publisher's own carries none.
export async function ilanKaldir(arka: Arka, i: Ilan, ben: string, sebep: string | null): Promise<boolean> {
  try {
    if (sebep !== null) await bildirimYaz(arka.db, i.creatorId, { ...kaldirmaBildirimi(i.title, sebep), gonderenId: ben });
    await arka.db.ref(`project_ads/${i.id}`).remove();
    return true;
  } catch (e) {
    kaydet('ilan kaldirilamadi', e);
    return false;
  }
}
