// Rights inside a community record: owner, administrators, members and their roles.
// Shared by the document rules and the gateway's chat delete and voice moves.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace quvana::sunucu::topluluk {

using json = nlohmann::json;

inline constexpr std::int64_t VIEW_CHANNELS = 1, SEND_MESSAGES = 2, MANAGE_MESSAGES = 4, MOVE_MEMBERS = 128,
                              ADMINISTRATOR = 4096,
                              TUM_IZINLER = 8191, TEMEL_IZINLER = VIEW_CHANNELS | SEND_MESSAGES;

bool sahip(const json& c, const std::string& uid);
bool yonetici(const json& c, const std::string& uid);  // owner or in `admins`
bool uye(const json& c, const std::string& uid);       // owner, administrator or in `members`
// Owner: largest safe integer; administrator: 1e6; else the highest role position, or 0.
std::int64_t rutbe(const json& c, const std::string& uid);
// Everything for owner and administrators; base plus the roles' bits for members; 0 for others.
std::int64_t etkinIzinler(const json& c, const std::string& uid);
// Nobody acts on the owner or on themselves; owner and administrators act on the rest;
// others only on people they outrank.
bool islemYapabilir(const json& c, const std::string& aktor, const std::string& hedef);

}  // namespace quvana::sunucu::topluluk
