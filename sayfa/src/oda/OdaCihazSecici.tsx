// The room's device picker: microphone, output and camera from the browser's lists, each change
// applied at once. In the desktop window the engine's devices are chosen in the settings.
import { useRef, useState } from 'react';
import { SlidersHorizontal } from 'lucide-react';
import { AnchoredPopover } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { secimSinifi } from '../ortak/kit/dugme';
import type { OdaCihazi } from './odaCihazlari';
import type { OdaDurumu, SesOdasi } from './sesOdasi';

// The list with a "default" entry first (Chromium lists one for audio, none for cameras).
function secenekler(l: OdaCihazi[], varsayilan: string, ad: (i: number) => string): OdaCihazi[] {
  const adli = l.map((d, i) => ({ deviceId: d.deviceId, label: d.label || ad(i + 1) }));
  return adli.some((d) => d.deviceId === 'default') ? adli : [{ deviceId: 'default', label: varsayilan }, ...adli];
}

function Secim({ etiket, veri, liste, deger, sec, bos, pasif }: {
  etiket: string; veri: string; liste: OdaCihazi[]; deger: string; sec(id: string): void; bos?: string; pasif?: boolean;
}) {
  // a stored choice that is not connected now still shows as chosen
  const l = liste.some((d) => d.deviceId === deger) ? liste : [...liste, { deviceId: deger, label: 'Bağlı değil' }];
  return (
    <label className="flex flex-col gap-1">
      <span className="text-xs font-medium text-muted-foreground">{etiket}</span>
      <select className={secimSinifi} aria-label={etiket} data-cihaz-secimi={veri} value={deger} disabled={pasif}
        onChange={(e) => sec(e.target.value)}>
        {l.map((d) => <option key={d.deviceId} value={d.deviceId}>{d.label}</option>)}
      </select>
      {bos && <span className="text-[11px] text-muted-foreground">{bos}</span>}
    </label>
  );
}

export function OdaCihazSecici({ oda, d, rtc }: { oda: SesOdasi; d: OdaDurumu; rtc: boolean }) {
  const dugme = useRef<HTMLButtonElement>(null);
  const [acik, setAcik] = useState(false);
  const motor = d.tasiyici === 'motor';
  const cihazAdi = d.yerelCihazAdi || (motor ? 'Ses Motoru' : '');
  const listeYok = d.mics.length + d.outputs.length + d.cameras.length === 0;
  return (
    <>
      <button ref={dugme} type="button" data-cihazlar="" aria-label="Cihazlar" title="Cihazlar" aria-expanded={acik}
        onClick={() => {
          if (!acik) void oda.cihazlariYenile();
          setAcik(!acik);
        }}
        className={cn('inline-flex h-10 items-center gap-2 rounded-full px-4 text-sm font-medium transition-colors',
          acik ? 'bg-primary/20 text-primary' : 'bg-foreground/10 text-foreground hover:bg-foreground/15')}>
        <SlidersHorizontal size={17} />
      </button>
      <AnchoredPopover anchor={dugme} open={acik} onClose={() => setAcik(false)} side="top" align="end" width={320} aria-label="Cihazlar">
        <div className="flex flex-col gap-3 p-4" data-cihaz-paneli>
          <div>
            <div className="text-sm font-semibold">Cihazlar</div>
            {cihazAdi && <div className="truncate text-xs text-muted-foreground" data-yerel-cihaz>Mikrofon: {cihazAdi}</div>}
          </div>
          {listeYok ? (
            <p className="rounded-md bg-foreground/5 px-3 py-2 text-xs text-muted-foreground" data-cihaz-yok>
              {motor
                ? 'Ses Motoru kendi giriş ve çıkışını kullanıyor; cihazları Ayarlar → Cihazlar bölümünden seçebilirsin.'
                : 'Bu sayfa ses cihazlarını göremiyor (güvenli olmayan bağlantı?).'}
            </p>
          ) : (
            <>
              <Secim etiket="Mikrofon" veri="mikrofon" liste={secenekler(d.mics, 'Varsayılan mikrofon', (i) => `Mikrofon ${i}`)}
                deger={d.selectedMicId} sec={(id) => void oda.changeMic(id)} pasif={motor}
                bos={motor ? 'Ses Motoru açıkken mikrofonu motor seçer.' : undefined} />
              <Secim etiket="Çıkış" veri="cikis" liste={secenekler(d.outputs, 'Varsayılan Sistem Aygıtı', (i) => `Hoparlör / Kulaklık ${i}`)}
                deger={d.selectedOutputId} sec={(id) => oda.changeOutput(id)} />
              {rtc && (
                <Secim etiket="Kamera" veri="kamera" liste={secenekler(d.cameras, 'Varsayılan kamera', (i) => `Kamera ${i}`)}
                  deger={d.selectedCameraId} sec={(id) => void oda.changeCamera(id)} />
              )}
            </>
          )}
        </div>
      </AnchoredPopover>
    </>
  );
}
