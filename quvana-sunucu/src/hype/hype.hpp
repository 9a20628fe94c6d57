// Hype: points earned by spending time with others in voice rooms, spent on hype given to
// someone else (POST /hype/ver). The tree keeps hype/{uid} {toplam} and the wallet
// hype_cuzdan/{uid} {puan, gun, bugun, kazanc, verilen}; only this server writes them.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "agac/yol.hpp"
#include "kurallar/kurallar.hpp"

namespace quvana::sunucu::hype {

inline constexpr int kHypePuani = 10;
inline constexpr int kGunlukPuanTavani = 240;
// Most hype one account gives one other account per day.
inline constexpr int kCiftGunluk = 25;
// Attempts per account within the window before "cok-sik".
inline constexpr int kDenemeSiniri = 5;
inline constexpr std::int64_t kDenemePenceresiMs = 10'000;

// Turkish date (UTC+3) of a moment, YYYY-MM-DD.
std::string gunAnahtari(std::int64_t ms);

struct Sonuc {
  unsigned durum = 200;
  nlohmann::json govde;
  std::vector<std::pair<Yol, nlohmann::json>> yazilar;
};

class Kasa {
 public:
  using BelgeOku = std::function<nlohmann::json(const Yol&)>;
  // Gives `miktar` hype from the account to `hedef`; the answer and the tree writes to apply.
  Sonuc ver(const nlohmann::json& kok, const BelgeOku& belge, const std::optional<Kimlik>& kimlik,
            const nlohmann::json& govde, std::int64_t simdiMs);
  // One minute passed: a point for every account sharing a voice room with another account.
  std::vector<std::pair<Yol, nlohmann::json>> dakika(const nlohmann::json& kok, std::int64_t simdiMs);

 private:
  std::string cift_gunu_;
  std::map<std::pair<std::string, std::string>, int> ciftler_;
  std::map<std::string, std::deque<std::int64_t>> denemeler_;
};

}  // namespace quvana::sunucu::hype
