// What the companion says: 111 lines in 15 contexts, some only when a fact holds or with the
// fact in the text, and the choice of a line that was not said lately.
import type { RuhAdi } from './ruh';

export interface SozVerisi {
  cevrimiciArkadas?: number;
  toplamArkadas?: number;
  jamYapan?: number;
  muzikDinleyen?: number;
  okunmamis?: number;
  sesKanali?: string | null;
  sesKisi?: number;
  toplulukSayisi?: number;
  agVar?: boolean;
  tema?: string;
  surum?: string;
  tanismaGunu?: number;
  gunSayisi?: number;
  ilkGorus?: boolean;
  aradanGun?: number;
  saat: number;
  ruh?: RuhAdi;
  sessizlikSn?: number;
}
type Metin = string | ((v: SozVerisi) => string);
export interface Soz {
  id: string;
  baglam: string;
  kosul?: (v: SozVerisi) => boolean;
  metin: Metin;
  devam?: Metin;
}

const sabah = (v: SozVerisi) => v.saat >= 6 && v.saat <= 10;
const aksam = (v: SozVerisi) => v.saat >= 19 && v.saat <= 23;
const gece = (v: SozVerisi) => v.saat >= 0 && v.saat <= 5;
const dk = (sn = 0) => Math.round(sn / 60);
const RUH_SOZU: Record<string, string> = {
  nese: 'neşeli', huzur: 'huzurlu', sakin: 'sakin', merak: 'meraklı', tedirgin: 'tedirgin', kizgin: 'gergin', huzun: 'hüzünlü', yorgun: 'yorgun', sikilmis: 'sıkkın',
};

// [id, text, follow-up?, condition?]
type Satir = [string, Metin, Metin?, ((v: SozVerisi) => boolean)?];
const TABLO: Record<string, Satir[]> = {
  merak: [
    ['merak-ne', 'Bu da neydi şimdi?', 'Yok, bir şey yokmuş. Devam.'],
    ['merak-kipirdadi', 'Orada bir şey kıpırdadı.'],
    ['merak-bakayim', 'Dur bir bakayım.', 'Göz ucuyla, karışmadan.'],
    ['merak-ilginc', 'İlginç.', 'Ne olduğunu bilmiyorum ama ilginç.'],
    ['merak-dustu', 'Bir şey mi düştü?'],
    ['merak-koseden', 'Köşeden bir ses geldi.'],
    ['merak-ses', 'Sesi duydun mu?', 'Ben duymadım, ama bir şey oldu.'],
  ],
  haber: [
    ['haber-var', 'Haber var.'],
    ['haber-suraya', 'Şuraya bak.', 'Seni ilgilendirir gibi.'],
    ['haber-ariyor', 'Biri seni arıyor galiba.'],
    ['haber-getirdim', 'Sana bir şey getirdim.', 'Okumadım, söz.'],
    ['haber-okunmamis', (v) => `Bekleyen ${v.okunmamis} şey var.`, (v) => ((v.okunmamis ?? 0) > 5 ? 'Bu kadarını ben de sayamıyorum.' : 'Acelesi yok gerçi.'), (v) => (v.okunmamis ?? 0) > 0],
    ['haber-birikti', (v) => `${v.okunmamis} tane birikmiş. Popülersin.`, undefined, (v) => (v.okunmamis ?? 0) >= 10],
  ],
  kutlama: [
    ['kutlama-oldu', 'Oldu işte!'],
    ['kutlama-iste', 'İşte bu!', 'Ben demiştim.'],
    ['kutlama-dedim', 'Yaparsın dedim, yaptın.'],
    ['kutlama-alkis', 'Alkışlar sana.'],
    ['kutlama-bugunluk', 'Bugünlük bu kadar iyi yeter.'],
    ['kutlama-not', 'Bunu bir yere not ediyorum.', 'Hafızam kısa ama bunu tutarım.'],
  ],
  korku: [
    ['korku-odum', 'Ödüm koptu!'],
    ['korku-uyarmadan', 'Haber vermeden yapma şunu.'],
    ['korku-toparlan', 'Tamam, toparlanıyorum.'],
    ['korku-kalp', 'Kalbim ağzıma geldi.', 'Kalbim yok ama fikri var.'],
    ['korku-sicradim', 'Yerimden sıçradım.'],
  ],
  muzik: [
    ['muzik-sevdim', 'Bunu sevdim.'],
    ['muzik-ayak', 'Ayağım kendiliğinden tempo tutuyor.'],
    ['muzik-ac', 'Biraz daha aç şunu.'],
    ['muzik-tempo', 'Tempo tam yerinde.'],
    ['muzik-birlikte', (v) => `${v.muzikDinleyen} kişi daha bir şeyler dinliyor.`, undefined, (v) => (v.muzikDinleyen ?? 0) > 0],
    ['muzik-duyamam', 'Aslında ben duyamıyorum.', 'Ama ritmi sayılardan anlıyorum.'],
  ],
  selam: [
    ['selam-geldin', 'Geldin!'],
    ['selam-bekliyordum', 'Ben de seni bekliyordum.'],
    ['selam-nerede', 'Neredeydin?', 'Soruyorum sadece.'],
    ['selam-farkettim', 'Döndüğünü fark ettim.'],
    ['selam-sabah', 'Günaydın. Erkencisin.', undefined, sabah],
    ['selam-aksam', 'Akşam mesaisi mi?', undefined, aksam],
    ['selam-ilk-gun', 'Merhaba. Yeni tanışıyoruz galiba.', 'Ben buradayım, sen işine bak.', (v) => !!v.ilkGorus && (v.gunSayisi ?? 1) <= 1],
    ['selam-bugun-ilk', (v) => (sabah(v) ? 'Günaydın. Bugün de buradayız.' : 'Yine buradayız demek.'), undefined, (v) => !!v.ilkGorus && (v.aradanGun ?? 0) <= 1],
    ['selam-ara-verdin', (v) => `${v.aradanGun} gündür yoktun.`, 'Kimseye bir şey demedim, merak etme.', (v) => !!v.ilkGorus && (v.aradanGun ?? 0) >= 3 && (v.aradanGun ?? 0) < 14],
    ['selam-uzun-ara', 'Uzun zaman oldu.', 'Köşede toz tutmuşum.', (v) => !!v.ilkGorus && (v.aradanGun ?? 0) >= 14],
    ['selam-tanisali', (v) => ((v.tanismaGunu ?? 0) >= 365 ? 'Bir yılı geçtik seninle.' : `${Math.round((v.tanismaGunu ?? 0) / 7)} haftadır buradayım.`), 'Sayıyorum, çünkü sayabildiğim tek şey bu.', (v) => (v.tanismaGunu ?? 0) >= 30],
  ],
  kendi: [
    ['kendi-alistim', 'Artık alıştım buraya.', 'İlk gün her şey daha büyüktü.', (v) => (v.gunSayisi ?? 0) >= 20],
    ['kendi-nefes', 'Nefes alıyormuş gibi yapıyorum.', 'Yakıştı bence.'],
    ['kendi-denge', 'Dengem iyidir, düşmediğim sürece.'],
    ['kendi-golge', 'Gölgem yok. Alıştım.'],
    ['kendi-isim', 'Bir adım olsa fena olmazdı.', 'Çöp Adam da idare eder.'],
    ['kendi-ruh', (v) => `Bugün biraz ${RUH_SOZU[v.ruh ?? 'sakin'] ?? 'sakin'} hissediyorum.`],
    ['kendi-yurume', 'Yürümeyi düğmelerin üstünde öğrendim.'],
    ['kendi-dikkat', 'Dikkatimi dağıtan her şeye bakıyorum.', 'Yani her şeye.'],
    ['kendi-alisma', 'Beni fırlatmana da alıştım sayılır.', 'Sayılır dedim.'],
  ],
  sikilma: [
    ['sikilma-sessiz', 'Çok sessiz burası.'],
    ['sikilma-bekliyorum', 'Bekliyorum.', 'Neyi beklediğimi bilmeden.'],
    ['sikilma-duvar', 'Duvara bakmaktan sıkıldım.'],
    ['sikilma-adim', 'Adımlarımı sayıyorum.', 'Bin iki yüz on dört.'],
    ['sikilma-sure', (v) => `${dk(v.sessizlikSn)} dakikadır kıpırdamadın.`, undefined, (v) => (v.sessizlikSn ?? 0) >= 120],
    ['sikilma-zemin', 'Bu zeminin her çizgisini ezberledim.'],
  ],
  uyku: [
    ['uyku-goz', 'Gözlerim kapanıyor.'],
    ['uyku-bes', 'Beş dakika kestireyim.', 'Beş dediysem on.'],
    ['uyku-yorgun', 'Bugün yoruldum.'],
    ['uyku-kim', 'Bu saatte kim çalışır?', 'Sen. Cevap sensin.', (v) => v.saat >= 22 || gece(v)],
  ],
  gece: [
    ['gece-karardi', 'Dışarısı karardı.'],
    ['gece-ayri', 'Gece başka türlü sessiz.'],
    ['gece-ikimiz', 'Bu saatte ikimiz kaldık.'],
    ['gece-yarin', 'Yarın da bir gün.', 'Söylemiş olayım.'],
    ['gece-saat', (v) => `Saat ${v.saat}. Söylemiş olayım.`, 'Karışmıyorum, sadece söylüyorum.'],
    ['gece-yalnizca-sen', 'Herkes uyumuş. Bir sen bir ben.', undefined, (v) => v.cevrimiciArkadas === 0],
  ],
  yalnizlik: [
    ['yalniz-kimse', 'Kimse yok gibi.'],
    ['yalniz-tek', 'Tek başıma dolaşıyorum.'],
    ['yalniz-sesler', 'Sesler kesildi.'],
    ['yalniz-cevrimdisi', 'Bağlantı gitti galiba.', 'Ben yine de buradayım.', (v) => v.agVar === false],
    ['yalniz-arkadas-yok', 'Listende kimse yok.', 'Acelesi yok, ben varım.', (v) => v.toplamArkadas === 0],
  ],
  veri: [
    ['veri-cevrimici', (v) => `${v.cevrimiciArkadas} kişi çevrimiçi.`, (v) => (v.cevrimiciArkadas === 1 ? 'Bir kişi de kalabalıktır.' : 'Ortalık hareketli sayılır.'), (v) => (v.cevrimiciArkadas ?? 0) > 0],
    ['veri-jam', (v) => `${v.jamYapan} kişi şu an çalıyor.`, 'Ben buradan dinliyorum sayılır.', (v) => (v.jamYapan ?? 0) > 0],
    ['veri-seste', (v) => `${v.sesKanali} kanalında ${v.sesKisi} kişisiniz.`, undefined, (v) => !!v.sesKanali && (v.sesKisi ?? 0) > 1],
    ['veri-seste-yalniz', (v) => `${v.sesKanali} kanalında tek başınasın.`, 'Biri gelir birazdan.', (v) => !!v.sesKanali && v.sesKisi === 1],
    ['veri-topluluk', (v) => `${v.toplulukSayisi} topluluğun var.`, undefined, (v) => (v.toplulukSayisi ?? 0) > 1],
    ['veri-arkadas-orani', (v) => `${v.toplamArkadas} kişiden ${v.cevrimiciArkadas ?? 0} tanesi burada.`, undefined, (v) => (v.toplamArkadas ?? 0) > 2],
    ['veri-sessizlik-uzun', (v) => `${dk(v.sessizlikSn)} dakika oldu. Sayıyorum.`, undefined, (v) => (v.sessizlikSn ?? 0) >= 300],
  ],
  dorduncuduvar: [
    ['duvar-cizgi', 'Ben birkaç çizgiden ibaretim.', 'Ama iyi çizilmiş çizgiler.'],
    ['duvar-bakan', 'Ekrana bakan sensin, değil mi?'],
    ['duvar-kenar', 'Ekranın kenarından öteye geçemiyorum.'],
    ['duvar-esya', 'Köşemdeki eşyaları sen seçtin.', 'Zevkine diyecek yok.'],
    ['duvar-sessiz', 'Sesim yok, o yüzden yazıyorum.'],
    ['duvar-misafir', 'Burada misafirim aslında.'],
    ['duvar-yazdin', 'Biraz önce bir şey yazdın.', 'Okumadım.'],
    ['duvar-sekme', 'Sekme değiştirince ben de taşınıyorum.'],
    ['duvar-karar', 'Nereye gideceğime ben karar veriyorum.', 'Çoğu zaman.'],
    ['duvar-balon', 'Bu balon da bana ait.'],
    ['duvar-ayakkabi', 'Ayakkabı giymeyi dolaptan öğrendim.'],
    ['duvar-zemin', 'Düğmeler benim zeminim.'],
    ['duvar-yuz', 'Yüzüm yok ama ne hissettiğimi anlarsın.'],
    ['duvar-suru', (v) => `${v.surum}. Buraya kadar geldik.`, undefined, (v) => !!v.surum],
    ['duvar-tema', (v) => `Bu ${v.tema} teması bana yakışmış.`, undefined, (v) => !!v.tema],
    ['duvar-surukle', 'Beni sürükleyip bir sohbetin üstüne bırakırsan açarım.'],
    ['duvar-kapat', 'Ayarlardan beni kapatabilirsin.', 'Söylemesem daha iyiydi galiba.'],
    ['duvar-piksel', 'Mekândaki piksel adamlar benim akrabam sayılır.'],
    ['duvar-uyku', 'Sen gidince ben de uyuyorum.'],
    ['duvar-imlec', 'İmlecin peşine düşmemek için zor tutuyorum kendimi.'],
  ],
  quvana: [
    ['quvana-mikrofon', 'Mikrofonunu ayarlardan denetleyebilirsin.'],
    ['quvana-kayit', 'Fikir kaydı bir melodiyi kaçırmamak için iyidir.'],
    ['quvana-vst', 'Eklentilerin ses ayarlarında duruyor.'],
    ['quvana-daw', 'Ctrl+K komut paletini açıyor.'],
    ['quvana-jam', 'Ses kanalında birlikte çalabilirsiniz.'],
    ['quvana-gecikme', 'Gecikme yüksekse kulaklık takmak iyi gelir.'],
    ['quvana-ton', 'Müzik Kulağı ile sesini dinletebilirsin.'],
    ['quvana-tempo', 'Metronom odada herkese aynı vuruşu verir.'],
    ['quvana-seste-oner', (v) => `${v.cevrimiciArkadas} kişi boşta duruyor.`, 'Sadece gözlem. Karar senin.', (v) => !v.sesKanali && (v.cevrimiciArkadas ?? 0) >= 2],
  ],
  zaman: [
    ['zaman-sabah', 'Sabah sabah iyi başladık.', undefined, sabah],
    ['zaman-ogle', 'Öğlen oldu. Bir şeyler yedin mi?', undefined, (v) => v.saat >= 12 && v.saat <= 14],
    ['zaman-aksam', 'Akşam oldu, ışıklar yandı.', undefined, aksam],
    ['zaman-hafta', 'Günün en verimli saati derler.', undefined, (v) => v.saat >= 15 && v.saat <= 18],
  ],
};

export const SOZLER: Soz[] = Object.entries(TABLO).flatMap(([baglam, l]) => l.map(([id, metin, devam, kosul]) => ({ id, baglam, metin, devam, kosul })));

const cevir = (m: Metin | undefined, v: SozVerisi) => (m === undefined ? undefined : typeof m === 'string' ? m : m(v));

// A line of the context whose condition holds, preferring those not among the last 14 said.
export function sozSec(baglam: string, v: SozVerisi, gecmis: readonly string[], r: () => number): { id: string; metin: string; devam?: string } | null {
  const uyan = SOZLER.filter((s) => s.baglam === baglam && (!s.kosul || s.kosul(v)));
  if (!uyan.length) return null;
  const son = new Set(gecmis.slice(-14));
  const taze = uyan.filter((s) => !son.has(s.id));
  const havuz = taze.length ? taze : uyan;
  const s = havuz[Math.min(havuz.length - 1, Math.floor(r() * havuz.length))];
  return { id: s.id, metin: cevir(s.metin, v)!, devam: cevir(s.devam, v) };
}

const IZINLI: Record<string, (ruh: string) => boolean> = {
  uyku: (r) => ['yorgun', 'huzur', 'sakin'].includes(r),
  kutlama: (r) => !['yorgun', 'huzun'].includes(r),
  korku: (r) => r !== 'nese',
  sikilma: (r) => ['sikilmis', 'sakin', 'yorgun'].includes(r),
  veri: (r) => !['yorgun', 'tedirgin'].includes(r),
  quvana: (r) => !['yorgun', 'tedirgin'].includes(r),
  dorduncuduvar: (r) => !['tedirgin', 'kizgin'].includes(r),
};
export const baglamIzinli = (baglam: string, ruh: string) => IZINLI[baglam]?.(ruh) ?? true;

// The contexts open when nothing in particular is happening, for this mood.
export function serbestBaglamlar(v: SozVerisi): string[] {
  const ruh = v.ruh ?? 'sakin';
  const sessiz = v.sessizlikSn ?? 0;
  const l: string[] = [];
  if (v.saat >= 1 && v.saat <= 5) l.push('gece');
  if (sessiz > 240) l.push('yalnizlik');
  if (ruh === 'yorgun' && (v.saat >= 22 || gece(v))) l.push('uyku');
  if (ruh === 'sikilmis' && sessiz > 90) l.push('sikilma');
  l.push('dorduncuduvar', 'kendi', 'veri');
  if (v.saat >= 6) l.push('zaman', 'quvana');
  return l.filter((b) => baglamIzinli(b, ruh));
}
