// The control server over real WebSocket connections, in this process.
#include "motor_istemci.hpp"

#include "audio/karaoke_komut.hpp"
#include "motor_durumu.hpp"
#include "ses_yanit.hpp"

namespace {

using namespace motor_test;

// Talks to the control server through Sayfa connections, covering command replies, refused
// handshakes, binary frames sent to pages and upload chunks. The log and the engine object are
// shared between cases, so those that count log lines take a snapshot first and compare
// differences. Replies come in the order of the messages, which lets a later reply prove that an
// earlier message was handled or got no answer.
TEST(MotorWs, GreetsAndAnswersInOrder) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"ping"})");
  s.gonder(R"({"x":[1],"type":"ping"})");
  s.gonder("{}");
  s.gonder("");  // no reply at all
  s.gonder("  ");
  // 300 does not fit in 8 bits; it must be refused, not wrapped to 44.
  s.gonder(R"({"type":"udp_kip","kip":300})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");
  EXPECT_EQ(s.metin(), R"({"message":"Gecersiz komut: missing field `type` at line 1 column 2","type":"error"})");
  EXPECT_TRUE(s.metin().starts_with(R"({"message":"Gecersiz komut: EOF while parsing a value)"));
  EXPECT_EQ(s.metin(), R"({"message":"Gecersiz komut: invalid value: integer `300`, expected u8","type":"error"})");
  // A ping frame's payload is read as a command as well.
  s.ping_cercevesi(R"({"type":"ping"})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");
  s.kapat();
}

TEST(MotorWs, RefusesWithoutTokenOrFromForeignOrigin) {
  sunucu_portu();
  sayfasiz_bekle();
  auto once = gunluk_metni();
  EXPECT_THROW(Sayfa("/"), beast::system_error);
  EXPECT_THROW(Sayfa("/?jeton=0123abce"), beast::system_error);
  // The right token with one character more: a comparison of the prefix alone would let it in.
  EXPECT_THROW(Sayfa(std::string("/?a=1&jeton=") + JETON + "0"), beast::system_error);
  EXPECT_THROW(Sayfa(std::string("/?jeton=") + JETON, "http://example.com"), beast::system_error);
  // Four refusals are expected, but only three for the token; the fourth page has the right token
  // and a foreign origin.
  auto g = gunlukte_bekle("WebSocket el sikismasi basarisiz", say(once, "WebSocket el sikismasi basarisiz") + 4);
  EXPECT_EQ(say(g, "el sikismasi basarisiz: jeton gecersiz") - say(once, "el sikismasi basarisiz: jeton gecersiz"), 3u);
  EXPECT_EQ(say(g, "Istemci baglandi"), say(once, "Istemci baglandi"));  // refused pages are never counted
  EXPECT_EQ(g.find(JETON), std::string::npos);                            // the token never reaches the log

  for (const char* k : {"qvapp://localhost", "http://127.0.0.1:1420", "http://localhost:1420"}) {
    Sayfa s(std::string("/?x=y&jeton=") + JETON, std::string(k));
    EXPECT_EQ(s.metin(), SELAM);
    s.kapat();
  }
}

TEST(MotorWs, FramesReachEveryPageAndLastPageStopsAll) {
  sunucu_portu();
  sayfasiz_bekle();
  auto once = gunluk_metni();
  auto a = std::make_unique<Sayfa>();
  auto b = std::make_unique<Sayfa>();
  EXPECT_EQ(a->metin(), SELAM);
  EXPECT_EQ(b->metin(), SELAM);

  const float ornek[] = {0.5f, -1.0f, 0.25f, 2.0f};
  motor_nesnesi().izleme.sinkler->mikrofon(ornek);
  motor_nesnesi().izleme.sinkler->ham(std::span(ornek, 2), 1, 44100);
  for (auto* s : {a.get(), b.get()}) {
    auto m = s->al();
    ASSERT_TRUE(m.ikili);
    // A microphone frame is a 4-byte kind and the raw floats, 4 + 16 = 20 bytes. The 2.0 must
    // arrive unclamped.
    ASSERT_EQ(m.veri.size(), 4u + sizeof ornek);
    std::uint32_t tur;
    std::memcpy(&tur, m.veri.data(), 4);
    EXPECT_EQ(tur, 4u);
    EXPECT_EQ(std::memcmp(m.veri.data() + 4, ornek, sizeof ornek), 0);
    auto h = s->al();
    ASSERT_TRUE(h.ikili);
    // The raw frame's header holds three 32-bit words, kind, the 1 passed above and the rate,
    // followed by two floats: 12 + 8 bytes.
    ASSERT_EQ(h.veri.size(), 12u + 8u);
    std::uint32_t bas[3];
    std::memcpy(bas, h.veri.data(), 12);
    EXPECT_EQ(bas[0], 6u);
    EXPECT_EQ(bas[1], 1u);
    EXPECT_EQ(bas[2], 44100u);
  }

  a->kapat();
  a.reset();
  // Waits until the server has noticed the departure, so the next frame is sent with only b
  // connected.
  gunlukte_bekle("Istemci ayrildi", say(once, "Istemci ayrildi") + 1);
  motor_nesnesi().izleme.sinkler->mikrofon(ornek);
  EXPECT_TRUE(b->al().ikili);
  auto g = gunluk_metni();
  EXPECT_EQ(say(g, "Son istemci ayrildi"), say(once, "Son istemci ayrildi"));

  b->kapat();
  b.reset();
  g = gunlukte_bekle("Istemci ayrildi: ", say(once, "Istemci ayrildi: ") + 2);
  auto son = g.rfind("Son istemci ayrildi, yakalama ve izleme durduruldu");
  ASSERT_NE(son, std::string::npos);
  // The stop is logged before the departure line, so once that line is seen the stop has already
  // been logged.
  EXPECT_LT(son, g.rfind("Istemci ayrildi: "));
}

TEST(MotorWs, UploadChunksInOrderWithinTheAnnouncedSize) {
  yanit::karaoke_yukle_bas_yanit(motor_nesnesi().karaoke, "a.wav", 10);
  // Builds a chunk: four marker bytes, a 32-bit offset, then the data.
  auto parca = [](std::uint32_t ofset, std::vector<std::uint8_t> veri) {
    std::vector<std::uint8_t> m = {'Q', 'V', 'K', 'R'};
    m.resize(8);
    std::memcpy(m.data() + 4, &ofset, 4);
    m.insert(m.end(), veri.begin(), veri.end());
    return m;
  };
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.ikili(parca(0, {1, 2, 3, 4, 5, 6}));
  // Six bytes are already in, so the next offset is 6. Were this chunk accepted, the nines would
  // show in the final comparison.
  s.ikili(parca(0, {9, 9, 9, 9, 9, 9}));  // offset already taken
  s.ikili(parca(6, {7, 8, 9, 10}));
  // The offset is the right next one, but 10 + 1 bytes exceed the announced 10.
  s.ikili(parca(10, {11}));  // past the announced size
  s.ikili(parca(10, {}));    // 8 bytes: a chunk with no data
  s.ikili({1, 2, 3});        // too short: ignored
  // The pong shows that the chunks sent before it have been handled, so the buffer can be checked.
  s.gonder(R"({"type":"ping"})");
  EXPECT_EQ(s.metin(), R"({"type":"pong"})");  // binary messages get no reply
  {
    auto& y = motor_nesnesi().karaoke.YUKLEME;
    std::lock_guard l(y.mu);
    ASSERT_TRUE(y.kayit);
    EXPECT_EQ(y.kayit->veri, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The engine object outlives this case, so the upload is cleared here.
    y.kayit.reset();
  }
  s.kapat();
}

}  // namespace
