// Direct and group calls: the call record both sides watch (`calls/{room}`), the invitation
// mailbox (`voice_invites/{uid}`), answering, ending, the time-outs and the caller's call-log
// line. The voice room itself is given from outside (`AramaOrtami.oda`), so this runs the same
// in the page and in Node tests against quvana-sunucu.
//
// Times in the records are the server's (server timestamps), and "now" is the page's clock
// corrected by the server's offset: a page with a wrong clock neither drops fresh invitations
// as stale nor lets a callee ring past the caller's time-out.
import { SUNUCU_ZAMANI, type Agac, type Anlik, type Deger } from '../arka';
import { aramaCumlesi, aramaKaydiKur } from './aramaKaydi';
import { sesLinki } from '../ana/baglantilar';

export const CALMA_GECIKMESI_MS = 1240;
export const CEVAPSIZ_MS = 40_000;
export const ARANAN_EK_SURE_MS = 8_000;
export const ESKI_ARAMA_MS = 10_800_000;
export const ESKI_DAVET_MS = 60_000;

export type AramaDurumu = 'calling' | 'connected';

export interface Arama {
  roomId: string;
  callerId: string;
  callerName: string;
  callerAvatar: string;
  callerInstrument: string;
  status: AramaDurumu;
  participantIds: string[] | null;
  timestamp: number;
  grupId: string | null;
}

export interface Davet {
  kind?: string;
  roomId?: string;
  inviterId?: string;
  inviterName?: string;
  inviterAvatar?: string;
  callerInstrument?: string;
  groupId?: string;
  groupName?: string;
  groupAvatar?: string;
  channelId?: string;
  channelName?: string;
  communityId?: string;
  timestamp?: number;
}

// The pair room of two accounts: their ids sorted and joined with "_".
export const ikiliOda = (a: string, b: string) => [a, b].sort().join('_');

// The other side of a pair room, or null for a group room.
export function ikiliEs(oda: string, uid: string): string | null {
  const p = oda.split('_');
  if (p.length !== 2 || !p.includes(uid)) return null;
  return p[0] === uid ? p[1] : p[0];
}

// The record as a call, or null when it is none (absent, or neither calling nor connected).
export function aramaOku(roomId: string, v: unknown): Arama | null {
  if (!v || typeof v !== 'object') return null;
  const k = v as Record<string, unknown>;
  if (k.status !== 'calling' && k.status !== 'connected') return null;
  const metin = (x: unknown) => (typeof x === 'string' ? x : '');
  const katilimcilar = k.participantIds && typeof k.participantIds === 'object' ? Object.values(k.participantIds as object) : null;
  return {
    roomId,
    callerId: metin(k.callerId),
    callerName: metin(k.callerName),
    callerAvatar: metin(k.callerAvatar),
    callerInstrument: metin(k.callerInstrument),
    status: k.status,
    participantIds: katilimcilar ? katilimcilar.filter((x): x is string => typeof x === 'string') : null,
    timestamp: typeof k.timestamp === 'number' && Number.isFinite(k.timestamp) ? k.timestamp : 0,
    grupId: typeof k.grupId === 'string' ? k.grupId : null,
  };
}

export const eskiArama = (a: Arama, simdi: number) => simdi - a.timestamp > ESKI_ARAMA_MS;
export const eskiDavet = (d: Davet, simdi: number) => simdi - (typeof d.timestamp === 'number' ? d.timestamp : 0) > ESKI_DAVET_MS;
export const grupAramasi = (a: Arama) => (a.participantIds?.length ?? 0) > 2;

// Which direct-call invitation this page follows. A one-to-one invitation must name the room
// of its inviter and this account: another room would let anyone ring (or, through the
// friends-only decline, end) a call between two other people.
export function davetKarari(d: Davet, uid: string, simdi: number, aramadaMi: boolean):
  | { tur: 'yok' | 'eski' | 'yoksay' }
  | { tur: 'arama'; roomId: string; inviterId: string; grup: boolean }
  | { tur: 'kanal' } {
  if (!d || typeof d !== 'object') return { tur: 'yok' };
  if (eskiDavet(d, simdi)) return { tur: 'eski' };
  if (d.kind === 'direct_call') {
    if (!d.roomId || !d.inviterId || d.inviterId === uid) return { tur: 'yoksay' };
    const grup = !!d.groupId;
    if (grup ? d.groupId !== d.roomId : d.roomId !== ikiliOda(d.inviterId, uid)) return { tur: 'yoksay' };
    if (aramadaMi) return { tur: 'yoksay' };
    return { tur: 'arama', roomId: d.roomId, inviterId: d.inviterId, grup };
  }
  if (d.channelId && d.inviterName) return { tur: 'kanal' };
  return { tur: 'yoksay' };
}

export const kanalDavetiMetni = (d: Davet) =>
  `${d.inviterName} sizi "${d.channelName || 'Ses Kanalı'}" kanalına davet etti. Katılmak için tıklayın.`;

export interface AramaKullanicisi {
  ad: string;
  avatar: string;
  enstruman: string;
}

// The voice room the call connects.
export interface AramaOdasi {
  bagliOda(): string | null; // the room the session is connected to
  baglaniyor(): boolean; // still reports a connection (or one on the way)
  baglan(roomId: string): Promise<void>;
  ayril(): Promise<void>;
}

export interface AramaOrtami {
  db: Agac;
  uid: string;
  kullanici(): AramaKullanicisi;
  oda: AramaOdasi;
  bilgi(m: string, aciklama?: string): void;
  hata(m: string, aciklama?: string): void;
  basari?(m: string): void;
  // The callee takes calls from this account (the direct-message permission).
  kabulEder?(uid: string): Promise<boolean>;
  // The caller may ring this account (not friends-only, or friends).
  arayabilir?(uid: string): Promise<boolean>;
  // Clears the voice-channel context (pending join, last channel, reconnect card).
  kanalBaglaminiTemizle?(): void;
  durumYaz?(durum: 'online' | 'jamming'): Promise<void>;
  kanalDaveti?(d: Davet): void; // a channel invitation arrived
  aramaGeldi?(a: { roomId: string; inviterId: string; grup: boolean; davet: Davet }): void;
  sureler?: Partial<{ calma: number; cevapsiz: number; ekSure: number }>;
  saat?: () => number; // the page's clock; Date.now by default
}

export interface AramaDurumuKaydi {
  arama: Arama | null;
  izlenen: string | null;
  panel: boolean;
  sekme: 'call' | 'chat';
  zilBaslangic: number; // server time when the ring may start
}

interface Takip {
  roomId: string;
  callerId: string;
  grup: boolean;
  basladi: number;
  baglandi: number | null;
}

export class AramaYoneticisi {
  durum: AramaDurumuKaydi = { arama: null, izlenen: null, panel: false, sekme: 'call', zilBaslangic: 0 };
  private dinleyiciler = new Set<(d: AramaDurumuKaydi) => void>();
  private fark = 0;
  private birakIzleme: (() => void) | null = null;
  private birakDavet: (() => void) | null = null;
  private birakFark: (() => void) | null = null;
  private zamanlayici: ReturnType<typeof setTimeout> | null = null;
  private takip: Takip | null = null;
  private kapandi = false;

  constructor(private readonly o: AramaOrtami) {}

  get uid(): string {
    return this.o.uid;
  }

  simdi(): number {
    return (this.o.saat ?? Date.now)() + this.fark;
  }

  private sure(ad: 'calma' | 'cevapsiz' | 'ekSure'): number {
    return this.o.sureler?.[ad] ?? { calma: CALMA_GECIKMESI_MS, cevapsiz: CEVAPSIZ_MS, ekSure: ARANAN_EK_SURE_MS }[ad];
  }

  abone(f: (d: AramaDurumuKaydi) => void): () => void {
    this.dinleyiciler.add(f);
    return () => void this.dinleyiciler.delete(f);
  }

  private ayarla(d: Partial<AramaDurumuKaydi>): void {
    const once = this.durum.arama;
    this.durum = { ...this.durum, ...d };
    this.takipEt(once);
    this.zamanlariKur();
    this.dinleyiciler.forEach((f) => f(this.durum));
  }

  // Listens to the own mailbox and the server's clock offset.
  baslat(): void {
    this.birakFark = this.o.db.ref('.info/serverTimeOffset').on('value', (a) => {
      const v = a.val();
      this.fark = typeof v === 'number' ? v : 0;
    });
    this.birakDavet = this.o.db.ref(`voice_invites/${this.o.uid}`).on(
      'value',
      (a) => void this.davetGeldi(a),
      (e) => console.warn('>>> [arama] davet kutusu dinlenemedi:', e),
    );
  }

  kapat(): void {
    this.kapandi = true;
    this.birakDavet?.();
    this.birakFark?.();
    this.birakIzleme?.();
    this.birakIzleme = null;
    if (this.zamanlayici) clearTimeout(this.zamanlayici);
    this.dinleyiciler.clear();
  }

  private kaydet(yol: string, deger: unknown) {
    const r = this.o.db.ref(yol);
    return r.set(deger).then(() => r.onDisconnect().remove());
  }

  private sil(yol: string): Promise<void> {
    return this.o.db.ref(yol).remove().catch((e) => console.warn(`>>> [arama] ${yol} silinemedi:`, e));
  }

  private async odayaGir(roomId: string): Promise<void> {
    this.o.kanalBaglaminiTemizle?.();
    await this.o.oda.baglan(roomId);
  }

  private arayanAlanlari() {
    const k = this.o.kullanici();
    return { ad: k.ad || 'Müzisyen', avatar: k.avatar, enstruman: k.enstruman || 'Gitar' };
  }

  async dogrudanAra(es: string): Promise<boolean> {
    if (this.durum.arama || this.durum.izlenen) {
      this.o.hata('Zaten bir aramadasın.');
      return false;
    }
    if (this.o.arayabilir && !(await this.o.arayabilir(es))) {
      this.o.bilgi('Bu kişi yalnızca arkadaşlarından arama kabul ediyor.', 'Önce arkadaşlık isteği gönder.');
      return false;
    }
    const roomId = ikiliOda(this.o.uid, es);
    const k = this.arayanAlanlari();
    try {
      await this.kaydet(`calls/${roomId}`, {
        callerId: this.o.uid, callerName: k.ad, callerAvatar: k.avatar, callerInstrument: k.enstruman,
        status: 'calling', timestamp: SUNUCU_ZAMANI,
      });
      await this.kaydet(`voice_invites/${es}`, {
        kind: 'direct_call', roomId, inviterId: this.o.uid, inviterName: k.ad, inviterAvatar: k.avatar,
        callerInstrument: k.enstruman, timestamp: SUNUCU_ZAMANI,
      });
      await this.aramaBaslasin(roomId);
      return true;
    } catch (e) {
      this.o.hata(`Arama başlatılamadı: ${(e as Error).message}`);
      await Promise.all([this.sil(`calls/${roomId}`), this.sil(`voice_invites/${es}`)]);
      this.izlemeyiBirak();
      return false;
    }
  }

  async grupAra(grupId: string, uyeler: string[], grupAdi: string, grupAvatari = ''): Promise<boolean> {
    if (this.durum.arama || this.durum.izlenen) {
      this.o.hata('Zaten bir aramadasın.');
      return false;
    }
    const digerleri = uyeler.filter((m) => m !== this.o.uid);
    if (!digerleri.length) return false;
    const k = this.arayanAlanlari();
    const yazilan: string[] = [];
    try {
      await this.kaydet(`calls/${grupId}`, {
        callerId: this.o.uid, callerName: k.ad, callerAvatar: k.avatar, callerInstrument: k.enstruman,
        status: 'calling', timestamp: SUNUCU_ZAMANI, participantIds: uyeler, grupId,
      });
      for (const m of digerleri) {
        yazilan.push(m);
        await this.kaydet(`voice_invites/${m}`, {
          kind: 'direct_call', roomId: grupId, inviterId: this.o.uid, inviterName: k.ad, inviterAvatar: k.avatar,
          callerInstrument: k.enstruman, timestamp: SUNUCU_ZAMANI, groupId: grupId,
          groupName: grupAdi || 'Grup Araması', groupAvatar: grupAvatari || '',
        });
      }
      await this.aramaBaslasin(grupId);
      return true;
    } catch (e) {
      this.o.hata(`Grup araması başlatılamadı: ${(e as Error).message}`);
      await Promise.all([this.sil(`calls/${grupId}`), ...yazilan.map((m) => this.sil(`voice_invites/${m}`))]);
      this.izlemeyiBirak();
      return false;
    }
  }

  private async aramaBaslasin(roomId: string): Promise<void> {
    this.izle(roomId);
    this.ayarla({ zilBaslangic: this.simdi() + this.sure('calma'), sekme: 'call' });
    await this.odayaGir(roomId);
  }

  // Follows calls/{room}; the page's whole view of the call comes from this record.
  izle(roomId: string): void {
    if (this.durum.izlenen === roomId && this.birakIzleme) return;
    this.birakIzleme?.();
    this.durum = { ...this.durum, izlenen: roomId };
    this.birakIzleme = this.o.db.ref(`calls/${roomId}`).on(
      'value',
      (a: Anlik) => void this.kayitGeldi(roomId, a.val()),
      (e) => {
        console.warn(`>>> [arama] calls/${roomId} dinlenemedi:`, e);
        this.o.hata(`Arama durumu okunamadı: ${e.message}`);
        this.izlemeyiBirak();
        this.ayarla({ arama: null, izlenen: null });
      },
    );
  }

  private izlemeyiBirak(): void {
    this.birakIzleme?.();
    this.birakIzleme = null;
  }

  private async kayitGeldi(roomId: string, v: Deger): Promise<void> {
    if (this.kapandi || this.durum.izlenen !== roomId) return;
    const a = aramaOku(roomId, v);
    if (!a) {
      const vardi = !!this.durum.arama;
      this.izlemeyiBirak();
      if (vardi) {
        if (this.o.oda.bagliOda() === roomId) await this.o.oda.ayril().catch((e) => console.warn(e));
        this.o.bilgi('Arama sonlandırıldı.');
        this.ayarla({ arama: null, izlenen: null, panel: false, sekme: 'chat' });
      } else {
        this.ayarla({ arama: null, izlenen: null, panel: false });
      }
      return;
    }
    if (a.timestamp && eskiArama(a, this.simdi())) {
      await this.sil(`calls/${roomId}`);
      return;
    }
    const yeni = !this.durum.arama;
    this.ayarla({ arama: a, ...(yeni ? { sekme: 'call' as const } : {}) });
    if (a.status === 'connected' && !this.o.oda.bagliOda() && !this.o.oda.baglaniyor()) {
      this.ayarla({ panel: false, sekme: 'call' });
      await this.odayaGir(roomId).catch((e) => console.warn(e));
    }
  }

  private async davetGeldi(a: Anlik): Promise<void> {
    const d = a.val() as Davet | null;
    if (!d) return;
    const mevcut = !!this.durum.arama || !!this.durum.izlenen;
    const k = davetKarari(d, this.o.uid, this.simdi(), mevcut);
    const kutu = `voice_invites/${this.o.uid}`;
    if (k.tur === 'yok') return;
    // read once: every invitation leaves the mailbox, followed or not
    await this.sil(kutu);
    if (k.tur === 'kanal') this.o.kanalDaveti?.(d);
    if (k.tur !== 'arama') return;
    if (!k.grup && this.o.kabulEder && !(await this.o.kabulEder(k.inviterId))) {
      await this.sil(`calls/${k.roomId}`);
      return;
    }
    if (this.durum.arama || this.durum.izlenen) return;
    this.izle(k.roomId);
    this.ayarla({ sekme: 'call', panel: false });
    this.o.aramaGeldi?.({ roomId: k.roomId, inviterId: k.inviterId, grup: k.grup, davet: d });
  }

  async cevapla(roomId: string): Promise<void> {
    try {
      this.izle(roomId);
      await this.odayaGir(roomId);
      this.ayarla({ panel: false, sekme: 'call' });
      await this.o.durumYaz?.('jamming').catch(() => undefined);
      const r = this.o.db.ref(`calls/${roomId}`);
      await r.child('status').set('connected');
      await r.onDisconnect().remove();
      await this.sil(`voice_invites/${this.o.uid}`);
    } catch (e) {
      console.warn('Error accepting call:', e);
      this.o.hata(`Aramaya bağlanılamadı: ${(e as Error).message}`);
      await this.o.oda.ayril().catch(() => undefined);
      this.izlemeyiBirak();
      this.ayarla({ arama: null, izlenen: null });
    }
  }

  // Ends a call this page is in, or declines one ringing in.
  async bitir(roomId: string, katilimcilar: string[] | null = this.durum.arama?.participantIds ?? null): Promise<void> {
    const a = this.durum.arama;
    try {
      if (this.o.oda.bagliOda() === roomId) await this.o.oda.ayril();
      this.izlemeyiBirak();
      this.ayarla({ panel: false, arama: null, izlenen: null });
      if (!this.o.oda.baglaniyor()) await this.o.durumYaz?.('online').catch(() => undefined);
      await this.sil(`voice_invites/${this.o.uid}`);
      if ((katilimcilar?.length ?? 0) > 2) {
        if (a && a.callerId === this.o.uid && a.status === 'calling') {
          await Promise.all(katilimcilar!.filter((m) => m !== this.o.uid).map((m) => this.davetiGeriAl(m)));
          await this.sil(`calls/${roomId}`);
        }
        return;
      }
      const es = ikiliEs(roomId, this.o.uid);
      if (es) await this.davetiGeriAl(es);
      await this.sil(`calls/${roomId}`);
    } catch (e) {
      console.warn('Error ending/declining call:', e);
    }
  }

  // Takes back an invitation this account wrote; somebody else's newer one stays.
  private async davetiGeriAl(uid: string): Promise<void> {
    const r = this.o.db.ref(`voice_invites/${uid}`);
    try {
      const v = (await r.once('value')).val() as Davet | null;
      if (v && v.inviterId === this.o.uid) await r.remove();
    } catch {
      // not readable: only the mailbox's owner reads it; try the removal, the rules decide
      await r.remove().catch(() => undefined);
    }
  }

  // Invites U into the voice channel this page is in. `uyeMi` says whether U belongs to the
  // channel's community (owner or member); null for "home".
  async kanalaDavetEt(
    es: string,
    k: { bagli: boolean; channelId: string; channelName: string; communityId: string; toplulukAdi?: string; uyeMi: boolean | null },
  ): Promise<boolean> {
    if (!k.bagli) {
      this.o.hata('Ses kanalına bağlı değilsiniz. Önce bir kanala katılın.');
      return false;
    }
    if (k.communityId !== 'home' && k.uyeMi === false) {
      this.o.hata(`Bu kişi "${k.toplulukAdi || 'bu topluluğun'}" üyesi değil.`, 'Önce topluluğa davet et, sonra ses kanalına çağırabilirsin.');
      return false;
    }
    const ben = this.arayanAlanlari();
    const ad = k.channelName || 'Ses Kanalı';
    try {
      await this.kaydet(`voice_invites/${es}`, {
        inviterId: this.o.uid, inviterName: ben.ad, inviterAvatar: ben.avatar, channelId: k.channelId,
        channelName: ad, communityId: k.communityId, timestamp: SUNUCU_ZAMANI,
      });
      const r = this.o.db.ref(`dms/${ikiliOda(this.o.uid, es)}/messages`).push();
      await r.set({
        id: r.key, userId: this.o.uid, userName: ben.ad, userAvatar: ben.avatar, type: 'text', timestamp: SUNUCU_ZAMANI,
        content: `"${ad}" ses kanalına davetlisin: ${sesLinki(k.channelId, k.communityId)}`,
        voiceInvite: { roomId: k.channelId, channelName: ad, communityId: k.communityId },
      });
      this.o.basari?.('Ses kanalı daveti gönderildi.');
      return true;
    } catch (e) {
      this.o.hata(`Davet gönderilemedi: ${(e as Error).message}`);
      return false;
    }
  }

  panelAc(acik: boolean): void {
    this.ayarla({ panel: acik });
  }

  sekmeSec(s: 'call' | 'chat'): void {
    this.ayarla({ sekme: s });
  }

  // The call-log line: the caller's page writes it once, when its call is over.
  private takipEt(once: Arama | null): void {
    const a = this.durum.arama;
    if (a) {
      if (!this.takip || this.takip.roomId !== a.roomId) {
        this.takip = { roomId: a.roomId, callerId: a.callerId, grup: grupAramasi(a), basladi: a.timestamp || this.simdi(), baglandi: null };
      }
      if (a.status === 'connected' && this.takip.baglandi == null) this.takip.baglandi = this.simdi();
      return;
    }
    const t = this.takip;
    this.takip = null;
    if (!once || !t || t.callerId !== this.o.uid) return;
    const bitti = this.simdi();
    const k = this.arayanAlanlari();
    const kayit = aramaKaydiKur({ basladi: t.basladi, baglandi: t.baglandi, bitti, arayanId: this.o.uid, arayanAd: k.ad, grup: t.grup });
    const r = this.o.db.ref(`dms/${t.roomId}/messages`).push();
    void r
      .set({
        id: r.key, userId: this.o.uid, userName: k.ad, userAvatar: k.avatar, content: aramaCumlesi(kayit),
        timestamp: bitti, type: 'call_log', aramaKaydi: kayit,
      })
      .catch((e) => console.warn('>>> [arama kaydi] yazilamadi (RTDB kurali?):', e));
  }

  private zamanlariKur(): void {
    if (this.zamanlayici) clearTimeout(this.zamanlayici);
    this.zamanlayici = null;
    const a = this.durum.arama;
    if (!a || a.status !== 'calling' || this.kapandi) return;
    if (a.callerId === this.o.uid) {
      const kalan = (a.timestamp || this.simdi()) + this.sure('cevapsiz') - this.simdi();
      this.zamanlayici = setTimeout(() => {
        if (this.durum.arama?.roomId !== a.roomId || this.durum.arama.status !== 'calling') return;
        this.o.bilgi('Cevap alınamadı.');
        void this.bitir(a.roomId);
      }, Math.max(0, kalan));
    } else {
      const kalan = a.timestamp + this.sure('cevapsiz') + this.sure('ekSure') - this.simdi();
      this.zamanlayici = setTimeout(() => {
        if (this.durum.arama?.roomId !== a.roomId || this.durum.arama.status !== 'calling') return;
        this.izlemeyiBirak();
        this.ayarla({ panel: false, arama: null, izlenen: null, sekme: 'chat' });
        void this.sil(`voice_invites/${this.o.uid}`);
      }, Math.max(0, kalan));
    }
  }
}
