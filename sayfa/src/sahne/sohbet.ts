// Chats opened from stage mode, on the host's side: which chat a request names (only the user's
// own channels and friends), its messages as the document shows them, and a send's checks.
import { visibleChannels } from '../ortak/model/gorunurluk';
import { fileUrl } from '../ortak/uzak/dosya';
import type { SahneBaglami } from '../ana/sahneYayini';
import { kirp, resimAdresi } from './mod/metin';

type Alan = Record<string, unknown>;
const nesne = (v: unknown): v is Alan => !!v && typeof v === 'object' && !Array.isArray(v);
const liste = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

export interface Sohbet {
  anahtar: string;
  yol: string;
  tur: 'dm' | 'kanal';
  baslik: string;
  altBaslik: string;
  toplulukId: string | null;
  kanalId: string | null;
  karsiId: string | null;
}

export function sohbetCoz(k: SahneBaglami | null, tur: unknown, id: unknown): Sohbet | null {
  if (!k?.benimId || typeof id !== 'string' || id.length < 1 || id.length > 200) return null;
  const ben = k.benimId;
  if (tur === 'kanal') {
    for (const ham of k.topluluklar) {
      const c = nesne(ham) ? ham : {};
      const sahip = c.ownerId === ben;
      if (!sahip && !liste(c.members).includes(ben)) continue;
      const yonetici = sahip || liste(c.admins).includes(ben);
      const kanallar = liste(c.channels).filter((x): x is Alan & { id: string } => nesne(x) && typeof x.id === 'string');
      const kanal = visibleChannels(kanallar, { id: ben, sahip, yonetici }).find((x) => x.id === id && x.type === 'text');
      if (kanal)
        return {
          anahtar: `kanal:${id}`, yol: `channels/${id}`, tur: 'kanal', baslik: `#${kirp(kanal.name, 40) || 'kanal'}`,
          altBaslik: kirp(c.name, 40), toplulukId: typeof c.id === 'string' ? c.id : null, kanalId: id, karsiId: null,
        };
    }
    return null;
  }
  if (tur !== 'dm' || id === ben) return null;
  const a = k.arkadaslar.find((x) => nesne(x) && x.id === id) as Alan | undefined;
  if (!a) return null;
  return {
    anahtar: `dm:${id}`, yol: `dms/${[ben, id].sort().join('_')}`, tur: 'dm', baslik: kirp(a.name, 40) || 'Arkadaş',
    altBaslik: 'Özel mesaj', toplulukId: null, kanalId: null, karsiId: id,
  };
}

const TURLER: Record<string, string> = {
  text: 'metin', image: 'resim', file: 'dosya', video: 'dosya', audio: 'ses', voice: 'ses', voice_invite: 'davet', server_invite: 'davet',
};
const GECERLI_ID = /^[A-Za-z0-9_-]{1,200}$/;

function davetTuru(m: Alan): string {
  const v = nesne(m.voiceInvite) ? m.voiceInvite : null;
  if (v && typeof v.roomId === 'string' && GECERLI_ID.test(v.roomId)) return 'ses';
  const s = nesne(m.serverInvite) ? m.serverInvite : null;
  if (s && typeof s.inviteId === 'string' && GECERLI_ID.test(s.inviteId) && typeof s.communityId === 'string' && GECERLI_ID.test(s.communityId)) return 'topluluk';
  return '';
}

// The last 60 messages by time, in the document's fields.
export function mesajlariKur(ham: unknown, benimId: string) {
  const l = Object.entries(nesne(ham) ? ham : {}).flatMap(([anahtar, v]) => {
    if (!nesne(v)) return [];
    const tur = TURLER[typeof v.type === 'string' ? v.type : 'text'] ?? 'diger';
    const dosya = typeof v.fileUrl === 'string' ? fileUrl(v.fileUrl) : '';
    const yanit = typeof v.replyToUser === 'string' || typeof v.replyToContent === 'string'
      ? { ad: kirp(v.replyToUser, 32), metin: kirp(v.replyToContent, 120) } : null;
    return [{
      id: kirp(anahtar, 60),
      ad: kirp(v.userName, 32) || 'Müzisyen',
      avatar: resimAdresi(v.userAvatar, fileUrl),
      metin: kirp(typeof v.content === 'string' ? v.content : v.text, 2000),
      zaman: typeof v.timestamp === 'number' ? v.timestamp : 0,
      tur,
      dosya: /^https:\/\//.test(dosya) ? dosya : '',
      benim: v.userId === benimId,
      duzenlendi: typeof v.editedAt === 'number',
      davet: davetTuru(v),
      yanit,
    }];
  });
  return l.sort((a, b) => a.zaman - b.zaman).slice(-60);
}

// A message's item the user may open: an address, or an invitation for the main screen.
export type SohbetOgesi =
  | { tur: 'adres'; adres: string }
  | { tur: 'ses'; odaId: string; kanalAdi: string; toplulukId: string | null }
  | { tur: 'topluluk'; davetId: string; toplulukId: string };

const BAGLANTI = /https?:\/\/[^\s<>"']+/g;
export const baglantilar = (metin: string) => metin.match(BAGLANTI) ?? [];

export function sohbetOgesiCoz(ham: unknown, mesajId: unknown, tur: unknown, sira: unknown): SohbetOgesi | null {
  const harita = nesne(ham) ? ham : {};
  if (typeof mesajId !== 'string' || !Object.hasOwn(harita, mesajId) || !nesne(harita[mesajId])) return null;
  const m = harita[mesajId] as Alan;
  if (tur === 'dosya') {
    const a = typeof m.fileUrl === 'string' ? fileUrl(m.fileUrl) : '';
    return /^https:\/\//.test(a) ? { tur: 'adres', adres: a } : null;
  }
  if (tur === 'baglanti') {
    const l = baglantilar(kirp(typeof m.content === 'string' ? m.content : m.text, 2000));
    const a = typeof sira === 'number' && Number.isInteger(sira) ? l[sira] : undefined;
    return a ? { tur: 'adres', adres: a } : null;
  }
  if (tur !== 'davet') return null;
  const v = nesne(m.voiceInvite) ? m.voiceInvite : null;
  if (v && typeof v.roomId === 'string' && GECERLI_ID.test(v.roomId))
    return { tur: 'ses', odaId: v.roomId, kanalAdi: kirp(v.channelName, 60) || 'Ses Odası', toplulukId: typeof v.communityId === 'string' && GECERLI_ID.test(v.communityId) ? v.communityId : null };
  const s = nesne(m.serverInvite) ? m.serverInvite : null;
  if (s && typeof s.inviteId === 'string' && GECERLI_ID.test(s.inviteId) && typeof s.communityId === 'string' && GECERLI_ID.test(s.communityId))
    return { tur: 'topluluk', davetId: s.inviteId, toplulukId: s.communityId };
  return null;
}

export const METIN_SINIRI = 2000;

// The text of a send to the open chat; null when the chat or the text does not fit.
export function gonderimDenetle(acik: Sohbet | null, anahtar: unknown, metin: unknown): string | null {
  if (!acik || anahtar !== acik.anahtar || typeof metin !== 'string') return null;
  const t = metin.trim();
  return t && t.length <= METIN_SINIRI ? t : null;
}
