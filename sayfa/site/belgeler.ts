// The documentation collection: set-up, features, troubleshooting and the catalogues of
// the app's error messages, in reading order.
import type { Blok, Koleksiyon, Konu } from './tur';

const BASLARKEN = 'Başlarken';
const OZELLIKLER = 'Özellikler';
const SORUN = 'Sorun giderme';
const HATALAR = 'Hata mesajları';

const hata = (mesaj: string, nerede: string, anlam: string, adimlar: string[]): Blok => ({ tur: 'hata', mesaj, nerede, anlam, adimlar });
const soru = (s: string, cevap: string): Blok => ({ tur: 'soru', soru: s, cevap });

const konular: Konu[] = [
  {
    yol: '/belgeler/kurulum-ve-platformlar/', grup: BASLARKEN, renk: '#fbb315', baslik: 'Kurulum ve platformlar', ikon: 'indir',
    tamBaslik: 'Kurulum ve platformlar: Windows, Android, Linux, Mac ve tarayıcı',
    soru: 'Quvana hangi sistemlerde çalışır?',
    giris: 'Quvana Windows, Android ve tarayıcıda çalışır; Linux ve Mac sürümleri beta aşamasındadır.',
    ozet: 'Desteklenen sistemler, paketler ve sistem gereksinimleri.',
    aciklama: 'Quvana’nın desteklediği platformlar, kurulum paketleri ve gereksinimler.',
    ilgili: ['/belgeler/kurulum-sorunlari/', '/belgeler/hata-kaydi-gonder/', '/rehber/nasil-kullanilir/'],
    bolumler: [
      { id: 'paketler', baslik: 'Paketler', bloklar: [
        { tur: 'liste', maddeler: ['Windows: .EXE kurulum ve Microsoft Store', 'Android: .APK', 'Linux (beta): .DEB ve AppImage', 'Mac (beta): .DMG', 'Tarayıcı: kurulum gerekmez'] },
      ] },
      { id: 'gereksinimler', baslik: 'Gereksinimler', bloklar: [
        { tur: 'p', metin: 'İki çekirdekli bir işlemci, 4 GB bellek ve kulaklık yeterlidir. Düşük gecikme için kablolu internet ve bir ses kartı önerilir.' },
        soru('Tarayıcı sürümü ile masaüstü arasında fark var mı?', 'Tarayıcı sürümü aynı odaları açar, ancak ses kartına doğrudan erişemediği için gecikmesi daha yüksektir.'),
      ] },
    ],
  },
  {
    yol: '/belgeler/hata-kaydi-gonder/', grup: BASLARKEN, renk: '#3b82f6', baslik: 'Yardım ve hata kaydı', ikon: 'yardim',
    tamBaslik: 'Yardım almak ve hata kaydı göndermek',
    soru: 'Bir sorunu size nasıl bildiririm?',
    giris: 'Uygulamanın içinden hata kaydını tek tıkla gönderebilir, sorununu birkaç cümleyle anlatabilirsin.',
    ozet: 'Hata kaydının ne içerdiği ve nasıl gönderildiği.',
    aciklama: 'Quvana’da hata kaydı göndermek ve destek almak.',
    ilgili: ['/belgeler/kurulum-ve-platformlar/', '/belgeler/ses-sorunlari/', '/belgeler/baglanti-sorunlari/'],
    bolumler: [
      { id: 'gondermek', baslik: 'Kaydı göndermek', bloklar: [
        { tur: 'adimlar', maddeler: ['Ayarlar › Yardım bölümünü aç.', '“Hata kaydı gönder”e tıkla.', 'Ne olduğunu kısaca yaz ve gönder.'] },
        { tur: 'not', metin: 'Kayıtta e-posta adresin, parolan ya da mesajların yer almaz; adresler ve kodlar gizlenir.' },
      ] },
    ],
  },
  {
    yol: '/belgeler/ses-ayarlari/', grup: OZELLIKLER, renk: '#22c55e', baslik: 'Ses ayarları', ikon: 'ayar',
    tamBaslik: 'Ses ayarları: aygıtlar, efektler ve gürültü bastırma',
    soru: 'Sesimi nasıl daha iyi yaparım?',
    giris: 'Aygıt seçimi, efekt zinciri, gürültü bastırma ve yankı önleme ayarlarının açıklaması.',
    ozet: 'Aygıtlar, efekt zinciri, gürültü bastırma ve seviyeler.',
    aciklama: 'Quvana ses ayarları: aygıt, efekt zinciri, gürültü bastırma ve yankı önleme.',
    ilgili: ['/belgeler/ses-sorunlari/', '/rehber/asio-nedir/', '/rehber/dusuk-gecikme/'],
    bolumler: [
      { id: 'aygitlar', baslik: 'Aygıtlar', bloklar: [
        { tur: 'p', metin: 'Giriş ve çıkış aygıtını ayrı seçebilirsin. Windows’ta ASIO, Linux’ta sistemin ses sunucusu kullanılır.' },
      ] },
      { id: 'efektler', baslik: 'Efekt zinciri', bloklar: [
        { tur: 'p', metin: 'Kompresör, eşitleyici, yankı ve gecikme efektlerini sürükleyerek sıralarsın; her efekt ayrı kapatılabilir.' },
        { tur: 'ipucu', metin: 'Enstrüman çalarken gürültü bastırmayı kapat; sesin tınısı korunur.' },
      ] },
    ],
  },
  {
    yol: '/belgeler/karaoke/', grup: OZELLIKLER, renk: '#ec4899', baslik: 'Karaoke ve Atölye', ikon: 'mikrofon',
    tamBaslik: 'Karaoke ve Atölye: şarkı, sözler ve kayıt',
    soru: 'Karaoke atölyesi nasıl çalışır?',
    giris: 'Atölyede bir şarkıyı vokal ve altyapı olarak ayırır, sözleri yerleştirir ve kaydını alırsın.',
    ozet: 'Şarkı yükleme, ses ayırma, söz eşleme ve karaoke hataları.',
    aciklama: 'Quvana karaoke atölyesi: ses ayırma, sözler, kayıt ve hata mesajları.',
    ilgili: ['/belgeler/hata-daw-ve-kayit/', '/rehber/muzik-kulagi/', '/belgeler/ses-ayarlari/'],
    bolumler: [
      { id: 'atolye', baslik: 'Atölye', bloklar: [
        { tur: 'adimlar', maddeler: ['Bir ses dosyası seç.', 'Ayırma bitince sözleri ara ya da yapıştır.', 'Söyle ve kaydını dinle.'] },
      ] },
      { id: 'hatalar', baslik: 'Karaoke hataları', bloklar: [
        hata('Bu ses dosyası açılamadı. MP3, WAV, FLAC, OGG ya da M4A dene.', 'Atölyeye dosya eklerken', 'Dosyanın biçimi tanınmadı ya da dosya bozuk.', ['Dosyayı desteklenen bir biçime dönüştür.', 'Başka bir kopyasını dene.']),
        hata('Kayıtta nota bulunamadı. Biraz daha uzun ve net söylemeyi dene.', 'Kaydın notaları çıkarılırken', 'Kayıt çok kısa ya da çok sessiz.', ['Mikrofona yaklaş.', 'Notaları biraz daha uzun tut.']),
        hata('Ayrılmış sesler alınamadı.', 'Ses ayırma bittikten sonra', 'Ayırma sunucusu sonucu veremedi.', ['Bağlantını kontrol et.', 'Ayırmayı yeniden başlat.']),
      ] },
    ],
  },
  {
    yol: '/belgeler/ses-sorunlari/', grup: SORUN, renk: '#22c55e', baslik: 'Ses sorunları', ikon: 'dalga',
    tamBaslik: 'Ses sorunları: duyulmuyorum, yankı, cızırtı',
    soru: 'Neden beni duymuyorlar?',
    giris: 'En sık görülen ses sorunları ve çözümleri: sesin gitmemesi, yankı, cızırtı ve kesilmeler.',
    ozet: 'Duyulmama, yankı, cızırtı ve kesilme için çözümler.',
    aciklama: 'Quvana’da ses gitmiyor, yankı ya da cızırtı varsa yapılacaklar.',
    ilgili: ['/belgeler/hata-ses-ve-cihaz/', '/belgeler/ses-ayarlari/', '/rehber/asio-nedir/'],
    bolumler: [
      { id: 'duyulmuyorum', baslik: 'Duyulmuyorum', bloklar: [
        soru('Mikrofon göstergesi hareket etmiyor, ne yapmalıyım?', 'Doğru giriş aygıtını seçtiğinden ve sistemin mikrofon iznini verdiğinden emin ol; ardından odadan çıkıp yeniden gir.'),
      ] },
      { id: 'yanki', baslik: 'Yankı ve cızırtı', bloklar: [
        soru('Odada kendi sesimi yankı olarak duyuyorlar, neden?', 'Hoparlörden çıkan ses mikrofona geri giriyor. Kulaklık kullan ya da yankı önlemeyi aç.'),
        soru('Seste cızırtı ve kesilme var, ne yapmalıyım?', 'Tampon boyutunu bir adım büyüt ve arka planda ses kartını kullanan programları kapat.'),
      ] },
    ],
  },
  {
    yol: '/belgeler/baglanti-sorunlari/', grup: SORUN, renk: '#06b6d4', baslik: 'Bağlantı ve tarayıcı', ikon: 'ag',
    tamBaslik: 'Bağlantı ve tarayıcı sorunları',
    soru: 'Odaya neden bağlanamıyorum?',
    giris: 'Ağ, güvenlik duvarı ve tarayıcı izinleriyle ilgili sorunlar.',
    ozet: 'Güvenlik duvarı, kablosuz ağ ve tarayıcı izinleri.',
    aciklama: 'Quvana’da odaya bağlanamama ve tarayıcı izin sorunları için çözümler.',
    ilgili: ['/rehber/dusuk-gecikme/', '/belgeler/ses-sorunlari/', '/belgeler/hesap-sorunlari/'],
    bolumler: [
      { id: 'ag', baslik: 'Ağ', bloklar: [
        soru('Odaya giriyorum ama kimseyi duymuyorum, neden?', 'Güvenlik duvarı UDP trafiğini engelliyor olabilir. Uygulamaya izin ver; gerekirse bağlantı aktarma sunucusu üzerinden devam eder.'),
      ] },
      { id: 'tarayici', baslik: 'Tarayıcı', bloklar: [
        soru('Tarayıcı mikrofon izni istemiyor, ne yapmalıyım?', 'Adres çubuğundaki kilit simgesinden mikrofon iznini aç ve sayfayı yenile.'),
      ] },
    ],
  },
  {
    yol: '/belgeler/kurulum-sorunlari/', grup: SORUN, renk: '#f97316', baslik: 'Kurulum sorunları', ikon: 'uyari',
    tamBaslik: 'Kurulum sorunları: yüklenmiyor ya da açılmıyor',
    soru: 'Uygulama neden açılmıyor?',
    giris: 'Kurulumun tamamlanmaması, uygulamanın açılmaması ve güncelleme sorunları.',
    ozet: 'Kurulum uyarıları, açılmama ve güncelleme sorunları.',
    aciklama: 'Quvana kurulumu ve güncellemesiyle ilgili sorunlara çözümler.',
    ilgili: ['/belgeler/kurulum-ve-platformlar/', '/belgeler/hata-kaydi-gonder/', '/belgeler/hesap-sorunlari/'],
    bolumler: [
      { id: 'acilmiyor', baslik: 'Açılmıyor', bloklar: [
        soru('Windows kurulum dosyası için uyarı veriyor, güvenli mi?', 'Yeni sürümler ilk günlerde uyarı alabilir. Dosyayı yalnızca İndir sayfasından indirdiysen “Yine de çalıştır” ile devam edebilirsin.'),
        soru('Linux’ta AppImage açılmıyor, ne yapmalıyım?', 'Dosyaya çalıştırma izni ver (chmod +x) ve terminalden başlatıp çıktıyı hata kaydına ekle.'),
      ] },
    ],
  },
  {
    yol: '/belgeler/hesap-sorunlari/', grup: SORUN, renk: '#a855f7', baslik: 'Giriş ve hesap', ikon: 'kilit',
    tamBaslik: 'Giriş ve hesap sorunları',
    soru: 'Hesabıma neden giremiyorum?',
    giris: 'Giriş, e-posta doğrulama, parola sıfırlama ve hesap silme.',
    ozet: 'Giriş, doğrulama e-postası ve parola sıfırlama.',
    aciklama: 'Quvana hesabına giriş, e-posta doğrulama ve parola sıfırlama.',
    ilgili: ['/belgeler/baglanti-sorunlari/', '/belgeler/hata-topluluk-ve-sohbet/', '/belgeler/hata-kaydi-gonder/'],
    bolumler: [
      { id: 'dogrulama', baslik: 'Doğrulama e-postası', bloklar: [
        soru('Doğrulama e-postası gelmedi, ne yapmalıyım?', 'İstenmeyen klasörüne bak; birkaç dakika sonra uygulamadan yeniden gönder.'),
      ] },
      { id: 'parola', baslik: 'Parola', bloklar: [
        soru('Parolamı unuttum, nasıl sıfırlarım?', 'Giriş ekranında “Şifremi unuttum”a tıkla; e-postana gelen bağlantıyla yeni parola belirle.'),
      ] },
    ],
  },
  {
    yol: '/belgeler/hata-ses-ve-cihaz/', grup: HATALAR, renk: '#ef4444', baslik: 'Ses ve cihaz hataları', ikon: 'mikrofon',
    tamBaslik: 'Ses ve cihaz hata mesajları',
    soru: '“Mikrofon açılamadı” ne demek?',
    giris: 'Ses aygıtları, mikrofon ve sürücülerle ilgili hata mesajlarının anlamı ve çözümü.',
    ozet: '“Mikrofon açılamadı”, “ASIO sürücüsü bulunamadı” gibi ses ve cihaz hatalarının anlamı ve çözümü.',
    aciklama: 'Quvana ses ve cihaz hata mesajları: ne demek, ne yapmalı?',
    ilgili: ['/belgeler/ses-sorunlari/', '/belgeler/ses-ayarlari/', '/rehber/asio-nedir/'],
    bolumler: [
      { id: 'mikrofon', baslik: 'Mikrofon', bloklar: [
        hata('Mikrofon açılamadı', 'Ses odasına girerken ya da mikrofonu açarken', 'Sistem ya da tarayıcı mikrofona erişim vermedi veya aygıt başka bir program tarafından kullanılıyor.', ['Sistem ayarlarında mikrofon iznini aç.', 'Mikrofonu kullanan diğer programları kapat.', 'Ayarlar › Ses’ten aygıtı yeniden seç.']),
        hata('Mikrofon bulunamadı', 'Ayarlar › Ses ekranında', 'Bağlı bir giriş aygıtı görülmüyor.', ['Mikrofonun ya da ses kartının takılı olduğunu kontrol et.', 'Uygulamayı yeniden başlat.']),
      ] },
      { id: 'surucu', baslik: 'Sürücü', bloklar: [
        hata('ASIO sürücüsü bulunamadı', 'Ses yolu olarak ASIO seçildiğinde', 'Bilgisayarda kurulu bir ASIO sürücüsü yok.', ['Ses kartının üreticisinin sürücüsünü kur.', 'Kartın yoksa Windows ses yolunu kullan.']),
        hata('Cihaz değiştirilemedi: <sebep>', 'Aygıt listesinden seçim yaparken', 'Ses motoru seçilen aygıtla açılamadı.', ['Aygıtın örnekleme hızını 48 kHz yap.', 'Başka bir aygıt seç ve yeniden dene.']),
      ] },
    ],
  },
  {
    yol: '/belgeler/hata-topluluk-ve-sohbet/', grup: HATALAR, renk: '#ec4899', baslik: 'Topluluk ve sohbet hataları', ikon: 'sohbet',
    tamBaslik: 'Topluluk ve sohbet hata mesajları',
    soru: '“Mesaj gönderilemedi” ne demek?',
    giris: 'Topluluklar, davetler ve mesajlarla ilgili hata mesajları.',
    ozet: 'Davet, katılma kodu ve mesaj gönderme hataları.',
    aciklama: 'Quvana topluluk ve sohbet hata mesajları: ne demek, ne yapmalı?',
    ilgili: ['/rehber/topluluklar/', '/belgeler/hesap-sorunlari/', '/belgeler/baglanti-sorunlari/'],
    bolumler: [
      { id: 'davet', baslik: 'Davetler', bloklar: [
        hata('Bu davet ya da kodla bir topluluk bulunamadı.', 'Davet bağlantısı ya da katılma kodu girerken', 'Davetin süresi dolmuş ya da topluluk silinmiş.', ['Topluluktan yeni bir davet iste.', 'Kodu doğru yazdığını kontrol et.']),
        hata('Davet ayarı kaydedilemedi.', 'Topluluk ayarlarında', 'Değişiklik sunucuya yazılamadı ya da iznin yok.', ['Rolünün davet ayarlarına izin verdiğini kontrol et.', 'Bağlantını kontrol edip yeniden dene.']),
      ] },
      { id: 'mesajlar', baslik: 'Mesajlar', bloklar: [
        hata('Bağlantı yok, mesaj gönderilemedi.', 'Sohbet kutusunda', 'İnternet bağlantısı koptuğu için mesaj iletilmedi.', ['Bağlantın geri gelince mesajı yeniden gönder.']),
      ] },
    ],
  },
  {
    yol: '/belgeler/hata-daw-ve-kayit/', grup: HATALAR, renk: '#f59e0b', baslik: 'DAW ve kayıt hataları', ikon: 'kayit', vst: true,
    tamBaslik: 'DAW ve kayıt hata mesajları',
    soru: '“Dışa aktarma başarısız” ne demek?',
    giris: 'Mini DAW, eklentiler, MIDI ve kayıtla ilgili hata mesajları.',
    ozet: 'Dışa aktarma, eklenti ve MIDI klavye hataları.',
    aciklama: 'Quvana DAW ve kayıt hata mesajları: ne demek, ne yapmalı?',
    ilgili: ['/belgeler/karaoke/', '/belgeler/ses-ayarlari/', '/rehber/nasil-kullanilir/'],
    bolumler: [
      { id: 'disa-aktarma', baslik: 'Dışa aktarma', bloklar: [
        hata('Dışa aktarma başarısız: <sebep>', 'Projeyi dosyaya aktarırken', 'Karışım yazılamadı; sebep mesajın sonunda yazar.', ['Diskte yer olduğunu kontrol et.', 'Daha kısa bir bölümü dışa aktar.']),
      ] },
      { id: 'eklentiler', baslik: 'Eklentiler ve MIDI', bloklar: [
        hata('Kurulu VST3 efekti bulunamadı.', 'Efekt eklerken', 'Eklenti klasörlerinde VST3 efekti yok.', ['Eklentiyi standart VST3 klasörüne kur.', 'Eklenti taramasını yeniden başlat.']),
        hata('MIDI klavye bulunamadı. Klavyeyi bağlayıp yeniden dene.', 'Kayıt ekranında', 'Bağlı bir MIDI aygıtı görülmüyor.', ['Klavyeyi bağla ve yeniden dene.']),
      ] },
    ],
  },
];

export const BELGELER_KOLEKSIYONU: Koleksiyon = {
  yol: '/belgeler/',
  ad: 'Belgeler',
  uzunAd: 'Quvana Belgeleri',
  baslik: 'Quvana Belgeleri',
  giris: 'Kurulum, özellikler, sorun giderme ve uygulamanın hata mesajları.',
  aramaEtiketi: 'Belgelerde ara',
  aramaIpucu: 'Ne arıyorsun? Örn. yankı, mikrofon açılamadı, davet',
  konular,
};
