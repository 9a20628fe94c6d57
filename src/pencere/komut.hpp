// Named commands of the bridge: a table from name to kind and body, and the
// typed argument readers whose failures become the page's rejection text.
#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quvana::pencere {

using Json = nlohmann::json;

enum class Tur { satir_ici, esli, esyok, ham };  // inline, sync, async, raw body

struct Istek {
  std::string ad;
  std::string pencere;  // label of the calling window
  Json arg = Json::object();
  std::vector<unsigned char> govde;           // raw-body commands only
  std::map<std::string, std::string> baslik;  // lower-case header names
  bool ham = false;                           // came through the raw-body path
};

// What a body answers: a JSON value, raw bytes, or an error text.
struct Cevap {
  enum class Cins { deger, ham, hata } cins = Cins::deger;
  Json deger;
  std::vector<unsigned char> bayt;
  std::string hata;

  static Cevap tamam(Json j = nullptr) { Cevap c; c.deger = std::move(j); return c; }
  static Cevap baytlar(std::vector<unsigned char> b) { Cevap c; c.cins = Cins::ham; c.bayt = std::move(b); return c; }
  static Cevap hatali(std::string m) { Cevap c; c.cins = Cins::hata; c.hata = std::move(m); return c; }
};

// Thrown by the argument readers; the dispatcher turns it into the rejection.
struct ArgumanHatasi : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Key that the bridge's parser adds to an object whose text named a key twice
// (the value is that key); record decoders refuse such objects.
inline constexpr const char* kYinelenenAnahtar = "\u0000yinelenen";

// Parses JSON text like Json::parse, but marks objects with a repeated key.
inline Json json_coz(const std::string& metin) {
  std::vector<std::vector<std::string>> anahtarlar;
  std::vector<std::string> yinelenen;
  auto geri = [&](int, Json::parse_event_t olay, Json& deger) {
    switch (olay) {
      case Json::parse_event_t::object_start:
        anahtarlar.emplace_back();
        yinelenen.emplace_back();
        break;
      case Json::parse_event_t::key: {
        auto k = deger.get<std::string>();
        auto& v = anahtarlar.back();
        if (std::find(v.begin(), v.end(), k) != v.end()) {
          if (yinelenen.back().empty()) yinelenen.back() = k;
        } else {
          v.push_back(k);
        }
        break;
      }
      case Json::parse_event_t::object_end:
        if (!yinelenen.back().empty() && deger.is_object()) deger[kYinelenenAnahtar] = yinelenen.back();
        anahtarlar.pop_back();
        yinelenen.pop_back();
        break;
      default:
        break;
    }
    return true;
  };
  return Json::parse(metin, geri, false);
}

namespace arg_ic {
inline std::string tur_adi(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "array";
    case Json::value_t::object: return "object";
    case Json::value_t::number_float: return "number";
    default: return "integer";
  }
}
[[noreturn]] inline void red(const Istek& i, const std::string& anahtar, const std::string& neden) {
  throw ArgumanHatasi("invalid args `" + anahtar + "` for command `" + i.ad + "`: " + neden);
}
template <class T>
T cevir(const Istek& i, const std::string& anahtar, const Json& j) {
  auto uymaz = [&](const char* beklenen) {
    red(i, anahtar, std::string("invalid type: ") + tur_adi(j) + ", expected " + beklenen);
  };
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) uymaz("a boolean");
    return j.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) uymaz("a string");
    return j.get<std::string>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer() && !j.is_number_unsigned()) uymaz("an integer");
    if (j.is_number_unsigned()) {
      auto v = j.get<std::uint64_t>();
      if (v > std::uint64_t(std::numeric_limits<T>::max())) red(i, anahtar, "integer out of range");
      return T(v);
    }
    auto v = j.get<std::int64_t>();
    if (v < std::int64_t(std::numeric_limits<T>::min()) ||
        (v > 0 && std::uint64_t(v) > std::uint64_t(std::numeric_limits<T>::max())))
      red(i, anahtar, "integer out of range");
    return T(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) uymaz("a number");
    return j.get<T>();
  } else if constexpr (std::is_same_v<T, Json>) {
    return j;
  } else {
    try {
      return j.get<T>();
    } catch (const std::exception& e) {
      red(i, anahtar, e.what());
    }
  }
}
}  // namespace arg_ic

// A required argument: missing or of the wrong type rejects the call.
template <class T>
T gerekli(const Istek& i, const std::string& anahtar) {
  if (!i.arg.is_object() || !i.arg.contains(anahtar)) arg_ic::red(i, anahtar, "missing required key " + anahtar);
  const Json& j = i.arg.at(anahtar);
  if constexpr (!std::is_same_v<T, Json>) {
    if (j.is_null()) arg_ic::red(i, anahtar, "missing required key " + anahtar);
  }
  return arg_ic::cevir<T>(i, anahtar, j);
}

// An optional argument: missing or null is nothing.
template <class T>
std::optional<T> istege_bagli(const Istek& i, const std::string& anahtar) {
  if (!i.arg.is_object() || !i.arg.contains(anahtar) || i.arg.at(anahtar).is_null()) return std::nullopt;
  return arg_ic::cevir<T>(i, anahtar, i.arg.at(anahtar));
}

struct Komut {
  Tur tur;
  std::function<Cevap(Istek&)> govde;
};

class KomutTablosu {
 public:
  void ekle(std::string ad, Tur tur, std::function<Cevap(Istek&)> govde) {
    komutlar_[std::move(ad)] = Komut{tur, std::move(govde)};
  }
  const Komut* bul(const std::string& ad) const {
    auto it = komutlar_.find(ad);
    return it == komutlar_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Komut>& hepsi() const { return komutlar_; }

  // Runs a body with its argument decoding; argument errors become the rejection.
  static Cevap calistir(const Komut& k, Istek& i) {
    try {
      return k.govde(i);
    } catch (const ArgumanHatasi& e) {
      return Cevap::hatali(e.what());
    } catch (const std::exception& e) {
      return Cevap::hatali(e.what());
    }
  }

 private:
  std::map<std::string, Komut> komutlar_;
};

}  // namespace quvana::pencere
