// Notes from a MIDI keyboard on the desktop host: arming the keyboard for one instrument track,
// note capture through the shell's DAW engine, and the record control's choice between notes
// and audio.
import type { AyarDeposu } from '../ortak/depo';
import { klipEkle } from './klipler';
import type { Bildirim, Proje, ProjeNotasi } from './model';
import { kayittanNotaKlibi } from './notalar';

export const MIDI_CIHAZ_ANAHTARI = 'quvana_daw_midi_cihaz';
export const KLAVYE_YOK = 'MIDI klavye bulunamadı. Klavyeyi bağlayıp yeniden dene.';

const mesaj = (e: unknown) => (e instanceof Error ? e.message : String(e));

export interface KlavyeMotoru {
  midiCihazlari(): Promise<string[]>;
  midiGiris(cihaz: string | null, izId: string | null): Promise<void>;
}

// The stored device when it is listed, else the first one, which is then stored.
export async function klavyeAc(m: KlavyeMotoru, depo: AyarDeposu, izId: string): Promise<{ cihaz: string } | { hata: string }> {
  let cihazlar: string[] = [];
  try {
    cihazlar = await m.midiCihazlari();
  } catch {
    // a device list that cannot be read counts as none
  }
  if (!cihazlar.length) return { hata: KLAVYE_YOK };
  const kayitli = depo.oku(MIDI_CIHAZ_ANAHTARI);
  const cihaz = kayitli && cihazlar.includes(kayitli) ? kayitli : cihazlar[0];
  if (cihaz !== kayitli) depo.yaz(MIDI_CIHAZ_ANAHTARI, cihaz);
  try {
    await m.midiGiris(cihaz, izId);
  } catch (e) {
    console.warn('>>> [daw] MIDI klavye acilamadi:', e);
    return { hata: 'MIDI klavye açılamadı: ' + mesaj(e) };
  }
  return { cihaz };
}

export const klavyeKapat = (m: KlavyeMotoru) => m.midiGiris(null, null).catch(() => undefined);

export interface NotaKaydiMotoru {
  midiKayit(acik: boolean): Promise<ProjeNotasi[]>;
  konum(): number;
  basla(p: Proje, konum?: number): Promise<void>;
  durdur(): void;
}

export class NotaKaydi {
  kaydediyor = false;
  private bas = 0;
  private kendiCalmasi = false;

  constructor(private readonly motor: NotaKaydiMotoru) {}

  // `kendiCalmasi`: notes are recorded alone, so playback starts for them.
  async baslat(p: Proje, kendiCalmasi: boolean): Promise<Bildirim | null> {
    try {
      await this.motor.midiKayit(true);
      this.bas = this.motor.konum();
      if (kendiCalmasi) await this.motor.basla(p, this.bas);
    } catch (e) {
      console.warn('>>> [daw] MIDI kaydi baslatilamadi:', e);
      return { tur: 'hata', metin: 'MIDI kaydı başlatılamadı.' };
    }
    this.kendiCalmasi = kendiCalmasi;
    this.kaydediyor = true;
    return null;
  }

  async bitir(p: Proje, izId: string, yeniId: () => string): Promise<{ proje: Proje; klipId: string | null; bildirim: Bildirim }> {
    this.kaydediyor = false;
    let notalar: ProjeNotasi[] = [];
    try {
      notalar = await this.motor.midiKayit(false);
    } catch (e) {
      console.warn('>>> [daw] MIDI kaydi alinamadi:', e);
    }
    if (this.kendiCalmasi) this.motor.durdur();
    this.kendiCalmasi = false;
    if (!notalar.length) return { proje: p, klipId: null, bildirim: { tur: 'uyari', metin: 'MIDI kaydı boş: klavyeden nota gelmedi.' } };
    const klip = kayittanNotaKlibi(p, notalar, this.bas, izId, yeniId());
    if (!klip.notalar?.length) return { proje: p, klipId: null, bildirim: { tur: 'uyari', metin: 'MIDI kaydı boş.' } };
    return { proje: klipEkle(p, klip), klipId: klip.id, bildirim: { tur: 'basari', metin: `${klip.notalar.length} nota kaydedildi.` } };
  }
}

export type KayitKarari = { bitir: ('nota' | 'ses')[] } | { nota: boolean; kendiCalmasi: boolean; ses: boolean };

// The record control: while anything records it stops notes first, then audio; otherwise notes
// when a keyboard is armed (with their own playback only without armed audio tracks) and audio
// when audio tracks are armed or no keyboard is.
export function kayitKarari(o: { sesKaydediyor: boolean; notaKaydediyor: boolean; klavyeVar: boolean; sesIzi: number }): KayitKarari {
  if (o.sesKaydediyor || o.notaKaydediyor) {
    const bitir: ('nota' | 'ses')[] = [];
    if (o.notaKaydediyor) bitir.push('nota');
    if (o.sesKaydediyor) bitir.push('ses');
    return { bitir };
  }
  return { nota: o.klavyeVar, kendiCalmasi: o.klavyeVar && o.sesIzi === 0, ses: o.sesIzi > 0 || !o.klavyeVar };
}
