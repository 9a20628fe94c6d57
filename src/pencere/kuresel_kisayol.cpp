/*
 * Registers key combinations as passive grabs on the X11 root window and reports their presses and
 * releases to one handler. kaydet goes from code name to keysym to keycode, grabs the key once per
 * lock state and records it in tutulanlar; a GLib watch on the connection reads events and matches
 * them against that list. Without a usable display the connection stays null, kaydet returns an
 * error and hepsini_birak does nothing.
 */
#include "pencere/kuresel_kisayol.hpp"

#include <glib-unix.h>
#include <glib.h>
#include <xcb/xcb.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace quvana::pencere {

// Returns 0 for an unknown name. "KeyM" gives XK_a + 12, the lower-case symbol, which is what an
// unshifted letter key normally carries.
unsigned long kod_keysym(const std::string& kod) {
  if (kod.size() == 4 && kod.rfind("Key", 0) == 0 && kod[3] >= 'A' && kod[3] <= 'Z') return XK_a + (kod[3] - 'A');
  if (kod.size() == 6 && kod.rfind("Digit", 0) == 0 && kod[5] >= '0' && kod[5] <= '9') return XK_0 + (kod[5] - '0');
  if (kod.size() >= 2 && kod[0] == 'F') {
    int n = std::atoi(kod.c_str() + 1);
    // Rebuilding the name rejects forms that atoi would let through, such as "F05" or "F5x".
    if (n >= 1 && n <= 24 && kod == "F" + std::to_string(n)) return XK_F1 + unsigned(n - 1);
  }
  static const std::map<std::string, unsigned long> adlar{
      {"Space", XK_space},         {"Enter", XK_Return},        {"Tab", XK_Tab},
      {"Escape", XK_Escape},       {"Backspace", XK_BackSpace}, {"Delete", XK_Delete},
      {"Insert", XK_Insert},       {"Home", XK_Home},           {"End", XK_End},
      {"PageUp", XK_Page_Up},      {"PageDown", XK_Page_Down},  {"ArrowUp", XK_Up},
      {"ArrowDown", XK_Down},      {"ArrowLeft", XK_Left},      {"ArrowRight", XK_Right},
      {"Minus", XK_minus},         {"Equal", XK_equal},         {"Comma", XK_comma},
      {"Period", XK_period},       {"Slash", XK_slash},         {"Semicolon", XK_semicolon},
      {"Quote", XK_apostrophe},    {"BracketLeft", XK_bracketleft}, {"BracketRight", XK_bracketright},
      {"Backslash", XK_backslash}, {"Backquote", XK_grave},     {"PrintScreen", XK_Print},
      {"Pause", XK_Pause},         {"ScrollLock", XK_Scroll_Lock}, {"NumLock", XK_Num_Lock},
      {"CapsLock", XK_Caps_Lock},
  };
  auto it = adlar.find(kod);
  return it == adlar.end() ? 0 : it->second;
}

namespace {

// One entry stands for all the lock-state grabs of a combination.
struct Tutulan {
  xcb_keycode_t tus;
  std::uint16_t maske;  // without the lock modifiers
  Kisayol kisayol;
};

}  // namespace

// GLib callbacks hold the raw address of this object, so it must not move, and its pending sources
// must be removed before it is destroyed.
struct X11Kisayollar::Ic {
  Isleyici isleyici;
  xcb_connection_t* bag = nullptr;
  xcb_window_t kok = 0;
  guint izleme = 0, bosta = 0;
  std::vector<Tutulan> tutulanlar;

  // The lock modifiers a grab must also cover: CapsLock and whichever modifier NumLock sits on.
  std::uint16_t numlock = 0;

  // Lists the keycodes that carry a symbol, in ascending order; a failed reply gives an empty
  // list.
  std::vector<xcb_keycode_t> tuslar(unsigned long keysym) {
    std::vector<xcb_keycode_t> r;
    const xcb_setup_t* kur = xcb_get_setup(bag);
    int ilk = kur->min_keycode, adet = kur->max_keycode - kur->min_keycode + 1;
    auto* c = xcb_get_keyboard_mapping_reply(bag, xcb_get_keyboard_mapping(bag, xcb_keycode_t(ilk), std::uint8_t(adet)), nullptr);
    if (!c) return r;
    const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(c);
    int n = c->keysyms_per_keycode;
    // The table is flat, n symbols per keycode. With ilk 8 and n 7, keycode 58 is row 50 and its
    // two symbols are s[350] and s[351]. The break keeps a keycode from being listed twice.
    for (int k = 0; k < adet; ++k)
      for (int j = 0; j < n && j < 2; ++j)  // the unshifted and shifted symbol of the first group
        if (s[k * n + j] == keysym) {
          r.push_back(xcb_keycode_t(ilk + k));
          break;
        }
    std::free(c);
    return r;
  }

  void numlock_bul() {
    numlock = 0;
    auto num = tuslar(XK_Num_Lock);
    auto* c = xcb_get_modifier_mapping_reply(bag, xcb_get_modifier_mapping(bag), nullptr);
    if (!c) return;
    const xcb_keycode_t* m = xcb_get_modifier_mapping_keycodes(c);
    int n = c->keycodes_per_modifier;
    // The eight rows follow the modifier bits, so a NumLock key found in row 4 gives 1 << 4 = 16,
    // which is Mod2. Zero entries are unused slots.
    for (int mod = 0; mod < 8; ++mod)
      for (int j = 0; j < n; ++j)
        for (auto t : num)
          if (m[mod * n + j] == t && t != 0) numlock = std::uint16_t(1u << mod);
    std::free(c);
    // With no match, Mod2 is assumed, the usual place of NumLock.
    if (!numlock) numlock = XCB_MOD_MASK_2;
  }

  // X11 matches a grab's modifiers exactly, so without these variants a shortcut would go dead
  // while CapsLock or NumLock is on. With NumLock on 16 the masks are 0, 2, 16 and 18.
  std::vector<std::uint16_t> kilit_cesitleri() const {
    return {0, XCB_MOD_MASK_LOCK, numlock, std::uint16_t(XCB_MOD_MASK_LOCK | numlock)};
  }

  void olaylari_isle() {
    while (xcb_generic_event_t* o = xcb_poll_for_event(bag)) {
      // The top bit only marks events sent by another client and would spoil the comparison.
      std::uint8_t tur = o->response_type & 0x7f;
      if (tur == XCB_KEY_PRESS || tur == XCB_KEY_RELEASE) {
        auto* t = reinterpret_cast<xcb_key_press_event_t*>(o);
        // Drops lock and mouse-button bits to match the stored mask: Shift+Control with NumLock on
        // Mod2 arrives as 21 and becomes 5.
        std::uint16_t maske = t->state & std::uint16_t(~(XCB_MOD_MASK_LOCK | numlock)) &
                              (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4);
        for (auto& g : tutulanlar)
          if (g.tus == t->detail && g.maske == maske) {
            // Copied because the handler may register or release shortcuts, which can invalidate
            // g; for the same reason the loop ends right after the call.
            Kisayol k = g.kisayol;
            if (isleyici) isleyici(k, tur == XCB_KEY_RELEASE);
            break;
          }
      }
      std::free(o);
    }
  }
};

X11Kisayollar::X11Kisayollar(Isleyici isleyici, const char* ekran) : ic_(std::make_unique<Ic>()) {
  ic_->isleyici = std::move(isleyici);
  if (!ekran && !g_getenv("DISPLAY")) return;
  xcb_connection_t* b = xcb_connect(ekran, nullptr);
  if (xcb_connection_has_error(b)) {
    // XCB returns a connection object even on failure, and it still has to be released.
    xcb_disconnect(b);
    return;
  }
  ic_->bag = b;
  ic_->kok = xcb_setup_roots_iterator(xcb_get_setup(b)).data->root;
  // Needs bag, and must come before the first grab because kilit_cesitleri reads numlock.
  ic_->numlock_bul();
  ic_->izleme = g_unix_fd_add(
      xcb_get_file_descriptor(b), G_IO_IN,
      [](int, GIOCondition, gpointer d) -> gboolean {
        auto* ic = static_cast<Ic*>(d);
        ic->olaylari_isle();
        return xcb_connection_has_error(ic->bag) ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
      },
      ic_.get());
}

X11Kisayollar::~X11Kisayollar() {
  // The sources go first, since their callbacks use this object; the grabs are released while the
  // connection is still open.
  if (ic_->izleme) g_source_remove(ic_->izleme);
  if (ic_->bosta) g_source_remove(ic_->bosta);
  if (ic_->bag) {
    hepsini_birak();
    xcb_disconnect(ic_->bag);
  }
}

bool X11Kisayollar::bagli() const { return ic_->bag != nullptr; }

std::optional<std::string> X11Kisayollar::kaydet(const Kisayol& k) {
  if (!ic_->bag) return std::string("global shortcuts need an X11 display; this session has none (Wayland without XWayland)");
  unsigned long sym = kod_keysym(k.kod);
  // An unknown code name and a key absent from the keyboard both end in an empty list and share
  // one error.
  auto tuslar = sym ? ic_->tuslar(sym) : std::vector<xcb_keycode_t>{};
  if (tuslar.empty()) return "the keyboard has no key for " + k.kod;
  std::uint16_t maske = (k.shift ? XCB_MOD_MASK_SHIFT : 0) | (k.control ? XCB_MOD_MASK_CONTROL : 0) |
                        (k.alt ? XCB_MOD_MASK_1 : 0) | (k.super ? XCB_MOD_MASK_4 : 0);
  // When several keys carry the symbol, only the one with the lowest keycode is grabbed.
  xcb_keycode_t tus = tuslar.front();
  // Each lock state is a grab of its own; all are needed, so one refusal undoes the rest.
  std::vector<xcb_void_cookie_t> istekler;
  for (auto kilit : ic_->kilit_cesitleri())
    istekler.push_back(xcb_grab_key_checked(ic_->bag, 1, ic_->kok, std::uint16_t(maske | kilit), tus,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  bool alindi = true;
  // The loop goes on after a refusal so that the error reply of every request is collected and
  // freed.
  for (auto c : istekler)
    if (xcb_generic_error_t* h = xcb_request_check(ic_->bag, c)) {
      alindi = false;
      std::free(h);
    }
  if (!alindi) {
    // Ungrabbing a combination this client does not hold has no effect, so the refused ones need
    // no tracking.
    for (auto kilit : ic_->kilit_cesitleri()) xcb_ungrab_key(ic_->bag, tus, ic_->kok, std::uint16_t(maske | kilit));
    xcb_flush(ic_->bag);
    return "HotKey already registered: " + k.metin() + " is grabbed by another application";
  }
  ic_->tutulanlar.push_back({tus, maske, k});
  // Events read while waiting for the replies wait in the queue, not on the socket.
  if (!ic_->bosta)
    ic_->bosta = g_idle_add(
        [](gpointer d) -> gboolean {
          auto* ic = static_cast<Ic*>(d);
          // Cleared before the handlers run, so that a handler calling kaydet can queue another
          // pass.
          ic->bosta = 0;
          ic->olaylari_isle();
          return G_SOURCE_REMOVE;
        },
        ic_.get());
  return std::nullopt;
}

// Rebuilds the same masks that kaydet grabbed, so numlock must not change while grabs are held.
// The flush sends the buffered requests now instead of with some later call.
void X11Kisayollar::hepsini_birak() {
  if (!ic_->bag) return;
  for (auto& g : ic_->tutulanlar)
    for (auto kilit : ic_->kilit_cesitleri()) xcb_ungrab_key(ic_->bag, g.tus, ic_->kok, std::uint16_t(g.maske | kilit));
  ic_->tutulanlar.clear();
  xcb_flush(ic_->bag);
}

}  // namespace quvana::pencere
