/*
 * Turns the argument list into a Secenekler record. For a numeric option, parse_arg finds the
 * text, sayi_oku checks it against the limit of the target type, and oku supplies the default when
 * either step yields nothing.
 */
#include "baslangic.hpp"

namespace baslangic {

std::optional<std::string> parse_arg(const std::vector<std::string>& argumanlar, std::string_view ad) {
  for (std::size_t k = 0; k < argumanlar.size(); ++k) {
    std::string_view a = argumanlar[k];
    // The '=' must follow the full name, so "--portx=1" does not match "--port".
    if (a.size() > ad.size() && a.starts_with(ad) && a[ad.size()] == '=') return std::string(a.substr(ad.size() + 1));
    if (a == ad) {
      if (k + 1 < argumanlar.size()) return argumanlar[k + 1];
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::uint64_t> sayi_oku(std::string_view m, std::uint64_t sinir) {
  if (!m.empty() && m.front() == '+') m.remove_prefix(1);
  if (m.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : m) {
    if (c < '0' || c > '9') return std::nullopt;
    auto r = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying: with a limit of 65535 and v at 6553, a 5 passes but a
    // 6 is refused. The limit must be at least 9, or the subtraction would wrap.
    if (v > (sinir - r) / 10) return std::nullopt;
    v = v * 10 + r;
  }
  return v;
}

namespace {
template <class T>
std::optional<T> secenek(const std::vector<std::string>& a, std::string_view ad) {
  auto d = parse_arg(a, ad);
  if (!d) return std::nullopt;
  auto v = sayi_oku(*d, std::numeric_limits<T>::max());
  if (!v) return std::nullopt;
  return static_cast<T>(*v);
}
}  // namespace

Secenekler oku(const std::vector<std::string>& a) {
  Secenekler s;
  // An unusable value counts as a missing one: "--port=70000" gives 7849.
  s.port = secenek<std::uint16_t>(a, "--port").value_or(7849);
  s.parent = secenek<std::uint32_t>(a, "--parent-pid");
  s.kare_olcum = secenek<std::uint32_t>(a, "--kare-olcum");
  s.sure = secenek<std::uint64_t>(a, "--sure").value_or(10);
  s.yukseklik = secenek<std::uint64_t>(a, "--yukseklik").value_or(1080);
  s.fps = secenek<std::uint64_t>(a, "--fps").value_or(60);
  for (const auto& x : a) s.asio_liste = s.asio_liste || x == "--asio-liste";
  return s;
}

std::string parent_yazi(const std::optional<std::uint32_t>& p) {
  return p ? "Some(" + std::to_string(*p) + ")" : "None";
}

}  // namespace baslangic
