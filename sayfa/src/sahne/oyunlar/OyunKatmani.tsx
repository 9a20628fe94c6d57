// The frame every table game opens in: a dark layer over the room with a title, a subtitle,
// optional buttons and the close button; Escape closes. Game sounds are on while it is open.
import { useEffect, type ReactNode } from 'react';
import { oyunSesiAc } from './oyunSesleri';

export interface OyunKatmaniOzellikleri {
  baslik: string;
  altBaslik: string;
  dugmeler?: ReactNode;
  kapat?: () => void;
  /** False where two games share one page (the preview): each fills its own box. */
  tamEkran?: boolean;
  children: ReactNode;
}

export function OyunKatmani({ baslik, altBaslik, dugmeler, kapat, tamEkran = true, children }: OyunKatmaniOzellikleri) {
  useEffect(() => {
    oyunSesiAc(true);
    // Browsers start an audio context suspended until the user does something.
    const uyan = () => void oyunSesiAc(true);
    window.addEventListener('pointerdown', uyan);
    window.addEventListener('keydown', uyan);
    return () => {
      window.removeEventListener('pointerdown', uyan);
      window.removeEventListener('keydown', uyan);
      oyunSesiAc(false);
    };
  }, []);
  useEffect(() => {
    if (!kapat) return;
    const tus = (e: KeyboardEvent) => {
      if (e.key === 'Escape') kapat();
    };
    window.addEventListener('keydown', tus);
    return () => window.removeEventListener('keydown', tus);
  }, [kapat]);
  return (
    <div
      data-oyun-katmani
      style={{
        position: tamEkran ? 'fixed' : 'relative',
        inset: tamEkran ? 0 : undefined,
        zIndex: tamEkran ? 50 : undefined,
        background: 'rgba(8,8,12,0.92)',
        color: '#ecebf2',
        fontFamily: 'system-ui, sans-serif',
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 10,
        padding: 16,
      }}
    >
      <h2 style={{ margin: 0, fontSize: 20 }}>{baslik}</h2>
      <p style={{ margin: 0, fontSize: 13, opacity: 0.75, maxWidth: 560, textAlign: 'center' }}>{altBaslik}</p>
      {children}
      <div style={{ display: 'flex', gap: 8 }}>
        {dugmeler}
        {kapat && (
          <button type="button" onClick={kapat} style={DUGME}>
            Kapat (Esc)
          </button>
        )}
      </div>
    </div>
  );
}

export const DUGME = {
  background: '#2b2b38',
  color: '#ecebf2',
  border: '1px solid #4a4a5c',
  borderRadius: 6,
  padding: '6px 14px',
  cursor: 'pointer',
  fontSize: 13,
} as const;

export const SON_KUTUSU = {
  position: 'absolute',
  inset: 0,
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  justifyContent: 'center',
  gap: 8,
  background: 'rgba(0,0,0,0.6)',
  textAlign: 'center',
} as const;

/** The end screen over a game's canvas: its heading, lines and the button to play again. */
export function SonKutusu({ son, tekrar }: { son: { baslik: string; satirlar: string[] }; tekrar?: { metin: string; yap: () => void } }) {
  return (
    <div data-son style={SON_KUTUSU}>
      <strong style={{ fontSize: 22 }}>{son.baslik}</strong>
      {son.satirlar.map((s) => (
        <span key={s}>{s}</span>
      ))}
      {tekrar && (
        <button type="button" style={DUGME} onClick={tekrar.yap}>
          {tekrar.metin}
        </button>
      )}
    </div>
  );
}
