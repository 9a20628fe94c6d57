// Entry of the notification window's page (bildirim.html).
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../stiller/genel.css';
import '../stiller/tema.css';
import { BildirimSayfasi } from './BildirimSayfasi';

export function bildirimSayfasiniBaslat(kok: HTMLElement): void {
  const b = document.documentElement;
  b.style.background = 'transparent';
  document.body.style.background = 'transparent';
  b.style.fontSize = '16px';
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  createRoot(kok).render(
    <StrictMode>
      <BildirimSayfasi />
    </StrictMode>,
  );
}

bildirimSayfasiniBaslat(document.getElementById('bildirim')!);
