// E-mail and password accounts: Argon2id password hashes, Ed25519-signed id tokens,
// refresh tokens, verification and password-reset codes.
#pragma once
#include "depo/depo.hpp"
#include "kurallar/kurallar.hpp"
#include "sinir/pencere.hpp"

#include <array>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quvana::sunucu {

struct HesapAyarlari {
  std::size_t parola_en_az = 8;
  std::int64_t jeton_omru = 3600;                 // s
  std::int64_t yenileme_omru = 30 * 24 * 3600;    // s
  std::int64_t kod_omru = 24 * 3600;              // s
  int deneme_siniri = 10;                         // failed sign-ins per address and window
  std::int64_t deneme_penceresi = 300;            // s
  std::int64_t yeni_giris_penceresi = 300;        // s; deleting an account needs a sign-in this recent
  unsigned long long parola_islem = 0;            // 0 = libsodium's interactive limits
  std::size_t parola_bellek = 0;
  std::string adres;                              // public base address for links in e-mails
  std::string posta_dizini;                       // outgoing mail is written here; empty = not kept
  // Password work handed to the workers at once: all kinds, and new hashes (sign-ups,
  // resets) among them, so that one of the two workers is always free for sign-ins.
  // New hashes beyond that wait in a line of their own; a full line or queue answers
  // auth/too-many-requests.
  std::size_t parola_kuyrugu = 64;
  std::size_t kayit_kuyrugu = 1;
  std::size_t kayit_bekleyen = 64;
};

struct Cevap {
  int durum = 200;
  json govde = json::object();
};

struct JetonBilgisi {
  std::string uid;
  bool dogrulandi = false;
  std::int64_t giris = 0;
  std::int64_t bitis = 0;
};

using ImzaAnahtari = std::array<unsigned char, 64>;

// Reads the signing key from dizin/"imza.anahtar", making it (mode 0600) on first start.
ImzaAnahtari imzaAnahtariYukle(const std::string& dizin);
// The same for a key of n random bytes at yol.
std::vector<unsigned char> gizliAnahtarYukle(const std::string& yol, std::size_t n);

class Hesaplar {
 public:
  Hesaplar(Depo& depo, const ImzaAnahtari& anahtar, HesapAyarlari ayar, std::function<std::int64_t()> saat);

  // One HTTP route of the accounts service ("kayit", "giris", ...), body and bearer token.
  // bitti runs on the caller's thread; the password hashing in between runs where the
  // calistirici puts it (without one, all of it runs at once, before isle returns).
  void isle(const std::string& rota, const json& govde, const std::string& jeton, std::function<void(Cevap)> bitti);
  // The same, always at once.
  Cevap isle(const std::string& rota, const json& govde, const std::string& jeton);

  // Runs agir elsewhere (a worker thread), then sonra back on the caller's thread.
  using Calistirici = std::function<void(std::function<void()> agir, std::function<void()> sonra)>;
  void calistiriciAyarla(Calistirici c) { calistirici_ = std::move(c); }
  // The verification link of an e-mail.
  bool dogrulamaKodu(const std::string& kod);

  std::optional<JetonBilgisi> jetonDogrula(const std::string& jeton);
  std::optional<Kimlik> kimlik(const std::string& jeton);

  // Test control.
  bool testDogrula(const std::string& eposta);

  std::string jetonUret(const Hesap& h, std::int64_t giris);
  void adresAyarla(std::string adres) { ayar_.adres = std::move(adres); }

 private:
  Cevap oturum(const Hesap& h, std::int64_t giris);
  Cevap isleHemen(const std::string& rota, const json& govde, const std::string& jeton);
  void isle(const std::string& rota, const json& govde, const std::string& jeton, std::function<void(Cevap)> bitti,
            const Calistirici& c);
  json kullanici(const Hesap& h) const;
  // Takes a place in the password queue, or says it is full.
  // Hands password work to the calistirici, or puts a new hash in its line; false when full.
  bool parolaIsi(bool kayit, std::function<void()> agir, std::function<void()> sonra);
  void parolaIsiBaslat(bool kayit, std::function<void()> agir, std::function<void()> sonra);
  void postaYaz(const std::string& kime, const std::string& konu, const std::string& govde);

  Depo& depo_;
  ImzaAnahtari anahtar_;
  HesapAyarlari ayar_;
  std::function<std::int64_t()> saat_;
  // Failed sign-ins per address: of accounts, and of addresses without one in a table of
  // their own, so that a flood of made-up addresses cannot push an account's count out.
  PencereSayaci denemeler_, hesapsiz_denemeler_;
  std::size_t kuyrukta_ = 0, kayit_kuyrukta_ = 0;
  std::deque<std::pair<std::function<void()>, std::function<void()>>> bekleyen_kayitlar_;
  Calistirici calistirici_;
  // A hash of no one's password, checked for addresses without an account so that the
  // answer takes as long as for a wrong password (made on first use, on a worker).
  const std::string& yemOzet() const;
  mutable std::once_flag yem_bayragi_;
  mutable std::string yem_ozet_;
};

}  // namespace quvana::sunucu
