// Screen capture in a Wayland session: the pixel conversion, the whole path
// against a private headless sway showing a known picture (compared with
// grim's picture of the same output), and the choice between the Wayland and
// X11 layers.
#include <sys/socket.h>
#include <sys/un.h>

#include <wayland-server.h>

#include "ekran_katmani.hpp"
#include "ekran_ortam.hpp"
#include "motor_istemci.hpp"

namespace {

using namespace motor_test;
using ekran_test::coz;
namespace vc = video_capture;

TEST(MotorWayland, ConvertsEveryPixelFormat) {
  // 2 x 2 pixels, rows padded to 12 bytes: red, green / blue, white, in each
  // format's byte order (little-endian 32-bit words).
  auto resim = [](bool bgr_sirasi) {
    auto p = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
      return bgr_sirasi ? std::vector<std::uint8_t>{b, g, r, 0x55} : std::vector<std::uint8_t>{r, g, b, 0x55};
    };
    std::vector<std::uint8_t> v;
    for (const auto& satir : {std::vector{p(255, 0, 0), p(0, 255, 0)}, std::vector{p(0, 0, 255), p(255, 255, 255)}}) {
      for (const auto& px : satir) v.insert(v.end(), px.begin(), px.end());
      v.insert(v.end(), 4, 0xee);  // padding
    }
    return v;
  };
  const std::vector<std::uint8_t> duz = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const std::vector<std::uint8_t> ters = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};
  struct Ornek {
    const char* ad;
    std::uint32_t bicim;
    bool bgr_sirasi;
  };
  for (const auto& o : {Ornek{"XRGB8888", vc::shm_bicim::XRGB8888, true}, Ornek{"ARGB8888", vc::shm_bicim::ARGB8888, true},
                        Ornek{"XBGR8888", vc::shm_bicim::XBGR8888, false},
                        Ornek{"ABGR8888", vc::shm_bicim::ABGR8888, false}}) {
    auto kaynak = resim(o.bgr_sirasi);
    EXPECT_EQ(vc::rgbaya_cevir(kaynak.data(), o.bicim, 2, 2, 12, false), duz) << o.ad;
    EXPECT_EQ(vc::rgbaya_cevir(kaynak.data(), o.bicim, 2, 2, 12, true), ters) << o.ad << " y-invert";
    // A spare buffer of an earlier frame (stale pixels, any size) is filled in place.
    for (std::size_t boy : {16u, 64u, 4u}) {
      std::vector<std::uint8_t> yedek(boy, 0x77);
      yedek.reserve(64);
      const auto* adres = yedek.data();
      auto p = vc::rgbaya_cevir(kaynak.data(), o.bicim, 2, 2, 12, false, std::move(yedek));
      ASSERT_TRUE(p) << o.ad;
      EXPECT_EQ(*p, duz) << o.ad << " spare of " << boy;
      EXPECT_EQ(p->data(), adres) << o.ad << " spare of " << boy;
    }
  }
  auto kaynak = resim(true);
  EXPECT_FALSE(vc::rgbaya_cevir(kaynak.data(), 0x30335258 /* XRGB2101010 */, 2, 2, 12, false));
  EXPECT_FALSE(vc::rgbaya_cevir(kaynak.data(), vc::shm_bicim::XRGB8888, 2, 2, 7, false));  // rows too short
}

// ---- against a private headless sway

// Quadrants red, green / blue, yellow, with a grey ramp across the middle.
void desen(std::uint32_t en, std::uint32_t boy, std::uint32_t* p) {
  for (std::uint32_t y = 0; y < boy; ++y)
    for (std::uint32_t x = 0; x < en; ++x) {
      bool sag = x >= en / 2, alt = y >= boy / 2;
      std::uint32_t c = alt ? (sag ? 0xffff00 : 0x0000ff) : (sag ? 0x00ff00 : 0xff0000);
      if (y + 20 >= boy / 2 && y < boy / 2 + 20) {
        std::uint32_t g = x * 255 / en;
        c = g << 16 | g << 8 | g;
      }
      p[std::size_t{y} * en + x] = c;
    }
}

struct Ceyrek {
  int x, y;
  std::array<int, 3> renk;
};
// The quadrants' centres in a w x h picture of the pattern.
std::vector<Ceyrek> ceyrekler(int w, int h) {
  return {{w / 4, h / 4, {255, 0, 0}},
          {w * 3 / 4, h / 4, {0, 255, 0}},
          {w / 4, h * 3 / 4, {0, 0, 255}},
          {w * 3 / 4, h * 3 / 4, {255, 255, 0}}};
}

void desen_gibi(const std::vector<std::uint8_t>& rgb, int en, int boy) {
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(en) * boy * 3);
  for (const auto& c : ceyrekler(en, boy)) EXPECT_EQ(ekran_test::renk_farki(rgb, en, c.x, c.y, c.renk), "");
}

std::uint32_t tur(const Mesaj& m) {
  std::uint32_t t = 0;
  std::memcpy(&t, m.veri.data(), 4);
  return t;
}

// The next kind-2 frame `en` pixels wide, decoded (frames of an earlier run may come first).
std::vector<std::uint8_t> kare_bekle(Sayfa& s, int en, int& boy) {
  for (int k = 0; k < 200; ++k) {
    auto m = s.al();
    if (!m.ikili || tur(m) != 2) continue;
    int w = 0;
    auto rgb = coz(reinterpret_cast<const std::uint8_t*>(m.veri.data() + 4), m.veri.size() - 4, w, boy);
    if (w == en) return rgb;
  }
  ADD_FAILURE() << "no frame " << en << " wide";
  return {};
}

// Waits until a grab of monitor `index` shows `renk` at (x, y).
bool gorunene_kadar(std::uint32_t index, int x, int y, std::array<int, 3> renk) {
  for (int k = 0; k < 600; ++k) {
    vc::EkranOnbellegi o;
    if (auto kare = vc::grab_monitor(index, o); kare && kare->en > static_cast<std::uint32_t>(x)) {
      const std::uint8_t* p = &kare->piksel[(static_cast<std::size_t>(y) * kare->en + x) * 4];
      if (p[0] == renk[0] && p[1] == renk[1] && p[2] == renk[2]) return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

class WaylandOrtami : public ::testing::Test {
 protected:
  // HEADLESS-1: 640 x 480 showing the pattern; HEADLESS-2: 800 x 600 at scale 2, plain green.
  static void SetUpTestSuite() {
    sway_ = new ekran_test::OzelSway("640x480", "output HEADLESS-2 resolution 800x600 scale 2 position 640 0\n"
                                                "output HEADLESS-2 bg #00ff00 solid_color");
    if (sway_->soket().empty()) return;
    setenv("WAYLAND_DISPLAY", sway_->soket().c_str(), 1);
    unsetenv("DISPLAY");  // no X11 to fall back on: whatever is captured came through Wayland
    desen_ = new ekran_test::WaylandDesen(sway_->soket(), desen);
    hazir_ = gorunene_kadar(0, 10, 10, {255, 0, 0}) && gorunene_kadar(0, 630, 470, {255, 255, 0}) &&
             sway_->komut("create_output") && gorunene_kadar(1, 10, 10, {0, 255, 0});
  }
  static void TearDownTestSuite() {
    delete desen_;
    delete sway_;
  }
  void SetUp() override {
    ASSERT_FALSE(sway_->soket().empty()) << sway_->hata();
    ASSERT_TRUE(hazir_) << "the pattern never showed on HEADLESS-1, or HEADLESS-2 never came";
  }
  static inline ekran_test::OzelSway* sway_ = nullptr;
  static inline ekran_test::WaylandDesen* desen_ = nullptr;
  static inline bool hazir_ = false;
};

TEST_F(WaylandOrtami, ListsOutputsWithNamesAndLogicalSizes) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"monitors"})");
  EXPECT_EQ(nlohmann::json::parse(s.cevap()),
            nlohmann::json::parse(R"({"type":"monitors","monitors":[
              {"index":0,"name":"HEADLESS-1","width":640,"height":480,"is_primary":true},
              {"index":1,"name":"HEADLESS-2","width":400,"height":300,"is_primary":false}]})"));
  s.kapat();
}

TEST_F(WaylandOrtami, PageGetsFramesOfTheChosenOutput) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"start_capture","fps":30})");
  EXPECT_EQ(nlohmann::json::parse(s.cevap())["type"], "capture_started");
  int boy = 0;
  auto rgb = kare_bekle(s, 640, boy);
  EXPECT_EQ(boy, 480);
  desen_gibi(rgb, 640, boy);

  // The scaled output: frames of its pixels, not of its logical size.
  s.gonder(R"({"type":"start_capture","fps":30,"monitor":1})");
  rgb = kare_bekle(s, 800, boy);
  EXPECT_EQ(boy, 600);
  if (!rgb.empty()) {
    EXPECT_EQ(ekran_test::renk_farki(rgb, 800, 400, 300, {0, 255, 0}), "");
  }

  // An index beyond the list captures the first output.
  s.gonder(R"({"type":"start_capture","fps":30,"monitor":7})");
  rgb = kare_bekle(s, 640, boy);
  desen_gibi(rgb, 640, boy);

  s.gonder(R"({"type":"stop_capture"})");
  EXPECT_EQ(s.cevap(), R"({"type":"capture_stopped"})");
  gunlukte_bekle("[VIDEO] Yakalama thread'i sonlandi", 3);
  s.kapat();
}

// grim's PPM (P6, maxval 255) as RGB; width and height out.
std::vector<std::uint8_t> ppm_oku(const std::string& yol, int& en, int& boy) {
  std::ifstream f(yol, std::ios::binary);
  std::string sihir;
  int enbuyuk = 0;
  if (!(f >> sihir >> en >> boy >> enbuyuk) || sihir != "P6" || enbuyuk != 255) return {};
  f.get();
  std::vector<std::uint8_t> v(static_cast<std::size_t>(en) * boy * 3);
  f.read(reinterpret_cast<char*>(v.data()), static_cast<std::streamsize>(v.size()));
  if (!f) v.clear();
  return v;
}

TEST_F(WaylandOrtami, FrameAgreesWithGrim) {
  const std::string yol = std::string(QUVANA_BUILD_DIR) + "/grim-" + std::to_string(getpid()) + ".ppm";
  ASSERT_EQ(std::system(("grim -o HEADLESS-1 -t ppm '" + yol + "'").c_str()), 0);
  int gen = 0, gboy = 0;
  auto grim = ppm_oku(yol, gen, gboy);
  std::filesystem::remove(yol);
  ASSERT_EQ(gen, 640);
  ASSERT_EQ(gboy, 480);
  desen_gibi(grim, gen, gboy);

  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"start_capture","fps":30})");
  int boy = 0;
  auto biz = kare_bekle(s, 640, boy);
  ASSERT_EQ(biz.size(), grim.size());
  // Within JPEG error: small on average, and away from the pattern's edges
  // (where 4:2:0 chroma smears) nowhere a wrong colour, as a flip, a shifted
  // picture or swapped channels would give.
  double toplam = 0;
  int en_buyuk = 0;
  auto kenarda = [](int v, std::initializer_list<int> kenarlar) {
    for (int k : kenarlar)
      if (std::abs(v - k) <= 4) return true;
    return false;
  };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      for (int c = 0; c < 3; ++c) {
        std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 3 + c;
        int f = std::abs(biz[i] - grim[i]);
        toplam += f;
        if (!kenarda(x, {320}) && !kenarda(y, {220, 240, 260})) en_buyuk = std::max(en_buyuk, f);
      }
  EXPECT_LT(toplam / static_cast<double>(biz.size()), 3.0);
  EXPECT_LT(en_buyuk, 24);
  s.gonder(R"({"type":"stop_capture"})");
  EXPECT_EQ(s.cevap(), R"({"type":"capture_stopped"})");
  s.kapat();
}

TEST_F(WaylandOrtami, Thumbnails) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"thumbnails","pids":[0,1234]})");
  EXPECT_EQ(s.cevap(), R"({"count":2,"type":"thumbnails_started"})");
  Mesaj k;
  do k = s.al();
  while (!k.ikili || tur(k) == 2);  // a capture's last frame may still be on its way
  ASSERT_EQ(tur(k), 3u);
  std::uint32_t pid = 1;
  std::memcpy(&pid, k.veri.data() + 4, 4);
  EXPECT_EQ(pid, 0u);
  int en = 0, boy = 0;
  auto rgb = coz(reinterpret_cast<const std::uint8_t*>(k.veri.data() + 8), k.veri.size() - 8, en, boy);
  EXPECT_EQ(en, 240);
  EXPECT_EQ(boy, 180);
  desen_gibi(rgb, en, boy);
  s.kapat();
}

TEST_F(WaylandOrtami, MeasurementModeReportsItsFigures) {
  sunucu_portu();  // a private log folder, which the program inherits
  const std::string cikti = std::string(QUVANA_BUILD_DIR) + "/olcum-" + std::to_string(getpid()) + ".txt";
  pid_t p = motor_surec::baslat(
      {QUVANA_BUILD_DIR "/quvana-engine/quvana-engine", "--kare-olcum=0", "--sure=2", "--fps=30"}, {}, cikti);
  ASSERT_GT(p, 0);
  int durum = 0;
  ASSERT_EQ(waitpid(p, &durum, 0), p);
  EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
  auto metin = motor_surec::oku(cikti);
  std::filesystem::remove(cikti);
  auto bas = metin.find("kare: ");
  ASSERT_NE(bas, std::string::npos) << metin;
  auto satir = metin.substr(bas, metin.find('\n', bas) - bas);
  unsigned n = 0;
  ASSERT_EQ(std::sscanf(satir.c_str(), "kare: %u |", &n), 1) << satir;
  EXPECT_GE(n, 2u) << satir;
  EXPECT_NE(satir.find(" kare/sn | ort. "), std::string::npos) << satir;
  EXPECT_NE(satir.find(" KB | aralik p50 "), std::string::npos) << satir;
}

// ---- choosing the layer

// A compositor that offers outputs and shared memory but no screen copy, as
// GNOME does.
class KopyasizBilesimci {
 public:
  KopyasizBilesimci() {
    d_ = wl_display_create();
    wl_display_init_shm(d_);
    wl_global_create(d_, &wl_output_interface, 3, nullptr, [](wl_client* c, void*, std::uint32_t v, std::uint32_t id) {
      wl_resource* r = wl_resource_create(c, &wl_output_interface, static_cast<int>(v), id);
      static const struct wl_output_interface birak{[](wl_client*, wl_resource* r) { wl_resource_destroy(r); }};
      wl_resource_set_implementation(r, &birak, nullptr, nullptr);
      wl_output_send_geometry(r, 0, 0, 300, 200, WL_OUTPUT_SUBPIXEL_UNKNOWN, "q", "q", WL_OUTPUT_TRANSFORM_NORMAL);
      wl_output_send_mode(r, WL_OUTPUT_MODE_CURRENT, 1024, 768, 60000);
      wl_output_send_done(r);
    });
    char kalip[] = "/tmp/quvana-kopyasiz.XXXXXX";
    dizin_ = mkdtemp(kalip);
    soket_ = dizin_ + "/wayland-0";
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, soket_.c_str(), sizeof a.sun_path - 1);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0 ||
        wl_display_add_socket_fd(d_, fd) != 0) {
      close(fd);
      soket_.clear();
      return;
    }
    is_ = std::thread([this] {
      while (!dur_) {
        wl_event_loop_dispatch(wl_display_get_event_loop(d_), 50);
        wl_display_flush_clients(d_);
      }
    });
  }
  ~KopyasizBilesimci() {
    dur_ = true;
    if (is_.joinable()) is_.join();
    wl_display_destroy(d_);
    std::filesystem::remove_all(dizin_);
  }
  const std::string& soket() const { return soket_; }

 private:
  wl_display* d_ = nullptr;
  std::string dizin_, soket_;
  std::atomic<bool> dur_{false};
  std::thread is_;
};

TEST(MotorWaylandKatman, WaylandFirstThenXWaylandThenNothing) {
  sunucu_portu();  // a private log folder
  ekran_test::OzelSway sway;
  ASSERT_FALSE(sway.soket().empty()) << sway.hata();
  KopyasizBilesimci kopyasiz;
  ASSERT_FALSE(kopyasiz.soket().empty());
  ekran_test::Xvfb x("320x200x24");
  ASSERT_FALSE(x.ekran().empty());

  struct Durum {
    const char* ad;
    std::string wayland, x11;
    nlohmann::json ilk;  // the first monitor, or null for an empty list
  };
  const Durum durumlar[] = {
      {"screen copy offered", sway.soket(), x.ekran(),
       {{"index", 0}, {"name", "HEADLESS-1"}, {"width", 640}, {"height", 480}, {"is_primary", true}}},
      {"no screen copy: XWayland", kopyasiz.soket(), x.ekran(), {{"width", 320}, {"height", 200}}},
      {"no Wayland session", "", x.ekran(), {{"width", 320}, {"height", 200}}},
      {"neither", kopyasiz.soket(), "", nullptr},
      {"neither, again", kopyasiz.soket(), "", nullptr},
  };
  for (const auto& d : durumlar) {
    if (d.wayland.empty())
      unsetenv("WAYLAND_DISPLAY");
    else
      setenv("WAYLAND_DISPLAY", d.wayland.c_str(), 1);
    if (d.x11.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", d.x11.c_str(), 1);
    auto m = vc::monitors_yaniti()["monitors"];
    vc::EkranOnbellegi o;
    auto kare = vc::grab_monitor(0, o);
    if (d.ilk.is_null()) {
      EXPECT_TRUE(m.empty()) << d.ad;
      EXPECT_FALSE(kare) << d.ad;
      continue;
    }
    ASSERT_FALSE(m.empty()) << d.ad;
    for (const auto& [k, v] : d.ilk.items()) EXPECT_EQ(m[0][k], v) << d.ad << ": " << k;
    ASSERT_TRUE(kare) << d.ad;
    EXPECT_EQ(kare->en, d.ilk["width"]) << d.ad;
  }
  // Each empty listing logs its failure; the missing layers are said once.
  auto g = gunlukte_bekle("[VIDEO] Ekran listesi alinamadi", 2);
  EXPECT_EQ(say(g, "[VIDEO] Ekran listesi alinamadi"), 2u);
  EXPECT_EQ(say(g, "[VIDEO] Wayland bilesimcisi ekran kopyalama sunmuyor ve XWayland yok: ekran yakalanamiyor"), 1u);
}

}  // namespace
