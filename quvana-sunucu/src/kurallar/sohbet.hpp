// Who belongs to a conversation: a community text channel or a direct conversation.
// Shared by the tree rules and the gateway's chat delete.
#pragma once
#include "agac/yol.hpp"

#include <functional>
#include <optional>
#include <string>

namespace quvana::sunucu::sohbet {

using BelgeOkur = std::function<json(const Yol&)>;

// A channel id is its community's id, "-" and more. Every community whose id is such a
// prefix and that lists the channel must let the account see it (a member; an admins-only
// channel only for its owner and administrators), and at least one must list it: a
// community made to list someone else's channel id cannot open that channel to its members.
bool kanalUyesi(const BelgeOkur& oku, const std::string& kanal, const std::string& uid);
// The same walk for any right: at least one community lists the channel, and f(community,
// channel record) holds for every one that does. The ids the app makes ("{cid}-chat",
// "{cid}-jam", "{cid}-ch-{ms}") name their community: only that one counts, so a
// community whose id is a shorter or longer prefix can neither open nor close them.
std::optional<std::string> sahipTopluluk(const std::string& kanal);
bool herListeleyen(const BelgeOkur& oku, const std::string& kanal,
                   const std::function<bool(const json& topluluk, const json& kanal)>& f);

// A voice room: when a community claims it (the community its id names exists, or one lists
// it), only those who may see that channel enter; any other room is open to every account.
bool odaUyesi(const BelgeOkur& oku, const std::string& oda, const std::string& uid);
// A voice channel that a community on the discover list shows to everyone.
bool acikOda(const BelgeOkur& oku, const std::string& oda);
// Every community listing the room gives uid the move right and uid outranks hedef (an
// empty hedef: a participant without an account).
bool sesTasiyici(const BelgeOkur& oku, const std::string& oda, const std::string& uid, const std::string& hedef);

// "a_b" (two account ids, which never start with "g") holds a and b; a group "g..." holds
// the "memberIds" of groups/ID.
bool sohbetUyesi(const BelgeOkur& oku, const std::string& oda, const std::string& uid);

// The community's DAW session (communities/ID/dawOturum/aktif) is active and lists the
// account in "katilimcilar"; izleyici also holds for outsiders while "digerleriGorebilir"
// is not false.
bool dawKatilimci(const BelgeOkur& oku, const std::string& topluluk, const std::string& uid);
bool dawIzleyici(const BelgeOkur& oku, const std::string& topluluk, const std::string& uid);

}  // namespace quvana::sunucu::sohbet
