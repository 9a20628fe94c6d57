// The profile document a new account gets on its first sign-in.
export interface YeniProfilGirdisi {
  uid: string;
  username?: string;
  fullName?: string | null;
  microphone?: string;
  authProvider: 'email' | 'google';
  simdi?: Date;
}

export const VARSAYILAN_AD = 'Yeni Müzisyen';

export function yeniProfil(g: YeniProfilGirdisi): Record<string, unknown> {
  return {
    uid: g.uid,
    username: g.username ?? '',
    fullName: g.fullName?.trim() || VARSAYILAN_AD,
    instrument: '(Yok)',
    daw: '(Yok)',
    soundCard: '(Yok)',
    headphones: '(Yok)',
    microphone: g.microphone ?? 'Varsayılan',
    specialties: [],
    skills: [],
    bio: '',
    isConfigured: false,
    authProvider: g.authProvider,
    createdAt: (g.simdi ?? new Date()).toISOString(),
  };
}
