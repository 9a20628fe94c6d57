// The community settings dialog: general data, channels, members and moderation,
// invitations, roles and bans. What each tab offers follows the permission checks of
// izinler.ts; the server's rules refuse the same writes.
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { ArrowDown, ArrowUp, Ban, Compass, Hash, Tag, LogOut, Mic, Radio, Settings, Shield, Trash2, Users, Link2 } from 'lucide-react';
import { arrayRemove, type Alanlar } from '../arka';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { DiyalogKutusu } from '../ortak/kit/DiyalogKutusu';
import { ImageCropperModal } from '../ortak/kit/ImageCropperModal';
import { uploadDataUrlOrKeep } from '../ortak/uzak/dosya';
import { useUyeAdlari } from '../ana/kancalar';
import { AD_EN_COK, silinemezMi, type BolumTuru } from '../ana/kanallar';
import { useKanalIslemleri } from '../ana/kanalIslemleri';
import { askText, cn, confirmDialog, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike } from '../ortak/kit';
import {
  IZIN, IZIN_TANIMLARI, ROL_SINIRI, izinVar, rolleriDogrula, rolVerebilir, sahipMi, toplulukIslemiReddi,
  yeniRol, yoneticiMi, type Rol,
} from '../ana/izinler';
import { rolleriKaydet } from './islemler';
import { useToplulukBelgesi, type ToplulukBelgesi } from './kayit';
import { DavetlerSekmesi } from './DavetlerSekmesi';
import { UyelerSekmesi } from './UyelerSekmesi';
import { yasagiKaldir } from './sahipIslemleri';
import { KesfetSekmesi } from './KesfetSekmesi';
import { GrupEtiketiSekmesi } from './GrupEtiketiSekmesi';

type Sekme = 'genel' | 'kesfet' | 'kanallar' | 'uyeler' | 'davetler' | 'roller' | 'etiket' | 'yasaklilar';

const GIRDI = 'h-9 w-full rounded-lg border border-border bg-input/40 px-3 text-sm outline-none focus:border-primary/70 disabled:opacity-60';
const ETIKET = 'mb-1.5 block text-xs font-semibold uppercase tracking-wide text-muted-foreground';
export const BASLIK = 'text-sm font-semibold text-foreground';
const hataMetni = (e: unknown) => (e as Error)?.message ?? String(e);

export default function ToplulukAyarlari({ kapat }: { kapat(): void }) {
  const { arka } = useUygulama();
  const { secili } = useAnaEkran();
  const c = useToplulukBelgesi(arka, secili === 'home' ? null : secili);
  if (c === undefined) return null;
  if (c === null)
    return (
      <DiyalogKutusu baslik="Topluluk Ayarları" kapat={kapat}>
        <p className="text-sm text-muted-foreground">Topluluk bulunamadı.</p>
      </DiyalogKutusu>
    );
  return <AyarlarGovdesi c={c} kapat={kapat} />;
}

function AyarlarGovdesi({ c, kapat }: { c: ToplulukBelgesi; kapat(): void }) {
  const { arka } = useUygulama();
  const { uid, toplulukAc } = useAnaEkran();
  const yonetici = yoneticiMi(c, uid);
  const sahip = sahipMi(c, uid);
  const sekmeler: { id: Sekme; ad: string; simge: ReactNode; goster: boolean }[] = [
    { id: 'genel', ad: 'Genel Ayarlar', simge: <Settings size={14} />, goster: true },
    { id: 'kesfet', ad: 'Keşfet', simge: <Compass size={14} />, goster: yonetici },
    { id: 'kanallar', ad: 'Kanal Ayarları', simge: <Hash size={14} />, goster: izinVar(c, uid, IZIN.MANAGE_CHANNELS) },
    { id: 'uyeler', ad: 'Üye Yönetimi', simge: <Users size={14} />, goster: true },
    { id: 'davetler', ad: 'Davetler', simge: <Link2 size={14} />, goster: true },
    { id: 'roller', ad: 'Roller ve İzinler', simge: <Shield size={14} />, goster: yonetici },
    { id: 'etiket', ad: 'Müzisyen Grubu', simge: <Tag size={14} />, goster: yonetici },
    { id: 'yasaklilar', ad: 'Yasaklılar (Ban)', simge: <Ban size={14} />, goster: yonetici },
  ];
  const [sekme, setSekme] = useState<Sekme>('genel');

  const sonIslem = async () => {
    if (sahip) {
      if (!(await confirmDialog({ baslik: 'Topluluğu Sil', metin: `"${c.name}" topluluğunu silmek istediğinize emin misiniz? Bu işlem geri alınamaz ve tüm içerikler/kanallar silinir.`, onayMetni: 'Sil', tehlikeli: true }))) return;
      try {
        await arka.belgeler.doc(`communities/${c.id}`).delete();
        toast.success(`"${c.name}" topluluğu silindi.`);
        kapat();
        toplulukAc('home');
      } catch {
        toast.error('Topluluk silinirken hata oluştu.');
      }
      return;
    }
    const red = toplulukIslemiReddi(c, uid, 'ayril');
    if (red) return void toast.error(red);
    if (!(await confirmDialog({ baslik: 'Topluluktan Ayrıl', metin: `"${c.name}" topluluğundan ayrılmak istediğinize emin misiniz?`, onayMetni: 'Ayrıl', tehlikeli: true }))) return;
    // home first, so the removal watch does not take the leave for a kick
    kapat();
    toplulukAc('home');
    try {
      await arka.belgeler.doc(`communities/${c.id}`).update({ members: arrayRemove(uid), admins: arrayRemove(uid), memberCount: c.members.filter((m) => m !== uid).length });
      toast.success(`"${c.name}" topluluğundan ayrıldınız.`);
    } catch {
      toast.error('Topluluktan ayrılırken hata oluştu.');
    }
  };

  return (
    <DiyalogKutusu kapat={kapat} genislik={860}
      baslik={
        <span className="flex items-center gap-2.5">
          <span className={cn('flex h-8 w-8 shrink-0 items-center justify-center overflow-hidden rounded-lg bg-gradient-to-br text-xs font-bold text-white', c.color || 'from-purple-500 to-indigo-600')}>
            {c.avatar ? <img src={c.avatar} alt="" className="h-full w-full object-cover" /> : (c.shortName || c.name).slice(0, 2).toUpperCase()}
          </span>
          <span className="min-w-0">
            <span className="block text-[11px] font-medium uppercase tracking-wide text-muted-foreground">Topluluk Ayarları</span>
            <span className="block truncate">{c.name}</span>
          </span>
        </span>
      }>
      <div data-topluluk-ayarlari className="flex h-[min(560px,calc(100vh-160px))] gap-4">
        <nav className="flex w-48 shrink-0 flex-col gap-0.5 border-r border-border pr-3">
          {sekmeler.filter((s) => s.goster).map((s) => (
            <button key={s.id} type="button" role="tab" aria-selected={sekme === s.id} onClick={() => setSekme(s.id)}
              className={cn('flex items-center gap-2 rounded-md px-2.5 py-1.5 text-left text-sm transition-colors',
                sekme === s.id ? 'bg-primary/15 font-medium text-primary' : 'text-muted-foreground hover:bg-foreground/5 hover:text-foreground')}>
              {s.simge}{s.ad}
            </button>
          ))}
          <div className="mt-auto pt-3">
            <button type="button" onClick={() => void sonIslem()}
              className="flex w-full items-center gap-2 rounded-md px-2.5 py-1.5 text-sm text-destructive hover:bg-destructive/10">
              {sahip ? <Trash2 size={14} /> : <LogOut size={14} />}{sahip ? 'Sunucuyu Sil' : 'Sunucudan Ayrıl'}
            </button>
          </div>
        </nav>
        <div className="min-w-0 flex-1 overflow-y-auto pr-1">
          {sekme === 'genel' && <GenelSekmesi c={c} />}
          {sekme === 'kesfet' && <KesfetSekmesi c={c} />}
          {sekme === 'kanallar' && <KanallarSekmesi c={c} />}
          {sekme === 'uyeler' && <UyelerSekmesi c={c} />}
          {sekme === 'davetler' && <DavetlerSekmesi c={c} />}
          {sekme === 'roller' && <RollerSekmesi c={c} />}
          {sekme === 'etiket' && <GrupEtiketiSekmesi c={c} />}
          {sekme === 'yasaklilar' && <YasaklilarSekmesi c={c} />}
        </div>
      </div>
    </DiyalogKutusu>
  );
}

// --- general ---------------------------------------------------------------------------

const TEMALAR = [
  { ad: 'Siber Cyan', renk: 'from-cyan-500 to-blue-600' },
  { ad: 'Kozmik Mor', renk: 'from-purple-500 to-indigo-600' },
  { ad: 'Sıcak Macenta', renk: 'from-pink-500 to-rose-700' },
  { ad: 'Elektrik Yeşil', renk: 'from-emerald-500 to-teal-700' },
  { ad: 'Volkan Turuncu', renk: 'from-red-500 to-primary/90' },
];

function GenelSekmesi({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const yonetebilir = toplulukIslemiReddi(c, uid, 'ayarlar') === null;
  const [ad, setAd] = useState(c.name);
  const [amac, setAmac] = useState(c.purpose);
  const [tur, setTur] = useState(c.type);
  const [renk, setRenk] = useState(c.color || 'from-purple-500 to-indigo-600');
  const [avatar, setAvatar] = useState(c.avatar);
  const [kaydediyor, setKaydediyor] = useState(false);
  // the chosen file is framed first; only the cropped square is kept
  const [kirpilacak, setKirpilacak] = useState<string | null>(null);
  const resimSec = (f: File | undefined) => {
    if (!f) return;
    if (!f.type.startsWith('image/')) return void toast.error('Lütfen bir görsel dosyası seçin.');
    setKirpilacak(URL.createObjectURL(f));
  };
  const kirpmayiBitir = (veri?: string) => {
    if (kirpilacak) URL.revokeObjectURL(kirpilacak);
    setKirpilacak(null);
    if (veri) setAvatar(veri);
  };
  const kaydet = async () => {
    if (!ad.trim()) return void toast.error('Topluluk ismi boş olamaz!');
    const red = toplulukIslemiReddi(c, uid, 'ayarlar');
    if (red) return void toast.error(red);
    setKaydediyor(true);
    try {
      const resim = avatar ? await uploadDataUrlOrKeep(avatar, 'topluluk') : '';
      await arka.belgeler.doc(`communities/${c.id}`).update({ name: ad.trim(), purpose: amac.trim(), type: tur.trim(), color: renk, avatar: resim });
      if (resim !== avatar) setAvatar(resim);
      toast.success('Topluluk ayarları güncellendi.');
    } catch {
      toast.error('Ayarlar güncellenirken hata oluştu.');
    }
    setKaydediyor(false);
  };
  return (
    <div data-sekme="genel" className="space-y-4 text-sm">
      <div className="flex items-center gap-4">
        <span className={cn('flex h-16 w-16 items-center justify-center overflow-hidden rounded-2xl bg-gradient-to-br text-lg font-bold text-white', renk)}>
          {avatar ? <img src={avatar} alt="" className="h-full w-full object-cover" /> : (c.shortName || c.name).slice(0, 2).toUpperCase()}
        </span>
        {yonetebilir && (
          <div className="flex gap-2">
            <label className={cn(kucukDugme, 'cursor-pointer')}>Fotoğraf Seç<input type="file" accept="image/*" className="hidden" data-topluluk-dosya=""
              onChange={(e) => { resimSec(e.target.files?.[0]); e.target.value = ''; }} /></label>
            {avatar && <button type="button" className={kucukDugme} onClick={() => setAvatar('')}>Fotoğrafı Kaldır</button>}
          </div>
        )}
      </div>
      <div><label className={ETIKET} htmlFor="ay-ad">Topluluk İsmi</label>
        <input id="ay-ad" disabled={!yonetebilir} value={ad} onChange={(e) => setAd(e.target.value)} placeholder="Örn: Bebop Jam Session" className={GIRDI} /></div>
      <div><label className={ETIKET} htmlFor="ay-amac">Açıklama / Amaç</label>
        <input id="ay-amac" disabled={!yonetebilir} value={amac} onChange={(e) => setAmac(e.target.value)} placeholder="Topluluğun amacını belirtin..." className={GIRDI} /></div>
      <div><label className={ETIKET} htmlFor="ay-tur">Müzikal Tür / Kategori</label>
        <input id="ay-tur" disabled={!yonetebilir} value={tur} onChange={(e) => setTur(e.target.value)} placeholder="Örn: Jazz Fusion, Metalcore, Producer Hub" className={GIRDI} /></div>
      <div>
        <span className={ETIKET}>Tasarım Rengi (Tema)</span>
        <div className="flex flex-wrap gap-2">
          {TEMALAR.map((t) => (
            <button key={t.ad} type="button" disabled={!yonetebilir} aria-pressed={renk === t.renk} onClick={() => setRenk(t.renk)}
              className={cn('flex items-center gap-2 rounded-lg border px-2.5 py-1.5 text-xs', renk === t.renk ? 'border-primary bg-primary/10 text-foreground' : 'border-border text-muted-foreground hover:text-foreground')}>
              <span className={cn('h-4 w-4 rounded-full bg-gradient-to-br', t.renk)} />{t.ad}
            </button>
          ))}
        </div>
      </div>
      {kirpilacak && (
        <ImageCropperModal imageSrc={kirpilacak} title="Topluluk Fotoğrafını Düzenle" shape="squircle" saydamlik outputSize={256}
          onCancel={() => kirpmayiBitir()} onApply={(veri) => kirpmayiBitir(veri)} />
      )}
      {yonetebilir && (
        <div className="flex justify-end">
          <button type="button" disabled={kaydediyor} onClick={() => void kaydet()}
            className="rounded-md bg-primary px-4 py-1.5 text-sm font-medium text-primary-foreground hover:opacity-90 disabled:opacity-50">
            {kaydediyor ? 'Kaydediliyor...' : 'Değişiklikleri Kaydet'}
          </button>
        </div>
      )}
    </div>
  );
}

// --- channels --------------------------------------------------------------------------

const KANAL_TURLERI: { tur: BolumTuru; ad: string }[] = [
  { tur: 'text', ad: 'Yazı kanalı' },
  { tur: 'voice', ad: 'Ses kanalı' },
  { tur: 'concert', ad: 'Konser kanalı' },
];

function KanallarSekmesi({ c }: { c: ToplulukBelgesi }) {
  const [ad, setAd] = useState('');
  const [tur, setTur] = useState<BolumTuru>('text');
  const liste = c.channels as unknown as (Alanlar & { id: string })[];
  const islem = useKanalIslemleri(c);
  const ekle = async () => {
    if (await islem.ekle(ad, tur)) setAd('');
  };
  const adlandir = async (id: string, eski: string) => {
    const yeni = await askText({ baslik: 'Kanalı Yeniden Adlandır', ipucu: 'Kanalın yeni adı', ilk: eski, onayMetni: 'Kaydet' });
    if (yeni === null || yeni.trim().slice(0, AD_EN_COK) === eski) return;
    await islem.adlandir(id, yeni);
  };
  const tasi = (id: string, yon: -1 | 1) => islem.tasi(id, yon);
  const sil = async (id: string, ad: string) => {
    const red = silinemezMi(liste, id);
    if (red) return void toast.error(red);
    await islem.sil({ id, name: ad, type: 'text' }, () =>
      confirmDialog({ baslik: 'Kanalı Sil', metin: `"${ad}" kanalı silinsin mi? İçindeki mesajlar da gider.`, onayMetni: 'Sil', tehlikeli: true }),
    );
  };
  return (
    <div data-sekme="kanallar" className="space-y-3 text-sm">
      <div>
        <h3 className={BASLIK}>Kanal Ayarları</h3>
        <p className="text-xs text-muted-foreground">Kanalları buradan ekleyebilir, adlarını değiştirebilir ve silebilirsin.</p>
      </div>
      <ul className="divide-y divide-border rounded-lg border border-border">
        {c.channels.filter((k) => k.type !== 'category').map((k) => (
          <li key={k.id} data-kanal={k.id} className="flex items-center gap-2 px-3 py-2">
            {k.type === 'text' ? <Hash size={14} className="text-muted-foreground" /> : k.konser ? <Radio size={14} className="text-muted-foreground" /> : <Mic size={14} className="text-muted-foreground" />}
            <span className="min-w-0 flex-1 truncate">{k.name}</span>
            <span className="text-xs text-muted-foreground">{k.type === 'text' ? 'Yazı' : k.konser ? 'Konser' : 'Ses'}</span>
            <button type="button" aria-label={`${k.name} yukarı taşı`} title="Yukarı Taşı" className={kucukDugme} onClick={() => void tasi(k.id, -1)}><ArrowUp size={12} /></button>
            <button type="button" aria-label={`${k.name} aşağı taşı`} title="Aşağı Taşı" className={kucukDugme} onClick={() => void tasi(k.id, 1)}><ArrowDown size={12} /></button>
            <button type="button" className={kucukDugme} onClick={() => void adlandir(k.id, k.name)}>Yeniden Adlandır</button>
            <button type="button" aria-label={`${k.name} kanalını sil`} className={cn(kucukDugme, kucukDugmeTehlike)} onClick={() => void sil(k.id, k.name)}><Trash2 size={12} /></button>
          </li>
        ))}
      </ul>
      <div className="flex gap-2">
        <input value={ad} maxLength={AD_EN_COK} onChange={(e) => setAd(e.target.value)} placeholder="Yeni kanal adı" aria-label="Yeni kanal adı" className={GIRDI} />
        <select value={tur} onChange={(e) => setTur(e.target.value as BolumTuru)} aria-label="Kanal türü" className="h-9 rounded-lg border border-border bg-input/40 px-2 text-sm">
          {KANAL_TURLERI.map((t) => <option key={t.tur} value={t.tur}>{t.ad}</option>)}
        </select>
        <button type="button" disabled={!ad.trim()} onClick={() => void ekle()} className={cn(kucukDugme, kucukDugmeBirincil, 'h-9 px-4')}>Ekle</button>
      </div>
    </div>
  );
}

// --- roles -----------------------------------------------------------------------------

const ROL_RENKLERI = ['#94a3b8', '#f43f5e', '#f97316', '#eab308', '#22c55e', '#06b6d4', '#3b82f6', '#a855f7', '#ec4899'];

function RollerSekmesi({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const sirali = useMemo(() => [...c.roles].sort((a, b) => b.position - a.position), [c.roles]);
  const [yerel, setYerel] = useState<Rol[]>(sirali);
  const [taban, setTaban] = useState<Rol[]>(sirali); // what the edits began from
  const [degisti, setDegisti] = useState(false);
  const [kaydediyor, setKaydediyor] = useState(false);
  const [secili, setSecili] = useState<string | null>(null);
  useEffect(() => {
    if (!degisti && !kaydediyor) {
      setYerel(sirali);
      setTaban(sirali);
    }
  }, [sirali, degisti, kaydediyor]);
  if (!yoneticiMi(c, uid)) return <p className="text-sm text-muted-foreground">Rolleri yonetme yetkin yok.</p>;
  const degistir = (f: (r: Rol[]) => Rol[]) => {
    setYerel(f);
    setDegisti(true);
  };
  const rol = yerel.find((r) => r.id === secili) ?? null;
  const guncelle = (d: Partial<Rol>) => degistir((l) => l.map((r) => (r.id === secili ? { ...r, ...d } : r)));
  const kaydet = async () => {
    const h = rolleriDogrula(yerel);
    if (h) return void toast.error(h);
    setKaydediyor(true);
    try {
      await rolleriKaydet(arka.belgeler, c.id, taban, yerel.map((r) => ({ ...r, name: r.name.trim() })));
      setDegisti(false);
      toast.success('Roller kaydedildi.');
    } catch (e) {
      console.error('>>> [rol] roller kaydedilemedi:', e);
      toast.error(`Roller kaydedilemedi: ${hataMetni(e)}`);
    }
    setKaydediyor(false);
  };
  const uyeler = [...new Set([c.ownerId, ...c.members])];
  return (
    <div data-sekme="roller" className="space-y-3 text-sm">
      <div className="flex items-start gap-2">
        <div className="flex-1">
          <h3 className={BASLIK}>Roller ve İzinler</h3>
          <p className="text-xs text-muted-foreground">Listede yukarıdaki rol daha yetkilidir. Bir üye kendinden yüksek role sahip birine işlem yapamaz.</p>
        </div>
        {degisti && (
          <>
            <button type="button" className={kucukDugme} onClick={() => { setDegisti(false); setYerel(sirali); }}>Geri Al</button>
            <button type="button" disabled={kaydediyor} className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void kaydet()}>Kaydet</button>
          </>
        )}
      </div>
      {yerel.length > ROL_SINIRI && (
        <p className="rounded-md border border-amber-500/40 bg-amber-500/10 px-3 py-2 text-xs text-amber-200">
          8 rolden fazlası var. Bu durumda rol sahiplerinin atma, yasaklama ve susturma izinleri çalışmaz; sahip ve yöneticiler etkilenmez. Renk ve gruplama için roller sorunsuz.
        </p>
      )}
      <div className="flex gap-3">
        <div className="w-48 shrink-0 space-y-1">
          <button type="button" className={cn(kucukDugme, 'w-full justify-center')} onClick={() => { const r = yeniRol('Yeni Rol', 1); degistir((l) => [...l, r]); setSecili(r.id); }}>Rol Ekle</button>
          {yerel.length === 0 && <p className="pt-2 text-xs text-muted-foreground">Henüz rol yok. Rol tanımlanana kadar üyeler yalnızca kanalları görebilir ve mesaj yazabilir.</p>}
          {yerel.map((r, i) => (
            <div key={r.id} className={cn('flex items-center gap-1.5 rounded-md px-2 py-1', secili === r.id ? 'bg-primary/15' : 'hover:bg-foreground/5')}>
              <button type="button" data-rol={r.id} onClick={() => setSecili(r.id)} className="flex min-w-0 flex-1 items-center gap-1.5 text-left">
                <span className="h-2.5 w-2.5 shrink-0 rounded-full" style={{ background: r.color }} />
                <span className="truncate">{r.name || 'Adsız Rol'}</span>
                <span className="text-[10px] text-muted-foreground">{r.memberIds.length}</span>
              </button>
              <button type="button" aria-label="Yukarı" disabled={i === 0} className="text-xs text-muted-foreground disabled:opacity-30"
                onClick={() => degistir((l) => { const k = [...l]; [k[i - 1], k[i]] = [k[i], k[i - 1]]; return k; })}>▲</button>
              <button type="button" aria-label="Aşağı" disabled={i === yerel.length - 1} className="text-xs text-muted-foreground disabled:opacity-30"
                onClick={() => degistir((l) => { const k = [...l]; [k[i + 1], k[i]] = [k[i], k[i + 1]]; return k; })}>▼</button>
            </div>
          ))}
        </div>
        <div className="min-w-0 flex-1">
          {!rol ? (
            <p className="pt-2 text-xs text-muted-foreground">Düzenlemek için bir rol seç ya da yeni rol ekle.</p>
          ) : (
            <div className="space-y-3">
              <div className="flex gap-2">
                <div className="flex-1"><label className={ETIKET} htmlFor="rol-adi">Rol Adı</label>
                  <input id="rol-adi" maxLength={32} value={rol.name} onChange={(e) => guncelle({ name: e.target.value })} className={GIRDI} /></div>
                <button type="button" className={cn(kucukDugme, kucukDugmeTehlike, 'self-end h-9')} onClick={async () => {
                  const n = rol.memberIds.length;
                  const metin = n ? `"${rol.name}" rolü ${n} üyeden kaldırılacak. Kaydet'e basana kadar geri alabilirsin.` : `"${rol.name}" rolü silinecek. Kaydet'e basana kadar geri alabilirsin.`;
                  if (await confirmDialog({ baslik: 'Rolü Sil', metin, onayMetni: 'Sil', tehlikeli: true })) { degistir((l) => l.filter((r) => r.id !== rol.id)); setSecili(null); }
                }}>Sil</button>
              </div>
              <div><span className={ETIKET}>Renk</span>
                <div className="flex gap-1.5">{ROL_RENKLERI.map((r) => (
                  <button key={r} type="button" aria-label={r} aria-pressed={rol.color === r} onClick={() => guncelle({ color: r })}
                    className={cn('h-6 w-6 rounded-full border-2', rol.color === r ? 'border-foreground' : 'border-transparent')} style={{ background: r }} />
                ))}</div></div>
              <label className="flex items-center gap-2 text-xs"><input type="checkbox" checked={rol.hoist} onChange={(e) => guncelle({ hoist: e.target.checked })} />
                <span><span className="font-medium text-foreground">Üyeleri Ayrı Göster</span> — <span className="text-muted-foreground">Bu roldeki çevrimiçi üyeler, sağdaki üye listesinde kendi başlığı altında görünür.</span></span></label>
              <div><span className={ETIKET}>İzinler</span>
                <div className="grid grid-cols-1 gap-1">
                  {IZIN_TANIMLARI.map((t) => {
                    const tam = (rol.permissions & IZIN.ADMINISTRATOR) !== 0 && t.ad !== 'ADMINISTRATOR';
                    const acik = tam || (rol.permissions & IZIN[t.ad]) !== 0;
                    return (
                      <label key={t.ad} className="flex items-start gap-2 rounded-md px-2 py-1 hover:bg-foreground/5">
                        <input type="checkbox" className="mt-0.5" checked={acik} disabled={tam} aria-label={t.etiket}
                          onChange={(e) => guncelle({ permissions: e.target.checked ? rol.permissions | IZIN[t.ad] : rol.permissions & ~IZIN[t.ad] })} />
                        <span><span className="block text-xs font-medium text-foreground">{t.etiket}</span>
                          <span className="block text-[11px] text-muted-foreground">{t.ad === 'MANAGE_ROLES' ? 'Şimdilik rol düzenleme ve rol verme yalnızca topluluk sahibi ve yöneticilerde.' : t.aciklama}</span></span>
                      </label>
                    );
                  })}
                </div></div>
              <RolUyeleri c={c} rol={rol} uyeler={uyeler} degistir={(ids) => guncelle({ memberIds: ids })} />
            </div>
          )}
        </div>
      </div>
    </div>
  );
}

function RolUyeleri({ c, rol, uyeler, degistir }: { c: ToplulukBelgesi; rol: Rol; uyeler: string[]; degistir(ids: string[]): void }) {
  const { uid } = useAnaEkran();
  const adlar = useUyeAdlari(uyeler);
  return (
    <div><span className={ETIKET}>Bu Role Sahip Üyeler ({rol.memberIds.length})</span>
      {uyeler.length === 0 && <p className="text-xs text-muted-foreground">Üye listesi boş.</p>}
      <div className="grid grid-cols-2 gap-1">
        {uyeler.map((id) => {
          const olur = rolVerebilir(c, uid, id);
          return (
            <label key={id} title={olur ? undefined : 'Bu üyenin rollerini değiştiremezsin.'} className={cn('flex items-center gap-2 text-xs', !olur && 'opacity-50')}>
              <input type="checkbox" disabled={!olur} checked={rol.memberIds.includes(id)}
                onChange={(e) => degistir(e.target.checked ? [...rol.memberIds, id] : rol.memberIds.filter((x) => x !== id))} />
              {c.nicknames[id] || adlar[id] || 'Müzisyen'}
            </label>
          );
        })}
      </div>
    </div>
  );
}

// --- bans ------------------------------------------------------------------------------

function YasaklilarSekmesi({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const liste = Object.entries(c.bannedUsers) as [string, { name?: string; username?: string }][];
  const kaldir = (id: string) => yasagiKaldir(arka, c, uid, id);
  return (
    <div data-sekme="yasaklilar" className="space-y-3 text-sm">
      <h3 className={BASLIK}>Sunucudan Yasaklananlar</h3>
      {liste.length === 0 && <p className="text-muted-foreground">Yasaklanmış üye bulunmuyor.</p>}
      <ul className="space-y-1">
        {liste.map(([id, b]) => (
          <li key={id} data-yasakli={id} className="flex items-center gap-2 rounded-lg border border-border px-3 py-2">
            <span className="flex h-8 w-8 items-center justify-center rounded-full bg-foreground/10 text-xs font-semibold">{(b.name || 'YS').slice(0, 2).toUpperCase()}</span>
            <span className="min-w-0 flex-1"><span className="block truncate font-medium">{b.name || 'Müzisyen'}</span>
              <span className="block text-xs text-muted-foreground">@{b.username || 'müzisyen'}</span></span>
            <button type="button" className={kucukDugme} onClick={() => void kaldir(id)}>Yasağı Kaldır</button>
          </li>
        ))}
      </ul>
    </div>
  );
}
