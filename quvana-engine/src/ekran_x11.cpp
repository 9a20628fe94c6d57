// The screen layer over X11: monitors from RandR, pixels through shared memory
// (plain GetImage when the server offers no MIT-SHM).
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include "ekran_katmani.hpp"

namespace video_capture {

namespace {

// Owns a reply that xcb allocated with malloc, hence free and not delete. It holds null when the
// request failed, so test it before using the arrow.
template <class T>
struct Yanit {
  T* p = nullptr;
  explicit Yanit(T* y) : p(y) {}
  ~Yanit() { std::free(p); }
  T* operator->() const { return p; }
  explicit operator bool() const { return p; }
};

class Baglanti : public EkranKatmani {
 public:
  Baglanti() {
    int ekran_no = 0;
    // The returned pointer is not null even when connecting failed; the error check tells, and the
    // destructor still has to disconnect it.
    c_ = xcb_connect(nullptr, &ekran_no);
    if (!c_ || xcb_connection_has_error(c_)) return;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    // Walks to the screen named in DISPLAY: for ":0.1" ekran_no is 1 and the loop steps once. If
    // the list ends first, ekran_ stays null and saglam() is false.
    for (int k = 0; it.rem && k < ekran_no; ++k) xcb_screen_next(&it);
    if (it.rem) ekran_ = it.data;
  }
  ~Baglanti() override {
    shm_birak();
    if (c_) xcb_disconnect(c_);
  }
  Baglanti(const Baglanti&) = delete;
  Baglanti& operator=(const Baglanti&) = delete;

  bool saglam() const { return c_ && !xcb_connection_has_error(c_) && ekran_; }

  std::optional<std::vector<EkranBilgisi>> listele() override {
    if (!saglam()) return std::nullopt;
    std::vector<EkranBilgisi> v;
    // The 1 asks for active monitors only. A server without this request gives no reply, which
    // leads to the root window fallback below.
    Yanit<xcb_randr_get_monitors_reply_t> r(
        xcb_randr_get_monitors_reply(c_, xcb_randr_get_monitors(c_, ekran_->root, 1), nullptr));
    if (r) {
      for (auto it = xcb_randr_get_monitors_monitors_iterator(r.p); it.rem; xcb_randr_monitor_info_next(&it)) {
        EkranBilgisi e;
        e.x = it.data->x;
        e.y = it.data->y;
        e.en = it.data->width;
        e.yukseklik = it.data->height;
        e.birincil = it.data->primary;
        Yanit<xcb_get_atom_name_reply_t> ad(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, it.data->name), nullptr));
        if (ad) e.ad.assign(xcb_get_atom_name_name(ad.p), static_cast<std::size_t>(xcb_get_atom_name_name_length(ad.p)));
        v.push_back(std::move(e));
      }
      // No monitor flagged primary: the system cannot tell, the first one is.
      bool birincil_var = false;
      for (auto& e : v) birincil_var = birincil_var || e.birincil;
      if (!birincil_var && !v.empty()) v[0].birincil = true;
    }
    if (v.empty()) {
      // Without RandR monitors the root window is the one monitor.
      EkranBilgisi e;
      e.en = ekran_->width_in_pixels;
      e.yukseklik = ekran_->height_in_pixels;
      e.birincil = true;
      v.push_back(e);
    }
    // A connection that broke midway also yields empty replies; without this check the fallback
    // monitor would pass for a real listing.
    if (xcb_connection_has_error(c_)) return std::nullopt;
    return v;
  }

  // Monitors are regions of the root window, so both paths read that window at the monitor's
  // offset. The rows arrive without padding: 1920x1080 takes 1920 * 1080 * 4 = 8294400 bytes.
  std::optional<Kare> yakala(const EkranBilgisi& e, std::vector<std::uint8_t> tampon) override {
    if (!saglam() || e.en == 0 || e.yukseklik == 0) return std::nullopt;
    const std::size_t boy = std::size_t{e.en} * e.yukseklik * 4;
    const std::uint8_t* kaynak = nullptr;
    // Declared outside the branches because in the plain path kaynak points into this reply, which
    // must live until the conversion is done.
    Yanit<xcb_get_image_reply_t> duz(nullptr);
    if (shm_hazirla(boy)) {
      Yanit<xcb_shm_get_image_reply_t> r(xcb_shm_get_image_reply(
          c_,
          xcb_shm_get_image(c_, ekran_->root, static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y),
                            static_cast<std::uint16_t>(e.en), static_cast<std::uint16_t>(e.yukseklik), ~0u,
                            XCB_IMAGE_FORMAT_Z_PIXMAP, seg_, 0),
          nullptr));
      // The reply carries no pixels, but its arrival means the server has finished writing them to
      // shm_. Depths under 24 do not have the layout the conversion expects.
      if (!r || r->depth < 24) return std::nullopt;
      kaynak = shm_;
    } else {
      duz.p = xcb_get_image_reply(
          c_,
          xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, ekran_->root, static_cast<std::int16_t>(e.x),
                        static_cast<std::int16_t>(e.y), static_cast<std::uint16_t>(e.en),
                        static_cast<std::uint16_t>(e.yukseklik), ~0u),
          nullptr);
      // Here the pixels are part of the reply, so its length is checked before boy bytes are read
      // from it.
      if (!duz || duz->depth < 24 || static_cast<std::size_t>(xcb_get_image_data_length(duz.p)) < boy)
        return std::nullopt;
      kaynak = xcb_get_image_data(duz.p);
    }
    // 32 bits a pixel, blue in the low byte: the layout of every 24-bit TrueColor X server.
    auto p = rgbaya_cevir(kaynak, shm_bicim::XRGB8888, e.en, e.yukseklik, e.en * 4, false, std::move(tampon));
    if (!p) return std::nullopt;
    Kare k;
    k.en = e.en;
    k.yukseklik = e.yukseklik;
    k.piksel = std::move(*p);
    return k;
  }

 private:
  // The segment only grows: after a 3840x2160 grab, one of 1920x1080 fits into the same memory, as
  // every image starts at offset 0. A failure sets shm_yok_, and this connection then stays with
  // plain GetImage instead of trying again on each frame.
  bool shm_hazirla(std::size_t boy) {
    if (shm_yok_) return false;
    if (shm_ && shm_boy_ >= boy) return true;
    shm_birak();
    auto* u = xcb_get_extension_data(c_, &xcb_shm_id);
    if (!u || !u->present) {
      shm_yok_ = true;
      return false;
    }
    int id = shmget(IPC_PRIVATE, boy, IPC_CREAT | 0600);
    if (id < 0) {
      shm_yok_ = true;
      return false;
    }
    void* adres = shmat(id, nullptr, 0);
    if (adres == reinterpret_cast<void*>(-1)) {
      shmctl(id, IPC_RMID, nullptr);
      shm_yok_ = true;
      return false;
    }
    seg_ = xcb_generate_id(c_);
    // Waits for the server's verdict. The segment may be marked for removal only once the server
    // has attached it by its id, and a server that cannot reach this machine's memory is noticed
    // here.
    auto* hata = xcb_request_check(c_, xcb_shm_attach_checked(c_, seg_, static_cast<std::uint32_t>(id), 0));
    shmctl(id, IPC_RMID, nullptr);  // freed once both sides detach
    if (hata) {
      std::free(hata);
      shmdt(adres);
      shm_yok_ = true;
      return false;
    }
    shm_ = static_cast<std::uint8_t*>(adres);
    shm_boy_ = boy;
    return true;
  }
  // Detaches both sides, upon which the system frees the segment already marked for removal.
  // Without a segment it does nothing, so the destructor can call it at any time.
  void shm_birak() {
    if (!shm_) return;
    if (c_) xcb_shm_detach(c_, seg_);
    shmdt(shm_);
    shm_ = nullptr;
    shm_boy_ = 0;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_screen_t* ekran_ = nullptr;
  std::uint8_t* shm_ = nullptr;
  std::size_t shm_boy_ = 0;
  xcb_shm_seg_t seg_ = 0;
  bool shm_yok_ = false;
};

}  // namespace

std::unique_ptr<EkranKatmani> x11_katmani() {
  auto b = std::make_unique<Baglanti>();
  if (!b->saglam()) return nullptr;
  return b;
}

}  // namespace video_capture
