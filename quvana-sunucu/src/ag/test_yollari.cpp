#include "ag/yol_parcalari.hpp"
#include "agac/yol.hpp"
#include "gelistirme/tohum.hpp"
#include "sinir/json_oku.hpp"

#include <algorithm>

namespace quvana::sunucu {

namespace {

using json = nlohmann::json;

// POST /test/...: writes and checks past the rules, for the suites. Without the test flag
// the request goes on like any unknown one.
std::optional<Yanit> testDenetimi(Sunucu::Ic& ic, const HttpIstegi& istek) {
  if (!ic.ayar.test) return std::nullopt;
  json govde = jsonOku(istek.govde());
  if (govde.is_discarded()) return hataYaniti(400, "gecersiz");
  const auto& yol = istek.yol;
  json c;
  if (yol == "/test/dogrula" && govde.is_object() && govde["email"].is_string()) {
    c = {{"tamam", ic.hesaplar.testDogrula(govde["email"].get<std::string>())}};
  } else if (yol == "/test/dusur" && govde.is_object()) {
    std::vector<std::uint64_t> hedefler;
    if (govde["baglanti"].is_number_unsigned()) hedefler.push_back(govde["baglanti"].get<std::uint64_t>());
    if (govde["uid"].is_string()) hedefler = ic.motor.baglantilar(govde["uid"].get<std::string>());
    for (auto no : hedefler) ic.dusur(no);
    c = {{"dusen", hedefler.size()}};
  } else if (yol == "/test/hype-dakika") {
    // the earning minutes run now instead of waiting for the clock, "kaydir" ms away from now
    int n = govde.is_object() && govde["dakika"].is_number_integer() ? govde["dakika"].get<int>() : 1;
    std::int64_t kaydir = govde.is_object() && govde["kaydir"].is_number_integer() ? govde["kaydir"].get<std::int64_t>() : 0;
    for (int i = 0; i < std::clamp(n, 0, 300); ++i) ic.hypeDakikasi(simdiMs() + kaydir);
    c = {{"tamam", true}};
  } else if (yol == "/test/belge" && govde.is_object() && govde["yol"].is_string()) {
    // a document written as the server writes it, past the rules (null removes it)
    auto y = yolCoz(govde["yol"].get<std::string>(), ic.motor.sinir());
    json veri = govde.contains("veri") ? govde["veri"] : json(nullptr);
    if (!y || y->empty() || y->size() % 2 != 0 || !(veri.is_object() || veri.is_null())) return hataYaniti(400, "yol");
    ic.motor.sunucuBelgeYazisi({{*y, veri}});
    c = {{"tamam", true}};
  } else if (yol == "/test/agac" && govde.is_object() && govde["degerler"].is_object()) {
    // tree values written as the server writes them, past the rules and the chat pace
    std::vector<std::pair<Yol, json>> yazilar;
    for (const auto& [m, v] : govde["degerler"].items()) {
      auto y = yolCoz(m, ic.motor.sinir());
      if (!y || y->empty()) return hataYaniti(400, "yol");
      yazilar.emplace_back(std::move(*y), v);
    }
    ic.motor.sunucuYazilari(yazilar);
    c = {{"tamam", true}};
  } else if (yol == "/test/tohum" && govde.is_object() && govde["jeton"].is_string()) {
    // seeds for the account whose token it is, not for a named one
    auto kimlik = ic.hesaplar.kimlik(govde["jeton"].get<std::string>());
    if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
    auto& m = ic.motor;
    auto t = gelistirmeTohumu(kimlik->uid, [&](const Yol& b) { return !m.belge(b).is_null(); },
                              static_cast<double>(simdiMs()));
    if (!t.belgeler.empty()) m.sunucuBelgeYazisi(t.belgeler);
    for (const auto& [y, v] : t.agac) m.sunucuYazisi(y, v);
    c = {{"yazilan", t.belgeler.size()}};
  } else {
    return hataYaniti(404, "yok");
  }
  return jsonYaniti(c);
}

}  // namespace

std::vector<YolKaydi> testYollari() { return {{http::verb::post, "/test/", true, belki<testDenetimi>}}; }

}  // namespace quvana::sunucu
