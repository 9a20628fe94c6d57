// The "Entegrasyonlar" tab: the music-service card that follows the profile's live
// `spotifyStatus`, the sign-in and sign-out, and the user's own client id with its steps.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { ChevronDown, Copy, ExternalLink, Music2 } from 'lucide-react';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../../ortak/kit/dugme';
import { confirmDialog } from '../../ortak/kit/onay';
import { hostKind } from '../../platform/ortam';
import { openExternalUrl } from '../../platform/yardimcilar';
import { useUygulama } from '../../uygulama';
import { Kart, secimSinifi, useOturum } from '../ortak';
import { spotifyBaglan, spotifyBaglantisiniKes, spotifyKimligiKaydet } from './baglanti';
import type { SpotifyDurumu } from './birlikteDinleme';
import {
  dakikaSaniye,
  SPOTIFY_ANAHTARLARI,
  SPOTIFY_YONLENDIRME,
  spotifyAyari,
  spotifyKimligi,
  spotifyKimligiAlani,
  spotifyKimligiBul,
  spotifyKimligiGecerli,
  spotifyYapilandirildi,
} from './spotify';

export function SpotifyIsareti({ className }: { className?: string }) {
  return (
    <svg viewBox="0 0 24 24" className={className} aria-hidden="true">
      <circle cx="12" cy="12" r="11" fill="#1db954" />
      <g fill="none" stroke="#000" strokeLinecap="round">
        <path d="M6 9c4-1.3 8.5-.9 12.4 1.1" strokeWidth="1.9" />
        <path d="M6.8 12.4c3.3-.9 6.8-.6 10 .9" strokeWidth="1.6" />
        <path d="M7.6 15.6c2.6-.7 5.2-.4 7.6.7" strokeWidth="1.3" />
      </g>
    </svg>
  );
}

function useSpotifyDurumu(uid: string | null): SpotifyDurumu | null {
  const { arka } = useUygulama();
  const [d, setD] = useState<SpotifyDurumu | null>(null);
  useEffect(() => {
    setD(null);
    if (!uid) return;
    return arka.belgeler.doc(`users/${uid}`).onSnapshot(
      (b) => {
        const s = (b.data() as Record<string, unknown> | undefined)?.spotifyStatus;
        setD(s && typeof s === 'object' ? (s as SpotifyDurumu) : null);
      },
      () => setD(null),
    );
  }, [arka, uid]);
  return d;
}

// Starts at the reported position and moves a second every second, up to the end.
function IlerlemeCubugu({ bas, son, anahtar }: { bas: number; son: number; anahtar: string }) {
  const [ms, setMs] = useState(bas);
  useEffect(() => {
    setMs(bas);
    const z = setInterval(() => setMs((m) => Math.min(son, m + 1000)), 1000);
    return () => clearInterval(z);
  }, [bas, son, anahtar]);
  const yuzde = son > 0 ? Math.min(100, (ms / son) * 100) : 0;
  return (
    <div className="flex items-center gap-2 text-[11px] tabular-nums text-muted-foreground">
      <span>{dakikaSaniye(ms)}</span>
      <div className="h-1 flex-1 overflow-hidden rounded bg-white/10">
        <div className="h-full rounded bg-[#1db954] transition-[width] duration-1000 ease-linear" style={{ width: `${yuzde}%` }} />
      </div>
      <span>{dakikaSaniye(son)}</span>
    </div>
  );
}

function Adim({ n, children }: { n: number; children: ReactNode }) {
  return (
    <li className="flex gap-2">
      <span className="mt-0.5 flex h-5 w-5 shrink-0 items-center justify-center rounded-full bg-white/10 text-[11px] font-semibold">{n}</span>
      <span className="leading-relaxed">{children}</span>
    </li>
  );
}

function KendiUygulaman({ alan, setAlan, kaydet }: { alan: string; setAlan(v: string): void; kaydet(): void }) {
  const { depo } = useUygulama();
  const ayar = spotifyAyari();
  const kayitli = spotifyKimligiAlani(depo);
  const [acik, setAcik] = useState(() => !depo.oku(SPOTIFY_ANAHTARLARI.istemci));
  const panel = ayar.panel;
  const ipucu = spotifyKimligiGecerli(kayitli)
    ? 'Kendi kimliğin kayıtlı ve kullanılıyor. Boşaltıp kaydedersen uygulamanın kendi kimliğine döner.'
    : spotifyKimligiGecerli(ayar.istemci)
      ? 'Boş bırakabilirsin — uygulama kendi kimliğiyle bağlanır. Burası yalnızca kendi Developer uygulamanı kullanmak istersen.'
      : 'Kimliği kopyalaman yeterli; buraya yazman gerekmiyor. Adımlar aşağıda.';
  return (
    <div className="rounded-lg border border-white/10 bg-background/40">
      <button type="button" aria-expanded={acik} onClick={() => setAcik(!acik)}
        className="flex w-full items-center justify-between gap-2 px-3 py-2.5 text-left text-sm font-medium">
        Sınırsız kullanım: kendi Spotify uygulamanı bağla
        <ChevronDown size={16} className={cn('shrink-0 transition-transform', acik && 'rotate-180')} />
      </button>
      {acik && (
        <div className="flex flex-col gap-3 border-t border-white/10 px-3 py-3 text-xs text-muted-foreground">
          <p className="leading-relaxed">
            Uygulamayla gelen ortak Spotify bağlantısı yalnızca sınırlı sayıda hesapla çalışıyor ve her hesabın elle eklenmesi gerekiyor. Kendi Spotify uygulamanı oluşturursan bu sınır seni hiç ilgilendirmez — kendi uygulamanda tek kullanıcı sensin. İki dakika sürüyor, ücretsiz ve bir kez yapılıyor.
          </p>
          {panel && (
            <button type="button" className={cn(kucukDugme, 'self-start')} onClick={() => void openExternalUrl(panel)}>
              <ExternalLink size={13} /> Spotify Developer panelini aç
            </button>
          )}
          <form className="flex flex-col gap-1" onSubmit={(e) => { e.preventDefault(); kaydet(); }}>
            <span className="font-medium text-foreground">Spotify Client ID</span>
            <div className="flex gap-2">
              <input className={cn(secimSinifi, 'font-mono')} aria-label="Spotify Client ID" value={alan}
                placeholder="Kopyalayın, kendiliğinden dolar…" onChange={(e) => setAlan(e.target.value)} />
              <button type="submit" className={cn(kucukDugme, kucukDugmeBirincil)}>Kaydet</button>
            </div>
            <span>{ipucu}</span>
          </form>
          <p>Spotify Web API entegrasyonu tamamen bağımsız çalıştığı için kendi Developer uygulamanızı bağlayabilirsiniz:</p>
          <ol className="flex flex-col gap-2 text-foreground/90">
            <Adim n={1}>{panel ? <button type="button" className="text-primary underline" onClick={() => void openExternalUrl(panel)}>{panel}</button> : 'Spotify Developer paneli'} adresine gidip Spotify hesabınızla giriş yapın.</Adim>
            <Adim n={2}><b>Create App</b> butonuna tıklayın.</Adim>
            <Adim n={3}>Uygulama adı ve açıklaması girin.</Adim>
            <Adim n={4}>
              <b>Redirect URI</b> alanına tam olarak şunu ekleyin:{' '}
              <code className="rounded bg-white/10 px-1.5 py-0.5 font-mono">{SPOTIFY_YONLENDIRME}</code>{' '}
              <button type="button" className={kucukDugme}
                onClick={() => void navigator.clipboard?.writeText(SPOTIFY_YONLENDIRME).then(() => toast.success('Adres kopyalandı'), () => undefined)}>
                <Copy size={12} /> Kopyala
              </button>
            </Adim>
            <Adim n={5}><b>User Management</b> bölümüne kendi Spotify hesabının e-postasını ekle. Yeni uygulamalar "Development mode"da açılıyor ve bu listede olmayan hesaplar bağlanamıyor.</Adim>
            <Adim n={6}>Kutuları onaylayıp uygulamayı oluşturun, ardından <b>Settings</b> butonundan <b>Client ID</b> değerinizi kopyalayın.</Adim>
            <Adim n={7}>Uygulamaya dönün — <b>başka bir şey yapmanıza gerek yok</b>. Kopyaladığınız kimlik tanınıp size sorulur. Bildirim çıkmazsa bu sayfada <b>Ctrl+V</b> yapmanız yeterli; alanı bulup kaydetmeniz gerekmiyor.</Adim>
          </ol>
        </div>
      )}
    </div>
  );
}

// While the tab is open: an id on the clipboard is offered once; a paste outside a field saves it.
function usePanoYardimi(kaydet: (id: string) => void) {
  const { depo } = useUygulama();
  const sunulan = useRef(new Set<string>());
  const kaydetRef = useRef(kaydet);
  kaydetRef.current = kaydet;
  useEffect(() => {
    const bak = async () => {
      try {
        const metin = await navigator.clipboard?.readText?.();
        const id = metin ? spotifyKimligiBul(metin) : null;
        if (!id || id === (depo.oku(SPOTIFY_ANAHTARLARI.istemci) ?? '').trim().toLowerCase() || sunulan.current.has(id)) return;
        sunulan.current.add(id);
        toast('Panoda bir Spotify Client ID var', {
          description: `…${id.slice(-8)} — kaydetmek ister misin?`,
          action: { label: 'Kullan', onClick: () => kaydetRef.current(id) },
        });
      } catch {
        // no clipboard permission: nothing offered
      }
    };
    const yapistir = (e: ClipboardEvent) => {
      const h = e.target as HTMLElement | null;
      if (h && (h.tagName === 'INPUT' || h.tagName === 'TEXTAREA' || h.isContentEditable)) return;
      const id = spotifyKimligiBul(e.clipboardData?.getData('text') ?? '');
      if (!id) return;
      e.preventDefault();
      kaydetRef.current(id);
    };
    void bak();
    const odak = () => void bak();
    window.addEventListener('focus', odak);
    document.addEventListener('paste', yapistir);
    return () => {
      window.removeEventListener('focus', odak);
      document.removeEventListener('paste', yapistir);
    };
  }, [depo]);
}

export function EntegrasyonlarSekmesi() {
  const { arka, depo, kopru } = useUygulama();
  const k = useOturum();
  const uid = k?.uid ?? null;
  const durum = useSpotifyDurumu(uid);
  const [alan, setAlan] = useState(() => spotifyKimligiAlani(depo));
  const [, yenile] = useState(0);
  const kaydet = (girdi: string) => {
    if (spotifyKimligiKaydet(depo, girdi)) {
      setAlan(spotifyKimligiAlani(depo));
      yenile((n) => n + 1);
    }
  };
  usePanoYardimi(kaydet);
  const bagli = durum?.isConnected === true;
  const ayarli = spotifyYapilandirildi();
  const kes = async () => {
    if (!uid) return;
    const evet = await confirmDialog({
      baslik: 'Spotify Bağlantısını Kes',
      metin: 'Spotify bağlantısını kesmek istediğinize emin misiniz?',
      onayMetni: 'Bağlantıyı Kes',
      tehlikeli: true,
    });
    if (evet) await spotifyBaglantisiniKes({ depo, arka, uid });
  };
  return (
    <div className="flex flex-col gap-4" data-entegrasyonlar>
      <Kart
        baslik="Spotify Entegrasyonu"
        aciklama="Profilinizde ne dinlediğinizi arkadaşlarınızla anlık olarak paylaşın."
        sag={
          <div className="flex items-center gap-2">
            {bagli && <span className="rounded-full bg-[#1db954]/15 px-2 py-0.5 text-[11px] font-semibold text-[#1db954]">Bağlı</span>}
            <SpotifyIsareti className="h-7 w-7" />
          </div>
        }>
        {!ayarli ? (
          <div className="rounded-lg border border-amber-400/30 bg-amber-400/10 p-3 text-xs leading-relaxed text-amber-200" role="status">
            <p className="font-semibold">Spotify bağlantısı bu sürümde yapılandırılmamış.</p>
            <p className="mt-1 text-amber-200/80">
              Spotify'ın giriş ve Web API adresleri derleme ayarlarıdır; bu derlemede verilmedikleri için hesap bağlanamıyor ve çalan şarkı paylaşılmıyor.
            </p>
          </div>
        ) : bagli ? (
          <div className="flex flex-col gap-3">
            <div className="flex items-center justify-between gap-3">
              <div>
                <div className="font-semibold">Spotify Hesabı Bağlı</div>
                <div className="text-xs text-muted-foreground">Spotify uygulamasında çalan şarkılar anlık taranıyor.</div>
              </div>
              <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} onClick={() => void kes()}>Bağlantıyı Kes</button>
            </div>
            {durum?.isPlaying ? (
              <div className="flex items-center gap-3 rounded-lg border border-[#1db954]/25 bg-[#1db954]/5 p-3">
                {durum.albumArt ? (
                  <img src={durum.albumArt} alt="" className="h-14 w-14 shrink-0 animate-[spin_12s_linear_infinite] rounded-full object-cover" />
                ) : (
                  <div className="flex h-14 w-14 shrink-0 animate-[spin_12s_linear_infinite] items-center justify-center rounded-full bg-white/10"><Music2 size={20} /></div>
                )}
                <div className="min-w-0 flex-1">
                  <div className="text-[11px] font-semibold uppercase tracking-wide text-[#1db954]">Şu An Dinliyorsun (Gerçek Zamanlı)</div>
                  <div className="truncate font-medium">{durum.trackName || 'Bilinmeyen Şarkı'}</div>
                  <div className="mb-1.5 truncate text-xs text-muted-foreground">{durum.artistName || 'Bilinmeyen Sanatçı'}</div>
                  <IlerlemeCubugu bas={durum.progressMs ?? 0} son={durum.durationMs ?? 0} anahtar={`${durum.trackName}:${durum.updatedAt}`} />
                </div>
              </div>
            ) : (
              <div className="rounded-lg border border-white/10 bg-background/40 p-3">
                <div className="font-medium">Şu anda müzik oynatılmıyor</div>
                <p className="mt-1 text-xs leading-relaxed text-muted-foreground">
                  Telefonunuzdan, tabletinizden veya bilgisayarınızdan Spotify uygulamasını açıp bir şarkı oynatmaya başladığınızda durumunuz otomatik güncellenecektir.
                </p>
              </div>
            )}
          </div>
        ) : (
          <div className="flex flex-col gap-3">
            <div>
              <div className="font-semibold">Spotify Hesabınızı Bağlayın</div>
              <p className="text-xs leading-relaxed text-muted-foreground">
                Hesabınızı bağlayarak ne dinlediğinizi lobi sunucusundaki diğer müzisyenlere anlık olarak gösterebilirsiniz.
              </p>
              {!spotifyKimligiGecerli(spotifyKimligi(depo)) && (
                <p className="mt-1 text-xs text-amber-300">Önce aşağıdaki adımlarla kendi Spotify Client ID'ni gir.</p>
              )}
            </div>
            <button type="button" className={cn(kucukDugme, 'self-start border-[#1db954]/40 bg-[#1db954] font-semibold text-black hover:bg-[#1ed760]')}
              onClick={() => void spotifyBaglan({ depo, kopru, arka, uid, masaustu: hostKind === 'desktop', ac: (a) => import('../../platform/acici').then((m) => m.acAdres(a)) })}>
              <SpotifyIsareti className="h-4 w-4" /> Spotify Hesabını Yetkilendir
            </button>
          </div>
        )}
        {ayarli && <KendiUygulaman alan={alan} setAlan={setAlan} kaydet={() => kaydet(alan)} />}
      </Kart>
    </div>
  );
}
