// The main screen's side of the stage-mode bridge: the context feed from what the screen
// holds, no room or video while no voice channel is connected, and the action table.
import { useEffect, useRef, useState } from 'react';
import { hostKind } from '../platform/ortam';
import { sahneArkadaslari, sahneEylemleri, sahneKaynagi, sahneYayinlari, sesOdasiDurumu, type SahneBaglami, type SahneEylemleri } from './sahneYayini';
import type { AnaEkranBaglami } from './baglam';
import { elleDurumAyarla, elleDurumOku } from './elleDurum';
import type { Profil } from './profil';
import { yazmalariDinle, yerelDepo, type AyarDeposu } from '../ortak/depo';
import { ANA_SES_ANAHTARI, bayrakOku, EKO_ANAHTARI, MIK_KAZANC_ANAHTARI, sayiOku } from '../ses/sesTercihleri';
import { GURULTU_ANAHTARI } from '../ses/monitor';
import { AYGIT_ANAHTARLARI, BOS_AYGITLAR, HAFIF_OLAYI, useSahneAygitlari, yerelAyarlar, yerelAyarUygula } from './sahneAygitlari';

export function enstrumanMetni(p: Pick<Profil, 'instrument'> | null): string {
  const e = p?.instrument ?? '';
  return /^\(?yok\)?$/i.test(e.trim()) ? '' : e;
}

// The audio part of the settings snapshot as the settings store holds it now.
export function sahneSesAyarlari(depo: Pick<AyarDeposu, 'oku'>) {
  const d = depo as AyarDeposu;
  return {
    mod: depo.oku('quvana_audio_mode') === 'engine' ? ('engine' as const) : ('standard' as const),
    mikKazanc: sayiOku(d, MIK_KAZANC_ANAHTARI, 1, 0, 4),
    anaSes: sayiOku(d, ANA_SES_ANAHTARI, 1, 0, 1),
    eko: bayrakOku(d, EKO_ANAHTARI, true),
    gurultu: bayrakOku(d, GURULTU_ANAHTARI, false),
  };
}

export function sahneBaglami(
  b: AnaEkranBaglami,
  ses: ReturnType<typeof sahneSesAyarlari>,
  bagliOdaId: string | null = null,
  yerel: ReturnType<typeof yerelAyarlar> = yerelAyarlar(yerelDepo, BOS_AYGITLAR),
): SahneBaglami {
  const p = b.profil;
  return {
    benimId: b.uid,
    bagliOdaId,
    topluluklar: b.topluluklar,
    arkadaslar: sahneArkadaslari.al(),
    kesfet: b.hepsi.filter(
      (c) => c.isDiscoverable && c.discoverStatus === 'approved' && c.ownerId !== b.uid && !c.members.includes(b.uid),
    ),
    ayarlar: {
      ses: {
        mikrofonlar: yerel.mikrofonlar,
        mikrofon: yerel.mikrofon,
        cikislar: yerel.cikislar,
        cikis: yerel.cikis,
        mikKazanc: ses.mikKazanc,
        anaSes: ses.anaSes,
        eko: ses.eko,
        gurultu: ses.gurultu,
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
        masaustuBildirim: hostKind === 'desktop' && yerel.masaustuBildirim,
        bildirimVar: hostKind === 'desktop',
        tema: p?.theme ?? 'obsidian',
        temalar: [{ id: 'obsidian', ad: 'Obsidyen', renk: '#7c5cff' }],
        hafifMod: yerel.hafifMod,
      },
    },
  };
}

// Settings the stage mode may apply from here (the audio levels go through the room's features).
export function ayarUygulayici(yaz: (alanlar: Record<string, unknown>) => Promise<void>, depo: AyarDeposu = yerelDepo) {
  return async ({ anahtar, deger }: { anahtar: string; deger: unknown }): Promise<boolean> => {
    try {
      const yerel = yerelAyarUygula(depo, anahtar, deger);
      if (yerel !== null) return yerel;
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

type Degisiklik = { anahtar: string; deger: unknown };

const SNAPSHOT_ANAHTARLARI = ['quvana_audio_mode', MIK_KAZANC_ANAHTARI, ANA_SES_ANAHTARI, EKO_ANAHTARI, GURULTU_ANAHTARI, ...AYGIT_ANAHTARLARI];
const bagliOda = () => {
  const oda = sesOdasiDurumu.al();
  return oda?.bagli === true && typeof oda.odaId === 'string' ? oda.odaId : null;
};

// What features above the bridge do for stage mode (the shell hands them in).
export interface SahneEkIslemleri {
  efektUygula(a: Degisiklik): void;
  sesAyariUygula(a: Degisiklik): Promise<boolean | null>;
  odayaKatil(kanal: string, ad: string, topluluk: string, dinleyici: boolean): void;
  odaKomutu(komut: string): void;
  ekranPaylas(ac: boolean): void;
  mesajGonder(yol: string, metin: string): Promise<boolean>;
  toplulugaKatil(id: string, davetId?: string): void;
}

export function useSahneKoprusu(
  b: AnaEkranBaglami | null,
  yaz?: (alanlar: Record<string, unknown>) => Promise<void>,
  ekler?: { current: SahneEkIslemleri | null },
) {
  const son = useRef(b);
  son.current = b;
  const yazici = useRef(yaz);
  yazici.current = yaz;
  const sesci = useRef(ekler);
  sesci.current = ekler;
  // The snapshot follows the stored audio settings too.
  const [surum, setSurum] = useState(0);
  useEffect(() => {
    const artir = () => setSurum((s) => s + 1);
    const birak = yazmalariDinle((k) => SNAPSHOT_ANAHTARLARI.includes(k) && artir());
    window.addEventListener(HAFIF_OLAYI, artir);
    const birak3 = sahneArkadaslari.dinle(artir);
    let sonOda = bagliOda();
    const birak2 = sesOdasiDurumu.dinle(() => {
      if (bagliOda() !== sonOda) artir();
      sonOda = bagliOda();
    });
    return () => {
      birak();
      birak2();
      birak3();
      window.removeEventListener(HAFIF_OLAYI, artir);
    };
  }, []);
  const aygitlar = useSahneAygitlari();
  useEffect(() => {
    sahneKaynagi.ayarla(b ? sahneBaglami(b, sahneSesAyarlari(yerelDepo), bagliOda(), yerelAyarlar(yerelDepo, aygitlar)) : null);
  }, [b, surum, aygitlar]);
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
      odayaKatil: (...a) => sesci.current?.current?.odayaKatil(...a),
      sohbetAc: (id) => simdiki()?.sohbetAc(id),
      toplulugaKatil: (id) => sesci.current?.current?.toplulugaKatil(id),
      ekGonder: async () => {
        throw new Error('sohbet henuz yok');
      },
      mesajGonder: async (yol, metin) => (await sesci.current?.current?.mesajGonder(yol, metin)) ?? false,
      davetKabul: (d) => {
        const e = sesci.current?.current;
        if (d.tur === 'topluluk') e?.toplulugaKatil(d.toplulukId, d.davetId);
        else e?.odayaKatil(d.odaId, d.kanalAdi, d.toplulukId ?? '', false);
      },
      ayarUygula: async (a) => {
        const y = yazici.current;
        if (!simdiki() || !y) return false;
        try {
          const sonuc = await sesci.current?.current?.sesAyariUygula(a);
          if (sonuc != null) return sonuc;
        } catch (e) {
          console.error('>>> [sahne] ayar uygulanamadi:', e);
          return false;
        }
        return ayarUygulayici(y)(a);
      },
      normaldeAc: (ne) => {
        const c = simdiki();
        if (ne === 'profil') c?.gorunumAc('profile');
        else c?.ayarlarAc();
      },
      odaKomutu: (k) => {
        if (k === 'normalde-ac') simdiki()?.gorunumAc('jam-room');
        else sesci.current?.current?.odaKomutu(k);
      },
      ekranPaylas: (ac) => sesci.current?.current?.ekranPaylas(ac),
      efektUygula: (a) => sesci.current?.current?.efektUygula(a),
    };
    sahneEylemleri.ayarla(eylemler);
  }, []);
}
