// What the desktop host does with the audio path once the engine answers after start-up: the
// first path for a user who never chose one, and the sound card freed from a monitor that an
// earlier session left running while the stored path does not use the engine.
import type { Uygulama } from '../uygulama';
import { SES_KIPI_ANAHTARI, SES_KAYNAGI_OLAYI, yolKaydet } from './sesYolu';
import { varsayilanYol, type SesYolu } from './sesYoluTercihleri';

type Motorlu = Pick<Uygulama, 'motor' | 'depo'>;

interface MotorCihazi {
  is_output?: unknown;
  is_default?: unknown;
  kulaklik?: unknown;
  bluetooth?: unknown;
}

// Chosen when no mode was ever stored, or when the window has no WebRTC and the stored mode is
// not the engine (its only path); null when nothing was chosen. `motorVar`: the engine answers.
export async function ilkSesYolu(u: Motorlu, motorVar: boolean, rtcVar: boolean): Promise<SesYolu | null> {
  const kip = u.depo.oku(SES_KIPI_ANAHTARI);
  if (kip !== null && (rtcVar || kip === 'engine')) return null;
  let secim: SesYolu = 'tarayici';
  if (motorVar) {
    let cikis: MotorCihazi | undefined;
    try {
      const l = ((await u.motor.listAudioDevices('wasapi_shared')).devices ?? []) as MotorCihazi[];
      cikis = l.find((d) => d?.is_output === true && d.is_default === true) ?? l.find((d) => d?.is_output === true);
    } catch (e) {
      console.warn('>>> [ses yolu] motor aygitlari okunamadi:', e);
    }
    // a window without WebRTC carries sound only through the engine
    secim = rtcVar ? varsayilanYol({ kulaklik: cikis?.kulaklik === true, bluetooth: cikis?.bluetooth === true }) : 'wasapi';
  }
  yolKaydet(u.depo, secim);
  console.log(`>>> [ses yolu] ilk acilis: ${secim}`);
  return secim;
}

// A monitor still running while the stored mode is not the engine holds the sound card for
// nobody: stop it. True when one was stopped; failures are only logged.
export async function kalanIzlemeyiDurdur(u: Motorlu): Promise<boolean> {
  let durdu = false;
  try {
    if (u.depo.oku(SES_KIPI_ANAHTARI) !== 'engine') {
      const s = (await u.motor.monitorStats()).stats as { running?: unknown } | undefined;
      if (s?.running === true) {
        await u.motor.stopMonitor();
        console.log('>>> Motor izlemesi kapatildi, ses karti serbest birakildi.');
        durdu = true;
      }
    }
  } catch (e) {
    console.warn('>>> [ses] motor izlemesi denetlenemedi:', e);
  }
  if (typeof window !== 'undefined') window.dispatchEvent(new Event(SES_KAYNAGI_OLAYI));
  return durdu;
}

// Both, in this order, once the engine's first answer (or its absence) is known.
export async function masaustuSesBaslangici(u: Motorlu, motorVar: boolean, rtcVar: boolean): Promise<void> {
  await ilkSesYolu(u, motorVar, rtcVar);
  if (motorVar) await kalanIzlemeyiDurdur(u);
}
