// A direct or group conversation.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { AtSign, IdCard } from 'lucide-react';
import { AnchoredPopover } from '../../ortak/kit/AnchoredPopover';
import { vitrinEnstrumanlari } from '../../ortak/model/katalog';
import { useUygulama } from '../../uygulama';
import { useAnaEkran } from '../baglam';
import { SohbetPaneli } from './SohbetPaneli';
import { GrupResmi, sohbeteGonderildi, useIzleme } from './izleyici';
import { useKisiler } from './kisiler';
import { odaKimligi } from './dmListesi';
import { sohbetYuvalari } from './yuvalar';

interface EsBilgisi {
  ad: string;
  avatar?: string;
  enstruman?: string;
  vitrin?: string[];
  yalnizcaArkadaslar: boolean;
  arkadas: boolean;
  grup: string[] | null;
}

export default function DmSohbeti() {
  const { arka } = useUygulama();
  const { uid, es, profil } = useAnaEkran();
  const [bilgi, setBilgi] = useState<EsBilgisi | null>(null);
  const arkadaslar = useIzleme((d) => d.arkadaslar);
  const grupKaydi = useIzleme((d) => (es ? d.esler[es]?.grup ?? null : null));
  const grupResmi = useIzleme((d) => (es ? d.esler[es]?.avatar ?? '' : ''));

  // The partner's name and whether they take messages from the user, read when it opens.
  useEffect(() => {
    if (!es) return;
    let iptal = false;
    setBilgi(null);
    const grupMu = es.startsWith('g') && es.includes('_');
    void (async () => {
      try {
        if (grupMu) {
          const g = (await arka.belgeler.doc(`groups/${es}`).get()).data() ?? {};
          if (!iptal) setBilgi({ ad: String(g.name || 'Grup'), yalnizcaArkadaslar: false, arkadas: true, grup: Array.isArray(g.memberIds) ? (g.memberIds as string[]) : [] });
          return;
        }
        const [p, a] = await Promise.all([
          arka.belgeler.doc(`users/${es}`).get(),
          arka.belgeler.doc(`users/${uid}/friends/${es}`).get().catch(() => null),
        ]);
        const v = p.data() ?? {};
        if (!iptal) setBilgi({ ad: String(v.fullName || v.name || 'Müzisyen'), avatar: typeof v.avatar === 'string' ? v.avatar : '', enstruman: typeof v.instrument === 'string' ? v.instrument : '', vitrin: vitrinEnstrumanlari(v.vitrin, v.instrument), yalnizcaArkadaslar: v.yalnizcaArkadaslar === true, arkadas: !!a?.exists(), grup: null });
      } catch {
        if (!iptal) setBilgi({ ad: 'Müzisyen', yalnizcaArkadaslar: false, arkadas: false, grup: grupKaydi });
      }
    })();
    return () => {
      iptal = true;
    };
  }, [arka, es, uid]); // eslint-disable-line react-hooks/exhaustive-deps

  const arkadas = !!es && (bilgi?.arkadas || arkadaslar.includes(es));
  const kisiler = useKisiler(bilgi?.grup ?? (es ? [es, ...arkadaslar] : arkadaslar));
  const grup = bilgi?.grup ?? grupKaydi;
  const engel = bilgi && !grup && bilgi.yalnizcaArkadaslar && !arkadas
    ? { metin: 'Bu kişi yalnızca arkadaşlarından mesaj kabul ediyor.', aciklama: 'Önce arkadaşlık isteği gönder; kabul ederse yazışabilirsiniz.' }
    : null;
  // Someone the user takes no messages from: their messages are not shown.
  const gosterme = useMemo(
    () => (profil?.yalnizcaArkadaslar && es && !grup && !arkadas ? new Set([es]) : undefined),
    [profil?.yalnizcaArkadaslar, es, grup, arkadas],
  );
  const gonderince = useCallback(() => {
    if (!es) return;
    const simdi = Date.now();
    void arka.db.ref(`recent_dms/${uid}/${es}`).set(simdi).catch(() => undefined);
    if (!grup) void arka.db.ref(`recent_dms/${es}/${uid}`).set(simdi).catch(() => undefined);
    sohbeteGonderildi(es);
  }, [arka, es, uid, grup]);
  const aramaSekmesinde = sohbetYuvalari.useAramaSekmesinde(es);
  const hep = useCallback(() => true, []);
  const hic = useCallback(() => false, []);
  const yok = useCallback(() => null, []);
  if (!es) return null;
  const ad = bilgi?.ad ?? '';
  const baslik = (
    <>
      {grup ? <GrupResmi id={es} src={grupResmi} className="h-6 w-6 rounded-full" /> : <AtSign size={16} className="text-muted-foreground" />} {ad}
      {!grup && <EsProfili es={es} ad={ad} vitrin={bilgi?.vitrin ?? []} />}
      <sohbetYuvalari.AramaBasligi es={es} grup={grup} grupAdi={ad} />
    </>
  );
  if (aramaSekmesinde) {
    return (
      <div className="flex h-full min-h-0 flex-col">
        <header className="flex h-12 shrink-0 items-center gap-2 border-b border-border/60 px-4 text-sm font-semibold">{baslik}</header>
        <sohbetYuvalari.AramaSekmesi es={es} ad={ad} avatar={grup ? grupResmi : (bilgi?.avatar ?? '')} altyazi={grup ? 'Grup Araması' : (bilgi?.enstruman ?? '')} />
      </div>
    );
  }
  return (
    <SohbetPaneli key={es} yol={`dms/${odaKimligi(uid, es)}`}
      baslik={baslik}
      placeholder={`@${ad || 'Müzisyen'} kullanıcısına yaz...`} kisiler={kisiler} herkesGecerli={hep} silebilir={hic} kanalAramasi={yok}
      engel={engel} gosterme={gosterme} gonderince={gonderince} />
  );
}

// The partner's name, showcase instruments and read-only profile, from the header.
function EsProfili({ es, ad, vitrin }: { es: string; ad: string; vitrin: string[] }) {
  const dugme = useRef<HTMLButtonElement>(null);
  const [acik, setAcik] = useState(false);
  return (
    <>
      <button ref={dugme} type="button" title="Profil" aria-label="Profil" aria-expanded={acik} onClick={() => setAcik((a) => !a)}
        className="rounded-md p-1 text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
        <IdCard size={16} />
      </button>
      <AnchoredPopover anchor={dugme} open={acik} onClose={() => setAcik(false)} width={280} align="start" className="p-4" aria-label="Profil">
        <p className="text-sm font-semibold">{ad}</p>
        {vitrin.length > 0 && <p className="mb-1 text-xs text-muted-foreground">{vitrin.join(' • ')}</p>}
        <sohbetYuvalari.ProfilPaneli uid={es} />
      </AnchoredPopover>
    </>
  );
}
