// The channel radio panel: what plays for everybody, with the queue, search and link tabs for
// moderators. It stays mounted while hidden so the sound goes on.
import { useEffect, useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { ListMusic, Link2, Maximize2, Minimize2, Pause, Play, Radio, Search, SkipForward, Square, Trash2, Volume2, VolumeX, X } from 'lucide-react';
import { cn } from '../../ortak/kit/cn';
import { hostKind } from '../../platform/ortam';
import { TranspozeKontrol } from '../TranspozeKontrol';
import { videoKimligi } from '../karaokePaneli';
import { konumHesapla, zamanMetni, type SiraOgesi } from './medya';
import { calmaListesiMi, LINK_IPUCU, linkBasligi, linkDenetle, linkTuru, videoKapagi } from './link';
import { useKanalRadyosu, type RadyoSecenekleri } from './useKanalRadyosu';
import { useVideoCalar } from './useVideoCalar';
import { ARAMA_ULASILAMADI, videoAra, videoAyrintisi } from './videoArama';
import type { RadyoDeposu } from './radyoDeposu';
import type { Yerlesim } from './yayinCalar';

type Sekme = 'calan' | 'sira' | 'ara' | 'link';

export function MenzilAyari({ deger, ayarla }: { deger: number; ayarla(v: number): void }) {
  const [v, setV] = useState(deger);
  useEffect(() => setV(deger), [deger]);
  return (
    <label data-menzil className="flex flex-col gap-1 text-xs">
      <span className="flex justify-between"><span>Ses Mesafesi</span><span className="tabular-nums">{v} karo</span></span>
      <input type="range" min={4} max={40} value={v} onChange={(e) => setV(Number(e.target.value))}
        onPointerUp={() => ayarla(v)} onKeyUp={() => ayarla(v)} onBlur={() => v !== deger && ayarla(v)} />
      <span className="text-muted-foreground">Bu mesafenin dışında yalnız bas duyulur.</span>
    </label>
  );
}

function Anahtar({ acik, degistir, etiket }: { acik: boolean; degistir(v: boolean): void; etiket: string }) {
  return (
    <label className="flex items-center gap-2 text-xs">
      <input type="checkbox" role="switch" checked={acik} onChange={(e) => degistir(e.target.checked)} /> {etiket}
    </label>
  );
}

function Ogesatiri({ x, sag }: { x: SiraOgesi; sag: ReactNode }) {
  return (
    <li data-radyo-ogesi={x.id} className="flex items-center gap-2 rounded-md bg-foreground/5 p-1.5">
      {x.thumbnail ? <img src={x.thumbnail} alt="" className="h-9 w-12 shrink-0 rounded object-cover" /> : <Radio size={16} className="mx-3 shrink-0" />}
      <div className="min-w-0 flex-1">
        <div className="truncate text-xs font-medium">{x.title}</div>
        <div className="truncate text-[11px] text-muted-foreground">{x.artist}{x.duration > 0 ? ` · ${zamanMetni(x.duration)}` : ''}</div>
      </div>
      {sag}
    </li>
  );
}

const kucukDugme = 'inline-flex h-7 items-center gap-1 rounded-md bg-foreground/10 px-2 text-xs hover:bg-foreground/15 disabled:opacity-50';

export function KanalRadyosu({
  communityId, channelId, isAdmin, visible, onClose, onActiveChange, depo, baslik = 'Kanal Radyosu', uzamRef, menzil, menzilAyarla,
}: {
  communityId: string;
  channelId: string;
  isAdmin: boolean;
  visible: boolean;
  onClose(): void;
  onActiveChange?: RadyoSecenekleri['onActiveChange'];
  depo?: RadyoDeposu;
  baslik?: string;
  uzamRef?: { current: Yerlesim | null };
  menzil?: number;
  menzilAyarla?(v: number): void;
}) {
  const r = useKanalRadyosu({ communityId, channelId, isAdmin, depo, onActiveChange, uzamRef });
  const v = useVideoCalar(r, isAdmin, uzamRef);
  const { calar, sira, islemler } = r;
  const [sekme, setSekme] = useState<Sekme>('calan');
  const [tamEkran, setTamEkran] = useState(false);
  const [konum, setKonum] = useState(0);
  const [arananKonum, setArananKonum] = useState<number | null>(null);
  const [yerelAtlama, setYerelAtlama] = useState<{ hedef: number; zaman: number } | null>(null);
  const [siraya, setSiraya] = useState(false);
  const [link, setLink] = useState('');
  const [sorgu, setSorgu] = useState('');
  const [sonuclar, setSonuclar] = useState<SiraOgesi[] | null>(null);
  const [araniyor, setAraniyor] = useState(false);
  const venue = !!uzamRef;

  useEffect(() => {
    if (!isAdmin && sekme !== 'calan') setSekme('calan');
  }, [isAdmin, sekme]);
  useEffect(() => {
    if (!calar?.trackId) setTamEkran(false);
  }, [calar?.trackId]);

  // the shown position: every second while playing, once when paused; just after a local seek its target
  useEffect(() => {
    if (!calar) return;
    const goster = () => {
      const p = konumHesapla(calar, r.simdi());
      const y = yerelAtlama;
      const gecen = y ? (Date.now() - y.zaman) / 1000 : 0;
      setKonum(y && gecen < 4 && Math.abs(p - y.hedef) > 2 ? y.hedef + (calar.isPlaying ? gecen : 0) : p);
      if (calar.isPlaying && calar.duration > 0 && p >= calar.duration) r.parcaBittiIsle(calar);
    };
    goster();
    if (!calar.isPlaying) return;
    const t = setInterval(goster, 1000);
    return () => clearInterval(t);
  }, [calar, yerelAtlama, r]);

  const atlaBitir = () => {
    if (arananKonum === null) return;
    const h = arananKonum;
    setArananKonum(null);
    setYerelAtlama({ hedef: h, zaman: Date.now() });
    if (calar?.platform === 'youtube') v.komut('seekTo', [h, true]);
    void islemler.atla(h);
  };

  const calDur = () => {
    if (!calar) return;
    if (calar.platform === 'youtube') void v.elleCalDur(!calar.isPlaying);
    else void islemler.calDur(!calar.isPlaying);
  };

  const baslat = async (x: SiraOgesi) => {
    const ok = await islemler.oynat(x);
    if (ok) setSekme('calan');
    return ok;
  };
  const ekleYaDaCal = async (x: SiraOgesi, basari: { eklendi: string; yuklendi: string }) => {
    if (siraya && calar) {
      if (await islemler.sirayaEkle(x)) toast.success(basari.eklendi);
    } else if (await baslat(x)) toast.success(basari.yuklendi);
  };

  const linkGonder = async () => {
    const t = link.trim();
    if (!t) return;
    const vid = videoKimligi(t);
    if (vid) {
      toast.info('Video bilgileri alınıyor...');
      try {
        let x: SiraOgesi = { id: vid, title: 'YouTube Video', artist: 'YouTube', thumbnail: videoKapagi(vid), duration: 0, platform: 'youtube' };
        try {
          const d = await videoAyrintisi(vid);
          if (d?.id) x = d;
        } catch {
          /* the default item stands */
        }
        await ekleYaDaCal(x, { eklendi: 'Sıraya eklendi.', yuklendi: 'Yüklendi.' });
        setLink('');
      } catch {
        toast.error('Yüklenemedi.');
      }
      return;
    }
    if (calmaListesiMi(t)) {
      toast.error('Bu bir çalma listesi dosyası (.pls/.m3u). İçindeki doğrudan yayın adresini yapıştırın.');
      return;
    }
    const adres = linkDenetle(t);
    if (!adres) {
      toast.error('Geçersiz link. YouTube, radyo yayını ya da ses dosyası bağlantısı yapıştırın.');
      return;
    }
    if (adres.startsWith('http:')) toast.warning('Bu bağlantı şifresiz (http). Web sürümündeki dinleyiciler duyamayabilir; varsa https adresini kullanın.');
    await ekleYaDaCal({ id: adres, title: linkBasligi(adres), artist: 'Ses Bağlantısı', thumbnail: '', platform: 'ses', duration: 0 },
      { eklendi: 'Sıraya eklendi.', yuklendi: 'Yüklendi.' });
    setLink('');
  };

  const ara = async () => {
    const q = sorgu.trim();
    if (!q) return;
    setAraniyor(true);
    try {
      const l = await videoAra(q);
      setSonuclar(l);
      if (!l.length) toast.info('Sonuç bulunamadı.');
    } catch (e) {
      toast.error(e instanceof Error && e.message ? e.message : ARAMA_ULASILAMADI);
    } finally {
      setAraniyor(false);
    }
  };

  const sekmeler: [Sekme, string, ReactNode][] = [
    ['calan', 'Çalıyor', <Radio key="c" size={13} />],
    ...(isAdmin ? ([
      ['sira', `Sıra${sira.length ? ` (${sira.length})` : ''}`, <ListMusic key="s" size={13} />],
      ['ara', 'Ara', <Search key="a" size={13} />],
      ['link', 'Link', <Link2 key="l" size={13} />],
    ] as [Sekme, string, ReactNode][]) : []),
  ];
  const gosterilen = arananKonum ?? konum;
  const transpozeOlur = !!calar && (calar.platform === 'ses' || hostKind === 'desktop');
  const video = calar?.platform === 'youtube' && v.adres;
  const yukseklik = menzil !== undefined ? 'max-h-[min(640px,calc(100vh-110px))]' : 'max-h-[540px]';

  return (
    <section data-kanal-radyosu={visible ? 'acik' : 'gizli'} aria-label={baslik} aria-hidden={!visible}
      className={cn('fixed z-40 flex w-[320px] min-h-[480px] flex-col overflow-hidden rounded-xl border border-border/60 bg-card/95 shadow-2xl',
        yukseklik, tamEkran ? 'inset-4 w-auto max-h-none' : 'right-4 top-20',
        !visible && 'pointer-events-none -left-[10000px] right-auto opacity-0')}>
      <header className="flex items-center gap-2 border-b border-border/60 px-3 py-2">
        <Radio size={16} className="text-primary" />
        <h2 className="min-w-0 flex-1 truncate text-sm font-semibold">{baslik}</h2>
        {calar ? (
          <span data-radyo-yayinda className="inline-flex items-center gap-1 rounded-full bg-red-500/15 px-2 py-0.5 text-[10px] font-semibold text-red-300">
            <span className="h-1.5 w-1.5 animate-pulse rounded-full bg-red-500" /> Yayında
          </span>
        ) : <span className="text-[10px] text-muted-foreground">Boşta</span>}
        {video && (
          <button type="button" onClick={() => setTamEkran((x) => !x)} title={tamEkran ? 'Küçült' : 'Tam ekran'} aria-label={tamEkran ? 'Küçült' : 'Tam ekran'}
            className="rounded p-1 hover:bg-foreground/10">{tamEkran ? <Minimize2 size={14} /> : <Maximize2 size={14} />}</button>
        )}
        <button type="button" onClick={onClose} aria-label="Kapat" className="rounded p-1 hover:bg-foreground/10"><X size={14} /></button>
      </header>
      <div role="tablist" className="flex gap-1 border-b border-border/60 px-2 py-1.5">
        {sekmeler.map(([s, ad, simge]) => (
          <button key={s} type="button" role="tab" aria-selected={sekme === s} data-radyo-sekme={s} onClick={() => setSekme(s)}
            className={cn('inline-flex h-7 items-center gap-1 rounded-md px-2 text-xs font-medium',
              sekme === s ? 'bg-primary text-primary-foreground' : 'text-muted-foreground hover:text-foreground')}>
            {simge} {ad}
          </button>
        ))}
      </div>
      <div className="flex min-h-0 flex-1 flex-col gap-3 overflow-auto p-3">
        {/* the player stays mounted whatever the tab */}
        <div className={cn('flex flex-col gap-3', sekme !== 'calan' && 'hidden')}>
          {!calar ? (
            <div data-radyo-bos className="flex flex-col items-center gap-2 py-16 text-center">
              <Radio size={28} className="text-muted-foreground" />
              <div className="text-sm font-semibold">Radyo Boşta</div>
              <p className="text-xs text-muted-foreground">{isAdmin ? 'Müzik başlatmak için "Ara" veya "Link" sekmesini kullanın.' : 'Şu anda herhangi bir müzik çalınmıyor.'}</p>
            </div>
          ) : (
            <>
              {video ? (
                <div className={cn('relative w-full overflow-hidden rounded-lg bg-black', tamEkran ? 'flex-1' : 'aspect-video')}
                  onDoubleClick={() => setTamEkran((x) => !x)} title={tamEkran ? 'Küçültmek için çift tıkla' : 'Büyütmek için çift tıkla'}>
                  <iframe ref={v.cerceve} key={v.adres} src={v.adres ?? undefined} title={calar.trackTitle ?? 'YouTube'} onLoad={v.yuklendi}
                    allow="autoplay; encrypted-media" className={cn('h-full w-full', !isAdmin && 'pointer-events-none')} />
                </div>
              ) : (
                <div data-radyo-kart className="flex items-center gap-3 rounded-lg bg-foreground/5 p-3">
                  <div className="flex h-12 w-12 items-center justify-center rounded-lg bg-primary/15 text-primary"><Radio size={22} /></div>
                  <div className="min-w-0 text-xs">
                    <div className="font-semibold">{calar.duration > 0 ? 'Ses Dosyası' : 'Canlı Yayın'}</div>
                    <div className="truncate text-muted-foreground">{(() => { try { return new URL(calar.trackId).host; } catch { return ''; } })()}</div>
                  </div>
                </div>
              )}
              <div>
                <div data-radyo-baslik className="truncate text-sm font-semibold">{calar.trackTitle || 'Bilinmeyen'}</div>
                {calar.trackArtist && <div className="truncate text-xs text-muted-foreground">{calar.trackArtist}</div>}
              </div>
              {venue && isAdmin && video && (
                <p className="text-[11px] text-amber-300">YouTube'da yalnız ses düzeyi değişir. Hoparlörden gelen yön ve boğukluk için radyo yayını ya da MP3 bağlantısı ekleyin.</p>
              )}
              {venue && isAdmin && !video && r.uzamsal === false && (
                <p className="text-[11px] text-amber-300">Bu yayın sesine erişim izni vermiyor; yalnız ses düzeyi değişir.</p>
              )}
              {calar.duration > 0 && (
                <div className="flex flex-col gap-1">
                  <input type="range" aria-label="Konum" min={0} max={calar.duration} step={1} value={Math.min(gosterilen, calar.duration)} disabled={!isAdmin}
                    onChange={(e) => setArananKonum(Number(e.target.value))} onPointerUp={atlaBitir} onKeyUp={atlaBitir} onBlur={atlaBitir} />
                  <div className="flex justify-between text-[11px] tabular-nums text-muted-foreground">
                    <span data-radyo-konum>{zamanMetni(gosterilen)}</span><span>{zamanMetni(calar.duration)}</span>
                  </div>
                </div>
              )}
              {isAdmin && (
                <div className="flex items-center justify-center gap-2">
                  <button type="button" data-radyo-cal-dur onClick={calDur} className={kucukDugme}>
                    {calar.isPlaying ? <><Pause size={13} /> Duraklat</> : <><Play size={13} /> Oynat</>}
                  </button>
                  <button type="button" onClick={() => void islemler.sonraki()} disabled={!sira.length} className={kucukDugme}><SkipForward size={13} /> Sonraki</button>
                  <button type="button" onClick={islemler.durdur} className={kucukDugme}><Square size={13} /> Durdur</button>
                </div>
              )}
              <div className="flex items-center gap-2 text-xs">
                <button type="button" aria-label={r.sessiz ? 'Sesi aç' : 'Sessize al'} onClick={() => r.sessizAyarla(!r.sessiz)} className="rounded p-1 hover:bg-foreground/10">
                  {r.sessiz ? <VolumeX size={14} /> : <Volume2 size={14} />}
                </button>
                <input type="range" aria-label="Ses" min={0} max={100} value={r.ses} onChange={(e) => r.sesAyarla(Number(e.target.value))} className="flex-1" />
                <span className="w-9 text-right tabular-nums">{r.ses}%</span>
              </div>
              {transpozeOlur && (
                <div className="flex items-center justify-between text-xs">
                  <span>Transpoze</span>
                  <TranspozeKontrol deger={calar.transpoze ?? 0} degistir={isAdmin ? (y) => void islemler.transpoze(y) : undefined} />
                </div>
              )}
              {menzil !== undefined && menzilAyarla && <MenzilAyari deger={menzil} ayarla={menzilAyarla} />}
              {sira.length > 0 && <p className="text-[11px] text-muted-foreground">Sırada {sira.length} içerik var</p>}
            </>
          )}
        </div>
        {sekme === 'sira' && (
          <div className="flex flex-col gap-2">
            <div className="flex items-center justify-between">
              <span className="text-sm font-semibold">Oynatma Sırası</span>
              <button type="button" onClick={islemler.temizle} disabled={!sira.length} className={kucukDugme}>Temizle</button>
            </div>
            {sira.length ? (
              <ul className="flex flex-col gap-1.5">
                {sira.map((x, i) => (
                  <Ogesatiri key={`${i}-${x.id}`} x={x} sag={
                    <>
                      <button type="button" aria-label="Çal" onClick={() => void islemler.siradakiniCal(i, x.id)} className="rounded p-1 hover:bg-foreground/10"><Play size={13} /></button>
                      <button type="button" aria-label="Kaldır" onClick={() => islemler.kaldir(i, x.id)} className="rounded p-1 hover:bg-foreground/10"><Trash2 size={13} /></button>
                    </>
                  } />
                ))}
              </ul>
            ) : (
              <div className="py-10 text-center text-xs text-muted-foreground"><div>Sıra boş.</div><div>Ara veya Link sekmesinden ekleyin.</div></div>
            )}
          </div>
        )}
        {sekme === 'ara' && (
          <div className="flex flex-col gap-2">
            <form className="flex gap-1.5" onSubmit={(e) => { e.preventDefault(); void ara(); }}>
              <input value={sorgu} onChange={(e) => setSorgu(e.target.value)} placeholder="Müzik veya sanatçı ara..."
                className="h-8 min-w-0 flex-1 rounded-md border border-border/60 bg-background px-2 text-xs" />
              <button type="submit" disabled={araniyor} className={kucukDugme}>{araniyor ? 'Aranıyor...' : 'Ara'}</button>
            </form>
            {calar && <Anahtar acik={siraya} degistir={setSiraya} etiket="Sıraya ekle" />}
            {sonuclar === null ? (
              <p className="py-8 text-center text-xs text-muted-foreground">Kelime yazıp "Ara" butonuna basın.</p>
            ) : (
              <ul className="flex flex-col gap-1.5">
                {sonuclar.map((x) => (
                  <Ogesatiri key={x.id} x={x} sag={
                    <button type="button" aria-label={siraya && calar ? 'Sıraya ekle' : 'Çal'} className="rounded p-1 hover:bg-foreground/10"
                      onClick={() => void (siraya && calar ? islemler.sirayaEkle(x) : baslat(x))}>
                      {siraya && calar ? <ListMusic size={13} /> : <Play size={13} />}
                    </button>
                  } />
                ))}
              </ul>
            )}
          </div>
        )}
        {sekme === 'link' && (
          <form className="flex flex-col gap-2" onSubmit={(e) => { e.preventDefault(); void linkGonder(); }}>
            <label className="flex flex-col gap-1 text-xs">
              <span>YouTube, Radyo ya da MP3 Linki</span>
              <input value={link} onChange={(e) => setLink(e.target.value)} placeholder="https://"
                className="h-8 rounded-md border border-border/60 bg-background px-2 text-xs" />
            </label>
            {link.length > 10 && <p data-link-ipucu className="text-[11px] text-muted-foreground">{LINK_IPUCU[linkTuru(link)]}</p>}
            {calar && <Anahtar acik={siraya} degistir={setSiraya} etiket="Sıraya ekle" />}
            <button type="submit" className="inline-flex h-8 items-center justify-center rounded-md bg-primary px-3 text-xs font-semibold text-primary-foreground hover:bg-primary/90">
              {siraya && calar ? 'Sıraya Ekle' : 'Çalmaya Başla'}
            </button>
          </form>
        )}
      </div>
    </section>
  );
}

// The top bar's toggle: "Kanalda müzik çalıyor" with a "Yayında" mark while something plays.
export function RadyoDugmesi({ acik, aktif, onClick }: { acik: boolean; aktif: boolean; onClick(): void }) {
  return (
    <button type="button" data-radyo-dugmesi data-karakter-muzik aria-pressed={acik} onClick={onClick}
      title={aktif ? 'Kanalda müzik çalıyor' : 'Kanal radyosu'}
      className={cn('inline-flex h-8 items-center gap-1.5 rounded-md px-2.5 text-xs font-medium',
        acik ? 'bg-primary text-primary-foreground' : 'bg-foreground/10 hover:bg-foreground/15')}>
      <Radio size={14} /> Radyo
      {aktif && <span data-radyo-dugme-yayinda className="inline-flex items-center gap-1 rounded bg-red-500/20 px-1 text-[9px] font-bold uppercase text-red-300">
        <span className="h-1.5 w-1.5 animate-pulse rounded-full bg-red-500" />Yayında</span>}
    </button>
  );
}
