// Development screens of the profile area.
import { useState } from 'react';
import type { EkranKaydi } from '../gelistirme/ekranlar';
import { Toaster } from '../ortak/kit/Bildirimler';
import { kucukDugme } from '../ortak/kit/dugme';
import { ImageCropperModal } from './ImageCropperModal';

// A made-up picture: an opaque colour field, or a disc on a transparent ground.
function ornekResim(saydam: boolean): string {
  const t = document.createElement('canvas');
  t.width = 480;
  t.height = 360;
  const c = t.getContext('2d')!;
  const g = c.createLinearGradient(0, 0, 480, 360);
  g.addColorStop(0, '#f59e0b');
  g.addColorStop(1, '#7c3aed');
  c.fillStyle = g;
  if (saydam) {
    c.beginPath();
    c.arc(240, 180, 120, 0, Math.PI * 2);
    c.fill();
  } else c.fillRect(0, 0, 480, 360);
  return t.toDataURL('image/png');
}

function KirpiciDenemesi() {
  const [acik, setAcik] = useState<null | 'dolu' | 'saydam'>(null);
  const [cikti, setCikti] = useState('');
  return (
    <div className="flex min-h-screen flex-col items-center gap-4 bg-background p-8 text-foreground">
      <div className="flex gap-2">
        <button type="button" className={kucukDugme} onClick={() => setAcik('dolu')}>Profil fotoğrafı (daire, JPEG)</button>
        <button type="button" className={kucukDugme} onClick={() => setAcik('saydam')}>Topluluk resmi (saydam, PNG)</button>
      </div>
      {cikti && <img data-kirpici-cikti={cikti.slice(5, cikti.indexOf(';'))} src={cikti} alt="Kırpılmış görsel" className="rounded-lg border border-border" />}
      {acik === 'dolu' && (
        <ImageCropperModal imageSrc={ornekResim(false)} title="Profil Fotoğrafını Düzenle" onCancel={() => setAcik(null)}
          onApply={(d) => { setCikti(d); setAcik(null); }} />
      )}
      {acik === 'saydam' && (
        <ImageCropperModal imageSrc={ornekResim(true)} shape="squircle" saydamlik onCancel={() => setAcik(null)}
          onApply={(d) => { setCikti(d); setAcik(null); }} />
      )}
    </div>
  );
}

export const PROFIL_EKRANLARI: Record<string, EkranKaydi> = {
  kirpici: {
    baslik: 'Profil: görsel kırpıcı',
    ciz: () => (
      <>
        <KirpiciDenemesi />
        <Toaster theme="dark" />
      </>
    ),
  },
};
