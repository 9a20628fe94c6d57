import { describe, expect, it } from 'vitest';
import { bosEtkinlik, ekipte, etkinlikOku, etkinlikYazimi, masaSahibi, muzisyenListesi, rolAyarla, rolleri, rolVar, yetkisiVar, type SahneEtkinligi } from './etkinlik';
import { balonAcik, etkinlikteSusturulmus, konusabilir, oynayabilir, susturmaAyarla } from './kurallar';
import { biletEkle, biletGeriAlinabilir, biletSil } from './biletler';

const etkinlik = (ham: Record<string, unknown>) => etkinlikOku({ aktif: true, ...ham })!;

describe('the event document', () => {
  it('normalises what it reads', () => {
    expect(etkinlikOku('x')).toBeNull();
    expect(etkinlikOku({})).toEqual(bosEtkinlik('', ''));
    const e = etkinlikOku({
      aktif: 'true', biletli: true, mekan: 'salon', baslatan: 7,
      biletler: ['a', 'a', 'kötü uid', 3], roller: { muzisyen: ['m', 'm'], sesci: 'x', yabanci: ['y'] },
      kurallar: { konusma: 'ekip', balon: 'EKIP', puanlama: 'juri', oyunlar: 'juri' },
      susturulanlar: Array.from({ length: 600 }, (_, i) => `u${i}`),
      oylama: { tur: 'kisa' }, rozet: { id: 'r12345678', tarih: 5 },
    })!;
    expect(e).toMatchObject({ aktif: false, biletli: true, mekan: 'salon', baslatan: '', biletler: ['a'], oylama: null });
    expect(e.roller).toMatchObject({ muzisyen: ['m'], sesci: [] });
    expect(Object.keys(e.roller)).not.toContain('yabanci');
    expect(e.kurallar).toEqual({ konusma: 'ekip', balon: 'herkes', oyunlar: 'herkes', puanlama: 'juri' });
    expect(e.susturulanlar).toHaveLength(500);
    expect(e.rozet?.id).toBe('r12345678');
  });

  it('writes rules beyond talk and bubbles only when they differ, poll and badge only when set', () => {
    const e = bosEtkinlik('salon', 'a');
    expect(etkinlikYazimi(e).kurallar).toEqual({ konusma: 'herkes', balon: 'herkes' });
    expect(etkinlikYazimi(e)).not.toHaveProperty('oylama');
    expect(etkinlikYazimi({ ...e, kurallar: { ...e.kurallar, puanlama: 'juri' } }).kurallar).toEqual({ konusma: 'herkes', balon: 'herkes', puanlama: 'juri' });
    expect(etkinlikOku(etkinlikYazimi(e))).toEqual(e);
  });

  it('reads the crew only while the event runs', () => {
    const e = etkinlik({ roller: { muzisyen: ['a'], sesci: ['a'], guvenlik: ['g'] } });
    expect(rolleri(e, 'a')).toEqual(['muzisyen', 'sesci']);
    expect(rolleri(e, 'z')).toEqual(['dinleyici']);
    expect(rolleri({ ...e, aktif: false }, 'a')).toEqual(['dinleyici']);
    expect(rolleri(e, '')).toEqual(['dinleyici']);
    expect([ekipte(e, 'g'), ekipte(e, 'z'), ekipte(null, 'g')]).toEqual([true, false, false]);
    expect([rolVar(e, 'a', 'sesci'), rolVar(e, 'z', 'dinleyici'), rolVar({ ...e, aktif: false }, 'a', 'sesci')]).toEqual([true, true, false]);
    expect([yetkisiVar(e, 'g', 'sustur'), yetkisiVar(e, 'a', 'sustur'), yetkisiVar(e, 'z', 'sustur', true), yetkisiVar({ ...e, aktif: false }, 'g', 'sustur')]).toEqual([true, false, true, false]);
    expect(muzisyenListesi(e)).toEqual(['a']);
    expect(muzisyenListesi({ ...e, aktif: false })).toEqual([]);
  });

  it('gives a ticket to a former crew member of a ticketed event only', () => {
    const e = etkinlik({ biletli: true, roller: { barmen: ['b'], muzisyen: ['m'] } });
    expect(rolAyarla(e, 'b', 'barmen', false).biletler).toEqual(['b']);
    expect(rolAyarla({ ...e, biletli: false }, 'b', 'barmen', false).biletler).toEqual([]);
    const ikiRollu = rolAyarla(e, 'm', 'sesci', true);
    expect(ikiRollu.roller.sesci).toEqual(['m']);
    expect(rolAyarla(ikiRollu, 'm', 'sesci', false).biletler).toEqual([]);
    expect(rolAyarla(e, 'm', 'muzisyen', true).roller.muzisyen).toEqual(['m']);
    expect(e.roller.barmen).toEqual(['b']);
  });

  it('lets the smallest present holder own the desk', () => {
    const e = etkinlik({ roller: { sesci: ['zeynep', 'Ali', 'ayse'] } });
    expect(masaSahibi(e, 'sesci', ['zeynep', 'ayse', 'Ali', 'yok'])).toBe('Ali');
    expect(masaSahibi(e, 'sesci', ['zeynep'])).toBe('zeynep');
    expect(masaSahibi(e, 'isikci', ['zeynep'])).toBeNull();
    expect(masaSahibi({ ...e, aktif: false }, 'sesci', ['Ali'])).toBeNull();
  });
});

describe('rules, muting and tickets', () => {
  const e: SahneEtkinligi = etkinlik({
    biletli: true, biletler: ['d', 'g'], roller: { guvenlik: ['g'] }, susturulanlar: ['s', 'g'],
    kurallar: { konusma: 'ekip', oyunlar: 'ekip' },
  });
  it.each([
    // uid, muted, may speak, bubbles, games
    ['s', true, false, false, false],
    ['d', false, false, true, false],
    ['g', false, true, true, true],
  ])('%s: muted %s, speaks %s, bubbles %s, games %s', (uid, m, k, b, o) =>
    expect([etkinlikteSusturulmus(e, uid), konusabilir(e, uid), balonAcik(e, uid), oynayabilir(e, uid)]).toEqual([m, k, b, o]));

  it('is lifted when no event runs', () => {
    const durgun = { ...e, aktif: false };
    expect([konusabilir(durgun, 's'), balonAcik(durgun, 's'), oynayabilir(durgun, 's'), etkinlikteSusturulmus(durgun, 's')]).toEqual([true, true, true, false]);
  });

  it('mutes only listeners and keeps the list bounded', () => {
    expect(susturmaAyarla(e, 'g', true)).toBe(e);
    expect(susturmaAyarla(e, 's', true)).toBe(e);
    expect(susturmaAyarla(e, 'd', true).susturulanlar).toEqual(['s', 'g', 'd']);
    expect(susturmaAyarla(e, 's', false).susturulanlar).toEqual(['g']);
    const dolu = { ...e, susturulanlar: Array.from({ length: 500 }, (_, i) => `u${i}`) };
    expect(susturmaAyarla(dolu, 'd', true).susturulanlar).toHaveLength(500);
  });

  it('adds, removes and takes back tickets', () => {
    expect(biletEkle(e, 'd')).toBe(e);
    expect(biletEkle(e, 'n').biletler).toEqual(['d', 'g', 'n']);
    expect(biletSil(e, 'n')).toBe(e);
    expect(biletSil(e, 'd').biletler).toEqual(['g']);
    expect([biletGeriAlinabilir(e, 'd'), biletGeriAlinabilir(e, 'g'), biletGeriAlinabilir(e, 'n'), biletGeriAlinabilir({ ...e, biletli: false }, 'd')]).toEqual([true, false, false, false]);
  });
});
