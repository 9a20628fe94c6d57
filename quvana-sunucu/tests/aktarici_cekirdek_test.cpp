/*
 * Drives the relay core directly, without sockets: isle takes a frame, its sender and a time, and
 * returns the frames to send. Two clocks are involved. The steady time passed to isle decides when
 * registrations lapse, while unix_ dates tickets and cookies, so the tests move them separately.
 * The fixture's kaydol runs the two-step registration (ticket for cookie, cookie for confirmation)
 * that most tests start with, and forwarding is then checked by who receives which bytes.
 */
#include <gtest/gtest.h>

#include "aktarici/aktarici.hpp"
#include "aktarici_ortak.hpp"

#include <nlohmann/json.hpp>

using namespace quvana::sunucu;
using boost::asio::ip::udp;
using B = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

namespace {

using aktarici_testi::cerceve;

udp::endpoint uc(const std::string& ip, unsigned short p) { return {boost::asio::ip::make_address(ip), p}; }

class Cekirdek : public ::testing::Test {
 protected:
  static AktariciAyarlari ayarlar() {
    AktariciAyarlari a;
    a.anahtar.fill(0x42);
    // The times in the tests below are worked out from these 30 s: 29 s after registering is in
    // time, 31 s is too late.
    a.kayit_omru = 30s;
    return a;
  }
  AktariciAyarlari a_ = ayarlar();
  std::int64_t unix_ = 1'700'000'000;
  AktariciCekirdek c{[this] {
    auto a = ayarlar();
    // The core reads unix_ through this lambda, so a test that changes unix_ moves the core's wall
    // clock.
    a.unix_saat = [this] { return unix_; };
    return a;
  }()};
  AktariciCekirdek::An t0 = std::chrono::steady_clock::now();

  std::vector<AktariciCekirdek::Giden> isle(const B& d, const udp::endpoint& k, AktariciCekirdek::An t) {
    std::vector<AktariciCekirdek::Giden> g;
    c.isle(d, k, t, g);
    return g;
  }
  static AktarmaKimligi k8(const B& b) {
    AktarmaKimligi k{};
    std::copy(b.begin(), b.end(), k.begin());
    return k;
  }
  // Signs a ticket with the fixture's key; a negative `omur` gives one that has already run out.
  B bilet(const B& kimlik, std::int64_t omur = 3600) {
    return aktarici_bileti(a_.anahtar, static_cast<std::uint32_t>(unix_ + omur), k8(kimlik));
  }
  // The whole registration; true when confirmed.
  bool kaydol(const B& kimlik, const udp::endpoint& k, AktariciCekirdek::An t) {
    auto g = isle(cerceve(1, kimlik, bilet(kimlik)), k, t);
    // The cookie reply is 21 bytes: four of magic, the type 17 and a 16-byte cookie. It carries no
    // relay id, so the cookie starts at byte 5.
    if (g.size() != 1 || g[0].veri.size() != 21 || g[0].veri[4] != 17 || g[0].hedef != k) return false;
    // Sending the cookie back from the same address completes the registration, which type 18
    // confirms.
    auto g2 = isle(cerceve(2, kimlik, B(g[0].veri.begin() + 5, g[0].veri.end())), k, t);
    return g2.size() == 1 && g2[0].veri == B({'Q', 'V', 'A', '1', 18}) && g2[0].hedef == k;
  }
  const B id1 = {1, 1, 1, 1, 1, 1, 1, 1}, id2 = {2, 2, 2, 2, 2, 2, 2, 2};
  const udp::endpoint x = uc("127.0.0.1", 5000), y = uc("127.0.0.2", 6000);
};

}  // namespace

TEST_F(Cekirdek, KayitVeIletim) {
  ASSERT_TRUE(kaydol(id1, x, t0));
  ASSERT_TRUE(kaydol(id2, y, t0));
  EXPECT_EQ(c.kayit_sayisi(), 2u);
  const B ic = {'Q', 'V', 'N', '2', 9, 9};
  auto g = isle(cerceve(3, id2, ic), x, t0);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].hedef, y);
  // The sender names the target id in a type 3 frame; the receiver gets type 19 with the body
  // alone, hence the empty id.
  EXPECT_EQ(g[0].veri, cerceve(19, {}, ic));
  // Unknown target, unregistered sender, empty frame: nothing.
  EXPECT_TRUE(isle(cerceve(3, B(8, 7), ic), x, t0).empty());
  EXPECT_TRUE(isle(cerceve(3, id2, ic), uc("127.0.0.3", 1), t0).empty());
  EXPECT_TRUE(isle(cerceve(3, id2, {}), x, t0).empty());
}

TEST_F(Cekirdek, KotuBiletVeCerez) {
  B kotu = bilet(id1);
  // Flipping one bit of the last byte spoils the signature but keeps the length right.
  kotu.back() ^= 1;
  const B iyi = bilet(id1);
  struct Durum {
    const char* ad;
    B bilet;
  };
  const std::vector<Durum> biletler = {
      {"imza", kotu}, {"suresi_dolmus", bilet(id1, -1)}, {"kisa", B(iyi.begin(), iyi.end() - 1)},
      {"bos", {}}, {"baska_anahtar", [this] { AktariciAnahtari k{}; return aktarici_bileti(k, 2'000'000'000, k8(id1)); }()},
      {"baska_kimlik_icin", bilet(id2)},
  };
  // A refused ticket draws no reply at all, not even an error frame.
  for (const auto& d : biletler) EXPECT_TRUE(isle(cerceve(1, id1, d.bilet), x, t0).empty()) << d.ad;

  auto g = isle(cerceve(1, id1, bilet(id1)), x, t0);
  ASSERT_EQ(g.size(), 1u);
  const B cerez(g[0].veri.begin() + 5, g[0].veri.end());
  // The cookie binds the address and the id, and ages out.
  EXPECT_TRUE(isle(cerceve(2, id1, cerez), y, t0).empty());
  // y and id2 are each tried with a cookie issued to x and id1, so one part of the binding differs
  // at a time.
  EXPECT_TRUE(isle(cerceve(2, id2, cerez), x, t0).empty());
  B yanlis = cerez;
  yanlis[0] ^= 1;
  EXPECT_TRUE(isle(cerceve(2, id1, yanlis), x, t0).empty());
  EXPECT_TRUE(isle(cerceve(2, id1, B(cerez.begin(), cerez.end() - 1)), x, t0).empty());
  unix_ += 30;  // next slice: still good
  EXPECT_EQ(isle(cerceve(2, id1, cerez), x, t0).size(), 1u);
  // The cookie is now 90 s old; the check above accepted it at 30 s.
  unix_ += 60;
  EXPECT_TRUE(isle(cerceve(2, id1, cerez), x, t0).empty());
  // Other types and short frames.
  EXPECT_TRUE(isle(cerceve(17, id1, B(8, 0)), x, t0).empty());
  EXPECT_TRUE(isle(B{'Q', 'V', 'A', '1', 1}, x, t0).empty());
}

TEST_F(Cekirdek, BirAdresBirKimlik) {
  ASSERT_TRUE(kaydol(id1, x, t0));
  ASSERT_TRUE(kaydol(id2, y, t0));
  // x now registers another id: id1 is gone.
  const B id3 = {3, 3, 3, 3, 3, 3, 3, 3};
  ASSERT_TRUE(kaydol(id3, x, t0));
  // The count stays at 2 because id3 replaced id1 at x's address instead of adding a record.
  EXPECT_EQ(c.kayit_sayisi(), 2u);
  EXPECT_TRUE(isle(cerceve(3, id1, {1}), y, t0).empty());
  EXPECT_EQ(isle(cerceve(3, id3, {1}), y, t0).size(), 1u);
  // Another address cannot take id2 while y keeps renewing it, even with a valid ticket
  // and cookie; once y stops, it can.
  const auto y2 = uc("127.0.0.2", 6001);
  // y registered at t0, so its claim runs to t0 + 30 s and y2 is turned away at 10 s.
  EXPECT_FALSE(kaydol(id2, y2, t0 + 10s));
  auto g = isle(cerceve(3, id2, {1}), x, t0 + 10s);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].hedef, y);
  ASSERT_TRUE(kaydol(id2, y, t0 + 20s));
  // The renewal at 20 s moved y's end to 50 s: y2 still fails at 45 s and gets the id at 51 s.
  EXPECT_FALSE(kaydol(id2, y2, t0 + 45s));
  // x must renew as well, since its registration from t0 has lapsed and it sends a frame at 51 s.
  ASSERT_TRUE(kaydol(id3, x, t0 + 45s));
  ASSERT_TRUE(kaydol(id2, y2, t0 + 51s));
  // y lost its registration along with id2, so it can no longer send, although id3 is still
  // reachable.
  EXPECT_TRUE(isle(cerceve(3, id3, {1}), y, t0 + 51s).empty());
  g = isle(cerceve(3, id2, {1}), x, t0 + 51s);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].hedef, y2);
}

TEST_F(Cekirdek, BirBiletBirKayit) {
  // One ticket from 10,000 ports: the first holds the id, the rest draw no cookie.
  ASSERT_TRUE(kaydol(id1, x, t0));
  std::size_t cerez = 0;
  // Each port is a new sender address with a good ticket, so what stops them is that x already
  // holds id1.
  for (unsigned short p = 10000; p < 20000; ++p)
    cerez += isle(cerceve(1, id1, bilet(id1)), uc("127.0.0.9", p), t0).size();
  EXPECT_EQ(cerez, 0u);
  EXPECT_EQ(c.kayit_sayisi(), 1u);
}

TEST_F(Cekirdek, IpBasinaSinir) {
  // Each id with its own ticket, all from one IP address: the table stops at the limit,
  // and another address is still served.
  std::size_t kabul = 0;
  for (std::uint8_t i = 0; i < 40; ++i)
    kabul += kaydol(B(8, static_cast<std::uint8_t>(0x80 + i)), uc("127.0.0.5", static_cast<unsigned short>(7000 + i)), t0);
  // The 40 attempts use different ids and ports, so this holds as long as the configured limit is
  // at most 40.
  EXPECT_EQ(kabul, a_.en_cok_ip_basina);
  EXPECT_TRUE(kaydol(id1, x, t0));
  // An address at the limit may still switch its own id.
  EXPECT_TRUE(kaydol(B(8, 0x7f), uc("127.0.0.5", 7000), t0));
  // Port 7000 swapped its id without taking a new place: the count is the limit plus id1 at x.
  EXPECT_EQ(c.kayit_sayisi(), a_.en_cok_ip_basina + 1);
  // Lapsed registrations free their places.
  EXPECT_TRUE(kaydol(B(8, 0x7e), uc("127.0.0.5", 9000), t0 + 31s));
}

TEST_F(Cekirdek, KayitSuresiDolar) {
  ASSERT_TRUE(kaydol(id1, x, t0));
  ASSERT_TRUE(kaydol(id2, y, t0 + 20s));
  // y registered 20 s later than x, so it is still a valid sender at 29 s and 31 s, and it is id1
  // that lapses between the two.
  EXPECT_EQ(isle(cerceve(3, id1, {1}), y, t0 + 29s).size(), 1u);
  EXPECT_TRUE(isle(cerceve(3, id1, {1}), y, t0 + 31s).empty());
  EXPECT_EQ(c.kayit_sayisi(), 1u);
  // Renewing keeps it alive.
  ASSERT_TRUE(kaydol(id2, y, t0 + 45s));
  ASSERT_TRUE(kaydol(id1, x, t0 + 45s));
  // y's renewal at 45 s lasts to 75 s; without it id2 would have ended at 50 s.
  EXPECT_EQ(isle(cerceve(3, id2, {1}), x, t0 + 70s).size(), 1u);
}

TEST(AktariciBileti, Bicim) {
  AktariciAnahtari k;
  k.fill(1);
  const AktarmaKimligi kimlik = {1, 2, 3, 4, 5, 6, 7, 8}, baska = {1, 2, 3, 4, 5, 6, 7, 9};
  const auto b = aktarici_bileti(k, 0x01020304, kimlik);
  ASSERT_EQ(b.size(), 28u);  // 56 hex digits
  // The first four bytes are the expiry, high byte first.
  EXPECT_EQ(B(b.begin(), b.begin() + 4), (B{1, 2, 3, 4}));
  EXPECT_TRUE(aktarici_bileti_gecerli(k, b, kimlik, 0x01020303));
  // The ticket is valid strictly before its expiry second, not during it.
  EXPECT_FALSE(aktarici_bileti_gecerli(k, b, kimlik, 0x01020304));
  EXPECT_FALSE(aktarici_bileti_gecerli(k, b, baska, 0x01020303));
}

TEST(AktariciBiletci, Verir) {
  BiletciAyarlari a;
  a.anahtar.fill(7);
  a.adres = "127.0.0.1:3479";
  a.en_cok_bilet = 3;
  AktariciBiletci b(a);
  const std::int64_t t = 1'700'000'000;
  auto y = b.ver("u1", "0102030405060708", t);
  ASSERT_EQ(y.durum, 200u) << y.govde;
  auto j = nlohmann::json::parse(y.govde);
  EXPECT_EQ(j["bitis"], t + a.bilet_omru);
  ASSERT_EQ(j["sunucular"].size(), 1u);
  EXPECT_EQ(j["sunucular"][0]["udp"]["adres"], "127.0.0.1:3479");
  const std::string hex = j["sunucular"][0]["udp"]["bilet"];
  ASSERT_EQ(hex.size(), 56u);
  B bilet(28);
  // Turns each pair of hex digits back into one byte, such as "0a" into 10, so that the relay's
  // own check can be run on the issued ticket.
  for (std::size_t i = 0; i < 28; ++i) bilet[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  EXPECT_TRUE(aktarici_bileti_gecerli(a.anahtar, bilet, {1, 2, 3, 4, 5, 6, 7, 8}, t));
  EXPECT_FALSE(aktarici_bileti_gecerli(a.anahtar, bilet, {1, 2, 3, 4, 5, 6, 7, 9}, t));

  struct Durum {
    const char* uid;
    const char* kimlik;
    std::int64_t t;
    unsigned durum;
  };
  // The rows share one issuer with the call above, so their order matters. u1 has used one ticket
  // already; its renewal and 1111... make three, and 2222... is the fourth and gets 429. Refused
  // requests leave that id free, so u2 can take it. After bilet_omru both the count and the claim
  // on an id have run out.
  const Durum durumlar[] = {
      {"u1", "", t, 400}, {"u1", "01020304050607", t, 400}, {"u1", "01020304050607zz", t, 400},
      {"u2", "0102030405060708", t, 409},  // u1's id
      {"u1", "0102030405060708", t, 200},  // u1 renews its own
      {"u1", "1111111111111111", t, 200},
      {"u1", "2222222222222222", t, 429},  // three tickets in one lifetime
      {"u2", "2222222222222222", t, 200},
      {"u1", "3333333333333333", t + a.bilet_omru, 200},  // a new lifetime
      {"u2", "0102030405060708", t + a.bilet_omru, 200},  // u1's ticket for it ran out
  };
  for (const auto& d : durumlar) EXPECT_EQ(b.ver(d.uid, d.kimlik, d.t).durum, d.durum) << d.uid << " " << d.kimlik;
}
