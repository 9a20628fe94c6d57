/*
 * Turns the raw body of a form upload into a map from field name to value. The caller first takes
 * the boundary out of the content type with sinirCizgisi, then passes it with the body to formOku,
 * which walks the parts from front to back. Both draw header parameters out with parametre, and
 * both answer nullopt instead of a partial result when the input does not fit.
 */
#include "analiz/cok_parca.hpp"

#include <cctype>

namespace quvana::sunucu::analiz {

namespace {

std::string kucuk(std::string_view s) {
  std::string c(s);
  for (auto& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return c;
}

// The value of `ad="…"` (or unquoted) in a header's parameters.
std::optional<std::string> parametre(std::string_view baslik, std::string_view ad) {
  // Names are looked up in a lower-case copy, so ad must be given in lower case; values are cut
  // from the original text and keep their case.
  std::string k = kucuk(baslik);
  std::size_t i = 0;
  while ((i = k.find(ad, i)) != std::string::npos) {
    // The name counts only at the start of a parameter, so looking for "name" passes over the tail
    // of "filename=".
    bool basta = i == 0 || k[i - 1] == ';' || k[i - 1] == ' ' || k[i - 1] == '\t';
    std::size_t j = i + ad.size();
    if (basta && j < k.size() && k[j] == '=') {
      ++j;
      if (j < baslik.size() && baslik[j] == '"') {
        auto son = baslik.find('"', j + 1);
        if (son == std::string_view::npos) return std::nullopt;
        return std::string(baslik.substr(j + 1, son - j - 1));
      }
      auto son = baslik.find(';', j);
      auto v = baslik.substr(j, son == std::string_view::npos ? std::string_view::npos : son - j);
      while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
      return std::string(v);
    }
    i = j;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> sinirCizgisi(std::string_view icerik_turu) {
  auto tur = kucuk(icerik_turu.substr(0, icerik_turu.find(';')));
  while (!tur.empty() && tur.back() == ' ') tur.pop_back();
  if (tur != "multipart/form-data") return std::nullopt;
  auto s = parametre(icerik_turu, "boundary");
  // MIME allows a boundary of at most 70 characters.
  if (!s || s->empty() || s->size() > 70) return std::nullopt;
  return s;
}

std::optional<std::map<std::string, FormAlani>> formOku(std::string_view govde, std::string_view sinir) {
  std::string ayrac = "--" + std::string(sinir);
  std::map<std::string, FormAlani> alanlar;
  if (!govde.starts_with(ayrac)) return std::nullopt;
  std::size_t i = ayrac.size();
  // Inside the body the line break before a boundary belongs to the boundary, so it is not part of
  // the value.
  std::string ara = "\r\n" + ayrac;
  while (true) {
    if (govde.substr(i, 2) == "--") return alanlar;  // the closing boundary
    if (govde.substr(i, 2) != "\r\n") return std::nullopt;
    i += 2;
    auto baslik_sonu = govde.find("\r\n\r\n", i);
    if (baslik_sonu == std::string_view::npos) return std::nullopt;
    auto basliklar = govde.substr(i, baslik_sonu - i);
    auto veri_basi = baslik_sonu + 4;
    auto veri_sonu = govde.find(ara, veri_basi);
    if (veri_sonu == std::string_view::npos) return std::nullopt;

    std::optional<std::string> ad;
    FormAlani alan;
    std::size_t b = 0;
    while (b <= basliklar.size()) {
      auto e = basliklar.find("\r\n", b);
      auto satir = basliklar.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
      if (kucuk(satir.substr(0, 20)).starts_with("content-disposition:")) {
        ad = parametre(satir, "name");
        alan.dosya_adi = parametre(satir, "filename").value_or("");
      }
      if (e == std::string_view::npos) break;
      b = e + 2;
    }
    if (!ad) return std::nullopt;
    alan.deger = std::string(govde.substr(veri_basi, veri_sonu - veri_basi));
    alanlar.try_emplace(*ad, std::move(alan));
    // Lands just past the boundary, where the next two bytes tell the end ("--") from another part
    // (a line break).
    i = veri_sonu + ara.size();
  }
}

}  // namespace quvana::sunucu::analiz
