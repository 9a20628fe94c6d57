#pragma once
// The health answer of POST /sistem/durum for the administrators' panel: this machine's
// own figures (from /proc and the data folder's file system) and the voice rooms of the
// tree. This backend is a single server, so the list of servers has one entry.
#include <nlohmann/json.hpp>
#include <cstdint>
#include <deque>
#include <string>

namespace quvana::sunucu {

class SistemDurumu {
 public:
  explicit SistemDurumu(std::string disk_yolu) : disk_yolu_(std::move(disk_yolu)) {}
  // `agac` is the tree's root; `simdi_ms` the wall clock.
  nlohmann::json olc(const nlohmann::json& agac, std::int64_t simdi_ms);

 private:
  struct Ornek {
    std::uint64_t mesgul = 0, toplam = 0, iowait = 0, steal = 0, rx = 0, tx = 0, rx_paket = 0, tx_paket = 0;
    std::int64_t ms = 0;
  };
  std::string disk_yolu_;
  Ornek onceki_;
  bool var_ = false;
  double islemci_ = 0, steal_ = 0, iowait_ = 0, rx_mbit_ = 0, tx_mbit_ = 0, rx_pps_ = 0, tx_pps_ = 0;
  std::deque<nlohmann::json> gecmis_;  // a row every 10 s, the last hour
};

// The voice rooms of the tree: people per room and the pairs and streams a full mesh needs.
nlohmann::json sesOdalari(const nlohmann::json& agac);

}  // namespace quvana::sunucu
