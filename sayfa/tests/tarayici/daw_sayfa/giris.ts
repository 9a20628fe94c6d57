// Test page: the DAW's playback engine and mixdown driven from the test runner.
import { CalmaMotoru } from '../../../src/daw/calmaMotoru';
import { ZAMANLAYICI_MS, type Dongu } from '../../../src/daw/planlayici';
import { wav32Yaz, disaAktarimWavi, type Derinlik } from '../../../src/daw/wav';
import { dosyaOku, dosyaOlustur, kaydedilecekKaynaklar } from '../../../src/daw/projeDosyasi';
import type { Proje } from '../../../src/daw/model';
import { TaslakDeposu } from '../../../src/daw/taslak';
import { Kaydedici } from '../../../src/daw/kaydedici';
import { kayitBellekTavani } from '../../../src/daw/kayitTamponu';
import { kaydiYerlestir } from '../../../src/daw/kayitYerlesimi';
import { hamCift } from '../../../src/daw/kayitGirisleri';
import type { BitenKayit, KayitHedefi } from '../../../src/daw/kaydedici';
import { bellekDeposu } from '../../../src/ortak/depo';
import { kayitliMonitorAyari, monitorKomutu } from '../../../src/ses/monitor';
import { motoraBaglan, uygulamaOlustur } from '../../../src/uygulama';

export const HIZ = 48000;

// Sources are described by a formula so the test can compute the expected signal.
export interface KaynakTarifi {
  id: string;
  sure: number;
  kanal: 1 | 2;
  bicim: 'sabit' | 'rampa'; // 0.5, or t / 2 seconds
}

function kaynakBaytlari(t: KaynakTarifi): Uint8Array {
  const n = Math.round(t.sure * HIZ);
  const kanal = Float32Array.from({ length: n }, (_, i) => (t.bicim === 'sabit' ? 0.5 : i / HIZ / 2));
  return wav32Yaz(Array.from({ length: t.kanal }, () => kanal), HIZ);
}

export interface CalmaSenaryosu {
  proje: Proje;
  kaynaklar: KaynakTarifi[];
  baslangic: number;
  dongu?: Dongu;
  metronom?: boolean;
  sure: number;
  // Project changes applied at a context time while rendering.
  degisiklikler?: { zaman: number; proje: Proje }[];
}

// Renders a playback run in an OfflineAudioContext, stepping the engine's 25 ms timer by suspending the render.
async function calmaIsle(s: CalmaSenaryosu): Promise<{ sol: number[]; sag: number[]; konumlar: number[] }> {
  const ctx = new OfflineAudioContext(2, Math.round(s.sure * HIZ), HIZ);
  let tikla: (() => void) | null = null;
  const motor = new CalmaMotoru({
    baglamYap: () => ctx,
    zamanlayici: (is) => {
      tikla = is;
      return () => (tikla = null);
    },
  });
  for (const k of s.kaynaklar) if (!(await motor.sesYukle(k.id, kaynakBaytlari(k)))) throw new Error('yuklenemedi ' + k.id);
  motor.donguAyarla(s.dongu ?? null);
  motor.metronomAyarla(!!s.metronom);
  const konumlar: number[] = [];
  motor.onKonum = (t) => konumlar.push(t);
  motor.basla(s.proje, s.baslangic);
  const degisiklikler = [...(s.degisiklikler ?? [])];
  for (let t = ZAMANLAYICI_MS / 1000; t < s.sure - 0.01; t += ZAMANLAYICI_MS / 1000) {
    const zaman = t;
    ctx.suspend(zaman).then(() => {
      while (degisiklikler.length && degisiklikler[0].zaman <= zaman + 1e-9) motor.projeGuncelle(degisiklikler.shift()!.proje);
      tikla?.();
      ctx.resume();
    });
  }
  const tampon = await ctx.startRendering();
  return { sol: Array.from(tampon.getChannelData(0)), sag: Array.from(tampon.getChannelData(1)), konumlar };
}

// Sources decode at the live context's rate, so that context runs at the test's rate.
const canliMotor = () => new CalmaMotoru({ baglamYap: () => new AudioContext({ sampleRate: HIZ }) });

async function karistirVeYaz(proje: Proje, kaynaklar: KaynakTarifi[], derinlik: Derinlik) {
  const motor = canliMotor();
  for (const k of kaynaklar) await motor.sesYukle(k.id, kaynakBaytlari(k));
  const tampon = await motor.karistir(proje, 0);
  if (!tampon) return null;
  const wav = disaAktarimWavi([tampon.getChannelData(0), tampon.getChannelData(1)], tampon.sampleRate, derinlik);
  const dosya = dosyaOlustur(proje, kaydedilecekKaynaklar(proje, motor.hamVeri), {}, 1);
  const acilan = dosyaOku(dosya).kunye.proje;
  motor.kapat();
  let ikili = '';
  wav.forEach((b) => (ikili += String.fromCharCode(b)));
  return { wav: btoa(ikili), cerceve: tampon.length, hiz: tampon.sampleRate, acilan };
}

// Mixdown speed: renders a project and reports the seconds it took.
async function karistirmaSuresi(proje: Proje, kaynaklar: KaynakTarifi[]) {
  const motor = canliMotor();
  for (const k of kaynaklar) await motor.sesYukle(k.id, kaynakBaytlari(k));
  const bas = performance.now();
  const tampon = await motor.karistir(proje, 0);
  const sure = (performance.now() - bas) / 1000;
  motor.kapat();
  return { sure, uzunluk: tampon ? tampon.duration : 0 };
}

// Drafts in the browser's own IndexedDB: two channels, one discarded; which sounds remain.
async function taslakDene(p1: Proje, p2: Proje, ham: Record<string, number[]>) {
  const depo = new TaslakDeposu();
  const veri = (id: string) => (ham[id] ? Uint8Array.from(ham[id]) : undefined);
  await depo.kaydet('t:1', p1, veri, 1);
  await depo.kaydet('t:2', p2, veri, 2);
  const once = await Promise.all(Object.keys(ham).map(async (id) => !!(await depo.sesAl(id))));
  await depo.sil('t:1');
  const sonra = await Promise.all(Object.keys(ham).map(async (id) => !!(await depo.sesAl(id))));
  const ikinci = await depo.oku('t:2');
  await depo.kapat();
  return { once, sonra, ilk: (await new TaslakDeposu().oku('t:1')) ?? null, ikinci };
}

// Records one target for about a second while a playhead runs from `basKonum`, then places the take.
async function kaydetVeYerlestir(
  hedef: KayitHedefi,
  o: { telafiMs: number; basKonum: number; kaynaklar?: { id: string; akislar: MediaStream[] }[]; baglam?: AudioContext; besle?: (k: Kaydedici) => () => void },
) {
  const t0 = performance.now();
  const konum = () => o.basKonum + (performance.now() - t0) / 1000;
  let ilkKonum: number | null = null;
  const k = new Kaydedici([hedef], {
    kaynaklar: o.kaynaklar ?? [],
    bellekTavani: kayitBellekTavani(),
    ...(o.baglam ? { baglamYap: () => o.baglam! } : {}),
    ilkOrnek: () => (ilkKonum = konum()),
  });
  const birak = o.besle?.(k);
  for (let i = 0; i < 200 && !k.hazirVar; i++) await new Promise((r) => setTimeout(r, 50));
  const hazir = k.hazirVar;
  k.baslat();
  for (let i = 0; i < 600 && (ilkKonum === null || performance.now() - t0 < 1200); i++) await new Promise((r) => setTimeout(r, 50));
  const kayit: BitenKayit | undefined = k.bitir().get(hedef.izId);
  birak?.();
  k.kapat();
  if (!kayit || ilkKonum === null) return { hazir, ilkKonum, kayit: null, klip: null, sol: [] as number[] };
  const cozulen = await new OfflineAudioContext(1, 1, kayit.ornekHizi).decodeAudioData(kayit.wav.buffer.slice(0));
  const sure = cozulen.length / cozulen.sampleRate;
  const proje: Proje = {
    ad: 'Kayıt',
    bpm: 120,
    vurusSayisi: 4,
    izler: [{ id: hedef.izId, ad: 'Vokal', kazanc: 1, sessiz: false, yalniz: false, renk: '#f5a524' }],
    klipler: [],
  };
  const r = kaydiYerlestir(proje, { izId: hedef.izId, kaynakId: 'ses1', ad: 'Vokal', baslangic: ilkKonum, sure }, o.telafiMs, () => 'k1');
  const sol = cozulen.getChannelData(0);
  return {
    hazir,
    ilkKonum,
    kayit: {
      ornekSayisi: kayit.ornekSayisi,
      ornekHizi: kayit.ornekHizi,
      tepe: kayit.tepe,
      sure,
      basTepe: Math.max(...sol.subarray(0, Math.round(cozulen.sampleRate * 0.05)).map(Math.abs)),
    },
    klip: r.proje.klipler[0] ?? null,
    sol: Array.from(sol),
  };
}

async function kayitDene(telafiMs: number, basKonum: number) {
  const akis = await navigator.mediaDevices.getUserMedia({ audio: true });
  const baglam = new AudioContext();
  await baglam.resume();
  const r = await kaydetVeYerlestir({ izId: 'i1', kaynakId: 'yerel', yon: 'stereo' }, { telafiMs, basKonum, kaynaklar: [{ id: 'yerel', akislar: [akis] }], baglam });
  akis.getTracks().forEach((t) => t.stop());
  return { ...r, sol: undefined };
}

// A companion strip's engine channels, from the real engine's raw input frames: the engine's
// monitor runs with those channels in its input mix, the page's client takes its kind-6 frames.
async function hamKayitDene(telafiMs: number, basKonum: number) {
  const w = window as unknown as { __kabuk: (k: string) => Promise<unknown> };
  const u = uygulamaOlustur({ kopru: { invoke: (k) => w.__kabuk(k), listen: async () => () => undefined }, depo: bellekDeposu() });
  await motoraBaglan(u);
  const giris = { kaynakId: 'yerel:connect:s1', yon: 'stereo' as const };
  const cift = hamCift(giris)!;
  await u.motor.request(
    { ...monitorKomutu(kayitliMonitorAyari(u.depo), {}, u.depo), input_mix: cift.map((channel) => ({ channel, pan: 0, gain: 1 })) },
    10_000,
  );
  try {
    return await kaydetVeYerlestir(
      { izId: 'i1', ...giris, hamCift: cift },
      {
        telafiMs,
        basKonum,
        besle: (k) => u.motor.onHamAudio((s) => k.hamCerceve({ kanalSayisi: s.kanal, ornekHizi: s.hiz, ornekler: s.ornek })),
      },
    );
  } finally {
    await u.motor.istek('stop_monitor', {}).catch(() => undefined);
    u.motor.close();
  }
}

(window as unknown as { daw: unknown }).daw = { calmaIsle, karistirVeYaz, karistirmaSuresi, taslakDene, kayitDene, hamKayitDene };
