// Stands in for the page's pitch shifter (sayfa/src/ses/transpoze.js) in a build
// that does not have it yet: values clamp as usual, shifting is unavailable and
// the frame reports "transpoze NotSupportedError".
export function transpozeKirp(deger) {
  var n = Math.round(Number(deger));
  return isFinite(n) ? Math.max(-12, Math.min(12, n)) : 0;
}

export function kaydiriciYap() {
  throw new DOMException('kaydirici yok', 'NotSupportedError');
}
