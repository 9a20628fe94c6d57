// The companion mixer app's page "/connect/": the topic-page header with "Connect", wide
// sections with the app's screenshots, questions.
import type { SiteAyarlari } from './ayarlar';
import { ekmekKirintisi, soruListesi, yazilim } from './jsonld';
import { html, kartCapasi } from './metin';
import { altBilgi, bas, kapanis, sayfa, ustCubuk } from './sablon';
import type { Blok } from './tur';

// Each picture with its size, so the page does not jump while they load.
export const CONNECT_RESIMLERI: Record<string, [number, number]> = {
  'arayuz.webp': [1727, 936],
  'seritler.webp': [381, 708],
  'sanal.webp': [392, 736],
  'akis.webp': [529, 500],
  'cikislar.webp': [529, 268],
  'kayit.webp': [1282, 152],
};

const BOLUMLER: { id: string; baslik: string; metin: string; resim?: string }[] = [
  { id: 'girisler', baslik: 'Girişler ve çıkışlar', metin: 'Mikrofonun, ses kartının girişleri ve bilgisayarındaki uygulamalar tek ekranda.' },
  { id: 'seritler', baslik: 'Şeritler', metin: 'Her kaynak kendi şeridinde: seviye, sessize alma ve tek başına dinleme.', resim: 'seritler.webp' },
  { id: 'sanal', baslik: 'Sanal girişler', metin: 'Bir müzik çaları ya da tarayıcıyı sanal girişe yönlendirip karışıma kat.', resim: 'sanal.webp' },
  { id: 'akis', baslik: 'Sinyal akışı', metin: 'Her şeridin hangi çıkışa gittiğini tek bakışta gör.', resim: 'akis.webp' },
  { id: 'cikislar', baslik: 'Çıkışlar', metin: 'Kulaklık, hoparlör ve Quvana için ayrı karışımlar.', resim: 'cikislar.webp' },
  { id: 'ust-panel', baslik: 'Üst panel', metin: 'Genel seviye, kayıt ve gecikme göstergesi üst panelde.', resim: 'kayit.webp' },
  { id: 'diger', baslik: 'Diğer özellikler', metin: 'Karışımı kaydet, hazır ayarlar arasında geç, kısayollarla sessize al.' },
];

const SORULAR: Blok[] = [
  { tur: 'soru', soru: 'Quvana Connect ücretli mi?', cevap: 'Hayır, Quvana gibi ücretsizdir.' },
  { tur: 'soru', soru: 'Mac ya da Linux’ta çalışır mı?', cevap: 'Şimdilik yalnızca Windows içindir; diğer sistemlerde uygulamanın kendi ses ayarları yeterlidir.' },
  { tur: 'soru', soru: 'Connect kapalıyken Quvana çalışır mı?', cevap: 'Evet. Connect isteğe bağlıdır; kapalıyken Quvana doğrudan ses aygıtını kullanır.' },
];

export function connectSayfasi(a: SiteAyarlari): string {
  const indir = `${a.indirmeSunucusu}/connect/indir.php`;
  const resim = (ad: string, alt: string) => {
    const [g, y] = CONNECT_RESIMLERI[ad];
    return html`<img src="/connect/${ad}" width="${g}" height="${y}" alt="${alt}" loading="lazy">`;
  };
  const govde = html`${ustCubuk({ ad: 'Connect', yol: '/connect/' })}<main class="tek">
<section class="kahraman"><p class="rozet">Windows için sanal mikser</p><h1>Quvana Connect</h1><p>Bilgisayarındaki bütün sesleri tek mikserde topla, istediğin karışımı odaya gönder.</p>
<div class="dugmeler"><a class="dugme ana" href="${indir}">Quvana Connect'i İndir (.EXE)</a><a class="dugme" href="#nasil">Nasıl çalışır?</a></div></section>
<section class="blok">${resim('arayuz.webp', 'Quvana Connect arayüzü')}</section>
${BOLUMLER.map((b) => html`<section class="blok"><h2 id="${b.id}">${b.baslik}</h2><p>${b.metin}</p>${b.resim ? resim(b.resim, b.baslik) : ''}</section>`)}
<section class="blok"><h2 id="nasil">Quvana ile kullanmak</h2><p>Connect’i açtıktan sonra Quvana’da bu ayarı aç:</p><p><span class="kart" style="display:inline-block;padding:4px 12px">Ayarlar › Ses › Quvana Connect</span></p></section>
<section class="blok"><h2 id="kurulum">Kurulum</h2><ol><li>Kurulum dosyasını indir ve çalıştır.</li><li>Sanal ses sürücüsünün kurulmasına izin ver.</li><li>Bilgisayarı yeniden başlat ve Connect’i aç.</li></ol></section>
<section><h2 id="sorular">Sorular</h2>${SORULAR.map((s) => (s.tur === 'soru' ? html`<div class="soru-karti" id="${kartCapasi(s.soru)}"><h3>${s.soru}</h3><p>${s.cevap}</p></div>` : ''))}</section>
${kapanis('Denemeye hazır mısın?')}</main>${altBilgi(a, '/connect/')}`;
  const veriler = [
    yazilim(a, { ad: 'Quvana Connect', yol: '/connect/', sistemler: 'Windows', indirme: indir, resim: '/connect/arayuz.webp', ekran: '/connect/arayuz.webp' }),
    soruListesi(SORULAR)!,
    ekmekKirintisi(a, [['Quvana Connect', '/connect/']]),
  ];
  const aciklama = 'Quvana Connect: Windows için sanal mikser. Girişleri, uygulama seslerini ve sanal girişleri tek karışımda topla.';
  return sayfa('tr', bas(a, { baslik: 'Quvana Connect', aciklama, yol: '/connect/', ogTuru: 'website', veriler }), govde);
}
