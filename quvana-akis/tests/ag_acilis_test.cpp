/*
 * Opens the network object on loopback against scripted STUN servers and checks what opening
 * reports: NAT kind, outer address, LAN address and first log line. The opening tests start the
 * servers and a line collector, pass the addresses through test_ayarlari into ac, then read the
 * returned object and the collected lines. The remaining tests call the STUN reply reader, the
 * environment readers and the LAN lookup directly. Those that set environment variables unset them
 * at the end, because the variables belong to the whole process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "ag.hpp"
#include "sahte_stun.hpp"
#include "stun.hpp"

using namespace akis;
using namespace std::chrono_literals;

namespace {

// The writer from yazici keeps a bare pointer to this object, so the collector must outlive the
// network that logs through it. The tests declare it before the Ag for that reason: locals are
// destroyed in reverse order.
struct Gunlukcu {
  std::mutex m;
  std::vector<std::string> satirlar;
  Gunluk yazici() {
    return [this](std::string_view s) {
      std::lock_guard k(m);
      satirlar.emplace_back(s);
    };
  }
  // Returns a copy, so the caller can index the lines without the lock even if more are being
  // added.
  std::vector<std::string> al() {
    std::lock_guard k(m);
    return satirlar;
  }
};

// Port 0 lets the system pick a free port, which tests read back with yerel_port(). The loopback
// probe target yields no LAN address, so the log text does not depend on the machine.
Ayarlar test_ayarlari(std::vector<std::string> stun, Gunlukcu& g) {
  Ayarlar a;
  a.stun_sunuculari = std::move(stun);
  a.lan_yoklama = "127.0.0.1:80";
  a.baglanti = "127.0.0.1:0";
  a.stun_bekleme = 150ms;
  a.gunluk = g.yazici();
  return a;
}

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed opening comes back as
// a null pointer and callers must check it.
std::shared_ptr<Ag> ac(Ayarlar a) {
  std::string hata;
  auto ag = Ag::baslat_ayarli(std::move(a), hata);
  EXPECT_TRUE(ag) << hata;
  return ag;
}

}  // namespace

TEST(AgAcilis, IkiSunucuAyniYanitKoni) {
  test::SahteStun s1("127.0.0.1", test::SahteStun::dogru());
  test::SahteStun s2("127.0.0.2", test::SahteStun::dogru());
  Gunlukcu g;
  auto ag = ac(test_ayarlari({s1.adres(), s2.adres()}, g));
  ASSERT_TRUE(ag);
  EXPECT_EQ(ag->nat(), Nat::Koni);
  ASSERT_TRUE(ag->dis_adres());
  // Nothing translates addresses on loopback, so the servers see the socket's own port.
  const std::string dis = "127.0.0.1:" + std::to_string(ag->yerel_port());
  EXPECT_EQ(ag->dis_adres()->metin(), dis);
  EXPECT_FALSE(ag->lan());
  ASSERT_FALSE(g.al().empty());
  EXPECT_EQ(g.al()[0], "[udp] UDP " + std::to_string(ag->yerel_port()) + " acildi; dis adres Some(" + dis +
                           "), NAT Koni, LAN None");
  EXPECT_EQ(ag->anahtar_metni().size(), 44u);
  EXPECT_TRUE(sifre::anahtar_oku(ag->anahtar_metni()));
  // Sixteen hex digits spell the eight bytes of a relay id; npos means no other character occurs.
  EXPECT_EQ(ag->aktarma_kimligi().size(), 16u);
  EXPECT_EQ(ag->aktarma_kimligi().find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(AgAcilis, FarkliYanitlarSimetrik) {
  auto sabit = [](std::uint16_t port) {
    return [port](int, const std::uint8_t* i, const Adres&) {
      return std::vector<test::SahteStun::Giden>{
          {test::stun_yaniti(i, {{0x0020, test::v4_degeri(Adres::v4(0xCB007105, port), true)}})}};
    };
  };
  test::SahteStun s1("127.0.0.1", sabit(40112));
  test::SahteStun s2("127.0.0.2", sabit(40113));
  test::SahteStun s3("127.0.0.1", test::SahteStun::dogru());
  Gunlukcu g;
  auto ag = ac(test_ayarlari({s1.adres(), s2.adres(), s3.adres()}, g));
  ASSERT_TRUE(ag);
  EXPECT_EQ(ag->nat(), Nat::Simetrik);
  // When the answers disagree, the first one is kept as the outer address.
  EXPECT_EQ(ag->dis_adres()->metin(), "203.0.113.5:40112");
  EXPECT_EQ(s3.istek_sayisi(), 0);  // two answers end the probe
  EXPECT_NE(g.al().at(0).find("dis adres Some(203.0.113.5:40112), NAT Simetrik"), std::string::npos);
}

TEST(AgAcilis, TekYanitVeYanitsizlik) {
  test::SahteStun s1("127.0.0.1", test::SahteStun::dogru());
  // The socket is bound but never read, so requests to it simply go unanswered.
  int sessiz = test::udp_soket("127.0.0.2");  // never answers
  const std::string sessiz_adres = test::soket_adresi(sessiz).metin();
  Gunlukcu g;
  // One answer cannot be compared with another, so the NAT kind stays unknown though the outer
  // address is known. The silent server and the unreadable entry must not stop the opening.
  auto ag = ac(test_ayarlari({sessiz_adres, s1.adres(), "bozuk-adres"}, g));
  ASSERT_TRUE(ag);
  EXPECT_EQ(ag->nat(), Nat::Bilinmiyor);
  ASSERT_TRUE(ag->dis_adres());
  EXPECT_EQ(ag->dis_adres()->port(), ag->yerel_port());

  Gunlukcu g2;
  auto ag2 = ac(test_ayarlari({sessiz_adres}, g2));
  ASSERT_TRUE(ag2);
  EXPECT_EQ(ag2->nat(), Nat::Bilinmiyor);
  EXPECT_FALSE(ag2->dis_adres());
  EXPECT_NE(g2.al().at(0).find("dis adres None, NAT Bilinmiyor, LAN None"), std::string::npos);
  ::close(sessiz);
}

// Replies that are not answers end the attempt; the second attempt is still made.
TEST(AgAcilis, YanitOlmayanlarIkinciDenemeyiBekler) {
  // Replies sent from this socket have the right content but come from an IP that was not asked.
  int baska = test::udp_soket("127.0.0.3");
  struct Durum {
    const char* ad;
    std::function<std::vector<test::SahteStun::Giden>(const std::uint8_t*, const Adres&)> ilk;
  };
  const std::vector<Durum> durumlar = {
      {"baska_ip",
       [&](const std::uint8_t* i, const Adres& k) {
         return std::vector<test::SahteStun::Giden>{{test::stun_yaniti(i, {{0x0020, test::v4_degeri(k, true)}}), baska}};
       }},
      {"tur_0111",
       [](const std::uint8_t* i, const Adres& k) {
         // 0x0111 is STUN's Binding error response; the address inside must not be used.
         return std::vector<test::SahteStun::Giden>{{test::stun_yaniti(i, {{0x0020, test::v4_degeri(k, true)}}, 0x0111)}};
       }},
      {"adressiz",
       [](const std::uint8_t* i, const Adres&) {
         return std::vector<test::SahteStun::Giden>{{test::stun_yaniti(i, {{0x8022, {'x', 'y'}}})}};
       }},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    // n counts requests from 0: the first gets the flawed reply, later ones a correct one. A total
    // of two therefore shows that the flawed reply was refused and the retry succeeded.
    test::SahteStun s("127.0.0.1", [&](int n, const std::uint8_t* i, const Adres& k) {
      if (n == 0) return d.ilk(i, k);
      return test::SahteStun::dogru()(n, i, k);
    });
    Gunlukcu g;
    auto ag = ac(test_ayarlari({s.adres()}, g));
    ASSERT_TRUE(ag);
    EXPECT_EQ(s.istek_sayisi(), 2);
    ASSERT_TRUE(ag->dis_adres());
    EXPECT_EQ(ag->dis_adres()->port(), ag->yerel_port());
  }
  ::close(baska);
}

TEST(AgAcilis, StunYanitiOkuma) {
  const stun::IslemKimligi kimlik{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const auto istek = stun::istek_yap(kimlik);
  // Byte 1 is the low byte of the Binding request type, byte 4 the first byte of the STUN magic
  // cookie 0x2112A442.
  EXPECT_EQ(istek[1], 1);
  EXPECT_EQ(istek[4], 0x21);
  const Adres a = Adres::v4(0xC0A80105, 5000), b = Adres::v4(0x0A000001, 6000);
  // An IPv6 address value: a zero byte, family 2, two port bytes and sixteen address bytes.
  std::vector<std::uint8_t> v6(20, 0);
  v6[1] = 2;
  struct Durum {
    const char* ad;
    std::vector<std::uint8_t> yanit;
    std::optional<std::string> beklenen;
  };
  auto y = [&](std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> o) {
    return test::stun_yaniti(istek.data(), o);
  };
  auto baska_kimlik = y({{0x0020, test::v4_degeri(a, true)}});
  // Bytes 8 to 19 of the header hold the transaction id, so this flips a bit in its last byte.
  baska_kimlik[19] ^= 1;
  auto kesik = y({{0x0020, test::v4_degeri(a, true)}});
  kesik.resize(kesik.size() - 1);
  // The first usable IPv4 attribute wins, whichever of the two types it has. The three-byte 0x8022
  // value is padded to four, so a reader that skips only three would misread the next attribute.
  // Nineteen bytes is one short of a STUN header.
  const std::vector<Durum> durumlar = {
      {"xor", y({{0x0020, test::v4_degeri(a, true)}}), "192.168.1.5:5000"},
      {"mapped_once_gelir", y({{0x0001, test::v4_degeri(b, false)}, {0x0020, test::v4_degeri(a, true)}}), "10.0.0.1:6000"},
      {"ipv6_atlanir", y({{0x0001, v6}, {0x0020, test::v4_degeri(a, true)}}), "192.168.1.5:5000"},
      {"bilinmeyen_atlanir", y({{0x8022, {1, 2, 3}}, {0x0020, test::v4_degeri(a, true)}}), "192.168.1.5:5000"},
      {"kisa_deger", y({{0x0020, {0, 1, 0, 0}}}), std::nullopt},
      {"baska_kimlik", baska_kimlik, std::nullopt},
      {"kesik", kesik, std::nullopt},
      {"19_bayt", std::vector<std::uint8_t>(istek.begin(), istek.begin() + 19), std::nullopt},
  };
  for (const auto& d : durumlar) {
    const auto s = stun::yanit_oku(d.yanit, kimlik);
    EXPECT_EQ(s ? std::optional(s->metin()) : std::nullopt, d.beklenen) << d.ad;
  }
}

// Only the exact text "0" switches a setting off; unset, empty, "00", " 0" and "false" all leave
// it on.
TEST(AgAcilis, OrtamAnahtari) {
  struct Durum {
    const char* deger;
    bool acik;
  };
  const std::vector<Durum> durumlar = {{nullptr, true}, {"", true}, {"0", false}, {"00", true},
                                       {"false", true}, {"1", true}, {"\xff", true}, {" 0", true}};
  for (const auto& d : durumlar) EXPECT_EQ(ortam_anahtari_acik(d.deger), d.acik) << (d.deger ? d.deger : "(yok)");
  ::setenv("QUVANA_KISA_CERCEVE", "0", 1);
  ::setenv("QUVANA_HAM_SES", "false", 1);
  const Ayarlar a = Ayarlar::ortamdan();
  EXPECT_FALSE(a.kisa_cerceve);
  EXPECT_TRUE(a.ham_ses);
  ::unsetenv("QUVANA_KISA_CERCEVE");
  ::unsetenv("QUVANA_HAM_SES");
}

// The user's setup moves the STUN servers and the LAN probe; without it the public defaults stay.
TEST(AgAcilis, OrtamdanAdresler) {
  // A null pointer means the variable is unset, which is different from an empty string.
  struct Durum {
    const char* stun;
    const char* lan;
    std::vector<std::string> sunucular;
    std::string yoklama;
  };
  const Ayarlar varsayilan;
  // The third row splits into four pieces at the commas; trimming spaces and tabs leaves two
  // empty, and these are dropped. A list with only separators gives no servers, not the defaults.
  const std::vector<Durum> durumlar = {
      {nullptr, nullptr, varsayilan.stun_sunuculari, varsayilan.lan_yoklama},
      {"127.0.0.1:3478", "127.0.0.1:80", {"127.0.0.1:3478"}, "127.0.0.1:80"},
      {" 127.0.0.1:3478 ,, 10.0.0.2:19302,\t", nullptr, {"127.0.0.1:3478", "10.0.0.2:19302"}, varsayilan.lan_yoklama},
      {"", "", {}, ""},  // set but empty: no probe at all
      {" , ", "192.168.1.1:9", {}, "192.168.1.1:9"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(std::string(d.stun ? d.stun : "(yok)") + " / " + (d.lan ? d.lan : "(yok)"));
    // Unsetting matters as much as setting, or the previous row's value would carry over.
    if (d.stun) ::setenv(kStunDegiskeni, d.stun, 1);
    else ::unsetenv(kStunDegiskeni);
    if (d.lan) ::setenv(kLanYoklamaDegiskeni, d.lan, 1);
    else ::unsetenv(kLanYoklamaDegiskeni);
    const Ayarlar a = Ayarlar::ortamdan();
    EXPECT_EQ(a.stun_sunuculari, d.sunucular);
    EXPECT_EQ(a.lan_yoklama, d.yoklama);
  }
  ::unsetenv(kStunDegiskeni);
  ::unsetenv(kLanYoklamaDegiskeni);
}

TEST(AgAcilis, LanAdresi) {
  EXPECT_FALSE(lan_adresi("127.0.1.1:80"));
  EXPECT_FALSE(lan_adresi("127.0.0.1:80"));
  EXPECT_FALSE(lan_adresi("bir-ad:80"));
  // The LAN address is printed in quotes, while the outer address inside Some(...) is not.
  EXPECT_EQ(acilis_satiri(1, std::nullopt, Nat::Bilinmiyor, std::string("192.168.1.7")),
            "UDP 1 acildi; dis adres None, NAT Bilinmiyor, LAN Some(\"192.168.1.7\")");
}
