// The signed-in user's home: title bar, community rail, sidebar, header bar and the main area.
import { useEffect, useMemo, useState } from 'react';
import { toast } from 'sonner';
import { Construction, House } from 'lucide-react';
import { hostKind } from '../platform/ortam';
import { baglantiyiSurdur, type MotorDurumu } from '../motor/surdurme';
import { motorBaglantisi, useUygulama } from '../uygulama';
import { OfflineScreen } from '../ortak/kit/cevrimici';
import { cn } from '../ortak/kit/cn';
import type { Kullanici } from '../arka';
import {
  ANA_KAPI,
  CIKARILMA_METNI,
  baslaticiYazici,
  cikarilmaDurumu,
  ekranKapisi,
  ilkYaziKanali,
  kanalOnarimi,
  konumBasligi,
  panelTuru,
  sonCagriSirasi,
  type Gorunum,
} from './anaDurumu';
import { useProfilVeTopluluklar } from './topluluklar';
import { BaslikCubugu } from './BaslikCubugu';
import { Kenar } from './Kenar';
import { UstCubuk, toplulukHarfleri } from './UstCubuk';

const masaustu = hostKind === 'desktop';

function motorMetni(d: MotorDurumu): string {
  switch (d.tur) {
    case 'baglaniyor':
      return 'Ses motoruna bağlanılıyor…';
    case 'bagli':
      return 'Ses motoru bağlı';
    case 'koptu':
      return 'Ses motoruyla bağlantı koptu; yeniden bağlanılıyor…';
    case 'baglanamadi':
      return 'Ses motoruna bağlanılamadı: ' + String(d.hata);
  }
}

function useCevrimici(): boolean {
  const [v, setV] = useState(() => navigator.onLine);
  useEffect(() => {
    const ac = () => setV(true);
    const kapa = () => setV(false);
    window.addEventListener('online', ac);
    window.addEventListener('offline', kapa);
    return () => {
      window.removeEventListener('online', ac);
      window.removeEventListener('offline', kapa);
    };
  }, []);
  return v;
}

// The session as this screen sees it: only the newest callback applies.
function useOturum(): { kullanici: Kullanici | null; yukleniyor: boolean } {
  const { arka } = useUygulama();
  const [d, setD] = useState<{ kullanici: Kullanici | null; yukleniyor: boolean }>({ kullanici: null, yukleniyor: true });
  useEffect(() => {
    const sira = sonCagriSirasi();
    return arka.auth.onAuthStateChanged((k) => {
      const n = sira.al();
      queueMicrotask(() => {
        if (sira.gecerli(n)) setD({ kullanici: k, yukleniyor: false });
      });
    });
  }, [arka]);
  return d;
}

// The launcher shows the app's look before the page loads; kept current after quiet spells.
function useBaslaticiGorunumu() {
  const { kopru } = useUygulama();
  useEffect(() => {
    if (!masaustu || !kopru) return;
    const kok = document.documentElement;
    const y = baslaticiYazici((icerik) => kopru.invoke('baslatici_gorunumu_yaz', { icerik }));
    const kayit = () => {
      const s = getComputedStyle(kok);
      return {
        tema: kok.dataset.theme ?? 'obsidian',
        vurgu: s.getPropertyValue('--primary').trim(),
        arkaPlan: s.getPropertyValue('--background').trim(),
        zemin: null,
      };
    };
    y.iste(kayit);
    const g = new MutationObserver(() => y.iste(kayit));
    g.observe(kok, { attributes: true, attributeFilter: ['data-theme', 'data-zemin-aktif', 'style'] });
    return () => {
      g.disconnect();
      y.durdur();
    };
  }, [kopru]);
}

const GORUNUM_ADLARI: Partial<Record<Gorunum, string>> = {
  dashboard: 'Arkadaşlar',
  dm: 'Direkt mesajlar',
  profile: 'Profil ve ayarlar',
  'jam-room': 'Ses odası',
  projects: 'Proje Bul',
  kulak: 'Müzik Kulağı',
  mesajlar: 'Mesajlar',
  'p2p-share': 'Dosya Paylaşımı',
};

// Areas that later work builds: each says plainly that it is not there yet.
function HenuzHazirDegil({ ad }: { ad: string }) {
  return (
    <div data-henuz-yok className="flex h-full items-center justify-center p-8">
      <div className="max-w-sm rounded-xl border border-border/60 bg-card/60 px-8 py-10 text-center">
        <Construction className="mx-auto mb-4 text-primary" size={28} />
        <h2 className="text-base font-semibold text-foreground">{ad}</h2>
        <p className="mt-2 text-sm text-muted-foreground">Bu bölüm henüz hazır değil.</p>
      </div>
    </div>
  );
}

function Ray({ topluluklar, secili, onSec }: { topluluklar: { id: string; name: string; shortName: string }[]; secili: string; onSec(id: string): void }) {
  return (
    <nav data-ray className="flex w-[60px] shrink-0 flex-col items-center gap-2 border-r border-border/60 bg-background py-3">
      <button type="button" title="Ana Sayfa" aria-label="Ana Sayfa" onClick={() => onSec('home')}
        className={cn('flex h-11 w-11 items-center justify-center rounded-2xl transition-colors',
          secili === 'home' ? 'bg-primary text-primary-foreground' : 'bg-secondary text-muted-foreground hover:text-foreground')}>
        <House size={20} />
      </button>
      <div className="my-1 h-px w-8 bg-border" />
      {topluluklar.slice(0, 8).map((c) => (
        <button key={c.id} type="button" title={c.name} onClick={() => onSec(c.id)}
          className={cn('flex h-11 w-11 items-center justify-center rounded-2xl bg-secondary text-[13px] font-semibold transition-colors',
            secili === c.id ? 'text-primary ring-2 ring-primary' : 'text-muted-foreground hover:text-foreground')}>
          {toplulukHarfleri(c)}
        </button>
      ))}
    </nav>
  );
}

export function AnaEkran() {
  const u = useUygulama();
  const { arka } = u;
  const cevrimici = useCevrimici();
  const { kullanici, yukleniyor } = useOturum();
  const uid = kullanici?.uid ?? null;
  const [motor, setMotor] = useState<MotorDurumu | null>(null);
  const [gorunum, setGorunum] = useState<Gorunum>('dashboard');
  const [secili, setSecili] = useState('home');
  const [kanal, setKanal] = useState('');
  const { profil, topluluklar, yuklendi, siraKaydet } = useProfilVeTopluluklar(arka, uid, (m) => toast.error(m));

  useEffect(() => {
    if (!masaustu) return;
    return baglantiyiSurdur(setMotor, motorBaglantisi(u));
  }, [u]);
  useBaslaticiGorunumu();

  const topluluk = useMemo(() => topluluklar.find((c) => c.id === secili) ?? null, [topluluklar, secili]);

  // A community the user was removed from (or that vanished) sends them home.
  useEffect(() => {
    if (!uid || secili === 'home' || !yuklendi) return;
    const c = topluluklar.find((t) => t.id === secili);
    const neden = c ? cikarilmaDurumu(c, uid) : null;
    if (c && !neden) return;
    setSecili('home');
    setKanal('');
    setGorunum('dashboard');
    if (neden) toast.error(CIKARILMA_METNI[neden]);
  }, [uid, secili, topluluklar, yuklendi]);

  useEffect(() => {
    if (!uid) return;
    const o = kanalOnarimi(topluluk, uid, kanal, gorunum);
    if (!o) return;
    if (o.gunluk) console.log(o.gunluk, kanal);
    setKanal(o.kanal);
  }, [topluluk, uid, kanal, gorunum]);

  const toplulukAc = (id: string) => {
    setSecili(id);
    if (id === 'home') {
      setKanal('');
      setGorunum('dashboard');
      return;
    }
    const c = topluluklar.find((t) => t.id === id);
    setKanal(c ? ilkYaziKanali(c) : '');
    setGorunum('home');
  };

  // The sign-in, verification, terms and ban gates stand in front of this screen (the sign-in area).
  const kapi = ekranKapisi({ ...ANA_KAPI, cevrimici, oturum: !!kullanici, acilisBitti: !yukleniyor });
  if (kapi === 'cevrimdisi') return <OfflineScreen />;
  if (kapi !== 'ana' || !uid) {
    return (
      <div className="flex h-screen flex-col bg-background">
        <BaslikCubugu baslik="" kabukta={masaustu} />
        <div className="flex flex-1 items-center justify-center text-sm text-muted-foreground">Yükleniyor…</div>
      </div>
    );
  }

  const baslik = konumBasligi(gorunum, topluluk, kanal);
  const panel = panelTuru(gorunum, secili, kanal);
  const kenarGizli = gorunum === 'dashboard' || gorunum === 'projects' || gorunum === 'kulak';
  const kanalAdi = topluluk?.channels.find((k) => k.id === kanal)?.name;
  const alanAdi =
    panel === 'sohbet' && topluluk ? (kanalAdi ? `#${kanalAdi}` : topluluk.name) : GORUNUM_ADLARI[gorunum] ?? 'Ana Sayfa';

  return (
    <div data-ana-ekran className="flex h-screen flex-col overflow-hidden bg-background text-foreground">
      <BaslikCubugu baslik={baslik} kabukta={masaustu} />
      <div className="flex min-h-0 flex-1">
        <Ray topluluklar={topluluklar} secili={secili} onSec={toplulukAc} />
        {!kenarGizli && (
          <Kenar uid={uid} profil={profil} topluluk={topluluk} kanal={kanal}
            onKanal={(id) => {
              setKanal(id);
              setGorunum('home');
            }}
            onGorunum={(g) => setGorunum(g)} />
        )}
        <div className="flex min-w-0 flex-1 flex-col">
          <UstCubuk topluluklar={topluluklar} secili={secili} onSec={toplulukAc} onSira={(s) => void siraKaydet(s)}
            onSesAyarlari={() => setGorunum('profile')} />
          <main className="relative min-h-0 flex-1 overflow-auto">
            <HenuzHazirDegil ad={alanAdi} />
            {motor && (
              <p data-motor-durumu={motor.tur} className="absolute bottom-3 right-4 text-xs text-muted-foreground">
                {motorMetni(motor)}
              </p>
            )}
          </main>
        </div>
      </div>
    </div>
  );
}
