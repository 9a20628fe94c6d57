/*
 * Parses slash-separated paths, reads and writes subtrees of a JSON tree, normalises values before
 * storage and cuts key ranges out of an object. agacAl and agacKoy take a path as yolCoz returns
 * it; agacKoy stores its value as given, so normalising has to happen in degerHazirla beforehand.
 * A query goes from sorguCoz to sorguUygula, which relies on anahtarOnce for its order. Nothing is
 * remembered between calls, and bad input comes back as nullopt or false.
 */
#include "agac/yol.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quvana::sunucu {

bool anahtarGecerli(std::string_view a, const Sinirlar& s) {
  if (a.empty() || a.size() > s.anahtar_bayt) return false;
  // Unsigned matters: as signed char, UTF-8 bytes above 0x7f would be negative, fall below 0x20
  // and be refused.
  for (unsigned char c : a) {
    if (c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/')
      return false;
  }
  return true;
}

std::optional<Yol> yolCoz(std::string_view m, const Sinirlar& s) {
  Yol yol;
  std::size_t i = 0;
  while (i < m.size()) {
    auto j = m.find('/', i);
    if (j == std::string_view::npos) j = m.size();
    auto parca = m.substr(i, j - i);
    // Empty pieces are skipped wherever they stand, so "/a//b/" gives {a, b} and "/" gives the
    // root.
    if (!parca.empty()) {
      if (!anahtarGecerli(parca, s)) return std::nullopt;
      yol.emplace_back(parca);
    }
    i = j + 1;
  }
  if (yol.size() > s.derinlik) return std::nullopt;
  return yol;
}

std::string yolMetni(const Yol& yol) {
  std::string m;
  for (const auto& p : yol) {
    if (!m.empty()) m += '/';
    m += p;
  }
  return m;
}

bool onEki(const Yol& kisa, const Yol& uzun) {
  return kisa.size() <= uzun.size() && std::equal(kisa.begin(), kisa.end(), uzun.begin());
}

namespace {
std::optional<std::int64_t> tamsayi(const std::string& a) {
  // The longest 32-bit value, "-2147483648", has eleven characters.
  if (a.empty() || a.size() > 11) return std::nullopt;
  // A number has one accepted spelling. If "7" and "07" both counted as 7, neither would sort
  // before the other although they are different keys; "07" is ordered as text instead.
  if (a == "-0" || (a.size() > 1 && a[0] == '0') || (a.size() > 2 && a[0] == '-' && a[1] == '0'))
    return std::nullopt;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
  if (ec != std::errc() || p != a.data() + a.size()) return std::nullopt;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}
}  // namespace

bool anahtarOnce(const std::string& a, const std::string& b) {
  auto x = tamsayi(a), y = tamsayi(b);
  // "2" comes before "10" here; text order would put "10" first.
  if (x && y) return *x < *y;
  if (x) return true;
  if (y) return false;
  return a < b;
}

namespace {
bool hazirla(const json& g, json& c, double simdi, const Sinirlar& s, std::size_t derinlik) {
  if (derinlik > s.derinlik) return false;
  switch (g.type()) {
    case json::value_t::null:
    case json::value_t::boolean:
    case json::value_t::string:
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      c = g;
      return true;
    case json::value_t::number_float:
      c = g;
      return std::isfinite(g.get<double>());
    case json::value_t::array: {
      // c starts as null and turns into an object when the first child is written, which is how an
      // empty container ends up null.
      c = json(nullptr);
      for (std::size_t i = 0; i < g.size(); ++i) {
        json alt;
        if (!hazirla(g[i], alt, simdi, s, derinlik + 1)) return false;
        // A null element leaves a gap and does not shift the rest: [5, null, 7] becomes {"0": 5,
        // "2": 7}.
        if (!alt.is_null()) c[std::to_string(i)] = std::move(alt);
      }
      return true;
    }
    case json::value_t::object: {
      // Tested before the key loop, because anahtarGecerli refuses the dot in ".sv".
      if (g.size() == 1 && g.contains(".sv")) {
        if (g[".sv"] != "timestamp") return false;
        c = static_cast<std::int64_t>(simdi);
        return true;
      }
      c = json(nullptr);
      for (const auto& [k, v] : g.items()) {
        if (!anahtarGecerli(k, s)) return false;
        json alt;
        if (!hazirla(v, alt, simdi, s, derinlik + 1)) return false;
        if (!alt.is_null()) c[k] = std::move(alt);
      }
      return true;
    }
    default:
      return false;
  }
}
}  // namespace

std::optional<json> degerHazirla(const json& deger, double simdi, const Sinirlar& s) {
  json c;
  if (!hazirla(deger, c, simdi, s, 0)) return std::nullopt;
  return c;
}

// The result refers into kok, or to a shared null when the path leads nowhere, so use it before
// kok changes.
const json& agacAl(const json& kok, const Yol& yol) {
  static const json yok = nullptr;
  const json* d = &kok;
  for (const auto& p : yol) {
    if (!d->is_object()) return yok;
    auto it = d->find(p);
    if (it == d->end()) return yok;
    d = &*it;
  }
  return *d;
}

void agacKoy(json& kok, const Yol& yol, const json& deger) {
  if (yol.empty()) {
    kok = deger;
    return;
  }
  if (deger.is_null()) {
    // Walk down remembering the chain, then prune empty objects on the way up.
    std::vector<json*> zincir{&kok};
    for (std::size_t i = 0; i + 1 < yol.size(); ++i) {
      json* d = zincir.back();
      // With a scalar or a gap on the way there is nothing to remove, and no parents are created.
      if (!d->is_object()) return;
      auto it = d->find(yol[i]);
      if (it == d->end()) return;
      zincir.push_back(&*it);
    }
    json* son = zincir.back();
    if (!son->is_object()) return;
    son->erase(yol.back());
    // zincir[i] sits under key yol[i - 1] of zincir[i - 1]. Removing a/b/c from
    // {"a":{"b":{"c":1}}} empties b, then a, then the root, which becomes null; the first parent
    // that still has children stops the climb.
    for (std::size_t i = zincir.size() - 1; i > 0; --i) {
      if (zincir[i]->is_object() && zincir[i]->empty()) zincir[i - 1]->erase(yol[i - 1]);
      else break;
    }
    if (kok.is_object() && kok.empty()) kok = nullptr;
    return;
  }
  json* d = &kok;
  for (std::size_t i = 0; i + 1 < yol.size(); ++i) {
    // A scalar in the way is lost: writing 1 at a/b over {"a": 5} gives {"a": {"b": 1}}.
    if (!d->is_object()) *d = json::object();
    d = &(*d)[yol[i]];
  }
  if (!d->is_object()) *d = json::object();
  (*d)[yol.back()] = deger;
}

std::optional<Sorgu> sorguCoz(const json& j) {
  Sorgu s;
  if (j.is_null()) return s;
  if (!j.is_object()) return std::nullopt;
  for (const auto& [k, v] : j.items()) {
    if (k == "sira") {
      if (v != "anahtar") return std::nullopt;
    } else if (k == "ilk" || k == "son") {
      // Limits run from 1 to 100000; a negative or fractional number is not of the unsigned type
      // and fails first.
      if (!v.is_number_unsigned() || v.get<std::uint64_t>() == 0 || v.get<std::uint64_t>() > 100000)
        return std::nullopt;
      (k == "ilk" ? s.ilk : s.son) = v.get<std::size_t>();
    } else if (k == "baslangic" || k == "sonrasi" || k == "bitis" || k == "oncesi") {
      if (!v.is_string()) return std::nullopt;
      auto& h = k == "baslangic" ? s.baslangic : k == "sonrasi" ? s.sonrasi : k == "bitis" ? s.bitis : s.oncesi;
      h = v.get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  if (s.ilk && s.son) return std::nullopt;
  return s;
}

json sorguUygula(const json& deger, const Sorgu& s) {
  if (s.bos() || !deger.is_object()) return deger;
  std::vector<const std::string*> anahtarlar;
  anahtarlar.reserve(deger.size());
  for (const auto& [k, v] : deger.items()) anahtarlar.push_back(&k);
  std::sort(anahtarlar.begin(), anahtarlar.end(),
            [](const std::string* a, const std::string* b) { return anahtarOnce(*a, *b); });
  std::vector<const std::string*> kalan;
  for (const auto* k : anahtarlar) {
    // baslangic and bitis include their own key, sonrasi and oncesi leave it out.
    if (s.baslangic && anahtarOnce(*k, *s.baslangic)) continue;
    if (s.sonrasi && !anahtarOnce(*s.sonrasi, *k)) continue;
    if (s.bitis && anahtarOnce(*s.bitis, *k)) continue;
    if (s.oncesi && !anahtarOnce(*k, *s.oncesi)) continue;
    kalan.push_back(k);
  }
  // At most one limit is set after sorguCoz. For keys 1, 2, 10, ilk = 2 keeps 1 and 2, while son =
  // 2 sets bas to 1 and keeps 2 and 10.
  std::size_t bas = 0, son = kalan.size();
  if (s.ilk && *s.ilk < kalan.size()) son = *s.ilk;
  if (s.son && *s.son < kalan.size()) bas = kalan.size() - *s.son;
  json c = nullptr;
  for (std::size_t i = bas; i < son; ++i) c[*kalan[i]] = deger[*kalan[i]];
  return c;
}

// The json object sorts its fields, so equal queries give equal text whatever order they were
// written in.
std::string sorguMetni(const Sorgu& s) {
  json j = json::object();
  if (s.baslangic) j["baslangic"] = *s.baslangic;
  if (s.sonrasi) j["sonrasi"] = *s.sonrasi;
  if (s.bitis) j["bitis"] = *s.bitis;
  if (s.oncesi) j["oncesi"] = *s.oncesi;
  if (s.ilk) j["ilk"] = *s.ilk;
  if (s.son) j["son"] = *s.son;
  return j.dump();
}

}  // namespace quvana::sunucu
