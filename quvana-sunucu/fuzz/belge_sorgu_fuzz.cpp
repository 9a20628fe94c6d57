// The document query and write readers on arbitrary JSON, run over a small collection.
#include "belge/belge.hpp"
#include "buyuk_girdi.hpp"
#include "sinir/json_oku.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace quvana::sunucu;

// Inputs as large as one message of the server, read as the server reads them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quvana::ortak::buyuk_girdiler(argc, argv, Sinirlar{}.ileti_bayt);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  json j = jsonOku(std::string_view(reinterpret_cast<const char*>(veri), boy));
  if (j.is_discarded()) return 0;
  static const std::vector<std::pair<std::string, json>> belgeler = {
      {"a", json::parse(R"({"ad":"Ali","yas":30,"etiket":["gitar"],"ic":{"x":1}})")},
      {"b", json::parse(R"({"ad":"Veli","yas":"otuz","etiket":[],"ic":null})")},
      {"c", json::parse(R"({"yas":2.5,"liste":[[1],{"k":true}]})")},
  };
  Sinirlar s;
  if (auto q = belgeSorgusuCoz(j, s)) {
    auto c = belgeSorgula(*q, belgeler);
    if (q->sinir && c.size() > *q->sinir) __builtin_trap();
  }
  if (auto y = belgeYazisiCoz(j, s)) {
    std::string hata;
    for (const auto& [id, b] : belgeler) (void)belgeYazisiUygula(b, *y, 1.0, hata);
    (void)belgeYazisiUygula(nullptr, *y, 1.0, hata);
  }
  return 0;
}
