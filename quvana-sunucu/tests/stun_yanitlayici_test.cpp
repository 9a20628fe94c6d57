/*
 * Tests the STUN responder twice: as a plain function from request bytes and source address to an
 * answer or nothing, and as a running server on loopback. Both tests build requests with one
 * helper and undo the address masking with another.
 */
#include <gtest/gtest.h>

#include <utility>  // before Boost 1.74 asio under C++20

#include <boost/asio.hpp>
#include <chrono>
#include <thread>

#include "stun/stun_yanitlayici.hpp"

namespace asio = boost::asio;
using asio::ip::udp;
using namespace quvana::sunucu;

namespace {

// Builds a bare 20-byte header: type, zero length and cookie, high byte first, then a 12-byte
// transaction id from 0xA0 to 0xAB.
std::vector<std::uint8_t> istek(std::uint16_t tur = 1, std::uint32_t cerez = 0x2112A442) {
  std::vector<std::uint8_t> v = {static_cast<std::uint8_t>(tur >> 8), static_cast<std::uint8_t>(tur), 0, 0,
                                 static_cast<std::uint8_t>(cerez >> 24), static_cast<std::uint8_t>(cerez >> 16),
                                 static_cast<std::uint8_t>(cerez >> 8), static_cast<std::uint8_t>(cerez)};
  for (int i = 0; i < 12; ++i) v.push_back(static_cast<std::uint8_t>(0xA0 + i));
  return v;
}

// The address in an answer's XOR-MAPPED-ADDRESS (IPv4).
udp::endpoint cevir(const std::vector<std::uint8_t>& y) {
  EXPECT_GE(y.size(), 32u);
  EXPECT_EQ(y[20], 0x00);
  EXPECT_EQ(y[21], 0x20);
  EXPECT_EQ(y[25], 0x01);
  // The port is masked with the cookie's upper 16 bits: 40112 is 0x9CB0 and travels as 0xBDA2.
  const unsigned short port = static_cast<unsigned short>(((y[26] << 8) | y[27]) ^ 0x2112);
  asio::ip::address_v4::bytes_type b;
  const std::uint8_t cerez[4] = {0x21, 0x12, 0xA4, 0x42};
  for (int i = 0; i < 4; ++i) b[i] = y[28 + i] ^ cerez[i];
  return {asio::ip::address_v4(b), port};
}

}  // namespace

TEST(StunYanitlayici, YanitTablosu) {
  const udp::endpoint kaynak(asio::ip::make_address("203.0.113.5"), 40112);
  auto y = stun_yaniti_yap(istek(), kaynak);
  ASSERT_TRUE(y);
  EXPECT_EQ((*y)[0], 0x01);
  EXPECT_EQ((*y)[1], 0x01);
  // The length leaves out the 20-byte header: 4 bytes of attribute header plus 8 of value.
  EXPECT_EQ((*y)[3], 12);  // one attribute of 8 bytes
  const auto i = istek();
  EXPECT_EQ(std::vector<std::uint8_t>(y->begin() + 4, y->begin() + 20), std::vector<std::uint8_t>(i.begin() + 4, i.end()));
  EXPECT_EQ(cevir(*y), kaynak);

  auto v6 = stun_yaniti_yap(istek(), udp::endpoint(asio::ip::make_address("2001:db8::1"), 5));
  ASSERT_TRUE(v6);
  // The IPv6 value is 20 bytes: 4 for family and port, 16 for the address.
  EXPECT_EQ(v6->size(), 20u + 4u + 20u);
  EXPECT_EQ((*v6)[25], 0x02);

  auto uzun = istek();
  // The stated length must match the 4 bytes appended next; yalan_uzunluk below claims 8 with none
  // following.
  uzun[3] = 4;
  uzun.insert(uzun.end(), {0x80, 0x22, 0, 0});
  EXPECT_TRUE(stun_yaniti_yap(uzun, kaynak));

  struct Durum {
    const char* ad;
    std::vector<std::uint8_t> veri;
  };
  auto kisa = istek();
  kisa.pop_back();
  auto yalan_uzunluk = istek();
  yalan_uzunluk[3] = 8;
  auto ust_bit = istek();
  // The top two bits of a STUN message are zero.
  ust_bit[0] |= 0x80;
  const std::vector<Durum> kotu = {
      {"yanit_turu", istek(0x0101)}, {"cerezsiz", istek(1, 0)}, {"19_bayt", kisa},
      {"uzunluk_uymuyor", yalan_uzunluk}, {"ust_bitler", ust_bit}, {"bos", {}},
  };
  for (const auto& d : kotu) EXPECT_FALSE(stun_yaniti_yap(d.veri, kaynak)) << d.ad;
}

TEST(StunYanitlayici, YereldeYanitlar) {
  asio::io_context io;
  // Port 0 lets the system pick a free port, read back through port() after the start.
  StunYanitlayici s(io, "127.0.0.2", 0);
  s.baslat();
  ASSERT_NE(s.port(), 0);
  std::thread is([&] { io.run_for(std::chrono::seconds(5)); });

  udp::socket istemci(io, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  const udp::endpoint hedef(asio::ip::make_address("127.0.0.2"), s.port());
  // Had this been answered, that reply would be read first and fail the address check.
  istemci.send_to(asio::buffer(std::vector<std::uint8_t>{1, 2, 3}), hedef);  // ignored
  istemci.send_to(asio::buffer(istek()), hedef);
  std::vector<std::uint8_t> y(2048);
  udp::endpoint gonderen;
  istemci.non_blocking(false);
  struct timeval tv = {2, 0};
  setsockopt(istemci.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  const std::size_t n = istemci.receive_from(asio::buffer(y), gonderen);
  y.resize(n);
  EXPECT_EQ(gonderen, hedef);
  EXPECT_EQ(cevir(y), istemci.local_endpoint());
  s.durdur();
  io.stop();
  // The thread uses io and s, so it must end before they are destroyed.
  is.join();
}
