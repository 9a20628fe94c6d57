// The conversation pane shared by community text channels and direct conversations: the
// message list with its older pages, the typing line and the composer (mentions, reply,
// attachments, voice recording).
import { useCallback, useMemo, useRef, useState, type DragEvent, type ReactNode } from 'react';
import { toast } from 'sonner';
import { useVirtualizer } from '@tanstack/react-virtual';
import { Camera, FileUp, Image as ImageIcon, Mic, Music, Paperclip, Send, Square, X } from 'lucide-react';
import { useUygulama } from '../../uygulama';
import { useAnaEkran } from '../baglam';
import { ScrollArea } from '../../ortak/kit/sarmalayicilar';
import { useChatScroll } from '../../ortak/kit/kancalar';
import { confirmDialog } from '../../ortak/kit/onay';
import { EtiketGirisi, type EtiketGirisiKolu } from '../../ortak/kit/EtiketGirisi';
import { cn } from '../../ortak/kit/cn';
import { SpamEfekti } from '../../ortak/kit/SpamEfekti';
import type { Kisi } from '../../ortak/model/etiket';
import { BaglamMenusu, MenuOgesi, type MenuAcik } from '../BaglamMenusu';
import { YaziyorSatiri } from '../YaziyorSatiri';
import { SikayetDiyalogu } from '../SikayetDiyalogu';
import type { SikayetHedefi } from '../sikayet';
import { MesajSatiri, type MesajIslemleri } from './MesajSatiri';
import { etiketlerMi, eskiYuklenebilir, listeDuzeni, sikayetHedefi, TEPKILER, yoksayilanMetni, type Mesaj } from './mesaj';
import { useSohbet, useEkler } from './useSohbet';
import { useSesKaydi } from './useSesKaydi';
import { sohbetYuvalari } from './yuvalar';

export interface SohbetPaneliProps {
  yol: string;
  baslik: ReactNode;
  placeholder: string;
  kisiler: readonly Kisi[]; // mention completion
  herkesGecerli(yazar: string): boolean;
  silebilir(m: Mesaj): boolean; // beyond the author, who always may
  kanalAramasi(m: Mesaj): { topluluk: string; kanal: string } | null; // deletes that go through the gateway
  engel?: { metin: string; aciklama: string } | null; // the partner does not accept messages
  gosterme?: ReadonlySet<string>; // authors whose messages are not shown at all
  gonderildi?(kayit: Record<string, unknown>, key: string): void;
  gonderince?(): void; // every send (recent conversation times)
}

export function SohbetPaneli(p: SohbetPaneliProps) {
  const { arka } = useUygulama();
  const { uid, profil } = useAnaEkran();
  const kullanici = arka.auth.currentUser;
  const kullaniciAdi = profil?.username ?? '';
  const adim = { fullName: profil?.fullName ?? '', avatar: profil?.avatar ?? '' };

  const s = useSohbet({
    arka,
    yol: p.yol,
    ben: { uid, fullName: adim.fullName, displayName: kullanici?.displayName ?? '', avatar: adim.avatar, kullaniciAdi },
    herkesGecerli: p.herkesGecerli,
    gonderildi: p.gonderildi,
    sesKanali: () => {
      const k = sohbetYuvalari.sesKanali();
      // written from a voice channel into another conversation
      return k && p.yol !== `channels/${k.id}` ? k : null;
    },
  });
  const e = useEkler();
  const kayit = useSesKaydi((f) => e.ekle(f, 'audio'));
  const yazici = useRef<EtiketGirisiKolu>(null);
  const [cevap, setCevap] = useState<Mesaj | null>(null);
  const [duzenlenen, setDuzenlenen] = useState<{ id: string; taslak: string } | null>(null);
  const [menu, setMenu] = useState<(MenuAcik & { m: Mesaj }) | null>(null);
  const [ekMenusu, setEkMenusu] = useState<MenuAcik | null>(null);
  const [kisiMenusu, setKisiMenusu] = useState<(MenuAcik & { m: Mesaj }) | null>(null);
  const [sikayet, setSikayet] = useState<SikayetHedefi | null>(null);
  const [gosterilen, setGosterilen] = useState<Set<string>>(new Set());
  const [surukle, setSurukle] = useState(false);
  const girdiler = { gorsel: useRef<HTMLInputElement>(null), ses: useRef<HTMLInputElement>(null), dosya: useRef<HTMLInputElement>(null), kamera: useRef<HTMLInputElement>(null) };

  const bekleyenMesajlar = useMemo(() => {
    const var_ = new Set(s.mesajlar.map((m) => m.id));
    return Object.values(s.bekleyenler)
      .filter((b) => !var_.has(b.id))
      .map((b) => ({ id: b.id, userId: uid, userName: String(b.yuk.userName ?? ''), userAvatar: String(b.yuk.userAvatar ?? ''), content: String(b.yuk.content ?? ''), zaman: b.baslangic, type: 'text', reactions: {} }) as Mesaj);
  }, [s.bekleyenler, s.mesajlar, uid]);
  const gorunen = useMemo(
    () => [...s.mesajlar.filter((m) => !p.gosterme?.has(m.userId)), ...bekleyenMesajlar],
    [s.mesajlar, bekleyenMesajlar, p.gosterme],
  );
  const duzen = useMemo(() => listeDuzeni(gorunen, Date.now(), { gosterilen }), [gorunen, gosterilen]);
  const son = gorunen[gorunen.length - 1];
  const { rootRef } = useChatScroll({ messageCount: gorunen.length, chatPath: p.yol, lastIsMine: !!son && son.userId === uid });
  // A long channel scrolled back keeps its pages but mounts only what is near the view.
  const sanal = useVirtualizer({
    count: duzen.length,
    getScrollElement: () => rootRef.current?.querySelector<HTMLElement>('[data-slot="scroll-area-viewport"]') ?? null,
    estimateSize: () => 56,
    getItemKey: (i) => duzen[i].anahtar,
    overscan: 12,
  });

  const eskiYukle = useCallback(async () => {
    const v = rootRef.current?.querySelector<HTMLElement>('[data-slot="scroll-area-viewport"]');
    const once = v?.scrollHeight ?? 0;
    await s.eskiYukle();
    // Keep the reading position: the viewport grows by what was added above.
    requestAnimationFrame(() => requestAnimationFrame(() => {
      if (v) v.scrollTop += v.scrollHeight - once;
    }));
  }, [s, rootRef]);

  const gonder = (metin: string) => {
    if (s.kilitli) return;
    if (p.engel) {
      toast.info(p.engel.metin, { description: p.engel.aciklama });
      return;
    }
    if (s.gonder(metin, e.ekler, cevap)) {
      yazici.current?.temizle();
      setCevap(null);
      e.temizle();
      p.gonderince?.();
    }
  };

  const sil = async (m: Mesaj) => {
    const tamam = await confirmDialog({
      baslik: 'Mesajı Sil',
      metin: 'Bu mesajı kalıcı olarak silmek istediğinize emin misiniz? Bu işlem geri alınamaz.',
      onayMetni: 'Sil',
      tehlikeli: true,
    });
    if (tamam) await s.sil(m, m.userId === uid ? null : p.kanalAramasi(m));
  };
  const silebilir = (m: Mesaj) => m.userId === uid || p.silebilir(m);
  const guncel = useRef({ s, sil });
  guncel.current = { s, sil };
  const islem = useMemo<MesajIslemleri>(
    () => ({
      tepki: (m, em) => guncel.current.s.tepki(m, em),
      cevap: (m) => setCevap(m),
      duzenle: (m) => setDuzenlenen({ id: m.id, taslak: m.content }),
      sil: (m) => void guncel.current.sil(m),
      yenidenDene: (m) => guncel.current.s.yenidenGonder(m.id),
      menu: (m, x, y) => setMenu({ x, y, m }),
      kisiMenusu: (m, x, y) => setKisiMenusu({ x, y, m }),
    }),
    [],
  );

  const dosyalarEkle = (l: FileList | null, ipucu?: 'image' | 'audio') => {
    for (const f of Array.from(l ?? [])) e.ekle(f, ipucu);
  };
  const birak = (ev: DragEvent) => {
    ev.preventDefault();
    setSurukle(false);
    if (s.kilitli || e.yukleniyor) return;
    dosyalarEkle(ev.dataTransfer.files);
  };

  // One row of the list layout; only the rows near the viewport are mounted.
  const satir = (o: (typeof duzen)[number]) =>
    o.tur === 'tarih' ? (
      <div key={o.anahtar} className="my-3 flex items-center gap-3 px-4 text-[11px] font-semibold text-muted-foreground">
        <span className="h-px flex-1 bg-border/70" /> {o.metin} <span className="h-px flex-1 bg-border/70" />
      </div>
    ) : o.tur === 'yoksayilan' ? (
      <p key={o.anahtar} className="px-16 py-1 text-xs text-muted-foreground">
        {yoksayilanMetni(o.sayi)}{' '}
        <button type="button" className="font-semibold text-primary hover:underline" onClick={() => setGosterilen((g) => new Set(g).add(o.yazar))}>Göster</button>
      </p>
    ) : (
      <MesajSatiri key={o.anahtar} m={o.m} grupta={o.grupta} benim={o.m.userId === uid} uid={uid} kullaniciAdi={kullaniciAdi}
        herkesGecerli={p.herkesGecerli(o.m.userId)} ad={o.m.userName || 'Müzisyen'}
        etiketli={o.m.userId !== uid && etiketlerMi(o.m.content, kullaniciAdi, p.herkesGecerli(o.m.userId))}
        durum={s.bekleyenler[o.m.id]?.durum} silebilir={silebilir(o.m)}
        duzenleniyor={duzenlenen?.id === o.m.id ? (
          <input autoFocus data-duzenleme value={duzenlenen.taslak} aria-label="Mesajı düzenle"
            onChange={(ev) => setDuzenlenen({ id: o.m.id, taslak: ev.target.value })}
            onKeyDown={(ev) => {
              if (ev.key === 'Escape') setDuzenlenen(null);
              if (ev.key === 'Enter' && duzenlenen.taslak.trim()) void s.duzenle(o.m, duzenlenen.taslak).then((t) => t && setDuzenlenen(null));
            }}
            className="mt-0.5 w-full rounded-md border border-primary/60 bg-input/40 px-2 py-1 text-sm outline-none" />
        ) : null}
        islem={islem} />
    );

  const placeholder = s.kilitli ? 'Çok hızlı yazıyorsun! Cızz, ı ııı... 🤫' : p.placeholder;

  return (
    <section data-sohbet-paneli={p.yol} data-yuklu={s.mesajlar.length} className="relative flex h-full min-h-0 flex-col"
      onDragOver={(ev) => {
        if (ev.dataTransfer.types.includes('Files')) {
          ev.preventDefault();
          setSurukle(true);
        }
      }}
      onDragLeave={(ev) => ev.currentTarget === ev.target && setSurukle(false)}
      onDrop={birak}>
      <header className="flex h-12 shrink-0 items-center gap-2 border-b border-border/60 px-4 text-sm font-semibold">{p.baslik}</header>
      <SpamEfekti isVisible={s.spamGorunur} onComplete={s.spamBitti} />
      <div ref={rootRef} className="min-h-0 flex-1">
        <ScrollArea className="h-full">
          <div className="pb-2 pt-3">
            {s.izinYok ? (
              <p data-izin-yok className="px-6 py-10 text-center text-sm text-muted-foreground">Bu sohbeti görme iznin yok.</p>
            ) : !s.ilkGeldi && !gorunen.length ? (
              <p className="px-6 py-10 text-center text-sm text-muted-foreground">Mesajlar yükleniyor…</p>
            ) : null}
            {eskiYuklenebilir(s.ilkGeldi, s.mesajlar.length, s.sayfa.dahaVar) && (
              <div className="flex justify-center py-2">
                <button type="button" data-eski-mesajlar disabled={s.sayfa.yukleniyor} onClick={() => void eskiYukle()}
                  className="rounded-full border border-border/70 px-3 py-1 text-xs text-muted-foreground hover:bg-foreground/5 hover:text-foreground disabled:opacity-60">
                  {s.sayfa.yukleniyor ? 'Yükleniyor…' : 'Daha eski mesajları yükle'}
                </button>
              </div>
            )}
            <div className="relative w-full" style={{ height: sanal.getTotalSize() }}>
              {sanal.getVirtualItems().map((v) => (
                <div key={v.key} data-index={v.index} ref={sanal.measureElement} className="absolute left-0 top-0 w-full"
                  style={{ transform: `translateY(${v.start}px)` }}>
                  {satir(duzen[v.index])}
                </div>
              ))}
            </div>
          </div>
        </ScrollArea>
      </div>
      <div className="shrink-0 px-4 pb-7">
        <div className="px-1 text-xs text-muted-foreground"><YaziyorSatiri names={s.yazanlar} /></div>
        {cevap && (
          <div data-cevap-bandi className="flex items-center gap-2 rounded-t-lg border border-b-0 border-border/70 bg-card/70 px-3 py-1.5 text-xs">
            <span className="min-w-0 flex-1 truncate text-muted-foreground">
              <strong className="text-foreground">{cevap.userName}</strong> kullanıcısına cevap veriliyor: {cevap.content}
            </span>
            <button type="button" aria-label="Cevabı kapat" onClick={() => setCevap(null)} className="rounded p-0.5 hover:bg-foreground/10"><X size={14} /></button>
          </div>
        )}
        {e.ekler.length > 0 && (
          <div data-ekler className="flex flex-wrap gap-2 border border-b-0 border-border/70 bg-card/60 p-2">
            {e.ekler.map((x) => (
              <div key={x.id} data-ek-girdisi={x.ad} data-yuklendi={x.yukleniyor ? undefined : ''} className="relative flex w-40 items-center gap-2 rounded-md border border-border/70 bg-background/60 p-2 text-xs">
                {x.onizleme && x.tur === 'image' ? <img src={x.onizleme} alt="" className="h-8 w-8 rounded object-cover" /> : <FileUp size={16} className="text-primary" />}
                <span className="min-w-0 flex-1 truncate">{x.ad}</span>
                <button type="button" aria-label="Eki kaldır" onClick={() => e.cikar(x.id)} className="rounded p-0.5 hover:bg-foreground/10"><X size={12} /></button>
                {x.yukleniyor && <span className="absolute inset-x-0 bottom-0 h-0.5 bg-primary" style={{ width: `${x.ilerleme}%` }} />}
              </div>
            ))}
            {e.yukleniyor && <span className="self-center text-xs text-muted-foreground">%{e.ilerleme}</span>}
          </div>
        )}
        {kayit.kaydediyor ? (
          <div data-ses-kaydi className="flex h-11 items-center gap-3 rounded-lg border border-red-500/50 bg-red-500/10 px-3 text-sm">
            <span className="h-2.5 w-2.5 animate-pulse rounded-full bg-red-500" />
            <span className="flex-1 font-semibold text-red-300">{kayit.metin}</span>
            <button type="button" onClick={kayit.iptal} className="rounded-md px-2 py-1 text-xs hover:bg-foreground/10">İptal</button>
            <button type="button" onClick={kayit.bitir} className="inline-flex items-center gap-1 rounded-md bg-red-500 px-2 py-1 text-xs font-semibold text-white hover:bg-red-500/90"><Square size={12} /> Kaydı Gönder</button>
          </div>
        ) : (
          <div className={cn('flex items-center gap-2 rounded-lg border border-border/70 bg-card/60 px-2', (cevap || e.ekler.length) && 'rounded-t-none')}>
            <div className="relative">
              <button type="button" aria-label="Ek ekle" disabled={s.kilitli}
                onClick={(ev) => {
                  const r = ev.currentTarget.getBoundingClientRect();
                  // opens above the button: the composer sits at the bottom
                  setEkMenusu((v) => (v ? null : { x: r.left, y: r.top - 190 }));
                }}
                className="rounded-full p-1.5 text-muted-foreground hover:bg-foreground/10 hover:text-foreground disabled:opacity-50"><Paperclip size={18} /></button>
              {ekMenusu && (
                <BaglamMenusu konum={ekMenusu} kapat={() => setEkMenusu(null)} etiket="Ek menüsü">
                  <MenuOgesi simge={<ImageIcon size={14} />} onClick={() => { setEkMenusu(null); girdiler.gorsel.current?.click(); }}>Görsel Ekle</MenuOgesi>
                  <MenuOgesi simge={<Mic size={14} />} onClick={() => { setEkMenusu(null); void kayit.baslat(); }}>Ses Kaydet</MenuOgesi>
                  <MenuOgesi simge={<Music size={14} />} onClick={() => { setEkMenusu(null); girdiler.ses.current?.click(); }}>Ses Dosyası Ekle</MenuOgesi>
                  <MenuOgesi simge={<FileUp size={14} />} onClick={() => { setEkMenusu(null); girdiler.dosya.current?.click(); }}>Dosya Ekle</MenuOgesi>
                  <MenuOgesi simge={<Camera size={14} />} onClick={() => { setEkMenusu(null); girdiler.kamera.current?.click(); }}>Kamera ile Çek</MenuOgesi>
                </BaglamMenusu>
              )}
            </div>
            <EtiketGirisi ref={yazici} yazici aria-label="Mesaj" className="min-w-0 flex-1" placeholder={placeholder} disabled={s.kilitli} people={p.kisiler}
              ozelEtiketler={p.herkesGecerli(uid)} onSend={gonder} onTyping={s.yaziyor} onPastePicture={(f) => e.ekle(f, 'image')} />
            <button type="button" aria-label="Gönder" disabled={s.kilitli} onClick={() => gonder(yazici.current?.deger() ?? '')}
              className="rounded-full p-1.5 text-primary hover:bg-primary/10 disabled:opacity-50"><Send size={18} /></button>
          </div>
        )}
        <input ref={girdiler.gorsel} type="file" accept="image/*" multiple hidden data-ek-secici="gorsel" onChange={(ev) => { dosyalarEkle(ev.target.files, 'image'); ev.target.value = ''; }} />
        <input ref={girdiler.ses} type="file" accept="audio/*" multiple hidden data-ek-secici="ses" onChange={(ev) => { dosyalarEkle(ev.target.files, 'audio'); ev.target.value = ''; }} />
        <input ref={girdiler.dosya} type="file" multiple hidden data-ek-secici="dosya" onChange={(ev) => { dosyalarEkle(ev.target.files); ev.target.value = ''; }} />
        <input ref={girdiler.kamera} type="file" accept="image/*" capture="user" hidden data-ek-secici="kamera" onChange={(ev) => { dosyalarEkle(ev.target.files, 'image'); ev.target.value = ''; }} />
      </div>
      {surukle && (
        <div className="pointer-events-none absolute inset-0 z-20 flex items-center justify-center bg-background/80">
          <div className="rounded-xl border-2 border-dashed border-primary px-10 py-8 text-center">
            <p className="text-base font-semibold">Stüdyoya Dosya Gönder</p>
            <p className="mt-1 text-sm text-muted-foreground">Dosyayı sohbet kanalına bırakarak paylaşabilirsiniz</p>
          </div>
        </div>
      )}
      {sikayet && (
        <SikayetDiyalogu hedef={sikayet} user={uid ? { uid, displayName: arka.auth.currentUser?.displayName } : null}
          userName={profil?.fullName || profil?.username || undefined} onKapat={() => setSikayet(null)} />
      )}
      {kisiMenusu && (
        <sohbetYuvalari.KisiMenusu k={{ accountId: kisiMenusu.m.userId, userName: kisiMenusu.m.userName, userUsername: '' }} konum={kisiMenusu} kapat={() => setKisiMenusu(null)} />
      )}
      {menu && (
        <BaglamMenusu konum={menu} kapat={() => setMenu(null)} etiket="Mesaj menüsü">
          <div className="grid grid-cols-8 gap-0.5 p-1">
            {TEPKILER.map((em) => (
              <button key={em} type="button" className="rounded p-1 text-base hover:bg-foreground/10" onClick={() => { s.tepki(menu.m, em); setMenu(null); }}>{em}</button>
            ))}
          </div>
          <MenuOgesi onClick={() => { setCevap(menu.m); setMenu(null); }}>Cevapla</MenuOgesi>
          {menu.m.userId === uid && menu.m.type === 'text' && (
            <MenuOgesi onClick={() => { setDuzenlenen({ id: menu.m.id, taslak: menu.m.content }); setMenu(null); }}>Düzenle</MenuOgesi>
          )}
          {menu.m.content && (
            <MenuOgesi onClick={() => { void navigator.clipboard?.writeText(menu.m.content); toast.success('Mesaj metni kopyalandı'); setMenu(null); }}>Metni kopyala</MenuOgesi>
          )}
          <MenuOgesi onClick={() => { void navigator.clipboard?.writeText(menu.m.id); toast.success('Mesaj ID kopyalandı'); setMenu(null); }}>Mesaj ID'sini kopyala</MenuOgesi>
          {menu.m.userId !== uid && menu.m.type !== 'system' && !menu.m.sistem && (
            <MenuOgesi tehlikeli onClick={() => { setSikayet(sikayetHedefi(menu.m, p.yol)); setMenu(null); }}>Bildir</MenuOgesi>
          )}
          {silebilir(menu.m) && (
            <MenuOgesi tehlikeli onClick={() => { const m = menu.m; setMenu(null); void sil(m); }}>
              {menu.m.userId === uid ? 'Mesajı sil' : 'Mesajı sil (yetkili)'}
            </MenuOgesi>
          )}
        </BaglamMenusu>
      )}
    </section>
  );
}
