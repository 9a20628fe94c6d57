// The legal texts delivered with the app: sections of paragraphs per document id.
const ortam = (import.meta.env ?? {}) as Record<string, string | undefined>;

// Deployment value: where users write about their data, bans and objections.
export const ILETISIM_EPOSTASI = ortam.VITE_QUVANA_ILETISIM ?? 'destek@quvana.app';
export const SON_GUNCELLEME = '29 Ekim 2026';

export interface Bolum {
  baslik?: string;
  paragraflar: string[];
}

const degisiklikler = (ne: string): Bolum => ({
  baslik: 'Değişiklikler',
  paragraflar: [
    `${ne} değiştiğinde yeni sürümü uygulamada size gösteririz ve devam etmeden önce onayınızı isteriz.`,
    `Son güncelleme: ${SON_GUNCELLEME}.`,
  ],
});

const METINLER: Record<string, Bolum[]> = {
  aydinlatma: [
    {
      paragraflar: [
        '6698 sayılı Kişisel Verilerin Korunması Kanunu kapsamında, Quvana hizmetini kullanırken işlenen kişisel verileriniz hakkında sizi bilgilendirmek isteriz.',
        `Veri sorumlusu Quvana'dır. Bize ${ILETISIM_EPOSTASI} adresinden ulaşabilirsiniz.`,
      ],
    },
    {
      baslik: 'Hangi Verilerinizi İşliyoruz',
      paragraflar: [
        'Hesap bilgileriniz (e-posta adresi, kullanıcı adı, görünen isim), profilinize eklediğiniz bilgiler, topluluklarda ve mesajlarda paylaştığınız içerikler ile hizmetin çalışması için gereken teknik kayıtlar (bağlantı ve hata kayıtları).',
      ],
    },
    {
      baslik: 'Sesiniz ve Görüntünüz Nasıl İletiliyor',
      paragraflar: [
        'Ses odalarında sesiniz ve açtığınızda görüntünüz odadaki diğer katılımcılara doğrudan ya da aktarma sunucuları üzerinden şifreli olarak iletilir. Siz kaydetmedikçe ses ve görüntü saklanmaz.',
      ],
    },
    {
      baslik: 'Neden İşliyoruz',
      paragraflar: [
        'Hesabınızı oluşturmak ve korumak, sizi diğer müzisyenlerle buluşturmak, hizmetin güvenliğini sağlamak ve hataları gidermek için.',
      ],
    },
    {
      baslik: 'Kimlerle Paylaşıyoruz',
      paragraflar: [
        'Verilerinizi satmayız. Yalnızca hizmeti çalıştırmak için yararlandığımız altyapı sağlayıcılarıyla ve yasal bir zorunluluk olduğunda yetkili kurumlarla paylaşırız.',
      ],
    },
    {
      baslik: 'Ne Kadar Süre Saklıyoruz',
      paragraflar: ['Hesabınız açık olduğu sürece. Hesabınızı sildiğinizde verileriniz makul bir süre içinde silinir.'],
    },
    {
      baslik: 'Haklarınız',
      paragraflar: [
        `Verilerinize erişme, düzeltilmesini ya da silinmesini isteme ve işlenmesine itiraz etme hakkınız vardır. Başvurularınızı ${ILETISIM_EPOSTASI} adresine iletebilirsiniz.`,
      ],
    },
    {
      baslik: 'Çocuklar',
      paragraflar: ['Quvana 13 yaşından küçükler için tasarlanmamıştır; bu yaştaki kullanıcıların verilerini bilerek işlemeyiz.'],
    },
    degisiklikler('Bu metin'),
  ],
  kosullar: [
    {
      paragraflar: [
        "Bu koşullar Quvana'yı kullanırken sizinle aramızdaki kuralları belirler. Hesap oluşturarak bu koşulları kabul etmiş olursunuz.",
      ],
    },
    {
      baslik: 'Hesabınız',
      paragraflar: [
        'Hesabınızın güvenliğinden siz sorumlusunuz. Şifrenizi kimseyle paylaşmayın; hesabınızda yetkisiz bir işlem fark ederseniz bize haber verin.',
      ],
    },
    {
      baslik: 'İçeriğiniz Size Ait',
      paragraflar: [
        'Paylaştığınız kayıtlar, mesajlar ve diğer içerikler size aittir. Bunları hizmette göstermemiz için gereken sınırlı izni bize vermiş olursunuz.',
      ],
    },
    {
      baslik: 'Kullanım Kuralları',
      paragraflar: [
        'Taciz, nefret söylemi, spam ve başkalarının haklarını ihlal eden içerikler yasaktır. Kurallara uymayan hesapları askıya alabiliriz.',
      ],
    },
    {
      baslik: 'İçerik Bildirimi ve Telif Hakkı',
      paragraflar: [
        `Haklarınızı ihlal ettiğini düşündüğünüz bir içeriği uygulama içinden ya da ${ILETISIM_EPOSTASI} adresinden bize bildirebilirsiniz.`,
      ],
    },
    {
      baslik: 'Ücretler ve Bağış',
      paragraflar: ['Quvana ücretsizdir. Destekçi olmak isteğe bağlıdır ve size ek yükümlülük getirmez.'],
    },
    {
      baslik: 'Üçüncü Taraf Hizmetler',
      paragraflar: ['Bağladığınız dış hizmetler kendi koşullarına tabidir.'],
    },
    {
      baslik: 'Hizmetin Sürekliliği ve Sorumluluk',
      paragraflar: [
        'Hizmeti kesintisiz sunmaya çalışırız, ancak bakım ve beklenmeyen arızalar nedeniyle kesintiler olabilir. Hizmet olduğu gibi sunulur.',
      ],
    },
    degisiklikler('Bu koşullar'),
    { baslik: 'Künye', paragraflar: [`Quvana · ${ILETISIM_EPOSTASI}`] },
    { baslik: 'Uygulanacak Hukuk', paragraflar: ['Bu koşullar Türkiye Cumhuriyeti hukukuna tabidir.'] },
  ],
};

export function sozlesmeMetinleri(id: string): Bolum[] {
  return Object.prototype.hasOwnProperty.call(METINLER, id) ? METINLER[id] : [];
}
