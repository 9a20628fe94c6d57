// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { cerceveRenkleri, dugmeCiz, dugmeDurumu, hoparlorIkonu, karaokeIkonu, notaIkonu, RENKLER, yildizIkonu, type DugmeDurumu } from './piksel';
import { PikselDugme } from './PikselDugme';
import { sozDeposu } from './sozDeposu';

afterEach(cleanup);

describe('pixel button frame', () => {
  it.each([
    [{ secili: true, basili: true, ustunde: true }, 'secili'],
    [{ basili: true, ustunde: true }, 'basili'],
    [{ ustunde: true }, 'ustunde'],
    [{}, 'normal'],
  ])('%j is %s', (d, b) => expect(dugmeDurumu(d)).toBe(b));

  it.each([
    ['normal', RENKLER.cizgi, RENKLER.dolgu, RENKLER.acikKenar, RENKLER.koyuKenar, 0],
    ['ustunde', RENKLER.cizgi, RENKLER.dolguUstunde, RENKLER.acikKenarUstunde, RENKLER.koyuKenar, -1],
    ['basili', RENKLER.cizgi, RENKLER.dolgu, RENKLER.koyuKenar, RENKLER.acikKenar, 1],
    ['secili', RENKLER.seciliCizgi, RENKLER.dolgu, RENKLER.seciliBasiliKenar, RENKLER.acikKenar, 1],
  ] as [DugmeDurumu, string, string, string, string, number][])('%s colours', (durum, cizgi, dolgu, ustSol, altSag, ikonKaymasi) => {
    expect(cerceveRenkleri(durum)).toEqual({ cizgi, dolgu, ustSol, altSag, ikonKaymasi });
  });

  it('draws the outline without corners and the icon clipped, shifted and faded', () => {
    const kayit: unknown[][] = [];
    const c = new Proxy(
      { fillStyle: '', globalAlpha: 1, imageSmoothingEnabled: true },
      {
        get: (h, ad: string) => (ad in h ? h[ad as keyof typeof h] : (...a: unknown[]) => kayit.push([ad, ...a])),
        set: (h, ad: string, v) => {
          (h as Record<string, unknown>)[ad] = v;
          kayit.push([`${ad}=`, v]);
          return true;
        },
      },
    );
    const ikon = {} as CanvasImageSource;
    dugmeCiz(c as never, 'ustunde', ikon, true);
    const dolgular = kayit.filter((k) => k[0] === 'fillRect').map((k) => k.slice(1).join(','));
    expect(dolgular.slice(0, 4)).toEqual(['1,0,24,1', '1,25,24,1', '0,1,1,24', '25,1,1,24']);
    expect(kayit).toContainEqual(['rect', 2, 2, 22, 22]);
    expect(kayit).toContainEqual(['globalAlpha=', 0.55]);
    expect(kayit).toContainEqual(['drawImage', ikon, 2, 1]);
  });

  it('has four 22 × 22 icons with something drawn in each', () => {
    for (const i of [karaokeIkonu, notaIkonu, hoparlorIkonu, yildizIkonu]) {
      expect([i.genislik, i.yukseklik, i.veri.length]).toEqual([22, 22, 22 * 22 * 4]);
      expect(i.veri.some((v, j) => j % 4 === 3 && v === 255)).toBe(true);
    }
  });
});

describe('PikselDugme', () => {
  it('carries its label, pressed state and the label classes', () => {
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null); // jsdom draws nothing
    const tikla = vi.fn();
    render(<PikselDugme etiket="Karaoke" ikon={karaokeIkonu} secili pasif tikla={tikla} />);
    const b = screen.getByRole('button', { name: 'Karaoke' });
    expect(b.className).toBe('qv-piksel-dugme');
    expect(b.getAttribute('aria-pressed')).toBe('true');
    expect(b.title).toBe('Karaoke');
    expect(b.querySelector('.qv-oyun-etiketi')!.className).toBe('qv-oyun-etiketi secili pasif');
    fireEvent.click(b);
    expect(tikla).toHaveBeenCalledOnce();
  });
});

describe('shared lyric store', () => {
  it('tells its listeners only about a different object, until they leave', () => {
    const duyulan: unknown[] = [];
    const birak = sozDeposu.dinle((d) => duyulan.push(d));
    const a = { dosyaAdi: 'a.mp3', ad: 'A', satirlar: [] };
    sozDeposu.yaz(a);
    sozDeposu.yaz(a);
    expect(sozDeposu.oku()).toBe(a);
    sozDeposu.yaz({ ...a });
    birak();
    sozDeposu.yaz(null);
    expect(duyulan).toEqual([a, a]);
    expect(duyulan[0]).not.toBe(duyulan[1]);
    expect(sozDeposu.oku()).toBeNull();
  });
});
