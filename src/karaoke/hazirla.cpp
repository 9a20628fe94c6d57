// Preparation of one engine file: present and verified, or downloaded, hashed
// while it streams into a per-job temporary file and only then put in place.
#include "karaoke/vokal_ayir.hpp"
#include "http_istemci.hpp"

#include <curl/curl.h>
#include <glib.h>
#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <memory>

namespace quvana::vokal_ayir {

namespace {

// Files are hashed in pieces of this size, so a model of 574041195 bytes never has to fit in
// memory.
constexpr std::size_t kOkumaBlogu = 1u << 20;
// An upper bound asked of libcurl. A block is also the step at which a cancelled download notices
// that it should stop.
constexpr long kIndirmeBlogu = 64 * 1024;
constexpr long kZamanSiniri = 1800;  // seconds, body included

std::string onaltilik(const unsigned char* b, std::size_t n) {
  static const char* h = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += h[b[i] >> 4];
    s += h[b[i] & 15];
  }
  return s;
}

// Works on UTF-8, so letters outside ASCII are lowered too. It puts a name such as "Deneme Motoru"
// in the middle of a sentence.
std::string kucuk_harf(const std::string& s) {
  gchar* g = g_utf8_strdown(s.c_str(), gssize(s.size()));
  std::string r = g;
  g_free(g);
  return r;
}

// The last read comes up short and ends the loop, but its gcount bytes are still hashed first. An
// empty file gives the digest of no bytes; a file that cannot be opened or read gives nullopt,
// which hazir_mi treats as not ready.
std::optional<std::string> dosya_ozeti(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) return std::nullopt;
  crypto_hash_sha256_state st;
  crypto_hash_sha256_init(&st);
  std::vector<char> tampon(kOkumaBlogu);
  while (f) {
    f.read(tampon.data(), std::streamsize(tampon.size()));
    if (f.bad()) return std::nullopt;
    crypto_hash_sha256_update(&st, reinterpret_cast<unsigned char*>(tampon.data()), std::size_t(f.gcount()));
  }
  unsigned char o[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&st, o);
  return onaltilik(o, sizeof o);
}

// Programs are hashed in full at each call. The other kind is accepted on its exact size plus a
// marker file holding the expected digest, which avoids reading a large model each time; a change
// that keeps the size is not noticed on this path.
bool hazir_mi(const IndirilenDosya& s, const fs::path& hedef, const fs::path& isaret) {
  if (s.tam_dogrulama) {
    auto o = dosya_ozeti(hedef);
    return o && *o == s.ozet;
  }
  std::error_code ec;
  auto boy = fs::file_size(hedef, ec);
  if (ec || boy != s.boyut) return false;
  std::ifstream f(isaret, std::ios::binary);
  if (!f) return false;
  std::string metin((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return metin == s.ozet;
}

// Replaces only the last extension: "quvana-ayir.exe" with "7.indiriliyor" becomes
// "quvana-ayir.7.indiriliyor". eski_gecicileri_sil relies on this name form.
fs::path uzanti_degistir(fs::path p, const std::string& u) { return p.replace_extension(u); }

// Temporary files of older jobs: a download cut short by a crash leaves its own
// behind. A superseded job still writing one stops at its next block anyway.
void eski_gecicileri_sil(const fs::path& hedef, std::uint64_t is) {
  const std::string onek = hedef.stem().string() + ".";
  std::error_code ec;
  for (fs::directory_iterator it(hedef.parent_path(), ec), son; !ec && it != son; it.increment(ec)) {
    std::string ad = it->path().filename().string();
    // 12 is the length of ".indiriliyor". The size test comes first, so at least one character is
    // left for the number and the subtraction below cannot wrap.
    if (ad.size() <= onek.size() + 12 || ad.rfind(onek, 0) != 0 || !ad.ends_with(".indiriliyor")) continue;
    std::string no = ad.substr(onek.size(), ad.size() - onek.size() - 12);
    // Nineteen digits fit in 64 bits whatever they are, so stoull cannot throw here.
    if (no.empty() || no.find_first_not_of("0123456789") != std::string::npos || no.size() > 19) continue;
    // The caller's own number and newer ones are kept.
    if (std::stoull(no) >= is) continue;
    std::error_code yok;
    fs::remove(it->path(), yok);
  }
}

// The download's running state, shared with libcurl's body callback.
struct Aktarim {
  const Uyg* app;
  std::uint64_t is;
  const IndirilenDosya* satir;
  CURL* curl;
  fs::path gecici;
  int fd = -1;
  bool basladi = false;
  std::uint64_t toplam = 0, alinan = 0;
  // Empty until the first event, so that 0 percent is reported as well.
  std::optional<std::uint64_t> son_yuzde;
  crypto_hash_sha256_state sha;
  std::optional<std::string> hata;  // why the body callback stopped

  // Expected total, temporary file and the first cancel check, once the answer's head is in.
  bool baslat() {
    // Set before anything can fail: it tells hazirla that the temporary file may exist and has to
    // be removed.
    basladi = true;
    curl_off_t uzunluk = -1;
    // libcurl gives -1 when the server states no length; the size from the settings then stands in
    // as the total for the percentage.
    toplam = curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &uzunluk) == CURLE_OK && uzunluk >= 0
                 ? std::uint64_t(uzunluk)
                 : satir->boyut;
    // Without execute permission for now; hazirla adds it only after the digest has matched.
    fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
      hata = motor_hatasi(satir->ad + " diske yazılamadı: " + std::error_code(errno, std::generic_category()).message());
      return false;
    }
    if (!guncel_mi(is)) {
      hata = kIptal;
      return false;
    }
    return true;
  }

  bool blok(const char* veri, std::size_t n) {
    // write may take fewer bytes than offered, so the rest is offered again until the block is on
    // disk.
    for (std::size_t yazilan = 0; yazilan < n;) {
      ssize_t w = ::write(fd, veri + yazilan, n - yazilan);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        hata = motor_hatasi(satir->ad + " diske yazılamadı: " +
                            std::error_code(w < 0 ? errno : ENOSPC, std::generic_category()).message());
        return false;
      }
      yazilan += std::size_t(w);
    }
    crypto_hash_sha256_update(&sha, reinterpret_cast<const unsigned char*>(veri), n);
    alinan += n;
    // Bounds the disk use when the server sends more than expected. With boyut 200000 the transfer
    // stops once more than 400000 bytes have arrived.
    if (alinan > 2 * satir->boyut) {
      hata = motor_hatasi("İndirilen " + kucuk_harf(satir->ad) + " beklenenden büyük; durduruldu");
      return false;
    }
    // A total of zero would divide by zero. Example: 75000 of 300003 bytes gives 24, and further
    // blocks inside the same percent send no event.
    std::uint64_t yuzde = alinan * 100 / (toplam == 0 ? 1 : toplam);
    if (yuzde != son_yuzde && app->olay) {
      son_yuzde = yuzde;
      app->olay(Json{{"asama", satir->kimlik}, {"indirilen", alinan}, {"toplam", toplam}});
    }
    // Checked after the event, so a cancel made by the event handler itself already stops this
    // block.
    if (!guncel_mi(is)) {
      hata = kIptal;
      return false;
    }
    return true;
  }

  // Any failure makes curl_easy_perform return a write error; the real reason waits in hata. The
  // file is opened at the first block, so an answer refused by its status creates none.
  static std::size_t govde(char* veri, std::size_t, std::size_t n, void* d) {
    auto* a = static_cast<Aktarim*>(d);
    if (!a->basladi && !a->baslat()) return CURL_WRITEFUNC_ERROR;
    return a->blok(veri, n) ? n : CURL_WRITEFUNC_ERROR;
  }
};

}  // namespace

// One changeable instance for the whole process, built at the first call. Each yol is used twice:
// below the local root and below the download address. The last flag chooses between a full hash
// at each use and the marker file.
Ayarlar& AYARLAR() {
  static Ayarlar a = [] {
    Ayarlar a;
    a.indirme_koku = QUVANA_INDIRME_KOKU;
    a.motor = {"0.2.0/quvana-ayir.exe", QUVANA_MOTOR_OZETI, "motor", "Ayırma motoru", 27005952, true};
    a.soz_motor = {"soz-0.1.0/quvana-soz.exe", QUVANA_SOZ_MOTOR_OZETI, "soz-motor", "Söz motoru", 57463296, true};
    a.soz_model = {"whisper/ggml-large-v3-turbo-q5_0-39422170.bin", QUVANA_SOZ_MODEL_OZETI, "soz-model",
                   "Söz modeli", 574041195, false};
    a.ayirma_model_ozeti = QUVANA_AYIRMA_MODEL_OZETI;
    return a;
  }();
  return a;
}

std::string motor_hatasi(const std::string& m) { return "motor: " + m; }

// Returns at once when the file is already verified. Otherwise it downloads into the job's
// temporary file, compares the digest and renames. A failure before the rename leaves an earlier
// file at the target as it was.
Sonuc<fs::path> hazirla(const Uyg& app, std::uint64_t is, const IndirilenDosya& s) {
  using S = Sonuc<fs::path>;
  fs::path kok;
  try {
    kok = ayir_kok(app);
  } catch (const std::exception& e) {
    return S::hata(e.what());
  }
  const fs::path hedef = kok / s.yol;
  const fs::path isaret = uzanti_degistir(hedef, "dogrulandi");
  // One temporary file per job: a superseded job may still be writing its own.
  const fs::path gecici = uzanti_degistir(hedef, std::to_string(is) + ".indiriliyor");

  // Nothing is run or kept unless its published digest is known.
  bool ozet_gecerli = s.ozet.size() == 64 && s.ozet.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (ozet_gecerli && hazir_mi(s, hedef, isaret)) return hedef;

  if (!hedef.has_parent_path() || hedef.parent_path() == hedef) return S::hata("yol");
  std::error_code ec;
  fs::create_directories(hedef.parent_path(), ec);
  if (ec) return S::hata(motor_hatasi("Klasör açılamadı: " + ec.message()));

  const std::string& taban = AYARLAR().indirme_koku;
  // Tested before the digest, so with neither configured the message names the address.
  if (taban.empty()) return S::hata(motor_hatasi(s.ad + " indirilemedi: indirme adresi ayarlanmamış"));
  if (!ozet_gecerli) return S::hata(motor_hatasi(s.ad + " indirilemedi: doğrulama özeti ayarlanmamış"));

  http::Kol curl = http::yeni_kol(std::chrono::seconds(kZamanSiniri));
  if (!curl) return S::hata(motor_hatasi(s.ad + " indirilemedi: libcurl başlatılamadı"));

  eski_gecicileri_sil(hedef, is);
  // Holds pointers to locals and parameters. That works because curl_easy_perform returns only
  // when the transfer is over.
  Aktarim a{&app, is, &s, curl.get(), gecici};
  crypto_hash_sha256_init(&a.sha);
  char hata_tamponu[CURL_ERROR_SIZE] = {};
  std::string adres = taban + "/" + s.yol;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
  // Turns an answer of 400 or above into an error instead of handing its error page to the body
  // callback.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kIndirmeBlogu);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hata_tamponu);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Aktarim::govde);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &a);
  CURLcode r = curl_easy_perform(c);

  auto temizle = [&] {
    if (a.fd >= 0) ::close(a.fd);
    a.fd = -1;
    std::error_code yok;
    if (a.basladi) fs::remove(gecici, yok);
  };
  // Must come before the test of r: a stop by the callback also sets r, and "iptal edildi" would
  // be lost behind a general write error.
  if (a.hata) {
    temizle();
    return S::hata(*a.hata);
  }
  if (r != CURLE_OK) {
    temizle();
    std::string neden = hata_tamponu[0] ? hata_tamponu : curl_easy_strerror(r);
    return S::hata(motor_hatasi(s.ad + " indirilemedi: " + neden));
  }
  // An empty body still gets its temporary file and the cancel check.
  if (!a.basladi && !a.baslat()) {
    temizle();
    return S::hata(*a.hata);
  }
  unsigned char o[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&a.sha, o);
  if (onaltilik(o, sizeof o) != s.ozet) {
    temizle();
    return S::hata(motor_hatasi("İndirilen " + kucuk_harf(s.ad) + " doğrulanamadı (özet tutmuyor)"));
  }
  // Programs must be runnable here; the model is only read.
  if (s.tam_dogrulama) ::fchmod(a.fd, 0755);
  ::close(a.fd);
  a.fd = -1;
  // Both names are in one folder, so the rename replaces the old file in a single step and no
  // half-written file appears under the final name.
  fs::rename(gecici, hedef, ec);
  if (ec) return S::hata(motor_hatasi(s.ad + " yerleştirilemedi: " + ec.message()));
  // Written last. If the process ends before this, the marker is missing or old and the next call
  // downloads again.
  if (!s.tam_dogrulama) {
    std::ofstream m(isaret, std::ios::binary | std::ios::trunc);
    m << s.ozet;
  }
  return hedef;
}

}  // namespace quvana::vokal_ayir
