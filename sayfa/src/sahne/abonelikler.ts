// The host's live reads while stage mode is open: voice peers and room music of every
// visible voice channel, and the user's profile tracks.
import { useEffect, useMemo, useState } from 'react';
import { visibleChannels } from '../ortak/model/gorunurluk';
import type { Arka } from '../arka';
import type { SahneBaglami } from '../ana/sahneYayini';

type Alan = Record<string, unknown>;

export function sesKanallari(k: SahneBaglami | null): string[] {
  if (!k) return [];
  return k.topluluklar.flatMap((ham) => {
    const c = (ham ?? {}) as Alan;
    const sahip = c.ownerId === k.benimId;
    const yonetici = sahip || (Array.isArray(c.admins) && c.admins.includes(k.benimId));
    const kanallar = (Array.isArray(c.channels) ? c.channels : []).filter((x: Alan) => typeof x?.id === 'string') as (Alan & { id: string })[];
    return visibleChannels(kanallar, { id: k.benimId, sahip, yonetici }).filter((x) => x.type === 'voice').map((x) => x.id);
  });
}

export function useSahneAbonelikleri(arka: Arka, k: SahneBaglami | null) {
  const anahtar = sesKanallari(k).join(',');
  const [esler, setEsler] = useState<Record<string, unknown[]>>({});
  const [muzik, setMuzik] = useState<Record<string, unknown>>({});
  const [parcalar, setParcalar] = useState<unknown[]>([]);
  useEffect(() => {
    setEsler({});
    setMuzik({});
    const kapat = anahtar
      .split(',')
      .filter(Boolean)
      .flatMap((id) => [
        arka.db.ref(`rooms/${id}/voice_peers`).on(
          'value',
          (a) => {
            const v = a.val() as unknown;
            setEsler((o) => ({ ...o, [id]: v && typeof v === 'object' ? Object.values(v) : [] }));
          },
          () => setEsler((o) => ({ ...o, [id]: [] })),
        ),
        arka.db.ref(`rooms/${id}/muzik`).on('value', (a) => setMuzik((o) => ({ ...o, [id]: a.val() })), () => undefined),
      ]);
    return () => kapat.forEach((f) => f());
  }, [arka, anahtar]);
  const uid = k?.benimId ?? '';
  useEffect(() => {
    setParcalar([]);
    if (!uid) return;
    return arka.belgeler.doc(`users/${uid}`).onSnapshot(
      (b) => {
        const d = (b.exists() ? b.data() : {}) as { drafts?: unknown };
        setParcalar(Array.isArray(d.drafts) ? d.drafts : []);
      },
      () => setParcalar([]),
    );
  }, [arka, uid]);
  return useMemo(() => ({ esler, muzik, parcalar }), [esler, muzik, parcalar]);
}

// The open chat's last 60 messages by key, live; a read error is handed on as such.
export function useSohbetAboneligi(arka: Arka, yol: string | null, geldi: (ham: unknown, hata?: boolean) => void) {
  useEffect(() => {
    if (!yol) return;
    return arka.db
      .ref(`${yol}/messages`)
      .orderByKey()
      .limitToLast(60)
      .on('value', (a) => geldi(a.val()), (e) => geldi(e, true));
  }, [arka, yol, geldi]);
}
