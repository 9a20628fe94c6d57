// The file-sharing view: the menu, the sender (file, code, invitation) and the receiver
// (code, progress). The transfer itself is P2PPaylasim's.
import { useEffect, useState, useSyncExternalStore, type DragEvent } from 'react';
import { toast } from 'sonner';
import { Check, Download, FileUp, Send, ShieldCheck, Upload, UserPlus, X } from 'lucide-react';
import { useUygulama } from '../../uygulama';
import { AvatarResmi, cn } from '../../ortak/kit';
import { yedekStun } from '../aktarma';
import { boyutMetni, p2pKodGruplu, p2pKodOku } from './p2pKod';
import { P2PPaylasim, iceAyari, tarayicidaIndir, type P2PDurumu } from './p2pAktarim';

export interface P2PArkadas {
  id: string;
  name: string;
  avatar?: string;
}

export interface P2PShareSectionProps {
  friends: P2PArkadas[];
  onDavetGonder?: (ids: string[], kod: string, dosyaAdi: string) => Promise<void>;
}

const KART = 'rounded-xl border border-border/60 bg-card/60 p-5';
const BUYUK_DUGME = 'inline-flex items-center justify-center gap-2 rounded-lg px-4 py-2.5 text-sm font-semibold transition-colors disabled:opacity-50 disabled:pointer-events-none';
const BIRINCIL = 'bg-primary text-primary-foreground hover:bg-primary/90';
const IKINCIL = 'border border-white/10 bg-white/5 hover:bg-white/10';

export const P2P_YOK = 'Dosya paylaşımı bu pencerede kullanılamıyor: doğrudan bağlantı (WebRTC) burada yok. Aynı hesapla tarayıcıdan açıp gönderebilir ya da alabilirsin.';

export function P2PShareSection({ friends, onDavetGonder }: P2PShareSectionProps) {
  const rtcVar = typeof RTCPeerConnection !== 'undefined';
  return (
    <div className="mx-auto flex w-full max-w-2xl flex-col gap-5 p-6">
      <header className="flex items-start gap-3">
        <ShieldCheck className="mt-0.5 shrink-0 text-primary" size={26} />
        <div>
          <h1 className="text-lg font-semibold">P2P Güvenli Paylaşım</h1>
          <p className="text-sm text-muted-foreground">Sunucuya yüklemeden, direkt tarayıcıdan tarayıcıya (Peer-to-Peer) şifreli dosya transferi.</p>
        </div>
      </header>
      {rtcVar ? <Paylasim friends={friends} onDavetGonder={onDavetGonder} /> : <p data-p2p-yok className={cn(KART, 'text-sm text-muted-foreground')}>{P2P_YOK}</p>}
    </div>
  );
}

function Paylasim({ friends, onDavetGonder }: P2PShareSectionProps) {
  const { arka, depo } = useUygulama();
  const [p] = useState(
    () =>
      new P2PPaylasim({
        db: arka.db,
        uid: () => arka.auth.currentUser?.uid ?? null,
        Rtc: RTCPeerConnection,
        ice: () => iceAyari(depo, yedekStun),
        hataBildir: (m) => void toast.error(m),
        basariBildir: (m) => void toast.success(m),
        indir: tarayicidaIndir,
        log: (...a) => console.log(...a),
      }),
  );
  const d = useSyncExternalStore(p.abone, p.durum);
  useEffect(() => () => p.temizle(), [p]);

  if (d.mod === 'menu')
    return (
      <section className={cn(KART, 'flex flex-col items-center gap-4 text-center')}>
        <h2 className="text-base font-semibold">Dosya Aktarımı Başlatın</h2>
        <p className="max-w-md text-sm text-muted-foreground">
          WebRTC kanalları kullanarak büyük proje dosyalarını, WAV stemlerini veya kayıtları veri sınırı olmaksızın en yüksek hızda gönderin.
        </p>
        <div className="flex gap-3">
          <button type="button" className={cn(BUYUK_DUGME, BIRINCIL)} onClick={() => p.modSec('send')}>
            <Upload size={16} /> Dosya Gönder
          </button>
          <button type="button" className={cn(BUYUK_DUGME, IKINCIL)} onClick={() => p.modSec('receive')}>
            <Download size={16} /> Dosya Al
          </button>
        </div>
        <p className="max-w-md text-xs text-muted-foreground">P2P transferin gerçekleşmesi için her iki cihazın da tarayıcı pencerelerini işlem bitene kadar açık tutması gereklidir.</p>
      </section>
    );

  return (
    <section className={cn(KART, 'flex flex-col gap-4')}>
      <div className="flex justify-end">
        <button type="button" className={cn(BUYUK_DUGME, IKINCIL, 'py-1.5')} onClick={() => p.vazgec()}>
          Vazgeç
        </button>
      </div>
      {d.mod === 'send' ? <Gonderen p={p} d={d} friends={friends} onDavetGonder={onDavetGonder} /> : <Alan p={p} d={d} />}
    </section>
  );
}

function Ilerleme({ d, ek }: { d: P2PDurumu; ek: string }) {
  return (
    <div data-p2p-durum className="rounded-lg border border-white/10 bg-black/20 p-3 text-sm">
      <div className="text-muted-foreground">Aktarım Durumu:</div>
      <div data-p2p-metin className="font-medium">{d.durum}</div>
      {d.ilerleme > 0 && d.ilerleme < 100 && (
        <div className="mt-2">
          <div className="h-2 overflow-hidden rounded-full bg-white/10">
            <div className="h-full bg-primary transition-[width]" style={{ width: `${d.ilerleme}%` }} />
          </div>
          <div className="mt-1 flex justify-between text-xs text-muted-foreground">
            <span>{`%${d.ilerleme} ${ek}`}</span>
            <span>{d.hiz}</span>
          </div>
        </div>
      )}
    </div>
  );
}

function Gonderen({ p, d, friends, onDavetGonder }: { p: P2PPaylasim; d: P2PDurumu } & P2PShareSectionProps) {
  const [surukle, setSurukle] = useState(false);
  const dosya = d.dosya;
  const birak = (e: DragEvent) => {
    e.preventDefault();
    setSurukle(false);
    const f = e.dataTransfer.files[0];
    if (f) p.dosyaSec(f);
  };
  if (!dosya)
    return (
      <label
        onDragOver={(e) => {
          e.preventDefault();
          setSurukle(true);
        }}
        onDragLeave={() => setSurukle(false)}
        onDrop={birak}
        className={cn('flex cursor-pointer flex-col items-center gap-2 rounded-xl border-2 border-dashed p-10 text-center', surukle ? 'border-primary bg-primary/10' : 'border-white/15 hover:border-white/30')}
      >
        <FileUp size={28} className="text-primary" />
        <span className="font-semibold">Gönderilecek Dosyayı Seçin</span>
        <span className="text-sm text-muted-foreground">Gözatın veya Sürükleyin</span>
        <span className="text-xs text-muted-foreground">Herhangi bir dosya boyutu sınırı yoktur.</span>
        <input type="file" data-p2p-dosya className="hidden" onChange={(e) => p.dosyaSec(e.target.files?.[0] ?? null)} />
      </label>
    );
  const uzanti = dosya.name.includes('.') ? dosya.name.split('.').pop()!.toUpperCase() : 'FILE';
  return (
    <>
      <div className="flex items-center gap-3 rounded-lg border border-white/10 bg-black/20 p-3">
        <div className="flex h-11 w-11 shrink-0 items-center justify-center rounded-md bg-primary/15 text-[11px] font-bold text-primary">{uzanti.slice(0, 4)}</div>
        <div className="min-w-0 flex-1">
          <div className="truncate font-medium">{dosya.name}</div>
          <div className="text-xs text-muted-foreground">{boyutMetni(dosya.size)}</div>
        </div>
        {!d.kod && (
          <button type="button" aria-label="Dosyayı kaldır" className="rounded-md p-1 text-muted-foreground hover:bg-white/10" onClick={() => p.dosyaSec(null)}>
            <X size={16} />
          </button>
        )}
      </div>
      {!d.kod ? (
        <button type="button" className={cn(BUYUK_DUGME, BIRINCIL)} onClick={() => void p.gonder()}>
          <Send size={16} /> Oda Kur ve Kodu Al
        </button>
      ) : (
        <>
          <div className="rounded-lg border border-primary/30 bg-primary/10 p-4 text-center">
            <div className="text-xs text-muted-foreground">Bağlantı Kodunuz</div>
            <div className="flex items-center justify-center gap-2">
              <span data-p2p-kod className="font-mono text-2xl font-bold tracking-widest">{p2pKodGruplu(d.kod)}</span>
              {onDavetGonder && friends.length > 0 && <Davet kod={d.kod} dosyaAdi={dosya.name} friends={friends} onDavetGonder={onDavetGonder} />}
            </div>
            <div className="mt-1 text-xs text-muted-foreground">Alıcı bu kodu girdiğinde aktarım başlayacaktır.</div>
          </div>
          <Ilerleme d={d} ek="tamamlandı" />
          {d.basari && (
            <p className="flex items-center gap-2 text-sm text-emerald-400">
              <Check size={16} /> Dosya başarıyla karşı tarafa gönderildi!
            </p>
          )}
        </>
      )}
    </>
  );
}

function Davet({ kod, dosyaAdi, friends, onDavetGonder }: { kod: string; dosyaAdi: string; friends: P2PArkadas[]; onDavetGonder: NonNullable<P2PShareSectionProps['onDavetGonder']> }) {
  const [acik, setAcik] = useState(false);
  const [secili, setSecili] = useState<string[]>([]);
  const [gonderiliyor, setGonderiliyor] = useState(false);
  const gonder = async () => {
    setGonderiliyor(true);
    try {
      await onDavetGonder(secili, p2pKodGruplu(kod), dosyaAdi || 'dosya');
      setAcik(false);
      setSecili([]);
    } finally {
      setGonderiliyor(false);
    }
  };
  return (
    <span className="relative">
      <button
        type="button"
        title="Arkadaşına davet gönder"
        className={cn(BUYUK_DUGME, IKINCIL, 'px-2.5 py-1.5 text-xs')}
        onClick={() => {
          setAcik((a) => !a);
          setSecili([]);
        }}
      >
        <UserPlus size={14} /> Davet Et
      </button>
      {acik && (
        <div className="absolute right-0 top-full z-20 mt-2 w-72 rounded-lg border border-border bg-card p-3 text-left shadow-xl">
          <p className="text-xs">Seçtiğin kişilere kod bireysel sohbetten gidiyor.</p>
          <p className="mt-1 text-xs text-muted-foreground">Şu an aynı anda tek kişi alabiliyor; birden fazla kişiye gönderirsen ilk bağlanan alır.</p>
          <ul className="my-2 max-h-48 overflow-y-auto">
            {friends.map((f) => (
              <li key={f.id}>
                <button
                  type="button"
                  aria-pressed={secili.includes(f.id)}
                  className={cn('flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-sm hover:bg-white/10', secili.includes(f.id) && 'bg-primary/15')}
                  onClick={() => setSecili((s) => (s.includes(f.id) ? s.filter((x) => x !== f.id) : [...s, f.id]))}
                >
                  <AvatarResmi src={f.avatar} alt={f.name} className="h-6 w-6 rounded-full" />
                  <span className="min-w-0 flex-1 truncate">{f.name}</span>
                  {secili.includes(f.id) && <Check size={14} className="text-primary" />}
                </button>
              </li>
            ))}
          </ul>
          <button type="button" disabled={!secili.length || gonderiliyor} className={cn(BUYUK_DUGME, BIRINCIL, 'w-full py-1.5 text-xs')} onClick={() => void gonder()}>
            {gonderiliyor ? 'Gönderiliyor...' : `Daveti gönder${secili.length ? ` (${secili.length})` : ''}`}
          </button>
        </div>
      )}
    </span>
  );
}

function Alan({ p, d }: { p: P2PPaylasim; d: P2PDurumu }) {
  const [metin, setMetin] = useState('');
  if (d.basari)
    return (
      <div className="flex flex-col items-center gap-2 py-4 text-center">
        <Check size={32} className="text-emerald-400" />
        <h2 className="text-base font-semibold">Dosya Alındı!</h2>
        <p className="text-sm text-muted-foreground">Dosya başarıyla derlendi ve bilgisayarınıza kaydedildi.</p>
        <button
          type="button"
          className={cn(BUYUK_DUGME, BIRINCIL, 'mt-2')}
          onClick={() => {
            p.yeniTransfer();
            setMetin('');
          }}
        >
          Yeni Transfer Başlat
        </button>
      </div>
    );
  return (
    <>
      <div>
        <h2 className="text-base font-semibold">Bağlantı Kodunu Girin</h2>
        <p className="text-sm text-muted-foreground">Gönderenin verdiği 12 karakterlik kodu yaz ya da yapıştır.</p>
      </div>
      <input
        data-p2p-kod-alani
        value={metin}
        disabled={d.baglaniyor}
        placeholder="Örn: abcd-efgh-jkmn"
        onChange={(e) => setMetin(p2pKodGruplu(p2pKodOku(e.target.value)))}
        className="rounded-lg border border-white/10 bg-black/30 px-3 py-2.5 text-center font-mono text-lg tracking-widest outline-none focus:border-primary/60 disabled:opacity-60"
      />
      {d.hata && <p data-p2p-hata className="text-sm text-destructive">{d.hata}</p>}
      {d.baglaniyor ? (
        <Ilerleme d={d} ek="alındı" />
      ) : (
        <button type="button" className={cn(BUYUK_DUGME, BIRINCIL)} onClick={() => void p.al(metin)}>
          <Download size={16} /> Bağlan ve İndir
        </button>
      )}
    </>
  );
}
