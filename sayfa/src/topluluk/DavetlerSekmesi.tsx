// The invitations tab: who may invite, the join code and the invite links.
import { useCallback, useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { Copy, QrCode, Trash2 } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { useUyeAdlari } from '../ana/kancalar';
import { panoyaKopyala } from '../ana/kanallar';
import { cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { davetAyariOku, davetEdebilir, toplulukIslemiReddi, yoneticiMi } from '../ana/izinler';
import {
  SINIR_SECENEKLERI, SURE_SECENEKLERI, davetGecerlilik, davetleriAyir, davetleriListele, davetLinki, davetOlustur, izinHatasi,
  katilmaKoduNormalize, katilmaKoduOku, katilmaKoduYaz, type Davet,
} from '../ana/davetler';
import type { ToplulukBelgesi } from './kayit';
import KatilmaQR from './KatilmaQR';

const BASLIK = 'text-sm font-semibold text-foreground';
const AYARLAR = [
  { deger: 'herkes', ad: 'Herkes', yardim: 'Her üye davet bağlantısı oluşturabilir ve arkadaşını davet edebilir.' },
  { deger: 'yoneticiler', ad: 'Yalnızca Yöneticiler', yardim: 'Üyelerin oluşturduğu bağlantılar da geçersiz olur.' },
  { deger: 'kapali', ad: 'Kapalı', yardim: "Hiçbir davet, bağlantı ya da kod çalışmaz. Keşfet'te listeleniyorsan oradan katılım açık kalır." },
] as const;

export function DavetlerSekmesi({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const yonetici = yoneticiMi(c, uid);
  const edebilir = davetEdebilir(c, uid);
  const [davetler, setDavetler] = useState<Davet[]>([]);
  const [simdi, setSimdi] = useState(() => Date.now());
  const silinen = useRef(new Set<string>());
  const [sure, setSure] = useState(2);
  const [sinir, setSinir] = useState(4);
  const [qr, setQr] = useState(false);
  const adlar = useUyeAdlari([...new Set(davetler.map((d) => d.olusturan))]);

  const olulariSil = useCallback((liste: Davet[], an: number) => {
    const { gecerli, olu } = davetleriAyir(liste, an);
    const yeni = olu.filter((d) => !silinen.current.has(d.kod));
    yeni.forEach((d) => silinen.current.add(d.kod));
    if (yeni.length)
      Promise.allSettled(yeni.map((d) => arka.belgeler.doc(`davetler/${d.kod}`).delete())).then((s) => {
        const n = s.filter((x) => x.status === 'rejected').length;
        if (n) console.warn(`>>> [davet] ${n} olu davet silinemedi:`, s);
      });
    return gecerli;
  }, [arka]);

  const yukle = useCallback(async () => {
    try {
      setDavetler(olulariSil(await davetleriListele(arka, c.id, uid, !yonetici), Date.now()));
    } catch (e) {
      console.error('>>> [davet] liste alinamadi:', e);
      setDavetler([]);
    }
  }, [arka, c.id, uid, yonetici, olulariSil]);
  useEffect(() => void yukle(), [yukle]);
  useEffect(() => {
    const t = setInterval(() => {
      const an = Date.now();
      setSimdi(an);
      setDavetler((l) => olulariSil(l, an));
    }, 60_000);
    return () => clearInterval(t);
  }, [olulariSil]);

  const ayarYaz = async (deger: string) => {
    if (deger === davetAyariOku(c.davetAyari)) return;
    try {
      await arka.belgeler.doc(`communities/${c.id}`).update({ davetAyari: deger });
      toast.success('Davet ayarı kaydedildi.');
    } catch {
      toast.error('Davet ayarı kaydedilemedi.');
    }
  };
  const yeniBaglanti = async () => {
    const s = SINIR_SECENEKLERI[sinir].sinir;
    try {
      const d = await davetOlustur(arka, c.id, uid, SURE_SECENEKLERI[sure].ms, s);
      await panoyaKopyala(davetLinki(d.kod), 'Davet bağlantısı oluşturuldu ve kopyalandı');
      await yukle();
    } catch (e) {
      toast.error(izinHatasi(e) && s !== null ? 'Kişi sınırlı davet henüz açılmadı. Şimdilik Sınırsız seçebilirsin.' : 'Davet bağlantısı oluşturulamadı.');
    }
  };
  const sil = async (kod: string) => {
    try {
      await arka.belgeler.doc(`davetler/${kod}`).delete();
      setDavetler((l) => l.filter((d) => d.kod !== kod));
    } catch {
      toast.error('Bağlantı silinemedi.');
    }
  };

  return (
    <div data-sekme="davetler" className="space-y-5 text-sm">
      {yonetici && (
        <section>
          <h3 className={BASLIK}>Kim Davet Edebilir</h3>
          <div className="mt-2 grid gap-1.5">
            {AYARLAR.map((a) => (
              <label key={a.deger} className={cn('flex cursor-pointer items-start gap-2 rounded-lg border px-3 py-2',
                davetAyariOku(c.davetAyari) === a.deger ? 'border-primary/60 bg-primary/10' : 'border-border hover:bg-foreground/5')}>
                <input type="radio" name="davet-ayari" className="mt-1" checked={davetAyariOku(c.davetAyari) === a.deger} onChange={() => void ayarYaz(a.deger)} />
                <span><span className="block font-medium">{a.ad}</span><span className="block text-xs text-muted-foreground">{a.yardim}</span></span>
              </label>
            ))}
          </div>
        </section>
      )}
      {yonetici && <KatilmaKodu c={c} />}
      <section>
        <div className="flex items-center gap-2">
          <h3 className={cn(BASLIK, 'flex-1')}>{yonetici ? 'Davet Bağlantıları' : 'Davet Bağlantılarım'}</h3>
          {edebilir && <button type="button" className={kucukDugme} onClick={() => setQr(true)}><QrCode size={12} />QR ile Katıl</button>}
        </div>
        {edebilir ? (
          <div className="mt-2 flex flex-wrap items-center gap-2">
            <select aria-label="Süre" value={sure} onChange={(e) => setSure(Number(e.target.value))} className="h-8 rounded-md border border-border bg-input/40 px-2 text-xs">
              {SURE_SECENEKLERI.map((s, i) => <option key={s.ad} value={i}>{s.ad}</option>)}
            </select>
            <select aria-label="Kullanım sınırı" value={sinir} onChange={(e) => setSinir(Number(e.target.value))} className="h-8 rounded-md border border-border bg-input/40 px-2 text-xs">
              {SINIR_SECENEKLERI.map((s, i) => <option key={s.ad} value={i}>{s.ad}</option>)}
            </select>
            <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'h-8')} onClick={() => void yeniBaglanti()}>Yeni Bağlantı</button>
          </div>
        ) : (
          <p className="mt-2 text-xs text-muted-foreground">
            {c.davetAyari === 'kapali' ? 'Bu toplulukta davetler kapalı.' : 'Bu toplulukta yalnızca yöneticiler davet oluşturabiliyor.'}
          </p>
        )}
        {davetler.length === 0 ? (
          <p className="mt-3 text-xs text-muted-foreground">Geçerli davet bağlantısı yok.</p>
        ) : (
          <ul className="mt-3 divide-y divide-border rounded-lg border border-border">
            {davetler.map((d) => (
              <li key={d.kod} data-davet={d.kod} className="flex items-center gap-2 px-3 py-2">
                <span className="min-w-0 flex-1">
                  <code className="block font-mono text-xs text-foreground">{d.kod}</code>
                  <span className="block text-[11px] text-muted-foreground">
                    {adlar[d.olusturan] || 'Eski üye'} · {davetGecerlilik(d.bitis, simdi, d.sinir, d.kullanim).metin}
                  </span>
                </span>
                <button type="button" aria-label="Kopyala" className={kucukDugme} onClick={() => void panoyaKopyala(davetLinki(d.kod), 'Davet bağlantısı kopyalandı')}><Copy size={12} /></button>
                <button type="button" aria-label="Sil" className={kucukDugme} onClick={() => void sil(d.kod)}><Trash2 size={12} /></button>
              </li>
            ))}
          </ul>
        )}
      </section>
      <KatilmaQR acik={qr} kapat={() => setQr(false)} toplulukId={c.id} toplulukAdi={c.name} uid={uid} davetEdebilir={toplulukIslemiReddi(c, uid, 'davet') === null} />
    </div>
  );
}

function KatilmaKodu({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const [mevcut, setMevcut] = useState('');
  const [girdi, setGirdi] = useState('');
  useEffect(() => {
    katilmaKoduOku(arka, c.id).then((k) => { setMevcut(k); setGirdi(k); }, () => undefined);
  }, [arka, c.id]);
  const kaydet = async () => {
    try {
      const s = await katilmaKoduYaz(arka, c.id, uid, mevcut, girdi);
      if (s === 'gecersiz') return void toast.error('Kod 4-24 karakter olmalı; yalnızca İngilizce harf, rakam ve tire.');
      if (s === 'kullaniliyor') return void toast.error('Bu kod başka bir toplulukta kullanılıyor.');
      const yeni = katilmaKoduNormalize(girdi) ?? '';
      setMevcut(yeni);
      setGirdi(yeni);
      toast.success(yeni ? 'Katılma kodu kaydedildi.' : 'Katılma kodu kaldırıldı.');
    } catch {
      toast.error('Katılma kodu kaydedilemedi.');
    }
  };
  return (
    <section>
      <h3 className={BASLIK}>Katılma Kodu</h3>
      <p className="mt-1 text-xs text-muted-foreground">Keşfet'teki "Davet Bağlantısı ya da Kodla Katıl" kutusuna bu kodu yazan topluluğa katılır. Boş bırakırsan kodla katılım kapanır.</p>
      <div className="mt-2 flex gap-2">
        <input value={girdi} maxLength={24} onChange={(e) => setGirdi(e.target.value.toLocaleUpperCase('en'))} placeholder="Örn. AKUSTIK-EV" aria-label="Katılma kodu"
          className="h-9 flex-1 rounded-lg border border-border bg-input/40 px-3 font-mono text-sm outline-none focus:border-primary/70" />
        <button type="button" disabled={girdi === mevcut} className={cn(kucukDugme, kucukDugmeBirincil, 'h-9 px-4')} onClick={() => void kaydet()}>Kaydet</button>
      </div>
    </section>
  );
}
