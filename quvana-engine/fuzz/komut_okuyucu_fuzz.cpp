// The command reader over arbitrary page text: it must answer, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "komut.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  auto r = parse_command(std::string_view(reinterpret_cast<const char*>(veri), boy));
  if (auto* h = std::get_if<std::string>(&r); h && h->empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
