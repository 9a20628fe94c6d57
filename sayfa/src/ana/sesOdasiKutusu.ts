// The friends' voice-room box `ses_odasi/{reader}/{writer}`: where the writer sits, as far as
// each friend may see it. The plan is one record per friend; writes go out as one multi-path
// update, chained so that a later plan never overtakes an earlier one, with the same removals
// registered for a dropped connection.
import type { Agac } from '../arka';
import { canSeeChannel } from '../ortak/model/gorunurluk';
import type { Topluluk } from './anaDurumu';

export type OdaKaydi = { c: string; k: string } | Record<string, never>;
export type OkunanOda = { c: string; k: string; t: number } | { t: number };

// Each friend's record: the channel when the friend belongs to the community and may see it,
// else an empty record (in a room, but not which).
export function sesOdasiPlani(c: Topluluk, kanalId: string, arkadaslar: readonly string[]): Record<string, OdaKaydi> {
  const kanal = c.channels.find((k) => k.id === kanalId);
  const plan: Record<string, OdaKaydi> = {};
  for (const f of arkadaslar) {
    const uye = c.ownerId === f || c.members.includes(f) || c.admins.includes(f);
    const gorur = uye && !!kanal && canSeeChannel(kanal, { id: f, sahip: c.ownerId === f, yonetici: c.ownerId === f || c.admins.includes(f) });
    plan[f] = gorur ? { c: c.id, k: kanalId } : {};
  }
  return plan;
}

const gecerliParca = (v: unknown): v is string => typeof v === 'string' && v.length > 0 && v.length <= 128;

// A record as readers accept it; null for nothing there.
export function sesOdasiOku(v: unknown): OkunanOda | null {
  if (!v || typeof v !== 'object') return null;
  const r = v as Record<string, unknown>;
  const t = typeof r.t === 'number' && Number.isFinite(r.t) && r.t > 0 ? r.t : 0;
  return gecerliParca(r.c) && gecerliParca(r.k) ? { c: r.c, k: r.k, t } : { t };
}

// The multi-path update that moves from the previous plan to the next (null: no plan).
export function planGuncellemesi(uid: string, onceki: readonly string[], plan: Record<string, OdaKaydi> | null, t: number): Record<string, unknown> {
  const g: Record<string, unknown> = {};
  for (const f of onceki) if (!plan || !(f in plan)) g[`${f}/${uid}`] = null;
  if (plan) for (const [f, r] of Object.entries(plan)) g[`${f}/${uid}`] = { ...r, t };
  return g;
}

export class SesOdasiYazici {
  private zincir: Promise<void> = Promise.resolve();
  private onceki: string[] = [];
  private kimlik: string | null = null;
  private t = 0;
  private hataYazildi = false;

  constructor(private readonly db: Agac, private readonly uid: string, private readonly sunucuSimdi: () => number) {}

  // `kimlik` is "{community}/{channel}"; its start time is fixed when it first appears.
  yaz(kimlik: string | null, plan: Record<string, OdaKaydi> | null): Promise<void> {
    this.zincir = this.zincir.then(async () => {
      if (kimlik !== this.kimlik) {
        this.kimlik = kimlik;
        this.t = this.sunucuSimdi() - 5000;
      }
      const g = planGuncellemesi(this.uid, this.onceki, plan, this.t);
      const kok = this.db.ref('ses_odasi');
      const kalkacaklar = Object.fromEntries(Object.keys(plan ?? {}).map((f) => [`${f}/${this.uid}`, null]));
      try {
        if (plan && Object.keys(plan).length) await kok.onDisconnect().update(kalkacaklar);
        else await kok.onDisconnect().cancel();
        if (Object.keys(g).length) await kok.update(g);
        this.onceki = Object.keys(plan ?? {});
      } catch (e) {
        if (!this.hataYazildi) console.warn('>>> [ses_odasi] yazilamadi (Firebase kurali?):', e);
        this.hataYazildi = true;
      }
    });
    return this.zincir;
  }

  // Sign-out: every entry of the current plan goes.
  temizle(): Promise<void> {
    return this.yaz(null, null);
  }
}
