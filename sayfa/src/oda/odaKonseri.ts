// The stage plan of a visit: the concert router over the room's records, re-planned on every
// change of the stage inputs; the own chain source written to the own record.
import { KonserYonlendirici } from './konserYonlendirme';
import { girdileriDinle, konserGirdileri } from './konserGirdileri';
import { ciftYolu, type Kayit } from './odaKurallari';
import type { OdaCekirdegi, Ziyaret } from './odaZiyareti';

export interface KonserOrtami extends OdaCekirdegi {
  digerleri(): string[];
  kayit(id: string): Kayit | null;
  susturuldu(): boolean;
  esiKapat(id: string, sessiz: boolean): void;
  tasiyiciEsleri(): void;
}

export function konserKur(z: Ziyaret, a: KonserOrtami): void {
  const oda = z.oda!;
  const yaz = async (alanlar: Kayit) => {
    await a.odaRef(`voice_peers/${a.peerId}`).update(alanlar);
    if (z.kendiKaydim) Object.assign(z.kendiKaydim, alanlar);
  };
  const k = new KonserYonlendirici(
    {
      peerId: a.peerId,
      kendiKaydi: () => z.kendiKaydim,
      esler: () => a.digerleri().map((id) => ({ id, kayit: a.kayit(id)! })),
      susturuldu: () => a.susturuldu(),
      mikrofonIzi: () => z.graf?.outgoingStream?.getAudioTracks()[0] ?? null,
      kaydaYaz: yaz,
      dogrudanAc: (id) => void z.ag.bagla(id),
      dogrudanKapat: (id) => {
        if (z.ag.baglantilar.has(id)) a.esiKapat(id, true);
        void a.odaRef(`signals/${ciftYolu(a.peerId, id)}`).remove().catch(() => undefined);
      },
      sesBagla: (id, iz) => z.graf?.attachRemote(id, new MediaStream([iz])),
      sesCoz: (id) => z.graf?.detachRemote(id),
      gunluk: (...x) => a.log(...x),
    },
    a.o.konserIstemcisi ? (ol) => a.o.konserIstemcisi!(oda, a.peerId, z.topluluk, ol) : null,
  );
  z.konser = k;
  let zincir = konserGirdileri().zincirKaynagi;
  const degisti = () => {
    const c = konserGirdileri().zincirKaynagi;
    if (c !== zincir) {
      zincir = c;
      yaz({ zincir: c }).catch((e) => a.log('>>> [zincir] oda kaydi yazilamadi:', e));
    }
    k.planla();
    a.tasiyiciEsleri();
  };
  if (zincir) yaz({ zincir }).catch((e) => a.log('>>> [zincir] oda kaydi yazilamadi:', e));
  z.birakilacaklar.push(girdileriDinle(degisti), () => k.birak());
}
