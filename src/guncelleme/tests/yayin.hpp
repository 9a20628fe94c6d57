// A test update host: a real quvana-sunucu, minisign keys made for the test, and
// releases published into the server's data folder as the update host serves them.
#pragma once
#include "../../../quvana-sunucu/tests/sunucu_sureci.hpp"

#include <glib.h>
#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace yayin {

namespace fs = std::filesystem;

inline std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void yaz(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

inline void calistir(const std::string& komut) {
  if (std::system(komut.c_str()) != 0) throw std::runtime_error("failed: " + komut);
}

inline std::string b64(const std::string& s) {
  gchar* g = g_base64_encode(reinterpret_cast<const guchar*>(s.data()), s.size());
  std::string r = g;
  g_free(g);
  return r;
}

inline std::string sha256(const std::string& s) {
  unsigned char o[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(o, reinterpret_cast<const unsigned char*>(s.data()), s.size());
  static const char* h = "0123456789abcdef";
  std::string r;
  for (auto b : o) r += {h[b >> 4], h[b & 15]};
  return r;
}

// A minisign key pair without a password, made by the minisign tool.
struct Anahtar {
  fs::path gizli, acik;
  Anahtar(const fs::path& dizin, const std::string& ad) : gizli(dizin / (ad + ".key")), acik(dizin / (ad + ".pub")) {
    fs::create_directories(dizin);
    calistir("minisign -G -f -W -p '" + acik.string() + "' -s '" + gizli.string() + "' >/dev/null");
  }
  // The build setting's form: the public-key file in base64.
  std::string ayar() const { return b64(oku(acik)); }
  std::string imzala(const fs::path& dosya, bool eski_bicim = false) const {
    fs::path sig = dosya.string() + ".minisig";
    calistir(std::string("minisign -S ") + (eski_bicim ? "-l " : "") + "-s '" + gizli.string() + "' -m '" +
             dosya.string() + "' -x '" + sig.string() + "' -t 'quvana test' >/dev/null");
    return oku(sig);
  }
};

// Makes a tar.gz of `dizin`'s files (paths relative to it).
inline std::string paketle(const fs::path& dizin, const fs::path& cikti) {
  calistir("tar -C '" + dizin.string() + "' -czf '" + cikti.string() + "' .");
  return oku(cikti);
}

// What a published release says of its package, and how a test spoils it.
struct Surum {
  std::string surum, notlar;
  std::string paket;              // bytes the feed describes and signs
  std::string sunulan;            // bytes the server holds (empty: the same)
  std::string imza;               // the signature file's text
  std::string sha256;             // empty: the package's own
  bool paket_yok = false;         // the url answers 404
};

class Sunucu {
 public:
  explicit Sunucu(const std::string& program) : s_(program) {}
  std::string taban() const { return "http://127.0.0.1:" + std::to_string(s_.port()); }
  std::string besleme() const { return taban() + "/downloads/linux/guncelleme.json"; }
  fs::path klasor() const { return s_.veri() / "guncelleme"; }

  void yayinla(const Surum& v) {
    const std::string ad = "Quvana-" + v.surum + ".tar.gz";
    if (!v.paket_yok) yaz(klasor() / "linux" / ad, v.sunulan.empty() ? v.paket : v.sunulan);
    nlohmann::json giris = {{"url", taban() + "/downloads/linux/" + ad},
                            {"signature", b64(v.imza)},
                            {"size", v.paket.size()},
                            {"sha256", v.sha256.empty() ? sha256(v.paket) : v.sha256}};
    nlohmann::json f = {{"version", v.surum}, {"pub_date", "2026-12-16T12:00:00Z"}, {"platforms", {{"linux-x86_64", giris}}}};
    if (!v.notlar.empty()) f["notes"] = v.notlar;
    yaz(klasor() / "linux" / "guncelleme.json", f.dump());
  }
  void besleme_yaz(const std::string& metin) { yaz(klasor() / "linux" / "guncelleme.json", metin); }
  void geri_cek() { fs::remove(klasor() / "linux" / "guncelleme.json"); }

 private:
  sunucu_sureci::Sunucu s_;
};

}  // namespace yayin
