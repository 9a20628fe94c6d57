/*
 * Appends timestamped lines to log files in one per-user folder, rotates those files by size, and
 * reads back the end of the engine's log. Both writers get the folder from klasor, run any due
 * dondur check first and then append through ekle, so new lines land in the fresh file after a
 * rotation. Area names pass through alan_adi because they become file names. I/O errors end the
 * step quietly.
 */
#include "ws_streamer.hpp"

#include <glib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <map>

namespace quvana::ws_streamer {

namespace fs = std::filesystem;

namespace {

// Counts log_to_file calls across threads. Calls 0, 500, 1000 and so on check the size, so
// debug.log can outgrow its limit in between.
std::atomic<std::uint64_t> SAYAC{0};

std::uint64_t simdi_sn() {
  auto t = std::time(nullptr);
  return t < 0 ? 0 : std::uint64_t(t);
}

// Appends with one write; the file is never followed through a link.
void ekle(const fs::path& yol, const std::string& metin) {
  int fd = open(yol.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  (void)!write(fd, metin.data(), metin.size());
  close(fd);
}

void dizin_yap(const fs::path& d) { g_mkdir_with_parents(d.c_str(), 0700); }

}  // namespace

fs::path klasor() {
  fs::path taban;
  const char* yerel = g_getenv("LOCALAPPDATA");
  if (yerel && *yerel && g_utf8_validate(yerel, -1, nullptr)) {
    taban = yerel;
  } else {
    const char* durum = g_getenv("XDG_STATE_HOME");
    if (durum && *durum && g_path_is_absolute(durum))
      taban = durum;
    else
      taban = fs::path(g_get_home_dir()) / ".local" / "state";
  }
  fs::path d = taban / "Quvana" / "QuvanaDesktop";
  dizin_yap(d);
  return d;
}

void dondur(const fs::path& yol, std::uintmax_t sinir) {
  std::error_code e;
  auto boy = fs::file_size(yol, e);
  if (e || boy <= sinir) return;
  fs::path hedef = yol;
  // Only the last extension is replaced: debug.log becomes debug.log.1. The rename overwrites an
  // earlier debug.log.1, so one old generation is kept per log.
  hedef.replace_extension("log.1");
  fs::rename(yol, hedef, e);
}

void log_to_file(std::string_view mesaj) {
  fs::path dosya = klasor() / "debug.log";
  if (SAYAC.fetch_add(1) % 500 == 0) dondur(dosya, kDebugSiniri);
  std::string satir = "[" + std::to_string(simdi_sn()) + "] [WS] ";
  satir.append(mesaj);
  satir += '\n';
  ekle(dosya, satir);
}

std::string alan_adi(std::string_view a) {
  if (a.empty() || a.size() > 32) return "genel";
  for (char c : a)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return "genel";
  // Windows reserves device names such as con and com1 even with an extension, so trailing digits
  // are cut before comparing: com1 gives com and falls back to genel, while ses2 gives ses and
  // keeps its full name.
  std::string_view govde = a;
  while (!govde.empty() && govde.back() >= '0' && govde.back() <= '9') govde.remove_suffix(1);
  for (const char* ayrik : {"con", "nul", "prn", "aux", "com", "lpt"})
    if (govde == ayrik) return "genel";
  return std::string(a);
}

void gunluk_yaz(const std::vector<GunlukSatiri>& satirlar) {
  if (satirlar.empty()) return;
  fs::path d = klasor();
  dondur(d / "debug.log", kDebugSiniri);
  const std::uint64_t simdi = simdi_sn();
  std::string debug;
  std::map<std::string, std::string> alanlar;  // byte order of names
  std::size_t n = std::min<std::size_t>(satirlar.size(), 2000);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& r = satirlar[i];
    std::string alan = alan_adi(r.a);
    const char* seviye = r.s == "uyari" ? "WARN" : r.s == "hata" ? "ERROR" : "LOG";
    // First 4000 characters; line breaks become blanks.
    std::string mesaj;
    std::size_t karakter = 0;
    const char* p = r.m.data();
    const char* son = p + r.m.size();
    while (p < son && karakter < 4000) {
      // Steps by whole UTF-8 characters, so the 4000 limit does not split one. The call returns
      // null at the last character, which then runs up to son.
      const char* sonraki = g_utf8_find_next_char(p, son);
      if (!sonraki) sonraki = son;
      if (*p == '\r' || *p == '\n') mesaj += ' ';
      else mesaj.append(p, sonraki);
      p = sonraki;
      ++karakter;
    }
    std::uint64_t sn = r.z ? *r.z / 1000 : simdi;
    std::string metin = alan == "genel" ? ">>> " + mesaj : ">>> [" + alan + "] " + mesaj;
    debug += "[" + std::to_string(sn) + "] [WS] [CONSOLE] [" + seviye + "] " + metin + "\n";
    alanlar[alan] += "[" + std::to_string(sn) + "] [" + seviye + "] " + metin + "\n";
  }
  ekle(d / "debug.log", debug);
  fs::path gunluk = d / "gunluk";
  dizin_yap(gunluk);
  std::size_t sayi = 0;
  for (auto& [alan, metin] : alanlar) {
    // Caps the files one batch can touch. Areas past the 64th in name order still have their lines
    // in debug.log.
    if (++sayi > 64) break;
    fs::path dosya = gunluk / (alan + ".log");
    dondur(dosya, kAlanSiniri);
    ekle(dosya, metin);
  }
}

std::vector<std::string> motor_kuyrugu(std::uint32_t adet) {
  std::vector<std::string> satirlar;
  int fd = open((klasor() / "engine.log").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return satirlar;
  struct stat st {};
  off_t bas = 0;
  // A file of 70000 bytes is read from offset 4464. If fstat fails, bas stays 0 and reading starts
  // at the top.
  if (fstat(fd, &st) == 0 && st.st_size >= 65536) bas = st.st_size - 65536;
  std::string veri;
  if (lseek(fd, bas, SEEK_SET) < 0) {
    close(fd);
    return satirlar;
  }
  char tampon[16384];
  for (;;) {
    auto n = read(fd, tampon, sizeof tampon);
    if (n < 0) {
      close(fd);
      return {};
    }
    if (n == 0) break;
    veri.append(tampon, std::size_t(n));
  }
  close(fd);
  // The seek can land inside a multi-byte character; invalid bytes are replaced here, so the
  // returned lines are valid UTF-8.
  gchar* gecerli = g_utf8_make_valid(veri.data(), gssize(veri.size()));
  std::string metin(gecerli);
  g_free(gecerli);
  std::size_t i = 0;
  while (i < metin.size()) {
    auto lf = metin.find('\n', i);
    std::string satir = metin.substr(i, lf == std::string::npos ? std::string::npos : lf - i);
    if (!satir.empty() && satir.back() == '\r') satir.pop_back();
    satirlar.push_back(std::move(satir));
    if (lf == std::string::npos) break;
    i = lf + 1;
  }
  // After a seek the first piece is usually the rest of a cut line, so it goes before the count
  // applies.
  if (bas > 0 && !satirlar.empty()) satirlar.erase(satirlar.begin());
  std::size_t tut = std::min<std::size_t>(adet, 500);
  if (satirlar.size() > tut) satirlar.erase(satirlar.begin(), satirlar.end() - std::ptrdiff_t(tut));
  return satirlar;
}

}  // namespace quvana::ws_streamer
