/*
 * Checks a batch of tree writes for chat messages, changing the batch in place. One pass over the
 * writes collects the new message ids per conversation and puts the sender's profile name over any
 * name field it finds. The pace is then tested against the counts kept in sayac_ between calls,
 * and the messages are counted only when the whole batch passes.
 */
#include "agac/sohbet_denetimi.hpp"

#include <map>
#include <set>

namespace quvana::sunucu {

namespace {
// Segments naming the conversation ("channels/K", "dms/O", "voice_chat/C/K"), or 0.
std::size_t konusmaBoyu(const Yol& y) {
  // "channels/K/messages/M" gives 2 and needs 4 segments; "voice_chat/C/K/messages/M" gives 3 and
  // needs 5. The size test also keeps y[n] in range.
  std::size_t n = 0;
  if (!y.empty() && (y[0] == "channels" || y[0] == "dms")) n = 2;
  if (!y.empty() && y[0] == "voice_chat") n = 3;
  // The conversation, "messages" and the message id.
  return n && y.size() >= n + 2 && y[n] == "messages" ? n : 0;
}

std::string kirp(const json& v) {
  if (!v.is_string()) return {};
  const auto& m = v.get_ref<const std::string&>();
  auto bas = m.find_first_not_of(" \t\r\n"), son = m.find_last_not_of(" \t\r\n");
  return bas == std::string::npos ? std::string() : m.substr(bas, son - bas + 1);
}
}  // namespace

std::string SohbetDenetimi::gorunenAd(const json& profil) {
  if (!profil.is_object()) return "Sen (Müzisyen)";
  for (const char* alan : {"fullName", "displayName"})
    if (auto a = kirp(profil.value(alan, json())); !a.empty()) return a;
  return "Sen (Müzisyen)";
}

const char* SohbetDenetimi::denetle(const std::string& uid, std::vector<std::pair<Yol, json>>& yazilar,
                                    const json& kok, const BelgeOkur& oku, std::int64_t simdi) {
  // Ids are kept in a set, so one message written field by field through several paths counts
  // once.
  std::map<std::string, std::set<std::string>> yeniler;  // conversation -> new message ids
  std::optional<std::string> ad;
  for (auto& [yol, deger] : yazilar) {
    auto n = konusmaBoyu(yol);
    // Deletions carry null and are neither counted nor renamed.
    if (!n || deger.is_null()) continue;
    Yol mesaj(yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(n + 2));
    // A message already in the tree is an edit: it costs nothing against the pace, but its name is
    // still replaced below.
    if (agacAl(kok, mesaj).is_null()) yeniler[yolMetni(Yol(yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(n)))].insert(mesaj.back());
    // The name field, written with the record or alone.
    json* alan = nullptr;
    if (yol.size() == n + 2 && deger.is_object() && deger.contains("userName")) alan = &deger["userName"];
    if (yol.size() == n + 3 && yol.back() == "userName") alan = &deger;
    if (!alan) continue;
    // A group's opening line speaks for the system, not for a person.
    bool sistem = yol[0] == "dms" && yol[1].starts_with("g") && yol.size() == n + 2 && deger.value("sistem", json()) == true &&
                  *alan == "Sistem";
    if (sistem) continue;
    // The profile is read at most once per call, and not at all when no write carries a name.
    if (!ad) ad = gorunenAd(oku({"users", uid}));
    *alan = *ad;
  }
  // All conversations are tested before any is counted, so a refused batch uses up none of the
  // allowance. With 3 already counted, 2 new messages make 5 and pass, while 3 make 6 and are
  // refused.
  for (const auto& [konusma, idler] : yeniler)
    if (sayac_.say(uid + "|" + konusma, simdi) + idler.size() > kEnCok) return "sinir";
  for (const auto& [konusma, idler] : yeniler)
    for (std::size_t i = 0; i < idler.size(); ++i) sayac_.ekle(uid + "|" + konusma, simdi);
  return nullptr;
}

}  // namespace quvana::sunucu
