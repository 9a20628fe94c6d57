// The "Genel" tab: updates, help, the download centre and the donation card.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { Download, HeartHandshake, Loader2, Monitor, Puzzle, Smartphone, SlidersHorizontal } from 'lucide-react';
import { INDIRMELER, siteAdresi, surumleriOku, type Surum } from '../../ana/tanitim/indirmeListesi';
import { adresler, sitePath } from '../../arka/adresler';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme, kucukDugmeBirincil } from '../../ortak/kit/dugme';
import { refreshSupporterStatus, SEVIYE_ADLARI, useDestekci } from '../../ortak/uzak/destekci';
import { hostKind } from '../../platform/ortam';
import { openExternalUrl, readAppVersion } from '../../platform/yardimcilar';
import { useUygulama } from '../../uygulama';
import { Anahtar, Kart, useOturum } from '../ortak';
import { bagisDurumuOku, HAZIR_TUTARLAR, KAPALI_BAGIS, odemeYaniti, tutarCoz, tutarGecerli, tutarMetni, tutarSuzgeci, type BagisDurumu } from './bagis';

function GuncellemelerKarti() {
  const { kopru } = useUygulama();
  const [surum, setSurum] = useState<string | null>(null);
  // null: this installation has no launcher, or the state could not be read
  const [durum, setDurum] = useState<boolean | null>(null);
  const [mesgul, setMesgul] = useState(false);
  useEffect(() => {
    let canli = true;
    void readAppVersion().then((s) => canli && setSurum(s));
    (kopru ? kopru.invoke('vst_guncelleme_durumu') : Promise.reject(new Error('kabuk yok')))
      .then((d) => canli && setDurum(typeof d === 'boolean' ? d : null))
      .catch((e) => {
        console.warn('>>> [guncelleme] tercih okunamadi:', e);
        if (canli) setDurum(null);
      });
    return () => {
      canli = false;
    };
  }, [kopru]);
  const degistir = async (acik: boolean) => {
    setMesgul(true);
    try {
      const d = await kopru!.invoke('vst_guncelleme_ayarla', { acik });
      setDurum(d === true);
      toast.success(d === true ? 'VST eklentisi de güncellenecek.' : 'VST eklentisi artık güncellenmeyecek.');
    } catch (e) {
      console.warn('>>> [guncelleme] tercih yazilamadi:', e);
      toast.error('Ayar kaydedilemedi.');
    } finally {
      setMesgul(false);
    }
  };
  return (
    <Kart baslik="Güncellemeler"
      aciklama={<>Quvana her açılışta güncellemeleri kendisi denetler ve varsa açılmadan önce kurar.{surum && <> Kurulu sürüm: {surum}</>}</>}>
      <Anahtar etiket="Diğer platformları da güncelle" acik={durum !== false} pasif={durum === null || mesgul} degis={(v) => void degistir(v)}
        aciklama={durum === null ? 'Bu kurulum otomatik güncellemeyi kullanmıyor; ayar burada etkisiz.' : "Açıkken DAW'daki Quvana VST eklentisi de uygulamayla birlikte güncel tutulur."} />
      <div className="text-[11px] leading-relaxed text-muted-foreground/80">
        <p>ASIO is a trademark of Steinberg Media Technologies GmbH, registered in Europe and other countries.</p>
        <p>VST is a registered trademark of Steinberg Media Technologies GmbH.</p>
      </div>
      <details className="text-xs text-muted-foreground">
        <summary className="cursor-pointer select-none text-foreground/80">Açık Kaynak Bileşenler</summary>
        <div className="mt-2 whitespace-pre-line rounded-md bg-black/20 p-3 font-mono text-[11px] leading-relaxed">{PORTAUDIO_LISANSI}</div>
      </details>
    </Kart>
  );
}

const PORTAUDIO_LISANSI = `PortAudio Portable Real-Time Audio Library
Copyright (c) 1999-2011 Ross Bencina and Phil Burk

Permission is hereby granted, free of charge, to any person obtaining a copy of this software and associated documentation files (the "Software"), to deal in the Software without restriction, including without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.`;

const SIMGELER: Record<Surum['id'], typeof Monitor> = {
  windows: Monitor,
  linux: Monitor,
  mac: Monitor,
  android: Smartphone,
  connect: SlidersHorizontal,
  vst: Puzzle,
};

function IndirmeMerkezi() {
  const [surumler, setSurumler] = useState<Record<string, string>>({});
  const sayfaKoku = /^https?:/.test(location.href) ? location.href : null;
  const adres = (yol: string) => siteAdresi(yol, sayfaKoku, adresler.site);
  useEffect(() => {
    let canli = true;
    void surumleriOku(INDIRMELER, adres).then((s) => canli && setSurumler(s));
    return () => {
      canli = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return (
    <Kart baslik="İndirme Merkezi" aciklama="Kurulum dosyalarına buradan ulaşabilirsin; tanıtım sayfasına dönmen gerekmiyor.">
      <ul className="flex flex-col divide-y divide-white/5">
        {INDIRMELER.map((s) => {
          const Simge = SIMGELER[s.id];
          return (
            <li key={s.id} data-indirme={s.id} className="flex items-center gap-3 py-2.5 first:pt-0 last:pb-0">
              <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg bg-white/5 text-primary"><Simge size={18} /></span>
              <div className="min-w-0 flex-1">
                <div className="flex items-center gap-2 text-sm text-foreground">
                  {s.name}
                  {surumler[s.id] && <span className="rounded bg-primary/15 px-1.5 py-px text-[10px] font-semibold text-primary">{surumler[s.id]}</span>}
                </div>
                <p className="text-xs text-muted-foreground">{s.short}</p>
              </div>
              <div className="flex shrink-0 gap-1.5">
                <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void openExternalUrl(adres(s.url))}>
                  <Download size={12} /> {s.ek ? s.bicim : 'İndir'}
                </button>
                {s.ek && (
                  <button type="button" className={kucukDugme} title={s.ek.metin} onClick={() => void openExternalUrl(adres(s.ek!.url))}>
                    {s.ek.kisa}
                  </button>
                )}
              </div>
            </li>
          );
        })}
      </ul>
    </Kart>
  );
}

async function bagisDurumuAl(): Promise<BagisDurumu> {
  try {
    const y = await fetch(`${adresler.api}/bagis/durum`, { cache: 'no-store' });
    return y.ok ? bagisDurumuOku(await y.json()) : KAPALI_BAGIS;
  } catch {
    return KAPALI_BAGIS;
  }
}

function AcikBagis({ d }: { d: BagisDurumu }) {
  const k = useOturum();
  const [hazir, setHazir] = useState<number | null>(100);
  const [serbest, setSerbest] = useState('');
  const [hazirlaniyor, setHazirlaniyor] = useState(false);
  const [acildi, setAcildi] = useState(false);
  const [hata, setHata] = useState<string | null>(null);
  const tutar = serbest ? tutarCoz(serbest) : hazir;
  const gecerli = tutarGecerli(tutar, d);
  const ode = async () => {
    if (!gecerli) return;
    setHata(null);
    if (!k) {
      setHata('Bağış için oturum açman gerekiyor.');
      return;
    }
    setHazirlaniyor(true);
    try {
      const idToken = await k.getIdToken();
      const y = await fetch(`${adresler.api}/bagis/baslat`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${idToken}` },
        body: JSON.stringify({ idToken, tutar, ad: k.displayName ?? '' }),
      });
      const c = odemeYaniti(await y.text());
      if ('hata' in c) setHata(c.hata);
      else {
        await openExternalUrl(c.url);
        setAcildi(true);
      }
    } catch {
      setHata('Ödeme başlatılamadı.');
    } finally {
      setHazirlaniyor(false);
    }
  };
  return (
    <Kart baslik="Quvana'yı destekle"
      aciklama="Quvana tek kişilik bir geliştirme; sunucu, alan adı ve imza sertifikası gibi kalemleri var. Desteklemek istersen aşağıdan yapabilirsin — zorunlu değil, uygulamanın hiçbir özelliği buna bağlı değil.">
      {d.test && <p className="rounded-md border border-amber-400/30 bg-amber-400/10 px-3 py-2 text-xs text-amber-200">Ödeme test modunda. Gerçek bir tahsilat yapılmaz.</p>}
      <div className="flex flex-wrap items-center gap-1.5">
        {HAZIR_TUTARLAR.map((t) => (
          <button key={t} type="button" onClick={() => { setHazir(t); setSerbest(''); }}
            className={cn(kucukDugme, !serbest && hazir === t && kucukDugmeBirincil)}>{t} ₺</button>
        ))}
        <input inputMode="decimal" placeholder="Diğer" aria-label="Diğer" value={serbest} onChange={(e) => setSerbest(tutarSuzgeci(e.target.value))}
          className="w-24 rounded-md border border-white/10 bg-background/60 px-2 py-1 text-xs text-foreground focus:border-primary/60 focus:outline-none" />
      </div>
      {tutar != null && !gecerli && <p className="text-xs text-destructive">Tutar {d.enAz} ile {d.enCok} ₺ arasında olmalı.</p>}
      <div className="flex items-center gap-3">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!gecerli || hazirlaniyor} onClick={() => void ode()}>
          {hazirlaniyor ? <><Loader2 size={12} className="animate-spin" /> Ödeme hazırlanıyor…</> : <><HeartHandshake size={12} /> {gecerli ? `${tutarMetni(tutar)} ₺ destekle` : 'Destekle'}</>}
        </button>
        {hata && <span className="text-xs text-destructive">{hata}</span>}
      </div>
      <p className="text-xs text-muted-foreground">
        {acildi
          ? 'Ödeme sayfası tarayıcında açıldı. İşlemi orada tamamlayabilirsin; açılmadıysa tekrar dene.'
          : "Ödeme PayTR üzerinden, tarayıcıda tamamlanır. Kart bilgilerin Quvana'ya hiç uğramaz."}
      </p>
    </Kart>
  );
}

function KapaliBagis() {
  const k = useOturum();
  const d = useDestekci(k?.uid);
  const [denetleniyor, setDenetleniyor] = useState(false);
  const [sonuc, setSonuc] = useState<string | null>(null);
  const denetle = async () => {
    setDenetleniyor(true);
    const y = await refreshSupporterStatus(true);
    setDenetleniyor(false);
    if (!y) setSonuc('Destek durumu şu an denetlenemedi. Biraz sonra yeniden dene.');
    else if (y.seviye > 0) setSonuc(`Destekçisin: ${SEVIYE_ADLARI[y.seviye]}. Teşekkürler!`);
    else if (y.sebep === 'eposta') setSonuc('Rozet için Quvana hesabının e-postası doğrulanmış olmalı.');
    else setSonuc('Bu hesabın e-postasıyla yapılmış bir destek bulunamadı. Kreosus’ta aynı e-postayı kullandığından emin ol; ödeme yeni yapıldıysa birkaç dakika sürebilir.');
  };
  return (
    <Kart baslik="Quvana'ya Destek Ol"
      aciklama="Quvana'yı kullanmak ücretsiz; hiçbir özellik desteğe bağlı değil. İstersen sunucu ve geliştirme giderlerine tek seferlik ya da aylık destek olabilirsin. Aylık destek sen durdurana kadar her ay yenilenir; Kreosus hesabından dilediğin an durdurabilirsin. Ödemeyi Kreosus alıyor; kart bilgin Quvana'ya ulaşmıyor.">
      {d.seviye > 0 && (
        <p className="text-sm text-primary">Destekçisin: {SEVIYE_ADLARI[d.seviye]}{d.abone && ' · aylık destek sürüyor'}. Teşekkürler!</p>
      )}
      <div className="flex flex-wrap gap-2">
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void openExternalUrl(sitePath('/destek/'))}>
          <HeartHandshake size={12} /> Destek Sayfasını Aç
        </button>
        <button type="button" className={kucukDugme} disabled={denetleniyor} onClick={() => void denetle()}
          title="Destek olduysan etiketin hesabına işlenir. Quvana ve Kreosus’ta aynı e-postayı kullanman gerekir.">
          {denetleniyor && <Loader2 size={12} className="animate-spin" />} Desteğimi Denetle
        </button>
      </div>
      {sonuc && <p className="text-xs text-foreground/90">{sonuc}</p>}
      <p className="text-xs text-muted-foreground">Destekçilerin profil kartında bir destekçi etiketi görünür. Etiket, Kreosus’ta Quvana hesabınla aynı e-postayı kullandıysan kendiliğinden gelir.</p>
    </Kart>
  );
}

function BagisKarti() {
  const [d, setD] = useState<BagisDurumu | null>(null);
  useEffect(() => {
    let canli = true;
    void bagisDurumuAl().then((x) => canli && setD(x));
    return () => {
      canli = false;
    };
  }, []);
  if (!d) return null;
  return d.acik ? <AcikBagis d={d} /> : <KapaliBagis />;
}

export function GenelSekmesi({ telefon, onRelaunchTour }: { telefon: boolean; onRelaunchTour?: () => void }) {
  return (
    <>
      {hostKind === 'desktop' && !telefon && <GuncellemelerKarti />}
      <Kart baslik="Yardım">
        <div className="flex items-center justify-between gap-4">
          <div>
            <div className="text-sm text-foreground">Tanıtım Turu</div>
            <div className="text-xs text-muted-foreground">Uygulamanın kullanımını gösteren çöp adam rehberini başlatır</div>
          </div>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'shrink-0')} disabled={!onRelaunchTour} onClick={() => onRelaunchTour?.()}>
            Tur Rehberini Başlat
          </button>
        </div>
      </Kart>
      <IndirmeMerkezi />
      <BagisKarti />
    </>
  );
}
