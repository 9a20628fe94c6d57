// The request a route sees and the answers routes build: error and JSON bodies, the
// query and token readers they share.
#pragma once
#include "hesap/hesaplar.hpp"

#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace quvana::sunucu {

namespace http = boost::beast::http;
using Yanit = http::response<http::string_body>;

// One request as the routes see it, after the session has read and checked it.
struct HttpIstegi {
  const http::request<http::string_body>& ileti;
  std::string hedef;  // the target, query included
  std::string yol;    // the target without its query
  std::string adres;  // the client's address
  std::string uid;    // the account of a bearer token checked from the header ("" = none)

  HttpIstegi(const http::request<http::string_body>& i, std::string adres_ = {}, std::string uid_ = {});
  http::verb yontem() const { return ileti.method(); }
  const std::string& govde() const { return ileti.body(); }
};

// {"error": {"code": kod}} with the status.
Yanit hataYaniti(unsigned durum, const char* kod);
Yanit jsonYaniti(const nlohmann::json& govde, unsigned durum = 200);
// The same, with text that is not UTF-8 replaced instead of failing.
Yanit onarilmisJsonYaniti(const nlohmann::json& govde, unsigned durum = 200);
Yanit bos(unsigned durum = 204);
// Upload refusals: {"error": text}; the analysis routes say {"detail": text}.
Yanit yuklemeHatasi(unsigned durum, const std::string& mesaj, bool analiz = false);

// A query parameter of the target, percent- and plus-decoded ("" when absent).
std::string sorguDegeri(std::string_view hedef, std::string_view ad);
// The media type of a Content-Type value, lower case, without parameters.
std::string icerikTuru(std::string_view deger);
bool hexMi(std::string_view s);
std::string htmlSayfa(const std::string& baslik, const std::string& govde);
// The account of the request's "Authorization: Bearer" token, if it is valid.
std::optional<JetonBilgisi> baslikJetonu(Hesaplar& hesaplar, const http::request<http::string_body>& istek);

}  // namespace quvana::sunucu
