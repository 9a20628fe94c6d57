// Development screens of the settings area.
import { useState } from 'react';
import type { EkranKaydi } from '../gelistirme/ekranlar';
import { Toaster } from '../ortak/kit/Bildirimler';
import { useEfektMotorEsitleyici } from '../ses/efektEsitleyici';
import { requestSettingsTab } from './ayarSekmesi';
import { SettingsSection } from './AyarlarEkrani';
import { GecikmeKipiDugmesi } from './menuler/GecikmeKipiDugmesi';
import { KameraMenusu, KameraSecici } from './menuler/KameraMenusu';
import { KendiSesMenusu } from './menuler/KendiSesMenusu';
import { SesIslemePaneli } from './menuler/SesIslemePaneli';
import { kucukDugme } from '../ortak/kit/dugme';
import type { EskiDelay } from '../ses/efektZinciri';
import { AdminPanelSection } from './yonetici/AdminPanelSection';
import { useOturum } from './ortak';
import { SpotifyYayinIzleyicisi } from './spotify/SpotifyYayinIzleyicisi';
import { BirlikteDinlemeKarti } from './spotify/BirlikteDinlemeKarti';

// The small audio menus side by side, each with a local host.
function SesMenuleri() {
  const [sagir, setSagir] = useState(false);
  const [kamera, setKamera] = useState('default');
  const [kameraAcik, setKameraAcik] = useState(false);
  const [secici, setSecici] = useState(false);
  const [eko, setEko] = useState(true);
  const [gurultu, setGurultu] = useState(true);
  const [kapi, setKapi] = useState<{ reduction?: number }>({ reduction: 0.8 });
  const [monitor, setMonitor] = useState({ enabled: true, volume: 2 });
  const [delay, setDelay] = useState<EskiDelay>({ enabled: true, time: 0.3, senkron: null });
  const [kazanc, setKazanc] = useState(1);
  useEfektMotorEsitleyici();
  return (
    <div className="flex min-h-screen flex-wrap items-start gap-6 bg-background p-6 text-foreground">
      <KendiSesMenusu sagir={sagir} setSagir={setSagir} ayarlariAc={() => undefined} />
      <div className="flex flex-col gap-4">
        <KameraMenusu kameralar={[]} secili={kamera} sec={setKamera} acik={kameraAcik} degistir={setKameraAcik} />
        <div className="flex items-center gap-2 rounded-lg border border-white/10 bg-card/60 p-2">
          <GecikmeKipiDugmesi />
          <button type="button" className={kucukDugme} onClick={() => setSecici(true)}>Kamera seç…</button>
        </div>
      </div>
      <div className="max-h-[90vh] overflow-y-auto rounded-lg border border-white/10 bg-popover p-2">
        <SesIslemePaneli echoCancellationOn={eko} noiseReductionOn={gurultu} uygula={(e, g) => { setEko(e); setGurultu(g); }}
          kapi={kapi} setKapi={setKapi} monitor={monitor} setMonitor={setMonitor} delay={delay} setDelay={setDelay}
          micGain={kazanc} setMicGain={setKazanc} kip="engine" istatistik={{ latency_ms: 9.4 }} tempo={120} />
      </div>
      <KameraSecici acik={secici} mevcut={kamera} kapat={() => setSecici(false)} onayla={(c) => { setKamera(c); setSecici(false); setKameraAcik(true); }} />
      <Toaster theme="dark" />
    </div>
  );
}

// Opens the settings on a given tab (written as a pending request before the screen mounts),
// with the effect sync the main screen runs.
function Sekmede({ sekme }: { sekme: string }) {
  useState(() => requestSettingsTab(sekme));
  useEfektMotorEsitleyici();
  return (
    <div className="h-screen bg-background text-foreground">
      <SettingsSection />
      <Toaster theme="dark" />
    </div>
  );
}

// The administrators' panel for the signed-in user (the server refuses a non-administrator).
function YoneticiPaneli() {
  const k = useOturum();
  return (
    <div className="h-screen">
      {k && <AdminPanelSection currentUserId={k.uid} currentUserName={k.displayName || k.email || ''} onClose={() => undefined} />}
      <Toaster theme="dark" />
    </div>
  );
}

// The integrations tab with the now-playing publisher the main screen runs.
function Entegrasyonlar() {
  const k = useOturum();
  return (
    <>
      <SpotifyYayinIzleyicisi uid={k?.uid ?? null} />
      <BirlikteDinlemeKarti uid={k?.uid ?? null} />
      <Sekmede sekme="integrations" />
    </>
  );
}

export const AYARLAR_EKRANLARI: Record<string, EkranKaydi> = {
  'ayarlar-entegrasyonlar': { baslik: 'Ayarlar › Entegrasyonlar', oturum: true, ciz: () => <Entegrasyonlar /> },
  yonetici: { baslik: 'Yönetici Paneli', oturum: true, ciz: () => <YoneticiPaneli /> },
  ayarlar: { baslik: 'Ayarlar', ciz: () => <Sekmede sekme="genel" /> },
  'ayarlar-gizlilik': { baslik: 'Ayarlar › Gizlilik', oturum: true, ciz: () => <Sekmede sekme="gizlilik" /> },
  'ayarlar-bildirimler': { baslik: 'Ayarlar › Bildirimler', ciz: () => <Sekmede sekme="bildirimler" /> },
  'ayarlar-ses': { baslik: 'Ayarlar › Ses', ciz: () => <Sekmede sekme="audio" /> },
  'ayarlar-gorunum': { baslik: 'Ayarlar › Görünüm', ciz: () => <Sekmede sekme="appearance" /> },
  'ayarlar-zemin': { baslik: 'Ayarlar › Görünüm, oturum açık (fotoğraf zemini)', oturum: true, ciz: () => <Sekmede sekme="appearance" /> },
  'ayarlar-kisayollar': { baslik: 'Ayarlar › Kısayollar (yalnızca masaüstü kabuğunda)', ciz: () => <Sekmede sekme="shortcuts" /> },
  'ses-menuleri': { baslik: 'Hızlı ses menüsü, kamera menüsü, gecikme modu, ses işleme paneli', ciz: () => <SesMenuleri /> },
  'ayarlar-cihazlar': { baslik: 'Ayarlar › Cihazlar: ses yolu, motor cihazları, efektler', ciz: () => <Sekmede sekme="devices" /> },
};
