// Avatars stored inline by older versions (data addresses) move to the file host once a
// session: the user's own and those of the communities the user owns.
import { useEffect, useState } from 'react';
import type { Arka } from '../arka';
import { uploadDataUrl } from '../ortak/uzak/dosya';
import type { Topluluk } from './anaDurumu';

export const eskiGorselMi = (a: unknown): a is string => typeof a === 'string' && a.startsWith('data:');

export interface GorselTasiyici {
  tasi(anahtar: string, avatar: unknown): Promise<void>;
}

// `anahtar` is the document path; each one is tried at most once per session.
export function gorselTasiyici(
  yaz: (yol: string, avatar: string) => Promise<unknown>,
  yukle: (veri: string, ad: string) => Promise<string> = uploadDataUrl,
): GorselTasiyici {
  const denenen = new Set<string>();
  return {
    async tasi(anahtar, avatar) {
      if (!eskiGorselMi(avatar) || denenen.has(anahtar)) return;
      denenen.add(anahtar);
      try {
        const yeni = await yukle(avatar, 'avatar');
        if (yeni && yeni !== avatar) await yaz(anahtar, yeni);
      } catch (e) {
        console.error(`>>> [gorsel] ${anahtar} tasinamadi:`, e);
      }
    },
  };
}

export function useGorselTasima(arka: Arka, uid: string | null, avatar: string | undefined, topluluklar: readonly Topluluk[]): void {
  const [tasiyici] = useState(() => gorselTasiyici((yol, yeni) => arka.belgeler.doc(yol).set({ avatar: yeni }, { merge: true })));
  useEffect(() => {
    if (!uid) return;
    void tasiyici.tasi(`users/${uid}`, avatar);
    for (const c of topluluklar) if (c.ownerId === uid) void tasiyici.tasi(`communities/${c.id}`, c.avatar);
  }, [uid, tasiyici, avatar, topluluklar]);
}
