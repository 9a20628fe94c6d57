// "Topluluk oluştur veya katıl": choose, create a community, or join with a link or code.
import { useState } from 'react';
import { toast } from 'sonner';
import { Compass, Link2, Plus, Users } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { DiyalogKutusu } from '../ortak/kit/DiyalogKutusu';
import { cn } from '../ortak/kit';
import { toplulukOlustur } from './islemler';
import { metinleKatil } from '../ana/davetler';
import { useKatilmaSonucu } from './kancalar';
import { TARZLAR } from '../ortak/model/katalog';
import { TarzSecici } from '../ortak/kit/TarzSecici';

const GIRDI = 'h-10 w-full rounded-lg border border-border bg-input/40 px-3 text-sm outline-none focus:border-primary/70';
const ETIKET = 'mb-1.5 block text-xs font-semibold uppercase tracking-wide text-muted-foreground';

export default function ToplulukDiyalogu({ kapat }: { kapat(): void }) {
  const [mod, setMod] = useState<'secim' | 'olustur'>('secim');
  return mod === 'secim' ? <Secim kapat={kapat} olustur={() => setMod('olustur')} /> : <Olustur kapat={kapat} geri={() => setMod('secim')} />;
}

function Secim({ kapat, olustur }: { kapat(): void; olustur(): void }) {
  const { arka } = useUygulama();
  const { uid, topluluklar, panoAc } = useAnaEkran();
  const sonuc = useKatilmaSonucu();
  const [metin, setMetin] = useState('');
  const [bekliyor, setBekliyor] = useState(false);
  const katil = async () => {
    setBekliyor(true);
    const s = await metinleKatil(arka, uid, metin, (cid) => topluluklar.find((c) => c.id === cid)?.name ?? null);
    setBekliyor(false);
    if (sonuc(s)) kapat();
  };
  const Kart = ({ simge, baslik, alt, onClick, ad }: { simge: React.ReactNode; baslik: string; alt: string; onClick(): void; ad: string }) => (
    <button type="button" data-secim={ad} onClick={onClick}
      className="group flex flex-1 flex-col items-center gap-2 rounded-xl border border-border bg-foreground/[0.03] px-4 py-6 text-center transition-colors hover:border-primary/60 hover:bg-primary/10">
      <span className="flex h-11 w-11 items-center justify-center rounded-full bg-primary/15 text-primary">{simge}</span>
      <span className="text-sm font-semibold text-foreground">{baslik}</span>
      <span className="text-xs text-muted-foreground">{alt}</span>
    </button>
  );
  return (
    <DiyalogKutusu baslik="Bir Topluluk Seçin" kapat={kapat} genislik={480}>
      <p className="-mt-2 mb-4 text-sm text-muted-foreground">Yeni bir stüdyo kurun veya mevcut bir gruba katılın</p>
      <div className="flex gap-3">
        <Kart ad="olustur" simge={<Plus size={20} />} baslik="Topluluk Oluştur" alt="Kendi müzik topluluğunu kur" onClick={olustur} />
        <Kart ad="kesfet" simge={<Compass size={20} />} baslik="Keşfet" alt="Açık toplulukları gör ve katıl" onClick={() => { kapat(); panoAc('discover'); }} />
      </div>
      <div className="mt-5 border-t border-border pt-4">
        <label className={ETIKET} htmlFor="davet-metni">Davet Bağlantısı ya da Kodla Katıl</label>
        <div className="flex gap-2">
          <div className="relative flex-1">
            <Link2 size={14} className="pointer-events-none absolute left-3 top-3 text-muted-foreground" />
            <input id="davet-metni" value={metin} onChange={(e) => setMetin(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && metin.trim() && void katil()}
              placeholder="Davet bağlantısı ya da topluluk kodu" className={cn(GIRDI, 'pl-8')} />
          </div>
          <button type="button" disabled={!metin.trim() || bekliyor} onClick={() => void katil()}
            className="rounded-lg bg-primary px-4 text-sm font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">Katıl</button>
        </div>
      </div>
    </DiyalogKutusu>
  );
}

function Olustur({ kapat, geri }: { kapat(): void; geri(): void }) {
  const { arka } = useUygulama();
  const { uid, toplulukAc, kanalAc } = useAnaEkran();
  const [ad, setAd] = useState('');
  const [amac, setAmac] = useState('');
  const [tarz, setTarz] = useState('Rock');
  const [bekliyor, setBekliyor] = useState(false);
  const olustur = async () => {
    setBekliyor(true);
    const s = await toplulukOlustur(arka, uid, { ad, amac, tarz });
    setBekliyor(false);
    if (typeof s === 'string') {
      toast.error(s);
      return;
    }
    kapat();
    toplulukAc(s.id);
    kanalAc(`${s.id}-chat`);
    toast.success(`"${s.ad}" topluluğu başarıyla kuruldu.`);
  };
  return (
    <DiyalogKutusu baslik={<span className="flex items-center gap-2"><Users size={16} className="text-primary" />Yeni Topluluk Oluştur</span>} kapat={kapat} genislik={480}>
      <p className="-mt-2 mb-4 text-sm text-muted-foreground">Topluluk ayarlarını girerek müzisyenleri toplayın</p>
      <div className="space-y-3.5">
        <div>
          <label className={ETIKET} htmlFor="topluluk-adi">Topluluk İsmi</label>
          <input id="topluluk-adi" autoFocus value={ad} onChange={(e) => setAd(e.target.value)} placeholder="Örn: Blues Jam Grubu" className={GIRDI} />
        </div>
        <div>
          <label className={ETIKET} htmlFor="topluluk-amaci">Açıklama / Amaç</label>
          <input id="topluluk-amaci" value={amac} onChange={(e) => setAmac(e.target.value)} placeholder="Örn: Akustik doğaçlama ve kayıt paylaşımı" className={GIRDI} />
        </div>
        <div>
          <span className={ETIKET}>Müzik Tarzı</span>
          <TarzSecici secenekler={TARZLAR} deger={tarz} onSecim={setTarz} yerTutucu="Tarz ara (örn: arabesk, halk, jazz)" yukseklikSinifi="max-h-24" />
        </div>
      </div>
      <div className="mt-5 flex justify-between gap-2 text-sm">
        <button type="button" onClick={geri} className="rounded-md px-3 py-1.5 text-muted-foreground hover:bg-foreground/10">Geri</button>
        <button type="button" disabled={bekliyor} onClick={() => void olustur()}
          className="rounded-md bg-primary px-4 py-1.5 font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">Sunucu Oluştur</button>
      </div>
    </DiyalogKutusu>
  );
}
