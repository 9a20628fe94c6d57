// What every command record is made of: the types its fields use and the
// reader's description of records nested in commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace paylasim_ses {
// Share-audio mode; the order is the wire order.
enum class Kip : std::uint8_t { akilli, sistem, kapali };
}  // namespace paylasim_ses

namespace server {
struct Baglam;
}  // namespace server

namespace komut {

using json = nlohmann::json;
using paylasim_ses::Kip;
using server::Baglam;

// A command's record lists its fields for the reader in `uyeler` (a record
// without fields has none): `gerekli` for a field that must be there,
// `istege` for one that may be left out and keeps its default.

// Records inside commands: their name in refusals and their fields.
template <class T>
struct IcKayit;

using Liste = std::vector<std::string>;

}  // namespace komut
