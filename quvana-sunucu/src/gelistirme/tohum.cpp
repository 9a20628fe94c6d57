/*
 * Builds the lists of sample documents and realtime-tree values for one test account and returns
 * them; it writes nothing itself. Documents pass through the belge lambda, which asks var about
 * the path and drops those already present. Three fixed people are shared between accounts, while
 * the three communities and their channels carry the account's uid in their ids. The voice-room
 * entries go into the second list, and only if the jazz community did not exist yet.
 */
#include "gelistirme/tohum.hpp"

namespace quvana::sunucu {

namespace {

struct Kisi {
  const char* id;
  const char* kullanici;
  const char* ad;
  const char* enstruman;
};

// Fixed people: the seed's communities are shared by every test account.
const Kisi kisiler[] = {
    {"tohum-ece", "ece.bas", "Ece Yıldız", "Bas Gitar"},
    {"tohum-baran", "baran.davul", "Baran Kaya", "Davul"},
    {"tohum-deniz", "deniz.synth", "Deniz Aydın", "Synthesizer"},
};

// categoryId is set only when a category is passed; a channel without the field belongs to none.
json kanal(const std::string& id, const char* ad, const char* tur, const std::string& kategori = "") {
  json k = {{"id", id}, {"name", ad}, {"type", tur}};
  if (!kategori.empty()) k["categoryId"] = kategori;
  return k;
}

}  // namespace

Tohum gelistirmeTohumu(const std::string& uid, const std::function<bool(const Yol&)>& var, double simdi) {
  Tohum t;
  auto belge = [&](Yol y, json v) {
    if (!var(y)) t.belgeler.emplace_back(std::move(y), std::move(v));
  };
  // These paths do not depend on uid, so seeding a second account finds the people already stored
  // and skips them.
  for (const auto& k : kisiler)
    belge({"users", k.id}, {{"uid", k.id},
                            {"username", k.kullanici},
                            {"fullName", k.ad},
                            {"instrument", k.enstruman},
                            {"daw", "(Yok)"},
                            {"soundCard", "(Yok)"},
                            {"headphones", "(Yok)"},
                            {"microphone", "Varsayılan"},
                            {"specialties", json::array()},
                            {"skills", json::array()},
                            {"bio", ""},
                            {"isConfigured", true},
                            {"avatar", ""}});

  // Ids carry the account so that each test account has communities of its own.
  const std::string on = "tohum-" + uid + "-";
  const std::string ece = "tohum-ece", baran = "tohum-baran", deniz = "tohum-deniz";
  // For uid "u1" and id "caz" the document id is "tohum-u1-caz"; its channel ids extend that, as
  // in "tohum-u1-caz-genel".
  auto topluluk = [&](const std::string& id, const char* ad, const char* kisa, const std::string& sahip,
                      json uyeler, json yoneticiler, json kanallar) {
    // Taken before uyeler is moved into the document; reading the size afterwards would count a
    // moved-from value.
    auto n = uyeler.size();
    belge({"communities", on + id}, {{"name", ad},
                                     {"shortName", kisa},
                                     {"ownerId", sahip},
                                     {"purpose", "Geliştirme için örnek topluluk"},
                                     {"type", "muzik"},
                                     {"members", std::move(uyeler)},
                                     {"admins", std::move(yoneticiler)},
                                     {"bannedUsers", json::object()},
                                     {"channels", std::move(kanallar)},
                                     {"memberCount", n},
                                     {"isDiscoverable", false},
                                     {"davetAyari", "herkes"},
                                     {"createdAt", simdi}});
  };
  const std::string caz = on + "caz-";
  // The test account owns this community. The "prova" entry is a category, and two channels below
  // refer to it by its full id. The concert channel is written out because kanal cannot set the
  // extra field.
  topluluk("caz", "Caz Atölyesi", "CAZ", uid, {uid, ece, baran}, json::array(),
           {kanal(caz + "genel", "genel", "text"), kanal(caz + "duyurular", "duyurular", "text"),
            kanal(caz + "prova", "Prova Odaları", "category"),
            kanal(caz + "notlar", "prova-notlari", "text", caz + "prova"),
            kanal(caz + "sahne", "Ana Sahne", "voice"), kanal(caz + "prova1", "Prova 1", "voice", caz + "prova"),
            json{{"id", caz + "konser"}, {"name", "Cuma Konseri"}, {"type", "voice"}, {"konser", true}}});

  const std::string metal = on + "metal-";
  // Here the account is an administrator but not the owner, so it can be tried in that role,
  // including on the channel whose gorunurluk names "yonetici".
  topluluk("metal", "Metal Stüdyosu", "MTL", ece, {ece, uid, baran}, {uid},
           {kanal(metal + "genel", "genel", "text"), kanal(metal + "riffler", "riffler", "text"),
            kanal(metal + "studyo", "Stüdyo A", "voice"),
            json{{"id", metal + "yonetim"}, {"name", "yönetim"}, {"type", "text"},
                 {"gorunurluk", {{"kim", "yonetici"}}}}});

  const std::string synth = on + "synth-";
  // The account is a plain member here, neither owner nor administrator.
  topluluk("synth", "Synth Kulübü", "SYN", deniz, {deniz, uid}, json::array(),
           {kanal(synth + "sohbet", "genel-sohbet", "text"), kanal(synth + "patch", "patch-paylasimi", "text"),
            kanal(synth + "oda", "Modüler Oda", "voice")});

  // Two people in the jazz community's stage room; one of them muted.
  auto es = [&](const Kisi& k, bool sessiz) {
    // The room key is the id of the "Ana Sahne" channel, and the last step is the person's id, so
    // each person has one entry per room.
    t.agac.push_back({{"rooms", caz + "sahne", "voice_peers", k.id},
                      {{"id", k.id},
                       {"accountId", k.id},
                       {"userName", k.ad},
                       {"userUsername", k.kullanici},
                       {"userAvatar", ""},
                       {"instrument", k.enstruman},
                       {"isMuted", sessiz},
                       {"isDeafened", false},
                       {"dinleyici", false},
                       {"fx", ""},
                       {"platform", "masaustu"},
                       {"latency", 0},
                       {"timestamp", simdi}}});
  };
  // Asks about the same path as the first topluluk call. The document queued above is only in
  // t.belgeler, not written, so a first run still gets here; a rerun over stored communities
  // leaves the room as it is.
  if (!var({"communities", on + "caz"})) {
    es(kisiler[0], false);
    es(kisiler[1], true);
  }
  return t;
}

}  // namespace quvana::sunucu
