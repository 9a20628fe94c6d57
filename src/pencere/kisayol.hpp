// Key combinations of the global-shortcut service: parsed from accelerator text
// ("Ctrl+Shift+M", "F8") and written in the fixed text form
// ("shift+control+KeyM").
#pragma once
#include <optional>
#include <string>
#include <variant>

namespace quvana::pencere {

struct Kisayol {
  bool shift = false, control = false, alt = false, super = false;
  std::string kod;  // key code name: "F8", "KeyM", "Digit1", "Space", ...

  // shift+, control+, alt+, super+ in this order, then the key's code name.
  std::string metin() const;
  bool operator==(const Kisayol&) const = default;
};

// The combination, or the reason the text is not an accelerator.
std::variant<Kisayol, std::string> kisayol_coz(const std::string& metin);

}  // namespace quvana::pencere
