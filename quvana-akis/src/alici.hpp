// The receiver's handling of one datagram, apart from the socket loop, so tests
// and the fuzzer can drive it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ag.hpp"

namespace akis {

struct AliciDurumu {
  int cozulemeyen = 0;  // undecryptable datagrams logged so far (at most 5)
  std::vector<std::uint8_t> acik;
  std::vector<std::uint8_t> muhurlu;
  std::vector<std::uint8_t> sarili;
};

// One datagram from `kaynak`, arrived at `simdi`.
void alici_isle(Ortak& o, AliciDurumu& d, std::span<const std::uint8_t> veri, const Adres& kaynak, An simdi);

}  // namespace akis
