// Shared by the suites that run the shell's programs as processes: files, waits,
// the process table in /proc, and starting a program with its output in a file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/alt_surec.hpp"

namespace surec {

namespace fs = std::filesystem;

using alt_surec::baslat;
using alt_surec::bekle;
using alt_surec::oku;
using alt_surec::ortam;

inline int sayi(const std::string& metin, const std::string& parca) {
  int n = 0;
  for (auto i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + 1)) ++n;
  return n;
}

// One row of the process table.
struct Satir {
  pid_t pid = 0;
  std::string ad;  // the program name as the kernel keeps it (15 characters)
  char harf = 0;   // state: R, S, Z, ...
  pid_t ebeveyn = 0;
};

inline std::optional<Satir> satir(pid_t p) {
  const std::string s = oku("/proc/" + std::to_string(p) + "/stat");
  const auto ac = s.find('('), kapa = s.rfind(')');
  if (ac == std::string::npos || kapa == std::string::npos || kapa + 4 > s.size()) return std::nullopt;
  Satir r{p, s.substr(ac + 1, kapa - ac - 1)};
  std::istringstream i(s.substr(kapa + 2));
  i >> r.harf >> r.ebeveyn;
  return r;
}

inline std::vector<Satir> tablo() {
  std::vector<Satir> v;
  for (auto& g : fs::directory_iterator("/proc")) {
    const std::string n = g.path().filename();
    if (n.find_first_not_of("0123456789") != std::string::npos) continue;
    if (auto r = satir(static_cast<pid_t>(std::stoi(n)))) v.push_back(*r);
  }
  return v;
}

// Live children of `ebeveyn`, of the program `ad` when it is given.
inline std::vector<pid_t> cocuklar(pid_t ebeveyn, const std::string& ad = "") {
  std::vector<pid_t> v;
  for (auto& r : tablo())
    if (r.ebeveyn == ebeveyn && r.harf != 'Z' && (ad.empty() || r.ad == ad.substr(0, 15))) v.push_back(r.pid);
  return v;
}

inline std::optional<std::string> ortam_degeri(pid_t p, const std::string& ad) {
  std::istringstream s(oku("/proc/" + std::to_string(p) + "/environ"));
  std::string satir;
  while (std::getline(s, satir, '\0'))
    if (satir.rfind(ad + "=", 0) == 0) return satir.substr(ad.size() + 1);
  return std::nullopt;
}

}  // namespace surec
