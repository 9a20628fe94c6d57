// The screen layer over a Wayland compositor: monitors from wl_output (names
// and logical geometry from xdg-output), pixels through the wlroots screen-copy
// protocol into a shared-memory buffer.
#include <errno.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>

#include <wayland-client.h>

#include "ekran_katmani.hpp"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace video_capture {

namespace {

using Saat = std::chrono::steady_clock;

// How long a compositor may take to answer; past it the connection counts as broken.
constexpr auto YANIT_SURESI = std::chrono::seconds(3);

// One output, filled by the listeners CIKIS and XDG as events arrive; bilgi() turns the raw values
// into an EkranBilgisi on demand. The listeners hold its plain address, so an instance must not
// move while its proxies exist. That is why cikislar_ keeps it behind a unique_ptr.
struct Cikis {
  std::uint32_t kimlik = 0;  // the registry's name of the global
  wl_output* o = nullptr;
  zxdg_output_v1* xo = nullptr;
  std::string xdg_ad, wl_ad;
  std::int32_t x = 0, y = 0, donus = WL_OUTPUT_TRANSFORM_NORMAL;
  std::int32_t mod_en = 0, mod_boy = 0, olcek = 1;
  // A position needs its own flag because 0,0 is a valid place for a monitor; for the size, 0 is
  // enough to mean that nothing was announced.
  bool mantiksal_konum = false;
  std::int32_t lx = 0, ly = 0, len = 0, lboy = 0;

  // The xdg object goes before the output it was made from. Both calls need an open connection, so
  // every Cikis must be gone before the display is disconnected.
  ~Cikis() {
    if (xo) zxdg_output_v1_destroy(xo);
    if (o) {
      // An output bound at an older version does not know the release request, and sending it
      // would be a protocol error; there only the client's side is freed.
      if (wl_output_get_version(o) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(o);
      else
        wl_output_destroy(o);
    }
  }

  // Prefers what xdg-output said and falls back to wl_output field by field. Example without
  // xdg-output: mode 3840x2160, scale 2, turned by 90 degrees gives yan = true, so en = 2160 / 2 =
  // 1080 and yukseklik = 3840 / 2 = 1920.
  EkranBilgisi bilgi() const {
    EkranBilgisi e;
    e.kimlik = kimlik;
    e.ad = !xdg_ad.empty() ? xdg_ad : wl_ad;
    if (len > 0 && lboy > 0) {
      e.en = static_cast<std::uint32_t>(len);
      e.yukseklik = static_cast<std::uint32_t>(lboy);
    } else if (mod_en > 0 && mod_boy > 0) {
      // Without xdg-output: the mode turned as the output is, divided by its scale.
      bool yan = donus % 2 == 1;  // 90 and 270 degrees, flipped or not
      // Keeps the divisions below from dividing by zero should a scale of 0 or less have been
      // announced.
      std::int32_t s = std::max(olcek, 1);
      e.en = static_cast<std::uint32_t>((yan ? mod_boy : mod_en) / s);
      e.yukseklik = static_cast<std::uint32_t>((yan ? mod_en : mod_boy) / s);
    }
    e.x = mantiksal_konum ? lx : x;
    e.y = mantiksal_konum ? ly : y;
    return e;
  }
};

// One frame's copy as the compositor describes it.
struct Kopya {
  // The listener KARE writes here while yakala waits: tampon_var means an offer was noted,
  // tampon_bitti that the list of offers ended, hazir that the pixels are in the buffer, basarisiz
  // that the compositor gave up.
  std::uint32_t bicim = 0, en = 0, boy = 0, adim = 0;
  bool tampon_var = false, tampon_bitti = false, hazir = false, basarisiz = false, ters = false;
};

// Must name the same formats as the switch in rgbaya_cevir; a format accepted only here would be
// copied and then refused by the conversion.
bool desteklenir(std::uint32_t bicim) {
  return bicim == shm_bicim::ARGB8888 || bicim == shm_bicim::XRGB8888 || bicim == shm_bicim::ABGR8888 ||
         bicim == shm_bicim::XBGR8888;
}

// Listeners run only while one of these methods dispatches events, so they share the members
// without a lock. Nothing here guards against a second thread using the same instance.
class WaylandBaglantisi : public EkranKatmani {
 public:
  // A failure does not throw; it leaves saglam_ false, which kullanilir() reports and
  // wayland_katmani turns into no layer.
  WaylandBaglantisi() {
    d_ = wl_display_connect(nullptr);
    if (!d_) return;
    r_ = wl_display_get_registry(d_);
    wl_registry_add_listener(r_, &KAYIT, this);
    // Globals first; then the outputs' own events, which their binding asked for.
    if (!gidip_gel()) return;
    // An output announced before the xdg-output manager could not be linked to it in global(), so
    // it is linked now, ahead of the second round trip that brings its events.
    if (xom_)
      for (auto& c : cikislar_) xdg_baglan(*c);
    saglam_ = gidip_gel();
  }
  ~WaylandBaglantisi() override {
    tampon_birak();
    // Cleared by hand because members are destroyed only after this body, when the display would
    // already be disconnected.
    cikislar_.clear();
    if (xom_) zxdg_output_manager_v1_destroy(xom_);
    if (sc_) zwlr_screencopy_manager_v1_destroy(sc_);
    if (shm_) wl_shm_destroy(shm_);
    if (r_) wl_registry_destroy(r_);
    if (d_) wl_display_disconnect(d_);
  }
  WaylandBaglantisi(const WaylandBaglantisi&) = delete;
  WaylandBaglantisi& operator=(const WaylandBaglantisi&) = delete;

  // Connected, and the compositor copies screens into shared memory.
  bool kullanilir() const { return saglam_ && sc_ && shm_; }

  std::optional<std::vector<EkranBilgisi>> listele() override {
    if (!gidip_gel()) return std::nullopt;  // picks up outputs that came or went
    std::vector<EkranBilgisi> v;
    for (const auto& c : cikislar_) v.push_back(c->bilgi());
    // Wayland has no primary monitor: the first one is.
    if (!v.empty()) v[0].birincil = true;
    return v;
  }

  // Goes through capture request, buffer offers, copy and ready in that order. The output is
  // looked up by its registry name, since it may have been unplugged after the listing; then there
  // is no frame, and grab_monitor drops the layer and lists afresh next time.
  std::optional<Kare> yakala(const EkranBilgisi& e, std::vector<std::uint8_t> tampon) override {
    Cikis* c = nullptr;
    for (auto& x : cikislar_)
      if (x->kimlik == e.kimlik) c = x.get();
    if (!c || !kullanilir()) return std::nullopt;

    Kopya k;
    // The 0 leaves the mouse pointer out of the picture.
    zwlr_screencopy_frame_v1* f = zwlr_screencopy_manager_v1_capture_output(sc_, 0, c->o);
    zwlr_screencopy_frame_v1_add_listener(f, &KARE, &k);
    const bool liste_sonu = zwlr_screencopy_frame_v1_get_version(f) >= ZWLR_SCREENCOPY_FRAME_V1_BUFFER_DONE_SINCE_VERSION;
    // Older compositors announce one shared-memory buffer and no end of the list.
    bool tamam = bekle([&] { return k.basarisiz || (liste_sonu ? k.tampon_bitti : k.tampon_var); });
    std::optional<Kare> sonuc;
    if (tamam && !k.basarisiz && k.tampon_var && tampon_hazirla(k)) {
      zwlr_screencopy_frame_v1_copy(f, tampon_);
      // The mapping may be read only after the ready event; until then the compositor can still be
      // writing to it.
      if (bekle([&] { return k.hazir || k.basarisiz; }) && k.hazir) {
        auto p = rgbaya_cevir(static_cast<const std::uint8_t*>(harita_), k.bicim, k.en, k.boy, k.adim, k.ters,
                              std::move(tampon));
        if (p) {
          sonuc.emplace();
          sonuc->piksel = std::move(*p);
          // The size comes from the copied buffer, not from the listing, which holds logical
          // sizes: a monitor listed as 1920x1080 at scale 2 yields a frame of 3840x2160.
          sonuc->en = k.en;
          sonuc->yukseklik = k.boy;
        }
      }
    }
    // Reached on timeout and failure too. The listener points at the local k, so the frame object
    // must not outlive this call.
    zwlr_screencopy_frame_v1_destroy(f);
    return sonuc;
  }

 private:
  // Dispatches events until `tamam` holds; false on a broken connection or
  // when the compositor stays silent for too long.
  bool bekle(const std::function<bool()>& tamam) {
    if (!d_) return false;
    // One deadline covers the whole wait, so a stream of unrelated events cannot prolong it.
    const auto son = Saat::now() + YANIT_SURESI;
    for (;;) {
      if (wl_display_dispatch_pending(d_) < 0) return false;
      if (tamam()) return true;
      // Preparing a read is refused while events are still queued, so they are dispatched until it
      // succeeds. From then on every way out must either read or cancel.
      while (wl_display_prepare_read(d_) != 0)
        if (wl_display_dispatch_pending(d_) < 0) return false;
      // The loop above may have run the very handler being waited for; without this second look
      // the poll could sleep for an event that was already handled.
      if (tamam()) {
        wl_display_cancel_read(d_);
        return true;
      }
      // Requests must leave before the sleep, or the compositor has nothing to answer. EAGAIN only
      // means the socket is full; the rest stays buffered for the next pass.
      if (wl_display_flush(d_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(d_);
        return false;
      }
      auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()).count();
      if (kalan <= 0) {
        wl_display_cancel_read(d_);
        return false;
      }
      pollfd p{wl_display_get_fd(d_), POLLIN, 0};
      int n = poll(&p, 1, static_cast<int>(kalan));
      if (n <= 0) {
        wl_display_cancel_read(d_);
        // A signal merely restarts the loop with the same deadline; a poll result of 0 is the
        // timeout and ends the wait.
        if (n < 0 && errno == EINTR) continue;
        return false;
      }
      // This only queues the events and ends the prepared read; their handlers run in the dispatch
      // at the top of the next pass.
      if (wl_display_read_events(d_) < 0) return false;
    }
  }

  // A round trip: every event the compositor sent before it has been handled.
  bool gidip_gel() {
    if (!d_) return false;
    bool bitti = false;
    wl_callback* cb = wl_display_sync(d_);
    static const wl_callback_listener SYNC{[](void* v, wl_callback*, std::uint32_t) { *static_cast<bool*>(v) = true; }};
    wl_callback_add_listener(cb, &SYNC, &bitti);
    bool tamam = bekle([&] { return bitti; });
    // Destroyed even after a timeout, because a late answer would otherwise write to bitti after
    // this function has returned.
    wl_callback_destroy(cb);
    return tamam;
  }

  // Called from global() and again from the constructor, as the manager may be announced before or
  // after an output; the check on c.xo makes the second call harmless.
  void xdg_baglan(Cikis& c) {
    if (c.xo || !xom_) return;
    c.xo = zxdg_output_manager_v1_get_xdg_output(xom_, c.o);
    zxdg_output_v1_add_listener(c.xo, &XDG, &c);
  }

  // Makes tampon_ and harita_ fit the offer. A row must hold at least four bytes a pixel, so a
  // width of 1920 needs adim of 7680 or more; a larger value is padding that rgbaya_cevir skips.
  bool tampon_hazirla(const Kopya& k) {
    if (!desteklenir(k.bicim) || k.en == 0 || k.boy == 0 || k.adim < std::size_t{k.en} * 4) return false;
    // Successive frames of an unchanged monitor share one buffer; any difference in format, size
    // or row length builds a new one.
    if (tampon_ && k.bicim == t_bicim_ && k.en == t_en_ && k.boy == t_boy_ && k.adim == t_adim_) return true;
    tampon_birak();
    const std::size_t boy = std::size_t{k.adim} * k.boy;
    // The protocol carries the pool size as a signed 32-bit number. An image of 7680x4320 with
    // unpadded rows takes 132710400 bytes and fits.
    if (boy > static_cast<std::size_t>(INT32_MAX)) return false;
    int fd = memfd_create("quvana-ekran", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(boy)) != 0) {
      close(fd);
      return false;
    }
    void* m = mmap(nullptr, boy, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED) {
      close(fd);
      return false;
    }
    wl_shm_pool* havuz = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(boy));
    tampon_ = wl_shm_pool_create_buffer(havuz, 0, static_cast<std::int32_t>(k.en), static_cast<std::int32_t>(k.boy),
                                        static_cast<std::int32_t>(k.adim), k.bicim);
    wl_shm_pool_destroy(havuz);  // the buffer keeps what it needs
    // The mapping keeps the memory alive, and the library duplicated the descriptor when the pool
    // request was made.
    close(fd);
    harita_ = m;
    harita_boy_ = boy;
    t_bicim_ = k.bicim;
    t_en_ = k.en;
    t_boy_ = k.boy;
    t_adim_ = k.adim;
    return true;
  }
  // Resets the fields, so a repeated call does nothing and a failed tampon_hazirla leaves no stale
  // buffer to reuse.
  void tampon_birak() {
    if (tampon_) wl_buffer_destroy(tampon_);
    if (harita_) munmap(harita_, harita_boy_);
    tampon_ = nullptr;
    harita_ = nullptr;
    harita_boy_ = 0;
  }

  // Binds at the lower of the offered version and the highest one the listeners here cover:
  // wl_output offered at 3 is bound at 3, offered at 5 at 4. Outputs are collected one by one,
  // while for the other interfaces the first announcement is kept.
  static void global(void* v, wl_registry* r, std::uint32_t ad, const char* arayuz, std::uint32_t surum) {
    auto* b = static_cast<WaylandBaglantisi*>(v);
    auto ara = [&](const wl_interface& i, std::uint32_t en_cok) {
      return wl_registry_bind(r, ad, &i, std::min(surum, en_cok));
    };
    if (std::strcmp(arayuz, wl_output_interface.name) == 0) {
      auto c = std::make_unique<Cikis>();
      c->kimlik = ad;
      c->o = static_cast<wl_output*>(ara(wl_output_interface, 4));
      wl_output_add_listener(c->o, &CIKIS, c.get());
      b->xdg_baglan(*c);
      b->cikislar_.push_back(std::move(c));
    } else if (std::strcmp(arayuz, wl_shm_interface.name) == 0 && !b->shm_) {
      b->shm_ = static_cast<wl_shm*>(ara(wl_shm_interface, 1));
    } else if (std::strcmp(arayuz, zxdg_output_manager_v1_interface.name) == 0 && !b->xom_) {
      b->xom_ = static_cast<zxdg_output_manager_v1*>(ara(zxdg_output_manager_v1_interface, 3));
    } else if (std::strcmp(arayuz, zwlr_screencopy_manager_v1_interface.name) == 0 && !b->sc_) {
      b->sc_ = static_cast<zwlr_screencopy_manager_v1*>(ara(zwlr_screencopy_manager_v1_interface, 3));
    }
  }
  // Removals are reported for globals of every kind; a name that belongs to no output matches
  // nothing.
  static void global_gitti(void* v, wl_registry*, std::uint32_t ad) {
    auto& l = static_cast<WaylandBaglantisi*>(v)->cikislar_;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& c) { return c->kimlik == ad; }), l.end());
  }

  // The library stores the pointer to a listener, not a copy, so these tables need static
  // lifetime.
  static constexpr wl_registry_listener KAYIT{global, global_gitti};

  // The slots follow the protocol's event order: geometry, mode, done, scale, name, description.
  // Done can be ignored because gidip_gel already waits until the whole batch has arrived.
  static constexpr wl_output_listener CIKIS{
      [](void* v, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t, const char*,
         const char*, std::int32_t donus) {
        auto* c = static_cast<Cikis*>(v);
        c->x = x;
        c->y = y;
        c->donus = donus;
      },
      [](void* v, wl_output*, std::uint32_t bayrak, std::int32_t en, std::int32_t boy, std::int32_t) {
        // An output may announce several modes; only the one in use describes its size.
        if (!(bayrak & WL_OUTPUT_MODE_CURRENT)) return;
        auto* c = static_cast<Cikis*>(v);
        c->mod_en = en;
        c->mod_boy = boy;
      },
      [](void*, wl_output*) {},
      [](void* v, wl_output*, std::int32_t olcek) { static_cast<Cikis*>(v)->olcek = olcek; },
      [](void* v, wl_output*, const char* ad) { static_cast<Cikis*>(v)->wl_ad = ad ? ad : ""; },
      [](void*, wl_output*, const char*) {},
  };

  static constexpr zxdg_output_v1_listener XDG{
      [](void* v, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
        auto* c = static_cast<Cikis*>(v);
        c->mantiksal_konum = true;
        c->lx = x;
        c->ly = y;
      },
      [](void* v, zxdg_output_v1*, std::int32_t en, std::int32_t boy) {
        auto* c = static_cast<Cikis*>(v);
        c->len = en;
        c->lboy = boy;
      },
      [](void*, zxdg_output_v1*) {},
      [](void* v, zxdg_output_v1*, const char* ad) { static_cast<Cikis*>(v)->xdg_ad = ad ? ad : ""; },
      [](void*, zxdg_output_v1*, const char*) {},
  };

  // Events without use still need an empty function, since the library aborts the process when an
  // event meets a null slot.
  static constexpr zwlr_screencopy_frame_v1_listener KARE{
      [](void* v, zwlr_screencopy_frame_v1*, std::uint32_t bicim, std::uint32_t en, std::uint32_t boy,
         std::uint32_t adim) {
        auto* k = static_cast<Kopya*>(v);
        // Several offers are possible; the first one we can read wins.
        if (k->tampon_var && desteklenir(k->bicim)) return;
        // An unreadable format is noted as well, and a later offer replaces it; if none follows,
        // tampon_hazirla refuses it.
        k->bicim = bicim;
        k->en = en;
        k->boy = boy;
        k->adim = adim;
        k->tampon_var = true;
      },
      [](void* v, zwlr_screencopy_frame_v1*, std::uint32_t bayrak) {
        static_cast<Kopya*>(v)->ters = bayrak & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
      },
      [](void* v, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
        static_cast<Kopya*>(v)->hazir = true;
      },
      [](void* v, zwlr_screencopy_frame_v1*) { static_cast<Kopya*>(v)->basarisiz = true; },
      [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
      [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {},
      [](void* v, zwlr_screencopy_frame_v1*) { static_cast<Kopya*>(v)->tampon_bitti = true; },
  };

  wl_display* d_ = nullptr;
  wl_registry* r_ = nullptr;
  wl_shm* shm_ = nullptr;
  zxdg_output_manager_v1* xom_ = nullptr;
  zwlr_screencopy_manager_v1* sc_ = nullptr;
  std::vector<std::unique_ptr<Cikis>> cikislar_;
  bool saglam_ = false;

  wl_buffer* tampon_ = nullptr;
  void* harita_ = nullptr;
  std::size_t harita_boy_ = 0;
  // Describes the buffer in tampon_, and is compared with each new offer to decide on reuse.
  std::uint32_t t_bicim_ = 0, t_en_ = 0, t_boy_ = 0, t_adim_ = 0;
};

}  // namespace

std::unique_ptr<EkranKatmani> wayland_katmani() {
  auto b = std::make_unique<WaylandBaglantisi>();
  if (!b->kullanilir()) return nullptr;
  return b;
}

}  // namespace video_capture
