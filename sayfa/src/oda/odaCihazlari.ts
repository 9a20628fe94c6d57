// The room's devices: the browser's microphone, output and camera lists (refreshed when a
// device comes or goes), the stored choices and what a change does to the local graph.
import type { AyarDeposu } from '../ortak/depo';
import { CAMERA_KEY, MIC_KEY, OUTPUT_CHANGED_EVENT, OUTPUT_KEY, cikisCihaziOku, cikisCihaziYaz, kameraOku, mikrofonOku } from '../ses/monitor';

export interface OdaCihazi {
  deviceId: string;
  label: string;
}

export interface CihazDurumu {
  mics: OdaCihazi[];
  outputs: OdaCihazi[];
  cameras: OdaCihazi[];
  selectedMicId: string;
  selectedOutputId: string;
  selectedCameraId: string;
  yerelCihazAdi: string;
}

// The parts of the local graph a device change reaches.
export interface CihazGrafi {
  setInputDevice?(id: string): Promise<void>;
  setOutputDevice?(id: string): void;
  readonly status?: { deviceLabel?: string };
}

export interface CihazOrtami {
  depo: AyarDeposu;
  medya: () => MediaDevices | null | undefined;
  graf: () => CihazGrafi | null;
  // The camera is on: turn it off and on again with the new choice.
  kameraYenile: () => Promise<void>;
  yay: (d: Partial<CihazDurumu>) => void;
  log: (...a: unknown[]) => void;
}

export const SES_CIHAZI_YOK = ' >>> Ses cihazlari yok (guvenli olmayan baglanti?).';

export function secimler(depo: AyarDeposu): Pick<CihazDurumu, 'selectedMicId' | 'selectedOutputId' | 'selectedCameraId'> {
  return { selectedMicId: mikrofonOku(depo), selectedOutputId: cikisCihaziOku(depo), selectedCameraId: kameraOku(depo) };
}

// The browser's list split by kind; entries without an id (no permission yet) are left out.
export function cihazListeleri(l: readonly Pick<MediaDeviceInfo, 'deviceId' | 'label' | 'kind'>[]): Pick<CihazDurumu, 'mics' | 'outputs' | 'cameras'> {
  const tur = (k: MediaDeviceKind) => l.filter((d) => d.kind === k && d.deviceId).map((d) => ({ deviceId: d.deviceId, label: d.label }));
  return { mics: tur('audioinput'), outputs: tur('audiooutput'), cameras: tur('videoinput') };
}

export class OdaCihazlari {
  private birak: (() => void)[] = [];

  constructor(private readonly o: CihazOrtami) {}

  // Lists now and on every device change; the output follows the stored choice wherever it changes.
  baslat(): void {
    if (this.birak.length) return;
    const md = this.o.medya();
    if (md?.enumerateDevices) {
      const degisti = () => {
        void this.yenile();
        this.cikisUygula(cikisCihaziOku(this.o.depo));
      };
      md.addEventListener?.('devicechange', degisti);
      this.birak.push(() => md.removeEventListener?.('devicechange', degisti));
    }
    void this.yenile();
    if (typeof window === 'undefined') return;
    const olay = (e: Event) => {
      const id = (e as CustomEvent<unknown>).detail;
      this.cikisUygula(typeof id === 'string' ? id : cikisCihaziOku(this.o.depo));
    };
    // another window of the app chose an output
    const depoOlayi = (e: StorageEvent) => {
      if (e.key === OUTPUT_KEY) this.cikisUygula(e.newValue ?? 'default');
    };
    window.addEventListener(OUTPUT_CHANGED_EVENT, olay);
    window.addEventListener('storage', depoOlayi);
    this.birak.push(
      () => window.removeEventListener(OUTPUT_CHANGED_EVENT, olay),
      () => window.removeEventListener('storage', depoOlayi),
    );
  }

  kapat(): void {
    for (const f of this.birak.splice(0)) f();
  }

  async yenile(): Promise<void> {
    const md = this.o.medya();
    if (!md?.enumerateDevices) {
      this.o.log(SES_CIHAZI_YOK);
      this.o.yay({ mics: [], outputs: [], cameras: [], ...secimler(this.o.depo) });
      return;
    }
    try {
      this.o.yay({ ...cihazListeleri(await md.enumerateDevices()), ...secimler(this.o.depo), ...this.cihazAdi() });
    } catch (e) {
      this.o.log('>>> [ses] cihazlar listelenemedi:', e);
    }
  }

  // The capture device's name as the graph opened it.
  cihazAdi(): Partial<CihazDurumu> {
    const ad = this.o.graf()?.status?.deviceLabel;
    return ad === undefined ? {} : { yerelCihazAdi: ad };
  }

  async changeMic(id: string): Promise<void> {
    this.o.depo.yaz(MIC_KEY, id);
    this.o.yay({ selectedMicId: id });
    try {
      await this.o.graf()?.setInputDevice?.(id);
    } catch (e) {
      this.o.log('>>> [ses] mikrofon degistirilemedi:', e);
    }
    this.o.yay(this.cihazAdi());
  }

  changeOutput(id: string): void {
    // stored and announced; the announcement sets the graph (here and in other views)
    cikisCihaziYaz(this.o.depo, id);
    if (!this.birak.length || typeof window === 'undefined') this.cikisUygula(id);
  }

  async changeCamera(id: string, acik: boolean): Promise<void> {
    this.o.depo.yaz(CAMERA_KEY, id);
    this.o.yay({ selectedCameraId: id });
    if (acik) await this.o.kameraYenile();
  }

  // The graph's output and every element that plays a peer's screen audio.
  private cikisUygula(id: string): void {
    this.o.yay({ selectedOutputId: id });
    this.o.graf()?.setOutputDevice?.(id);
    if (typeof document === 'undefined') return;
    const hedef = id === 'default' ? '' : id;
    for (const a of document.querySelectorAll<HTMLAudioElement & { setSinkId?: (id: string) => Promise<void> }>('audio[id^="audio_screen_"]'))
      a.setSinkId?.(hedef).catch((e) => this.o.log('>>> [ses] ekran sesi cikisi ayarlanamadi:', e));
  }
}
