// Relay frames as the relay's tests write them: "QVA1", type, relay id, body.
#pragma once

#include <cstdint>
#include <vector>

namespace aktarici_testi {

using B = std::vector<std::uint8_t>;

inline B cerceve(std::uint8_t tur, const B& kimlik, const B& govde) {
  B v = {'Q', 'V', 'A', '1', tur};
  v.insert(v.end(), kimlik.begin(), kimlik.end());
  v.insert(v.end(), govde.begin(), govde.end());
  return v;
}

}  // namespace aktarici_testi
