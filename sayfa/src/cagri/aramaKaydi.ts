// The call-log line a caller's page pushes into the conversation when a call ends, and how
// readers take it: the record, its duration text and its sentence.
export interface AramaKaydi {
  sonuc: 'cevapsiz' | 'tamamlandi';
  sureSn: number;
  arayanId: string;
  arayanAd: string;
  grup: boolean;
}

// null when the record is not a call log a reader accepts.
export function aramaKaydiOku(v: unknown): AramaKaydi | null {
  if (!v || typeof v !== 'object') return null;
  const k = v as Record<string, unknown>;
  if (k.sonuc !== 'cevapsiz' && k.sonuc !== 'tamamlandi') return null;
  const metin = (x: unknown) => (typeof x === 'string' ? x : '');
  return {
    sonuc: k.sonuc,
    sureSn: typeof k.sureSn === 'number' && Number.isFinite(k.sureSn) ? k.sureSn : 0,
    arayanId: metin(k.arayanId),
    arayanAd: metin(k.arayanAd),
    grup: k.grup === true,
  };
}

export function sureMetni(sn: number): string {
  const s = Math.round(sn);
  if (s < 60) return 'birkaç saniye';
  const dk = Math.floor(s / 60);
  if (dk < 60) return dk === 1 ? 'bir dakika' : `${dk} dakika`;
  const sa = Math.floor(dk / 60);
  const kalan = dk % 60;
  return `${sa === 1 ? 'bir saat' : `${sa} saat`}${kalan ? ` ${kalan} dakika` : ''}`;
}

export function aramaCumlesi(k: AramaKaydi): string {
  const ad = k.arayanAd || 'Biri';
  if (k.sonuc === 'cevapsiz') return `${ad} kullanıcısından gelen cevapsız ${k.grup ? 'grup araması' : 'arama'}.`;
  return `${ad} ${k.grup ? 'bir grup araması başlattı' : 'bir arama başlattı'}, ${sureMetni(k.sureSn)} sürdü.`;
}

// The record for a call that started at `basladi`, connected at `baglandi` (or never) and ended at `bitti`.
export function aramaKaydiKur(a: { basladi: number; baglandi: number | null; bitti: number; arayanId: string; arayanAd: string; grup: boolean }): AramaKaydi {
  return {
    sonuc: a.baglandi == null ? 'cevapsiz' : 'tamamlandi',
    sureSn: Math.round((a.bitti - (a.baglandi ?? a.basladi)) / 1000),
    arayanId: a.arayanId,
    arayanAd: a.arayanAd,
    grup: a.grup,
  };
}
