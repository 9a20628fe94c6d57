// "Fikir Kaydı": a hummed or played idea of at most 30 seconds, its key and tempo worked out
// in the page, kept privately or dropped into a project's contribution book.
import { useEffect, useRef, useState } from 'react';
import { toast } from 'sonner';
import { Mic, Square } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { Modal } from '../ortak/kit/Modal';
import { KucukOynatici } from '../ortak/kit/KucukOynatici';
import { eskizCozumle, sureMetni, ZAYIF, type EskizSonucu } from '../ses/eskiz';
import { FIKIR_SURESI, KENDIME, SON_HEDEF_ANAHTARI, fikriGonder, sonHedef } from './katki';
import { sesKaydiBaslat, type SesKaydi } from './sesKaydi';
import { yerelOku, yerelYaz } from '../ortak/depo';

type Durum = 'hazir' | 'kaydediyor' | 'cozumluyor' | 'onizleme' | 'gonderiliyor';

async function cozumle(dosya: Blob): Promise<EskizSonucu | null> {
  const ctx = new AudioContext();
  try {
    const ses = await ctx.decodeAudioData(await dosya.arrayBuffer());
    return eskizCozumle(ses.getChannelData(0), ses.sampleRate);
  } catch (e) {
    console.log('>>> [fikir] cozumlenemedi:', e);
    return null;
  } finally {
    void ctx.close();
  }
}

const depo = {
  oku: () => yerelOku(SON_HEDEF_ANAHTARI),
  // unstored, the next opening starts from "#kendime"
  yaz: (v: string) => yerelYaz(SON_HEDEF_ANAHTARI, v),
};

export function FikirKaydi({ kapat }: { kapat(): void }) {
  const { arka } = useUygulama();
  const a = useAnaEkran();
  const [durum, setDurum] = useState<Durum>('hazir');
  const [hedef, setHedef] = useState(() => sonHedef(depo.oku(), a.topluluklar.map((t) => t.id)));
  const [saniye, setSaniye] = useState(0);
  const [dosya, setDosya] = useState<{ blob: Blob; url: string } | null>(null);
  const [analiz, setAnaliz] = useState<EskizSonucu | null>(null);
  const [ad, setAd] = useState('');
  const [yuzde, setYuzde] = useState<number | null>(null);
  const kayit = useRef<SesKaydi | null>(null);
  const sayac = useRef<ReturnType<typeof setInterval> | null>(null);

  const sayaciDurdur = () => {
    if (sayac.current) clearInterval(sayac.current);
    sayac.current = null;
  };
  useEffect(
    () => () => {
      sayaciDurdur();
      kayit.current?.iptal();
    },
    [],
  );
  useEffect(() => () => void (dosya && URL.revokeObjectURL(dosya.url)), [dosya]);

  const bitir = async () => {
    sayaciDurdur();
    const k = kayit.current;
    kayit.current = null;
    if (!k) return;
    setDurum('cozumluyor');
    try {
      const f = await k.durdur();
      setDosya({ blob: f, url: URL.createObjectURL(f) });
      setAnaliz(await cozumle(f));
      setDurum('onizleme');
    } catch (e) {
      toast.error(e instanceof Error && e.message ? e.message : 'Kayıt alınamadı.');
      setDurum('hazir');
    }
  };
  const baslat = async () => {
    try {
      kayit.current = await sesKaydiBaslat('fikir');
    } catch (e) {
      toast.error((e as { name?: string })?.name === 'NotAllowedError' ? 'Mikrofon izni verilmedi.' : 'Mikrofona erişilemedi.');
      return;
    }
    setDosya(null);
    setAnaliz(null);
    setSaniye(0);
    setDurum('kaydediyor');
    let s = 0;
    sayac.current = setInterval(() => {
      s += 1;
      setSaniye(s);
      if (s >= FIKIR_SURESI) void bitir();
    }, 1000);
  };
  const gonder = async () => {
    if (!dosya) return;
    setDurum('gonderiliyor');
    setYuzde(null);
    try {
      const ad_ = a.profil?.fullName || a.profil?.username || 'Müzisyen';
      const metin = await fikriGonder(arka, { uid: a.uid, ad: ad_, avatar: a.profil?.avatar ?? '', hedef, baslik: ad, saniye, analiz }, dosya.blob, setYuzde);
      depo.yaz(hedef);
      toast.success(metin);
      kapat();
    } catch (e) {
      console.log('>>> [fikir] gonderilemedi:', e);
      toast.error(`Kayıt gönderilemedi: ${e instanceof Error ? e.message : String(e)}`);
      setDurum('onizleme');
    }
  };

  const zayifTon = !analiz?.key || analiz.keyConfidence < ZAYIF;
  const zayifTempo = analiz?.bpm == null || analiz.bpmConfidence < ZAYIF;
  return (
    <Modal open onClose={kapat} aria-label="Fikir Kaydı" className="w-[min(480px,94vw)]">
      <div data-fikir-kaydi={durum} className="space-y-3 rounded-xl border border-white/10 bg-card p-5">
        <h2 className="text-lg font-bold">Fikir Kaydı</h2>
        {!a.uid ? (
          <p className="text-sm text-muted-foreground">Fikir kaydı için oturum açman gerekiyor.</p>
        ) : (
          <>
            <p className="text-sm text-muted-foreground">
              Aklındaki ezgiyi mırıldan ya da çal. Kayıt 30 saniyede kendiliğinden bitiyor, sonra tonunu çıkarıyorum. İstersen yalnızca kendine kaydet, istersen bir projenin defterine düşür.
            </p>
            {(durum === 'hazir' || durum === 'kaydediyor') && (
              <div className="space-y-2">
                {durum === 'kaydediyor' && (
                  <>
                    <div className="text-center font-mono text-sm">{`${sureMetni(saniye)} / ${sureMetni(FIKIR_SURESI)}`}</div>
                    <div className="h-1.5 overflow-hidden rounded-full bg-white/10">
                      <div className="h-full bg-primary transition-all" style={{ width: `${(saniye / FIKIR_SURESI) * 100}%` }} />
                    </div>
                  </>
                )}
                <div className="flex justify-center">
                  {durum === 'hazir' ? (
                    <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'px-4 py-2 text-sm')} onClick={() => void baslat()}>
                      <Mic size={15} /> Kaydı başlat
                    </button>
                  ) : (
                    <button type="button" className={cn(kucukDugme, 'px-4 py-2 text-sm')} onClick={() => void bitir()}>
                      <Square size={14} /> Bitir
                    </button>
                  )}
                </div>
              </div>
            )}
            {durum === 'cozumluyor' && <p className="text-center text-sm text-muted-foreground">Kayıt çözümleniyor...</p>}
            {(durum === 'onizleme' || durum === 'gonderiliyor') && dosya && (
              <div className="space-y-2.5">
                <KucukOynatici url={dosya.url} sureMetni={sureMetni(saniye)} />
                <div className="flex gap-3 text-sm">
                  <span data-ton>{`Ton: ${zayifTon ? 'belirsiz' : analiz!.key}`}</span>
                  <span data-tempo>{`Tempo: ${zayifTempo ? 'belirsiz' : `${analiz!.bpm} BPM`}`}</span>
                </div>
                {(zayifTon || zayifTempo) && (
                  <p className="text-xs text-muted-foreground">
                    Belirsiz çıkan değerler kaydedilmiyor. Tempo, vuruşu olmayan bir mırıltıda genelde çıkarılamıyor — bu normal, kaydın kendisi yine de gidiyor.
                  </p>
                )}
                <input className="w-full rounded-md border border-white/10 bg-white/5 px-2.5 py-1.5 text-sm outline-none" maxLength={60}
                  placeholder="Fikre bir isim ver (isteğe bağlı)" value={ad} onChange={(e) => setAd(e.target.value)} />
                <select aria-label="Hedef" className="w-full rounded-md border border-white/10 bg-card px-2 py-1.5 text-sm" value={hedef} onChange={(e) => setHedef(e.target.value)}>
                  <option value={KENDIME}>Yalnızca ben (kişisel fikirlerim)</option>
                  {a.topluluklar.map((t) => <option key={t.id} value={t.id}>{t.name}</option>)}
                </select>
                <div className="flex justify-end gap-2">
                  <button type="button" disabled={durum === 'gonderiliyor'} className={kucukDugme} onClick={() => void baslat()}>Yeniden kaydet</button>
                  <button type="button" disabled={durum === 'gonderiliyor'} className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void gonder()}>
                    {durum === 'gonderiliyor' ? (yuzde !== null ? `%${yuzde}` : 'Gönderiliyor') : 'Deftere düşür'}
                  </button>
                </div>
              </div>
            )}
          </>
        )}
      </div>
    </Modal>
  );
}
