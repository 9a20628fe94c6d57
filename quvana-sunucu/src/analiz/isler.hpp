// The analysis server's jobs: a queue worked one at a time on a thread of its own;
// clients poll a job's status and fetch its stems. Jobs and their files are kept for
// an hour after they end.
#pragma once
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quvana::sunucu::analiz {

struct IsAyarlari {
  std::string dizin;              // job folders are made under it
  std::size_t kuyruk = 8;         // jobs waiting or running at once
  std::chrono::seconds omur{3600};
};

struct IsIstegi {
  std::string uid;
  std::string veri;    // the song's bytes
  std::string sozler;  // lyric text ("" = none)
  bool ayir = false;         // write the vocal and the accompaniment
  bool yalniz_ayir = false;  // no lyric placing
};

class AnalizIsleri {
 public:
  explicit AnalizIsleri(IsAyarlari ayar);
  ~AnalizIsleri();
  AnalizIsleri(const AnalizIsleri&) = delete;
  AnalizIsleri& operator=(const AnalizIsleri&) = delete;

  // The new job's id; nullopt when the queue is full or the song cannot be stored.
  std::optional<std::string> ekle(IsIstegi istek);
  // {durum, ilerleme, asama, sira?, hata?, vokal?, muzik?, sonuc?}; nullopt for a job
  // that does not exist or is another account's.
  std::optional<nlohmann::json> durum(const std::string& id, const std::string& uid);
  // A finished job's "vokal" or "muzik" file.
  std::optional<std::string> dosya(const std::string& id, const std::string& uid, const std::string& tur);

 private:
  struct Is;
  void calis();
  void temizle();  // under kilit_

  IsAyarlari ayar_;
  std::mutex kilit_;
  std::condition_variable uyandir_;
  std::map<std::string, std::shared_ptr<Is>> isler_;
  std::deque<std::shared_ptr<Is>> sira_;
  std::shared_ptr<Is> calisan_;
  bool dur_ = false;
  std::thread isci_;
};

}  // namespace quvana::sunucu::analiz
