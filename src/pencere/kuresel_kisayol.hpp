// The global-shortcut service: key combinations grabbed on the X11 root window,
// so they reach the app while another window has the focus.
#pragma once
#include "pencere/kisayol.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quvana::pencere {

class KisayolServisi {
 public:
  virtual ~KisayolServisi() = default;
  // Nothing, or why the combination could not be taken (another client holds it, no X11 display).
  virtual std::optional<std::string> kaydet(const Kisayol& k) = 0;
  virtual void hepsini_birak() = 0;
};

// Grabs through its own X connection, watched on the GLib main loop; the handler
// runs there for every press and release of a registered combination.
class X11Kisayollar : public KisayolServisi {
 public:
  using Isleyici = std::function<void(const Kisayol&, bool birakildi)>;
  // ekran: an X display name; null takes $DISPLAY.
  explicit X11Kisayollar(Isleyici isleyici, const char* ekran = nullptr);
  ~X11Kisayollar() override;
  std::optional<std::string> kaydet(const Kisayol& k) override;
  void hepsini_birak() override;
  bool bagli() const;

  struct Ic;

 private:
  std::unique_ptr<Ic> ic_;
};

// The X keysym of a code name ("F8", "KeyM", "Digit1", "Space"); 0 when unknown.
unsigned long kod_keysym(const std::string& kod);

}  // namespace quvana::pencere
