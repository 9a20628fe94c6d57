// Taking an account out of voice rooms: what a kick, a ban or a moderator's removal leaves
// behind in rooms/{room} is removed, so that neither its records nor its rights outlive it.
#pragma once
#include "agac/yol.hpp"

#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu {

using Yazilar = std::vector<std::pair<Yol, json>>;

// Removals of the account's participant records, registration, addresses and the signal
// pairs of its peers in rooms/ODA; peers counts the participant records removed.
Yazilar odadanCikar(const json& kok, const std::string& oda, const std::string& uid, int* esler = nullptr);

// A community record changing from eski to yeni: every account that was a member before
// and is none after leaves every room of the community's channels (before and after).
Yazilar ayrilanlariCikar(const json& kok, const json& eski, const json& yeni);

}  // namespace quvana::sunucu
