// POST /kulak: the ear-training coach. A small rule-based coach over the take's measured
// values (pitch accuracy, lean, steadiness, timing, voice) writes the comment in the reply
// shape the page expects; it listens to no audio, so expression is reported as off.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quvana::sunucu::kulak {

struct Cevap {
  unsigned durum = 200;
  nlohmann::json govde;
};

// `kalan` comments left today for the account, after this one.
Cevap yorumla(const nlohmann::json& istek, int kalan);

}  // namespace quvana::sunucu::kulak
