/*
 * Builds the health report as JSON from /proc, statvfs and the tree passed in. Processor and
 * network counters only grow, so each call compares them with the sample kept from the previous
 * call and turns the difference into percentages and rates. Memory, disk, load and sockets are
 * read fresh. The object also keeps a short history, which grows only when a report is asked for.
 */
#include "sistem/durum.hpp"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace quvana::sunucu {

using json = nlohmann::json;

namespace {

// To a number of decimals, without a binary fraction's tail in the JSON.
double yuvarla(double v, int basamak = 1) {
  // With one decimal, 12.34 becomes 123.4, rounds to 123 and returns as 12.3.
  const double k = std::pow(10.0, basamak);
  return std::round(v * k) / k;
}

// A file that cannot be read gives an empty string, which the parsers below turn into zeros.
std::string dosya(const char* yol) {
  std::ifstream f(yol);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Kilobytes of one /proc/meminfo line.
std::uint64_t bellekSatiri(const std::string& m, const std::string& ad) {
  // The leading newline and the colon make the whole name match, not a part of a longer one. The
  // fallback covers a name at the very start of the text.
  auto i = m.find("\n" + ad + ":");
  if (i == std::string::npos) i = m.rfind(ad + ":", 0) == 0 ? 0 : std::string::npos;
  if (i == std::string::npos) return 0;
  std::istringstream s(m.substr(m.find(':', i) + 1));
  std::uint64_t kb = 0;
  s >> kb;
  return kb;
}

// Sockets in use from /proc/net/sockstat ("TCP: inuse N", "UDP: inuse N").
int soket(const std::string& s, const std::string& tur) {
  auto i = s.find(tur + ": inuse ");
  // The 8 is the length of ": inuse ", so atoi starts right at the number.
  return i == std::string::npos ? 0 : std::atoi(s.c_str() + i + tur.size() + 8);
}

}  // namespace

json sesOdalari(const json& agac) {
  json liste = json::array();
  int kisi = 0, oda = 0, cift = 0;
  auto r = agac.find("rooms");
  if (r != agac.end() && r->is_object())
    for (const auto& [id, o] : r->items()) {
      // Rooms without a voice_peers object are skipped, and so are those where it is empty.
      if (!o.is_object() || !o.contains("voice_peers") || !o["voice_peers"].is_object()) continue;
      int n = static_cast<int>(o["voice_peers"].size());
      if (n == 0) continue;
      // Each pair is counted once: 4 people give 4 * 3 / 2 = 6 connections.
      int c = n * (n - 1) / 2;
      liste.push_back({{"id", id}, {"kisi", n}, {"dinleyici", 0}, {"udp", 0}, {"sfu", 0}, {"cift", c}, {"akis", 0}});
      kisi += n;
      cift += c;
      ++oda;
    }
  return {{"toplam", {{"kisi", kisi}, {"oda", oda}, {"cift", cift}, {"akis", 0}}}, {"odalar", liste}};
}

json SistemDurumu::olc(const json& agac, std::int64_t simdi_ms) {
  Ornek o;
  o.ms = simdi_ms;
  {
    std::istringstream s(dosya("/proc/stat"));
    std::string cpu;
    std::uint64_t d[8] = {};
    s >> cpu;
    for (auto& x : d) s >> x;
    // user nice system idle iowait irq softirq steal
    o.toplam = d[0] + d[1] + d[2] + d[3] + d[4] + d[5] + d[6] + d[7];
    // Time spent idle or waiting for the disk is not busy time, but steal is counted as busy.
    o.mesgul = o.toplam - d[3] - d[4];
    o.iowait = d[4];
    o.steal = d[7];
    // The first call has nothing to compare with, so the figures stay 0. Later, if the total has
    // not advanced, the previous figures are kept, which also avoids dividing by zero.
    if (var_ && o.toplam > onceki_.toplam) {
      double t = static_cast<double>(o.toplam - onceki_.toplam);
      // If the total grew by 400 ticks and the busy part by 100, this gives 25.0. The min turns a
      // counter that went backwards into 0 instead of a huge unsigned difference.
      islemci_ = yuvarla(100.0 * static_cast<double>(o.mesgul - std::min(o.mesgul, onceki_.mesgul)) / t);
      auto pay = [&](std::uint64_t simdi, std::uint64_t once) { return yuvarla(100.0 * static_cast<double>(simdi - std::min(simdi, once)) / t); };
      iowait_ = pay(o.iowait, onceki_.iowait);
      steal_ = pay(o.steal, onceki_.steal);
    }
  }
  {
    // Every interface but the loopback.
    std::istringstream s(dosya("/proc/net/dev"));
    std::string satir;
    while (std::getline(s, satir)) {
      auto iki = satir.find(':');
      if (iki == std::string::npos) continue;
      auto ad = satir.substr(0, iki);
      ad.erase(0, ad.find_first_not_of(' '));
      if (ad == "lo") continue;
      std::istringstream a(satir.substr(iki + 1));
      // Columns 0 and 1 are received bytes and packets, 8 and 9 the sent ones; those between are
      // read only to reach them.
      std::uint64_t v[10] = {};
      for (auto& x : v) a >> x;
      o.rx += v[0];
      o.rx_paket += v[1];
      o.tx += v[8];
      o.tx_paket += v[9];
    }
    if (var_ && o.ms > onceki_.ms) {
      double sn = static_cast<double>(o.ms - onceki_.ms) / 1000.0;
      auto fark = [](std::uint64_t a, std::uint64_t b) { return static_cast<double>(a >= b ? a - b : 0); };
      // Bytes to megabits per second: 1250000 bytes in 2 seconds are 10 megabits, so 5.
      rx_mbit_ = yuvarla(fark(o.rx, onceki_.rx) * 8 / 1e6 / sn, 2);
      tx_mbit_ = yuvarla(fark(o.tx, onceki_.tx) * 8 / 1e6 / sn, 2);
      rx_pps_ = std::round(fark(o.rx_paket, onceki_.rx_paket) / sn);
      tx_pps_ = std::round(fark(o.tx_paket, onceki_.tx_paket) / sn);
    }
  }
  // Replaced only after both blocks have used the old sample.
  onceki_ = o;
  var_ = true;

  auto m = "\n" + dosya("/proc/meminfo");
  auto mb = [](std::uint64_t kb) { return static_cast<double>(kb / 1024); };
  double toplam = mb(bellekSatiri(m, "MemTotal")), bos = mb(bellekSatiri(m, "MemAvailable"));
  double takas = mb(bellekSatiri(m, "SwapTotal")), takas_bos = mb(bellekSatiri(m, "SwapFree"));
  json disk = {{"toplam", nullptr}, {"bos", nullptr}};
  struct statvfs v {};
  // If the data path cannot be queried, the root file system is reported; if both fail, the two
  // values stay null.
  if (::statvfs(disk_yolu_.c_str(), &v) == 0 || ::statvfs("/", &v) == 0) {
    // Captures v by reference, so it scales by the block size of whichever call succeeded.
    auto gb = [&](std::uint64_t blok) { return yuvarla(static_cast<double>(blok) * static_cast<double>(v.f_frsize) / 1073741824.0); };
    disk = {{"toplam", gb(v.f_blocks)}, {"bos", gb(v.f_bavail)}};
  }
  double yuk[3] = {};
  std::istringstream(dosya("/proc/loadavg")) >> yuk[0] >> yuk[1] >> yuk[2];
  double calisma = 0;
  std::istringstream(dosya("/proc/uptime")) >> calisma;
  auto soketler = dosya("/proc/net/sockstat");
  // With 16000 MB in total and 4000 available this is 75; an unreadable total gives 0 instead of a
  // division by zero.
  double bellek_yuzde = toplam > 0 ? yuvarla(100.0 * (toplam - bos) / toplam) : 0;

  // Frequent calls add no extra rows, and a pause between calls leaves a gap in the history.
  if (gecmis_.empty() || simdi_ms - gecmis_.back()[0].get<std::int64_t>() >= 10'000) {
    gecmis_.push_back(json::array({simdi_ms, islemci_, bellek_yuzde, rx_mbit_, tx_mbit_}));
    while (gecmis_.size() > 360) gecmis_.pop_front();
  }

  json kayit = {
      {"sehir", ""},
      {"rol", "ana"},
      {"sistem",
       {{"islemci", islemci_},
        {"cekirdek", ::sysconf(_SC_NPROCESSORS_ONLN)},
        {"steal", steal_},
        {"iowait", iowait_},
        {"bellek", {{"kullanilan", toplam - bos}, {"toplam", toplam}, {"takasKullanilan", takas - takas_bos}, {"takasToplam", takas}}},
        {"disk", disk},
        {"ag", {{"rxMbit", rx_mbit_}, {"rxPps", rx_pps_}, {"txMbit", tx_mbit_}, {"txPps", tx_pps_}}},
        {"yuk", {yuk[0], yuk[1], yuk[2]}},
        {"tcp", soket(soketler, "TCP")},
        {"udp", soket(soketler, "UDP")},
        {"calismaSn", std::llround(calisma)}}},
      {"servisler", json::array({{{"ad", "quvana-sunucu"}, {"durum", "active"}}})},
      {"rtdb", {{"rol", "ana"}, {"saglikMs", 0}}},
  };
  return {
      {"sunucular", json::array({{{"ad", "quvana-sunucu"}, {"yasMs", 0}, {"gecmis", json(gecmis_)}, {"kayit", kayit}}})},
      {"odalar", sesOdalari(agac)},
      {"yakinlik", json::array()},
      {"teshis", {{"oturum", 0}, {"es", 0}, {"sorunlu", 0}, {"kesinti", 0}, {"kesintiSn", 0}, {"sicrama", 0}, {"degisim", 0}, {"turler", json::array()}}},
  };
}

}  // namespace quvana::sunucu
