// The stereo width of one track as native audio nodes: the right channel mixed with a 15 ms
// delayed copy (the mono form's spread), then the mid/side matrix.
import { KAYMA_SABITI } from './planlayici';
import type { GenislikMatrisi } from './izler';

export const HAAS_GECIKMESI = 0.015;

export class GenislikIslemcisi {
  readonly giris: GainNode;
  readonly cikis: ChannelMergerNode;
  private readonly ctx: BaseAudioContext;
  private readonly kuru: GainNode;
  private readonly islak: GainNode;
  private readonly LL: GainNode;
  private readonly LR: GainNode;
  private readonly RL: GainNode;
  private readonly RR: GainNode;
  private kuruldu = false;

  constructor(ctx: BaseAudioContext) {
    this.ctx = ctx;
    const kazanc = () => ctx.createGain();
    // A mono source is spread to both sides before the split.
    this.giris = new GainNode(ctx, { channelCount: 2, channelCountMode: 'explicit', channelInterpretation: 'speakers' });
    const ayir = ctx.createChannelSplitter(2);
    const gecikme = ctx.createDelay(0.1);
    gecikme.delayTime.value = HAAS_GECIKMESI;
    this.kuru = kazanc();
    this.islak = kazanc();
    const sag = kazanc();
    this.LL = kazanc();
    this.LR = kazanc();
    this.RL = kazanc();
    this.RR = kazanc();
    this.cikis = ctx.createChannelMerger(2);
    this.giris.connect(ayir);
    ayir.connect(this.kuru, 1);
    ayir.connect(gecikme, 1);
    gecikme.connect(this.islak);
    this.kuru.connect(sag);
    this.islak.connect(sag);
    ayir.connect(this.LL, 0);
    ayir.connect(this.RL, 0);
    sag.connect(this.LR);
    sag.connect(this.RR);
    this.LL.connect(this.cikis, 0, 0);
    this.LR.connect(this.cikis, 0, 0);
    this.RL.connect(this.cikis, 0, 1);
    this.RR.connect(this.cikis, 0, 1);
  }

  // The first setting takes hold at once; later ones glide.
  ayarla(m: GenislikMatrisi): void {
    const ata = (p: AudioParam, v: number) => {
      if (this.kuruldu) p.setTargetAtTime(v, this.ctx.currentTime, KAYMA_SABITI);
      else p.value = v;
    };
    ata(this.kuru.gain, 1 - m.haas);
    ata(this.islak.gain, m.haas);
    ata(this.LL.gain, m.LL);
    ata(this.LR.gain, m.LR);
    ata(this.RL.gain, m.RL);
    ata(this.RR.gain, m.RR);
    this.kuruldu = true;
  }

  ayir(): void {
    this.giris.disconnect();
    this.cikis.disconnect();
  }
}
