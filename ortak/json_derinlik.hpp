// Reading JSON that comes from outside a program: nesting is bounded before the parser
// builds anything, since copies, comparisons, printing and destruction of a value recurse
// once per level.
#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace quvana::ortak {

// Deeper than this, no honest message of our protocols goes.
inline constexpr std::size_t json_en_derin = 64;

// True when no array or object in the text nests deeper than en_derin (strings skipped).
bool derinlik_icinde(std::string_view metin, std::size_t en_derin = json_en_derin);
// The parsed value, or a discarded one when the text is not JSON or nests too deep.
nlohmann::json json_oku(std::string_view metin, std::size_t en_derin = json_en_derin);

}  // namespace quvana::ortak
