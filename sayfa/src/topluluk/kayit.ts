// The full community document as the settings screens read it (the main screen's record
// keeps only what the sidebar needs), and a live read of one community.
import { useEffect, useState } from 'react';
import type { Arka } from '../arka';
import { toplulukKaydi, type Topluluk } from '../ana/anaDurumu';
import { VARSAYILAN_ROL_RENGI, type Rol } from './izinler';

export interface ToplulukBelgesi extends Topluluk {
  roles: Rol[];
  nicknames: Record<string, string>;
  serverMuted: string[];
  serverDeafened: string[];
  discoverReason: string;
}

const metinler = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);
const RENK = /^#[0-9a-fA-F]{6}$/;

function rolOku(v: unknown): Rol | null {
  if (!v || typeof v !== 'object') return null;
  const r = v as Record<string, unknown>;
  if (typeof r.id !== 'string' || !r.id) return null;
  return {
    id: r.id,
    name: typeof r.name === 'string' ? r.name : '',
    color: typeof r.color === 'string' && RENK.test(r.color) ? r.color : VARSAYILAN_ROL_RENGI,
    position: typeof r.position === 'number' ? Math.trunc(r.position) : 0,
    permissions: Number.isInteger(r.permissions) ? (r.permissions as number) : 0,
    memberIds: metinler(r.memberIds),
    hoist: r.hoist === true,
  };
}

export function toplulukBelgesi(id: string, v: Record<string, unknown>): ToplulukBelgesi | null {
  const c = toplulukKaydi(id, v);
  if (!c) return null;
  const nick = v.nicknames && typeof v.nicknames === 'object' && !Array.isArray(v.nicknames) ? (v.nicknames as Record<string, unknown>) : {};
  return {
    ...c,
    roles: (Array.isArray(v.roles) ? v.roles : []).map(rolOku).filter((r): r is Rol => r !== null),
    nicknames: Object.fromEntries(Object.entries(nick).filter((e): e is [string, string] => typeof e[1] === 'string')),
    serverMuted: metinler(v.serverMuted),
    serverDeafened: metinler(v.serverDeafened),
    discoverReason: typeof v.discoverReason === 'string' ? v.discoverReason : '',
  };
}

// undefined while loading, null when the community is gone.
export function useToplulukBelgesi(arka: Arka, id: string | null): ToplulukBelgesi | null | undefined {
  const [c, setC] = useState<ToplulukBelgesi | null | undefined>(undefined);
  useEffect(() => {
    if (!id) return;
    return arka.belgeler.doc(`communities/${id}`).onSnapshot(
      (b) => setC(b.exists() ? toplulukBelgesi(id, b.data() ?? {}) : null),
      (e) => console.error('>>> [topluluk] belge okunamadi:', e),
    );
  }, [arka, id]);
  return id ? c : null;
}
