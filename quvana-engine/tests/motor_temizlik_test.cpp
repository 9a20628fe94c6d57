// The noise-suppression switch and the listening checks as a page sees them.
#include "motor_istemci.hpp"

#include "audio/temizlik.h"

namespace {

using namespace motor_test;

// Switches noise suppression and asks for the listening check through a page's messages, comparing
// whole reply strings so that key order counts, and reads the engine's own flag after each switch.
TEST(MotorTemizlik, SwitchAndListeningChecksReplyWithSortedKeys) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"gurultu","acik":true})");
  EXPECT_EQ(s.metin(), R"({"acik":true,"aktif":false,"type":"gurultu_tamam"})");
  EXPECT_TRUE(motor_nesnesi().temizlik.ACIK.load());
  s.gonder(R"({"type":"gurultu","acik":false})");
  EXPECT_EQ(s.metin(), R"({"acik":false,"aktif":false,"type":"gurultu_tamam"})");
  EXPECT_FALSE(motor_nesnesi().temizlik.ACIK.load());

  s.gonder(R"({"type":"dinleme_yoklama","giris":"mik","cikis":"hoparlor"})");
  EXPECT_EQ(s.metin(), R"({"basladi":false,"type":"dinleme_yoklama_tamam"})");
  s.gonder(R"({"type":"dinleme_yoklama_durum"})");
  // After a check that did not start, the status still carries sonuc, as null.
  EXPECT_EQ(s.metin(), R"({"sonuc":null,"suruyor":false,"type":"dinleme_yoklama_durum"})");
  s.kapat();
}

}  // namespace
