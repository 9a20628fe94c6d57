// Access rules of the tree database: data loaded from the rules file and checked
// on every read and write.
//
// The rules are a tree of path segments ("$name" matches any key and captures it).
// A node may carry ".oku" (read) and ".yaz" (write): a list of conditions, any of
// which grants; a condition is space-separated terms that must all hold:
//   herkes        anybody, also signed out
//   uye           a signed-in account
//   dogrulanmis   a signed-in account with a verified e-mail address
//   kendi:$name   the account id equals the captured key
//   alan:NAME     the record at this node carries the account id in its field NAME,
//                 before the write (when it existed) and after it (when it remains)
// A grant at a node covers everything below it; nothing is granted by default.
//
// The document database has its own tree under "belgeler", with the same terms ("alan:"
// reads the document's own field) and ".korunan": fields no write may set or change.
#pragma once
#include "agac/yol.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quvana::sunucu {

struct Kimlik {
  std::string uid;
  bool dogrulandi = false;
  std::int64_t bitis = 0;  // s since the epoch when the proving token expires; 0 = never
};

class Kurallar {
 public:
  // nullopt with a message in hata when the rules are malformed.
  static std::optional<Kurallar> coz(const json& j, std::string& hata);
  static std::optional<Kurallar> dosyadan(const std::string& yol, std::string& hata);

  bool okuyabilir(const std::optional<Kimlik>& k, const Yol& yol) const;
  // Writing deger at yol over the current tree kok.
  bool yazabilir(const std::optional<Kimlik>& k, const Yol& yol, const json& kok, const json& deger) const;

  // Documents: yol is the document's path; a query asks for its collection.
  bool belgeOkuyabilir(const std::optional<Kimlik>& k, const Yol& belge) const;
  bool sorgulayabilir(const std::optional<Kimlik>& k, const Yol& koleksiyon) const;
  bool belgeYazabilir(const std::optional<Kimlik>& k, const Yol& belge, const json& eski, const json& yeni) const;

  Kurallar() = default;
  Kurallar(Kurallar&&) = default;
  Kurallar& operator=(Kurallar&&) = default;

 private:
  struct Terim {
    enum Tur { herkes, uye, dogrulanmis, kendi, alan } tur;
    std::string arg;
  };
  using Kosul = std::vector<Terim>;
  struct Dugum {
    std::vector<Kosul> oku, yaz;
    std::vector<std::string> korunan;
    std::map<std::string, std::unique_ptr<Dugum>> cocuk;
    std::string joker_ad;
    std::unique_ptr<Dugum> joker;
  };
  static bool dugumCoz(const json& j, Dugum& d, std::string& hata, const std::string& yer);
  std::unique_ptr<Dugum> kok_, belge_kok_;
};

}  // namespace quvana::sunucu
