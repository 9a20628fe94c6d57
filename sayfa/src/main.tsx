import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';

function Giris() {
  return (
    <main className="giris">
      <h1>Quvana Studio</h1>
    </main>
  );
}

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Giris />
  </StrictMode>,
);
