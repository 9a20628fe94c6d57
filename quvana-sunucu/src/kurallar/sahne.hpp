// Stage events: who may cast a vote in the end-of-concert poll of
// communities/{cid}/sahneEtkinligi/{eid}, judged from the event as it stood before the batch.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace quvana::sunucu::sahne {

using json = nlohmann::json;

// An account id as the page writes it: 1 to 128 of A-Z a-z 0-9 _ -.
bool kimlikGecerli(const json& v);

// The vote document `oy` (after the write) under the key `anahtar` is the caller's vote in the
// event's open poll: its key is "{tur}_{uid}", `tur` names the open poll, `puan` holds one digit
// 0..5 per rated musician, the caller is not one of them, and the caller may vote: only the
// jury when the poll is the jury's; else anybody at a free event, and at a ticketed one the
// ticket holders, the community's managers and the running event's crew.
bool oyHakki(const json& etkinlik, const json& topluluk, const json& oy, const std::string& anahtar,
             const std::string& uid);

// The vote key `anahtar` is the caller's: "{tur}_{uid}" with a poll id free of "_".
bool oySahibi(const std::string& anahtar, const std::string& uid);

// The caller may list and count the event's votes: a manager of the community or one of the
// event's organisers.
bool oySayici(const json& etkinlik, const json& topluluk, const std::string& uid);

}  // namespace quvana::sunucu::sahne
