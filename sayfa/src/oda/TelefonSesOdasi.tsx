// The voice room on a phone: header, tabs, connection bar, the participant list, the bottom bar
// and its sheets (a participant's volume and local mute, audio settings, effects).
import { useRef, useState, type ReactNode } from 'react';
import { Bluetooth, ChevronDown, Headphones, LogOut, Mic, MicOff, Plug, SlidersHorizontal, Smartphone, Sparkles, Usb, VolumeX } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { ASAMA_METINLERI, type AnaAsama } from './odaKurallari';
import { cihazSinifi, type CihazSinifi } from './cihazSinifi';
import { GECIKME_KIPLERI, type GecikmeKipiId } from '../ses/gecikme';
import {
  UzunBasma, YALNIZ_METNI, bagliSatiri, baslikSatiri, esDurumu, ilerlemeYuzdesi, muzikModu, muzikModuAyari, type SesIsleme,
} from './telefonOdasi';

export interface TelefonKatilimcisi {
  id: string;
  ad: string;
  avatar?: string;
  enstruman?: string;
  connectionState: 'connected' | 'connecting' | 'disconnected' | 'failed';
  isMuted: boolean;
  isDeafened: boolean;
  ben?: boolean;
  /** 0..2 */
  kazanc: number;
  bendeSessiz: boolean;
}

export interface TelefonSesOdasiOzellikleri {
  kanalAdi: string;
  dinleyenSayisi: number;
  katilimcilar: TelefonKatilimcisi[];
  bagli: boolean;
  asama: AnaAsama | null;
  sessiz: boolean;
  sagir: boolean;
  onSessiz(): void;
  onSagir(): void;
  onAyril(): void;
  onKucult(): void;
  sekmeler?: Partial<Record<'sohbet' | 'mikser' | 'daw' | 'sahne', () => void>>;
  isleme: SesIsleme;
  islemeAyarla(i: SesIsleme): void;
  gecikmeKipi: GecikmeKipiId;
  gecikmeKipiAyarla(k: GecikmeKipiId): void;
  dusukGecikme: boolean;
  dusukGecikmeAyarla(a: boolean): void;
  girisler: { deviceId: string; label: string; bluetooth?: boolean }[];
  seciliGiris: string;
  girisSec(id: string): void;
  kazancAyarla(id: string, g: number): void;
  yerelSusturAyarla(id: string, s: boolean): void;
  efektler?: ReactNode;
}

export const BLUETOOTH_UYARISI =
  'Bluetooth kulaklık seçili görünüyor. Bluetooth sese belirgin gecikme ekler; birlikte çalarken kablolu kulaklık ya da USB ses kartı kullan.';
const KULAKLIK_UYARISI = 'Kulaklık tak. Hoparlörden çıkan ses mikrofona girer ve diğerlerine yankı olarak döner.';

const SINIF_SIMGESI: Record<CihazSinifi, typeof Mic> = { bluetooth: Bluetooth, usb: Usb, kablolu: Headphones, dahili: Smartphone, bilinmiyor: Plug };

type Tabaka = { tur: 'kisi'; id: string } | { tur: 'ayarlar' } | { tur: 'efektler' } | null;

function Tabaka({ baslik, kapat, children }: { baslik: string; kapat(): void; children: ReactNode }) {
  return (
    <div className="fixed inset-0 z-40 flex flex-col justify-end bg-black/50" onClick={kapat}>
      <div role="dialog" aria-label={baslik} data-tabaka={baslik} onClick={(e) => e.stopPropagation()}
        className="max-h-[85vh] overflow-y-auto rounded-t-2xl border-t border-border/60 bg-card p-4 pb-8 shadow-2xl">
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-base font-semibold">{baslik}</h2>
          <button type="button" aria-label="Kapat" onClick={kapat} className="rounded-full p-1.5 hover:bg-foreground/10"><ChevronDown size={18} /></button>
        </div>
        {children}
      </div>
    </div>
  );
}

function Anahtar({ ad, aciklama, acik, onDegis, ...p }: { ad: string; aciklama: string; acik: boolean; onDegis(a: boolean): void } & Record<`data-${string}`, string>) {
  return (
    <label className="flex items-start justify-between gap-3 py-2" {...p}>
      <span className="min-w-0"><span className="block text-sm font-medium">{ad}</span><span className="block text-xs text-muted-foreground">{aciklama}</span></span>
      <input type="checkbox" role="switch" checked={acik} onChange={(e) => onDegis(e.target.checked)} className="mt-1 h-5 w-9 shrink-0 accent-[hsl(var(--primary))]" />
    </label>
  );
}

function KisiSatiri({ k, onAc }: { k: TelefonKatilimcisi; onAc(): void }) {
  const uzun = useRef<UzunBasma | null>(null);
  uzun.current ??= new UzunBasma(onAc);
  const durum = esDurumu(k);
  return (
    <li>
      <button type="button" data-telefon-kisi={k.ben ? 'ben' : k.id}
        onPointerDown={(e) => uzun.current!.asagi(e)} onPointerMove={(e) => uzun.current!.hareket(e)}
        onPointerUp={() => uzun.current!.yukari()} onPointerCancel={() => uzun.current!.vazgec()}
        onContextMenu={(e) => e.preventDefault()}
        onClick={() => !uzun.current!.tiklamayiYut() && !k.ben && onAc()}
        className="flex w-full items-center gap-3 rounded-xl px-3 py-2.5 text-left hover:bg-foreground/5">
        <AvatarResmi src={k.avatar} alt={k.ad} className="h-10 w-10 rounded-full" />
        <span className="min-w-0 flex-1">
          <span className="block truncate text-sm font-medium">{k.ad}{k.ben ? ' (Sen)' : ''}</span>
          <span className="block truncate text-xs text-muted-foreground">{[k.enstruman, durum].filter(Boolean).join(' · ')}</span>
        </span>
        {k.bendeSessiz && <VolumeX size={16} className="text-red-400" />}
        {k.isMuted && <MicOff size={16} className="text-muted-foreground" />}
      </button>
    </li>
  );
}

export function TelefonSesOdasi(p: TelefonSesOdasiOzellikleri) {
  const [tabaka, setTabaka] = useState<Tabaka>(null);
  const [ayrinti, setAyrinti] = useState(false);
  const kapat = () => setTabaka(null);
  const digerleri = p.katilimcilar.filter((k) => !k.ben);
  const muzik = muzikModu(p.isleme);
  const secili = p.girisler.find((g) => g.deviceId === p.seciliGiris);
  const bluetooth = !!secili && cihazSinifi(secili.label, secili.bluetooth) === 'bluetooth';
  const kisi = tabaka?.tur === 'kisi' ? p.katilimcilar.find((k) => k.id === tabaka.id) : undefined;
  const alt = baslikSatiri(p.dinleyenSayisi, p.isleme);
  const SEKMELER = [['oda', 'Oda'], ['sohbet', 'Sohbet'], ['mikser', 'Mikser'], ['daw', 'DAW'], ['sahne', 'Sahne']] as const;
  const altDugme = 'flex flex-1 flex-col items-center gap-1 rounded-xl py-2 text-[11px] font-medium';

  return (
    <div data-telefon-odasi className="flex h-full flex-col bg-background text-foreground">
      <header className="flex items-center gap-2 px-3 pt-3">
        <button type="button" aria-label="Odayı küçült" title="Odayı küçült" onClick={p.onKucult} className="rounded-full p-2 hover:bg-foreground/10"><ChevronDown size={20} /></button>
        <div className="min-w-0 flex-1">
          <h1 className="truncate text-base font-semibold">{p.kanalAdi}</h1>
          {alt && <p data-telefon-alt className="truncate text-xs text-muted-foreground">{alt}</p>}
        </div>
      </header>
      <nav role="tablist" className="mt-2 flex gap-1 overflow-x-auto px-3">
        {SEKMELER.map(([id, ad]) => {
          const f = id === 'oda' ? undefined : p.sekmeler?.[id];
          return (
            <button key={id} type="button" role="tab" aria-selected={id === 'oda'} disabled={id !== 'oda' && !f} onClick={f}
              className={cn('rounded-full px-3 py-1.5 text-xs font-medium', id === 'oda' ? 'bg-primary text-primary-foreground' : 'bg-foreground/10 disabled:opacity-40')}>
              {ad}
            </button>
          );
        })}
      </nav>
      <div className="px-4 pt-3 text-xs">
        {p.bagli ? (
          <p data-telefon-durum="bagli" className="text-emerald-400">{bagliSatiri(digerleri.length)}</p>
        ) : p.asama ? (
          <div data-telefon-durum="baglaniyor">
            <div className="h-1.5 overflow-hidden rounded-full bg-foreground/10">
              <div className="h-full rounded-full bg-primary transition-[width]" style={{ width: `${ilerlemeYuzdesi(p.asama)}%` }} />
            </div>
            <p className="mt-1 text-muted-foreground">{ASAMA_METINLERI[p.asama]}</p>
          </div>
        ) : null}
      </div>
      <ul className="flex-1 overflow-y-auto px-1 py-2">
        {p.katilimcilar.map((k) => <KisiSatiri key={k.id} k={k} onAc={() => setTabaka({ tur: 'kisi', id: k.id })} />)}
        {p.bagli && digerleri.length === 0 && <li className="px-4 py-6 text-center text-sm text-muted-foreground">{YALNIZ_METNI}</li>}
      </ul>
      <footer className="flex gap-1 border-t border-border/60 px-2 py-2">
        <button type="button" data-telefon-mikrofon onClick={p.onSessiz} className={cn(altDugme, p.sessiz ? 'text-red-400' : '')}>
          {p.sessiz ? <MicOff size={20} /> : <Mic size={20} />} {p.sessiz ? 'Mikrofonu aç' : 'Mikrofonu kapat'}
        </button>
        <button type="button" data-telefon-sagir onClick={p.onSagir} className={cn(altDugme, p.sagir ? 'text-red-400' : '')}>
          <Headphones size={20} /> {p.sagir ? 'Sesi aç' : 'Odayı duyma'}
        </button>
        <button type="button" onClick={() => setTabaka({ tur: 'efektler' })} className={altDugme}><Sparkles size={20} /> Efektler</button>
        <button type="button" data-telefon-ayarlar onClick={() => setTabaka({ tur: 'ayarlar' })} className={altDugme}><SlidersHorizontal size={20} /> Ses ayarları</button>
        <button type="button" aria-label="Odadan ayrıl" onClick={p.onAyril} className={cn(altDugme, 'text-red-400')}><LogOut size={20} /> Ayrıl</button>
      </footer>

      {kisi && !kisi.ben && (
        <Tabaka baslik={kisi.ad} kapat={kapat}>
          <p className="mb-3 text-xs text-muted-foreground">{[kisi.enstruman, esDurumu(kisi)].filter(Boolean).join(' · ')}</p>
          <div className="flex items-center justify-between text-sm"><span className="font-medium">Ses Düzeyi</span><span className="tabular-nums text-muted-foreground">{Math.round(kisi.kazanc * 100)}%</span></div>
          <input type="range" min={0} max={2} step={0.05} value={Math.min(2, kisi.kazanc)} aria-label={`${kisi.ad} ses düzeyi`}
            onChange={(e) => p.kazancAyarla(kisi.id, Number(e.target.value))} className="mt-2 w-full accent-[hsl(var(--primary))]" />
          <p className="mt-1 text-xs text-muted-foreground">Yalnızca sende değişir.</p>
          <Anahtar ad="Bende Sessize Al" aciklama="Yalnızca sen duymazsın" acik={kisi.bendeSessiz} onDegis={(s) => p.yerelSusturAyarla(kisi.id, s)} />
        </Tabaka>
      )}

      {tabaka?.tur === 'ayarlar' && (
        <Tabaka baslik="Ses ayarları" kapat={kapat}>
          <Anahtar data-muzik-modu="" ad="Müzik Modu" aciklama="Enstrüman için eko iptali ve gürültü azaltma kapanır" acik={muzik}
            onDegis={(a) => p.islemeAyarla(muzikModuAyari(a))} />
          {muzik && <p className="my-2 rounded-lg bg-amber-500/10 px-3 py-2 text-xs text-amber-300">{KULAKLIK_UYARISI}</p>}
          {bluetooth && <p data-bluetooth-uyarisi className="my-2 rounded-lg bg-amber-500/10 px-3 py-2 text-xs text-amber-300">{BLUETOOTH_UYARISI}</p>}
          <h3 className="mt-3 text-sm font-medium">Gecikme Kipi</h3>
          <div role="radiogroup" aria-label="Gecikme Kipi" className="mt-1 flex gap-1">
            {GECIKME_KIPLERI.map((k) => (
              <button key={k.id} type="button" role="radio" aria-checked={p.gecikmeKipi === k.id} onClick={() => p.gecikmeKipiAyarla(k.id)}
                className={cn('flex-1 rounded-lg px-2 py-1.5 text-xs font-medium', p.gecikmeKipi === k.id ? 'bg-primary text-primary-foreground' : 'bg-foreground/10')}>
                {k.ad}
              </button>
            ))}
          </div>
          <h3 className="mt-3 text-sm font-medium">Giriş Aygıtı</h3>
          <ul className="mt-1">
            {p.girisler.map((g, i) => {
              const Simge = SINIF_SIMGESI[cihazSinifi(g.label, g.bluetooth)];
              return (
                <li key={g.deviceId}>
                  <button type="button" role="radio" aria-checked={g.deviceId === p.seciliGiris} onClick={() => p.girisSec(g.deviceId)}
                    className={cn('flex w-full items-center gap-2 rounded-lg px-2 py-2 text-left text-sm', g.deviceId === p.seciliGiris && 'bg-primary/15')}>
                    <Simge size={16} /> <span className="truncate">{g.label || `Mikrofon ${i + 1}`}</span>
                  </button>
                </li>
              );
            })}
          </ul>
          <button type="button" aria-expanded={ayrinti} onClick={() => setAyrinti((x) => !x)} className="mt-3 text-sm font-medium underline">Ayrıntılı</button>
          {ayrinti && (
            <div className="mt-1 divide-y divide-border/40">
              <Anahtar ad="Eko İptali" aciklama="Hoparlörle konuşurken yankıyı keser" acik={p.isleme.eko} onDegis={(eko) => p.islemeAyarla({ ...p.isleme, eko })} />
              <Anahtar ad="Gürültü Azaltma" aciklama="Arka plan uğultusunu bastırır" acik={p.isleme.gurultu} onDegis={(gurultu) => p.islemeAyarla({ ...p.isleme, gurultu })} />
              <Anahtar ad="Düşük Gecikme"
                aciklama="Sesi doğrudan telefonun ses donanımından UDP ile gönderir. Kulaklıkla kullan; değişiklik odaya bir sonraki girişinde geçerli olur."
                acik={p.dusukGecikme} onDegis={p.dusukGecikmeAyarla} />
              <Anahtar ad="Otomatik Ses Seviyesi" aciklama="Sesi kendiliğinden kısıp açar" acik={p.isleme.otomatik} onDegis={(otomatik) => p.islemeAyarla({ ...p.isleme, otomatik })} />
            </div>
          )}
          <p className="mt-3 text-xs text-muted-foreground">VST zinciri ve ASIO ayarları masaüstü uygulamasında.</p>
        </Tabaka>
      )}

      {tabaka?.tur === 'efektler' && (
        <Tabaka baslik="Efektler" kapat={kapat}>
          {p.efektler ?? <p className="py-4 text-center text-sm text-muted-foreground">Efektler bu ortamda kullanılamıyor.</p>}
          <p className="mt-3 text-xs text-muted-foreground">Karşı taraf sesini efektli duyar; kendini dinlerken sen de efektli duyarsın.</p>
        </Tabaka>
      )}
    </div>
  );
}
