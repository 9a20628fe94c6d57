// Entry of the stand-alone lesson-call page (gorusme.html, which the site serves for
// /g/{code} and /gorusme): what the address asks for, without the main application.
// No StrictMode: its second run of effects in development would leave the preview's
// ready-made rooms as a closed screen leaves its call.
import { createRoot } from 'react-dom/client';
import './gorusme.css';
import { sayfaIstegi } from './gorusmeCekirdek';
import { GorusmeSayfasi } from './GorusmeSayfasi';

createRoot(document.getElementById('gorusme')!).render(<GorusmeSayfasi istek={sayfaIstegi(location)} />);
