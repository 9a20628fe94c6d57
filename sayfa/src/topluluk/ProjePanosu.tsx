// "Müzisyen Proje Panosu": ads of musicians looking for band members, publishing one (with its
// project community), applying, the publisher's decisions and the moderators' approval and removal.
import { useEffect, useMemo, useState } from 'react';
import { toast } from 'sonner';
import { ArrowLeft, Check, Flag, Megaphone, Plus, Search, Trash2, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import type { Profil } from '../ana/profil';
import { AvatarResmi, cn, kucukDugme, kucukDugmeBirincil, kucukDugmeTehlike, kucukEtiket } from '../ortak/kit';
import { Modal } from '../ortak/kit/Modal';
import { ENSTRUMANLAR, TARZLAR } from '../ortak/model/katalog';
import { SikayetDiyalogu } from '../ana/SikayetDiyalogu';
import type { SikayetHedefi } from '../ana/sikayet';
import {
  basvuranAdi, basvuruDurumu, enstrumanAdi, ilanDurumu, ilanFormuBos, ilanFormuHatasi, ilanListesi, kaldirmaSebebi,
  type Ilan, type IlanFormu, type IlanSuzgeci, type Karar,
} from './projeler';
import { basvur, basvuruyuGeriCek, ilanKaldir, ilanOnayla, ilanYayinla } from './projeIslemleri';
import { karariBildir } from './projeKarari';
import { kisiKartiAc } from '../ana/kisiKarti';

export interface ProjePanosuOzellikleri {
  uid: string | null;
  profil: Pick<Profil, 'fullName' | 'username' | 'avatar' | 'instrument'> | null;
  yetkili: boolean;
  toplulukAc?: (cid: string) => void;
  geri?: () => void;
}

export function ProjePanosu({ uid, profil, yetkili, toplulukAc, geri }: ProjePanosuOzellikleri) {
  const { arka } = useUygulama();
  const [ham, setHam] = useState<Record<string, unknown> | null>(null);
  const [hata, setHata] = useState(false);
  const [suzgec, setSuzgec] = useState<IlanSuzgeci>({ arama: '', tarz: 'Tümü', enstruman: 'Tümü' });
  const [form, setForm] = useState(false);
  const [kaldirilan, setKaldirilan] = useState<Ilan | null>(null);
  const [sikayet, setSikayet] = useState<SikayetHedefi | null>(null);

  useEffect(
    () =>
      arka.db.ref('project_ads').on(
        'value',
        (a) => {
          setHata(false);
          setHam((a.val() as Record<string, unknown> | null) ?? {});
        },
        (e) => {
          console.log('>>> [pano] ilanlar okunamadi:', e);
          setHata(true);
        },
      ),
    [arka],
  );

  const ilanlar = useMemo(() => ilanListesi(ham, uid, yetkili, suzgec), [ham, uid, yetkili, suzgec]);
  const hicYok = ham !== null && !Object.keys(ham).length;

  return (
    <div data-proje-panosu className="h-full overflow-y-auto">
      <div className="mx-auto max-w-4xl space-y-4 p-6">
        <div className="flex items-center gap-3">
          {geri && (
            <button type="button" className={kucukDugme} onClick={geri}>
              <ArrowLeft size={14} /> Arkadaşlar
            </button>
          )}
          <h1 className="flex-1 text-xl font-bold">Müzisyen Proje Panosu</h1>
          <button type="button" className={cn(kucukDugme, kucukDugmeBirincil, 'px-3 py-1.5 text-sm')} onClick={() => setForm(true)}>
            <Megaphone size={15} /> İlan Yayınla
          </button>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <label className="flex min-w-[220px] flex-1 items-center gap-2 rounded-md border border-white/10 bg-white/5 px-2.5 py-1.5">
            <Search size={14} className="text-muted-foreground" />
            <input className="w-full bg-transparent text-sm outline-none" placeholder="İlan ara" aria-label="İlan ara"
              value={suzgec.arama} onChange={(e) => setSuzgec({ ...suzgec, arama: e.target.value })} />
          </label>
          <select aria-label="Tarz" className="rounded-md border border-white/10 bg-card px-2 py-1.5 text-sm" value={suzgec.tarz}
            onChange={(e) => setSuzgec({ ...suzgec, tarz: e.target.value })}>
            {['Tümü', ...TARZLAR].map((t) => <option key={t}>{t}</option>)}
          </select>
          <select aria-label="Enstrüman" className="rounded-md border border-white/10 bg-card px-2 py-1.5 text-sm" value={suzgec.enstruman}
            onChange={(e) => setSuzgec({ ...suzgec, enstruman: e.target.value })}>
            {['Tümü', ...ENSTRUMANLAR].map((t) => <option key={t}>{t}</option>)}
          </select>
        </div>
        {hata ? (
          <p className="rounded-lg bg-destructive/10 p-4 text-sm text-destructive">İlanlar okunamadı. Veritabanı kuralları erişime izin vermiyor olabilir.</p>
        ) : ham === null ? null : ilanlar.length === 0 ? (
          <div className="rounded-xl border border-dashed border-white/15 p-8 text-center text-sm text-muted-foreground">
            {hicYok ? (
              <>
                <p className="font-semibold text-foreground">Panoda henüz ilan yok.</p>
                <p className="mt-1">İlk ilanı sen ver — yukarıdaki “İlan Yayınla” düğmesi.</p>
              </>
            ) : (
              <p>Aradığın kriterlere uygun ilan bulunamadı.</p>
            )}
          </div>
        ) : (
          <div className="grid gap-3">
            {ilanlar.map((i) => (
              <IlanKarti key={i.id} i={i} uid={uid} profil={profil} yetkili={yetkili} toplulukAc={toplulukAc}
                kaldir={() => setKaldirilan(i)}
                bildir={() => setSikayet({ kullaniciId: i.creatorId, kullaniciAd: i.creator, icerik: { tur: 'ilan', id: i.id, ad: i.title, yer: `project_ads/${i.id}` } })} />
            ))}
          </div>
        )}
      </div>
      {form && <IlanFormuDiyalogu uid={uid} profil={profil} kapat={() => setForm(false)} />}
      {kaldirilan && <KaldirmaDiyalogu i={kaldirilan} ben={uid ?? ''} kapat={() => setKaldirilan(null)} />}
      {sikayet && <SikayetDiyalogu hedef={sikayet} user={uid ? { uid, displayName: profil?.fullName } : null} userName={basvuranAdi(profil)} onKapat={() => setSikayet(null)} />}
    </div>
  );
}

function IlanKarti({ i, uid, profil, yetkili, toplulukAc, kaldir, bildir }: {
  i: Ilan;
  uid: string | null;
  profil: ProjePanosuOzellikleri['profil'];
  yetkili: boolean;
  toplulukAc?: (cid: string) => void;
  kaldir(): void;
  bildir(): void;
}) {
  const { arka } = useUygulama();
  const [mesgul, setMesgul] = useState(false);
  const sahip = !!uid && i.creatorId === uid;
  const bekliyor = ilanDurumu(i) === 'bekliyor';
  const durum = basvuruDurumu(i, uid);
  const basvuranlar = Object.entries(i.applicants);
  const adim = async (f: () => Promise<void>) => {
    setMesgul(true);
    try {
      await f();
    } finally {
      setMesgul(false);
    }
  };

  const basvuruDugmesi = async () => {
    if (!uid) return void toast.error('Başvurmak için giriş yapmalısın.');
    if (durum !== 'yok') {
      const ok = await basvuruyuGeriCek(arka, i.id, uid);
      return void (ok ? toast.info('Başvurun geri çekildi.') : toast.error('Başvuru geri çekilemedi.'));
    }
    const ad = basvuranAdi(profil);
    const s = await basvur(arka, i, { uid, ad, fullName: ad, avatar: profil?.avatar ?? '', enstruman: enstrumanAdi(profil?.instrument) });
    if (s.tamam) toast.success('Başvurun iletildi. İlan sahibine bildirim ve mesaj gitti.');
    else toast.error(`Başvuru gönderilemedi: ${s.hata}`);
  };
  const karar = (basvuranId: string, ad: string, k: Karar) =>
    adim(async () => {
      await karariBildir(arka, {
        sahipId: uid!, sahipAdi: basvuranAdi(profil), sahipAvatar: profil?.avatar ?? '', ilanId: i.id, ilanBasligi: i.title,
        communityId: i.communityId, basvuranId, basvuranAdi: ad, karar: k,
      });
    });
  const onayla = () =>
    adim(async () => {
      const ok = await ilanOnayla(arka, i, uid ?? '');
      (ok ? toast.success : toast.error)(ok ? 'İlan yayına alındı.' : 'İlan onaylanamadı.');
    });
  const kendiniKaldir = () =>
    adim(async () => {
      const ok = await ilanKaldir(arka, i, uid ?? '', null);
      (ok ? toast.success : toast.error)(ok ? 'İlan kaldırıldı.' : 'İlan kaldırılamadı.');
    });

  return (
    <article data-ilan={i.id} className="rounded-xl border border-white/10 bg-card/70 p-4">
      <div className="flex items-center gap-2.5">
        <AvatarResmi src={i.creatorAvatar} alt={i.creator} className="h-9 w-9 rounded-full" />
        <div className="min-w-0 flex-1">
          <div className="truncate text-sm font-semibold">{i.creator || 'Müzisyen'}</div>
          <div className="text-xs text-muted-foreground">{i.datePosted}</div>
        </div>
        {bekliyor && (
          <span data-incelemede className="rounded-full bg-amber-500/15 px-2 py-0.5 text-[11px] font-semibold text-amber-400"
            title={yetkili && i.denetimNotu ? `Ön denetim: ${i.denetimNotu}` : 'Onaylanana kadar yalnızca sen ve Quvana ekibi görüyor'}>
            İncelemede
          </span>
        )}
        <span className="rounded-full bg-primary/15 px-2 py-0.5 text-[11px] font-semibold text-primary">{i.genre}</span>
        <span className="rounded-full bg-white/5 px-2 py-0.5 text-[11px] text-muted-foreground">{`< ${i.latencyLimit}ms`}</span>
      </div>
      <h3 className="mt-3 text-base font-bold">{i.title}</h3>
      <p className="mt-1 whitespace-pre-line text-sm text-muted-foreground">{i.description}</p>
      <div className="mt-3 flex flex-wrap gap-1.5 text-xs">
        {i.instrumentsFilled.map((e) => <span key={`f-${e}`} className="rounded-md bg-white/5 px-2 py-0.5 text-muted-foreground line-through">{e}</span>)}
        {i.instrumentsNeeded.map((e) => <span key={`n-${e}`} className="rounded-md bg-emerald-500/15 px-2 py-0.5 font-medium text-emerald-400">{`+ ${e} (Açık)`}</span>)}
      </div>
      {i.instrumentsFilled.length > 0 && <p className="mt-1 text-[11px] text-muted-foreground">Üstü çizili olanlar ekipte zaten var.</p>}

      {sahip && (
        <div data-basvuranlar className="mt-3 rounded-lg bg-white/5 p-3">
          <div className="flex items-center justify-between">
            <span className={kucukEtiket}>{`Başvuranlar (${basvuranlar.length})`}</span>
            {toplulukAc && i.communityId && <button type="button" className={kucukDugme} onClick={() => toplulukAc(i.communityId)}>Topluluğa git</button>}
          </div>
          {basvuranlar.length === 0 ? (
            <p className="mt-2 text-xs text-muted-foreground">Henüz başvuru yok.</p>
          ) : (
            <ul className="mt-2 space-y-1.5">
              {basvuranlar.map(([id, b]) => {
                const k = i.decisions[id]?.status;
                const ad = b?.name || 'Müzisyen';
                return (
                  <li key={id} data-basvuran={id} className="flex items-center gap-2 text-sm">
                    <span className="min-w-0 flex-1 truncate">{b?.instrument ? `${ad} — ${b.instrument}` : ad}</span>
                    <button type="button" className="shrink-0 text-xs text-primary hover:underline" onClick={() => kisiKartiAc(id)}>Profilini gör</button>
                    {k === 'approved' ? (
                      <span className="text-xs font-semibold text-emerald-400">Kabul edildi</span>
                    ) : k === 'rejected' ? (
                      <span className="text-xs font-semibold text-destructive">Reddedildi</span>
                    ) : (
                      <>
                        <button type="button" disabled={mesgul} className={cn(kucukDugme, kucukDugmeBirincil)} title="Onayla ve projeye ekle"
                          onClick={() => void karar(id, ad, 'approved')}><Check size={12} /> Onayla</button>
                        <button type="button" disabled={mesgul} className={cn(kucukDugme, kucukDugmeTehlike)}
                          onClick={() => void karar(id, ad, 'rejected')}><X size={12} /> Reddet</button>
                      </>
                    )}
                  </li>
                );
              })}
            </ul>
          )}
        </div>
      )}
      {!sahip && durum === 'approved' && (
        <div data-basvuru-sonucu className="mt-3 flex items-center gap-2 rounded-lg bg-emerald-500/10 p-2.5 text-sm text-emerald-400">
          <span className="flex-1">Başvurun kabul edildi.</span>
          {toplulukAc && i.communityId && <button type="button" className={kucukDugme} onClick={() => toplulukAc(i.communityId)}>Topluluğa git</button>}
        </div>
      )}
      {!sahip && durum === 'rejected' && (
        <p data-basvuru-sonucu className="mt-3 rounded-lg bg-white/5 p-2.5 text-sm text-muted-foreground">Başvurun bu sefer olmadı.</p>
      )}
      {yetkili && (
        <div data-yetkili className="mt-3 flex items-center gap-2 rounded-lg border border-amber-500/30 bg-amber-500/10 p-2.5 text-xs">
          <span className="flex-1 font-medium text-amber-300">
            {bekliyor && i.denetimNotu ? `Ön denetim şüpheli buldu: ${i.denetimNotu}` : bekliyor ? 'Onay bekliyor' : 'Yetkili işlemleri'}
          </span>
          {bekliyor && <button type="button" disabled={mesgul} className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void onayla()}>Onayla</button>}
          <button type="button" className={cn(kucukDugme, kucukDugmeTehlike)} onClick={kaldir}>Kaldır</button>
        </div>
      )}
      <div className="mt-3 flex items-center gap-2 border-t border-white/5 pt-3">
        <span className="flex-1 text-xs text-muted-foreground">Canlı prova odalı proje</span>
        {sahip ? (
          <button type="button" disabled={mesgul} className={cn(kucukDugme, kucukDugmeTehlike)} onClick={() => void kendiniKaldir()}>
            <Trash2 size={12} /> İlanı Kaldır
          </button>
        ) : (
          <>
            <button type="button" className={kucukDugme} aria-label="İlanı bildir" title="İlanı bildir" onClick={bildir}><Flag size={12} /></button>
            {durum === 'yok' ? (
              <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} onClick={() => void basvuruDugmesi()}>
                <Plus size={12} /> Projeye Katıl
              </button>
            ) : (
              <button type="button" className={kucukDugme} title="Başvurunu geri çek" onClick={() => void basvuruDugmesi()}>Başvuruldu</button>
            )}
          </>
        )}
      </div>
    </article>
  );
}

function Cipler({ etiket, secili, isaret, kapali, degis }: { etiket: string; secili: string[]; isaret: string; kapali?: string[]; degis(l: string[]): void }) {
  return (
    <fieldset>
      <legend className="mb-1.5 text-xs font-semibold text-muted-foreground">{etiket}</legend>
      <div className="flex max-h-32 flex-wrap gap-1.5 overflow-y-auto">
        {ENSTRUMANLAR.map((e) => {
          const on = secili.includes(e);
          const yasak = !!kapali?.includes(e);
          return (
            <button key={e} type="button" disabled={yasak} title={yasak ? 'Bu enstrüman ekipte zaten var' : undefined} aria-pressed={on}
              className={cn('rounded-md border px-2 py-0.5 text-xs transition-colors disabled:opacity-40', on ? 'border-primary/50 bg-primary/20 text-primary' : 'border-white/10 bg-white/5 hover:bg-white/10')}
              onClick={() => degis(on ? secili.filter((x) => x !== e) : [...secili, e])}>
              {on ? `${isaret}${e}` : e}
            </button>
          );
        })}
      </div>
    </fieldset>
  );
}

const GIRDI = 'w-full rounded-md border border-white/10 bg-white/5 px-2.5 py-1.5 text-sm outline-none focus:border-primary/50';

function IlanFormuDiyalogu({ uid, profil, kapat }: { uid: string | null; profil: ProjePanosuOzellikleri['profil']; kapat(): void }) {
  const { arka } = useUygulama();
  const [f, setF] = useState<IlanFormu>(ilanFormuBos);
  const [gonderiliyor, setGonderiliyor] = useState(false);
  const gonder = async () => {
    const h = ilanFormuHatasi(f, !!uid);
    if (h) return void toast.error(h);
    setGonderiliyor(true);
    const s = await ilanYayinla(arka, f, { uid: uid!, ad: basvuranAdi(profil), avatar: profil?.avatar ?? '' });
    setGonderiliyor(false);
    if (!s.tamam) return void toast.error(`İlan yayınlanamadı: ${s.hata}`);
    toast.success('İlanın incelemeye alındı.', { description: 'Onaylanınca panoda herkese görünecek. Proje topluluğun hazır.' });
    setF(ilanFormuBos());
    kapat();
  };
  return (
    <Modal open onClose={kapat} aria-label="Müzisyen & Proje Arama İlanı Ver" className="w-[min(640px,94vw)]">
      <div data-ilan-formu className="max-h-[85vh] space-y-3 overflow-y-auto rounded-xl border border-white/10 bg-card p-5">
        <h2 className="text-lg font-bold">Müzisyen & Proje Arama İlanı Ver</h2>
        <label className="block space-y-1 text-xs font-semibold text-muted-foreground">
          <span>Proje / İlan Başlığı</span>
          <input className={GIRDI} placeholder="Örn: Blues Rock Albümüne Davulcu Arayışı" value={f.baslik} onChange={(e) => setF({ ...f, baslik: e.target.value })} />
        </label>
        <div className="grid grid-cols-2 gap-3">
          <label className="block space-y-1 text-xs font-semibold text-muted-foreground">
            <span>Tarz (Genre)</span>
            <select className={GIRDI} value={f.tarz} onChange={(e) => setF({ ...f, tarz: e.target.value })}>
              {TARZLAR.map((t) => <option key={t}>{t}</option>)}
            </select>
          </label>
          <label className="block space-y-1 text-xs font-semibold text-muted-foreground">
            <span>Maks Gecikme (ms)</span>
            <input type="number" min={1} className={GIRDI} value={f.gecikme} onChange={(e) => setF({ ...f, gecikme: Number(e.target.value) })} />
          </label>
        </div>
        <Cipler etiket="Ekipte zaten olanlar" isaret="✓ " secili={f.olanlar}
          degis={(l) => setF({ ...f, olanlar: l, arananlar: f.arananlar.filter((x) => !l.includes(x)) })} />
        <Cipler etiket="Aradıklarınız *" isaret="+ " secili={f.arananlar} kapali={f.olanlar} degis={(l) => setF({ ...f, arananlar: l })} />
        <label className="block space-y-1 text-xs font-semibold text-muted-foreground">
          <span>Açıklama & Detaylar</span>
          <textarea rows={4} className={GIRDI} placeholder="Projenizden bahsedin, nasıl bir ekip aradığınızı yazın..." value={f.aciklama}
            onChange={(e) => setF({ ...f, aciklama: e.target.value })} />
        </label>
        <div className="flex justify-end gap-2">
          <button type="button" className={kucukDugme} onClick={kapat}>Vazgeç</button>
          <button type="button" disabled={gonderiliyor} className={cn(kucukDugme, kucukDugmeBirincil, 'px-3 py-1.5 text-sm')} onClick={() => void gonder()}>
            İlanı Panoya Gönder
          </button>
        </div>
      </div>
    </Modal>
  );
}

function KaldirmaDiyalogu({ i, ben, kapat }: { i: Ilan; ben: string; kapat(): void }) {
  const { arka } = useUygulama();
  const [metin, setMetin] = useState('');
  const [siliniyor, setSiliniyor] = useState(false);
  const sebep = kaldirmaSebebi(metin);
  const kaldir = async () => {
    if (!sebep) return;
    setSiliniyor(true);
    const ok = await ilanKaldir(arka, i, ben, sebep);
    setSiliniyor(false);
    if (!ok) return void toast.error('İlan kaldırılamadı.');
    toast.success('İlan kaldırıldı ve sebep sahibine iletildi.');
    kapat();
  };
  return (
    <Modal open onClose={kapat} aria-label="İlanı Kaldır" className="w-[min(480px,94vw)]">
      <div data-kaldirma className="space-y-3 rounded-xl border border-white/10 bg-card p-5">
        <h2 className="text-lg font-bold">İlanı Kaldır</h2>
        <p className="text-sm text-muted-foreground">{i.title}</p>
        <label className="block space-y-1 text-xs font-semibold text-muted-foreground">
          <span>Sebep</span>
          <textarea rows={3} maxLength={300} className={GIRDI} value={metin} onChange={(e) => setMetin(e.target.value)}
            placeholder="İlan neden kaldırılıyor? Bu metin ilan sahibine bildirim olarak gidecek." />
        </label>
        <p className="text-[11px] text-muted-foreground">{`${metin.length}/300 · sebep yazmadan kaldırılamaz`}</p>
        <div className="flex justify-end gap-2">
          <button type="button" className={kucukDugme} onClick={kapat}>Vazgeç</button>
          <button type="button" disabled={!sebep || siliniyor} className={cn(kucukDugme, kucukDugmeTehlike)} onClick={() => void kaldir()}>
            {siliniyor ? 'Kaldırılıyor…' : 'Kaldır'}
          </button>
        </div>
      </div>
    </Modal>
  );
}

// The main screen's "projects" view.
export default function ProjePanosuAlani() {
  const a = useAnaEkran();
  return (
    <ProjePanosu uid={a.uid} profil={a.profil} yetkili={a.kuresel} toplulukAc={(cid) => a.toplulukAc(cid)} geri={() => a.gorunumAc('dashboard')} />
  );
}
