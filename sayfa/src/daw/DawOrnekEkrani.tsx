// A project made in code on the playback engine, with export and save: how the DAW's pieces look
// and sound together until the editor screen arrives.
import { useEffect, useMemo, useState } from 'react';
import { toast } from 'sonner';
import { cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { CalmaMotoru } from './calmaMotoru';
import { DisaAktarDiyalogu } from './DisaAktarDiyalogu';
import { disaAktarmaEngeli, tampondanKaristir } from './disaAktar';
import { sureMetni } from './izgara';
import { projeSonu } from './klipler';
import type { Bildirim } from './model';
import { ORNEK_PROJE, ornekKaynaklar } from './ornekProje';
import { projeyiKaydet } from './projeIslemleri';

export const bildirimGoster = (b: Bildirim) =>
  b.tur === 'basari' ? toast.success(b.metin) : b.tur === 'uyari' ? toast.warning(b.metin) : toast.error(b.metin);

export function DawOrnekEkrani() {
  const motor = useMemo(() => new CalmaMotoru(), []);
  const [hazir, setHazir] = useState(false);
  const [calisiyor, setCalisiyor] = useState(false);
  const [konum, setKonum] = useState(0);
  const [aktarma, setAktarma] = useState(false);
  const proje = ORNEK_PROJE;

  useEffect(() => {
    let iptal = false;
    motor.onKonum = setKonum;
    motor.onBitti = () => setCalisiyor(false);
    void Promise.all(Object.entries(ornekKaynaklar()).map(([id, veri]) => motor.sesYukle(id, veri))).then(() => !iptal && setHazir(true));
    return () => {
      iptal = true;
      motor.kapat();
    };
  }, [motor]);

  const cal = () => {
    if (motor.calisiyor()) motor.durdur();
    else motor.basla(proje, konum >= projeSonu(proje) ? 0 : konum);
    setCalisiyor(motor.calisiyor());
  };
  const disaAktar = () => {
    const engel = disaAktarmaEngeli(proje);
    if (engel) toast.error(engel);
    else setAktarma(true);
  };

  return (
    <main className="flex min-h-screen flex-col gap-4 bg-background p-8 text-foreground">
      <header>
        <h1 className="text-xl font-semibold">{proje.ad}</h1>
        <p className="text-sm text-muted-foreground">
          {proje.bpm} BPM · {proje.izler.length} kanal · {sureMetni(projeSonu(proje))}
        </p>
      </header>
      <ul className="flex max-w-xl flex-col gap-2">
        {proje.izler.map((iz) => (
          <li key={iz.id} className="flex items-center gap-3 rounded-md border border-white/10 px-3 py-2 text-sm">
            <span className="h-3 w-3 rounded-full" style={{ background: iz.renk }} />
            <span className="flex-1">{iz.ad}</span>
            <span className="text-muted-foreground">{proje.klipler.filter((k) => k.izId === iz.id).length} klip</span>
          </li>
        ))}
      </ul>
      <div className="flex items-center gap-2">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!hazir} onClick={cal}>
          {calisiyor ? 'Durdur' : 'Çal'}
        </button>
        <span className="w-14 text-sm tabular-nums">{sureMetni(konum)}</span>
        <button type="button" className={kucukDugme} disabled={!hazir} onClick={disaAktar}>
          Dışa aktar
        </button>
        <button type="button" className={kucukDugme} disabled={!hazir} onClick={() => void projeyiKaydet(proje, { hamVeri: motor.hamVeri, bildir: bildirimGoster })}>
          Kaydet
        </button>
      </div>
      <DisaAktarDiyalogu acik={aktarma} proje={proje} dongu={null} ortam={{ karistir: tampondanKaristir(motor) }} onKapat={() => setAktarma(false)} />
    </main>
  );
}
