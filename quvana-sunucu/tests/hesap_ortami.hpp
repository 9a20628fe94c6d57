// The stores and accounts a server test starts from: an in-memory store, the shipped rules,
// a fresh signing key, and password hashing at its cheapest on a fixed clock.
#pragma once
#include "depo/depo.hpp"
#include "hesap/hesaplar.hpp"
#include "kurallar/kurallar.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <memory>
#include <string>

namespace quvana::sunucu {

struct HesapOrtami {
  std::unique_ptr<Depo> depo = sqliteDepo(":memory:");
  Kurallar kural;
  ImzaAnahtari anahtar{};
  std::unique_ptr<Hesaplar> hesaplar;

  HesapOrtami() {
    std::string hata;
    kural = std::move(*Kurallar::dosyadan(QUVANA_TESTDATA "/../quvana-sunucu/kurallar.json", hata));
    EXPECT_GE(sodium_init(), 0);
    unsigned char pk[32];
    crypto_sign_keypair(pk, anahtar.data());
    HesapAyarlari ha;
    ha.parola_islem = crypto_pwhash_OPSLIMIT_MIN;
    ha.parola_bellek = crypto_pwhash_MEMLIMIT_MIN;
    hesaplar = std::make_unique<Hesaplar>(*depo, anahtar, ha, [] { return std::int64_t{1'800'000'000}; });
  }
};

}  // namespace quvana::sunucu
