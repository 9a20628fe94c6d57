// The mini DAW editor: transport and edit bars, track headers, the timeline, the mixer, the palette.
import { useEffect, useState } from 'react';
import { cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { useUygulama } from '../uygulama';
import { DisaAktarDiyalogu } from './DisaAktarDiyalogu';
import { tampondanKaristir } from './disaAktar';
import { CETVEL, IZ_BASLIGI } from './duzenleyici';
import { eklentiIdsi, IZ_RENKLERI } from './model';
import { izGuncelle } from './izler';
import { KomutPaleti } from './KomutPaleti';
import { TasimaCubugu } from './TasimaCubugu';
import { useMiniDawDurumu } from './miniDawDurumu';
import { DuzenCubugu } from './DuzenCubugu';
import { DOSYA_UZANTISI } from './projeDosyasi';
import { Cetvel, Seritler } from './ZamanCizgisi';
import { IzBasligi } from './IzBasligi';
import { KlipMenusu, IzMenusu } from './Menuler';
import { ParcaMikseri } from './ParcaMikseri';
import { OturumPaneli } from './OturumPaneli';
import { type KarisimSeridi } from './kayitGirisleri';
import { useKayitliYol, useSeritler } from './izlemeKancasi';
import { GirisSecici } from './GirisSecici';
import type { SesYolu } from '../ses/sesYoluTercihleri';
import { KayitSeritleri } from './KayitSeridi';
import { KayitBolgeleri } from './KayitBolgeleri';
import { taslakMetni } from './taslak';
import { NotaDuzenleyici } from './NotaDuzenleyici';
import { ZincirPaneli } from './ZincirPaneli';
import { CalgiSecici } from './CalgiSecici';
import { IslemeDiyalogu } from './IslemeDiyalogu';
import { islemeEngeli } from './kanalIsleme';
import { eklentiAtla, eklentiEkle, eklentiSil, eklentiTasi } from './zincir';
import { MIDI_CIHAZ_ANAHTARI } from './notaKaydi';
import { calgiIziMi } from './zincir';

export interface MiniDawProps {
  onKapat?: () => void;
  kullaniciId?: string;
  kullaniciAdi?: string;
  toplulukId?: string;
  kanalId?: string;
  // own audio stream
  yerelSes?: MediaStream | null;
  // the room's audio stream
  uzakSes?: MediaStream | null;
  // per-person recording sources of the embedding screen
  kisiKaynaklari?: { id: string; ad: string; akislar: MediaStream[] }[];
  // pins a saved project to the channel
  onProjeSabitle?: (ad: string, adres: string) => void;
  // the audio path the own input comes through
  sesYolu?: SesYolu;
  // the own device's name; else the own stream's first track label
  yerelCihazAdi?: () => string;
  // the companion mixer's strips, on the "connect" path
  connectSeritleri?: KarisimSeridi[];
}



export function MiniDaw(props: MiniDawProps) {
  const d = useMiniDawDurumu(props);
  // Read once so their checks below hold inside the handlers too.
  const { menu, zincirIz, notaKlip, islemeSorusu } = d;
  if (d.aktif && !d.gorebilir)
    return (
      <div className="flex h-full flex-col items-center justify-center gap-3 bg-[#0f1115] p-8 text-center">
        <h2 className="text-lg font-semibold">Bu oturum izlemeye kapalı</h2>
        <p className="max-w-md text-sm text-muted-foreground">
          Sunucuda açık bir DAW oturumu var ama yetkili dışarıdan izlenmesini kapatmış. Seni oturuma eklerse ya da izlemeyi açarsa proje burada görünür.
        </p>
        {d.onKapat && (
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={d.onKapat}>
            Ses kanalına dön
          </button>
        )}
      </div>
    );
  return (
    <div className="flex h-full min-h-0 flex-col bg-[#0f1115] text-foreground" aria-label="Mini DAW" data-topluluk={d.toplulukId}>
      <TasimaCubugu {...d} tempo={(v) => d.duzenle((p) => (p.bpm === v ? p : { ...p, bpm: v }))} />
      <DuzenCubugu {...d} />

      {d.salt && (
        <div className="border-b border-amber-400/20 bg-amber-400/10 px-4 py-2 text-xs text-amber-200">
          İzliyorsun. Değişiklik yapamazsın; yetkili seni oturuma eklerse düzenleyebilirsin.
        </div>
      )}
      {d.sesNotu.length > 0 && (
        <div className="flex items-center gap-3 border-b border-white/10 bg-white/[0.03] px-4 py-2 text-xs text-muted-foreground">
          <span className="flex-1">{d.sesNotu.join(' ')}</span>
          {d.sesHatalari.length > 0 && (
            <button type="button" className={kucukDugme} onClick={d.yenidenDene}>
              Yeniden dene
            </button>
          )}
        </div>
      )}

      {d.taslak.bulunan && (
        <div className="flex items-center gap-3 border-b border-sky-400/20 bg-sky-400/10 px-4 py-2 text-xs text-sky-100">
          <span className="flex-1">{taslakMetni(d.taslak.bulunan)}</span>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={d.taslak.aciliyor} onClick={() => void d.taslak.devamEt()}>
            {d.taslak.aciliyor ? 'Açılıyor…' : 'Kaldığım yerden devam et'}
          </button>
          <button type="button" className={kucukDugme} disabled={d.taslak.aciliyor} onClick={() => void d.taslak.at()}>
            At
          </button>
        </div>
      )}

      {d.sesIzleri.length > 0 && (
        <KayitSeritleri
          className="border-b border-white/10 bg-red-500/[0.04] px-4 py-2"
          proje={d.proje}
          izler={d.sesIzleri}
          kayit={{ durumlar: d.durumlar, kaydediyor: d.kaydediyor, kaydedici: d.kaydedici }}
          secim={d.secim}
          izle={d.izlemeDugmesi}
        />
      )}

      {/* Tracks and timeline */}
      <div ref={d.kap} className="relative min-h-0 flex-1 overflow-auto" onScroll={(e) => d.setKaydirma(e.currentTarget.scrollLeft)}>
        <div className="grid" style={{ gridTemplateColumns: `${IZ_BASLIGI}px max-content` }}>
          <div className="sticky left-0 top-0 z-30 flex items-end border-b border-r border-white/10 bg-[#14161b] px-3 pb-1.5 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground" style={{ height: CETVEL }}>
            Kanallar
          </div>
          <div ref={d.cetvelRef} className="sticky top-0 z-20">
            <Cetvel proje={d.proje} zoom={d.zoom} uzunluk={d.uzunluk} izgara={d.izgara} dongu={d.dongu} donguAcik={d.donguAcik} onCetvelBas={d.onCetvelBas} />
          </div>
          <div className="sticky left-0 z-10 border-r border-white/10 bg-[#13151a]">
            {d.proje.izler.map((iz, i) => (
              <IzBasligi
                key={iz.id}
                iz={iz}
                sira={i + 1}
                secili={d.seciliIz === iz.id}
                hazir={d.hazirlanan.includes(iz.id)}
                kayit={d.kaynakVar && iz.tur !== 'calgi' ? { kilitli: d.kaydediyor, onDegis: () => d.hazirla(iz.id) } : undefined}
                salt={d.salt}
                onSec={() => d.setSeciliIz(iz.id)}
                onDuzenle={(alanlar) => d.duzenle((p) => izGuncelle(p, iz.id, alanlar))}
                onCanli={(alanlar) => d.canliDuzenle((p) => izGuncelle(p, iz.id, alanlar))}
                onCanliBitti={d.jestiBitir}
                onMenu={(e) => d.setMenu({ tur: 'iz', izId: iz.id, x: e.clientX, y: e.clientY })}
                izle={calgiIziMi(iz) ? undefined : d.izlemeDugmesi(iz.id)}
                giris={
                  d.masaustu && !calgiIziMi(iz) && d.kaynakVar ? (
                    <GirisSecici
                      kompakt
                      giris={d.girisi(iz.id)}
                      liste={d.girisler}
                      kilit={d.kaydediyor ? 'Kayıt sürerken giriş değişmiyor' : undefined}
                      onSec={(g) => d.secim.sec(iz.id, g)}
                    />
                  ) : undefined
                }
                calgi={
                  calgiIziMi(iz)
                    ? {
                        klavyeBasligi: !d.masaustu
                          ? 'Çalgılar yalnızca masaüstü uygulamasında çalar'
                          : d.klavyeIzi === iz.id
                            ? `Klavye bu çalgıda${d.klavyeCihazi ? ` (${d.klavyeCihazi})` : ''}. Kayıt düğmesi notaları buraya kaydeder.`
                            : 'Klavye: MIDI klavyeyle bu çalgıyı çal ve kaydet',
                        klavyeAcik: d.klavyeIzi === iz.id,
                        onKlavye: () => void d.klavyeDegistir(iz.id),
                        onCalgi: () => d.calgiPenceresi(iz.id),
                      }
                    : undefined
                }
              />
            ))}
            {d.toplulukId && d.kullaniciId && <OturumPaneli durum={d.oturumDurumu} uid={d.uid} />}
          </div>
          <div ref={d.seritlerRef}>
            <Seritler
              proje={d.proje}
              zoom={d.zoom}
              uzunluk={d.uzunluk}
              izgara={d.izgara}
              konum={d.konum}
              dongu={d.dongu}
              donguAcik={d.donguAcik}
              seciliKlipler={d.seciliKlipler}
              seciliIz={d.seciliIz}
              salt={d.salt}
              zirve={(id) => d.motor.zirveAl(id)}
              gorunum={d.gorunum}
              ekler={
                <KayitBolgeleri
                  proje={d.proje}
                  zoom={d.zoom}
                  konum={d.konum}
                  kendi={d.kaydediyor ? d.kayit.current.izler.map((izId) => ({ izId, bas: d.kayit.current.izBasi.get(izId) ?? d.kayit.current.bas, gecmis: d.durumlar.get(izId)?.gecmis ?? [] })) : []}
                  uzak={d.ortak?.kayitlar ?? []}
                  sunucuAni={d.ortak ? d.ortak.sunucuAni() : Date.now()}
                  imlecler={d.ortak && d.ortak.imlecModu === 'ayri' ? d.ortak.digerImlecler() : []}
                />
              }
              onCetvelBas={d.onCetvelBas}
              onSeritBas={d.onSeritBas}
              onSeritCiftTik={d.onSeritCiftTik}
              onKlipBas={d.onKlipBas}
              onKlipCiftTik={(k) => k.notalar && d.setNotaKlibi(k.id)}
              onIzMenusu={(e, izId) => {
                d.setSeciliIz(izId);
                d.setMenu({ tur: 'iz', izId, x: e.clientX, y: e.clientY });
              }}
              onKlipMenusu={(e, k) => {
                const secim = d.seciliKlipler.includes(k.id) ? d.seciliKlipler : [k.id];
                d.setSeciliKlipler(secim);
                d.setMenu({ tur: 'klip', klipIdler: secim, x: e.clientX, y: e.clientY });
              }}
            />
          </div>
        </div>
      </div>

      <ParcaMikseri
        acik={d.mikserAcik}
        proje={d.proje}
        anaSeviye={d.anaSeviye}
        salt={d.salt}
        motor={d.motor}
        onDegistir={d.mikseriDegistir}
        onCanli={(izId, alanlar) => d.canliDuzenle((p) => izGuncelle(p, izId, alanlar))}
        onCanliBitti={d.jestiBitir}
        onDuzenle={(izId, alanlar) => d.duzenle((p) => izGuncelle(p, izId, alanlar))}
        onAnaSeviye={d.setAnaSeviye}
        zincirIzi={d.zincirIzi}
        isleniyor={d.islenen}
        onFx={(izId) => d.setZincirIzi((z) => (z === izId ? null : izId))}
        zincirPaneli={
          zincirIz && (
            <ZincirPaneli
              iz={zincirIz}
              kurulu={d.eklentiler.kurulu}
              hata={d.eklentiler.hatalar.get(zincirIz.id)}
              salt={d.salt}
              isleniyor={d.islenen === zincirIz.id}
              islemeEngeli={d.islenen && d.islenen !== zincirIz.id ? 'Başka bir kanal işleniyor; bitmesini bekle' : islemeEngeli(d.masaustu, d.proje, zincirIz.id)}
              onIsle={() => d.setIslemeSorusu(zincirIz.id)}
              onKapat={() => d.setZincirIzi(null)}
              onAc={(e) => void d.eklentiler.pencereAc(e.id)}
              onAtla={(e) => d.zincirDuzenle((p, izId) => eklentiAtla(p, izId, e.id, !e.atlandi))}
              onTasi={(e, yon) => d.zincirDuzenle((p, izId) => eklentiTasi(p, izId, e.id, yon))}
              onCikar={(e) => {
                d.zincirDuzenle((p, izId) => eklentiSil(p, izId, e.id));
                void d.eklentiler.ornekler?.kapat(e.id);
              }}
              onEkle={(k) => d.zincirDuzenle((p, izId) => eklentiEkle(p, izId, { id: eklentiIdsi(), uid: k.uid, ad: k.ad, yol: k.yol }))}
            />
          )
        }
      />

      {menu?.tur === 'iz' && (
        <IzMenusu
          menu={menu}
          proje={d.proje}
          salt={d.salt}
          mono={d.motor.izMono(d.proje, menu.izId)}
          calgi={{
            onPencere: () => {
              d.setMenu(null);
              d.calgiPenceresi(menu.izId);
            },
            onDegistir: () => {
              d.setMenu(null);
              d.setCalgiSecici({ izId: menu.izId });
            },
            cihaz: d.u.depo.oku(MIDI_CIHAZ_ANAHTARI) ?? '',
            cihazlar: d.midiCihazlari,
            onTazele: () => void d.klavyeMotoru?.midiCihazlari().then(d.setMidiCihazlari, () => d.setMidiCihazlari([])),
            onCihaz: (c) => {
              d.u.depo.yaz(MIDI_CIHAZ_ANAHTARI, c);
              d.setMidiCihazlari((l) => [...l]);
            },
          }}
          onKapat={() => d.setMenu(null)}
          onCanli={(alanlar) => d.canliDuzenle((p) => izGuncelle(p, menu.izId, alanlar))}
          onCanliBitti={d.jestiBitir}
          onDuzenle={(f) => d.duzenle(f)}
        />
      )}
      {menu?.tur === 'klip' && (
        <KlipMenusu menu={menu} proje={d.proje} onKapat={() => d.setMenu(null)} onCanli={d.canliDuzenle} onCanliBitti={d.jestiBitir} onDuzenle={d.duzenle} onKopyala={() => d.klipKopyala(false)} />
      )}

      <input
        ref={d.sesInput}
        type="file"
        accept="audio/*"
        multiple
        hidden
        aria-label="Ses dosyası seç"
        onChange={(e) => {
          const dosyalar = [...(e.target.files ?? [])];
          e.target.value = '';
          if (dosyalar.length) void d.sesleriEkle(dosyalar);
        }}
      />
      <input
        ref={d.projeInput}
        type="file"
        accept={DOSYA_UZANTISI}
        hidden
        aria-label="Proje dosyası seç"
        onChange={(e) => {
          const dosya = e.target.files?.[0];
          e.target.value = '';
          if (dosya) void d.projeAc(dosya);
        }}
      />
      {notaKlip && (
        <NotaDuzenleyici
          klip={notaKlip}
          renk={d.proje.izler.find((i) => i.id === notaKlip.izId)?.renk ?? IZ_RENKLERI[0]}
          bpm={d.proje.bpm}
          vurusSayisi={d.proje.vurusSayisi}
          salt={d.salt}
          onDegistir={(n) => d.notalariYaz(notaKlip.id, n)}
          onKapat={d.notaDuzenleyiciKapat}
        />
      )}
      {d.calgiSecici && <CalgiSecici kurulu={d.eklentiler.kurulu} onSec={d.calgiSecildi} onKapat={() => d.setCalgiSecici(null)} />}
      {d.islemeSorusuMetni && islemeSorusu && <IslemeDiyalogu metin={d.islemeSorusuMetni} onIsle={() => void d.isle(islemeSorusu)} onVazgec={() => d.setIslemeSorusu(null)} />}
      <KomutPaleti acik={d.paletAcik} komutlar={d.komutlar} kapat={() => d.setPaletAcik(false)} />
      <DisaAktarDiyalogu acik={d.aktarma} proje={d.proje} dongu={d.etkinDongu} ortam={{ karistir: tampondanKaristir(d.motor) }} onKapat={() => d.setAktarma(false)} />
    </div>
  );
}

// The development routes stand in for an embedding screen: the microphone is the own stream.
function useMikrofon(): MediaStream | null {
  const [akis, setAkis] = useState<MediaStream | null>(null);
  useEffect(() => {
    let iptal = false;
    let acilan: MediaStream | null = null;
    navigator.mediaDevices
      ?.getUserMedia({ audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false } })
      .then((a) => {
        if (iptal) return a.getTracks().forEach((t) => t.stop());
        acilan = a;
        setAkis(a);
      })
      .catch((e) => console.warn('>>> [daw kayit] mikrofon acilamadi:', e));
    return () => {
      iptal = true;
      acilan?.getTracks().forEach((t) => t.stop());
    };
  }, []);
  return akis;
}

// As an embedding screen would: the stored audio path and, on the companion path, its strips.
export function DawDenemesi() {
  const u = useUygulama();
  const yol = useKayitliYol(u);
  return <MiniDaw yerelSes={useMikrofon()} sesYolu={yol} connectSeritleri={useSeritler(u, yol === 'connect')} />;
}

// The editor in the signed-in user's own seeded community (`?topluluk=` picks another), as the
// development route opens it.
export function OrtakDawDenemesi() {
  const u = useUygulama();
  const k = u.arka.auth.currentUser;
  const uid = k?.uid ?? '';
  const topluluk = new URLSearchParams(window.location.search).get('topluluk') || `tohum-${uid}-caz`;
  const yerelSes = useMikrofon();
  return <MiniDaw toplulukId={topluluk} kullaniciId={uid} kullaniciAdi={k?.displayName || k?.email?.split('@')[0] || 'Müzisyen'} yerelSes={yerelSes} />;
}
