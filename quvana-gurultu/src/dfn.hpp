// The speech-enhancement runner: the model's three networks (encoder, ERB-gain
// decoder, deep-filter decoder) run one frame per hop on the inference engine,
// with the model's analysis, features, gains, deep filter and synthesis around
// them.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "gurultu.hpp"

namespace gurultu {

// Sets the runner up from an archive's contents; error text on failure.
std::variant<std::unique_ptr<Gurultu>, std::string> dfn_kur(const Model& m, const Ayarlar& ayar);

}  // namespace gurultu
