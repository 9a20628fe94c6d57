/*
 * Locates the launcher folder from the running program's own path and keeps two files in it: the
 * look file and a marker that turns plug-in updates off by merely existing. The writers and
 * readers take the folder as an optional value, so a shell run outside an installation still gets
 * a defined answer. Nothing is cached in memory, and each query looks at the disk again. A
 * detached thread, started only inside an installation, logs an update result and sleeps between
 * rounds.
 */
#include "baslatici.hpp"

#include "ws_streamer.hpp"

#include <nlohmann/json.hpp>
#include <pthread.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace quvana::baslatici {

namespace {

constexpr std::size_t kEnBuyukGorunum = 2048;
constexpr const char* kIsaret = "vst-guncelleme-kapali";
constexpr const char* kGorunum = "gorunum.json";

std::string kucuk(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// An error while looking counts as absent, so a marker that cannot be checked reads as updates on.
bool var_mi(const fs::path& p) {
  std::error_code e;
  return fs::exists(p, e);
}

}  // namespace

// Works on the path text: for /opt/q/app/quvana the folder is /opt/q/app, its name matches "app"
// in any letter case, and /opt/q is returned if it holds Quvana.exe.
std::optional<fs::path> kurulum_koku(const fs::path& program) {
  fs::path klasor = program.parent_path();
  if (kucuk(klasor.filename().string()) != "app") return std::nullopt;
  fs::path kok = klasor.parent_path();
  std::error_code e;
  if (!fs::is_regular_file(kok / "Quvana.exe", e)) return std::nullopt;
  return kok;
}

std::optional<fs::path> kurulum_koku() {
  std::error_code e;
  fs::path program = fs::read_symlink("/proc/self/exe", e);
  if (e) return std::nullopt;
  return kurulum_koku(program);
}

std::optional<std::string> baslatici_gorunumu_yaz(const std::string& icerik, const std::optional<fs::path>& kok) {
  if (icerik.size() > kEnBuyukGorunum) return std::string("gorunum cok buyuk");
  auto j = nlohmann::json::parse(icerik, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::string("gorunum gecerli JSON degil");
  // Checked after the content, so a bad look is an error even without a launcher, while a good one
  // then succeeds with nothing written.
  if (!kok) return std::nullopt;
  fs::path yol = *kok / kGorunum;
  {
    std::ifstream f(yol, std::ios::binary);
    if (f) {
      std::stringstream s;
      s << f.rdbuf();
      // Compared byte for byte: the same JSON with other spacing is written again.
      if (s.str() == icerik) return std::nullopt;
    }
  }
  // Into a neighbour first, then renamed over: the launcher never reads half a file.
  fs::path gecici = *kok / (std::string(kGorunum) + ".yeni");
  {
    std::ofstream f(gecici, std::ios::binary | std::ios::trunc);
    f << icerik;
    // Buffered data may fail only when flushed, so the stream is closed before it is tested.
    f.close();
    if (!f) return "gorunum yazilamadi: " + gecici.string() + " yazilamadi";
  }
  std::error_code e;
  fs::rename(gecici, yol, e);
  if (e) {
    fs::remove(gecici, e);
    return "gorunum yazilamadi: " + e.message();
  }
  return std::nullopt;
}

std::variant<bool, std::string> vst_guncelleme_ayarla(bool acik, const std::optional<fs::path>& kok) {
  if (!kok) return std::string("baslatici kurulumu bulunamadi");
  fs::path isaret = *kok / kIsaret;
  if (acik) {
    std::error_code e;
    fs::remove(isaret, e);  // already missing is no error
    if (e) return "ayar yazilamadi: " + e.message();
  } else {
    std::ofstream f(isaret, std::ios::binary | std::ios::trunc);
    f << "kullanici kapatti\n";
    f.close();
    if (!f) return "ayar yazilamadi: " + isaret.string() + " yazilamadi";
  }
  // Read back from disk rather than echoed from the argument.
  return !var_mi(isaret);
}

std::optional<bool> vst_guncelleme_durumu(const std::optional<fs::path>& kok) {
  if (!kok) return std::nullopt;
  return !var_mi(*kok / kIsaret);
}

}  // namespace quvana::baslatici

namespace quvana::vst_guncelleme {

std::string yaz(const Sonuc& s) {
  struct {
    std::string operator()(const Kuruldu& k) const { return "Kuruldu(\"" + k.surum + "\")"; }
    std::string operator()(const Guncel&) const { return "Guncel"; }
    std::string operator()(const Kilitli&) const { return "Kilitli"; }
    std::string operator()(const Kapali&) const { return "Kapali"; }
    std::string operator()(const Hata& h) const { return "Hata(\"" + h.metin + "\")"; }
  } z;
  return std::visit(z, s);
}

void baslat(pencere::Uygulama& app) {
  if (!baslatici::kurulum_koku()) return;
  try {
    // The thread is never joined and holds a reference, so app must outlive it.
    std::thread([&app] {
      pthread_setname_np(pthread_self(), "vst-guncelleme");
      std::this_thread::sleep_for(std::chrono::seconds(30));
      for (;;) {
        // The plug-in edition is updated only on the platform that has it.
        Sonuc s = Kapali{};
        ws_streamer::log_to_file("[VST] guncelleme: " + yaz(s));
        if (auto* k = std::get_if<Kuruldu>(&s)) app.yay("vst-guncellendi", nlohmann::json{{"surum", k->surum}});
        std::this_thread::sleep_for(std::chrono::seconds(std::holds_alternative<Kilitli>(s) ? 600 : 86400));
      }
    }).detach();
  } catch (const std::system_error&) {
    // without the thread the plug-in is simply not updated
  }
}

}  // namespace quvana::vst_guncelleme
