// Pointer input of the pedal board and the settings screen: clicks on units, knobs, chips,
// sections and rows, and the wheel over a knob.
import type { PedalPanosu } from './pedal';
import type { AyarEkrani } from './ayarlar';

export function pedalTiklama(pedal: PedalPanosu, e: MouseEvent, h: HTMLElement): void {
  const birim = h.closest<HTMLElement>('[data-ef-birim]');
  if (!birim || !pedal.EFEKT) return;
  pedal.birimSec(Number(birim.dataset.efBirim));
  const b = pedal.birim();
  if (h.closest('[data-ef-ayak]')) return pedal.ayak();
  const cip = h.closest<HTMLElement>('[data-ef-cip]');
  const kontrol = (anahtar: string | undefined) => b.kontroller.findIndex((c) => c.anahtar === anahtar);
  if (cip) {
    pedal.efKontrol = kontrol(cip.dataset.efAnahtar);
    return pedal.secenekSec(b.kontroller[pedal.efKontrol], cip.dataset.efCip!);
  }
  const dugme = h.closest<HTMLElement>('[data-ef-dugme]');
  if (dugme) {
    pedal.efKontrol = kontrol(dugme.dataset.efDugme);
    const r = dugme.getBoundingClientRect();
    pedal.cevir(e.clientX < r.left + r.width / 2 ? -1 : 1);
  }
}
export function ayarTiklama(ayar: AyarEkrani, h: HTMLElement, tik: (f: number) => void, ciz: () => void): void {
  const b = h.closest<HTMLElement>('[data-ay-bolum]');
  if (b) {
    ayar.ayBolum = Number(b.dataset.ayBolum);
    ayar.aySecim = 0;
    ayar.ayTaslak = {};
    tik(880);
    return ciz();
  }
  const r = h.closest<HTMLElement>('[data-ay-satir]');
  if (!r) return;
  const i = Number(r.dataset.aySatir);
  if (i === ayar.aySecim || h.closest('.ay-anahtar')) {
    ayar.aySecim = i;
    return ayar.onayla();
  }
  ayar.aySecim = i;
  tik(740);
  ciz();
}

export function pedalTekerlegi(pedalEl: HTMLElement, pedal: PedalPanosu): void {
  pedalEl.addEventListener('wheel', (e) => {
    const dugme = (e.target as HTMLElement).closest<HTMLElement>('[data-ef-dugme]');
    const birim = dugme?.closest<HTMLElement>('[data-ef-birim]');
    if (!dugme || !birim || !pedal.EFEKT) return;
    e.preventDefault();
    pedal.birimSec(Number(birim.dataset.efBirim));
    pedal.efKontrol = pedal.birim().kontroller.findIndex((c) => c.anahtar === dugme.dataset.efDugme);
    pedal.cevir(e.deltaY < 0 ? 1 : -1);
  }, { passive: false });
}
