// A user's picture: through the file host, without a referrer, with a "view" menu on right click.
import { useEffect, useState } from 'react';
import { fileUrl } from '../uzak/dosya';
import { cn } from './cn';
import { DEFAULT_AVATAR } from './marka';

export const BUYUT_OLAYI = 'quvana-enlarge-image';

export function AvatarResmi({ src, alt = '', className }: { src?: string | null; alt?: string; className?: string }) {
  const adres = src && src !== DEFAULT_AVATAR ? fileUrl(src) : '';
  const [bozuk, setBozuk] = useState(false);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);

  useEffect(() => setBozuk(false), [adres]);
  useEffect(() => {
    if (!menu) return;
    const kapat = () => setMenu(null);
    const z = setTimeout(() => {
      window.addEventListener('click', kapat);
      window.addEventListener('contextmenu', kapat);
    });
    return () => {
      clearTimeout(z);
      window.removeEventListener('click', kapat);
      window.removeEventListener('contextmenu', kapat);
    };
  }, [menu]);

  const gercek = Boolean(adres) && !bozuk;
  return (
    <>
      <img
        data-slot="avatar-image"
        src={gercek ? adres : DEFAULT_AVATAR}
        alt={alt}
        referrerPolicy="no-referrer"
        className={cn('aspect-square size-full rounded-full object-cover', className)}
        onError={() => setBozuk(true)}
        onContextMenu={(e) => {
          if (!gercek) return;
          e.preventDefault();
          e.stopPropagation();
          setMenu({ x: e.clientX, y: e.clientY });
        }}
      />
      {menu && (
        <div role="menu" className="fixed z-[1200] rounded-md border bg-popover p-1 text-sm shadow-lg" style={{ left: menu.x, top: menu.y }}>
          <button
            type="button"
            role="menuitem"
            className="block w-full rounded px-3 py-1.5 text-left hover:bg-secondary"
            onClick={() => {
              window.dispatchEvent(new CustomEvent(BUYUT_OLAYI, { detail: adres }));
              setMenu(null);
            }}
          >
            Fotoğrafı Görüntüle
          </button>
        </div>
      )}
    </>
  );
}

// The fallback: the default picture, and the text for screen readers.
export function AvatarYedegi({ text }: { text?: string }) {
  return (
    <span data-slot="avatar-fallback" className="relative block size-full">
      <img src={DEFAULT_AVATAR} alt="" aria-hidden="true" className="size-full rounded-full" />
      {text && <span className="sr-only">{text}</span>}
    </span>
  );
}
