// What the person card offers the viewer about another player during an event: the ticket
// desk's check, muting and security's ticket take-back. Pure; the card writes the patches.
import {
  biletEkle, biletGeriAlinabilir, biletSil, ekipte, rolVar, susturmaAyarla, susturulabilir, yetkisiVar, type SahneEtkinligi,
} from '../etkinlik';

export type KartEylemi =
  | { tur: 'not'; metin: string }
  | { tur: 'bilet' }
  | { tur: 'sustur'; sustur: boolean }
  | { tur: 'geriAl' };

/** The card's rows for `ben` looking at `hedef` (an account uid; none for guests and oneself). */
export function kartEylemleri(e: SahneEtkinligi | null, ben: string, hedef: string | null, modMu: boolean): KartEylemi[] {
  if (!e?.aktif || !hedef || hedef === ben) return [];
  const l: KartEylemi[] = [];
  const hedefEkipte = ekipte(e, hedef);
  if (e.biletli && rolVar(e, ben, 'biletci'))
    l.push(hedefEkipte ? { tur: 'not', metin: 'Ekipten, bilet gerekmez.' } : e.biletler.includes(hedef) ? { tur: 'not', metin: 'Bileti onaylı' } : { tur: 'bilet' });
  if (yetkisiVar(e, ben, 'sustur', modMu))
    l.push(susturulabilir(e, hedef) ? { tur: 'sustur', sustur: !e.susturulanlar.includes(hedef) } : { tur: 'not', metin: 'Ekipten; susturulamaz.' });
  if (rolVar(e, ben, 'guvenlik')) {
    if (!e.biletli) l.push({ tur: 'not', metin: 'Giriş biletli değil.' });
    else if (hedefEkipte) l.push({ tur: 'not', metin: 'Ekipten; biletsiz geçer.' });
    else l.push(biletGeriAlinabilir(e, hedef) ? { tur: 'geriAl' } : { tur: 'not', metin: 'Bileti yok.' });
  }
  return l;
}

export interface KartYazimi {
  alan: 'biletler' | 'susturulanlar';
  deger: string[];
  basari: string;
  hata: string;
}

/** The field a card action patches and the room lines it says; null when nothing changes. */
export function kartYazimi(e: SahneEtkinligi, eylem: Exclude<KartEylemi, { tur: 'not' }>, hedef: string, ad: string): KartYazimi | null {
  if (eylem.tur === 'bilet') {
    const s = biletEkle(e, hedef);
    return s === e ? null : { alan: 'biletler', deger: s.biletler, basari: `* ${ad} adlı kişinin biletini onayladı *`, hata: '* bilet onaylanamadı *' };
  }
  if (eylem.tur === 'geriAl') {
    const s = biletSil(e, hedef);
    return s === e ? null : { alan: 'biletler', deger: s.biletler, basari: `* güvenlik ${ad} adlı kişinin biletini geri aldı *`, hata: '* bilet geri alınamadı *' };
  }
  const s = susturmaAyarla(e, hedef, eylem.sustur);
  return s === e ? null : { alan: 'susturulanlar', deger: s.susturulanlar, basari: '', hata: eylem.sustur ? '* susturulamadı *' : '* susturma kaldırılamadı *' };
}
