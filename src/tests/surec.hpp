// Shared by the suites that run the shell's programs as processes: files, waits,
// the process table in /proc, and starting a program with its output in a file.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace surec {

namespace fs = std::filesystem;

inline std::string oku(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Polls `kosul` every 100 ms for up to `sure`.
template <class F>
bool bekle(F kosul, std::chrono::milliseconds sure) {
  auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return kosul();
}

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

// This process's environment without the variables named in `silinen`, then `ek` ("NAME=value").
inline std::vector<std::string> ortam(const std::vector<std::string>& silinen, const std::vector<std::string>& ek) {
  std::vector<std::string> v;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    bool sil = false;
    for (auto& ad : silinen) sil |= s.rfind(ad + "=", 0) == 0;
    if (!sil) v.push_back(s);
  }
  v.insert(v.end(), ek.begin(), ek.end());
  return v;
}

// Starts `argv` (looked up in PATH) with `ortam`; standard output and error to
// `cikti`. A process group of its own when `grup` is set.
inline pid_t baslat(std::vector<std::string> argv, std::vector<std::string> ortam, const fs::path& cikti,
                    bool grup = false) {
  std::vector<char*> a, o;
  for (auto& s : argv) a.push_back(s.data());
  a.push_back(nullptr);
  for (auto& s : ortam) o.push_back(s.data());
  o.push_back(nullptr);
  const std::string yol = cikti.string();
  const pid_t pid = fork();
  if (pid == 0) {
    int fd = open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    dup2(fd, 2);
    if (grup) setpgid(0, 0);
    execvpe(a[0], a.data(), o.data());
    _exit(127);
  }
  return pid;
}

}  // namespace surec
