// What a track records from: the input list, input ids and their engine channel pairs, and
// the monitoring pairs and answer of the desktop engine.
import type { SesYolu } from '../ses/sesYoluTercihleri';
import type { Yon } from './kaydedici';

export interface Giris {
  id: string;
  ad: string;
  grup: 'kendi' | 'oda';
  mono: boolean;
  izlenebilir: boolean;
}

export interface KaynakOzeti {
  id: string;
  ad: string;
}

export interface KarisimSeridi {
  id: string;
  ad?: string;
  quvana?: boolean;
  kanalSayisi?: number;
}

export interface CokluGiris {
  ad: string;
  kanal: number;
}

export interface GirisOrtami {
  kendiAkisVar: boolean;
  yol: SesYolu;
  mikrofonAdi: string;
  seritler?: KarisimSeridi[];
  cokluKanal?: boolean;
  cokluGirisler?: CokluGiris[];
  // the embedding screen's sources other than the editor's own
  kaynaklar: KaynakOzeti[];
}

export interface IzGirisi {
  kaynakId: string;
  yon: Yon;
}

const EN_COK_HAM = 16;
const SERIT = /^s(\d{1,2})$/;

function seritNo(id: string): number | null {
  const m = SERIT.exec(id);
  if (!m) return null;
  const n = Number(m[1]);
  return n >= 1 && 2 * n <= EN_COK_HAM ? n : null;
}

function yerelAdi(o: GirisOrtami): string {
  if (o.yol === 'connect') return 'Connect Karışımı';
  if (o.yol === 'asio') return 'ASIO Girişi (Cihazlar)';
  if (o.yol === 'wasapi') return 'Sistem Sesi Girişi';
  return !o.mikrofonAdi || o.mikrofonAdi === 'Ses Motoru' ? 'Mikrofon' : o.mikrofonAdi;
}

export function girisListesi(o: GirisOrtami): Giris[] {
  const r: Giris[] = [];
  if (o.kendiAkisVar) r.push({ id: 'yerel', ad: yerelAdi(o), grup: 'kendi', mono: false, izlenebilir: true });
  if (o.yol === 'connect') {
    for (const s of o.seritler ?? []) {
      const n = seritNo(s.id);
      if (!s.quvana || n === null) continue;
      r.push({ id: 'yerel:connect:' + s.id, ad: s.ad?.trim() || `Track ${n}`, grup: 'kendi', mono: s.kanalSayisi === 1, izlenebilir: true });
    }
  }
  if (o.yol === 'asio' && o.cokluKanal) {
    (o.cokluGirisler ?? []).slice(0, EN_COK_HAM).forEach((g, i) =>
      r.push({ id: `yerel:giris:${i}`, ad: `${g.ad} (Giriş ${g.kanal + 1})`, grup: 'kendi', mono: true, izlenebilir: false }),
    );
  }
  for (const k of o.kaynaklar) if (k.id !== 'yerel') r.push({ id: k.id, ad: k.ad, grup: 'oda', mono: false, izlenebilir: false });
  return r;
}

export type KendiGirisi = { tur: 'karisim' } | { tur: 'serit'; n: number } | { tur: 'coklu'; n: number };

export function kendiGirisiCoz(id: string): KendiGirisi | null {
  if (id === 'yerel') return { tur: 'karisim' };
  if (!id.startsWith('yerel:')) return null;
  const serit = /^yerel:connect:(s\d{1,2})$/.exec(id);
  const n = serit ? seritNo(serit[1]) : null;
  if (n !== null) return { tur: 'serit', n };
  const coklu = /^yerel:giris:(\d{1,2})$/.exec(id);
  if (coklu && Number(coklu[1]) < EN_COK_HAM) return { tur: 'coklu', n: Number(coklu[1]) };
  return { tur: 'karisim' };
}

export const yonCoz = (y: unknown): Yon => (y === 'sol' || y === 'sag' ? y : 'stereo');

export function izGirisi(secili: Partial<IzGirisi> | undefined, liste: Giris[]): IzGirisi {
  if (secili?.kaynakId) return { kaynakId: secili.kaynakId, yon: yonCoz(secili.yon) };
  return { kaynakId: liste[0]?.id ?? 'yerel', yon: 'stereo' };
}

// Choosing a mono input resets the direction.
export const girisSec = (g: Giris, yon: Yon): IzGirisi => ({ kaynakId: g.id, yon: g.mono ? 'stereo' : yon });

function seritYuvalari(n: number, mono: boolean, yon: Yon): [number, number] {
  const sol = 2 * n - 2;
  const sag = 2 * n - 1;
  if (mono || yon === 'sol') return [sol, sol];
  if (yon === 'sag') return [sag, sag];
  return [sol, sag];
}

// Engine raw channels a target records: none for the own mix and room sources.
export function hamCift(g: IzGirisi, mono = false): [number, number] | null {
  const k = kendiGirisiCoz(g.kaynakId);
  if (k?.tur === 'coklu') return [k.n, k.n];
  if (k?.tur === 'serit') return seritYuvalari(k.n, mono, g.yon);
  return null;
}

// What an armed track records: any own input as the own source, engine channels with their raw pair.
export function kayitHedefi(izId: string, g: IzGirisi, liste: Giris[]) {
  const mono = liste.find((x) => x.id === g.kaynakId)?.mono ?? false;
  return { izId, kaynakId: kendiGirisiCoz(g.kaynakId) ? 'yerel' : g.kaynakId, yon: g.yon, hamCift: hamCift(g, mono) };
}

// Monitoring pairs (track id, route) sorted by track id; multi-input channels and room sources are never sent.
export function izlemeCiftleri(izlenen: { izId: string; giris: IzGirisi; mono?: boolean }[]): [string, string][] {
  const r: [string, string][] = [];
  for (const { izId, giris, mono } of izlenen) {
    const k = kendiGirisiCoz(giris.kaynakId);
    if (k?.tur === 'karisim') r.push([izId, giris.yon]);
    else if (k?.tur === 'serit') {
      const [a, b] = seritYuvalari(k.n, !!mono, giris.yon);
      r.push([izId, `k:${a + 2}:${b + 2}`]);
    }
  }
  return r.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
}

export interface IzlemeCevabi {
  yol: 'asio' | 'motor' | 'wasapi' | null;
  ad: string;
  hiz: number | null;
}

export function izlemeCevabiCoz(metin: unknown): IzlemeCevabi {
  const [yol = '', ad = '', hiz = ''] = String(metin ?? '').split('|');
  const h = Number(hiz);
  return {
    yol: yol === 'asio' || yol === 'motor' || yol === 'wasapi' ? yol : null,
    ad,
    hiz: hiz.trim() !== '' && Number.isFinite(h) && h > 0 ? h : null,
  };
}

export const IZLEME_YOL_ETIKETLERI = { asio: 'ASIO', motor: 'Ses Motoru', wasapi: 'Windows (Gecikmeli)' } as const;

export function izlemeYolAciklamasi(c: IzlemeCevabi, motorYolunda: boolean): string {
  if (c.yol === 'asio') return ` ASIO üzerinden, ${c.ad} örneklik tamponla; doğrudan izleme bu sırada susuyor.`;
  if (c.yol === 'motor') return ' Ses motorunun girişinden' + (c.ad ? ` (${c.ad})` : '') + "; Cihazlar'da seçili yol kullanılıyor.";
  if (c.yol === 'wasapi') {
    const ad = c.ad || 'varsayılan mikrofon';
    return motorYolunda
      ? ` Windows ses yolundan (${ad}); ses motoru şu an açık değil ya da hızı projeden farklı. Ses kanalına girince Cihazlar'daki yola geçer.`
      : ` Windows ses yolundan (${ad}); bu yol gecikmeli.`;
  }
  return '';
}

export const izlemeHizUyarisi = (hiz: number) =>
  `ASIO ${hiz} Hz'de, proje farklı bir hızda: canlı dinleme gecikmeli yoldan geçiyor. Düşük gecikme için sürücünün denetim panelinden hızı projeyle aynı yap.`;

export const IZLEME_ACILAMADI = 'Canlı dinleme açılamadı. Mikrofon başka bir uygulamada kilitli olabilir.';

export function izleDugmesiBasligi(g: Giris | undefined, acik: boolean, aciklama: string): string {
  if (g && kendiGirisiCoz(g.id)?.tur === 'coklu')
    return 'Bu kanal çoklu kanaldaki tek bir girişi kaydediyor; o giriş ses kartının doğrudan izlemesinden duyulur, buradan dinlenemez.';
  if (!g || g.grup === 'oda') return 'Yalnızca kendi sesin canlı dinlenebilir; odadakileri zaten duyuyorsun.';
  if (acik) return 'Canlı dinleme açık. Ses bu kanalın efektlerinden, seviyesinden ve pan\'ından geçiyor.' + aciklama;
  return 'Bu kanalın girişini efektleriyle birlikte canlı dinle. Kulaklık kullan; hoparlörde geri besleme yapar.';
}

export const YON_ETIKETLERI: Record<Yon, string> = { stereo: 'Stereo', sol: 'Sol', sag: 'Sağ' };

// The input picker's button: the source's name (or that it is gone) and the direction.
export function girisEtiketi(g: IzGirisi, liste: Giris[]): string {
  const secili = liste.find((x) => x.id === g.kaynakId);
  return `${secili?.ad ?? 'Kaynak Yok'} · ${secili?.mono ? 'Mono' : YON_ETIKETLERI[g.yon]}`;
}

// Device named in the monitoring request: the browser path's microphone, else the engine's own.
export const izlemeCihazi = (yol: SesYolu, mikrofonAdi: string) => (yol === 'tarayici' && mikrofonAdi !== 'Ses Motoru' ? mikrofonAdi : '');

// On the system-audio path: the stored engine input's name (the default input when none is stored).
export function motorGirisAdi(cihazlar: { id: string; name?: string; is_input?: boolean }[], kayitliId: string): string {
  const id = kayitliId || 'default';
  return cihazlar.find((c) => c.id === id && c.is_input !== false)?.name ?? '';
}
