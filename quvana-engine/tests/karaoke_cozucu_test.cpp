// Opening and decoding uploaded files: every allowed format, refusals, seeking.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/karaoke_cozucu.hpp"
#include "karaoke_ornek.hpp"

using karaoke::AcikDosya;
using karaoke::ArcBytes;
using karaoke_test::Ornekler;

namespace {

struct Cozulen {
  std::vector<float> stereo;
  std::uint32_t hiz = 0;
  double sure = 0;
};

std::unique_ptr<AcikDosya> ac(ArcBytes v) {
  auto r = karaoke::cozucu_ac(std::move(v));
  if (auto* h = std::get_if<std::string>(&r)) {
    ADD_FAILURE() << *h;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<AcikDosya>>(r));
}

void hepsini_coz(AcikDosya& d, std::vector<float>& stereo) {
  std::string hata;
  for (int i = 0; i < 100000; ++i) {
    const auto s = d.sonraki(stereo, hata);
    if (s == AcikDosya::Sonuc::bitti) return;
    ASSERT_NE(s, AcikDosya::Sonuc::hata) << hata;
  }
  FAIL() << "no end of stream";
}

Cozulen coz(ArcBytes v) {
  Cozulen c;
  auto d = ac(std::move(v));
  if (!d) return c;
  c.hiz = d->hiz();
  c.sure = d->sure_sn();
  hepsini_coz(*d, c.stereo);
  return c;
}

std::string hata_al(ArcBytes v) {
  auto r = karaoke::cozucu_ac(std::move(v));
  auto* h = std::get_if<std::string>(&r);
  return h ? *h : "(opened)";
}

ArcBytes baytlar(std::vector<std::uint8_t> v) { return std::make_shared<const std::vector<std::uint8_t>>(std::move(v)); }

const char* const kBicimler[] = {"m4a", "mp3", "ogg", "flac", "wav"};

}  // namespace

// Every allowed format at 48000 Hz stereo and 44100 Hz mono: the right rate,
// length, duration and pitch, a mono file on both channels.
TEST(KaraokeCozucu, EveryFormatDecodesWithRightLengthAndPitch) {
  Ornekler o;
  for (const char* uzanti : kBicimler) {
    for (const auto& [taban, hiz] : {std::pair{"ton1k", 48000u}, std::pair{"ton44", 44100u}}) {
      const std::string ad = std::string(taban) + "." + uzanti;
      SCOPED_TRACE(ad);
      const auto c = coz(o.al(ad));
      ASSERT_EQ(c.hiz, hiz);
      const std::size_t kare = c.stereo.size() / 2;
      EXPECT_NEAR(static_cast<double>(kare), 2.0 * hiz, 0.002 * hiz);  // 2 ms: gapless trimming
      EXPECT_NEAR(c.sure, 2.0, 0.002);
      EXPECT_NEAR(karaoke_test::frekans(c.stereo, 0, hiz / 4, hiz, hiz), 1000.0, 1.0);
      EXPECT_NEAR(karaoke_test::frekans(c.stereo, 1, hiz / 4, hiz, hiz), 1000.0, 1.0);
      double fark = 0;
      for (std::size_t i = 0; i < kare; ++i) fark = std::max<double>(fark, std::fabs(c.stereo[2 * i] - c.stereo[2 * i + 1]));
      EXPECT_LT(fark, 0.01);
    }
  }
}

TEST(KaraokeCozucu, ChannelsStayApart) {
  Ornekler o;
  const auto c = coz(o.al("sol_sag.wav"));
  EXPECT_NEAR(karaoke_test::frekans(c.stereo, 0, 1000, 40000, 48000), 440.0, 0.5);
  EXPECT_NEAR(karaoke_test::frekans(c.stereo, 1, 1000, 40000, 48000), 880.0, 0.5);
}

// Silence for 1 s, then a tone: after a seek to 0.75 s the tone begins
// 0.25 s into the decoded audio, within a few milliseconds for the lossy codecs.
TEST(KaraokeCozucu, SeekIsAccurate) {
  Ornekler o;
  for (const char* uzanti : kBicimler) {
    const std::string ad = std::string("adim.") + uzanti;
    SCOPED_TRACE(ad);
    auto d = ac(o.al(ad));
    ASSERT_TRUE(d);
    for (double sn : {0.75, 0.3, 0.95}) {
      d->ara(sn);
      std::vector<float> s;
      hepsini_coz(*d, s);
      const double beklenen = (1.0 - sn) * 48000;
      const bool kayipsiz = std::string(uzanti) == "flac" || std::string(uzanti) == "wav";
      EXPECT_NEAR(static_cast<double>(karaoke_test::ilk_ses(s)), beklenen, kayipsiz ? 2 : 144) << sn;
      EXPECT_NEAR(static_cast<double>(s.size() / 2), (2.0 - sn) * 48000, kayipsiz ? 1 : 96) << sn;
    }
  }
}

TEST(KaraokeCozucu, RefusalTexts) {
  Ornekler o;
  const std::string tanimsiz = "dosya tanınmadı: Invalid data found when processing input";
  EXPECT_EQ(hata_al(baytlar({})), tanimsiz);
  EXPECT_EQ(hata_al(baytlar({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'})), tanimsiz);
  // A PNG signature: a real format, but not one of ours.
  EXPECT_EQ(hata_al(baytlar({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'})), tanimsiz);
  EXPECT_EQ(hata_al(o.al("alac.m4a")), "çözücü yok: Decoder not found");
  EXPECT_EQ(hata_al(o.al("goruntu.mp4")), "dosyada ses yok");

  // The first bytes of each format, cut before its header is whole.
  for (const char* uzanti : kBicimler) {
    auto v = *o.al(std::string("ton1k.") + uzanti);
    v.resize(std::min<std::size_t>(v.size(), 40));
    const auto h = hata_al(baytlar(v));
    EXPECT_TRUE(h.starts_with("dosya tanınmadı: ") || h == "dosyada ses yok" || h == "(opened)") << uzanti << ": " << h;
  }
}

// A file cut in the middle opens and decodes what is there, then ends.
TEST(KaraokeCozucu, TruncatedFileDecodesWhatArrived) {
  Ornekler o;
  for (const char* uzanti : kBicimler) {
    SCOPED_TRACE(uzanti);
    auto v = *o.al(std::string("ton1k.") + uzanti);
    v.resize(v.size() / 2);
    auto r = karaoke::cozucu_ac(baytlar(v));
    if (auto* h = std::get_if<std::string>(&r)) {
      // Cut before its headers were whole (an MP4 index at the end, Ogg setup pages).
      EXPECT_TRUE(h->starts_with("dosya tanınmadı: ")) << *h;
      continue;
    }
    std::vector<float> s;
    hepsini_coz(*std::get<std::unique_ptr<AcikDosya>>(r), s);
    EXPECT_LT(s.size() / 2, 96000u);
  }
}

TEST(KaraokeCozucu, ContainerIsRecognisedByItsFirstBytes) {
  struct Durum {
    std::vector<std::uint8_t> v;
    const char* kap;
  };
  // An MPEG-1 layer III header: 128 kbit/s, 44100 Hz, 417-byte frames.
  std::vector<std::uint8_t> mp3(417 * 2 + 4, 0);
  for (std::size_t o : {0u, 417u, 834u}) mp3[o] = 0xFF, mp3[o + 1] = 0xFB, mp3[o + 2] = 0x90, mp3[o + 3] = 0x64;
  std::vector<std::uint8_t> mp3_kopuk = mp3;
  mp3_kopuk[417] = 0;  // the second header is missing
  std::vector<std::uint8_t> id3_flac = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 2, 0, 0, 'f', 'L', 'a', 'C'};
  std::vector<std::uint8_t> adts = {0xFF, 0xF1, 0x50, 0x80, 0x02, 0x1F, 0xFC};
  const Durum durumlar[] = {
      {{0, 0, 0, 0x20, 'f', 't', 'y', 'p', 'M', '4', 'A', ' '}, "mov"},
      {{'O', 'g', 'g', 'S', 0, 2}, "ogg"},
      {{'f', 'L', 'a', 'C', 0, 0, 0, 34}, "flac"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "wav"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, nullptr},
      {id3_flac, "flac"},
      {mp3, "mp3"},
      {mp3_kopuk, nullptr},
      {adts, nullptr},
      {{'I', 'D', '3'}, nullptr},
      {{}, nullptr},
  };
  for (std::size_t i = 0; i < std::size(durumlar); ++i) {
    const char* k = karaoke::kap_tani(durumlar[i].v);
    EXPECT_STREQ(k, durumlar[i].kap) << i;
  }
}
