// Screen capture: scaling tables, the encoder, the measurement line, and the
// whole path on a private Xvfb showing a known pattern.
#include <xcb/xcb.h>

#include "ekran_ortam.hpp"
#include "motor_istemci.hpp"
#include "video_capture.hpp"

namespace {

using namespace motor_test;
using ekran_test::coz;
namespace vc = video_capture;

// Checks screen capture from its arithmetic up to pictures received by a page. The first tests
// need no display and cover scaling weights, target sizes, the encoder and the measurement line.
// The others use an Xvfb server started once for the suite, on which a red and a blue window give
// known colours at known points. Messages to the page start with a four-byte type, which the tests
// use to tell screen frames (2) from thumbnails (3).
void renk_yakin(const std::vector<std::uint8_t>& rgb, int en, int x, int y, std::array<int, 3> beklenen) {
  EXPECT_EQ(ekran_test::renk_farki(rgb, en, x, y, beklenen), "");
}

TEST(MotorEkran, ScalingTables) {
  struct Ornek {
    std::uint32_t n_in, n_out;
    std::vector<std::vector<std::uint16_t>> agirliklar;
  };
  // Weights are shares of 256 by covered source width. From 3 to 2, each output pixel covers 1.5
  // source pixels, so a whole one gets 256 / 1.5, about 171, and a half one 85. From 7 to 3, plain
  // rounding would give 110, 110 and 37, which is 257, so one weight drops to 109.
  const Ornek tablo[] = {
      {3, 2, {{171, 85}, {85, 171}}},
      {7, 3, {{110, 109, 37}, {73, 110, 73}, {37, 110, 109}}},
      {4, 3, {{192, 64}, {128, 128}, {64, 192}}},
      {5, 5, {{256}, {256}, {256}, {256}, {256}}},
  };
  for (const auto& o : tablo) {
    auto t = vc::tablo(o.n_in, o.n_out);
    ASSERT_EQ(t.bas.size(), o.n_out);
    for (std::uint32_t i = 0; i < o.n_out; ++i) {
      // All weights lie in one flat array; agirlik_bas gives the start of a position's share and
      // adet its length.
      std::vector<std::uint16_t> w(t.agirlik.begin() + t.agirlik_bas[i],
                                   t.agirlik.begin() + t.agirlik_bas[i] + t.adet[i]);
      EXPECT_EQ(w, o.agirliklar[i]) << o.n_in << "->" << o.n_out << " #" << i;
    }
  }
  // Every position sums to 256 and stays inside the source, also for odd sizes.
  for (auto [a, b] : {std::pair{1920u, 1806u}, {1148u, 1080u}, {1080u, 180u}, {1u, 1u}, {13u, 7u}}) {
    auto t = vc::tablo(a, b);
    for (std::uint32_t i = 0; i < b; ++i) {
      int toplam = 0;
      for (std::uint32_t k = 0; k < t.adet[i]; ++k) toplam += t.agirlik[t.agirlik_bas[i] + k];
      EXPECT_EQ(toplam, 256);
      // The last source index read is bas + adet - 1, so the sum may equal the source size but not
      // pass it.
      EXPECT_LE(t.bas[i] + t.adet[i], a);
    }
  }
}

TEST(MotorEkran, TargetSizes) {
  struct Boy {
    std::uint32_t en, boy, sinir, hedef_en, hedef_boy;
  };
  // Each row holds source size, height limit and expected size. A slight excess is left alone:
  // 1147 rows pass a limit of 1080 unscaled, while 1148 are reduced and the width becomes 1920 *
  // 1080 / 1148, about 1806. A limit of 0 means no scaling, and a width never shrinks below 1, as
  // the last row shows.
  const Boy tablo[] = {
      {1920, 1080, 1080, 1920, 1080}, {1920, 1147, 1080, 1920, 1147}, {1920, 1148, 1080, 1806, 1080},
      {2560, 1440, 1080, 1920, 1080}, {1920, 1200, 1080, 1728, 1080}, {1920, 1080, 180, 320, 180},
      {1920, 4000, 0, 1920, 4000},    {1, 5000, 180, 1, 180},
  };
  for (const auto& b : tablo)
    EXPECT_EQ(vc::hedef_boyut(b.en, b.boy, b.sinir), std::make_pair(b.hedef_en, b.hedef_boy)) << b.en << "x" << b.boy;
}

TEST(MotorEkran, EncoderRejectsBadImagesAndScales) {
  // The third image has a complete buffer but is one pixel wider than JPEG's 16-bit size fields
  // can hold. The fourth is one byte short of 10 * 10 * 4.
  for (auto [en, boy, bayt] : {std::tuple{0u, 10u, 0u}, {10u, 0u, 0u}, {65536u, 1u, 65536u * 4}, {10u, 10u, 399u}}) {
    auto k = vc::encode_raw(std::vector<std::uint8_t>(bayt, 7), en, boy, 2, 0, 85);
    EXPECT_FALSE(k.jpeg);
    EXPECT_EQ(k.piksel.size(), bayt);  // the buffer always comes back
  }
  // 64 x 400, left half red, right half blue, scaled to 180 high.
  std::vector<std::uint8_t> p(64 * 400 * 4);
  for (std::size_t i = 0; i < 64 * 400; ++i) {
    bool sol = (i % 64) < 32;
    p[i * 4] = sol ? 255 : 0;
    p[i * 4 + 2] = sol ? 0 : 255;
    p[i * 4 + 3] = 255;
  }
  auto k = vc::encode_raw(p, 64, 400, 2, 180, 85);
  ASSERT_TRUE(k.jpeg);
  EXPECT_EQ((*k.jpeg)[0], 0xff);
  EXPECT_EQ((*k.jpeg)[1], 0xd8);
  int en, boy;
  auto rgb = coz(k.jpeg->data(), k.jpeg->size(), en, boy);
  // 64 * 180 / 400 is 28.8, which is rounded to 29.
  ASSERT_EQ(en, 29);
  ASSERT_EQ(boy, 180);
  // The sampled columns 2 and 27 stay away from the colour border in the middle, where scaling and
  // JPEG blend red and blue.
  renk_yakin(rgb, en, 2, 90, {255, 0, 0});
  renk_yakin(rgb, en, 27, 90, {0, 0, 255});
}

TEST(MotorEkran, MeasurementLine) {
  using namespace std::chrono;
  auto t0 = steady_clock::time_point{};
  EXPECT_EQ(vc::olcum_satiri({}), "kare: 0");
  EXPECT_EQ(vc::olcum_satiri({{t0, 5000}}), "kare: 1");
  // 21 frames: gaps 1..20 ms, shuffled; sizes average 10 KiB.
  std::vector<vc::Olcum> o{{t0, 10240}};
  const int sira[] = {5, 1, 20, 3, 9, 2, 14, 7, 11, 4, 18, 6, 13, 8, 16, 10, 19, 12, 15, 17};
  // The gaps add up to 210 ms, so 20 gaps give 95.2 frames per second. They are shuffled so that
  // the percentiles come out right only after sorting: index 10 of the sorted gaps is 11 ms and
  // index 19 is 20 ms.
  for (int g : sira) o.push_back({o.back().zaman + milliseconds(g), 10240});
  EXPECT_EQ(vc::olcum_satiri(o), "kare: 21 | 95.2 kare/sn | ort. 10 KB | aralik p50 11.0 ms, p95 20.0 ms, en uzun 20.0 ms");
}

// ---- on a private X server

// Left half red, right half blue, drawn as two windows over the whole screen.
struct Desen {
  xcb_connection_t* c = nullptr;
  Desen() {
    // Without a name, xcb_connect takes the server from DISPLAY, so the suite must set that before
    // creating this object.
    c = xcb_connect(nullptr, nullptr);
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto pencere = [&](std::int16_t x, std::uint32_t renk) {
      xcb_window_t w = xcb_generate_id(c);
      // X reads these values in the order of the mask bits, so the background colour must come
      // before override-redirect.
      std::uint32_t degerler[] = {renk, 1};
      xcb_create_window(c, XCB_COPY_FROM_PARENT, w, s->root, x, 0, 320, 480, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                        s->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, degerler);
      xcb_map_window(c, w);
    };
    pencere(0, 0xff0000);
    pencere(320, 0x0000ff);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // round trip: drawn
  }
  // Disconnecting also destroys the windows, so the object has to live as long as the tests need
  // the pattern.
  ~Desen() { xcb_disconnect(c); }
};

class EkranOrtami : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    unsetenv("WAYLAND_DISPLAY");  // X11 even inside a Wayland session
    x_ = new ekran_test::Xvfb();
    // If the server did not start, DISPLAY stays untouched and desen_ null; SetUp then skips each
    // test, and deleting the null pointer later does nothing.
    if (x_->ekran().empty()) return;
    setenv("DISPLAY", x_->ekran().c_str(), 1);
    desen_ = new Desen();
  }
  static void TearDownTestSuite() {
    // The pattern goes first so that its connection closes while the server still runs.
    delete desen_;
    delete x_;
  }
  void SetUp() override {
    if (x_->ekran().empty()) GTEST_SKIP() << "Xvfb did not start";
  }
  static inline ekran_test::Xvfb* x_ = nullptr;
  static inline Desen* desen_ = nullptr;
};

TEST_F(EkranOrtami, ListsAndGrabsTheMonitor) {
  auto e = vc::ekranlar();
  ASSERT_TRUE(e);
  ASSERT_EQ(e->size(), 1u);
  EXPECT_EQ((*e)[0].en, 640u);
  EXPECT_EQ((*e)[0].yukseklik, 480u);
  EXPECT_TRUE((*e)[0].birincil);

  vc::EkranOnbellegi onbellek;
  auto k = vc::grab_monitor(5, onbellek);  // beyond the list: the first monitor
  ASSERT_TRUE(k);
  ASSERT_EQ(k->en, 640u);
  ASSERT_EQ(k->yukseklik, 480u);
  auto piksel = [&](int x, int y) { return std::vector<int>(&k->piksel[(y * 640 + x) * 4], &k->piksel[(y * 640 + x) * 4 + 4]); };
  EXPECT_EQ(piksel(10, 10), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(piksel(630, 470), (std::vector<int>{0, 0, 255, 255}));

  auto m = vc::monitors_yaniti();
  EXPECT_EQ(m["type"], "monitors");
  ASSERT_EQ(m["monitors"].size(), 1u);
  EXPECT_EQ(m["monitors"][0]["index"], 0);
  EXPECT_EQ(m["monitors"][0]["width"], 640);
  EXPECT_EQ(m["monitors"][0]["is_primary"], true);
  EXPECT_TRUE(m["monitors"][0]["name"].is_string());
}

std::uint32_t tur(const Mesaj& m) {
  std::uint32_t t = 0;
  // Copied with memcpy because the message bytes need not be aligned for a 32-bit read.
  std::memcpy(&t, m.veri.data(), 4);
  return t;
}

TEST_F(EkranOrtami, PageGetsScreenFramesAndThumbnails) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"start_capture","max_height":240,"fps":500})");
  // Fields missing from the request come back with their defaults, here pid, monitor, audio and
  // video.
  EXPECT_EQ(nlohmann::json::parse(s.cevap()),
            (nlohmann::json{{"type", "capture_started"}, {"pid", 0}, {"monitor", 0}, {"audio", true}, {"video", true},
                            {"max_height", 240}, {"fps", 500}}));
  Mesaj kare;
  do kare = s.al();
  while (!kare.ikili);
  ASSERT_EQ(tur(kare), 2u);
  ASSERT_GT(kare.veri.size(), 6u);
  EXPECT_EQ(static_cast<std::uint8_t>(kare.veri[4]), 0xff);
  EXPECT_EQ(static_cast<std::uint8_t>(kare.veri[5]), 0xd8);
  int en, boy;
  // The JPEG starts after the four-byte type. The 640x480 screen limited to 240 rows gives
  // 320x240.
  auto rgb = coz(reinterpret_cast<const std::uint8_t*>(kare.veri.data() + 4), kare.veri.size() - 4, en, boy);
  ASSERT_EQ(en, 320);
  ASSERT_EQ(boy, 240);
  renk_yakin(rgb, en, 20, 120, {255, 0, 0});
  renk_yakin(rgb, en, 300, 120, {0, 0, 255});

  s.gonder(R"({"type":"stop_capture"})");
  // Frames already in flight may still arrive before the reply.
  EXPECT_EQ(s.cevap(), R"({"type":"capture_stopped"})");
  gunlukte_bekle("[VIDEO] Yakalama thread'i sonlandi");

  s.gonder(R"({"type":"thumbnails","pids":[0,1234,0]})");
  EXPECT_EQ(s.cevap(), R"({"count":3,"type":"thumbnails_started"})");
  // Three pids were requested but two pictures are read, both for pid 0. Screen frames still
  // queued from the stopped capture are skipped.
  for (int i = 0; i < 2; ++i) {
    Mesaj k;
    do k = s.al();
    while (k.ikili && tur(k) == 2);
    ASSERT_TRUE(k.ikili);
    ASSERT_EQ(tur(k), 3u);
    std::uint32_t pid;
    std::memcpy(&pid, k.veri.data() + 4, 4);
    EXPECT_EQ(pid, 0u);
    // A thumbnail has eight bytes before its JPEG: the type and the pid.
    auto kucuk = coz(reinterpret_cast<const std::uint8_t*>(k.veri.data() + 8), k.veri.size() - 8, en, boy);
    EXPECT_EQ(en, 240);
    EXPECT_EQ(boy, 180);
  }
  s.kapat();
}

TEST_F(EkranOrtami, WindowTargetLogsOnceAndSendsNothing) {
  Sayfa s;
  EXPECT_EQ(s.metin(), SELAM);
  s.gonder(R"({"type":"start_capture","pid":4242,"fps":60})");
  EXPECT_EQ(nlohmann::json::parse(s.cevap())["max_height"], 1080);
  auto g = gunlukte_bekle("[VIDEO] PID 4242 icin yakalanabilir pencere bulunamadi");
  EXPECT_NE(g.find("[CTRL] Yakalama istegi: pid=4242 ekran=0 audio=true video=true 1080p 60 FPS"), std::string::npos);
  EXPECT_NE(g.find("[VIDEO] Yakalama basladi: Window { pid: 4242 } (1080p, 60 FPS, "), std::string::npos);
  // At 60 FPS this pause spans about twelve frame intervals, so a message repeated for each frame
  // would show up in the count below.
  std::this_thread::sleep_for(200ms);
  s.gonder(R"({"type":"stop_capture"})");
  EXPECT_EQ(s.cevap(), R"({"type":"capture_stopped"})");
  g = gunlukte_bekle("[VIDEO] Yakalama thread'i sonlandi");
  EXPECT_EQ(say(g, "icin yakalanabilir pencere bulunamadi"), 1u);
  s.kapat();
}

}  // namespace
