/*
 * Converts between accelerator text and the Kisayol record. kisayol_coz splits the text at plus
 * signs, reads every piece but the last as a modifier and resolves the last through tus_kodu;
 * metin writes the record back in its fixed form. Failures travel as text in the variant.
 */
#include "pencere/kisayol.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace quvana::pencere {

// The order is fixed, so combinations that compare equal give the same text however they were
// typed: "Super+Ctrl+m" comes back as "control+super+KeyM".
std::string Kisayol::metin() const {
  std::string s;
  if (shift) s += "shift+";
  if (control) s += "control+";
  if (alt) s += "alt+";
  if (super) s += "super+";
  return s + kod;
}

namespace {

std::string kucuk(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string kirp(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Accepts a bare character, an alias or a code name in any case and returns the one code name that
// kod_keysym looks up: "m" and "keym" both give "KeyM", "esc" gives "Escape". Unknown names give
// nothing.
std::optional<std::string> tus_kodu(const std::string& ad) {
  std::string k = kucuk(ad);
  if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') return "Key" + std::string(1, char(std::toupper(k[0])));
  if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') return "Digit" + k;
  if (k.size() == 4 && k.rfind("key", 0) == 0 && std::isalpha(static_cast<unsigned char>(k[3])))
    return "Key" + std::string(1, char(std::toupper(k[3])));
  if (k.size() == 6 && k.rfind("digit", 0) == 0 && std::isdigit(static_cast<unsigned char>(k[5])))
    return "Digit" + k.substr(5);
  // A lone "f" was already taken as a letter above. Going through the number drops leading zeros,
  // so "f05" gives "F5", while "f0" and "f25" are refused.
  if (k.size() >= 2 && k[0] == 'f' && std::all_of(k.begin() + 1, k.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    int n = std::stoi(k.substr(1));
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
    return std::nullopt;
  }
  static const std::map<std::string, std::string> adlar{
      {"space", "Space"},       {"enter", "Enter"},         {"return", "Enter"},       {"tab", "Tab"},
      {"escape", "Escape"},     {"esc", "Escape"},          {"backspace", "Backspace"}, {"delete", "Delete"},
      {"del", "Delete"},        {"insert", "Insert"},       {"home", "Home"},          {"end", "End"},
      {"pageup", "PageUp"},     {"pagedown", "PageDown"},   {"up", "ArrowUp"},         {"arrowup", "ArrowUp"},
      {"down", "ArrowDown"},    {"arrowdown", "ArrowDown"}, {"left", "ArrowLeft"},     {"arrowleft", "ArrowLeft"},
      {"right", "ArrowRight"},  {"arrowright", "ArrowRight"}, {"-", "Minus"},          {"minus", "Minus"},
      {"=", "Equal"},           {"equal", "Equal"},         {",", "Comma"},            {"comma", "Comma"},
      {".", "Period"},          {"period", "Period"},       {"/", "Slash"},            {"slash", "Slash"},
      {";", "Semicolon"},       {"semicolon", "Semicolon"}, {"'", "Quote"},            {"quote", "Quote"},
      {"[", "BracketLeft"},     {"bracketleft", "BracketLeft"}, {"]", "BracketRight"}, {"bracketright", "BracketRight"},
      {"\\", "Backslash"},      {"backslash", "Backslash"}, {"`", "Backquote"},        {"backquote", "Backquote"},
      {"printscreen", "PrintScreen"}, {"pause", "Pause"},   {"scrolllock", "ScrollLock"}, {"numlock", "NumLock"},
      {"capslock", "CapsLock"},
  };
  auto it = adlar.find(k);
  if (it != adlar.end()) return it->second;
  return std::nullopt;
}

}  // namespace

// Example: "Ctrl + Shift + m" splits into "Ctrl", "Shift" and "m", which sets control and shift
// and stores "KeyM". A key without modifiers, such as "F8", is valid too.
std::variant<Kisayol, std::string> kisayol_coz(const std::string& metin) {
  Kisayol k;
  std::vector<std::string> parcalar;
  std::size_t bas = 0;
  for (;;) {
    auto p = metin.find('+', bas);
    // The tail after the last plus sign is pushed even when empty, so parcalar has at least one
    // piece.
    parcalar.push_back(kirp(metin.substr(bas, p == std::string::npos ? std::string::npos : p - bas)));
    if (p == std::string::npos) break;
    bas = p + 1;
  }
  for (std::size_t i = 0; i < parcalar.size(); ++i) {
    const std::string& p = parcalar[i];
    std::string u = kucuk(p);
    bool son = i + 1 == parcalar.size();
    // Catches "", "ctrl+" and "ctrl++m"; the message quotes the whole text because the piece
    // itself has nothing to show.
    if (u.empty()) return std::string("Couldn't identify \"") + metin + "\" as a valid shortcut";
    // Position decides the meaning: "m+ctrl" fails on "m" as a modifier, and "ctrl+shift" fails on
    // "shift" as a key. A repeated modifier just sets its flag again.
    if (!son) {
      if (u == "shift") k.shift = true;
      else if (u == "ctrl" || u == "control") k.control = true;
      else if (u == "alt" || u == "option") k.alt = true;
      else if (u == "super" || u == "win" || u == "meta" || u == "cmd" || u == "command") k.super = true;
      else return "Couldn't identify \"" + p + "\" as a valid modifier";
      continue;
    }
    auto kod = tus_kodu(p);
    if (!kod) return "Couldn't identify \"" + p + "\" as a valid key";
    k.kod = *kod;
  }
  return k;
}

}  // namespace quvana::pencere
