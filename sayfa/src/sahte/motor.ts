// A scripted engine: the real client over a worker double that answers each command
// from a script, so screens and models run their engine calls without an engine.
import type { IsciCiktisi, IsciGirdisi } from '../motor/isciCekirdek';
import { MotorIstemcisi, type IsciBenzeri } from '../motor/istemci';
import type { Komut, KomutAdi, KomutArgumanlari, KomutYaniti } from '../motor/komutlar';
import { bellekDeposu, type AyarDeposu } from '../ortak/depo';

type Cevap<K extends KomutAdi> = KomutYaniti<K> | { type: 'error'; message: string };

export type Senaryo = {
  [K in KomutAdi]?: Cevap<K> | ((arg: KomutArgumanlari[K]) => Cevap<K>);
};

export interface SenaryoluMotor {
  istemci: MotorIstemcisi;
  // Commands the engine got, in order.
  gelenler: Komut[];
  senaryo: Senaryo;
  // Sends one stream frame to the page, as the worker would.
  akis(m: Extract<IsciCiktisi, { t: 'mik' | 'sistem' | 'ham' }>): void;
  // The engine goes away.
  kop(): void;
}

export function senaryoluMotor(senaryo: Senaryo = {}, depo: AyarDeposu = bellekDeposu()): SenaryoluMotor {
  let isci: IsciBenzeri | null = null;
  const gelenler: Komut[] = [];
  const gel = (m: IsciCiktisi) => queueMicrotask(() => isci?.onmessage?.({ data: m }));
  const yanitla = (k: Komut) => {
    const s = (senaryo as Record<string, unknown>)[k.type] ?? (k.type === 'ping' ? { type: 'pong' } : undefined);
    const y = typeof s === 'function' ? s(k) : (s ?? { type: 'error', message: 'Senaryoda yok: ' + k.type });
    gel({ t: 'metin', veri: JSON.stringify(y) });
  };
  const yap = (): IsciBenzeri => {
    isci = {
      onmessage: null,
      onerror: null,
      postMessage(m: IsciGirdisi) {
        if (m.t === 'baglan') gel({ t: 'metin', veri: JSON.stringify({ type: 'ready', sampleRate: 48000, channels: 2 }) });
        else if (m.t === 'metin') {
          const k = JSON.parse(m.veri) as Komut;
          gelenler.push(k);
          yanitla(k);
        } else if (m.t === 'ikili_son') gel({ t: 'ikili_bos', tamam: true });
        else if (m.t === 'olcum') gel({ t: 'olcum', kare: 0, atilan: 0 });
      },
    };
    return isci;
  };
  return {
    istemci: new MotorIstemcisi(yap, depo),
    gelenler,
    senaryo,
    akis: (m) => gel(m),
    kop: () => gel({ t: 'kapandi' }),
  };
}
