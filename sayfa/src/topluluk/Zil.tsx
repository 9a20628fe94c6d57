// The bell's items: friend requests, community invitations and notifications (mentions are counted on their
// channels), with the unread count from the seen list.
import { useCallback, useState } from 'react';
import { X } from 'lucide-react';
import { AvatarResmi, askText } from '../ortak/kit';
import { karariBildir } from './projeKarari';
import { basvuranAdi } from './projeler';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { useIzleme } from '../ana/sohbet/izleyici';
import { useKisiselDavetIslemleri, useKisiselDavetler } from './kancalar';
import { istegiKabulEt, istegiReddet, useIstekler } from './arkadaslik';
import { toast } from 'sonner';
import { bildirimOku, bildirimSil, gorulenler, okunanlariOku, okunmamisSayisi, OKUNAN_ANAHTARI, zilKimlikleri, type Bildirim } from '../ana/bildirimMerkezi';
import { yerelYaz } from '../ortak/depo';

const DUGME = 'rounded-md px-2.5 py-1 text-xs font-semibold transition-colors';

export function useZil(kapat: () => void) {
  const { arka } = useUygulama();
  const ana = useAnaEkran();
  const davetler = useKisiselDavetler();
  const davetIslem = useKisiselDavetIslemleri();
  const istekler = useIstekler().gelen;
  const ham = useIzleme((d) => d.bildirimler);
  const bildirimler = ham.map((b) => bildirimOku(b.id, b)).filter((b) => b.kind !== 'etiket');
  const [okunan, setOkunan] = useState(() => okunanlariOku());
  const kimlikler = zilKimlikleri({ istekler, davetler, bildirimler });
  const anahtar = kimlikler.join(',');
  const goruldu = useCallback(() => {
    const l = gorulenler(anahtar ? anahtar.split(',') : []);
    yerelYaz(OKUNAN_ANAHTARI, JSON.stringify(l)); // unstored, the count simply stays
    setOkunan(l);
  }, [anahtar]);
  const bitir = () => {
    goruldu();
    kapat();
  };
  const ac = (b: Bildirim) => {
    if (b.communityId) ana.toplulukAc(b.communityId);
    if (b.refId) ana.kanalAc(b.refId);
    bitir();
  };

  const icerik =
    kimlikler.length === 0 ? null : (
      <div data-zil-listesi className="-mr-1 max-h-[250px] space-y-1.5 overflow-y-auto pr-1">
        {istekler.map((i) => (
          <div key={`istek:${i.id}`} data-zil-ogesi={`istek:${i.id}`} className="rounded-lg bg-foreground/5 p-2.5">
            <div className="flex items-center gap-2.5">
              <AvatarResmi src={i.senderAvatar} alt={i.senderName} className="h-9 w-9 shrink-0 rounded-full" />
              <span className="min-w-0 flex-1">
                <span className="block truncate text-sm font-semibold">{i.senderName || 'Biri'}</span>
                <span className="block truncate text-xs text-muted-foreground">Arkadaşlık isteği</span>
              </span>
            </div>
            <div className="mt-2 flex justify-end gap-1.5">
              <button type="button" className={`${DUGME} bg-primary text-primary-foreground hover:bg-primary/90`}
                onClick={async () => { const s = await istegiKabulEt(arka, ana.uid, i); (s.tur === 'hata' ? toast.error : toast.success)(s.metin); }}>Kabul Et</button>
              <button type="button" className={`${DUGME} bg-foreground/10 hover:bg-foreground/15`}
                onClick={async () => { const s = await istegiReddet(arka, i.id); (s.tur === 'hata' ? toast.error : toast.info)(s.metin); }}>Reddet</button>
            </div>
          </div>
        ))}
        {davetler.map((d) => (
          <div key={`davet:${d.id}`} data-zil-ogesi={`davet:${d.id}`} className="rounded-lg bg-foreground/5 p-2.5">
            <div className="flex items-center gap-2.5">
              <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg bg-gradient-to-br from-primary/80 to-accent/70 text-sm font-bold text-white">
                {(d.communityName || 'T').charAt(0).toUpperCase()}
              </span>
              <span className="min-w-0 flex-1">
                <span className="block truncate text-sm font-semibold">{d.communityName || 'Topluluk'}</span>
                <span className="block truncate text-xs text-muted-foreground">{d.inviterName ? `${d.inviterName} davet etti` : 'Topluluk daveti'}</span>
              </span>
            </div>
            <div className="mt-2 flex justify-end gap-1.5">
              <button type="button" className={`${DUGME} bg-primary text-primary-foreground hover:bg-primary/90`}
                onClick={() => { bitir(); void davetIslem.kabulEt(d); }}>Katıl</button>
              <button type="button" className={`${DUGME} bg-foreground/10 hover:bg-foreground/15`} onClick={() => void davetIslem.reddet(d)}>Reddet</button>
            </div>
          </div>
        ))}
        {bildirimler.map((b) => (
          <div key={`bildirim:${b.id}`} data-zil-ogesi={`bildirim:${b.id}`} className="rounded-lg bg-foreground/5 p-2.5">
            <div className="flex items-start gap-2">
              <span className="min-w-0 flex-1 text-sm font-semibold leading-snug">{b.title || 'Bildirim'}</span>
              <button type="button" aria-label="Bildirimi kaldır" title="Bildirimi kaldır"
                className="rounded p-0.5 text-muted-foreground hover:bg-foreground/10 hover:text-foreground"
                onClick={() => void bildirimSil(arka.db, ana.uid, b.id)}>
                <X size={13} />
              </button>
            </div>
            {b.body && <p className="mt-0.5 whitespace-pre-line text-xs leading-relaxed text-muted-foreground">{b.body}</p>}
            {b.kind === 'basvuru' && b.basvuranId && b.refId && (
              <div className="mt-2 flex justify-end gap-1.5">
                <button type="button" className={`${DUGME} bg-primary text-primary-foreground hover:bg-primary/90`} onClick={() => void karar(b, 'approved')}>Kabul Et</button>
                <button type="button" className={`${DUGME} bg-foreground/10 hover:bg-foreground/15`} onClick={() => void karar(b, 'rejected')}>Reddet</button>
              </div>
            )}
            {b.kind === 'etiket' && b.refId && (
              <div className="mt-2 flex justify-end">
                <button type="button" className={`${DUGME} bg-primary text-primary-foreground hover:bg-primary/90`} onClick={() => ac(b)}>Kanala Git</button>
              </div>
            )}
          </div>
        ))}
      </div>
    );
  // An application decided from the bell: the notification goes once the decision is written.
  const karar = async (b: Bildirim, k: 'approved' | 'rejected') => {
    let sebep = '';
    if (k === 'rejected') {
      const s = await askText({
        baslik: 'Başvuruyu Reddet',
        metin: `${b.basvuranAdi || 'Başvuran'} kişisine iletilecek red sebebi. Boş bırakabilirsin.`,
        ipucu: 'Sebep (isteğe bağlı)',
        onayMetni: 'Reddet',
        tehlikeli: true,
      });
      if (s === null) return;
      sebep = s;
    }
    const ok = await karariBildir(arka, {
      sahipId: ana.uid, sahipAdi: basvuranAdi(ana.profil), sahipAvatar: ana.profil?.avatar ?? '', ilanId: b.refId, ilanBasligi: b.ilanBasligi,
      communityId: b.communityId, basvuranId: b.basvuranId, basvuranAdi: b.basvuranAdi, karar: k, sebep,
    }, '>>> [bildirim] basvuru karari verilemedi:');
    if (ok) await bildirimSil(arka.db, ana.uid, b.id);
  };
  return { sayi: okunmamisSayisi(kimlikler, okunan), icerik, goruldu };
}
