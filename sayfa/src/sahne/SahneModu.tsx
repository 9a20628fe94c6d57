// The stage-mode host view: one full-window layer under the title bar holding the sandboxed
// stage document, feeding it data and carrying out what it asks (konak.ts).
import SahneVideolari from './SahneVideolari';
import { openExternalUrl } from '../platform/yardimcilar';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import SAHNE_BELGESI from 'virtual:sahne-belgesi';
import { useUygulama } from '../uygulama';
import { sahneEylemleri, sahneKaynagi, sesOdasiDurumu } from '../ana/sahneYayini';
import { yerelOku, yerelYaz } from '../ortak/depo';
import { SahneKonagi, SOLMA_MS, type KonakDurumu } from './konak';
import { sahneVerisiKur } from './sahneVerisi';
import { useSahneAbonelikleri, useSohbetAboneligi } from './abonelikler';
import { acilisSesleri } from './acilisSesleri';
import { sahneTercihiUygula, sahneTercihleriOku, TERCIH_ANAHTARI, type SahneTercihleri } from './ayarDenetimi';
import { efektleriKur } from './efektler';
import { odaDurumuKur } from './odaDurumu';

export interface SahneModuOzellikleri {
  donus: boolean;
  kapat(): void;
  normaleDon(): void;
}

function useDepo<T>(d: { al(): T; dinle(f: () => void): () => void }): T {
  const [v, setV] = useState(d.al);
  useEffect(() => {
    setV(() => d.al());
    return d.dinle(() => setV(() => d.al()));
  }, [d]);
  return v;
}

export default function SahneModu({ donus, kapat, normaleDon }: SahneModuOzellikleri) {
  const { arka } = useUygulama();
  const cerceve = useRef<HTMLIFrameElement>(null);
  const [durum, setDurum] = useState<KonakDurumu>({ hazir: false, hata: null, kapaniyor: false });
  const [gorunur, setGorunur] = useState(false);
  const [sohbetYolu, setSohbetYolu] = useState<string | null>(null);
  const kaynak = useDepo(sahneKaynagi);
  const canli = useSahneAbonelikleri(arka, kaynak);
  const veri = useMemo(() => sahneVerisiKur({ kaynak, ...canli }), [kaynak, canli]);
  const oda = useDepo(sesOdasiDurumu);
  const efektler = useMemo(() => efektleriKur(oda), [oda]);
  const odaKaydi = useMemo(() => odaDurumuKur(oda), [oda]);
  // Read once per mount; a change is written through at once (a failed write keeps it for this run).
  const tercihler = useRef<SahneTercihleri>(null as unknown as SahneTercihleri);
  tercihler.current ??= sahneTercihleriOku(yerelOku(TERCIH_ANAHTARI));
  const son = useRef({ veri, kaynak, kapat, normaleDon, efektler, oda, odaKaydi });
  son.current = { veri, kaynak, kapat, normaleDon, efektler, oda, odaKaydi };

  const konak = useMemo(
    () =>
      new SahneKonagi({
        cerceve: () => cerceve.current?.contentWindow ?? null,
        degisti: setDurum,
        kapat: () => son.current.kapat(),
        normaleDon: () => son.current.normaleDon(),
        kaynak: () => son.current.kaynak,
        eylemler: () => sahneEylemleri.al(),
        veri: () => son.current.veri,
        ayarlar: () => ({ ...(son.current.kaynak?.ayarlar ?? {}), sahne: tercihler.current }),
        tercihDegistir: (ad, deger) => {
          tercihler.current = sahneTercihiUygula(tercihler.current, ad as keyof SahneTercihleri, deger);
          yerelYaz(TERCIH_ANAHTARI, JSON.stringify(tercihler.current));
        },
        efektKaydi: () => son.current.efektler,
        odaHam: () => son.current.oda,
        odaKaydi: () => son.current.odaKaydi,
        sohbetDegisti: (s) => setSohbetYolu(s?.yol ?? null),
        sesler: () => acilisSesleri(location.href),
        adresAc: (a) => openExternalUrl(a),
      }),
    [],
  );

  useSohbetAboneligi(arka, sohbetYolu, useCallback((ham: unknown, hata?: boolean) => konak.sohbetGeldi(ham, hata), [konak]));

  useEffect(() => {
    konak.basla();
    const dinle = (e: MessageEvent) => konak.mesaj(e);
    window.addEventListener('message', dinle);
    const kare = requestAnimationFrame(() => setGorunur(true));
    return () => {
      cancelAnimationFrame(kare);
      window.removeEventListener('message', dinle);
      konak.bitir();
    };
  }, [konak]);

  useEffect(() => {
    if (durum.hazir) konak.veriYolla();
  }, [konak, veri, durum.hazir]);
  useEffect(() => {
    if (durum.hazir) konak.ayarYolla();
  }, [konak, kaynak, durum.hazir]);
  useEffect(() => {
    if (durum.hazir) konak.efektYolla(efektler);
  }, [konak, efektler, durum.hazir]);
  useEffect(() => {
    if (!durum.hazir) return;
    konak.odaYolla(odaKaydi);
    konak.seviyeYolla();
  }, [konak, oda, odaKaydi, durum.hazir]);
  useEffect(() => {
    if (donus) konak.donusIste();
  }, [konak, donus]);

  const opaklik = gorunur && !durum.kapaniyor ? 1 : 0;
  return createPortal(
    <div role="dialog" aria-label="Sahne Modu" data-sahne-modu
      style={{ position: 'fixed', left: 0, right: 0, top: 'var(--titlebar-h, 0px)', bottom: 0, background: '#000', zIndex: 9990,
        opacity: opaklik, transition: `opacity ${SOLMA_MS}ms ease-out` }}>
      <iframe ref={cerceve} title="Sahne Modu" srcDoc={SAHNE_BELGESI} sandbox="allow-scripts" allow="gamepad; autoplay"
        style={{ border: 0, width: '100%', height: '100%', display: 'block' }}
        onLoad={() => {
          // The frame element itself: WebKit does not move focus into an opaque-origin window
          // on its window's focus(), so keys would stay with the title bar's button.
          cerceve.current?.focus();
          cerceve.current?.contentWindow?.focus();
          konak.yuklendi();
        }} />
      <SahneVideolari />
      {!durum.hazir && durum.hata !== null && (
        <div role="alert" style={{ position: 'absolute', inset: 0, display: 'flex', flexDirection: 'column', alignItems: 'center',
          justifyContent: 'center', gap: 12, background: '#070605', color: '#f6eee0' }}>
          <strong style={{ fontSize: 20 }}>Sahne Modu açılamadı</strong>
          <code style={{ fontFamily: 'monospace', color: '#a8997f' }}>{durum.hata}</code>
          <button type="button" onClick={() => konak.kapanisKarari()}
            style={{ padding: '8px 16px', borderRadius: 8, background: '#f5a524', color: '#070605', fontWeight: 600 }}>
            Normal Moda dön
          </button>
        </div>
      )}
    </div>,
    document.body,
  );
}
