// The error box of the sign-in screens.
export function HataKutusu({ metin, className = '' }: { metin: string; className?: string }) {
  if (!metin) return null;
  return (
    <div
      role="alert"
      data-giris-hatasi=""
      className={`rounded-lg border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive ${className}`}
    >
      {metin}
    </div>
  );
}
