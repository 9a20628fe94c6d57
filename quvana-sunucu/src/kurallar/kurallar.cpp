/*
 * Turns a JSON rule set into two trees of nodes, one for the live tree and one for documents, and
 * answers whether an account may read, write or query a path in either. A condition list holds
 * when one of its conditions holds, and a condition holds when all its terms do. Each check walks
 * the path from the root, one segment per node, binding wildcard segments in a map that later
 * terms look up. Tree checks stop at the first grant, while document writes walk on, because a
 * deeper node can still veto. Whatever is unknown, unbound or unavailable refuses.
 */
#include "kurallar/kurallar.hpp"

#include "kurallar/sahne.hpp"
#include "kurallar/sohbet.hpp"
#include "kurallar/topluluk.hpp"

#include <algorithm>
#include <set>

#include <fstream>
#include <sstream>
#include <tuple>

namespace quvana::sunucu {

namespace {
// Splits each text on whitespace into terms, so "uye kendi:$uid" becomes the two terms "uye" and
// "kendi:$uid". A blank text is refused because the evaluators start from true and would treat a
// condition without terms as met by everyone. On failure `c` may be partly filled.
bool kosullarCoz(const json& j, std::vector<std::vector<std::string>>& c) {
  if (!j.is_array()) return false;
  for (const auto& k : j) {
    if (!k.is_string()) return false;
    std::istringstream s(k.get<std::string>());
    std::vector<std::string> terimler;
    for (std::string t; s >> t;) terimler.push_back(t);
    if (terimler.empty()) return false;
    c.push_back(std::move(terimler));
  }
  return true;
}
}  // namespace

// Parses one term in three stages: terms shared by both trees, then the tree-only ones when
// `belge` is false, then the document ones. A prefix is tried in the stage where it is legal, so a
// tree term used in a document rule ends as unknown and the whole rule set fails to load instead
// of silently never matching.
std::optional<Kurallar::Terim> Kurallar::terimCoz(const std::string& t, bool belge) {
  // The size test demands text after the prefix, so a bare "alan:" is not a term.
  auto on = [&](const char* o) { return t.rfind(o, 0) == 0 && t.size() > std::char_traits<char>::length(o); };
  auto geri = [&](const char* o) { return t.substr(std::char_traits<char>::length(o)); };
  // Community references come in two forms: "$x" is a captured path key and ".x" a field of the
  // document. topluluklar() tells them apart by this first character, so it must stay in the
  // stored argument.
  auto ref = [](const std::string& r) { return r.size() > 1 && (r[0] == '$' || r[0] == '.'); };
  if (t == "herkes") return Terim{Terim::herkes, {}};
  if (t == "uye") return Terim{Terim::uye, {}};
  if (t == "dogrulanmis") return Terim{Terim::dogrulanmis, {}};
  // Cuts six characters, the length of "kendi:", and keeps the "$": "kendi:$uid" stores "$uid".
  // Wildcards are bound under their full key including the "$", so dropping it here would make
  // every lookup miss.
  if (on("kendi:$") ) return Terim{Terim::kendi, t.substr(6)};
  if (on("alan:")) return Terim{Terim::alan, geri("alan:")};
  if (!belge) {
    if (on("yazan:")) return Terim{Terim::yazan, geri("yazan:")};
    if (t == "ilk-kendi") return Terim{Terim::ilk_kendi, {}};
    if (t == "yeni") return Terim{Terim::yeni, {}};
    if (on("ust-alan:")) {
      auto g = geri("ust-alan:");
      auto i = g.find(':');
      // Needs both parts: "ust-alan:2:sahip" gives `bit` 2, the levels to climb, and the field
      // "sahip".
      if (i == std::string::npos || i + 1 == g.size()) return std::nullopt;
      Terim r{Terim::ust_alan, g.substr(i + 1)};
      try {
        std::size_t n = 0;
        r.bit = std::stoll(g.substr(0, i), &n);
        // stoll stops at the first character that is not a digit, so "2x" would pass as 2;
        // comparing the consumed length with the expected one catches that. Text without a number
        // and values out of range throw and end in the catch below.
        if (n != i || r.bit <= 0) return std::nullopt;
      } catch (...) {
        return std::nullopt;
      }
      return r;
    }
    if (on("kayitli:$")) return Terim{Terim::kayitli, geri("kayitli:")};
    for (auto [o, tur] : {std::pair{"isaret:", Terim::isaret}, std::pair{"kendi-es:", Terim::kendi_es}}) {
      if (!on(o)) continue;
      auto g = geri(o);
      auto i = g.find(':');
      // Both halves must be captured keys: the room goes to `arg` and the second key to
      // `alanlar[0]`, which is the layout odaTerimi() reads.
      if (i == std::string::npos || g[0] != '$' || !ref(g.substr(i + 1)) || g[i + 1] != '$') return std::nullopt;
      Terim r{tur, g.substr(0, i)};
      r.alanlar.push_back(g.substr(i + 1));
      return r;
    }
    if (t == "silme") return Terim{Terim::silme, {}};
    if (t == "kuresel") return Terim{Terim::kuresel, {}};
    if (on("kanal-uyesi:$")) return Terim{Terim::kanal_uyesi, geri("kanal-uyesi:")};
    if (on("sohbet-uyesi:$")) return Terim{Terim::sohbet_uyesi, geri("sohbet-uyesi:")};
    if (on("daw-katilimci:$")) return Terim{Terim::daw_katilimci, geri("daw-katilimci:")};
    if (on("daw-izleyici:$")) return Terim{Terim::daw_izleyici, geri("daw-izleyici:")};
    if (on("oda-uyesi:$")) return Terim{Terim::oda_uyesi, geri("oda-uyesi:")};
    if (on("acik-oda:$")) return Terim{Terim::acik_oda, geri("acik-oda:")};
    if (on("tasiyici:$")) return Terim{Terim::tasiyici, geri("tasiyici:")};
    // End of the tree vocabulary. Only "deger:" goes on to the parsing below, where it is shared
    // with documents; without this line the tree would accept document terms that its evaluators
    // refuse.
    if (!on("deger:")) return std::nullopt;
  }
  if (t == "tam") return Terim{Terim::tam, {}};
  if (t == "yok") return Terim{Terim::yok, {}};
  if (t == "silme") return Terim{Terim::silme, {}};
  if (t == "kuresel") return Terim{Terim::kuresel, {}};
  if (on("listede:")) return Terim{Terim::listede, geri("listede:")};
  if (on("kabul:$")) return Terim{Terim::kabul, geri("kabul:")};
  if (on("kullanim:$")) return Terim{Terim::kullanim, geri("kullanim:")};
  if (on("dogru:") && t.size() > 6) return Terim{Terim::dogru, geri("dogru:")};
  // The stage vote terms: captured keys only, as many as each needs.
  for (auto [o, tur, n] : {std::tuple{"oy-hakki:", Terim::oy_hakki, 3u}, std::tuple{"oy-sahibi:", Terim::oy_sahibi, 1u},
                           std::tuple{"oy-sayici:", Terim::oy_sayici, 2u}}) {
    if (!on(o)) continue;
    Terim r{tur, {}};
    std::istringstream s(geri(o));
    for (std::string a; std::getline(s, a, ':');) {
      if (a.size() < 2 || a[0] != '$') return std::nullopt;
      r.alanlar.push_back(a);
    }
    // The evaluators index `alanlar` without checking its size, so the exact count is enforced
    // here. "oy-hakki:$c:$e:$v" needs three keys, and two or four are refused.
    if (r.alanlar.size() != n) return std::nullopt;
    r.arg = r.alanlar[0];
    return r;
  }
  for (auto [o, tur] : {std::pair{"deger:", Terim::deger}, std::pair{"boyu:", Terim::boyu},
                        std::pair{"kimlikler:", Terim::kimlik_listesi}, std::pair{"bayt:", Terim::bayt}}) {
    if (!on(o)) continue;
    auto g = geri(o);
    // Splits at the first "=", so the value may contain more of them: "deger:a=b=c" gives field
    // "a" and value "b=c". For "boyu:" the left side is the number field and the right side the
    // list it must count.
    auto i = g.find('=');
    if (i == std::string::npos || i == 0) return std::nullopt;
    Terim r{tur, g.substr(0, i)};
    r.alanlar.push_back(g.substr(i + 1));
    // "deger:" and "boyu:" keep the right side as text; the other two go on to read it as a limit,
    // where zero is allowed.
    if (tur != Terim::kimlik_listesi && tur != Terim::bayt) return r;
    // A limit: a whole number, nothing after it.
    try {
      std::size_t n = 0;
      r.bit = std::stoll(r.alanlar[0], &n);
      if (n != r.alanlar[0].size() || r.bit < 0) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
    return r;
  }
  if (on("yalniz:")) {
    Terim r{Terim::yalniz, {}};
    std::istringstream s(geri("yalniz:"));
    for (std::string a; std::getline(s, a, ',');) {
      // An empty name, as in "yalniz:a,,b", is a mistake in the rules and not a field.
      if (a.empty()) return std::nullopt;
      r.alanlar.push_back(a);
    }
    return r;
  }
  static const std::pair<const char*, Terim::Tur> alanli[] = {
      {"sabit:", Terim::sabit}, {"artan:", Terim::artan}, {"azalan:", Terim::azalan},
      {"kendisi:", Terim::kendisi}, {"ustun:", Terim::ustun}, {"yasakli:", Terim::yasakli}};
  for (const auto& [o, tur] : alanli)
    if (on(o)) return Terim{tur, geri(o)};
  static const std::pair<const char*, Terim::Tur> toplulukla[] = {
      {"yonetim:", Terim::yonetim}, {"uyesi:", Terim::uyesi}, {"davet:", Terim::davet}, {"katilim:", Terim::katilim},
      {"katilma-yolu:", Terim::katilma_yolu}};
  for (const auto& [o, tur] : toplulukla)
    if (on(o) && ref(geri(o))) return Terim{tur, geri(o)};
  if (on("izin:")) {
    auto g = geri("izin:");
    // Splits at the last colon, since the number is the final part: "izin:.topluluk:8" gives the
    // reference ".topluluk" and the mask 8. A zero mask is refused below because no permission set
    // could ever match it.
    auto i = g.rfind(':');
    if (i == std::string::npos || !ref(g.substr(0, i))) return std::nullopt;
    Terim r{Terim::izin, g.substr(0, i)};
    try {
      std::size_t n = 0;
      r.bit = std::stoll(g.substr(i + 1), &n);
      if (n != g.size() - i - 1 || r.bit <= 0) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
    return r;
  }
  return std::nullopt;
}

bool Kurallar::kosulListesiCoz(const json& j, std::vector<Kosul>& c, std::string& hata, const std::string& yer,
                               bool belge) {
  // Parses in two steps, text first and terms second, so that an error can name both the place in
  // the rule file and the exact term. `c` is appended to, and a caller that gets false must drop
  // the half-built result.
  std::vector<std::vector<std::string>> metin;
  if (!kosullarCoz(j, metin)) {
    hata = yer + ": kosul listesi bekleniyordu";
    return false;
  }
  for (const auto& terimler : metin) {
    Kosul kosul;
    for (const auto& t : terimler) {
      auto terim = terimCoz(t, belge);
      if (!terim) {
        hata = yer + ": bilinmeyen terim " + t;
        return false;
      }
      kosul.push_back(std::move(*terim));
    }
    c.push_back(std::move(kosul));
  }
  return true;
}

// Builds one node and recurses into its children. Keys starting with "." are settings of this
// node, a key starting with "$" is its wildcard child, and anything else is a literal child. `yer`
// grows with each level so that an error shows the full path of the bad key.
bool Kurallar::dugumCoz(const json& j, Dugum& d, std::string& hata, const std::string& yer, bool belge) {
  if (!j.is_object()) {
    hata = yer + ": nesne bekleniyordu";
    return false;
  }
  for (const auto& [k, v] : j.items()) {
    if (k == ".oku" || k == ".yaz") {
      if (!kosulListesiCoz(v, k == ".oku" ? d.oku : d.yaz, hata, yer + "/" + k, belge)) return false;
    } else if (k == ".alanlar" && belge && v.is_object()) {
      for (const auto& [alan, kosullar] : v.items()) {
        // The field is added first with an empty list, which is then filled in place through
        // back(). The parser does not touch this vector, so the reference stays valid.
        d.alan_kosullari.emplace_back(alan, std::vector<Kosul>{});
        if (!kosulListesiCoz(kosullar, d.alan_kosullari.back().second, hata, yer + "/.alanlar/" + alan, belge))
          return false;
      }
    } else if (k == ".korunan" || (k == ".benzersiz" && belge)) {
      auto& liste = k == ".korunan" ? d.korunan : d.benzersiz;
      if (!v.is_array()) {
        hata = yer + "/" + k + ": alan listesi bekleniyordu";
        return false;
      }
      for (const auto& a : v) {
        if (!a.is_string()) {
          hata = yer + "/" + k + ": alan listesi bekleniyordu";
          return false;
        }
        liste.push_back(a.get<std::string>());
      }
    } else if (!k.empty() && k[0] == '.') {
      // A misspelt setting such as ".okuu" must fail the load; taken as a child name it would
      // quietly drop a rule. ".alanlar" and ".benzersiz" in the tree rules, and a ".alanlar" that
      // is not an object, end here too.
      hata = yer + ": bilinmeyen anahtar " + k;
      return false;
    } else if (k[0] == '$') {
      // A node has one wildcard slot, and two wildcards would leave it open which name a segment
      // binds to.
      if (d.joker) {
        hata = yer + ": birden fazla $ anahtari";
        return false;
      }
      d.joker_ad = k;
      d.joker = std::make_unique<Dugum>();
      if (!dugumCoz(v, *d.joker, hata, yer + "/" + k, belge)) return false;
    } else {
      auto alt = std::make_unique<Dugum>();
      if (!dugumCoz(v, *alt, hata, yer + "/" + k, belge)) return false;
      d.cocuk.emplace(k, std::move(alt));
    }
  }
  return true;
}

// Only "kurallar" is required. Without "belgeler" the document root stays an empty node, which has
// no conditions and therefore grants nothing.
std::optional<Kurallar> Kurallar::coz(const json& j, std::string& hata) {
  if (!j.is_object() || !j.contains("kurallar")) {
    hata = "\"kurallar\" anahtari yok";
    return std::nullopt;
  }
  Kurallar k;
  k.kok_ = std::make_unique<Dugum>();
  if (!dugumCoz(j["kurallar"], *k.kok_, hata, "kurallar", false)) return std::nullopt;
  k.belge_kok_ = std::make_unique<Dugum>();
  if (j.contains("belgeler") && !dugumCoz(j["belgeler"], *k.belge_kok_, hata, "belgeler", true)) return std::nullopt;
  return k;
}

std::optional<Kurallar> Kurallar::dosyadan(const std::string& yol, std::string& hata) {
  std::ifstream f(yol);
  if (!f) {
    hata = yol + " okunamadi";
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check turns into a message.
  json j = json::parse(f, nullptr, false);
  if (j.is_discarded()) {
    hata = yol + " gecerli JSON degil";
    return std::nullopt;
  }
  return coz(j, hata);
}

using Degiskenler = std::map<std::string, std::string>;

// The rule node below `d` for one path segment, or none; a wildcard binds the
// segment to its name.
const Kurallar::Dugum* Kurallar::alt(const Dugum* d, const std::string& parca, Degiskenler& dg) {
  // A literal child wins outright and there is no way back to the wildcard: with children "genel"
  // and "$oda", the segment "genel" takes the literal node, binds nothing, and rules under "$oda"
  // do not apply to it. A wildcard name repeated deeper in the path overwrites the earlier
  // binding.
  if (auto it = d->cocuk.find(parca); it != d->cocuk.end()) return it->second.get();
  if (!d->joker) return nullptr;
  dg[d->joker_ad] = parca;
  return d->joker.get();
}

namespace {

// A null record counts as owned, which lets the same test cover creation and deletion. Callers
// that need an existing record must test for null themselves. A field that is missing or is not
// text never matches.
bool sahibi(const json& kayit, const std::string& alan, const std::string& uid) {
  if (kayit.is_null()) return true;
  if (!kayit.is_object()) return false;
  auto it = kayit.find(alan);
  return it != kayit.end() && it->is_string() && it->get_ref<const std::string&>() == uid;
}

// The peer id the account registered in the room, when its participant record is the
// account's own; empty otherwise. Naming somebody else's peer gives nothing.
std::string kayitliEs(const json& kok, const std::string& oda, const std::string& uid) {
  // Looks up twice: the account's entry gives a peer id, and the record of that peer must name the
  // same account in return. One side alone proves nothing, so the result is empty unless both
  // agree.
  const json& es = agacAl(kok, Yol{"rooms", oda, "ses_hesaplari", uid});
  if (!es.is_string()) return {};
  const auto& id = es.get_ref<const std::string&>();
  if (id.empty()) return {};
  const json& kayit = agacAl(kok, Yol{"rooms", oda, "voice_peers", id});
  return kayit.is_object() && sahibi(kayit, "accountId", uid) ? id : std::string{};
}

// "A_to_B" has the peer on one side.
bool ciftte(const std::string& cift, const std::string& es) {
  static const std::string ara = "_to_";
  auto i = cift.find(ara);
  if (i == std::string::npos) return false;
  // For "p1_to_p2" the marker is found at 2, giving "p1" before it and "p2" from position 2 + 4 =
  // 6. Whole sides are compared, so "p" does not match "p1".
  return cift.substr(0, i) == es || cift.substr(i + ara.size()) == es;
}

}  // namespace

// Decides the three room terms against the tree. "kendi-es" asks whether the named peer record
// belongs to the account, "kayitli" whether the account has a confirmed peer in the room, and
// "isaret" also wants that peer to be on one side of the captured pair. Each key is tested with
// count() before dg[...] is used, because that operator would insert an empty binding.
bool Kurallar::odaTerimi(const Terim& t, const std::optional<Kimlik>& k, std::map<std::string, std::string>& dg,
                         const json& kok) {
  const auto& odaAd = t.arg;
  const std::string ikinci = t.alanlar.empty() ? "" : t.alanlar[0];
  if (!k || !dg.count(odaAd)) return false;
  if (t.tur == Terim::kendi_es) {
    if (!dg.count(ikinci)) return false;
    const json& kayit = agacAl(kok, Yol{"rooms", dg[odaAd], "voice_peers", dg[ikinci]});
    return kayit.is_object() && sahibi(kayit, "accountId", k->uid);
  }
  auto es = kayitliEs(kok, dg[odaAd], k->uid);
  if (es.empty()) return false;
  return t.tur == Terim::kayitli || (dg.count(ikinci) && ciftte(dg[ikinci], es));
}

// Tree terms that read documents rather than the tree.
bool Kurallar::belgeliTerim(const Terim& t, const std::optional<Kimlik>& k, const Degiskenler& dg,
                            const BelgeOkur* belge) {
  // These terms need an account and a document reader, so a caller that passes no `belge` gets a
  // refusal from each of them, "acik-oda" included.
  if (!k || !belge) return false;
  auto deger = [&]() -> std::string {
    auto it = dg.find(t.arg);
    return it == dg.end() ? std::string() : it->second;
  };
  switch (t.tur) {
    case Terim::kuresel: {
      json u = (*belge)({"users", k->uid});
      // Compared with the JSON boolean, so the text "true" or the number 1 does not make an admin.
      return u.is_object() && u.value("isGlobalAdmin", json(false)) == true;
    }
    case Terim::kanal_uyesi: return sohbet::kanalUyesi(*belge, deger(), k->uid);
    case Terim::sohbet_uyesi: return sohbet::sohbetUyesi(*belge, deger(), k->uid);
    case Terim::daw_katilimci: return sohbet::dawKatilimci(*belge, deger(), k->uid);
    case Terim::daw_izleyici: return sohbet::dawIzleyici(*belge, deger(), k->uid);
    case Terim::oda_uyesi: return sohbet::odaUyesi(*belge, deger(), k->uid);
    case Terim::acik_oda: return sohbet::acikOda(*belge, deger());
    default: return false;
  }
}

// Grants flow downwards: a condition met at any node on the path opens everything below it, and a
// deeper node cannot take that back. For a path of three segments the loop tests up to four nodes,
// the root first. It ends with a refusal when the path is used up or no rule node matches the next
// segment.
bool Kurallar::okuyabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& kok,
                          const BelgeOkur* belge) const {
  if (!kok_) return false;
  Degiskenler dg;
  const Dugum* d = kok_.get();
  auto saglar = [&](const std::vector<std::vector<Terim>>& kosullar, std::size_t i) {
    for (const auto& kosul : kosullar) {
      bool hepsi = true;
      for (const auto& t : kosul) {
        switch (t.tur) {
          case Terim::herkes: break;
          case Terim::uye: hepsi = hepsi && k.has_value(); break;
          case Terim::dogrulanmis: hepsi = hepsi && k && k->dogrulandi; break;
          case Terim::kendi: hepsi = hepsi && k && dg.count(t.arg) && dg[t.arg] == k->uid; break;
          case Terim::alan: {
            // The first `i` segments lead to the record at the node being tested, not the one
            // finally asked for. It must exist, because sahibi() alone would accept a null record.
            const json& kayit = agacAl(kok, Yol(yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(i)));
            hepsi = hepsi && k && !kayit.is_null() && sahibi(kayit, t.arg, k->uid);
            break;
          }
          case Terim::kayitli:
          case Terim::isaret:
          case Terim::kendi_es:
            hepsi = hepsi && odaTerimi(t, k, dg, kok);
            break;
          case Terim::kuresel:
          case Terim::kanal_uyesi:
          case Terim::sohbet_uyesi:
          case Terim::daw_katilimci:
          case Terim::daw_izleyici:
          case Terim::oda_uyesi:
          case Terim::acik_oda: hepsi = hepsi && belgeliTerim(t, k, dg, belge); break;
          default: hepsi = false; break;  // the read's own records are not consulted
        }
      }
      if (hepsi) return true;
    }
    return false;
  };
  for (std::size_t i = 0;; ++i) {
    if (saglar(d->oku, i)) return true;
    if (i == yol.size()) return false;
    d = alt(d, yol[i], dg);
    if (!d) return false;
  }
}

// Like reads, one grant on the way down is enough. Every node judges the data at its own level:
// `eski` is the subtree stored there and sonrasi() the same subtree with the write applied, so a
// rule on a record still sees the whole record when only one field below it is written.
bool Kurallar::yazabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& kok,
                         const json& deger, const BelgeOkur* belge) const {
  if (!kok_) return false;
  Degiskenler dg;
  const Dugum* d = kok_.get();
  for (std::size_t i = 0;; ++i) {
    if (!d->yaz.empty()) {
      Yol burasi(yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(i));
      const json& eski = agacAl(kok, burasi);
      std::optional<json> yeni;  // built only when a term needs it
      auto sonrasi = [&]() -> const json& {
        if (!yeni) {
          // Copies the subtree and places the value at the rest of the path. For a four-segment
          // path judged at i = 2, the last two segments are applied to the copy. The copy can be
          // large, so it is made once per node at most, and the stored tree is left as it was.
          yeni = eski;
          agacKoy(*yeni, Yol(yol.begin() + static_cast<std::ptrdiff_t>(i), yol.end()), deger);
        }
        return *yeni;
      };
      for (const auto& kosul : d->yaz) {
        bool hepsi = true;
        for (const auto& t : kosul) {
          if (!hepsi) break;
          switch (t.tur) {
            case Terim::herkes: break;
            case Terim::uye: hepsi = k.has_value(); break;
            case Terim::dogrulanmis: hepsi = k && k->dogrulandi; break;
            case Terim::kendi: hepsi = k && dg.count(t.arg) && dg[t.arg] == k->uid; break;
            case Terim::alan:
              // Ownership must hold before and after the write. Since null counts as owned, an
              // owner can create and delete the record but cannot take over another's or hand
              // their own to somebody else.
              hepsi = k && sahibi(eski, t.arg, k->uid) && sahibi(sonrasi(), t.arg, k->uid);
              break;
            // Looks only at the result: a record must be there afterwards and name the writer. Who
            // owned it before does not matter for this term.
            case Terim::yazan: hepsi = k && !sonrasi().is_null() && sahibi(sonrasi(), t.arg, k->uid); break;
            // For a node whose value is itself an account id: it can be claimed while empty, and
            // only with the writer's own id.
            case Terim::ilk_kendi: hepsi = k && eski.is_null() && sonrasi() == json(k->uid); break;
            case Terim::yeni: hepsi = k && eski.is_null(); break;
            case Terim::deger: {
              const json& y = sonrasi();
              auto it = y.is_object() ? y.find(t.arg) : y.end();
              // The expected value is text, so "deger:x=1" matches the string "1" and not the
              // number 1.
              hepsi = y.is_object() && it != y.end() && *it == json(t.alanlar[0]);
              break;
            }
            case Terim::ust_alan: {
              // Climbing more levels than the node's depth would put the end of the range before
              // the start of the path. With i = 3 and `bit` 1 the record at the first two segments
              // is read; with i = 1 and `bit` 2 the term fails.
              if (static_cast<std::int64_t>(i) < t.bit) {
                hepsi = false;
                break;
              }
              const json& ust = agacAl(kok, Yol(yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(i - t.bit)));
              hepsi = k && ust.is_object() && sahibi(ust, t.arg, k->uid);
              break;
            }
            case Terim::kayitli:
            case Terim::isaret:
            case Terim::kendi_es:
              hepsi = odaTerimi(t, k, dg, kok);
              break;
            // Holds only at the node that is the target of the write. A removal further down does
            // not satisfy this term on the nodes above it.
            case Terim::silme: hepsi = k && i == yol.size() && deger.is_null(); break;
            case Terim::kuresel:
            case Terim::kanal_uyesi:
            case Terim::sohbet_uyesi:
            case Terim::daw_katilimci:
            case Terim::daw_izleyici:
            case Terim::oda_uyesi: hepsi = belgeliTerim(t, k, dg, belge); break;
            case Terim::tasiyici: {
              // Only a removal, of a record that exists, by a moderator over its account.
              auto oda = dg.find(t.arg);
              if (!k || !belge || oda == dg.end() || i != yol.size() || !deger.is_null() || !eski.is_object()) {
                hepsi = false;
                break;
              }
              auto hedef = eski.value("accountId", json());
              hepsi = sohbet::sesTasiyici(*belge, oda->second, k->uid, hedef.is_string() ? hedef.get<std::string>() : "");
              break;
            }
            default: hepsi = false; break;  // document terms never reach the tree
          }
        }
        if (hepsi) return true;
      }
    }
    if (i == yol.size()) return false;
    d = alt(d, yol[i], dg);
    if (!d) return false;
  }
}

namespace {
namespace tp = topluluk;

// Everything a document term looks at.
struct Durum {
  // The references must outlive the struct, which is built anew for each node of the walk and not
  // kept. `dg` is shared with the walk, so terms see the keys bound so far.
  const std::optional<Kimlik>& k;
  std::map<std::string, std::string>& dg;
  const json& eski;
  const json& yeni;
  bool yazma;
  bool tam;  // the node is the document itself
  const Kurallar::BelgeBaglami* b;
  bool bilinen = true;  // reads: the stored document was handed over as eski
};

json alanAl(const json& belge, const std::string& alan) {
  // A missing field, a null field and a document that is no object all come back as null, so
  // comparisons built on this treat removing a field and setting it to null alike.
  if (!belge.is_object()) return nullptr;
  auto it = belge.find(alan);
  return it == belge.end() ? json(nullptr) : *it;
}

// A field, or with dots a field inside maps ("roller.muzisyen").
json yolAl(const json& belge, const std::string& yol) {
  // Follows the dots one map at a time: "roller.muzisyen" looks up "roller", then starts again at
  // position 7 for "muzisyen". Anything that is not a map on the way gives null. A field whose own
  // name contains a dot cannot be reached.
  const json* v = &belge;
  std::size_t bas = 0;
  for (;;) {
    auto son = yol.find('.', bas);
    if (!v->is_object()) return nullptr;
    auto it = v->find(yol.substr(bas, son == std::string::npos ? std::string::npos : son - bas));
    if (it == v->end()) return nullptr;
    v = &*it;
    if (son == std::string::npos) return *v;
    bas = son + 1;
  }
}

// The ids of a list (its text items) or a map (its keys, with their values).
std::map<std::string, json> kimlikler(const json& v) {
  // Gives lists and maps one shape so they can be compared. List items get the value true,
  // repeated items collapse into one, and items that are not text are left out. Any other kind of
  // value gives an empty result.
  std::map<std::string, json> c;
  if (v.is_array()) {
    for (const auto& x : v)
      if (x.is_string()) c.emplace(x.get<std::string>(), true);
  } else if (v.is_object()) {
    for (const auto& [a, x] : v.items()) c.emplace(a, x);
  }
  return c;
}

// Ids entering, leaving or changing value between two lists or maps.
std::set<std::string> degisenler(const json& a, const json& b) {
  // From {"a":1,"b":2} to {"a":3,"c":2} the result is a, b and c: one changed value, one left and
  // one entered.
  auto x = kimlikler(a), y = kimlikler(b);
  std::set<std::string> c;
  for (const auto& [id, v] : x)
    if (!y.count(id) || y[id] != v) c.insert(id);
  for (const auto& [id, v] : y)
    if (!x.count(id)) c.insert(id);
  // A list and a map, or a value of another kind, changes everything it holds.
  if (a.type() != b.type() && !a.is_null() && !b.is_null()) {
    // Needed because the list ["a"] and the map {"a":true} look identical after kimlikler(),
    // although the field has changed its form.
    for (const auto& [id, v] : x) c.insert(id);
    for (const auto& [id, v] : y) c.insert(id);
  }
  return c;
}

// Both versions are there, so the write is an update and neither a creation nor a deletion.
bool ikisiVar(const Durum& d) { return d.eski.is_object() && d.yeni.is_object(); }

// Growth of a list (as a set) or a number; an absent field is empty.
bool buyur(const json& kucuk, const json& buyuk) {
  // Means "no smaller" rather than strictly larger, so an unchanged value passes. "artan" calls it
  // with old and new, "azalan" with the two swapped. A missing number counts as 0, so going from
  // nothing to 3 is growth, and so is going from 3 to nothing for "azalan".
  if (kucuk.is_null() && buyuk.is_null()) return true;
  if ((kucuk.is_number() || kucuk.is_null()) && buyuk.is_number())
    return (kucuk.is_null() ? 0.0 : kucuk.get<double>()) <= buyuk.get<double>();
  if ((kucuk.is_array() || kucuk.is_null()) && (buyuk.is_array() || buyuk.is_null())) {
    auto b = kimlikler(buyuk);
    for (const auto& [id, v] : kimlikler(kucuk))
      if (!b.count(id)) return false;
    // kimlikler() dropped items that are not text, so their loss would go unseen; a list holding
    // such items is refused.
    if (kucuk.is_array())
      for (const auto& x : kucuk)
        if (!x.is_string()) return false;
    return true;
  }
  // A map grows when it keeps every key it had.
  if ((kucuk.is_object() || kucuk.is_null()) && (buyuk.is_object() || buyuk.is_null())) {
    // Only the keys are compared; a value under a kept key may change.
    for (const auto& [id, v] : kimlikler(kucuk))
      if (!buyuk.is_object() || !buyuk.contains(id)) return false;
    return true;
  }
  return false;
}

// The community ids a term names: a captured key, or the field of the document before
// and after the write (both must name one).
std::vector<std::string> topluluklar(const std::string& ref, const Durum& d) {
  // An empty result means the term cannot be judged, and callers must refuse it, since a loop over
  // no communities would otherwise succeed. An update that moves a document from community A to B
  // returns both, so the writer has to qualify in each.
  if (ref[0] == '$') {
    auto it = d.dg.find(ref);
    if (it == d.dg.end()) return {};
    return {it->second};
  }
  std::vector<std::string> c;
  for (const json* b : {&d.eski, &d.yeni}) {
    if (b->is_null()) continue;
    auto v = alanAl(*b, ref.substr(1));
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) return {};
    c.push_back(v.get<std::string>());
  }
  return c;
}

// Tests a value taken from a document before it is used as one segment of a path. A "/" in it
// could otherwise make it more than one segment. The limit counts bytes, not characters.
bool gecerliParca(const json& v) {
  if (!v.is_string()) return false;
  const auto& m = v.get_ref<const std::string&>();
  return !m.empty() && m.size() <= 1500 && m.find('/') == std::string::npos && m != "." && m != "..";
}

std::string davetAyari(const json& c) {
  auto v = alanAl(c, "davetAyari");
  // An unset or unknown setting is read as "herkes", so callers only have to deal with three
  // values.
  return v == "kapali" || v == "yoneticiler" ? v.get<std::string>() : "herkes";
}

// Checks that a join record names a way into the community that is open to this account. It uses
// `d.k` and `d.b` without testing them, so terimSaglar() must have ruled out null first. A ban
// closes every way. "kesfet" needs no key and is decided before the invite setting is looked at,
// while the other ways need an invite setting that is not "kapali" and a usable key.
bool katilmaYoluGecerli(const Durum& d, const std::string& cid) {
  const auto& uid = d.k->uid;
  if (!d.yeni.is_object()) return false;
  json c = d.b->once({"communities", cid});
  if (!c.is_object()) return false;
  auto yasak = alanAl(c, "bannedUsers");
  if (yasak.is_object() && yasak.contains(uid)) return false;
  auto yol = alanAl(d.yeni, "yol"), anahtar = alanAl(d.yeni, "anahtar");
  if (yol == "kesfet") return alanAl(c, "discoverStatus") == "approved";
  if (davetAyari(c) == "kapali" || !gecerliParca(anahtar)) return false;
  const auto& a = anahtar.get_ref<const std::string&>();
  if (yol == "davet") {
    json v = d.b->once({"davetler", a});
    if (alanAl(v, "toplulukId") != cid) return false;
    auto bitis = alanAl(v, "bitis"), sinir = alanAl(v, "sinir"), kullanim = alanAl(v, "kullanim");
    // No end date means no expiry; one that is present must be a number strictly later than
    // `simdi`.
    if (!bitis.is_null() && !(bitis.is_number() && bitis.get<double>() > d.b->simdi)) return false;
    double kullanildi = kullanim.is_number() ? kullanim.get<double>() : 0.0;
    // With a limit of 5 and 4 uses so far the join passes, and the batch must then write 5. The
    // next join reads 5, and 5 >= 5 refuses it.
    if (sinir.is_number() && kullanildi >= sinir.get<double>()) return false;
    // The join counts its use in the same batch, so that the limit holds.
    const json* sonra = d.b->toplu({"davetler", a});
    if (!sonra) return false;
    auto sayildi = alanAl(*sonra, "kullanim");
    if (!sayildi.is_number() || sayildi.get<double>() != kullanildi + 1) return false;
    auto olusturan = alanAl(v, "olusturan");
    // Under "yoneticiler" the invite's creator must be a manager now, so an invite stops working
    // once its creator loses that role.
    return davetAyari(c) != "yoneticiler" || (olusturan.is_string() && tp::yonetici(c, olusturan.get<std::string>()));
  }
  if (yol == "kod") return alanAl(d.b->once({"katilmaKodlari", a}), "toplulukId") == cid;
  if (yol == "kisisel") {
    json v = d.b->once({"serverInvites", a});
    return alanAl(v, "targetUserId") == uid && alanAl(v, "communityId") == cid;
  }
  return false;
}

// Judges one document term. The first switch holds the terms that can also grant reads; the second
// holds those that compare two versions or look into the batch, and is reached only for writes by
// a signed-in account. The community terms come last. Unlike in the tree, `eski` and `yeni` of a
// write are the whole document at every node of the walk.
bool terimSaglar(const auto& t, const Durum& d) {
  using T = std::decay_t<decltype(t)>;
  const auto& k = d.k;
  switch (t.tur) {
    case T::herkes: return true;
    case T::uye: return k.has_value();
    case T::dogrulanmis: return k && k->dogrulandi;
    case T::kendi: return k && d.dg.count(t.arg) && d.dg.at(t.arg) == k->uid;
    case T::alan:
      if (!k) return false;
      if (!d.yazma) return sahibi(d.eski, t.arg, k->uid) && !d.eski.is_null();
      return sahibi(d.eski, t.arg, k->uid) && sahibi(d.yeni, t.arg, k->uid);
    case T::tam: return d.tam;
    case T::listede: {
      if (!k || !d.bilinen) return false;
      // On an update the stored list decides, so adding oneself in the same write does not help.
      // Only a creation is judged by the new list.
      auto l = yolAl(d.eski.is_null() ? d.yeni : d.eski, t.arg);
      return l.is_array() && std::find(l.begin(), l.end(), json(k->uid)) != l.end();
    }
    // Without `bilinen`, a read that was not given the stored document would look like a document
    // that does not exist.
    case T::yok: return k && d.bilinen && d.eski.is_null();
    case T::kuresel: return k && d.b && alanAl(d.b->once({"users", k->uid}), "isGlobalAdmin") == true;
    case T::oy_sahibi: {
      auto vid = d.dg.find(t.arg);
      return k && vid != d.dg.end() && sahne::oySahibi(vid->second, k->uid);
    }
    case T::oy_sayici: {
      auto cid = d.dg.find(t.alanlar[0]), eid = d.dg.find(t.alanlar[1]);
      if (!k || !d.b || cid == d.dg.end() || eid == d.dg.end()) return false;
      return sahne::oySayici(d.b->once({"communities", cid->second, "sahneEtkinligi", eid->second}),
                             d.b->once({"communities", cid->second}), k->uid);
    }
    case T::uyesi: {
      if (!k || !d.b) return false;
      auto cidler = topluluklar(t.arg, d);
      // all_of is true for an empty range, hence the separate test for no communities.
      return !cidler.empty() && std::all_of(cidler.begin(), cidler.end(), [&](const std::string& cid) {
        return tp::uye(d.b->once({"communities", cid}), k->uid);
      });
    }
    default: break;
  }
  // The rest judge a write.
  if (!d.yazma || !k) return false;
  switch (t.tur) {
    case T::silme: return d.yeni.is_null();
    case T::yalniz: {
      if (!ikisiVar(d)) return false;
      auto serbest = [&](const std::string& a) {
        return std::find(t.alanlar.begin(), t.alanlar.end(), a) != t.alanlar.end() ||
               alanAl(d.eski, a) == alanAl(d.yeni, a);
      };
      // Two passes are needed: the old fields reveal removals and the new ones additions. A field
      // may differ only if the term lists it.
      for (const auto& [a, v] : d.eski.items())
        if (!serbest(a)) return false;
      for (const auto& [a, v] : d.yeni.items())
        if (!serbest(a)) return false;
      return true;
    }
    case T::sabit: return ikisiVar(d) && yolAl(d.eski, t.arg) == yolAl(d.yeni, t.arg);
    case T::artan: return ikisiVar(d) && buyur(yolAl(d.eski, t.arg), yolAl(d.yeni, t.arg));
    case T::azalan: return ikisiVar(d) && buyur(yolAl(d.yeni, t.arg), yolAl(d.eski, t.arg));
    case T::dogru: return yolAl(d.yeni, t.arg) == true;
    case T::kimlik_listesi: {
      auto l = yolAl(d.yeni, t.arg);
      if (l.is_null()) return true;
      return l.is_array() && static_cast<std::int64_t>(l.size()) <= t.bit &&
             std::all_of(l.begin(), l.end(), [](const json& x) { return sahne::kimlikGecerli(x); });
    }
    case T::bayt: {
      auto v = yolAl(d.yeni, t.arg);
      // Measures the compact JSON text, quotes and brackets included: the text abc takes 5 bytes
      // and {"a":1} takes 7. The `replace` handler keeps dump() from throwing on invalid UTF-8.
      return v.is_null() || static_cast<std::int64_t>(v.dump(-1, ' ', false, json::error_handler_t::replace).size()) <= t.bit;
    }
    case T::oy_hakki: {
      auto cid = d.dg.find(t.alanlar[0]), eid = d.dg.find(t.alanlar[1]), vid = d.dg.find(t.alanlar[2]);
      if (!d.b || cid == d.dg.end() || eid == d.dg.end() || vid == d.dg.end()) return false;
      return sahne::oyHakki(d.b->once({"communities", cid->second, "sahneEtkinligi", eid->second}),
                            d.b->once({"communities", cid->second}), d.yeni, vid->second, k->uid);
    }
    case T::kendisi: {
      auto c = degisenler(alanAl(d.eski, t.arg), alanAl(d.yeni, t.arg));
      // Lets an account add, remove or change its own entry and nobody else's. A write that leaves
      // the field alone passes too.
      return c.empty() || (c.size() == 1 && *c.begin() == k->uid);
    }
    case T::yasakli: {
      if (!ikisiVar(d)) return false;
      auto kalan = kimlikler(alanAl(d.yeni, t.arg)), yasak = kimlikler(alanAl(d.yeni, "bannedUsers"));
      // An id may leave the list only if the new version also has it under "bannedUsers". Ids that
      // enter are not judged here.
      for (const auto& [id, v] : kimlikler(alanAl(d.eski, t.arg)))
        if (!kalan.count(id) && !yasak.count(id)) return false;
      return true;
    }
    case T::ustun: {
      if (!ikisiVar(d)) return false;
      for (const auto& id : degisenler(alanAl(d.eski, t.arg), alanAl(d.yeni, t.arg)))
        if (!tp::islemYapabilir(d.eski, k->uid, id)) return false;
      return true;
    }
    case T::deger: return d.yeni.is_object() && alanAl(d.yeni, t.arg) == t.alanlar[0];
    case T::boyu: {
      json sayi = alanAl(d.yeni, t.arg), liste = alanAl(d.yeni, t.alanlar[0]);
      double boy = liste.is_array() ? static_cast<double>(liste.size()) : 0.0;
      // The number must be present even when the list is not: a missing list has length 0 and the
      // number must then be 0.
      return d.yeni.is_object() && sayi.is_number() && sayi.get<double>() == boy;
    }
    case T::kabul: {
      auto it = d.dg.find(t.arg);
      if (!d.b || it == d.dg.end()) return false;
      // The request's id is sender, underscore, receiver: with the captured key "u1" and the
      // writer "u2" it is "u1_u2". It must be stored with these two in its fields, and the same
      // batch must delete it, so one request cannot be accepted twice.
      Yol istek{"friendRequests", it->second + "_" + k->uid};
      json once = d.b->once(istek);
      if (alanAl(once, "senderId") != it->second || alanAl(once, "receiverId") != k->uid) return false;
      const json* sonra = d.b->toplu(istek);
      return sonra && sonra->is_null();
    }
    case T::kullanim: {
      // The invite's use, counted by the join that goes through it.
      auto kod = d.dg.find(t.arg);
      if (!d.b || kod == d.dg.end() || !ikisiVar(d)) return false;
      auto cid = alanAl(d.eski, "toplulukId");
      if (!cid.is_string() || cid != alanAl(d.yeni, "toplulukId") || !gecerliParca(cid)) return false;
      const auto& c = cid.get_ref<const std::string&>();
      // Counterpart of the "davet" way in katilmaYoluGecerli(): the join demands a counted use,
      // and this term demands a join by the same account through this very code in the same batch.
      // A member cannot use up an invite by raising its counter.
      if (tp::uye(d.b->once({"communities", c}), k->uid)) return false;
      const json* katilim = d.b->toplu({"communities", c, "katilimlar", k->uid});
      if (!katilim || alanAl(*katilim, "yol") != "davet" || alanAl(*katilim, "anahtar") != kod->second) return false;
      auto once = alanAl(d.eski, "kullanim"), sonra = alanAl(d.yeni, "kullanim");
      if ((!once.is_null() && !once.is_number()) || !sonra.is_number()) return false;
      return sonra.get<double>() == (once.is_null() ? 0.0 : once.get<double>()) + 1;
    }
    default: break;
  }
  // Terms about a community: each one the term names must satisfy it.
  if (!d.b) return false;
  auto cidler = topluluklar(t.arg, d);
  if (cidler.empty()) return false;
  for (const auto& cid : cidler) {
    bool tamam = false;
    switch (t.tur) {
      case T::yonetim: tamam = tp::yonetici(d.b->once({"communities", cid}), k->uid); break;
      // The mask is met when at least one of its bits is set, so a mask of 12 accepts permission 4
      // or 8.
      case T::izin: tamam = (tp::etkinIzinler(d.b->once({"communities", cid}), k->uid) & t.bit) != 0; break;
      case T::davet: {
        json c = d.b->once({"communities", cid});
        auto ayar = davetAyari(c);
        // "kapali" stops managers as well. Otherwise managers may always invite, and plain members
        // only under "herkes".
        tamam = ayar != "kapali" && (tp::yonetici(c, k->uid) || (ayar == "herkes" && tp::uye(c, k->uid)));
        break;
      }
      case T::katilim: {
        const json* kayit = d.b->toplu({"communities", cid, "katilimlar", k->uid});
        // Requires the writer's own join record to be written in the same batch; one stored
        // earlier is not looked at.
        tamam = kayit && kayit->is_object();
        break;
      }
      case T::katilma_yolu: tamam = katilmaYoluGecerli(d, cid); break;
      default: break;
    }
    if (!tamam) return false;
  }
  return true;
}
}  // namespace

bool Kurallar::belgeOkuyabilir(const std::optional<Kimlik>& k, const Yol& yol, const json* kayit,
                               const BelgeOkur* oku) const {
  // Reads grant on the path and, when handed over, the stored document ("alan:", "listede:",
  // "yok") and other documents ("kuresel", "uyesi:"); the write terms never grant a read.
  if (!belge_kok_) return false;
  std::optional<BelgeBaglami> baglam;
  if (oku) baglam = BelgeBaglami{*oku, [](const Yol&) -> const json* { return nullptr; }, 0, {}};
  std::map<std::string, std::string> dg;
  const Dugum* d = belge_kok_.get();
  static const json bos = nullptr;
  for (std::size_t i = 0;; ++i) {
    bool tam = i == yol.size();
    // The stored document is shown only to the node of the document itself; nodes above it see
    // null with `bilinen` false. Both branches are lvalues of the same type, so the reference in
    // Durum binds to them and not to a temporary.
    Durum durum{k, dg, tam && kayit ? *kayit : bos, bos, false, tam, baglam ? &*baglam : nullptr, tam && kayit};
    for (const auto& kosul : d->oku) {
      bool hepsi = true;
      for (const auto& t : kosul) hepsi = hepsi && terimSaglar(t, durum);
      if (hepsi) return true;
    }
    if (i == yol.size()) return false;
    d = alt(d, yol[i], dg);
    if (!d) return false;
  }
}

bool Kurallar::sorgulayabilir(const std::optional<Kimlik>& k, const Yol& koleksiyon, const json& ornek,
                              const BelgeOkur* oku) const {
  // A stand-in id that no account id equals: only grants that hold for every document the
  // query can match count.
  Yol y = koleksiyon;
  y.push_back(std::string(1, '\x01'));
  // `ornek` takes the place of the stored document, so "alan:" and "listede:" are judged by its
  // fields. Without an object there is no document to judge, and terms that depend on one refuse;
  // "yok" cannot grant a query in either case.
  return belgeOkuyabilir(k, y, ornek.is_object() ? &ornek : nullptr, oku);
}

// Grants are collected in `izin` while protections can refuse at every node, so a grant near the
// root must not end the walk early: a deeper node may still protect a field. The order within a
// node is protected fields, field conditions, then the write conditions.
bool Kurallar::belgeYazabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& eski,
                              const json& yeni, const BelgeBaglami* baglam) const {
  if (!belge_kok_) return false;
  std::map<std::string, std::string> dg;
  const Dugum* d = belge_kok_.get();
  bool izin = false;
  for (std::size_t i = 0;; ++i) {
    for (const auto& alan : d->korunan) {
      auto deger = [&](const json& b) -> json {
        return b.is_object() && b.contains(alan) ? b[alan] : json(nullptr);
      };
      // Removing the whole document is not a change of its fields.
      if (!yeni.is_null() && deger(eski) != deger(yeni)) return false;
    }
    Durum durum{k, dg, eski, yeni, true, i == yol.size(), baglam};
    auto saglar = [&](const std::vector<Kosul>& kosullar) {
      for (const auto& kosul : kosullar) {
        bool hepsi = true;
        for (const auto& t : kosul) hepsi = hepsi && terimSaglar(t, durum);
        if (hepsi) return true;
      }
      return false;
    };
    // A field with its own conditions needs them as soon as it changes, in addition to the general
    // write grant and not in place of it.
    for (const auto& [alan, kosullar] : d->alan_kosullari)
      if (!yeni.is_null() && alanAl(eski, alan) != alanAl(yeni, alan) && !saglar(kosullar)) return false;
    if (saglar(d->yaz)) izin = true;
    // Uniqueness belongs to the document's own node and is checked last, so the collection is
    // listed only for writes that are otherwise allowed.
    if (i == yol.size()) return izin && benzersizKalir(*d, yol, eski, yeni, baglam);
    d = alt(d, yol[i], dg);
    // No rules exist further down, so nothing can veto any more and the grants from the nodes
    // above decide.
    if (!d) return izin;
  }
}

bool Kurallar::benzersizKalir(const Dugum& d, const Yol& yol, const json& eski, const json& yeni,
                              const BelgeBaglami* baglam) {
  if (d.benzersiz.empty() || yeni.is_null() || !baglam || !baglam->koleksiyon || yol.empty()) return true;
  Yol koleksiyon(yol.begin(), yol.end() - 1);
  for (const auto& alan : d.benzersiz) {
    auto deger = alanAl(yeni, alan);
    // Empty and unchanged values are skipped, so several documents may leave the field blank and a
    // document can be edited without its old value being compared again.
    if (!deger.is_string() || deger.get<std::string>().empty() || alanAl(eski, alan) == deger) continue;
    for (const auto& [id, kayit] : baglam->koleksiyon(koleksiyon)) {
      if (id == yol.back()) continue;
      Yol diger = koleksiyon;
      diger.push_back(id);
      const json* toplu = baglam->toplu ? baglam->toplu(diger) : nullptr;
      // The batch's version of the other document counts before the stored one. If the same batch
      // renames or deletes the document holding "x", its new version no longer has "x" and this
      // write may take it.
      if (alanAl(toplu ? *toplu : kayit, alan) == deger) return false;
    }
  }
  return true;
}

}  // namespace quvana::sunucu
