/*
 * Forwards both calls to the shared ortak functions, so the nesting rule lives in one place.
 */
#include "sinir/json_oku.hpp"

namespace quvana::sunucu {

bool derinlikIcinde(std::string_view metin, std::size_t en_derin) { return ortak::derinlik_icinde(metin, en_derin); }

nlohmann::json jsonOku(std::string_view metin, std::size_t en_derin) { return ortak::json_oku(metin, en_derin); }

}  // namespace quvana::sunucu
