// The lesson-call gateway on arbitrary request bodies: any route, a fake token check.
#include "gorusme/gorusme.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

using namespace quvana::sunucu::gorusme;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
  std::string_view g(reinterpret_cast<const char*>(veri), boy);
  auto ad = adTemizle(g);
  if (ad.size() > 160) __builtin_trap();
  std::map<std::string, json> agac;
  // Joins the path parts with a slash after each, so {"a", "b"} is kept under "a/b/".
  auto anahtar = [](const std::vector<std::string>& y) {
    std::string s;
    for (auto& p : y) s += p + "/";
    return s;
  };
  // Time restarts at 0 for each input and moves on by 1000 per reading, so the same bytes replay
  // the same run.
  std::int64_t saat = 0;
  Kapi k({[&](const std::vector<std::string>& y) { return agac.count(anahtar(y)) ? agac[anahtar(y)] : json(); },
          [&](const std::vector<std::string>& y, const json& d) { agac[anahtar(y)] = d; },
          [](const std::string& j) -> std::optional<std::string> {
            return j == "t" ? std::optional<std::string>("u") : std::nullopt;
          },
          [&] { return saat += 1000; }, [](std::size_t n) { return std::string(n, 'A'); }});
  // The first line is the route, the rest the body; input without a newline exercises only
  // adTemizle.
  auto satir = g.find('\n');
  if (satir == std::string_view::npos) return 0;
  // Parses without throwing, so a malformed body reaches isle as a discarded value and must still
  // get a valid status.
  auto govde = json::parse(g.substr(satir + 1), nullptr, false);
  auto c = k.isle(std::string(g.substr(0, satir)), govde);
  if (c.durum < 200 || c.durum > 599) __builtin_trap();
  return 0;
}
