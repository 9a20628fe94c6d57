import { Component, type ErrorInfo, type ReactNode } from 'react';

interface Durum {
  hata: Error | null;
  bilesenIzi: string;
}

export function hataMetni(hata: Error, bilesenIzi: string): string {
  return ['Hata: ' + hata.name + ': ' + hata.message, '', hata.stack ?? '', '', 'Bilesen izi:', bilesenIzi].join('\n');
}

const tamEkran: React.CSSProperties = {
  position: 'fixed',
  inset: 0,
  overflow: 'auto',
  padding: '32px',
  background: '#161618',
  color: '#f2f2f2',
  fontFamily: 'sans-serif',
  zIndex: 2147483000,
};

// Replaces a screen that throws while drawing with a failure screen the user can copy.
export class ScreenErrorBoundary extends Component<{ children: ReactNode }, Durum> {
  state: Durum = { hata: null, bilesenIzi: '' };

  static getDerivedStateFromError(hata: unknown): Partial<Durum> {
    return { hata: hata instanceof Error ? hata : new Error(String(hata)) };
  }

  componentDidCatch(hata: unknown, bilgi: ErrorInfo): void {
    const iz = bilgi.componentStack ?? '';
    console.error('>>> [cizim] agac coktu:', hata, iz);
    this.setState({ bilesenIzi: iz });
  }

  render(): ReactNode {
    const { hata, bilesenIzi } = this.state;
    if (!hata) return this.props.children;
    const metin = hataMetni(hata, bilesenIzi);
    return (
      <div role="alert" style={tamEkran}>
        <h1>Bir şeyler ters gitti</h1>
        <p>
          Ekran çizilirken bir hata oluştu. Aşağıdaki metni kopyalayıp bize gönderirsen sorunun tam olarak nerede
          olduğunu görebiliriz.
        </p>
        <pre style={{ whiteSpace: 'pre-wrap', userSelect: 'text' }}>{metin}</pre>
        <button type="button" onClick={() => void navigator.clipboard?.writeText(metin).catch(() => undefined)}>
          Hatayı kopyala
        </button>{' '}
        <button type="button" onClick={() => location.reload()}>
          Yeniden yükle
        </button>
      </div>
    );
  }
}
