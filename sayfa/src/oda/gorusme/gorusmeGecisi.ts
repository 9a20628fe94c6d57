// Moving into a lesson call: what must be closed first, each with its question.
import type { DialogIstegi } from '../../ortak/kit/onay';

export type GorusmeIstegi = { tur: 'ogretmen' } | { kod: string };

export type GecisAdimi = 'gorusmeyi-kapat' | 'aramayi-bitir' | 'kanaldan-cik';

export const GECIS_SORULARI: Record<GecisAdimi, DialogIstegi> = {
  'gorusmeyi-kapat': {
    baslik: 'Açık Görüşme Kapatılsın mı?',
    metin: 'Yeni bir görüşme bağlantısı açıldı. Devam edersen şu anki görüşmeden çıkarsın.',
    onayMetni: 'Yeni görüşmeye geç',
    tehlikeli: true,
  },
  'aramayi-bitir': {
    baslik: 'Arama Bitirilsin mi?',
    metin: 'Görüşme mikrofonunu ve kamerayı kullanacak. Süren arama bitirilecek.',
    onayMetni: 'Aramayı bitir ve devam et',
  },
  'kanaldan-cik': {
    baslik: 'Ses Kanalından Çıkılsın mı?',
    metin: 'Görüşme mikrofonunu ve kamerayı kullanacak. Kanalda kalırsan sesin iki yere birden gider.',
    onayMetni: 'Kanaldan çık ve devam et',
  },
};

export const ayniIstek = (a: GorusmeIstegi, b: GorusmeIstegi) =>
  'kod' in a ? 'kod' in b && a.kod === b.kod : !('kod' in b);

// null: the same lesson call is already open, nothing to do.
export function gecisAdimlari(acik: GorusmeIstegi | null, istek: GorusmeIstegi, aramaVar: boolean, kanalVar: boolean): GecisAdimi[] | null {
  if (acik && ayniIstek(acik, istek)) return null;
  const l: GecisAdimi[] = [];
  if (acik) l.push('gorusmeyi-kapat');
  if (aramaVar) l.push('aramayi-bitir');
  if (kanalVar) l.push('kanaldan-cik');
  return l;
}
