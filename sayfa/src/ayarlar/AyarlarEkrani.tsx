// The settings screen: categories and tabs beside the active tab, the pending-tab request,
// and the tabs built so far.
import { KarakterSekmesi } from './karakter/KarakterSekmesi';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { ChevronRight, Construction } from 'lucide-react';
import { cn } from '../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../ortak/kit/dugme';
import { BildirimlerSekmesi } from './bildirimler/BildirimlerSekmesi';
import { GenelSekmesi } from './genel/GenelSekmesi';
import { GizlilikSekmesi } from './gizlilik/GizlilikSekmesi';
import { GorunumKartlari } from './gorunum/GorunumKartlari';
import { KisayollarSekmesi } from './kisayollar/KisayollarSekmesi';
import { EntegrasyonlarSekmesi } from './spotify/EntegrasyonlarSekmesi';
import { useSesDenetimleri } from './ses/sesDenetimleri';
import { SesSekmesi } from './ses/SesSekmesi';
import { hostKind } from '../platform/ortam';
import { dusukGecikmeYaz, type SesYolu } from '../ses/sesYoluTercihleri';
import { monitorDenetimi } from '../ses/monitor';
import { useUygulama } from '../uygulama';
import { AYAR_SEKMESI_OLAYI, requestSettingsTab } from './ayarSekmesi';
import { CihazlarSekmesi } from './cihazlar/CihazlarSekmesi';
import { useKayitliYol, yolKaydet } from '../ses/sesYolu';
import { testiBitir } from './cihazlar/uygula';
import { Kart, useOturum } from './ortak';
import { acilisDegisti, bekleyenSekmeAl, gorunenGruplar, guncelKart, ilkSekme, sekmeAdi, sekmeCoz, telefonMu, type AyarSekmesiId } from './sekmeler';

export { requestSettingsTab };
export const SETTINGS_TAB_EVENT = AYAR_SEKMESI_OLAYI;

export interface SettingsSectionProps {
  hideHeader?: boolean;
  profilIcerigi?: ReactNode;
  acilisSekmesi?: 'profile' | 'settings';
  onRelaunchTour?: () => void;
  sesYolu?: SesYolu;
  setSesYolu?: (y: SesYolu) => Promise<void> | void;
  // the main screen's audio state; stored values stand in for what is not given
  micGain?: number;
  setMicGain?: (v: number) => void;
  masterVolume?: number;
  setMasterVolume?: (v: number) => void;
  compressorEnabled?: boolean;
  setCompressorEnabled?: (v: boolean) => void;
  isMuted?: boolean;
  setIsMuted?: (v: boolean) => void;
  isDeafened?: boolean;
  setIsDeafened?: (v: boolean) => void;
  echoCancellationOn?: boolean;
  noiseReductionOn?: boolean;
  applyAudioConstraints?: (eko: boolean, gurultu: boolean, zorla?: boolean) => void;
}

function HenuzYok({ ad }: { ad: string }) {
  return (
    <div data-henuz-yok={ad} className="rounded-xl border border-white/10 bg-card/60 px-8 py-10 text-center">
      <Construction className="mx-auto mb-3 text-primary" size={24} />
      <p className="text-sm text-muted-foreground">{ad}: bu bölüm henüz hazır değil.</p>
    </div>
  );
}

// The path the stored preferences give, kept in step with changes made elsewhere; and the
// switch used when the host gives none.
function useSesYolu(): [SesYolu, (y: SesYolu) => Promise<void>] {
  const { depo, motor } = useUygulama();
  const yol = useKayitliYol(depo);
  const ayarla = async (y: SesYolu) => {
    if (y === 'tarayici' || y === 'wasapi') dusukGecikmeYaz(depo, y === 'wasapi');
    // leaving the engine closes its monitor
    if (y === 'tarayici' && motor.connected) await monitorDenetimi(motor, depo).stopMonitor().catch(() => undefined);
    yolKaydet(depo, y);
  };
  return [yol, ayarla];
}

// The index of the shown tab's top-level cards: their titles, the current one as the container
// scrolls, and a smooth scroll to a chosen one (scroll changes ignored meanwhile).
function useKartDizini(sekme: AyarSekmesiId | null) {
  const kap = useRef<HTMLElement>(null);
  const ust = useRef<HTMLDivElement>(null);
  const icerik = useRef<HTMLDivElement>(null);
  const [basliklar, setBasliklar] = useState<string[]>([]);
  const [guncel, setGuncel] = useState(0);
  const sessiz = useRef(0);
  const kartlar = () =>
    Array.from(icerik.current?.querySelectorAll<HTMLElement>('[data-ayar-karti]') ?? []).filter(
      (k) => !k.parentElement?.closest('[data-ayar-karti]'),
    );
  useEffect(() => {
    const el = icerik.current;
    const c = kap.current;
    if (!el || !c) return;
    const olc = () => {
      if (Date.now() < sessiz.current) return;
      const ustu = c.getBoundingClientRect().top;
      setGuncel(guncelKart(kartlar().map((k) => k.getBoundingClientRect().top - ustu), { ust: c.scrollTop, yukseklik: c.scrollHeight, gorunen: c.clientHeight }));
    };
    const oku = () => {
      setBasliklar(kartlar().map((k) => k.dataset.ayarKarti ?? ''));
      olc();
    };
    oku();
    const g = new MutationObserver(oku);
    g.observe(el, { childList: true, subtree: true });
    c.addEventListener('scroll', olc, { passive: true });
    return () => {
      g.disconnect();
      c.removeEventListener('scroll', olc);
    };
  }, [sekme]);
  return {
    kap, ust, icerik, basliklar, guncel,
    git(i: number) {
      const k = kartlar()[i];
      const c = kap.current;
      if (!k || !c) return;
      sessiz.current = Date.now() + 900;
      setGuncel(i);
      c.scrollTo({ top: c.scrollTop + k.getBoundingClientRect().top - c.getBoundingClientRect().top - 16, behavior: 'smooth' });
    },
    basaDon() {
      const u = ust.current;
      if (u && u.getBoundingClientRect().top < (kap.current?.getBoundingClientRect().top ?? 0)) u.scrollIntoView({ block: 'start' });
    },
  };
}

export const YONETICI_PANELI_OLAYI = 'quvana-open-admin-panel';

// Whether the signed-in user is a global administrator, followed live.
function useYonetici(): boolean {
  const { arka } = useUygulama();
  const k = useOturum();
  const [evet, setEvet] = useState(false);
  useEffect(() => {
    setEvet(false);
    if (!k) return;
    return arka.belgeler.doc(`users/${k.uid}`).onSnapshot(
      (b) => setEvet((b.data() as Record<string, unknown> | undefined)?.isGlobalAdmin === true),
      () => setEvet(false),
    );
  }, [arka, k]);
  return evet;
}

export function SettingsSection(p: SettingsSectionProps) {
  const acilis = p.acilisSekmesi ?? 'settings';
  const kosul = useMemo(
    () => ({ profilVar: !!p.profilIcerigi, telefon: telefonMu(navigator.userAgent), masaustu: hostKind === 'desktop' }),
    [p.profilIcerigi],
  );
  // a phone-sized screen with no tab asked for starts on the list of tabs (null)
  const [sekme, setSekmeHam] = useState<AyarSekmesiId | null>(() => {
    const bekleyen = bekleyenSekmeAl(sessionStorage);
    if (kosul.telefon && !bekleyen && !(acilis === 'profile' && kosul.profilVar)) return null;
    return ilkSekme(bekleyen, acilis, kosul);
  });
  const setSekme = setSekmeHam as (s: AyarSekmesiId | ((s: AyarSekmesiId) => AyarSekmesiId)) => void;
  const [kendiYolu, kendiAyarla] = useSesYolu();
  const { motor, depo } = useUygulama();
  const denetimler = useSesDenetimleri(depo, {
    micGain: p.micGain, setMicGain: p.setMicGain, masterVolume: p.masterVolume, setMasterVolume: p.setMasterVolume,
    compressorEnabled: p.compressorEnabled, setCompressorEnabled: p.setCompressorEnabled, isMuted: p.isMuted, setIsMuted: p.setIsMuted,
    isDeafened: p.isDeafened, setIsDeafened: p.setIsDeafened, echoCancellationOn: p.echoCancellationOn, noiseReductionOn: p.noiseReductionOn,
    applyAudioConstraints: p.applyAudioConstraints,
  });
  // leaving the screen ends a microphone test
  useEffect(() => () => testiBitir(motor), [motor]);
  const sesYolu = p.sesYolu ?? kendiYolu;
  const setSesYolu = p.setSesYolu ?? kendiAyarla;

  useEffect(() => setSekmeHam((s) => (s == null && acilis !== 'profile' ? s : acilisDegisti(s ?? 'genel', acilis, kosul.profilVar))), [acilis, kosul.profilVar]);
  useEffect(() => {
    const ac = (e: Event) => {
      const d = (e as CustomEvent).detail;
      const s = typeof d === 'string' ? sekmeCoz(d, kosul) : null;
      if (s) {
        setSekme(s);
        bekleyenSekmeAl(sessionStorage);
      }
    };
    window.addEventListener(AYAR_SEKMESI_OLAYI, ac);
    return () => window.removeEventListener(AYAR_SEKMESI_OLAYI, ac);
  }, [kosul]);

  const yonetici = useYonetici();
  const oturum = useOturum();
  const gruplar = gorunenGruplar(kosul);
  let icerik: ReactNode;
  const kartlar = useKartDizini(sekme);
  switch (sekme) {
    case null:
      icerik = null;
      break;
    case 'profil':
      icerik = p.profilIcerigi;
      break;
    case 'devices':
      icerik = <CihazlarSekmesi sesYolu={sesYolu} setSesYolu={setSesYolu} />;
      break;
    case 'audio':
      icerik = <SesSekmesi sesYolu={sesYolu} telefon={kosul.telefon} denetimler={denetimler} />;
      break;
    case 'appearance':
      icerik = <GorunumKartlari />;
      break;
    case 'genel':
      icerik = <GenelSekmesi telefon={kosul.telefon} onRelaunchTour={p.onRelaunchTour} />;
      break;
    case 'gizlilik':
      icerik = <GizlilikSekmesi />;
      break;
    case 'karakter':
      icerik = <KarakterSekmesi hesap={oturum?.uid ?? null} />;
      break;
    case 'bildirimler':
      icerik = <BildirimlerSekmesi />;
      break;
    case 'shortcuts':
      icerik = <KisayollarSekmesi />;
      break;
    case 'integrations':
      icerik = <EntegrasyonlarSekmesi />;
      break;
    default:
      icerik = <HenuzYok ad={sekmeAdi(sekme)} />;
  }

  if (sekme == null) {
    return (
      <div className="flex h-full min-h-0 flex-col overflow-y-auto px-4 py-4" data-ayarlar-listesi>
        {gruplar.map((g) => (
          <div key={g.baslik} className="mb-4">
            <div className="px-1 pb-1 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">{g.baslik}</div>
            <div className="flex flex-col divide-y divide-white/5 rounded-xl border border-white/10 bg-card/60">
              {g.sekmeler.map((t) => (
                <button key={t.id} type="button" data-ayar-sekmesi={t.id} onClick={() => setSekme(t.id)}
                  className="flex items-center justify-between px-4 py-3 text-left text-sm text-foreground">
                  {t.ad}
                  <ChevronRight size={16} className="text-muted-foreground" />
                </button>
              ))}
            </div>
          </div>
        ))}
      </div>
    );
  }

  return (
    <div className="flex h-full min-h-0 flex-col overflow-hidden" data-ayarlar={sekme}>
      {!p.hideHeader && (
        <header className="border-b border-white/5 px-8 pb-4 pt-6">
          <h1 className="text-xl font-semibold text-foreground">Ayarlar</h1>
          <p className="text-sm text-muted-foreground">Uygulamayı kendine göre ayarla</p>
        </header>
      )}
      <div className="flex min-h-0 flex-1">
        <nav aria-label="Ayar kategorileri" className="w-56 shrink-0 overflow-y-auto border-r border-white/5 px-3 py-4">
          {gruplar.map((g) => (
            <div key={g.baslik} className="mb-4">
              <div className="px-2 pb-1 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground">{g.baslik}</div>
              {g.sekmeler.map((s) => [
                <button key={s.id} type="button" data-ayar-sekmesi={s.id} aria-current={s.id === sekme ? 'page' : undefined}
                  onClick={() => {
                    setSekme(s.id);
                    kartlar.basaDon();
                  }}
                  className={cn('block w-full rounded-md px-2 py-1.5 text-left text-sm transition-colors',
                    s.id === sekme ? 'bg-primary/15 font-medium text-primary' : 'text-muted-foreground hover:bg-white/5 hover:text-foreground')}>
                  {s.ad}
                </button>,
                s.id === sekme && kartlar.basliklar.length > 1 && (
                  <ul key={`${s.id}-kartlar`} className="mb-1 ml-3 border-l border-white/10 py-0.5" aria-label="Bu sekmedeki kartlar">
                    {kartlar.basliklar.map((b, i) => (
                      <li key={b + i}>
                        <button type="button" onClick={() => kartlar.git(i)}
                          className={cn('block w-full truncate py-0.5 pl-3 text-left text-xs transition-colors',
                            i === kartlar.guncel ? 'text-foreground' : 'text-muted-foreground hover:text-foreground')}>
                          {b}
                        </button>
                      </li>
                    ))}
                  </ul>
                ),
              ])}
            </div>
          ))}
        </nav>
        <main ref={kartlar.kap} className="min-w-0 flex-1 overflow-y-auto px-8 py-6">
          <div ref={kartlar.ust} className="mx-auto flex max-w-3xl flex-col gap-4">
            {yonetici && (
              <Kart baslik="Yönetici Paneli" aciklama="Uygulama geneli yasaklama ve erişim yönetimi"
                sag={<button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => window.dispatchEvent(new Event(YONETICI_PANELI_OLAYI))}>Aç</button>} />
            )}
            <h2 className="text-lg font-semibold text-foreground">{sekmeAdi(sekme)}</h2>
            <div ref={kartlar.icerik} className="flex flex-col gap-4">{icerik}</div>
          </div>
        </main>
      </div>
    </div>
  );
}
