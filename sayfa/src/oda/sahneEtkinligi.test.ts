import { describe, expect, it } from 'vitest';
import { konserSesSinifi } from './konserPlani';
import { etkinlikRolleri, etkinlikSesiOku, konusabilirMi, sahneBaglami } from './sahneEtkinligi';

const ham = {
  aktif: true,
  roller: { muzisyen: ['ali', 'ali', 'bad uid!'], isikci: ['can'], sesci: 'ses', duzenleyen: ['ali'] },
  kurallar: { konusma: 'ekip' },
  susturulanlar: ['deniz', 7],
};

describe('stage event as the voice room reads it', () => {
  it('normalises the document', () => {
    expect(etkinlikSesiOku(null)).toBeNull();
    expect(etkinlikSesiOku([])).toBeNull();
    const e = etkinlikSesiOku(ham)!;
    expect(e.roller.muzisyen).toEqual(['ali']);
    expect(e.roller.sesci).toEqual([]);
    expect(e.susturulanlar).toEqual(['deniz']);
    expect(etkinlikSesiOku({ aktif: 'true' })!.aktif).toBe(false);
    expect(etkinlikSesiOku({ kurallar: { konusma: 'EKIP' } })!.konusma).toBe('herkes');
  });

  const e = etkinlikSesiOku(ham);
  const herkes = etkinlikSesiOku({ ...ham, kurallar: {} });
  const durgun = etkinlikSesiOku({ ...ham, aktif: false });
  it.each([
    // event, uid, roles, may speak
    [e, 'ali', ['duzenleyen', 'muzisyen'], true],
    [e, 'can', ['isikci'], true],
    [e, 'eda', ['dinleyici'], false],
    [herkes, 'eda', ['dinleyici'], true],
    [herkes, 'deniz', ['dinleyici'], false],
    [durgun, 'ali', ['dinleyici'], true],
    [durgun, 'deniz', ['dinleyici'], true],
    [null, 'eda', ['dinleyici'], true],
    [e, null, ['dinleyici'], false],
  ])('%# roles and speaking', (ev, uid, roller, konusur) => {
    expect(etkinlikRolleri(ev, uid)).toEqual(roller);
    expect(konusabilirMi(ev, uid)).toBe(konusur);
  });

  it('gives the room its stage context only in a concert channel with a running event', () => {
    const b = sahneBaglami(e, 'eda', true);
    expect(b.aktif).toBe(true);
    expect(b.konusabilirim).toBe(false);
    expect(konserSesSinifi(b.roller('ali'))).toBe('gonderen');
    expect(konserSesSinifi(b.roller('can'))).toBe('dinleyen');
    expect(konserSesSinifi(b.roller(null))).toBe('sfu');
    for (const [ev, konser] of [[e, false], [durgun, true], [null, true]] as const) {
      const d = sahneBaglami(ev, 'eda', konser);
      expect([d.aktif, d.konusabilirim, d.roller('ali')]).toEqual([false, true, ['dinleyici']]);
    }
  });
});
