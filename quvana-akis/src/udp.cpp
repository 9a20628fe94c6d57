/*
 * Keeps one shared network for the process, opens it on a detached thread and builds audio
 * endpoints on it. baslat_arkada takes the stored settings and runs ac, which fills the slot that
 * ag reads and ucu_kurucu polls. One lock guards that slot, another the settings and the log
 * writer.
 */
#include "udp.hpp"

#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

namespace udp {

AgYuvasi AG;
std::atomic<bool> ACILIYOR{false};
std::atomic<bool> GONDER{true};

namespace {
std::mutex ayar_kilidi;
std::optional<akis::Ayarlar> bekleyen_ayarlar;
std::function<void(std::string_view)> yazici;

void gunluk_yaz(std::string_view satir) {
  std::function<void(std::string_view)> y;
  {
    // Only the copy is made under the lock. The writer runs after its release, so a slow one, or
    // one that itself calls gunluk_ayarla, cannot block the setters.
    std::lock_guard k(ayar_kilidi);
    y = yazici;
  }
  if (y) {
    y(satir);
  } else {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(satir.size()), satir.data());
  }
}
}  // namespace

std::shared_ptr<akis::Ag> ag() {
  std::lock_guard k(AG.kilit);
  return AG.ag;
}

void gunluk_ayarla(std::function<void(std::string_view)> y) {
  std::lock_guard k(ayar_kilidi);
  yazici = std::move(y);
}

void ayarla(akis::Ayarlar a) {
  std::lock_guard k(ayar_kilidi);
  bekleyen_ayarlar = std::move(a);
}

void ac(akis::Ayarlar ayarlar) {
  if (!ayarlar.gunluk) ayarlar.gunluk = gunluk_yaz;
  std::string hata;
  auto yeni = akis::Ag::baslat_ayarli(std::move(ayarlar), hata);
  if (yeni) {
    // Declared outside the locked block so that the replaced network's reference is dropped after
    // AG.kilit is free, and a teardown cannot stall callers of ag.
    std::shared_ptr<akis::Ag> eski;
    {
      std::lock_guard k(AG.kilit);
      eski = std::move(AG.ag);
      AG.ag = std::move(yeni);
    }
  } else {
    gunluk_yaz("[udp] ag acilamadi: " + hata);
  }
  ACILIYOR.store(false);
}

void baslat_arkada() {
  // Test and set are one step, so of several simultaneous callers just one goes on.
  if (ACILIYOR.exchange(true)) return;
  akis::Ayarlar ayarlar;
  {
    std::lock_guard k(ayar_kilidi);
    ayarlar = bekleyen_ayarlar ? *bekleyen_ayarlar : akis::Ayarlar::ortamdan();
  }
  try {
    std::thread([a = std::move(ayarlar)]() mutable {
      pthread_setname_np(pthread_self(), "quvana-udp-ac");
      ac(std::move(a));
    }).detach();
  } catch (...) {
    // The flag stays set: nothing will open.
  }
}

UcKurucu ucu_kurucu(bool mono) {
  return [mono](std::uint32_t hiz, std::size_t blok) -> std::unique_ptr<akis::SesUcu> {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
      if (auto a = ag()) {
        std::string hata;
        auto uc = a->ses_ucu(hiz, blok, mono ? 1 : 2, hata);
        if (uc) {
          gunluk_yaz("[udp] ses ucu hazir: " + std::to_string(hiz) + " Hz, " + std::to_string(blok) + " kare, " +
                     (mono ? "mono" : "stereo"));
        } else {
          gunluk_yaz("[udp] ses ucu kurulamadi: " + hata);
        }
        return uc;
      }
      // With no opening under way, waiting is pointless and the caller gets null before the 3 s
      // are up.
      if (!ACILIYOR.load() || std::chrono::steady_clock::now() >= son) return nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  };
}

}  // namespace udp
