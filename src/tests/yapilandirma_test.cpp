// The compiled application context and the command check of the framework's commands.
#include "yapilandirma.hpp"

#include <gtest/gtest.h>

using namespace quvana;

// Pins the values compiled into the context, so a changed setting shows up here and has to be
// updated on purpose.
TEST(Yapilandirma, MainWindowAndIdentity) {
  auto b = yapilandirma::baglam_olustur({});
  EXPECT_EQ(b.version, "2.6.629");
  EXPECT_EQ(b.productName, "Quvana App");
  EXPECT_EQ(b.identifier, "com.quvana.app");
  ASSERT_EQ(b.pencereler.size(), 1u);
  const auto* m = b.pencere_tanimi("main");
  // Stops the test before the pointer is dereferenced below.
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->url, "index.html");
  EXPECT_EQ(m->title, "Quvana Studio");
  EXPECT_EQ(m->width, 1280);
  EXPECT_EQ(m->height, 720);
  // The flags are joined into one check, so a failure does not say which of them is wrong.
  EXPECT_TRUE(m->maximized && m->visible && m->resizable && m->focus);
  EXPECT_FALSE(m->decorations || m->transparent || m->fullscreen || m->dragDropEnabled);
  ASSERT_TRUE(m->backgroundColor);
  EXPECT_EQ(*m->backgroundColor, (std::array<std::uint8_t, 4>{22, 22, 24, 255}));
  EXPECT_EQ(m->additionalBrowserArgs->size(), 159u);
  EXPECT_EQ(b.varsayilan_simge.rgba.size(), 4096u);
  EXPECT_EQ(b.eklenti_ayarlari["deep-link"]["desktop"]["schemes"][0], "quvana");
}

// Counts how often each window is named across all grants. A grant that names both windows adds
// one to both totals, so adding or removing a single grant changes the numbers.
TEST(Yapilandirma, GrantCounts) {
  auto b = yapilandirma::baglam_olustur({});
  int ana = 0, bildirim = 0;
  for (auto& [ad, y] : b.yetkiler) {
    for (auto& p : y.pencereler) {
      ana += p == "main";
      bildirim += p == "bildirim";
    }
  }
  EXPECT_EQ(ana, 109);
  EXPECT_EQ(bildirim, 4);
}

TEST(Yapilandirma, CommandCheck) {
  auto b = yapilandirma::baglam_olustur({});
  // One call to judge: a null adres means the command carries no address, and sonuc is the exact
  // refusal text.
  struct Durum {
    const char* komut;
    const char* pencere;
    const char* adres;
    const char* sonuc;  // nullptr: allowed
  };
  // "acilis_hazir" has no plugin prefix and passes, as does another such command from the unlisted
  // window "baska". "mainx" is refused, so a window name must match whole and not by prefix. For
  // open_url the window is judged before the address: "bildirim" gets the ACL message even with an
  // https address, whereas "main" gets the address message for file: and quvana:.
  for (const Durum& d : std::initializer_list<Durum>{
           {"acilis_hazir", "main", nullptr, nullptr},
           {"acilis_hazir", "bildirim", nullptr, nullptr},
           {"herhangi_bir_sey", "baska", nullptr, nullptr},
           {"plugin:event|emit", "bildirim", nullptr, nullptr},
           {"plugin:event|listen", "bildirim", nullptr, nullptr},
           {"plugin:window|hide", "bildirim", nullptr, "Command plugin:window|hide not allowed by ACL"},
           {"plugin:window|hide", "main", nullptr, nullptr},
           {"plugin:window|hide", "mainx", nullptr, "Command plugin:window|hide not allowed by ACL"},
           {"plugin:opener|open_path", "main", nullptr, "Command plugin:opener|open_path not allowed by ACL"},
           {"plugin:updater|check", "main", nullptr, "Command plugin:updater|check not allowed by ACL"},
           {"plugin:opener|open_url", "main", "https://example.org", nullptr},
           {"plugin:opener|open_url", "main", "mailto:a@b.c", nullptr},
           {"plugin:opener|open_url", "main", "tel:+90", nullptr},
           {"plugin:opener|open_url", "main", "file:///etc/passwd", "Not allowed to open url file:///etc/passwd"},
           {"plugin:opener|open_url", "main", "quvana://x", "Not allowed to open url quvana://x"},
           {"plugin:opener|open_url", "bildirim", "https://example.org",
            "Command plugin:opener|open_url not allowed by ACL"},
           {"plugin:app|version", "main", nullptr, nullptr},
       }) {
    std::string adres = d.adres ? d.adres : "";
    // The string is a local of the loop body so that the pointer stays valid during the call.
    auto r = pencere::yetki_denetle(b, d.komut, d.pencere, d.adres ? &adres : nullptr);
    if (d.sonuc) {
      ASSERT_TRUE(r.has_value()) << d.komut << " " << d.pencere;
      EXPECT_EQ(*r, d.sonuc);
    } else {
      // An empty result means allowed; value_or prints the unexpected refusal.
      EXPECT_FALSE(r.has_value()) << d.komut << " " << d.pencere << ": " << r.value_or("");
    }
  }
}

// Accepts exactly three dot-separated numbers. A lone 0 is a valid part, but a leading zero as in
// "02", a "v" prefix, a suffix or a fourth part is refused.
TEST(Yapilandirma, SemanticVersionCheck) {
  EXPECT_TRUE(yapilandirma::semver_mi("2.6.629"));
  EXPECT_TRUE(yapilandirma::semver_mi("0.0.0"));
  for (auto s : {"2.6", "2.6.629-beta", "02.6.1", "v2.6.1", "", "2.6.629.1"})
    EXPECT_FALSE(yapilandirma::semver_mi(s)) << s;
}
