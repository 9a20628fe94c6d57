// Bridge between the page and the shell; injected into the top frame of the
// app's own pages only. %%JETON%% and %%KOKENLER%% are filled in by the shell.
(() => {
  const kokenler = %%KOKENLER%%;
  if (!kokenler.includes(window.location.origin) || window.__QUVANA_KOPRU__) return;
  const jeton = %%JETON%%;
  const isleyici = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.kopru;
  const dinleyiciler = new Map();
  let sira = 0;

  const b64Bayt = (s) => {
    const ikili = atob(s);
    const b = new Uint8Array(ikili.length);
    for (let i = 0; i < ikili.length; i++) b[i] = ikili.charCodeAt(i);
    return b.buffer;
  };
  const hamMi = (a) => a instanceof ArrayBuffer || ArrayBuffer.isView(a) || (typeof Blob !== 'undefined' && a instanceof Blob);

  async function invoke(komut, args = {}, secenek = {}) {
    if (typeof komut !== 'string') throw 'command name must be a string';
    if (hamMi(args)) {
      // Token and headers travel in the query: the request stays simple (no preflight).
      const basliklar = JSON.stringify((secenek && secenek.headers) || {});
      const adres = '%%KOK%%/__kopru/' + encodeURIComponent(komut) + '?j=' + jeton + '&b=' + encodeURIComponent(basliklar);
      const y = await fetch(adres, { method: 'POST', body: args });
      const tur = y.headers.get('content-type') || '';
      if (!y.ok) throw await y.text();
      if (tur.startsWith('application/octet-stream')) return await y.arrayBuffer();
      return JSON.parse(await y.text());
    }
    const metin = await isleyici.postMessage(JSON.stringify({ j: jeton, k: komut, a: args === undefined ? {} : args }));
    const c = JSON.parse(metin);
    if ('hata' in c) throw c.hata;
    if ('b64' in c) return b64Bayt(c.b64);
    return c.ok;
  }

  async function listen(olay, isle) {
    // Registered before the round trip, so no event is missed while it runs.
    const no = ++sira;
    if (!dinleyiciler.has(olay)) dinleyiciler.set(olay, new Map());
    dinleyiciler.get(olay).set(no, isle);
    const birak = () => {
      const m = dinleyiciler.get(olay);
      if (m) m.delete(no);
    };
    try {
      await invoke('plugin:event|listen', { event: olay });
    } catch (e) {
      birak();
      throw e;
    }
    return birak;
  }

  async function emit(olay, veri) {
    await invoke('plugin:event|emit', { event: olay, payload: veri === undefined ? null : veri });
  }

  function __olay(m) {
    const h = dinleyiciler.get(m.olay);
    if (!h) return;
    for (const [no, isle] of Array.from(h)) {
      try {
        isle({ event: m.olay, id: no, payload: m.veri });
      } catch (e) {
        console.error(e);
      }
    }
  }

  // Key presses this page saw: the shell holds a click that follows typing until all arrived.
  let tuslar = 0;
  window.addEventListener('keydown', () => void tuslar++, true);
  Object.defineProperty(window, '__QUVANA_TUSLAR__', { get: () => tuslar, configurable: false });

  const kopru = Object.freeze({ invoke, listen, emit, __olay });
  Object.defineProperty(window, '__QUVANA_KOPRU__', { value: kopru, configurable: false, writable: false });
  Object.defineProperty(window, '__QUVANA__', {
    value: Object.freeze({ core: Object.freeze({ invoke }), event: Object.freeze({ listen, emit }) }),
    configurable: false,
    writable: false,
  });
})();
