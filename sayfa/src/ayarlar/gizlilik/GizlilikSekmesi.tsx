// The "Gizlilik" tab: consents, connection privacy, documents and the data export, visibility
// and message permission, diagnostics.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { ChevronRight, Download, Loader2 } from 'lucide-react';
import { zamanDamgasi } from '../../ana/eskiKayitlar';
import { dosyaIndir } from '../../ortak/kit/indir';
import { sozlesmeDefteriOku, sozlesmeDefteriYaz } from '../../giris/defter';
import { sozlesmeMetinleri } from '../../giris/sozlesmeMetinleri';
import { BELGELER, geriCek, kaydet, rizaDurumlari, type Defter } from '../../giris/yasalBelgeler';
import { OLCUM_KAPALI_ANAHTARI } from '../../oda/olcumOzeti';
import { cn } from '../../ortak/kit/cn';
import { kucukDugme } from '../../ortak/kit/dugme';
import { pinglerAcik, pingleriAyarla, raporlarAcik, raporlariAyarla } from '../../ortak/gunluk';
import { useUygulama } from '../../uygulama';
import { Anahtar, Kart, useOturum } from '../ortak';
import { verilerimiTopla } from './disaAktar';

export const IP_GIZLE_ANAHTARI = 'quvana_ip_gizle';

export const uzunTarih = (ms: number) => new Date(ms).toLocaleDateString('tr-TR', { day: 'numeric', month: 'long', year: 'numeric' });

// A "1" flag in the settings store, read and written as a switch.
function useBayrak(anahtar: string, birAcikMi: boolean): [boolean, (v: boolean) => void] {
  const { depo } = useUygulama();
  const [bir, setBir] = useState(() => depo.oku(anahtar) === '1');
  return [
    birAcikMi ? bir : !bir,
    (v) => {
      const yeniBir = birAcikMi ? v : !v;
      depo.yaz(anahtar, yeniBir ? '1' : null);
      setBir(yeniBir);
    },
  ];
}

function Izinler({ uid, defter, setDefter }: { uid: string | null; defter: Defter | null; setDefter(d: Defter): void }) {
  const { arka } = useUygulama();
  const rizalar = rizaDurumlari(defter ?? {});
  if (BELGELER.every((b) => b.tur !== 'riza')) return null;
  const degistir = async (id: string, onay: boolean) => {
    if (!uid || !defter) return;
    const simdi = Date.now();
    const yeni = onay ? kaydet(defter, id, true, simdi) : geriCek(defter, id, simdi);
    try {
      await sozlesmeDefteriYaz(arka, uid, yeni);
      setDefter(yeni);
    } catch (e) {
      console.warn('>>> [gizlilik] riza yazilamadi:', e);
      toast.error('Tercihiniz kaydedilemedi. Bağlantınızı kontrol edip tekrar deneyin.');
    }
  };
  return (
    <Kart baslik="İzinleriniz" aciklama="Bunlar isteğe bağlıdır. Kapatmanız Quvana'yı kullanmanıza engel değildir.">
      {!uid ? (
        <p className="text-xs text-muted-foreground">Tercihlerinizi görmek için giriş yapın.</p>
      ) : (
        rizalar.map((r) => {
          const k = defter?.[r.belge.id];
          return (
            <Anahtar key={r.belge.id} etiket={r.belge.ad} acik={r.onay} pasif={!defter} degis={(v) => void degistir(r.belge.id, v)}
              aciklama={<>{r.belge.ozet} <span className="text-foreground/70">{r.onay ? 'İzin verildi' : 'İzin verilmedi'}{k && ` · ${uzunTarih(k.zaman)}`}</span></>} />
          );
        })
      )}
    </Kart>
  );
}

function Belgeler({ defter }: { defter: Defter | null }) {
  const { arka } = useUygulama();
  const k = useOturum();
  const [hazirlaniyor, setHazirlaniyor] = useState(false);
  const indir = async () => {
    if (!k) return;
    setHazirlaniyor(true);
    try {
      const kayit = await verilerimiTopla(arka, k);
      dosyaIndir(JSON.stringify(kayit, null, 2), `quvana-verilerim-${zamanDamgasi()}`, '.json', 'application/json');
    } catch (e) {
      console.warn('>>> [gizlilik] veriler disa aktarilamadi:', e);
      toast.error('Veriler hazırlanamadı. Tekrar dene.');
    } finally {
      setHazirlaniyor(false);
    }
  };
  return (
    <Kart baslik="Belgeler" aciklama="Kabul ettiğiniz metinler ve tarihleri.">
      <div className="flex flex-col divide-y divide-white/5 rounded-lg border border-white/5">
        {BELGELER.filter((b) => b.tur !== 'riza').map((b) => {
          const kayit = defter?.[b.id];
          return (
            <details key={b.id} data-belge={b.id} className="group px-3 py-2">
              <summary className="flex cursor-pointer list-none items-center gap-2">
                <ChevronRight size={14} className="text-muted-foreground transition-transform group-open:rotate-90" />
                <span className="flex-1 text-sm text-foreground">{b.ad}</span>
                <span className="text-xs text-muted-foreground">
                  {kayit?.onay ? `Sürüm ${kayit.surum} · ${kayit.zaman ? uzunTarih(kayit.zaman) : 'kabul edildi'}` : 'Henüz kabul edilmedi'}
                </span>
              </summary>
              <div className="mt-2 max-h-72 overflow-y-auto pl-6 pr-2 text-xs leading-relaxed text-muted-foreground">
                {sozlesmeMetinleri(b.id).map((bolum, i) => (
                  <div key={i} className="mb-2">
                    {bolum.baslik && <h4 className="mb-1 font-semibold text-foreground/90">{bolum.baslik}</h4>}
                    {bolum.paragraflar.map((p, j) => <p key={j} className="mb-1">{p}</p>)}
                  </div>
                ))}
              </div>
            </details>
          );
        })}
      </div>
      <div className="flex items-center justify-between gap-4">
        <div>
          <div className="text-sm text-foreground">Verilerimi indir</div>
          <div className="text-xs text-muted-foreground">Hesabına ait profil, tercih, arkadaş ve topluluk bilgilerini bir dosya olarak indir.</div>
        </div>
        <button type="button" className={cn(kucukDugme, 'shrink-0')} disabled={!k || hazirlaniyor} onClick={() => void indir()}>
          {hazirlaniyor ? <><Loader2 size={12} className="animate-spin" /> Hazırlanıyor…</> : <><Download size={12} /> İndir</>}
        </button>
      </div>
      <p className="text-xs text-muted-foreground">Verilerinizle ilgili taleplerinizi aydınlatma metnindeki başvuru adresine iletebilirsiniz.</p>
    </Kart>
  );
}

// A field of users/{uid}, read once and written back.
function useKullaniciAlani(uid: string | null, alan: 'jammingGizli' | 'yalnizcaArkadaslar', kayitEtiketi: string): [boolean, (v: boolean) => void] {
  const { arka } = useUygulama();
  const [deger, setDeger] = useState(false);
  useEffect(() => {
    if (!uid) return;
    let canli = true;
    arka.belgeler.doc(`users/${uid}`).get()
      .then((b) => canli && setDeger((b.data() as Record<string, unknown> | undefined)?.[alan] === true))
      .catch((e) => console.warn('>>> [gizlilik] okunamadi:', e));
    return () => {
      canli = false;
    };
  }, [arka, uid, alan]);
  const yaz = (v: boolean) => {
    if (!uid) return;
    const onceki = deger;
    setDeger(v);
    arka.belgeler.doc(`users/${uid}`).set({ [alan]: v }, { merge: true }).catch((e) => {
      console.warn(`>>> [${kayitEtiketi}] yazilamadi:`, e);
      toast.error('Ayar kaydedilemedi.');
      setDeger(onceki);
    });
  };
  return [deger, yaz];
}

export function GizlilikSekmesi() {
  const { arka } = useUygulama();
  const k = useOturum();
  const uid = k?.uid ?? null;
  const [defter, setDefter] = useState<Defter | null>(null);
  useEffect(() => {
    if (!uid) return;
    let canli = true;
    sozlesmeDefteriOku(arka, uid)
      .then((d) => canli && setDefter(d.sozlesmeler))
      .catch((e) => {
        console.warn('>>> [gizlilik] defter okunamadi:', e);
        if (canli) setDefter({});
      });
    return () => {
      canli = false;
    };
  }, [arka, uid]);
  const [ipGizle, setIpGizle] = useBayrak(IP_GIZLE_ANAHTARI, true);
  const [olcum, setOlcum] = useBayrak(OLCUM_KAPALI_ANAHTARI, false);
  const [provaGizli, setProvaGizli] = useKullaniciAlani(uid, 'jammingGizli', 'gizlilik');
  const [yalnizArkadas, setYalnizArkadas] = useKullaniciAlani(uid, 'yalnizcaArkadaslar', 'mesaj izni');
  const [pingler, setPingler] = useState(pinglerAcik);
  const [raporlar, setRaporlar] = useState(raporlarAcik);

  return (
    <>
      <Izinler uid={uid} defter={defter} setDefter={setDefter} />
      <Kart baslik="IP Adresimi Gizle">
        <Anahtar etiket="IP Adresimi Gizle" acik={ipGizle} degis={setIpGizle}
          aciklama="Ses kanalında sesin Quvana'nın aktarma sunucusundan geçer; odadaki kimse IP adresini göremez. Doğrudan bağlantıya göre birkaç milisaniye gecikme ekleyebilir. Değişiklik bir sonraki ses kanalına girişinde geçerli olur." />
      </Kart>
      <Kart baslik="Bağlantı Ölçümü">
        <Anahtar etiket="Bağlantı Ölçümü" acik={olcum} degis={setOlcum}
          aciklama="Ses kanalından çıkarken bağlantının hangi yoldan geçtiği ve gecikme süreleri gönderilir. Hesabın, IP adresin, odan ve odadaki kişiler bu kayıtta yer almaz. Gecikmeyi nerede düşürmemiz gerektiğini bununla görüyoruz." />
      </Kart>
      <Belgeler defter={defter} />
      <Kart baslik="Prova Durumu Gizliliği" aciklama='Ses kanalındayken durumun herkese "provalıyor" olarak görünür.'>
        <Anahtar etiket="Provada olduğumu gizle" acik={provaGizli} pasif={!uid} degis={setProvaGizli}
          aciklama='Açıkken ses kanalına girdiğinde yalnızca "çevrimiçi" görünürsün. Kanalın içindekiler seni yine görür — bu ayar yalnızca dışarıya yansıyan durumu değiştirir.' />
      </Kart>
      <Kart baslik="Mesaj ve Arama İzni" aciklama="Sana kimlerin özel mesaj atabileceğini ve seni arayabileceğini seç.">
        <Anahtar etiket="Yalnızca arkadaşlarım mesaj atabilir ve arayabilir" acik={yalnizArkadas} pasif={!uid} degis={setYalnizArkadas}
          aciklama="Açıkken arkadaşın olmayanların mesajları sana gösterilmez, aramaları çalmaz. Grup sohbetleri ve toplulukların kanalları bundan etkilenmez." />
      </Kart>
      <Kart baslik="Anonim Kullanım İstatistiği" aciklama="Quvana'yı daha iyi yapabilmemiz için kaç kişinin kullandığını ve hangi sürümde kaldığını görüyoruz.">
        <Anahtar etiket="Anonim kullanım istatistiği gönder" acik={pingler} degis={(v) => { pingleriAyarla(v); setPingler(v); }}
          aciklama="Uygulama açıkken 10 dakikada bir sürüm, işletim sistemi, ses yolu ve ses odasında olup olmadığın gibi birkaç bilgi gider. Hesabın, adın, odaların ve mesajların gitmez; bu cihaz için rastgele bir kimlik kullanılır." />
      </Kart>
      <Kart baslik="Hata Kayıtları" aciklama="Bir şey ters gittiğinde ne olduğunu görüp düzeltebilmemiz için.">
        <Anahtar etiket="Hata kayıtlarını gönder" acik={raporlar} degis={(v) => { raporlariAyarla(v); setRaporlar(v); }}
          aciklama="Bir hata olduğunda o anın teknik kaydı, günde bir kez de kaç uyarı ve hata olduğunun özeti gider: sürüm, ses yolu, hangi bölümde olduğun ve hatadan önceki birkaç dakikanın teknik satırları. Sesin ve görüntün gitmez; teknik satırlarda geçen adlar, e-posta ve IP adresleri ve mesajlar gönderilmeden önce silinir, hesap ve oda kimlikleri bu cihazdan çıkmayan bir anahtarla takma adlara dönüşür. Kapatırsan kayıtlar yalnızca bu cihazda kalır." />
      </Kart>
    </>
  );
}
