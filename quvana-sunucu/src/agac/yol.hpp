// Tree paths, key order and value preparation shared by the tree engine and the rules.
#pragma once
#include <nlohmann/json.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvana::sunucu {

using json = nlohmann::json;
using Yol = std::vector<std::string>;

struct Sinirlar {
  std::size_t ileti_bayt = 1 << 20;     // one WebSocket message
  std::size_t anahtar_bayt = 768;       // one key
  std::size_t derinlik = 32;            // nesting of a stored value
  std::size_t dinleme_sayisi = 2000;    // listeners per connection
  std::size_t kullanici_dinleme = 4000; // listeners per account, over all its connections
  std::size_t sorgu_dinleme = 200;      // document query listeners per account (or signed-out connection)
  std::size_t toplam_dinleme = 200000;  // listeners of the whole server
  std::size_t kopunca_sayisi = 500;     // onDisconnect operations per connection
  std::size_t kopunca_bayt = 1 << 20;   // their values' bytes per connection
  std::size_t kullanici_bayt = 16u << 20;  // an account's own tree users/{uid}
  // Collections whose documents are held to fewer bytes than a message allows.
  std::map<std::string, std::size_t> belge_bayt = {{"sozArsivi", 128u << 10}};
};

bool anahtarGecerli(std::string_view anahtar, const Sinirlar& s);
// "a/b/c" (leading and trailing slashes ignored, empty text = root).
std::optional<Yol> yolCoz(std::string_view metin, const Sinirlar& s);
std::string yolMetni(const Yol& yol);
bool onEki(const Yol& kisa, const Yol& uzun);

// Keys that are 32-bit integers sort numerically before all others; the rest sort as text.
bool anahtarOnce(const std::string& a, const std::string& b);

// Validates and normalises a value to be stored: arrays become objects keyed by
// index, null children vanish, empty objects become null, {".sv":"timestamp"}
// becomes the server time. nullopt = invalid.
std::optional<json> degerHazirla(const json& deger, double simdi, const Sinirlar& s);

const json& agacAl(const json& kok, const Yol& yol);
// Replaces the subtree at yol (null removes it and prunes empty parents).
void agacKoy(json& kok, const Yol& yol, const json& deger);

// Key-ordered query: limit and bounds over the children of a value.
struct Sorgu {
  std::optional<std::string> baslangic, sonrasi, bitis, oncesi;
  std::optional<std::size_t> ilk, son;
  bool bos() const { return !baslangic && !sonrasi && !bitis && !oncesi && !ilk && !son; }
};
std::optional<Sorgu> sorguCoz(const json& j);
json sorguUygula(const json& deger, const Sorgu& s);
std::string sorguMetni(const Sorgu& s);

}  // namespace quvana::sunucu
