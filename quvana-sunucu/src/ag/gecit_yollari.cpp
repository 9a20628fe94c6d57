#include "ag/yol_parcalari.hpp"
#include "agac/yol.hpp"
#include "kulak/koc.hpp"
#include "sinir/disk.hpp"
#include "sinir/json_oku.hpp"
#include "turn/turn.hpp"

#include <sodium.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace quvana::sunucu {

using json = nlohmann::json;

std::string JetonluGovde::alan(const char* a) const {
  return g.is_object() && g.contains(a) && g[a].is_string() ? g[a].get<std::string>() : "";
}

JetonluGovde jetonluOku(Sunucu::Ic& ic, const std::string& metin) {
  JetonluGovde j{jsonOku(metin), std::nullopt};
  j.kimlik = ic.hesaplar.kimlik(j.alan("jeton"));
  return j;
}

namespace {

std::int64_t unixSaniye() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Keeps a report or ping as its own file (0600) under the server's log folder: 204,
// or 507 when the disk is down to its reserve.
Yanit kaydet(Sunucu::Ic& ic, const char* tur, const std::string& govde) {
  if (ic.kayit_dizini.empty()) return bos();
  if (bosYer(ic.kayit_dizini) < ic.ayar.bos_yer + govde.size()) return hataYaniti(507, "yer_yok");
  auto dizin = ic.kayit_dizini + "/" + tur;
  ::mkdir(ic.kayit_dizini.c_str(), 0700);
  ::mkdir(dizin.c_str(), 0700);
  unsigned char r[8];
  randombytes_buf(r, sizeof r);
  char hex[17];
  sodium_bin2hex(hex, sizeof hex, r, sizeof r);
  auto zaman = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  auto yol = dizin + "/" + std::to_string(zaman) + "-" + hex;
  int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return hataYaniti(500, "kaydedilemedi");
  bool tamam = ::write(fd, govde.data(), govde.size()) == static_cast<ssize_t>(govde.size());
  ::close(fd);
  return tamam ? bos() : hataYaniti(500, "kaydedilemedi");
}

// GET /turn: the STUN address and time-limited TURN credentials for a signed-in user.
Yanit turnYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto bilgi = baslikJetonu(ic.hesaplar, istek.ileti);
  if (!bilgi) return hataYaniti(401, "auth/invalid-user-token");
  json sunucular = json::array();
  if (!ic.stun_adresi.empty()) sunucular.push_back({{"urls", json::array({ic.stun_adresi})}});
  if (!ic.turn.adres.empty()) sunucular.push_back(turnKimligi(ic.turn, bilgi->uid, unixSaniye()));
  return jsonYaniti(json{{"iceServers", sunucular}});
}

// POST /gunluk: a log report. The token was checked from the header; each account keeps
// a daily allowance.
Yanit gunlukYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (istek.uid.empty()) return hataYaniti(401, "auth/invalid-user-token");
  if (!ic.gunlukPayi(istek.uid, istek.govde().size())) return hataYaniti(429, "sinir");
  return kaydet(ic, "gunluk", istek.govde());
}

// POST /olcum: a room visit's connection summary: {jeton, kayit}, sent as text so a page
// beacon can carry it.
Yanit olcumYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  json g = jsonOku(istek.govde());
  auto kimlik = g.is_object() && g["jeton"].is_string() ? ic.hesaplar.kimlik(g["jeton"].get<std::string>())
                                                        : std::nullopt;
  if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
  if (!g["kayit"].is_object()) return hataYaniti(400, "gecersiz");
  // Its own daily allowance, apart from the account's log reports.
  if (!ic.gunlukPayi("olcum:" + kimlik->uid, istek.govde().size())) return hataYaniti(429, "sinir");
  return kaydet(ic, "olcum", g["kayit"].dump());
}

// POST /studio/nabiz: a usage ping, no account: the allowance is the client address's.
Yanit nabizYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (istek.govde().size() > 4096) return hataYaniti(413, "buyuk");
  if (!ic.gunlukPayi("nabiz:" + istek.adres, istek.govde().size(), ic.ayar.nabiz_adres)) return hataYaniti(429, "sinir");
  return kaydet(ic, "nabiz", istek.govde());
}

// POST /destek/durum: the caller's supporter level.
Yanit destekYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto kimlik = jetonluOku(ic, istek.govde()).kimlik;
  if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
  // Supporters are data: the operator writes destekciler/{uid}; nobody can through the socket.
  const json& kayit = agacAl(ic.motor.kok(), {"destekciler", kimlik->uid});
  json c = {{"seviye", 0}, {"abone", false}};
  if (kayit.is_object()) {
    if (kayit.contains("seviye")) c["seviye"] = kayit["seviye"];
    if (kayit.contains("abone")) c["abone"] = kayit["abone"];
  }
  return jsonYaniti(c);
}

// POST /sistem/durum: health for the administrators' panel: only global administrators,
// who are data the operator sets (users/{uid} "isGlobalAdmin", never writable through
// the socket).
Yanit sistemYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto kimlik = jetonluOku(ic, istek.govde()).kimlik;
  if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
  json profil = ic.motor.belge({"users", kimlik->uid});
  if (!profil.is_object() || profil.value("isGlobalAdmin", json(false)) != true) return hataYaniti(403, "yetki");
  if (!ic.sistem) ic.sistem = std::make_unique<SistemDurumu>(ic.ayar.guncelleme_dizini);
  return jsonYaniti(ic.sistem->olc(ic.motor.kok(), simdiMs()));
}

// POST /kulak: a coach comment, a few per account and day.
Yanit kulakYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto bilgi = baslikJetonu(ic.hesaplar, istek.ileti);
  if (!bilgi) return hataYaniti(401, "auth/invalid-user-token");
  auto gun = std::chrono::duration_cast<std::chrono::hours>(
                 std::chrono::system_clock::now().time_since_epoch()).count() / 24;
  if (gun != ic.kulak_gunu) {
    ic.kulak_gunu = gun;
    ic.kulak_sayilari.clear();
  }
  int& sayi = ic.kulak_sayilari[bilgi->uid];
  if (sayi >= Sunucu::Ic::kKulakGunluk) return onarilmisJsonYaniti({{"kod", "kota"}}, 429);
  auto k = kulak::yorumla(jsonOku(istek.govde()), Sunucu::Ic::kKulakGunluk - sayi - 1);
  if (k.durum == 200) ++sayi;
  return onarilmisJsonYaniti(k.govde, k.durum);
}

// POST /denetim/girdi: a free entry of a profile field, once the page's own rules passed
// it: signed-in callers only; refuses what no field may hold (control characters,
// over-long text) and gives the entry back with its blanks closed up.
Yanit girdiDenetimi(Sunucu::Ic& ic, const HttpIstegi& istek) {
  static const std::set<std::string> alanlar = {"enstruman", "daw", "ses_karti", "kulaklik",
                                                "mikrofon", "uzmanlik", "yetenek"};
  auto j = jetonluOku(ic, istek.govde());
  if (!j.kimlik) return hataYaniti(401, "auth/invalid-user-token");
  auto alan = j.alan("alan"), girdi = j.alan("metin");
  if (!alanlar.contains(alan)) return hataYaniti(400, "gecersiz");
  std::string deger;
  std::size_t harf = 0;
  bool bosluk = false;
  for (unsigned char c : girdi) {
    if (c < 0x20 || c == 0x7f) return jsonYaniti(json{{"karar", "red"}, {"sebep", "Anlamlı bir ad yaz."}});
    if (c == ' ') {
      bosluk = !deger.empty();
      continue;
    }
    if (bosluk) deger += ' ', ++harf;
    bosluk = false;
    deger += static_cast<char>(c);
    if ((c & 0xC0) != 0x80) ++harf;  // UTF-8 lead bytes: one per character
  }
  if (harf < 2) return jsonYaniti(json{{"karar", "red"}, {"sebep", "Çok kısa."}});
  if (harf > 60) return jsonYaniti(json{{"karar", "red"}, {"sebep", "En fazla 60 karakter."}});
  return jsonYaniti(json{{"karar", "uygun"}, {"deger", deger}});
}

// POST /hype/ver: hype given from one user to another.
Yanit hypeVer(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto j = jetonluOku(ic, istek.govde());
  auto s = ic.hype_kasasi.ver(ic.motor.kok(), [&](const Yol& b) { return ic.motor.belge(b); }, j.kimlik, j.g,
                              simdiMs());
  for (const auto& [y, d] : s.yazilar) ic.motor.sunucuYazisi(y, d);
  return jsonYaniti(s.govde, s.durum);
}

// POST /gorusme/...: the lesson calls.
Yanit gorusmeYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto c = ic.gorusme->isle(istek.yol.substr(9), jsonOku(istek.govde()));
  return onarilmisJsonYaniti(c.govde, c.durum);
}

// POST /aktarma: the relay list with a ticket for the relay id the signed-in user names.
Yanit aktarmaYolu(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (!ic.aktarma_yolu) return hataYaniti(404, "yok");
  auto j = jetonluOku(ic, istek.govde());
  if (!j.kimlik) return hataYaniti(401, "auth/invalid-user-token");
  auto [durum, govde] = ic.aktarma_yolu(j.kimlik->uid, j.alan("aktarma"));
  Yanit y{static_cast<http::status>(durum), 11};
  y.set(http::field::content_type, "application/json");
  y.body() = std::move(govde);
  return y;
}

}  // namespace

std::vector<YolKaydi> gecitYollari() {
  return {
      {http::verb::get, "/turn", false, hemen<turnYolu>},
      {http::verb::post, "/gunluk", false, hemen<gunlukYolu>},
      {http::verb::post, "/olcum", false, hemen<olcumYolu>},
      {http::verb::post, "/studio/nabiz", false, hemen<nabizYolu>},
      {http::verb::post, "/destek/durum", false, hemen<destekYolu>},
      {http::verb::post, "/sistem/durum", false, hemen<sistemYolu>},
      {http::verb::post, "/kulak", false, hemen<kulakYolu>},
      {http::verb::post, "/denetim/girdi", false, hemen<girdiDenetimi>},
      {http::verb::post, "/hype/ver", false, hemen<hypeVer>},
      {http::verb::post, "/gorusme/", true, hemen<gorusmeYolu>},
      {http::verb::post, "/aktarma", false, hemen<aktarmaYolu>},
  };
}

}  // namespace quvana::sunucu
