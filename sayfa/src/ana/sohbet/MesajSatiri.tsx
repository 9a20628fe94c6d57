// One message as drawn in the conversation pane: author, time, text with links and
// mentions, reply quote, attachments, invitation cards, link preview and reactions.
import { memo, useEffect, useState, type ReactNode } from 'react';
import { CornerUpLeft, Download, ExternalLink, FileText, Mic, Pencil, SmilePlus, Trash2 } from 'lucide-react';
import { AvatarResmi } from '../../ortak/kit/AvatarResmi';
import { cn } from '../../ortak/kit/cn';
import { adresler } from '../../arka/adresler';
import { boyutMetni, HIZLI_TEPKILER, type Mesaj } from './mesaj';
import { metniBol, onizlemeCoz, onizlenecekBaglanti, type Onizleme } from './onizleme';
import { DavetKartlari } from './DavetKartlari';
import { kendiBaglantiyiAc } from '../baglantilar';
import { kisiKartiAc } from '../kisiKarti';
import { SesKarti } from './SesKarti';

const saat = (t: number) => new Date(t).toLocaleTimeString('tr-TR', { hour: '2-digit', minute: '2-digit' });

export function baglantiAc(url: string): void {
  // the app's own invite, voice and channel links open inside the app
  if (kendiBaglantiyiAc(url)) return;
  window.open(url, '_blank', 'noopener,noreferrer');
}

const onizlemeBellegi = new Map<string, Promise<Onizleme | null>>();
function onizlemeGetir(url: string): Promise<Onizleme | null> {
  const vekil = adresler.onizlemeVekili;
  if (!vekil) return Promise.resolve(null);
  let p = onizlemeBellegi.get(url);
  if (!p) {
    p = fetch(`${vekil}?url=${encodeURIComponent(url)}`)
      .then((r) => r.json())
      .then((j: { contents?: unknown }) =>
        typeof j?.contents === 'string' ? onizlemeCoz(url, j.contents, (h) => new DOMParser().parseFromString(h, 'text/html')) : null,
      )
      .catch(() => null);
    onizlemeBellegi.set(url, p);
  }
  return p;
}

function BaglantiOnizlemesi({ url }: { url: string }) {
  const [o, setO] = useState<Onizleme | null>(null);
  const [gorselYok, setGorselYok] = useState(false);
  useEffect(() => {
    let iptal = false;
    void onizlemeGetir(url).then((r) => !iptal && setO(r));
    return () => {
      iptal = true;
    };
  }, [url]);
  if (!o) return null;
  return (
    <button type="button" data-baglanti-onizlemesi onClick={() => baglantiAc(url)}
      className="mt-1.5 flex max-w-md gap-3 rounded-lg border border-border/70 bg-card/70 p-3 text-left hover:bg-card">
      <div className="min-w-0 flex-1">
        <p className="text-[11px] text-muted-foreground">{o.host}</p>
        <p className="truncate text-sm font-semibold text-primary">{o.baslik}</p>
        {o.aciklama && <p className="line-clamp-2 text-xs text-muted-foreground">{o.aciklama}</p>}
      </div>
      {o.gorsel && !gorselYok && <img src={o.gorsel} alt="" className="h-16 w-16 shrink-0 rounded object-cover" onError={() => setGorselYok(true)} />}
    </button>
  );
}

function Metin({ m, kullaniciAdi, herkesGecerli }: { m: Mesaj; kullaniciAdi: string; herkesGecerli: boolean }) {
  return (
    <p className="whitespace-pre-wrap break-words text-sm leading-relaxed text-foreground/95">
      {metniBol(m.content, kullaniciAdi, herkesGecerli).map((p, i) =>
        p.tur === 'baglanti' ? (
          <a key={i} href={p.metin} className="text-sky-400 underline-offset-2 hover:underline"
            onClick={(e) => {
              e.preventDefault();
              baglantiAc(p.metin);
            }}>
            {p.metin}
          </a>
        ) : p.tur === 'etiket' ? (
          <span key={i} className={cn('rounded px-0.5 font-medium', p.guclu ? 'bg-amber-400/25 text-amber-200' : 'bg-primary/15 text-primary')}>{p.metin}</span>
        ) : (
          <span key={i}>{p.metin}</span>
        ),
      )}
      {m.editedAt !== undefined && (
        <span className="ml-1 text-[11px] text-muted-foreground" title={new Date(m.editedAt).toLocaleString('tr-TR')}>(düzenlendi)</span>
      )}
    </p>
  );
}

function Ekler({ m }: { m: Mesaj }) {
  const [bozuk, setBozuk] = useState(false);
  const url = m.fileUrl ?? '';
  if (m.type === 'image') {
    return (
      <div data-ek="image" className="mt-1 flex flex-col items-start gap-1">
        {bozuk ? (
          <button type="button" className="text-sm text-sky-400 hover:underline" onClick={() => baglantiAc(url)}>Görsel açılamadı — bağlantıyı aç</button>
        ) : (
          <img src={url} alt={m.content} onError={() => setBozuk(true)} className="max-h-[300px] max-w-full cursor-zoom-in rounded-lg border border-border/60"
            onClick={() => window.dispatchEvent(new CustomEvent('quvana-enlarge-image', { detail: { url, name: m.content } }))} />
        )}
        <button type="button" className="inline-flex items-center gap-1 text-xs text-muted-foreground hover:text-foreground" onClick={() => baglantiAc(url)}>
          <ExternalLink size={12} /> Aç
        </button>
      </div>
    );
  }
  if (m.type === 'video') {
    return (
      <div data-ek="video" className="mt-1 max-w-md">
        <video src={url} controls className="max-h-[300px] w-full rounded-lg border border-border/60" />
        <p className="mt-0.5 text-xs text-muted-foreground">{m.content}</p>
      </div>
    );
  }
  const ses = m.type === 'audio';
  return (
    <div data-ek={m.type} className="mt-1 flex max-w-md flex-col gap-2 rounded-lg border border-border/70 bg-card/70 p-3">
      <div className="flex items-center gap-3">
        {ses ? <Mic size={18} className="text-primary" /> : <FileText size={18} className="text-primary" />}
        <div className="min-w-0 flex-1">
          <p className="truncate text-sm font-medium">{m.content}</p>
          {!ses && m.fileSize !== undefined && <p className="text-xs text-muted-foreground">{boyutMetni(m.fileSize)}</p>}
        </div>
        {!ses && (
          <button type="button" aria-label="İndir" className="rounded p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground" onClick={() => baglantiAc(url)}>
            <Download size={16} />
          </button>
        )}
      </div>
      {ses && <SesKarti url={url} title={m.content} sizeBytes={m.fileSize} />}
    </div>
  );
}

export interface MesajSatiriProps {
  m: Mesaj;
  grupta: boolean;
  benim: boolean;
  kullaniciAdi: string;
  herkesGecerli: boolean;
  uid: string;
  durum?: 'bekliyor' | 'gonderilemedi';
  etiketli: boolean; // the message mentions the user
  silebilir: boolean;
  ad: string; // the author's name as shown
  duzenleniyor: ReactNode | null; // the inline editor while this message is edited
  islem: MesajIslemleri;
}

// One object for every row, so a row re-renders only when its own message changes.
export interface MesajIslemleri {
  tepki(m: Mesaj, emoji: string): void;
  cevap(m: Mesaj): void;
  duzenle(m: Mesaj): void;
  sil(m: Mesaj): void;
  yenidenDene(m: Mesaj): void;
  menu(m: Mesaj, x: number, y: number): void;
  kisiMenusu(m: Mesaj, x: number, y: number): void;
}

export const MesajSatiri = memo(function MesajSatiri(p: MesajSatiriProps) {
  const { m, islem } = p;
  const onizleme = m.type === 'text' ? onizlenecekBaglanti(m.content) : null;
  return (
    <div data-mesaj={m.id} data-mesaj-durumu={p.durum}
      onContextMenu={(e) => {
        e.preventDefault();
        islem.menu(m, e.clientX, e.clientY);
      }}
      style={{ contentVisibility: 'auto', containIntrinsicSize: 'auto 48px' }}
      className={cn('group relative flex gap-3 rounded-md px-4 hover:bg-foreground/[0.03]', p.grupta ? 'py-0.5' : 'mt-2 pt-1.5 pb-0.5',
        p.etiketli && 'border-l-2 border-amber-400 bg-amber-400/[0.07] hover:bg-amber-400/10',
        p.durum === 'bekliyor' && 'opacity-70', p.durum === 'gonderilemedi' && 'opacity-50')}>
      <div className="w-9 shrink-0">
        {p.grupta ? (
          <span className="invisible block pt-1 text-[10px] text-muted-foreground group-hover:visible">{saat(m.zaman)}</span>
        ) : (
          <span className="cursor-pointer" onClick={() => kisiKartiAc(m.userId)} onContextMenu={(e) => {
              e.preventDefault();
              e.stopPropagation();
              islem.kisiMenusu(m, e.clientX, e.clientY);
            }}>
            <AvatarResmi src={m.userAvatar} alt={p.ad} className="h-9 w-9 rounded-full" />
          </span>
        )}
      </div>
      <div className="min-w-0 flex-1">
        {m.replyToId && (
          <p className="mb-0.5 flex items-center gap-1 truncate text-xs text-muted-foreground">
            <CornerUpLeft size={12} /> <span className="font-medium text-foreground/80">{m.replyToUser}</span> {m.replyToContent}
          </p>
        )}
        {!p.grupta && (
          <p className="flex items-baseline gap-2">
            <button type="button" data-yazar={m.userId} className="text-sm font-semibold text-foreground hover:underline"
              onClick={() => kisiKartiAc(m.userId)}
              onContextMenu={(e) => {
                e.preventDefault();
                e.stopPropagation();
                islem.kisiMenusu(m, e.clientX, e.clientY);
              }}>
              {p.ad}
            </button>
            <span className="text-[11px] text-muted-foreground">{saat(m.zaman)}</span>
            {m.sesKanali && (
              <span className="rounded bg-emerald-500/15 px-1.5 text-[10px] text-emerald-300" title={`Bu mesajı yazarken "${m.sesKanali.ad}" ses kanalındaydı`}>
                {m.sesKanali.ad}
              </span>
            )}
          </p>
        )}
        {p.duzenleniyor ?? (m.type === 'text' || m.type === 'call_log' ? <Metin m={m} kullaniciAdi={p.kullaniciAdi} herkesGecerli={p.herkesGecerli} /> : <Ekler m={m} />)}
        {m.type === 'text' && <DavetKartlari metin={m.content} />}
        {onizleme && <BaglantiOnizlemesi url={onizleme} />}
        {p.durum === 'gonderilemedi' && (
          <p className="mt-0.5 text-xs text-destructive">
            Gönderilemedi.{' '}
            <button type="button" className="font-semibold underline" onClick={() => islem.yenidenDene(m)}>Yeniden dene</button>
          </p>
        )}
        {Object.keys(m.reactions).length > 0 && (
          <div className="mt-1 flex flex-wrap gap-1">
            {Object.entries(m.reactions).map(([e, kisiler]) => {
              const benim = p.uid in kisiler;
              return (
                <button key={e} type="button" data-tepki={e} title={Object.values(kisiler).join(', ')} onClick={() => islem.tepki(m, e)}
                  className={cn('flex items-center gap-1 rounded-full border px-2 py-0.5 text-xs', benim ? 'border-primary/70 bg-primary/15 text-foreground' : 'border-border/70 bg-card/60 text-muted-foreground hover:border-border')}>
                  <span>{e}</span>
                  <span>{Object.keys(kisiler).length}</span>
                </button>
              );
            })}
          </div>
        )}
      </div>
      {!p.duzenleniyor && !p.durum && (
        <div data-mesaj-cubugu className="absolute -top-3 right-4 hidden items-center gap-0.5 rounded-md border border-border bg-popover p-0.5 shadow-lg group-hover:flex">
          {HIZLI_TEPKILER.map((e) => (
            <button key={e} type="button" aria-label={`Tepki ${e}`} className="rounded px-1 py-0.5 text-sm hover:bg-foreground/10" onClick={() => islem.tepki(m, e)}>{e}</button>
          ))}
          <button type="button" aria-label="Tepkiler" className="rounded p-1 text-muted-foreground hover:bg-foreground/10" onClick={(e) => islem.menu(m, e.clientX, e.clientY)}><SmilePlus size={14} /></button>
          <button type="button" aria-label="Cevapla" className="rounded p-1 text-muted-foreground hover:bg-foreground/10" onClick={() => islem.cevap(m)}><CornerUpLeft size={14} /></button>
          {p.benim && m.type === 'text' && (
            <button type="button" aria-label="Düzenle" className="rounded p-1 text-muted-foreground hover:bg-foreground/10" onClick={() => islem.duzenle(m)}><Pencil size={14} /></button>
          )}
          {p.silebilir && (
            <button type="button" aria-label="Mesajı sil" className="rounded p-1 text-destructive hover:bg-destructive/10" onClick={() => islem.sil(m)}><Trash2 size={14} /></button>
          )}
        </div>
      )}
    </div>
  );
});
