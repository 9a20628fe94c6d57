// Handlers: Screen capture and thumbnails.
#include "isleyiciler.hpp"

namespace server::isleyici {

json isle(komut::StartCapture&, Baglam&) { return henuz_yok("start_capture"); }

json isle(komut::Thumbnails&, Baglam&) { return henuz_yok("thumbnails"); }

json isle(komut::StopCapture&, Baglam&) { return henuz_yok("stop_capture"); }

json isle(komut::Monitors&, Baglam&) { return henuz_yok("monitors"); }

}  // namespace server::isleyici
