// The account lock screen: a short scene the first time a ban is met on this device,
// then the card with the reason and the way to object.
import { useEffect, useRef, useState } from 'react';
import { motion, useReducedMotion } from 'motion/react';
import { toast } from 'sonner';
import { Check, Copy, Lock } from 'lucide-react';
import { ProductMark } from '../ortak/kit/marka';
import { ILETISIM_EPOSTASI } from './sozlesmeMetinleri';
import { evre, EVRELER, itirazAdresi, sahneGoruldu, sahneGorulduYaz, sebepMetni, type Evre, type YasakKaydi } from './kilit';
import { yerelDepolama } from '../ortak/depo';

const kirmizi = (e: Evre) => e === 'enter' || e === 'angry';

function Cizgi({ e }: { e: Evre }) {
  const renk = kirmizi(e) ? '#ef4444' : '#94a3b8';
  const yuruyus = e === 'enter' ? { aci: 26, sure: 0.3 } : e === 'leave' ? { aci: 12, sure: 0.9 } : null;
  const salla = (aci: number) =>
    yuruyus ? { animate: { rotate: [-aci, aci, -aci] }, transition: { duration: yuruyus.sure * 2, repeat: Infinity } } : {};
  const egik = e === 'sorry' || e === 'leave';
  return (
    <motion.svg
      viewBox="0 0 120 200"
      width={150}
      height={230}
      animate={{ rotate: e === 'enter' ? 10 : egik ? -2 : 0, y: egik ? 6 : 0 }}
      transition={{ duration: 0.4, ease: 'easeOut' }}
      stroke={renk}
      strokeWidth={5}
      strokeLinecap="round"
      fill="none"
    >
      <motion.g
        style={{ originX: 0.5, originY: 1 }}
        animate={e === 'angry' ? { rotate: [-7, 7, -7] } : { rotate: egik ? 14 : 0 }}
        transition={e === 'angry' ? { duration: 1, repeat: Infinity } : { duration: 0.4 }}
      >
        <circle cx={60} cy={30} r={18} />
        <circle cx={53} cy={28} r={2} fill={renk} opacity={kirmizi(e) ? 1 : 0.5} />
        <circle cx={67} cy={28} r={2} fill={renk} opacity={kirmizi(e) ? 1 : 0.5} />
      </motion.g>
      <line x1={60} y1={48} x2={60} y2={115} />
      <motion.line x1={60} y1={60} x2={40} y2={100} style={{ originX: 1, originY: 0 }} {...salla(yuruyus ? (e === 'enter' ? 45 : 8) : 0)} />
      {e === 'angry' ? (
        <motion.g
          style={{ originX: 0, originY: 0 }}
          animate={{ rotate: [-72, -104, -72] }}
          transition={{ duration: 0.48, repeat: Infinity }}
        >
          {/* Hanging down before the turn; the forearm then points up. */}
          <line x1={60} y1={60} x2={60} y2={92} />
          <line x1={60} y1={92} x2={74} y2={92} />
        </motion.g>
      ) : (
        <motion.line x1={60} y1={60} x2={80} y2={100} style={{ originX: 0, originY: 0 }} {...salla(yuruyus ? (e === 'enter' ? 35 : 8) : 0)} />
      )}
      <motion.line x1={60} y1={115} x2={42} y2={180} style={{ originX: 1, originY: 0 }} {...salla(yuruyus?.aci ?? 0)} />
      <motion.line x1={60} y1={115} x2={78} y2={180} style={{ originX: 0, originY: 0 }} {...salla(-(yuruyus?.aci ?? 0))} />
    </motion.svg>
  );
}

function Sahne({ bitti }: { bitti: () => void }) {
  const [e, setE] = useState<Evre>('enter');
  const bittiRef = useRef(false);
  const bitir = () => {
    if (bittiRef.current) return;
    bittiRef.current = true;
    bitti();
  };
  useEffect(() => {
    const zamanlar: ReturnType<typeof setTimeout>[] = [];
    let t = 0;
    for (const [, s] of EVRELER) {
      t += s;
      const an = t;
      zamanlar.push(setTimeout(() => (evre(an) ? setE(evre(an)!) : bitir()), an));
    }
    return () => zamanlar.forEach(clearTimeout);
  }, []);
  const x = e === 'enter' ? ['-46vw', '-2vw'] : e === 'leave' ? '52vw' : '-2vw';
  const renk = kirmizi(e) ? '239,68,68' : '148,163,184';
  return (
    <div data-kilit-sahnesi={e} className="fixed inset-0 z-[10000] overflow-hidden bg-background">
      <div
        className="absolute inset-0 transition-[background] duration-[800ms]"
        style={{ background: `radial-gradient(circle at 50% 55%, rgba(${renk},0.18), transparent 60%)` }}
      />
      <div className="absolute left-0 right-0 top-1/2 h-px bg-white/10" style={{ transform: 'translateY(96px)' }} />
      <motion.div
        className="absolute left-1/2 top-1/2 -translate-y-1/2"
        style={{ marginLeft: -75, marginTop: -20 }}
        animate={{ x }}
        transition={
          e === 'enter'
            ? { duration: 1, ease: [0.2, 0.7, 0.4, 1] }
            : e === 'leave'
              ? { duration: 1.6, ease: 'easeIn' }
              : { duration: 0.4, ease: 'easeOut' }
        }
      >
        {(e === 'angry' || e === 'sorry') && (
          <motion.div
            key={e}
            initial={{ scale: 0, opacity: 0 }}
            animate={{ scale: 1, opacity: 1 }}
            transition={{ type: 'spring', stiffness: 220, damping: 18 }}
            className={`absolute -top-12 left-24 whitespace-nowrap rounded-2xl px-4 py-2 text-sm font-semibold shadow-lg ${
              e === 'angry' ? 'bg-rose-500/20 text-rose-200 ring-1 ring-rose-400/40' : 'bg-slate-500/20 text-slate-200 ring-1 ring-slate-400/30'
            }`}
          >
            {e === 'angry' ? 'Ne yaptığının farkında mısın?' : 'Üzgünüm evlat.'}
          </motion.div>
        )}
        <Cizgi e={e} />
      </motion.div>
      <button
        type="button"
        onClick={bitir}
        className="absolute bottom-6 right-6 rounded-lg border border-border px-4 py-2 text-sm text-muted-foreground hover:bg-secondary hover:text-foreground"
      >
        Geç
      </button>
    </div>
  );
}

async function kopyala(metin: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(metin);
    return true;
  } catch {
    return false;
  }
}

export function KilitEkrani({ yasak, uid, onCikis }: { yasak: YasakKaydi; uid: string; onCikis: () => void }) {
  const [kartta, setKartta] = useState(() => sahneGoruldu(yerelDepolama, uid, yasak));
  const [adresKopyalandi, setAdresKopyalandi] = useState(false);
  const azHareket = useReducedMotion();
  useEffect(() => setKartta(sahneGoruldu(yerelDepolama, uid, yasak)), [uid, yasak]);
  useEffect(() => {
    if (!adresKopyalandi) return;
    const t = setTimeout(() => setAdresKopyalandi(false), 2000);
    return () => clearTimeout(t);
  }, [adresKopyalandi]);

  if (!kartta)
    return (
      <Sahne
        bitti={() => {
          sahneGorulduYaz(yerelDepolama, uid, yasak);
          setKartta(true);
        }}
      />
    );
  const sebep = sebepMetni(yasak);
  return (
    <motion.main
      data-kilit-ekrani=""
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      transition={{ duration: azHareket ? 0.001 : 0.7 }}
      className="fixed inset-0 z-[10000] flex items-center justify-center overflow-y-auto bg-background p-6 text-foreground"
    >
      <motion.div
        initial={{ y: 14, scale: 0.96, opacity: 0 }}
        animate={{ y: 0, scale: 1, opacity: 1 }}
        transition={{ duration: 0.38, ease: [0.22, 1.2, 0.36, 1] }}
        className="w-[480px] max-w-full rounded-2xl border border-border bg-card p-8 shadow-2xl shadow-black/60"
      >
        <div role="img" aria-label="Hesap kilitli" className="relative mx-auto mb-5 h-20 w-16">
          <div className="absolute left-1/2 top-0 h-10 w-10 -translate-x-1/2 rounded-t-full border-[5px] border-b-0 border-muted-foreground/60" />
          <div className="absolute bottom-0 left-0 flex h-12 w-16 items-center justify-center rounded-xl bg-destructive/20 ring-1 ring-destructive/40">
            <ProductMark className="h-6 w-6 text-destructive" />
          </div>
        </div>
        <div className="text-center">
          <span className="inline-flex items-center gap-1 rounded-full bg-destructive/15 px-3 py-1 text-xs font-semibold text-destructive">
            <Lock className="size-3" /> Erişim kapatıldı
          </span>
          <h1 className="mt-3 text-2xl font-semibold tracking-tight">Hesabın askıya alındı</h1>
          <p className="mt-1 text-sm text-muted-foreground">Yasak kaldırılana kadar Quvana'yı kullanamazsın.</p>
        </div>
        <section className="mt-6 rounded-xl border border-border bg-background/40 p-4">
          <h2 className="text-xs font-semibold uppercase tracking-wide text-muted-foreground">Sebep</h2>
          <p data-yasak-sebebi="" className="mt-1 text-sm">
            {sebep}
          </p>
          {yasak.bannedAt !== undefined && (
            <p className="mt-2 text-xs text-muted-foreground">
              Tarih: {new Date(yasak.bannedAt).toLocaleString('tr-TR')}
            </p>
          )}
          {yasak.bannedByName && <p className="mt-1 text-xs text-muted-foreground">Uygulayan: {yasak.bannedByName}</p>}
        </section>
        <section className="mt-4 rounded-xl border border-border bg-background/40 p-4">
          <h2 className="text-xs font-semibold uppercase tracking-wide text-muted-foreground">İtiraz</h2>
          <p className="mt-1 text-[13px] leading-relaxed text-muted-foreground">
            Bunun bir hata olduğunu düşünüyorsan aşağıdaki adrese yaz. Kullanıcı ID'ni eklemen gerekiyor; ID olmadan hesabın
            bulunamıyor.
          </p>
          <button
            type="button"
            title="E-posta adresini kopyala"
            onClick={() => void kopyala(ILETISIM_EPOSTASI).then((ok) => ok && setAdresKopyalandi(true))}
            className="mt-3 flex w-full items-center justify-between rounded-lg border border-border px-3 py-2 text-sm hover:bg-secondary"
          >
            {ILETISIM_EPOSTASI}
            {adresKopyalandi ? <Check className="size-4 text-emerald-400" /> : <Copy className="size-4 text-muted-foreground" />}
          </button>
          <div className="mt-2 flex items-center gap-2 rounded-lg border border-border px-3 py-2 font-mono text-xs">
            <span className="flex-1 truncate">{uid}</span>
            <button
              type="button"
              title="Kullanıcı ID'ni kopyala"
              onClick={() => void kopyala(uid).then((ok) => ok && toast.success('Kullanıcı ID kopyalandı'))}
              className="text-muted-foreground hover:text-foreground"
            >
              <Copy className="size-4" />
            </button>
          </div>
        </section>
        <div className="mt-6 flex gap-3">
          <a
            href={itirazAdresi(ILETISIM_EPOSTASI, uid)}
            className="flex-1 rounded-lg bg-primary px-4 py-2.5 text-center text-sm font-semibold text-primary-foreground hover:brightness-110"
          >
            İtiraz et
          </a>
          <button
            type="button"
            onClick={onCikis}
            className="flex-1 rounded-lg border border-border px-4 py-2.5 text-sm text-muted-foreground hover:bg-secondary hover:text-foreground"
          >
            Çıkış yap
          </button>
        </div>
      </motion.div>
    </motion.main>
  );
}
