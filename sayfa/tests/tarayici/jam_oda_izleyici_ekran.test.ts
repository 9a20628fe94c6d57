// The room's viewer and a peer's screen share in Chromium, two members on a real quvana-sunucu
// over the WebRTC mesh: the latency popover measures the WebRTC peer, the share's sound plays
// in its own element with its own volume and mute, a watched share can be hidden locally, and
// the full-screen viewer closes with "{name} ekranını kapattı" when the sharer stops.
import { expect } from 'vitest';
import type { Page } from 'playwright-core';
import { ekranGoruntusu } from './ekran_rigi';
import { ekranliRigTesti, ekranliRigVar, ekranSuitesi } from './ekran_suitesi';
import { JAM_KABUK, jamOdasiAc, yalnizWebRtc } from './jam_odasi';

const SURE = 240_000;
const rig = ekranSuitesi({ motor: true, mikrofonTonu: 330 }, SURE, ekranliRigVar);

const KABUK = { ...JAM_KABUK, get_shareable_windows: [] };

// The peer's screen-sound element as B has it: present, muted, volume.
const sesOgesi = (s: Page, es: string) =>
  s.evaluate((id) => {
    const a = document.getElementById(`audio_screen_${id}`) as HTMLAudioElement | null;
    const iz = (a?.srcObject as MediaStream | null)?.getAudioTracks()[0];
    return a ? { muted: a.muted, volume: Math.round(a.volume * 100), iz: iz?.readyState ?? null } : null;
  }, es);

ekranliRigTesti(
  'a WebRTC peer gets latency parts; its screen sound follows watching, mute and volume; hiding and the closing notice',
  async () => {
    const { sayfalar } = await jamOdasiAc(rig, {
      emailler: ['izleyici-a@quvana.test', 'izleyici-b@quvana.test'],
      topluluk: { id: 'izle', name: 'İzleme Grubu', shortName: 'IZL' },
      kanal: { id: 'k-izle', name: 'İzleme Odası' },
      ekran: { kabuk: KABUK, genislik: 1280, yukseklik: 760 },
      toplulukta: yalnizWebRtc,
    });
    const [sa, sb] = sayfalar;
    for (const s of sayfalar) await expect.poll(() => s.locator('[data-oda-durumu]').innerText(), { timeout: 60_000 }).toContain('1 kişiyle bağlı');
    const bordaki = sb.locator('[data-oda-kisi]', { hasText: 'Ayşe Yılmaz' });
    const esA = (await bordaki.getAttribute('data-oda-kisi'))!;

    // B measures A over WebRTC: the popover has its parts and the browser path
    const dugme = bordaki.locator('[data-gecikme]');
    await expect.poll(() => dugme.innerText(), { timeout: 60_000 }).toMatch(/^≈?\d+ ms$/);
    await dugme.click();
    const dokum = sb.locator('[data-gecikme-dokumu]');
    for (const parca of ['Kodlama:', 'Ağ:', 'Tampon:', 'Gidiş-Dönüş:']) await expect.poll(() => dokum.innerText()).toContain(parca);
    expect(await dokum.locator('[data-gecikme-yolu]').innerText()).toBe('Tarayıcı Yolu (WebRTC)');
    await ekranGoruntusu(sb, 'jam-oda-webrtc-gecikme');
    await sb.keyboard.press('Escape');
    await dokum.waitFor({ state: 'detached' });

    // A shares the display through the engine
    await sa.locator('[data-ekran]').click();
    await sa.locator('[data-ekran-karti="0"] img[data-kucuk-resim]').waitFor({ timeout: 30_000 });
    await sa.locator('[data-ekran-karti="0"]').click();
    await bordaki.getByText('Ekran Paylaşıyor').waitFor({ timeout: 30_000 });

    // the share's sound arrives with it but stays silent until B watches
    await expect.poll(() => sesOgesi(sb, esA), { timeout: 60_000 }).toEqual({ muted: true, volume: 80, iz: 'live' });
    await bordaki.getByRole('button', { name: 'İzle' }).click();
    const video = bordaki.locator('video');
    await expect.poll(() => video.evaluate((v: HTMLVideoElement) => v.videoHeight), { timeout: 60_000 }).toBeGreaterThan(0);
    await expect.poll(() => sesOgesi(sb, esA)).toMatchObject({ muted: false });

    // the peer menu mutes and unmutes the share's sound, kept per peer
    const menu = async (oge: string) => {
      await bordaki.locator('[aria-expanded]').first().click({ button: 'right' });
      await sb.getByRole('menuitem', { name: oge }).click();
    };
    await menu('Yayın Sesini Sustur');
    await expect.poll(() => sesOgesi(sb, esA)).toMatchObject({ muted: true });
    expect(await sb.evaluate((id) => localStorage.getItem(`quvana_screen_mute_${id}`), esA)).toBe('1');
    await menu('Yayın Sesini Aç');
    await expect.poll(() => sesOgesi(sb, esA)).toMatchObject({ muted: false });

    // "Yayın Sesi" in the peer's panel sets the element's volume
    await bordaki.locator('[aria-expanded]').first().click();
    await sb.locator('[data-yayin-sesi-duzeyi]').fill('30');
    await expect.poll(() => sesOgesi(sb, esA)).toMatchObject({ volume: 30, muted: false });
    expect(await sb.evaluate((id) => localStorage.getItem(`quvana_screen_vol_${id}`), esA)).toBe('0.3');
    await ekranGoruntusu(sb, 'jam-oda-yayin-sesi');

    // hiding the share locally: the picture goes, the sound falls silent, "İzle" is back
    await bordaki.getByRole('button', { name: 'Bu yayını kendinde gizle' }).click();
    await expect.poll(() => video.count()).toBe(0);
    await bordaki.getByRole('button', { name: 'İzle' }).waitFor();
    await expect.poll(() => sesOgesi(sb, esA)).toMatchObject({ muted: true });

    // watched again and opened full screen; A stops and B's viewer closes with the notice
    await bordaki.getByRole('button', { name: 'İzle' }).click();
    await expect.poll(() => video.evaluate((v: HTMLVideoElement) => v.videoHeight), { timeout: 60_000 }).toBeGreaterThan(0);
    await video.click();
    await sb.locator('[data-buyuk-video]').waitFor();
    // the notice shows for a moment only: every one shown is kept
    await sb.evaluate(() => {
      const w = window as unknown as { __notlar: string[] };
      w.__notlar = [];
      new MutationObserver(() => {
        for (const n of document.querySelectorAll('[data-kapatti-notu]')) if (!w.__notlar.includes(n.textContent ?? '')) w.__notlar.push(n.textContent ?? '');
      }).observe(document.body, { childList: true, subtree: true, characterData: true });
    });
    await sa.locator('[data-ekran]').click();
    await sb.locator('[data-buyuk-video]').waitFor({ state: 'detached', timeout: 30_000 });
    await expect.poll(() => sb.evaluate(() => (window as unknown as { __notlar: string[] }).__notlar), { timeout: 30_000 }).toContain('Ayşe Yılmaz ekranını kapattı');
    expect(await bordaki.getByText('Ekran Paylaşıyor').count()).toBe(0);
  },
  SURE,
);
