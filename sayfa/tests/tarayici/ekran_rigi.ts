// The screen rig: the real page, built for a quvana-sunucu started for the suite, opened
// on one registered screen (`?ekran=<name>`) in Debian's Chromium, with a scripted shell
// bridge and, where the screen drives audio, quvana-engine-sahte behind it.
//
//   const rig = await ekranRigiKur({ motor: true });
//   const sayfa = await rig.ac('ana');
//   await ekranGoruntusu(sayfa, 'ana');   // -> <build>/ekranlar/ana.png
//   await rig.kapat();
import type { Browser, Page } from 'playwright-core';
import { inject } from 'vitest';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromiumAc, kokenYonu, statikSunucu } from './rig';
import { RIG_ARKASI, sayfaDerle } from './rig_sayfasi';
import { sunucuBaslat, sunucuVar, type TestSunucusu } from './arka_sunucu';
import { Motor } from './baglanti_ortak';
import { tonDosyasi } from './ses_kosumu';
import WebSocket from 'ws';
import { arkaOlustur, type Arka } from '../../src/arka/index';
import { sunucuTasimasi } from '../../src/arka/sunucu';

const DERLEME = process.env.QUVANA_BUILD ?? resolve(__dirname, '../../../build/test');
// Screenshots go to the build folder, where a developer looks at each screen.
export const EKRAN_KLASORU = join(DERLEME, 'ekranlar');
const SAHTE_MOTOR = join(DERLEME, 'quvana-engine', 'quvana-engine-sahte');
// Suites skip when the build tree lacks the programs.
export const rigVar = sunucuVar && existsSync(SAHTE_MOTOR);
// The development server's origin, which quvana-sunucu and the engine accept; Chromium
// resolves it to the rig's own static server.
export const KOKEN = 'http://localhost:1420';

// A shell command's answer: a value, or a function of the arguments (a throw is the shell's error).
export type KabukCevabi = unknown | ((argumanlar: unknown) => unknown);

export interface EkranSecenekleri {
  // Shell commands beside the engine's (get_capture_engine_info, restart_capture_engine).
  kabuk?: Record<string, KabukCevabi>;
  genislik?: number;
  yukseklik?: number;
  // a phone's browser: its user agent and a touch screen
  telefon?: boolean;
}

const TELEFON_AJANI = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';

export interface EkranRigi {
  sunucu: TestSunucusu;
  motor: Motor | null;
  tarayici: Browser;
  // Shell commands each opened screen sent, in order.
  kabukCagrilari: [string, unknown][];
  ac(ad: string, s?: EkranSecenekleri): Promise<Page>;
  kapat(): Promise<void>;
}

const arkaYonu = (sunucu: string) => `MAP 127.0.0.1:${new URL(RIG_ARKASI).port} 127.0.0.1:${new URL(sunucu).port}`;

// The shared page: built once per run by the browser suites' global set-up (kurulum.ts);
// a rig outside Vitest, or one with build settings of its own, builds its own.
function ortakSayfa(): string | undefined {
  try {
    return inject('rigSayfasi') || undefined;
  } catch {
    return undefined; // not inside a Vitest worker
  }
}

// sunucuSecenekleri: further options of quvana-sunucu (e.g. its TURN server); tarayiciArgumanlari:
// further Chromium switches (e.g. a fake camera); mikrofonTonu: the fake microphone plays a steady
// sine of this many Hz from a WAV file; adYonleri: host rules for outside names ("MAP host 127.0.0.1:port");
// sayfaOrtami: build settings of the page (e.g. an outside service's address).
export async function ekranRigiKur(
  o: {
    motor?: boolean; sunucuSecenekleri?: string[]; tarayiciArgumanlari?: string[]; mikrofonTonu?: number; adYonleri?: string[];
    sayfaOrtami?: Record<string, string>;
  } = {},
): Promise<EkranRigi> {
  const sunucu = await sunucuBaslat([], o.sunucuSecenekleri);
  const cikti = mkdtempSync(join(tmpdir(), 'quvana-ekran-'));
  const ortak = o.sayfaOrtami ? undefined : ortakSayfa();
  if (!ortak) await sayfaDerle(RIG_ARKASI, cikti, o.sayfaOrtami);
  const tonArgumanlari =
    o.mikrofonTonu === undefined
      ? []
      : ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
          '--use-file-for-fake-audio-capture=' + tonDosyasi(join(cikti, 'mikrofon-tonu.wav'), o.mikrofonTonu, 0.5, 3)];
  const web = await statikSunucu(ortak ?? cikti);
  const motor = o.motor ? new Motor(SAHTE_MOTOR) : null;
  await motor?.baslat();
  const tarayici = await chromiumAc([kokenYonu(web.adres, [arkaYonu(sunucu.adres), ...(o.adYonleri ?? [])]), ...tonArgumanlari, ...(o.tarayiciArgumanlari ?? [])]);
  const kabukCagrilari: [string, unknown][] = [];

  const motorKomutlari: Record<string, KabukCevabi> = {
    get_capture_engine_info: () =>
      motor ? { port: motor.port, running: motor.calisiyor, jeton: motor.jeton } : { port: 0, running: false },
    restart_capture_engine: async () => {
      if (!motor) throw 'Ses motoru yok';
      await motor.baslat();
      return null;
    },
  };

  return {
    sunucu,
    motor,
    tarayici,
    kabukCagrilari,
    async ac(ad, s = {}) {
      const baglam = await tarayici.newContext({
        viewport: { width: s.genislik ?? 1280, height: s.yukseklik ?? 720 },
        ...(s.telefon ? { userAgent: TELEFON_AJANI, hasTouch: true } : {}),
      });
      const sayfa = await baglam.newPage();
      const komutlar = { ...motorKomutlari, ...s.kabuk };
      await sayfa.exposeFunction('__sahteKabuk', async (komut: string, argumanlar: unknown) => {
        kabukCagrilari.push([komut, argumanlar]);
        if (!(komut in komutlar)) throw new Error('Bilinmeyen komut: ' + komut);
        const c = komutlar[komut];
        return typeof c === 'function' ? await c(argumanlar) : c;
      });
      // The shell's bridge object, as its web-view layer defines it before any page script.
      await sayfa.addInitScript(() => {
        const w = window as unknown as Record<string, unknown>;
        // Shell events: the test emits them with kabukOlayi().
        const dinleyiciler = new Map<string, Set<(o: unknown) => void>>();
        let sira = 0;
        w.__sahteOlay = (ad: string, veri: unknown) =>
          dinleyiciler.get(ad)?.forEach((f) => f({ event: ad, id: ++sira, payload: veri }));
        w.__QUVANA_KOPRU__ = {
          invoke: (k: string, a: unknown) => (w.__sahteKabuk as (k: string, a: unknown) => Promise<unknown>)(k, a),
          listen: async (ad: string, f: (o: unknown) => void) => {
            if (!dinleyiciler.has(ad)) dinleyiciler.set(ad, new Set());
            dinleyiciler.get(ad)!.add(f);
            return () => void dinleyiciler.get(ad)?.delete(f);
          },
        };
      });
      const konsol: string[] = [];
      sayfa.on('console', (m) => konsol.push(m.text()));
      sayfa.on('pageerror', (e) => konsol.push(String(e)));
      await sayfa.goto(`${KOKEN}/?ekran=${encodeURIComponent(ad)}`);
      try {
        await sayfa.locator(`[data-gelistirme-ekrani="${ad}"]`).waitFor({ state: 'attached', timeout: 30_000 });
      } catch (e) {
        const metin = await sayfa.locator('body').innerText().catch(() => '');
        throw new Error(`${ad} acilmadi: ${String(e)}\nsayfa: ${metin}\nkonsol:\n${konsol.join('\n')}`);
      }
      return sayfa;
    },
    async kapat() {
      await tarayici.close();
      await web.kapat();
      await motor?.kapat();
      await sunucu.kapat();
      rmSync(cikti, { recursive: true, force: true });
    },
  };
}

// A verified account on the rig's server, signed in from Node; `profil` goes to users/{uid}.
export async function hesapAc(rig: Pick<EkranRigi, 'sunucu'>, email: string, profil?: Record<string, unknown>): Promise<{ a: Arka; uid: string }> {
  const a = arkaOlustur(sunucuTasimasi({ http: rig.sunucu.adres, WebSocket: WebSocket as unknown as typeof globalThis.WebSocket }));
  // A retried test finds the account its first run made: sign in to it instead.
  const k = await a.auth.createUserWithEmailAndPassword(email, 'gizli-sifre-1').catch((e: unknown) => {
    if ((e as { code?: string } | null)?.code !== 'auth/email-already-in-use') throw e;
    return a.auth.signInWithEmailAndPassword(email, 'gizli-sifre-1');
  });
  await rig.sunucu.test('dogrula', { email });
  await k.reload();
  if (profil) await a.belgeler.doc(`users/${k.uid}`).set(profil);
  return { a, uid: k.uid };
}

// A screen signed in as the given account (the development route signs in with it); `ad` may
// carry further parameters ('hype&kisi=...'). The caller waits for what the screen shows.
export async function ekranOlarak(rig: EkranRigi, email: string, ad: string, s: EkranSecenekleri = {}): Promise<Page> {
  const sayfa = await rig.ac('https-uyarisi', s);
  await sayfa.evaluate((e) => {
    localStorage.clear();
    localStorage.setItem('quvana_gelistirme_hesabi', JSON.stringify({ email: e, parola: 'gizli-sifre-1' }));
  }, email);
  await sayfa.goto(sayfa.url().replace('ekran=https-uyarisi', `ekran=${ad}`));
  return sayfa;
}

// The main screen (or another screen that holds it) signed in as the given account.
export async function anaEkranOlarak(rig: EkranRigi, email: string, s: EkranSecenekleri = {}, ekran = 'ana'): Promise<Page> {
  const sayfa = await ekranOlarak(rig, email, ekran, s);
  await sayfa.locator('[data-ana-ekran]').waitFor({ timeout: 60_000 });
  return sayfa;
}

// Emits a shell event to the page's listeners, as the shell's bridge would.
export async function kabukOlayi(sayfa: Page, ad: string, veri: unknown): Promise<void> {
  await sayfa.evaluate(([a, v]) => (window as unknown as { __sahteOlay(a: unknown, v: unknown): void }).__sahteOlay(a, v), [ad, veri] as const);
}

// Saves the screen as a user sees it: <build>/ekranlar/<name>.png; the file's path.
export async function ekranGoruntusu(sayfa: Page, ad: string): Promise<string> {
  mkdirSync(EKRAN_KLASORU, { recursive: true });
  const yol = join(EKRAN_KLASORU, `${ad}.png`);
  await sayfa.evaluate(() => document.fonts.ready);
  await sayfa.screenshot({ path: yol, animations: 'disabled' });
  return yol;
}
