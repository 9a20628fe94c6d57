/*
 * Picks the address of the installer to download. It reads the descriptor, validates the file name
 * in it, checks that the file is there and percent-encodes the name; a step that fails yields the
 * fixed address instead of an error.
 */
#include "guncelleme/connect.hpp"

#include "site/site.hpp"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace quvana::sunucu {

namespace {

constexpr std::string_view kOnEk = "QuvanaConnect_Kurulum_";
constexpr std::string_view kKlasor = "/connect/guncelleme/";

bool adKarakteri(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' ||
         c == '-';
}

std::string yuzdeKodla(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (adKarakteri(char(c)) || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

bool connectKurulumAdi(std::string_view ad) {
  if (!ad.starts_with(kOnEk) || !ad.ends_with(".exe")) return false;
  // A name ending in "_1.2.exe" leaves "1.2". The prefix ends in "_" and the suffix starts with
  // ".", so they cannot overlap and the length cannot wrap.
  auto govde = ad.substr(kOnEk.size(), ad.size() - kOnEk.size() - 4);
  if (govde.empty() || govde.front() < '0' || govde.front() > '9') return false;
  for (char c : govde)
    if (!adKarakteri(c)) return false;
  return true;
}

std::string connectIndirmeAdresi(const std::string& dizin) {
  std::string sabit(kConnectSabitKurulum);
  if (dizin.empty()) return sabit;
  auto paket = siteDosyasi(dizin, std::string(kKlasor) + "paket.json", 1u << 20);
  if (!paket) return sabit;
  // With false, invalid JSON gives a discarded value instead of an exception, and is_object then
  // rejects it.
  auto j = nlohmann::json::parse(paket->first, nullptr, false);
  if (!j.is_object() || !j.contains("dosya") || !j["dosya"].is_string()) return sabit;
  auto ad = j["dosya"].get<std::string>();
  if (!connectKurulumAdi(ad)) return sabit;
  struct stat st {};
  auto yol = dizin + std::string(kKlasor) + ad;
  // lstat does not follow links, so a symbolic link counts as no regular file and falls back.
  if (::lstat(yol.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return sabit;
  return std::string(kKlasor) + yuzdeKodla(ad);
}

}  // namespace quvana::sunucu
