// Share-audio settings: name normalisation, stored lists and the fixed status reply.
#include <gtest/gtest.h>

#include "paylasim_ses.hpp"
#include "server.hpp"

namespace {

// Checks name clean-up against a table, then sends two settings commands through parse_command
// into the process-wide AYAR object and looks at what stayed there.
TEST(MotorPaylasim, NamesAreNormalised) {
  // Only one ".exe" ending is removed, so "a.exe.exe" keeps one. Lower-casing covers more than
  // ASCII: a capital sigma at the end of a word becomes the final form.
  const std::pair<const char*, const char*> tablo[] = {
      {" Player.EXE ", "player"}, {"Mixer64.exe", "mixer64"}, {"Studio", "studio"},
      {"a.exe.exe", "a.exe"},     {".exe", ""},               {" \t\u3000", ""},
      {"\u00c7ALAR", "\u00e7alar"}, {"\u0130Z", "i\u0307z"},  {"\u03a3\u039f\u03a3", "\u03c3\u03bf\u03c2"},
  };
  for (auto [g, b] : tablo) EXPECT_EQ(paylasim_ses::ad_normallestir(g), b) << g;
}

TEST(MotorPaylasim, SettingsKeptStatusFixed) {
  const std::string durum =
      R"({"calisiyor":false,"etkin":"","kaynaklar":[],"otomatik_haric":[],"type":"paylasim_ses_durumu","yanki_uyari":false})";
  EXPECT_EQ(server::yaz(paylasim_ses::paylasim_ses_durumu()), durum);
  auto komut = [](std::string_view m) { return std::get<komut::PaylasimSesAyarla>(std::get<Command>(parse_command(m))); };

  EXPECT_EQ(server::yaz(paylasim_ses::paylasim_ses_ayarla(
                komut(R"({"type":"paylasim_ses_ayarla","ses_kipi":"sistem","haric_adlar":[" Player.EXE ","Mixer64.exe","Studio"],"dahil_adlar":["x"]})"))),
            durum);
  paylasim_ses::paylasim_ses_ayarla(komut(R"({"type":"paylasim_ses_ayarla","haric_adlar":null,"dahil_adlar":[]})"));
  auto& a = paylasim_ses::AYAR();
  std::lock_guard l(a.mu);
  // Counts both calls above, so another settings change earlier in this process would break it.
  // The second call names no mode and sends null for `haric_adlar`, which leaves both as stored,
  // while its empty `dahil_adlar` clears "x".
  EXPECT_EQ(a.degisim_sayaci, 2u);
  EXPECT_EQ(a.ayarlar.ses_kipi, komut::Kip::sistem);
  EXPECT_EQ(a.ayarlar.haric_adlar, (std::vector<std::string>{"player", "mixer64", "studio"}));
  EXPECT_TRUE(a.ayarlar.dahil_adlar.empty());
}

}  // namespace
