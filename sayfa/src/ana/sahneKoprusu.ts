// The main screen's side of the stage-mode bridge: the context feed from what the screen
// holds, no room or video while no voice channel is connected, and the action table.
import { useEffect, useRef } from 'react';
import { hostKind } from '../platform/ortam';
import { sahneEylemleri, sahneKaynagi, sahneYayinlari, sesOdasiDurumu, type SahneBaglami, type SahneEylemleri } from './sahneYayini';
import type { AnaEkranBaglami } from './baglam';
import { elleDurumAyarla, elleDurumOku } from './elleDurum';
import type { Profil } from './profil';
import { yerelOku } from '../ortak/depo';

export function enstrumanMetni(p: Pick<Profil, 'instrument'> | null): string {
  const e = p?.instrument ?? '';
  return /^\(?yok\)?$/i.test(e.trim()) ? '' : e;
}

export function sahneBaglami(b: AnaEkranBaglami, ses: { mod: 'standard' | 'engine' }): SahneBaglami {
  const p = b.profil;
  return {
    benimId: b.uid,
    bagliOdaId: null,
    topluluklar: b.topluluklar,
    arkadaslar: [],
    kesfet: b.hepsi.filter(
      (c) => c.isDiscoverable && c.discoverStatus === 'approved' && c.ownerId !== b.uid && !c.members.includes(b.uid),
    ),
    ayarlar: {
      ses: {
        mikrofonlar: [],
        mikrofon: null,
        cikislar: [],
        cikis: null,
        mikKazanc: 1,
        anaSes: 1,
        eko: true,
        gurultu: true,
        modlar: hostKind === 'desktop' ? ['standard', 'engine'] : ['standard'],
        mod: ses.mod,
      },
      durum: {
        rahatsizEtme: elleDurumOku() === 'dnd',
        provaGizli: p?.jammingGizli ?? false,
        ad: p?.fullName ?? '',
        kullaniciAdi: p?.username ?? '',
        avatar: p?.avatar ?? '',
        enstruman: enstrumanMetni(p),
      },
      gorunum: {
        masaustuBildirim: false,
        bildirimVar: hostKind === 'desktop',
        tema: p?.theme ?? 'obsidian',
        temalar: [{ id: 'obsidian', ad: 'Obsidyen', renk: '#7c5cff' }],
        hafifMod: false,
      },
    },
  };
}

// Settings the stage mode may apply from here; the rest answer false until their screens exist.
export function ayarUygulayici(yaz: (alanlar: Record<string, unknown>) => Promise<void>) {
  return async ({ anahtar, deger }: { anahtar: string; deger: unknown }): Promise<boolean> => {
    try {
      if (anahtar === 'tema' && typeof deger === 'string') {
        document.documentElement.dataset.theme = deger;
        await yaz({ theme: deger });
        return true;
      }
      if (anahtar === 'provaGizli') {
        await yaz({ jammingGizli: deger === true });
        return true;
      }
      if (anahtar === 'rahatsizEtme') {
        elleDurumAyarla(deger ? 'dnd' : 'none', yaz);
        return true;
      }
      return false;
    } catch (e) {
      console.error('>>> [sahne] ayar uygulanamadi:', e);
      return false;
    }
  };
}

export function useSahneKoprusu(b: AnaEkranBaglami | null, yaz?: (alanlar: Record<string, unknown>) => Promise<void>) {
  const son = useRef(b);
  son.current = b;
  const yazici = useRef(yaz);
  yazici.current = yaz;
  useEffect(() => {
    const mod = yerelOku('quvana_audio_mode') === 'engine' ? 'engine' : 'standard';
    sahneKaynagi.ayarla(b ? sahneBaglami(b, { mod }) : null);
    sesOdasiDurumu.ayarla(null);
    sahneYayinlari.ayarla([]);
  }, [b]);
  useEffect(
    () => () => {
      sahneKaynagi.ayarla(null);
      sesOdasiDurumu.ayarla(null);
      sahneYayinlari.ayarla([]);
      sahneEylemleri.ayarla(null);
    },
    [],
  );
  useEffect(() => {
    const simdiki = () => son.current;
    const eylemler: SahneEylemleri = {
      odayaKatil: () => console.warn('>>> [sahne] ses kanalina katilma henuz yok'),
      sohbetAc: (id) => simdiki()?.sohbetAc(id),
      toplulugaKatil: () => console.warn('>>> [sahne] topluluga katilma henuz yok'),
      ekGonder: async () => {
        throw new Error('sohbet henuz yok');
      },
      mesajGonder: async () => {
        throw new Error('sohbet henuz yok');
      },
      davetKabul: () => console.warn('>>> [sahne] davet kabulu henuz yok'),
      ayarUygula: async (a) => {
        const y = yazici.current;
        if (!simdiki() || !y) return false;
        return ayarUygulayici(y)(a);
      },
      normaldeAc: (ne) => {
        const c = simdiki();
        if (ne === 'profil') c?.gorunumAc('profile');
        else c?.ayarlarAc();
      },
      odaKomutu: (k) => {
        if (k === 'normalde-ac') simdiki()?.gorunumAc('jam-room');
      },
      ekranPaylas: () => undefined,
      efektUygula: () => undefined,
    };
    sahneEylemleri.ayarla(eylemler);
  }, []);
}
