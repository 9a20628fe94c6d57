// The decor workshop as the page mounts it: stage cards draw their persons with the character
// sprites, which live above the venues' layer.
import DekorAtolyesi from './DekorAtolyesi';
import { kartKisiCizeriniKur } from './hediye/kart';
import { kartKisisiCiz } from '../profil/karakter/kartKisisi';

export default function DekorGelistirme() {
  kartKisiCizeriniKur(kartKisisiCiz);
  return <DekorAtolyesi />;
}
