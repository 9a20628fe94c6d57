// The jam room's chat column: date separators and author groups, links, reactions, the
// message menu (a bottom sheet on phones), edit in place and the message box.
import { Fragment, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { ArrowDown, MoreHorizontal, Send } from 'lucide-react';
import { toast } from 'sonner';
import { cn } from '../ortak/kit/cn';
import { AvatarResmi } from '../ortak/kit/AvatarResmi';
import { baglantiAc } from '../ana/sohbet/MesajSatiri';
import { ALTA_IN_SINIRI, ALTA_YAKIN, ODA_TEPKILERI, menuKonumu, mesajParcalari, odaSohbetDuzeni, type OdaMesaji } from '../oda/jamOdasi';
import type { OdaSohbeti as Sohbet } from './useOdaSohbeti';

const saat = (t: number) => new Date(t).toLocaleTimeString('tr-TR', { hour: '2-digit', minute: '2-digit' });

function MesajMetni({ metin }: { metin: string }) {
  return (
    <>
      {mesajParcalari(metin).map((p, i) =>
        p.tur === 'metin' ? (
          <Fragment key={i}>{p.metin}</Fragment>
        ) : (
          <a key={i} href={p.adres} data-oda-baglanti onClick={(e) => { e.preventDefault(); baglantiAc(p.adres); }}
            className="text-primary underline-offset-2 hover:underline">{p.metin}</a>
        ),
      )}
    </>
  );
}

const kopyala = (metin: string, bildirim: string) =>
  void navigator.clipboard?.writeText(metin).then(() => toast.success(bildirim), () => toast.error('Kopyalanamadı.'));

function MesajMenusu({ m, s, uid, telefon, konum, kapat, duzenle }: {
  m: OdaMesaji; s: Sohbet; uid: string; telefon: boolean; konum: { x: number; y: number }; kapat(): void; duzenle(): void;
}) {
  useEffect(() => {
    const k = (e: KeyboardEvent) => e.key === 'Escape' && kapat();
    window.addEventListener('keydown', k);
    return () => window.removeEventListener('keydown', k);
  }, [kapat]);
  const kendi = m.userId === uid;
  const ogeler: [string, () => void][] = [];
  if (kendi) ogeler.push(['Düzenle', duzenle]);
  ogeler.push(['Metni kopyala', () => kopyala(m.content, 'Mesaj metni kopyalandı')]);
  ogeler.push(["Mesaj ID'sini kopyala", () => kopyala(m.id, 'Mesaj ID kopyalandı')]);
  if (s.silebilir(m)) ogeler.push([kendi ? 'Mesajı sil' : 'Mesajı sil (yetkili)', () => void s.sil(m)]);
  const icerik = (
    <>
      <div className="flex justify-between gap-1 border-b border-border/60 p-2">
        {ODA_TEPKILERI.map((e) => (
          <button key={e} type="button" data-tepki-sec={e} onClick={() => { void s.tepki(m, e); kapat(); }}
            className={cn('rounded-md px-1.5 py-1 text-lg hover:bg-foreground/10', m.reactions[e]?.[uid] && 'bg-primary/20')}>{e}</button>
        ))}
      </div>
      <div className="flex flex-col p-1">
        {ogeler.map(([ad, f]) => (
          <button key={ad} type="button" role="menuitem" onClick={() => { f(); kapat(); }}
            className={cn('rounded-md px-3 py-2 text-left text-sm hover:bg-foreground/10', ad.startsWith('Mesajı sil') && 'text-red-400')}>{ad}</button>
        ))}
      </div>
    </>
  );
  const { left, top } = menuKonumu(konum.x, konum.y, window.innerWidth, window.innerHeight);
  return (
    <div className="fixed inset-0 z-50" onMouseDown={kapat} onContextMenu={(e) => { e.preventDefault(); kapat(); }}>
      {telefon ? (
        <div role="dialog" aria-label="Mesaj" onMouseDown={(e) => e.stopPropagation()}
          className="absolute inset-x-0 bottom-0 rounded-t-2xl border-t border-border bg-card pb-4 shadow-2xl">
          <div className="px-4 pt-3 text-sm font-semibold">Mesaj</div>
          {icerik}
        </div>
      ) : (
        <div role="menu" data-mesaj-menusu onMouseDown={(e) => e.stopPropagation()} style={{ left, top }}
          className="absolute w-60 overflow-hidden rounded-xl border border-border bg-card shadow-2xl">
          {icerik}
        </div>
      )}
    </div>
  );
}

export function OdaSohbeti({ s, uid, telefon = false, vitrin }: { s: Sohbet; uid: string; telefon?: boolean; vitrin?: OdaMesaji[] }) {
  const mesajlar = vitrin ?? s.mesajlar;
  const [simdi] = useState(() => Date.now());
  const duzen = useMemo(() => odaSohbetDuzeni(mesajlar, simdi), [mesajlar, simdi]);
  const [metin, setMetin] = useState('');
  const [menu, setMenu] = useState<{ m: OdaMesaji; x: number; y: number } | null>(null);
  const [duzenlenen, setDuzenlenen] = useState<{ id: string; metin: string } | null>(null);
  const [altaIn, setAltaIn] = useState(false);
  const liste = useRef<HTMLDivElement>(null);
  const kutu = useRef<HTMLInputElement>(null);
  const sonSayi = useRef(0);

  // new messages follow to the bottom when they are the user's own or the view is near it
  useLayoutEffect(() => {
    const l = liste.current;
    if (!l || mesajlar.length === sonSayi.current) return;
    const yeni = mesajlar[mesajlar.length - 1];
    const uzaklik = l.scrollHeight - l.scrollTop - l.clientHeight;
    if (sonSayi.current === 0 || yeni?.userId === uid || uzaklik <= ALTA_YAKIN) l.scrollTop = l.scrollHeight;
    sonSayi.current = mesajlar.length;
  }, [mesajlar, uid]);

  // a printable key typed outside fields and dialogs goes to the message box
  useEffect(() => {
    const k = (e: KeyboardEvent) => {
      if (e.key.length !== 1 || e.ctrlKey || e.metaKey || e.altKey) return;
      const h = e.target as HTMLElement | null;
      if (h?.closest('input, textarea, select, [contenteditable="true"], [role="dialog"], [role="menu"]')) return;
      // nor while a view that walks with the letter keys (the stage room) is showing
      if (document.querySelector('[role="dialog"], [data-tuslari-alir]')) return;
      kutu.current?.focus();
    };
    window.addEventListener('keydown', k);
    return () => window.removeEventListener('keydown', k);
  }, []);

  const gonder = async () => {
    const t = metin;
    if (!t.trim()) return;
    setMetin('');
    if (!(await s.gonder(t))) setMetin(t);
  };

  return (
    <aside data-oda-sohbeti className="relative flex h-full min-h-0 w-80 shrink-0 flex-col border-l border-border/60 bg-card/40">
      <div className="border-b border-border/60 px-4 py-2.5 text-sm font-semibold">Oda sohbeti</div>
      <div ref={liste} data-oda-mesajlari className="flex-1 space-y-0.5 overflow-y-auto px-3 py-2"
        onScroll={(e) => {
          const l = e.currentTarget;
          setAltaIn(l.scrollHeight - l.scrollTop - l.clientHeight > ALTA_IN_SINIRI);
        }}>
        {duzen.map((o) => {
          if (o.tur === 'tarih')
            return (
              <div key={o.anahtar} data-tarih-ayraci className="my-2 flex items-center gap-2 text-[11px] text-muted-foreground">
                <span className="h-px flex-1 bg-border/60" />{o.metin}<span className="h-px flex-1 bg-border/60" />
              </div>
            );
          const m = o.m;
          if (m.type === 'system')
            return <div key={o.anahtar} data-oda-mesaji={m.id} className="py-1 text-center text-xs italic text-muted-foreground"><MesajMetni metin={m.content} /></div>;
          const tepkiler = Object.entries(m.reactions);
          return (
            <div key={o.anahtar} data-oda-mesaji={m.id} data-baslikli={o.baslik ? '1' : '0'}
              onContextMenu={(e) => { if (vitrin) return; e.preventDefault(); setMenu({ m, x: e.clientX, y: e.clientY }); }}
              className={cn('group relative flex gap-2 rounded-md px-1 py-0.5 hover:bg-foreground/5', o.baslik && 'mt-2')}>
              <div className="w-8 shrink-0">{o.baslik && <AvatarResmi src={m.userAvatar} alt={m.userName} className="h-8 w-8 rounded-full" />}</div>
              <div className="min-w-0 flex-1">
                {o.baslik && (
                  <div className="flex items-baseline gap-2">
                    <span className="truncate text-sm font-semibold">{m.userName}</span>
                    <span className="text-[10px] text-muted-foreground">{saat(m.timestamp)}</span>
                  </div>
                )}
                {duzenlenen?.id === m.id ? (
                  <input autoFocus value={duzenlenen.metin} aria-label="Mesajı düzenle" data-duzenle-kutusu
                    onChange={(e) => setDuzenlenen({ id: m.id, metin: e.target.value })}
                    onKeyDown={(e) => {
                      if (e.key === 'Enter') { void s.duzenle(m, duzenlenen.metin); setDuzenlenen(null); }
                      if (e.key === 'Escape') setDuzenlenen(null);
                    }}
                    onBlur={() => setDuzenlenen(null)}
                    className="w-full rounded-md border border-border bg-background px-2 py-1 text-sm" />
                ) : (
                  <p className="whitespace-pre-wrap break-words text-sm">
                    <MesajMetni metin={m.content} />
                    {m.editedAt && <span className="ml-1 text-[10px] text-muted-foreground">(düzenlendi)</span>}
                  </p>
                )}
                {tepkiler.length > 0 && (
                  <div className="mt-1 flex flex-wrap gap-1">
                    {tepkiler.map(([e, kisiler]) => (
                      <button key={e} type="button" data-tepki={e} title={Object.values(kisiler).join(', ')} disabled={!!vitrin}
                        onClick={() => void s.tepki(m, e)}
                        className={cn('rounded-full border px-1.5 text-xs', kisiler[uid] ? 'border-primary/60 bg-primary/15' : 'border-border/60 bg-foreground/5')}>
                        {e} {Object.keys(kisiler).length}
                      </button>
                    ))}
                  </div>
                )}
              </div>
              {!vitrin && (
                <button type="button" aria-label="Mesaj menüsü" data-mesaj-menu-ac onClick={(e) => setMenu({ m, x: e.clientX, y: e.clientY })}
                  className="absolute right-1 top-0.5 hidden rounded p-0.5 text-muted-foreground hover:bg-foreground/10 group-hover:block">
                  <MoreHorizontal size={15} />
                </button>
              )}
            </div>
          );
        })}
      </div>
      {altaIn && (
        <button type="button" onClick={() => liste.current?.scrollTo({ top: liste.current.scrollHeight })}
          className="absolute bottom-16 left-1/2 inline-flex -translate-x-1/2 items-center gap-1 rounded-full bg-primary px-3 py-1 text-xs font-semibold text-primary-foreground shadow">
          <ArrowDown size={13} /> En alta in
        </button>
      )}
      {!vitrin && (
        <form className="flex gap-2 border-t border-border/60 p-2" onSubmit={(e) => { e.preventDefault(); void gonder(); }}>
          <input ref={kutu} value={metin} onChange={(e) => setMetin(e.target.value)} placeholder="Mesaj yaz..." aria-label="Mesaj yaz..."
            className="min-w-0 flex-1 rounded-md border border-border bg-background px-3 py-1.5 text-sm" />
          <button type="submit" aria-label="Gönder" className="rounded-md bg-primary px-2.5 text-primary-foreground hover:bg-primary/90"><Send size={15} /></button>
        </form>
      )}
      {menu && (
        <MesajMenusu m={menu.m} s={s} uid={uid} telefon={telefon} konum={menu} kapat={() => setMenu(null)}
          duzenle={() => setDuzenlenen({ id: menu.m.id, metin: menu.m.content })} />
      )}
    </aside>
  );
}
