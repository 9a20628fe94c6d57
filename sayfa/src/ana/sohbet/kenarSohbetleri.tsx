// What the sidebar shows of the chats: group pictures, channels' read state, the direct-message
// list in its order, and the rail of pinned and unread chats.
import { useState } from 'react';
import { BellOff, Pin, X } from 'lucide-react';
import { useUygulama } from '../../uygulama';
import { AvatarResmi } from '../../ortak/kit/AvatarResmi';
import { SayiRozeti } from '../../ortak/kit/SayiRozeti';
import { cn } from '../../ortak/kit/cn';
import { sortConversations } from '../../ortak/model/sohbet';
import { useAnaEkran } from '../baglam';
import type { KanalOkunma } from '../veri';
import type { SabitSohbet } from './dmListesi';
import { BaglamMenusu, MenuOgesi, type MenuAcik } from '../BaglamMenusu';
import { grupResmiCiz } from './grupAvatari';
import { useKisisel } from '../kisiselDepo';
import { gorunenAd, susturulmus } from '../kisiselTercihler';
import { SusturmaMenuOgesi } from '../KisiselMenuOgeleri';
import { type Es, type IzlemeDurumu, izlemeGuncelle, useIzleme, sabitle, okunduYap, cikar, ekle, gruptanCik } from './izleyici';

// A group's picture; when the identicon service fails, the locally drawn one.
export function GrupResmi({ id, src, className }: { id: string; src: string; className?: string }) {
  const [bozuk, setBozuk] = useState(false);
  return <img data-grup-resmi={id} src={!src || bozuk ? grupResmiCiz(id) : src} alt="" referrerPolicy="no-referrer"
    className={cn('aspect-square object-cover', className)} onError={() => setBozuk(true)} />;
}

export function useKanalOkunma(toplulukId: string): Record<string, KanalOkunma | undefined> {
  const { topluluklar } = useAnaEkran();
  const son = useIzleme((d) => d.kanalSon);
  const gorulen = useIzleme((d) => d.kanalGorulen);
  const etiket = useIzleme((d) => d.kanalEtiket);
  const c = topluluklar.find((t) => t.id === toplulukId);
  const r: Record<string, KanalOkunma> = {};
  for (const k of c?.channels ?? []) {
    if (k.type !== 'text') continue;
    r[k.id] = { okunmamis: !!son[k.id] && son[k.id] > (gorulen[k.id] ?? ''), etiket: etiket[k.id] ?? 0 };
  }
  return r;
}

export function dmListesiSirasi(d: IzlemeDurumu, acik: string | null, uid: string): Es[] {
  const ids = new Set([...d.arkadaslar, ...d.yakin, ...d.sabit, ...Object.keys(d.esler).filter((id) => d.esler[id].grup)]);
  const liste: Es[] = [];
  for (const id of ids) {
    if (id === uid) continue;
    const gorunur = id === acik || d.sabit.includes(id) || (d.yakin.includes(id) && !d.kapali.includes(id));
    if (!gorunur) continue;
    liste.push(d.esler[id] ?? { id, ad: 'Müzisyen', avatar: '', username: '' });
  }
  return sortConversations(liste, { sabitler: d.sabit, mesajSayisi: d.mesajSayisi, sonMesaj: d.sonZaman });
}

function DmListesi() {
  const { arka } = useUygulama();
  const { uid, es, gorunum, sohbetAc, toplulukAc } = useAnaEkran();
  const d = useIzleme((x) => x);
  const kisisel = useKisisel();
  const [menu, setMenu] = useState<(MenuAcik & { id: string }) | null>(null);
  const liste = dmListesiSirasi(d, gorunum === 'dm' ? es : null, uid);
  if (!liste.length)
    return <p data-dm-bos className="px-2 py-3 text-xs leading-relaxed text-muted-foreground">Henüz direkt mesaj yok. Bir kişinin menüsünden "Mesaj Gönder" ile başlayabilirsin.</p>;
  const kapat = (id: string) => {
    izlemeGuncelle((x) => ({ yakin: cikar(x.yakin, id), sabit: cikar(x.sabit, id), kapali: ekle(x.kapali, id) }));
    if (gorunum === 'dm' && es === id) {
      const i = liste.findIndex((e) => e.id === id);
      const sonraki = liste[i + 1] ?? liste[i - 1];
      if (sonraki) sohbetAc(sonraki.id);
      else toplulukAc('home');
    }
  };
  return (
    <div data-dm-listesi className="space-y-px">
      {liste.map((e) => {
        const n = d.okunmamis[e.id] ?? 0;
        const on = d.onizleme[e.id];
        const sessiz = susturulmus(kisisel.susturulanKisiler, e.id, Date.now());
        return (
          <div key={e.id} data-dm={e.id} role="button" tabIndex={0} onClick={() => sohbetAc(e.id)}
            onKeyDown={(ev) => ev.key === 'Enter' && sohbetAc(e.id)}
            onContextMenu={(ev) => {
              ev.preventDefault();
              setMenu({ x: ev.clientX, y: ev.clientY, id: e.id });
            }}
            className={cn('group flex w-full cursor-pointer items-center gap-2 rounded-md px-2 py-1.5 text-left hover:bg-foreground/5',
              gorunum === 'dm' && es === e.id && 'bg-foreground/10')}>
            {e.grup ? (
              <GrupResmi id={e.id} src={e.avatar} className="h-8 w-8 shrink-0 rounded-full" />
            ) : (
              <AvatarResmi src={e.avatar} alt={e.ad} className="h-8 w-8 shrink-0 rounded-full" />
            )}
            <span className="min-w-0 flex-1">
              <span className={cn('flex items-center gap-1 truncate text-sm', n ? 'font-semibold text-foreground' : 'text-foreground/85')}>
                {e.grup ? e.ad : gorunenAd(kisisel, e.id, e.ad)}
                {d.sabit.includes(e.id) && <Pin size={11} className="shrink-0 text-muted-foreground" />}
                {sessiz && <BellOff size={11} className="shrink-0 text-muted-foreground" />}
              </span>
              {on && <span className="block truncate text-[11px] text-muted-foreground">{on.benim ? 'Sen: ' : ''}{on.metin}</span>}
            </span>
            {n > 0 && <SayiRozeti sayi={n} />}
            <button type="button" aria-label="Sohbeti kapat" className="hidden rounded p-0.5 text-muted-foreground hover:bg-foreground/10 group-hover:block"
              onClick={(ev) => {
                ev.stopPropagation();
                kapat(e.id);
              }}>
              <X size={13} />
            </button>
          </div>
        );
      })}
      {menu && (
        <BaglamMenusu konum={menu} kapat={() => setMenu(null)} etiket="Sohbet menüsü">
          {(d.okunmamis[menu.id] ?? 0) > 0 && <MenuOgesi onClick={() => { okunduYap(menu.id); setMenu(null); }}>Okundu Olarak İşaretle</MenuOgesi>}
          <MenuOgesi onClick={() => { sabitle(menu.id); setMenu(null); }}>{d.sabit.includes(menu.id) ? 'Sabitlemeyi Kaldır' : 'Sabitle'}</MenuOgesi>
          <SusturmaMenuOgesi alan="susturulanKisiler" id={menu.id} baslik={d.esler[menu.id]?.grup ? 'Grubu Sustur' : 'Bildirimlerini Sustur'}
            kapat={() => setMenu(null)} />
          <MenuOgesi tehlikeli onClick={() => { kapat(menu.id); setMenu(null); }}>Sohbeti Kapat</MenuOgesi>
          {d.esler[menu.id]?.grup && (
            <MenuOgesi tehlikeli onClick={() => {
              const g = d.esler[menu.id];
              setMenu(null);
              void gruptanCik(arka, uid, g).then((t) => t && kapat(g.id));
            }}>Gruptan Çık</MenuOgesi>
          )}
        </BaglamMenusu>
      )}
    </div>
  );
}

// The rail: pinned partners and those with unread messages.
export function useRaySohbetleri(uid: string): SabitSohbet[] {
  const d = useIzleme((x) => x);
  const takmaAdlar = useKisisel((k) => k.takmaAdlar);
  return dmListesiSirasi(d, null, uid)
    .filter((e) => d.sabit.includes(e.id) || (d.okunmamis[e.id] ?? 0) > 0)
    .map((e) => ({ id: e.id, ad: e.grup ? e.ad : gorunenAd({ takmaAdlar }, e.id, e.ad), avatar: e.avatar, okunmamis: d.okunmamis[e.id] ?? 0 }));
}

export function useDmListesi() {
  return <DmListesi />;
}
