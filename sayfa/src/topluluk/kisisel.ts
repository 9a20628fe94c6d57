// A personal invitation (`serverInvites/{id}`) as the screens read it.
import { DEFAULT_AVATAR } from '../ortak/kit/marka';

export interface KisiselDavet {
  id: string;
  communityId: string;
  communityName: string;
  communityShortName: string;
  communityColor: string;
  inviterId: string;
  inviterName: string;
  inviterAvatar: string;
}

export function kisiselDavetOku(id: string, v: Record<string, unknown>): KisiselDavet {
  const m = (a: string, yedek: string) => (typeof v[a] === 'string' && v[a] ? (v[a] as string) : yedek);
  return {
    id,
    communityId: m('communityId', ''),
    communityName: m('communityName', 'Topluluk'),
    communityShortName: m('communityShortName', 'VLM'),
    communityColor: m('communityColor', 'from-zinc-500 to-zinc-700'),
    inviterId: m('inviterId', ''),
    inviterName: m('inviterName', 'Müzisyen'),
    inviterAvatar: m('inviterAvatar', DEFAULT_AVATAR),
  };
}
