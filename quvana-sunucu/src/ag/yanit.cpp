/*
 * Builds the HTTP/1.1 answers that routes hand back and reads query values, media types and bearer
 * tokens out of requests. Errors go through jsonYaniti, which throws on text that is not UTF-8;
 * onarilmisJsonYaniti is the one for stored text that may be damaged. The functions keep no state
 * between calls.
 */
#include "ag/yanit.hpp"

#include <cctype>

namespace quvana::sunucu {

using json = nlohmann::json;

// Only a reference to the message is kept, so it must outlive this object. yol is cut from hedef,
// which is declared before it and so already set: "/hype/toplam?uid=a" gives "/hype/toplam".
HttpIstegi::HttpIstegi(const http::request<http::string_body>& i, std::string adres_, std::string uid_)
    : ileti(i), hedef(i.target()), yol(hedef.substr(0, hedef.find('?'))), adres(std::move(adres_)),
      uid(std::move(uid_)) {}

Yanit hataYaniti(unsigned durum, const char* kod) { return jsonYaniti(json{{"error", {{"code", kod}}}}, durum); }

Yanit jsonYaniti(const json& govde, unsigned durum) {
  Yanit y{static_cast<http::status>(durum), 11};
  y.set(http::field::content_type, "application/json");
  y.body() = govde.dump();
  return y;
}

Yanit onarilmisJsonYaniti(const json& govde, unsigned durum) {
  Yanit y{static_cast<http::status>(durum), 11};
  y.set(http::field::content_type, "application/json");
  // No indentation, and non-ASCII letters stay as they are; invalid bytes become U+FFFD.
  y.body() = govde.dump(-1, ' ', false, json::error_handler_t::replace);
  return y;
}

Yanit bos(unsigned durum) { return Yanit{static_cast<http::status>(durum), 11}; }

Yanit yuklemeHatasi(unsigned durum, const std::string& mesaj, bool analiz) {
  Yanit y{static_cast<http::status>(durum), 11};
  y.set(http::field::content_type, "application/json");
  y.body() = analiz ? json{{"detail", mesaj}}.dump() : json{{"error", mesaj}}.dump();
  return y;
}

// The first parameter with the name wins, and one without "=" is passed over. Names are compared
// undecoded. For "/x?q=a%20b+c" the value of q is "a b c", while a broken escape such as "%2"
// stays as text.
std::string sorguDegeri(std::string_view hedef, std::string_view ad) {
  auto q = hedef.find('?');
  if (q == std::string_view::npos) return {};
  auto s = hedef.substr(q + 1);
  while (!s.empty()) {
    auto amp = s.find('&');
    auto parca = s.substr(0, amp);
    auto esit = parca.find('=');
    if (esit != std::string_view::npos && parca.substr(0, esit) == ad) {
      std::string c;
      auto v = parca.substr(esit + 1);
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '+') c += ' ';
        else if (v[i] == '%' && i + 2 < v.size() && std::isxdigit(static_cast<unsigned char>(v[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
          c += static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16));
          // Skips the two hex digits; the loop's own step passes the percent sign.
          i += 2;
        } else c += v[i];
      }
      return c;
    }
    // Needed to end the loop: npos + 1 wraps to 0, and the same parameter would be read again.
    if (amp == std::string_view::npos) break;
    s = s.substr(amp + 1);
  }
  return {};
}

// An empty string passes, so a caller that needs a certain length must check it too.
bool hexMi(std::string_view s) {
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Both texts go in unescaped; the caller escapes whatever is not meant as markup.
std::string htmlSayfa(const std::string& baslik, const std::string& govde) {
  return "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>" + baslik +
         "</title></head><body><h1>" + baslik + "</h1>" + govde + "</body></html>";
}

std::optional<JetonBilgisi> baslikJetonu(Hesaplar& hesaplar, const http::request<http::string_body>& istek) {
  // A missing header reads as empty text and so gives no account. The prefix is matched with its
  // exact case.
  auto yetki = std::string(istek[http::field::authorization]);
  return yetki.starts_with("Bearer ") ? hesaplar.jetonDogrula(yetki.substr(7)) : std::nullopt;
}

std::string icerikTuru(std::string_view deger) {
  // "Text/HTML; charset=utf-8" becomes "text/html"; without a semicolon the whole value is taken.
  auto t = deger.substr(0, deger.find(';'));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  std::string c(t);
  for (auto& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return c;
}

}  // namespace quvana::sunucu
