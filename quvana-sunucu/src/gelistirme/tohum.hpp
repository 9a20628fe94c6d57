// The development seed: a few communities with channels, their members and people in
// one voice channel, so that a fresh test account opens onto a populated main screen.
// Only the server's test routes (--test) use it.
#pragma once
#include "agac/yol.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu {

struct Tohum {
  std::vector<std::pair<Yol, json>> belgeler;  // documents to write
  std::vector<std::pair<Yol, json>> agac;      // realtime-tree values to write
};

// What to write for `uid`; documents that already exist (`var`) are left as they are,
// so that running it again keeps what the user changed.
Tohum gelistirmeTohumu(const std::string& uid, const std::function<bool(const Yol&)>& var, double simdi);

}  // namespace quvana::sunucu
