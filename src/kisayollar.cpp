/*
 * Turns the two binding texts into live registrations and passes their key events on to the tray
 * code. An update releases the old registrations, clears both stored texts under the shared
 * state's lock, then sends mute and deafen in turn through satir, which normalises, parses,
 * registers and stores. The service must be set up by kisayol_servisi_kur before kisayol_servisi
 * returns anything but null.
 */
#include "kisayollar.hpp"

#include "tepsi.hpp"
#include "ws_streamer.hpp"

#include <memory>

namespace quvana::commands {

namespace {

// Text of nothing but whitespace returns early, because substr would throw on an npos start.
std::string kirp(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string kucuk(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::unique_ptr<pencere::X11Kisayollar> g_servis;

// One row: nothing, or the error text for the page.
std::optional<std::string> satir(pencere::KisayolServisi& servis, const std::string& ham, const char* ad,
                                 const char* Ad, std::optional<std::string>& hedef) {
  // A blank binding means "no shortcut" and counts as success; hedef stays empty because the
  // caller has reset it.
  if (kirp(ham).empty()) return std::nullopt;
  std::string n = kisayol_normallestir(ham);
  ws_streamer::log_to_file(std::string("[SHORTCUT] Parsing ") + ad + " shortcut: '" + n + "'");
  auto c = pencere::kisayol_coz(n);
  if (auto* hata = std::get_if<std::string>(&c)) {
    ws_streamer::log_to_file(std::string("[SHORTCUT] Failed to parse ") + ad + " '" + n + "': " + *hata);
    return std::string("Failed to parse ") + ad + " shortcut '" + n + "': " + *hata;
  }
  if (auto hata = servis.kaydet(std::get<pencere::Kisayol>(c))) {
    ws_streamer::log_to_file(std::string("[SHORTCUT] Failed to register ") + ad + ": " + *hata);
    return std::string("Failed to register ") + ad + " shortcut: " + *hata;
  }
  ws_streamer::log_to_file(std::string("[SHORTCUT] ") + Ad + " shortcut registered: '" + n + "'");
  // Written only after the service accepted the combination, so a filled hedef stands for a live
  // registration.
  hedef = n;
  return std::nullopt;
}

}  // namespace

// Walks the pieces between plus signs and keeps the signs: " Control + m" becomes "ctrl+m" and
// "Win+F8" becomes "super+F8". Empty pieces survive, so "ctrl+" stays as it is and is left for
// kisayol_coz to reject.
std::string kisayol_normallestir(const std::string& metin) {
  std::string r;
  std::size_t bas = 0;
  for (;;) {
    auto p = metin.find('+', bas);
    std::string parca = kirp(metin.substr(bas, p == std::string::npos ? std::string::npos : p - bas));
    std::string k = kucuk(parca);
    if (k == "alt") parca = "alt";
    else if (k == "win" || k == "meta" || k == "super") parca = "super";
    else if (k == "ctrl" || k == "control") parca = "ctrl";
    else if (k == "shift") parca = "shift";
    r += parca;
    if (p == std::string::npos) break;
    r += '+';
    bas = p + 1;
  }
  return r;
}

std::optional<std::string> update_global_shortcuts(pencere::KisayolServisi& servis, const std::string& mute,
                                                   const std::string& deafen) {
  ws_streamer::log_to_file("[SHORTCUT] update_global_shortcuts called (mute: '" + mute + "', deafen: '" + deafen + "')");
  servis.hepsini_birak();
  tepsi::durumlari_kaydet();
  tepsi::ShortcutState* d = tepsi::shortcut_state();
  std::lock_guard kilit(d->kilit);
  d->mute.reset();
  d->deafen.reset();
  // An error here returns before deafen is tried; an error in the deafen step leaves mute
  // registered and stored.
  if (auto h = satir(servis, mute, "mute", "Mute", d->mute)) return h;
  if (auto h = satir(servis, deafen, "deafen", "Deafen", d->deafen)) return h;
  ws_streamer::log_to_file("[SHORTCUT] All shortcuts registered successfully");
  return std::nullopt;
}

pencere::KisayolServisi* kisayol_servisi() { return g_servis.get(); }

void kisayol_servisi_kur(pencere::Uygulama& app) {
  if (g_servis) return;
  // The callback holds a reference to app, so app must outlive the service. Later calls return
  // above and keep the first app.
  g_servis = std::make_unique<pencere::X11Kisayollar>([&app](const pencere::Kisayol& k, bool birakildi) {
    tepsi::on_global_shortcut(tepsi::uygulama_eylemleri(app), k, birakildi);
  });
}

}  // namespace quvana::commands
