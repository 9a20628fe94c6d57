// Rules of the engine card's extras: the ASIO driver notes, the listen probe's report, and the
// multi-channel input editor's additions.
import type { CokluGiris } from '../../ses/monitor';

export interface SurucuNotu {
  etiket: string;
  uyari: boolean;
  not: string;
}

const sanalKablo = (yol: string, serit: string) =>
  `Voicemeeter’ın sanal kablosu. Quvana’ya Voicemeeter’ın ${yol} çıkışı gelir: mikrofonunun şeridinde ${yol} düğmesini aç. Karşı tarafın sesi Voicemeeter’da “${serit}” şeridine düşer; onu kulaklığına (A1) gönder. Giriş olarak 1–2 (Stereo) seçili kalsın.`;

const SURUCU_NOTLARI: [(ad: string) => boolean, SurucuNotu][] = [
  [
    (a) => a.includes('voicemeeter') && a.includes('insert'),
    {
      etiket: 'efekt ekleme sürücüsü, önerilmez',
      uyari: true,
      not: 'Bu, Voicemeeter’ın efekt ekleme (Insert) sürücüsü. Voicemeeter menüsünde ekleme açık değilse ses vermez; açıksa o şeridin sesini tamamen Quvana’ya bırakır ve Voicemeeter’dan kaybolur. Quvana için Voicemeeter Virtual, AUX ya da VAIO3 sürücülerinden birini seç.',
    },
  ],
  [(a) => /voicemeeter\s+aux\s+virtual\s+asio/.test(a), { etiket: 'Voicemeeter B2', uyari: false, not: sanalKablo('B2', 'Voicemeeter AUX') }],
  [(a) => /voicemeeter\s+vaio3\s+virtual\s+asio/.test(a), { etiket: 'Voicemeeter B3', uyari: false, not: sanalKablo('B3', 'Voicemeeter VAIO3') }],
  [(a) => /^voicemeeter\s+virtual\s+asio$/.test(a), { etiket: 'Voicemeeter B1', uyari: false, not: sanalKablo('B1', 'Voicemeeter Input') }],
  [
    (a) => ['asio4all', 'flexasio', 'fl studio asio'].some((x) => a.includes(x)),
    { etiket: 'genel sürücü', uyari: false, not: 'Genel bir sürücü: Windows’un ses aygıtlarını ASIO gibi gösterir. Ses kartının kendi ASIO sürücüsü varsa o daha düşük gecikme verir.' },
  ],
];

export function surucuNotu(ad: string): SurucuNotu | null {
  const a = ad.trim().toLowerCase();
  return SURUCU_NOTLARI.find(([t]) => t(a))?.[1] ?? null;
}

// Drivers with a warning go last, each name followed by its note's label.
export function surucuSecenekleri<T extends { id: string; name: string }>(liste: readonly T[]): { c: T; etiket: string }[] {
  const n = liste.map((c) => ({ c, not: surucuNotu(c.name) }));
  return [...n.filter((x) => !x.not?.uyari), ...n.filter((x) => x.not?.uyari)].map(({ c, not }) => ({
    c,
    etiket: not ? `${c.name} — ${not.etiket}` : c.name,
  }));
}

// ---------------------------------------------------------------- multi-channel inputs

export const COKLU_EN_COK = 16;

export function girisEkle(girisler: readonly CokluGiris[], kanal: number): CokluGiris[] {
  if (girisler.length >= COKLU_EN_COK) return [...girisler];
  const kullanilan = new Set(girisler.map((g) => g.giris));
  let bos = 0;
  for (let i = 0; i < kanal; i++) {
    if (!kullanilan.has(i)) {
      bos = i;
      break;
    }
  }
  return [...girisler, { ad: '', giris: bos, pan: 0, seviye: 1 }];
}

// ---------------------------------------------------------------- listen probe report

type Kayit = Record<string, unknown>;
const nesne = (v: unknown): Kayit | null => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Kayit) : null);
const sayi = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

const KIP_ADLARI: Record<string, string> = {
  paylasimli: 'Normal kip',
  ham: 'Ham kip (Windows efektleri atlanarak)',
  kucuk_dilim: 'Normal kip, küçük dilim',
  ham_kucuk_dilim: 'Ham kip, küçük dilim',
  ozel_olay_5ms: 'Özel kip 5 ms',
  ozel_zamanlayici_5ms: 'Özel kip 5 ms, zamanlayıcıyla',
  ozel_olay_en_kucuk: 'Özel kip en küçük dilim',
  ozel_zamanlayici_en_kucuk: 'Özel kip en küçük dilim, zamanlayıcıyla',
  rt_10ms: 'Çekirdek akışı, 10 ms tampon',
  rt_4ms: 'Çekirdek akışı, 4 ms tampon',
  std_5ms: 'Çekirdek akışı, 5 ms istek',
  std_2ms: 'Çekirdek akışı, 2 ms istek',
};

// One decimal below 10, none from 10 up, decimal comma; "?" when missing.
export function yoklamaSayisi(v: unknown): string {
  const n = sayi(v);
  if (n == null) return '?';
  return (n < 10 ? n.toFixed(1) : n.toFixed(0)).replace('.', ',');
}

export function duzgunMu(d: Kayit): boolean {
  const oran = sayi(d.akis_orani) ?? 0;
  const sure = sayi(d.sureksizlik);
  return d.acildi === true && Math.abs(oran - 1) <= 0.02 && (sure == null || sure === 0) && (sayi(d.bosluk) ?? 0) <= 1;
}

export function kipSatiri(anahtar: string, d: Kayit): string {
  const ad = KIP_ADLARI[anahtar] ?? anahtar;
  if (d.atlandi === true) return `${ad}: denenmedi (ses açıktı).`;
  if (d.acildi !== true) return `${ad}: açılmadı${typeof d.hata === 'string' && d.hata ? ` (${d.hata})` : ''}.`;
  if (duzgunMu(d)) return `${ad}: düzgün, ${yoklamaSayisi(d.dilim_ms)} ms dilim.`;
  return `${ad}: düzensiz (${sayi(d.bosluk) ?? 0} boşluk, en büyüğü ${yoklamaSayisi(d.en_buyuk_bosluk_ms)} ms, akış %${Math.round((sayi(d.akis_orani) ?? 0) * 100)}).`;
}

const denemeler = (v: unknown): [string, Kayit][] =>
  Object.entries(nesne(v) ?? {}).flatMap(([k, d]) => (nesne(d) ? [[k, nesne(d)!] as [string, Kayit]] : []));

function ksSatirlari(ks: unknown, giris: boolean): string[] {
  const k = nesne(ks);
  if (!k) return [];
  if (typeof k.hata === 'string' && k.hata) return [`  Çekirdek akışı: olmadı (${k.hata}).`];
  const tur = k.tur === 'WaveRT' ? 'dahili kart türü (WaveRT)' : 'standart akış (USB ya da üretici sürücüsü)';
  const s = [`  Çekirdek akışı açıldı: ${tur}${typeof k.bicim === 'string' && k.bicim ? `, ${k.bicim}` : ''}.`];
  for (const [a, d] of denemeler(k.denemeler)) {
    s.push(`    ${kipSatiri(a, d)}`);
    if (giris && d.acildi === true && d.tepe === 0) s.push('      Sürücü bu yoldan sıfır ses veriyor (mikrofon kapalı ya da gizlilik ayarı).');
  }
  return s;
}

function cikisTuru(c: Kayit): string {
  if (c.bluetooth === true) return 'Bluetooth';
  if (c.kulaklik === true) return 'kablolu kulaklık';
  if (c.bicim_faktoru === 1) return 'hoparlör';
  return 'tür bilinmiyor';
}

export function yoklamaMetni(sonuc: unknown): string[] {
  const s = nesne(sonuc);
  if (!s) return ['Yoklama sonucu yok.'];
  const satirlar: string[] = [];
  const g = nesne(s.giris);
  if (g) {
    if (typeof g.hata === 'string' && g.hata) satirlar.push(`Mikrofon: ${g.hata}`);
    else {
      satirlar.push(`Mikrofon: ${typeof g.ad === 'string' ? g.ad : 'bilinmiyor'}`);
      const hepsi = [...denemeler(g.denemeler), ...denemeler(nesne(g.ks)?.denemeler)];
      for (const [a, d] of denemeler(g.denemeler)) satirlar.push(`  ${kipSatiri(a, d)}`);
      satirlar.push(...ksSatirlari(g.ks, true));
      let enIyi: [string, Kayit] | null = null;
      for (const x of hepsi) if (duzgunMu(x[1]) && (enIyi == null || (sayi(x[1].dilim_ms) ?? Infinity) < (sayi(enIyi[1].dilim_ms) ?? Infinity))) enIyi = x;
      satirlar.push(enIyi ? `  Düzgün çalışan en kısa yol: ${KIP_ADLARI[enIyi[0]] ?? enIyi[0]} (${yoklamaSayisi(enIyi[1].dilim_ms)} ms).` : '  Düzgün çalışan bir yol bulunamadı.');
    }
  }
  const c = nesne(s.cikis);
  if (c) {
    if (typeof c.hata === 'string' && c.hata) satirlar.push(`Çıkış: ${c.hata}`);
    else {
      satirlar.push(`Çıkış: ${typeof c.ad === 'string' ? c.ad : 'bilinmiyor'} (${cikisTuru(c)})`);
      if (typeof c.ozel_cikis_acilir === 'boolean')
        satirlar.push(c.ozel_cikis_acilir ? `  Özel kip açılıyor (en küçük ${yoklamaSayisi(c.ozel_en_kucuk_ms)} ms).` : '  Özel kip açılmıyor.');
      satirlar.push(...ksSatirlari(c.ks, false));
      if (c.kucuk_dilim_var === true) satirlar.push(`  Normal kipte küçük dilim var (${yoklamaSayisi(c.kucuk_dilim_ms)} ms).`);
      satirlar.push(
        c.donanim_dinleme_ipucu === true
          ? '  Kartta mikrofonu doğrudan kulaklığa veren bir ayar görünüyor (donanım dinlemesi olabilir).'
          : '  Donanım dinlemesi görünmüyor.',
      );
    }
  }
  if (s.ses_acikti === true) satirlar.push('Ses açıktı, özel kip denenmedi. Ses kanalından çıkıp yeniden yoklarsan o da denenir.');
  return satirlar;
}
