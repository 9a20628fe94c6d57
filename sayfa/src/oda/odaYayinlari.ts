// The own camera and screen share in a visit: opening them (with the texts for what went
// wrong), the own record's fields that tell the others which track is which, and the mesh
// renegotiated with them.
import { CAMERA_KEY, kameraOku } from '../ses/monitor';
import type { EkranSesleri } from './ekranSesleri';
import type { Kayit } from './odaKurallari';
import type { EkranSecimi } from './odaTurleri';
import type { OdaCekirdegi } from './odaZiyareti';

export interface YayinOrtami extends OdaCekirdegi {
  guncelle(alanlar: Kayit): Promise<void>;
  ekranSesleri: EkranSesleri;
}

export class OdaYayinlari {
  constructor(private readonly a: YayinOrtami) {}

  async toggleCamera(ac: boolean): Promise<void> {
    const z = this.a.z();
    if (!this.a.durum().isConnected) return this.a.o.uyari?.('Bir odaya bağlı değilsiniz.');
    if (ac === !!z.kamera) return;
    if (ac) {
      if (!this.a.o.kamera) return;
      let akis: MediaStream;
      const secili = kameraOku(this.a.o.depo);
      try {
        akis = await this.kameraAc(secili);
      } catch (e) {
        const ad = (e as { name?: string }).name;
        this.a.o.uyari?.(
          ad === 'NotAllowedError'
            ? 'Kamera izni kapalı. Adres çubuğundaki kilit (site ayarları) simgesine tıkla, Kamera’yı "İzin Ver" yap ve yeniden dene.'
            : ad === 'NotFoundError'
              ? 'Kamera bulunamadı. Bağlı olduğundan emin olup yeniden dene.'
              : ad === 'NotReadableError'
                ? 'Kamera başka bir uygulama tarafından kullanılıyor olabilir. Onu kapatıp yeniden dene.'
                : `Kamera açılamadı: ${e instanceof Error ? e.message : String(e)}`,
        );
        return;
      }
      z.kamera = akis;
      const iz = akis.getVideoTracks()[0];
      await this.a.guncelle({ cameraEnabled: true, cameraTrackId: iz?.id ?? null, cameraStreamId: akis.id });
      await z.ag.kameraKoy(akis);
      this.a.yay({ cameraEnabled: true, localCameraStream: akis });
    } else {
      for (const t of z.kamera?.getTracks() ?? []) t.stop();
      z.kamera = null;
      await this.a.guncelle({ cameraEnabled: false, cameraTrackId: null, cameraStreamId: null });
      await z.ag.kameraKoy(null);
      this.a.yay({ cameraEnabled: false, localCameraStream: null });
    }
  }

  // The chosen camera; one that is gone (not a refused permission) gives way to the default.
  private async kameraAc(secili: string): Promise<MediaStream> {
    const ac = this.a.o.kamera!;
    if (secili === 'default') return ac(null);
    try {
      return await ac(secili);
    } catch (e) {
      if ((e as { name?: string }).name === 'NotAllowedError') throw e;
      const akis = await ac(null);
      this.a.o.depo.yaz(CAMERA_KEY, 'default');
      this.a.yay({ selectedCameraId: 'default' });
      this.a.o.uyari?.('Seçtiğin kamera bulunamadı, varsayılan kamera açıldı.');
      return akis;
    }
  }

  async toggleScreenShare(ac: boolean, secim?: EkranSecimi): Promise<void> {
    const z = this.a.z();
    if (!this.a.durum().isConnected) return this.a.o.uyari?.('Bir odaya bağlı değilsiniz.');
    if (ac === !!z.ekran) return;
    const alanlar = (akis: MediaStream | null) => ({
      screenShareEnabled: !!akis,
      screenTrackId: akis?.getVideoTracks()[0]?.id ?? null,
      screenStreamId: akis?.id ?? null,
      screenAudioTrackId: akis?.getAudioTracks()[0]?.id ?? null,
      ekranYolu: null,
      ekranSfu: null,
    });
    try {
      if (ac) {
        if (!this.a.o.ekran) return;
        const akis = await this.a.o.ekran(secim);
        z.ekran = akis;
        const v = akis.getVideoTracks()[0];
        if (v) {
          v.contentHint = 'detail';
          v.addEventListener('ended', () => void this.toggleScreenShare(false));
        }
        await this.a.guncelle(alanlar(akis));
        await z.ag.ekranKoy(akis);
        this.a.yay({ screenShareEnabled: true, localScreenStream: akis });
      } else {
        for (const t of z.ekran?.getTracks() ?? []) t.stop();
        z.ekran = null;
        this.a.o.ekranBirak?.();
        await this.a.guncelle(alanlar(null));
        await z.ag.ekranKoy(null);
        this.a.yay({ screenShareEnabled: false, localScreenStream: null });
      }
      this.a.ekranSesleri.uygula();
    } catch (e) {
      this.a.o.uyari?.(`Ekran paylaşılamadı: ${e instanceof Error ? e.message : String(e)}`);
    }
  }
}
