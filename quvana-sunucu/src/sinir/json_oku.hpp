// Reading JSON that comes from outside: nesting is bounded before the parser builds
// anything, since copies, comparisons and destruction of a value recurse per level.
#pragma once
#include "json_derinlik.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace quvana::sunucu {

// Deeper than this, no honest message of the protocol goes.
inline constexpr std::size_t json_en_derin = ortak::json_en_derin;

// True when no array or object in the text nests deeper than en_derin (strings skipped).
bool derinlikIcinde(std::string_view metin, std::size_t en_derin = json_en_derin);
// The parsed value, or a discarded one when the text is not JSON or nests too deep.
nlohmann::json jsonOku(std::string_view metin, std::size_t en_derin = json_en_derin);

}  // namespace quvana::sunucu
