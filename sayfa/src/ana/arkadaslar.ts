// The friends list: each friend's profile and presence, live, with the visible status and the
// activity line shown under a name.
import { useEffect, useState } from 'react';
import type { Arka } from '../arka';
import { presenceOf, type Durum } from '../ortak/model/durum';
import { sortByName } from '../ortak/model/metin';
import { sesOdasiOku, type OkunanOda } from './sesOdasiKutusu';

export const JAM_IFADELERI = [
  'Fena takılıyor', 'Ses odasını titretiyor', 'Jam yapıyor', 'Akorları döktürüyor', 'Ritmi yakalamış', 'Sahneyi ısıtıyor',
  'Tempoyu yükseltiyor', 'Doğaçlamada', 'Parmakları alev almış', 'Groove’a girmiş', 'Riff üstüne riff', 'Bas partisini oturtuyor',
  'Solo atıyor', 'Nakaratı çalışıyor', 'Prova odasında', 'Kulaklıkla kaybolmuş', 'Metronomla yarışıyor', 'Ekiple çalıyor',
  'Yeni bir şarkının peşinde', 'Tonunu arıyor', 'Mikrofonu kapmış', 'Pedallara basıyor', 'Duvarları sallıyor', 'Notalarla dans ediyor',
  'Ses kanalında coşmuş', 'Kafa sallatıyor', 'Köprüyü deniyor', 'Kayıt öncesi ısınıyor', 'Akorlarla konuşuyor', 'Gece mesaisinde',
] as const;

// 32-bit FNV-1a over UTF-16 code units.
export function fnv1a(metin: string): number {
  let h = 2166136261;
  for (let i = 0; i < metin.length; i++) {
    h ^= metin.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  return h >>> 0;
}

export interface Aktivite {
  tur: 'durum' | 'jam' | 'muzik';
  metin: string;
}

export interface MuzikDurumu {
  isConnected?: boolean;
  isPlaying?: boolean;
  trackName?: string;
  artistName?: string;
  [alan: string]: unknown;
}

// The line under a name; the jam phrase changes once an hour and differs between people.
export function aktiviteSatiri(id: string, durum: Durum, muzik: MuzikDurumu | null, simdi = Date.now()): Aktivite {
  if (durum === 'offline') return { tur: 'durum', metin: 'Çevrimdışı' };
  if (durum === 'jamming') return { tur: 'jam', metin: JAM_IFADELERI[fnv1a(`${id}:${Math.floor(simdi / 3_600_000)}`) % JAM_IFADELERI.length] };
  if (muzik?.isPlaying && muzik.trackName) return { tur: 'muzik', metin: muzik.artistName ? `${muzik.trackName} · ${muzik.artistName}` : muzik.trackName };
  if (durum === 'listening') return { tur: 'muzik', metin: 'Müzik Dinliyor' };
  if (durum === 'dnd') return { tur: 'durum', metin: 'Rahatsız Etmeyin' };
  if (durum === 'away') return { tur: 'durum', metin: 'Uzakta' };
  return { tur: 'durum', metin: 'Çevrimiçi' };
}

export interface Arkadas {
  id: string;
  name: string;
  username: string;
  instrument: string;
  vitrin: unknown[];
  avatar: string;
  status: Durum;
  activity: Aktivite;
  spotifyStatus: MuzikDurumu | null;
  oda: OkunanOda | null; // the voice room the friend sits in, from their ses_odasi record
}

export function arkadasKaydi(id: string, p: Record<string, unknown> | null, baglanti: unknown, simdi = Date.now(), oda: unknown = null): Arkadas {
  const m = (a: string) => (typeof p?.[a] === 'string' ? (p[a] as string) : '');
  const name = m('fullName') || m('name') || 'Müzisyen';
  const eposta = m('email');
  const username = m('username') || (eposta.includes('@') ? eposta.slice(0, eposta.indexOf('@')) : '') || name.replace(/\s+/g, '').toLocaleLowerCase('tr');
  const muzik = p?.spotifyStatus && typeof p.spotifyStatus === 'object' ? (p.spotifyStatus as MuzikDurumu) : null;
  const status = presenceOf({
    baglanti: typeof baglanti === 'string' ? baglanti : null,
    elle: m('manualStatus'),
    profil: m('status'),
    bosta: p?.bosta === true,
    muzik: muzik?.isPlaying === true,
  });
  return {
    id,
    name,
    username,
    instrument: m('instrument') || 'Gitar',
    vitrin: Array.isArray(p?.vitrin) ? p.vitrin : [],
    avatar: m('avatar'),
    status,
    activity: aktiviteSatiri(id, status, muzik, simdi),
    spotifyStatus: muzik,
    // an offline friend shows no room
    oda: status === 'offline' ? null : sesOdasiOku(oda),
  };
}

export const arkadaslariSirala = (l: readonly Arkadas[]) => sortByName(l, (a) => a.name, (a) => a.id);

// Listens to the friends collection and, per friend, to the profile and the presence node;
// `yuklendi` turns true after the first snapshot.
export function useArkadasListesi(arka: Arka, uid: string): { arkadaslar: Arkadas[]; yuklendi: boolean } {
  const [ids, setIds] = useState<string[]>([]);
  const [yuklendi, setYuklendi] = useState(false);
  const [profiller, setProfiller] = useState<Record<string, Record<string, unknown> | null>>({});
  const [baglantilar, setBaglantilar] = useState<Record<string, unknown>>({});
  useEffect(() => {
    setYuklendi(false);
    return arka.belgeler.collection(`users/${uid}/friends`).onSnapshot(
      (s) => {
        setIds(s.docs.map((b) => b.id));
        setYuklendi(true);
      },
      (e) => console.warn('>>> [arkadas] arkadaslar okunamadi:', e),
    );
  }, [arka, uid]);
  const anahtar = ids.join(',');
  useEffect(() => {
    const kapat = anahtar.split(',').filter(Boolean).flatMap((id) => [
      arka.belgeler.doc(`users/${id}`).onSnapshot(
        (b) => setProfiller((o) => ({ ...o, [id]: b.exists() ? (b.data() ?? {}) : null })),
        (e) => console.warn(`Error listening to friend Firestore profile ${id}:`, e),
      ),
      arka.db.ref(`presence/${id}`).on(
        'value',
        (a) => setBaglantilar((o) => ({ ...o, [id]: a.val() })),
        (e) => console.warn(`Error listening to friend RTDB presence ${id}:`, e),
      ),
    ]);
    return () => kapat.forEach((k) => k());
  }, [arka, anahtar]);
  const [odalar, setOdalar] = useState<Record<string, unknown>>({});
  useEffect(() => {
    let uyarildi = false;
    return arka.db.ref(`ses_odasi/${uid}`).on(
      'value',
      (a) => {
        const v = a.val();
        setOdalar(v && typeof v === 'object' ? (v as Record<string, unknown>) : {});
      },
      (e) => {
        if (!uyarildi) console.warn('>>> [ses_odasi] kutu okunamadi (Firebase kurali?):', e);
        uyarildi = true;
      },
    );
  }, [arka, uid]);
  const simdi = Date.now();
  const arkadaslar = arkadaslariSirala(ids.map((id) => arkadasKaydi(id, profiller[id] ?? null, baglantilar[id], simdi, odalar[id])));
  return { arkadaslar, yuklendi };
}
