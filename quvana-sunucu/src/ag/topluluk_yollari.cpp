#include "ag/yol_parcalari.hpp"
#include "agac/oda_temizligi.hpp"
#include "agac/yol.hpp"
#include "kurallar/sohbet.hpp"
#include "kurallar/topluluk.hpp"

#include <algorithm>

namespace quvana::sunucu {

namespace {

using json = nlohmann::json;

// Deleting a message of a community text channel (or of a voice channel's room chat, "ses")
// for someone who is not its author
// (the author may too): owner, administrators, or a member whose roles hold the
// message-management right and who outranks the author.
Yanit sohbetSil(Sunucu::Ic& ic, const HttpIstegi& i) {
  auto istek = jetonluOku(ic, i.govde());
  auto alan = [&](const char* a) { return istek.alan(a); };
  const auto& kimlik = istek.kimlik;
  if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
  auto tur = istek.g.is_object() && istek.g.contains("tur") ? alan("tur") : "kanal";
  auto cid = alan("topluluk"), kanal = alan("kanal"), mesaj = alan("mesaj");
  auto parca = [&](const std::string& p) { return !p.empty() && anahtarGecerli(p, ic.motor.sinir()); };
  if ((tur != "kanal" && tur != "ses") || !parca(cid) || !parca(kanal) || !parca(mesaj)) return hataYaniti(400, "gecersiz");
  json c = ic.motor.belge({"communities", cid});
  bool kanalinda = false;
  if (c.is_object() && c.contains("channels") && c["channels"].is_array())
    for (const auto& k : c["channels"])
      if (k.is_object() && k.value("id", json()) == kanal) kanalinda = true;
  // a voice channel's chat lies under the community it belongs to
  Yol y = tur == "ses" ? Yol{"voice_chat", cid, kanal, "messages", mesaj} : Yol{"channels", kanal, "messages", mesaj};
  const json& m = agacAl(ic.motor.kok(), y);
  if (!kanalinda || m.is_null()) return hataYaniti(404, "yok");
  auto yazar = m.is_object() && m.contains("userId") && m["userId"].is_string() ? m["userId"].get<std::string>() : "";
  // Every community that lists the channel under its own id must grant the delete, so a
  // community made to list another's channel id gains nothing over it.
  auto oku = [&](const Yol& b) { return ic.motor.belge(b); };
  bool izin = sohbet::herListeleyen(oku, kanal, [&](const json& t, const json&) {
    return yazar == kimlik->uid ||
           ((topluluk::etkinIzinler(t, kimlik->uid) & topluluk::MANAGE_MESSAGES) &&
            topluluk::islemYapabilir(t, kimlik->uid, yazar));
  });
  if (!izin) return hataYaniti(403, "yetki");
  ic.motor.sunucuYazisi(y, nullptr);
  return bos();
}

// A moderator moves a member to another voice channel of the community, or (no `kanal`)
// takes them out of voice: the order goes to voice_moves/{hedef}, which only its own
// user writes through the socket, and a removal also drops the member's voice_peers
// entries in the community's voice channels. Who may: a holder of the move right
// (owner and administrators hold every right) who outranks the member.
Yanit sesTasi(Sunucu::Ic& ic, const HttpIstegi& i) {
  auto istek = jetonluOku(ic, i.govde());
  auto alan = [&](const char* a) { return istek.alan(a); };
  const auto& kimlik = istek.kimlik;
  if (!kimlik) return hataYaniti(401, "auth/invalid-user-token");
  auto cid = alan("topluluk"), hedef = alan("hedef"), kanal = alan("kanal");
  auto parca = [&](const std::string& p) { return !p.empty() && anahtarGecerli(p, ic.motor.sinir()); };
  if (!parca(cid) || !parca(hedef) || (!kanal.empty() && !parca(kanal))) return hataYaniti(400, "gecersiz");
  json c = ic.motor.belge({"communities", cid});
  // Somebody who is no member (any more) can still be taken out, never moved.
  if (!c.is_object() || (!kanal.empty() && !topluluk::uye(c, hedef))) return hataYaniti(404, "yok");
  if (!(topluluk::etkinIzinler(c, kimlik->uid) & topluluk::MOVE_MEMBERS) ||
      !topluluk::islemYapabilir(c, kimlik->uid, hedef))
    return hataYaniti(403, "yetki");
  // Every community listing a voice room must grant it, as for the chat delete.
  sohbet::BelgeOkur oku = [&](const Yol& b) { return ic.motor.belge(b); };
  auto odaYetkisi = [&](const std::string& oda) { return sohbet::sesTasiyici(oku, oda, kimlik->uid, hedef); };
  std::vector<json> sesKanallari;
  if (c.contains("channels") && c["channels"].is_array())
    for (const auto& k : c["channels"])
      if (k.is_object() && k.value("type", json()) == "voice" && k.value("id", json()).is_string() &&
          parca(k["id"].get<std::string>()))
        sesKanallari.push_back(k);
  // The name in the order is the mover's own profile name, not one the request claims.
  json profil = ic.motor.belge({"users", kimlik->uid});
  std::string kim = profil.is_object() && profil.value("fullName", json()).is_string()
                        ? profil["fullName"].get<std::string>() : "";
  if (kim.empty() && profil.is_object() && profil.value("displayName", json()).is_string())
    kim = profil["displayName"].get<std::string>();
  if (kim.empty()) kim = "Yetkili";
  auto simdi = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  if (!kanal.empty()) {
    auto k = std::find_if(sesKanallari.begin(), sesKanallari.end(), [&](const json& x) { return x["id"] == kanal; });
    if (k == sesKanallari.end()) return hataYaniti(404, "yok");
    if (!odaYetkisi(kanal)) return hataYaniti(403, "yetki");
    ic.motor.sunucuYazisi({"voice_moves", hedef}, {{"channelId", kanal},
                                                      {"channelName", k->value("name", json(""))},
                                                      {"by", kim},
                                                      {"at", simdi}});
    return bos();
  }
  ic.motor.sunucuYazisi({"voice_moves", hedef}, {{"cikar", true}, {"by", kim}, {"at", simdi}});
  int cikarilan = 0;
  for (const auto& k : sesKanallari) {
    auto oda = k["id"].get<std::string>();
    if (!odaYetkisi(oda)) continue;
    // Its registration, addresses and signals go with its participant records.
    int esler = 0;
    auto silinecek = odadanCikar(ic.motor.kok(), oda, hedef, &esler);
    if (!silinecek.empty()) ic.motor.sunucuYazilari(silinecek);
    cikarilan += esler;
  }
  return jsonYaniti(json{{"cikarilan", cikarilan}});
}

}  // namespace

std::vector<YolKaydi> toplulukYollari() {
  return {
      {http::verb::post, "/sohbet/sil", false, hemen<sohbetSil>},
      {http::verb::post, "/ses/tasi", false, hemen<sesTasi>},
  };
}

}  // namespace quvana::sunucu
