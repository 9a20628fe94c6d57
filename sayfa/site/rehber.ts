// The guide collection: its topics in reading order.
import type { Koleksiyon, Konu } from './tur';

const BASLARKEN = 'Başlarken';
const INSANLAR = 'İnsanlar ve topluluklar';
const SES = 'Ses ve gecikme';

const konular: Konu[] = [
  {
    yol: '/rehber/quvana-nedir/', grup: BASLARKEN, renk: '#fbb315', baslik: 'Quvana nedir?', ikon: 'yildiz',
    tamBaslik: 'Quvana nedir? Müzisyenler için canlı ses odaları',
    soru: 'Quvana tam olarak ne işe yarıyor?',
    giris: 'Quvana, müzisyenlerin uzaktan birlikte çalabildiği, prova yapıp ders verebildiği ve topluluk kurabildiği ücretsiz bir uygulamadır.',
    ozet: 'Uygulamanın ne olduğu, kimin için yapıldığı ve neleri bir arada sunduğu.',
    aciklama: 'Quvana nedir, kimin içindir ve hangi özellikleri bir araya getirir? Kısa bir tanıtım.',
    ilgili: ['/rehber/nasil-kullanilir/', '/rehber/topluluklar/', '/rehber/dusuk-gecikme/'],
    bolumler: [
      { id: 'kisaca', baslik: 'Kısaca Quvana', bloklar: [
        { tur: 'p', metin: 'Quvana bir ses odası uygulamasıdır; ama konuşmak için değil, birlikte çalmak için tasarlandı. Sesin yolu kısa tutulur, efektler kanala takılır, oda ayarları müzisyenin alışık olduğu dille yapılır.' },
        { tur: 'liste', maddeler: ['Gerçek zamanlı ses odaları ve düşük gecikmeli aktarım', 'Topluluklar, kanallar ve davetler', 'Karaoke atölyesi, kulak eğitimi ve küçük bir DAW', 'Öğretmen ve öğrenci görüşmeleri'] },
      ] },
      { id: 'kimin-icin', baslik: 'Kimin için?', bloklar: [
        { tur: 'p', metin: 'Evden prova yapmak isteyen gruplar, uzaktan ders veren öğretmenler, birlikte çalacak müzisyen arayanlar ve yalnızca pratik yapmak isteyenler için.' },
        { tur: 'ipucu', metin: 'Uygulamayı indirmeden önce tarayıcıda açıp odaları gezebilirsin; en düşük gecikme için masaüstü uygulaması önerilir.' },
      ] },
      { id: 'durum', baslik: 'Şu anki durum', bloklar: [
        { tur: 'not', metin: 'Quvana beta aşamasındadır ve ücretsizdir. Hiçbir özellik bağışa bağlı değildir.' },
      ] },
    ],
  },
  {
    yol: '/rehber/nasil-kullanilir/', grup: BASLARKEN, renk: '#22c55e', baslik: 'Nasıl kullanılır?', ikon: 'oynat', vst: true,
    tamBaslik: 'Quvana nasıl kullanılır? İlk kurulum ve ilk oda',
    soru: 'İlk odama nasıl girerim?',
    giris: 'Hesap açmaktan ilk ses odasına girmeye, ses ayarlarından eklenti kullanımına kadar ilk adımlar.',
    ozet: 'Hesap, ses aygıtı seçimi, ilk oda ve VST eklentisi adım adım.',
    aciklama: 'Quvana kurulumu, ses aygıtı seçimi, ilk ses odası ve VST3 eklentisi için adım adım başlangıç.',
    ilgili: ['/rehber/asio-nedir/', '/rehber/dusuk-gecikme/', '/rehber/topluluklar/'],
    bolumler: [
      { id: 'kurulum', baslik: 'Kurulum ve hesap', bloklar: [
        { tur: 'adimlar', maddeler: ['İndir sayfasından sistemine uygun paketi indir ve kur.', 'Uygulamayı aç, e-posta adresinle hesap oluştur.', 'E-postana gelen bağlantıyla adresini doğrula.'] },
      ] },
      { id: 'ses-aygiti', baslik: 'Ses aygıtını seç', bloklar: [
        { tur: 'p', metin: 'Ayarlar › Ses bölümünde giriş ve çıkış aygıtını seç. Bir ses kartın varsa onu seçmek gecikmeyi belirgin biçimde azaltır.' },
        { tur: 'uyari', metin: 'Hoparlörle çalarken yankı olur; odalarda kulaklık kullan.' },
      ] },
      { id: 'ilk-oda', baslik: 'İlk odana gir', bloklar: [
        { tur: 'adimlar', maddeler: ['Bir topluluğa katıl ya da kendi topluluğunu kur.', 'Bir ses kanalına tıkla.', 'Mikrofon düğmesiyle sesini aç, seviye göstergesini izle.'] },
      ] },
      { id: 'vst', baslik: 'VST eklentisi', bloklar: [
        { tur: 'p', metin: 'Quvana VST3 eklentisi, DAW’ındaki sesi doğrudan odaya gönderir. Eklentiyi kanalın sonuna tak, uygulamadaki hesabınla bağla.' },
        { tur: 'ipucu', metin: 'Eklentiyi İndir sayfasındaki “VST Eklentisini İndir (.MSI)” düğmesiyle kurabilirsin.' },
      ] },
    ],
  },
  {
    yol: '/rehber/topluluklar/', grup: INSANLAR, renk: '#ec4899', baslik: 'Topluluklar', ikon: 'kisiler',
    tamBaslik: 'Topluluklar: kanallar, roller ve prova odaları',
    soru: 'Grubum için nasıl bir yer kurarım?',
    giris: 'Topluluklar, grubun ya da okulun kanallarını, rollerini ve davetlerini bir arada tutar.',
    ozet: 'Topluluk kurmak, kanal açmak, rol vermek ve prova odası hazırlamak.',
    aciklama: 'Quvana topluluklarında kanal, rol, davet ve prova odası kullanımı.',
    ilgili: ['/rehber/kesfet/', '/rehber/proje-bul/', '/rehber/nasil-kullanilir/'],
    bolumler: [
      { id: 'kurmak', baslik: 'Topluluk kurmak', bloklar: [
        { tur: 'adimlar', maddeler: ['Kenar çubuğundaki artı düğmesine tıkla.', 'Ad ve resim seç.', 'Davet bağlantısını ya da katılma kodunu paylaş.'] },
      ] },
      { id: 'roller', baslik: 'Roller ve izinler', bloklar: [
        { tur: 'p', metin: 'Sahip, yöneticiler ve üyeler farklı izinlere sahiptir. Kanal açmak, mesaj silmek ve üye çıkarmak izinlerle sınırlanır.' },
      ] },
      { id: 'prova', baslik: 'Online prova', bloklar: [
        { tur: 'p', metin: 'Bir ses kanalını prova odası olarak kullan: herkes kulaklıkla bağlanır, metronom odaya paylaşılır, kayıt düğmesiyle provayı saklarsın.' },
        { tur: 'ipucu', metin: 'Aynı şehirdeki müzisyenlerle gecikme daha düşüktür; uzak mesafede tempoyu biraz düşürmek yardımcı olur.' },
      ] },
    ],
  },
  {
    yol: '/rehber/kesfet/', grup: INSANLAR, renk: '#3b82f6', baslik: 'Keşfet', ikon: 'pusula',
    tamBaslik: 'Keşfet: yeni topluluklar ve müzisyenler',
    soru: 'Bana uygun toplulukları nasıl bulurum?',
    giris: 'Keşfet ekranı açık toplulukları, yakındaki müzisyenleri ve canlı odaları gösterir.',
    ozet: 'Açık toplulukları, canlı odaları ve yakındaki müzisyenleri bulmak.',
    aciklama: 'Quvana Keşfet ekranıyla topluluk ve müzisyen bulma.',
    ilgili: ['/rehber/topluluklar/', '/rehber/proje-bul/', '/rehber/quvana-nedir/'],
    bolumler: [
      { id: 'topluluklar', baslik: 'Açık topluluklar', bloklar: [
        { tur: 'p', metin: 'Keşfet listesinde herkese açık topluluklar türlerine göre sıralanır. Bir topluluğa katılmadan önce tanıtımını okuyabilirsin.' },
      ] },
      { id: 'yakindakiler', baslik: 'Yakındaki müzisyenler', bloklar: [
        { tur: 'p', metin: 'Profilinde şehrini paylaşırsan aynı ildeki müzisyenleri görürsün. Paylaşmak isteğe bağlıdır.' },
      ] },
    ],
  },
  {
    yol: '/rehber/proje-bul/', grup: INSANLAR, renk: '#f59e0b', baslik: 'Proje Bul', ikon: 'klasor',
    tamBaslik: 'Proje Bul: birlikte çalacak müzisyen arayın',
    soru: 'Grubuma davulcu nasıl bulurum?',
    giris: 'Proje panosunda ilan açar, başvuruları toplar ve birlikte çalacağın kişileri seçersin.',
    ozet: 'İlan açmak, başvuru yapmak ve proje ekibi kurmak.',
    aciklama: 'Quvana proje panosunda ilan açma ve müzisyen bulma.',
    ilgili: ['/rehber/kesfet/', '/rehber/topluluklar/', '/rehber/ogretmen-ogrenci/'],
    bolumler: [
      { id: 'ilan', baslik: 'İlan açmak', bloklar: [
        { tur: 'adimlar', maddeler: ['Proje Bul ekranında “Yeni ilan”a tıkla.', 'Aradığın enstrümanı ve tarzı yaz.', 'Gelen başvuruları incele ve yanıtla.'] },
      ] },
      { id: 'basvuru', baslik: 'Başvurmak', bloklar: [
        { tur: 'p', metin: 'İlanın sahibine kısa bir not ve bir kayıt bırakarak başvurursun; sonuç bildirim olarak gelir.' },
      ] },
    ],
  },
  {
    yol: '/rehber/ogretmen-ogrenci/', grup: INSANLAR, renk: '#a855f7', baslik: 'Öğretmen ve öğrenci', ikon: 'sapka',
    tamBaslik: 'Öğretmen ve öğrenci: uzaktan müzik dersi',
    soru: 'Uzaktan müzik dersi nasıl verilir?',
    giris: 'Öğretmen bir görüşme bağlantısı paylaşır; öğrenci tarayıcıdan ya da uygulamadan derse katılır.',
    ozet: 'Ders bağlantısı, öğrencinin katılması ve ders sırasında ses ayarları.',
    aciklama: 'Quvana ile uzaktan müzik dersi: görüşme bağlantısı ve ses ayarları.',
    ilgili: ['/rehber/muzik-kulagi/', '/rehber/dusuk-gecikme/', '/rehber/nasil-kullanilir/'],
    bolumler: [
      { id: 'baglanti', baslik: 'Ders bağlantısı', bloklar: [
        { tur: 'p', metin: 'Öğretmen görüşme başlatınca kısa bir kod ve bağlantı oluşur. Öğrenci bu bağlantıyı açar, mikrofon izni verir ve bekleme odasına düşer.' },
      ] },
      { id: 'ses', baslik: 'Dersin sesi', bloklar: [
        { tur: 'karsilastir', kartlar: [
          { baslik: 'Konuşma', metin: 'Gürültü bastırma açık; ders anlatımı için.' },
          { baslik: 'Enstrüman', metin: 'Gürültü bastırma kapalı; çalınan sesin tınısı korunur.' },
        ] },
      ] },
    ],
  },
  {
    yol: '/rehber/asio-nedir/', grup: SES, renk: '#ef4444', baslik: 'ASIO nedir?', ikon: 'dalga',
    tamBaslik: 'ASIO nedir? Ses kartı sürücüsü ve gecikme',
    soru: 'ASIO sürücüsü neden önemli?',
    giris: 'ASIO, Windows’ta ses kartıyla uygulama arasındaki yolu kısaltan bir sürücü türüdür; birlikte çalarken milisaniyeler önemlidir.',
    ozet: 'ASIO sürücüsünün ne olduğu, nasıl seçildiği ve gecikmeye etkisi.',
    aciklama: 'ASIO nedir, Quvana’da nasıl seçilir ve gecikmeyi nasıl düşürür?',
    ilgili: ['/rehber/dusuk-gecikme/', '/rehber/quvana-connect/', '/belgeler/ses-ayarlari/'],
    bolumler: [
      { id: 'tanim', baslik: 'ASIO ne yapar?', bloklar: [
        { tur: 'p', metin: 'Normal Windows ses yolu sesi birkaç katmandan geçirir. ASIO sürücüsü bu katmanları atlar ve küçük tamponlarla çalışır; böylece gecikme birkaç milisaniyeye iner.' },
        { tur: 'karsilastir', kartlar: [
          { baslik: 'Windows ses yolu', metin: 'Her aygıtla çalışır, gecikme 20–60 ms.' },
          { baslik: 'ASIO', metin: 'Ses kartının sürücüsü gerekir, gecikme 3–10 ms.' },
        ] },
      ] },
      { id: 'secmek', baslik: 'Quvana’da ASIO seçmek', bloklar: [
        { tur: 'adimlar', maddeler: ['Ayarlar › Ses bölümünü aç.', 'Ses yolu olarak ASIO’yu seç.', 'Listeden ses kartının sürücüsünü seç ve tampon boyutunu ayarla.'] },
        { tur: 'uyari', metin: 'ASIO sürücüsü bir anda tek uygulamaya hizmet verebilir; başka bir program kartı tutuyorsa önce onu kapat.' },
      ] },
      { id: 'linux', baslik: 'Linux ve Mac', bloklar: [
        { tur: 'not', metin: 'Linux ve Mac’te ASIO yoktur; uygulama sistemin kendi düşük gecikmeli ses yolunu kullanır.' },
      ] },
    ],
  },
  {
    yol: '/rehber/dusuk-gecikme/', grup: SES, renk: '#06b6d4', baslik: 'Düşük gecikme', ikon: 'simsek',
    tamBaslik: 'Düşük gecikme: online jam için ayarlar',
    soru: 'Uzaktan birlikte çalarken gecikmeyi nasıl azaltırım?',
    giris: 'Online jam’de toplam gecikme ses kartından, ağdan ve tampondan gelir. Her birini biraz kısaltmak birlikte çalmayı mümkün kılar.',
    ozet: 'Ses kipleri, kablolu bağlantı, tampon boyutu ve ölçüm.',
    aciklama: 'Quvana’da online jam için gecikmeyi düşürme: ses kipleri, ağ ve tampon ayarları.',
    ilgili: ['/rehber/asio-nedir/', '/belgeler/baglanti-sorunlari/', '/belgeler/ses-ayarlari/'],
    bolumler: [
      { id: 'kaynaklar', baslik: 'Gecikme nereden gelir?', bloklar: [
        { tur: 'liste', maddeler: ['Ses kartının giriş ve çıkış tamponu', 'Ses kodlaması', 'İnternet yolu ve titreşim tamponu'] },
      ] },
      { id: 'kipler', baslik: 'Ses kipleri', bloklar: [
        { tur: 'karsilastir', kartlar: [
          { baslik: 'Düşük gecikme', metin: 'Küçük tampon; kablolu ağ ve yakın mesafe için.' },
          { baslik: 'Dengeli', metin: 'Kablosuz ağda kesintileri azaltır.' },
        ] },
      ] },
      { id: 'oneriler', baslik: 'Öneriler', bloklar: [
        { tur: 'adimlar', maddeler: ['Kablolu internet kullan.', 'Ses kartını ve ASIO’yu seç.', 'Odadaki gecikme ölçümüne bak, tamponu adım adım küçült.'] },
      ] },
    ],
  },
  {
    yol: '/rehber/quvana-connect/', grup: SES, renk: '#14b8a6', baslik: 'Quvana Connect', ikon: 'kablo',
    tamBaslik: 'Quvana Connect: sanal mikser ile ses yönlendirme',
    soru: 'Bilgisayarımdaki sesleri odaya nasıl gönderirim?',
    giris: 'Quvana Connect, Windows’ta girişleri, uygulama seslerini ve sanal girişleri tek bir mikserde toplayan yardımcı uygulamadır.',
    ozet: 'Sanal mikserin kurulumu ve uygulamayla birlikte kullanımı.',
    aciklama: 'Quvana Connect ile Windows’ta ses yönlendirme ve sanal girişler.',
    ilgili: ['/rehber/asio-nedir/', '/rehber/dusuk-gecikme/', '/belgeler/kurulum-ve-platformlar/'],
    bolumler: [
      { id: 'ne-ise-yarar', baslik: 'Ne işe yarar?', bloklar: [
        { tur: 'p', metin: 'Mikrofonunu, gitar girişini ve bir müzik çalarını ayrı şeritlerde karıştırıp tek bir çıkış olarak odaya verirsin.' },
      ] },
      { id: 'baglamak', baslik: 'Uygulamaya bağlamak', bloklar: [
        { tur: 'adimlar', maddeler: ['Quvana Connect’i kur ve aç.', 'Quvana’da Ayarlar › Ses › Quvana Connect seçeneğini aç.', 'Connect’in çıkışını giriş aygıtı olarak seç.'] },
      ] },
    ],
  },
  {
    yol: '/rehber/muzik-kulagi/', grup: 'Araçlar', renk: '#f472b6', baslik: 'Müzik Kulağı', ikon: 'nota',
    tamBaslik: 'Müzik Kulağı: aralık ve akor alıştırmaları',
    soru: 'Kulağımı nasıl geliştiririm?',
    giris: 'Müzik Kulağı aralık, akor ve ritim alıştırmalarıyla kulağını çalıştırır ve ilerlemeni kaydeder.',
    ozet: 'Aralık ve akor alıştırmaları, koçun önerileri ve geçmiş.',
    aciklama: 'Quvana Müzik Kulağı ile aralık, akor ve ritim alıştırmaları.',
    ilgili: ['/rehber/ogretmen-ogrenci/', '/rehber/quvana-nedir/', '/belgeler/karaoke/'],
    bolumler: [
      { id: 'alistirmalar', baslik: 'Alıştırmalar', bloklar: [
        { tur: 'liste', maddeler: ['Aralık tanıma', 'Akor türleri', 'Ritim tekrarı', 'Söylediğin notanın doğruluğu'] },
      ] },
      { id: 'koc', baslik: 'Koç', bloklar: [
        { tur: 'p', metin: 'Koç, ölçülen sonuçlarına bakarak bir sonraki alıştırmayı önerir; zorlandığın aralıklar daha sık gelir.' },
      ] },
    ],
  },
];

export const REHBER: Koleksiyon = {
  yol: '/rehber/',
  ad: 'Rehber',
  uzunAd: 'Quvana Rehberi',
  baslik: 'Quvana Rehberi',
  giris: 'Uygulamayı tanımak, topluluk kurmak ve gecikmesiz çalmak için kısa rehberler.',
  aramaEtiketi: 'Rehberde ara',
  aramaIpucu: 'Ne öğrenmek istiyorsun? Örn. ASIO, davet, gecikme',
  konular,
};
