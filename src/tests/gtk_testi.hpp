// Shared by the suites that run the shell's windows: what the GTK and WebKit
// libraries keep until the process ends, and a timer on the event loop.
#pragma once
#include <glib.h>

#include <functional>

// Included by one file per test program: LSan looks this function up by name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0.so\n"
         "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libjavascriptcoregtk-4.1.so\nleak:libwebkit2gtk-4.1.so\n"
         "leak:libayatana\nleak:libdbusmenu\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\nleak:libatk\nleak:libdbus\n";
}

namespace quvana::gtk_testi {

// Calls f on the event loop after ms milliseconds.
inline void sonra(int ms, std::function<void()> f) {
  auto* p = new std::function<void()>(std::move(f));
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, guint(ms),
      [](gpointer d) -> gboolean {
        (*static_cast<std::function<void()>*>(d))();
        return G_SOURCE_REMOVE;
      },
      p, [](gpointer d) { delete static_cast<std::function<void()>*>(d); });
}

}  // namespace quvana::gtk_testi
