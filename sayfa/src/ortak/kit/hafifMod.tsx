// Light (low-power) mode: the stored choice, applying it, the start decision and the first-run question.
import { useEffect, useState } from 'react';
import { Modal } from './Modal';
import { yerelOku, yerelYaz } from '../depo';

export const HAFIF_MOD_ANAHTARI = 'quvana_hafif_mod_v2';
export const HAFIF_MOD_OLAYI = 'quvana-hafif-mod';

export type HafifSecim = 'acik' | 'kapali' | null;

export function hafifSecimOku(): HafifSecim {
  const d = yerelOku(HAFIF_MOD_ANAHTARI);
  return d === 'acik' || d === 'kapali' ? d : null;
}

export function hafifSecimYaz(secim: HafifSecim): void {
  yerelYaz(HAFIF_MOD_ANAHTARI, secim);
}

export const hafifSecimYok = () => hafifSecimOku() == null;

export function hafifModUygula(acik: boolean): void {
  document.documentElement.classList.toggle('hafif-mod', acik);
  document.body.classList.toggle('performance-optimized', acik);
  window.dispatchEvent(new CustomEvent(HAFIF_MOD_OLAYI, { detail: acik }));
}

export const hafifModAcik = () => document.documentElement.classList.contains('hafif-mod');

export interface MakineProfili {
  cizici: string;
  yazilimla: boolean;
  islemci: number;
  bellekGb: number;
}

const YAZILIM = ['swiftshader', 'software', 'llvmpipe', 'basic render', 'microsoft basic'];

export function makineProfiliKur(cizici: string, islemci?: number, bellekGb?: number): MakineProfili {
  const kucuk = cizici.toLowerCase();
  return {
    cizici,
    yazilimla: YAZILIM.some((s) => kucuk.includes(s)),
    islemci: islemci || 4,
    bellekGb: bellekGb || 4,
  };
}

function ciziciAdi(): string {
  try {
    const gl = document.createElement('canvas').getContext('webgl');
    const uzanti = gl?.getExtension('WEBGL_debug_renderer_info');
    return gl && uzanti ? String(gl.getParameter(uzanti.UNMASKED_RENDERER_WEBGL) ?? '') : '';
  } catch {
    return '';
  }
}

let profil: MakineProfili | null = null;
export function makineProfili(): MakineProfili {
  profil ??= makineProfiliKur(
    ciziciAdi(),
    navigator.hardwareConcurrency,
    (navigator as Navigator & { deviceMemory?: number }).deviceMemory,
  );
  return profil;
}

export const dusukGuclu = (p: MakineProfili) => p.yazilimla || p.islemci <= 2 || p.bellekGb <= 2;

// The stored choice; else on inside the desktop or phone shell, or on a weak machine.
export function hafifModBaslangic(secim: HafifSecim, kabukta: boolean, zayif: boolean): boolean {
  if (secim) return secim === 'acik';
  return kabukta || zayif;
}

export function HafifModIstemi({ onAnswer, zayif }: { onAnswer: (acik: boolean) => void; zayif: boolean }) {
  const [hazir, setHazir] = useState(false);
  useEffect(() => {
    const z = setTimeout(() => setHazir(true), 800);
    return () => clearTimeout(z);
  }, []);
  return (
    <Modal open onClose={() => undefined} dismissOnBackdrop={false} dismissOnEscape={false} aria-label="Hafif Mod">
      <div className="max-w-md space-y-3 rounded-xl bg-card p-6 text-card-foreground">
        <h2 className="text-lg font-semibold">Quvana Hafif Mod'u açmak ister misin?</h2>
        <p className="text-sm">Sen seçene kadar Quvana hafif modda çalışıyor.</p>
        <p className="text-sm text-muted-foreground">
          Hafif Mod animasyonları, geçişleri ve şeffaflık efektlerini kapatır; çöp adam, ses halkaları ve ölçerler daha
          seyrek çizilir. Eski ya da zayıf bilgisayarlarda Quvana'yı belirgin şekilde hızlandırır. Hiçbir işlev kaybolmaz.
        </p>
        <p className="text-sm text-muted-foreground">Kapalıyken her şey ekranının yenileme hızında, tam akıcılıkla çizilir.</p>
        {zayif && <p className="text-sm font-medium">Bilgisayarın için önerimiz: Aç.</p>}
        <div className="flex gap-2">
          <button type="button" disabled={!hazir} onClick={() => onAnswer(false)} className="rounded-md border px-3 py-2">
            Hayır, Yüksek Kalite
          </button>
          <button
            type="button"
            disabled={!hazir}
            onClick={() => onAnswer(true)}
            className="rounded-md bg-primary px-3 py-2 text-primary-foreground"
          >
            Düşük Güç Modunu Aç
          </button>
        </div>
        <p className="text-xs text-muted-foreground">
          İstediğin zaman Ayarlar → Görünüm → Quvana Hafif Mod'dan değiştirebilirsin.
        </p>
      </div>
    </Modal>
  );
}
