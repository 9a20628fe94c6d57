// "Şehir Keşfi" on the discover tab: the user's province (only its name is stored), whether
// others may find them by it, and the musicians of the same province.
import { useEffect, useState } from 'react';
import { toast } from 'sonner';
import { Loader2, LocateFixed, MapPin, UserPlus, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { useArkadasListesi } from '../ana/arkadaslar';
import { AvatarResmi, cn, kucukDugme, kucukDugmeBirincil } from '../ortak/kit';
import { Modal } from '../ortak/kit/Modal';
import { KisiMenusu } from './KisiMenusu';
import type { MenuAcik } from '../ana/BaglamMenusu';
import { arkadasEkle, useIstekler } from './arkadaslik';
import { IL_ADLARI, gorunurlukYardimi, konumdanIl, kutucukSatiri, sehirYardimi, yakindakiler, type YakindakiMuzisyen } from './sehir';

// One notice for a found city, also when the card saves it at once.
const SEHIR_BILDIRIMI = 'sehir';

export function SehirSecici({ deger, onDegis }: { deger: string; onDegis(s: string): void }) {
  const [mesgul, setMesgul] = useState(false);
  const bul = async () => {
    setMesgul(true);
    try {
      const il = await konumdanIl();
      onDegis(il);
      toast.success(`Şehir: ${il}`, { id: SEHIR_BILDIRIMI });
    } catch (e) {
      console.log('>>> [konum] alinamadi:', e);
      toast.error((e as Error).message);
    } finally {
      setMesgul(false);
    }
  };
  return (
    <div data-sehir-secici className="space-y-1.5">
      <div className="flex items-center gap-2">
        <select aria-label="Şehir" className="flex-1 rounded-md border border-white/10 bg-card px-2 py-1.5 text-sm" value={deger} onChange={(e) => onDegis(e.target.value)}>
          <option value="">Paylaşma</option>
          {IL_ADLARI.map((il) => <option key={il}>{il}</option>)}
        </select>
        {deger && <button type="button" className={kucukDugme} aria-label="Şehri kaldır" title="Şehri kaldır" onClick={() => onDegis('')}><X size={12} /></button>}
        <button type="button" className={kucukDugme} title="Konumumdan bul" disabled={mesgul} onClick={() => void bul()}>
          {mesgul ? <Loader2 size={12} className="animate-spin" /> : <LocateFixed size={12} />} Bul
        </button>
      </div>
      <p className="text-xs text-muted-foreground">{sehirYardimi(deger)}</p>
    </div>
  );
}

export function SehirKesfiKarti() {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const [sehir, setSehir] = useState<string | null>(null);
  const [gizli, setGizli] = useState(false);
  const [secici, setSecici] = useState(false);
  const [liste, setListe] = useState(false);
  useEffect(() => {
    let gecerli = true;
    arka.belgeler
      .doc(`users/${uid}`)
      .get()
      .then((b) => {
        if (!gecerli) return;
        const d = b.data() ?? {};
        setSehir(typeof d.sehir === 'string' ? d.sehir : '');
        setGizli(d.sehirGizli === true);
      })
      .catch((e) => console.log('>>> [sehir] kendi sehri okunamadi:', e));
    return () => {
      gecerli = false;
    };
  }, [arka, uid]);

  const degis = async (yeni: string) => {
    if (yeni === sehir) return;
    const eski = sehir;
    setSehir(yeni);
    try {
      await arka.belgeler.doc(`users/${uid}`).update({ sehir: yeni });
      toast.success(yeni ? `Şehir: ${yeni}` : 'Şehir kaldırıldı.', { id: SEHIR_BILDIRIMI });
    } catch {
      setSehir(eski);
      toast.error('Şehir kaydedilemedi.');
    }
  };
  const gorunurluk = async (gorunur: boolean) => {
    setGizli(!gorunur);
    try {
      await arka.belgeler.doc(`users/${uid}`).update({ sehirGizli: !gorunur });
    } catch {
      setGizli(gorunur);
      toast.error('Görünürlük kaydedilemedi.');
    }
  };

  return (
    <section data-sehir-kesfi className="rounded-xl border border-border/60 bg-card/60 p-4">
      <div className="flex items-center gap-3">
        <MapPin className="text-primary" size={20} />
        <div className="min-w-0 flex-1">
          <h3 className="text-sm font-semibold">Şehir Keşfi</h3>
          <p className="text-xs text-muted-foreground">{sehir === null ? 'Yükleniyor…' : sehir ? `${sehir} · aynı şehirdeki müzisyenler` : 'Şehir seçilmedi'}</p>
        </div>
        <button type="button" className={kucukDugme} onClick={() => setSecici(!secici)}>{sehir ? 'Şehri Değiştir' : 'Şehir Seç'}</button>
        <button type="button" className={cn(kucukDugme, kucukDugmeBirincil)} disabled={!sehir} title={sehir ? undefined : 'Önce şehrini seç'} onClick={() => setListe(true)}>
          Müzisyenleri Gör
        </button>
      </div>
      {secici && <div className="mt-3"><SehirSecici deger={sehir ?? ''} onDegis={(s) => void degis(s)} /></div>}
      <label className="mt-3 flex items-start gap-2 text-sm">
        <input type="checkbox" role="switch" className="mt-1" disabled={!sehir} checked={!!sehir && !gizli} onChange={(e) => void gorunurluk(e.target.checked)} />
        <span>
          <span className="block font-medium">Şehir Listesinde Görünür Ol</span>
          <span className="block text-xs text-muted-foreground">{gorunurlukYardimi(sehir ?? '', gizli)}</span>
        </span>
      </label>
      {liste && sehir && (
        <Modal open onClose={() => setListe(false)} aria-label="Şehir Keşfi" className="w-[min(560px,94vw)]">
          <div className="max-h-[80vh] space-y-3 overflow-y-auto rounded-xl border border-white/10 bg-card p-5">
            <h2 className="text-lg font-bold">Şehir Keşfi</h2>
            <YakindakiListesi sehir={sehir} />
            <div className="flex justify-end"><button type="button" className={kucukDugme} onClick={() => setListe(false)}>Kapat</button></div>
          </div>
        </Modal>
      )}
    </section>
  );
}

export function YakindakiListesi({ sehir, profilDuzenle }: { sehir: string; profilDuzenle?: () => void }) {
  const { arka } = useUygulama();
  const { uid } = useAnaEkran();
  const { arkadaslar } = useArkadasListesi(arka, uid);
  const [kisiler, setKisiler] = useState<YakindakiMuzisyen[] | null>(null);
  const arkadasIdleri = arkadaslar.map((a) => a.id).join(',');
  useEffect(() => {
    let gecerli = true; // a late answer for an older query is dropped
    setKisiler(null);
    if (!sehir) return;
    arka.belgeler
      .collection('users')
      .where('sehir', '==', sehir)
      .limit(40)
      .get()
      .then((s) => gecerli && setKisiler(yakindakiler(s.docs.map((d) => [d.id, d.data() ?? {}]), uid, arkadasIdleri ? arkadasIdleri.split(',') : [])))
      .catch((e) => {
        console.log('>>> [yakindaki] sorgu basarisiz:', e);
        if (gecerli) setKisiler([]);
      });
    return () => {
      gecerli = false;
    };
  }, [arka, sehir, uid, arkadasIdleri]);

  const { gonderilen, iste } = useIstekGonder(arkadasIdleri, true);
  const [menu, setMenu] = useState<{ k: YakindakiMuzisyen; konum: MenuAcik } | null>(null);
  if (!sehir) {
    return (
      <div data-yakindakiler className="space-y-1.5">
        <h3 className="text-sm font-semibold">Yakınındaki müzisyenleri görmek için şehrini seç</h3>
        <p className="text-xs text-muted-foreground">Yalnızca şehir adı kaydediliyor, kesin konumun değil. Seçmezsen sen de kimsenin listesinde görünmezsin.</p>
        {profilDuzenle && <button type="button" className={kucukDugme} onClick={profilDuzenle}>Profili düzenle</button>}
      </div>
    );
  }
  return (
    <div data-yakindakiler>
      <h3 className="text-sm font-semibold">{`${sehir} — yakınındaki müzisyenler`}{kisiler ? ` · ${kisiler.length}` : ''}</h3>
      {kisiler === null ? (
        <p className="mt-2 text-sm text-muted-foreground">Aranıyor...</p>
      ) : kisiler.length === 0 ? (
        <p className="mt-2 text-sm text-muted-foreground">{`${sehir} için şehrini paylaşan başka müzisyen yok. Beta yeni; birkaç gün sonra yine bak.`}</p>
      ) : (
        <ul className="mt-2 grid grid-cols-2 gap-2">
          {kisiler.map((k) => (
            <li key={k.id} data-yakindaki={k.id} title="Sağ tık: kişi menüsü" className="flex items-center gap-2 rounded-lg bg-white/5 p-2"
              onContextMenu={(e) => {
                e.preventDefault();
                setMenu({ k, konum: { x: e.clientX, y: e.clientY } });
              }}>
              <AvatarResmi src={k.avatar} alt={k.ad} className="h-8 w-8 rounded-full" />
              <span className="min-w-0 flex-1">
                <span className="block truncate text-sm font-semibold">{k.ad}</span>
                <span className="block truncate text-xs text-muted-foreground">{kutucukSatiri(k)}</span>
              </span>
              {gonderilen.includes(k.id) ? (
                <span className="text-xs text-muted-foreground">İstek gönderildi</span>
              ) : (
                <button type="button" className={kucukDugme} aria-label="Arkadaşlık isteği gönder" title="Arkadaşlık isteği gönder" onClick={() => void iste(k)}>
                  <UserPlus size={12} />
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
      {menu && <KisiMenusu k={{ accountId: menu.k.id, userName: menu.k.ad, userUsername: menu.k.username }} konum={menu.konum} kapat={() => setMenu(null)} />}
    </div>
  );
}

// A friend request from a nearby tile: the list marks it at once, the home screen's teaser
// after it went out.
function useIstekGonder(arkadasIdleri: string, hemen: boolean) {
  const { arka } = useUygulama();
  const { uid, profil } = useAnaEkran();
  const { gelen, giden } = useIstekler();
  const [gonderilen, setGonderilen] = useState<string[]>([]);
  const iste = async (k: YakindakiMuzisyen) => {
    if (!k.username) return void toast.error(`${k.ad} henüz kullanıcı adı belirlememiş.`);
    if (hemen) setGonderilen((l) => [...l, k.id]);
    const s = await arkadasEkle(arka, { uid, profil: profil as unknown as Record<string, unknown> }, k.username, { arkadaslar: arkadasIdleri ? arkadasIdleri.split(',') : [], gelen, giden });
    if (s.tur === 'hata') {
      console.log('>>> [yakindaki] istek gonderilemedi:', s.metin);
      setGonderilen((l) => l.filter((x) => x !== k.id));
      toast.error(s.metin);
    } else if (!hemen) setGonderilen((l) => [...l, k.id]);
  };
  return { gonderilen, iste };
}

// "Yakınındaki Müzisyenler" on the home screen of someone without friends.
export function YakindakiTanitim() {
  const { arka } = useUygulama();
  const { uid, panoAc } = useAnaEkran();
  const [sehir, setSehir] = useState<string | null>(null);
  const [kisiler, setKisiler] = useState<YakindakiMuzisyen[]>([]);
  const { gonderilen, iste } = useIstekGonder('', false);
  useEffect(() => {
    let gecerli = true;
    (async () => {
      const il = (await arka.belgeler.doc(`users/${uid}`).get()).data()?.sehir;
      if (!gecerli) return;
      setSehir(typeof il === 'string' ? il : '');
      if (typeof il !== 'string' || !il) return;
      const s = await arka.belgeler.collection('users').where('sehir', '==', il).limit(8).get();
      if (gecerli) setKisiler(yakindakiler(s.docs.map((d) => [d.id, d.data() ?? {}]), uid, []).slice(0, 3));
    })().catch((e) => console.log('>>> [pano] sehirdeki muzisyenler okunamadi:', e));
    return () => {
      gecerli = false;
    };
  }, [arka, uid]);
  if (sehir === null) return null;
  return (
    <div data-yakindaki-tanitim className="mt-2 rounded-lg bg-white/5 p-2.5">
      <div className="flex items-center gap-1.5 text-xs font-semibold"><MapPin size={12} className="text-primary" />Yakınındaki Müzisyenler{sehir ? ` · ${sehir}` : ''}</div>
      {kisiler.map((k) => (
        <div key={k.id} data-yakindaki={k.id} className="mt-1.5 flex items-center gap-2">
          <AvatarResmi src={k.avatar} alt={k.ad} className="h-7 w-7 rounded-full" />
          <span className="min-w-0 flex-1">
            <span className="block truncate text-xs font-semibold">{k.ad}</span>
            <span className="block truncate text-[11px] text-muted-foreground">{k.instrument && k.instrument !== '(Yok)' ? k.instrument : ''}</span>
          </span>
          {gonderilen.includes(k.id) ? (
            <span className="text-[11px] text-muted-foreground">İstek gönderildi</span>
          ) : (
            <button type="button" className={kucukDugme} aria-label={`${k.ad} kişisine arkadaşlık isteği gönder`} onClick={() => void iste(k)}><UserPlus size={12} /></button>
          )}
        </div>
      ))}
      <button type="button" className="mt-2 text-xs font-medium text-primary hover:underline" onClick={() => panoAc('discover')}>
        {sehir ? "Tümü Keşfet'te" : 'Şehrini seç, yakınındakileri gör'}
      </button>
    </div>
  );
}
