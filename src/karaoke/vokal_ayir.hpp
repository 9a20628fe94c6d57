// Downloaded separation and lyric-listening engines: job numbering, job folders,
// the engine runner and the preparation (download and digest check) of engine files.
#pragma once
#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quvana::vokal_ayir {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A value or the error text the page reads.
template <class T>
struct Sonuc {
  std::variant<T, std::string> v;
  Sonuc(T t) : v(std::move(t)) {}  // NOLINT(google-explicit-constructor)
  static Sonuc hata(std::string m) {
    Sonuc s{T{}};
    s.v = std::move(m);
    return s;
  }
  bool tamam() const { return v.index() == 0; }
  T& deger() { return std::get<0>(v); }
  const std::string& hata_metni() const { return std::get<1>(v); }
};

// What a job needs of the application: its local data folder and the event
// "vokal-ayir" to every window.
struct Uyg {
  // The application's local data folder; throws std::runtime_error with the framework's text.
  std::function<fs::path()> yerel_veri;
  std::function<void(const Json&)> olay;
};

// The shell's own application handle (the running window layer).
Uyg& uygulama();  // tests replace it

inline constexpr const char* kOlay = "vokal-ayir";
inline constexpr const char* kIptal = "iptal edildi";

// ---- Jobs and the runner ---------------------------------------------------

extern std::atomic<std::uint64_t> IS_NO;

struct Calisan {
  std::uint64_t is = 0;
  pid_t pid = -1;  // leader of the engine's own process group
};
extern std::mutex CALISAN_KILIDI;
extern std::optional<Calisan> CALISAN;

// A new job's number; every older job becomes stale.
std::uint64_t yeni_is();
bool guncel_mi(std::uint64_t is);

void durdur_calisani();

fs::path ayir_kok(const Uyg& app);  // throws std::runtime_error
Sonuc<fs::path> is_dizini(const Uyg& app, std::uint64_t is);
Sonuc<fs::path> is_icinde(const Uyg& app, const std::string& yol);
Sonuc<Json> surec(const Uyg& app, std::uint64_t is, const fs::path& program, const std::vector<std::string>& argumanlar,
                  const fs::path& gunluk, const std::string& ad);
std::string stderr_kuyrugu(const fs::path& gunluk);

// One line of the engine's standard output: a final object or error text goes
// into `sonuc`; a progress value is returned for the event.
std::optional<Json> satir_isle(std::string_view satir, std::optional<Sonuc<Json>>& sonuc);

// ---- Downloaded files --------------------------------------------------------

struct IndirilenDosya {
  std::string yol;
  std::string ozet;
  std::string kimlik;
  std::string ad;
  std::uint64_t boyut = 0;
  bool tam_dogrulama = true;
};

// Build settings: the download base and the published files' digests.
struct Ayarlar {
  std::string indirme_koku;
  IndirilenDosya motor, soz_motor, soz_model;
  std::string ayirma_model_ozeti;
};
Ayarlar& AYARLAR();  // tests replace the rows

std::string motor_hatasi(const std::string& m);
// Returns the target path of a present and verified file.
Sonuc<fs::path> hazirla(const Uyg& app, std::uint64_t is, const IndirilenDosya& satir);

// ---- Command helpers ---------------------------------------------------------

bool yazdirilabilir(const std::string& s);  // tab and 0x20..0x7E only
// A request header as the page percent-encodes it; nothing when absent or unreadable.
std::optional<std::string> baslik(const std::optional<std::string>& deger);
std::string uzanti(const std::string& dosya_adi);  // "mp3" unless a short alphanumeric one
std::string dil(const std::optional<std::string>& deger);  // "auto" unless up to 5 ASCII letters

}  // namespace quvana::vokal_ayir
