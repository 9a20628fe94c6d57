// The worker's datagram session to a relay: WebTransport datagrams where the relay offers
// them (https address), or the relay's WebSocket face (ws/wss address), one message per
// datagram. Both drop a datagram instead of queueing behind a slow link.

export interface DatagramOturumu {
  // Settles when the session is open (rejects when it cannot be).
  readonly acildi: Promise<void>;
  // Settles when the session ends, with the reason when there is one.
  readonly kapandi: Promise<string | undefined>;
  gonder(d: Uint8Array): void;
  okumayaBasla(f: (d: Uint8Array) => void): void;
  kapat(): void;
}

export interface RelayAdresi {
  adres: string;
  ozet: Uint8Array | null; // SHA-256 of the accepted server certificate
}

// An address may end in "#ozet=" and 64 lowercase hex digits: the certificate hash, not part
// of the address. A malformed fragment is dropped and the address used without a hash.
export function relayAdresiCoz(metin: string): RelayAdresi {
  const i = metin.indexOf('#');
  if (i < 0) return { adres: metin, ozet: null };
  const m = /^ozet=([0-9a-f]{64})$/.exec(metin.slice(i + 1));
  const ozet = m ? Uint8Array.from(m[1].match(/../g)!, (x) => parseInt(x, 16)) : null;
  return { adres: metin.slice(0, i), ozet };
}

export function relayAdresiUygun(adres: string): boolean {
  return /^(https|wss?):\/\//i.test(adres);
}

const WS_SINIRI = 64 * 1024;

function wsOturumu(adres: string): DatagramOturumu {
  const ws = new WebSocket(adres);
  ws.binaryType = 'arraybuffer';
  const acildi = new Promise<void>((ok, red) => {
    ws.addEventListener('open', () => ok(), { once: true });
    ws.addEventListener('error', () => red(new Error('WebSocket acilamadi')), { once: true });
  });
  const kapandi = new Promise<string | undefined>((ok) =>
    ws.addEventListener('close', (e) => ok(e.reason || (e.code !== 1000 ? String(e.code) : undefined)), { once: true }),
  );
  acildi.catch(() => undefined);
  return {
    acildi,
    kapandi,
    gonder(d) {
      if (ws.readyState === WebSocket.OPEN && ws.bufferedAmount < WS_SINIRI) ws.send(d);
    },
    okumayaBasla(f) {
      ws.addEventListener('message', (e) => {
        if (e.data instanceof ArrayBuffer) f(new Uint8Array(e.data));
      });
    },
    kapat: () => ws.close(),
  };
}

function wtOturumu(adres: string, ozet: Uint8Array | null): DatagramOturumu {
  const wt = new WebTransport(adres, ozet ? { serverCertificateHashes: [{ algorithm: 'sha-256', value: ozet as BufferSource }] } : {});
  let yazici: WritableStreamDefaultWriter<Uint8Array> | null = null;
  const acildi = wt.ready.then(() => {
    yazici = wt.datagrams.writable.getWriter();
  });
  const kapandi = wt.closed.then(
    (b) => b?.reason || undefined,
    (e: unknown) => (e instanceof Error ? e.message : String(e)),
  );
  acildi.catch(() => undefined);
  return {
    acildi,
    kapandi,
    gonder(d) {
      const y = yazici;
      if (!y || (y.desiredSize !== null && y.desiredSize <= 0)) return;
      y.write(d).catch(() => undefined);
    },
    okumayaBasla(f) {
      void (async () => {
        const okuyucu = wt.datagrams.readable.getReader();
        try {
          for (;;) {
            const { value, done } = await okuyucu.read();
            if (done) return;
            f(value as Uint8Array);
          }
        } catch {
          // the session ended
        }
      })();
    },
    kapat: () => wt.close(),
  };
}

export function oturumAc(r: RelayAdresi): DatagramOturumu {
  return /^https:/i.test(r.adres) ? wtOturumu(r.adres, r.ozet) : wsOturumu(r.adres);
}
