// A whole recording through the runner, hop by hop as the engine streams it,
// with the model's latency taken off so the output lines up with the input.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "gurultu.hpp"

namespace gurultu {

// The model's delay in samples: the analysis window's overlap and the look-ahead frames.
std::variant<std::size_t, std::string> gecikme(std::span<const std::uint8_t> arsiv);

// One channel; error text on failure.
std::variant<std::vector<float>, std::string> temizle(Gurultu& g, std::span<const float> giris, std::size_t gecikme);

}  // namespace gurultu
