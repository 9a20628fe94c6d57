import { beforeEach, expect, test } from 'vitest';
import { karaokeDeposu } from '../ana/karaokeDeposu';
import {
  SAHNE_GONDERILEMEDI, sahneCarpaniAyarla, sahneVideosunuDurdur, sahneVideosunuGonder, tumKaraokeyiDurdur, type KaraokeMotoru,
} from './karaokeIslemleri';

const dosyaDurumu = { kip: 'dosya', caliyor: true, konum_sn: 1, sure_sn: 6, ad: 'a.mp3', pid: 0 };
const perde = (pid: number) => ({ kip: 'uygulama', caliyor: true, konum_sn: 0, sure_sn: 0, ad: 'YouTube (Perde)', pid });

function sahteMotor(cevaplar: Record<string, (arg: unknown) => unknown> = {}) {
  const gelenler: [string, unknown][] = [];
  const m = {
    connected: true,
    gelenler,
    istek: async (ad: string, arg: unknown) => {
      gelenler.push([ad, arg]);
      return (cevaplar[ad] ?? (() => ({ type: 'karaoke_durum', durum: { kip: 'yok' } })))(arg);
    },
    karaokeYukle: async () => ({}),
  };
  return m as unknown as KaraokeMotoru & { gelenler: [string, unknown][] };
}

const depo = (ayar: object) => ({ oku: () => JSON.stringify(ayar) });

beforeEach(() => karaokeDeposu.yaz({ sahneVideo: null, motor: null }));

test('the stage multiplier scales the stored send level; changes under 0.005 are not sent', async () => {
  const m = sahteMotor();
  sahneCarpaniAyarla(m, 0.5, depo({ gonder: 0.8 }));
  sahneCarpaniAyarla(m, 0.503, depo({ gonder: 0.8 }));
  sahneCarpaniAyarla(m, 1, depo({ gonder: 0.8 }));
  await Promise.resolve();
  await new Promise((r) => setTimeout(r, 0));
  expect(m.gelenler).toEqual([['karaoke_ayar', { gonder: 0.4 }], ['karaoke_ayar', { gonder: 0.8 }]]);
});

test('stop all clears the stage video, sends "karaoke_kapat" and publishes the answered state', async () => {
  const m = sahteMotor({ karaoke_kapat: () => ({ type: 'karaoke_durum', durum: { kip: 'yok', caliyor: false } }) });
  karaokeDeposu.yaz({ sahneVideo: { vid: 'abcdefghijk', pid: 7 }, motor: dosyaDurumu });
  await tumKaraokeyiDurdur(m);
  expect(m.gelenler.map(([a]) => a)).toContain('karaoke_kapat');
  expect(karaokeDeposu.oku()).toEqual({ sahneVideo: null, motor: { kip: 'yok', caliyor: false } });
});

test.each<[string, unknown, { vid: string; pid: number } | null, string | null]>([
  ['the engine captures the stage video', { type: 'karaoke_durum', durum: perde(42) }, { vid: 'abcdefghijk', pid: 42 }, null],
  ['the engine refuses', { type: 'karaoke_durum', durum: { kip: 'yok' }, hata: 'yalnizca Windows' }, null, 'yalnizca Windows'],
  ['something else plays', { type: 'karaoke_durum', durum: { ...perde(5), ad: 'Spotify' } }, null, SAHNE_GONDERILEMEDI],
])('stage video capture: %s', async (_, cevap, video, hata) => {
  const m = sahteMotor({ karaoke_kendi: () => cevap });
  karaokeDeposu.yaz({ sahneVideo: { vid: 'abcdefghijk', pid: 0 } });
  expect(await sahneVideosunuGonder(m)).toBe(hata);
  expect(karaokeDeposu.oku().sahneVideo).toEqual(video);
});

test('a stage video changed during the start stops what was started', async () => {
  const m = sahteMotor({
    karaoke_kendi: () => {
      karaokeDeposu.yaz({ sahneVideo: { vid: 'zzzzzzzzzzz', pid: 0 } });
      return { type: 'karaoke_durum', durum: perde(9) };
    },
  });
  karaokeDeposu.yaz({ sahneVideo: { vid: 'abcdefghijk', pid: 0 } });
  expect(await sahneVideosunuGonder(m)).toBeNull();
  expect(m.gelenler.map(([a]) => a)).toEqual(['karaoke_kendi', 'karaoke_kapat']);
  expect(karaokeDeposu.oku().sahneVideo).toEqual({ vid: 'zzzzzzzzzzz', pid: 0 });
});

test.each([
  ['still captured', perde(42), ['karaoke_kapat']],
  ['the engine moved on', dosyaDurumu, []],
])('stopping the stage video when %s', async (_, motor, komutlar) => {
  const m = sahteMotor();
  karaokeDeposu.yaz({ sahneVideo: { vid: 'abcdefghijk', pid: 42 }, motor });
  await sahneVideosunuDurdur(m);
  expect(karaokeDeposu.oku().sahneVideo).toBeNull();
  expect(m.gelenler.map(([a]) => a)).toEqual(komutlar);
});
