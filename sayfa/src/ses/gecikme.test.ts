// @vitest-environment jsdom
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { gecikmeKipiBul, gecikmeKipiOku, gecikmeKipiYaz, uyarlanirPaketAcik } from './gecikme';

beforeEach(() => localStorage.clear());

describe('latency modes', () => {
  test('reading falls back to normal, storing fires the event', () => {
    localStorage.setItem('quvana_gecikme_kipi', 'rahat');
    expect(gecikmeKipiOku()).toBe('normal');
    const olay = vi.fn();
    window.addEventListener('quvana-gecikme-kipi', (e) => olay((e as CustomEvent).detail));
    gecikmeKipiYaz('kalite');
    expect(gecikmeKipiOku()).toBe('kalite');
    expect(olay).toHaveBeenCalledWith('kalite');
    expect(gecikmeKipiBul('kalite')).toMatchObject({ kod: 2, ad: 'Rahat', tamponMs: 80 });
    expect(gecikmeKipiBul('dusuk')).toMatchObject({ kod: 1, tamponMs: 0 });
    expect(gecikmeKipiBul('yok')).toMatchObject({ id: 'normal', kod: 0, tamponMs: null });
  });

  test('adaptive packets are on unless stored "false"', () => {
    expect(uyarlanirPaketAcik()).toBe(true);
    localStorage.setItem('quvana_uyarlanir_paket', 'false');
    expect(uyarlanirPaketAcik()).toBe(false);
  });
});
