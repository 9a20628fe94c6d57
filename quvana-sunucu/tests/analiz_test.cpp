// Lyric search, the analysis form, lyric placing, and a whole analysis run against the
// real program: a generated stereo mix (a centred voice-like tone over chords panned to
// the sides) is separated, its accompaniment checked for the centre, and its lyrics placed.
#include "analiz/cok_parca.hpp"
#include "analiz/ses_ayirma.hpp"
#include "analiz/yerlestirme.hpp"
#include "soz/arama.hpp"
#include "sunucu_sureci.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace quvana::sunucu;
using namespace sunucu_sureci;

namespace {

// The build passes its directory as a string literal macro, which joins with the path after it.
const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-sunucu/quvana-sunucu";

TEST(AnalizFormu, OkunanAlanlar) {
  // The file's value holds a line break and the text "--SINIR-" in mid-line; neither may end the
  // part. The last field uses a lower-case header name and an unquoted field name.
  const std::string govde =
      "--SINIR\r\nContent-Disposition: form-data; name=\"dosya\"; filename=\"şarkı.mp3\"\r\n"
      "Content-Type: audio/mpeg\r\n\r\nA\r\nB--SINIR-\r\n--SINIR\r\nContent-Disposition: form-data; name=\"sozler\"\r\n\r\n"
      "bir\r\niki\r\n--SINIR\r\ncontent-disposition: form-data; name=vokal_ayir\r\n\r\ntrue\r\n--SINIR--\r\n";
  auto f = analiz::formOku(govde, "SINIR");
  ASSERT_TRUE(f);
  EXPECT_EQ((*f)["dosya"].dosya_adi, "şarkı.mp3");
  // The line break before the boundary belongs to the boundary, so the value ends at "-".
  EXPECT_EQ((*f)["dosya"].deger, "A\r\nB--SINIR-");
  EXPECT_EQ((*f)["sozler"].deger, "bir\r\niki");
  EXPECT_EQ((*f)["vokal_ayir"].deger, "true");

  // Each body is broken in one way, named beside it, and has to be refused as a whole instead of
  // giving a partial form.
  const std::vector<std::pair<const char*, std::string>> bozuklar = {
      {"no boundary at the start", "x--SINIR\r\n"},
      {"no closing boundary", "--SINIR\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nveri"},
      {"no header end", "--SINIR\r\nContent-Disposition: form-data; name=\"a\"\r\nveri\r\n--SINIR--"},
      {"no field name", "--SINIR\r\nContent-Type: text/plain\r\n\r\nveri\r\n--SINIR--"},
      {"unterminated quote", "--SINIR\r\nContent-Disposition: form-data; name=\"a\r\n\r\nveri\r\n--SINIR--"},
  };
  for (const auto& [ad, g] : bozuklar) EXPECT_FALSE(analiz::formOku(g, "SINIR")) << ad;

  // Type and parameter names match in any case, and a quoted boundary may hold a blank. Another
  // media type gives nothing even when it carries a boundary.
  const std::vector<std::pair<const char*, std::optional<std::string>>> turler = {
      {"multipart/form-data; boundary=abc", "abc"},
      {"Multipart/Form-Data; charset=utf-8; Boundary=\"a b\"", "a b"},
      {"multipart/form-data", std::nullopt},
      {"application/json; boundary=abc", std::nullopt},
  };
  for (const auto& [tur, sinir] : turler) EXPECT_EQ(analiz::sinirCizgisi(tur), sinir) << tur;
}

TEST(SozYerlestirme, SatirlarVeKelimeler) {
  auto s = analiz::sozSatirlari("[Nakarat]\r\nBir iki  üç\n\n(x2)\n - - \n ♪ Işık 42\n");
  // Of the raw lines two remain: section marks in brackets, the repeat mark "(x2)", blank lines
  // and bare dashes hold nothing sung. The note sign is dropped without losing the rest of its
  // line.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], (std::vector<std::string>{"Bir", "iki", "üç"}));
  EXPECT_EQ(s[1], (std::vector<std::string>{"Işık", "42"}));
  // The weight counts letters, not bytes: ı and ş take two bytes each but count once, and "!"
  // counts nothing.
  EXPECT_EQ(analiz::harfAgirligi("Işık!"), 4);
  // Turkish letters are enough to hint at the language; plain ASCII text leaves it to "auto".
  EXPECT_EQ(analiz::dilIpucu("Işık"), "tr");
  EXPECT_EQ(analiz::dilIpucu("hello"), "auto");
}

TEST(SozYerlestirme, SesliBolumlereYayilir) {
  // Two stretches of 2 s; two lines of equal weight: one in each.
  auto j = analiz::yerlestir({{"aa", "bb"}, {"cc", "dd"}}, {{1, 3}, {10, 12}}, 20);
  ASSERT_EQ(j.size(), 2u);
  EXPECT_EQ(j[0]["bas"], 1);
  EXPECT_EQ(j[0]["bit"], 3);
  EXPECT_EQ(j[1]["bas"], 10);
  EXPECT_EQ(j[1]["bit"], 12);
  // Eight letters share 4 s of singing, so a letter lasts 0.5 s: "aa" takes 1 to 2 and "bb" takes
  // 2 to 3.
  EXPECT_EQ(j[0]["kelimeler"][1], json({{"bas", 2}, {"bit", 3}, {"metin", "bb"}, {"kesin", false}}));
  // A word crossing the gap between stretches ends with its stretch.
  auto k = analiz::yerlestir({{"aaa"}, {"b"}}, {{0, 1}, {5, 6}}, 6);
  // Four letters share 2 s, so "aaa" needs 1.5 s and would run on into the second stretch; it is
  // cut at 1 instead.
  EXPECT_EQ(k[0]["bit"], 1);
  // "b" still starts after the full 1.5 s of sung time, which is 0.5 s into the second stretch.
  EXPECT_EQ(k[1]["bas"], 5.5);
  // Without sung stretches the whole song is used.
  auto t = analiz::yerlestir({{"a"}}, {}, 8);
  EXPECT_EQ(t[0]["bas"], 0);
  EXPECT_EQ(t[0]["bit"], 8);
}

TEST(SozYerlestirme, EnerjidenBolumler) {
  // 1000 values at 0.01 s each describe 10 s of near silence, onto which the loops below set
  // louder bursts.
  std::vector<float> e(1000, 0.01f);
  for (int i = 100; i < 250; ++i) e[i] = 0.2f;
  for (int i = 270; i < 300; ++i) e[i] = 0.2f;  // a 0.2 s gap: joined
  for (int i = 600; i < 610; ++i) e[i] = 0.2f;  // 0.1 s: dropped
  for (int i = 700; i < 800; ++i) e[i] = 0.2f;
  auto b = analiz::sesliBolumler(e, 0.01);
  // Four bursts leave two stretches: 1.0 to 2.5 and 2.7 to 3.0 merge into 1.0 to 3.0, the short
  // one at 6.0 goes, and 7.0 to 8.0 stays.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(b[0].bas, 1.0, 1e-9);
  EXPECT_NEAR(b[0].bit, 3.0, 1e-9);
  EXPECT_NEAR(b[1].bas, 7.0, 1e-9);
  EXPECT_TRUE(analiz::sesliBolumler(std::vector<float>(100, 0.f), 0.01).empty());
}

TEST(SozArama, SorguTablosu) {
  std::vector<std::pair<std::string, json>> belgeler = {
      {"a", {{"trackName", "Gül Pembe"}, {"artistName", "Barış Manço"}, {"duration", 201.5}, {"plainLyrics", "x"}}},
      {"b", {{"trackName", "Song"}, {"artistName", "Artist"}, {"syncedLyrics", "[00:01.00]la"}}},
      {"c", {{"trackName", "Song"}, {"artistName", "Other"}, {"plainLyrics", ""}}},  // no lyrics
      {"d", {{"trackName", "Long Song"}, {"artistName", "Artist"}, {"plainLyrics", "y"}}},
  };
  struct Durum {
    std::string sanatci, sarki, sorgu;
    std::vector<std::string> adlar;
  };
  // An artist and a track must both match, each in its own field, while the free query looks
  // through both fields together in any word order. "Song" also finds "Long Song", as words match
  // inside a name, and an empty search finds nothing.
  const std::vector<Durum> durumlar = {
      {"baris manco", "gul pembe", "", {"Gül Pembe"}},
      {"BARIŞ", "Gül", "", {"Gül Pembe"}},
      {"Artist", "Song", "", {"Song", "Long Song"}},
      {"Nobody", "Song", "", {}},
      {"", "", "artist long", {"Long Song"}},
      {"", "", "manço gül", {"Gül Pembe"}},
      {"", "", "", {}},
  };
  for (const auto& d : durumlar) {
    auto c = sozAra(belgeler, d.sanatci, d.sarki, d.sorgu);
    std::vector<std::string> adlar;
    // The names are collected in answer order, so the comparison also checks that records come
    // back in the order given.
    for (const auto& g : c) adlar.push_back(g["trackName"]);
    EXPECT_EQ(adlar, d.adlar) << d.sanatci << "|" << d.sarki << "|" << d.sorgu;
  }
  auto g = sozAra(belgeler, "", "", "gul")[0];
  EXPECT_TRUE(g["id"].is_number_integer());
  EXPECT_EQ(g["duration"], 201.5);
  // Record "a" has plain lyrics alone, so the synced field is present but null.
  EXPECT_TRUE(g["syncedLyrics"].is_null());
  // Two different queries reach the same record and must give the same id, which therefore depends
  // on the record and not on the search.
  EXPECT_EQ(g["id"], sozAra(belgeler, "", "", "pembe")[0]["id"]);
}

// ---- against the real program ----------------------------------------------

constexpr int HIZ = 44100;
constexpr double SURE = 8;
// The voice sings in these stretches.
const std::vector<std::pair<double, double>> SESLI = {{1.0, 2.5}, {5.0, 6.5}};

// Centre: a voice-like tone (220 Hz with harmonics and vibrato) in the sung stretches;
// sides: chords, one panned hard left and one hard right, all through the song.
std::vector<float> karisim() {
  // Left and right samples alternate, so 8 s at 44100 Hz take 705,600 floats.
  std::vector<float> s(static_cast<std::size_t>(SURE * HIZ) * 2);
  double faz = 0;
  for (std::size_t i = 0; i < s.size() / 2; ++i) {
    double t = double(i) / HIZ;
    double v = 0;
    for (auto [a, b] : SESLI)
      if (t >= a && t < b) {
        // The voice fades in and out over 50 ms at the ends of a stretch, which avoids clicks; 25
        // ms in, the factor is 0.5.
        double zarf = std::min({1.0, (t - a) / 0.05, (b - t) / 0.05});
        // The phase is summed sample by sample because the vibrato moves the pitch between 217.8
        // and 222.2 Hz; using the momentary pitch times t would make the phase jump.
        faz += 2 * M_PI * 220 * (1 + 0.01 * std::sin(2 * M_PI * 5 * t)) / HIZ;
        // The voice stays below 0.3 * 1.75 = 0.525 and a chord below 0.3, so the sum never reaches
        // 1 and wav() has nothing to clip.
        v = zarf * 0.3 * (std::sin(faz) + 0.5 * std::sin(2 * faz) + 0.25 * std::sin(3 * faz));
      }
    double sol = 0.1 * (std::sin(2 * M_PI * 261.6 * t) + std::sin(2 * M_PI * 329.6 * t) + std::sin(2 * M_PI * 392 * t));
    double sag = 0.1 * (std::sin(2 * M_PI * 174.6 * t) + std::sin(2 * M_PI * 440 * t) + std::sin(2 * M_PI * 523.3 * t));
    // The voice goes equally into both channels and each chord into one of them, which is what
    // lets a centre separation tell them apart.
    s[2 * i] = static_cast<float>(v + sol);
    s[2 * i + 1] = static_cast<float>(v + sag);
  }
  return s;
}

// Builds a 16-bit stereo PCM WAV in memory, writing each number low byte first as the format
// demands.
std::string wav(const std::vector<float>& s) {
  auto u32 = [](std::string& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [](std::string& o, std::uint16_t v) {
    o += static_cast<char>(v & 0xFF);
    o += static_cast<char>(v >> 8);
  };
  std::string o = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  u32(o, static_cast<std::uint32_t>(36 + s.size() * 2));
  o += "WAVEfmt ";
  // In order: chunk length, PCM, two channels, sample rate, 176,400 bytes per second, 4 bytes per
  // frame, 16 bits per sample.
  u32(o, 16), u16(o, 1), u16(o, 2), u32(o, HIZ), u32(o, HIZ * 4), u16(o, 4), u16(o, 16);
  o += "data";
  u32(o, static_cast<std::uint32_t>(s.size() * 2));
  // Clamping before scaling keeps the rounded value within 16 bits; the step through int16_t keeps
  // the sign bits of negative samples.
  for (float x : s) u16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(x, -1.f, 1.f) * 32767))));
  return o;
}

// An MP3 decoded by the ffmpeg program to interleaved stereo floats.
std::vector<float> coz(const std::string& mp3) {
  // mkstemp writes the final name into this array, so it has to be writable.
  char kalip[] = "/tmp/quvana-analiz-XXXXXX";
  int fd = ::mkstemp(kalip);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, mp3.data(), mp3.size()), static_cast<ssize_t>(mp3.size()));
  ::close(fd);
  // The output format must agree with the fread below: raw 32-bit floats, two channels, at the
  // rate the mix was made with.
  std::string komut = std::string("ffmpeg -nostdin -v error -i ") + kalip + " -f f32le -ac 2 -ar 44100 -";
  std::vector<float> s;
  if (FILE* p = ::popen(komut.c_str(), "r")) {
    float b[4096];
    std::size_t n;
    while ((n = std::fread(b, sizeof(float), 4096, p)) > 0) s.insert(s.end(), b, b + n);
    ::pclose(p);
  }
  ::unlink(kalip);
  return s;
}

// Energy of the interleaved stereo signal's centre, (L + R) / 2.
double ortaEnerji(const std::vector<float>& s) {
  double e = 0;
  // 0.25 * (L + R)^2 is the square of the mean: 0.4 on both sides adds 0.16, and opposite samples
  // cancel to 0. The sum grows with length, so compared signals should last about equally long.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) e += 0.25 * (s[i] + s[i + 1]) * (s[i] + s[i + 1]);
  return e;
}

// The file part comes first and the plain fields follow. `sinir` must equal the boundary named in
// the request's Content-Type, or the server cannot split the body.
std::string form(const std::string& sinir, const std::vector<std::pair<std::string, std::string>>& alanlar,
                 const std::string& dosya) {
  std::string g = "--" + sinir + "\r\nContent-Disposition: form-data; name=\"dosya\"; filename=\"karisim.wav\"\r\n"
                  "Content-Type: audio/wav\r\n\r\n" + dosya + "\r\n";
  for (const auto& [ad, deger] : alanlar)
    g += "--" + sinir + "\r\nContent-Disposition: form-data; name=\"" + ad + "\"\r\n\r\n" + deger + "\r\n";
  return g + "--" + sinir + "--\r\n";
}

Yanit al(unsigned short port, const std::string& yol, const std::string& jeton) {
  return ham(port, istekMetni("GET", yol, "", {"Authorization: Bearer " + jeton}));
}

// Polls a job every 200 ms until it ends (a busy machine may take a while).
json bekle(unsigned short port, const std::string& id, const std::string& jeton, std::vector<std::string>* gorulen = nullptr) {
  // 1500 polls at 200 ms allow about five minutes of waiting; after that a null value is returned,
  // which fails the caller's check of the state.
  for (int i = 0; i < 1500; ++i) {
    auto y = al(port, "/analiz/" + id, jeton);
    EXPECT_EQ(y.durum, 200) << y.govde;
    auto j = y.j();
    // A state is noted when it differs from the last one, so the list shows the order of states
    // and not the number of polls.
    if (gorulen && (gorulen->empty() || gorulen->back() != j.value("durum", ""))) gorulen->push_back(j.value("durum", ""));
    if (j["durum"] == "bitti" || j["durum"] == "hata") return j;
    std::this_thread::sleep_for(200ms);
  }
  return json();
}

TEST(AnalizSunucusu, AyirirYerlestirirVeYalnizSahibineGosterir) {
  Sunucu s(PROGRAM);
  auto jeton = kayit(s.port(), "sarkici@ornek.test");
  auto baska = kayit(s.port(), "baska@ornek.test");
  // The unencoded mix is kept, since the energies of both stems are measured against it later.
  auto k = karisim();
  const std::string tur = "Content-Type: multipart/form-data; boundary=qvsinir";
  auto baslat = [&](const std::string& j, const std::vector<std::pair<std::string, std::string>>& alanlar) {
    return post(s.port(), "/analiz", form("qvsinir", alanlar, wav(k)), {tur, "Authorization: Bearer " + j});
  };

  // The "[Nakarat]" line is a section mark, so two sung lines are expected in the result.
  auto y = baslat(jeton, {{"sozler", "Merhaba dünya\n[Nakarat]\nİkinci satır burada"}, {"vokal_ayir", "true"}, {"yalniz_ayir", "false"}});
  ASSERT_EQ(y.durum, 200) << y.govde;
  auto id = y.j()["is"].get<std::string>();
  // Another account's job does not exist for this one.
  EXPECT_EQ(al(s.port(), "/analiz/" + id, baska).durum, 404);
  // An invalid token is told apart from a foreign account: 401 here, 404 above.
  EXPECT_EQ(al(s.port(), "/analiz/" + id, "bozuk").durum, 401);

  std::vector<std::string> gorulen;
  auto d = bekle(s.port(), id, jeton, &gorulen);
  ASSERT_EQ(d["durum"], "bitti") << d.dump();
  EXPECT_EQ(gorulen.back(), "bitti");
  EXPECT_EQ(d["ilerleme"], 1);
  EXPECT_EQ(d["vokal"], "/analiz/" + id + "/vokal");
  EXPECT_EQ(d["muzik"], "/analiz/" + id + "/muzik");

  // The accompaniment's centre energy is at least 15 dB down.
  auto muzik = al(s.port(), "/analiz/" + id + "/muzik", jeton);
  ASSERT_EQ(muzik.durum, 200);
  EXPECT_EQ(al(s.port(), "/analiz/" + id + "/muzik", baska).durum, 404);
  auto muzik_ornekleri = coz(muzik.govde);
  // Two floats make one frame, so halving and dividing by the rate gives seconds. The slack leaves
  // room for the padding MP3 encoding adds.
  EXPECT_NEAR(muzik_ornekleri.size() / 2.0 / HIZ, SURE, 0.1);
  auto once = ortaEnerji(k);
  auto sonra = ortaEnerji(muzik_ornekleri);
  // 15 dB is a factor of about 32 in energy. The floor of 1e-12 avoids a division by zero if the
  // accompaniment's centre is fully silent.
  EXPECT_GT(10 * std::log10(once / std::max(sonra, 1e-12)), 15.0) << once << " " << sonra;
  // ... and the vocal is the centre (decoded to both sides of a stereo pair at -3 dB).
  auto vokal = coz(al(s.port(), "/analiz/" + id + "/vokal", jeton).govde);
  // -3 dB means about half the mix's centre energy; the tolerance accepts -4.5 to -1.5 dB.
  EXPECT_NEAR(10 * std::log10(ortaEnerji(vokal) / once), -3, 1.5);

  // The lines fall in the sung stretches.
  auto sonuc = d["sonuc"];
  EXPECT_EQ(sonuc["dil"], "tr");
  EXPECT_NEAR(sonuc["sure"].get<double>(), SURE, 0.05);
  ASSERT_EQ(sonuc["satirlar"].size(), 2u);
  for (const auto& satir : sonuc["satirlar"])
    for (const auto& w : satir["kelimeler"]) {
      double b = w["bas"], e = w["bit"];
      bool icinde = false;
      // A word has to lie within a single stretch, start and end alike, with 0.2 s of slack for
      // where the program hears the voice begin and stop.
      for (auto [a, z] : SESLI) icinde |= b >= a - 0.2 && e <= z + 0.2;
      EXPECT_TRUE(icinde) << w.dump();
      // The times are estimated by spreading words over the singing, so none is marked as exact.
      EXPECT_EQ(w["kesin"], false);
    }
  EXPECT_EQ(sonuc["satirlar"][0]["kelimeler"][0]["metin"], "Merhaba");

  // Separation only: stems, no placing. Placing only: no stems.
  auto yalniz = bekle(s.port(), baslat(jeton, {{"vokal_ayir", "true"}, {"yalniz_ayir", "true"}}).j()["is"], jeton);
  EXPECT_EQ(yalniz["durum"], "bitti");
  // `yalniz_ayir` skips the placing, so the result field is absent instead of empty.
  EXPECT_FALSE(yalniz.contains("sonuc"));
  EXPECT_TRUE(yalniz.contains("muzik"));
  auto yerlestir = bekle(s.port(), baslat(jeton, {{"sozler", "la la"}, {"vokal_ayir", "false"}}).j()["is"], jeton);
  EXPECT_EQ(yerlestir["durum"], "bitti");
  EXPECT_FALSE(yerlestir.contains("muzik"));
  // "la la" has no Turkish letters, which leaves the language at "auto".
  EXPECT_EQ(yerlestir["sonuc"]["dil"], "auto");
}

TEST(AnalizSunucusu, Hatalar) {
  // The upload limit is lowered to 100,000 bytes so that a 200,000-byte file is enough to exceed
  // it.
  Sunucu s(PROGRAM, {"--analiz-siniri=100000"});
  auto jeton = kayit(s.port(), "hata@ornek.test");
  const std::string tur = "Content-Type: multipart/form-data; boundary=qvsinir";
  auto detay = [](const Yanit& y) { return y.j().value("detail", ""); };

  auto y = post(s.port(), "/analiz", form("qvsinir", {}, "x"), {tur});
  EXPECT_EQ(y.durum, 401);
  EXPECT_EQ(detay(y), "Oturum gerekli");
  y = post(s.port(), "/analiz", form("qvsinir", {}, std::string(200000, 'x')), {tur, "Authorization: Bearer " + jeton});
  EXPECT_EQ(y.durum, 413);
  EXPECT_EQ(detay(y), "Dosya çok büyük");
  y = post(s.port(), "/analiz", "{}", {"Content-Type: application/json", "Authorization: Bearer " + jeton});
  EXPECT_EQ(y.durum, 415);
  EXPECT_FALSE(detay(y).empty());
  // This body is a form with no parts, so it is the missing file that is reported, not the format.
  y = post(s.port(), "/analiz", "--qvsinir--\r\n", {tur, "Authorization: Bearer " + jeton});
  EXPECT_EQ(y.durum, 400);
  EXPECT_EQ(detay(y), "Şarkı dosyası eksik.");
  // The token is good here; the foreign Origin header alone gets the request refused.
  y = post(s.port(), "/analiz", form("qvsinir", {}, "x"), {tur, "Authorization: Bearer " + jeton, "Origin: https://kotu.ornek"});
  EXPECT_EQ(y.durum, 403);

  // Bytes that are no song end the job with an error the user can read.
  y = post(s.port(), "/analiz", form("qvsinir", {{"sozler", "a"}}, "bu bir şarkı değil"), {tur, "Authorization: Bearer " + jeton});
  // The upload itself is accepted, because the song is decoded later within the job; the failure
  // shows up in the job's state.
  ASSERT_EQ(y.durum, 200) << y.govde;
  auto d = bekle(s.port(), y.j()["is"], jeton);
  EXPECT_EQ(d["durum"], "hata");
  EXPECT_EQ(d["hata"], "Ses dosyası okunamadı.");
  EXPECT_EQ(al(s.port(), "/analiz/yok", jeton).durum, 404);
}

// Covers the whole path of a saved lyric: it is written over the WebSocket as a document and then
// found through the HTTP search, which is called without a token.
TEST(SozAramaSunucusu, KullanicilarinKaydettigiSozleriBulur) {
  Sunucu s(PROGRAM);
  auto jeton = kayit(s.port(), "soz@ornek.test");
  Ws ws(s.port());
  ASSERT_TRUE(ws.yetki(jeton));
  auto bilgi = post(s.port(), "/hesap/bilgi", "{}", {"Content-Type: application/json", "Authorization: Bearer " + jeton}).j();
  // The record has to name its writer's own uid, so the uid is asked from the server first.
  std::string kim = bilgi["user"]["uid"];
  auto yaz = [&](const std::string& id, json veri) {
    return ws.sor({{"t", "belge_yaz"}, {"yazilar", json::array({{{"yol", "sozArsivi/" + id}, {"tur", "koy"}, {"veri", veri}}})}});
  };
  auto c = yaz("s1", {{"uid", kim}, {"trackName", "Song"}, {"artistName", "Artist"}, {"duration", 180}, {"syncedLyrics", "[00:01.00]la"}});
  ASSERT_TRUE(c);
  ASSERT_EQ((*c)["tamam"], true) << c->dump();
  // Someone else's name on the record is refused.
  auto red = yaz("s2", {{"uid", "baskasi"}, {"trackName", "Song"}, {"artistName", "Artist"}, {"plainLyrics", "x"}});
  ASSERT_TRUE(red);
  EXPECT_NE((*red)["tamam"], true);

  auto y = ham(s.port(), istekMetni("GET", "/api/search?artist_name=Artist&track_name=Song", ""));
  ASSERT_EQ(y.durum, 200);
  // The refused record had the same track and artist, so a second answer here would mean that it
  // was stored after all.
  ASSERT_EQ(y.j().size(), 1u);
  EXPECT_EQ(y.j()[0]["syncedLyrics"], "[00:01.00]la");
  EXPECT_EQ(y.j()[0]["duration"], 180);
  EXPECT_EQ(ham(s.port(), istekMetni("GET", "/api/search?q=artist%20song", "")).j().size(), 1u);
  // A search without matches still succeeds and gives an empty array.
  EXPECT_EQ(ham(s.port(), istekMetni("GET", "/api/search?q=yok", "")).j(), json::array());
}

}  // namespace
