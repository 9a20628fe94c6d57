import { useEffect } from 'react';
import { invoke } from '../../platform/kopru';
import { confirmDialog } from './onay';
import { yerelOku, yerelYaz } from '../depo';
import { hostKind, type HostKind } from '../../platform/ortam';

export const ACILISTA_BASLAT_ANAHTARI = 'quvana_acilista_baslat_v1';
export const SON_GORULEN_SURUM_ANAHTARI = 'quvana_son_gorulen_surum';

export type AcilisKaydi = 'acildi' | 'bildirildi' | null;

export interface AcilisKarari {
  ac: boolean;
  bildir: boolean;
}

// state: what the shell says about start at login (null when it cannot tell).
export function acilisKarari(durum: boolean | null, kayit: AcilisKaydi): AcilisKarari {
  if (durum === null) return { ac: false, bildir: false };
  if (kayit === 'bildirildi') return { ac: false, bildir: false };
  if (kayit === 'acildi') return { ac: false, bildir: true };
  return { ac: durum === false, bildir: true };
}

export interface OnaySecenegi {
  baslik: string;
  metin: string;
  dugme: string;
}

export const BILDIRIM: OnaySecenegi = {
  baslik: 'Quvana Artık Arkada Açık Kalır',
  metin:
    'Bilgisayarın açılınca Quvana tepside sessizce başlar; arkadaşların seni çevrimiçi görür. Mikrofonun yalnızca bir ses kanalına ya da aramaya girdiğinde açılır.\n\nİstemezsen Ayarlar > Genel > Windows Açılınca Başlat\'tan kapatabilirsin.',
  dugme: 'Anladım',
};

const oku = yerelOku;
const yaz = yerelYaz;

function kayitOku(): AcilisKaydi {
  const k = oku(ACILISTA_BASLAT_ANAHTARI);
  return k === 'acildi' || k === 'bildirildi' ? k : null;
}

// Not through ../depo: it reads a blocked storage as absent, and here blocked counts as seen.
function surumGoruldu(surum: string): boolean {
  try {
    return localStorage.getItem(SON_GORULEN_SURUM_ANAHTARI) === surum;
  } catch {
    return true;
  }
}

// Runs the notice; the returned function stops its checks.
export function acilisBildirimiBaslat(
  surum: string,
  onayGoster: (s: OnaySecenegi) => unknown,
  tur: HostKind = hostKind,
): () => void {
  if (tur !== 'desktop') return () => undefined;
  let bitti = false;
  let zamanlayici: ReturnType<typeof setInterval> | undefined;
  const gorunurluk = () => void kontrol();
  const durdur = () => {
    bitti = true;
    if (zamanlayici !== undefined) clearInterval(zamanlayici);
    document.removeEventListener('visibilitychange', gorunurluk);
  };
  let kontrolEdiyor = false;
  async function kontrol(): Promise<void> {
    if (bitti || kontrolEdiyor || document.visibilityState !== 'visible' || !surumGoruldu(surum)) return;
    kontrolEdiyor = true;
    try {
      let arkada = false;
      try {
        arkada = (await invoke<boolean>('arkada_mi')) === true;
      } catch {
        arkada = false;
      }
      if (arkada || bitti) return;
      durdur();
      yaz(ACILISTA_BASLAT_ANAHTARI, 'bildirildi');
      onayGoster(BILDIRIM);
    } finally {
      kontrolEdiyor = false;
    }
  }

  void (async () => {
    let durum: boolean | null = null;
    try {
      const d = await invoke<unknown>('acilista_baslat_durumu');
      durum = typeof d === 'boolean' ? d : null;
    } catch (e) {
      console.warn('>>> [acilis] durum okunamadi:', e);
      durum = null;
    }
    if (bitti) return;
    const kayit = kayitOku();
    const karar = acilisKarari(durum, kayit);
    if (karar.ac) {
      try {
        await invoke('acilista_baslat_ayarla', { acik: true });
      } catch (e) {
        console.warn('>>> [acilis] varsayilan acilamadi:', e);
        return;
      }
      yaz(ACILISTA_BASLAT_ANAHTARI, 'acildi');
    } else if (durum !== null && kayit === null) {
      yaz(ACILISTA_BASLAT_ANAHTARI, 'acildi');
    }
    if (!karar.bildir || bitti) return;
    document.addEventListener('visibilitychange', gorunurluk);
    zamanlayici = setInterval(gorunurluk, 3000);
    void kontrol();
  })();
  return durdur;
}

const tekDugmeliOnay = (s: OnaySecenegi) =>
  confirmDialog({ baslik: s.baslik, metin: s.metin, onayMetni: s.dugme, tekDugme: true });

export interface StartAtLoginNoticeProps {
  version: string | null;
  allowed: boolean;
  onayGoster?: (s: OnaySecenegi) => unknown;
}

export function StartAtLoginNotice({ version, allowed, onayGoster = tekDugmeliOnay }: StartAtLoginNoticeProps): null {
  useEffect(() => {
    if (!version || !allowed) return;
    return acilisBildirimiBaslat(version, onayGoster);
  }, [version, allowed, onayGoster]);
  return null;
}
