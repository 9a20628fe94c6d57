// Live pitch shifter by whole semitones (phase vocoder, tempo kept). Plain older
// script syntax and no imports: the shell carries this same text into the
// video-frame script without its module keywords. Never put it on the microphone path.

export function transpozeKirp(deger) {
  var n = Math.round(Number(deger));
  if (!isFinite(n)) return 0;
  // + 0 turns a rounded -0 into 0.
  return Math.max(-12, Math.min(12, n)) + 0;
}

export function kaydiriciYap(ornekHizi) {
  var N = 2048;
  var ORTUSME = 4;
  var ADIM = N / ORTUSME;
  var YARI = N / 2;
  var GECIKME = N - ADIM;
  var beklenen = (2 * Math.PI * ADIM) / N;
  var binGenisligi = ornekHizi / N;
  var olcek = 2 / (YARI * ORTUSME);

  var pencere = new Float64Array(N);
  for (var i = 0; i < N; i++) pencere[i] = 0.5 - 0.5 * Math.cos((2 * Math.PI * i) / N);
  var ters = new Uint32Array(N);
  var bitler = Math.round(Math.log(N) / Math.LN2);
  for (i = 0; i < N; i++) {
    var r = 0;
    for (var b = 0; b < bitler; b++) r |= ((i >> b) & 1) << (bitler - 1 - b);
    ters[i] = r;
  }
  var cosT = new Float64Array(YARI);
  var sinT = new Float64Array(YARI);
  for (i = 0; i < YARI; i++) {
    cosT[i] = Math.cos((2 * Math.PI * i) / N);
    sinT[i] = Math.sin((2 * Math.PI * i) / N);
  }

  var girisKuyrugu = new Float32Array(N);
  var cikisKuyrugu = new Float32Array(N);
  var birikim = new Float32Array(2 * N);
  var sonFaz = new Float64Array(YARI + 1);
  var toplamFaz = new Float64Array(YARI + 1);
  var anaGenlik = new Float64Array(YARI + 1);
  var anaFrekans = new Float64Array(YARI + 1);
  var senGenlik = new Float64Array(YARI + 1);
  var senFrekans = new Float64Array(YARI + 1);
  var re = new Float64Array(N);
  var im = new Float64Array(N);
  var gecikmeHatti = new Float32Array(GECIKME);
  var hatKonum = 0;
  var konum = GECIKME;
  var yarim = 0;
  var oran = 1;

  function donustur(isaret) {
    var i, t;
    for (i = 0; i < N; i++) {
      var j = ters[i];
      if (j > i) {
        t = re[i]; re[i] = re[j]; re[j] = t;
        t = im[i]; im[i] = im[j]; im[j] = t;
      }
    }
    for (var boy = 2; boy <= N; boy *= 2) {
      var yariBoy = boy / 2;
      var adim = N / boy;
      for (var bas = 0; bas < N; bas += boy) {
        for (var k = 0; k < yariBoy; k++) {
          var c = cosT[k * adim];
          var s = isaret * sinT[k * adim];
          var p = bas + k;
          var q = p + yariBoy;
          var xr = re[q] * c - im[q] * s;
          var xi = re[q] * s + im[q] * c;
          re[q] = re[p] - xr;
          im[q] = im[p] - xi;
          re[p] += xr;
          im[p] += xi;
        }
      }
    }
  }

  function cerceve() {
    var n, k;
    for (n = 0; n < N; n++) {
      re[n] = girisKuyrugu[n] * pencere[n];
      im[n] = 0;
    }
    donustur(-1);

    for (k = 0; k <= YARI; k++) {
      var genlik = 2 * Math.sqrt(re[k] * re[k] + im[k] * im[k]);
      var faz = Math.atan2(im[k], re[k]);
      var d = faz - sonFaz[k];
      sonFaz[k] = faz;
      d -= k * beklenen;
      var q = Math.trunc(d / Math.PI);
      if (q >= 0) q += q & 1;
      else q -= q & 1;
      d -= Math.PI * q;
      d = (ORTUSME * d) / (2 * Math.PI);
      anaGenlik[k] = genlik;
      anaFrekans[k] = (k + d) * binGenisligi;
    }

    for (k = 0; k <= YARI; k++) {
      senGenlik[k] = 0;
      senFrekans[k] = 0;
    }
    for (k = 0; k <= YARI; k++) {
      var h = Math.round(k * oran);
      if (h > YARI) continue;
      if (oran >= 1) {
        senGenlik[h] += anaGenlik[k];
        senFrekans[h] = anaFrekans[k] * oran;
      } else if (anaGenlik[k] > senGenlik[h]) {
        // Shifting down: the stronger bin wins instead of summing, which would swell the level.
        senGenlik[h] = anaGenlik[k];
        senFrekans[h] = anaFrekans[k] * oran;
      }
    }

    for (k = 0; k <= YARI; k++) {
      var t = (senFrekans[k] - k * binGenisligi) / binGenisligi;
      t = (2 * Math.PI * t) / ORTUSME + k * beklenen;
      toplamFaz[k] += t;
      re[k] = senGenlik[k] * Math.cos(toplamFaz[k]);
      im[k] = senGenlik[k] * Math.sin(toplamFaz[k]);
    }
    for (k = YARI + 1; k < N; k++) {
      re[k] = 0;
      im[k] = 0;
    }
    donustur(1);

    for (n = 0; n < N; n++) birikim[n] += pencere[n] * re[n] * olcek;
    for (n = 0; n < ADIM; n++) cikisKuyrugu[n] = birikim[n];
    birikim.copyWithin(0, ADIM);
    birikim.fill(0, 2 * N - ADIM);
    girisKuyrugu.copyWithin(0, ADIM);
  }

  function isle(giris, cikis) {
    var uzunluk = giris.length;
    for (var i = 0; i < uzunluk; i++) {
      var x = giris[i];
      girisKuyrugu[konum] = x;
      if (yarim === 0) {
        cikis[i] = gecikmeHatti[hatKonum];
      } else {
        cikis[i] = cikisKuyrugu[konum - GECIKME];
      }
      gecikmeHatti[hatKonum] = x;
      hatKonum = (hatKonum + 1) % GECIKME;
      konum++;
      if (konum >= N) {
        konum = GECIKME;
        // Bypassed, the queue still moves on so that switching on leaves no gap.
        if (yarim === 0) girisKuyrugu.copyWithin(0, ADIM);
        else cerceve();
      }
    }
  }

  function ayarla(deger) {
    var yeni = transpozeKirp(deger);
    if (yeni === yarim) return;
    if (yeni === 0 || yarim === 0) {
      sonFaz.fill(0);
      toplamFaz.fill(0);
      birikim.fill(0);
    }
    yarim = yeni;
    oran = Math.pow(2, yarim / 12);
  }

  return {
    gecikme: GECIKME,
    ayarla: ayarla,
    yarim: function () {
      return yarim;
    },
    isle: isle,
  };
}
