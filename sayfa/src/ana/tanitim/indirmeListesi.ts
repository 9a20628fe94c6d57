// The editions a visitor can download, with the manifest that names each one's latest
// version. The landing page and the settings' download centre show the same list.
export interface EkBaglanti {
  url: string;
  metin: string;
  kisa: string;
}

export interface Surum {
  id: 'windows' | 'android' | 'vst' | 'connect' | 'linux' | 'mac';
  name: string;
  short: string;
  url: string;
  manifest: string;
  buttonText: string;
  bicim?: string;
  ek?: EkBaglanti;
}

export const INDIRMELER: readonly Surum[] = [
  {
    id: 'windows',
    name: 'Quvana Windows',
    short: 'Masaüstü uygulaması. ASIO ses motoru, mikser ve VST alıcısı dahil.',
    url: '/downloads/Quvana-Kur.exe',
    manifest: '/downloads/update.json',
    buttonText: 'Windows İçin İndir (.EXE)',
  },
  {
    id: 'android',
    name: 'Quvana Android',
    short: 'Telefondan provalara, topluluklara ve sesli jam odalarına katıl.',
    url: '/downloads/app-arm64-release.apk',
    manifest: '/downloads/mobile-update.json',
    buttonText: 'Android İçin İndir (.APK)',
  },
  {
    id: 'vst',
    name: 'Quvana VST3',
    short: "DAW'ına kurulan eklenti; stüdyo sesini doğrudan Quvana'ya taşır.",
    url: '/vstupdate/QuvanaVST_Setup.msi',
    manifest: '/vstupdate/update.json',
    buttonText: 'VST Eklentisini İndir (.MSI)',
  },
  {
    id: 'connect',
    name: 'Quvana Connect',
    short:
      "Ses mikseri: mikrofonunu, ses kartını, DAW'ını ve programların sesini tek yerde toplar, Quvana'ya kanal kanal bağlar. Test aşamasında.",
    url: '/connect/indir.php',
    manifest: '/connect/guncelleme/paket.json',
    buttonText: "Quvana Connect'i İndir (.EXE)",
  },
  {
    id: 'linux',
    name: 'Quvana Linux (Beta)',
    short: 'Ubuntu/Debian için .deb, diğer dağıtımlar için AppImage. Sesli kanal çalışıyor; görüntü ve ekran paylaşımı henüz yok.',
    url: '/downloads/linux/Quvana_amd64.deb',
    manifest: '/downloads/linux/update.json',
    buttonText: 'Linux İçin İndir (.DEB)',
    bicim: '.deb',
    ek: { url: '/downloads/linux/Quvana_x86_64.AppImage', metin: 'AppImage (her dağıtım)', kisa: 'AppImage' },
  },
  {
    id: 'mac',
    name: 'Quvana Mac (Beta)',
    short: 'Intel ve Apple Silicon, macOS 11 ve sonrası. İmzasız beta: ilk açılışta Gizlilik ve Güvenlik’ten “Yine de Aç” demen gerekiyor.',
    url: '/downloads/mac/Quvana_universal.dmg',
    manifest: '/downloads/mac/update.json',
    buttonText: 'Mac İçin İndir (.DMG)',
  },
];

// The version a manifest names, as shown beside the edition: "v" + version; nothing when unusable.
export function surumEtiketi(manifest: unknown): string | null {
  const m = manifest && typeof manifest === 'object' ? (manifest as Record<string, unknown>) : null;
  const ham = typeof m?.version_name === 'string' ? m.version_name : typeof m?.surum === 'string' ? m.surum : '';
  const s = ham.trim();
  if (!s) return null;
  return s.startsWith('v') ? s : `v${s}`;
}

// Paths on the site resolve against the page when it is served over http(s), else the site origin.
export function siteAdresi(yol: string, sayfaKoku: string | null, site: string): string {
  return sayfaKoku && /^https?:/.test(sayfaKoku) ? new URL(yol, sayfaKoku).href : `${site}${yol}`;
}

export async function surumleriOku(
  liste: readonly Surum[],
  adres: (yol: string) => string,
  al: typeof fetch = fetch,
): Promise<Record<string, string>> {
  const sonuc: Record<string, string> = {};
  await Promise.all(
    liste.map(async (s) => {
      try {
        const y = await al(adres(s.manifest), { cache: 'no-store' });
        if (!y.ok) return;
        const e = surumEtiketi(await y.json());
        if (e) sonuc[s.id] = e;
      } catch {
        // no version shown
      }
    }),
  );
  return sonuc;
}
