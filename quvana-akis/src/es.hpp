// One entry of the peer table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "adres.hpp"
#include "aktarma.hpp"
#include "es_durumu.hpp"
#include "paket.hpp"
#include "sifre.hpp"

namespace akis {

// The last 8 round-trip times of one path, in microseconds.
struct RttHalkasi {
  std::array<std::uint32_t, 8> ornek{};
  std::uint8_t sayi = 0;
  std::uint8_t konum = 0;

  void it(std::uint64_t rtt_us);
  // Smallest of the samples, defined once at least 3 exist.
  std::optional<std::uint32_t> en_az() const;
};

// What only the sender thread keeps about a peer.
struct GondericiDurumu {
  std::optional<An> aktarici_degisti;
  std::optional<An> yol_degisti;
  std::uint32_t kisa_iyi = 0, kisa_bekleme = 0, kisa_sure = 0;
  bool kisa_kabul = false;  // we accept 2.5 ms frames from this peer
  std::uint32_t ham_iyi = 0, ham_bekleme = 0, ham_sure = 0, ham_son_bekleme = 0;
  bool ham_kabul = false;   // we accept raw PCM from this peer
  std::uint64_t onceki_alinan = 0, onceki_gizlenen = 0;
};

struct AgEs {
  AgEs(std::string k, const Adres& a, const sifre::Anahtar& anahtar, std::shared_ptr<EsDurumu> d, An simdi)
      : kimlik(std::move(k)), ayarli_adres(a), adres(a), anahtar(anahtar), cozucu(anahtar),
        durum(std::move(d)), olusturma(simdi) {}

  std::string kimlik;
  Adres ayarli_adres;
  Adres adres;  // where its frames come from
  sifre::Anahtar anahtar;
  sifre::Cozucu cozucu;
  std::shared_ptr<EsDurumu> durum;
  An olusturma;
  std::optional<KimlikBayt> aktarma_kimligi;
  std::optional<std::uint8_t> kullanilan_aktarici;
  bool aktarmada = false;  // we send to it through a relay
  std::optional<An> dogrudan_yanit;
  std::optional<An> dogrudan_geri;  // start of the current run of direct pongs
  std::array<std::optional<An>, 3> aktarici_yanit;
  RttHalkasi dogrudan_rtt;
  std::array<RttHalkasi, 3> aktarici_rtt;
  std::uint8_t yetenek = 0;
  bool kisa_kabul_ediyor = false;  // the peer accepts 2.5 ms frames from us
  bool ham_kabul_ediyor = false;   // the peer accepts raw PCM from us
  std::optional<An> yetenek_zamani;
  std::optional<GelenUretici> gelen;
  GondericiDurumu gonderici;

  // A new address or key: session state starts afresh.
  void sifirla(const Adres& a, const sifre::Anahtar& k, An simdi);
  // The relay table's addresses changed: path choice through relays starts afresh.
  void aktarici_sifirla();
};

}  // namespace akis
