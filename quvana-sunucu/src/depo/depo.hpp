// Storage behind the server: the tree, accounts, refresh tokens and one-time codes.
// SQLite is the embedded default; another database can stand in without touching
// the protocol or the rules.
#pragma once
#include "agac/yol.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quvana::sunucu {

struct Hesap {
  std::string uid;
  std::string eposta;
  std::string parola_ozeti;
  bool dogrulandi = false;
  std::string ad;
  std::string foto;
  std::int64_t olusturma = 0;
  std::int64_t jeton_tabani = 0;  // id tokens issued before this second are void
};

class Depo {
 public:
  virtual ~Depo() = default;

  virtual json agacYukle() = 0;
  // Replaces the subtree at yol (null removes it).
  virtual void agacYaz(const Yol& yol, const json& deger) = 0;
  virtual void toplu(const std::function<void()>& is) = 0;  // one transaction

  // Documents by their path ("users/u1", "communities/c/katilimlar/u1").
  virtual std::vector<std::pair<std::string, json>> belgeleriYukle() = 0;
  virtual void belgeYaz(const std::string& yol, const json& veri) = 0;  // null removes

  virtual bool hesapEkle(const Hesap& h) = 0;  // false when the e-mail is taken
  virtual std::optional<Hesap> hesapUid(const std::string& uid) = 0;
  virtual std::optional<Hesap> hesapEposta(const std::string& eposta) = 0;
  virtual void hesapGuncelle(const Hesap& h) = 0;
  virtual void hesapSil(const std::string& uid) = 0;

  // Refresh tokens and one-time codes are stored by their hash only.
  // giris: when the account last proved its password (carried through refreshes).
  virtual void yenilemeEkle(const std::string& ozet, const std::string& uid, std::int64_t bitis,
                            std::int64_t giris) = 0;
  virtual std::optional<std::pair<std::string, std::int64_t>> yenilemeBul(const std::string& ozet,
                                                                          std::int64_t simdi) = 0;
  virtual void yenilemeSil(const std::string& ozet) = 0;
  virtual void yenilemeleriSil(const std::string& uid) = 0;
  virtual void kodEkle(const std::string& ozet, const std::string& tur, const std::string& uid,
                       std::int64_t bitis) = 0;
  // Takes (and removes) a code of that kind.
  virtual std::optional<std::string> kodAl(const std::string& ozet, const std::string& tur,
                                           std::int64_t simdi) = 0;
};

std::unique_ptr<Depo> sqliteDepo(const std::string& dosya);  // ":memory:" for tests

}  // namespace quvana::sunucu
