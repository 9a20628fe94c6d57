// What the event panel may do and the event records its buttons write.
import {
  EKIP_ROLLERI, ROLLER, bosEtkinlik, oylamaKur, rozetKur, rozetSade,
  type EkipRolu, type KonserRozeti, type Oylama, type SahneEtkinligi,
} from '../etkinlik';

export const KAYIT_HATASI = 'Kaydedilemedi. Yetkin olmayabilir ya da bağlantı koptu.';
export const SAYIM_HATASI = 'Oylar okunamadı. Bağlantıyı kontrol edip tekrar dene.';
export const OY_SAYIM_ARALIGI = 15_000;
export const ROZET_ADI_SINIRI = 60;

export interface Kisi {
  uid: string;
  ad: string;
}

export interface PanelYetkisi {
  duzenleyen: boolean;
  /** An organiser who may write: the document exists, or a moderator creates it. */
  yazabilir: boolean;
}

export function panelYetkisi(e: SahneEtkinligi | null, uid: string, modMu: boolean): PanelYetkisi {
  const duzenleyen = modMu || (!!e && e.roller.duzenleyen.includes(uid));
  return { duzenleyen, yazabilir: duzenleyen && (!!e || modMu) };
}

/** The record the panel works on: the event, or a fresh one for the venue in use. */
export const calismaKaydi = (e: SahneEtkinligi | null, mekan: string, uid: string): SahneEtkinligi => e ?? bosEtkinlik(mekan, uid);

/** Start or end: starting clears tickets, mutes and the poll; ending keeps them; the badge stays. */
export function etkinlikDegistir(e: SahneEtkinligi, mekan: string): SahneEtkinligi {
  const sonra = { ...e, aktif: !e.aktif, mekan: e.mekan || mekan };
  return sonra.aktif ? { ...sonra, biletler: [], susturulanlar: [], oylama: null } : sonra;
}

const temizlenecekRoller = EKIP_ROLLERI.filter((r) => r !== 'duzenleyen');

export const rolleriTemizleSunulur = (e: SahneEtkinligi, yetki: PanelYetkisi): boolean =>
  yetki.duzenleyen && !e.aktif && temizlenecekRoller.some((r) => e.roller[r].length > 0);

export function rolleriTemizle(e: SahneEtkinligi): SahneEtkinligi {
  const roller = { ...e.roller };
  for (const r of temizlenecekRoller) roller[r] = [];
  return { ...e, roller };
}

export const KURAL_SATIRLARI = [
  { kural: 'konusma', ad: 'Mekânda Konuşma', aciklama: 'Yanındakiyle kısık sesle konuşma.' },
  { kural: 'balon', ad: 'Konuşma Balonları', aciklama: 'Karakterin üstünde yazılan söz.' },
  { kural: 'oyunlar', ad: 'Mini Oyunlar', aciklama: 'Arcade, bilardo ve langırt.' },
] as const;

export const ROL_CIPLERI: readonly { rol: EkipRolu; etiket: string; aciklama: string }[] = (
  [['muzisyen', 'Müzisyen'], ['sesci', 'Ses'], ['isikci', 'Işık'], ['biletci', 'Bilet'], ['barmen', 'Bar'],
   ['guvenlik', 'Güvenlik'], ['duzenleyen', 'Düzenleyen'], ['juri', 'Jüri']] as const
).map(([rol, etiket]) => ({ rol, etiket, aciklama: ROLLER[rol].aciklama }));

/** Whether the chip of `rol` shows on a person's row, and whether it can be pressed. */
export function rolCipi(e: SahneEtkinligi, kisi: string, rol: EkipRolu, yetki: PanelYetkisi, modMu: boolean, mesgul: boolean) {
  const organizator = rol === 'duzenleyen';
  return {
    gorunur: !organizator || modMu || e.roller.duzenleyen.includes(kisi),
    kapali: !yetki.duzenleyen || (organizator && !modMu) || mesgul || !yetki.yazabilir,
  };
}

/** The present musicians, in role order, with their names from the room's people list. */
export const puanlanacaklar = (e: SahneEtkinligi, kisiler: readonly Kisi[]): Kisi[] =>
  e.roller.muzisyen.flatMap((u) => kisiler.filter((k) => k.uid === u).slice(0, 1));

export const puanlamaBaslat = (e: SahneEtkinligi, kisiler: readonly Kisi[], simdi: number): Oylama | null =>
  oylamaKur(puanlanacaklar(e, kisiler), simdi);

export const kimPuanlar = (e: SahneEtkinligi): string =>
  e.kurallar.puanlama === 'juri' ? `Yalnızca jüri rolündekiler (${e.roller.juri.length} kişi).` : 'Odadaki izleyiciler.';

export const puanlamaDurumu = (sayi: number | null): string => `Puanlama açık${sayi === null ? '' : ` · ${sayi} oy`}`;

export const ortalamaMetni = (ortalama: number, sayi: number): string =>
  sayi > 0 ? `${ortalama.toFixed(1).replace('.', ',')} · ${sayi}` : 'Oy yok';

const ROL_SAYIM_SIRASI = ['muzisyen', ...EKIP_ROLLERI.filter((r) => r !== 'muzisyen'), 'dinleyici'] as const;

/** "{ad} · {date} · {n} {role}, …" of a handed-out badge. */
export function rozetOzeti(r: KonserRozeti): string {
  const sayilar = new Map<string, number>();
  for (const rol of Object.values(r.katilanlar)) sayilar.set(rol, (sayilar.get(rol) ?? 0) + 1);
  const roller = ROL_SAYIM_SIRASI.filter((rol) => sayilar.has(rol)).map((rol) => `${sayilar.get(rol)} ${ROLLER[rol].ad}`);
  const tarih = new Date(r.tarih).toLocaleDateString('tr-TR', { day: 'numeric', month: 'long', year: 'numeric' });
  return `${r.ad} · ${tarih} · ${roller.join(', ')}`;
}

export interface RozetBaglami {
  hesaplar: readonly string[];
  ad: string;
  topluluk: string;
  mekanAdi: string;
  kisiler: readonly Kisi[];
  simdi: number;
}

/** The badge with names, venue and count, and its plain fallback for when that write is refused. */
export function rozetDagitimi(e: SahneEtkinligi, b: RozetBaglami): { tam: KonserRozeti; sade: KonserRozeti } | null {
  const tam = rozetKur(e, b.hesaplar, {
    ad: b.ad, topluluk: b.topluluk, simdi: b.simdi, mekan: b.mekanAdi,
    muzisyenler: puanlanacaklar(e, b.kisiler).map((k) => k.ad),
  });
  return tam ? { tam, sade: rozetSade(tam) } : null;
}
