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
  const {
    onKapat, toplulukId, kullaniciId, u, masaustu, motor, uid, oturumDurumu, oturum, aktif, gorebilir, yonetici, salt, hak, ortak, proje, gecmis,
    seciliKlipler, setSeciliKlipler, seciliIz, setSeciliIz, konum, calisiyor, zoom, izgara, setIzgara, metronom, setMetronom, dawSessiz, setDawSessiz,
    anaSeviye, setAnaSeviye, dongu, donguAcik, mikserAcik, paletAcik, setPaletAcik, aktarma, setAktarma, menu, setMenu, setKaydirma, hazirlanan,
    setNotaKlibi, zincirIzi, setZincirIzi, calgiSecici, setCalgiSecici, islemeSorusu, setIslemeSorusu, islenen, klavyeIzi, sesInput, projeInput, kap,
    cetvelRef, seritlerRef, duzenle, canliDuzenle, jestiBitir, etkinDongu, eklentiler, taslak, sesHatalari, yenidenDene, girisler, kaynakVar, secim,
    girisi, sesIzleri, kaydedici, durumlar, kaydediyor, gecen, kayit, izlemeDugmesi, notaKaydediyor, kayitDegistir, cal, basaSar, uzunluk, onCetvelBas,
    onSeritBas, onKlipBas, onSeritCiftTik, sesleriEkle, projeAc, kaydet, disaAktar, klipKopyala, zoomla, notalariYaz, zincirDuzenle, klavyeMotoru,
    klavyeDegistir, klavyeCihazi, midiCihazlari, setMidiCihazlari, calgiSecildi, calgiPenceresi, isle, sabitle, calistir, hazirla, kapat, mikseriDegistir,
    komutlar, notaDuzenleyiciKapat, seciliVar, sesNotu, gorunum, notaKlip, zincirIz, islemeSorusuMetni
  } = d;
  if (aktif && !gorebilir)
    return (
      <div className="flex h-full flex-col items-center justify-center gap-3 bg-[#0f1115] p-8 text-center">
        <h2 className="text-lg font-semibold">Bu oturum izlemeye kapalı</h2>
        <p className="max-w-md text-sm text-muted-foreground">
          Sunucuda açık bir DAW oturumu var ama yetkili dışarıdan izlenmesini kapatmış. Seni oturuma eklerse ya da izlemeyi açarsa proje burada görünür.
        </p>
        {onKapat && (
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={onKapat}>
            Ses kanalına dön
          </button>
        )}
      </div>
    );
  return (
    <div className="flex h-full min-h-0 flex-col bg-[#0f1115] text-foreground" aria-label="Mini DAW" data-topluluk={toplulukId}>
      <TasimaCubugu
        {...{ proje, konum, calisiyor, salt, kaynakVar, klavyeIzi, kaydediyor, notaKaydediyor, gecen, donguAcik, metronom, dawSessiz }}
        {...{ aktif, gorebilir, yonetici, oturum, ortak, toplulukId, hak, basaSar, cal, kayitDegistir, calistir, setMetronom, setDawSessiz, setPaletAcik, sabitle }}
        tempo={(v) => duzenle((p) => (p.bpm === v ? p : { ...p, bpm: v }))}
      />
      <DuzenCubugu {...{ salt, masaustu, seciliVar, gecmis, izgara, mikserAcik, hak, calistir, sesInput, projeInput, kaydet, disaAktar, zoomla, setIzgara, mikseriDegistir, onKapat, kapat }} />

      {salt && (
        <div className="border-b border-amber-400/20 bg-amber-400/10 px-4 py-2 text-xs text-amber-200">
          İzliyorsun. Değişiklik yapamazsın; yetkili seni oturuma eklerse düzenleyebilirsin.
        </div>
      )}
      {sesNotu.length > 0 && (
        <div className="flex items-center gap-3 border-b border-white/10 bg-white/[0.03] px-4 py-2 text-xs text-muted-foreground">
          <span className="flex-1">{sesNotu.join(' ')}</span>
          {sesHatalari.length > 0 && (
            <button type="button" className={kucukDugme} onClick={yenidenDene}>
              Yeniden dene
            </button>
          )}
        </div>
      )}

      {taslak.bulunan && (
        <div className="flex items-center gap-3 border-b border-sky-400/20 bg-sky-400/10 px-4 py-2 text-xs text-sky-100">
          <span className="flex-1">{taslakMetni(taslak.bulunan)}</span>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={taslak.aciliyor} onClick={() => void taslak.devamEt()}>
            {taslak.aciliyor ? 'Açılıyor…' : 'Kaldığım yerden devam et'}
          </button>
          <button type="button" className={kucukDugme} disabled={taslak.aciliyor} onClick={() => void taslak.at()}>
            At
          </button>
        </div>
      )}

      {sesIzleri.length > 0 && (
        <KayitSeritleri
          className="border-b border-white/10 bg-red-500/[0.04] px-4 py-2"
          proje={proje}
          izler={sesIzleri}
          kayit={{ durumlar, kaydediyor, kaydedici }}
          secim={secim}
          izle={izlemeDugmesi}
        />
      )}

      {/* Tracks and timeline */}
      <div ref={kap} className="relative min-h-0 flex-1 overflow-auto" onScroll={(e) => setKaydirma(e.currentTarget.scrollLeft)}>
        <div className="grid" style={{ gridTemplateColumns: `${IZ_BASLIGI}px max-content` }}>
          <div className="sticky left-0 top-0 z-30 flex items-end border-b border-r border-white/10 bg-[#14161b] px-3 pb-1.5 text-[11px] font-semibold uppercase tracking-wide text-muted-foreground" style={{ height: CETVEL }}>
            Kanallar
          </div>
          <div ref={cetvelRef} className="sticky top-0 z-20">
            <Cetvel proje={proje} zoom={zoom} uzunluk={uzunluk} izgara={izgara} dongu={dongu} donguAcik={donguAcik} onCetvelBas={onCetvelBas} />
          </div>
          <div className="sticky left-0 z-10 border-r border-white/10 bg-[#13151a]">
            {proje.izler.map((iz, i) => (
              <IzBasligi
                key={iz.id}
                iz={iz}
                sira={i + 1}
                secili={seciliIz === iz.id}
                hazir={hazirlanan.includes(iz.id)}
                kayit={kaynakVar && iz.tur !== 'calgi' ? { kilitli: kaydediyor, onDegis: () => hazirla(iz.id) } : undefined}
                salt={salt}
                onSec={() => setSeciliIz(iz.id)}
                onDuzenle={(alanlar) => duzenle((p) => izGuncelle(p, iz.id, alanlar))}
                onCanli={(alanlar) => canliDuzenle((p) => izGuncelle(p, iz.id, alanlar))}
                onCanliBitti={jestiBitir}
                onMenu={(e) => setMenu({ tur: 'iz', izId: iz.id, x: e.clientX, y: e.clientY })}
                izle={calgiIziMi(iz) ? undefined : izlemeDugmesi(iz.id)}
                giris={
                  masaustu && !calgiIziMi(iz) && kaynakVar ? (
                    <GirisSecici
                      kompakt
                      giris={girisi(iz.id)}
                      liste={girisler}
                      kilit={kaydediyor ? 'Kayıt sürerken giriş değişmiyor' : undefined}
                      onSec={(g) => secim.sec(iz.id, g)}
                    />
                  ) : undefined
                }
                calgi={
                  calgiIziMi(iz)
                    ? {
                        klavyeBasligi: !masaustu
                          ? 'Çalgılar yalnızca masaüstü uygulamasında çalar'
                          : klavyeIzi === iz.id
                            ? `Klavye bu çalgıda${klavyeCihazi ? ` (${klavyeCihazi})` : ''}. Kayıt düğmesi notaları buraya kaydeder.`
                            : 'Klavye: MIDI klavyeyle bu çalgıyı çal ve kaydet',
                        klavyeAcik: klavyeIzi === iz.id,
                        onKlavye: () => void klavyeDegistir(iz.id),
                        onCalgi: () => calgiPenceresi(iz.id),
                      }
                    : undefined
                }
              />
            ))}
            {toplulukId && kullaniciId && <OturumPaneli durum={oturumDurumu} uid={uid} />}
          </div>
          <div ref={seritlerRef}>
            <Seritler
              proje={proje}
              zoom={zoom}
              uzunluk={uzunluk}
              izgara={izgara}
              konum={konum}
              dongu={dongu}
              donguAcik={donguAcik}
              seciliKlipler={seciliKlipler}
              seciliIz={seciliIz}
              salt={salt}
              zirve={(id) => motor.zirveAl(id)}
              gorunum={gorunum}
              ekler={
                <KayitBolgeleri
                  proje={proje}
                  zoom={zoom}
                  konum={konum}
                  kendi={kaydediyor ? kayit.current.izler.map((izId) => ({ izId, bas: kayit.current.izBasi.get(izId) ?? kayit.current.bas, gecmis: durumlar.get(izId)?.gecmis ?? [] })) : []}
                  uzak={ortak?.kayitlar ?? []}
                  sunucuAni={ortak ? ortak.sunucuAni() : Date.now()}
                  imlecler={ortak && ortak.imlecModu === 'ayri' ? ortak.digerImlecler() : []}
                />
              }
              onCetvelBas={onCetvelBas}
              onSeritBas={onSeritBas}
              onSeritCiftTik={onSeritCiftTik}
              onKlipBas={onKlipBas}
              onKlipCiftTik={(k) => k.notalar && setNotaKlibi(k.id)}
              onIzMenusu={(e, izId) => {
                setSeciliIz(izId);
                setMenu({ tur: 'iz', izId, x: e.clientX, y: e.clientY });
              }}
              onKlipMenusu={(e, k) => {
                const secim = seciliKlipler.includes(k.id) ? seciliKlipler : [k.id];
                setSeciliKlipler(secim);
                setMenu({ tur: 'klip', klipIdler: secim, x: e.clientX, y: e.clientY });
              }}
            />
          </div>
        </div>
      </div>

      <ParcaMikseri
        acik={mikserAcik}
        proje={proje}
        anaSeviye={anaSeviye}
        salt={salt}
        motor={motor}
        onDegistir={mikseriDegistir}
        onCanli={(izId, alanlar) => canliDuzenle((p) => izGuncelle(p, izId, alanlar))}
        onCanliBitti={jestiBitir}
        onDuzenle={(izId, alanlar) => duzenle((p) => izGuncelle(p, izId, alanlar))}
        onAnaSeviye={setAnaSeviye}
        zincirIzi={zincirIzi}
        isleniyor={islenen}
        onFx={(izId) => setZincirIzi((z) => (z === izId ? null : izId))}
        zincirPaneli={
          zincirIz && (
            <ZincirPaneli
              iz={zincirIz}
              kurulu={eklentiler.kurulu}
              hata={eklentiler.hatalar.get(zincirIz.id)}
              salt={salt}
              isleniyor={islenen === zincirIz.id}
              islemeEngeli={islenen && islenen !== zincirIz.id ? 'Başka bir kanal işleniyor; bitmesini bekle' : islemeEngeli(masaustu, proje, zincirIz.id)}
              onIsle={() => setIslemeSorusu(zincirIz.id)}
              onKapat={() => setZincirIzi(null)}
              onAc={(e) => void eklentiler.pencereAc(e.id)}
              onAtla={(e) => zincirDuzenle((p, izId) => eklentiAtla(p, izId, e.id, !e.atlandi))}
              onTasi={(e, yon) => zincirDuzenle((p, izId) => eklentiTasi(p, izId, e.id, yon))}
              onCikar={(e) => {
                zincirDuzenle((p, izId) => eklentiSil(p, izId, e.id));
                void eklentiler.ornekler?.kapat(e.id);
              }}
              onEkle={(k) => zincirDuzenle((p, izId) => eklentiEkle(p, izId, { id: eklentiIdsi(), uid: k.uid, ad: k.ad, yol: k.yol }))}
            />
          )
        }
      />

      {menu?.tur === 'iz' && (
        <IzMenusu
          menu={menu}
          proje={proje}
          salt={salt}
          mono={motor.izMono(proje, menu.izId)}
          calgi={{
            onPencere: () => {
              setMenu(null);
              calgiPenceresi(menu.izId);
            },
            onDegistir: () => {
              setMenu(null);
              setCalgiSecici({ izId: menu.izId });
            },
            cihaz: u.depo.oku(MIDI_CIHAZ_ANAHTARI) ?? '',
            cihazlar: midiCihazlari,
            onTazele: () => void klavyeMotoru?.midiCihazlari().then(setMidiCihazlari, () => setMidiCihazlari([])),
            onCihaz: (c) => {
              u.depo.yaz(MIDI_CIHAZ_ANAHTARI, c);
              setMidiCihazlari((l) => [...l]);
            },
          }}
          onKapat={() => setMenu(null)}
          onCanli={(alanlar) => canliDuzenle((p) => izGuncelle(p, menu.izId, alanlar))}
          onCanliBitti={jestiBitir}
          onDuzenle={(f) => duzenle(f)}
        />
      )}
      {menu?.tur === 'klip' && (
        <KlipMenusu menu={menu} proje={proje} onKapat={() => setMenu(null)} onCanli={canliDuzenle} onCanliBitti={jestiBitir} onDuzenle={duzenle} onKopyala={() => klipKopyala(false)} />
      )}

      <input
        ref={sesInput}
        type="file"
        accept="audio/*"
        multiple
        hidden
        aria-label="Ses dosyası seç"
        onChange={(e) => {
          const d = [...(e.target.files ?? [])];
          e.target.value = '';
          if (d.length) void sesleriEkle(d);
        }}
      />
      <input
        ref={projeInput}
        type="file"
        accept={DOSYA_UZANTISI}
        hidden
        aria-label="Proje dosyası seç"
        onChange={(e) => {
          const d = e.target.files?.[0];
          e.target.value = '';
          if (d) void projeAc(d);
        }}
      />
      {notaKlip && (
        <NotaDuzenleyici
          klip={notaKlip}
          renk={proje.izler.find((i) => i.id === notaKlip.izId)?.renk ?? IZ_RENKLERI[0]}
          bpm={proje.bpm}
          vurusSayisi={proje.vurusSayisi}
          salt={salt}
          onDegistir={(n) => notalariYaz(notaKlip.id, n)}
          onKapat={notaDuzenleyiciKapat}
        />
      )}
      {calgiSecici && <CalgiSecici kurulu={eklentiler.kurulu} onSec={calgiSecildi} onKapat={() => setCalgiSecici(null)} />}
      {islemeSorusuMetni && islemeSorusu && <IslemeDiyalogu metin={islemeSorusuMetni} onIsle={() => void isle(islemeSorusu)} onVazgec={() => setIslemeSorusu(null)} />}
      <KomutPaleti acik={paletAcik} komutlar={komutlar} kapat={() => setPaletAcik(false)} />
      <DisaAktarDiyalogu acik={aktarma} proje={proje} dongu={etkinDongu} ortam={{ karistir: tampondanKaristir(motor) }} onKapat={() => setAktarma(false)} />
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
