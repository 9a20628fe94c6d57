// The editor bound to the user's own effect set; the engine follows it through the sync.
import { useEfektAyarlari } from '../../ses/efektEsitleyici';
import { EfektZinciriDuzenleyici } from './EfektZinciriDuzenleyici';

export function EfektPaneli({ motorYolu }: { motorYolu: boolean }) {
  const [set, yaz] = useEfektAyarlari();
  return (
    <div className="flex flex-col gap-3">
      <p className="text-xs text-muted-foreground">
        {motorYolu
          ? 'Efektler Quvana’nın ses motorunda işleniyor: karşı taraf da, kendini duyarken sen de efektli duyarsın.'
          : 'Efektler tarayıcıda işleniyor; karşı taraf sesi efektli duyar.'}
      </p>
      <EfektZinciriDuzenleyici oku={(k) => set[k]} degis={(k, v) => yaz({ [k]: v })} />
    </div>
  );
}
