// A community text channel's conversation.
import { useCallback, useMemo } from 'react';
import { Hash } from 'lucide-react';
import { useUygulama } from '../../uygulama';
import { izinVar, islemYapabilir, IZIN } from '../izinler';
import { useAnaEkran } from '../baglam';
import { SohbetPaneli } from './SohbetPaneli';
import { herkesEtiketiGecerli } from './izleyici';
import { useKisiler } from './kisiler';
import { etiketBildirimleri, type Mesaj } from './mesaj';

export default function KanalSohbeti() {
  const { arka } = useUygulama();
  const { uid, kuresel, topluluklar, secili, kanal } = useAnaEkran();
  const c = topluluklar.find((t) => t.id === secili) ?? null;
  const k = c?.channels.find((x) => x.id === kanal);
  const kisiler = useKisiler(c?.members ?? []);
  const herkesGecerli = useCallback((y: string) => herkesEtiketiGecerli(c, y), [c]);
  const silebilir = useCallback(
    (m: Mesaj) => kuresel || (!!c && izinVar(c, uid, IZIN.MANAGE_MESSAGES) && islemYapabilir(c, uid, m.userId)),
    [c, uid, kuresel],
  );
  const kanalAramasi = useCallback(() => (kuresel || !c ? null : { topluluk: c.id, kanal }), [c, kanal, kuresel]);
  const gonderildi = useCallback(
    (kayit: Record<string, unknown>) => {
      const text = String(kayit.content ?? '');
      if (!c || !text.includes('@')) return;
      const yazilar = etiketBildirimleri(
        { text, uyeler: kisiler, yazar: uid, yazarAdi: String(kayit.userName ?? ''), topluluk: c.id, toplulukAdi: c.name, kanalId: kanal, yer: `#${k?.name || 'kanal'}` },
        Date.now(),
        () => arka.db.ref('notifications').push().key!,
      );
      for (const y of yazilar)
        void arka.db.ref(`notifications/${y.uid}/${y.kayit.id}`).set(y.kayit).catch((e) => console.log('>>> [etiket] bildirim yazilamadi:', e));
    },
    [arka, c, k, kanal, kisiler, uid],
  );
  const baslik = useMemo(() => (<><Hash size={16} className="text-muted-foreground" /> {k?.name ?? 'kanal'}</>), [k]);
  if (!c || !k) return null;
  return (
    <SohbetPaneli key={kanal} yol={`channels/${kanal}`} baslik={baslik} placeholder={`#${k.name} kanalına yaz... (AI için /analyze)`}
      kisiler={kisiler} herkesGecerli={herkesGecerli} silebilir={silebilir} kanalAramasi={kanalAramasi} gonderildi={gonderildi} />
  );
}
