/*
 * Opens the peer network on a detached thread, keeps it in a locked slot and builds audio
 * endpoints from it. A network is published before the opening flag is cleared, because an
 * endpoint maker that finds the slot empty gives up once the flag is down. Log lines go through
 * one shared writer that the network also uses when the caller sets no writer of its own.
 */
#include "ag_yuvasi.hpp"

#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace udp {

struct Yuva::Yazici {
  std::mutex kilit;
  std::function<void(std::string_view)> yaz;

  void operator()(std::string_view satir) {
    // Copied under the lock and called outside it, so a slow writer holds up nobody and may itself
    // change the writer.
    std::function<void(std::string_view)> y;
    {
      std::lock_guard k(kilit);
      y = yaz;
    }
    if (y) {
      y(satir);
    } else {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(satir.size()), satir.data());
    }
  }
};

Yuva::Yuva() : yazici_(std::make_shared<Yazici>()) {}

void Yuva::gunluk_yaz(std::string_view satir) { (*yazici_)(satir); }

std::shared_ptr<akis::Ag> Yuva::ag() {
  std::lock_guard k(AG.kilit);
  return AG.ag;
}

void Yuva::gunluk_ayarla(std::function<void(std::string_view)> y) {
  std::lock_guard k(yazici_->kilit);
  yazici_->yaz = std::move(y);
}

void Yuva::ayarla(akis::Ayarlar a) {
  std::lock_guard k(ayar_kilidi_);
  bekleyen_ayarlar_ = std::move(a);
}

void Yuva::ac(akis::Ayarlar ayarlar) {
  if (!ayarlar.gunluk) ayarlar.gunluk = [y = yazici_](std::string_view satir) { (*y)(satir); };
  if (!ayarlar.anahtarlar) ayarlar.anahtarlar = anahtarlar;
  std::string hata;
  auto yeni = akis::Ag::baslat_ayarli(std::move(ayarlar), hata);
  if (yeni) {
    // Takes the replaced network out of the slot, so that its last reference can drop after the
    // lock is released.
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

void Yuva::baslat_arkada() {
  // Test and set in one step: of two simultaneous callers only one starts a thread.
  if (ACILIYOR.exchange(true)) return;
  akis::Ayarlar ayarlar;
  {
    std::lock_guard k(ayar_kilidi_);
    ayarlar = bekleyen_ayarlar_ ? *bekleyen_ayarlar_ : akis::Ayarlar::ortamdan();
  }
  try {
    std::thread([this, a = std::move(ayarlar)]() mutable {
      pthread_setname_np(pthread_self(), "quvana-udp-ac");
      ac(std::move(a));
    }).detach();
  } catch (...) {
    // The flag stays set: nothing will open.
  }
}

audio::UcKurucu Yuva::ucu_kurucu(bool mono) {
  return [this, mono](std::uint32_t hiz, std::size_t blok) -> std::unique_ptr<akis::SesUcu> {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
      // This reference keeps the network alive while the endpoint is built, even if another
      // opening replaces it.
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
      if (!ACILIYOR.load() || std::chrono::steady_clock::now() >= son) return nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  };
}

}  // namespace udp
