// New chat messages (channels, a voice channel's room chat, direct conversations) checked
// beyond the access rules: each account may post a few per moment in one conversation, and
// the name shown on a message is the sender's own profile name, whatever the page sent.
#pragma once
#include "agac/yol.hpp"
#include "sinir/pencere.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu {

class SohbetDenetimi {
 public:
  static constexpr std::size_t kEnCok = 5;       // new messages per conversation and account
  static constexpr std::int64_t kPencere = 3000;  // ms
  using BelgeOkur = std::function<json(const Yol&)>;

  // nullptr when the writes may go (their userName fields set from the profile), else the
  // refusal; allowed messages count against the account.
  const char* denetle(const std::string& uid, std::vector<std::pair<Yol, json>>& yazilar, const json& kok,
                      const BelgeOkur& oku, std::int64_t simdi);

  // The name a message of this profile shows: full name, else display name, else the default.
  static std::string gorunenAd(const json& profil);

 private:
  PencereSayaci sayac_{kPencere};
};

}  // namespace quvana::sunucu
