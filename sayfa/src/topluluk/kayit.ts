// The full community document as the settings screens read it (the main screen's record
// keeps only what the sidebar needs), and a live read of one community.
import { useEffect, useMemo, useState } from 'react';
import type { Arka } from '../arka';
import { toplulukKaydi, type Topluluk } from '../ana/anaDurumu';
import { presenceOf } from '../ortak/model/durum';
import { sortByName } from '../ortak/model/metin';
import { VARSAYILAN_ROL_RENGI, type Rol } from '../ana/izinler';
import { zamanMs } from '../ana/davetler';
import { grupEtiketiOku, type GrupEtiketi } from './grupEtiketi';
import type { Katilim, Uye } from './uyeler';

export interface ToplulukBelgesi extends Topluluk {
  roles: Rol[];
  nicknames: Record<string, string>;
  serverMuted: string[];
  serverDeafened: string[];
  discoverReason: string;
  grupEtiketi: GrupEtiketi | null;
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
    grupEtiketi: grupEtiketiOku(v.grupEtiketi),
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

// The member list: each member's profile and presence, live, in people order.
export function useUyeListesi(arka: Arka, ids: readonly string[]): Uye[] {
  const [profiller, setProfiller] = useState<Record<string, Record<string, unknown> | null>>({});
  const [baglantilar, setBaglantilar] = useState<Record<string, string | null>>({});
  const anahtar = [...new Set(ids)].join(',');
  useEffect(() => {
    const l = anahtar.split(',').filter(Boolean);
    const kapat = l.flatMap((id) => [
      arka.belgeler.doc(`users/${id}`).onSnapshot(
        (b) => setProfiller((o) => ({ ...o, [id]: b.exists() ? (b.data() ?? {}) : null })),
        (e) => console.warn('>>> [uye] profil okunamadi:', id, e),
      ),
      arka.db.ref(`presence/${id}`).on(
        'value',
        (a) => setBaglantilar((o) => ({ ...o, [id]: typeof a.val() === 'string' ? (a.val() as string) : null })),
        () => setBaglantilar((o) => ({ ...o, [id]: null })),
      ),
    ]);
    return () => kapat.forEach((k) => k());
  }, [arka, anahtar]);
  return useMemo(() => {
    const l = anahtar.split(',').filter(Boolean).map((id): Uye => {
      const p = profiller[id] ?? {};
      const m = (a: string) => (typeof p[a] === 'string' ? (p[a] as string) : '');
      const spotify = p.spotifyStatus as { isPlaying?: unknown } | undefined;
      return {
        id,
        name: m('fullName') || m('username') || 'Müzisyen',
        username: m('username'),
        instrument: m('instrument') || '(Yok)',
        avatar: m('avatar'),
        status: presenceOf({ baglanti: baglantilar[id], elle: m('manualStatus'), profil: m('status'), bosta: p.bosta === true, muzik: spotify?.isPlaying === true }),
      };
    });
    return sortByName(l, (u) => u.name, (u) => u.id);
  }, [anahtar, profiller, baglantilar]);
}

// Join records of a community, read once (managers only ask).
export function useKatilimlar(arka: Arka, cid: string, oku: boolean): Record<string, Katilim> {
  const [k, setK] = useState<Record<string, Katilim>>({});
  useEffect(() => {
    if (!oku) return;
    let iptal = false;
    arka.belgeler.collection(`communities/${cid}/katilimlar`).get().then(
      (s) => {
        if (iptal) return;
        const v: Record<string, Katilim> = {};
        s.docs.forEach((d) => {
          const x = d.data() ?? {};
          v[d.id] = { yol: typeof x.yol === 'string' ? x.yol : '', anahtar: typeof x.anahtar === 'string' ? x.anahtar : '', zaman: zamanMs(x.zaman) };
        });
        setK(v);
      },
      (e: unknown) => console.warn('>>> [uye] katilma kayitlari okunamadi:', e),
    );
    return () => {
      iptal = true;
    };
  }, [arka, cid, oku]);
  return k;
}
