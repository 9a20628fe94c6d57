// What stage mode does in the main screen through features above the bridge: joining a voice
// room, the effect changes and the audio settings. Rendered inside the main screen's context;
// it hands its operations to the bridge through `hedef`.
import { useEffect, type MutableRefObject } from 'react';
import { useUygulama } from '../uygulama';
import { useSesKatilimi } from '../cagri/useSesKatilimi';
import type { SahneEkIslemleri } from '../ana/sahneKoprusu';
import { useSahneSesYayini } from './sesYayini';

export default function SahneEkleri({ hedef }: { hedef: MutableRefObject<SahneEkIslemleri | null> }) {
  const u = useUygulama();
  const ses = useSahneSesYayini(u);
  const katilim = useSesKatilimi();
  hedef.current = {
    ...ses,
    odayaKatil: (kanal, ad, topluluk, dinleyici) => void katilim.katil(kanal, ad, topluluk, { dinleyici }),
  };
  useEffect(
    () => () => {
      hedef.current = null;
    },
    [hedef],
  );
  return null;
}
