/*
 * Runs the GTK main loop and the WebKitGTK windows that show the app's pages, and serves those
 * pages through a custom URI scheme. A page calls native code by script message or by a POST to
 * that scheme; both routes check a token and the page's origin, then meet in cagri. From there a
 * call goes to the framework commands, runs in place, or moves to a worker pool whose answer
 * returns through ana_is. Events travel the other way, as script evaluated in the page. The C
 * callbacks reach the application through one global pointer, so an Uygulama must exist before any
 * window.
 */
#include "pencere/pencere.hpp"

#include "pencere/tus_sirasi.hpp"

#include "kopru_js.hpp"
#include "varlik/istek.hpp"

#include <gtk/gtk.h>
#include <jsc/jsc.h>
#include <webkit2/webkit2.h>
#include <sys/random.h>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <cstdio>
#include <map>
#include <mutex>

namespace quvana::pencere {

namespace {

// Set by the Uygulama constructor and cleared by its destructor. The callbacks below test it for
// null, since GTK and WebKit signals can still fire during teardown.
Uygulama* g_ornek = nullptr;

// Replaces each occurrence of ne. The search resumes behind the inserted text, so a replacement
// that itself contains ne is not expanded again. ne must not be empty, or the search would match
// at every step and not end.
std::string yerine_koy(std::string s, const std::string& ne, const std::string& ile) {
  for (auto p = s.find(ne); p != std::string::npos; p = s.find(ne, p + ile.size())) s.replace(p, ne.size(), ile);
  return s;
}

// Returns 32 random bytes as 64 lowercase hex digits. Every page call has to present this value.
std::string rastgele_jeton() {
  unsigned char b[32];
  std::size_t alinan = 0;
  while (alinan < sizeof b) {
    // getrandom may deliver fewer bytes than asked, so the loop continues from what has arrived; a
    // failed call adds nothing and is tried again.
    auto n = getrandom(b + alinan, sizeof b - alinan, 0);
    if (n > 0) alinan += std::size_t(n);
  }
  static const char* h = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) {
    // High half first: byte 0xA7 gives h[10] and h[7], that is "a7".
    s += h[c >> 4];
    s += h[c & 15];
  }
  return s;
}

// The `true` escapes everything outside ASCII, so the text can be pasted into script source
// without line separators or encoding getting in the way. Invalid UTF-8 becomes the replacement
// character; the default handler would throw.
std::string json_dok(const Json& j) { return j.dump(-1, ' ', true, Json::error_handler_t::replace); }

// Missing parts are empty strings, and port stays -1 when the address names none.
struct UriParca {
  std::string sema, ev, yol, sorgu;
  int port = -1;
};

// Splits an address with GLib's parser; nothing when it does not parse. The parts keep their
// percent-encoding, so a caller that needs plain text has to decode it.
std::optional<UriParca> uri_ayir(const std::string& adres) {
  GError* hata = nullptr;
  GUri* u = g_uri_parse(adres.c_str(), GUriFlags(G_URI_FLAGS_ENCODED), &hata);
  if (!u) {
    g_clear_error(&hata);
    return std::nullopt;
  }
  UriParca p;
  // GLib may return null for a part, and building a std::string from null is undefined, hence the
  // test on each one.
  p.sema = g_uri_get_scheme(u) ? g_uri_get_scheme(u) : "";
  p.ev = g_uri_get_host(u) ? g_uri_get_host(u) : "";
  p.yol = g_uri_get_path(u) ? g_uri_get_path(u) : "";
  p.port = g_uri_get_port(u);
  p.sorgu = g_uri_get_query(u) ? g_uri_get_query(u) : "";
  g_uri_unref(u);
  // Schemes are case-insensitive; lowering them here lets callers compare with ==.
  for (auto& c : p.sema) c = char(g_ascii_tolower(c));
  return p;
}

// g_bytes_new copies the data, so the caller's buffer may go away as soon as this returns. The
// stream holds its own reference to the copy; the caller owns the stream.
GInputStream* bayt_akisi(const void* veri, std::size_t boy) {
  GBytes* b = g_bytes_new(veri, boy);
  GInputStream* s = g_memory_input_stream_new_from_bytes(b);
  g_bytes_unref(b);
  return s;
}

// `ek`: further response headers (name, value).
void sema_yanitla(WebKitURISchemeRequest* istek, int durum, const std::string& tur, const void* veri, std::size_t boy,
                  std::initializer_list<std::pair<const char*, std::string>> ek = {}) {
  GInputStream* s = bayt_akisi(veri, boy);
  WebKitURISchemeResponse* y = webkit_uri_scheme_response_new(s, gint64(boy));
  // The null reason phrase leaves WebKit to use the standard text for the status.
  webkit_uri_scheme_response_set_status(y, guint(durum), nullptr);
  webkit_uri_scheme_response_set_content_type(y, tur.c_str());
  // Explicit headers, so the page's fetch sees the content type.
  SoupMessageHeaders* bas = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(bas, "Content-Type", tur.c_str());
  soup_message_headers_set_content_length(bas, goffset(boy));
  for (const auto& [ad, deger] : ek)
    if (!deger.empty()) soup_message_headers_replace(bas, ad, deger.c_str());
  // The app's own pages only; in development builds they come from the development server.
  auto* uyg = Uygulama::ornek();
  std::string koken = kUygulamaKoku;
  // A browser's Origin value carries no trailing slash, so slashes at the end of the configured
  // address are cut; otherwise the allowed origin would not match the page's.
  if (uyg && uyg->baglam().gelistirme_adresi) {
    koken = *uyg->baglam().gelistirme_adresi;
    while (!koken.empty() && koken.back() == '/') koken.pop_back();
  }
  soup_message_headers_replace(bas, "Access-Control-Allow-Origin", koken.c_str());
  webkit_uri_scheme_response_set_http_headers(y, bas);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(istek, y);
  // Finishing the request does not take over these references; both are dropped here.
  g_object_unref(y);
  g_object_unref(s);
}

// Fails the load itself, so the page sees a network error and not an HTTP status. The error stays
// ours to free after the call.
void sema_hatasi(WebKitURISchemeRequest* istek, const char* neden) {
  GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, neden);
  webkit_uri_scheme_request_finish_error(istek, e);
  g_error_free(e);
}

}  // namespace

// State kept out of the header. derin is read and written only under derin_kilidi, which is
// mutable so that the const getter can lock it; sema_kayitli has no lock and is used from
// pencere_ac alone.
struct Uygulama::Ic {
  boost::asio::thread_pool havuz{4};
  mutable std::mutex derin_kilidi;
  std::vector<std::string> derin;
  bool sema_kayitli = false;
};

std::vector<std::string> uygulama_kokenleri(const Baglam& b) {
  std::vector<std::string> k{kUygulamaKoku};
  if (b.gelistirme_adresi) {
    auto g = uri_ayir(*b.gelistirme_adresi);
    if (g) {
      k.push_back(g->sema + "://127.0.0.1:" + std::to_string(g->port));
      k.push_back(g->sema + "://localhost:" + std::to_string(g->port));
    }
  }
  return k;
}

// ---- Pencere -------------------------------------------------------------

bool Pencere::goster() {
  // The window methods all tolerate a Pencere without a GTK window: actions return false and
  // queries give a neutral value.
  if (!pencere_) return false;
  gtk_widget_show(pencere_);
  return true;
}
bool Pencere::gizle() {
  if (!pencere_) return false;
  gtk_widget_hide(pencere_);
  return true;
}
bool Pencere::odakla() {
  if (!pencere_) return false;
  // Presenting raises the window and asks for focus; the web view then has to take the focus
  // inside it, or key presses would not reach the page.
  gtk_window_present(GTK_WINDOW(pencere_));
  gtk_widget_grab_focus(GTK_WIDGET(web_));
  return true;
}
bool Pencere::simge_durumundan_cikar() {
  if (!pencere_) return false;
  gtk_window_deiconify(GTK_WINDOW(pencere_));
  return true;
}
bool Pencere::simge_durumuna_al() {
  if (!pencere_) return false;
  gtk_window_iconify(GTK_WINDOW(pencere_));
  return true;
}
bool Pencere::buyut() {
  if (!pencere_) return false;
  gtk_window_maximize(GTK_WINDOW(pencere_));
  return true;
}
bool Pencere::kucult() {
  if (!pencere_) return false;
  gtk_window_unmaximize(GTK_WINDOW(pencere_));
  return true;
}
// Decides by GTK's current state, which follows the window manager, and not by a flag kept here
// that could drift from it.
bool Pencere::buyutmeyi_cevir() { return buyuk_mu() ? kucult() : buyut(); }
bool Pencere::gorunur_mu() const { return pencere_ && gtk_widget_get_visible(pencere_); }
bool Pencere::buyuk_mu() const { return pencere_ && gtk_window_is_maximized(GTK_WINDOW(pencere_)); }
bool Pencere::odakli_mi() const { return pencere_ && gtk_window_is_active(GTK_WINDOW(pencere_)); }

// Hands the move over to the window manager, for pages that draw their own title bar. It passes
// button 1 and the pointer's current root position as the start of the drag; without a seat or
// pointer it returns false.
bool Pencere::surukle() {
  if (!pencere_) return false;
  GdkSeat* koltuk = gdk_display_get_default_seat(gtk_widget_get_display(pencere_));
  GdkDevice* isaretci = koltuk ? gdk_seat_get_pointer(koltuk) : nullptr;
  if (!isaretci) return false;
  int x = 0, y = 0;
  gdk_device_get_position(isaretci, nullptr, &x, &y);
  gtk_window_begin_move_drag(GTK_WINDOW(pencere_), 1, x, y, GDK_CURRENT_TIME);
  return true;
}

bool Pencere::simge_ayarla(const Simge& s) {
  // The buffer must hold exactly four bytes per pixel: a 32 by 32 icon needs 4096. GdkPixbuf reads
  // rows by the stride given below, so a shorter buffer would be read past its end. The product is
  // computed as size_t to keep it from wrapping in a narrower type.
  if (!pencere_ || s.genislik == 0 || s.yukseklik == 0 ||
      s.rgba.size() != std::size_t(s.genislik) * s.yukseklik * 4)
    return false;
  GBytes* b = g_bytes_new(s.rgba.data(), s.rgba.size());
  // Eight bits per channel with alpha; the stride is the packed row, 128 bytes for a width of 32.
  // The pixbuf keeps its own reference to the bytes, so ours can be dropped straight after.
  GdkPixbuf* p = gdk_pixbuf_new_from_bytes(b, GDK_COLORSPACE_RGB, TRUE, 8, int(s.genislik), int(s.yukseklik),
                                           int(s.genislik * 4));
  g_bytes_unref(b);
  if (!p) return false;
  gtk_window_set_icon(GTK_WINDOW(pencere_), p);
  // The window holds its own reference to the icon.
  g_object_unref(p);
  return true;
}

bool Pencere::baslik_ayarla(const std::string& t) {
  if (!pencere_) return false;
  gtk_window_set_title(GTK_WINDOW(pencere_), t.c_str());
  return true;
}
std::string Pencere::baslik() const {
  // GTK returns null for a window without a title, which becomes an empty string here.
  const char* t = pencere_ ? gtk_window_get_title(GTK_WINDOW(pencere_)) : nullptr;
  return t ? t : "";
}
int Pencere::olcek() const { return pencere_ ? gtk_widget_get_scale_factor(pencere_) : 1; }

// GTK measures in logical pixels; the page gets device pixels. A window 400 wide at scale 2 is
// reported as 800. Without a window both values are 0.
Json Pencere::ic_boyut() const {
  int g = 0, y = 0;
  if (pencere_) gtk_window_get_size(GTK_WINDOW(pencere_), &g, &y);
  return {{"width", g * olcek()}, {"height", y * olcek()}};
}

Json Pencere::dis_boyut() const {
  GdkWindow* w = pencere_ ? gtk_widget_get_window(pencere_) : nullptr;
  // A window that has not been realized has no GdkWindow and so no frame to measure; the inner
  // size stands in.
  if (!w) return ic_boyut();
  GdkRectangle r{};
  gdk_window_get_frame_extents(w, &r);
  return {{"width", r.width * olcek()}, {"height", r.height * olcek()}};
}

// Describes the monitor that holds the window, or null when the window is not realized or no
// monitor is found. The page must expect both.
Json Pencere::bulundugu_ekran() const {
  GdkWindow* w = pencere_ ? gtk_widget_get_window(pencere_) : nullptr;
  GdkDisplay* d = pencere_ ? gtk_widget_get_display(pencere_) : nullptr;
  GdkMonitor* m = w && d ? gdk_display_get_monitor_at_window(d, w) : nullptr;
  if (!m) return nullptr;
  // Position and size are multiplied by this monitor's own scale factor, not by the window's.
  int o = gdk_monitor_get_scale_factor(m);
  GdkRectangle g{}, a{};
  gdk_monitor_get_geometry(m, &g);
  // The work area leaves out panels and docks, so it can be smaller than the geometry.
  gdk_monitor_get_workarea(m, &a);
  auto alan = [o](const GdkRectangle& r) {
    return Json{{"position", {{"x", r.x * o}, {"y", r.y * o}}}, {"size", {{"width", r.width * o}, {"height", r.height * o}}}};
  };
  const char* ad = gdk_monitor_get_model(m);
  Json e = alan(g);
  e["name"] = ad ? Json(ad) : Json(nullptr);
  e["scaleFactor"] = o;
  e["workArea"] = alan(a);
  return e;
}

bool Pencere::arka_plan_ayarla(const std::array<std::uint8_t, 4>& c) {
  if (!web_) return false;
  // GdkRGBA takes channels from 0 to 1: 255 becomes 1.0 and 51 becomes 0.2. The .0 matters, since
  // integer division would turn every value below 255 into 0.
  GdkRGBA r{c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0};
  webkit_web_view_set_background_color(web_, &r);
  return true;
}

std::string Pencere::adres() const {
  const char* u = web_ ? webkit_web_view_get_uri(web_) : nullptr;
  return u ? u : "";
}
void Pencere::yeniden_yukle() {
  if (web_) webkit_web_view_reload(web_);
}

// Starts the script and does not wait for it. With no callback given, its result and any error it
// raises are dropped. The length is passed explicitly, so the text need not end at a null byte.
void Pencere::betik_calistir(const std::string& js) {
  if (!web_) return;
  webkit_web_view_evaluate_javascript(web_, js.c_str(), gssize(js.size()), nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

// ---- Uygulama --------------------------------------------------------------

Uygulama::Uygulama(Baglam baglam) : baglam_(std::move(baglam)), ic_(std::make_unique<Ic>()) {
  jeton_ = rastgele_jeton();
  // The default opener hands the address to the desktop's registered handler. GLib reports a
  // failure through the error as well, which has to be freed even though only the result is used.
  acici_ = [](const std::string& adres) {
    GError* e = nullptr;
    bool ok = g_app_info_launch_default_for_uri(adres.c_str(), nullptr, &e);
    if (e) g_error_free(e);
    return ok;
  };
  g_ornek = this;
}

Uygulama::~Uygulama() {
  // Waits for queued and running commands before the rest is taken apart. The windows follow while
  // their Pencere objects still exist, because signal handlers carry raw pointers to them.
  ic_->havuz.join();
  for (auto& p : pencereler_)
    if (p->pencere_) gtk_widget_destroy(p->pencere_);
  // Leaves the pointer alone if a newer instance has already replaced it.
  if (g_ornek == this) g_ornek = nullptr;
}

Uygulama* Uygulama::ornek() { return g_ornek; }

// Taken by value and moved in under the lock; the getter returns a copy, so no caller holds a
// reference into the guarded list.
void Uygulama::derin_baglantilar(std::vector<std::string> v) {
  std::lock_guard k(ic_->derin_kilidi);
  ic_->derin = std::move(v);
}
std::vector<std::string> Uygulama::derin_baglantilar() const {
  std::lock_guard k(ic_->derin_kilidi);
  return ic_->derin;
}

// Queues f for the main loop and returns at once; it may be called from any thread, as GLib locks
// its source list. The function lives on the heap until the source is removed, and the destroy
// callback frees it, also when the source goes away without having run.
void Uygulama::ana_is(std::function<void()> f) {
  auto* p = new std::function<void()>(std::move(f));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer d) -> gboolean {
        (*static_cast<std::function<void()>*>(d))();
        return G_SOURCE_REMOVE;
      },
      p, [](gpointer d) { delete static_cast<std::function<void()>*>(d); });
}

// Runs f on one of the four pool threads. f must not touch GTK or WebKit there; it goes back
// through ana_is for that.
void Uygulama::arka_is(std::function<void()> f) { boost::asio::post(ic_->havuz, std::move(f)); }

// Tests the scheme only. Anything but http, https, mailto and tel is refused, a file address for
// example, and so is text that does not parse.
bool Uygulama::acilabilir_adres(const std::string& adres) {
  auto p = uri_ayir(adres);
  if (!p) return false;
  return p->sema == "http" || p->sema == "https" || p->sema == "mailto" || p->sema == "tel";
}

// The scheme test comes before the opener, so it holds whichever opener is installed. An empty
// acici_ counts as failure.
bool Uygulama::adres_ac(const std::string& adres) {
  if (!acilabilir_adres(adres)) return false;
  return acici_ && acici_(adres);
}

// Compares parsed parts and not a text prefix, so a longer host that merely starts with
// "localhost" does not pass. In development the scheme and port must equal those of the configured
// address, and either loopback name is accepted.
bool Uygulama::uygulama_kokeni_mi(const std::string& adres) const {
  auto p = uri_ayir(adres);
  if (!p) return false;
  if (p->sema == kUygulamaSemasi && p->ev == "localhost") return true;
  if (baglam_.gelistirme_adresi) {
    auto g = uri_ayir(*baglam_.gelistirme_adresi);
    if (g && p->sema == g->sema && p->port == g->port && (p->ev == "127.0.0.1" || p->ev == "localhost"))
      return true;
  }
  return false;
}

// Null for an unknown label. The pointer is not owned by the caller; it stays valid until the
// Uygulama is destroyed, since windows are hidden on close and not removed from the list.
Pencere* Uygulama::pencere(const std::string& label) {
  for (auto& p : pencereler_)
    if (p->label_ == label) return p.get();
  return nullptr;
}

std::vector<Pencere*> Uygulama::pencereler() {
  std::vector<Pencere*> v;
  for (auto& p : pencereler_) v.push_back(p.get());
  return v;
}

void Uygulama::yay(const std::string& olay, const Json& veri) {
  for (auto& p : pencereler_) yay(p->label_, olay, veri);
}

// Delivers an event to one window. An unknown label, or a window whose page is not of the app's
// origin, is skipped silently, so event data does not reach a foreign document.
void Uygulama::yay(const std::string& label, const std::string& olay, const Json& veri) {
  Pencere* p = pencere(label);
  if (!p || !uygulama_kokeni_mi(p->adres())) return;
  // The guard makes this a no-op in a page where the bridge object is not there yet. json_dok
  // yields pure ASCII, so the data can stand directly in the script as an object literal.
  p->betik_calistir("window.__QUVANA_KOPRU__&&window.__QUVANA_KOPRU__.__olay(" +
                    json_dok(Json{{"olay", olay}, {"veri", veri}}) + ")");
}

namespace {

std::string kokenler_json(const Baglam& b) { return json_dok(Json(uygulama_kokenleri(b))); }

// Script messages from the page: {"j": token, "k": command, "a": args}.
gboolean kopru_mesaji(WebKitUserContentManager*, JSCValue* deger, WebKitScriptMessageReply* cevap, gpointer veri) {
  auto* pen = static_cast<Pencere*>(veri);
  auto* uyg = Uygulama::ornek();
  JSCContext* ctx = jsc_value_get_context(deger);
  // Answers at once, for refusals. Accepted calls reply later through the callback handed to
  // cagri.
  auto gonder = [cevap, ctx](const std::string& metin) {
    JSCValue* v = jsc_value_new_string(ctx, metin.c_str());
    webkit_script_message_reply_return_value(cevap, v);
    g_object_unref(v);
  };
  if (!uyg || !jsc_value_is_string(deger)) {
    gonder(json_dok(Json{{"hata", "malformed bridge message"}}));
    return TRUE;
  }
  gchar* ham = jsc_value_to_string(deger);
  Json m = json_coz(ham);
  g_free(ham);
  // Each contains test precedes the access, because reading a missing key of a mutable JSON object
  // would insert it. The token shows that the caller got the bridge script; the origin test
  // refuses the call if the window has meanwhile moved to another page.
  if (!m.is_object() || !m.contains("j") || !m["j"].is_string() || m["j"] != uyg->jeton() || !m.contains("k") ||
      !m["k"].is_string() || !uyg->uygulama_kokeni_mi(pen->adres())) {
    gonder(json_dok(Json{{"hata", "bridge call refused"}}));
    return TRUE;
  }
  Istek i;
  i.ad = m["k"].get<std::string>();
  i.pencere = pen->label();
  // A missing or null argument becomes an empty object, so commands can look up keys without a
  // special case.
  i.arg = m.contains("a") && !m["a"].is_null() ? m["a"] : Json::object();
  // The answer may come long after this handler has returned. Both references are held until then
  // and dropped in the callback, so cagri has to call it exactly once: a skipped call leaks them
  // and a second one would use freed objects.
  webkit_script_message_reply_ref(cevap);
  g_object_ref(ctx);
  uyg->cagri(pen->label(), std::move(i), [cevap, ctx](Cevap c) {
    Json j;
    if (c.cins == Cevap::Cins::hata) j = Json{{"hata", c.hata}};
    else if (c.cins == Cevap::Cins::ham) {
      // A script message answers with text, so raw bytes travel as base64 under their own key,
      // which lets the page tell them from a normal "ok" value.
      gchar* b = g_base64_encode(c.bayt.data(), c.bayt.size());
      j = Json{{"b64", b}};
      g_free(b);
    } else j = Json{{"ok", c.deger}};
    std::string metin = json_dok(j);
    JSCValue* v = jsc_value_new_string(ctx, metin.c_str());
    webkit_script_message_reply_return_value(cevap, v);
    g_object_unref(v);
    webkit_script_message_reply_unref(cevap);
    g_object_unref(ctx);
  });
  // TRUE tells WebKit that the message is handled and that the reply comes from here, now or
  // later.
  return TRUE;
}

// Collects the request body in blocks of up to 64 KiB; a request without a body gives an empty
// vector. The reads are synchronous on the calling thread.
std::vector<unsigned char> govde_oku(WebKitURISchemeRequest* istek) {
  std::vector<unsigned char> v;
  GInputStream* s = webkit_uri_scheme_request_get_http_body(istek);
  if (!s) return v;
  unsigned char tampon[65536];
  for (;;) {
    gssize n = g_input_stream_read(s, tampon, sizeof tampon, nullptr, nullptr);
    if (n <= 0) break;
    v.insert(v.end(), tampon, tampon + n);
  }
  // The getter passes the stream's ownership to the caller.
  g_object_unref(s);
  return v;
}

// Answers every request for the app's scheme. Paths below /__kopru/ are command calls with a raw
// body; the rest are files of the page bundle. A host other than localhost is refused before
// either.
void sema_istegi(WebKitURISchemeRequest* istek, gpointer) {
  auto* uyg = Uygulama::ornek();
  auto p = uri_ayir(webkit_uri_scheme_request_get_uri(istek));
  if (!uyg || !p || p->ev != "localhost") {
    sema_hatasi(istek, "unknown host");
    return;
  }
  const char* yontem = webkit_uri_scheme_request_get_http_method(istek);
  std::string y = yontem ? yontem : "GET";
  constexpr std::string_view onek = "/__kopru/";
  if (p->yol.rfind(onek, 0) == 0) {
    // Raw-body commands; only the app's own top-level pages hold the token.
    WebKitWebView* web = webkit_uri_scheme_request_get_web_view(istek);
    // g_uri_parse_params returns decoded names and values in a table that owns them, so they are
    // copied before it is released.
    std::map<std::string, std::string> sorgu;
    if (GHashTable* h = p->sorgu.empty() ? nullptr : g_uri_parse_params(p->sorgu.c_str(), -1, "&", G_URI_PARAMS_NONE, nullptr)) {
      GHashTableIter it;
      gpointer a, d;
      g_hash_table_iter_init(&it, h);
      while (g_hash_table_iter_next(&it, &a, &d)) sorgu[static_cast<char*>(a)] = static_cast<char*>(d);
      g_hash_table_unref(h);
    }
    // Finds the window by its web view, so the caller's label comes from the request itself and
    // not from something the page claims.
    Pencere* pen = nullptr;
    for (auto* w : uyg->pencereler())
      if (w->web() == web) pen = w;
    const char* adres = web ? webkit_web_view_get_uri(web) : nullptr;
    // A missing "j" reads as an empty string, which cannot equal the 64-digit token. The address
    // tested is the top document's, not the one requested.
    if (y != "POST" || !pen || sorgu["j"] != uyg->jeton() || !adres || !uyg->uygulama_kokeni_mi(adres)) {
      std::string m = "bridge call refused";
      sema_yanitla(istek, 403, "text/plain", m.data(), m.size());
      return;
    }
    Istek i;
    // The prefix is cut first and the rest decoded after it, so an encoded slash within a command
    // name cannot change which route is taken.
    i.ad = varlik::yuzde_coz(p->yol.substr(onek.size()));
    i.pencere = pen->label();
    i.govde = govde_oku(istek);
    i.ham = true;
    // Headers come as a JSON object in the query. The `false` turns off exceptions: absent or
    // broken text gives a value that is not an object, and the call goes on without headers.
    Json bas = Json::parse(sorgu["b"], nullptr, false);
    if (bas.is_object())
      for (auto& [ad, deger] : bas.items()) {
        std::string a = ad;
        // Header names are lowered, so a command looks up "content-type" however the page wrote
        // it. Values that are not strings are dropped.
        for (auto& c : a) c = char(g_ascii_tolower(c));
        if (deger.is_string()) i.baslik[a] = deger.get<std::string>();
      }
    // Keeps the request alive until the answer is sent, perhaps after a trip through the worker
    // pool; the callback releases it after replying.
    g_object_ref(istek);
    uyg->cagri(pen->label(), std::move(i), [istek](Cevap c) {
      if (c.cins == Cevap::Cins::hata)
        sema_yanitla(istek, 400, "text/plain; charset=utf-8", c.hata.data(), c.hata.size());
      else if (c.cins == Cevap::Cins::ham)
        sema_yanitla(istek, 200, "application/octet-stream", c.bayt.data(), c.bayt.size());
      else {
        std::string m = json_dok(c.deger);
        sema_yanitla(istek, 200, "application/json", m.data(), m.size());
      }
      g_object_unref(istek);
    });
    return;
  }
  auto yanit = varlik::yanitla(uyg->baglam().sayfa, p->yol);
  if (!yanit) {
    sema_hatasi(istek, "not found");
    return;
  }
  // Media loaders ask for byte ranges and expect 206 with the part.
  SoupMessageHeaders* istek_basliklari = webkit_uri_scheme_request_get_http_headers(istek);
  const char* aralik = istek_basliklari ? soup_message_headers_get_one(istek_basliklari, "Range") : nullptr;
  // Turns the Range header into status, offset and length; a request without the header passes
  // empty text.
  varlik::Parca parca = varlik::parca_sec(aralik ? aralik : "", yanit->govde.size());
  const unsigned char* bas = yanit->govde.data() + parca.bas;
  // HEAD and an unsatisfiable range (416) send no bytes. Otherwise only the chosen part is copied
  // from the file, starting at parca.bas.
  std::size_t boy = y == "HEAD" || parca.durum == 416 ? 0 : std::size_t(parca.boy);
  sema_yanitla(istek, parca.durum, yanit->tur, bas, boy,
               {{"Accept-Ranges", "bytes"}, {"Content-Range", parca.icerik_araligi}});
}

// Decides navigations and new windows. TRUE means the decision was made here, FALSE leaves it to
// WebKit, which is also the outcome for response decisions.
gboolean politika(WebKitWebView*, WebKitPolicyDecision* karar, WebKitPolicyDecisionType tur, gpointer) {
  auto* uyg = Uygulama::ornek();
  if (!uyg) return FALSE;
  if (tur != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && tur != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* e = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(karar));
  const char* u = webkit_uri_request_get_uri(webkit_navigation_action_get_request(e));
  std::string adres = u ? u : "";
  if (uyg->uygulama_kokeni_mi(adres)) {
    // The app's own pages navigate freely within a window, but a request for a second one is
    // dropped: windows come only from pencere_ac.
    if (tur == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      webkit_policy_decision_ignore(karar);
      return TRUE;
    }
    return FALSE;
  }
  auto tip = webkit_navigation_action_get_navigation_type(e);
  // New windows and followed links to outside addresses go to the opener; frames
  // that the page embeds itself (type "other") load as they are.
  if (tur == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || tip == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
      tip == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED || tip == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED) {
    webkit_policy_decision_ignore(karar);
    uyg->adres_ac(adres);
    return TRUE;
  }
  return FALSE;
}

// The top document never leaves the app's origin; a remote address goes to the opener.
void yukleme_degisti(WebKitWebView* web, WebKitLoadEvent olay, gpointer) {
  auto* uyg = Uygulama::ornek();
  // The start and each redirect are checked, because an address of the app could still be
  // redirected elsewhere. This also catches top-level moves made by script, which politika lets
  // through as type "other".
  if (!uyg || (olay != WEBKIT_LOAD_STARTED && olay != WEBKIT_LOAD_REDIRECTED)) return;
  const char* u = webkit_web_view_get_uri(web);
  std::string adres = u ? u : "";
  if (adres.empty() || adres == "about:blank" || uyg->uygulama_kokeni_mi(adres)) return;
  webkit_web_view_stop_loading(web);
  uyg->adres_ac(adres);
  // Returns to the page that was left. With no history there is nothing to return to, so the start
  // page is loaded to avoid an empty window.
  if (webkit_web_view_can_go_back(web))
    webkit_web_view_go_back(web);
  else
    webkit_web_view_load_uri(web, (std::string(kUygulamaKoku) + "/index.html").c_str());
}

}  // namespace

// Opens a window from its definition, or returns the existing one with that label unchanged. Call
// it on the main thread. The order matters: scheme before any load, scripts before the web view,
// and both widgets before the signals that refer to them.
Pencere* Uygulama::pencere_ac(const PencereTanimi& t) {
  if (Pencere* var = pencere(t.label)) return var;
  if (!ic_->sema_kayitli) {
    WebKitWebContext* ctx = webkit_web_context_get_default();
    // Done once, because the default context is shared by all windows and WebKit accepts a scheme
    // only once per context.
    webkit_web_context_register_uri_scheme(ctx, kUygulamaSemasi, sema_istegi, nullptr, nullptr);
    WebKitSecurityManager* gm = webkit_web_context_get_security_manager(ctx);
    // Marked secure so that pages get the features browsers reserve for secure contexts, and
    // CORS-enabled so that fetch may use the scheme from another origin, as the development
    // server's pages do.
    webkit_security_manager_register_uri_scheme_as_secure(gm, kUygulamaSemasi);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(gm, kUygulamaSemasi);
    ic_->sema_kayitli = true;
  }
  auto p = std::make_unique<Pencere>();
  p->uyg_ = this;
  p->label_ = t.label;

  WebKitUserContentManager* icerik = webkit_user_content_manager_new();
  // The origins and the token go in as JSON, so they arrive as script literals with their quotes;
  // %%KOK%% is replaced by the bare text. The closing percent signs keep %%KOK%% from matching the
  // start of %%KOKENLER%%.
  std::string betik = yerine_koy(yerine_koy(yerine_koy(kKopruJs, "%%KOKENLER%%", kokenler_json(baglam_)), "%%JETON%%",
                                            json_dok(jeton_)),
                                 "%%KOK%%", kUygulamaKoku);
  // Top frame only, so an embedded frame is not given the token. Running at document start puts
  // the bridge in place before the page's own scripts.
  WebKitUserScript* us = webkit_user_script_new(betik.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(icerik, us);
  webkit_user_script_unref(us);
  WebKitUserScript* medya =
      webkit_user_script_new(yerine_koy(kMedyaKaynagiJs, "%%SEMA%%", kUygulamaSemasi).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(icerik, medya);
  webkit_user_script_unref(medya);
  for (auto& b : baglam_.cerceve_betikleri) {
    // Unlike the two scripts above, these also run in embedded frames, so they must not carry the
    // token.
    WebKitUserScript* c = webkit_user_script_new(b.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(icerik, c);
    webkit_user_script_unref(c);
  }
  webkit_user_content_manager_register_script_message_handler_with_reply(icerik, "kopru", nullptr);
  // The raw pointer survives the later move into pencereler_, which moves the unique_ptr and not
  // the Pencere it points to.
  g_signal_connect(icerik, "script-message-with-reply-received::kopru", G_CALLBACK(kopru_mesaji), p.get());

  // The app's pages sound without a click first: a ringing call, the interface sounds.
  WebKitWebsitePolicies* politikalar = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  // The content manager and the policies can only be set at construction, hence g_object_new. The
  // view keeps its own references, so ours are released below.
  p->web_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", icerik, "website-policies",
                                         politikalar, nullptr));
  g_object_unref(politikalar);
  g_object_unref(icerik);
  if (t.backgroundColor) {
    GdkRGBA r{(*t.backgroundColor)[0] / 255.0, (*t.backgroundColor)[1] / 255.0, (*t.backgroundColor)[2] / 255.0,
              (*t.backgroundColor)[3] / 255.0};
    webkit_web_view_set_background_color(p->web_, &r);
  }
  WebKitSettings* ayar = webkit_web_view_get_settings(p->web_);
  // The web inspector is available only when a development address is configured.
  webkit_settings_set_enable_developer_extras(ayar, baglam_.gelistirme_adresi.has_value());
  webkit_settings_set_javascript_can_access_clipboard(ayar, TRUE);
  webkit_settings_set_enable_media_stream(ayar, TRUE);
  // QV_DEBUG: the page's console goes to standard output (development and tests).
  webkit_settings_set_enable_write_console_messages_to_stdout(ayar, g_getenv("QV_DEBUG") != nullptr);
  g_signal_connect(p->web_, "decide-policy", G_CALLBACK(politika), nullptr);
  g_signal_connect(p->web_, "load-changed", G_CALLBACK(yukleme_degisti), nullptr);
  tus_sirasini_koru(p->web_);

  GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Set before anything below calls a Pencere method; simge_ayarla, for one, does nothing without
  // it.
  p->pencere_ = w;
  gtk_window_set_title(GTK_WINDOW(w), t.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(w), t.width, t.height);
  gtk_window_set_decorated(GTK_WINDOW(w), t.decorations);
  gtk_window_set_resizable(GTK_WINDOW(w), t.resizable);
  gtk_window_set_deletable(GTK_WINDOW(w), t.closable);
  gtk_window_set_keep_above(GTK_WINDOW(w), t.alwaysOnTop);
  gtk_window_set_keep_below(GTK_WINDOW(w), t.alwaysOnBottom);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(w), t.skipTaskbar);
  gtk_window_set_accept_focus(GTK_WINDOW(w), t.focusable);
  gtk_window_set_focus_on_map(GTK_WINDOW(w), t.focus);
  if (t.center) gtk_window_set_position(GTK_WINDOW(w), GTK_WIN_POS_CENTER);
  if (t.maximized) gtk_window_maximize(GTK_WINDOW(w));
  if (t.fullscreen) gtk_window_fullscreen(GTK_WINDOW(w));
  if (t.visibleOnAllWorkspaces) gtk_window_stick(GTK_WINDOW(w));
  // Comes after backgroundColor on purpose: for a transparent window the clear colour replaces
  // whatever the definition asked for. The visual has to be chosen before the window is realized,
  // so before it is first shown.
  if (t.transparent) {
    // An RGBA visual where the screen has one; the page's clear background shows through.
    if (GdkVisual* v = gdk_screen_get_rgba_visual(gtk_widget_get_screen(w))) gtk_widget_set_visual(w, v);
    gtk_widget_set_app_paintable(w, TRUE);
    GdkRGBA seffaf{0, 0, 0, 0};
    webkit_web_view_set_background_color(p->web_, &seffaf);
    // Accelerated drawing into an RGBA window shows nothing without a compositor;
    // a see-through window holds small content, drawn well enough in software.
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(p->web_),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  gtk_widget_set_name(w, t.label.c_str());
  gtk_container_add(GTK_CONTAINER(w), GTK_WIDGET(p->web_));

  Pencere* ham = p.get();
  // A default icon that is empty or of the wrong size is refused there, and the window simply
  // keeps none.
  p->simge_ayarla(baglam_.varsayilan_simge);
  g_signal_connect(w, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer d) -> gboolean {
                     auto* pen = static_cast<Pencere*>(d);
                     auto* u = Uygulama::ornek();
                     // A true result means the application has dealt with the close itself. TRUE
                     // goes back to GTK either way, since its default response would destroy the
                     // window.
                     if (u && u->pencere_olayi_ && u->pencere_olayi_(*pen, PencereOlayi::kapatma_istegi))
                       return TRUE;
                     pen->gizle();  // app windows are never destroyed by a close
                     return TRUE;
                   }),
                   ham);
  g_signal_connect(w, "focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer d) -> gboolean {
                     auto* pen = static_cast<Pencere*>(d);
                     auto* u = Uygulama::ornek();
                     if (u && u->pencere_olayi_) u->pencere_olayi_(*pen, PencereOlayi::odak_kazandi);
                     // FALSE lets GTK do its own focus handling as well; stopping it here would
                     // leave the web view without focus.
                     return FALSE;
                   }),
                   ham);
  g_signal_connect(w, "focus-out-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer d) -> gboolean {
                     auto* pen = static_cast<Pencere*>(d);
                     auto* u = Uygulama::ornek();
                     if (u && u->pencere_olayi_) u->pencere_olayi_(*pen, PencereOlayi::odak_kaybetti);
                     return FALSE;
                   }),
                   ham);
  g_signal_connect(p->web_, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason neden, gpointer d) {
                     if (neden == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;  // ended on purpose
                     auto* pen = static_cast<Pencere*>(d);
                     auto* u = Uygulama::ornek();
                     // The window and its Pencere outlive the page's process; whether to reload is
                     // left to the handler.
                     if (u && u->pencere_olayi_) u->pencere_olayi_(*pen, PencereOlayi::web_sureci_bitti);
                   }),
                   ham);

  // Trailing slashes of the base and one leading slash of the page are removed, then a single one
  // is put between them, so "index.html" and "/index.html" lead to the same address.
  std::string adres = baglam_.gelistirme_adresi ? *baglam_.gelistirme_adresi : std::string(kUygulamaKoku);
  while (!adres.empty() && adres.back() == '/') adres.pop_back();
  std::string sayfa = t.url;
  if (!sayfa.empty() && sayfa[0] == '/') sayfa.erase(0, 1);
  webkit_web_view_load_uri(p->web_, (adres + "/" + sayfa).c_str());
  // Showing a GTK window does not show its children, so the web view is shown separately. A window
  // defined as not visible is still built and loading, and appears with goster.
  gtk_widget_show(GTK_WIDGET(p->web_));
  if (t.visible) gtk_widget_show(w);
  // From here on the window can be found by label and by web view; sema_istegi would refuse its
  // raw calls otherwise.
  pencereler_.push_back(std::move(p));
  return ham;
}

// Common entry for both bridge routes. yanit is called exactly once on each path, and on the main
// loop when the call came from there. The label given by the caller replaces the one in the
// request.
void Uygulama::cagri(const std::string& pencere, Istek istek, std::function<void(Cevap)> yanit) {
  istek.pencere = pencere;
  if (istek.ad.rfind("plugin:", 0) == 0) {
    // Only the opener's address goes into the permission check. If it is missing or not a string,
    // an empty one is checked, so the call is judged and not waved through.
    std::string adres;
    if (istek.ad == "plugin:opener|open_url" && istek.arg.is_object() && istek.arg.contains("url") &&
        istek.arg["url"].is_string())
      adres = istek.arg["url"].get<std::string>();
    if (auto red = yetki_denetle(baglam_, istek.ad, pencere, istek.ad == "plugin:opener|open_url" ? &adres : nullptr)) {
      yanit(Cevap::hatali(*red));
      return;
    }
    yanit(cerceve_komutu(pencere, istek));
    return;
  }
  // A name outside 7 to 26 characters is answered as not found without a lookup, so a new command
  // has to fit this range or widen it.
  const Komut* k = komutlar_ && istek.ad.size() >= 7 && istek.ad.size() <= 26 ? komutlar_->bul(istek.ad) : nullptr;
  if (!k) {
    yanit(Cevap::hatali("command " + istek.ad + " not found"));
    return;
  }
  // These two kinds run right here, and the window does not react until they return; slow work
  // belongs to the other kinds.
  if (k->tur == Tur::satir_ici || k->tur == Tur::esli) {
    yanit(KomutTablosu::calistir(*k, istek));
    return;
  }
  // Async and raw-body commands run on the worker pool; the table outlives them.
  auto tablo = komutlar_;
  arka_is([tablo, k, istek = std::move(istek), yanit = std::move(yanit)]() mutable {
    Cevap c = KomutTablosu::calistir(*k, istek);
    // The answer callbacks touch WebKit objects, which belong to the main thread, so the result is
    // moved there before yanit runs.
    ana_is([yanit = std::move(yanit), c = std::move(c)]() mutable { yanit(std::move(c)); });
  });
}

// Runs the built-in commands, after cagri has checked the permission. Names or commands that no
// branch takes fall through to the error at the end.
Cevap Uygulama::cerceve_komutu(const std::string& cagiran, Istek& i) {
  auto ayir = i.ad.find('|');
  // "plugin:window|show" has its bar at 13: substr(7, 6) is "window" and substr(14) is "show".
  // Without a bar, komut becomes the whole name and matches no command.
  std::string eklenti = i.ad.substr(7, ayir - 7), komut = i.ad.substr(ayir + 1);
  // Reads a text argument; one that is missing or not a string gives an empty string, which each
  // caller has to handle.
  auto metin = [&](const char* a) -> std::string {
    return i.arg.is_object() && i.arg.contains(a) && i.arg[a].is_string() ? i.arg[a].get<std::string>() : "";
  };
  if (eklenti == "app") {
    if (komut == "version") return Cevap::tamam(baglam_.version);
    if (komut == "name") return Cevap::tamam(baglam_.productName);
    if (komut == "identifier") return Cevap::tamam(baglam_.identifier);
  } else if (eklenti == "event") {
    // Nothing is recorded for a listener: yay sends events whether or not a page listens, so
    // success is all the page needs.
    if (komut == "listen" || komut == "unlisten") return Cevap::tamam();
    if (komut == "emit" || komut == "emit_to") {
      // An event without a payload carries null. Sending to an unknown label still answers with
      // success.
      Json veri = i.arg.is_object() && i.arg.contains("payload") ? i.arg["payload"] : Json();
      if (komut == "emit_to") yay(metin("target"), metin("event"), veri);
      else yay(metin("event"), veri);
      return Cevap::tamam();
    }
  } else if (eklenti == "window") {
    std::string label = metin("label");
    // Without a label the command acts on the window that called.
    Pencere* p = pencere(label.empty() ? cagiran : label);
    if (!p) return Cevap::hatali("window not found");
    if (komut == "close") {
      // The same path as the window's close button: the handler may take over, otherwise the
      // window is hidden.
      if (!(pencere_olayi_ && pencere_olayi_(*p, PencereOlayi::kapatma_istegi))) p->gizle();
      return Cevap::tamam();
    }
    // The comma drops the method's bool, so these commands answer with success once the window is
    // found.
    if (komut == "hide") return p->gizle(), Cevap::tamam();
    if (komut == "show") return p->goster(), Cevap::tamam();
    if (komut == "minimize") return p->simge_durumuna_al(), Cevap::tamam();
    if (komut == "unminimize") return p->simge_durumundan_cikar(), Cevap::tamam();
    if (komut == "maximize") return p->buyut(), Cevap::tamam();
    if (komut == "unmaximize") return p->kucult(), Cevap::tamam();
    if (komut == "toggle_maximize" || komut == "internal_toggle_maximize") return p->buyutmeyi_cevir(), Cevap::tamam();
    if (komut == "start_dragging") return p->surukle(), Cevap::tamam();
    if (komut == "set_focus") return p->odakla(), Cevap::tamam();
    if (komut == "is_visible") return Cevap::tamam(p->gorunur_mu());
    if (komut == "is_maximized") return Cevap::tamam(p->buyuk_mu());
    if (komut == "is_focused") return Cevap::tamam(p->odakli_mi());
    if (komut == "title") return Cevap::tamam(p->baslik());
    if (komut == "inner_size") return Cevap::tamam(p->ic_boyut());
    if (komut == "outer_size") return Cevap::tamam(p->dis_boyut());
    if (komut == "scale_factor") return Cevap::tamam(p->olcek());
    if (komut == "current_monitor") return Cevap::tamam(p->bulundugu_ekran());
    if (komut == "set_background_color") {
      // Alpha starts at 255, so [16, 32, 48] becomes 16, 32, 48, 255, while a fourth number
      // replaces it.
      std::array<std::uint8_t, 4> c{0, 0, 0, 255};
      const Json* renk = i.arg.is_object() && i.arg.contains("color") ? &i.arg["color"] : nullptr;
      bool gecerli = renk && renk->is_array() && (renk->size() == 3 || renk->size() == 4);
      // Stops at the first bad entry. Only integers from 0 to 255 pass, so 16.5 or 256 refuses the
      // whole colour, and nothing is applied before all entries are checked.
      for (std::size_t n = 0; gecerli && n < renk->size(); ++n) {
        const Json& v = (*renk)[n];
        gecerli = v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 255;
        if (gecerli) c[n] = static_cast<std::uint8_t>(v.get<long long>());
      }
      if (!gecerli) return Cevap::hatali("invalid args `color` for command `set_background_color`");
      return p->arka_plan_ayarla(c), Cevap::tamam();
    }
  } else if (eklenti == "opener") {
    if (komut == "open_url") {
      if (!adres_ac(metin("url"))) return Cevap::hatali("failed to open url");
      return Cevap::tamam();
    }
  } else if (eklenti == "deep-link") {
    if (komut == "get_current") {
      auto v = derin_baglantilar();
      // With no links the answer carries no value, not an empty list.
      return v.empty() ? Cevap::tamam() : Cevap::tamam(Json(v));
    }
  }
  return Cevap::hatali(i.ad + " is not available on this platform");
}

// The windows are opened before kurulum_ runs, so that step can already find them by label.
// gtk_main then blocks until cikis ends it, and the code stored there is returned.
int Uygulama::calistir() {
  for (auto& t : baglam_.pencereler)
    if (t.create) pencere_ac(t);
  if (kurulum_) kurulum_(*this);
  gtk_main();
  return cikis_kodu_;
}

void Uygulama::cikis(int kod) {
  cikis_kodu_ = kod;
  // gtk_main_quit is valid only while a loop is running, so the level is tested first.
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace quvana::pencere
