/*
 * Answers the account pages that e-mail links open and the account operations sent by POST. A
 * password reset passes through both handlers: hesapSayfasi puts the link's code into a form,
 * which posts to the same path, where hesapIslemi turns its fields into the JSON object other
 * callers send. The pages answer at once; the operations answer through a callback, possibly
 * later.
 */
#include "ag/yol_parcalari.hpp"
#include "sinir/json_oku.hpp"

namespace quvana::sunucu {

namespace {

using json = nlohmann::json;

// GET /hesap/dogrula and /hesap/sifirla: the pages an e-mail link opens.
Yanit hesapSayfasi(Sunucu::Ic& ic, const HttpIstegi& istek) {
  auto kod = sorguDegeri(istek.hedef, "kod");
  Yanit y{http::status::ok, 11};
  y.set(http::field::content_type, "text/html; charset=utf-8");
  // The page may load nothing, but form-action has to be named for the form to post back, as it
  // does not fall back to default-src.
  y.set("Content-Security-Policy", "default-src 'none'; form-action 'self'");
  if (istek.yol == "/hesap/dogrula") {
    bool tamam = ic.hesaplar.dogrulamaKodu(kod);
    if (!tamam) y.result(http::status::bad_request);
    y.body() = htmlSayfa(tamam ? "E-posta adresin doğrulandı" : "Bağlantı geçersiz ya da süresi dolmuş",
                         "<p>Quvana uygulamasına dönebilirsin.</p>");
  } else {
    // The code goes into an HTML attribute unescaped, so one that fails hexMi is emptied first;
    // otherwise a quote in it could end the attribute.
    if (!hexMi(kod)) kod.clear();
    y.body() = htmlSayfa("Yeni şifre", "<form method=\"post\" action=\"/hesap/sifirla\">"
                                        "<input type=\"hidden\" name=\"oobCode\" value=\"" + kod + "\">"
                                        "<input type=\"password\" name=\"password\" minlength=\"8\" required>"
                                        "<button>Kaydet</button></form>");
  }
  return y;
}

// POST /hesap/{route}: JSON, or the password-reset page's form.
bool hesapIslemi(Sunucu::Ic& ic, const HttpIstegi& istek, const Yanitla& yanitla) {
  const auto& yol = istek.yol;
  json govde;
  bool form = yol == "/hesap/sifirla" &&
              istek.ileti[http::field::content_type].starts_with("application/x-www-form-urlencoded");
  if (form) {
    // The leading "?" makes the body look like an address's query, so sorguDegeri can read it:
    // "?oobCode=ab&password=x".
    std::string b = "?" + istek.govde();
    govde = {{"oobCode", sorguDegeri(b, "oobCode")}, {"password", sorguDegeri(b, "password")}};
  } else {
    govde = jsonOku(istek.govde());
    if (govde.is_discarded()) {
      yanitla(hataYaniti(400, "gecersiz"));
      return true;
    }
  }
  std::string jeton;
  auto yetki = std::string(istek.ileti[http::field::authorization]);
  if (yetki.starts_with("Bearer ")) jeton = yetki.substr(7);
  if (yol == "/hesap/kayit") {
    // The steady clock keeps changes to the system time from shifting the sign-up limit.
    auto simdi = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::steady_clock::now().time_since_epoch()).count();
    if (ic.kayitlar.say(istek.adres, simdi) >= ic.ayar.kayit_siniri) {
      yanitla(hataYaniti(429, "auth/too-many-requests"));
      return true;
    }
    // Counted before the outcome is known, so failed sign-ups use up the address's limit too,
    // while refused ones add nothing.
    ic.kayitlar.ekle(istek.adres, simdi);
  }
  // The answer may come later: password hashing runs off this thread.
  ic.hesaplar.isle(yol.substr(7), govde, jeton, [yanitla, form](Cevap c) {
    // This may run after hesapIslemi has returned, so yanitla and form are captured by value; a
    // reference to the request could dangle here.
    if (!form) return yanitla(onarilmisJsonYaniti(c.govde, static_cast<unsigned>(c.durum)));
    Yanit y{static_cast<http::status>(c.durum), 11};
    y.set(http::field::content_type, "text/html; charset=utf-8");
    y.body() = htmlSayfa(c.durum == 200 ? "Şifren değişti" : "Şifre değiştirilemedi", "");
    yanitla(std::move(y));
  });
  return true;
}

}  // namespace

// hesapIslemi is listed without hemen because it takes the callback itself and may answer late.
std::vector<YolKaydi> hesapYollari() {
  return {
      {http::verb::get, "/hesap/dogrula", false, hemen<hesapSayfasi>},
      {http::verb::get, "/hesap/sifirla", false, hemen<hesapSayfasi>},
      {http::verb::post, "/hesap/", true, hesapIslemi},
  };
}

}  // namespace quvana::sunucu
