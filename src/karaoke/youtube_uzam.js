// Injected into every frame of every web view. It acts only inside the video
// site's player frames that the app's own page embeds: there it routes the
// video's sound through level, brightness (low-pass), balance and, on demand,
// live transposition, steered by the page with window messages keyed
// "quvanaUzam". Plain older syntax: it runs in whatever the frame is.
// The shell fills in the app's origins and the video site's domains.
(function () {
  var KOKENLER = %%KOKENLER%%;
  var EVLER = %%EVLER%%;
  var ANAHTAR = 'quvanaUzam';
  var ata = '';
  try {
    if (window.top === window) return;
    var ev = String(window.location.hostname).toLowerCase();
    var bizim = false;
    for (var i = 0; i < EVLER.length; i++) {
      var alan = EVLER[i];
      if (ev === alan || (ev.length > alan.length && ev.slice(-(alan.length + 1)) === '.' + alan)) bizim = true;
    }
    if (!bizim) return;
    var atalar = window.location.ancestorOrigins;
    ata = atalar && atalar.length ? String(atalar[0]) : '';
    if (KOKENLER.indexOf(ata) < 0) return;
  } catch (e) {
    return;
  }

/*TRANSPOZE*/

  var baglam = null;
  var zincir = null;
  var istenen = 0;
  var sonAyar = null;
  var uyaniyor = false;
  // The site may swap its video element for an advertisement and come back to
  // the old one; an element can be taken into an audio graph only once.
  var zincirler = new WeakMap();

  function gonder(m) {
    try {
      window.parent.postMessage(JSON.stringify(m), ata);
    } catch (e) {}
  }

  function hata(neden) {
    var m = {};
    m[ANAHTAR] = 'hata';
    m.neden = neden;
    gonder(m);
  }

  function kirp(v, alt, ust) {
    return typeof v === 'number' && isFinite(v) ? Math.min(ust, Math.max(alt, v)) : 0;
  }

  // Brightness: 0 → 90 Hz, 1 → fully open.
  function kesim(p, nyquist) {
    p = Number(p);
    if (!isFinite(p)) p = 1;
    p = Math.min(1, Math.max(0, p));
    if (p >= 0.995) return nyquist;
    return 90 * Math.pow(18000 / 90, p);
  }

  function uygula() {
    if (!zincir || !sonAyar || !baglam) return;
    var t = baglam.currentTime;
    var sabit = 0.08;
    zincir.kazanc.gain.setTargetAtTime(kirp(sonAyar.kazanc, 0, 1), t, sabit);
    zincir.denge.pan.setTargetAtTime(kirp(sonAyar.denge, -1, 1), t, sabit);
    zincir.eq.frequency.setTargetAtTime(kesim(sonAyar.parlak, baglam.sampleRate / 2), t, sabit);
  }

  function transpozeUygula() {
    if (!zincir || !baglam) return;
    if (!zincir.isleyici) {
      if (istenen === 0) return;
      try {
        var isleyici = baglam.createScriptProcessor(1024, 2, 2);
        var kaydiricilar = [kaydiriciYap(baglam.sampleRate), kaydiriciYap(baglam.sampleRate)];
        isleyici.onaudioprocess = function (o) {
          var giris = o.inputBuffer;
          var cikis = o.outputBuffer;
          for (var c = 0; c < cikis.numberOfChannels; c++) {
            var kaynak = giris.getChannelData(Math.min(c, giris.numberOfChannels - 1));
            kaydiricilar[c].isle(kaynak, cikis.getChannelData(c));
          }
        };
        zincir.kaynak.disconnect();
        zincir.kaynak.connect(isleyici);
        isleyici.connect(zincir.kazanc);
        zincir.isleyici = isleyici;
        zincir.kaydiricilar = kaydiricilar;
      } catch (e) {
        hata('transpoze ' + (e && e.name));
        return;
      }
    }
    zincir.kaydiricilar[0].ayarla(istenen);
    zincir.kaydiricilar[1].ayarla(istenen);
  }

  function bagla() {
    var video = document.querySelector('video');
    if (!video) return;
    var eski = zincirler.get(video);
    if (eski) {
      zincir = eski;
      uygula();
      transpozeUygula();
      return;
    }
    if (!baglam) {
      try {
        var Baglam = window.AudioContext || window.webkitAudioContext;
        baglam = new Baglam();
      } catch (e) {
        baglam = null;
        hata('baglam');
        return;
      }
    }
    if (baglam.state !== 'running') {
      // A suspended graph would silence the element for good: wait until it runs.
      if (!uyaniyor) {
        uyaniyor = true;
        baglam.resume().then(
          function () {
            uyaniyor = false;
            bagla();
          },
          function () {
            uyaniyor = false;
          }
        );
      }
      return;
    }
    var yeni;
    try {
      var kaynak = baglam.createMediaElementSource(video);
      var kazanc = baglam.createGain();
      var eq = baglam.createBiquadFilter();
      eq.type = 'lowpass';
      eq.Q.value = 0.7071;
      eq.frequency.value = baglam.sampleRate / 2;
      var denge = baglam.createStereoPanner();
      kaynak.connect(kazanc);
      kazanc.connect(eq);
      eq.connect(denge);
      denge.connect(baglam.destination);
      yeni = { kaynak: kaynak, kazanc: kazanc, eq: eq, denge: denge, isleyici: null, kaydiricilar: null };
    } catch (e) {
      hata(e && e.name);
      return;
    }
    zincirler.set(video, yeni);
    zincir = yeni;
    uygula();
    transpozeUygula();
    var m = {};
    m[ANAHTAR] = 'hazir';
    gonder(m);
  }

  window.addEventListener('message', function (olay) {
    if (olay.origin !== ata) return;
    var m = olay.data;
    if (typeof m === 'string') {
      if (m.indexOf(ANAHTAR) < 0) return;
      try {
        m = JSON.parse(m);
      } catch (e) {
        return;
      }
    }
    if (!m || typeof m !== 'object') return;
    if (m[ANAHTAR] === 'transpoze') {
      istenen = transpozeKirp(m.yarim);
      // The sound is not taken into the chain for nothing.
      if (!zincir && istenen === 0) return;
      bagla();
      transpozeUygula();
    } else if (m[ANAHTAR] === 'ayar') {
      sonAyar = m;
      bagla();
    }
  });
})();
