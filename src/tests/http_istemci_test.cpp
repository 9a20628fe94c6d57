// The shared HTTP client set-up: bodies stop at their limit, and only http and https are spoken.
#include <gtest/gtest.h>

#include "http_istemci.hpp"
#include "karaoke/tests/yerel_sunucu.hpp"

namespace quvana::http {
namespace {

// g receives the body during the transfer, so it has to outlive the call. The curl code is
// returned as it is, for the tests to tell a refused body from a refused protocol.
CURLcode al(const std::string& adres, Govde& g) {
  Kol k = yeni_kol(std::chrono::seconds(10));
  if (!k) return CURLE_FAILED_INIT;
  curl_easy_setopt(k.get(), CURLOPT_URL, adres.c_str());
  govdeye_yaz(k.get(), g);
  return curl_easy_perform(k.get());
}

TEST(HttpIstemci, BodyStopsAtItsLimit) {
  deneme::YerelSunucu s;
  s.koy("/a", {std::string(5000, 'x')});
  // A body of exactly the limit fits; with a limit one byte lower the write is refused, which curl
  // reports as CURLE_WRITE_ERROR.
  Govde sigan{5000};
  EXPECT_EQ(al(s.adres() + "/a", sigan), CURLE_OK);
  EXPECT_EQ(sigan.metin.size(), 5000u);
  EXPECT_FALSE(sigan.asti);

  Govde tasan{4999};
  EXPECT_EQ(al(s.adres() + "/a", tasan), CURLE_WRITE_ERROR);
  EXPECT_TRUE(tasan.asti);
  EXPECT_LE(tasan.metin.size(), 4999u);
}

TEST(HttpIstemci, SpeaksOnlyHttpAndHttps) {
  // The scheme is refused before a connection is made, so nothing has to listen at these
  // addresses.
  for (const char* adres : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    Govde g{1024};
    EXPECT_EQ(al(adres, g), CURLE_UNSUPPORTED_PROTOCOL) << adres;
    EXPECT_TRUE(g.metin.empty()) << adres;
  }
}

}  // namespace
}  // namespace quvana::http
