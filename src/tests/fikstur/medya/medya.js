// The media test's page: plays sounds through <audio> elements from the app's
// table, from blob: addresses and from the interface sounds, and reports for
// each whether its time line moved and it ended.
const k = window.__QUVANA_KOPRU__;
const rapor = (ad, veri) => k.invoke('test_sonuc', { ad, veri });

// A mono 16-bit WAV of a sine tone.
function wav(saniye, hz = 440, oran = 8000) {
  const n = Math.round(saniye * oran);
  const b = new DataView(new ArrayBuffer(44 + n * 2));
  const yaz = (o, s) => [...s].forEach((c, i) => b.setUint8(o + i, c.charCodeAt(0)));
  yaz(0, 'RIFF');
  b.setUint32(4, 36 + n * 2, true);
  yaz(8, 'WAVEfmt ');
  b.setUint32(16, 16, true);
  b.setUint16(20, 1, true);
  b.setUint16(22, 1, true);
  b.setUint32(24, oran, true);
  b.setUint32(28, oran * 2, true);
  b.setUint16(32, 2, true);
  b.setUint16(34, 16, true);
  yaz(36, 'data');
  b.setUint32(40, n * 2, true);
  for (let i = 0; i < n; i++) b.setInt16(44 + i * 2, Math.round(8000 * Math.sin((2 * Math.PI * hz * i) / oran)), true);
  return new Blob([b.buffer], { type: 'audio/wav' });
}

// Plays one address to its end; what the element saw on the way.
// `ozellikle`: the address as an attribute (as React sets it) rather than the property.
function cal(adres, ozellikle = false, sure = 30000) {
  return new Promise((bitti) => {
    const a = /\.webm$/.test(adres)
      ? document.body.appendChild(document.createElement('video'))
      : ozellikle
        ? document.createElement('audio')
        : new Audio();
    const s = { adres, en_cok: 0, sure: NaN, ilerledi: 0 };
    let son = -1;
    const bitir = (sonuc) => {
      clearTimeout(zaman);
      a.pause();
      bitti({ ...s, ...sonuc, hazir: a.readyState, ag: a.networkState });
    };
    a.addEventListener('timeupdate', () => {
      if (a.currentTime > son) {
        if (son >= 0) s.ilerledi++;
        son = a.currentTime;
      }
      s.en_cok = Math.max(s.en_cok, a.currentTime);
    });
    a.addEventListener('durationchange', () => (s.sure = a.duration));
    a.addEventListener('ended', () => bitir({ bitti: true }));
    a.addEventListener('error', () => bitir({ hata: `${a.error?.code} ${a.error?.message ?? ''}` }));
    const zaman = setTimeout(() => bitir({ hata: 'zaman asimi' }), sure);
    if (ozellikle) a.setAttribute('src', adres);
    else a.src = adres;
    s.gorulen = a.src; // the page sees the address it gave, not the blob: behind it
    a.play().catch((e) => bitir({ hata: `play: ${e}` }));
  });
}

// The stage-mode splash music inside a scripts-only sandboxed frame (an opaque origin): the
// app's scheme does not load there, so the page hands it the file's bytes as a data: address.
async function cerceveCal(adres) {
  const b = new Uint8Array(await (await fetch(adres)).arrayBuffer());
  let ikili = '';
  for (let i = 0; i < b.length; i += 0x8000) ikili += String.fromCharCode(...b.subarray(i, i + 0x8000));
  const veri = `data:audio/ogg;base64,${btoa(ikili)}`;
  const f = document.body.appendChild(document.createElement('iframe'));
  f.sandbox = 'allow-scripts';
  f.setAttribute('allow', 'autoplay');
  f.srcdoc = `<script>
    addEventListener('message', (m) => {
      if (m.source !== parent) return;
      const a = new Audio();
      const s = document.createElement('source');
      s.src = m.data;
      a.appendChild(s);
      const bitir = (r) => { a.pause(); parent.postMessage(r, '*'); };
      s.addEventListener('error', () => bitir({ hata: 'kaynak' }));
      a.addEventListener('timeupdate', () => a.currentTime > 0.5 && bitir({ en_cok: a.currentTime, sure: a.duration }));
      a.play().catch((e) => bitir({ hata: 'play: ' + e }));
    });
    parent.postMessage('hazir', '*');
  <\/script>`;
  return new Promise((bitti) => {
    const zaman = setTimeout(() => bitti({ hata: 'zaman asimi' }), 20000);
    addEventListener('message', function dinle(m) {
      if (m.source !== f.contentWindow) return;
      if (m.data === 'hazir') return f.contentWindow.postMessage(veri, '*');
      clearTimeout(zaman);
      removeEventListener('message', dinle);
      f.remove();
      bitti(m.data);
    });
  });
}

async function baslat() {
  const durum = document.getElementById('durum');
  const sonuc = {};
  const blob = URL.createObjectURL(wav(0.8));
  const buyuk = URL.createObjectURL(wav(3, 440, 44100));
  const adresler = {
    blob_wav: blob,
    blob_buyuk_wav: buyuk,
    tablo_wav: '/medya/ton.wav',
    mp3: '/medya/ton.mp3',
    opus: '/medya/ton.opus',
    m4a: '/medya/ton.m4a',
    webm_video: '/medya/ton.webm',
  };
  for (const [ad, adres] of Object.entries(adresler)) {
    durum.textContent = ad;
    sonuc[ad] = await cal(adres, ad === 'mp3' || ad === 'm4a');
  }
  URL.revokeObjectURL(blob);
  // The interface sounds, all at once as a ringing call and a joining peer would.
  const sfx = await (await fetch('/medya/sfx.json')).json();
  const sesler = await Promise.all(sfx.map((ad) => cal(`/sfx/${ad}`)));
  sfx.forEach((ad, i) => (sonuc[`sfx/${ad}`] = sesler[i]));
  // Ranges through the app's scheme, as media loaders ask for them.
  const parca = await fetch('/medya/ton.wav', { headers: { Range: 'bytes=8-11' } });
  const disarida = await fetch('/medya/ton.wav', { headers: { Range: 'bytes=99999999-' } });
  const aralik = {
    durum: parca.status,
    icerik_araligi: parca.headers.get('content-range'),
    kabul: parca.headers.get('accept-ranges'),
    govde: new TextDecoder().decode(await parca.arrayBuffer()),
    disarida: disarida.status,
    disarida_araligi: disarida.headers.get('content-range'),
  };
  // Before any play the element reads far enough to know the length (a player's time line).
  const on = await Promise.all(
    [URL.createObjectURL(wav(2, 440, 44100)), '/medya/ton.mp3'].map(
      (adres) =>
        new Promise((bitti) => {
          const a = document.body.appendChild(document.createElement('audio'));
          a.controls = true;
          const zaman = setTimeout(() => bitti({ hata: 'zaman asimi', hazir: a.readyState }), 10000);
          a.addEventListener('canplay', () => {
            clearTimeout(zaman);
            bitti({ sure: a.duration, hazir: a.readyState });
          });
          a.src = adres;
        }),
    ),
  );
  // An address taken away leaves none behind.
  const silinen = document.createElement('audio');
  silinen.src = '/medya/ton.wav';
  silinen.removeAttribute('src');
  const cerceve = await cerceveCal('/sfx/sahne-acilis.opus');
  durum.textContent = 'bitti';
  await rapor('medya', { oynatma: sonuc, aralik, silinen: silinen.src, on, cerceve });
}

baslat().catch((e) => rapor('hata', String(e)).catch(() => {}));
