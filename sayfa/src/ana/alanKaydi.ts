// The main screen's areas: which view shows which area, their names, and the registry the
// shell fills with the built screens (a screen reads it to know whether an area exists; it
// never imports the shell).
import type { ComponentType } from 'react';
import { ARSIV_KANALI, panelTuru, type Gorunum } from './anaDurumu';

export type AnaAlan =
  | 'pano' // the dashboard: friends, requests, invitations, discover, create/join
  | 'kanal-sohbeti' // a community text channel
  | 'dm-sohbeti' // a direct or group conversation
  | 'kayit-arsivi'
  | 'mesajlar'
  | 'kulak'
  | 'projeler'
  | 'dosya-paylasimi'
  | 'ses-odasi' // the jam room of the connected voice channel
  | 'profil'; // profile and settings (the settings tab comes from useAnaEkran())

export function anaAlani(gorunum: Gorunum, secili: string, kanal: string): AnaAlan {
  switch (gorunum) {
    case 'mesajlar':
      return 'mesajlar';
    case 'kulak':
      return 'kulak';
    case 'projects':
      return 'projeler';
    case 'p2p-share':
      return 'dosya-paylasimi';
    case 'jam-room':
      return 'ses-odasi';
    case 'profile':
      return 'profil';
  }
  if (kanal === ARSIV_KANALI) return 'kayit-arsivi';
  const p = panelTuru(gorunum, secili, kanal);
  if (p === 'arkadaslar') return 'pano';
  return gorunum === 'dm' ? 'dm-sohbeti' : 'kanal-sohbeti';
}

export const ALAN_ADLARI: Record<AnaAlan, string> = {
  pano: 'Arkadaşlar',
  'kanal-sohbeti': 'Kanal sohbeti',
  'dm-sohbeti': 'Direkt mesajlar',
  'kayit-arsivi': 'Kayıt Arşivi',
  mesajlar: 'Mesajlar',
  kulak: 'Müzik Kulağı',
  projeler: 'Proje Bul',
  'dosya-paylasimi': 'Dosya Paylaşımı',
  'ses-odasi': 'Ses odası',
  profil: 'Profil ve ayarlar',
};

// Filled by the main screen's shell (`alanlar.tsx`) with the screens that are built.
export const ANA_ALANLARI: Partial<Record<AnaAlan, ComponentType>> = {};
