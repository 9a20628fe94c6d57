// A group conversation's picture: an identicon made from the group id. When an identicon
// service is set (VITE_QUVANA_IDENTICON, an http(s) address with "{seed}" where the id
// goes, else the id is sent as "seed"), its picture is used; without one, or when it
// fails, the page draws the same kind of picture itself, so nothing leaves the machine.
import { toSvg } from 'jdenticon';
import { adresler } from '../../arka/adresler';

export function grupResmiCiz(tohum: string): string {
  return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(toSvg(tohum, 64, { padding: 0.12, backColor: '#1f1f2bff' }))}`;
}

export function grupAvatari(tohum: string, servis: string = adresler.identicon): string {
  if (!/^https?:\/\//i.test(servis)) return grupResmiCiz(tohum);
  const t = encodeURIComponent(tohum);
  if (servis.includes('{seed}')) return servis.split('{seed}').join(t);
  return `${servis}${servis.includes('?') ? '&' : '?'}seed=${t}`;
}
