// Names, usernames and pictures of a list of people (mention completion), read once per list.
import { useEffect, useState } from 'react';
import { useUygulama } from '../../uygulama';
import type { Kisi } from '../../ortak/model/etiket';

export function useKisiler(ids: readonly string[]): Kisi[] {
  const { arka } = useUygulama();
  const [kisiler, setKisiler] = useState<Kisi[]>([]);
  const anahtar = ids.join(',');
  useEffect(() => {
    let iptal = false;
    void Promise.all(
      anahtar.split(',').filter(Boolean).map(async (id): Promise<Kisi> => {
        try {
          const d = (await arka.belgeler.doc(`users/${id}`).get()).data() ?? {};
          return { id, username: String(d.username ?? ''), name: String(d.fullName || d.username || 'Müzisyen'), avatar: String(d.avatar ?? '') };
        } catch {
          return { id };
        }
      }),
    ).then((l) => !iptal && setKisiler(l));
    return () => {
      iptal = true;
    };
  }, [arka, anahtar]);
  return kisiler;
}
