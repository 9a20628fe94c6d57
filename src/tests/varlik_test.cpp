// The embedded page table: lookups, fallbacks, content types and the ignore list.
#include "varlik/istek.hpp"

#include <gtest/gtest.h>

// The accessor varlik_uretici writes out has this shape: no arguments, returning a reference to a
// static table. The name must equal the function name handed to the generator, or the link fails.
const quvana::varlik::Tablo& quvana_test_sayfa_tablosu();

using namespace quvana::varlik;

namespace {
const Tablo& tablo() { return quvana_test_sayfa_tablosu(); }
}  // namespace

// Walks the table by slot and looks each stored key up again. Getting the same slot number back
// for every key proves that the hash sends the keys to distinct slots with none left over.
TEST(Varlik, EveryKeyIsFoundInItsOwnSlotAndNearMissesAreAbsent) {
  const Tablo& t = tablo();
  // Without a minimum size the loop below would pass on an empty table without checking anything.
  ASSERT_GT(t.adet, 10u);
  for (std::size_t s = 0; s < t.adet; ++s) {
    std::string k = t.girdiler[s].yol;
    auto y = t.yuva(k);
    ASSERT_TRUE(y.has_value()) << k;
    EXPECT_EQ(*y, s) << k;
    std::string yakin = k;
    // Flips the lowest bit of the last byte, so "/index.html" becomes "/index.htmm". Such a path
    // still hashes to some slot, and only the key comparison in yuva turns it away.
    yakin.back() = char(yakin.back() ^ 1);
    EXPECT_FALSE(t.var(yakin)) << yakin;
    // Goes further than the lookup: ac also decompresses the entry and compares its length with
    // the recorded one.
    EXPECT_TRUE(t.ac(k).has_value()) << k;
  }
  // Keys are compared byte for byte, so case matters.
  EXPECT_FALSE(t.var("/INDEX.HTML"));
  // The generator closes its entry array with an element whose key is empty, but that element lies
  // past adet and no lookup can land on it.
  EXPECT_FALSE(t.var(""));
}

TEST(Varlik, FilesOnTheIgnoreListAreNotEmbedded) {
  EXPECT_FALSE(tablo().var("/wrangler.jsonc"));
  EXPECT_FALSE(tablo().var("/.dev.vars"));
  // A file that must be present, so the two absences above cannot pass merely because the table is
  // empty.
  EXPECT_TRUE(tablo().var("/robots.txt"));
}

TEST(Varlik, DecompressedBytesEqualTheSourceFile) {
  auto b = tablo().ac("/robots.txt");
  ASSERT_TRUE(b);
  // The text is repeated here byte for byte, so an edit to the source robots.txt has to be made
  // here too.
  EXPECT_EQ(std::string(b->begin(), b->end()), "# test\nUser-agent: *\nAllow: /\n");
}

// One request path with the key and content type expected for it. The key differs from the path
// whenever a fallback answered.
struct IstekDurumu {
  const char* istek;
  const char* anahtar;
  const char* tur;
};

class IstekTablosu : public ::testing::TestWithParam<IstekDurumu> {};

TEST_P(IstekTablosu, AnswersWithTheRightFileAndType) {
  const auto& d = GetParam();
  auto y = yanitla(tablo(), d.istek);
  // Has to be an ASSERT, since the next lines dereference the answer.
  ASSERT_TRUE(y.has_value()) << d.istek;
  EXPECT_EQ(y->yol, d.anahtar) << d.istek;
  EXPECT_EQ(y->tur, d.tur) << d.istek;
}

// "/rehber" misses as "/rehber" and "/rehber.html" and then hits "/rehber/index.html". "/%FF%FE"
// decodes to two U+FFFD characters, matches no key and ends at the main page. The literal is split
// before "alma" because 'a' is a hex digit and would otherwise be read as part of the \xa7 escape.
INSTANTIATE_TEST_SUITE_P(
    Varlik, IstekTablosu,
    ::testing::Values(IstekDurumu{"/", "/index.html", "text/html"}, IstekDurumu{"", "/index.html", "text/html"},
                      IstekDurumu{"/index.html", "/index.html", "text/html"},
                      IstekDurumu{"/assets/test-ABCD1234.js", "/assets/test-ABCD1234.js", "text/javascript"},
                      IstekDurumu{"/assets/test-ABCD1234.css", "/assets/test-ABCD1234.css", "text/css"},
                      IstekDurumu{"/fonts/test.woff2", "/fonts/test.woff2", "application/font-woff2"},
                      IstekDurumu{"/sfx/ring.wav", "/sfx/ring.wav", "audio/x-wav"},
                      IstekDurumu{"/robots.txt", "/robots.txt", "text/plain"},
                      IstekDurumu{"/sitemap.xml", "/sitemap.xml", "text/xml"},
                      IstekDurumu{"/connect/indir.php", "/connect/indir.php", "text/html"},
                      IstekDurumu{"/vlm-logo.svg", "/vlm-logo.svg", "image/svg+xml"},
                      IstekDurumu{"/veri.json", "/veri.json", "application/json"},
                      IstekDurumu{"/rehber", "/rehber/index.html", "text/html"},
                      IstekDurumu{"/rehber/", "/rehber/index.html", "text/html"},
                      IstekDurumu{"/gizlilik", "/gizlilik/index.html", "text/html"},
                      IstekDurumu{"/rehber/%C3%A7alma", "/rehber/\xc3\xa7" "alma/index.html", "text/html"},
                      IstekDurumu{"/rehber/%c3%a7alma/", "/rehber/\xc3\xa7" "alma/index.html", "text/html"},
                      // Absent files, even pictures and sounds, get the main entry page.
                      IstekDurumu{"/resim/yok.png", "/index.html", "text/html"},
                      IstekDurumu{"/sfx/gorusme-kapi.wav", "/index.html", "text/html"},
                      IstekDurumu{"/%FF%FE", "/index.html", "text/html"},
                      IstekDurumu{"/wrangler.jsonc", "/index.html", "text/html"}),
    [](const auto& i) { return "Durum" + std::to_string(i.index); });

TEST(Varlik, PercentDecodingReplacesInvalidUtf8) {
  EXPECT_EQ(yuzde_coz("/a%20b"), "/a b");
  EXPECT_EQ(yuzde_coz("/%C3%A7"), "/\xc3\xa7");
  // A lone 0xFF is not UTF-8, so it turns into the three bytes of U+FFFD.
  EXPECT_EQ(yuzde_coz("/%FF"), "/\xef\xbf\xbd");
  // An escape cut short by the end of the path, or one with non-hex digits as in the next case, is
  // kept literally.
  EXPECT_EQ(yuzde_coz("/%4"), "/%4");
  EXPECT_EQ(yuzde_coz("/%zz"), "/%zz");
}

TEST(Varlik, ContentTypeFromBytesBeforeExtension) {
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_EQ(icerik_turu("/a.js", png), "image/png");  // the bytes decide first
  // The .svg ending is tested ahead of the signatures, the one case where the name beats the
  // bytes.
  EXPECT_EQ(icerik_turu("/a.svg", png), "image/svg+xml");
  // Two bytes that match no signature, which leaves the decision to the extension in every row
  // below.
  const unsigned char duz[] = {'h', 'i'};
  // "/a.tar.txt" shows that the last dot counts. A name without a dot and an unknown extension
  // both come out as text/html.
  for (auto [yol, tur] : std::initializer_list<std::pair<const char*, const char*>>{
           {"/a.css", "text/css"}, {"/a.less", "text/css"}, {"/a.csv", "text/csv"}, {"/a.mjs", "text/javascript"},
           {"/a.ico", "image/vnd.microsoft.icon"}, {"/a.jsonld", "application/ld+json"}, {"/a.mp4", "video/mp4"},
           {"/a.bin", "application/octet-stream"}, {"/a.rtf", "application/rtf"}, {"/a.txt", "text/plain"},
           {"/a.tar.txt", "text/plain"}, {"/a", "text/html"}, {"/a.bilinmez", "text/html"}})
    EXPECT_EQ(icerik_turu(yol, duz), tur) << yol;
}

// A default table has zero entries and zero groups. yuva must return before it takes a remainder
// by either, and even the main page fallback then finds nothing.
TEST(Varlik, EmptyTableAnswersNothing) {
  Tablo bos;
  EXPECT_FALSE(yanitla(bos, "/").has_value());
  EXPECT_FALSE(bos.var("/index.html"));
}

// A Range header, the body length, and the expected status, start, length and Content-Range value.
struct AralikDurumu {
  const char* baslik;
  std::uint64_t boy;
  int durum;
  std::uint64_t bas, uzunluk;
  const char* icerik_araligi;
};

class AralikTablosu : public ::testing::TestWithParam<AralikDurumu> {};

TEST_P(AralikTablosu, RangeHeaderPicksTheAnsweredPart) {
  const auto& d = GetParam();
  Parca p = parca_sec(d.baslik, d.boy);
  EXPECT_EQ(p.durum, d.durum) << d.baslik;
  EXPECT_EQ(p.icerik_araligi, d.icerik_araligi) << d.baslik;
  // A 416 answer carries no part, so its start and length are not compared.
  if (p.durum == 416) return;
  EXPECT_EQ(p.bas, d.bas) << d.baslik;
  EXPECT_EQ(p.boy, d.uzunluk) << d.baslik;
  // Whatever the header asks for, the chosen part must stay inside the body.
  EXPECT_LE(p.bas + p.boy, d.boy) << d.baslik;
}

// "bytes=0-1445" on 1000 bytes is cut to 0-999, while "bytes=-5000" asks for more than there is
// and gets everything. "bytes=1--2" splits at the first dash, leaving "-2", which is not a number.
// "bytes=20-10" counts as malformed and gives 200, not 416. An empty body cannot satisfy any
// well-formed single range, so even "bytes=0-0" gives 416.
INSTANTIATE_TEST_SUITE_P(
    Varlik, AralikTablosu,
    ::testing::Values(
        // What media loaders send: the start, a sniff of the first bytes, a seek.
        AralikDurumu{"bytes=0-", 1000, 206, 0, 1000, "bytes 0-999/1000"},
        AralikDurumu{"bytes=0-1445", 1000, 206, 0, 1000, "bytes 0-999/1000"},
        AralikDurumu{"bytes=0-99", 1000, 206, 0, 100, "bytes 0-99/1000"},
        AralikDurumu{"bytes=500-", 1000, 206, 500, 500, "bytes 500-999/1000"},
        AralikDurumu{"bytes=999-999", 1000, 206, 999, 1, "bytes 999-999/1000"},
        AralikDurumu{"bytes=-100", 1000, 206, 900, 100, "bytes 900-999/1000"},
        AralikDurumu{"bytes=-5000", 1000, 206, 0, 1000, "bytes 0-999/1000"},
        AralikDurumu{" Bytes = 10 - 19 ", 1000, 206, 10, 10, "bytes 10-19/1000"},
        AralikDurumu{"bytes=0-99999999999999999999999", 1000, 206, 0, 1000, "bytes 0-999/1000"},
        // Past the end: unsatisfiable.
        AralikDurumu{"bytes=1000-", 1000, 416, 0, 0, "bytes */1000"},
        AralikDurumu{"bytes=5000-6000", 1000, 416, 0, 0, "bytes */1000"},
        AralikDurumu{"bytes=99999999999999999999999-", 1000, 416, 0, 0, "bytes */1000"},
        AralikDurumu{"bytes=-0", 1000, 416, 0, 0, "bytes */1000"},
        AralikDurumu{"bytes=0-", 0, 416, 0, 0, "bytes */0"},
        AralikDurumu{"bytes=-1", 0, 416, 0, 0, "bytes */0"},
        // Absent, malformed, other units, several ranges: the whole body.
        AralikDurumu{"", 1000, 200, 0, 1000, ""}, AralikDurumu{"bytes", 1000, 200, 0, 1000, ""},
        AralikDurumu{"bytes=", 1000, 200, 0, 1000, ""}, AralikDurumu{"bytes=-", 1000, 200, 0, 1000, ""},
        AralikDurumu{"bytes=5", 1000, 200, 0, 1000, ""}, AralikDurumu{"bytes=20-10", 1000, 200, 0, 1000, ""},
        AralikDurumu{"bytes=a-b", 1000, 200, 0, 1000, ""}, AralikDurumu{"bytes=+1-2", 1000, 200, 0, 1000, ""},
        AralikDurumu{"bytes=1--2", 1000, 200, 0, 1000, ""}, AralikDurumu{"bytes=0-1,5-6", 1000, 200, 0, 1000, ""},
        AralikDurumu{"items=0-1", 1000, 200, 0, 1000, ""}, AralikDurumu{"bytesx=0-1", 1000, 200, 0, 1000, ""},
        AralikDurumu{"=0-1", 1000, 200, 0, 1000, ""}, AralikDurumu{"bytes=0-0", 0, 416, 0, 0, "bytes */0"}),
    [](const auto& i) { return "Durum" + std::to_string(i.index); });
