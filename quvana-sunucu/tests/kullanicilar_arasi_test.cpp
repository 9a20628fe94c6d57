// Accounts against each other through the real quvana-sunucu process: an outsider and a
// kicked member in a community's voice room, and a member flooding or impersonating in chat.
#include "sunucu_sureci.hpp"

#include <gtest/gtest.h>

using namespace sunucu_sureci;

namespace {

const std::string PROGRAM = QUVANA_BUILD_DIR "/quvana-sunucu/quvana-sunucu";

struct Hesap {
  std::string uid;
  std::unique_ptr<Ws> ws;
  // The answer to one request (tamam, hata, deger).
  json sor(json m) { return ws->sor(std::move(m)).value_or(json{{"tamam", false}, {"hata", "kapandi"}}); }
  json yaz(const std::string& yol, json deger) { return sor({{"t", "yaz"}, {"yol", yol}, {"deger", std::move(deger)}}); }
  json oku(const std::string& yol) { return sor({{"t", "oku"}, {"yol", yol}}); }
  json belgeKoy(const std::string& yol, json veri) {
    return sor({{"t", "belge_yaz"}, {"yazilar", {{{"yol", yol}, {"tur", "koy"}, {"veri", std::move(veri)}}}}});
  }
};

Hesap hesap(unsigned short port, const std::string& eposta) {
  auto j = post(port, "/hesap/kayit", json{{"email", eposta}, {"password", "gizli-sifre-1"}}.dump()).j();
  Hesap h{j["user"]["uid"].get<std::string>(), std::make_unique<Ws>(port)};
  EXPECT_TRUE(h.ws->yetki(j["idToken"].get<std::string>()));
  return h;
}

json topluluk(const std::string& sahip, const std::vector<std::string>& uyeler) {
  return {{"ownerId", sahip}, {"admins", {sahip}}, {"members", uyeler}, {"memberCount", uyeler.size()},
          {"name", "Blues"}, {"channels", json::parse(R"([{"id":"C-chat","name":"genel-sohbet","type":"text"},
                                                          {"id":"C-jam","name":"Jam Odası","type":"voice"}])")}};
}

bool izinli(const json& c) { return c.value("tamam", false); }
std::string hatasi(const json& c) { return c.value("hata", std::string()); }

}  // namespace

TEST(KullanicilarArasi, SesOdasiYalnizcaKanaliGorenlereAcikAtilanKayitlariylaCikar) {
  Sunucu s(PROGRAM);
  auto sahip = hesap(s.port(), "sahip@ornek.com"), uye = hesap(s.port(), "uye@ornek.com"),
       disari = hesap(s.port(), "disari@ornek.com");
  ASSERT_TRUE(izinli(sahip.belgeKoy("communities/C", topluluk(sahip.uid, {sahip.uid, uye.uid}))));

  // A member joins the room with its address, and watches the room's addresses.
  ASSERT_TRUE(izinli(uye.yaz("rooms/C-jam/voice_peers/pu", {{"id", "pu"}, {"accountId", uye.uid}})));
  ASSERT_TRUE(izinli(uye.sor({{"t", "guncelle"}, {"yol", "rooms/C-jam"},
                              {"degerler", {{"ses_hesaplari/" + uye.uid, "pu"},
                                            {"udp_adres/pu", {{"accountId", uye.uid}, {"udp_ip", "10.0.0.2"},
                                                              {"udp_port", 4000}, {"udp_anahtar", "k"}}}}}})));
  ASSERT_TRUE(izinli(uye.sor({{"t", "dinle"}, {"d", 7}, {"yol", "rooms/C-jam/udp_adres"}})));

  // The outsider is refused every step of the way in.
  EXPECT_EQ(hatasi(disari.yaz("rooms/C-jam/voice_peers/px", {{"id", "px"}, {"accountId", disari.uid}})),
            "permission_denied");
  EXPECT_EQ(hatasi(disari.yaz("rooms/C-jam/ses_hesaplari/" + disari.uid, "px")), "permission_denied");
  EXPECT_EQ(hatasi(disari.oku("rooms/C-jam/voice_peers")), "permission_denied");
  EXPECT_EQ(hatasi(disari.oku("rooms/C-jam/udp_adres")), "permission_denied");
  EXPECT_EQ(hatasi(disari.yaz("rooms/C-jam/signals/px_to_pu/offer", {{"sdp", "v=0"}})), "permission_denied");

  // Kicked: its records leave the room and its listener there ends.
  ASSERT_TRUE(izinli(sahip.belgeKoy("communities/C", topluluk(sahip.uid, {sahip.uid}))));
  bool bitti = false;
  for (int i = 0; i < 20 && !bitti; ++i) {
    auto m = uye.ws->oku();
    ASSERT_TRUE(m);
    bitti = (*m)["t"] == "iptal" && (*m)["d"] == 7;
  }
  EXPECT_TRUE(bitti);
  json oda = sahip.oku("rooms/C-jam/voice_peers");
  EXPECT_TRUE(izinli(oda));
  EXPECT_TRUE(oda["deger"].is_null()) << oda;
  EXPECT_TRUE(sahip.oku("rooms/C-jam/ses_hesaplari")["deger"].is_null());
  EXPECT_EQ(hatasi(uye.yaz("rooms/C-jam/voice_peers/pu", {{"id", "pu"}, {"accountId", uye.uid}})), "permission_denied");
  EXPECT_EQ(hatasi(uye.oku("rooms/C-jam/udp_adres")), "permission_denied");
  EXPECT_TRUE(s.canli());
}

TEST(KullanicilarArasi, SohbetHizSinirliVeAdProfildenGelir) {
  Sunucu s(PROGRAM);
  auto sahip = hesap(s.port(), "sahip@ornek.com"), uye = hesap(s.port(), "uye@ornek.com");
  ASSERT_TRUE(izinli(sahip.belgeKoy("communities/C", topluluk(sahip.uid, {sahip.uid, uye.uid}))));
  ASSERT_TRUE(izinli(sahip.belgeKoy("users/" + sahip.uid, {{"fullName", "Sahip Kişi"}})));
  ASSERT_TRUE(izinli(uye.belgeKoy("users/" + uye.uid, {{"fullName", "Üye Kişi"}})));

  // A flood in a channel and in a direct conversation: the first ones pass, the rest are refused.
  auto dm = sahip.uid < uye.uid ? sahip.uid + "_" + uye.uid : uye.uid + "_" + sahip.uid;
  for (const std::string& konusma : {std::string("channels/C-chat"), "dms/" + dm}) {
    std::vector<std::string> cevaplar;
    for (int i = 0; i < 40; ++i) {
      json m = {{"userId", uye.uid}, {"userName", "Sahip Kişi"}, {"content", "spam"}, {"timestamp", i}, {"type", "text"}};
      auto c = uye.yaz(konusma + "/messages/m" + std::to_string(i), m);
      cevaplar.push_back(izinli(c) ? "tamam" : hatasi(c));
    }
    std::vector<std::string> ilk(cevaplar.begin(), cevaplar.begin() + 5);
    EXPECT_EQ(ilk, std::vector<std::string>(5, "tamam")) << konusma;
    EXPECT_GT(std::count(cevaplar.begin(), cevaplar.end(), "sinir"), 0) << konusma;
    EXPECT_EQ(std::count(cevaplar.begin(), cevaplar.end(), "permission_denied"), 0) << konusma;
    // The name shown is the sender's own.
    EXPECT_EQ(uye.oku(konusma + "/messages/m0")["deger"]["userName"], "Üye Kişi") << konusma;
    // An edit of the content leaves the message as it is.
    EXPECT_TRUE(izinli(uye.yaz(konusma + "/messages/m0/content", "düzeltildi")));
  }
  // The name alone cannot be changed to another's either.
  ASSERT_TRUE(izinli(uye.yaz("channels/C-chat/messages/m0/userName", "Sahip Kişi")));
  EXPECT_EQ(uye.oku("channels/C-chat/messages/m0/userName")["deger"], "Üye Kişi");
  EXPECT_TRUE(s.canli());
}

TEST(KullanicilarArasi, ToplulukKaydiUyelerinOzetiHerkesin) {
  Sunucu s(PROGRAM);
  auto sahip = hesap(s.port(), "sahip@ornek.com"), uye = hesap(s.port(), "uye@ornek.com"),
       disari = hesap(s.port(), "disari@ornek.com"), yasakli = hesap(s.port(), "yasakli@ornek.com");
  json c = topluluk(sahip.uid, {sahip.uid, uye.uid});
  c["roles"] = json::parse(R"([{"id":"r1","name":"Gitar","position":1,"permissions":8,"memberIds":[]}])");
  c["roles"][0]["memberIds"].push_back(uye.uid);
  c["bannedUsers"] = {{yasakli.uid, {{"name", "Y"}}}};
  c["avatar"] = "a.png";
  ASSERT_TRUE(izinli(sahip.belgeKoy("communities/C", c)));
  auto belgeOku = [](Hesap& h, const std::string& yol) { return h.sor({{"t", "belge_oku"}, {"yol", yol}}); };
  auto sorgu = [](Hesap& h, const std::string& koleksiyon, json kosullar) {
    return h.sor({{"t", "belge_sorgu"}, {"sorgu", {{"koleksiyon", koleksiyon}, {"kosullar", std::move(kosullar)}}}});
  };

  // The outsider reads none of the record: not by path, not by listing, not its join records.
  EXPECT_EQ(hatasi(belgeOku(disari, "communities/C")), "permission_denied");
  EXPECT_EQ(hatasi(sorgu(disari, "communities", json::array())), "permission_denied");
  EXPECT_EQ(hatasi(sorgu(disari, "communities", json::array({json::array({"members", "array-contains", uye.uid})}))),
            "permission_denied");
  EXPECT_EQ(hatasi(sorgu(disari, "communities/C/katilimlar", json::array())), "permission_denied");
  EXPECT_EQ(hatasi(belgeOku(yasakli, "communities/C")), "permission_denied");
  // It reads the summary: what discover and an invite card show, and nothing of the people.
  json o = belgeOku(disari, "toplulukOzetleri/C");
  ASSERT_TRUE(izinli(o)) << o;
  EXPECT_EQ(o["deger"]["name"], "Blues");
  EXPECT_EQ(o["deger"]["memberCount"], 2);
  EXPECT_EQ(o["deger"]["avatar"], "a.png");
  EXPECT_EQ(o["deger"]["channels"], json::array());  // off the discover list, no room is on show
  auto metin = o["deger"].dump();
  for (const auto& gizli : {sahip.uid, uye.uid, yasakli.uid, std::string("C-chat"), std::string("C-jam"),
                            std::string("Gitar")})
    EXPECT_EQ(metin.find(gizli), std::string::npos) << gizli;
  EXPECT_EQ(hatasi(disari.belgeKoy("toplulukOzetleri/C", {{"name", "Blues"}, {"memberCount", 999999}})),
            "permission_denied");
  // The banned account learns its own ban, and nobody else's.
  json b = belgeOku(yasakli, "toplulukYasaklari/" + yasakli.uid);
  EXPECT_EQ(b["deger"]["topluluklar"], json::array({"C"})) << b;
  EXPECT_EQ(hatasi(belgeOku(disari, "toplulukYasaklari/" + yasakli.uid)), "permission_denied");

  // A member reads the whole record and lists what lists it; the summary follows the record.
  json tam = belgeOku(uye, "communities/C");
  ASSERT_TRUE(izinli(tam));
  EXPECT_EQ(tam["deger"]["roles"][0]["name"], "Gitar");
  EXPECT_TRUE(tam["deger"]["bannedUsers"].contains(yasakli.uid));
  json liste = sorgu(uye, "communities", json::array({json::array({"members", "array-contains", uye.uid})}));
  ASSERT_TRUE(izinli(liste)) << liste;
  EXPECT_EQ(liste["belgeler"].size(), 1u);
  EXPECT_TRUE(izinli(sorgu(uye, "communities/C/katilimlar", json::array())));
  c["members"] = {sahip.uid};
  c["memberCount"] = 1;
  c["bannedUsers"] = json::object();
  ASSERT_TRUE(izinli(sahip.belgeKoy("communities/C", c)));
  EXPECT_EQ(belgeOku(disari, "toplulukOzetleri/C")["deger"]["memberCount"], 1);
  EXPECT_TRUE(belgeOku(yasakli, "toplulukYasaklari/" + yasakli.uid)["deger"].is_null());
  EXPECT_EQ(hatasi(belgeOku(uye, "communities/C")), "permission_denied");
  ASSERT_TRUE(izinli(sahip.sor({{"t", "belge_yaz"}, {"yazilar", {{{"yol", "communities/C"}, {"tur", "sil"}}}}})));
  EXPECT_TRUE(belgeOku(disari, "toplulukOzetleri/C")["deger"].is_null());
  EXPECT_TRUE(s.canli());
}
