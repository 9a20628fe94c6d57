// The global administrators' panel: management (user search, bans) and live statistics.
// The backend's rules refuse everyone else; this screen only hides itself from them.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { useUygulama } from '../../uygulama';
import { cn, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, kucukEtiket, Modal, AvatarResmi } from '../../ortak/kit';
import { kullaniciAra, yasagiKaldir, yasakla, type Yonetici } from './yonetim';
import { kisiAdi, yasakListesi, type IslemSonucu, type KullaniciKaydi, type Sekme, type YasakKaydi } from './yonetimModeli';
import { SistemSekmesi, IstatistikSekmesi } from './Istatistikler';
import { geriBildirimListesi, type GeriBildirim } from './yonetimModeli';
import { DuyuruBolumu } from './DuyuruBolumu';
import { KullanicilarBolumu } from './KullanicilarBolumu';
import { IstekBolumu } from './IstekBolumu';
import { KesfetBolumu, type KesfetToplulugu } from './KesfetBolumu';
import { KisiOzeti } from './KisiOzeti';
import { kesfetKarari, kesfettenCikar } from '../../topluluk/kesfetIslemleri';

export interface AdminPanelSectionProps {
  currentUserId: string;
  currentUserName: string;
  onClose: () => void;
  // The main screen's community actions; without them the panel reads and decides itself.
  pendingDiscover?: KesfetToplulugu[];
  approvedDiscover?: KesfetToplulugu[];
  onDiscoverDecision?: (id: string, approved: boolean, reason: string) => void;
  onVisitCommunity?: (id: string) => void;
  onDiscoverRevoke?: (id: string) => void;
  onOpenProfile?: (uid: string, name: string) => void;
}

const metinAl = (x: unknown) => (typeof x === 'string' ? x : '');
const kesfetKaydi = (id: string, v: Record<string, unknown>): KesfetToplulugu => ({
  id,
  name: metinAl(v.name),
  purpose: metinAl(v.purpose),
  avatar: metinAl(v.avatar),
  members: Array.isArray(v.members) ? v.members.filter((x): x is string => typeof x === 'string') : [],
  ownerId: metinAl(v.ownerId),
});

// Communities by their discover state, live.
function useKesfetListesi(durum: 'pending' | 'approved', verilen: KesfetToplulugu[] | undefined): KesfetToplulugu[] {
  const { arka } = useUygulama();
  const [liste, setListe] = useState<KesfetToplulugu[]>([]);
  useEffect(() => {
    if (verilen) return;
    return arka.belgeler
      .collection('communities')
      .where('discoverStatus', '==', durum)
      .onSnapshot(
        (q) => setListe(q.docs.map((d) => kesfetKaydi(d.id, (d.data() ?? {}) as Record<string, unknown>))),
        (e) => console.error('>>> [yonetici] kesfet listesi okunamadi:', e),
      );
  }, [arka, durum, verilen]);
  return verilen ?? liste;
}

const HIZLI = [
  ['Kullanıcılar', 'yonetim-kullanicilar'],
  ['İstek & Şikayetler', 'yonetim-istekler'],
  ['Keşfet Başvuruları', 'yonetim-kesfet'],
  ['Keşfette Yayında', 'yonetim-yayinda'],
  ['Kullanıcı Ara', 'yonetim-ara'],
  ['Yasaklılar', 'yonetim-yasaklilar'],
] as const;

const SEKMELER = ['Yönetim', 'Sistem', 'Studio', 'Connect'] as const;
type PanelSekmesi = (typeof SEKMELER)[number];

const bildir = (s: IslemSonucu) => (s.tur === 'basari' ? toast.success : s.tur === 'uyari' ? toast.warning : toast.error)(s.metin);
const kart = 'rounded-xl border border-white/10 bg-card/60 p-4';
const tarih = (ms: number) =>
  ms ? new Date(ms).toLocaleString('tr-TR', { day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' }) : '';

function Kopyala({ metin, etiket }: { metin: string; etiket: string }) {
  return (
    <button type="button" className={kucukDugme} title={etiket} aria-label={etiket}
      onClick={() => void navigator.clipboard?.writeText(metin).then(() => toast.success('Kopyalandı.'), () => undefined)}>
      {metin}
    </button>
  );
}

function YasakDiyalogu({ hedef, yonetici, kapat }: { hedef: KullaniciKaydi | null; yonetici: Yonetici; kapat: () => void }) {
  const { arka } = useUygulama();
  const [sebep, setSebep] = useState('');
  const [mesgul, setMesgul] = useState(false);
  useEffect(() => setSebep(''), [hedef?.id]);
  if (!hedef) return null;
  const gonder = async () => {
    setMesgul(true);
    const s = await yasakla(arka, yonetici, hedef, sebep);
    setMesgul(false);
    bildir(s);
    if (s.kapat) {
      setSebep('');
      kapat();
    }
  };
  return (
    <Modal open onClose={kapat} aria-label="Kalıcı Yasaklama">
      <div className="w-[min(440px,92vw)] rounded-2xl border border-white/10 bg-popover p-5 text-foreground shadow-2xl">
        <h3 className="text-lg font-semibold">Kalıcı Yasaklama</h3>
        <p className="mt-1 text-sm text-muted-foreground">{kisiAdi(hedef)} uygulamanın tamamına erişemeyecek.</p>
        <label className="mt-4 block text-sm">
          <span className={kucukEtiket}>Sebep (kullanıcıya gösterilir)</span>
          <textarea className="mt-1 w-full rounded-lg border border-white/10 bg-background/60 p-2 text-sm" rows={3}
            placeholder="Örn: Tekrarlanan taciz ve spam." value={sebep} onChange={(e) => setSebep(e.target.value)} />
        </label>
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" className={kucukDugme} onClick={kapat}>Vazgeç</button>
          <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} disabled={!sebep.trim() || mesgul} aria-busy={mesgul}
            onClick={() => void gonder()}>Yasakla</button>
        </div>
      </div>
    </Modal>
  );
}

function YonetimSekmesi({ yonetici, p }: { yonetici: Yonetici; p: AdminPanelSectionProps }) {
  const { arka } = useUygulama();
  const [geriBildirim, setGeriBildirim] = useState<GeriBildirim[]>([]);
  const [geriBildirimHatasi, setGeriBildirimHatasi] = useState(false);
  const [detay, setDetay] = useState<string | null>(null);
  const bekleyen = useKesfetListesi('pending', p.pendingDiscover);
  const yayinda = useKesfetListesi('approved', p.approvedDiscover);
  useEffect(
    () =>
      arka.db.ref('feedback').on(
        'value',
        (a) => {
          setGeriBildirimHatasi(false);
          setGeriBildirim(geriBildirimListesi(a.val()));
        },
        (e) => {
          console.error('>>> [yonetici] geri bildirimler okunamadi:', e);
          setGeriBildirimHatasi(true);
        },
      ),
    [arka],
  );
  const [yasaklar, setYasaklar] = useState<YasakKaydi[]>([]);
  const [sorgu, setSorgu] = useState('');
  const [sonuclar, setSonuclar] = useState<KullaniciKaydi[] | null>(null);
  const [hedef, setHedef] = useState<KullaniciKaydi | null>(null);
  useEffect(
    () =>
      arka.db.ref('banned_users').on(
        'value',
        (a) => setYasaklar(yasakListesi(a.val())),
        (e) => {
          console.error('Yasak listesi okunamadi:', e);
          toast.error('Yasak listesi okunamadı. Firestore kuralları erişime izin vermiyor olabilir.');
        },
      ),
    [arka],
  );
  const yasakli = new Set(yasaklar.map((y) => y.uid));
  const ara = async (q = sorgu) => {
    if (!q.trim()) return;
    try {
      const s = await kullaniciAra(arka, q);
      setSonuclar(s);
      if (!s.length) toast('Kullanıcı bulunamadı.');
    } catch (e) {
      console.error('Kullanici aramasi basarisiz:', e);
      toast.error(`Arama başarısız: ${e instanceof Error ? e.message : String(e)}`);
    }
  };
  const kaldir = async (uid: string) => bildir(await yasagiKaldir(arka, yonetici, uid));
  const git = (id: string) => document.getElementById(id)?.scrollIntoView({ behavior: 'smooth', block: 'start' });
  const gondereniBul = (uid: string) => {
    setSorgu(uid);
    void ara(uid);
    toast('Gönderen kullanıcı arandı; aşağıdaki yasaklama bölümüne bak.');
    git('yonetim-ara');
  };
  const sayac: Record<string, number> = {
    'yonetim-istekler': geriBildirim.filter((g) => !g.okundu).length,
    'yonetim-kesfet': bekleyen.length,
    'yonetim-yayinda': yayinda.length,
    'yonetim-yasaklilar': yasaklar.length,
  };
  const detayDugmesi = (uid: string) => (
    <button type="button" className={kucukDugme} aria-expanded={detay === uid} onClick={() => setDetay(detay === uid ? null : uid)}>Detay</button>
  );
  const kesfetIslem = {
    karar: (id: string, onay: boolean, sebep: string) => {
      if (p.onDiscoverDecision) return p.onDiscoverDecision(id, onay, sebep);
      const c = [...bekleyen, ...yayinda].find((x) => x.id === id);
      if (c) void kesfetKarari(arka, yonetici.uid, c, onay ? 'approved' : 'rejected', sebep);
    },
    cikar: (id: string) => (p.onDiscoverRevoke ? p.onDiscoverRevoke(id) : void kesfettenCikar(arka, id)),
    ziyaret: p.onVisitCommunity,
    profiliAc: p.onOpenProfile,
  };
  return (
    <div className="flex flex-col gap-4">
      <nav aria-label="Hızlı bağlantılar" className="flex flex-wrap gap-1.5">
        {HIZLI.map(([ad, id]) => (
          <button key={id} type="button" className={kucukDugme} onClick={() => git(id)}>
            {ad}
            {sayac[id] > 0 && <span className="rounded-full bg-primary/25 px-1.5 text-[10px] font-semibold tabular-nums text-primary">{sayac[id]}</span>}
          </button>
        ))}
      </nav>
      <DuyuruBolumu uid={yonetici.uid} ad={yonetici.ad} />
      <KullanicilarBolumu yasakli={yasakli} profiliAc={p.onOpenProfile} />
      <IstekBolumu kayitlar={geriBildirim} okumaHatasi={geriBildirimHatasi} yasakli={yasakli} gondereniBul={gondereniBul} profiliAc={p.onOpenProfile} />
      <KesfetBolumu bekleyen={bekleyen} yayinda={yayinda} yasakli={yasakli} islem={kesfetIslem} />
      <section id="yonetim-ara" className={kart} aria-label="Kullanıcı Ara">
        <h3 className="mb-3 font-semibold">Kullanıcı Ara</h3>
        <form className="flex gap-2" onSubmit={(e) => { e.preventDefault(); void ara(); }}>
          <input className="min-w-0 flex-1 rounded-lg border border-white/10 bg-background/60 px-3 py-2 text-sm"
            placeholder="Kullanıcı ID, @kullanıcıadı veya tam ad" value={sorgu} onChange={(e) => setSorgu(e.target.value)} />
          <button type="submit" className={cn(kucukDugme, kucukDugmeBirincil)}>Ara</button>
        </form>
        {sonuclar && sonuclar.length === 0 && <p className="mt-3 text-sm text-muted-foreground">Sonuç yok.</p>}
        <ul className="mt-3 flex flex-col gap-2">
          {sonuclar?.map((k) => (
            <li key={k.id} className="flex flex-wrap items-center gap-3 rounded-lg bg-background/40 p-2">
              <AvatarResmi src={k.avatar} className="h-9 w-9 rounded-full" />
              <div className="min-w-0 flex-1">
                <div className="truncate font-medium">{k.fullName || k.username || 'İsimsiz'}</div>
                <Kopyala metin={k.id} etiket="ID kopyala" />
              </div>
              {detayDugmesi(k.id)}
              {yasakli.has(k.id) ? (
                <button type="button" className={kucukDugme} onClick={() => void kaldir(k.id)}>Yasağı Kaldır</button>
              ) : (
                <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} disabled={k.id === yonetici.uid}
                  onClick={() => setHedef(k)}>Yasakla</button>
              )}
              {detay === k.id && <div className="basis-full"><KisiOzeti uid={k.id} yasakli={yasakli.has(k.id)} profiliAc={p.onOpenProfile} /></div>}
            </li>
          ))}
        </ul>
      </section>
      <section id="yonetim-yasaklilar" className={kart} aria-label="Yasaklılar">
        <h3 className="mb-3 font-semibold">Yasaklılar ({yasaklar.length})</h3>
        {yasaklar.length === 0 && <p className="text-sm text-muted-foreground">Yasaklı kullanıcı yok.</p>}
        <ul className="flex flex-col gap-2">
          {yasaklar.map((y) => (
            <li key={y.uid} className="flex flex-wrap items-start gap-3 rounded-lg bg-background/40 p-2">
              <div className="min-w-0 flex-1 text-sm">
                <div className="font-medium">{kisiAdi(y)}</div>
                <Kopyala metin={y.uid} etiket="ID kopyala" />
                <div className="text-muted-foreground">Sebep: {y.reason || 'Belirtilmedi'}</div>
                <div className="text-xs text-muted-foreground">{tarih(y.bannedAt)}{y.bannedByName ? ` · ${y.bannedByName}` : ''}</div>
              </div>
              {detayDugmesi(y.uid)}
              <button type="button" className={kucukDugme} onClick={() => void kaldir(y.uid)}>Kaldır</button>
              {detay === y.uid && <div className="basis-full"><KisiOzeti uid={y.uid} yasakli profiliAc={p.onOpenProfile} /></div>}
            </li>
          ))}
        </ul>
      </section>
      <YasakDiyalogu hedef={hedef} yonetici={yonetici} kapat={() => setHedef(null)} />
    </div>
  );
}

export function AdminPanelSection(p: AdminPanelSectionProps) {
  const { currentUserId, currentUserName, onClose } = p;
  const [sekme, setSekme] = useState<PanelSekmesi>('Yönetim');
  const yonetici = { uid: currentUserId, ad: currentUserName };
  return (
    <div className="flex h-full flex-col overflow-hidden bg-background text-foreground">
      <header className="flex items-center gap-4 border-b border-white/10 px-6 py-4">
        <div className="min-w-0 flex-1">
          <h2 className="text-xl font-semibold">Yönetici Paneli</h2>
          <p className="text-sm text-muted-foreground">Uygulama geneli yasaklama ve erişim yönetimi</p>
        </div>
        <div role="tablist" aria-label="Panel" className="flex gap-1 rounded-lg bg-card/60 p-1">
          {SEKMELER.map((s) => (
            <button key={s} type="button" role="tab" aria-selected={sekme === s}
              className={cn('rounded-md px-3 py-1.5 text-sm', sekme === s ? 'bg-primary/20 text-primary' : 'text-muted-foreground hover:text-foreground')}
              onClick={() => setSekme(s)}>{s}</button>
          ))}
        </div>
        <button type="button" className={kucukDugme} aria-label="Kapat" onClick={onClose}>✕</button>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto p-6">
        {sekme === 'Yönetim' ? <YonetimSekmesi yonetici={yonetici} p={p} /> : sekme === 'Sistem' ? <SistemSekmesi /> : <IstatistikSekmesi sekme={sekme as Exclude<Sekme, 'Sistem'>} />}
      </div>
    </div>
  );
}
