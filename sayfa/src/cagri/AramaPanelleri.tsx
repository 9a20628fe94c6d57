// The call outside its conversation: the floating incoming-call panel (answer or decline from
// any screen) and the sidebar's call card with the microphone selector and hang-up.
import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { Minimize2, Phone, PhoneIncoming, PhoneOff, PhoneOutgoing } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { AvatarResmi } from '../ortak/kit';
import { cn } from '../ortak/kit/cn';
import { useDisaridaKapat } from '../ortak/kit/kancalar';
import { useAnaEkran } from '../ana/baglam';
import { useUyeAdlari } from '../ana/kancalar';
import { mevcutOturum, oturumDinle } from '../oda/sesOturumu';
import type { OdaCihazi } from '../oda/odaCihazlari';
import type { SesOdasi } from '../oda/sesOdasi';
import { ikiliEs, type Arama } from './arama';
import { useArama } from './aramaDeposu';
import { aramaYonu } from './AramaGorunumu';

// The conversation a call belongs to: the group, or the other side of the pair.
export const aramaSohbeti = (a: Arama, uid: string): string | null => a.grupId ?? ikiliEs(a.roomId, uid);

// The card's line for the call's state.
export function kartMetni(yon: 'connected' | 'outgoing' | 'incoming', ad: string, arayan: string): string {
  if (yon === 'incoming') return `${arayan || ad} arıyor...`;
  return yon === 'outgoing' ? `${ad} aranıyor...` : `${ad} ile sesli`;
}

// The microphone choices: the system default first; unnamed inputs by their id's start.
export function mikrofonSecenekleri(l: readonly OdaCihazi[]): { deviceId: string; label: string }[] {
  return [
    { deviceId: 'default', label: 'Sistem Varsayılanı' },
    ...l.filter((d) => d.deviceId !== 'default').map((d) => ({ deviceId: d.deviceId, label: d.label || `Mikrofon (${d.deviceId.slice(0, 5)})` })),
  ];
}

// The conversation's name: the group's, else the partner's.
function useSohbetAdi(a: Arama | null, uid: string): string {
  const { arka } = useUygulama();
  const es = a && !a.grupId ? ikiliEs(a.roomId, uid) : null;
  const adlar = useUyeAdlari(es ? [es] : []);
  const [grupAdi, setGrupAdi] = useState('');
  const grup = a?.grupId ?? null;
  useEffect(() => {
    if (!grup) return;
    let iptal = false;
    arka.belgeler.doc(`groups/${grup}`).get().then(
      (d) => !iptal && setGrupAdi(String(d.data()?.name || 'Grup Araması')),
      () => !iptal && setGrupAdi('Grup Araması'),
    );
    return () => {
      iptal = true;
    };
  }, [arka, grup]);
  if (grup) return grupAdi || 'Grup Araması';
  return (es && adlar[es]) || 'Müzisyen';
}

// The conversation's call tab is on screen.
function useCagriSekmesiAcik(a: Arama | null): boolean {
  const b = useAnaEkran();
  const { d } = useArama();
  const hedef = a ? aramaSohbeti(a, b.uid) : null;
  return !!hedef && b.gorunum === 'dm' && b.es === hedef && d.sekme === 'call';
}

// A call ringing in while its call tab is not showing opens the floating panel once; minimising
// (or a click outside) leaves the bouncing header button instead.
export function GelenAramaPaneli() {
  const b = useAnaEkran();
  const { y, d } = useArama();
  const a = d.arama;
  const gelen = !!a && a.status === 'calling' && a.callerId !== b.uid;
  const sekmede = useCagriSekmesiAcik(a);
  const acilan = useRef<string | null>(null);
  const anahtar = gelen && a ? `${a.roomId}:${a.timestamp}` : null;
  useEffect(() => {
    if (!y || !anahtar || sekmede || acilan.current === anahtar) return;
    acilan.current = anahtar;
    y.panelAc(true);
  }, [y, anahtar, sekmede]);
  const kok = useRef<HTMLDivElement>(null);
  const acik = !!y && gelen && d.panel && !sekmede;
  // attached a moment after opening, so the press that opened it does not close it
  const [dinle, setDinle] = useState(false);
  useEffect(() => {
    if (!acik) return setDinle(false);
    const t = setTimeout(() => setDinle(true), 100);
    return () => clearTimeout(t);
  }, [acik]);
  useDisaridaKapat(acik && dinle, kok, () => y?.panelAc(false));
  if (!acik || !a || !y) return null;
  return (
    <div ref={kok} data-gelen-arama-paneli role="dialog" aria-label="Gelen Arama"
      className="fixed bottom-6 right-6 z-50 w-80 rounded-2xl border border-border/60 bg-card/95 p-5 shadow-2xl backdrop-blur">
      <div className="flex items-start gap-3">
        <div className="relative h-14 w-14 shrink-0">
          <span className="absolute inset-0 animate-ping rounded-full bg-emerald-500/25" />
          <AvatarResmi src={a.callerAvatar} alt="" className="relative h-14 w-14 rounded-full border-2 border-card object-cover" />
        </div>
        <div className="min-w-0 flex-1">
          <span className="mb-1 inline-block rounded-full bg-emerald-500/15 px-2 py-0.5 text-[11px] font-semibold text-emerald-300">Gelen Arama</span>
          <div className="truncate text-base font-semibold">{a.callerName || 'Müzisyen'}</div>
          <div className="text-xs text-muted-foreground">Sesli arama başlatıyor...</div>
        </div>
        <button type="button" title="Aramayı Küçült" aria-label="Aramayı Küçült" data-arama-kucult onClick={() => y.panelAc(false)}
          className="rounded-md p-1.5 text-muted-foreground hover:bg-foreground/10 hover:text-foreground">
          <Minimize2 size={15} />
        </button>
      </div>
      <div className="mt-4 flex gap-2">
        <button type="button" data-panel-reddet onClick={() => void y.bitir(a.roomId)}
          className="inline-flex h-9 flex-1 items-center justify-center gap-1.5 rounded-full bg-red-500 text-sm font-semibold text-white hover:bg-red-600">
          <PhoneOff size={15} /> Reddet
        </button>
        <button type="button" data-panel-cevapla onClick={() => {
          const hedef = aramaSohbeti(a, b.uid);
          if (hedef) b.sohbetAc(hedef);
          void y.cevapla(a.roomId);
        }}
          className="inline-flex h-9 flex-1 items-center justify-center gap-1.5 rounded-full bg-emerald-500 text-sm font-semibold text-white hover:bg-emerald-600">
          <Phone size={15} /> Cevapla
        </button>
      </div>
    </div>
  );
}

function useOda(): SesOdasi | null {
  const [oda, setOda] = useState<SesOdasi | null>(mevcutOturum);
  useEffect(() => oturumDinle(setOda), []);
  return oda;
}

const bosAbone = () => () => undefined;

// The sidebar's card during a call whose call tab is not showing.
export function AramaKenarKarti() {
  const b = useAnaEkran();
  const { y, d } = useArama();
  const a = d.arama;
  const ad = useSohbetAdi(a, b.uid);
  const sekmede = useCagriSekmesiAcik(a);
  const oda = useOda();
  const od = useSyncExternalStore(oda ? (f) => oda.abone(f) : bosAbone, () => oda?.durum ?? null);
  useEffect(() => {
    if (a && oda) void oda.cihazlariYenile();
  }, [a?.roomId, oda]);
  if (!y || !a || sekmede) return null;
  const yon = aramaYonu(a, b.uid);
  const ac = () => {
    const hedef = aramaSohbeti(a, b.uid);
    if (hedef) b.sohbetAc(hedef);
    y.sekmeSec('call');
  };
  const Simge = yon === 'incoming' ? PhoneIncoming : yon === 'outgoing' ? PhoneOutgoing : Phone;
  return (
    <div data-arama-karti={yon} className="mx-2 mb-2 rounded-xl border border-emerald-500/30 bg-emerald-500/10 p-2.5">
      <div className="flex items-center gap-2">
        <button type="button" onClick={ac} className="flex min-w-0 flex-1 items-center gap-2 text-left" title="Aramayı aç">
          <span className={cn('flex h-7 w-7 shrink-0 items-center justify-center rounded-full', yon === 'connected' ? 'bg-emerald-500 text-white' : 'bg-emerald-500/20 text-emerald-300')}>
            <Simge size={14} className={yon !== 'connected' ? 'animate-pulse' : undefined} />
          </span>
          <span className="truncate text-xs font-semibold text-emerald-200">{kartMetni(yon, ad, a.callerName)}</span>
        </button>
        <button type="button" title="Aramayı Kapat" aria-label="Aramayı Kapat" data-kart-kapat onClick={() => void y.bitir(a.roomId)}
          className="inline-flex h-7 w-7 shrink-0 items-center justify-center rounded-full bg-red-500/80 text-white hover:bg-red-500">
          <PhoneOff size={13} />
        </button>
      </div>
      {oda && od && (
        <select aria-label="Mikrofon" data-arama-mikrofonu value={od.selectedMicId || 'default'} disabled={od.tasiyici === 'motor'}
          onChange={(e) => void oda.changeMic(e.target.value)}
          className="mt-2 h-7 w-full truncate rounded-md border border-border/60 bg-background/60 px-2 text-xs text-foreground">
          {mikrofonSecenekleri(od.mics).map((m) => <option key={m.deviceId} value={m.deviceId}>{m.label}</option>)}
        </select>
      )}
    </div>
  );
}
