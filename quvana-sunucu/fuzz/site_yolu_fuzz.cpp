// Site addresses on arbitrary request paths: answered only from files inside the folder
// (a small fixed tree), never outside it, and the download link's descriptor on any bytes.
#include "guncelleme/connect.hpp"
#include "site/site.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace quvana::sunucu;

namespace {

const std::string& kok() {
  static const std::string k = [] {
    auto d = fs::temp_directory_path() / ("site-yolu-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d / "site" / "rehber");
    fs::create_directories(d / "indir" / "connect" / "guncelleme");
    std::ofstream(d / "site" / "index.html") << "ana";
    std::ofstream(d / "site" / "rehber" / "index.html") << "rehber";
    std::ofstream(d / "gizli.txt") << "disarida";
    return d.string();
  }();
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  std::string g(reinterpret_cast<const char*>(veri), boy);
  if (auto d = siteSayfasi(kok() + "/site", g))
    if (d->first != "ana" && d->first != "rehber") __builtin_trap();
  std::ofstream(kok() + "/indir/connect/guncelleme/paket.json", std::ios::trunc) << g;
  auto yer = connectIndirmeAdresi(kok() + "/indir");
  if (yer != kConnectSabitKurulum && (yer.find("..") != std::string::npos || !connectKurulumAdi(yer.substr(20)))) __builtin_trap();
  return 0;
}
