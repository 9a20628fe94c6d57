// The embedded backend's relay service against a hostile client, while a real engine
// holds its relay id there: tickets come only from the signed-in route and only for
// their own id, an id held by the engine cannot be taken over, and one ticket, one
// user or one address cannot fill the table.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include "motor_surec.hpp"

namespace {

using namespace motor_surec;
using udp = asio::ip::udp;
using B = std::vector<std::uint8_t>;

const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-engine/quvana-engine-sahte";
const std::string SUNUCU = QUVANA_BUILD_DIR "/quvana-sunucu/quvana-sunucu";

B hex_oku(const std::string& h) {
  B b;
  for (std::size_t i = 0; i + 1 < h.size(); i += 2) b.push_back(static_cast<std::uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return b;
}

B cerceve(std::uint8_t tur, const B& kimlik, const B& govde) {
  B v = {'Q', 'V', 'A', '1', tur};
  v.insert(v.end(), kimlik.begin(), kimlik.end());
  v.insert(v.end(), govde.begin(), govde.end());
  return v;
}

class Aktarici : public ::testing::Test {
 protected:
  void SetUp() override {
    sunucu_ = std::make_unique<AktarmaSunucusu>(SUNUCU, kok_);
    hedef_ = udp::endpoint(asio::ip::make_address("127.0.0.1"), sunucu_->udp_port());
  }
  void TearDown() override {
    motor_.reset();
    sunucu_.reset();
  }

  // Waits until the relay has handled everything sent before: it handles datagrams in
  // order, so once a registration sent now from another address draws its cookie, every
  // answer to what came before has been delivered.
  void islendi() {
    if (isaret_.empty()) {
      const auto [durum, liste] = sunucu_->aktarma(sunucu_->kaydol("isaret@ornek.com"), "5e5e5e5e5e5e5e5e");
      ASSERT_EQ(durum, 200u) << liste;
      isaret_ = cerceve(1, B(8, 0x5e), hex_oku(AktarmaSunucusu::bilet(liste)));
    }
    udp::socket s(io_, udp::endpoint(asio::ip::make_address("127.0.0.2"), 0));
    const timeval bekle{10, 0};
    setsockopt(s.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &bekle, sizeof bekle);
    s.send_to(asio::buffer(isaret_), hedef_);
    std::array<std::uint8_t, 64> t{};
    beast::error_code e;
    s.receive(asio::buffer(t), 0, e);
    ASSERT_FALSE(e) << "the relay did not answer";
  }

  // The datagram waiting on s, if any.
  static B al(udp::socket& s) {
    std::array<std::uint8_t, 64> t{};
    beast::error_code e;
    s.non_blocking(true, e);
    const auto n = s.receive(asio::buffer(t), 0, e);
    return e ? B{} : B(t.begin(), t.begin() + n);
  }

  // Sends `kayit` from each of n fresh sockets (in batches), then answers every cookie
  // that comes back; the number of sockets that got their registration confirmed.
  std::size_t kaydet(std::size_t n, const std::function<B(std::size_t)>& kayit) {
    std::size_t onaylanan = 0;
    for (std::size_t bas = 0; bas < n; bas += 250) {
      std::vector<std::unique_ptr<udp::socket>> soketler;
      for (std::size_t i = bas; i < std::min(n, bas + 250); ++i) {
        soketler.push_back(std::make_unique<udp::socket>(io_, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)));
        soketler.back()->send_to(asio::buffer(kayit(i)), hedef_);
      }
      islendi();
      std::vector<std::size_t> cevaplayan;
      for (std::size_t i = 0; i < soketler.size(); ++i) {
        const B cerez = al(*soketler[i]);
        if (cerez.size() != 21 || cerez[4] != 17) continue;
        const B k = kayit(bas + i);
        soketler[i]->send_to(asio::buffer(cerceve(2, B(k.begin() + 5, k.begin() + 13), B(cerez.begin() + 5, cerez.end()))),
                             hedef_);
        cevaplayan.push_back(i);
      }
      islendi();
      for (auto i : cevaplayan) {
        const B tamam = al(*soketler[i]);
        onaylanan += tamam.size() == 5 && tamam[4] == 18;
      }
    }
    return onaylanan;
  }

  GeciciKlasor kok_{"aktarici"};
  std::unique_ptr<AktarmaSunucusu> sunucu_;
  std::unique_ptr<Motor> motor_;
  asio::io_context io_;
  udp::endpoint hedef_;
  B isaret_;
};

TEST_F(Aktarici, KimlikSahibindeKalir) {
  motor_ = std::make_unique<Motor>(PROGRAM, kok_, "a");
  motor_->sor({{"type", "start_monitor"}, {"backend", "genel"}, {"monitor_gain", 0}}, "monitor_started");
  ASSERT_EQ(motor_->sor("udp_bilgi")["hazir"], true) << motor_->gunluk();
  const std::string kimlik = motor_->sor("udp_bilgi")["aktarma"];
  const auto sahip = sunucu_->kaydol("sahip@ornek.com"), saldirgan = sunucu_->kaydol("saldirgan@ornek.com");

  // The route: a signed-in user only, a well-formed id only, and not an id another user holds.
  struct Durum {
    const char* ad;
    std::string jeton, kimlik;
    unsigned durum;
  };
  const Durum durumlar[] = {
      {"jetonsuz", "", kimlik, 401},
      {"bozuk_jeton", "x.y.z", kimlik, 401},
      {"kimliksiz", sahip, "", 400},
      {"kisa_kimlik", sahip, kimlik.substr(2), 400},
      {"sahibine", sahip, kimlik, 200},
      {"baskasina", saldirgan, kimlik, 409},
  };
  json liste;
  for (const auto& d : durumlar) {
    auto [durum, j] = sunucu_->aktarma(d.jeton, d.kimlik);
    EXPECT_EQ(durum, d.durum) << d.ad << ": " << j;
    if (durum == 200) liste = j;
  }
  ASSERT_TRUE(liste.is_object());
  const std::string bilet = AktarmaSunucusu::bilet(liste);
  motor_->sor({{"type", "udp_aktarici"}, {"adres", sunucu_->adres()}, {"bilet", bilet}}, "udp_aktarici_tamam");
  bool hazir = false;
  for (int i = 0; i < 300 && !hazir; ++i) {
    std::this_thread::sleep_for(30ms);
    hazir = motor_->sor("udp_bilgi")["aktarici_hazir"] == true;
  }
  ASSERT_TRUE(hazir) << motor_->gunluk();

  // The engine's own ticket, leaked, from 10,000 other sockets: none gets the id.
  const B kayit = cerceve(1, hex_oku(kimlik), hex_oku(bilet));
  EXPECT_EQ(kaydet(10000, [&](std::size_t) { return kayit; }), 0u);
  // The same ticket does not register any other id.
  EXPECT_EQ(kaydet(1, [&](std::size_t) { return cerceve(1, B(8, 0x5a), hex_oku(bilet)); }), 0u);
  // The engine keeps its registration: it is renewed and confirmed again.
  hazir = false;
  for (int i = 0; i < 200 && !hazir; ++i) {
    std::this_thread::sleep_for(50ms);
    hazir = motor_->sor("udp_bilgi")["aktarici_hazir"] == true;
  }
  EXPECT_TRUE(hazir);
}

TEST_F(Aktarici, KullaniciVeAdresBasinaSinir) {
  const auto jeton = sunucu_->kaydol("cok@ornek.com");
  // A user gets a bounded number of tickets; each is for one id.
  std::vector<std::pair<B, B>> biletler;
  unsigned reddedilen = 0;
  for (unsigned i = 0; i < 80; ++i) {
    char k[17];
    std::snprintf(k, sizeof k, "%016x", 0x1000 + i);
    auto [durum, j] = sunucu_->aktarma(jeton, k);
    if (durum == 200) biletler.emplace_back(hex_oku(k), hex_oku(AktarmaSunucusu::bilet(j)));
    else reddedilen += durum == 429;
  }
  EXPECT_EQ(biletler.size(), 60u);
  EXPECT_EQ(reddedilen, 20u);
  // Those ids from one address, each from its own port: the relay stops at its limit per address.
  const auto onaylanan = kaydet(biletler.size(), [&](std::size_t i) { return cerceve(1, biletler[i].first, biletler[i].second); });
  EXPECT_EQ(onaylanan, 32u);
}

}  // namespace
