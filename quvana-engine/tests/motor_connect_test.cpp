// The companion mixer client against a fake app on the loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "connect.hpp"

namespace {

namespace fs = std::filesystem;
namespace ci = connect_istemci;
using json = nlohmann::json;
using namespace std::chrono_literals;

// Tests the client of a companion mixer app, which speaks JSON with one object per line. Parsing
// of the connection file and the effect of messages on the client's state are checked without a
// socket. The last test runs the shared client against a fake app that listens on the loopback,
// writes the connection file and answers by hand. That test is one long script: request numbers,
// the silent period and the final stage depend on the steps before them.
TEST(MotorConnect, ConnectionFile) {
  // The second row shows what is tolerated: repeated byte order marks, trailing white space,
  // unknown keys, and zero for port and pid. Types are strict, so "1" as text and 4000.5 are
  // refused, as are a port above 65535, a negative pid and text after the object.
  const std::pair<std::string, bool> tablo[] = {
      {R"({"protokol":1,"port":4000,"anahtar":"k","pid":12})", true},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" R"({"protokol":2,"port":0,"anahtar":"k","pid":0,"x":[]})" " \r\n\t", true},
      {R"({"protokol":1,"port":70000,"anahtar":"k","pid":12})", false},
      {R"({"protokol":1,"port":4000,"anahtar":"k","pid":-1})", false},
      {R"({"protokol":"1","port":4000,"anahtar":"k","pid":12})", false},
      {R"({"protokol":0,"port":4000,"anahtar":"k","pid":12})", false},
      {R"({"protokol":1,"port":4000,"anahtar":5,"pid":12})", false},
      {R"({"protokol":1,"port":4000.5,"anahtar":"k","pid":12})", false},
      {R"({"protokol":1,"port":4000,"anahtar":"k","pid":12} x)", false},
      {R"([1])", false},
      {"", false},
  };
  for (const auto& [metin, gecerli] : tablo) EXPECT_EQ(ci::dosya_oku(metin).has_value(), gecerli) << metin;
  // Nesting this deep must end in an empty result and not exhaust the stack.
  EXPECT_FALSE(ci::dosya_oku(std::string(200000, '[') + std::string(200000, ']')));
  EXPECT_EQ(ci::dosya_oku(R"({"protokol":1,"port":4000,"anahtar":"abc","pid":12})")->anahtar, "abc");
}

TEST(MotorConnect, MessagesChangeTheState) {
  ci::Istemci i("/nonexistent");
  auto durum = [&] { return i.durum_json(); };
  unsetenv("ProgramFiles");
  auto d = durum();
  EXPECT_EQ(d["asama"], "bekleniyor");
  EXPECT_EQ(d["kurulu"], false);
  EXPECT_EQ(d["seritler"], json::array());
  EXPECT_TRUE(d["ses"].is_null() && d["son_aktarim"].is_null());

  // One message, and what the state shows afterwards (a null expectation is not checked).
  struct Adim {
    json mesaj;
    const char* anahtar;
    json beklenen;
  };
  // The steps run in order on one client, so each expectation includes what earlier steps left
  // behind. The status sets sira to 7; a change numbered 5 is older and is dropped, one without a
  // number is applied and leaves 7, and the general change moves on to 8. The last message has a
  // tip that is not text, so the previous error stays.
  const Adim adimlar[] = {
      {{{"tip", "merhaba"}, {"sunucu", "Connect 2"}, {"yetenekler", {"a", 1, "b"}}}, "yetenekler", {"a", "b"}},
      {{{"tip", "merhaba"}, {"sunucu", "Connect 2"}}, "asama", "bagli"},
      {{{"tip", "durum"},
        {"sira", 7},
        {"dinleme_cikis", "hoparlor"},
        {"ses", {{"bellek", "b"}, {"donus", {{"bellek", "d"}}}}},
        {"seritler", {{{"kimlik", "m"}, {"kanal", 0}, {"denge", 0.5}, {"fx", {{"eq", 1}}}}, {{"ad", "kimliksiz"}},
                      {{"kimlik", "g"}, {"kanal", 6}}}}},
       "sira", 7},
      {{{"tip", "degisti"}, {"sira", 5}, {"serit", "m"}, {"alanlar", {{"sessiz", true}}}}, "sira", 7},
      {{{"tip", "degisti"}, {"serit", "m"}, {"alanlar", {{"ad", "Mikrofon"}, {"kanal", 3}, {"fx", {{"gate", 2}}}, {"a1", 1}}}},
       "sira", 7},
      {{{"tip", "genel"}, {"sira", 8}, {"alanlar", {{"dinleme_cikis", "kulaklik"}}}}, "dinleme_cikis", "kulaklik"},
      {{{"tip", "red"}}, "hata", "Quvana Connect isteği reddetti: bilinmeyen sebep"},
      {{{"tip", "tamam"}}, "hata", ""},
      {{{"tip", "aktarim_sonucu"}, {"ok", true}}, "son_aktarim", {{"tip", "aktarim_sonucu"}, {"ok", true}}},
      {{{"tip", "hata"}, {"kod", "mesgul"}}, "asama", "mesgul"},
      {{{"tip", "hata"}, {"kod", "anahtar"}}, "hata", "Quvana Connect bağlantıyı reddetti (anahtar). Connect'i yeniden başlat."},
      {{{"tip", "hata"}, {"kod", "protokol"}}, "asama", "uyumsuz"},
      {{{"tip", "hata"}, {"kod", "x"}}, "hata", "Quvana Connect hata verdi: x"},
      {{{"tip", 5}}, "hata", "Quvana Connect hata verdi: x"},
  };
  for (const auto& a : adimlar) {
    i.mesaj_isle(a.mesaj);
    EXPECT_EQ(durum()[a.anahtar], a.beklenen) << a.mesaj.dump();
  }
  d = durum();
  // Three strips were sent, but the one without a kimlik is left out.
  ASSERT_EQ(d["seritler"].size(), 2u);
  auto m = d["seritler"][0];
  EXPECT_EQ(m["kanal"], 2);  // 0 first, then changed by 3
  EXPECT_EQ(m["sessiz"], false);  // the stale change was ignored
  EXPECT_EQ(m["ad"], "Mikrofon");
  // The change carried the number 1 for a1, not a boolean, so the field keeps its value.
  EXPECT_EQ(m["a1"], false);
  // A change to fx is merged key by key: eq comes from the status, gate from the later change.
  EXPECT_EQ(m["fx"], (json{{"eq", 1}, {"gate", 2}}));
  EXPECT_EQ(m["denge"], 0.5);
  // The strip was sent with kanal 6, and the state holds it at 2, the same upper end that 3 was
  // brought down to above.
  EXPECT_EQ(d["seritler"][1]["kanal"], 2);
  EXPECT_EQ(d["ses"]["ornek_hizi"], 48000);
  EXPECT_EQ(d["ses"]["donus"]["halka_kare"], 4096);
  EXPECT_EQ(d["tepe"], 0.0);
}

// A fake companion app: a loopback listener and its connection file.
class SahteUygulama {
 public:
  // The port is left at zero so that the kernel picks a free one, and getsockname then reads it
  // back. The file is written last, because the client may connect as soon as it finds it and the
  // socket must be listening by then.
  explicit SahteUygulama(const fs::path& klasor) {
    dinle_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(dinle_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(dinle_, 4);
    socklen_t boy = sizeof a;
    getsockname(dinle_, reinterpret_cast<sockaddr*>(&a), &boy);
    fs::create_directories(klasor);
    std::ofstream(klasor / "baglanti.json")
        << json{{"protokol", 1}, {"port", ntohs(a.sin_port)}, {"anahtar", "gizli"}, {"pid", 1}}.dump();
  }
  ~SahteUygulama() {
    if (baglanti_ >= 0) close(baglanti_);
    close(dinle_);
  }
  // Polls first, since accept alone would block without a limit. A new connection replaces the old
  // one and empties the buffer, so half a line from before cannot be joined to new data.
  bool kabul(std::chrono::milliseconds sure) {
    pollfd p{dinle_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(sure.count())) != 1) return false;
    if (baglanti_ >= 0) close(baglanti_);
    baglanti_ = accept(dinle_, nullptr, nullptr);
    tampon_.clear();
    return baglanti_ >= 0;
  }
  // The next line from the client, or nothing within the time.
  std::optional<json> satir(std::chrono::milliseconds sure = 3000ms) {
    // The deadline is fixed once, so a line that arrives in many pieces does not extend the wait.
    auto son = std::chrono::steady_clock::now() + sure;
    for (;;) {
      // One recv may bring several lines, so buffered ones are handed out before the socket is
      // read again.
      auto lf = tampon_.find('\n');
      if (lf != std::string::npos) {
        auto s = tampon_.substr(0, lf);
        tampon_.erase(0, lf + 1);
        return json::parse(s);
      }
      auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
      pollfd p{baglanti_, POLLIN, 0};
      // The check for remaining time comes first because poll treats a negative timeout as waiting
      // forever.
      if (kalan.count() <= 0 || poll(&p, 1, static_cast<int>(kalan.count())) != 1) return std::nullopt;
      char t[4096];
      ssize_t n = recv(baglanti_, t, sizeof t, 0);
      if (n <= 0) return std::nullopt;
      tampon_.append(t, static_cast<std::size_t>(n));
    }
  }
  void yaz(const json& m) {
    auto s = m.dump() + "\n";
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the test process.
    send(baglanti_, s.data(), s.size(), MSG_NOSIGNAL);
  }
  // Loops because send may take only part of a large text, such as the 800,001 bytes of the nested
  // line.
  void yaz_ham(const std::string& s) {
    for (std::size_t giden = 0; giden < s.size();) {
      const auto n = send(baglanti_, s.data() + giden, s.size() - giden, MSG_NOSIGNAL);
      if (n <= 0) return;
      giden += static_cast<std::size_t>(n);
    }
  }
  void kapat() {
    close(baglanti_);
    // The value -1 keeps the destructor and kabul from closing the same descriptor twice.
    baglanti_ = -1;
  }

 private:
  int dinle_ = -1;
  int baglanti_ = -1;
  std::string tampon_;
};

std::string gunluk(const fs::path& kok) {
  std::ifstream f(kok / "Quvana" / "QuvanaDesktop" / "engine.log");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(MotorConnect, TalksToTheApp) {
  char kalip[] = "/tmp/motor_connect_XXXXXX";
  fs::path kok = mkdtemp(kalip);
  // Both the connection file and the log are looked up below this folder, so it is set before the
  // first call to the client.
  setenv("LOCALAPPDATA", kok.c_str(), 1);
  unsetenv("ProgramFiles");

  // No file yet: waiting, and requests fail without a connection.
  EXPECT_EQ(ci::connect_durum()["durum"]["asama"], "bekleniyor");
  EXPECT_EQ(ci::connect_ayarla("m", 1), (json{{"type", "connect_tamam"}, {"hata", "Quvana Connect bağlı değil"}}));
  // Unlike ayarla, a mix needs no connection: it is accepted and kept in the client, where the
  // next line reads it back.
  EXPECT_EQ(ci::connect_karisim({{"m", 0.5f, -1.0f}}), (json{{"type", "connect_tamam"}}));
  EXPECT_EQ(ci::ISTEMCI().karisim().at("m"), std::make_pair(0.5f, -1.0f));

  SahteUygulama app(kok / "QuvanaConnect");
  ASSERT_TRUE(app.kabul(5000ms));
  EXPECT_EQ(app.satir(), (json{{"tip", "merhaba"}, {"protokol", 1}, {"anahtar", "gizli"}, {"istemci", "Quvana 0.1.0"}}));
  app.yaz({{"tip", "merhaba"}, {"sunucu", "Sahte"}, {"yetenekler", {"x"}}});
  EXPECT_EQ(app.satir(), (json{{"tip", "nabiz"}}));

  app.yaz({{"tip", "tamam"}});  // keeps the connection alive
  EXPECT_EQ(ci::connect_durum()["durum"]["asama"], "bagli");
  // A line nested 400,000 deep (within the line limit) is dropped; the connection goes on.
  app.yaz_ham(std::string(400000, '[') + std::string(400000, ']') + "\n");
  app.yaz({{"tip", "tamam"}});
  EXPECT_EQ(ci::connect_durum()["durum"]["asama"], "bagli");
  EXPECT_EQ(ci::connect_ayarla("m", {{"sessiz", true}}), (json{{"type", "connect_tamam"}}));
  // The failed request above took number 1.
  auto m = app.satir();
  while (m && (*m)["tip"] == "nabiz") m = app.satir();
  // Heartbeats come at their own pace between replies, so they are skipped before comparing.
  EXPECT_EQ(m, (json{{"tip", "ayarla"}, {"istek", 2}, {"serit", "m"}, {"alanlar", {{"sessiz", true}}}}));
  ci::connect_ayarla_genel(nullptr);
  ci::connect_voicemeeter();
  std::vector<std::string> tipler;
  for (int k = 0; k < 4 && tipler.size() < 2; ++k) {
    auto s = app.satir();
    ASSERT_TRUE(s);
    // Joining type and number lets one comparison check both the order of the requests and their
    // numbering.
    if ((*s)["tip"] != "nabiz") tipler.push_back((*s)["tip"].get<std::string>() + std::to_string((*s)["istek"].get<int>()));
  }
  EXPECT_EQ(tipler, (std::vector<std::string>{"ayarla_genel3", "voicemeeter_aktar4"}));

  // The app goes quiet: 3 s after its last line the client gives up, logs it and comes back.
  app.yaz({{"tip", "tamam"}});
  // The clock starts after the last line is sent, so a gap below 3 s would mean the client gave up
  // early. The time also includes reconnecting, so only the lower bound is checked.
  auto once = std::chrono::steady_clock::now();
  ASSERT_TRUE(app.kabul(10000ms));
  auto sure = std::chrono::steady_clock::now() - once;
  EXPECT_GE(sure, 3s);
  EXPECT_NE(gunluk(kok).find("[connect] Quvana Connect 3 sn yanit vermedi; baglanti koptu sayildi"), std::string::npos);
  EXPECT_NE(gunluk(kok).find("[connect] baglandi: Sahte"), std::string::npos);
  EXPECT_EQ(app.satir()->at("tip"), "merhaba");

  // Busy, then the app closes: the stage stays "mesgul".
  app.yaz({{"tip", "hata"}, {"kod", "mesgul"}});
  // Gives the client time to process the message before the connection closes; the second pause
  // lets it notice the close.
  std::this_thread::sleep_for(300ms);
  app.kapat();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(ci::connect_durum()["durum"]["asama"], "mesgul");
  EXPECT_NE(gunluk(kok).find("[connect] Quvana Connect baglantiyi kapatti"), std::string::npos);

  // The client outlives this test, so the path is redirected before the folder is removed; a log
  // call in between could otherwise create it again.
  setenv("LOCALAPPDATA", "/proc/quvana-yok", 1);  // the client goes on logging: nowhere now
  fs::remove_all(kok);
}

}  // namespace
