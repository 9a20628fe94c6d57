// WebKit's media player loads web, file, data: and blob: addresses, not the app's
// own scheme; an <audio>, <video> or <source> given an address of the app's pages
// is handed a blob: of the same bytes, fetched through the scheme. The page still
// sees the address it gave. Injected into the app's own top frames only.
(() => {
  if (window.location.protocol !== '%%SEMA%%:' || window.__QUVANA_MEDYA__) return;
  window.__QUVANA_MEDYA__ = true;
  const bloblar = new Map(); // app address -> Promise of its blob: address
  const istenen = new WeakMap(); // element -> the app address the page gave it
  const bekleyen = new WeakMap(); // media element -> its swap in progress

  const uygulamanin = (deger) => {
    if (deger === null || deger === undefined || String(deger) === '') return null;
    try {
      const u = new URL(String(deger), document.baseURI);
      return u.protocol === window.location.protocol && u.host === window.location.host ? u.href : null;
    } catch {
      return null;
    }
  };
  const blobAdresi = (adres) => {
    let p = bloblar.get(adres);
    if (!p) {
      p = fetch(adres)
        .then((y) => {
          if (!y.ok) throw new Error(`${y.status}`);
          return y.blob();
        })
        .then((b) => URL.createObjectURL(b));
      p.catch(() => bloblar.delete(adres));
      bloblar.set(adres, p);
    }
    return p;
  };
  const ortam = (el) => (el instanceof HTMLMediaElement ? el : el.parentElement instanceof HTMLMediaElement ? el.parentElement : null);

  // Gives el the address `deger` through `yaz`, swapping an app address for its blob.
  const ata = (el, deger, yaz) => {
    const adres = uygulamanin(deger);
    if (!adres) {
      istenen.delete(el);
      return yaz(deger);
    }
    istenen.set(el, adres);
    // A failed fetch leaves the original address, so the element reports the error itself.
    const is = blobAdresi(adres).then(
      (b) => istenen.get(el) === adres && yaz(b),
      () => istenen.get(el) === adres && yaz(deger),
    );
    const m = ortam(el);
    if (m) bekleyen.set(m, is);
  };

  for (const sinif of [HTMLMediaElement, HTMLSourceElement]) {
    const t = Object.getOwnPropertyDescriptor(sinif.prototype, 'src');
    Object.defineProperty(sinif.prototype, 'src', {
      ...t,
      get() {
        return istenen.get(this) ?? t.get.call(this);
      },
      set(deger) {
        ata(this, deger, (d) => t.set.call(this, d));
      },
    });
  }
  const setAttribute = Element.prototype.setAttribute;
  Element.prototype.setAttribute = function (ad, deger) {
    if ((this instanceof HTMLMediaElement || this instanceof HTMLSourceElement) && String(ad).toLowerCase() === 'src')
      return ata(this, deger, (d) => setAttribute.call(this, ad, d));
    return setAttribute.call(this, ad, deger);
  };
  const removeAttribute = Element.prototype.removeAttribute;
  Element.prototype.removeAttribute = function (ad) {
    if (String(ad).toLowerCase() === 'src') istenen.delete(this);
    return removeAttribute.call(this, ad);
  };
  // play() right after a new address waits for the swap.
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const is = bekleyen.get(this);
    if (!is) return play.call(this);
    bekleyen.delete(this);
    return is.then(() => play.call(this));
  };
  const AsilAudio = window.Audio;
  const Audio = function Audio(adres) {
    const a = new AsilAudio();
    if (adres !== undefined) a.src = adres;
    return a;
  };
  Audio.prototype = AsilAudio.prototype;
  window.Audio = Audio;
})();
