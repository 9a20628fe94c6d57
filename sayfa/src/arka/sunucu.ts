// Transport to quvana-sunucu: the accounts routes over HTTP, the tree over one WebSocket.
import type { HesapCevabi, Soket, Tasima } from './tasima';

export interface SunucuAdresi {
  // "http://127.0.0.1:7850"; the WebSocket address is derived from it.
  http: string;
  ws?: string;
  WebSocket?: typeof WebSocket;
  fetch?: typeof fetch;
}

export function sunucuTasimasi(a: SunucuAdresi): Tasima {
  const taban = a.http.replace(/\/+$/, '');
  const wsAdres = a.ws ?? taban.replace(/^http/, 'ws') + '/agac';
  const WS = a.WebSocket ?? globalThis.WebSocket;
  const getir = a.fetch ?? globalThis.fetch.bind(globalThis);
  return {
    async hesap(rota: string, govde: unknown, jeton?: string): Promise<HesapCevabi> {
      const basliklar: Record<string, string> = { 'Content-Type': 'application/json' };
      if (jeton) basliklar.Authorization = `Bearer ${jeton}`;
      const y = await getir(`${taban}/hesap/${rota}`, {
        method: 'POST',
        headers: basliklar,
        body: JSON.stringify(govde ?? {}),
      });
      let g: Record<string, unknown> = {};
      try {
        g = (await y.json()) as Record<string, unknown>;
      } catch {
        g = {};
      }
      return { durum: y.status, govde: g };
    },
    soket(): Soket {
      const ws = new WS(wsAdres);
      let kapandi = false;
      const s: Soket = {
        gonder: (m) => {
          if (ws.readyState === 1) ws.send(m);
        },
        kapat: () => ws.close(),
        acilinca: () => {},
        iletide: () => {},
        kapaninca: () => {},
      };
      ws.onopen = () => s.acilinca();
      ws.onmessage = (e: MessageEvent) => s.iletide(typeof e.data === 'string' ? e.data : String(e.data));
      const bitti = () => {
        if (kapandi) return;
        kapandi = true;
        s.kapaninca();
      };
      ws.onclose = bitti;
      ws.onerror = () => {
        ws.close();
        bitti();
      };
      return s;
    },
  };
}
