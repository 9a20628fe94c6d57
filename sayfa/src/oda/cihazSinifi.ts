// The kind of an audio device judged from its label; Bluetooth adds latency that makes playing together hard.
export type CihazSinifi = 'bluetooth' | 'usb' | 'kablolu' | 'dahili' | 'bilinmiyor';

// First match wins, so a "USB headset" is USB and a "BT headset" Bluetooth.
const KURALLAR: [CihazSinifi, RegExp][] = [
  ['bluetooth', /bluetooth|hands-?free|\bAG Audio\b|airpods|\bbuds\d*\b|\bbt\b|\bsco\b|\bW[HF]-\d{3,4}|\bjbl\s*(tune|live|tour|wave)|\bbeats\b/i],
  ['usb', /usb|irig|focusrite|scarlett|behringer|audient|steinberg|presonus|m-audio|ses kart/i],
  ['kablolu', /wired|headset|kablolu|kulakl[ıi]k|\b3[.,]5\b|jack/i],
  ['dahili', /built-?in|dahili|bottom|default|varsay[ıi]lan|phone|telefon/i],
];

/** An engine device's own Bluetooth flag wins over its label. */
export function cihazSinifi(etiket: string, bluetooth?: boolean): CihazSinifi {
  if (bluetooth === true) return 'bluetooth';
  return KURALLAR.find(([, r]) => r.test(etiket))?.[0] ?? 'bilinmiyor';
}
