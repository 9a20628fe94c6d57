/*
 * Finds, downloads, checks and installs a newer version of the program. A Guncelleyici made by
 * olustur fetches the feed in denetle, and besleme_oku turns the body into an update, "nothing
 * newer" or an error text. indir_ve_kur then takes the feed's package entry through indir, dogrula
 * and paketi_kur, stopping at the first error. The package stays in memory until it is checked,
 * and is then unpacked beside the install folder and swapped in. Functions returning an optional
 * string use an empty one for success.
 */
#include "guncelleme/guncelleyici.hpp"

#include "guncelleme/minisign.hpp"
#include "http_istemci.hpp"
#include "json_derinlik.hpp"
#include "yapilandirma.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <curl/curl.h>
#include <sodium.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <regex>

namespace quvana::guncelleme {

namespace {

// 1 MiB, the most that is held in memory for a feed body.
constexpr std::size_t kBeslemeSiniri = 1u << 20;

std::string hata_metni(int e) { return std::error_code(e, std::generic_category()).message(); }

// One GET into memory, at most `sinir` bytes. The status, or the failure text.
std::variant<long, std::string> al(const std::string& adres, const char* kabul, std::chrono::seconds zaman_asimi,
                                   std::size_t sinir, std::string& govde, const char* asim_metni) {
  http::Kol kol = http::yeni_kol(zaman_asimi);
  if (!kol) return std::string("the HTTP client could not be created");
  CURL* c = kol.get();
  http::Govde a{sinir};
  http::Basliklar basliklar(curl_slist_append(nullptr, (std::string("Accept: ") + kabul).c_str()));
  std::string ua = std::string("quvana-guncelleyici/") + yapilandirma::kSurum;
  curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, basliklar.get());
  curl_easy_setopt(c, CURLOPT_USERAGENT, ua.c_str());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  http::govdeye_yaz(c, a);
  CURLcode r = curl_easy_perform(c);
  long durum = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &durum);
  // The body is handed over before the checks below, so a caller may find partial text in it after
  // a failure.
  govde = std::move(a.metin);
  // Tested before the curl result so that the caller's own size message wins over curl's general
  // error text.
  if (a.asti) return std::string(asim_metni);
  if (r != CURLE_OK) return std::string(curl_easy_strerror(r));
  return durum;
}

// Writes lowercase digits, high half first: byte 0xA7 becomes "a7". dogrula compares this text
// directly, which is why besleme_oku lowercases the feed's digest.
std::string onaltilik(const unsigned char* b, std::size_t n) {
  static const char* h = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += {h[b[i] >> 4], h[b[i] & 15]};
  return s;
}

// A parsed semantic version. Build metadata after "+" is accepted by the parser but not kept, so
// it has no part in comparisons.
struct Surum {
  std::uint64_t p[3];
  std::vector<std::string> on;  // pre-release identifiers
};

// Gives nullopt for text that is not a full three-part version. For example, "1.2.3-rc.1+b5"
// yields p = {1, 2, 3} and on = {"rc", "1"}, while "1.2" and "01.2.3" are refused.
std::optional<Surum> surum_oku(const std::string& s) {
  static const std::regex r(
      R"(^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+[0-9A-Za-z.-]+)?$)");
  std::smatch m;
  if (s.size() > 256 || !std::regex_match(s, m, r)) return std::nullopt;
  Surum v{};
  // The pattern allows any number of digits, so stoull can throw when a part does not fit in 64
  // bits; such a version counts as unreadable.
  try {
    for (int i = 0; i < 3; ++i) v.p[i] = std::stoull(m[i + 1].str());
  } catch (...) {
    return std::nullopt;
  }
  std::string on = m[4].str();
  // Splits at dots. At the last identifier j is npos, and substr cuts the oversized length down to
  // what remains.
  for (std::size_t i = 0; !on.empty();) {
    auto j = on.find('.', i);
    v.on.push_back(on.substr(i, j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return v;
}

bool sayisal(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Orders two pre-release identifiers as -1, 0 or 1. Numbers are compared by length and then as
// text, which needs no conversion that could overflow: "9" comes before "10" because it is
// shorter. A numeric identifier comes before one with letters.
int tanimlayici_karsilastir(const std::string& a, const std::string& b) {
  bool sa = sayisal(a), sb = sayisal(b);
  if (sa && sb) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
  }
  if (sa != sb) return sa ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

}  // namespace

// Returns -1, 0 or 1 as a is older than, equal to or newer than b, and nullopt when either cannot
// be parsed. Callers must test for nullopt before using the number.
std::optional<int> surum_karsilastir(const std::string& a, const std::string& b) {
  auto x = surum_oku(a), y = surum_oku(b);
  if (!x || !y) return std::nullopt;
  for (int i = 0; i < 3; ++i)
    if (x->p[i] != y->p[i]) return x->p[i] < y->p[i] ? -1 : 1;
  // A pre-release comes before its release.
  if (x->on.empty() || y->on.empty()) return x->on.empty() == y->on.empty() ? 0 : (x->on.empty() ? 1 : -1);
  // The first differing identifier decides. If the shared ones are equal, the shorter list is
  // older: "1.0.0-rc.1" comes before "1.0.0-rc.1.1".
  for (std::size_t i = 0; i < std::min(x->on.size(), y->on.size()); ++i)
    if (int k = tanimlayici_karsilastir(x->on[i], y->on[i])) return k;
  return x->on.size() == y->on.size() ? 0 : (x->on.size() < y->on.size() ? -1 : 1);
}

std::string platform_anahtari() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-unknown";
#endif
}

// Builds an updater only from complete settings; otherwise the variant holds the error text. Only
// the first entry of "endpoints" is used.
std::variant<Guncelleyici, std::string> Guncelleyici::olustur(const nlohmann::json& ayar, std::string mevcut_surum,
                                                              std::chrono::seconds zaman_asimi) {
  Guncelleyici g;
  if (!ayar.is_object() || !ayar.contains("endpoints") || !ayar["endpoints"].is_array() || ayar["endpoints"].empty() ||
      !ayar["endpoints"][0].is_string())
    return std::string("the updater has no feed address");
  g.besleme_ = ayar["endpoints"][0].get<std::string>();
  if (!g.besleme_.starts_with("http://") && !g.besleme_.starts_with("https://"))
    return std::string("the updater's feed address is not an http(s) address");
  g.anahtar_ = ayar.contains("pubkey") && ayar["pubkey"].is_string() ? ayar["pubkey"].get<std::string>() : "";
  if (g.anahtar_.empty()) return std::string("the updater has no public key (build setting QUVANA_GUNCELLEME_ANAHTARI)");
  if (!anahtar_gecerli_mi(g.anahtar_)) return std::string("the updater's public key is not a minisign key");
  // Checked here so that a failed comparison in besleme_oku can be blamed on the feed's version
  // rather than on the running one.
  if (!surum_oku(mevcut_surum)) return std::string("the running version is not a semantic version");
  g.mevcut_ = std::move(mevcut_surum);
  g.zaman_asimi_ = zaman_asimi;
  return g;
}

Denetim Guncelleyici::denetle() const {
  std::string govde;
  auto r = al(besleme_, "application/json", zaman_asimi_, kBeslemeSiniri, govde, "the update feed is too large");
  if (auto* h = std::get_if<std::string>(&r)) return "could not fetch the update feed: " + *h;
  long durum = std::get<long>(r);
  // Status 204 means no update. It must be caught before the body is parsed, as an empty body is
  // not a JSON object.
  if (durum == 204) return std::optional<Guncelleme>{};
  if (durum < 200 || durum > 299) return "the update feed answered with status " + std::to_string(durum);
  return besleme_oku(govde, mevcut_);
}

// Three results are possible: an error text, an empty optional when nothing newer is offered, or a
// filled update. The package fields may sit at the top level or under "platforms", keyed by
// platform_anahtari.
Denetim besleme_oku(const std::string& govde, const std::string& mevcut) {
  auto j = ortak::json_oku(govde);
  if (j.is_discarded() || !j.is_object()) return std::string("the update feed is not a JSON object");
  const char* surum_alani = j.contains("version") ? "version" : "name";
  if (!j.contains(surum_alani) || !j[surum_alani].is_string()) return std::string("the update feed has no version");
  Guncelleme g;
  g.surum = j[surum_alani].get<std::string>();
  auto k = surum_karsilastir(g.surum, mevcut);
  if (!k) return "the update feed's version is not a semantic version: " + g.surum;
  // Equal and older versions end here, so the feed cannot cause a downgrade, and a feed without
  // package fields is no error when its version is not newer.
  if (*k <= 0) return std::optional<Guncelleme>{};
  if (j.contains("notes") && j["notes"].is_string()) g.notlar = j["notes"].get<std::string>();
  const nlohmann::json* e = &j;
  if (j.contains("platforms")) {
    auto anahtar = platform_anahtari();
    if (!j["platforms"].is_object() || !j["platforms"].contains(anahtar))
      return "the update feed has no package for " + anahtar;
    e = &j["platforms"][anahtar];
  }
  // Treats a missing, non-string or empty field alike, so the checks below need only test for a
  // value.
  auto metin = [&](const char* ad) -> std::optional<std::string> {
    if (!e->is_object() || !e->contains(ad) || !(*e)[ad].is_string() || (*e)[ad].get<std::string>().empty())
      return std::nullopt;
    return (*e)[ad].get<std::string>();
  };
  auto url = metin("url"), imza = metin("signature"), ozet = metin("sha256");
  if (!url || !imza) return std::string("the update feed's package has no url or signature");
  if (!ozet || ozet->size() != 64 || ozet->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return std::string("the update feed's package has no SHA-256 digest");
  if (!e->contains("size") || !(*e)["size"].is_number_unsigned() || (*e)["size"].get<std::uint64_t>() == 0)
    return std::string("the update feed's package has no size");
  g.giris = {*url, *imza, *ozet, (*e)["size"].get<std::uint64_t>()};
  for (auto& c : g.giris.sha256) c = char(std::tolower(static_cast<unsigned char>(c)));
  return std::optional<Guncelleme>{std::move(g)};
}

// The size promised by the feed is also the download's byte limit, so a longer body fails in al,
// while a shorter one is left for dogrula to refuse. Sizes above 4 GiB are turned down before any
// request.
std::optional<std::string> Guncelleyici::indir(const Giris& g, std::string& govde) const {
  govde.clear();
  if (g.boyut > (std::uint64_t(4) << 30)) return "the package is too large";
  auto r = al(g.url, "application/octet-stream", zaman_asimi_, std::size_t(g.boyut), govde,
              "the package is larger than the feed says; refused");
  if (auto* h = std::get_if<std::string>(&r)) return *h;
  long durum = std::get<long>(r);
  if (durum < 200 || durum > 299) return "Download request failed with status: " + std::to_string(durum);
  return std::nullopt;
}

// Size and digest are compared with the feed's own claims; the signature is what ties the bytes to
// the configured public key. All three must pass before the package is unpacked.
std::optional<std::string> Guncelleyici::dogrula(const Giris& g, const std::string& govde) const {
  if (govde.size() != g.boyut)
    return "the package is incomplete: " + std::to_string(govde.size()) + " of " + std::to_string(g.boyut) +
           " bytes; refused";
  unsigned char o[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(o, reinterpret_cast<const unsigned char*>(govde.data()), govde.size());
  if (onaltilik(o, sizeof o) != g.sha256) return std::string("the package's SHA-256 digest does not match the feed; refused");
  if (auto h = imza_dogrula(anahtar_, g.imza, govde)) return "the package's signature is invalid (" + *h + "); refused";
  return std::nullopt;
}

std::optional<std::string> Guncelleyici::indir_ve_kur(const Giris& g, const fs::path& kurulum_dizini,
                                                      const std::string& program_adi) const {
  std::string govde;
  if (auto h = indir(g, govde)) return h;
  if (auto h = dogrula(g, govde)) return h;
  return paketi_kur(govde, kurulum_dizini, program_adi);
}

namespace {

// Leftovers of an install cut short: ".<name>.yeni-<pid>" and ".<name>.eski-<pid>".
void artiklari_sil(const fs::path& ust, const std::string& ad) {
  std::error_code ec;
  for (fs::directory_iterator it(ust, ec), son; !ec && it != son; it.increment(ec)) {
    auto n = it->path().filename().string();
    for (const char* tur : {".yeni-", ".eski-"}) {
      auto on = "." + ad + tur;
      // The suffix must be all digits, like a process id: for a folder named "app",
      // ".app.yeni-4120" is removed but ".app.yeni-old" stays.
      if (n.size() > on.size() && n.starts_with(on) && sayisal(n.substr(on.size()))) {
        std::error_code e;
        fs::remove_all(it->path(), e);
      }
    }
  }
}

// Unpacks regular files and folders only, each below `hedef`.
std::optional<std::string> ac(const std::string& paket, const fs::path& hedef) {
  archive* a = archive_read_new();
  archive_read_support_filter_all(a);
  archive_read_support_format_tar(a);
  archive* w = archive_write_disk_new();
  // Entries are checked below and then placed under an absolute folder of ours; only
  // files and folders are made, so no link can lead a later entry elsewhere.
  archive_write_disk_set_options(w, ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                        ARCHIVE_EXTRACT_NO_OVERWRITE);
  std::optional<std::string> hata;
  // Every exit goes through here to free both handles. Library error strings belong to those
  // handles, so they are copied into hata first.
  auto bitir = [&] {
    archive_read_free(a);
    archive_write_free(w);
    return hata;
  };
  if (archive_read_open_memory(a, paket.data(), paket.size()) != ARCHIVE_OK)
    return hata = std::string("the package is not an archive"), bitir();
  archive_entry* e = nullptr;
  int r;
  std::size_t adet = 0;
  while ((r = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
    std::string ad = archive_entry_pathname(e) ? archive_entry_pathname(e) : "";
    while (ad.starts_with("./")) ad.erase(0, 2);
    // The archive's own root entry has nothing to place and is not counted, so a package holding
    // only "./" is reported as empty.
    if (ad.empty() || ad == ".") continue;
    auto tur = archive_entry_filetype(e);
    fs::path goreli(ad);
    // Any ".." part is refused, even in a path such as "a/../b" that would stay inside the folder.
    bool kotu = goreli.is_absolute();
    for (auto& p : goreli) kotu |= p == "..";
    if (kotu || (tur != AE_IFREG && tur != AE_IFDIR)) {
      hata = "the package holds an entry that cannot be installed: " + ad;
      return bitir();
    }
    archive_entry_set_pathname(e, (hedef / goreli).c_str());
    // The mask drops set-user-ID, set-group-ID and sticky bits and write access for group and
    // others: 04775 becomes 0755, and 0664 becomes 0644.
    archive_entry_set_perm(e, archive_entry_perm(e) & 0755);
    if (archive_write_header(w, e) != ARCHIVE_OK) {
      hata = std::string("the package could not be unpacked: ") + archive_error_string(w);
      return bitir();
    }
    const void* blok;
    std::size_t n;
    la_int64_t konum;
    int k;
    while ((k = archive_read_data_block(a, &blok, &n, &konum)) == ARCHIVE_OK)
      if (archive_write_data_block(w, blok, n, konum) != ARCHIVE_OK) {
        hata = std::string("the package could not be unpacked: ") + archive_error_string(w);
        return bitir();
      }
    // Only a clean end of data is accepted; a warning from the library also ends the loop and
    // rejects the package.
    if (k != ARCHIVE_EOF) {
      hata = std::string("the package is damaged: ") + archive_error_string(a);
      return bitir();
    }
    if (archive_write_finish_entry(w) != ARCHIVE_OK) {
      hata = std::string("the package could not be unpacked: ") + archive_error_string(w);
      return bitir();
    }
    ++adet;
  }
  if (r != ARCHIVE_EOF) hata = std::string("the package is damaged: ") + archive_error_string(a);
  else if (adet == 0) hata = std::string("the package is empty");
  return bitir();
}

// So that a crash right after the swap never finds half-written files.
bool diske_yaz(const fs::path& kok) {
  std::error_code ec;
  std::vector<fs::path> yollar{kok};
  // Folders are synced as well as files, because a file's name is stored in its folder. An error
  // while walking the tree counts as failure, since some paths would be missing from the list.
  for (fs::recursive_directory_iterator it(kok, ec), son; !ec && it != son; it.increment(ec)) yollar.push_back(it->path());
  if (ec) return false;
  for (auto& p : yollar) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    int r = ::fsync(fd);
    ::close(fd);
    if (r != 0) return false;
  }
  return true;
}

}  // namespace

// Works in an order that leaves the installed folder untouched until the new one is unpacked,
// checked and synced. An error before the swap only discards the new folder.
std::optional<std::string> paketi_kur(const std::string& paket, const fs::path& dizin, const std::string& program_adi) {
  // Two calls at once would clear each other's unpacked folder as a leftover.
  static std::mutex kilit;
  std::lock_guard kilitli(kilit);
  const fs::path ust = dizin.parent_path();
  const std::string ad = dizin.filename().string();
  // A path with a trailing slash has an empty filename and is refused here too.
  if (ad.empty() || ust.empty()) return "the install folder " + dizin.string() + " cannot be replaced";
  // The parent must be writable as well, because the new folder is created in it and the swap
  // changes its entries.
  if (::access(dizin.c_str(), W_OK) != 0 || ::access(ust.c_str(), W_OK) != 0)
    return "this installation cannot update itself: " + dizin.string() +
           " is not writable (a system package is updated by the system's package manager)";
  // A build tree is where a developer runs the program, not an installation: replacing
  // it would throw away the build.
  std::error_code bak;
  if (fs::exists(dizin / "CMakeFiles", bak) || fs::exists(ust / "CMakeCache.txt", bak))
    return "this program runs from a build folder (" + dizin.string() +
           "), not from an installation; install the package by hand";
  artiklari_sil(ust, ad);
  const auto pid = std::to_string(::getpid());
  const fs::path yeni = ust / ("." + ad + ".yeni-" + pid);
  // The new folder is made beside the old one because a rename cannot cross file systems. mkdir
  // also fails if the name still exists, so old contents are never mixed in.
  if (::mkdir(yeni.c_str(), 0755) != 0) return "the update could not be unpacked beside " + dizin.string() + ": " + hata_metni(errno);
  auto vazgec = [&](std::string h) {
    std::error_code ec;
    fs::remove_all(yeni, ec);
    return h;
  };
  if (auto h = ac(paket, yeni)) return vazgec(*h);
  struct stat st {};
  // lstat does not follow links, so the program itself must be a regular file that its owner may
  // execute.
  if (::lstat((yeni / program_adi).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IXUSR))
    return vazgec("the package does not hold the program " + program_adi);
  if (!diske_yaz(yeni)) return vazgec("the update could not be written to disk");
  // One atomic swap: the folder is either all old or all new.
  if (::syscall(SYS_renameat2, AT_FDCWD, yeni.c_str(), AT_FDCWD, dizin.c_str(), RENAME_EXCHANGE) != 0) {
    // EINVAL and ENOSYS are the errors to expect where the file system or kernel lacks the
    // exchange; any other error is final.
    if (errno != EINVAL && errno != ENOSYS) return vazgec("the install folder could not be replaced: " + hata_metni(errno));
    // Without the exchange: move the old folder aside, the new one in, and back on failure.
    const fs::path eski = ust / ("." + ad + ".eski-" + pid);
    if (::rename(dizin.c_str(), eski.c_str()) != 0) return vazgec("the install folder could not be replaced: " + hata_metni(errno));
    if (::rename(yeni.c_str(), dizin.c_str()) != 0) {
      // Saved first, because the rename back can overwrite errno.
      int e = errno;
      ::rename(eski.c_str(), dizin.c_str());
      return vazgec("the install folder could not be replaced: " + hata_metni(e));
    }
    std::error_code ec;
    fs::remove_all(eski, ec);
    return std::nullopt;
  }
  // After the exchange, yeni names the old version. A failed removal does not fail the update;
  // artiklari_sil tries again at the next install. A program still running from the old files
  // keeps its open executable until it exits.
  std::error_code ec;
  fs::remove_all(yeni, ec);  // now the old files
  return std::nullopt;
}

}  // namespace quvana::guncelleme
