/*
 * Parses, applies and queries documents held as JSON values, without touching storage. A write
 * goes through belgeYazisiCoz, which checks its shape, and then belgeYazisiUygula, which computes
 * the new document from the old one and leaves the old one unchanged. Field values pass through
 * two mutually recursive helpers that resolve transforms against the previous value. A query is
 * likewise checked by belgeSorgusuCoz before belgeSorgula filters, sorts and cuts the list. The
 * later steps rely on those checks and do not repeat them.
 */
#include "belge/belge.hpp"

#include <algorithm>
#include <cmath>

namespace quvana::sunucu {

// An empty path has an even length too, so it needs its own test. "users/u1" passes with two
// segments, "users" does not.
std::optional<Yol> belgeYolu(std::string_view m, const Sinirlar& s) {
  auto y = yolCoz(m, s);
  if (!y || y->empty() || y->size() % 2 != 0) return std::nullopt;
  return y;
}

std::optional<Yol> koleksiyonYolu(std::string_view m, const Sinirlar& s) {
  auto y = yolCoz(m, s);
  if (!y || y->size() % 2 != 1) return std::nullopt;
  return y;
}

namespace {

// Splits a dotted field name into its parts, so "a.b" gives {"a", "b"}. An empty part refuses the
// whole name, as do a part over 1500 bytes, a part starting with "__" (kept for transforms) and
// more than 20 parts.
std::optional<std::vector<std::string>> alanYolu(const std::string& m) {
  std::vector<std::string> c;
  std::size_t i = 0;
  // The bound is <= so that a trailing dot still yields a last, empty part: for "a." i reaches 2,
  // equal to the size, and the name is refused. An empty name fails the same way on its first
  // round.
  while (i <= m.size()) {
    auto j = m.find('.', i);
    if (j == std::string::npos) j = m.size();
    auto p = m.substr(i, j - i);
    if (p.empty() || p.size() > 1500 || p.rfind("__", 0) == 0) return std::nullopt;
    c.push_back(p);
    i = j + 1;
  }
  if (c.empty() || c.size() > 20) return std::nullopt;
  return c;
}

bool donusumMu(const json& d) { return d.is_object() && d.contains("__qv"); }

// Applies one value (possibly a transform) over the old value; nullopt = remove the field.
std::optional<json> degerUygula(const json* eski, const json& d, double simdi, bool& gecerli, std::size_t derinlik);

// Builds the new map from the fields of d. With birlestir it starts from a copy of the old map, so
// fields absent from d survive; without it only the fields of d remain. A nullopt here means
// invalid input, and gecerli is then false.
std::optional<json> nesneUygula(const json* eski, const json& d, double simdi, bool& gecerli, std::size_t derinlik,
                                bool birlestir) {
  json c = (birlestir && eski && eski->is_object()) ? *eski : json::object();
  for (const auto& [k, v] : d.items()) {
    if (k.empty() || k.rfind("__", 0) == 0 || k.size() > 1500) {
      gecerli = false;
      return std::nullopt;
    }
    // The old value is looked up in both modes, so a transform directly under a replaced document
    // still sees what the field held before.
    const json* onceki = (eski && eski->is_object() && eski->contains(k)) ? &(*eski)[k] : nullptr;
    std::optional<json> yeni;
    // Plain maps merge level by level: {"a":{"x":1}} merged with {"a":{"y":2}} gives
    // {"a":{"x":1,"y":2}}. Lists, scalars and transforms go to degerUygula, which returns a value
    // to put in place of the old one.
    if (birlestir && v.is_object() && !donusumMu(v))
      yeni = nesneUygula(onceki, v, simdi, gecerli, derinlik + 1, true);
    else
      yeni = degerUygula(onceki, v, simdi, gecerli, derinlik + 1);
    // gecerli must be tested before yeni, because a nullopt with gecerli still true is a request
    // to delete the field.
    if (!gecerli) return std::nullopt;
    if (yeni) c[k] = std::move(*yeni);
    else c.erase(k);
  }
  return c;
}

// Two outcomes share nullopt: "remove this field" leaves gecerli as it was, while a refusal goes
// through gecersiz and clears it. Callers have to look at gecerli first.
std::optional<json> degerUygula(const json* eski, const json& d, double simdi, bool& gecerli, std::size_t derinlik) {
  auto gecersiz = [&]() -> std::optional<json> {
    gecerli = false;
    return std::nullopt;
  };
  if (derinlik > 20) return gecersiz();
  if (donusumMu(d)) {
    const auto& tur = d["__qv"];
    const json arg = d.value("d", json(nullptr));
    if (tur == "sil") return std::nullopt;
    if (tur == "zaman") return static_cast<std::int64_t>(simdi);
    // Adds to the old number, staying in integers when both sides are integers: 5 with "artir" 3
    // gives 8. A missing or non-numeric old value is replaced by the argument itself.
    if (tur == "artir") {
      if (!arg.is_number()) return gecersiz();
      if (eski && eski->is_number_integer() && arg.is_number_integer())
        return eski->get<std::int64_t>() + arg.get<std::int64_t>();
      if (eski && eski->is_number()) return eski->get<double>() + arg.get<double>();
      return arg;
    }
    // Both list transforms start from the old list, or from an empty one if the field held no
    // list. Union of [1,2] with [2,3] gives [1,2,3], since each element is looked up in the
    // growing result; removing [1] from [1,2,1] gives [2], as every equal element goes.
    if (tur == "birlesim" || tur == "cikar") {
      if (!arg.is_array()) return gecersiz();
      json c = (eski && eski->is_array()) ? *eski : json::array();
      for (const auto& x : arg) {
        if (tur == "birlesim") {
          if (std::find(c.begin(), c.end(), x) == c.end()) c.push_back(x);
        } else {
          c.erase(std::remove(c.begin(), c.end(), x), c.end());
        }
      }
      return c;
    }
    return gecersiz();
  }
  // A map set as a value replaces the old one whole, so nothing of eski is passed down and
  // transforms inside it act as on an absent field. The depth is not raised here because
  // nesneUygula adds one for each field.
  if (d.is_object()) return nesneUygula(nullptr, d, simdi, gecerli, derinlik, false);
  if (d.is_array()) {
    // A list's elements have no field of their own for a transform to act on, so transforms are
    // refused there, and so is a list placed directly in a list.
    for (const auto& x : d)
      if (donusumMu(x) || x.is_array()) return gecersiz();
    return d;
  }
  // JSON has no notation for NaN or infinity, so such a number could not be written out and read
  // back.
  if (d.is_number_float() && !std::isfinite(d.get<double>())) return gecersiz();
  return d;
}

}  // namespace

std::optional<BelgeYazisi> belgeYazisiCoz(const json& j, const Sinirlar& s) {
  if (!j.is_object() || !j.contains("yol") || !j["yol"].is_string() || !j.contains("tur") || !j["tur"].is_string())
    return std::nullopt;
  BelgeYazisi y;
  auto yol = belgeYolu(j["yol"].get<std::string>(), s);
  if (!yol) return std::nullopt;
  y.yol = *yol;
  // A null "onceki" is stored as a JSON null inside the optional, which keeps "the document was
  // absent" apart from "no comparison asked for".
  if (auto o = j.find("onceki"); o != j.end()) {
    if (!o->is_object() && !o->is_null()) return std::nullopt;
    y.onceki = *o;
  }
  const auto& t = j["tur"].get_ref<const std::string&>();
  // A delete needs no "veri", so it returns before that field is required.
  if (t == "sil") {
    y.tur = BelgeYazisi::sil;
    return y;
  }
  if (t == "koy") y.tur = BelgeYazisi::koy;
  else if (t == "birlestir") y.tur = BelgeYazisi::birlestir;
  else if (t == "guncelle") y.tur = BelgeYazisi::guncelle;
  else return std::nullopt;
  if (!j.contains("veri") || !j["veri"].is_object()) return std::nullopt;
  y.veri = j["veri"];
  if (y.tur == BelgeYazisi::guncelle) {
    // Each field name is parsed here only to check it; belgeYazisiUygula later dereferences
    // alanYolu without a test and depends on this.
    if (y.veri.empty()) return std::nullopt;
    for (const auto& [k, v] : y.veri.items())
      if (!alanYolu(k)) return std::nullopt;
  }
  return y;
}

// Returns a JSON null for a deleted document and nullopt for a write that cannot apply. hata is
// filled in before the outcome is known, so it has meaning only with nullopt.
std::optional<json> belgeYazisiUygula(const json& eski, const BelgeYazisi& y, double simdi, std::string& hata) {
  hata = "gecersiz";
  bool gecerli = true;
  switch (y.tur) {
    case BelgeYazisi::sil:
      return json(nullptr);
    case BelgeYazisi::koy:
    case BelgeYazisi::birlestir: {
      auto c = nesneUygula(eski.is_object() ? &eski : nullptr, y.veri, simdi, gecerli, 0,
                           y.tur == BelgeYazisi::birlestir);
      if (!gecerli || !c) return std::nullopt;
      return c;
    }
    case BelgeYazisi::guncelle: {
      if (!eski.is_object()) {
        hata = "not-found";
        return std::nullopt;
      }
      // All fields are changed on a copy, so a bad value halfway through drops the whole update.
      json c = eski;
      for (const auto& [k, v] : y.veri.items()) {
        auto alan = *alanYolu(k);
        json* d = &c;
        // Walks to the parent of the last part, creating maps on the way and replacing a non-map
        // that stands in the path. With {"a":1} and "a.b" set to 2 the result is {"a":{"b":2}}.
        for (std::size_t i = 0; i + 1 < alan.size(); ++i) {
          if (!d->is_object()) *d = json::object();
          d = &(*d)[alan[i]];
        }
        if (!d->is_object()) *d = json::object();
        const json* onceki = d->contains(alan.back()) ? &(*d)[alan.back()] : nullptr;
        // The path length is the starting depth, so a value placed deep by a dotted name has less
        // nesting left to use.
        auto yeni = degerUygula(onceki, v, simdi, gecerli, alan.size());
        if (!gecerli) return std::nullopt;
        if (yeni) (*d)[alan.back()] = std::move(*yeni);
        else d->erase(alan.back());
      }
      return c;
    }
  }
  return std::nullopt;
}

// Refuses the whole query on the first malformed part. Limits are 20 filters, 30 values for "in"
// and "array-contains-any", 5 sort fields and a result limit from 1 to 10000.
std::optional<BelgeSorgusu> belgeSorgusuCoz(const json& j, const Sinirlar& s) {
  if (!j.is_object() || !j.contains("koleksiyon") || !j["koleksiyon"].is_string()) return std::nullopt;
  BelgeSorgusu q;
  auto k = koleksiyonYolu(j["koleksiyon"].get<std::string>(), s);
  if (!k) return std::nullopt;
  q.koleksiyon = *k;
  static const std::vector<std::string> islecler = {"==", "!=", "<", "<=", ">", ">=", "array-contains",
                                                    "array-contains-any", "in"};
  if (j.contains("kosullar")) {
    if (!j["kosullar"].is_array() || j["kosullar"].size() > 20) return std::nullopt;
    for (const auto& k2 : j["kosullar"]) {
      if (!k2.is_array() || k2.size() != 3 || !k2[0].is_string() || !k2[1].is_string()) return std::nullopt;
      auto alan = alanYolu(k2[0].get<std::string>());
      auto islec = k2[1].get<std::string>();
      if (!alan || std::find(islecler.begin(), islecler.end(), islec) == islecler.end()) return std::nullopt;
      if ((islec == "in" || islec == "array-contains-any") && (!k2[2].is_array() || k2[2].size() > 30))
        return std::nullopt;
      q.kosullar.push_back({*alan, islec, k2[2]});
    }
  }
  if (j.contains("sira")) {
    if (!j["sira"].is_array() || j["sira"].size() > 5) return std::nullopt;
    for (const auto& o : j["sira"]) {
      if (!o.is_array() || o.size() != 2 || !o[0].is_string() || !o[1].is_string()) return std::nullopt;
      auto alan = alanYolu(o[0].get<std::string>());
      if (!alan || (o[1] != "asc" && o[1] != "desc")) return std::nullopt;
      q.sira.emplace_back(*alan, o[1] == "desc");
    }
  }
  if (j.contains("sinir")) {
    if (!j["sinir"].is_number_unsigned() || j["sinir"].get<std::uint64_t>() == 0 ||
        j["sinir"].get<std::uint64_t>() > 10000)
      return std::nullopt;
    q.sinir = j["sinir"].get<std::size_t>();
  }
  return q;
}

namespace {
// All number kinds share one rank, so an integer and a float compare by value and not by type.
int turSirasi(const json& d) {
  switch (d.type()) {
    case json::value_t::null: return 0;
    case json::value_t::boolean: return 1;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return 2;
    case json::value_t::string: return 3;
    case json::value_t::array: return 4;
    default: return 5;
  }
}
// Returns nullptr for a missing field or when a non-map stands in the path. A field that holds
// null gives a valid pointer, so the two cases stay distinct.
const json* alanAl(const json& belge, const std::vector<std::string>& alan) {
  const json* d = &belge;
  for (const auto& p : alan) {
    if (!d->is_object()) return nullptr;
    auto it = d->find(p);
    if (it == d->end()) return nullptr;
    d = &*it;
  }
  return d;
}
}  // namespace

// Values of different kinds are ordered by rank alone. Lists compare element by element and then
// by length, so [1,2] < [1,2,0] < [1,3]. Maps compare by their serialised text, which gives a
// stable order and nothing more meaningful.
int degerKarsilastir(const json& a, const json& b) {
  int ta = turSirasi(a), tb = turSirasi(b);
  if (ta != tb) return ta < tb ? -1 : 1;
  switch (ta) {
    case 1: return a.get<bool>() == b.get<bool>() ? 0 : (a.get<bool>() ? 1 : -1);
    case 2: {
      double x = a.get<double>(), y = b.get<double>();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case 3: return a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>()) < 0 ? -1 : (a == b ? 0 : 1);
    case 4:
      for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (int c = degerKarsilastir(a[i], b[i])) return c;
      return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    case 5: return a.dump() < b.dump() ? -1 : a.dump() > b.dump() ? 1 : 0;
    default: return 0;
  }
}

// The filters uid == "u1" and tags array-contains "x" give {"uid":"u1","tags":["x"]}. Dotted
// fields and other operators are left out. The null turns into a map on the first assignment.
json sorguOrnegi(const BelgeSorgusu& q) {
  json o = nullptr;
  for (const auto& k : q.kosullar) {
    if (k.alan.size() != 1) continue;
    if (k.islec == "==") o[k.alan[0]] = k.deger;
    else if (k.islec == "array-contains") o[k.alan[0]] = json::array({k.deger});
  }
  return o;
}

bool sorguyaUyar(const BelgeSorgusu& q, const json& belge) {
  for (const auto& k : q.kosullar) {
    const json* d = alanAl(belge, k.alan);
    const auto& o = k.islec;
    if (o == "array-contains") {
      if (!d || !d->is_array() || std::find(d->begin(), d->end(), k.deger) == d->end()) return false;
    } else if (o == "array-contains-any") {
      if (!d || !d->is_array()) return false;
      bool var = false;
      for (const auto& x : k.deger)
        if (std::find(d->begin(), d->end(), x) != d->end()) var = true;
      if (!var) return false;
    } else if (o == "in") {
      if (!d || std::none_of(k.deger.begin(), k.deger.end(), [&](const json& x) { return degerKarsilastir(*d, x) == 0; }))
        return false;
    } else {
      // A missing field fails the comparison operators outright, "!=" included.
      if (!d) return false;
      int c = degerKarsilastir(*d, k.deger);
      // Without the type test, the text "5" would pass > 3, because texts rank above numbers.
      bool ayni_tur = turSirasi(*d) == turSirasi(k.deger);
      if (o == "==" && c != 0) return false;
      if (o == "!=" && c == 0) return false;
      // Ranges compare only values of the same type.
      if ((o == "<" || o == "<=" || o == ">" || o == ">=") && !ayni_tur) return false;
      if (o == "<" && c >= 0) return false;
      if (o == "<=" && c > 0) return false;
      if (o == ">" && c <= 0) return false;
      if (o == ">=" && c < 0) return false;
    }
  }
  // Ordering by a field leaves out documents without it.
  for (const auto& [alan, azalan] : q.sira)
    if (!alanAl(belge, alan)) return false;
  return true;
}

std::vector<std::pair<std::string, json>> belgeSorgula(const BelgeSorgusu& q,
                                                       std::vector<std::pair<std::string, json>> belgeler) {
  // Filtering must come before sorting: sorguyaUyar drops documents that lack a sort field, and
  // the comparator dereferences alanAl without a check.
  std::erase_if(belgeler, [&](const auto& b) { return !sorguyaUyar(q, b.second); });
  std::stable_sort(belgeler.begin(), belgeler.end(), [&](const auto& a, const auto& b) {
    for (const auto& [alan, azalan] : q.sira) {
      int c = degerKarsilastir(*alanAl(a.second, alan), *alanAl(b.second, alan));
      if (c != 0) return azalan ? c > 0 : c < 0;
    }
    // Full ties fall back to ascending id, also under a descending sort, so the order and the cut
    // made by the limit do not depend on the input order.
    return a.first < b.first;
  });
  if (q.sinir && belgeler.size() > *q.sinir) belgeler.resize(*q.sinir);
  return belgeler;
}

}  // namespace quvana::sunucu
