#include "aktarici/aktarici.hpp"

#include <sodium.h>

#include <cstring>
#include <ctime>

namespace quvana::sunucu {

namespace asio = boost::asio;
using asio::ip::udp;

namespace {
constexpr std::uint8_t KAYIT = 1, ONAY = 2, ILET = 3, CEREZ = 17, TAMAM = 18, GELEN = 19;
constexpr std::size_t BILET_UZUNLUGU = 28;
constexpr std::int64_t CEREZ_DILIMI_SN = 30;
const std::uint8_t SIHIR[4] = {'Q', 'V', 'A', '1'};

std::array<std::uint8_t, 32> hmac(std::span<const std::uint8_t> anahtar, std::span<const std::uint8_t> veri) {
  std::array<std::uint8_t, 32> c{};
  crypto_auth_hmacsha256_state s;
  crypto_auth_hmacsha256_init(&s, anahtar.data(), anahtar.size());
  crypto_auth_hmacsha256_update(&s, veri.data(), veri.size());
  crypto_auth_hmacsha256_final(&s, c.data());
  return c;
}

std::vector<std::uint8_t> bilet_icerigi(std::uint32_t bitis) {
  const char etiket[] = "QVA1 bilet";
  std::vector<std::uint8_t> v(etiket, etiket + sizeof etiket - 1);
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<std::uint8_t>(bitis >> (8 * i)));
  return v;
}

std::vector<std::uint8_t> cerceve(std::uint8_t tur, std::span<const std::uint8_t> govde) {
  std::vector<std::uint8_t> v(SIHIR, SIHIR + 4);
  v.push_back(tur);
  v.insert(v.end(), govde.begin(), govde.end());
  return v;
}
}  // namespace

std::vector<std::uint8_t> aktarici_bileti(const AktariciAnahtari& anahtar, std::uint32_t bitis) {
  const auto ic = bilet_icerigi(bitis);
  const auto m = hmac(anahtar, ic);
  std::vector<std::uint8_t> b(ic.end() - 4, ic.end());
  b.insert(b.end(), m.begin(), m.begin() + 24);
  return b;
}

bool aktarici_bileti_gecerli(const AktariciAnahtari& anahtar, std::span<const std::uint8_t> bilet, std::int64_t simdi) {
  if (bilet.size() != BILET_UZUNLUGU) return false;
  const std::uint32_t bitis = (std::uint32_t(bilet[0]) << 24) | (std::uint32_t(bilet[1]) << 16) |
                              (std::uint32_t(bilet[2]) << 8) | bilet[3];
  const auto beklenen = aktarici_bileti(anahtar, bitis);
  if (sodium_memcmp(beklenen.data(), bilet.data(), BILET_UZUNLUGU) != 0) return false;
  return static_cast<std::int64_t>(bitis) > simdi;
}

AktariciCekirdek::AktariciCekirdek(AktariciAyarlari a) : ayar_(std::move(a)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium acilamadi");
  randombytes_buf(cerez_anahtari_.data(), cerez_anahtari_.size());
  if (!ayar_.unix_saat) ayar_.unix_saat = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

std::array<std::uint8_t, 16> AktariciCekirdek::cerez(const Uc& kaynak, const Kimlik& kimlik, std::int64_t dilim) const {
  std::vector<std::uint8_t> v(kimlik.begin(), kimlik.end());
  const std::string a = kaynak.address().to_string() + "|" + std::to_string(kaynak.port()) + "|" + std::to_string(dilim);
  v.insert(v.end(), a.begin(), a.end());
  const auto m = hmac(cerez_anahtari_, v);
  std::array<std::uint8_t, 16> c{};
  std::memcpy(c.data(), m.data(), 16);
  return c;
}

void AktariciCekirdek::eskileri_at(An simdi) {
  if (simdi - son_temizlik_ < std::chrono::seconds(1)) return;
  son_temizlik_ = simdi;
  for (auto it = kimlikler_.begin(); it != kimlikler_.end();) {
    if (simdi - it->second.son >= ayar_.kayit_omru) {
      adresler_.erase(it->second.adres);
      it = kimlikler_.erase(it);
    } else {
      ++it;
    }
  }
}

void AktariciCekirdek::isle(std::span<const std::uint8_t> d, const Uc& kaynak, An simdi, std::vector<Giden>& giden) {
  if (d.size() < 5 || std::memcmp(d.data(), SIHIR, 4) != 0) return;
  eskileri_at(simdi);
  const std::uint8_t tur = d[4];
  if (d.size() < 13) return;  // every client frame carries an id
  Kimlik kimlik;
  std::memcpy(kimlik.data(), d.data() + 5, 8);
  const auto govde = d.subspan(13);
  const std::int64_t dilim = ayar_.unix_saat() / CEREZ_DILIMI_SN;

  switch (tur) {
    case KAYIT: {
      if (!aktarici_bileti_gecerli(ayar_.anahtar, govde, ayar_.unix_saat())) return;
      const auto c = cerez(kaynak, kimlik, dilim);
      giden.push_back({kaynak, cerceve(CEREZ, c)});
      return;
    }
    case ONAY: {
      if (govde.size() != 16) return;
      const auto c0 = cerez(kaynak, kimlik, dilim), c1 = cerez(kaynak, kimlik, dilim - 1);
      if (sodium_memcmp(c0.data(), govde.data(), 16) != 0 && sodium_memcmp(c1.data(), govde.data(), 16) != 0) return;
      // One registration per id and one per address: both older ones give way.
      if (auto it = adresler_.find(kaynak); it != adresler_.end() && it->second != kimlik) kimlikler_.erase(it->second);
      if (auto it = kimlikler_.find(kimlik); it != kimlikler_.end() && it->second.adres != kaynak)
        adresler_.erase(it->second.adres);
      if (!kimlikler_.count(kimlik) && kimlikler_.size() >= ayar_.en_cok_kayit) return;
      kimlikler_[kimlik] = {kaynak, simdi};
      adresler_[kaynak] = kimlik;
      giden.push_back({kaynak, cerceve(TAMAM, {})});
      return;
    }
    case ILET: {
      if (govde.empty() || !adresler_.count(kaynak)) return;
      auto it = kimlikler_.find(kimlik);
      if (it == kimlikler_.end()) return;
      giden.push_back({it->second.adres, cerceve(GELEN, govde)});
      return;
    }
    default:
      return;
  }
}

struct AktariciServisi::Ic : std::enable_shared_from_this<AktariciServisi::Ic> {
  Ic(asio::io_context& io, AktariciAyarlari a) : soket(asio::make_strand(io)), cekirdek(std::move(a)) {}
  udp::socket soket;
  AktariciCekirdek cekirdek;
  std::array<std::uint8_t, 2048> tampon{};
  udp::endpoint kaynak;
  std::vector<AktariciCekirdek::Giden> giden;

  void oku() {
    soket.async_receive_from(asio::buffer(tampon), kaynak, [self = shared_from_this()](boost::system::error_code h, std::size_t n) {
      if (h == asio::error::operation_aborted || !self->soket.is_open()) return;
      if (!h) {
        self->giden.clear();
        self->cekirdek.isle(std::span(self->tampon.data(), n), self->kaynak, std::chrono::steady_clock::now(), self->giden);
        for (const auto& g : self->giden) {
          boost::system::error_code yok;
          self->soket.send_to(asio::buffer(g.veri), g.hedef, 0, yok);
        }
      }
      self->oku();
    });
  }
};

AktariciServisi::AktariciServisi(asio::io_context& io, const std::string& adres, unsigned short port, AktariciAyarlari a)
    : ic_(std::make_shared<Ic>(io, std::move(a))) {
  const udp::endpoint uc(asio::ip::make_address(adres), port);
  ic_->soket.open(uc.protocol());
  ic_->soket.bind(uc);
}

AktariciServisi::~AktariciServisi() { durdur(); }

void AktariciServisi::baslat() {
  asio::post(ic_->soket.get_executor(), [ic = ic_] { ic->oku(); });
}

void AktariciServisi::durdur() {
  asio::post(ic_->soket.get_executor(), [ic = ic_] {
    boost::system::error_code yok;
    ic->soket.close(yok);
  });
}

unsigned short AktariciServisi::port() const { return ic_->soket.local_endpoint().port(); }

}  // namespace quvana::sunucu
