// The room's per-peer mix: the stored gain, pan and mute per peer (this device's and the
// account's), placements and radio effects on top, and what goes to the local graph and the
// engine's transport (the latter thinned to one send a second for small moves).
import { PeerMixModel, type EsCikisi } from '../ses/esKarisimi';
import type { UdpTasiyici } from '../ses/udpTasiyici';
import {
  esAyariSakla,
  esAyarlariOku,
  kisiAyarlariniUygula,
  profilBelgesiUygula,
  ANA_SES,
  type AyarAlani,
  type EsAyarlari,
} from './esAyarlari';
import type { Kayit } from './odaKurallari';
import type { OdaGrafi, OdaOrtami } from './odaTurleri';

export interface KarisimOrtami {
  o: OdaOrtami;
  uid(): string | null;
  kayit(id: string): Kayit | null;
  digerleri(): string[];
  sagir(): boolean;
  graf(): OdaGrafi | null;
  tasiyici(): UdpTasiyici | null;
  // the transport carries or connects this peer
  tasiyicida(id: string): boolean;
  simdi(): number;
  log(...a: unknown[]): void;
  // the views' list changed (gains and pans are in it)
  esleriYay(): void;
}

export class OdaKarisimi {
  readonly model = new PeerMixModel();
  readonly ayarlar: EsAyarlari;
  private readonly uygulananKisi = new Map<string, string>();
  private readonly gonderilenCikis = new Map<string, { c: EsCikisi; zaman: number }>();

  constructor(private readonly a: KarisimOrtami) {
    this.ayarlar = esAyarlariOku(a.o.depo);
    this.model.ana = this.ayarlar.ana;
  }

  esHesabi(id: string): string | null {
    const a = this.a.kayit(id)?.accountId;
    return typeof a === 'string' && a !== '' ? a : null;
  }

  // The account's stored settings for peers newly in the list; the number applied.
  kisiAyarlari(hesaplar: { id: string; accountId: string | null }[]): number {
    return kisiAyarlariniUygula(this.ayarlar, hesaplar, this.uygulananKisi).length;
  }

  kazanc(id: string): number {
    return this.ayarlar.kazanclar[id] ?? 0.8;
  }
  denge(id: string): number {
    return this.ayarlar.dengeler[id] ?? 0;
  }
  susturulanlar(): Set<string> {
    return new Set(Object.entries(this.ayarlar.susturulanlar).filter(([, v]) => v).map(([k]) => k));
  }

  private async ayarKaydet(alan: AyarAlani, id: string, deger: number | boolean, hata: string): Promise<void> {
    const { o } = this.a;
    const anahtar = esAyariSakla(o.depo, this.ayarlar, alan, id, this.esHesabi(id), deger);
    const uid = this.a.uid();
    if (!uid || !o.belgeler) return;
    try {
      await o.belgeler.doc(`users/${uid}/peerSettings/${anahtar}`).set({ [alan]: deger }, { merge: true });
    } catch (e) {
      this.a.log(hata, e);
    }
  }

  setPeerGain(id: string, kazanc: number, kalici = true): void {
    this.ayarlar.kazanclar[id] = kazanc;
    if (kalici) void this.ayarKaydet('gain', id, kazanc, 'Error saving peer gain:');
    this.yenile();
    this.a.esleriYay();
  }
  setPeerPan(id: string, denge: number): void {
    this.ayarlar.dengeler[id] = denge;
    void this.ayarKaydet('pan', id, denge, 'Error saving peer pan:');
    this.yenile();
    this.a.esleriYay();
  }
  setPeerMute(id: string, sessiz: boolean): void {
    this.ayarlar.susturulanlar[id] = sessiz;
    void this.ayarKaydet('isMuted', id, sessiz, 'Error saving peer mute:');
    this.yenile();
    this.a.esleriYay();
  }
  // A placement that overrides the stored gain and pan (concert mixes); cleared: neutral again.
  setPeerSpatial(id: string, kazanc: number, denge: number, parlak?: number): void {
    this.model.uzamsal(id, { kazanc, denge, parlak });
    this.gonder(id);
  }
  clearPeerSpatial(id: string): void {
    this.model.uzamsal(id, null);
    this.gonder(id);
  }
  setPeerTelsiz(id: string, acik: boolean): void {
    if (this.model.telsizde(id) === acik) return;
    this.model.telsiz(id, acik);
    this.gonder(id);
  }
  setMasterVolume(v: number): void {
    this.ayarlar.ana = v;
    this.a.o.depo.yaz(ANA_SES, String(v));
    this.model.genel(v, this.a.sagir());
    this.yenile();
  }

  // The profile's peerSettings follow the account; returns the listener's end.
  profilAyarlariniIzle(): () => void {
    const uid = this.a.uid();
    const { belgeler } = this.a.o;
    if (!uid || !belgeler) return () => undefined;
    return belgeler.collection(`users/${uid}/peerSettings`).onSnapshot(
      (s) => {
        let degisti = false;
        for (const b of s.docs) degisti = profilBelgesiUygula(this.ayarlar, b.id, b.data()) || degisti;
        if (degisti) {
          this.uygulananKisi.clear();
          this.a.esleriYay();
        }
      },
      (e) => this.a.log('>>> [kisi ayari] profil ayarlari okunamadi:', e),
    );
  }

  yenile(zorla = false): void {
    this.model.genel(this.ayarlar.ana, this.a.sagir());
    for (const id of this.a.digerleri()) {
      this.model.ayarla(id, {
        kazanc: this.ayarlar.kazanclar[id] ?? 1,
        denge: this.ayarlar.dengeler[id] ?? 0,
        susturuldu: this.ayarlar.susturulanlar[id] === true,
      });
      this.gonder(id, zorla);
    }
  }

  gonder(id: string, zorla = false): void {
    const c = this.model.cikis(id);
    this.a.graf()?.setPeerKarisim(id, c);
    const t = this.a.tasiyici();
    if (!t || !this.a.tasiyicida(id)) return;
    const son = this.gonderilenCikis.get(id);
    const simdi = this.a.simdi();
    if (
      !zorla &&
      son &&
      simdi - son.zaman < 1000 &&
      Math.abs(son.c.kazanc - c.kazanc) < 0.01 &&
      Math.abs(son.c.denge - c.denge) < 0.02 &&
      Math.abs(son.c.parlak - c.parlak) < 0.02
    )
      return;
    this.gonderilenCikis.set(id, { c, zaman: simdi });
    void t.setPeerOutput(this.model.motorKazanci(id), c.denge, id, c.parlak);
  }
}
