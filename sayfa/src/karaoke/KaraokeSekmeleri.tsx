// The karaoke panel's "Bağlantı" tab (search, or a link opened in the computer's browser or the
// music app whose sound the engine then captures; on a stage, the video on the stage's screen) and
// its "Uygulamadan" tab (the applications that play sound, chosen by hand).
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { uclar } from '../arka/adresler';
import type { KomutAdi, KomutArgumanlari } from '../motor/komutlar';
import type { AyarDeposu } from '../ortak/depo';
import { kucukDugme, kucukDugmeBirincil } from '../ortak/kit/dugme';
import { cn } from '../ortak/kit/cn';
import { authHeader } from '../ortak/uzak/dosya';
import { openExternalUrl } from '../platform/yardimcilar';
import { karaokeDeposu } from '../ana/karaokeDeposu';
import { karaokeKomutu, type KaraokeMotoru } from './karaokeIslemleri';
import {
  ARAMA_EKI_ANAHTARI, aramaEkiAcik, aramaSonuclari, aramaSorgusu, baglantiTani, baglantiUygulamaAdi, uygulamaAdi, uygulamalarOku,
  videoKimligi, yakalanacakUygulama, type BaglantiTuru, type CalanUygulama, type VideoSonucu,
} from './karaokePaneli';

export type Gonder = <K extends KomutAdi>(ad: K, arg: KomutArgumanlari[K]) => Promise<void>;

const YAKALAMA_ARALIGI_MS = 700;
const YAKALAMA_SURESI_MS = 25_000;
const uyu = (ms: number) => new Promise((r) => setTimeout(r, ms));
const linkBenzeri = (t: string) => /^[a-z][a-z0-9+.-]*:/i.test(t) || /^[^\s]+\.[^\s]+$/.test(t);

export function BaglantiSekmesi({ motor, depo, sahne, gonder }: { motor: KaraokeMotoru; depo: AyarDeposu; sahne: boolean; gonder: Gonder }) {
  const [metin, setMetin] = useState('');
  const [ekAcik, setEkAcik] = useState(() => aramaEkiAcik(depo));
  const [sonuclar, setSonuclar] = useState<VideoSonucu[] | null>(null);
  const [uyari, setUyari] = useState<string | null>(null);
  const [bekleyen, setBekleyen] = useState<BaglantiTuru | null>(null);
  const aramaNo = useRef(0);
  const beklemeNo = useRef(0);
  useEffect(() => () => void beklemeNo.current++, []);

  const t = metin.trim();
  const baglanti = baglantiTani(t);
  const perdeye = sahne && baglanti?.tur === 'video';

  const uygulamalar = async () => uygulamalarOku((await karaokeKomutu(motor, 'karaoke_uygulamalar', {})).liste);

  // Opens the link and waits for the application that starts playing it.
  const ac = async (adres: string, tur: BaglantiTuru) => {
    const bu = ++beklemeNo.current;
    setUyari(null);
    const once = await uygulamalar().catch(() => []);
    await openExternalUrl(adres);
    if (bu !== beklemeNo.current) return;
    setBekleyen(tur);
    for (const son = Date.now() + YAKALAMA_SURESI_MS; Date.now() < son; ) {
      await uyu(YAKALAMA_ARALIGI_MS);
      if (bu !== beklemeNo.current) return;
      const u = yakalanacakUygulama(once, await uygulamalar().catch(() => []), tur);
      if (bu !== beklemeNo.current) return;
      if (u) {
        setBekleyen(null);
        setMetin('');
        void gonder('karaoke_uygulama', { pid: u.pid, ad: baglantiUygulamaAdi(tur) });
        return;
      }
    }
    setBekleyen(null);
    setUyari(`Şarkı başlamadı. ${tur === 'muzik' ? "Spotify'da" : 'Tarayıcıda'} oynat'a bastıysan Uygulamadan sekmesinden elle seç.`);
  };

  const ara = async () => {
    const bu = ++aramaNo.current;
    setUyari(null);
    try {
      const y = await fetch(uclar.ytSearch(aramaSorgusu(t, ekAcik)), { headers: await authHeader() });
      const j = (await y.json().catch(() => null)) as { error?: unknown } | null;
      if (bu !== aramaNo.current) return;
      const hata = j && !Array.isArray(j) && typeof j.error === 'string' && j.error ? j.error : null;
      if (!y.ok || hata) {
        setSonuclar(null);
        setUyari(hata ?? 'Arama yapılamadı.');
        return;
      }
      setSonuclar(aramaSonuclari(j));
    } catch {
      if (bu === aramaNo.current) setUyari('Arama servisine ulaşılamadı.');
    }
  };

  const perdedeAc = () => {
    const vid = baglanti ? videoKimligi(baglanti.adres) : null;
    if (!vid) {
      setUyari('Bu YouTube bağlantısında bir video bulunamadı.');
      return;
    }
    karaokeDeposu.yaz({ sahneVideo: { vid, pid: 0 } });
    setMetin('');
  };

  const gonderildi = (e: FormEvent) => {
    e.preventDefault();
    if (!t) return;
    if (baglanti) void ac(baglanti.adres, baglanti.tur);
    else if (linkBenzeri(t)) setUyari('Bu bir YouTube ya da Spotify bağlantısı değil.');
    else void ara();
  };

  const sec = (s: VideoSonucu) => {
    if (sahne) karaokeDeposu.yaz({ sahneVideo: { vid: s.id, pid: 0 } });
    else void ac(`https://www.youtube.com/watch?v=${s.id}`, 'video');
  };

  return (
    <div data-karaoke-baglanti className="flex flex-col gap-2">
      <form className="flex gap-2" onSubmit={gonderildi}>
        <input aria-label="Şarkı ara ya da bağlantı yapıştır" placeholder="Şarkı ara ya da bağlantı yapıştır" value={metin}
          onChange={(e) => { setMetin(e.target.value); setUyari(null); }}
          className="min-w-0 flex-1 rounded-md border border-white/10 bg-black/20 px-2 py-1.5 text-sm" />
        <button type="submit" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!t}>
          {perdeye ? 'Tarayıcıda' : baglanti ? 'Aç' : 'Ara'}
        </button>
      </form>
      {perdeye && <button type="button" className={kucukDugme} onClick={perdedeAc}>Sahnedeki perdede aç</button>}
      <p className="text-xs text-muted-foreground">
        {perdeye
          ? 'Perdede açarsan video sahnedeki perdede oynar ve odadaki herkes aynı yeri görür. Sesi Quvana karşıya gönderir, bir şey indirmez.'
          : "Şarkı bilgisayarındaki tarayıcıda ya da Spotify'da açılır, onu oradan yönetirsin. Quvana yalnızca sesini karşıya gönderir, bir şey indirmez."}
      </p>
      <label className="flex items-center gap-1.5 text-xs">
        <input type="checkbox" checked={ekAcik} onChange={(e) => { setEkAcik(e.target.checked); depo.yaz(ARAMA_EKI_ANAHTARI, e.target.checked ? '1' : '0'); }} />
        Ararken karaoke sürümünü bul
      </label>
      {bekleyen && (
        <p data-karaoke-bekliyor className="flex items-center gap-2 text-xs">
          <span>{bekleyen === 'muzik' ? 'Spotify açıldı.' : 'Tarayıcıda açıldı.'} Şarkıyı başlat, ses gelince kendiliğinden yakalanacak.</span>
          <button type="button" className={kucukDugme} onClick={() => { beklemeNo.current++; setBekleyen(null); }}>İptal</button>
        </p>
      )}
      {uyari && <p data-karaoke-uyari className="text-xs text-amber-300">{uyari}</p>}
      {sonuclar && (
        <ul data-karaoke-sonuclar className="flex flex-col gap-1">
          {sonuclar.length === 0 && <li className="text-xs text-muted-foreground">Sonuç bulunamadı. Başka bir şekilde yazmayı dene.</li>}
          {sonuclar.map((s) => (
            <li key={s.id}>
              <button type="button" className="flex w-full items-center gap-2 rounded-md px-1 py-1 text-left hover:bg-white/5" onClick={() => sec(s)}>
                {s.kucukResim && <img src={s.kucukResim} alt="" className="h-9 w-16 rounded object-cover" />}
                <span className="min-w-0">
                  <span className="block truncate text-sm">{s.baslik}</span>
                  <span className="block truncate text-xs text-muted-foreground">{s.sanatci}</span>
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function UygulamaSekmesi({ motor, gonder, setHata, yakaliyor }: {
  motor: KaraokeMotoru; gonder: Gonder; setHata: (h: string) => void; yakaliyor: boolean;
}) {
  const [liste, setListe] = useState<CalanUygulama[] | null>(null);
  const yenile = () =>
    karaokeKomutu(motor, 'karaoke_uygulamalar', {}).then(
      (y) => setListe(uygulamalarOku(y.liste)),
      (e: unknown) => setHata(e instanceof Error ? e.message : String(e)),
    );
  useEffect(() => void yenile(), []);
  return (
    <div data-karaoke-uygulamalar className="flex flex-col gap-2">
      <div className="flex items-center gap-2">
        <span className="mr-auto text-xs font-medium">Ses çalan uygulamalar</span>
        {yakaliyor && <button type="button" className={kucukDugme} onClick={() => void gonder('karaoke_kapat', {})}>Durdur</button>}
        <button type="button" className={kucukDugme} onClick={() => void yenile()}>Yenile</button>
      </div>
      {liste?.length === 0 && (
        <p className="text-xs text-muted-foreground">Ses çalan uygulama yok. YouTube'u tarayıcıda açıp şarkıyı başlat, sonra Yenile'ye bas.</p>
      )}
      {liste?.map((u) => (
        <button key={u.pid} type="button" className="flex items-center justify-between rounded-md px-2 py-1 text-left text-sm hover:bg-white/5"
          onClick={() => void gonder('karaoke_uygulama', { pid: u.pid, ad: uygulamaAdi(u.ad) })}>
          <span>{uygulamaAdi(u.ad)}</span>
          {u.caliyor && <span className="text-xs text-primary">çalıyor</span>}
        </button>
      ))}
      <p className="text-xs text-muted-foreground">Şarkıyı o uygulamada çal; sen onu hoparlörden ya da kulaklıktan duyarsın, Quvana yalnızca karşıya gönderir.</p>
    </div>
  );
}
