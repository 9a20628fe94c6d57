// A member's roles as chips in the role colour; those who may give roles remove a chip or
// open "Rol ver" to pick from every role. The change is a conditional read-then-write of `roles`.
import { useState } from 'react';
import { toast } from 'sonner';
import { Check, Plus, X } from 'lucide-react';
import { useUygulama } from '../uygulama';
import { useAnaEkran } from '../ana/baglam';
import { BaglamMenusu, MenuOgesi, type MenuAcik } from '../ana/BaglamMenusu';
import { izinHatasi } from '../ana/davetler';
import { rolVerebilir, uyeRolleri, type Rol } from '../ana/izinler';
import { rolUyeligiYaz } from './islemler';
import type { ToplulukBelgesi } from './kayit';

const hataMetni = (e: unknown) => (e as Error)?.message ?? String(e);

export function useRolUyeligi(c: ToplulukBelgesi) {
  const { arka } = useUygulama();
  return async (hedef: string, ad: string, rol: Rol, ver: boolean) => {
    try {
      await rolUyeligiYaz(arka.belgeler, c.id, hedef, rol.id, ver);
      toast.success(ver ? `@${ad} artık ${rol.name}.` : `@${ad} için ${rol.name} kaldırıldı.`);
    } catch (e) {
      toast.error(izinHatasi(e) ? 'Rol verme yetkin yok. Yalnızca topluluk sahibi ve yöneticiler rol verebilir.' : `Rol güncellenemedi: ${hataMetni(e)}`);
    }
  };
}

export const rolSirasi = (roller: readonly Rol[]) => [...roller].sort((a, b) => b.position - a.position);

// The roles menu: every role by position, a check mark on the held ones.
export function RolMenusu({ c, hedef, ad, konum, kapat }: { c: ToplulukBelgesi; hedef: string; ad: string; konum: MenuAcik; kapat(): void }) {
  const degistir = useRolUyeligi(c);
  return (
    <BaglamMenusu konum={konum} kapat={kapat} etiket="Roller">
      <div className="w-[220px]" data-rol-menusu>
        {rolSirasi(c.roles).map((r) => {
          const var_ = r.memberIds.includes(hedef);
          return (
            <MenuOgesi key={r.id} simge={<span className="h-2.5 w-2.5 rounded-full" style={{ background: r.color }} />}
              sag={var_ ? <Check size={13} className="text-primary" /> : undefined}
              onClick={() => { kapat(); void degistir(hedef, ad, r, !var_); }}>{r.name || 'Rol'}</MenuOgesi>
          );
        })}
      </div>
    </BaglamMenusu>
  );
}

export function KisiRolleri({ c, hedef, ad }: { c: ToplulukBelgesi; hedef: string; ad: string }) {
  const { uid } = useAnaEkran();
  const degistir = useRolUyeligi(c);
  const [menu, setMenu] = useState<MenuAcik | null>(null);
  const roller = uyeRolleri(c, hedef);
  const verebilir = rolVerebilir(c, uid, hedef) && c.roles.length > 0;
  if (!roller.length && !verebilir) return null;
  return (
    <span data-kisi-rolleri className="flex flex-wrap items-center gap-1">
      {roller.map((r) => (
        <span key={r.id} data-rol-cipi={r.id} className="flex items-center gap-1 rounded-full border px-1.5 text-[11px] leading-5"
          style={{ color: r.color, borderColor: `${r.color}55`, background: `${r.color}1f` }}>
          <span className="h-1.5 w-1.5 rounded-full" style={{ background: r.color }} />
          {r.name || 'Rol'}
          {verebilir && (
            <button type="button" aria-label={`${r.name} rolünü kaldır`} title={`${r.name} rolünü kaldır`}
              className="rounded-full opacity-70 hover:opacity-100" onClick={() => void degistir(hedef, ad, r, false)}><X size={10} /></button>
          )}
        </span>
      ))}
      {verebilir && (
        <button type="button" className="flex items-center gap-0.5 rounded-full border border-dashed border-border px-1.5 text-[11px] leading-5 text-muted-foreground hover:text-foreground"
          onClick={(e) => { const r = e.currentTarget.getBoundingClientRect(); setMenu({ x: r.left, y: r.bottom + 4 }); }}>
          <Plus size={10} />Rol ver
        </button>
      )}
      {menu && <RolMenusu c={c} hedef={hedef} ad={ad} konum={menu} kapat={() => setMenu(null)} />}
    </span>
  );
}
