// This page's presence in the tree database during a visit: the account's voice session, the
// participant record, the registration and UDP address, one disconnect hook on the room that
// removes them all (and the own signal pairs), rewriting after a reconnection or a vanished
// record, and the clean-up when leaving or when a superseded attempt ends.
import type { Ref } from '../arka/agac';
import { kayitGuncellemesi, temizlikYollari } from './kayitYollari';
import { kayitMi, udpAdresKaydi, type Kayit } from './odaKurallari';
import type { OdaCekirdegi } from './odaZiyareti';

export interface KayitOrtami extends OdaCekirdegi {
  ozKontrolMs(): number;
}

export class OdaKaydi {
  constructor(private readonly a: KayitOrtami) {}

  private oturum(uid: string): Ref {
    return this.a.o.db.ref(`active_voice_sessions/${uid}`);
  }

  // The account's one voice session (another device writing it takes the visit over).
  async oturumYaz(uid: string, roomId: string, channelName: string | null, communityId: string): Promise<void> {
    const r = this.oturum(uid);
    await r.onDisconnect().remove();
    await r.set({ peerId: this.a.peerId, roomId, channelName, communityId, timestamp: this.a.simdi() });
  }

  // The relay proximity measurement, removed when the page goes away.
  async olcumYayinla(uid: string): Promise<void> {
    const a = this.a.o.aktarmalar;
    if (!a) return;
    const r = this.a.odaRef(`aktarma_olcum/${uid}`);
    try {
      await r.onDisconnect().remove();
      await r.set(a.yayinlanacakOlcum());
    } catch (e) {
      this.a.log('>>> [aktarma] olcum yayinlanamadi:', e);
    }
  }

  // The participant record, its registration and the UDP address; one disconnect hook on the
  // room removes them all in one update, judged before any of them is gone.
  async yaz(): Promise<void> {
    const { a } = this;
    const z = a.z();
    const uid = a.uid();
    const kayit = a.odaRef(`voice_peers/${a.peerId}`);
    await kayit.set(z.kendiKaydim);
    await kayit.onDisconnect().remove();
    if (!uid) {
      z.kayitliCoz();
      return;
    }
    const t = z.tasiyici;
    z.udpKaydim = t ? udpAdresKaydi(uid, t.advertisedAddress, z.gizli) : null;
    try {
      await a.odaRef().update(kayitGuncellemesi(a.peerId, uid, z.udpKaydim));
      // the signal pairs may be cleaned only while registered: the hook follows the registration
      await this.kopuncaKur();
      z.kayitliCoz();
    } catch (e) {
      a.log(
        z.udpKaydim
          ? '>>> [ses] ses kaydi ve UDP adresi yazilamadi (Firebase kurali?); isaretlesme okunamayabilir, dogrudan ses yolu kurulamaz:'
          : '>>> [ses] ses kaydi yazilamadi (Firebase kurali?); isaretlesme okunamayabilir:',
        e,
      );
    }
    // listeners refused before the registration listen again
    for (const f of z.dinleyemeyenler.splice(0)) f();
  }

  private temizlik(): Record<string, null> {
    const z = this.a.z();
    return temizlikYollari(this.a.peerId, this.a.uid(), !!z.udpKaydim, z.gorulenEsler);
  }

  async kopuncaKur(): Promise<void> {
    if (!this.a.z().oda) return;
    const r = this.a.odaRef();
    await r.onDisconnect().cancel();
    await r.onDisconnect().update(this.temizlik());
  }

  // After the database came back, or when the own record vanished: write everything again.
  async yenidenYaz(neden: string): Promise<void> {
    const { a } = this;
    const z = a.z();
    if (!z.oda || !a.durum().isConnected) return;
    a.log(`>>> [ses] ${neden}; oda kaydi yeniden yaziliyor`);
    const uid = a.uid();
    try {
      if (uid) await this.oturumYaz(uid, z.oda, a.durum().channelName, z.topluluk);
      const son = kayitMi((await a.odaRef(`voice_peers/${a.peerId}`).get()).val());
      if (son && son.accountId === (uid ?? null)) z.kendiKaydim = son;
      await this.yaz();
    } catch (e) {
      a.log('>>> [ses] yeniden yazilamadi:', e);
    }
  }

  // The own record is missing from the list: after a moment, if it is still missing while
  // connected and the session still names this page, it is written again.
  ozKontrol(): void {
    const { a } = this;
    const z = a.z();
    if (z.ozKontrolVar) return;
    z.ozKontrolVar = true;
    z.zamanla(async () => {
      z.ozKontrolVar = false;
      const uid = a.uid();
      if (!a.durum().isConnected || z.kayitlar[a.peerId] || a.o.db.bilgi('.info/connected') !== true) return;
      if (uid) {
        const v = kayitMi((await this.oturum(uid).get().catch(() => null))?.val() ?? null);
        if (!v || v.peerId !== a.peerId || v.roomId !== z.oda) return;
      }
      if (!z.kayitlar[a.peerId]) await this.yenidenYaz('kaydim sunucuda yok');
    }, a.ozKontrolMs());
  }

  // Leaving: the session (unless another device took it), the record marked as leaving, then
  // everything of this page in the room; the registration only while it still names this page.
  async ayril(atilma: boolean): Promise<void> {
    const { a } = this;
    const uid = a.uid();
    try {
      if (uid && !atilma) {
        const oturum = this.oturum(uid);
        await oturum.onDisconnect().cancel();
        const v = kayitMi((await oturum.get()).val());
        if (v?.peerId === a.peerId) await oturum.remove();
      }
      await a.odaRef(`voice_peers/${a.peerId}/ayriliyor`).set(true).catch(() => undefined);
      const temiz = this.temizlik();
      if (uid) delete temiz[`ses_hesaplari/${uid}`];
      await a.odaRef().update(temiz);
      if (uid) await a.odaRef(`ses_hesaplari/${uid}`).transaction((v) => (v === a.peerId ? null : undefined));
      await a.odaRef().onDisconnect().cancel();
      if (uid && a.o.aktarmalar) {
        const r = a.odaRef(`aktarma_olcum/${uid}`);
        await r.onDisconnect().cancel();
        await r.remove();
      }
    } catch (e) {
      a.log('>>> [ses] ayrilirken kayitlar silinemedi:', e);
    }
  }

  // A superseded attempt takes back what it may have written after the leave that ended it.
  async geriAl(oda: string): Promise<void> {
    const { a } = this;
    const uid = a.uid();
    const r = a.o.db.ref(`rooms/${oda}`);
    try {
      if (a.z().oda !== oda) await r.onDisconnect().cancel();
      await r.child(`voice_peers/${a.peerId}`).remove();
      if (uid) {
        await r.child(`udp_adres/${a.peerId}`).remove().catch(() => undefined);
        if ((await r.child(`ses_hesaplari/${uid}`).get()).val() === a.peerId) await r.child(`ses_hesaplari/${uid}`).remove();
        const v = kayitMi((await this.oturum(uid).get()).val());
        if (v?.peerId === a.peerId && v.roomId === oda) await this.oturum(uid).remove();
      }
    } catch (e) {
      a.log('>>> [ses] yarim kalan katilim geri alinamadi:', e);
    }
  }

  // Fields of the own record changed (mute, flags, published tracks).
  async guncelle(alanlar: Kayit): Promise<void> {
    const z = this.a.z();
    if (!z.oda || !z.kendiKaydim) return;
    Object.assign(z.kendiKaydim, alanlar);
    try {
      await this.a.odaRef(`voice_peers/${this.a.peerId}`).update(alanlar);
    } catch (e) {
      this.a.log('>>> [ses] kayit guncellenemedi:', e);
    }
  }
}
