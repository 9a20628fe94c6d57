// The page's diagnostics, installed once per page.
import { invoke } from '../../platform/kopru';
import { kabukVarMi, hostKind, platformKodu } from '../../platform/ortam';
import { isletimSistemiBul, readAppVersion } from '../../platform/yardimcilar';
import { adresler, gateBase } from '../../arka/adresler';
import { aktifKullanici } from '../uzak/oturum';
import { hafifModAcik } from '../kit/hafifMod';
import { yerelDepolama, yerelOku, yerelYaz } from '../depo';
import { Gunlukcu, ANAHTAR, type KullanimDurumu, type RaporBaglami } from './gunlukcu';
import { ISTATISTIK_KAPALI, ILK_PING_MS, Nabiz, PING_ARALIGI_MS, type NabizOrtami } from './nabiz';
import { hexYaz } from '../model/hex';

let surum: string | null = null;
let isletim: string | null = null;

function rastgeleHex(bayt: number): string {
  const b = new Uint8Array(bayt);
  crypto.getRandomValues(b);
  return hexYaz(b);
}

async function sikistir(metin: string): Promise<string | Uint8Array> {
  if (typeof CompressionStream !== 'function') return metin;
  try {
    const akis = new Blob([metin]).stream().pipeThrough(new CompressionStream('gzip'));
    return new Uint8Array(await new Response(akis).arrayBuffer());
  } catch {
    return metin;
  }
}

// A log report carries the signed-in user's id token: the site keeps reports only from accounts.
async function jetonBasligi(adres: string): Promise<Record<string, string>> {
  const k = adres.endsWith('/gunluk') ? aktifKullanici() : null;
  if (!k) return {};
  try {
    return { Authorization: `Bearer ${await k.idJetonu()}` };
  } catch {
    return {};
  }
}

async function gonder(adres: string, govde: string | Uint8Array, keepalive = false): Promise<boolean> {
  try {
    const r = await fetch(adres, {
      method: 'POST',
      headers: { 'Content-Type': 'text/plain', ...(await jetonBasligi(adres)) },
      body: govde as BodyInit,
      keepalive,
    });
    return r.ok;
  } catch {
    return false;
  }
}

const ortam: NabizOrtami = {
  simdi: () => Date.now(),
  depo: yerelDepolama,
  kabukVar: kabukVarMi,
  invoke: (k, a) => invoke(k, a),
  gonder,
  sikistir,
  webMi: hostKind === 'web',
  platformKodu,
  surum: () => surum,
  isletim: () => isletim,
  siteAdresi: () => adresler.site,
  // Given by installDiagnostics: the latency mode is the audio area's setting.
  gecikmeKipi: () => 'normal',
  rastgeleHex,
  gateBase: () => gateBase(),
  tema: () => document.documentElement.getAttribute('data-theme'),
  hafif: hafifModAcik,
  cekirdek: () => navigator.hardwareConcurrency || null,
  bellek: () => (navigator as Navigator & { deviceMemory?: number }).deviceMemory ?? null,
};

let gunlukcu: Gunlukcu | null = null;
let nabiz: Nabiz | null = null;

function ortamBilgisiniOku(): void {
  void readAppVersion().then((s) => (surum = s ?? surum)).catch(() => undefined);
  void isletimSistemiBul().then((o) => (isletim = o)).catch(() => undefined);
}

export function installDiagnostics(secenek: { gecikmeKipi(): string }): void {
  if (gunlukcu) return;
  ortam.gecikmeKipi = secenek.gecikmeKipi;
  const g = new Gunlukcu(ortam);
  gunlukcu = g;
  ortamBilgisiniOku();
  g.konsoluYakala(console);
  window.addEventListener('error', (e) => {
    const h = e.error as Error | undefined;
    const ad = h?.name ?? 'Error';
    const mesaj = h?.message ?? e.message;
    g.kaydet('hata', `[yakalanmamis] ${ad}: ${mesaj} @ ${e.filename}:${e.lineno}`, h?.stack);
  });
  window.addEventListener('unhandledrejection', (e) => {
    const r = e.reason as unknown;
    const metin = r instanceof Error ? `${r.name}: ${r.message}` : String(r);
    g.kaydet('hata', `[reddedilmis-soz] ${metin}`, r instanceof Error ? r.stack : undefined);
  });
  setInterval(() => void g.bosalt(), 1000);
  setInterval(() => g.ozetSakla(), 60_000);
  setTimeout(() => {
    void g.gunDenetle();
    setInterval(() => void g.gunDenetle(), 3_600_000);
  }, 90_000);
  window.addEventListener('pagehide', () => {
    void g.bosalt();
    g.ozetSakla();
  });
  console.log('>>> [gunluk] gunlukcu kuruldu');
}

export function setReportContext(b: RaporBaglami): void {
  if (gunlukcu) gunlukcu.baglam = { ...gunlukcu.baglam, ...b };
}

export function setUsageState(d: KullanimDurumu): void {
  gunlukcu?.kullanimAyarla(d);
  nabiz?.durumDegisti();
}

export function startUsagePings(): void {
  if (nabiz || !gunlukcu || !platformKodu) return;
  const n = new Nabiz(ortam, gunlukcu);
  nabiz = n;
  ortamBilgisiniOku();
  setTimeout(() => {
    void n.zamanli();
    setInterval(() => void n.zamanli(), PING_ARALIGI_MS);
  }, ILK_PING_MS);
  window.addEventListener('pagehide', () => void n.gizlenirken());
}

const anahtarOku = (k: string) => yerelOku(k) === '1';
const anahtarYaz = (k: string, kapali: boolean) => yerelYaz(k, kapali ? '1' : null);

export const raporlarAcik = () => !anahtarOku(ANAHTAR.kapali);
export const raporlariAyarla = (acik: boolean) => anahtarYaz(ANAHTAR.kapali, !acik);
export const pinglerAcik = () => !anahtarOku(ISTATISTIK_KAPALI);
export const pingleriAyarla = (acik: boolean) => anahtarYaz(ISTATISTIK_KAPALI, !acik);
