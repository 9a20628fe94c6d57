// Entry of the stand-alone lesson-call page (gorusme.html, which the site serves for
// /g/{code} and /gorusme): what the address asks for, without the main application.
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './gorusme.css';
import { sayfaIstegi } from './gorusmeCekirdek';
import { GorusmeSayfasi } from './GorusmeSayfasi';

createRoot(document.getElementById('gorusme')!).render(
  <StrictMode>
    <GorusmeSayfasi istek={sayfaIstegi(location)} />
  </StrictMode>,
);
