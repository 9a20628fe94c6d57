// The members tab: counts, search, role filter and sort, one row per member with presence,
// join date and roles, and the member menu with the moderation actions.
import { useMemo, useState, type ReactNode } from 'react';
import { toast } from 'sonner';
import { ArrowRightLeft, Ban, ChevronRight, Crown, MicOff, PhoneOff, Shield, ShieldOff, Tag, Trash2, UserX, Volume2, VolumeX } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { anaAlani } from '../ana/alanKaydi';
import { BaglamMenusu, MenuAyraci, MenuBasligi, MenuOgesi, type MenuAcik } from '../ana/BaglamMenusu';
import { AvatarResmi, askText, cn, confirmDialog, kucukDugme } from '../ortak/kit';
import { presenceColor, presenceLabel } from '../ortak/model/durum';
import { katilmaYoluEtiketi, rolVerebilir, uyeIslemiReddi, yoneticiMi, type UyeIslemi } from '../ana/izinler';
import { UYE_ISLEM_HATALARI, UYE_ISLEM_METINLERI, uyeYazisi } from './islemler';
import { useKatilimlar, useUyeListesi, type ToplulukBelgesi } from './kayit';
import { useKisisel } from '../ana/kisiselDepo';
import { KisiRolleri, RolMenusu } from './KisiRolleri';
import { mesajlariSil, sesKanalinaTasi, sesKanallari, sestenAt } from './moderasyon';
import { katilmaMetni, uyeleriSuz, type Uye, type UyeSiralamasi } from './uyeler';
import { kisiKartiAc } from '../ana/kisiKarti';

const SECIM = 'h-9 rounded-lg border border-border bg-input/40 px-2 text-sm outline-none focus:border-primary/70';
const hataMetni = (e: unknown) => (e as Error)?.message ?? String(e);

type MenuIslemi = Exclude<UyeIslemi, 'tasi'>;
const UYE_ISLEMLERI: { islem: MenuIslemi; ad(c: ToplulukBelgesi, h: string): string; simge: ReactNode; tehlikeli?: boolean }[] = [
  { islem: 'yonetici', ad: (c, h) => (c.admins.includes(h) ? 'Yöneticiliği Kaldır' : 'Yönetici Yap'), simge: <Shield size={14} /> },
  { islem: 'takmaAd', ad: () => 'Topluluk Takma Adı', simge: <Tag size={14} /> },
  { islem: 'sustur', ad: (c, h) => (c.serverMuted.includes(h) ? 'Topluluk Susturmasını Kaldır' : 'Toplulukta Sustur'), simge: <MicOff size={14} /> },
  { islem: 'sagirlastir', ad: (c, h) => (c.serverDeafened.includes(h) ? 'Sağırlaştırmayı Kaldır' : 'Toplulukta Sağırlaştır'), simge: <VolumeX size={14} /> },
  { islem: 'sestenAt', ad: () => 'Ses Kanalından At', simge: <PhoneOff size={14} /> },
  { islem: 'mesajlariSil', ad: () => 'Mesajlarını Sil', simge: <Trash2 size={14} /> },
  { islem: 'at', ad: () => 'Topluluktan At', simge: <UserX size={14} />, tehlikeli: true },
  { islem: 'yasakla', ad: () => 'Topluluktan Yasakla', simge: <Ban size={14} />, tehlikeli: true },
];

// The text channel of this community the main screen shows, where "Mesajlarını Sil" works.
function useAcikYaziKanali(c: ToplulukBelgesi): string | null {
  const { gorunum, secili, kanal } = useAnaEkran();
  if (secili !== c.id || anaAlani(gorunum, secili, kanal) !== 'kanal-sohbeti') return null;
  return c.channels.some((k) => k.id === kanal && k.type === 'text') ? kanal : null;
}

// One member action: the guard, the prompt or confirmation, the write and its toast.
export function useUyeIslemi(c: ToplulukBelgesi) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const acikKanal = useAcikYaziKanali(c);
  return async (islem: MenuIslemi, hedef: string, ad: string) => {
    const red = uyeIslemiReddi(c, uid, islem, hedef);
    if (red) return void toast.error(red);
    if (islem === 'sestenAt') return sestenAt(c.id, hedef, ad);
    if (islem === 'mesajlariSil') return acikKanal ? mesajlariSil(arka, c.id, acikKanal, hedef, ad) : undefined;
    let takmaAd: string | undefined;
    if (islem === 'takmaAd') {
      const t = await askText({ baslik: 'Topluluk Takma Adı', metin: `@${ad} için "${c.name}" topluluğunda herkesin göreceği takma ad. Boş bırakırsan sıfırlanır.`, ilk: c.nicknames[hedef] ?? '', ipucu: 'Takma ad', onayMetni: 'Kaydet' });
      if (t === null) return;
      takmaAd = t;
    }
    if (islem === 'at' && !(await confirmDialog({ baslik: 'Topluluktan At', metin: `@${ad}, "${c.name}" topluluğundan çıkarılacak. Davet bağlantısıyla tekrar girebilir.`, onayMetni: 'At', tehlikeli: true }))) return;
    if (islem === 'yasakla' && !(await confirmDialog({ baslik: 'Topluluktan Yasakla', metin: `@${ad}, "${c.name}" topluluğundan kalıcı olarak yasaklanacak ve tekrar katılamayacak.`, onayMetni: 'Yasakla', tehlikeli: true }))) return;
    const oldu =
      islem === 'yonetici' ? !c.admins.includes(hedef)
        : islem === 'sustur' ? !c.serverMuted.includes(hedef)
          : islem === 'sagirlastir' ? !c.serverDeafened.includes(hedef)
            : islem === 'takmaAd' ? !!takmaAd?.trim() : true;
    try {
      await arka.belgeler.doc(`communities/${c.id}`).update(uyeYazisi(c, islem, hedef, { ad, takmaAd }));
      toast.success(UYE_ISLEM_METINLERI[islem](ad, oldu));
    } catch (e) {
      const h = UYE_ISLEM_HATALARI[islem];
      toast.error(h.endsWith(': ') ? h + hataMetni(e) : h);
    }
  };
}

// A member menu's submenu: the roles, or the voice channels to move the member to.
export type UyeAltMenusu = MenuAcik & { tur: 'roller' | 'tasi' };

export function UyeAltMenusu({ c, hedef, ad, alt, kapat }: { c: ToplulukBelgesi; hedef: string; ad: string; alt: UyeAltMenusu; kapat(): void }) {
  if (alt.tur === 'roller') return <RolMenusu c={c} hedef={hedef} ad={ad} konum={alt} kapat={kapat} />;
  return (
    <BaglamMenusu konum={alt} kapat={kapat} etiket="Kanallar Arası Taşı">
      <div className="w-[220px]" data-tasima-menusu>
        <MenuBasligi>Kanallar Arası Taşı</MenuBasligi>
        {sesKanallari(c.channels).map((k) => (
          <MenuOgesi key={k.id} simge={<Volume2 size={14} />} onClick={() => { kapat(); void sesKanalinaTasi(c.id, hedef, ad, k); }}>{k.name || 'Ses kanalı'}</MenuOgesi>
        ))}
      </div>
    </BaglamMenusu>
  );
}

// The moderation items the user may use on this member (an empty fragment when none).
export function UyeIslemOgeleri({ c, hedef, ad, konum, kapat, altMenuAc }: {
  c: ToplulukBelgesi; hedef: string; ad: string; konum: MenuAcik; kapat(): void; altMenuAc(a: UyeAltMenusu): void;
}) {
  const { uid } = useAnaEkran();
  const islem = useUyeIslemi(c);
  const acikKanal = useAcikYaziKanali(c);
  const secenekler = UYE_ISLEMLERI.filter((x) => uyeIslemiReddi(c, uid, x.islem, hedef) === null && (x.islem !== 'mesajlariSil' || acikKanal));
  const rolVar = rolVerebilir(c, uid, hedef) && c.roles.length > 0;
  const tasiVar = uyeIslemiReddi(c, uid, 'tasi', hedef) === null && sesKanallari(c.channels).length > 0;
  const ilk = secenekler.filter((x) => !x.tehlikeli);
  const tehlikeli = secenekler.filter((x) => x.tehlikeli);
  const alt = { x: konum.x + 16, y: konum.y + 16 };
  return (
    <>
      {rolVar && (
        <MenuOgesi simge={<ShieldOff size={14} />} sag={<ChevronRight size={13} />} onClick={() => altMenuAc({ ...alt, tur: 'roller' })}>Roller</MenuOgesi>
      )}
      {ilk.map((x) => (
        <MenuOgesi key={x.islem} simge={x.simge} onClick={() => { kapat(); void islem(x.islem, hedef, ad); }}>{x.ad(c, hedef)}</MenuOgesi>
      ))}
      {tasiVar && (
        <MenuOgesi simge={<ArrowRightLeft size={14} />} sag={<ChevronRight size={13} />} onClick={() => altMenuAc({ ...alt, tur: 'tasi' })}>Kanallar Arası Taşı</MenuOgesi>
      )}
      {tehlikeli.length > 0 && (rolVar || tasiVar || ilk.length > 0) && <MenuAyraci />}
      {tehlikeli.map((x) => (
        <MenuOgesi key={x.islem} tehlikeli simge={x.simge} onClick={() => { kapat(); void islem(x.islem, hedef, ad); }}>{x.ad(c, hedef)}</MenuOgesi>
      ))}
    </>
  );
}

// Whether the user has any moderation item for this member.
export function uyeIslemiVar(c: ToplulukBelgesi, uid: string, hedef: string): boolean {
  return (rolVerebilir(c, uid, hedef) && c.roles.length > 0) || UYE_ISLEMLERI.some((x) => uyeIslemiReddi(c, uid, x.islem, hedef) === null);
}

// The member menu: roles, admin, nickname, mute, deafen, voice; then kick and ban.
export function UyeMenusu({ c, hedef, ad, konum, kapat }: { c: ToplulukBelgesi; hedef: string; ad: string; konum: MenuAcik; kapat(): void }) {
  const { uid } = useAnaEkran();
  const [alt, setAlt] = useState<UyeAltMenusu | null>(null);
  if (alt) return <UyeAltMenusu c={c} hedef={hedef} ad={ad} alt={alt} kapat={kapat} />;
  return (
    <BaglamMenusu konum={konum} kapat={kapat} etiket={`@${ad}`}>
      <div data-uye-menusu className="w-[230px]">
        <MenuBasligi>@{ad}</MenuBasligi>
        {!uyeIslemiVar(c, uid, hedef) && <p className="px-2.5 py-1.5 text-xs text-muted-foreground">Bu üye üzerinde işlem yetkin yok.</p>}
        <UyeIslemOgeleri c={c} hedef={hedef} ad={ad} konum={konum} kapat={kapat} altMenuAc={setAlt} />
      </div>
    </BaglamMenusu>
  );
}

function UyeSatiri({ c, u, katilma, menuAc }: { c: ToplulukBelgesi; u: Uye; katilma: string | null; menuAc(e: { x: number; y: number }): void }) {
  const { uid } = useAnaEkran();
  // the user's own nickname for the person first, then the community's
  const ozel = useKisisel((k) => k.takmaAdlar[u.id]);
  const takma = ozel || c.nicknames[u.id];
  const ben = u.id === uid;
  return (
    <li data-uye={u.id} className="cursor-pointer rounded-lg border border-transparent px-2 py-1.5 hover:border-border hover:bg-foreground/[0.03]"
      onClick={(e) => { if (!(e.target as HTMLElement).closest('button')) kisiKartiAc(u.id); }}
      onContextMenu={(e) => { if (ben) return; e.preventDefault(); menuAc({ x: e.clientX, y: e.clientY }); }}>
      <div className="flex items-center gap-2.5">
        <span className="relative shrink-0">
          <span className="block rounded-full p-[2px]" style={{ boxShadow: `0 0 0 2px ${presenceColor(u.status)}` }}>
            <AvatarResmi src={u.avatar} alt={u.name} className="h-8 w-8 rounded-full" />
          </span>
          <span data-durum={u.status} className="absolute -bottom-0.5 -right-0.5 h-3 w-3 rounded-full border-2 border-popover" style={{ background: presenceColor(u.status) }} />
        </span>
        <span className="min-w-0 flex-1">
          <span className="flex items-center gap-1.5 truncate font-medium">
            <span className="truncate">{takma || u.name}</span>
            {u.id === c.ownerId && <span title="Topluluk Sahibi" aria-label="Topluluk Sahibi"><Crown size={12} className="shrink-0 text-amber-400" /></span>}
            {u.id !== c.ownerId && c.admins.includes(u.id) && <span className="rounded bg-primary/15 px-1.5 text-[10px] font-semibold text-primary">Yönetici</span>}
            {ben && <span className="text-xs font-normal text-muted-foreground">(sen)</span>}
          </span>
          <span className="block truncate text-[11px] text-muted-foreground">
            {takma ? `${u.name} · ` : ''}@{u.username || 'müzisyen'} · {presenceLabel(u.status)}{katilma ? ` · ${katilma}` : ''}
          </span>
          <span className="mt-0.5 flex flex-wrap items-center gap-1 text-[11px]">
            <KisiRolleri c={c} hedef={u.id} ad={takma || u.name} />
            {c.serverMuted.includes(u.id) && <span className="rounded-full bg-destructive/15 px-1.5 text-destructive">Susturuldu</span>}
            {c.serverDeafened.includes(u.id) && <span className="rounded-full bg-destructive/15 px-1.5 text-destructive">Sağırlaştırıldı</span>}
          </span>
        </span>
        {!ben && (
          <button type="button" className={kucukDugme}
            onClick={(e) => { const r = e.currentTarget.getBoundingClientRect(); menuAc({ x: r.right - 230, y: r.bottom + 4 }); }}>İşlemler</button>
        )}
      </div>
    </li>
  );
}

export function UyelerSekmesi({ c }: { c: ToplulukBelgesi }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const yonetici = yoneticiMi(c, uid);
  const ids = useMemo(() => [...new Set([c.ownerId, ...c.members].filter(Boolean))], [c.ownerId, c.members]);
  const uyeler = useUyeListesi(arka, ids);
  const katilimlar = useKatilimlar(arka, c.id, yonetici);
  const [arama, setArama] = useState('');
  const [rol, setRol] = useState('hepsi');
  const [siralama, setSiralama] = useState<UyeSiralamasi>('ad');
  const [menu, setMenu] = useState<(MenuAcik & { u: Uye }) | null>(null);
  const gorunen = uyeleriSuz(uyeler, { arama, rol, siralama }, c, katilimlar);
  const cevrimici = uyeler.filter((u) => u.status !== 'offline').length;
  const adminSayisi = c.admins.filter((a) => a !== c.ownerId).length;
  return (
    <div data-sekme="uyeler" className="space-y-3 text-sm">
      <p data-uye-sayilari className="text-xs text-muted-foreground">
        {uyeler.length} üye · {cevrimici} çevrimiçi{adminSayisi ? ` · ${adminSayisi} yönetici` : ''}{c.roles.length ? ` · ${c.roles.length} rol` : ''}
      </p>
      <div className="flex gap-2">
        <input value={arama} onChange={(e) => setArama(e.target.value)} placeholder="Ad, kullanıcı adı ya da takma ad" aria-label="Üye ara"
          className={cn(SECIM, 'min-w-0 flex-1 px-3')} />
        <select value={rol} onChange={(e) => setRol(e.target.value)} aria-label="Rol süzgeci" className={SECIM}>
          <option value="hepsi">Bütün Üyeler</option>
          <option value="yonetim">Sahip ve Yöneticiler</option>
          <option value="rolsuz">Rolü Olmayanlar</option>
          {c.roles.map((r) => <option key={r.id} value={r.id}>{r.name || 'Rol'}</option>)}
        </select>
        <select value={siralama} onChange={(e) => setSiralama(e.target.value as UyeSiralamasi)} aria-label="Sıralama" className={SECIM}>
          <option value="ad">Ada Göre</option>
          <option value="durum">Duruma Göre</option>
          <option value="rol">Yetkiye Göre</option>
          {yonetici && <option value="katilma">Katılma Tarihine Göre</option>}
        </select>
      </div>
      {gorunen.length === 0 && <p className="py-6 text-center text-muted-foreground">Aranan kriterlere uygun üye bulunamadı.</p>}
      <ul className="space-y-0.5">
        {gorunen.map((u) => (
          <UyeSatiri key={u.id} c={c} u={u} katilma={katilmaMetni(katilimlar[u.id], katilmaYoluEtiketi)} menuAc={(k) => setMenu({ ...k, u })} />
        ))}
      </ul>
      {menu && <UyeMenusu c={c} hedef={menu.u.id} ad={c.nicknames[menu.u.id] || menu.u.name} konum={menu} kapat={() => setMenu(null)} />}
    </div>
  );
}
