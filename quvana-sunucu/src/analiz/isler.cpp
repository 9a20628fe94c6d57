/*
 * Takes songs in as jobs, works them one at a time on a background thread and answers polls about
 * them. ekle stores the song in a folder of the job's own and queues it; calis takes it out, runs
 * ayir and yerlestir on it without holding the lock, and publishes the outcome for durum and
 * dosya. The job tables and a job's changing fields are shared under kilit_, while its id, folder
 * and request fields are set before queueing and then only read.
 */
#include "analiz/isler.hpp"

#include "analiz/ses_ayirma.hpp"
#include "analiz/yerlestirme.hpp"

#include <sodium.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace quvana::sunucu::analiz {

using json = nlohmann::json;
using Saat = std::chrono::steady_clock;

struct AnalizIsleri::Is {
  std::string id, uid, sozler, dizin;
  bool ayir = false, yalniz_ayir = false;
  // Goes from "sirada" to "calisiyor", then to "bitti" or "hata"; sonuc, vokal and muzik are
  // filled only for "bitti".
  std::string durum = "sirada";
  double ilerleme = 0;
  std::string asama = "Sırada";
  std::string hata;
  json sonuc;
  bool vokal = false, muzik = false;
  // Empty until the job ends, so temizle cannot remove one that waits or runs.
  std::optional<Saat::time_point> bitis;
};

AnalizIsleri::AnalizIsleri(IsAyarlari ayar) : ayar_(std::move(ayar)) {
  std::error_code ec;
  // Jobs do not outlive the server: whatever an earlier run left is removed.
  fs::remove_all(ayar_.dizin, ec);
  fs::create_directories(ayar_.dizin, ec);
  fs::permissions(ayar_.dizin, fs::perms::owner_all, ec);
  isci_ = std::thread([this] { calis(); });
}

// A running job learns of dur_ through guncelle, whose false makes ayir throw; join waits for the
// job to end, and jobs still queued are left unworked.
AnalizIsleri::~AnalizIsleri() {
  {
    std::lock_guard k(kilit_);
    dur_ = true;
  }
  uyandir_.notify_all();
  isci_.join();
}

std::optional<std::string> AnalizIsleri::ekle(IsIstegi istek) {
  unsigned char r[16];
  randombytes_buf(r, sizeof r);
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, r, sizeof r);
  auto is = std::make_shared<Is>();
  is->id = hex;
  is->uid = std::move(istek.uid);
  is->sozler = std::move(istek.sozler);
  is->ayir = istek.ayir || istek.yalniz_ayir;
  is->yalniz_ayir = istek.yalniz_ayir;
  is->dizin = ayar_.dizin + "/" + is->id;
  {
    std::lock_guard k(kilit_);
    temizle();
    // A running job counts too: with kuyruk at 8, one running and seven waiting refuse the next.
    if (sira_.size() + (calisan_ ? 1 : 0) >= ayar_.kuyruk) return std::nullopt;
  }
  std::error_code ec;
  if (!fs::create_directory(is->dizin, ec)) return std::nullopt;
  {
    std::ofstream f(is->dizin + "/girdi", std::ios::binary);
    f.write(istek.veri.data(), static_cast<std::streamsize>(istek.veri.size()));
    if (!f) {
      fs::remove_all(is->dizin, ec);
      return std::nullopt;
    }
  }
  {
    // Queued only once the input is written and closed, since calis may open it at once. The write
    // itself ran without the lock, so polls need not wait for it.
    std::lock_guard k(kilit_);
    isler_[is->id] = is;
    sira_.push_back(is);
  }
  uyandir_.notify_all();
  return is->id;
}

void AnalizIsleri::temizle() {
  auto simdi = Saat::now();
  for (auto it = isler_.begin(); it != isler_.end();) {
    if (it->second->bitis && simdi - *it->second->bitis > ayar_.omur) {
      std::error_code ec;
      fs::remove_all(it->second->dizin, ec);
      it = isler_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<json> AnalizIsleri::durum(const std::string& id, const std::string& uid) {
  std::lock_guard k(kilit_);
  temizle();
  auto it = isler_.find(id);
  if (it == isler_.end() || it->second->uid != uid) return std::nullopt;
  const Is& is = *it->second;
  json d = {{"durum", is.durum}, {"ilerleme", std::round(is.ilerleme * 1000) / 1000}, {"asama", is.asama}};
  if (is.durum == "sirada") {
    // Counts the running job as first: with one running and two ahead in sira_, this job gets 4.
    std::size_t sira = calisan_ ? 2 : 1;
    for (const auto& s : sira_) {
      if (s.get() == &is) break;
      ++sira;
    }
    d["sira"] = sira;
  }
  if (is.durum == "hata") d["hata"] = is.hata;
  if (is.durum == "bitti") {
    if (is.vokal) d["vokal"] = "/analiz/" + is.id + "/vokal";
    if (is.muzik) d["muzik"] = "/analiz/" + is.id + "/muzik";
    if (!is.sonuc.is_null()) d["sonuc"] = is.sonuc;
  }
  return d;
}

std::optional<std::string> AnalizIsleri::dosya(const std::string& id, const std::string& uid, const std::string& tur) {
  std::lock_guard k(kilit_);
  auto it = isler_.find(id);
  if (it == isler_.end() || it->second->uid != uid || it->second->durum != "bitti") return std::nullopt;
  if ((tur == "vokal" && it->second->vokal) || (tur == "muzik" && it->second->muzik))
    return it->second->dizin + "/" + tur + ".mp3";
  return std::nullopt;
}

void AnalizIsleri::calis() {
  while (true) {
    std::shared_ptr<Is> is;
    {
      std::unique_lock k(kilit_);
      uyandir_.wait(k, [&] { return dur_ || !sira_.empty(); });
      if (dur_) return;
      is = sira_.front();
      sira_.pop_front();
      calisan_ = is;
      is->durum = "calisiyor";
      is->asama = "Şarkı okunuyor";
      is->ilerleme = 0.02;
    }
    // Called from within ayir and takes kilit_ itself, so calis must not hold that lock while the
    // job runs.
    auto guncelle = [&](double ilerleme, const char* asama) {
      std::lock_guard k(kilit_);
      is->ilerleme = ilerleme;
      is->asama = asama;
      return !dur_;
    };
    json sonuc;
    std::string hata;
    bool vokal = false, muzik = false;
    try {
      AyirmaIstegi istek{is->dizin + "/girdi", "", "", 20 * 60};
      if (is->ayir) istek.vokal_yolu = is->dizin + "/vokal.mp3", istek.muzik_yolu = is->dizin + "/muzik.mp3";
      const char* asama = is->ayir ? "Vokal ayrılıyor" : "Sesli bölümler aranıyor";
      // Maps reading progress into 0.05 to 0.90, so half the song shows 0.475, and leaves room for
      // the lyric step.
      auto s = ayir(istek, [&](double t) { return guncelle(0.05 + 0.85 * t, asama); });
      vokal = muzik = is->ayir;
      if (!is->yalniz_ayir) {
        guncelle(0.95, "Sözler yerleştiriliyor");
        sonuc = {{"dil", dilIpucu(is->sozler)},
                 {"sure", std::round(s.sure * 1000) / 1000},
                 {"satirlar", yerlestir(sozSatirlari(is->sozler), s.bolumler, s.sure)}};
      }
    } catch (const AnalizHatasi& e) {
      // Must come before the std::exception handler, which would also catch it and replace its
      // text with the general one.
      hata = e.what();
    } catch (const std::exception& e) {
      std::cerr << "quvana-sunucu: analiz " << is->id << ": " << e.what() << "\n";
      hata = "Analiz yapılamadı.";
    }
    std::error_code ec;
    fs::remove(is->dizin + "/girdi", ec);
    // The outcome and calisan_ change under one lock, so a poll never sees a finished job without
    // its result.
    std::lock_guard k(kilit_);
    calisan_.reset();
    is->bitis = Saat::now();
    if (hata.empty()) {
      is->durum = "bitti";
      is->ilerleme = 1;
      is->asama = "Bitti";
      is->sonuc = std::move(sonuc);
      is->vokal = vokal;
      is->muzik = muzik;
    } else {
      is->durum = "hata";
      is->hata = hata;
    }
  }
}

}  // namespace quvana::sunucu::analiz
