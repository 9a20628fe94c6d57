// Test tools for the network: a scripted peer that seals frames with a known key
// from its own socket, a log collector and a fake audio-endpoint link.
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ag.hpp"
#include "aktarma.hpp"
#include "sahte_stun.hpp"
#include "ses_ucu.hpp"
#include "sifre.hpp"

namespace test {

using Bayt = std::vector<std::uint8_t>;

// Collects log lines that may come from the network's threads, hence the mutex. The function from
// yazici() keeps a pointer to this object, so the collector must outlive the network that logs to
// it.
struct Gunlukcu {
  std::mutex m;
  std::vector<std::string> satirlar;
  akis::Gunluk yazici() {
    return [this](std::string_view s) {
      std::lock_guard k(m);
      satirlar.emplace_back(s);
    };
  }
  std::vector<std::string> al() {
    std::lock_guard k(m);
    // Returns a copy made under the lock, so say() can search it while new lines keep arriving.
    return satirlar;
  }
  int say(const std::string& parca) {
    int n = 0;
    for (const auto& s : al()) n += s.find(parca) != std::string::npos;
    return n;
  }
};

// Polls `kosul` for up to 3 s.
inline bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds en_cok = std::chrono::seconds(3)) {
  const auto son = std::chrono::steady_clock::now() + en_cok;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, for a condition that came true during the final sleep.
  return kosul();
}

// A key with every byte equal to x, so a test can name a key by one small number and build it
// again elsewhere.
inline sifre::Anahtar anahtar(std::uint8_t x) {
  sifre::Anahtar a;
  a.fill(x);
  return a;
}

// A network on 127.0.0.1 without STUN.
inline std::shared_ptr<akis::Ag> yerel_ag(Gunlukcu& g, akis::Saat saat = nullptr, bool gonderici = true) {
  akis::Ayarlar a;
  a.stun_sunuculari = {};
  a.lan_yoklama = "127.0.0.1:80";
  // Port 0 lets the system pick a free port, so tests don't collide; ag_adresi() reads back the
  // one chosen.
  a.baglanti = "127.0.0.1:0";
  a.gunluk = g.yazici();
  a.saat = std::move(saat);
  a.gonderici = gonderici;
  std::string hata;
  return akis::Ag::baslat_ayarli(a, hata);
}

inline akis::Adres ag_adresi(const akis::Ag& ag) {
  return *akis::Adres::oku("127.0.0.1:" + std::to_string(ag.yerel_port()));
}

// The network's own relay id as bytes: relay tickets are issued for one id.
inline akis::KimlikBayt aktarma_kimligi(const akis::Ag& ag) {
  akis::KimlikBayt k{};
  const auto b = *akis::aktarma::hex_oku(ag.aktarma_kimligi());
  std::copy(b.begin(), b.end(), k.begin());
  return k;
}

// One side of a two-network test: a network on 127.0.0.1, its log and an
// audio endpoint of `blok` frames.
struct AgTarafi {
  // The order of these members matters: the network is built with the log's writer, and
  // destruction runs backwards, so the endpoint goes first, then the network, and the log last.
  Gunlukcu g;
  std::shared_ptr<akis::Ag> ag;
  std::unique_ptr<akis::SesUcu> uc;
  akis::KimlikBayt kimlik{};
  explicit AgTarafi(std::size_t blok = 120, akis::Saat saat = nullptr) : ag(yerel_ag(g, std::move(saat))) {
    std::string hata;
    uc = ag->ses_ucu(48000, blok, 2, hata);
    auto b = *akis::aktarma::hex_oku(ag->aktarma_kimligi());
    std::copy(b.begin(), b.end(), kimlik.begin());
  }
  akis::EsOgesi oge(const std::string& ad, const akis::Adres& adres) const {
    // The entry carries this side's own key and is meant for the other side's peer list.
    return {ad, adres, *sifre::anahtar_oku(ag->anahtar_metni())};
  }
  akis::EsOgesi oge(const std::string& ad) const { return oge(ad, ag_adresi(*ag)); }
};

// A peer driven by the test, with no thread of its own: nothing is received until al() or
// bekle_tur() is called. It seals with its own key and opens with the network's key, so the two
// directions use different keys. The sealer is built from anahtar_, which must therefore stay
// declared before muhur_.
class SahteEs {
 public:
  SahteEs(const std::string& ip, std::uint8_t anahtar_bayti, const sifre::Anahtar& ag_anahtari)
      : fd_(udp_soket(ip)), anahtar_(anahtar(anahtar_bayti)), muhur_(anahtar_, 0x5A5A0000u + anahtar_bayti),
        coz_(ag_anahtari) {}
  ~SahteEs() { ::close(fd_); }
  // A copy would close the same socket a second time.
  SahteEs(const SahteEs&) = delete;

  akis::Adres adres() const { return soket_adresi(fd_); }
  const sifre::Anahtar& anahtar_baytlari() const { return anahtar_; }
  int fd() const { return fd_; }

  Bayt muhurle(const Bayt& acik) { return muhur_.paketle(acik); }
  // Sends the bytes as they are, so a test can repeat or alter a frame it got from muhurle().
  void gonder_ham(const Bayt& veri, const akis::Adres& hedef) {
    ::sendto(fd_, veri.data(), veri.size(), 0, hedef.sa(), hedef.uzunluk);
  }
  void gonder(const Bayt& acik, const akis::Adres& hedef) { gonder_ham(muhurle(acik), hedef); }

  // The next datagram within the time limit, with its source.
  std::optional<std::pair<Bayt, akis::Adres>> al(int ms = 1000) {
    pollfd p{fd_, POLLIN, 0};
    // A timeout and a poll error both end as "nothing received".
    if (::poll(&p, 1, ms) <= 0) return std::nullopt;
    Bayt b(2048);
    sockaddr_storage ss{};
    socklen_t l = sizeof ss;
    const ssize_t n = ::recvfrom(fd_, b.data(), b.size(), 0, reinterpret_cast<sockaddr*>(&ss), &l);
    if (n < 0) return std::nullopt;
    b.resize(static_cast<std::size_t>(n));
    return std::pair{b, akis::Adres::soketten(reinterpret_cast<sockaddr*>(&ss), l)};
  }
  // Waits for a frame from the network that opens to a plaintext of this kind.
  std::optional<Bayt> bekle_tur(std::uint8_t tur, int ms = 1500, bool aktarma_ici = false) {
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < son) {
      // Waits in slices of 50 ms, so the deadline is overrun by about one slice at most. Frames
      // that don't match are consumed and lost, so a test that expects two kinds must wait for
      // them in the order they arrive.
      auto d = al(50);
      if (!d) continue;
      std::span<const std::uint8_t> c = d->first;
      if (aktarma_ici) {
        // A relayed frame has 13 bytes in front of the sealed part, with the relay message kind at
        // index 4; anything else is skipped.
        if (c.size() < 13 || c[4] != akis::aktarma::ILET) continue;
        c = c.subspan(13);
      }
      Bayt acik;
      if (coz_.ac(c, acik) == sifre::Sonuc::cozuldu && !acik.empty() && acik[0] == tur) return acik;
    }
    return std::nullopt;
  }

 private:
  int fd_;
  sifre::Anahtar anahtar_;
  sifre::Sifreleyici muhur_;
  sifre::Cozucu coz_;
};

// The plaintext only; gonder() seals it. Another tur gives a different message kind with the same
// fields.
inline Bayt yokla(std::uint32_t kimlik, std::uint64_t zaman, std::uint8_t tur = sifre::mesaj::YOKLA) {
  Bayt b;
  sifre::mesaj::yokla_yaz({tur, kimlik, zaman}, b);
  return b;
}

// A stand-in for the audio endpoint: takes the peers' incoming rings.
struct SahteUc {
  std::mutex m;
  std::vector<std::pair<std::string, akis::GelenTuketici>> eklenen;
  std::vector<std::string> cikarilan;
  // The network's link holds the same flag, so a change made here is seen there.
  std::shared_ptr<std::atomic<bool>> canli = std::make_shared<std::atomic<bool>>(true);

  // The callbacks keep a pointer to this object, so it must outlive their use by the network. They
  // take m because the network may call them from a thread other than the test's.
  void kur(akis::Ag& ag) {
    akis::UcBaglantisi b;
    b.canli = canli;
    b.ekle = [this](const std::string& k, akis::GelenTuketici t, std::shared_ptr<akis::EsDurumu>) {
      std::lock_guard l(m);
      eklenen.emplace_back(k, std::move(t));
      return true;
    };
    b.cikar = [this](const std::string& k) {
      std::lock_guard l(m);
      // Only records the removal: the ring stays in eklenen, and halka() still finds it.
      cikarilan.push_back(k);
      return true;
    };
    std::lock_guard k(ag.ortak()->uc_kilidi);
    ag.ortak()->uc = std::move(b);
  }
  std::optional<akis::GelenTuketici> halka(const std::string& k) {
    std::lock_guard l(m);
    // The first match wins, so after a second add for the same id this still returns the earlier
    // ring.
    for (auto& [id, t] : eklenen)
      if (id == k) return t;
    return std::nullopt;
  }
};

}  // namespace test
