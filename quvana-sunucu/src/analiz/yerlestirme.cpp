/*
 * Splits lyric text into lines of words and gives each word an estimated start and end inside the
 * sung stretches. sozSatirlari makes the words; yerlestir lays the stretches end to end as one
 * time line, shares it out by harfAgirligi and maps each share back to song time. Both judge text
 * by code points through kodNoktasi and harfMi, so a word is weighed by its letters and not by its
 * bytes.
 */
#include "analiz/yerlestirme.hpp"

#include <algorithm>
#include <cmath>

namespace quvana::sunucu::analiz {

namespace {

// Next code point of UTF-8 text (a bad byte counts as one code point of its own).
char32_t kodNoktasi(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  int ek = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = ek == 3 ? b & 0x07 : ek == 2 ? b & 0x0F : ek == 1 ? b & 0x1F : b;
  // Stops at a byte that is no continuation, so a broken sequence does not swallow the next
  // character. For "ğ" (bytes C4 9F) the lead leaves 4, and 4 << 6 | 1F gives 11F, all in hex.
  for (int k = 0; k < ek && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return c;
}

// Letters and digits of any script, roughly: ASCII ones, and everything past Latin-1's
// punctuation except the general punctuation and symbol blocks.
bool harfMi(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, arrows, symbols, notes
  if (c >= 0x3000 && c <= 0x303F) return false;
  if (c >= 0xFE30 && c <= 0xFE4F) return false;
  if (c >= 0x1F000) return false;  // emoji
  return true;
}

std::string kes48(std::string_view k) {
  std::size_t i = 0;
  // Counts code points, so the cut never falls between the bytes of a well-formed character.
  for (int n = 0; n < 48 && i < k.size(); ++n) kodNoktasi(k, i);
  return std::string(k.substr(0, i));
}

std::string_view kirp(std::string_view s) {
  auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
  while (!s.empty() && bosluk(s.back())) s.remove_suffix(1);
  return s;
}

double ms(double t) { return std::round(t * 1000) / 1000; }

}  // namespace

int harfAgirligi(std::string_view kelime) {
  int n = 0;
  for (std::size_t i = 0; i < kelime.size();)
    if (harfMi(kodNoktasi(kelime, i))) ++n;
  return std::max(1, n);
}

std::vector<std::vector<std::string>> sozSatirlari(std::string_view metin) {
  std::vector<std::vector<std::string>> satirlar;
  std::size_t bas = 0;
  while (bas <= metin.size() && satirlar.size() < 400) {
    auto son = metin.find('\n', bas);
    if (son == std::string_view::npos) son = metin.size();
    auto s = kirp(metin.substr(bas, son - bas));
    bas = son + 1;
    if (s.empty()) continue;
    if ((s.front() == '[' || s.front() == '(') && (s.back() == ']' || s.back() == ')')) continue;
    std::vector<std::string> kelimeler;
    std::size_t i = 0;
    while (i < s.size()) {
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
      auto j = i;
      while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
      auto parca = s.substr(i, j - i);
      bool harfli = false;
      for (std::size_t k = 0; k < parca.size() && !harfli;) harfli = harfMi(kodNoktasi(parca, k));
      if (harfli) kelimeler.push_back(kes48(parca));
      i = j;
    }
    if (!kelimeler.empty()) satirlar.push_back(std::move(kelimeler));
  }
  return satirlar;
}

std::string dilIpucu(std::string_view metin) {
  for (const char* h : {"ğ", "Ğ", "ı", "ş", "Ş", "İ", "ç", "Ç", "ö", "Ö", "ü", "Ü"})
    if (metin.find(h) != std::string_view::npos) return "tr";
  return "auto";
}

nlohmann::json yerlestir(const std::vector<std::vector<std::string>>& satirlar, const std::vector<Bolum>& bolumler,
                         double sure) {
  std::vector<Bolum> b = bolumler;
  if (b.empty()) b.push_back({0, std::max(sure, 1.0)});
  double sesli = 0;
  for (const auto& x : b) sesli += x.bit - x.bas;
  // Stays 0 only when there are no words, since harfAgirligi gives at least 1, and then the
  // division by it is never reached.
  double toplam = 0;
  for (const auto& s : satirlar)
    for (const auto& k : s) toplam += harfAgirligi(k);

  // A point on the sung time line → the stretch it falls in and the song time.
  auto bul = [&](double u, bool sonrakine) {
    // Where one stretch ends the next begins: with 10–12 s and 20–23 s, u = 2 means 20 as a word's
    // start (sonrakine) but 12 as an end. The last stretch also takes a u that rounding pushed
    // past the total.
    double once = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      double boy = b[i].bit - b[i].bas;
      if (u < once + boy || (!sonrakine && u <= once + boy) || i + 1 == b.size())
        return std::pair{i, b[i].bas + std::clamp(u - once, 0.0, boy)};
      once += boy;
    }
    return std::pair{b.size() - 1, b.back().bit};
  };

  nlohmann::json cikti = nlohmann::json::array();
  double u = 0;
  for (const auto& s : satirlar) {
    nlohmann::json kelimeler = nlohmann::json::array();
    for (const auto& k : s) {
      // With 5 sung seconds and two words of 4 and 6 letters, the first takes 2 s and the second 3
      // s.
      double u1 = u + sesli * harfAgirligi(k) / toplam;
      auto [i, bas] = bul(u, true);
      // A word that runs over a gap ends with the stretch it began in: in 10–12 s and 20–23 s, u
      // from 1.5 to 2.5 gives 11.5–12, not 11.5–20.5.
      double bit = std::min(bul(u1, false).second, b[i].bit);
      bit = std::max(bit, bas + 0.05);
      kelimeler.push_back({{"bas", ms(bas)}, {"bit", ms(bit)}, {"metin", k}, {"kesin", false}});
      u = u1;
    }
    // Needs a word in each line, which sozSatirlari ensures by keeping no empty line.
    cikti.push_back({{"bas", kelimeler.front()["bas"]}, {"bit", kelimeler.back()["bit"]}, {"kelimeler", kelimeler}});
  }
  return cikti;
}

}  // namespace quvana::sunucu::analiz
