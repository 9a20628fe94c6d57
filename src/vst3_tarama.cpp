/*
 * Produces a plug-in scan result and keeps such results in a JSON cache file under APPDATA. tara
 * looks for no plug-ins: it returns empty lists with kTaramaYok as the error. Reading runs through
 * vst3_onbellek, which parses the file and has sonuc_coz check it against the key tables; any
 * failure gives JSON null, so callers see a missing and a damaged cache alike. Writing problems
 * are at most logged.
 */
#include "vst3_tarama.hpp"

#include "ws_streamer.hpp"

#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace quvana::vst3_tarama {

namespace fs = std::filesystem;

namespace {

enum class T { metin, u32, u64, mantik, liste, metin_ya_da_null };

struct Anahtar {
  const char* ad;
  T tur;
};

bool uyar(const Json& v, T t) {
  switch (t) {
    case T::metin: return v.is_string();
    case T::u32: return v.is_number_unsigned() && v.get<std::uint64_t>() <= 0xffffffffull;
    // The parser stores non-negative integers as unsigned, so negative numbers and fractions fail.
    // A value assigned from a plain int, like those in tara, passes only after a dump and parse.
    case T::u64: return v.is_number_unsigned();
    case T::mantik: return v.is_boolean();
    case T::liste: return v.is_array();
    case T::metin_ya_da_null: return v.is_string() || v.is_null();
  }
  return false;
}

// One record from an object (unknown keys ignored) or an array in key order; every key
// required but the optional last one.
std::optional<Json> kayit(const Json& j, const std::vector<Anahtar>& anahtarlar, bool son_istege_bagli = false) {
  Json r = Json::object();
  std::size_t gerekli = anahtarlar.size() - (son_istege_bagli ? 1 : 0);
  if (j.is_array()) {
    // Only the optional last key may be left off; an array with extra elements is refused, unlike
    // an object with extra keys.
    if (j.size() < gerekli || j.size() > anahtarlar.size()) return std::nullopt;
    for (std::size_t k = 0; k < anahtarlar.size(); ++k) {
      if (k >= j.size()) {
        // A missing optional value is stored as null, so the finished record has every key.
        r[anahtarlar[k].ad] = nullptr;
        continue;
      }
      if (!uyar(j[k], anahtarlar[k].tur)) return std::nullopt;
      r[anahtarlar[k].ad] = j[k];
    }
    return r;
  }
  if (!j.is_object()) return std::nullopt;
  for (std::size_t k = 0; k < anahtarlar.size(); ++k) {
    const auto& a = anahtarlar[k];
    if (!j.contains(a.ad)) {
      if (k < gerekli) return std::nullopt;
      r[a.ad] = nullptr;
      continue;
    }
    if (!uyar(j[a.ad], a.tur)) return std::nullopt;
    r[a.ad] = j[a.ad];
  }
  return r;
}

// The order matters: a record given as an array is matched to these keys by position.
const std::vector<Anahtar> kEklenti = {{"yol", T::metin},       {"ad", T::metin},         {"uretici", T::metin},
                                       {"surum", T::metin},     {"kategori", T::metin},   {"uid", T::metin},
                                       {"ses_girisi", T::u32},  {"ses_cikisi", T::u32},   {"midi_var", T::mantik},
                                       {"arayuz_var", T::mantik}};
const std::vector<Anahtar> kAtlanan = {{"yol", T::metin}, {"sebep", T::metin}, {"ayrinti", T::metin}};
// "hata" must stay last, since only the last key can be optional.
const std::vector<Anahtar> kSonuc = {{"bicim", T::u32},       {"tarih", T::u64},      {"sure_ms", T::u64},
                                     {"eklentiler", T::liste}, {"atlananlar", T::liste}, {"hata", T::metin_ya_da_null}};

// Rewrites the entries in place and stops at the first bad one, so after false the list is half
// converted and must be dropped.
bool liste_coz(Json& liste, const std::vector<Anahtar>& anahtarlar) {
  for (auto& e : liste) {
    auto k = kayit(e, anahtarlar);
    if (!k) return false;
    e = std::move(*k);
  }
  return true;
}

}  // namespace

Json tara() {
  auto simdi = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  Json r = Json::object();
  r["bicim"] = 3;
  // A clock set before 1970 gives a negative count, which would become a huge unsigned number.
  r["tarih"] = simdi < 0 ? std::uint64_t(0) : std::uint64_t(simdi);
  r["sure_ms"] = 0;
  r["eklentiler"] = Json::array();
  r["atlananlar"] = Json::array();
  r["hata"] = kTaramaYok;
  return r;
}

std::optional<fs::path> onbellek_yolu() {
  const char* appdata = std::getenv("APPDATA");
  // An unset or non-UTF-8 APPDATA means no cache at all.
  if (!appdata || !g_utf8_validate(appdata, -1, nullptr)) return std::nullopt;
  fs::path klasor = fs::path(appdata) / "Quvana";
  std::error_code hata;
  fs::create_directories(klasor, hata);
  if (hata || !fs::is_directory(klasor, hata)) return std::nullopt;
  return klasor / "vst3-tarama.json";
}

void onbellek_yaz(const Json& sonuc) {
  auto yol = onbellek_yolu();
  if (!yol) return;
  std::string metin = sonuc.dump();
  std::ofstream f(*yol, std::ios::binary | std::ios::trunc);
  if (f) f.write(metin.data(), std::streamsize(metin.size()));
  // Closing flushes the buffer, so a full disk may show up only here; the state is therefore
  // tested once more afterwards.
  if (f) f.close();
  if (!f) {
    // errno may still be 0 after a stream failure, and EIO then stands in so the log does not
    // report success.
    std::error_code e(errno ? errno : EIO, std::generic_category());
    ws_streamer::log_to_file("[VST3] onbellek yazilamadi: " + e.message());
  }
}

std::optional<Json> sonuc_coz(const Json& j) {
  auto r = kayit(j, kSonuc, true);
  // The record is tested first, because the list checks dereference it.
  if (!r || !liste_coz((*r)["eklentiler"], kEklenti) || !liste_coz((*r)["atlananlar"], kAtlanan)) return std::nullopt;
  return r;
}

Json vst3_onbellek() {
  auto yol = onbellek_yolu();
  if (!yol) return nullptr;
  std::ifstream f(*yol, std::ios::binary);
  if (!f) return nullptr;
  std::string metin((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The false argument turns off exceptions; bad JSON comes back as a discarded value.
  Json j = Json::parse(metin, nullptr, false);
  if (j.is_discarded()) return nullptr;
  auto r = sonuc_coz(j);
  // A cache with another format number is treated as absent, so the number here must match the one
  // tara writes.
  if (!r || (*r)["bicim"] != 3) return nullptr;
  return *r;
}

}  // namespace quvana::vst3_tarama
