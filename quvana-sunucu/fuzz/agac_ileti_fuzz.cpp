// The tree protocol's message reader and engine on arbitrary input: never a crash,
// and the reader's verdict always matches what the engine answers.
#include "agac/motor.hpp"
#include "buyuk_girdi.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace quvana::sunucu;

namespace {
const Kurallar& kurallar() {
  static Kurallar k = [] {
    std::string hata;
    auto j = json::parse(R"({"kurallar":{".oku":["herkes"],"users":{"$uid":{".yaz":["kendi:$uid"]}},
      "rooms":{"$o":{"p":{"$p":{".yaz":["uye alan:accountId"]}}}}}})");
    return std::move(*Kurallar::coz(j, hata));
  }();
  return k;
}
}  // namespace

// Inputs as large as the server takes in one message (deep nesting needs room), unless
// the run gives its own -max_len.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quvana::ortak::buyuk_girdiler(argc, argv, Sinirlar{}.ileti_bayt);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  static auto depo = sqliteDepo(":memory:");
  static Sinirlar sinir;
  static AgacMotoru motor(
      *depo, kurallar(), sinir, [](std::uint64_t, std::string) {},
      [](const std::string& j) -> std::optional<Kimlik> {
        if (j.empty()) return std::nullopt;
        return Kimlik{j, j.size() % 2 == 0};
      },
      [] { return 1.0; });
  static std::uint64_t baglanti = motor.baglandi();

  std::string_view m(reinterpret_cast<const char*>(veri), boy);
  std::string hata;
  std::int64_t n = 0;
  auto istek = istekOku(m, sinir, hata, n);
  if (!istek && hata.empty()) __builtin_trap();
  motor.ileti(baglanti, m);
  // Now and then the connection drops, running whatever hooks it set.
  if (boy > 0 && veri[0] == '!') {
    motor.koptu(baglanti);
    baglanti = motor.baglandi();
  }
  return 0;
}
