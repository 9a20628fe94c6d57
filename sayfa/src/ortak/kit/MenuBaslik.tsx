import type { ReactNode } from 'react';

// A section header row of the quick menus: icon, title cut with an ellipsis, content on the right.
export function MenuBaslik({ icon, title, right }: { icon?: ReactNode; title: string; right?: ReactNode }) {
  return (
    <div className="flex items-center gap-2 px-2 py-1.5 text-xs font-semibold text-muted-foreground">
      {icon && <span className="shrink-0">{icon}</span>}
      <span className="min-w-0 flex-1 truncate">{title}</span>
      {right && <span className="shrink-0">{right}</span>}
    </div>
  );
}
